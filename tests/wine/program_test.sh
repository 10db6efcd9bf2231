#!/usr/bin/env bash
# The real program under Wine in a 1024x768 virtual desktop, run as a
# standard user whose Windows directory is read-only and whose wallpaper
# style is the system's default (fill): the first start, a change by F8
# centred and then tiled, the display mode, the folder monitor, closing and
# quitting.
# harness: own
#
# usage: program_test.sh BUILD_NATIVE BUILD_WINDOWS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/harness.sh"

harness_begin --standard-user program "$@"

windows_dir=$WINEPREFIX/drive_c/windows
pictures=$HARNESS_PICTURES
wallpaper=$HARNESS_WALLPAPER

# The tray icon is the last thing at the right of the virtual desktop's task bar.
tray_x=1013
tray_y=757
tray_icon_shown() {
  harness_screenshot "$HARNESS_DIR/tray.png"
  local colours
  colours=$(convert "$HARNESS_DIR/tray.png" -crop 16x16+1005+749 +repage -format %k info:)
  ((colours > 4))
}

# --- A standard user's machine -------------------------------------------------

echo "Wine runs as $HARNESS_WINE_USER"
check "Wine runs as an account that is not root" test "$(wine cmd /c echo %USERNAME% 2>/dev/null | tr -d '\r')" != root
# The same command writes into the user's folder but not into C:\windows.
write_through_wine() { wine cmd /c "echo x > $1" >/dev/null 2>&1 || true; }
write_through_wine 'C:\users\'"$HARNESS_WINE_USER"'\written-by-user.txt'
write_through_wine 'C:\windows\written-by-user.txt'
check "that user can create a file in the user's folder" \
  test -e "$WINEPREFIX/drive_c/users/$HARNESS_WINE_USER/written-by-user.txt"
check "but not in C:\\windows" test ! -e "$windows_dir/written-by-user.txt"
# The Windows 10 and 11 default: fill the screen.
wine reg add "$desktop_key" /v WallpaperStyle /t REG_SZ /d 10 /f >/dev/null 2>&1
wine reg add "$desktop_key" /v TileWallpaper /t REG_SZ /d 0 /f >/dev/null 2>&1

# A picture in the user's Pictures folder, and one in the Windows directory
# that the first start must not take.
convert -size 1600x1200 gradient:'#204080'-'#f0c060' -fill white -draw 'circle 800,600 960,760' \
  -fill '#c03030' -draw 'rectangle 100,100 400,300' "$pictures/sample.jpg"
find "$windows_dir" -maxdepth 1 -type f \( -iname '*.bmp' -o -iname '*.jpg' -o -iname '*.jpeg' \) -delete
convert -size 300x300 xc:'#808080' "$windows_dir/system.jpg"

# --- First start ------------------------------------------------------------------

LANG=en_US.UTF-8 harness_start_desktop orvane "$windows/orvane.exe" >/dev/null
check "first start stores the timer switch" harness_poll 30 eval 'setting CheckBoxChangeOnTimer >/dev/null'
# The settings are stored one by one as start-up goes: polled, not read once.
check "first start takes the user's Pictures folder and keeps it" harness_poll 30 eval \
  '[[ $(setting ImagesDir) == "$HARNESS_PICTURES_WIN" ]]'
check "first start shows the options window" harness_poll 10 eval '[[ $(window_state) == visible ]]'
check "the tray icon is shown" harness_poll 10 tray_icon_shown
check "the group box counts the one picture of the Pictures folder" harness_poll 10 caption_counts 1
sleep 1
harness_screenshot "$artifacts/1-first-start.png"
probe click "Orvane " Minimize >/dev/null || true
check "Minimize hides the window" harness_poll 10 eval '[[ $(window_state) == hidden ]]'

# --- F8, centred ------------------------------------------------------------------

# Keys go to the window with the focus: the virtual desktop's.
harness_focus_desktop || echo "no desktop window to give the focus to"
xdotool mousemove 100 100
xdotool key F8
check "F8 writes the wallpaper into the user's local folder" harness_poll 30 wallpaper_replaced none
check "WallPaper names that file" harness_poll 15 desktop_value_is WallPaper "$HARNESS_WALLPAPER_WIN"
check "WallpaperStyle is 0 beside it" desktop_value_is WallpaperStyle 0
check "TileWallPaper is 0: centred" desktop_value_is TileWallPaper 0
check "ImagePath is stored" harness_poll 10 eval '[[ $(setting ImagePath) == "$HARNESS_PICTURES_WIN\\sample.jpg" ]]'
check "IconBackgroundColor is stored" eval 'setting IconBackgroundColor >/dev/null'
check "no error box" no_error_box
check "nothing was written into the Windows directory" test ! -e "$windows_dir/OrvaneBg.bmp"
"$native/orvane-compose" "$pictures/sample.jpg" "$HARNESS_DIR/expected.bmp" --screen 1024x768 >/dev/null
check "the wallpaper is what orvane-compose makes" cmp -s "$wallpaper" "$HARNESS_DIR/expected.bmp"
sleep 1
check "the desktop shows the wallpaper centred" harness_poll 10 harness_screen_shows "$wallpaper" "$artifacts/2-centred.png"

# --- F8, tiled ----------------------------------------------------------------------

# A small picture alone in the folder: the automatic mode tiles it.
convert -size 200x150 xc:'#2050c0' -fill '#f0e020' -draw 'rectangle 0,0 99,74' -fill white \
  -draw 'circle 150,110 150,90' -type TrueColor BMP3:"$pictures/tile.bmp"
