#!/usr/bin/env bash
# Each monitor its own picture, on the real program under Wine on an X
# server of two monitors (Xorg's dummy driver, two-monitors.conf): 1024x768
# at (0,0), the primary, and 800x600 right of it. Wine cannot create the
# per-monitor wallpaper object, so the program writes one file spanning
# both monitors, each monitor's area composed at that monitor's size. The
# test compares that file byte for byte with what orvane-compose --monitors
# makes of the pictures the program names for the monitors, and each area
# with its picture composed for that monitor alone. Then the second monitor
# goes (the ordinary wallpaper of the primary's picture) and comes back;
# last, with "SamePictureOnEveryMonitor" set before a start, F8 puts one
# picture on both. Wine runs as a standard user. Without a virtual desktop
# Wine paints no desktop, so the wallpaper file and the desktop's values
# are what the test looks at.
# harness: own
#
# usage: two_monitor_program_test.sh BUILD_NATIVE BUILD_WINDOWS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/harness.sh"
source "$here/fixtures.sh"

harness_build_folders "$@"
# Xorg's wrapper lets only root start a server without a console.
if [[ $(id -u) != 0 ]]; then
  echo "skipped: Xorg with the dummy driver starts only as root (as CI runs)"
  echo "0 passed, 0 failed"
  exit 0
fi
harness_begin --standard-user --two-monitors two-monitor-program "$@"

pictures=$HARNESS_PICTURES
wallpaper=$HARNESS_WALLPAPER

# The probe on the X server's own desktop, which Wine calls "Default".
probe() { harness_run_console "$windows/orvane-probe.exe" Default "$@" | tr -d '\r'; }
keep_wallpaper() { convert "$wallpaper" "$artifacts/$1.png" 2>/dev/null || true; }

# --- The monitors as Windows lists them ---------------------------------------------

