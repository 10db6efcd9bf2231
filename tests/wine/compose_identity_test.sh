#!/usr/bin/env bash
# The Windows orvane-compose.exe, run under Wine, must write the same BMP
# bytes and the same JSON line as the native orvane-compose for the same
# picture and options. It is the same code through two compilers, so any
# divergence in floating point, layout or file handling shows here.
#
# usage: compose_identity_test.sh BUILD_NATIVE BUILD_WINDOWS
#
# Cases that use the high-quality rescaler (--hq on, the default) are
# skipped while the native build refuses --hq on for a good picture with
# exit status 2; ORVANE_WINE_HQ=require runs them regardless.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/harness.sh"
source "$here/fixtures.sh"

harness_build_folders "$@"
native_tool=$native/orvane-compose
windows_tool=$windows/orvane-compose.exe
[[ -x $native_tool ]] || harness_die "no native tool at $native_tool"
[[ -f $windows_tool ]] || harness_die "no Windows tool at $windows_tool"

# Each runs natively and under Wine; both must succeed with identical output.
# A row without "--hq off" uses the high-quality rescaler, the default.
# name                        picture            screen     options
SUCCESS_CASES='
colour-jpeg                   colour.jpg         1024x768   --hq off
odd-size-jpeg                 odd.jpg            1024x768   --hq off
grey-jpeg                     grey.jpg           1024x768   --hq off
palette-bmp                   palette.bmp        1024x768   --hq off
palette-rle-bmp               palette-rle.bmp    1024x768   --hq off
true24-bmp                    true24.bmp         1024x768   --hq off
true32-masks-bmp              true32-masks.bmp   1024x768   --hq off
true32-plain-bmp              true32-plain.bmp   1024x768   --hq off
tiny-enlarged                 tiny.bmp           1024x768   --hq off
tiny-not-enlarged             tiny.bmp           1024x768   --hq off --enlarge off
colour-with-borders           colour.jpg         1024x768   --hq off --no-borders off
odd-size-with-borders         odd.jpg            1024x768   --hq off --no-borders off
colour-tiled                  colour.jpg         1024x768   --hq off --mode tiled --auto off
odd-size-tiled                odd.jpg            1024x768   --hq off --mode tiled --auto off
colour-16-bit-display         colour.jpg         1024x768   --hq off --display-bpp 16
colour-15-bit-display         colour.jpg         1024x768   --hq off --display-bpp 15
palette-16-bit-display        palette.bmp        1024x768   --hq off --display-bpp 16
colour-24-bit-display         colour.jpg         1024x768   --hq off --display-bpp 24
grey-24-bit-display           grey.jpg           1024x768   --hq off --display-bpp 24
colour-large-screen           colour.jpg         1280x1024  --hq off
odd-size-large-screen-as-is   odd.jpg            1280x1024  --hq off --shrink off --enlarge off
colour-shrunk-to-small-screen colour.jpg         320x200    --hq off
odd-size-portrait-screen      odd.jpg            600x800    --hq off
colour-jpeg-hq                colour.jpg         1024x768
odd-size-jpeg-hq              odd.jpg            1280x1024
grey-jpeg-hq                  grey.jpg           1024x768
palette-bmp-hq                palette.bmp        1024x768
true32-plain-bmp-hq           true32-plain.bmp   1024x768
tiny-enlarged-hq              tiny.bmp           1024x768
colour-16-bit-display-hq      colour.jpg         1024x768   --display-bpp 16
colour-shrunk-hq              colour.jpg         320x200
wide-bounded-hq               wide.bmp           1024x768
wide-bounded                  wide.bmp           1024x768   --hq off
wide-jpeg-bounded-hq          wide.jpg           1024x768
line-one-pixel-high-hq        line.bmp           1024x768   --no-borders off
line-bounded-hq               line.jpg           1024x768
line-bounded                  line.bmp           1024x768   --hq off
png-rgb                       png-rgb.png                1024x768   --hq off --auto off
png-palette-transparent       png-palette.png            1024x768   --hq off --auto off
png-grey-alpha                png-grey-alpha.png         1024x768   --hq off --auto off
png-rgba-16-bit               png-rgba16.png             1024x768   --hq off --auto off
png-interlaced-rgba           png-interlaced.png         1024x768   --hq off --auto off
png-grey-16-bit-interlaced    png-grey16-interlaced.png  1024x768   --hq off --auto off
png-interlaced-tiled          png-interlaced.png         1024x768   --hq off
png-rgba-16-bit-hq            png-rgba16.png             1024x768   --auto off
png-interlaced-hq             png-interlaced.png         1280x1024  --auto off --no-borders off
png-rgb-shrunk-hq             png-rgb.png                160x120
webp-lossy                    webp-lossy.webp            1024x768   --hq off --auto off
webp-lossless                 webp-lossless.webp         1024x768   --hq off --auto off
webp-lossy-alpha              webp-alpha.webp            1024x768   --hq off --auto off
webp-lossless-alpha           webp-lossless-alpha.webp   1024x768   --hq off --auto off
webp-animated-first-frame     webp-animated.webp         1024x768   --hq off --auto off
webp-lossy-hq                 webp-lossy.webp            1024x768   --auto off
webp-lossy-alpha-hq           webp-alpha.webp            1280x1024  --auto off --no-borders off
webp-lossless-alpha-16-bit-display webp-lossless-alpha.webp 1024x768 --hq off --auto off --display-bpp 16
exif-turned-hq                turned-6.jpg       1024x768
exif-turned-fast              turned-6.jpg       1024x768   --hq off
exif-mirrored-hq-borders      mirrored-2.jpg     1280x1024  --no-borders off
exif-transverse-shrunk-tiled  transverse-7.jpg   200x150    --mode tiled --auto off
progressive-jpeg              progressive.jpg    1024x768   --hq off
progressive-jpeg-hq           progressive.jpg    1024x768
progressive-refined-hq        refined.jpg        1280x1024  --no-borders off
progressive-grey-hq           grey-progressive.jpg 1024x768
'

