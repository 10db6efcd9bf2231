#!/usr/bin/env bash
# The program as a good citizen of the session, on the real program under
# Wine as a standard user: a copy of another account (or an older build)
# holding its own single-instance mutex does not stop the start; a
# temporary wallpaper file left by a process ended mid-write is removed at
# start; WM_ENDSESSION for a cancelled shutdown changes nothing, for a real
# end of session prepares the next wallpaper and writes the start-up entry
# without a box; "Change the wallpaper at startup" unchecked then Quit
# removes the start-up entry; the prepared wallpaper is shown at the next
# start; an installer's ENDSESSION_CLOSEAPP ends the program cleanly, and
# its quit request ends it with the tray menu or the hot key dialog open.
# harness: own
#
# usage: session_end_test.sh BUILD_NATIVE BUILD_WINDOWS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/harness.sh"

harness_begin --standard-user session-end "$@"

user_run='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
machine_run='HKLM\Software\Microsoft\Windows\CurrentVersion\Run'
pictures=$HARNESS_PICTURES
wallpaper=$HARNESS_WALLPAPER
run_entry() { harness_reg_value "$user_run" Orvane || harness_reg_value "$machine_run" Orvane; }

convert -size 800x600 xc:'#d02020' -fill white -draw 'circle 400,300 400,150' "$pictures/red.jpg"
convert -size 800x600 xc:'#20b020' -fill black -draw 'rectangle 200,150 600,450' "$pictures/green.jpg"
convert -size 800x600 xc:'#2040d0' -fill yellow -draw 'polygon 400,100 650,500 150,500' "$pictures/blue.jpg"
wine reg add "$settings" /v ImagesDir /t REG_SZ /d "$HARNESS_PICTURES_WIN" /f >/dev/null 2>&1

# Left by a process ended while it wrote the wallpaper, and a file of the
# user's that only looks like one.
mkdir -p "$(dirname "$wallpaper")"
head -c 5000 /dev/urandom >"$wallpaper.tmp4711"
head -c 100 /dev/urandom >"$wallpaper.tmpx"
chown -R "$HARNESS_WINE_USER" "$(dirname "$wallpaper")" 2>/dev/null || true

# The single-instance mutex of the name every account shared before, and
# that of another account in this session.
hold_mutex() { harness_run_console "$windows/orvane-probe.exe" - hold-mutex "$1" 120; }
hold_mutex 'Local\Brenhault.Orvane.SingleInstance' >"$HARNESS_DIR/mutex-1.log" &
hold_mutex 'Local\Brenhault.Orvane.SingleInstance.S-1-5-21-1-2-3-1001' >"$HARNESS_DIR/mutex-2.log" &
check "the other copies' mutexes are held" harness_poll 20 eval \
  'grep -q held "$HARNESS_DIR/mutex-1.log" && grep -q held "$HARNESS_DIR/mutex-2.log"'

# --- Start -------------------------------------------------------------------

LANG=en_US.UTF-8 harness_start_desktop orvane "$windows/orvane.exe" >/dev/null
check "the program starts beside another account's copy" harness_poll 30 program_running
check "the leftover temporary file is removed at start" harness_poll 10 eval '[[ ! -e $wallpaper.tmp4711 ]]'
check "a file of another name is kept" test -e "$wallpaper.tmpx"
# Found before the first wallpaper, which Wine paints over the task bar; it
# stays there for the later starts.
check "the tray icon is found in the task bar" harness_poll 30 harness_locate_tray_icon
# Keys go to the window under the pointer: the virtual desktop.
harness_focus_desktop || true
xdotool mousemove 600 400
xdotool key F8
check "F8 makes a wallpaper" harness_poll 30 eval '[[ $(wallpaper_id) != none ]] && setting ImagePath >/dev/null'
before=$(wallpaper_id)
picture=$(setting ImagePath || true)

# --- A cancelled shutdown -------------------------------------------------------

probe end-session 0 0 >/dev/null
sleep 2
check "a cancelled shutdown leaves the wallpaper file as it is" eval '[[ $(wallpaper_id) == "$before" ]]'
check "a cancelled shutdown leaves the picture as it is" eval '[[ $(setting ImagePath) == "$picture" ]]'
check "a cancelled shutdown prepares nothing" eval '! setting WallpaperForNextSession >/dev/null'
check "a cancelled shutdown writes no start-up entry" eval '! run_entry >/dev/null'

