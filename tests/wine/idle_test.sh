#!/usr/bin/env bash
# A program left alone costs nothing: the real program under Wine as a
# standard user, started with a folder of three pictures beside Wine's own
# notepad, takes for a minute no more CPU time than notepad does (but 5 ms a
# second), starts no thread and never lists its folder. Then a picture
# moved into the folder gives one rescan and appears in the tray menu, and
# 200 pictures copied in at once give at most two rescans.
# The folder's listings are seen through inotify, reading a directory being
# an access of it; the program lists the folder once a rescan.
# harness: own
#
# usage: idle_test.sh BUILD_NATIVE BUILD_WINDOWS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/harness.sh"

harness_begin --standard-user idle "$@"

pictures=$HARNESS_PICTURES
later=$HARNESS_DIR/later
mkdir -p "$later/many"
for colour in red green blue; do convert -size 800x600 "xc:$colour" "$pictures/$colour.jpg"; done
convert -size 800x600 xc:yellow "$later/yellow.jpg"
for i in $(seq 1 200); do cp "$later/yellow.jpg" "$later/many/many-$i.jpg"; done
fixed_items=13 # the tray menu's commands after the pictures
wine reg add "$settings" /v ImagesDir /t REG_SZ /d "$HARNESS_PICTURES_WIN" /f >/dev/null 2>&1

events=$HARNESS_DIR/folder-events.log
inotifywait -m --format '%e|%f' -e open,access,close_nowrite "$pictures" >"$events" 2>"$HARNESS_DIR/inotifywait.log" &
watcher=$!
harness_poll 15 grep -q 'Watches established' "$HARNESS_DIR/inotifywait.log" || harness_die "inotifywait did not start"

# listings_since LINE: the folder's listings in the events after that line.
# A listing reads the folder until nothing is left, one access or, when the
# events were read in between, a few in a row.
listings_since() {
  tail -n "+$(($1 + 1))" "$events" | awk -F'|' '
    $2 == "" && $1 ~ /ACCESS/ { if (!reading) listings++; reading = 1; next }
    $2 == "" { reading = 0 }
    END { print listings + 0 }'
}
event_count() { wc -l <"$events"; }
# Quiet: no event on the folder for two seconds.
folder_quiet() {
  local before
  before=$(event_count)
  sleep 2
  (($(event_count) == before))
}
counts() { probe texts "Orvane " | grep -qx "Button	Folder containing the wallpapers ($1)"; }
tasks_of() { ls "/proc/$1/task"; }
cpu_ms() { if [[ -n $1 ]]; then harness_cpu_ms "$1"; else echo 0; fi; }

LANG=en_US.UTF-8 harness_start_desktop orvane "$windows/orvane.exe" >/dev/null
check "the program starts and shows its tray icon" harness_poll 60 harness_locate_tray_icon
check "the group box counts the three pictures" harness_poll 30 counts 3
harness_start_desktop orvane notepad >/dev/null
check "notepad starts on the same desktop" harness_poll 60 eval 'harness_window_id Notepad >/dev/null'
program=$(harness_wine_pid orvane.exe) || harness_die "no process of orvane.exe"
notepad=$(harness_wine_pid 'notepad*') || harness_die "no process of notepad"
server=$(harness_wine_pid 'wineserver*' || true)
xdotool mousemove 100 100
sleep 5 # both settle after their start

# --- A minute alone ------------------------------------------------------------

# Threads are seen by their tasks, ten times a second: one that lives less
# than that may slip through, but a program that keeps starting them does not.
declare -A threads_before=() threads_seen=()
for task in $(tasks_of "$program"); do threads_before[$task]=1; done
mark=$(event_count)
program_started=$(harness_cpu_ms "$program")
notepad_started=$(harness_cpu_ms "$notepad")
server_started=$(cpu_ms "$server")
ends=$((SECONDS + 60))
while ((SECONDS < ends)); do
  for task in $(tasks_of "$program"); do threads_seen[$task]=1; done
  sleep 0.1
done
program_total=$(($(harness_cpu_ms "$program") - program_started))
notepad_total=$(($(harness_cpu_ms "$notepad") - notepad_started))
server_total=$(($(cpu_ms "$server") - server_started))
new_threads=0
for task in "${!threads_seen[@]}"; do [[ -n ${threads_before[$task]:-} ]] || new_threads=$((new_threads + 1)); done
idle_listings=$(listings_since "$mark")
echo "in 60 s alone, CPU ms a second: orvane.exe $((program_total / 60)), notepad $((notepad_total / 60))," \
  "wineserver $((server_total / 60)) (in all: $program_total, $notepad_total, $server_total ms);" \
  "$new_threads threads started (of $(tasks_of "$program" | wc -l) now), $idle_listings listings of the folder"
check "left alone, the program takes at most notepad's CPU time and 5 ms a second" \
  eval '((program_total <= notepad_total + 5 * 60))'
check "it starts no thread" eval '((new_threads == 0))'
check "it does not list its folder" eval '((idle_listings == 0))'

# --- Changes of the folder ---------------------------------------------------

# As a browser's finished download does, the picture arrives whole by a
# rename: one change of the folder.
mark=$(event_count)
mv "$later/yellow.jpg" "$pictures/"
check "a picture moved into the folder is counted" harness_poll 30 counts 4
harness_poll 30 folder_quiet || true
rescans=$(listings_since "$mark")
echo "rescans after one picture: $rescans"
check "one picture gives exactly one rescan" eval '((rescans == 1))'
check "the tray menu opens" open_menu 1-menu-with-yellow
check "the tray menu lists the four pictures" eval '((${#item_top[@]} == 4 + fixed_items))'
close_menu_outside || true

mark=$(event_count)
cp "$later/many/"*.jpg "$pictures/"
check "200 pictures copied in are counted" harness_poll 60 counts 204
harness_poll 30 folder_quiet || true
rescans=$(listings_since "$mark")
echo "rescans after 200 pictures copied in: $rescans"
check "200 pictures copied in at once give at most two rescans" eval '((rescans <= 2))'

probe click "Orvane " Quit >/dev/null 2>&1 || true
check "Quit ends the program" harness_poll 20 eval '! harness_process_running "$program"'
kill "$watcher" 2>/dev/null || true

harness_end
