#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for SECONDS, a few at a time,
# starting from the corpus kept in tests/fuzz/corpus/TARGET, the generated
# seeds and what earlier runs in BUILD_DIR found. New inputs go only to
# BUILD_DIR/fuzz-corpus/TARGET; the kept corpus is read, never written,
# unless --keep is given: then each target's findings are merged into it,
# minimised (libFuzzer's -merge=1), when they reach something it did not.
# Prints the executions, speed, coverage and crashes of each target; exits
# non-zero when any target crashed, with the input that did it kept in
# BUILD_DIR/fuzz-artifacts/TARGET/.
#
# usage: run-fuzzers.sh [--keep] [--parallel N] BUILD_DIR [SECONDS]
#   SECONDS      each target's time (default 60)
#   --keep       merge what the run found into tests/fuzz/corpus/
#   --parallel N targets fuzzed at once (default $ORVANE_FUZZ_PARALLEL, or 2)
#
# A target is added by naming it in `targets` below and in
# tests/fuzz/CMakeLists.txt; its seeds are chosen in seeds_of, and its
# dictionary is FORMAT.dict here, FORMAT being its name up to the first
# underscore (jpeg_compose uses jpeg.dict).
set -euo pipefail

# Everything is in main, read whole before it runs, so that the script can
# be edited while a long run of it goes on.
main() {
  usage() {
    echo "usage: $0 [--keep] [--parallel N] BUILD_DIR [SECONDS]" >&2
    exit 2
  }
  keep=0
  parallel=${ORVANE_FUZZ_PARALLEL:-2}
  arguments=()
  while (($# > 0)); do
    case $1 in
      --keep) keep=1 ;;
      --parallel)
        (($# >= 2)) || usage
        parallel=$2
        shift
        ;;
      --parallel=*) parallel=${1#--parallel=} ;;
      -*) usage ;;
      *) arguments+=("$1") ;;
    esac
    shift
  done
  ((${#arguments[@]} >= 1 && ${#arguments[@]} <= 2)) || usage
  [[ $parallel =~ ^[1-9][0-9]*$ ]] || usage
  seconds=${arguments[1]:-60}
  [[ $seconds =~ ^[0-9]+$ ]] || usage

  here=$(cd "$(dirname "$0")" && pwd)
  source_dir=$(cd "$here/../.." && pwd)
  mkdir -p "${arguments[0]}"
  build=$(cd "${arguments[0]}" && pwd)
  kept=$here/corpus
  targets=(bmp_decode bmp_round_trip jpeg_decode jpeg_compose png_decode webp_decode exif_orientation thumbnail)
  # No input above this many bytes is made or kept (every kept one is far
  # smaller: the files that reach the decoders' branches are small).
  max_len=65536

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
      exif_*) echo "$seeds/exif" ;;
      thumbnail) echo "$seeds/jpeg" ;;
    esac
  }

  # The allocation limit is above the largest bitmap allowed (kMaxBitmapPixels
  # at 4 bytes a pixel), so only a missing size check trips it.
  fuzz() {
    ASAN_OPTIONS=allocator_may_return_null=0:detect_leaks=1 \
      UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "$build/tests/fuzz/fuzz-$1" -max_len="$max_len" -timeout=30 -rss_limit_mb=3072 -malloc_limit_mb=1280 \
      "${@:2}"
  }

  # run_target NAME: fuzzes for $seconds, slow inputs (a picture near the size
  # limit) chosen less often; the log goes to fuzz-logs/NAME.log.
  run_target() {
    local name=$1 corpus=$build/fuzz-corpus/$1 artifacts=$build/fuzz-artifacts/$1
    local dict=$here/${1%%_*}.dict
    local options=() inputs=("$(seeds_of "$name")")
    [[ -f $dict ]] && options+=(-dict="$dict")
    [[ -d $kept/$name ]] && inputs+=("$kept/$name")
    rm -rf "$artifacts"
    mkdir -p "$corpus" "$artifacts" "$build/fuzz-logs"
    # New inputs go to the first directory only.
    fuzz "$name" -max_total_time="$seconds" -entropic_scale_per_exec_time=1 -print_final_stats=1 \
      -artifact_prefix="$artifacts/" "${options[@]}" "$corpus" "${inputs[@]}" >"$build/fuzz-logs/$name.log" 2>&1
  }

  # keep_corpus NAME: adds to the kept corpus the inputs of this run that
  # reach features it lacks, then minimises it whole when it grew.
  keep_corpus() {
    local name=$1 log=$build/fuzz-logs/$1.merge.log
    local minimised=$build/fuzz-merge/$1
    mkdir -p "$kept/$name"
    fuzz "$name" -merge=1 "$kept/$name" "$build/fuzz-corpus/$name" >"$log" 2>&1
    local added
    added=$(grep -oE 'MERGE-OUTER: [0-9]+ new files' "$log" | grep -oE '[0-9]+' || true)
    if [[ -z $added ]]; then
      echo "    merge failed: $log"
      return 1
    fi
    if ((added == 0)); then
      echo "    kept corpus: nothing new"
      return 0
    fi
    rm -rf "$minimised"
    mkdir -p "$minimised"
    fuzz "$name" -merge=1 "$minimised" "$kept/$name" >>"$log" 2>&1
    find "$kept/$name" -type f -delete
    cp "$minimised"/* "$kept/$name"/
    echo "    kept corpus: $added new inputs, now $(find "$kept/$name" -type f | wc -l) inputs," \
      "$(find "$kept/$name" -type f -printf '%s\n' | awk '{ bytes += $1 } END { print bytes }') bytes"
  }

  status=0
  declare -A pids
  for ((i = 0; i < ${#targets[@]}; i += parallel)); do
    for name in "${targets[@]:i:parallel}"; do
      run_target "$name" &
      pids[$name]=$!
    done
    for name in "${targets[@]:i:parallel}"; do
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
    speed=$(grep -oE 'stat::average_exec_per_sec: *[0-9]+' "$log" | grep -oE '[0-9]+$' || true)
    coverage=$(grep -E '^#[0-9]+' "$log" | grep -oE 'cov: [0-9]+ ft: [0-9]+' | tail -n 1 || true)
    crashes=$(find "$artifacts" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
    slow=$(find "$artifacts" -type f -name 'slow-unit-*' | wc -l)
    corpus=$(find "$build/fuzz-corpus/$name" -type f | wc -l)
    echo "fuzz-$name: ${runs:-?} executions in ${seconds} s (${speed:-?}/s), ${coverage:-cov: ?}," \
      "$crashes crashes, $slow slow inputs, corpus $corpus inputs"
    if ((crashes > 0)) || [[ -z $runs ]]; then
      status=1
      grep -E 'ERROR|SUMMARY|runtime error|Test unit written' "$log" | head -n 8 | sed 's/^/    /'
      echo "    log: $log"
    fi
    if ((keep)); then
      keep_corpus "$name" || status=1
    fi
  done
  exit $status
}

main "$@"
