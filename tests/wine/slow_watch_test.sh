#!/usr/bin/env bash
# The folder watch opened on a share that answers late, with the real
# program under Wine as a standard user: the picture folder is a slow file
# system (slowfs) mapped as drive N:, whose lookups of names take 1.5 s
# while the program watches it anew (the subfolders box clicked). Opening
# the watch waits for them on the watch's own thread; the pings the window
# answers meanwhile are shown as a figure, and the pictures are counted
# again once the share is quick again.
# harness: own
#
# usage: slow_watch_test.sh BUILD_NATIVE BUILD_WINDOWS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/harness.sh"

harness_begin --standard-user slow_watch "$@"

share=$HARNESS_DIR/share
mount=$HARNESS_DIR/slow-share
delays=$HARNESS_DIR/slow-share.delays
mkdir -p "$share"
for colour in red green blue; do convert -size 320x240 "xc:$colour" "$share/$colour.jpg"; done
((${#HARNESS_RUN_AS[@]} == 0)) || chown -R "$HARNESS_WINE_USER:" "$share"
slowfs_mount "$share" "$mount" "$delays"
ln -sfn "$mount" "$WINEPREFIX/dosdevices/n:"

wine reg add "$settings" /v ImagesDir /t REG_SZ /d 'N:\' /f >/dev/null 2>&1
wine reg add "$settings" /v ComboBoxImageFolder0 /t REG_SZ /d 'N:\' /f >/dev/null 2>&1
wine reg add "$settings" /v CheckBoxChangeOnTimer /t REG_DWORD /d 0 /f >/dev/null 2>&1

LANG=en_US.UTF-8 harness_start_desktop orvane "$windows/orvane.exe" >/dev/null
check "the program starts and shows its tray icon" harness_poll 60 harness_locate_tray_icon
check "the group box counts the three pictures of N:" harness_poll 30 caption_counts 3

# "left top right bottom" on the screen of the visible control whose class
# and text are these.
control_rect() {
  probe rects "Orvane " | class=$1 text=$2 awk -F'\t' \
    '$1 == ENVIRON["class"] && $2 == ENVIRON["text"] && $3 == "visible" { print $4; exit }'
}
# A click on the tray icon shows the window.
xdotool mousemove "$tray_x" "$tray_y" click 1
check "the main window shows" harness_poll 30 eval 'probe windows "Orvane " | grep -q "^visible"'
subfolders_box=$(control_rect Button "Inc&lude subfolders")
check "the subfolders box shows" test -n "$subfolders_box"
read -r left top right bottom <<<"${subfolders_box:-0 0 0 0}"

# Every Wine process started while the share is slow looks it up many
# times: the pings are started before, the box clicked with the X mouse.
# Each blocked second of the window's thread costs about ten pings (each
# waits 100 ms, the next goes at once). A figure, not a check: Wine's server
# itself looks the folder up for the watch, and every Wine process, the
# probe's included, waits for it meanwhile.
probe responsive "Orvane " 25 >"$HARNESS_DIR/pings" 2>&1 &
pinger=$!
sleep 3  # the probe's own start, before the share slows down
slowfs_delay "$delays" getattr 1500
xdotool mousemove $(((left + right) / 2)) $(((top + bottom) / 2)) click 1
wait "$pinger" || true
pings=$(cat "$HARNESS_DIR/pings")
echo "lookups of 1.5 s, pings of the 25 s around the click on the subfolders box: ${pings:-no answer}"
check "the window answered pings" eval '[[ $pings =~ ^answers=[1-9] ]]'

slowfs_delay "$delays" getattr 0
check "the click checked the subfolders box" harness_poll 30 setting_is CheckBoxIncSubFolders 0x1
check "the pictures of N: are counted again" harness_poll 90 caption_counts 3

probe click "Orvane " Quit >/dev/null 2>&1 || true
check "Quit ends the program" harness_poll 30 eval '! probe windows "Orvane " >/dev/null'

harness_end
