#!/usr/bin/env bash
# Builds a static libjpeg-turbo for x86_64 Windows (mingw-w64, SIMD on) from
# Debian's own source package, the same version as the native
# libjpeg62-turbo-dev, and installs it to
#   BUILD_ROOT/third-party/libjpeg-turbo-mingw/{include,lib/libjpeg.a}
#
# Usage: scripts/build-libjpeg-mingw.sh [BUILD_ROOT]   (default: build)
# A relative BUILD_ROOT is taken from the repository root. An existing install
# is kept as it is; delete it to rebuild.
#
# The machine's apt sources have no deb-src entries and are left untouched:
# the source package is fetched through a private apt setup in BUILD_ROOT.
set -euo pipefail

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_root=${1:-build}
[[ $build_root == /* ]] || build_root=$repo_root/$build_root

prefix=$build_root/third-party/libjpeg-turbo-mingw
work=$build_root/third-party/libjpeg-turbo-mingw.work
private_apt=$build_root/apt-deb-src

if [[ -f $prefix/lib/libjpeg.a && -f $prefix/include/jpeglib.h ]]; then
  echo "libjpeg-turbo for Windows already installed in $prefix"
  exit 0
fi

install_missing_tools() {
  local wanted=(dpkg-dev nasm cmake g++-mingw-w64-x86-64-posix) missing=() pkg
  for pkg in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'ok installed' || missing+=("$pkg")
  done
  if ((${#missing[@]})); then
    echo "Installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# Debian version of the native libjpeg62-turbo-dev (installed, else the
# candidate), as a source version: a binNMU suffix like +b1 is dropped.
native_source_version() {
  local version
  version=$(dpkg-query -W -f='${Version}' libjpeg62-turbo-dev 2>/dev/null || true)
  if [[ -z $version ]]; then
    version=$(apt-cache policy libjpeg62-turbo-dev | awk '/Candidate:/ { print $2 }')
    [[ $version == "(none)" ]] && version=
  fi
  echo "${version%+b[0-9]*}"
}

# Copies the machine's Debian entries for its release (bookworm,
# bookworm-updates, bookworm-security, ...) as deb-src entries. Other
# repositories use other suite names and drop out.
write_deb_src_sources() {
  local codename sources_dir=$private_apt/sources.list.d
  # shellcheck source=/dev/null
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  mkdir -p "$sources_dir"

  shopt -s nullglob
  local deb822_files=(/etc/apt/sources.list.d/*.sources)
  local one_line_files=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list)
  shopt -u nullglob

  # deb822 stanzas: keep every field (URIs, Components, Signed-By, even an
  # inline key) and rewrite only Types and Suites.
  if ((${#deb822_files[@]})); then
    awk -v codename="$codename" '
      function release_suites(list,   n, i, s, out) {
        n = split(list, s, /[ \t]+/)
        for (i = 1; i <= n; i++)
          if (s[i] == codename || index(s[i], codename "-") == 1) out = out " " s[i]
        return out
      }
      BEGIN { RS = ""; FS = "\n" }
      {
        is_deb = 0; enabled = 1; suites = ""; body = ""
        for (i = 1; i <= NF; i++) {
          line = $i
          if (line ~ /^#/) continue
          if (line ~ /^Types:/) { if (line ~ /[ \t]deb([ \t]|$)/) is_deb = 1; continue }
          if (line ~ /^Enabled:[ \t]*(no|false)/) enabled = 0
          if (line ~ /^Suites:/) { sub(/^Suites:[ \t]*/, "", line); suites = release_suites(line); continue }
          body = body line "\n"
        }
        if (is_deb && enabled && suites != "")
          printf "Types: deb-src\nSuites:%s\n%s\n", suites, body
      }' "${deb822_files[@]}" >"$sources_dir/debian-src.sources"
  fi

  # One-line entries: "deb [options] URI suite components..."
  : >"$private_apt/sources.list"
  local file
  for file in "${one_line_files[@]}"; do
    [[ -f $file ]] || continue
    awk -v codename="$codename" '
      $1 != "deb" { next }
      {
        suite_field = ($2 ~ /^\[/) ? 0 : 3
        if (!suite_field) for (i = 2; i <= NF; i++) if ($i ~ /\]$/) { suite_field = i + 2; break }
        s = $suite_field
        if (s == codename || index(s, codename "-") == 1) { $1 = "deb-src"; print }
      }' "$file" >>"$private_apt/sources.list"
  done
}

apt_private() {
  apt-get \
    -o Dir::Etc::SourceList="$private_apt/sources.list" \
    -o Dir::Etc::SourceParts="$private_apt/sources.list.d" \
    -o Dir::State::Lists="$private_apt/lists" \
    -o Dir::Cache="$private_apt/cache" \
    "$@"
}

fetch_source() {
  local version=$1
  write_deb_src_sources
  mkdir -p "$private_apt/lists/partial" "$private_apt/cache/archives/partial"
  apt_private update -qq

  rm -rf "$work"
  mkdir -p "$work/src"
  # apt downloads as the unprivileged _apt user when it can write the folder.
  chown _apt "$work/src" 2>/dev/null || true
  (cd "$work/src" && apt_private source -qq "libjpeg-turbo${version:+=$version}")
}

build_and_install() {
  local source_dir staging=$prefix.staging
  source_dir=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'libjpeg-turbo-*' | head -n 1)
  [[ -n $source_dir ]] || { echo "error: no unpacked libjpeg-turbo source in $work/src" >&2; exit 1; }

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
  # Only a complete install takes the final name, so a broken build is
  # retried next time instead of being taken for the cache.
  rm -rf "$prefix"
  mv "$staging" "$prefix"
}

install_missing_tools
version=$(native_source_version)
echo "Fetching Debian's libjpeg-turbo source ${version:-(newest available)}"
fetch_source "$version"
build_and_install
rm -rf "$work"
echo "libjpeg-turbo for Windows installed in $prefix"
