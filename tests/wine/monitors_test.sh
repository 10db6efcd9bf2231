#!/usr/bin/env bash
# The monitors as the program lists them, under Wine on an X server with two
# monitors: Xorg's dummy driver with two outputs (two-monitors.conf), read by
# Wine through XRandR, with no Wine virtual desktop (which always shows one
# monitor). First 1024x768 at (0,0), the primary, and 800x600 right of it;
# then, while the server runs, the second moved left of the primary, then
# below it, then switched off. The per-monitor wallpaper object of Windows 8
# and later is not there: Wine does not register its class.
# harness: own
#
# usage: monitors_test.sh BUILD_NATIVE BUILD_WINDOWS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/harness.sh"

harness_build_folders "$@"
# Xorg's wrapper lets only root start a server without a console.
if [[ $(id -u) != 0 ]]; then
  echo "skipped: Xorg with the dummy driver starts only as root (as CI runs)"
  echo "0 passed, 0 failed"
  exit 0
fi
harness_begin --two-monitors monitors "$@"

# The probe's listing, one "primary=.. x=.. y=.. width=.. height=.. device=.. id=.." line a monitor.
monitors() { harness_run_console "$windows/orvane-probe.exe" Default monitors | tr -d '\r'; }
listing=
# read_listing NAME: reads the listing into $listing and keeps it as NAME.txt.
read_listing() {
  listing=$(monitors) || return 1
  printf '%s\n' "$listing" >"$artifacts/$1.txt"
}
monitor_count() { grep -c . <<<"$listing"; }
# The probe's view through the per-monitor wallpaper object: one id a line, or "unavailable".
monitor_wallpapers() { harness_run_console "$windows/orvane-probe.exe" Default monitor-wallpapers | tr -d '\r'; }
# place N: the Nth monitor's line without its id.
place() { sed -n "${1}p" <<<"$listing" | sed 's/ id=.*//'; }
id_of() { sed -n "${1}p" <<<"$listing" | sed -n 's/.* id=//p'; }
# has_places LINE...: the monitors of the listing are at exactly these places.
has_places() {
  local expected actual
  expected=$(printf '%s\n' "$@")
  actual=$(for n in $(seq "$(monitor_count)"); do place "$n"; done)
  [[ $actual == "$expected" ]]
}
# shows_layout NAME LINE...: the listing, read again, has exactly these
# places; Wine takes a moment to see the X server's change.
shows_layout() {
  local name=$1
  shift
  read_listing "$name" && has_places "$@"
}
is_interface_path() { [[ $1 == '\\?\DISPLAY#'* ]]; }

primary='primary=1 x=0 y=0 width=1024 height=768 device=\\.\DISPLAY1'

# --- Side by side, as the server starts -------------------------------------------

check "the probe lists the monitors" read_listing 1-side-by-side
echo "$listing"
check "two monitors" eval '(($(monitor_count) == 2))'
check "the primary comes first: 1024x768 at (0,0), \\\\.\\DISPLAY1" eval '[[ $(place 1) == "$primary" ]]'
check "then 800x600 at (1024,0), \\\\.\\DISPLAY2" \
  eval '[[ $(place 2) == "primary=0 x=1024 y=0 width=800 height=600 device=\\\\.\\DISPLAY2" ]]'
first_id=$(id_of 1)
second_id=$(id_of 2)
check "the primary's id is a monitor interface path" is_interface_path "$first_id"
check "the second's id is a monitor interface path" is_interface_path "$second_id"
check "the ids differ" eval '[[ $first_id != "$second_id" ]]'
# Wine does not register the class, so the program takes its other route.
check "the probe asks the per-monitor wallpaper object" eval 'monitor_wallpapers >"$artifacts/1-monitor-wallpapers.txt"'
cat "$artifacts/1-monitor-wallpapers.txt"
check "the per-monitor wallpaper object is unavailable" \
  eval '[[ $(<"$artifacts/1-monitor-wallpapers.txt") == unavailable ]]'

# --- The second monitor left of the primary ---------------------------------------

# X has no negative positions: the primary moves right instead, and Windows
# coordinates keep the primary's corner at (0,0).
check "xrandr puts the second monitor left of the primary" \
  xrandr --output DUMMY0 --pos 800x0 --output DUMMY1 --pos 0x0
check "the second monitor is at (-800,0), the primary still at (0,0)" harness_poll 20 shows_layout 2-left \
  "$primary" 'primary=0 x=-800 y=0 width=800 height=600 device=\\.\DISPLAY2'
cat "$artifacts/2-left.txt"
check "the ids stay the same" eval '[[ $(id_of 1) == "$first_id" && $(id_of 2) == "$second_id" ]]'

# --- Below the primary -------------------------------------------------------------

check "xrandr puts the second monitor below the primary" \
  xrandr --fb 1024x1368 --output DUMMY0 --pos 0x0 --output DUMMY1 --pos 0x768
check "the second monitor is at (0,768)" harness_poll 20 shows_layout 3-below \
  "$primary" 'primary=0 x=0 y=768 width=800 height=600 device=\\.\DISPLAY2'

# --- The second monitor switched off --------------------------------------------------

check "xrandr switches the second monitor off" xrandr --output DUMMY1 --off
check "the primary alone is listed" harness_poll 20 shows_layout 4-off "$primary"

harness_end
