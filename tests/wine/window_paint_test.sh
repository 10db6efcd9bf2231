#!/usr/bin/env bash
# The options window stays painted while the wallpaper changes under it:
# under Wine in a 1024x768 virtual desktop, the window open, F8 changes the
# wallpaper twice (to a red picture and to a blue one, colours found
# nowhere in the window), then the red one is chosen in the tray menu and
# "Previous wallpaper" brings back the blue one; each time the window,
# outside the preview in its monitor drawing, must come back to what it
# showed before the first change (Wine's desktop paints a new wallpaper over
# every window on it). The crops before and after, and the menus, are kept
# (window-paint-*.png, menu-*.png) to be looked at.
# harness: own
#
# usage: window_paint_test.sh BUILD_NATIVE BUILD_WINDOWS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/harness.sh"

harness_begin --standard-user window-paint "$@"

find "$HARNESS_PICTURES" -maxdepth 1 -type f -delete
convert -size 1024x768 xc:'#d02828' -type TrueColor BMP3:"$HARNESS_PICTURES/red.bmp"
convert -size 1024x768 xc:'#2838d0' -type TrueColor BMP3:"$HARNESS_PICTURES/blue.bmp"

# Clear of the window, the menu and the task bar.
rest_x=100
rest_y=700

window_geometry=none

# window_crop NAME: the window from a new screenshot, its monitor drawing
# (where the preview shows the wallpaper) blacked out.
window_crop() {
  harness_screenshot "$HARNESS_DIR/screen.png"
  convert "$HARNESS_DIR/screen.png" -crop "$window_geometry" +repage "$artifacts/window-paint-$1.png"
  convert "$artifacts/window-paint-$1.png" -fill black -draw 'rectangle 0,20 212,210' "$HARNESS_DIR/masked-$1.png"
}

# few_differ NAME REFERENCE [MASK]: the masked crops NAME and REFERENCE
# differ but for a few pixels, outside MASK too when given (a rectangle).
few_differ() {
  local differing name
  for name in "$1" "$2"; do
    convert "$HARNESS_DIR/masked-$name.png" -fill black -draw "rectangle ${3:-0,0 0,0}" "$HARNESS_DIR/compared-$name.png"
  done
  differing=$(compare -metric AE -fuzz 6% "$HARNESS_DIR/compared-$1.png" "$HARNESS_DIR/compared-$2.png" null: 2>&1 || true)
  echo "$1: $differing pixels differ from $2"
  [[ $differing =~ ^[0-9]+$ ]] && ((differing < 300))
}

# same_window NAME [REFERENCE]: the window, outside its monitor drawing,
# shows what its crop REFERENCE (by default the one before the first
# change) showed but for a few pixels.
same_window() {
  window_crop "$1"
  few_differ "$1" "${2:-before}"
}

wallpaper_colour_in_preview() {
  harness_screenshot "$HARNESS_DIR/preview.png"
  local count
  count=$(convert "$HARNESS_DIR/preview.png" -crop "$window_geometry" +repage -crop 180x140+20+40 +repage \
    -alpha off -fuzz 6% -fill black +opaque "$1" -fill white -opaque "$1" -format '%[fx:round(mean*100)]' info:)
  ((count >= 50))
}

wine reg delete "$settings" /f >/dev/null 2>&1 || true
wine reg add "$settings" /v ImagesDir /t REG_SZ /d "$HARNESS_PICTURES_WIN" /f >/dev/null 2>&1
wine reg add "$desktop_key" /v WallPaper /t REG_SZ /d "" /f >/dev/null 2>&1
rm -f "$HARNESS_WALLPAPER"

desktop_pid=$({ LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 harness_start_desktop orvane "$windows/orvane.exe"; } 2>/dev/null)
check "the program starts hidden" harness_poll 30 eval 'probe windows "Orvane " | grep -q "^hidden	Orvane 0"'
tray_x=1013
tray_y=757
check "the tray icon is found" harness_poll 15 harness_locate_tray_icon
xdotool mousemove "$tray_x" "$tray_y" click 1
xdotool mousemove "$rest_x" "$rest_y"
check "a click on the tray icon shows the window" harness_poll 10 eval 'probe windows "Orvane " | grep -q "^visible"'
check "the window is on the screen" harness_poll 10 locate_window
sleep 1 # the window paints itself once
window_crop before

for colour in '#d02828' '#2838d0'; do
  # The cycle takes the pictures in a random order: F8 until this colour.
  for _ in 1 2 3; do
    harness_focus_desktop || true
    xdotool mousemove "$rest_x" "$rest_y" key F8
    harness_poll 15 wallpaper_colour_in_preview "$colour" && break
  done
  check "F8 shows the $colour picture in the preview" wallpaper_colour_in_preview "$colour"
  check "after F8 to $colour the window is whole again" harness_poll 15 same_window "after-${colour#\#}"
done

# The menu lists blue, red, then None, Full list..., Change on/off, Change
# now, Previous wallpaper, Open picture, Show in folder, Never show this
# picture, Hot keys..., Setup..., Help, About Orvane, Quit.
red_item=1
previous_item=6
menu_items=15

# pick_from_menu NAME ITEM: opens the tray menu (kept as NAME.png) and clicks
# ITEM once the menu reads whole.
pick_from_menu() {
  open_menu "$1" || return 1
  ((${#item_top[@]} == menu_items)) || { close_menu_outside; return 1; }
  click_menu_item "$2"
  xdotool mousemove "$rest_x" "$rest_y"
}

# A pick in the tray menu leaves the window inactive (a grey title bar, no
# focus rectangle): the window, whole after the changes above, is taken
# again so once the menu has been opened and closed.
check "the tray menu opens and closes" eval 'open_menu menu-first && close_menu_outside'
window_crop inactive
check "the window is as before but for its title bar and the Minimize button" \
  few_differ inactive before '0,0 460,60'

check "the red picture is chosen in the tray menu" harness_poll 30 pick_from_menu menu-pick "$red_item"
check "the preview shows the chosen red picture" harness_poll 15 wallpaper_colour_in_preview '#d02828'
check "after the menu pick the window is whole again" harness_poll 15 same_window after-pick inactive

check "Previous wallpaper is chosen in the tray menu" harness_poll 30 pick_from_menu menu-previous "$previous_item"
check "the preview shows the blue picture again" harness_poll 15 wallpaper_colour_in_preview '#2838d0'
check "after Previous the window is whole again" harness_poll 15 same_window after-previous inactive

probe click "Orvane " "&Quit" >/dev/null || true
check "Quit ends the program" harness_poll 20 eval '! probe windows "Orvane " >/dev/null'
harness_wait_for_exit "$desktop_pid" 20 || echo "the desktop is still open"

harness_end
