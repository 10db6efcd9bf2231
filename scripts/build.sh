#!/usr/bin/env bash
# Builds both targets: the native core, tools and unit tests into
# build/native, the Windows programs into build/windows.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${ORVANE_JOBS:-$(nproc)}
build_type=${ORVANE_BUILD_TYPE:-Release}

cmake -S . -B build/native -DCMAKE_BUILD_TYPE="$build_type" >/dev/null
cmake --build build/native -j "$jobs"

scripts/build-libjpeg-mingw.sh build
scripts/build-png-webp-mingw.sh build
cmake -S . -B build/windows -DCMAKE_BUILD_TYPE="$build_type" \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DORVANE_JPEG_PREFIX="$PWD/build/third-party/libjpeg-turbo-mingw" \
  -DORVANE_THIRD_PARTY_DIR="$PWD/build/third-party" >/dev/null
cmake --build build/windows -j "$jobs"
