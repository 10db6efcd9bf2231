#!/usr/bin/env bash
# The program's log on the real program under Wine as a standard user: a
# start and a change to which nothing goes wrong write no log; with a
# folder where the picture cycle's file goes, the cycle can be neither read
# nor saved, the user is told nothing, and Orvane.log beside the wallpaper
# file says so, one dated line a failure.
# harness: own
#
# usage: program_log_test.sh BUILD_NATIVE BUILD_WINDOWS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/harness.sh"

harness_build_folders "$@"
harness_standard_user
harness_setup
artifacts=$HARNESS_ARTIFACTS/program-log
rm -rf "$artifacts"
mkdir -p "$artifacts"

passed=0
failed=0

settings='HKCU\Software\Brenhault\Orvane'
wallpaper=$HARNESS_WALLPAPER
own_folder=$(dirname "$wallpaper")
log_file=$own_folder/Orvane.log
running() { probe windows "Orvane " 2>/dev/null | grep -q 'Orvane 0'; }
wallpaper_id() { stat -c %i "$wallpaper" 2>/dev/null || echo none; }
no_error_box() { ! probe windows "Orvane" | grep -qx $'visible\tOrvane'; }

for i in 0 1 2; do convert -size 320x240 "xc:#${i}0a040" "$HARNESS_PICTURES/picture$i.jpg"; done
wine reg add "$settings" /v ImagesDir /t REG_SZ /d "$HARNESS_PICTURES_WIN" /f >/dev/null 2>&1

change() {
  local before
  before=$(wallpaper_id)
  harness_focus_desktop || true
  xdotool mousemove 600 400 key F8
  harness_poll 30 eval '[[ $(wallpaper_id) != "$before" ]]'
}
start_program() {
  LANG=en_US.UTF-8 harness_start_desktop orvane "$windows/orvane.exe" >/dev/null
  harness_poll 30 running
}
quit_program() {
  probe click "Orvane " Quit >/dev/null 2>&1 || true
  harness_poll 20 eval '! running'
}

check "the program starts" start_program
check "a change by F8" change
check "Quit ends the program" quit_program
check "nothing went wrong: no log" test ! -e "$log_file"

rm -f "$own_folder/PictureCycle.txt"
mkdir -p "$own_folder/PictureCycle.txt"
check "the program starts again" start_program
check "a change by F8 with a folder where the cycle's file goes" change
check "no error box" no_error_box
check "Quit ends the program" quit_program
cp "$log_file" "$artifacts/Orvane.log" 2>/dev/null || true
check "the log is written beside the wallpaper file, in %LOCALAPPDATA%\\Orvane" test -s "$log_file"
check "it says the cycle could not be read" grep -qa \
  '^[0-9]\{4\}-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9] Could not read the picture cycle, a new one starts: ' \
  "$log_file"
check "and that it could not be saved" grep -qa 'Could not save the picture cycle: .*PictureCycle.txt' "$log_file"
check "its lines end in CR LF" eval '[[ $(grep -c $'"'"'\r$'"'"' "$log_file") == $(wc -l <"$log_file") ]]'

echo "$passed passed, $failed failed"
((failed == 0))
