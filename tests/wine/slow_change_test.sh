#!/usr/bin/env bash
# Changes of wallpaper that take long, with the real program under Wine as a
# standard user, its folder on a share that answers late (slowfs mapped as
# N:, as in slow_folder_test.sh): with each read of the share taking 2 s,
# F8 pressed three times during a change makes exactly one more change, the
# window answers every ping throughout, and the tray menu opens with the
# pictures, the one in force marked. A picture of 16,384 x 16,384 pixels,
# composed from a local folder, leaves the window answering too. Quit
# during a slow change ends the program within seconds and leaves the
# wallpaper file as it was, with no file of the change beside it.
# harness: own
#
# usage: slow_change_test.sh BUILD_NATIVE BUILD_WINDOWS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/harness.sh"

harness_begin --standard-user slow_change "$@"

# As in slow_folder_test.sh: 300 ms without an answer is a freeze, far
# below the reads' 2 s.
ping_gap_ms=300
# The tray menu's order, and its commands after the pictures.
captions=(blue green red)
fixed_items=13

share=$HARNESS_DIR/share
mount=$HARNESS_DIR/slow-share
delays=$HARNESS_DIR/slow-share.delays
mkdir -p "$share"
for colour in red green blue; do convert -size 640x480 "xc:$colour" "$share/$colour.jpg"; done
((${#HARNESS_RUN_AS[@]} == 0)) || chown -R "$HARNESS_WINE_USER:" "$share"
slowfs_mount "$share" "$mount" "$delays"
ln -sfn "$mount" "$WINEPREFIX/dosdevices/n:"

use_folder() { wine reg add "$settings" /v ImagesDir /t REG_SZ /d "$1" /f >/dev/null 2>&1; }
wine reg add "$settings" /v CheckBoxChangeOnTimer /t REG_DWORD /d 0 /f >/dev/null 2>&1
use_folder 'N:\'

start_program() {
  LANG=en_US.UTF-8 harness_start_desktop orvane "$windows/orvane.exe" >/dev/null
  harness_poll 60 caption_counts "$1"
}
window_gone() { ! probe windows "Orvane " >/dev/null 2>&1; }
quit_program() {
  probe click "Orvane " Quit >/dev/null 2>&1 || true
  harness_poll 20 window_gone
}
press_f8() {
  xdotool mousemove "$rest_x" "$rest_y"
  xdotool key F8
}
index_of_caption() {
  local i
  for i in "${!captions[@]}"; do [[ ${captions[$i]} == "$1" ]] && echo "$i" && return 0; done
  echo -1
}

check "the program starts with the three pictures of N:" start_program 3
# Before the first wallpaper, which Wine paints over the task bar.
check "the tray icon is found" harness_poll 30 harness_locate_tray_icon
before=$(wallpaper_id)
press_f8
check "F8 without a delay changes the wallpaper" harness_poll 30 eval 'wallpaper_replaced "$before" && setting ImagePath >/dev/null'
old_picture=$(setting ImagePath || true)
old_picture=${old_picture##*\\}
old_item=$(index_of_caption "${old_picture%.jpg}")
echo "the wallpaper in force shows $old_picture (menu item $old_item)"

# --- F8 four times while reads take 2 s ------------------------------------------

slowfs_delay "$delays" read 2000
versions=$HARNESS_DIR/versions
watch_wallpaper "$versions"
start_pinging "$HARNESS_DIR/change-pings"
harness_poll 30 eval '[[ -s $HARNESS_DIR/change-pings ]] || probe windows "Orvane " >/dev/null' || true
started=$(now_ms)
press_f8
sleep 0.3
for _ in 1 2 3; do xdotool key F8; sleep 0.1; done
check "the tray menu opens during the change" open_menu change-menu
seen_at_menu=$(replacements "$versions")
echo "the menu was read $(($(now_ms) - started)) ms after the first F8, with $seen_at_menu of the changes done"
check "the menu lists the three pictures and its commands" eval '((${#item_top[@]} == ${#captions[@]} + fixed_items))'
check "it marks the picture in force before the change" eval '((seen_at_menu == 0)) && [[ $marked_items == "$old_item" ]]'
close_menu_outside || true
check "the change and then one more replace the wallpaper" harness_poll 60 eval '(($(replacements "$versions") >= 2))'
echo "the second change is done $(($(now_ms) - started)) ms after the first F8"
sleep 8 # longer than a change takes with reads of 2 s
check "the three F8 during the first change make exactly one more" eval '(($(replacements "$versions") == 2))'
stop_pinging "$HARNESS_DIR/change-pings"
kill "$wallpaper_watcher" 2>/dev/null || true
check "the window answers every ping throughout" pings_answered "$HARNESS_DIR/change-pings" $ping_gap_ms
slowfs_delay "$delays" read 0
check "Quit ends the program" quit_program

# --- A picture of 16,384 x 16,384 pixels, from a local folder ---------------------

large=$HARNESS_DIR/large-picture
mkdir -p "$large"
# A grey gradient PNG, written row by row: ImageMagick would hold it whole.
python3 - "$large/largest.png" <<'PYTHON'
import struct, sys, zlib
side = 16384
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
pattern = bytes(range(256)) * (side // 256 + 1)
packer = zlib.compressobj(1)
body = b"".join(packer.compress(b"\0" + pattern[row % 256:row % 256 + side]) for row in range(side)) + packer.flush()
with open(sys.argv[1], "wb") as png:
    png.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 0, 0, 0, 0)))
    png.write(chunk(b"IDAT", body) + chunk(b"IEND", b""))
PYTHON
((${#HARNESS_RUN_AS[@]} == 0)) || chown -R "$HARNESS_WINE_USER:" "$large"
use_folder "$(harness_win_path "$large")"
check "the program starts with the large picture" start_program 1
before=$(wallpaper_id)
start_pinging "$HARNESS_DIR/large-pings"
sleep 2 # the probe starts
started=$(now_ms)
press_f8
check "F8 composes the large picture" harness_poll 120 eval 'wallpaper_replaced "$before" && [[ $(setting ImagePath) == *largest.png ]]'
echo "the large picture is the wallpaper $(($(now_ms) - started)) ms after F8"
stop_pinging "$HARNESS_DIR/large-pings"
check "the window answers every ping while it composes" pings_answered "$HARNESS_DIR/large-pings" $ping_gap_ms
check "Quit ends the program after it" quit_program

# --- Quit during a change whose reads take 2 s ---------------------------------------

use_folder 'N:\'
check "the program starts again on N:" start_program 3
wallpaper_folder=$(dirname "$HARNESS_WALLPAPER")
cp "$HARNESS_WALLPAPER" "$HARNESS_DIR/wallpaper-before-quit.bmp"
ls -A "$wallpaper_folder" >"$HARNESS_DIR/files-before-quit"
slowfs_delay "$delays" read 2000
press_f8
sleep 0.5 # the change is under way, waiting on a read
started=$(now_ms)
probe click "Orvane " Quit >/dev/null 2>&1 || true
check "Quit during the change ends the program within 5 s" harness_poll 5 eval '! harness_wine_pid orvane.exe >/dev/null'
echo "the program ends $(($(now_ms) - started)) ms after the click on Quit"
harness_poll 30 eval '! harness_wine_pid orvane.exe >/dev/null' || true
sleep 3 # a change left running would finish its reads by now
check "the wallpaper file stays byte for byte" cmp -s "$HARNESS_WALLPAPER" "$HARNESS_DIR/wallpaper-before-quit.bmp"
check "no file of the change is left beside it" eval \
  'diff "$HARNESS_DIR/files-before-quit" <(ls -A "$wallpaper_folder")'
slowfs_delay "$delays" read 0

harness_end
