#!/usr/bin/env bash
# The folder box of the options window, with the real program under Wine as
# a standard user: a first start with an empty Pictures folder says how to
# choose a folder, in English and in French; Enter in the box takes a folder
# and leaves the window open; a missing folder typed there is named in the
# message, after which the box shows the folder in force again and a click
# on Quit quits instead of bringing the message back.
# harness: own
#
# usage: folder_box_test.sh BUILD_NATIVE BUILD_WINDOWS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/harness.sh"

harness_begin --standard-user folder_box "$@"

summer=$WINEPREFIX/drive_c/users/$HARNESS_WINE_USER/Summer
summer_win="C:\\users\\$HARNESS_WINE_USER\\Summer"
missing_win='C:\Photos\Holidays'

# The box is above the window it belongs to: the first window so named.
message_text() { probe texts "Orvane" | awk -F'\t' '$1 == "Static" && $2 != "" { print $2 }'; }
caption_is() {
  probe texts "Orvane " | grep -qx "Button	$1"
}
folder_box_text() { probe texts "Orvane " | awk -F'\t' '$1 == "ComboBox" { print $2; exit }'; }
# "left top right bottom" on the screen of the first visible control whose
# class and text are these; a text of several lines is written with "\n"
# (the probe prints its lines as they are, one under the other).
control_rect() {
  probe rects "Orvane " | class=$1 text=$2 awk -F'\t' '
    { line = held == "" ? $0 : held "\\n" $0; n = split(line, field, "\t") }
    n < 4 { held = line; next }
    { held = "" }
    field[1] == ENVIRON["class"] && field[2] == ENVIRON["text"] && field[3] == "visible" { print field[4]; exit }'
}
control_shown() { [[ -n $(control_rect "$1" "$2") ]]; }
# A real click of the mouse in the middle of a control.
click_control() {
  local left top right bottom
  read -r left top right bottom < <(control_rect "$1" "$2") || return 1
  xdotool mousemove $(((left + right) / 2)) $(((top + bottom) / 2)) click 1
}

# The empty Pictures folder the first start takes, and a folder of three
# pictures to type in the box; the folder typed by mistake does not exist.
find "$HARNESS_PICTURES" -mindepth 1 -delete
as_user mkdir -p "$summer"
for colour in '#3060a0' '#a06030' '#30a060'; do
  convert -size 320x200 "xc:$colour" "$HARNESS_DIR/${colour#\#}.jpg"
  cp "$HARNESS_DIR/${colour#\#}.jpg" "$summer/"
done
((${#HARNESS_RUN_AS[@]} == 0)) || chown -R "$HARNESS_WINE_USER:" "$summer"
rm -rf "$WINEPREFIX/drive_c/Photos"

# --- A first start with an empty Pictures folder, in French then in English ---------

# The line beside Browse... fits between the check box and the button,
# above the folder box.
hint_fits() {
  local hint_left hint_right hint_bottom check_right browse_left box_top
  read -r hint_left _ hint_right hint_bottom <<<"$(control_rect Static "$1")"
  read -r _ _ check_right _ <<<"$(control_rect Button "$2")"
  read -r browse_left _ _ _ <<<"$(control_rect Button "$3")"
  read -r _ box_top _ _ <<<"$(control_rect ComboBox "$HARNESS_PICTURES_WIN")"
  echo "line from $hint_left to $hint_right down to $hint_bottom; check box ends at $check_right," \
    "Browse starts at $browse_left, the folder box at $box_top"
  ((hint_left >= check_right && hint_right <= browse_left && hint_bottom <= box_top))
}

first_start() {
  local name=$1 locale=$2 hint=$3 check_box=$4 browse=$5 quit=$6
  wine reg delete "$settings" /f >/dev/null 2>&1 || true
  local desktop_pid
  desktop_pid=$({ LANG=$locale LC_ALL=$locale harness_start_desktop orvane "$windows/orvane.exe"; } 2>/dev/null)
  check "$name: the first start shows the options window" harness_poll 30 eval '[[ $(window_state) == visible ]]'
  check "$name: it takes the empty Pictures folder" harness_poll 10 eval \
    '[[ $(setting ImagesDir) == "$HARNESS_PICTURES_WIN" ]]'
  check "$name: beside Browse... the window says how to choose a folder" harness_poll 10 control_shown Static "$hint"
  check "$name: that line fits between the check box and Browse..." hint_fits "$hint" "$check_box" "$browse"
  # Away from the window, so that no tooltip covers it.
  xdotool mousemove 100 100
  sleep 1
  harness_screenshot "$artifacts/1-first-start-$name.png"
  [[ $name == en ]] && return 0
  probe click "Orvane " "$quit" >/dev/null || true
  check "$name: $quit ends the program" harness_poll 20 eval '! probe windows "Orvane " >/dev/null'
  harness_wait_for_exit "$desktop_pid" 20 || echo "the desktop of $name is still open"
}

first_start fr fr_FR.UTF-8 'Aucune image dans ce dossier :\nchoisissez-en un avec Parcourir...' \
  "&Inclure les sous-dossiers" "&Parcourir..." "&Quitter"
first_start en en_US.UTF-8 'No pictures in this folder:\nchoose one with Browse...' "Inc&lude subfolders" "B&rowse..." \
  "&Quit"

# --- Enter in the box takes the folder ---------------------------------------------

check "a click puts the focus in the folder box" eval \
  'click_control ComboBox "$HARNESS_PICTURES_WIN" && harness_poll 5 eval "[[ \$(probe focus | cut -f2) == \"\$HARNESS_PICTURES_WIN\" ]]"'
probe settext "Orvane " ComboBox "$summer_win" >/dev/null || true
check "the box holds the folder typed" harness_poll 5 eval '[[ $(folder_box_text) == "$summer_win" ]]'
xdotool key Return
check "Enter takes it: the group box counts its three pictures" harness_poll 15 caption_is \
  "Folder containing the wallpapers (3)"
check "and stores it" harness_poll 10 eval '[[ $(setting ImagesDir) == "$summer_win" ]]'
check "the window stays open" eval '! harness_poll 2 eval "[[ \$(window_state) != visible ]]"'
check "the line about no pictures is gone" eval '! control_shown Static "No pictures in this folder:\\nchoose one with Browse..."'
check "no message box" eval '! message_box_shown'
harness_screenshot "$artifacts/2-enter-takes-the-folder.png"

# --- A missing folder ----------------------------------------------------------------

probe settext "Orvane " ComboBox "$missing_win" >/dev/null || true
check "the box holds the missing folder typed" harness_poll 5 eval '[[ $(folder_box_text) == "$missing_win" ]]'
xdotool key Tab
check "Tab says the folder does not exist" harness_poll 10 message_box_shown
message=$(message_text || true)
echo "message: $message"
check "the message names the folder typed" eval '[[ $message == "The folder \"$missing_win\" does not exist." ]]'
harness_screenshot "$artifacts/3-missing-folder.png"
xdotool key Return
check "OK closes the message" harness_poll 10 eval '! message_box_shown'
check "the box shows the folder in force again" harness_poll 5 eval '[[ $(folder_box_text) == "$summer_win" ]]'
check "which is still the one stored" eval '[[ $(setting ImagesDir) == "$summer_win" ]]'
sleep 1
harness_screenshot "$artifacts/4-folder-in-force-again.png"

# The old trap: every click in the window brought the message back and was
# swallowed, Quit included.
check "a click on Quit is found" click_control Button "&Quit"
check "and quits, asking nothing" harness_poll 20 eval '! probe windows "Orvane " >/dev/null'

harness_end
