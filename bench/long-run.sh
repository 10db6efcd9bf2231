#!/usr/bin/env bash
# A long run of the Windows program under Wine: CHANGES consecutive changes
# by F8 on a folder of about twenty pictures of every kind, some of them
# broken, with the process's memory, handles and GUI objects (as Windows
# reports them, and the resident size of the wine process) before and after.
# Fails when a change does not come back (an error box waits) or a window of
# the program is left shown.
#
# usage: bench/long-run.sh BUILD_WINDOWS [CHANGES]    (default 1000)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
# A batch of 250 changes may take minutes under Wine.
export HARNESS_CONSOLE_TIMEOUT=${HARNESS_CONSOLE_TIMEOUT:-1800}
source "$repo/tests/wine/harness.sh"
source "$repo/tests/wine/fixtures.sh"
if (($# < 1)); then
  echo "usage: $0 BUILD_WINDOWS [CHANGES]" >&2
  exit 2
fi
windows=$(cd "$1" && pwd)
changes=${2:-1000}
harness_setup

helper=$HARNESS_DIR/long-run-helper.exe
x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -Wall -Wextra -DUNICODE -D_UNICODE -DWIN32_LEAN_AND_MEAN -DNOMINMAX \
  -D_WIN32_WINNT=0x0A00 -I"$repo/src" "$repo/bench/long_run_helper.cpp" "$repo/src/win32/base/utf.cpp" \
  -static -static-libgcc -static-libstdc++ -lpsapi -lshell32 -luser32 -o "$helper"
run_helper() { harness_run_console "$helper" orvane "$@" | tr -d '\r'; }

# Twenty pictures: the test fixtures, larger and odd-shaped ones, and broken ones.
pictures=$WINEPREFIX/drive_c/pictures
make_picture_fixtures "$pictures"
convert "$pictures/colour.jpg" -resize '3000x2000!' -quality 85 "$pictures/large.jpg"
convert "$pictures/colour.jpg" -interlace Plane "$pictures/progressive.jpg"
convert "$pictures/colour.jpg" -colorspace CMYK "$pictures/cmyk.jpg"
convert "$pictures/colour.jpg" -resize '4000x300!' "$pictures/panorama.jpg"
convert "$pictures/colour.jpg" -resize '200x1800!' "$pictures/tower.bmp"
convert "$pictures/colour.jpg" -resize '10000x1!' "$pictures/line.bmp"
head -c 5000 "$pictures/large.jpg" >"$pictures/truncated.jpg"
: >"$pictures/empty.jpg"
echo "not a picture" >"$pictures/text.bmp"
mkdir "$pictures/folder.jpg"
python3 - "$pictures/colour.jpg" "$pictures/huge-declared.jpg" <<'PYTHON'
import sys
data = bytearray(open(sys.argv[1], "rb").read())
frame = data.find(b"\xff\xc0")
data[frame + 5:frame + 9] = bytes([0xFF, 0xDC, 0xFF, 0xDC])  # 65500 x 65500
open(sys.argv[2], "wb").write(data)
PYTHON
count=$(find "$pictures" -mindepth 1 -maxdepth 1 | wc -l)

settings='HKCU\Software\Brenhault\Orvane'
wine reg add "$settings" /v ImagesDir /t REG_SZ /d 'C:\pictures' /f >/dev/null 2>&1
wine reg add "$settings" /v CheckBoxChangeOnTimer /t REG_DWORD /d 0 /f >/dev/null 2>&1
LANG=en_US.UTF-8 harness_start_desktop orvane "$windows/orvane.exe" >/dev/null
harness_poll 60 eval 'run_helper windows orvane.exe >/dev/null 2>&1' || harness_die "the program did not start"

wine_rss_kib() {
  local process
  for process in /proc/[0-9]*; do
    if tr '\0' ' ' <"$process/cmdline" 2>/dev/null | grep -q 'orvane\.exe' &&
      ! tr '\0' ' ' <"$process/cmdline" 2>/dev/null | grep -q explorer; then
      awk '/^VmRSS/ { print $2 }' "$process/status"
      return 0
    fi
  done
  echo "?"
}

measure() {
  echo "$1: $(run_helper stats orvane.exe) rss_kib=$(wine_rss_kib)"
}

echo "$count entries in C:\\pictures, $changes changes"
run_helper change "Orvane " 20 "$HARNESS_WALLPAPER_WIN" || harness_die "a warm-up change did not return"
measure "after 20 warm-up changes"
started=$SECONDS
done_changes=0
status=0
while ((done_changes < changes)); do
  step=$((changes - done_changes < 250 ? changes - done_changes : 250))
  if ! run_helper change "Orvane " "$step" "$HARNESS_WALLPAPER_WIN"; then
    status=1
    break
  fi
  done_changes=$((done_changes + step))
  measure "after $done_changes changes"
done
echo "$done_changes changes in $((SECONDS - started)) s"

windows_left=$(run_helper windows orvane.exe)
echo "windows of orvane.exe:"
sed 's/^/    /' <<<"$windows_left"
echo "orvane-probe windows on the desktop: $(harness_run_console "$windows/orvane-probe.exe" orvane windows "" | tr -d '\r' | tr '\n' ';')"
# The program keeps hidden helper windows of its own (tray, tool tips, input
# method); a message box is a visible dialog (class #32770).
if grep -qE $'^visible\t|\t#32770\t' <<<"$windows_left"; then
  echo "FAILED: a window other than the hidden main one is shown (an error box?)"
  status=1
fi
harness_screenshot "$HARNESS_DIR/last.png" && cp "$HARNESS_DIR/last.png" "$HARNESS_ARTIFACTS/long-run-last.png" 2>/dev/null || true
exit $status
