#!/usr/bin/env bash
# The triggers of a wallpaper change that the user drives, on the real
# program under Wine in a 1024x768 virtual desktop: the hot keys F8 (change
# now) and F7 (automatic change on and off, with the greyed tray icon), the
# tray menu (each picture chosen by its item, then None) and the tray icon's
# double click, which changes nothing while the automatic change is off.
# (The timer and the end of the session are tested headless.) Wine runs as
# a standard user whose Windows directory is read-only.
# harness: own
#
# usage: triggers_test.sh BUILD_NATIVE BUILD_WINDOWS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/harness.sh"

harness_begin --standard-user triggers "$@"

started=$SECONDS
step_started=$SECONDS
step_done() {
  echo "-- $1: $((SECONDS - step_started)) s"
  step_started=$SECONDS
}

pictures=$HARNESS_PICTURES
wallpaper_file=$HARNESS_WALLPAPER

# The collection in the tray menu's order (sorted without regard to case);
# the wallpaper file lies in the user's local folder, outside it.
captions=(blue green red)
paths=("$HARNESS_PICTURES_WIN\\blue.jpg" "$HARNESS_PICTURES_WIN\\green.jpg" "$HARNESS_PICTURES_WIN\\red.jpg")
red_item=2
fixed_items=13 # None, Full list..., Change on/off, Change now, Previous wallpaper, Open picture, Show in folder,
               # Never show this picture, Hot keys..., Setup..., Help, About Orvane, Quit
