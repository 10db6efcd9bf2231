#!/usr/bin/env bash
# Builds a static libjpeg-turbo for x86_64 Windows (mingw-w64, SIMD on) from
# Debian's own source package, the same version as the native
# libjpeg62-turbo-dev, and installs it to
#   BUILD_ROOT/third-party/libjpeg-turbo-mingw/{include,lib/libjpeg.a}
# with its Debian version and licence files in share/notices (see
# scripts/third-party-notices.sh).
#
# Usage: scripts/build-libjpeg-mingw.sh [BUILD_ROOT]   (default: build)
# A relative BUILD_ROOT is taken from the repository root. An existing install
# is kept as it is; delete it to rebuild.
#
# The source package comes through the private apt setup of
# scripts/debian-source.sh, in BUILD_ROOT/apt-deb-src.
set -euo pipefail

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_root=${1:-build}
[[ $build_root == /* ]] || build_root=$repo_root/$build_root

prefix=$build_root/third-party/libjpeg-turbo-mingw
work=$build_root/third-party/libjpeg-turbo-mingw.work
debian_source_apt=$build_root/apt-deb-src
# shellcheck source=scripts/debian-source.sh
source "$repo_root/scripts/debian-source.sh"

if [[ -f $prefix/lib/libjpeg.a && -f $prefix/include/jpeglib.h && -f $prefix/share/notices/VERSION ]]; then
  echo "libjpeg-turbo for Windows already installed in $prefix"
  exit 0
fi

fetch_source() {
  local version=$1
  rm -rf "$work"
  source_dir=$(debian_source_fetch libjpeg-turbo "$version" "$work/src")
}

build_and_install() {
  local staging=$prefix.staging

  # CMAKE_INSTALL_PREFIX must be given: for Windows targets libjpeg-turbo
  # defaults it to a c:/ path. It is the final prefix (libjpeg.pc records
  # it); the files go to a staging folder first.
  cmake -S "$source_dir" -B "$work/build" \
    -DCMAKE_TOOLCHAIN_FILE="$repo_root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DENABLE_SHARED=OFF \
    -DENABLE_STATIC=ON \
    -DWITH_TURBOJPEG=OFF \
    -DWITH_SIMD=ON \
    -DREQUIRE_SIMD=ON
  cmake --build "$work/build" -j2
  rm -rf "$staging"
  cmake --install "$work/build" --prefix "$staging"
  # The SIMD code's zlib License is written out in full in its NASM
  # header only.
  debian_source_keep_notices "$source_dir" "$staging/share/notices" LICENSE.md README.ijg simd/nasm/jsimdext.inc
  # Only a complete install takes the final name, so a broken build is
  # retried next time instead of being taken for the cache.
  rm -rf "$prefix"
  mv "$staging" "$prefix"
}

debian_source_install_tools dpkg-dev nasm cmake g++-mingw-w64-x86-64-posix
version=$(debian_source_version libjpeg62-turbo-dev)
echo "Fetching Debian's libjpeg-turbo source ${version:-(newest available)}"
fetch_source "$version"
build_and_install
rm -rf "$work"
echo "libjpeg-turbo for Windows installed in $prefix"
