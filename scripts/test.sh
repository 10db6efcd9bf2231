#!/usr/bin/env bash
# Runs every test: the native unit tests (with the machine's thread count,
# then forced to 1 and to 16), the same tests built with
# AddressSanitizer and UndefinedBehaviorSanitizer, the fuzz targets for a
# while each, then the Windows programs under Wine in a throwaway prefix and
# a virtual desktop.
#
# ORVANE_QUICK=1 skips the sanitizer build and the fuzzing for quick local
# runs (never in CI); ORVANE_FUZZ_SECONDS sets each target's time (60),
# ORVANE_FUZZ_PARALLEL how many targets fuzz at once (2). The fuzzers start
# from the corpus kept in tests/fuzz/corpus and never write into it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
scripts/build.sh

ctest --test-dir build/native --output-on-failure -j "$(nproc)"
# Again with one thread and with more threads than most machines have
# cores, so that a test that holds only for this machine's count fails here.
for threads in 1 16; do
  echo "=== unit tests with ORVANE_THREADS=$threads"
  ORVANE_THREADS=$threads ctest --test-dir build/native --output-on-failure -j "$(nproc)"
done

checked=1
[[ ${ORVANE_QUICK:-0} != 0 && ${CI:-} != true ]] && checked=0
if ((checked)); then
  cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_SANITIZE=ON >/dev/null
  cmake --build build/sanitize -j "${ORVANE_JOBS:-$(nproc)}" --target orvane-unit-tests orvane-compose
  # One allocation may not exceed the largest bitmap allowed (kMaxBitmapPixels
  # at 4 bytes a pixel): a size check that comes after its allocation fails.
  ASAN_OPTIONS=detect_leaks=1:max_allocation_size_mb=1100:allocator_may_return_null=0 \
    UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build/sanitize --output-on-failure -j "$(nproc)"
  tests/fuzz/run-fuzzers.sh build/fuzz "${ORVANE_FUZZ_SECONDS:-60}"
fi

ORVANE_WINE_HQ=require tests/wine/run-all.sh build/native build/windows