# Each must exit with status 2 in both builds, one line on stderr, no output file.
# name                        picture            screen     options
FAILURE_CASES='
missing-picture               absent.jpg         1024x768   --hq off
not-a-picture                 not-a-picture.jpg  1024x768   --hq off
truncated-jpeg                truncated.jpg      1024x768   --hq off
truncated-progressive-jpeg    truncated-progressive.jpg 1024x768
empty-bmp                     empty.bmp          1024x768   --hq off
truncated-png                 truncated.png      1024x768   --hq off
truncated-webp                truncated.webp     1024x768   --hq off
jpeg-named-png                jpeg-named.png     1024x768   --hq off
unknown-mode                  colour.jpg         1024x768   --hq off --mode diagonal
unsupported-display-depth     colour.jpg         1024x768   --hq off --display-bpp 12
webp-header-of-16383x16383    claims-huge.webp   1024x768
interlaced-png-claiming-16384 claims-huge-interlaced.png 1024x768
turned-jpeg-claiming-16384    claims-huge-turned.jpg 1024x768
run-length-bmp-ending-at-once claims-huge-rle.bmp 1024x768
png-too-thin                  too-thin.png       1024x768
jpeg-scans-over-the-budget    scan-bomb.jpg      1024x768
'

# The wallpaper that spans several monitors (physical pixels, the primary
# first): one picture for all, or one for each (comma-separated).
# name                        pictures           monitors   options
SPAN_CASES='
span-side-by-side             colour.jpg         1024x768+0+0,800x600+1024+0
span-portrait-left-fast       colour.jpg,odd.jpg 1024x768+0+0,600x800+-600+-32   --hq off
span-three-with-a-gap         colour.jpg,odd.jpg,grey.jpg 640x480+0+0,320x240+700+0,480x640+-480+0
span-tiled-16-bit             tiny.bmp           800x600+0+0,640x480+800+60   --hq off --auto off --mode tiled --display-bpp 16
'

skipped=()

# Fitted sizes out of all proportion to the screen: 257 x 10 without borders
# would be 19737 x 768, 10000 x 1 with borders 1024 x 0.1.
make_extreme_pictures() {
  convert "$fixtures/colour.jpg" -resize '257x10!' -type TrueColor BMP3:"$fixtures/wide.bmp"
  convert "$fixtures/colour.jpg" -resize '257x10!' -quality 90 "$fixtures/wide.jpg"
  convert "$fixtures/colour.jpg" -resize '10000x1!' -type TrueColor BMP3:"$fixtures/line.bmp"
  convert "$fixtures/colour.jpg" -resize '10000x1!' -quality 90 "$fixtures/line.jpg"
}

