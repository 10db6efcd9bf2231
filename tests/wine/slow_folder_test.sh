#!/usr/bin/env bash
# A picture folder on a share that answers late, with the real program
# under Wine as a standard user: the folder is a slow file system (slowfs)
# mapped as drive N:, as a network share is. The user reads it through Wine,
# each listing and read waits for the delay set at that moment, and the
# program, started with its folder there, shows its tray icon, counts the
# pictures and answers the probe's pings.
# Then, as figures and not checks, what listings and reads of two seconds
# do to the program's start, to its answers and to a change of wallpaper.
# harness: own
#
# usage: slow_folder_test.sh BUILD_NATIVE BUILD_WINDOWS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/harness.sh"

harness_begin --standard-user slow_folder "$@"

share=$HARNESS_DIR/share
mount=$HARNESS_DIR/slow-share
delays=$HARNESS_DIR/slow-share.delays
mkdir -p "$share"
for colour in red green blue; do convert -size 640x480 "xc:$colour" "$share/$colour.jpg"; done
echo "a note beside the pictures" >"$share/note.txt"
((${#HARNESS_RUN_AS[@]} == 0)) || chown -R "$HARNESS_WINE_USER:" "$share"

slowfs_mount "$share" "$mount" "$delays"
# By Z:, Wine's drive of the whole Unix tree, before N: names it more briefly.
mount_win=$(harness_win_path "$mount")
ln -sfn "$mount" "$WINEPREFIX/dosdevices/n:"

now_ms() { local microseconds=${EPOCHREALTIME/./}; echo $((microseconds / 1000)); }
# timed COMMAND [ARGS...]: runs COMMAND, its output in `output`, its
# duration in `elapsed_ms`; fails as COMMAND does.
timed() {
  local started status=0
  started=$(now_ms)
  output=$("$@" 2>/dev/null | tr -d '\r') || status=$?
  elapsed_ms=$(($(now_ms) - started))
  return "$status"
}
listing_is() { [[ $(sort <<<"$output" | tr '\n' ' ') == "blue.jpg green.jpg note.txt red.jpg " ]]; }
listed_in() { timed wine cmd /c dir /b "$1" && listing_is; }

# --- The share, through Wine ---------------------------------------------------

check "the Wine user lists the mount" eval 'as_user ls "$mount" | grep -qx red.jpg'
check "the Wine user reads a picture there" eval 'as_user cmp -s "$share/red.jpg" "$mount/red.jpg"'
check "dir lists the share as N:" listed_in 'N:\'
check "dir lists it by its Z: path ($mount_win)" listed_in "$mount_win"
echo "dir of N: without a delay: $elapsed_ms ms"

slowfs_delay "$delays" readdir 2000
check "dir of N: still lists the share with a listing of 2 s" listed_in 'N:\'
echo "dir of N: with a listing of 2 s: $elapsed_ms ms"
check "and takes the 2 s" eval '((elapsed_ms >= 2000))'
slowfs_delay "$delays" readdir 4000
listed_in 'N:\' || true
echo "dir of N: with a listing of 4 s: $elapsed_ms ms"
check "a delay changed while the share is mounted holds at once" eval '((elapsed_ms >= 4000))'
slowfs_delay "$delays" readdir 0

slowfs_delay "$delays" read 1500
check "type reads a file of the share with reads of 1.5 s" eval \
  'timed wine cmd /c type "N:\\note.txt" && [[ $output == "a note beside the pictures" ]]'
echo "type of N:\\note.txt with reads of 1.5 s: $elapsed_ms ms"
check "and takes the 1.5 s" eval '((elapsed_ms >= 1500))'
slowfs_delay "$delays" read 0

# --- The program, its folder on the share --------------------------------------

wine reg add "$settings" /v ImagesDir /t REG_SZ /d 'N:\' /f >/dev/null 2>&1
wine reg add "$settings" /v ComboBoxImageFolder0 /t REG_SZ /d 'N:\' /f >/dev/null 2>&1
wine reg add "$settings" /v CheckBoxChangeOnTimer /t REG_DWORD /d 0 /f >/dev/null 2>&1

LANG=en_US.UTF-8 harness_start_desktop orvane "$windows/orvane.exe" >/dev/null
check "the program starts and shows its tray icon" harness_poll 60 harness_locate_tray_icon
check "the group box counts the three pictures of N:" harness_poll 30 caption_counts 3
responsive_line=
responsive_fields() {
  responsive_line=$(probe responsive "Orvane " "$1") &&
    [[ $responsive_line =~ ^answers=([0-9]+)\ timeouts=([0-9]+)\ longest_ms=([0-9]+)$ ]] &&
    answers=${BASH_REMATCH[1]} timeouts=${BASH_REMATCH[2]} longest_ms=${BASH_REMATCH[3]}
}
check "the probe's pings of the program left alone for 3 s are answered" eval \
  'responsive_fields 3 && ((answers > 0))'
echo "pings of the program left alone for 3 s: $responsive_line"
check "the probe finds no window of another title" eval '! probe responsive "No such window" 1 >/dev/null'

probe click "Orvane " Quit >/dev/null 2>&1 || true
check "Quit ends the program" harness_poll 20 eval '! probe windows "Orvane " >/dev/null'

# --- Figures: the program on a share whose listings and reads take 2 s ------

# Pinged from its main window's first moment: the probe is started again
# until there is a window to ping.
pings_from_start() {
  local started=$1
  until responsive_line=$(probe responsive "Orvane " 15 2>/dev/null); do
    (($(now_ms) - started < 60000)) || return 1
    sleep 0.05
  done
  echo "$responsive_line"
}
slowfs_delay "$delays" readdir 2000
started=$(now_ms)
LANG=en_US.UTF-8 harness_start_desktop orvane "$windows/orvane.exe" >/dev/null
pings_from_start "$started" >"$HARNESS_DIR/start-pings" 2>&1 &
pinger=$!
window_exists() { probe windows "Orvane " >/dev/null 2>&1; }
harness_poll 60 window_exists && echo "listings of 2 s: the main window exists after $(($(now_ms) - started)) ms"
harness_poll 60 harness_locate_tray_icon && echo "listings of 2 s: the tray icon shows after $(($(now_ms) - started)) ms"
harness_poll 60 caption_counts 3 && echo "listings of 2 s: the pictures are counted after $(($(now_ms) - started)) ms"
wait "$pinger" || true
echo "listings of 2 s: pings of the first 15 s of the main window: $(cat "$HARNESS_DIR/start-pings")"

slowfs_delay "$delays" readdir 0
slowfs_delay "$delays" read 2000
before=$(wallpaper_id)
probe responsive "Orvane " 10 >"$HARNESS_DIR/change-pings" 2>&1 &
pinger=$!
started=$(now_ms)
harness_focus_desktop || true
xdotool key F8
harness_poll 30 wallpaper_replaced "$before" &&
  echo "reads of 2 s: F8 changes the wallpaper after $(($(now_ms) - started)) ms"
wait "$pinger" || true
echo "reads of 2 s: pings of the 10 s from F8 on: $(cat "$HARNESS_DIR/change-pings")"
slowfs_delay "$delays" read 0

probe click "Orvane " Quit >/dev/null 2>&1 || true
harness_poll 20 eval '! window_exists' || true

harness_end