# --- The session ends ------------------------------------------------------------

probe end-session 1 0 >/dev/null
check "the end of the session prepares a new wallpaper file" harness_poll 15 eval '[[ $(wallpaper_id) != "$before" ]]'
check "the end of the session notes it for the next start" harness_poll 5 eval '[[ $(setting WallpaperForNextSession) == 0x1 ]]'
check "the end of the session writes the start-up entry" harness_poll 5 eval 'run_entry | grep -qi "orvane.exe"'
check "the end of the session shows no box" no_error_box
harness_screenshot "$artifacts/1-after-end-session.png"

# --- The option off, then Quit ------------------------------------------------

probe click "Orvane " "Change the wallpaper at startup" >/dev/null
check "the option is stored off" harness_poll 10 eval '[[ $(setting CheckBoxChangeAtStartup) == 0x0 ]]'
probe click "Orvane " Quit >/dev/null || true
check "Quit ends the program" harness_poll 20 eval '! program_running'
check "the start-up entry is gone after Quit with the option off" eval '! run_entry >/dev/null'

# --- The next start shows the prepared wallpaper, once ----------------------------

LANG=en_US.UTF-8 harness_start_desktop orvane "$windows/orvane.exe" >/dev/null
check "the program starts again" harness_poll 30 program_running
check "the prepared wallpaper's note is taken at start" harness_poll 10 eval '! setting WallpaperForNextSession >/dev/null'
check "the desktop names our file" eval '[[ $(harness_reg_value "$desktop_key" WallPaper) == "$HARNESS_WALLPAPER_WIN" ]]'

# --- An installer's quit request, the tray menu or a box open ------------------

# The menu and a box run loops of their own; the quit request closes them
# and ends the program as Quit does.
hot_keys_item=5 # Hot keys..., Setup..., Help, About Orvane, Quit
hot_keys_dialog_open() { probe windows "Hot keys" | grep -q '^visible'; }
open_hot_keys_dialog() {
  open_menu "$1" || return 1
  ((${#item_top[@]} > hot_keys_item)) || return 1
  click_menu_item $((${#item_top[@]} - hot_keys_item))
  harness_poll 10 hot_keys_dialog_open
}
# quit_request_ends WHAT: the quit request, sent while WHAT is open, ends the
# program; the time it took after the request was answered is noted.
quit_request_ends() {
  local answered
  probe quit-request >/dev/null || return 1
  answered=$(now_ms)
  harness_poll 10 eval '! program_running' || return 1
  echo "the program ended $(($(now_ms) - answered)) ms after the quit request, $1 open"
}

check "the tray menu opens" open_menu 2-menu-before-quit
check "the quit request ends the program with its tray menu open" quit_request_ends "the tray menu"
check "the tray menu is gone with it" eval '! find_menu'

LANG=en_US.UTF-8 harness_start_desktop orvane "$windows/orvane.exe" >/dev/null
check "the program starts again for the hot key dialog" harness_poll 30 program_running
# A rescan of the folder while the menu is open drops the click: once more then.
check "the tray menu opens the hot key dialog" eval \
  'open_hot_keys_dialog 3-menu-hot-keys || open_hot_keys_dialog 3-menu-hot-keys-again'
harness_screenshot "$artifacts/3-hot-keys-before-quit.png"
check "the quit request ends the program with the hot key dialog open" quit_request_ends "the hot key dialog"
check "the dialog is gone with it" eval '! probe windows "Hot keys" >/dev/null 2>&1'

LANG=en_US.UTF-8 harness_start_desktop orvane "$windows/orvane.exe" >/dev/null
check "the program starts once more" harness_poll 30 program_running

# Where the common controls have no task dialog, a question is a message box
# with Yes and No, which ignores a cancel: the quit request's cancel must
# answer No there as well, or the box would hold the program up.
check "a Yes/No message box ends as No on the quit request's cancel" eval \
  '[[ $(harness_run_console "$windows/orvane-question-probe.exe" 20 | tr -d "\\r") == no ]]'

# --- An installer closes the program alone -------------------------------------

probe end-session 1 1 >/dev/null || true
check "ENDSESSION_CLOSEAPP ends the program" harness_poll 20 eval '! program_running'
check "and prepares no wallpaper" eval '! setting WallpaperForNextSession >/dev/null'

harness_end
