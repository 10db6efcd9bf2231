#!/usr/bin/env bash
# The hot key dialog of the real program under Wine in a 1024x768 virtual
# desktop: the tray menu's "Hot keys..." opens it with F7, F8 and no key in
# its rows; Tab and a real Ctrl+Alt+F8 set "Change now", Enter stores it,
# and then Ctrl+Alt+F8 changes the wallpaper while a plain F8 reaches the
# window in front. One key for two actions is refused in a message box and
# the dialog stays; Esc closes it without storing anything. Started in
# French it shows its French title, labels not cut. Wine runs as a standard
# user whose Windows directory is read-only.
# harness: own
#
# usage: hot_keys_test.sh BUILD_NATIVE BUILD_WINDOWS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/harness.sh"

harness_begin --standard-user hot-keys "$@"
started=$SECONDS

# --- The tray icon and its menu (helpers.sh reads the menu) ------------------

# choose_from_end N NAME: opens the tray menu and clicks its Nth item from
# the end (1: Quit); the menu is kept as NAME.png.
choose_from_end() {
  open_menu "$2" || return 1
  ((${#item_top[@]} > $1)) || return 1
  click_menu_item $((${#item_top[@]} - $1))
}

hot_keys_item=5 # Hot keys..., Setup..., Help, About Orvane, Quit

# --- The dialog ----------------------------------------------------------------

dialog_title='Hot keys'
dialog_open() { probe windows "$dialog_title" | grep -q '^visible'; }
dialog_closed() { ! probe windows "$dialog_title" >/dev/null; }
# The codes of its hot key controls, on one line: "0x0076 0x0077 0x0000".
dialog_codes() { probe hotkeys "$dialog_title" | tr '\n' ' ' | sed 's/ $//'; }

# point_at TITLE: the pointer on the window's title bar. Without a window
# manager X sends the keys to the window under the pointer.
point_at() {
  local left top width height
  read -r left top width height < <(window_frame "$1") || return 1
  xdotool mousemove $((left + width / 2)) $((top + 8))
}

# open_dialog NAME: the dialog from the tray menu, with the X focus and a
# screenshot of it in NAME.png (four times as large). A rescan of the folder
# while the menu is open rebuilds it and the program drops the click on
# purpose: the menu is opened again then.
open_dialog() {
  local attempt
  for attempt in 1 2 3; do
    choose_from_end "$hot_keys_item" "$1-menu-$attempt" || return 1
    if harness_poll 10 dialog_open; then
      sleep 0.5 # it paints itself
      focus_window "^$dialog_title\$" || return 1
      shoot_dialog "$1"
      return 0
    fi
    echo "the menu item opened nothing (attempt $attempt)"
  done
  return 1
}

shoot_dialog() {
  local id
  id=$(harness_window_id "^$dialog_title\$") || return 1
  import -window "$id" "$HARNESS_DIR/dialog.png"
  convert "$HARNESS_DIR/dialog.png" -scale 400% "$artifacts/$1.png"
}

# The dialog's controls stay inside it and the labels end before the hot
# key controls begin (Windows' screen coordinates are the virtual desktop's
# X coordinates).
dialog_layout_fits() {
  local id frame
  id=$(harness_window_id "^$dialog_title\$") || return 1
  frame=$(xwininfo -id "$id" | awk -F: '/Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 }
    /Width/ { w = $2 } /Height/ { h = $2 } END { print x + 0, y + 0, x + w, y + h }')
  probe rects "$dialog_title" | awk -F'\t' -v frame="$frame" '
    BEGIN { split(frame, f, " ") }
    { split($4, e, " ") }
    e[1] < f[1] || e[2] < f[2] || e[3] > f[3] || e[4] > f[4] { print "outside the dialog: " $0; bad = 1 }
    $1 == "Static" && e[3] > label_right { label_right = e[3] }
    $1 == "msctls_hotkey32" && (key_left == "" || e[1] < key_left) { key_left = e[1] }
    END { if (label_right > key_left) { print "the labels reach the keys"; bad = 1 }; exit bad }'
}

# The program's message box, titled with its name alone.
message_box_open() { probe windows Orvane | grep -qx $'visible\tOrvane'; }

# --- Start ---------------------------------------------------------------------

# Xvfb's keyboard map gives F8 with Ctrl and Alt the keysym that switches
# virtual terminals, which Wine takes for no key at all: on this private
# server F8 is F8 whatever the modifiers, as on a Windows keyboard.
f8_keycode=$(xmodmap -pke | awk '$4 == "F8" && !found { print $2; found = 1 }')
xmodmap -e "keycode $f8_keycode = F8"

pictures=$HARNESS_PICTURES
convert -size 800x600 xc:'#d02020' -fill white -draw 'circle 400,300 400,150' "$pictures/red.jpg"
convert -size 800x600 xc:'#2040d0' -fill yellow -draw 'polygon 400,100 650,500 150,500' "$pictures/blue.jpg"
wine reg add "$settings" /v ImagesDir /t REG_SZ /d "$HARNESS_PICTURES_WIN" /f >/dev/null 2>&1

LANG=en_US.UTF-8 harness_start_desktop orvane "$windows/orvane.exe" >/dev/null
check "the program starts" harness_poll 30 setting_is CheckBoxChangeOnTimer 0x1
check "the tray icon is found in the task bar" harness_poll 30 harness_locate_tray_icon

# --- The dialog from the tray menu ---------------------------------------------

check "\"Hot keys...\" in the tray menu opens the dialog" open_dialog 1-dialog
check "it shows F7, F8 and no key" eval '[[ $(dialog_codes) == "0x0076 0x0077 0x0000" ]]'
check "its labels, hot key controls and buttons" eval \
  'probe texts "$dialog_title" | cut -f2 | grep -c -x -e "Change &on/off" -e "&Change now" -e "&Previous wallpaper" -e OK -e "C&ancel" -e "&Help" | grep -qx 6'
check "nothing is cut or overlaps" dialog_layout_fits
check "the first row has the focus" eval '[[ $(probe focus | cut -f1) == msctls_hotkey32 ]]'

# Tab to the second row, then a real key press, as the user types it.
xdotool key Tab
sleep 0.3
xdotool key ctrl+alt+F8
check "Tab and Ctrl+Alt+F8 set \"Change now\"" harness_poll 10 eval '[[ $(dialog_codes) == "0x0076 0x0677 0x0000" ]]'
shoot_dialog 2-ctrl-alt-f8 || true
xdotool key Return
check "Enter closes the dialog" harness_poll 20 dialog_closed
check "HotKeyChangeNow becomes Ctrl+Alt+F8 (0x377)" harness_poll 10 setting_is HotKeyChangeNow 0x377
check "the other keys are stored as they were" eval \
  'setting_is HotKeyChangeOnOff 0x76 && setting_is HotKeyPrevious 0x0'

# --- The new key, and F8 given back to the other programs ----------------------

harness_focus_desktop || true
xdotool mousemove "$rest_x" "$rest_y"
before=$(wallpaper_id)
xdotool key ctrl+alt+F8
check "Ctrl+Alt+F8 changes the wallpaper" harness_poll 30 wallpaper_replaced "$before"

keys_file=$WINEPREFIX/drive_c/users/$HARNESS_WINE_USER/keys.txt
keys_file_win="C:\\users\\$HARNESS_WINE_USER\\keys.txt"
harness_start_desktop orvane "$windows/orvane-probe.exe" - keylog "$keys_file_win" 30 >/dev/null
check "a window of another program opens" eval "harness_wait_for_window '^Orvane probe key log\$' 30 >/dev/null"
sleep 1
focus_window '^Orvane probe key log$' || true
before=$(wallpaper_id)
xdotool key F8
check "F8 reaches that window" harness_poll 10 grep -qx '0x77' "$keys_file"
check "F8 no longer changes the wallpaper" eval '! harness_poll 3 wallpaper_replaced "$before"'
harness_close_window "$(harness_window_id '^Orvane probe key log$')" 10 || true
xdotool mousemove "$rest_x" "$rest_y"

# --- A refused choice, and Esc ---------------------------------------------------

check "the dialog opens again with the new key" open_dialog 3-again
check "it shows Ctrl+Alt+F8 for \"Change now\"" eval '[[ $(dialog_codes) == "0x0076 0x0677 0x0000" ]]'
# The first row has the focus: the same key for "Change on/off".
xdotool key ctrl+alt+F8
harness_poll 10 eval '[[ $(dialog_codes) == "0x0677 0x0677 0x0000" ]]' || true
xdotool key Return
check "one key for two actions is refused in a message box" harness_poll 10 message_box_open
harness_screenshot "$artifacts/4-refused.png"
check "the dialog stays open meanwhile" dialog_open
focus_window '^Orvane$' || true
xdotool key Return
check "the message box closes" harness_poll 10 eval '! message_box_open'
check "the first row has the focus again" eval '[[ $(probe focus | cut -f1) == msctls_hotkey32 ]]'

# Help: the dialog's topic of the help file's pop-up texts, shown in a
# pop-up titled with its first words, from the Help button, from F1 and
# from the title bar's "?" (WM_HELP on a control; Wine draws no "?").
topic=$(awk '/^\.topic 2$/ { found = 1; next } /^\.topic/ { found = 0 } found && NF { print substr($0, 1, 20); exit }' \
  "$here/../../docs/help/popups.txt")
check "the help file has the dialog's pop-up topic" test -n "$topic"
popup_shown() { [[ -n $topic ]] && probe windows "$topic" | grep -q '^visible'; }
close_popup() {
  [[ -n $topic ]] || return 1
  point_at "^$(printf '%s' "$topic" | sed 's/[^A-Za-z0-9 ]/./g')" || true
  xdotool key Escape
  harness_poll 10 eval '! popup_shown'
}
probe click "$dialog_title" "&Help" >/dev/null || true
check "Help shows the topic" harness_poll 10 popup_shown
harness_screenshot "$artifacts/5-help.png"
check "Esc closes the pop-up" close_popup
focus_window "^$dialog_title\$" || true
xdotool key F1
check "F1 shows the topic" harness_poll 10 popup_shown
close_popup || true
probe help "$dialog_title" OK >/dev/null || true
check "help on a control, as the title bar's \"?\" asks, shows the topic" harness_poll 10 popup_shown
close_popup || true
check "the dialog is still open" dialog_open
check "its first row still shows Ctrl+Alt+F8" eval '[[ $(dialog_codes) == "0x0677 0x0677 0x0000" ]]'

focus_window "^$dialog_title\$" || true
xdotool key Escape
check "Esc closes the dialog" harness_poll 20 dialog_closed
check "Esc stores nothing" eval 'setting_is HotKeyChangeOnOff 0x76 && setting_is HotKeyChangeNow 0x377'

# --- In French ----------------------------------------------------------------------

probe click "Orvane " Quit >/dev/null || true
check "Quit ends the program" harness_poll 20 eval '! probe windows "Orvane " >/dev/null 2>&1'
unset LC_ALL LC_MESSAGES LC_CTYPE
locales=$HARNESS_DIR/locales
mkdir -p "$locales"
if [[ ! -e /usr/share/i18n/locales/fr_FR && $(id -u) == 0 ]]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends locales >&2
fi
localedef -i fr_FR -f UTF-8 "$locales/fr_FR.UTF-8" >&2 || true
LOCPATH=$locales LANG=fr_FR.UTF-8 harness_start_desktop orvane "$windows/orvane.exe" >/dev/null
check "the program starts in French" harness_poll 30 eval 'probe windows "Orvane " >/dev/null 2>&1'
dialog_title='Touches de raccourci'
sleep 2 # the tray icon is back
check "\"Touches de raccourci...\" opens the French dialog" open_dialog 5-french
check "with the French labels" eval \
  'probe texts "$dialog_title" | cut -f2 | tr -d "&" | grep -c -x -e "Changement marche/arrêt" -e "Changer maintenant" -e "Papier peint précédent" | grep -qx 3'
check "nothing is cut or overlaps in French" dialog_layout_fits
xdotool key Escape
check "Esc closes it" harness_poll 20 dialog_closed

probe click "Orvane " Quit >/dev/null || true
harness_poll 20 eval '! probe windows "Orvane " >/dev/null 2>&1' || true

echo "time: $((SECONDS - started)) s"
harness_end
