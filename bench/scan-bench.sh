#!/usr/bin/env bash
# Times the picture collection's scan (ScanPictureFolder with subfolders, as
# the main window's LoadImageFolder runs it) of generated trees: natively over POSIX, and under Wine with
# the Windows file system layer on a tree inside the prefix's drive C.
#
# usage: bench/scan-bench.sh BUILD_NATIVE BUILD_WINDOWS [FILES...]
#   (default 10000 100000 files, in FILES / 100 folders)
# BUILD_WINDOWS may be "-" to skip Wine. ROUNDS (default 3) scans per tree.
set -euo pipefail
cd "$(dirname "$0")/.."
if (($# < 2)); then
  echo "usage: $0 BUILD_NATIVE BUILD_WINDOWS [FILES...]" >&2
  exit 2
fi
native=$(cd "$1" && pwd)
windows=$2
shift 2
counts=("$@")
((${#counts[@]} > 0)) || counts=(10000 100000)
rounds=${ROUNDS:-3}
work=$(mktemp -d /tmp/orvane-scan-bench.XXXXXX)
trap '[[ -n ${WINEPREFIX:-} ]] && { wineserver -k; timeout 15 wineserver -w; } 2>/dev/null; chmod -R u+rwx "$work" 2>/dev/null; rm -rf "$work"' EXIT

common=(-std=c++20 -O2 -Wall -Wextra -ffp-contract=off -msse3 -Isrc bench/scan_bench.cpp)
# The program's libraries, each before those it uses.
libraries() { for name in collection system ui image base; do [[ ! -f $1/src/liborvane_$name.a ]] || echo "$1/src/liborvane_$name.a"; done; }
mapfile -t native_libraries < <(libraries "$native")
# The picture names come with the picture codecs, and so their libraries.
g++ "${common[@]}" "${native_libraries[@]}" -ljpeg -lpng -lwebpdemux -lwebp -lpthread -o "$work/scan-bench"

if [[ $windows != - ]]; then
  windows=$(cd "$windows" && pwd)
  jpeg_prefix=$(sed -n 's/^ORVANE_JPEG_PREFIX[^=]*=//p' "$windows/CMakeCache.txt")
  [[ -n $jpeg_prefix ]] || jpeg_prefix=$PWD/build/third-party/libjpeg-turbo-mingw
  third_party=$(sed -n 's/^ORVANE_THIRD_PARTY_DIR[^=]*=//p' "$windows/CMakeCache.txt")
  [[ -n $third_party ]] || third_party=$PWD/build/third-party
  win32=src/win32
  mapfile -t windows_libraries < <(libraries "$windows")
  x86_64-w64-mingw32-g++-posix "${common[@]}" -DUNICODE -D_UNICODE -DWIN32_LEAN_AND_MEAN -DNOMINMAX \
    -D_WIN32_WINNT=0x0A00 "$win32/system/file_system.cpp" "$win32/base/kernel_handle.cpp" \
    "${windows_libraries[@]}" "$jpeg_prefix/lib/libjpeg.a" "$third_party/libpng-mingw/lib/libpng.a" \
    "$third_party/libwebp-mingw/lib/libwebpdemux.a" "$third_party/libwebp-mingw/lib/libwebp.a" \
    "$third_party/zlib-mingw/lib/libz.a" -static -static-libgcc -static-libstdc++ -luser32 -ladvapi32 -lshell32 \
    -o "$work/scan-bench.exe"
  export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  wineboot -i >/dev/null 2>&1
fi

for count in "${counts[@]}"; do
  folders=$((count / 100 > 0 ? count / 100 : 1))
  tree=$work/tree-$count
  expected=$(python3 bench/make-scan-tree.py "$tree" "$count" "$folders")
  echo "native, $count files in $folders folders ($expected pictures): $("$work/scan-bench" "$tree" "$rounds")"
  if [[ $windows != - ]]; then
    rm -rf "$tree"
    tree=$WINEPREFIX/drive_c/tree-$count
    python3 bench/make-scan-tree.py "$tree" "$count" "$folders" >/dev/null
    echo "Wine,   $count files in $folders folders ($expected pictures): $(wine "$work/scan-bench.exe" "C:\\tree-$count" "$rounds" 2>/dev/null | tr -d '\r')"
    chmod -R u+rwx "$tree"
    rm -rf "$tree"
  fi
done