# Fills one entry a monitor, the primary first: monitor_place ("WxH+X+Y")
# and monitor_id; box_place is the rectangle around them all.
monitor_place=()
monitor_id=()
box_place=
read_monitors() {
  local listing line
  listing=$(probe monitors) || return 1
  printf '%s\n' "$listing" >"$artifacts/monitors-$1.txt"
  monitor_place=()
  monitor_id=()
  while read -r line; do
    [[ $line =~ x=(-?[0-9]+)\ y=(-?[0-9]+)\ width=([0-9]+)\ height=([0-9]+)\ .*\ id=(.*)$ ]] || return 1
    monitor_place+=("${BASH_REMATCH[3]}x${BASH_REMATCH[4]}+${BASH_REMATCH[1]}+${BASH_REMATCH[2]}")
    monitor_id+=("${BASH_REMATCH[5]}")
  done <<<"$listing"
  box_place=$("$HARNESS_PYTHON" -c '
import sys
areas = [[int(n) for n in a.replace("x", " ").replace("+", " ").split()] for a in sys.argv[1:]]
left, top = min(a[2] for a in areas), min(a[3] for a in areas)
right, bottom = max(a[2] + a[0] for a in areas), max(a[3] + a[1] for a in areas)
print(f"{right - left}x{bottom - top}+{left}+{top}")' "${monitor_place[@]}")
}
# shows_monitors COUNT NAME: Wine lists COUNT monitors (it takes a moment
# to see a change made in the X server).
shows_monitors() { read_monitors "$2" && ((${#monitor_place[@]} == $1)); }
monitors_argument() { local IFS=,; echo "${monitor_place[*]}"; }

# --- What the program stored for each monitor --------------------------------------

# The "MonitorPictures" setting holds a line a monitor: id, x, y, width,
# height, picture and the monitor's own file it was given ("" when the span
# file was: Wine has no per-monitor object), separated by tabs. "wine reg query" shows such a value
# over several lines; its export writes a line break as \n. Exit status 3
# when the value is not there.
export_win="C:\\users\\$HARNESS_WINE_USER\\orvane-settings.reg"
export_file=$WINEPREFIX/drive_c/users/$HARNESS_WINE_USER/orvane-settings.reg
stored_monitor_pictures() {
  rm -f "$export_file"
  wine reg export "$settings" "$export_win" /y >/dev/null 2>&1 || return 1
  "$HARNESS_PYTHON" -c '
import re, sys
text = open(sys.argv[1], encoding="utf-16").read()
found = re.search(r"^\"MonitorPictures\"=\"((?:[^\"\\]|\\.)*)\"$", text, re.M)
if not found:
    sys.exit(3)
escapes = {"\\": "\\", "\"": "\"", "n": "\n", "r": "\r", "0": "\0"}
sys.stdout.write(re.sub(r"\\(.)", lambda e: escapes.get(e.group(1), e.group(0)), found.group(1)))' "$export_file"
}

# Fills one entry a stored line: stored_id, stored_place ("WxH+X+Y") and
# stored_picture (the picture's name in the Pictures folder, or its whole
# Windows path when it lies elsewhere) and stored_file.
stored_id=()
stored_place=()
stored_picture=()
stored_file=()
read_stored() {
  local text id x y width height picture file
  text=$(stored_monitor_pictures) || return 1
  stored_id=()
  stored_place=()
  stored_picture=()
  stored_file=()
  while IFS=$'\t' read -r id x y width height picture file; do
    [[ -n $id ]] || continue
    stored_id+=("$id")
    stored_place+=("${width}x${height}+$x+$y")
    stored_picture+=("${picture#"$HARNESS_PICTURES_WIN\\"}")
    stored_file+=("$file")
  done <<<"$text"
}
monitor_pictures_removed() { local status=0; stored_monitor_pictures >/dev/null || status=$?; ((status == 3)); }
stored_paths() { local name; for name in "${stored_picture[@]}"; do printf '%s\n' "$pictures/$name"; done; }

# Succeeds when the stored lines name the listed monitors, in their order, by
# their ids and rectangles, each with a picture of the Pictures folder.
stored_for_listed_monitors() {
  ((${#stored_id[@]} == ${#monitor_id[@]})) || return 1
  local i
  for i in "${!monitor_id[@]}"; do
    [[ ${stored_id[$i]} == "${monitor_id[$i]}" && ${stored_place[$i]} == "${monitor_place[$i]}" ]] || return 1
    [[ -f $pictures/${stored_picture[$i]} && -z ${stored_file[$i]} ]] || return 1
  done
}

# The span file is what orvane-compose --monitors makes of the stored
# pictures, with the program's first-start options; read afresh, since the
# program stores the pictures just after it has renamed the file into place.
span_is_compose_output() {
  read_stored && stored_for_listed_monitors || return 1
  local paths
  mapfile -t paths < <(stored_paths)
  "$native/orvane-compose" "${paths[@]}" "$HARNESS_DIR/expected-span.bmp" \
    --monitors "$(monitors_argument)" >/dev/null &&
    cmp -s "$wallpaper" "$HARNESS_DIR/expected-span.bmp"
}

# monitor_area_shows N: the Nth monitor's area of the span file holds its
# picture as orvane-compose makes it for that monitor alone (--screen of its
# size), centred in the area as the desktop centres a wallpaper, black
# around it.
monitor_area_shows() {
  local place=${monitor_place[$1]} size x y box_x box_y
  size=${place%%+*}
  IFS=+ read -r _ x y <<<"$place"
  IFS=+ read -r _ box_x box_y <<<"$box_place"
  "$native/orvane-compose" "$pictures/${stored_picture[$1]}" "$HARNESS_DIR/expected-monitor.bmp" \
    --screen "$size" >/dev/null &&
    "$HARNESS_PYTHON" "$FIXTURES_BMP_TOOL" holds "$wallpaper" "$size+$((x - box_x))+$((y - box_y))" \
      "$HARNESS_DIR/expected-monitor.bmp"
}

# The one-monitor wallpaper: orvane-compose --screen of the picture.
wallpaper_is_screen_output() {
  "$native/orvane-compose" "$pictures/$1" "$HARNESS_DIR/expected-screen.bmp" --screen "$2" >/dev/null &&
    cmp -s "$wallpaper" "$HARNESS_DIR/expected-screen.bmp"
}

# check_span: the cases of a wallpaper spanning the listed monitors, once
# the change has written it.
check_span() {
  check "the wallpaper file spans the monitors ($box_place)" eval '[[ $(wallpaper_size) == "${box_place%%+*}" ]]'
  check "it is what orvane-compose --monitors makes of the pictures MonitorPictures names" \
    harness_poll 15 span_is_compose_output
  echo "MonitorPictures: ${stored_picture[*]}"
  local i
  for i in "${!monitor_place[@]}"; do
    check "the area of monitor $((i + 1)) (${monitor_place[$i]}) holds ${stored_picture[$i]:-its picture} composed at its size" \
      monitor_area_shows "$i"
  done
  check "WallPaper names the file" harness_poll 10 desktop_value_is WallPaper "$HARNESS_WALLPAPER_WIN"
  check "WallpaperStyle is 22: one picture across the monitors" harness_poll 10 desktop_value_is WallpaperStyle 22
  check "TileWallPaper is 0" desktop_value_is TileWallPaper 0
  check "ImagePath is the primary's picture" \
    harness_poll 10 eval '[[ $(setting ImagePath) == "$HARNESS_PICTURES_WIN\\${stored_picture[0]}" ]]'
  check "no error box" no_error_box
}

# --- Starting the program and F8 ---------------------------------------------------------

program_pid=
start_program() {
  LANG=en_US.UTF-8 wine "$windows/orvane.exe" </dev/null >>"$HARNESS_DIR/orvane.log" 2>&1 &
  program_pid=$!
}

# A hot key reaches the program through whichever Wine window has the X
# focus. With no virtual desktop and no window manager the one always there
# is Wine's own system tray window, its stand-in for a notification area.
# press_f8 BEFORE: gives that window the focus, presses F8 and waits a
# moment for the wallpaper file to be replaced.
press_f8() {
  local tray
  tray=$(harness_window_id '^Wine System Tray$') || return 1
  timeout 5 xdotool windowfocus --sync "$tray" >/dev/null 2>&1 || true
  xdotool key F8
  harness_poll 3 wallpaper_replaced "$1"
}

# Windows tells every top-level window that the display changed once a
# monitor has come or gone; Wine 8 does so for a change made through
# ChangeDisplaySettings but not for one made in the X server, so the probe
# sends the message once Wine lists the new monitors.
tell_display_changed() { probe display-changed >>"$artifacts/display-changed.txt"; }

# Four pictures of different shapes and kinds, each another view of the
# fixtures' master picture. With the first-start options (larger pictures
# shrunk, smaller ones enlarged, no borders) every wallpaper is cut off or
# bordered by an odd number of pixels on either monitor, so that a half
# rounded the wrong way shows: wide.jpg is cut 337 pixels narrower on the
# primary and 263 on the second, turned.png 593 and 463 lower, mirrored.bmp
# 27 and 21 lower; negative.jpg, as wide as the primary, is not resized
# there and leaves 265 rows black (132 above it, 133 below), and is cut 421
# pixels narrower on the second.
fixtures_master_picture "$HARNESS_DIR/master.png"
convert "$HARNESS_DIR/master.png" -resize '640x361!' -quality 90 "$pictures/wide.jpg"
convert "$HARNESS_DIR/master.png" -rotate 90 -resize '361x480!' "$pictures/turned.png"
convert "$HARNESS_DIR/master.png" -flop -resize '901x700!' -type TrueColor BMP3:"$pictures/mirrored.bmp"
convert "$HARNESS_DIR/master.png" -negate -resize '1024x503!' -quality 90 "$pictures/negative.jpg"

# --- Two monitors: F8 gives each its own picture -------------------------------------------

check "Wine lists the two monitors" shows_monitors 2 1-start
check "the primary, 1024x768 at (0,0), then 800x600 at (1024,0)" \
  eval '[[ ${monitor_place[*]} == "1024x768+0+0 800x600+1024+0" ]]'

start_program
check "the program starts" harness_poll 30 eval 'setting CheckBoxChangeOnTimer >/dev/null'
check "first start takes the user's Pictures folder" eval '[[ $(setting ImagesDir) == "$HARNESS_PICTURES_WIN" ]]'
harness_poll 10 eval '[[ $(window_state) == visible ]]' || true
harness_screenshot "$artifacts/1-first-start.png" || true
probe click "Orvane " Minimize >/dev/null || true
check "its window goes to the tray" harness_poll 10 eval '[[ $(window_state) == hidden ]]'

check "F8 writes the wallpaper" harness_poll 30 press_f8 none
keep_wallpaper 1-two-monitors
check_span
check "the two monitors show different pictures" eval '[[ ${stored_picture[0]} != "${stored_picture[1]:-}" ]]'

# --- The second monitor goes ---------------------------------------------------------------

primary_picture=${stored_picture[0]:-}
before=$(wallpaper_id)
check "xrandr switches the second monitor off" xrandr --output DUMMY1 --off
check "Wine lists the primary alone" harness_poll 20 shows_monitors 1 2-one-monitor
check "the display change is announced" tell_display_changed
check "once the display has settled the wallpaper is written again" harness_poll 20 wallpaper_replaced "$before"
keep_wallpaper 2-one-monitor
check "it is the one-monitor wallpaper of the primary's picture ($primary_picture)" \
  harness_poll 10 wallpaper_is_screen_output "$primary_picture" 1024x768
check "WallpaperStyle is 0" harness_poll 10 desktop_value_is WallpaperStyle 0
check "TileWallPaper is 0: centred" desktop_value_is TileWallPaper 0
check "WallPaper still names the file" desktop_value_is WallPaper "$HARNESS_WALLPAPER_WIN"
check "MonitorPictures is removed" harness_poll 10 monitor_pictures_removed
check "ImagePath stays the primary's picture" eval '[[ $(setting ImagePath) == "$HARNESS_PICTURES_WIN\\$primary_picture" ]]'
check "no error box" no_error_box

# --- The second monitor comes back -------------------------------------------------------------

before=$(wallpaper_id)
check "xrandr puts the second monitor back right of the primary" \
  xrandr --output DUMMY1 --mode 800x600 --pos 1024x0
check "Wine lists both monitors again" harness_poll 20 shows_monitors 2 3-back
check "the display change is announced" tell_display_changed
check "once the display has settled the wallpaper spans both again" harness_poll 20 wallpaper_replaced "$before"
keep_wallpaper 3-second-monitor-back
check_span
check "the primary keeps its picture" eval '[[ ${stored_picture[0]} == "$primary_picture" ]]'
check "the second monitor gets another" eval '[[ ${stored_picture[1]:-} != "$primary_picture" ]]'

# --- One picture on every monitor ---------------------------------------------------------------

probe click "Orvane " Quit >/dev/null || true
check "Quit ends the program" harness_wait_for_exit "$program_pid" 20
wine reg add "$settings" /v SamePictureOnEveryMonitor /t REG_DWORD /d 1 /f >/dev/null 2>&1
check "SamePictureOnEveryMonitor is 1" eval '[[ $(setting SamePictureOnEveryMonitor) == 0x1 ]]'
start_program
check "the program starts again, in the tray" harness_poll 30 eval '[[ $(window_state) == hidden ]]'
before=$(wallpaper_id)
check "F8 writes the wallpaper" harness_poll 30 press_f8 "$before"
keep_wallpaper 4-same-picture
check_span
check "both monitors show the same picture" eval '[[ -n ${stored_picture[0]:-} && ${stored_picture[0]} == "${stored_picture[1]:-}" ]]'

probe click "Orvane " Quit >/dev/null || true
check "Quit ends the program" harness_wait_for_exit "$program_pid" 20

harness_end