# Progressive files, whose scans are decoded on several threads: the usual
# scan script, and successive approximation three bits deep.
make_progressive_pictures() {
  convert "$fixtures/colour.jpg" -quality 92 -interlace Plane "$fixtures/progressive.jpg"
  convert "$fixtures/grey.jpg" -interlace Plane "$fixtures/grey-progressive.jpg"
  printf '%s\n' '0,1,2: 0-0, 0, 3;' '0: 1-9, 0, 3;' '0: 10-63, 0, 3;' '1: 1-63, 0, 3;' '2: 1-63, 0, 3;' \
    '0,1,2: 0-0, 3, 2;' '0: 1-63, 3, 2;' '1: 1-63, 3, 2;' '2: 1-63, 3, 2;' \
    '0,1,2: 0-0, 2, 1;' '0: 1-63, 2, 1;' '1: 1-63, 2, 1;' '2: 1-63, 2, 1;' \
    '0,1,2: 0-0, 1, 0;' '2: 1-63, 1, 0;' '1: 1-63, 1, 0;' '0: 1-63, 1, 0;' >"$fixtures/refined.scans"
  jpegtran -scans "$fixtures/refined.scans" -outfile "$fixtures/refined.jpg" "$fixtures/odd.jpg"
  head -c $(($(stat -c %s "$fixtures/progressive.jpg") / 2)) "$fixtures/progressive.jpg" >"$fixtures/truncated-progressive.jpg"
}

make_broken_pictures() {
  echo "this is text, not a picture" >"$fixtures/not-a-picture.jpg"
  head -c 4000 "$fixtures/colour.jpg" >"$fixtures/truncated.jpg"
  : >"$fixtures/empty.bmp"
  head -c 3000 "$fixtures/png-rgb.png" >"$fixtures/truncated.png"
  head -c 1000 "$fixtures/webp-lossy.webp" >"$fixtures/truncated.webp"
  cp "$fixtures/colour.jpg" "$fixtures/jpeg-named.png"
  # Crafted files that claim far more than they hold, kept with the fuzzers.
  local corpus=$HARNESS_REPO_ROOT/tests/fuzz/corpus
  cp "$corpus/webp_decode/lossless-webp-header-of-16383x16383.webp" "$fixtures/claims-huge.webp"
  cp "$corpus/png_decode/interlaced-png-of-16384x16384-with-the-rows-of-64x48.png" \
    "$fixtures/claims-huge-interlaced.png"
  cp "$corpus/jpeg_decode/turned-jpeg-of-16384x16384-with-the-data-of-64x48.jpg" "$fixtures/claims-huge-turned.jpg"
  cp "$corpus/bmp_decode/run-length-bmp-of-16384x16384-ending-at-once.bmp" "$fixtures/claims-huge-rle.bmp"
  cp "$corpus/png_decode/png-of-4x65535.png" "$fixtures/too-thin.png"
  cp "$corpus/jpeg_decode/progressive-2048x2048-band-sent-twice-past-the-blocks-budget.jpg" "$fixtures/scan-bomb.jpg"
}

# run_native CASE PICTURE ARGS...: leaves out.bmp, stdout, stderr and status
# in $work/CASE/native.
# PICTURE may name several pictures, separated by commas.
run_native() {
  local dir=$work/$1/native status=0 name
  local -a names pictures=()
  IFS=, read -ra names <<<"$2"
  for name in "${names[@]}"; do pictures+=("$fixtures/$name"); done
  shift 2
  mkdir -p "$dir"
  "$native_tool" "${pictures[@]}" "$dir/out.bmp" "$@" \
    </dev/null >"$dir/stdout" 2>"$dir/stderr" || status=$?
  echo "$status" >"$dir/status"
}

# run_windows CASE PICTURE ARGS...: the same in $work/CASE/windows, with
# Windows paths and line ends made Unix ones.
run_windows() {
  local case_name=$1 dir=$work/$1/windows status=0 name
  local -a names pictures=()
  IFS=, read -ra names <<<"$2"
  for name in "${names[@]}"; do pictures+=("$win_work\\fixtures\\$name"); done
  shift 2
  mkdir -p "$dir"
  harness_run_console "$windows_tool" "${pictures[@]}" \
    "$win_work\\$case_name\\windows\\out.bmp" "$@" \
    >"$dir/stdout.crlf" 2>"$dir/stderr.crlf" || status=$?
  # Status 1 with no output at all is wine failing to start the program
  # (seen rarely on a loaded machine): the tool always says why it fails.
  # Such a start is tried once more.
  if [[ $status == 1 && ! -s $dir/stdout.crlf && ! -s $dir/stderr.crlf ]]; then
    echo "  $case_name: wine did not start the Windows tool; trying once more"
    status=0
    harness_run_console "$windows_tool" "${pictures[@]}" \
      "$win_work\\$case_name\\windows\\out.bmp" "$@" \
      >"$dir/stdout.crlf" 2>"$dir/stderr.crlf" || status=$?
  fi
  tr -d '\r' <"$dir/stdout.crlf" >"$dir/stdout"
  tr -d '\r' <"$dir/stderr.crlf" >"$dir/stderr"
  echo "$status" >"$dir/status"
  # The tool itself exits with 0 or 2; anything else points at wine, so run
  # once more with wine's error messages on and keep them for the artefacts.
  if [[ $status != 0 && $status != 2 ]]; then
    WINEDEBUG=-all,err+all harness_run_console "$windows_tool" "${pictures[@]}" \
      "$win_work\\$case_name\\windows\\again.bmp" "$@" >/dev/null 2>"$dir/wine-errors" || true
  fi
}

