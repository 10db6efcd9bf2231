#!/usr/bin/env bash
# Further picture folders, with the real program under Wine as a standard
# user: two folders stored in "MoreImageFolders" (REG_MULTI_SZ), and F8
# through a whole cycle shows pictures of the main folder and of both; the
# group counts them all. Then "More folders..." opens its dialog, in English
# and in French: Add... takes a folder from the folder picker, OK stores it,
# Remove and OK take it away again. Screenshots of the window and of the
# dialog in both languages are kept to be looked at.
# harness: own
#
# usage: more_folders_test.sh BUILD_NATIVE BUILD_WINDOWS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/harness.sh"

harness_begin --standard-user more_folders "$@"

home=$WINEPREFIX/drive_c/users/$HARNESS_WINE_USER
home_win="C:\\users\\$HARNESS_WINE_USER"
control_text() { probe texts "Orvane " | awk -F'\t' -v class="$1" -v start="$2" '$1 == class && index($2, start) == 1 { print $2; exit }'; }
caption_is() { [[ $(control_text Button "$1") == "$1 ($2)" ]]; }
dialog_shown() { probe windows "$1" | grep -q "^visible"; }
more_folders() { harness_reg_value "$settings" MoreImageFolders; }

# The main folder with two pictures, a second folder with two and a third,
# taken with its subfolders, with one of its own and one in a subfolder.
find "$HARNESS_PICTURES" -mindepth 1 -delete
as_user mkdir -p "$home/Second" "$home/Third/Deeper" "$HARNESS_PICTURES/Extra"
convert -size 320x200 xc:'#d02020' "$HARNESS_PICTURES/main-1.jpg"
convert -size 200x320 xc:'#20b020' "$HARNESS_PICTURES/main-2.jpg"
convert -size 320x200 xc:'#2040d0' "$home/Second/second-1.jpg"
convert -size 320x200 xc:'#d0d020' "$home/Second/second-2.jpg"
convert -size 320x200 xc:'#20d0d0' "$home/Third/third-1.jpg"
convert -size 320x200 xc:'#d020d0' "$home/Third/Deeper/third-2.jpg"
((${#HARNESS_RUN_AS[@]} == 0)) || chown -R "$HARNESS_WINE_USER:" "$home/Second" "$home/Third" "$HARNESS_PICTURES"

wine reg add "$settings" /v ImagesDir /t REG_SZ /d "$HARNESS_PICTURES_WIN" /f >/dev/null 2>&1
wine reg add "$settings" /v CheckBoxChangeOnTimer /t REG_DWORD /d 0 /f >/dev/null 2>&1
wine reg add "$settings" /v MoreImageFolders /t REG_MULTI_SZ \
  /d "$home_win\\Second\\0$home_win\\Third\\**" /f >/dev/null 2>&1

shown=()
change() {
  local before
  before=$(wallpaper_id)
  harness_focus_desktop || true
  xdotool mousemove 600 400 key F8
  harness_poll 30 eval '[[ $(wallpaper_id) != "$before" ]]' || return 1
  sleep 1
  shown+=("$(setting ImagePath)")
}
start_program() {
  LANG=$1 LC_ALL=$1 harness_start_desktop orvane "$windows/orvane.exe" >/dev/null
  harness_poll 30 program_running
}
quit_program() {
  probe click "Orvane " "$1" >/dev/null 2>&1 || true
  harness_poll 20 eval '! program_running'
}

# --- The cycle over every folder ----------------------------------------------------

check "the program starts" start_program en_US.UTF-8
for n in 1 2 3 4 5 6; do check "change $n by F8" change; done
printf '%s\n' "${shown[@]}" >"$artifacts/shown.txt"
check "six changes show six different pictures" eval '[[ $(printf "%s\n" "${shown[@]}" | sort -u | grep -c .) == 6 ]]'
for name in main-1 main-2 second-1 second-2 third-1 third-2; do
  check "$name.jpg was shown" eval 'printf "%s\n" "${shown[@]}" | grep -q "\\\\$name.jpg\$"'
done
show_window_from_tray
check "the group counts the pictures of every folder" harness_poll 15 caption_is "Folder containing the wallpapers" 6
xdotool mousemove 100 100
sleep 1
harness_screenshot "$artifacts/1-window-en.png"

# --- The dialog, in English ----------------------------------------------------------

# folders_stored: how many folders "MoreImageFolders" holds.
folders_stored() { local value; value=$(more_folders) || { echo 0; return; }; awk -F'\\\\0' '{ print NF }' <<<"$value"; }

# add_from_picker NAME TITLE ADD PICKER DOWNS: Add..., then in the picker
# a click on the first row its tree shows and DOWNS rows down (each try goes
# one row further: a row that is no folder, the main folder or one listed
# already is refused), the picker's OK and the dialog's.
add_from_picker() {
  local name=$1 title=$2 add=$3 picker=$4 downs=$5
  probe click "$title" "$add" >/dev/null 2>&1 || true
  harness_poll 15 dialog_shown "$picker" || return 1
  sleep 2
  # The keyboard goes to the tree by a click on its first row shown.
  local left top right bottom
  read -r left top right bottom < <(probe rects "$picker" |
    awk -F'\t' '$1 == "SysTreeView32" { print $4; exit }') || return 1
  xdotool mousemove $((left + 60)) $((top + 9)) click 1
  sleep 1
  for ((i = 0; i < downs; i++)); do xdotool key Down; sleep 0.3; done
  sleep 1
  harness_screenshot "$artifacts/3-picker-$name.png"
  xdotool key Return
  harness_poll 15 eval '! dialog_shown "$picker"' || return 1
  sleep 1
  harness_screenshot "$artifacts/4-dialog-added-$name.png"
  probe click "$title" OK >/dev/null 2>&1 || true
  harness_poll 15 eval '! dialog_shown "$title"'
}

# dialog_round NAME BUTTON TITLE ADD REMOVE PICKER: opens the dialog, adds
# a folder from the folder picker, stores it with OK, then removes it.
dialog_round() {
  local name=$1 button=$2 title=$3 add=$4 remove=$5 picker=$6
  probe click "Orvane " "$button" >/dev/null 2>&1 || true
  check "$name: the button opens the dialog" harness_poll 15 dialog_shown "$title"
  sleep 1
  harness_screenshot "$artifacts/2-dialog-$name.png"
  local try
  for try in 1 2 3 4; do
    add_from_picker "$name" "$title" "$add" "$picker" "$try" || break
    [[ $(folders_stored) == 3 ]] && break
    probe click "Orvane " "$button" >/dev/null 2>&1 || true
    harness_poll 15 dialog_shown "$title" || break
  done
  echo "stored: $(more_folders)"
  check "$name: a folder from the picker is stored after the two" eval \
    '[[ $(folders_stored) == 3 && $(more_folders) == "$home_win\\Second\\0$home_win\\Third\\**\\0"* ]]'
  probe click "Orvane " "$button" >/dev/null 2>&1 || true
  check "$name: the dialog opens again" harness_poll 15 dialog_shown "$title"
  sleep 1
  # The last row, the one added, is selected with the keyboard.
  xdotool key End
  probe click "$title" "$remove" >/dev/null 2>&1 || true
  sleep 1
  probe click "$title" OK >/dev/null 2>&1 || true
  check "$name: Remove and OK take it away" harness_poll 10 eval \
    '[[ $(more_folders) == "$home_win\\Second\\0$home_win\\Third\\**" ]]'
}

dialog_round en "More &folders..." "More picture folders" "&Add..." "&Remove" "Choose the folder"
check "en: &Quit ends the program" quit_program "&Quit"

# --- In French ------------------------------------------------------------------------

check "the program starts in French" start_program fr_FR.UTF-8
show_window_from_tray
check "fr: the group counts every folder's pictures" harness_poll 15 caption_is "Dossier contenant les papiers peints" 6
xdotool mousemove 100 100
sleep 1
harness_screenshot "$artifacts/1-window-fr.png"
dialog_round fr "Autres dossiers à &voir..." "Autres dossiers d'images" "&Ajouter..." "&Retirer" "Choisissez le dossier"
check "fr: &Quitter ends the program" quit_program "&Quitter"

harness_end