check "the folder monitor finds it" harness_poll 20 caption_counts 2
rm -f "$pictures/sample.jpg"
check "and sees the other one go" harness_poll 20 caption_counts 1
before=$(wallpaper_id)
harness_poll 20 eval 'xdotool key F8; harness_poll 3 wallpaper_replaced "$before"' || true
check "F8 replaces the wallpaper" wallpaper_replaced "$before"
check "ImagePath is the small picture" harness_poll 10 eval '[[ $(setting ImagePath) == *tile.bmp ]]'
check "TileWallPaper is 1: tiled" harness_poll 10 desktop_value_is TileWallPaper 1
check "WallpaperStyle stays 0" desktop_value_is WallpaperStyle 0
check "no error box after the tiled change" no_error_box
convert -size 1024x768 tile:"$wallpaper" "$HARNESS_DIR/tiled.png" || true
sleep 1
check "the desktop shows the wallpaper tiled" harness_poll 10 harness_screen_shows "$HARNESS_DIR/tiled.png" "$artifacts/3-tiled.png"

# --- The display mode, the folder monitor, closing and Quit --------------------------

xdotool mousemove "$tray_x" "$tray_y" click 1
check "a click on the tray icon shows the window" harness_poll 10 eval '[[ $(window_state) == visible ]]'
wine reg add "$desktop_key" /v WallpaperStyle /t REG_SZ /d 10 /f >/dev/null 2>&1
probe click "Orvane " Centered >/dev/null || true
check "Centered writes TileWallPaper 0" harness_poll 10 desktop_value_is TileWallPaper 0
check "and WallpaperStyle 0 with it" desktop_value_is WallpaperStyle 0
check "the wallpaper stays the same file" desktop_value_is WallPaper "$HARNESS_WALLPAPER_WIN"
sleep 1
harness_screenshot "$artifacts/4-centred-by-hand.png"

cp "$pictures/tile.bmp" "$pictures/copy.bmp"
check "the folder monitor updates the count" \
  harness_poll 20 caption_counts 2
window_id=$(harness_window_id '^Orvane 0' || true)
[[ -n $window_id ]] && harness_alt_f4 "$window_id"
check "closing hides the window" harness_poll 10 eval '[[ $(window_state) == hidden ]]'
check "the program still runs after closing" eval 'probe windows "Orvane " >/dev/null'

# A second start shows the running program's window and ends.
second=$(LANG=en_US.UTF-8 harness_start_desktop orvane "$windows/orvane.exe")
check "a second start ends by itself" harness_wait_for_exit "$second" 20
check "it brings the first one's window back" harness_poll 10 eval '[[ $(window_state) == visible ]]'
check "one program runs, with one window" eval '[[ $(probe windows "Orvane 0" | wc -l) == 1 ]]'
harness_screenshot "$artifacts/5-second-start.png"

# The folder field checks what was typed when the focus moves to another
# control, not when the window goes (Esc hides it to the tray).
folder_field_x=450
folder_field_y=535
xdotool mousemove "$folder_field_x" "$folder_field_y" click 1
folder_field_is() { [[ $(probe texts "Orvane " | awk -F'\t' '$1 == "ComboBox" { print $2; exit }') == "$1" ]]; }
probe settext "Orvane " ComboBox 'Q:\nowhere' >/dev/null || true
check "the folder field holds a folder that does not exist" harness_poll 5 folder_field_is 'Q:\nowhere'
field_has_focus() { [[ $(probe focus | cut -f2) == 'Q:\nowhere' ]]; }
# Esc goes to the window with the keyboard focus: the field is given it
# again if it does not have it, and Esc pressed again if it was lost.
escape_from_field() {
  harness_poll 3 field_has_focus || xdotool mousemove "$folder_field_x" "$folder_field_y" click 1
  xdotool key Escape
  harness_poll 3 eval '[[ $(window_state) == hidden ]]'
}
check "Esc hides the window with a folder that does not exist in the field" harness_poll 15 escape_from_field
check "and asks nothing" eval '! harness_poll 2 message_box_shown'
xdotool mousemove "$tray_x" "$tray_y" click 1
harness_poll 10 eval '[[ $(window_state) == visible ]]' || true
xdotool mousemove "$folder_field_x" "$folder_field_y" click 1 key Tab
check "moving to the next control says the folder does not exist" harness_poll 10 message_box_shown
harness_screenshot "$artifacts/6-folder-check.png"
xdotool key Return
check "the message closes" harness_poll 10 eval '! message_box_shown'
# The field shows the folder in force again, selected, with the focus back
# in it: nothing asks again, not another control nor Esc, which hides the
# window without a word.
xdotool key Escape
check "Esc then hides the window, still asking nothing" \
  eval 'harness_poll 10 eval "[[ \$(window_state) == hidden ]]" && ! message_box_shown'
probe click "Orvane " Quit >/dev/null || true
check "Quit ends the program" harness_poll 20 eval '! probe windows "Orvane " >/dev/null'
# The entry is the user's own, even when the program may write the
# machine's key: that one would start it for every account.
entry=$(harness_reg_value 'HKCU\Software\Microsoft\Windows\CurrentVersion\Run' Orvane || true)
machine_entry=$(harness_reg_value 'HKLM\Software\Microsoft\Windows\CurrentVersion\Run' Orvane || true)
echo "start-up entry: $entry (machine's: ${machine_entry:-none})"
check "Quit writes the quoted start-up entry in the user's Run key" eval '[[ $entry == \"*\\orvane.exe\" ]]'
check "and none in the machine's" eval '[[ -z $machine_entry ]]'

harness_end
