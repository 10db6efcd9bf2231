#!/usr/bin/env bash
# The About box of the real program under Wine in a 1024x768 virtual
# desktop, run from its release folder beside THIRD-PARTY-NOTICES.txt: the
# tray menu's "About Orvane" opens it with the version of the program
# file, the web site's name and the licence line; "Third-party notices"
# opens the notices in the viewer registered for .txt files (a stand-in
# registered for the user, which writes the file it is given to a file); Esc
# closes it; the options window's system menu opens it too. Started in
# French it shows its French texts. Wine runs as a standard user.
# harness: own
#
# usage: about_test.sh BUILD_NATIVE BUILD_WINDOWS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/harness.sh"

harness_begin --standard-user about "$@"
started=$SECONDS
program=$windows/release/orvane.exe
[[ -f $program && -f $windows/release/THIRD-PARTY-NOTICES.txt ]] ||
  harness_die "no release folder with the notices in $windows (build the orvane-zip target)"

# choose_from_end N NAME: opens the tray menu and clicks its Nth item from
# the end (1: Quit); the menu is kept as NAME.png.
choose_from_end() {
  open_menu "$2" || return 1
  ((${#item_top[@]} > $1)) || return 1
  click_menu_item $((${#item_top[@]} - $1))
}
about_item=2 # About Orvane, Quit
setup_item=4 # Setup..., Help, About Orvane, Quit

box_title='About Orvane'
box_open() { probe windows "$box_title" | grep -q '^visible'; }
box_closed() { ! probe windows "$box_title" >/dev/null; }
box_texts() { probe texts "$box_title" | cut -f2; }

shoot_box() {
  local id
  id=$(harness_window_id "^$box_title\$") || return 1
  import -window "$id" "$HARNESS_DIR/box.png"
  convert "$HARNESS_DIR/box.png" -scale 300% "$artifacts/$1.png"
}
open_box() {
  local attempt
  for attempt in 1 2 3; do
    choose_from_end "$about_item" "$1-menu-$attempt" || return 1
    if harness_poll 10 box_open; then
      sleep 0.5 # it paints itself
      shoot_box "$1"
      return 0
    fi
    echo "the menu item opened nothing (attempt $attempt)"
  done
  return 1
}

# --- The stand-in viewer of .txt files, the user's own ------------------------

# Registered where a user registers a viewer of their own, under
# HKCU\Software\Classes, which Windows merges into HKEY_CLASSES_ROOT over
# the machine's classes. Wine 8 does not merge them (its HKEY_CLASSES_ROOT
# is HKLM\Software\Classes alone, and holds no class for .txt at all, only
# a "txtfile" nothing points to): its ShellExecuteEx finds no class, tries
# to run the .txt itself and fails with "Bad EXE format". So the stand-in
# is registered for the machine too, which Wine lets any user write.
user_dir=$WINEPREFIX/drive_c/users/$HARNESS_WINE_USER
viewed=$user_dir/viewed.txt
viewed_win="C:\\users\\$HARNESS_WINE_USER\\viewed.txt"
viewer_win=$(harness_win_path "$windows/orvane-probe.exe")
for classes in 'HKCU\Software\Classes' 'HKLM\Software\Classes'; do
  wine reg add "$classes\\.txt" /ve /t REG_SZ /d OrvaneTestViewer /f >/dev/null 2>&1
  wine reg add "$classes\\OrvaneTestViewer\\shell\\open\\command" /ve /t REG_SZ \
    /d "\"$viewer_win\" - viewed \"$viewed_win\" \"%1\"" /f >/dev/null 2>&1
done
rm -f "$viewed"

# --- Start ---------------------------------------------------------------------

convert -size 800x600 xc:'#2040d0' "$HARNESS_PICTURES/blue.jpg"
wine reg add "$settings" /v ImagesDir /t REG_SZ /d "$HARNESS_PICTURES_WIN" /f >/dev/null 2>&1
LANG=en_US.UTF-8 harness_start_desktop orvane "$program" >/dev/null
check "the program starts" harness_poll 30 eval 'probe windows "Orvane " >/dev/null 2>&1'
check "the tray icon is found in the task bar" harness_poll 30 harness_locate_tray_icon
# The window's caption names the version the program file carries.
version=$(probe windows "Orvane " | awk -F'\t' '$2 ~ /^Orvane [0-9]/ { sub(/^Orvane /, "", $2); print $2; exit }')
echo "the program's version: $version"

# --- From the tray menu --------------------------------------------------------

check "\"About Orvane\" in the tray menu opens the box" open_box 1-about
check "it names the program, its version, the site and the licence" eval \
  '[[ $(box_texts | grep -c -x -e Orvane -e "Version $version" -e orvane.example.org -e "MIT licence" -e "&Third-party notices" -e OK) == 6 ]]'
check "the version is the program file's" eval '[[ $version == [0-9]*.[0-9]*.[0-9]*.[0-9]* ]]'
probe click "$box_title" "&Third-party notices" >/dev/null || true
check "\"Third-party notices\" opens the notices file in the viewer" harness_poll 20 eval '[[ -s $viewed ]]'
harness_screenshot "$artifacts/2-notices.png"
echo "the viewer was given: $(tr -d '\r' <"$viewed" 2>/dev/null)"
probe windows "" | grep visible || true
check "the file beside the program" eval 'grep -qi "release.THIRD-PARTY-NOTICES.txt" "$viewed"'
check "the box stays open" box_open
focus_window "^$box_title\$" 3 || true
xdotool key Escape
check "Esc closes it" harness_poll 20 box_closed

# --- From the options window's system menu -------------------------------------

# The box from the tray must be gone first: else the system menu's check
# would see that box, not the one the system menu opens.
box_closed || probe click "$box_title" OK >/dev/null 2>&1 || true
closed_before=0
harness_poll 20 box_closed && closed_before=1
check "no About box is left open before the system menu" eval '((closed_before))'
choose_from_end "$setup_item" 2-setup-menu || true
check "Setup... shows the options window" harness_poll 20 eval '[[ $(window_state) == visible ]]'
sleep 0.5
focus_window "^Orvane [0-9]" 3 || true
harness_screenshot "$artifacts/3-options.png"
xdotool key alt+space
sleep 1
harness_screenshot "$artifacts/4-system-menu.png"
# Up from no item selects the last one: the program's own.
xdotool key Up
sleep 0.3
harness_screenshot "$artifacts/5-system-menu-last.png"
xdotool key Return
check "the system menu's last item opens the box" eval '((closed_before)) && harness_poll 20 box_open'
sleep 0.5
shoot_box 6-about-from-window
probe click "$box_title" OK >/dev/null || true
check "OK closes it" harness_poll 20 box_closed

probe click "Orvane " Quit >/dev/null || true
check "Quit ends the program" harness_poll 20 eval '! probe windows "Orvane " >/dev/null 2>&1'

# --- In French -----------------------------------------------------------------

unset LC_ALL LC_MESSAGES LC_CTYPE
locales=$HARNESS_DIR/locales
mkdir -p "$locales"
localedef -i fr_FR -f UTF-8 "$locales/fr_FR.UTF-8" >&2 || true
LOCPATH=$locales LANG=fr_FR.UTF-8 harness_start_desktop orvane "$program" >/dev/null
check "the program starts in French" harness_poll 30 eval 'probe windows "Orvane " >/dev/null 2>&1'
box_title="À propos d'Orvane"
sleep 2 # the tray icon is back
check "\"À propos d'Orvane\" opens the French box" open_box 7-french
check "with the French texts" eval \
  '[[ $(box_texts | grep -c -x -e Orvane -e "Version $version" -e orvane.example.org -e "Licence MIT" -e "&Licences tierces") == 5 ]]'
focus_window "^$box_title\$" 3 || true
xdotool key Escape
check "Esc closes it" harness_poll 20 box_closed

probe click "Orvane " Quit >/dev/null || true
harness_poll 20 eval '! probe windows "Orvane " >/dev/null 2>&1' || true

echo "time: $((SECONDS - started)) s"
harness_end
