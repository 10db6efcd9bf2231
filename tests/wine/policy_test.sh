#!/usr/bin/env bash
# A wallpaper set by the organisation, on the real program under Wine as a
# standard user: with "NoChangingWallPaper" (the user's key) or "Wallpaper"
# (the machine's) written as Group Policy writes them, F8 composes nothing,
# the wallpaper file is never written and the desktop's value stays, no
# error box opens, and the log says why. Once the value is removed, F8
# changes the wallpaper again. The tray icon's tip, which says it too, is
# not read here: the probe sees the program's windows, not the icons of
# the notification area.
# harness: own
#
# usage: policy_test.sh BUILD_NATIVE BUILD_WINDOWS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/harness.sh"

harness_begin --standard-user policy "$@"

for i in 0 1 2; do convert -size 320x240 "xc:#${i}0a040" "$HARNESS_PICTURES/picture$i.jpg"; done
wine reg add "$settings" /v ImagesDir /t REG_SZ /d "$HARNESS_PICTURES_WIN" /f >/dev/null 2>&1
wine reg add "$desktop_key" /v WallPaper /t REG_SZ /d 'C:\windows\corp.bmp' /f >/dev/null 2>&1

log_file=$(dirname "$HARNESS_WALLPAPER")/Orvane.log
active_desktop_policy='Software\Microsoft\Windows\CurrentVersion\Policies\ActiveDesktop'
system_policy='Software\Microsoft\Windows\CurrentVersion\Policies\System'

press_f8() {
  harness_focus_desktop || true
  xdotool mousemove 600 400 key F8
}
start_program() {
  LANG=en_US.UTF-8 harness_start_desktop orvane "$windows/orvane.exe" >/dev/null
  harness_poll 30 program_running
}
quit_program() {
  probe click "Orvane " Quit >/dev/null 2>&1 || true
  harness_poll 20 eval '! program_running'
}
log_says() { grep -qa "$1" "$log_file" 2>/dev/null; }

# policy_case NAME ROOT KEY VALUE TYPE DATA
policy_case() {
  local name=$1 key="$2\\$3" value=$4 type=$5 data=$6
  rm -f "$HARNESS_WALLPAPER" "$log_file"
  wine reg add "$key" /v "$value" /t "$type" /d "$data" /f >/dev/null 2>&1
  check "$name: the program starts" start_program
  check "$name: the log says a policy sets the wallpaper" \
    harness_poll 30 log_says "No wallpaper is composed: a policy sets it (.*$value)"
  press_f8
  check "$name: F8 writes no wallpaper file" eval '! harness_poll 3 test -e "$HARNESS_WALLPAPER"'
  press_f8
  check "$name: nor a second F8" eval '! harness_poll 3 test -e "$HARNESS_WALLPAPER"'
  check "$name: the desktop's value stays" desktop_value_is WallPaper 'C:\windows\corp.bmp'
  check "$name: no error box" no_error_box
  wine reg delete "$key" /v "$value" /f >/dev/null 2>&1
  press_f8
  check "$name: lifted, F8 changes the wallpaper again" harness_poll 30 test -e "$HARNESS_WALLPAPER"
  check "$name: the desktop shows it" harness_poll 10 desktop_value_is WallPaper "$HARNESS_WALLPAPER_WIN"
  check "$name: no error box after it" no_error_box
  cp "$log_file" "$artifacts/$name.log" 2>/dev/null || true
  check "$name: Quit ends the program" quit_program
  wine reg add "$desktop_key" /v WallPaper /t REG_SZ /d 'C:\windows\corp.bmp' /f >/dev/null 2>&1
}

policy_case user-forbids HKCU "$active_desktop_policy" NoChangingWallPaper REG_DWORD 1
policy_case machine-fixes HKLM "$system_policy" Wallpaper REG_SZ 'C:\windows\corp.bmp'

harness_end