line_count() {
  wc -l <"$1" | tr -d ' '
}

describe_difference() {
  local differing
  differing=$(cmp -l "$1" "$2" 2>/dev/null | wc -l)
  echo "sizes $(stat -c %s "$1") and $(stat -c %s "$2") bytes, $differing bytes differ," \
    "the first at $(cmp "$1" "$2" 2>&1 | grep -oE '(byte|after byte) [0-9]+' | head -n 1)"
}

# Succeeds when FILE holds one JSON object with every field of the contract:
# of one screen's wallpaper, or of the span and each of its monitors.
is_contract_json() {
  "$HARNESS_PYTHON" -c '
import json, sys
screen = {"width", "height", "bpp", "preview_width", "preview_height", "mode",
          "icon_background_color", "icon_text_color"}
span = {"width", "height", "x", "y", "bpp", "monitors"}
monitor = {"width", "height", "x", "y", "mode", "icon_background_color", "icon_text_color"}
try:
    line = json.load(open(sys.argv[1]))
except ValueError:
    sys.exit(1)
if not isinstance(line, dict):
    sys.exit(1)
if "monitors" in line:
    sys.exit(0 if span <= line.keys() and all(monitor <= m.keys() for m in line["monitors"]) else 1)
sys.exit(0 if screen <= line.keys() else 1)' "$1"
}

# Prints what is wrong with a success case; nothing when it passed.
check_success() {
  local native=$work/$1/native windows=$work/$1/windows kind
  for kind in native windows; do
    local dir=$work/$1/$kind
    [[ $(<"$dir/status") == 0 ]] || echo "$kind exit status $(<"$dir/status"): $(head -n 1 "$dir/stderr")"
    [[ -f $dir/out.bmp ]] || echo "$kind wrote no BMP"
    [[ $(line_count "$dir/stdout") == 1 ]] || echo "$kind printed $(line_count "$dir/stdout") lines, not one"
  done
  [[ -f $native/out.bmp && -f $windows/out.bmp ]] && ! cmp -s "$native/out.bmp" "$windows/out.bmp" &&
    echo "BMPs differ: $(describe_difference "$native/out.bmp" "$windows/out.bmp")"
  cmp -s "$native/stdout" "$windows/stdout" || echo "JSON lines differ"
  [[ $(<"$native/status") != 0 ]] || is_contract_json "$native/stdout" ||
    echo "native output is not a JSON object with every field of the contract"
  return 0
}

# Prints what is wrong with a failure case; nothing when it passed.
check_failure() {
  local kind
  for kind in native windows; do
    local dir=$work/$1/$kind
    [[ $(<"$dir/status") == 2 ]] || echo "$kind exit status $(<"$dir/status"), not 2"
    [[ ! -e $dir/out.bmp ]] || echo "$kind left an output file"
    [[ ! -s $dir/stdout ]] || echo "$kind printed on stdout"
    [[ $(line_count "$dir/stderr") == 1 && -n $(head -n 1 "$dir/stderr") ]] ||
      echo "$kind printed $(line_count "$dir/stderr") lines on stderr, not one message"
  done
}

save_artifacts() {
  local case_name=$1 picture=$2 target=$artifacts/$1
  mkdir -p "$target"
  cp -r "$work/$case_name/." "$target/"
  [[ -f $fixtures/$picture ]] && cp "$fixtures/$picture" "$target/"
  if [[ -f $target/native/out.bmp && -f $target/windows/out.bmp ]]; then
    compare "$target/native/out.bmp" "$target/windows/out.bmp" "$target/difference.png" 2>/dev/null || true
  fi
}

report() {
  local case_name=$1 picture=$2 problems=$3
  if [[ -z $problems ]]; then
    echo "PASS $case_name"
    passed=$((passed + 1))
  else
    echo "FAIL $case_name"
    sed 's/^/    /' <<<"$problems"
    failed=$((failed + 1))
    save_artifacts "$case_name" "$picture"
  fi
}

uses_hq() {
  [[ " $* " != *" --hq off "* ]]
}

