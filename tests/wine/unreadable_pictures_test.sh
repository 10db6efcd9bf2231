#!/usr/bin/env bash
# Every change changes, and one box at a time, on the real program under
# Wine in a 1024x768 virtual desktop: in a folder where some pictures
# cannot be read (a cut JPEG, a text file named .png), each F8 shows
# another readable picture; the unreadable picture chosen by name leaves
# the wallpaper and the menu's mark as they were and is told in a balloon
# (Wine shows it a moment later: see 3-one-box.png); while a box of the
# program is open, F8 and the double click start no change and open no
# second box.
# harness: own
#
# usage: unreadable_pictures_test.sh BUILD_NATIVE BUILD_WINDOWS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/harness.sh"

harness_begin --standard-user unreadable-pictures "$@"
started=$SECONDS

pictures=$HARNESS_PICTURES

# The menu's order: blue, cut, red, text.
captions=(blue cut red text)
good=("$HARNESS_PICTURES_WIN\\blue.jpg" "$HARNESS_PICTURES_WIN\\red.jpg")
cut_item=1
hot_keys_item=5 # from the end: Hot keys..., Setup..., Help, About Orvane, Quit

is_good() { [[ $1 == "${good[0]}" || $1 == "${good[1]}" ]]; }
# The program's boxes: the hot key dialog, counted as one, and visible
# windows titled as the program, the main window (titled with its version)
# aside.
open_boxes() { xdotool search --onlyvisible --name '^(Orvane|Hot keys)$' 2>/dev/null | wc -l; }

convert -size 800x600 xc:'#d02020' "$pictures/red.jpg"
convert -size 800x600 xc:'#2040d0' "$pictures/blue.jpg"
convert -size 800x600 xc:'#20b020' "$HARNESS_DIR/whole.jpg"
head -c "$(($(stat -c %s "$HARNESS_DIR/whole.jpg") / 3))" "$HARNESS_DIR/whole.jpg" >"$pictures/cut.jpg"
echo "no picture here" >"$pictures/text.png"
wine reg add "$settings" /v ImagesDir /t REG_SZ /d "$HARNESS_PICTURES_WIN" /f >/dev/null 2>&1

LANG=en_US.UTF-8 harness_start_desktop orvane "$windows/orvane.exe" >/dev/null
check "the group box counts the four pictures" harness_poll 30 eval \
  'probe texts "Orvane " | grep -qx "Button	Folder containing the wallpapers (4)"'
check "the tray icon is found in the task bar" harness_poll 30 harness_locate_tray_icon
xdotool mousemove "$rest_x" "$rest_y"

# --- F8 in a folder with unreadable pictures ---------------------------------

shown=
for press in 1 2 3 4 5 6 7 8; do
  before=$(wallpaper_id)
  xdotool key F8
  check "F8 press $press changes the wallpaper" harness_poll 30 eval \
    'wallpaper_replaced "$before" && [[ $(setting ImagePath || true) != "$shown" ]]'
  now=$(setting ImagePath || true)
  echo "press $press showed $now"
  check "press $press shows a readable picture" is_good "$now"
  shown=$now
done
harness_screenshot "$artifacts/1-after-f8.png"

# --- The unreadable picture chosen by name ------------------------------------

current=$([[ $shown == "${good[0]}" ]] && echo 0 || echo 2)
onoff_item=$((${#captions[@]} + 2)) # checked while the automatic change is on
check "the menu opens" open_menu 2-menu
check "it marks the picture shown" eval '[[ $marked_items == "$current $onoff_item" ]]'
before=$(wallpaper_id)
click_menu_item "$cut_item"
sleep 1
harness_screenshot "$artifacts/2-balloon.png"
check "choosing the cut picture leaves the wallpaper file" eval '! harness_poll 3 wallpaper_replaced "$before"'
check "and the picture shown" eval '[[ $(setting ImagePath || true) == "$shown" ]]'
check "the menu opens again" open_menu 2-menu-after
check "the mark stays on the picture shown" eval '[[ $marked_items == "$current $onoff_item" ]]'
check "a click outside closes it" close_menu_outside

# --- One box at a time ---------------------------------------------------------

check "the menu opens for Hot keys" open_menu 3-menu
click_menu_item $((${#item_top[@]} - hot_keys_item))
check "Hot keys... opens a box" harness_poll 30 eval '(($(open_boxes) == 1))'
before=$(wallpaper_id)
harness_focus_desktop || true
xdotool mousemove "$rest_x" "$rest_y" key F8
sleep 1
xdotool mousemove "$tray_x" "$tray_y" click --repeat 2 --delay 100 1
xdotool mousemove "$rest_x" "$rest_y"
check "F8 and the double click change nothing while the box is open" eval '! harness_poll 3 wallpaper_replaced "$before"'
check "and open no second box" eval '(($(open_boxes) == 1))'
harness_screenshot "$artifacts/3-one-box.png"
probe click "Hot keys" Cancel >/dev/null || true
check "the box closes" harness_poll 30 eval '(($(open_boxes) == 0))'
harness_focus_desktop || true
xdotool mousemove "$rest_x" "$rest_y" key F8
check "once it is closed F8 changes again" harness_poll 30 wallpaper_replaced "$before"

probe click "Orvane " Quit >/dev/null || true
check "Quit ends the program" harness_poll 20 eval '! probe windows "Orvane " >/dev/null'

echo "time: $((SECONDS - started)) s"
harness_end