none_item=${#captions[@]}
onoff_item=$((none_item + 2)) # checked while the automatic change is on

index_of_path() {
  local i
  for i in "${!paths[@]}"; do
    [[ ${paths[$i]} == "$1" ]] && echo "$i" && return 0
  done
  echo -1
}

# --- Screen helpers ---------------------------------------------------------

# icon_crop SCREENSHOT OUT: the tray icon's pixels.
icon_crop() {
  convert "$1" -crop "${icon_w}x$icon_h+$icon_x+$icon_y" +repage "$2"
}

# Prints the largest chroma (0..1) of the tray icon's pixels: 0 for a greyed
# picture.
icon_chroma() {
  convert "$1" -colorspace HCL -channel G -separate +channel -format '%[fx:maxima]' info:
}

tray_icon_greyed() {
  harness_screenshot "$HARNESS_DIR/icon-screen.png"
  icon_crop "$HARNESS_DIR/icon-screen.png" "$HARNESS_DIR/icon.png"
  awk -v c="$(icon_chroma "$HARNESS_DIR/icon.png")" 'BEGIN { exit !(c < 0.05) }'
}

# The normal icon is exactly the one the program showed at its start.
tray_icon_normal() {
  harness_screenshot "$HARNESS_DIR/icon-screen.png"
  icon_crop "$HARNESS_DIR/icon-screen.png" "$HARNESS_DIR/icon.png"
  [[ $(compare -metric AE "$HARNESS_DIR/icon.png" "$artifacts/icon-at-start.png" null: 2>&1) == 0 ]]
}

# pixels_differing SCREENSHOT REFERENCE: pixels of the screen's top
# 1024x700 (clear of the task bar, the tray tip and the menu) that differ
# from the reference by more than 3%.
pixels_differing() {
  convert "$1" -crop 1024x700+0+0 +repage "$HARNESS_DIR/seen.png"
  convert "$2" -crop 1024x700+0+0 +repage "$HARNESS_DIR/reference.png"
  compare -metric AE -fuzz 3% "$HARNESS_DIR/seen.png" "$HARNESS_DIR/reference.png" null: 2>&1 || true
}

# screen_shows REFERENCE SCREENSHOT: the desktop looks like the reference
# (a wallpaper BMP or a plain picture); keeps the screenshot.
screen_shows() {
  local differing
  sleep 0.5 # the desktop repaints after the change is stored
  harness_screenshot "$2"
  differing=$(pixels_differing "$2" "$1")
  echo "pixels differing from $(basename "$1"): $differing"
  [[ $differing =~ ^[0-9]+$ ]] && ((differing < 2000))
}

# --- The tray menu ----------------------------------------------------------

menu_is_complete() { ((${#item_top[@]} == ${#captions[@]} + fixed_items)); }

# choose_picture INDEX NAME: opens the menu and clicks the picture's item;
# true once its change happened. Nothing rebuilds the menu while it is open
# (the folder does not change), so the click is never dropped.
choose_picture() {
  local index=$1 name=$2 before
  open_menu "$name" || return 1
  menu_is_complete || { close_menu_outside; return 1; }
  before=$(wallpaper_id)
  click_menu_item "$index"
  harness_poll 30 eval 'wallpaper_replaced "$before" && setting_is ImagePath "${paths[$index]}"'
}

# --- Start ------------------------------------------------------------------

# Three pictures of distinct colours and shapes are the whole collection.
convert -size 800x600 xc:'#d02020' -fill white -draw 'circle 400,300 400,150' "$pictures/red.jpg"
convert -size 800x600 xc:'#20b020' -fill black -draw 'rectangle 200,150 600,450' "$pictures/green.jpg"
convert -size 800x600 xc:'#2040d0' -fill yellow -draw 'polygon 400,100 650,500 150,500' "$pictures/blue.jpg"
# Not a first start (that one shows the window): the folder is already
# chosen. The wallpaper style is the system's default, fill.
wine reg add "$settings" /v ImagesDir /t REG_SZ /d "$HARNESS_PICTURES_WIN" /f >/dev/null 2>&1
wine reg add "$desktop_key" /v WallpaperStyle /t REG_SZ /d 10 /f >/dev/null 2>&1

LANG=en_US.UTF-8 harness_start_desktop orvane "$windows/orvane.exe" >/dev/null
check "the program starts with the automatic change on" harness_poll 30 setting_is CheckBoxChangeOnTimer 0x1
check "the group box counts the three pictures" harness_poll 30 eval \
  'probe texts "Orvane " | grep -qx "Button	Folder containing the wallpapers (3)"'
check "the tray icon is found in the task bar" harness_poll 30 harness_locate_tray_icon
echo "tray icon ${icon_w}x$icon_h at $icon_x,$icon_y"
harness_screenshot "$artifacts/0-started.png"
icon_crop "$artifacts/0-started.png" "$artifacts/icon-at-start.png"
plain_colour=$(convert "$artifacts/0-started.png" -format '%[pixel:p{512,300}]' info:)
convert -size 1024x768 "xc:$plain_colour" "$HARNESS_DIR/plain.png"
# Keys go to the window under the pointer: the virtual desktop.
xdotool mousemove "$rest_x" "$rest_y"
step_done "start"

# --- F8: a change now --------------------------------------------------------

check "the wallpaper is not ours before the first change" eval \
  '[[ $(harness_reg_value "$desktop_key" WallPaper || true) != "$HARNESS_WALLPAPER_WIN" ]]'
xdotool key F8
check "F8 writes OrvaneBg.bmp" harness_poll 30 wallpaper_replaced none
check "F8 makes it the wallpaper" harness_poll 30 eval \
  '[[ $(harness_reg_value "$desktop_key" WallPaper) == "$HARNESS_WALLPAPER_WIN" ]]'
check "F8 writes the centred layout beside it" eval \
  '[[ $(harness_reg_value "$desktop_key" WallpaperStyle) == 0 && $(harness_reg_value "$desktop_key" TileWallPaper) == 0 ]]'
check "F8 stores the picture's path" harness_poll 30 eval 'setting ImagePath >/dev/null'
picture=$(setting ImagePath || true)
echo "F8 chose $picture"
check "the picture is one of the three" eval '[[ $(index_of_path "$picture") != -1 && $picture != *OrvaneBg* ]]'
"$native/orvane-compose" "$pictures/${picture##*\\}" "$HARNESS_DIR/expected.bmp" --screen 1024x768 >/dev/null || true
check "OrvaneBg.bmp is what orvane-compose makes of it" cmp -s "$wallpaper_file" "$HARNESS_DIR/expected.bmp"
check "the desktop shows the wallpaper" harness_poll 30 screen_shows "$wallpaper_file" "$artifacts/1-f8.png"
step_done "F8"

# --- F7: the automatic change off and on -------------------------------------

xdotool key F7
check "F7 stores the automatic change off" harness_poll 30 setting_is CheckBoxChangeOnTimer 0x0
check "F7 greys the tray icon" harness_poll 30 tray_icon_greyed
harness_screenshot "$artifacts/2-off.png"
icon_crop "$artifacts/2-off.png" "$artifacts/icon-off.png"
check "the greyed icon differs from the normal one" eval \
  '[[ $(compare -metric AE "$artifacts/icon-off.png" "$artifacts/icon-at-start.png" null: 2>&1) != 0 ]]'

# F8 still changes while the automatic change is off, and the icon it
# animates meanwhile ends greyed again. ImagePath is forgotten first so
# that its return shows this change stored it.
before=$(wallpaper_id)
wine reg delete "$settings" /v ImagePath /f >/dev/null 2>&1
xdotool key F8
check "F8 still changes while the automatic change is off" harness_poll 30 eval \
  'wallpaper_replaced "$before" && setting ImagePath >/dev/null'
echo "F8 chose $(setting ImagePath || true)"
check "the tray icon stays greyed after that change" harness_poll 30 tray_icon_greyed
check "the desktop shows the new wallpaper" harness_poll 30 screen_shows "$wallpaper_file" "$artifacts/2-f8-while-off.png"

xdotool key F7
check "F7 again stores the automatic change on" harness_poll 30 setting_is CheckBoxChangeOnTimer 0x1
check "F7 again brings the normal tray icon back" harness_poll 30 tray_icon_normal
harness_screenshot "$artifacts/2-on-again.png"
icon_crop "$artifacts/2-on-again.png" "$artifacts/icon-on-again.png"
for icon in icon-at-start icon-off icon-on-again; do
  convert "$artifacts/$icon.png" -scale 800% "$artifacts/$icon-large.png"
done
step_done "F7"

# --- The tray menu -----------------------------------------------------------

# The wallpaper file lies outside the collection, which stays the three.
check "the collection stays the three pictures" eval \
  'probe texts "Orvane " | grep -qx "Button	Folder containing the wallpapers (3)"'
current=$(index_of_path "$(setting ImagePath || true)")
check "the tray menu opens" open_menu 3-menu
check "the menu lists the three pictures and the twelve commands" menu_is_complete
check "the bullet marks the current picture, the check Change on/off" eval '[[ $marked_items == "$current $onoff_item" ]]'
check "a click outside the menu closes it" close_menu_outside

for index in "${!captions[@]}"; do
  check "choosing ${captions[$index]} in the tray menu makes it the wallpaper" \
    choose_picture "$index" "3-choose-${captions[$index]}"
done
check "the desktop shows the last chosen picture" harness_poll 30 screen_shows "$wallpaper_file" "$artifacts/3-red.png"

check "the menu opens again" open_menu 3-none
check "the bullet has followed the choice (red)" eval '[[ $marked_items == "$red_item $onoff_item" ]]'
click_menu_item "$none_item"
check "None empties WallPaper" harness_poll 30 eval \
  '[[ $(harness_reg_value "$desktop_key" WallPaper) == "" ]]'
check "the desktop shows no picture" harness_poll 30 screen_shows "$HARNESS_DIR/plain.png" "$artifacts/3-no-wallpaper.png"
# None takes the mark: no picture is shown.
check "the menu opens after None" open_menu 3-after-none
check "it marks None and no picture" eval '[[ $marked_items == "$none_item $onoff_item" ]]'
check "a click outside closes it" close_menu_outside
step_done "tray menu"

# --- A double click on the tray icon ------------------------------------------

xdotool mousemove "$rest_x" "$rest_y" key F7
check "F7 switches the automatic change off again" harness_poll 30 setting_is CheckBoxChangeOnTimer 0x0
check "the icon is greyed" harness_poll 30 tray_icon_greyed
before=$(wallpaper_id)
picture=$(setting ImagePath || true)
xdotool mousemove "$tray_x" "$tray_y" click --repeat 2 --delay 100 1
# Its first click shows the window: the clicks reached the icon.
check "the double click reached the icon" harness_poll 30 eval 'probe windows "Orvane " | grep -q "^visible"'
check "a double click changes nothing while the automatic change is off" eval \
  '! harness_poll 3 wallpaper_replaced "$before"'
check "ImagePath is unchanged" setting_is ImagePath "$picture"
check "WallPaper stays empty" eval '[[ $(harness_reg_value "$desktop_key" WallPaper) == "" ]]'
harness_screenshot "$artifacts/4-double-click-off.png"
# With no wallpaper there is no preview: the monitor's dark screen shows
# where it would be, not the window's grey.
preview_centre_colour() {
  local left top right bottom
  read -r left top right bottom < <(probe rects "Orvane " |
    awk -F'\t' '$1 == "OrvanePaintArea" { split($4, r, " "); if (r[3] - r[1] == 152) { print $4; exit } }')
  [[ -n $bottom ]] || return 1
  convert "$1" -format "%[fx:int(255*p{$(((left + right) / 2)),$(((top + bottom) / 2))}.r)] %[fx:int(255*p{$(((left + right) / 2)),$(((top + bottom) / 2))}.g)] %[fx:int(255*p{$(((left + right) / 2)),$(((top + bottom) / 2))}.b)]" info:
}
preview_colour=$(preview_centre_colour "$artifacts/4-double-click-off.png" || true)
echo "preview centre after None: $preview_colour"
check "the preview area shows the monitor's screen beneath it" eval \
  'read -r r g b <<<"$preview_colour" && ((r < 40 && g < 48 && b < 64))'

xdotool mousemove "$rest_x" "$rest_y" key F7
check "F7 switches it on" harness_poll 30 setting_is CheckBoxChangeOnTimer 0x1
xdotool mousemove "$tray_x" "$tray_y" click --repeat 2 --delay 100 1
check "then the same double click changes the wallpaper" harness_poll 30 eval \
  'wallpaper_replaced "$before" && [[ $(harness_reg_value "$desktop_key" WallPaper) == "$HARNESS_WALLPAPER_WIN" ]]'
step_done "double click"

probe click "Orvane " Quit >/dev/null || true
check "Quit ends the program" harness_poll 20 eval '! probe windows "Orvane " >/dev/null'

echo "time: $((SECONDS - started)) s"
harness_end