# Sets hq_refusal to the native build's message when it refuses --hq on for
# a good picture that it composes without it.
probe_hq() {
  hq_refusal=""
  [[ ${ORVANE_WINE_HQ:-auto} == require ]] && return 0
  run_native hq-probe-off tiny.bmp --screen 1024x768 --hq off
  run_native hq-probe-on tiny.bmp --screen 1024x768 --hq on
  if [[ $(<"$work/hq-probe-off/native/status") == 0 && $(<"$work/hq-probe-on/native/status") == 2 ]]; then
    hq_refusal=$(head -n 1 "$work/hq-probe-on/native/stderr")
  fi
}

# run_table CHECK TABLE [SIZE_OPTION]: the third column of TABLE goes with
# SIZE_OPTION (--screen unless told).
run_table() {
  local check=$1 table=$2 size_option=${3:---screen} case_name picture screen options
  while read -r case_name picture screen options; do
    [[ -z $case_name ]] && continue
    local -a arguments
    read -ra arguments <<<"$size_option $screen $options"
    if [[ -n $hq_refusal ]] && uses_hq "${arguments[@]}"; then
      skipped+=("$case_name")
      continue
    fi
    run_native "$case_name" "$picture" "${arguments[@]}"
    run_windows "$case_name" "$picture" "${arguments[@]}"
    report "$case_name" "$picture" "$($check "$case_name")"
  done <<<"$table"
}

# The Windows tool writes only a regular file it may replace, as the native
# one does (tests/fixtures/compose_files_test.sh holds the native cases):
# each is refused with status 2, one line that says why, the file as it was.
# name                 output                        message
WINDOWS_OUTPUT_REFUSALS='
output-folder          fixtures                      is a folder: only a regular file is replaced
output-is-the-picture  fixtures\colour.jpg           is the picture
output-nul             NUL
'

check_windows_refusals() {
  local name output message dir sum status
  sum=$(md5sum <"$fixtures/colour.jpg")
  while read -r name output message; do
    [[ -z $name ]] && continue
    dir=$work/$name/windows status=0
    mkdir -p "$dir"
    [[ $output == NUL ]] || output="$win_work\\$output"
    harness_run_console "$windows_tool" "$win_work\\fixtures\\colour.jpg" "$output" --screen 100x100 --hq off \
      >"$dir/stdout" 2>"$dir/stderr.crlf" || status=$?
    tr -d '\r' <"$dir/stderr.crlf" >"$dir/stderr"
    local problems=""
    [[ $status == 2 ]] || problems+="exit status $status, not 2"$'\n'
    [[ $(line_count "$dir/stderr") == 1 ]] || problems+="$(line_count "$dir/stderr") lines on stderr"$'\n'
    [[ -z $message || $(<"$dir/stderr") == *"$message"* ]] || problems+="said \"$(<"$dir/stderr")\""$'\n'
    [[ $(md5sum <"$fixtures/colour.jpg") == "$sum" ]] || problems+="the picture changed"$'\n'
    report "$name" colour.jpg "${problems%$'\n'}"
  done <<<"$WINDOWS_OUTPUT_REFUSALS"
  run_windows huge-screen colour.jpg --screen 99999999x99999999
  local problems
  problems=$(check_failure_windows huge-screen)
  grep -q 'at most 32767 pixels a side' "$work/huge-screen/windows/stderr" || problems+=$'\n'"said \"$(head -n 1 "$work/huge-screen/windows/stderr")\""
  report huge-screen colour.jpg "${problems#$'\n'}"
}

# What is wrong with a failure of the Windows tool alone; nothing when it passed.
check_failure_windows() {
  local dir=$work/$1/windows
  [[ $(<"$dir/status") == 2 ]] || echo "exit status $(<"$dir/status"), not 2"
  [[ ! -e $dir/out.bmp ]] || echo "left an output file"
  [[ $(line_count "$dir/stderr") == 1 ]] || echo "$(line_count "$dir/stderr") lines on stderr, not one message"
}

harness_begin compose_identity "$@"
work=$(mktemp -d "$HARNESS_DIR/compose-identity.XXXXXX")
fixtures=$work/fixtures
make_picture_fixtures "$fixtures"
make_progressive_pictures
make_broken_pictures
make_extreme_pictures
win_work=$(harness_win_path "$work")

probe_hq
run_table check_success "$SUCCESS_CASES"
run_table check_failure "$FAILURE_CASES"
run_table check_success "$SPAN_CASES" --monitors
check_windows_refusals

if ((${#skipped[@]} > 0)); then
  echo "skipped ${#skipped[@]} high-quality cases, the native build refuses --hq on: $hq_refusal"
fi
((failed == 0)) || echo "outputs of the failed cases: $artifacts"
harness_end
