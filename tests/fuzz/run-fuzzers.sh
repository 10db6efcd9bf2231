#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for SECONDS on a corpus grown
# from generated seeds, two at a time. Prints the executions and crashes of
# each target; exits non-zero when any target crashed, with the input that
# did it kept in BUILD_DIR/fuzz-artifacts/TARGET/.
#
# usage: run-fuzzers.sh BUILD_DIR [SECONDS]    (default 60 seconds)
set -euo pipefail
if (($# < 1 || $# > 2)); then
  echo "usage: $0 BUILD_DIR [SECONDS]" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
mkdir -p "$1"
build=$(cd "$1" && pwd)
seconds=${2:-60}
targets=(bmp_decode bmp_round_trip jpeg_decode jpeg_compose png_decode webp_decode)

CC=clang CXX=clang++ cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_FUZZ=ON >/dev/null
cmake --build "$build" -j "${ORVANE_JOBS:-2}" --target "${targets[@]/#/fuzz-}" >/dev/null

seeds=$build/fuzz-seeds
rm -rf "$seeds"
"$here/make-seeds.sh" "$seeds" >/dev/null

seeds_of() {
  case $1 in
    bmp_*) echo "$seeds/bmp" ;;
    jpeg_compose) echo "$seeds/jpeg-compose" ;;
    jpeg_*) echo "$seeds/jpeg" ;;
    png_*) echo "$seeds/png" ;;
    webp_*) echo "$seeds/webp" ;;
  esac
}

# run_target NAME: fuzzes for $seconds; the log goes to fuzz-logs/NAME.log.
run_target() {
  local name=$1 corpus=$build/fuzz-corpus/$1 artifacts=$build/fuzz-artifacts/$1
  rm -rf "$artifacts"
  mkdir -p "$corpus" "$artifacts" "$build/fuzz-logs"
  # The allocation limit is above the largest bitmap allowed (kMaxBitmapPixels
  # at 4 bytes a pixel), so only a missing size check trips it.
  ASAN_OPTIONS=allocator_may_return_null=0:detect_leaks=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/tests/fuzz/fuzz-$name" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=3072 \
    -malloc_limit_mb=1280 -print_final_stats=1 -artifact_prefix="$artifacts/" \
    "$corpus" "$(seeds_of "$name")" >"$build/fuzz-logs/$name.log" 2>&1
}

status=0
declare -A pids
for ((i = 0; i < ${#targets[@]}; i += 2)); do
  for name in "${targets[@]:i:2}"; do
    run_target "$name" &
    pids[$name]=$!
  done
  for name in "${targets[@]:i:2}"; do
    wait "${pids[$name]}" || true
  done
done

# libFuzzer names what it keeps by kind: crash-, leak-, timeout- and oom-
# inputs are failures; slow-unit- ones (over 10 s, a picture near the size
# limit on a busy machine) are only reported.
for name in "${targets[@]}"; do
  log=$build/fuzz-logs/$name.log
  artifacts=$build/fuzz-artifacts/$name
  runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' || true)
  crashes=$(find "$artifacts" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  slow=$(find "$artifacts" -type f -name 'slow-unit-*' | wc -l)
  corpus=$(find "$build/fuzz-corpus/$name" -type f | wc -l)
  echo "fuzz-$name: ${runs:-?} executions in ${seconds} s, $crashes crashes, $slow slow inputs, corpus $corpus inputs"
  if ((crashes > 0)) || [[ -z $runs ]]; then
    status=1
    grep -E 'ERROR|SUMMARY|runtime error|Test unit written' "$log" | head -n 8 | sed 's/^/    /'
    echo "    log: $log"
  fi
done
exit $status
