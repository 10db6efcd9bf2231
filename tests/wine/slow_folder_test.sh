#!/usr/bin/env bash
# A picture folder on a share that answers late, with the real program
# under Wine as a standard user: the folder is a slow file system (slowfs)
# mapped as drive N:, as a network share is. The user reads it through Wine,
# each listing and read waits for the delay set at that moment, and the
# program, started with its folder there, shows its tray icon, counts the
# pictures and answers the probe's pings.
# Then the program started while the share's listings take 2 s, and 8 s
# (past the five seconds a scan is given): its tray icon comes at once, its
# window answers every ping throughout, its tray menu opens during the scan,
# and after 8 s the folder shows as missing until the share answers. Last,
# 50,000 pictures in 100 folders of the share, each listing a little late:
# the scan ends and the window answers all along. (Changes of wallpaper on
# the share: slow_change_test.sh.)
# harness: own
#
# usage: slow_folder_test.sh BUILD_NATIVE BUILD_WINDOWS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/harness.sh"

harness_begin --standard-user slow_folder "$@"

# A window that takes its messages answers a ping in a few ms, and a loaded
# machine stretches that to tens: a span of 300 ms without an answer is a
# freeze, far below the share's delays. The tray icon comes "at once" when
# within half the listing's delay of the main window's first moment.
ping_gap_ms=300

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
check "the probe's pings of the program left alone for 3 s are all answered" eval \
  'probe responsive "Orvane " 3 >"$HARNESS_DIR/idle-pings" && pings_answered "$HARNESS_DIR/idle-pings" $ping_gap_ms'
check "the probe finds no window of another title" eval '! probe responsive "No such window" 1 0 >/dev/null'

probe click "Orvane " Quit >/dev/null 2>&1 || true
check "Quit ends the program" harness_poll 20 eval '! probe windows "Orvane " >/dev/null'

# --- Starts on a share whose listings take 2 s, then 8 s ------------------------

window_gone() { ! probe windows "Orvane " >/dev/null 2>&1; }
quit_program() {
  probe click "Orvane " Quit >/dev/null 2>&1 || true
  harness_poll 20 window_gone
}

# start_on_slow_share DELAY_MS: starts the program while each listing of
# the share takes DELAY_MS, pinged from its main window's first moment for
# DELAY_MS and six seconds more; the tray icon's time in tray_ms.
start_on_slow_share() {
  local delay=$1
  slowfs_delay "$delays" readdir "$delay"
  LANG=en_US.UTF-8 harness_start_desktop orvane "$windows/orvane.exe" >/dev/null
  probe responsive "Orvane " $((delay / 1000 + 6)) >"$HARNESS_DIR/start-$delay-pings" 2>&1 &
  pinger=$!
  harness_poll 60 harness_locate_tray_icon
  tray_at=$(now_ms)
}
# start_pings_answered DELAY_MS: once the pings of that start are done.
start_pings_answered() {
  wait "$pinger" || true
  pings_answered "$HARNESS_DIR/start-$1-pings" $ping_gap_ms
}
tray_came_at_once() {
  ping_fields "$(cat "$HARNESS_DIR/start-$1-pings")" || return 1
  echo "listings of $1 ms: the tray icon shows $((tray_at - found_at_ms)) ms after the main window"
  ((tray_at - found_at_ms < $1 / 2))
}

start_on_slow_share 2000
check "listings of 2 s: the window answers every ping from its first moment" start_pings_answered 2000
check "listings of 2 s: the tray icon shows at once" tray_came_at_once 2000
check "listings of 2 s: the pictures are counted" harness_poll 30 caption_counts 3
check "listings of 2 s: Quit ends the program" quit_program

start_on_slow_share 8000
scan_under_way() { [[ $(caption_count) == *"(…)" ]]; }
check "listings of 8 s: the tray menu opens during the scan" eval 'open_menu start-8s-menu && scan_under_way'
close_menu_outside || true
check "listings of 8 s: the folder shows as missing past five seconds" harness_poll 20 caption_counts 0
harness_screenshot "$artifacts/start-8s-missing.png"
slowfs_delay "$delays" readdir 0
started=$(now_ms)
check "listings of 8 s: once the share answers the three pictures come" harness_poll 90 caption_counts 3
echo "listings of 8 s: the pictures are counted $(($(now_ms) - started)) ms after the delay is removed"
check "listings of 8 s: the window answers every ping throughout" start_pings_answered 8000
check "listings of 8 s: the tray icon shows at once" tray_came_at_once 8000
check "listings of 8 s: Quit ends the program" quit_program

# --- 50,000 pictures in 100 folders, each listing 20 ms late -------------------------

large=$HARNESS_DIR/large-share
mkdir -p "$large"
convert -size 1x1 xc:gray "$HARNESS_DIR/dot.jpg"
for folder in $(seq -w 0 99); do
  mkdir "$large/$folder"
  for picture in $(seq -w 0 499); do ln "$HARNESS_DIR/dot.jpg" "$large/$folder/$picture.jpg"; done
done
((${#HARNESS_RUN_AS[@]} == 0)) || chown -R "$HARNESS_WINE_USER:" "$large" "$HARNESS_DIR/dot.jpg"
slowfs_mount "$large" "$HARNESS_DIR/slow-large" "$HARNESS_DIR/slow-large.delays"
ln -sfn "$HARNESS_DIR/slow-large" "$WINEPREFIX/dosdevices/m:"
slowfs_delay "$HARNESS_DIR/slow-large.delays" readdir 20
wine reg add "$settings" /v ImagesDir /t REG_SZ /d 'M:\' /f >/dev/null 2>&1
wine reg add "$settings" /v CheckBoxIncSubFolders /t REG_DWORD /d 1 /f >/dev/null 2>&1

started=$(now_ms)
LANG=en_US.UTF-8 harness_start_desktop orvane "$windows/orvane.exe" >/dev/null
# The probe needs the program's desktop; it then waits for the window.
harness_poll 60 eval 'probe windows "" >/dev/null 2>&1' || true
start_pinging "$HARNESS_DIR/large-pings"
check "50,000 pictures: the scan counts them all" harness_poll 600 caption_counts 50000
echo "50,000 pictures: counted $(($(now_ms) - started)) ms after the start"
stop_pinging "$HARNESS_DIR/large-pings"
check "50,000 pictures: the window answers every ping during the scan" pings_answered "$HARNESS_DIR/large-pings" $ping_gap_ms
check "50,000 pictures: Quit ends the program" quit_program

harness_end
