#!/usr/bin/env bash
# The random changes go through the collection as a shuffled cycle, on the
# real program under Wine as a standard user: six pictures, three changes by
# F8, Quit, a new start, three more changes: six different wallpapers, the
# cycle having gone on where it was. Its file lies beside the wallpaper's.
# Then the hot key of "Previous wallpaper" brings back the wallpapers before,
# byte for byte.
# harness: own
#
# usage: change_cycle_test.sh BUILD_NATIVE BUILD_WINDOWS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/harness.sh"

harness_begin --standard-user change-cycle "$@"

pictures=$HARNESS_PICTURES
wallpaper=$HARNESS_WALLPAPER
cycle_file=$(dirname "$wallpaper")/PictureCycle.txt

colours=('#d02020' '#20b020' '#2040d0' '#d0d020' '#20d0d0' '#d020d0')
for i in "${!colours[@]}"; do
  convert -size 640x480 "xc:${colours[$i]}" "$pictures/picture$i.jpg"
done
wine reg add "$settings" /v ImagesDir /t REG_SZ /d "$HARNESS_PICTURES_WIN" /f >/dev/null 2>&1
# Ctrl+Alt+P for "Previous wallpaper": (MOD_CONTROL | MOD_ALT) << 8 | 'P'.
wine reg add "$settings" /v HotKeyPrevious /t REG_DWORD /d 0x350 /f >/dev/null 2>&1

shown=()
# change: F8, then the picture it chose once the new file is in place.
change() {
  local before
  before=$(wallpaper_id)
  harness_focus_desktop || true
  xdotool mousemove 600 400 key F8
  harness_poll 30 eval '[[ $(wallpaper_id) != "$before" ]]' || return 1
  sleep 1
  shown+=("$(setting ImagePath)")
  cp "$wallpaper" "$artifacts/after-change-${#shown[@]}.bmp"
}

# previous N: Ctrl+Alt+P brings back the wallpaper of change N as it was.
previous() {
  local before
  before=$(wallpaper_id)
  harness_focus_desktop || true
  xdotool mousemove 600 400 key ctrl+alt+p
  harness_poll 30 eval '[[ $(wallpaper_id) != "$before" ]]' || return 1
  sleep 1
  [[ $(setting ImagePath) == "${shown[$1 - 1]}" ]] && cmp -s "$wallpaper" "$artifacts/after-change-$1.bmp"
}

start_program() {
  LANG=en_US.UTF-8 harness_start_desktop orvane "$windows/orvane.exe" >/dev/null
  harness_poll 30 program_running
}

check "the program starts" start_program
for n in 1 2 3; do check "change $n by F8" change; done
check "the cycle is kept beside the wallpaper file" test -s "$cycle_file"
probe click "Orvane " Quit >/dev/null 2>&1 || true
check "Quit ends the program" harness_poll 20 eval '! program_running'
check "the program starts again" start_program
for n in 4 5 6; do check "change $n by F8" change; done
printf '%s\n' "${shown[@]}" >"$artifacts/shown.txt"
check "six changes over six pictures give six different wallpapers, across the restart" eval \
  '[[ $(printf "%s\n" "${shown[@]}" | sort -u | grep -c .) == 6 ]]'
check "Previous brings back the wallpaper of change 5 byte for byte" previous 5
check "and again the one of change 4" previous 4
check "the history is kept beside the cycle" test -s "$(dirname "$wallpaper")/WallpaperHistory.txt"
harness_screenshot "$artifacts/after-previous.png" || true
probe click "Orvane " Quit >/dev/null 2>&1 || true

harness_end
