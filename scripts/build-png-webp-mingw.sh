#!/usr/bin/env bash
# Builds static zlib, libpng and libwebp (with its demux library) for x86_64
# Windows (mingw-w64) from Debian's own source packages, the same versions as
# the native zlib1g-dev, libpng-dev and libwebp-dev, and installs them to
#   BUILD_ROOT/third-party/zlib-mingw/{include,lib/libz.a}
#   BUILD_ROOT/third-party/libpng-mingw/{include,lib/libpng16.a}
#   BUILD_ROOT/third-party/libwebp-mingw/{include/webp,lib/libwebp.a,lib/libwebpdemux.a}
# each with its Debian version and licence files in share/notices (see
# scripts/third-party-notices.sh).
#
# Usage: scripts/build-png-webp-mingw.sh [BUILD_ROOT]   (default: build)
# A relative BUILD_ROOT is taken from the repository root. An existing install
# is kept as it is; delete it to rebuild.
#
# The source packages come through the private apt setup of
# scripts/debian-source.sh, in BUILD_ROOT/apt-deb-src.
set -euo pipefail

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_root=${1:-build}
[[ $build_root == /* ]] || build_root=$repo_root/$build_root
third_party=$build_root/third-party
toolchain=$repo_root/cmake/mingw-w64-x86_64.cmake
debian_source_apt=$build_root/apt-deb-src
# shellcheck source=scripts/debian-source.sh
source "$repo_root/scripts/debian-source.sh"

# installed NAME FILE...: whether every file exists in NAME's install.
installed() {
  local name=$1 file
  shift
  for file in "$@"; do
    [[ -f $third_party/$name-mingw/$file ]] || return 1
  done
  echo "$name for Windows already installed in $third_party/$name-mingw"
}

# unpack NAME SOURCE_PACKAGE NATIVE_PACKAGE: fetches the source of the
# native package's version into NAME's work folder; sets source_dir.
unpack() {
  local name=$1 package=$2 version
  version=$(debian_source_version "$3")
  echo "Fetching Debian's $package source ${version:-(newest available)}"
  rm -rf "$third_party/$name-mingw.work"
  source_dir=$(debian_source_fetch "$package" "$version" "$third_party/$name-mingw.work/src")
}

# Only a complete install takes the final name, so a broken build is
# retried next time instead of being taken for the cache.
publish() {
  local name=$1
  rm -rf "$third_party/$name-mingw"
  mv "$third_party/$name-mingw.staging" "$third_party/$name-mingw"
  rm -rf "$third_party/$name-mingw.work"
  echo "$name for Windows installed in $third_party/$name-mingw"
}

# Debian's zlib source has no Windows makefile; its configure script
# builds the static library alone for a mingw-w64 CHOST.
build_zlib() {
  installed zlib lib/libz.a include/zlib.h share/notices/VERSION && return 0
  unpack zlib zlib zlib1g-dev
  local staging=$third_party/zlib-mingw.staging
  rm -rf "$staging"
  (
    cd "$source_dir"
    CHOST=x86_64-w64-mingw32 CFLAGS=-O2 ./configure --static --prefix="$third_party/zlib-mingw"
    make -j2 libz.a
    mkdir -p "$staging/include" "$staging/lib"
    cp zlib.h zconf.h "$staging/include/"
    cp libz.a "$staging/lib/"
  )
  debian_source_keep_notices "$source_dir" "$staging/share/notices" zlib.h
  publish zlib
}

build_libpng() {
  installed libpng lib/libpng16.a include/png.h share/notices/VERSION && return 0
  unpack libpng libpng1.6 libpng-dev
  local work=$third_party/libpng-mingw.work staging=$third_party/libpng-mingw.staging
  cmake -S "$source_dir" -B "$work/build" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$third_party/zlib-mingw" \
    -DCMAKE_INSTALL_PREFIX="$third_party/libpng-mingw" \
    -DPNG_SHARED=OFF \
    -DPNG_STATIC=ON \
    -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF
  cmake --build "$work/build" -j2
  rm -rf "$staging"
  cmake --install "$work/build" --prefix "$staging"
  debian_source_keep_notices "$source_dir" "$staging/share/notices" LICENSE
  publish libpng
}

build_libwebp() {
  installed libwebp lib/libwebp.a lib/libwebpdemux.a include/webp/demux.h share/notices/VERSION && return 0
  unpack libwebp libwebp libwebp-dev
  local work=$third_party/libwebp-mingw.work staging=$third_party/libwebp-mingw.staging tool
  local no_tools=()
  for tool in ANIM_UTILS CWEBP DWEBP GIF2WEBP IMG2WEBP VWEBP WEBPINFO WEBPMUX EXTRAS; do
    no_tools+=("-DWEBP_BUILD_$tool=OFF")
  done
  cmake -S "$source_dir" -B "$work/build" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$third_party/libwebp-mingw" \
    -DBUILD_SHARED_LIBS=OFF \
    "${no_tools[@]}"
  cmake --build "$work/build" -j2
  rm -rf "$staging"
  cmake --install "$work/build" --prefix "$staging"
  debian_source_keep_notices "$source_dir" "$staging/share/notices" COPYING PATENTS
  publish libwebp
}

debian_source_install_tools dpkg-dev cmake make g++-mingw-w64-x86-64-posix
build_zlib
build_libpng
build_libwebp
