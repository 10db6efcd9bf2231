#!/usr/bin/env bash
# The command line of the real program under Wine, as the standard user, in
# a 1024x768 virtual desktop: `orvane.exe /next` changes the running copy's
# wallpaper, `/previous` brings the one before back byte for byte, `/pause`
# and `/resume` switch the automatic change (its stored state and the tray
# icon), `/show` opens the window (kept in English and French as
# window-en.png and window-fr.png, the "Not on battery" box in them),
# `/bogus` and two switches end with code 2 and a line on the standard
# error, `/quit` ends the copy; with none running `/next` starts one that
# changes, and `/quit` does nothing. Each start runs on the program's
# desktop through the probe, which gives back its exit code.
# harness: own
#
# usage: command_line_test.sh BUILD_NATIVE BUILD_WINDOWS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/harness.sh"

harness_begin --standard-user command-line "$@"

program_win=$(harness_win_path "$windows/orvane.exe")

# switch_start SWITCH...: runs orvane.exe with the words on the program's
# desktop; sets `status` to its exit code and `errors` to its standard error.
# Into files, not a pipe: under Wine a copy that it starts keeps the unix
# descriptors of its standard handles, and a pipe would never end.
switch_start() {
  status=0
  harness_run_console "$windows/orvane-probe.exe" orvane run "$program_win" "$@" \
    >"$HARNESS_DIR/switch-out.txt" 2>"$HARNESS_DIR/switch-err.txt" || status=$?
  errors=$(tr -d '\r' <"$HARNESS_DIR/switch-err.txt" | grep -v '^[0-9a-f]*:\(fixme\|err\|warn\)' || true)
  echo "orvane.exe $*: exit $status${errors:+, \"$errors\"}"
}
exits_with() { switch_start "${@:2}"; ((status == $1)); }

copy_running() { harness_wine_pid orvane.exe >/dev/null; }
copy_gone() { ! copy_running; }
window_shown() { [[ $(window_state) == visible ]]; }
window_hidden() { [[ $(window_state) == hidden ]]; }

# shoot_window NAME: the main window, cut from the screen, as NAME.png.
shoot_window() {
  harness_poll 10 locate_window || return 1
  sleep 1 # it paints itself
  harness_screenshot "$HARNESS_DIR/screen.png"
  convert "$HARNESS_DIR/screen.png" -crop "$window_geometry" +repage "$artifacts/$1.png"
}

pictures=$HARNESS_PICTURES
convert -size 800x600 xc:'#d02020' "$pictures/red.bmp"
convert -size 800x600 xc:'#2040d0' "$pictures/blue.bmp"
wine reg add "$settings" /v ImagesDir /t REG_SZ /d "$HARNESS_PICTURES_WIN" /f >/dev/null 2>&1

# --- A copy running ------------------------------------------------------------

LANG=en_US.UTF-8 harness_start_desktop orvane "$windows/orvane.exe" >/dev/null
check "the program starts" harness_poll 30 setting_is CheckBoxChangeOnTimer 0x1
check "its window is there" harness_poll 30 eval '[[ -n $(window_state) ]]'

before=$(wallpaper_id)
check "/next ends with 0" exits_with 0 /next
check "/next changes the wallpaper" harness_poll 30 wallpaper_replaced "$before"
harness_poll 10 eval '[[ -s $HARNESS_WALLPAPER ]]' || true
cp "$HARNESS_WALLPAPER" "$HARNESS_DIR/first.bmp"
before=$(wallpaper_id)
check "-NEXT ends with 0" exits_with 0 -NEXT
check "-NEXT changes the wallpaper again" harness_poll 30 wallpaper_replaced "$before"
check "to another picture" harness_poll 10 eval '! cmp -s "$HARNESS_WALLPAPER" "$HARNESS_DIR/first.bmp"'
check "/previous ends with 0" exits_with 0 /previous
check "/previous brings the first wallpaper back byte for byte" \
  harness_poll 30 cmp -s "$HARNESS_WALLPAPER" "$HARNESS_DIR/first.bmp"

check "/pause ends with 0" exits_with 0 /pause
check "/pause turns the automatic change off" harness_poll 10 setting_is CheckBoxChangeOnTimer 0x0
harness_screenshot "$artifacts/paused.png"
check "/Resume ends with 0" exits_with 0 /Resume
check "/Resume turns it on" harness_poll 10 setting_is CheckBoxChangeOnTimer 0x1

if window_shown; then
  harness_close_window "$(harness_window_id '^Orvane 0')" 10 || true
fi
check "the window is hidden" harness_poll 10 window_hidden
check "/show ends with 0" exits_with 0 /show
check "/show opens the window" harness_poll 10 window_shown
check "the window in English" shoot_window window-en
check "the window has the box \"Not on battery\"" eval 'probe texts "Orvane " | grep -qF "N&ot on battery"'

check "/bogus ends with 2" exits_with 2 /bogus
check "with a line naming it" eval '[[ $errors == *"Unknown switch: /bogus"* ]]'
check "two switches end with 2" exits_with 2 /next /pause
check "/quit ends with 0" exits_with 0 /quit
check "/quit ends the copy" harness_poll 30 copy_gone

# --- No copy running -----------------------------------------------------------

# The desktop ended with its last program: another one holds it now.
harness_start_desktop orvane "$windows/orvane-probe.exe" - keylog 'C:\\keys.txt' 600 >/dev/null
check "the desktop is back" harness_poll 30 eval 'probe windows "Orvane probe" >/dev/null'

check "/quit with no copy ends with 0" exits_with 0 /quit
check "and starts none" eval '! harness_poll 3 copy_running'
before=$(wallpaper_id)
check "/next with no copy ends with 0" eval 'LANG=fr_FR.UTF-8 exits_with 0 /next'
check "it started a copy" harness_poll 10 copy_running
check "that changes the wallpaper" harness_poll 30 wallpaper_replaced "$before"
check "/show of the copy started in French" exits_with 0 /show
check "opens its window" harness_poll 10 window_shown
check "the window in French" shoot_window window-fr
check "the window has the box \"Jamais sur batterie\"" eval 'probe texts "Orvane " | grep -qF "&Jamais sur batterie"'
check "/quit ends it" eval 'exits_with 0 /quit && harness_poll 30 copy_gone'

harness_end
