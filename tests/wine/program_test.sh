#!/usr/bin/env bash
# The real program under Wine in a 1024x768 virtual desktop: first start,
# a change from the tray icon, the folder monitor, closing and quitting.
# harness: own
#
# usage: program_test.sh BUILD_NATIVE BUILD_WINDOWS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/harness.sh"

native=$(cd "$1" && pwd)
windows=$(cd "$2" && pwd)
harness_setup
artifacts=$HARNESS_ARTIFACTS/program
rm -rf "$artifacts"
mkdir -p "$artifacts"

passed=0
failed=0

settings='HKCU\Software\Brenhault\Orvane'
desktop_key='HKCU\Control Panel\Desktop'
windows_dir=$WINEPREFIX/drive_c/windows
probe() { harness_run_console "$windows/orvane-probe.exe" orvane "$@" | tr -d '\r'; }

reg_value() { harness_reg_value "$@"; }

caption_count() { probe texts "Orvane " | awk -F'\t' '$1 == "Button" && $2 ~ /^Folder containing/ { print $2 }'; }

# The tray icon is the last thing at the right of the virtual desktop's task bar.
tray_x=1013
tray_y=757
tray_icon_shown() {
  harness_screenshot "$HARNESS_DIR/tray.png"
  local colours
  colours=$(convert "$HARNESS_DIR/tray.png" -crop 16x16+1005+749 +repage -format %k info:)
  ((colours > 4))
}

# A fresh prefix's Windows folder holds no picture of its own: the sample
# is the whole collection.
find "$windows_dir" -maxdepth 1 -type f \( -iname '*.bmp' -o -iname '*.jpg' -o -iname '*.jpeg' \) -delete
convert -size 1600x1200 gradient:'#204080'-'#f0c060' -fill white -draw 'circle 800,600 960,760' \
  -fill '#c03030' -draw 'rectangle 100,100 400,300' "$windows_dir/sample.jpg"

LANG=en_US.UTF-8 harness_start_desktop orvane "$windows/orvane.exe" >/dev/null
check "first start stores the timer switch" harness_poll 30 eval 'reg_value "$settings" CheckBoxChangeOnTimer >/dev/null'
check "CheckBoxChangeOnTimer is 1" test "$(reg_value "$settings" CheckBoxChangeOnTimer)" = 0x1
check "the window exists but is hidden" eval 'probe windows "Orvane " | grep -qx "hidden	Orvane 0.1.0.0"'
check "the tray icon is shown" harness_poll 10 tray_icon_shown
harness_screenshot "$artifacts/1-started.png"
check "the group box counts one picture" eval '[[ $(caption_count) == "Folder containing the wallpapers (1)" ]]'

# A double click on the tray icon changes the wallpaper now.
xdotool mousemove "$tray_x" "$tray_y" click --repeat 2 --delay 100 1
# A fresh prefix already holds an empty "WallPaper": wait for the new one.
check "a double click writes the wallpaper" \
  harness_poll 30 eval '[[ $(reg_value "$desktop_key" WallPaper) == "C:\\windows\\OrvaneBg.bmp" ]]'
check "ImagePath is stored" test "$(reg_value "$settings" ImagePath)" = 'C:\windows\sample.jpg'
check "IconTextColor is stored" eval 'reg_value "$settings" IconTextColor >/dev/null'
check "IconBackgroundColor is stored" eval 'reg_value "$settings" IconBackgroundColor >/dev/null'
"$native/orvane-compose" "$windows_dir/sample.jpg" "$HARNESS_DIR/expected.bmp" --screen 1024x768 >/dev/null
check "OrvaneBg.bmp is what orvane-compose makes" cmp -s "$windows_dir/OrvaneBg.bmp" "$HARNESS_DIR/expected.bmp"
sleep 1
harness_screenshot "$artifacts/2-changed.png"
shows_wallpaper() {
  local differing
  convert "$artifacts/2-changed.png" -crop 1024x700+0+0 +repage "$HARNESS_DIR/seen.png"
  convert "$windows_dir/OrvaneBg.bmp" -crop 1024x700+0+0 +repage "$HARNESS_DIR/wallpaper.png"
  differing=$(compare -metric AE -fuzz 3% "$HARNESS_DIR/seen.png" "$HARNESS_DIR/wallpaper.png" null: 2>&1 || true)
  echo "pixels differing from the wallpaper: $differing"
  [[ $differing =~ ^[0-9]+$ ]] && ((differing < 2000))
}
check "the desktop shows the wallpaper" shows_wallpaper

# The wallpaper file is itself a picture of the watched folder; one more
# copied in makes three.
cp "$windows_dir/sample.jpg" "$windows_dir/copy.jpg"
check "the folder monitor updates the count" \
  harness_poll 20 eval '[[ $(caption_count) == "Folder containing the wallpapers (3)" ]]'

# The click half of the double click brought the window back; its close
# button only hides it, a click on the tray icon shows it again, and only
# Quit ends the program.
check "the window shows after a click on the tray icon" \
  harness_poll 10 eval 'probe windows "Orvane " | grep -q "^visible"'
window_id=$(harness_window_id '^Orvane 0')
xdotool key --window "$window_id" alt+F4 >/dev/null 2>&1 || true
check "closing hides the window" harness_poll 10 eval 'probe windows "Orvane " | grep -q "^hidden"'
check "the program still runs after closing" eval 'probe windows "Orvane " >/dev/null'
xdotool mousemove "$tray_x" "$tray_y" click 1
check "a click on the tray icon shows the window again" \
  harness_poll 10 eval 'probe windows "Orvane " | grep -q "^visible"'
sleep 1
harness_screenshot "$artifacts/3-window.png"
probe click "Orvane " Quit >/dev/null
check "Quit ends the program" harness_poll 20 eval '! probe windows "Orvane " >/dev/null'
run_entry() {
  reg_value 'HKLM\Software\Microsoft\Windows\CurrentVersion\Run' Orvane ||
    reg_value 'HKCU\Software\Microsoft\Windows\CurrentVersion\Run' Orvane
}
entry=$(run_entry || true)
echo "start-up entry: $entry"
check "Quit writes the quoted start-up entry" eval '[[ $entry == \"*\\orvane.exe\" ]]'

echo "$passed passed, $failed failed"
((failed == 0))
