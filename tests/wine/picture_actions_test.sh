#!/usr/bin/env bash
# The tray menu's group for the picture shown, on the real program under
# Wine as a standard user: "Open picture" starts the program registered for
# .jpg (a stand-in that writes the line it was given), "Show in folder"
# opens Wine's explorer on the picture's folder, "Never show this picture"
# changes the wallpaper at once, the picture leaves the menu, NeverShown.txt
# holds it and it stays out after a restart. The menu is kept in English
# and in French.
# harness: own
#
# usage: picture_actions_test.sh BUILD_NATIVE BUILD_WINDOWS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/harness.sh"

harness_begin --standard-user picture_actions "$@"

pictures=$HARNESS_PICTURES
user_dir=$WINEPREFIX/drive_c/users/$HARNESS_WINE_USER
user_win="C:\\users\\$HARNESS_WINE_USER"
never_shown_file=$user_dir/AppData/Local/Orvane/NeverShown.txt
opened_file=$user_dir/opened.txt

captions=(blue green red)
# From the menu's end: Quit 1, About Orvane 2, Help 3, Setup... 4, Hot
# keys... 5, then the group: Never show 6, Show in folder 7, Open picture 8.
never_from_end=6
show_from_end=7
open_from_end=8

convert -size 800x600 xc:'#d02020' "$pictures/red.jpg"
convert -size 800x600 xc:'#20b020' "$pictures/green.jpg"
convert -size 800x600 xc:'#2040d0' "$pictures/blue.jpg"
wine reg add "$settings" /v ImagesDir /t REG_SZ /d "$HARNESS_PICTURES_WIN" /f >/dev/null 2>&1

# The stand-in viewer, registered for .jpg: the shell's command interpreter
# writes the file it was given. Windows takes a user's own association from
# HKCU\Software\Classes; Wine 8 reads the classes of the machine only, so
# the stand-in is registered there too.
for classes in 'HKCU\Software\Classes' 'HKCR'; do
  wine reg add "$classes\.jpg" /ve /d OrvaneTestViewer /f >/dev/null 2>&1
  wine reg add "$classes\OrvaneTestViewer\shell\open\command" /ve \
    /d "C:\\windows\\system32\\cmd.exe /c echo %1> $user_win\\opened.txt" /f >/dev/null 2>&1
done

start_program() {
  LANG=${1:-en_US.UTF-8} harness_start_desktop orvane "$windows/orvane.exe" >/dev/null
  harness_poll 30 eval 'probe texts "Orvane " | grep -q "Button	.* (3)"'
}

# quit_program [CAPTION]: the window's Quit button, "Quitter" in French.
quit_program() {
  probe click "Orvane " "${1:-Quit}" >/dev/null 2>&1 || true
  harness_poll 20 eval '! program_running'
}

# menu_item_from_end N: clicks the Nth item from the menu's end.
click_from_end() { click_menu_item $((${#item_top[@]} - $1)); }

check "the program starts" start_program
check "the tray icon is found" harness_poll 30 harness_locate_tray_icon
xdotool mousemove "$rest_x" "$rest_y" key F8
check "F8 shows a picture" harness_poll 30 eval 'setting ImagePath >/dev/null'
shown=$(setting ImagePath || true)
echo "shown: $shown"

check "the menu opens" open_menu 1-menu-en
echo "items read: ${#item_top[@]}"
check "the menu lists the pictures, the commands and the group" eval '((${#item_top[@]} == 3 + 13))'

# --- Open picture --------------------------------------------------------------

rm -f "$opened_file"
click_from_end "$open_from_end"
check "Open picture starts the program registered for .jpg" harness_poll 30 test -s "$opened_file"
echo "the stand-in was given: $(tr -d '\r' <"$opened_file" 2>/dev/null || true)"
check "it was given the picture shown" eval '[[ $(tr -d "\r\"" <"$opened_file") == "$shown" ]]'
check "no error box" no_error_box

# --- Show in folder ------------------------------------------------------------

check "the menu opens again" open_menu 2-menu
click_from_end "$show_from_end"
check "Show in folder opens explorer on the pictures' folder" harness_poll 30 eval \
  'xdotool search --onlyvisible --name "^Pictures$" >/dev/null 2>&1'
sleep 1
harness_screenshot "$artifacts/3-show-in-folder.png"
check "no error box after Show in folder" no_error_box
folder_window=$(xdotool search --onlyvisible --name '^Pictures$' 2>/dev/null | head -n 1 || true)
[[ -n $folder_window ]] && harness_close_window "$folder_window" 10 || true

# --- Never show this picture ---------------------------------------------------

before=$(wallpaper_id)
check "the menu opens for Never show" open_menu 4-menu
click_from_end "$never_from_end"
check "Never show changes the wallpaper at once" harness_poll 30 eval \
  'wallpaper_replaced "$before" && ! setting_is ImagePath "$shown"'
check "NeverShown.txt holds the picture" harness_poll 10 eval \
  '[[ $(tr -d "\r" <"$never_shown_file") == "$shown" ]]'
check "the menu opens after it" open_menu 5-menu-after
check "the menu lists one picture fewer" eval '((${#item_top[@]} == 2 + 13))'

for round in 1 2 3 4; do
  xdotool mousemove "$rest_x" "$rest_y" key F8
  sleep 1
  check "change $round shows another picture than the one never shown" eval '! setting_is ImagePath "$shown"'
done

# --- After a restart, in French ------------------------------------------------

check "Quit ends the program" quit_program
check "the program starts again in French" start_program fr_FR.UTF-8
check "the tray icon is found again" harness_poll 30 harness_locate_tray_icon
check "the French menu opens" open_menu 6-menu-fr
check "the picture stays out of the menu after the restart" eval '((${#item_top[@]} == 2 + 13))'
close_menu_outside || true
for round in 1 2 3 4; do
  xdotool mousemove "$rest_x" "$rest_y" key F8
  sleep 1
  check "after the restart, change $round leaves it out" eval '! setting_is ImagePath "$shown"'
done
check "NeverShown.txt still holds it" eval '[[ $(tr -d "\r" <"$never_shown_file") == "$shown" ]]'
check "Quitter ends the program at the end" quit_program Quitter

harness_end
