#!/usr/bin/env bash
# The desktop icon labels under Wine, which has no desktop icons: a stand-in
# program builds the windows Explorer shows them in (a "Progman" holding
# "SHELLDLL_DefView" and a list view titled "FolderView"; then the view in a
# top-level "WorkerW"; then windows that never answer), and the colours the
# program gives the list view are read back.
# harness: own
#
# usage: desktop_labels_test.sh BUILD_NATIVE BUILD_WINDOWS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/harness.sh"

harness_begin desktop-labels "$@"

# A dark picture: white label text, and its own colour for the desktop.
convert -size 800x600 xc:'#102040' "$HARNESS_PICTURES/dark.jpg"
wine reg add "$settings" /v ImagesDir /t REG_SZ /d "$HARNESS_PICTURES_WIN" /f >/dev/null 2>&1

standin_pid=
start_standin() {
  local mode=$1
  stop_standin
  standin_pid=$(harness_start_desktop orvane "$windows/orvane-desktop-standin.exe" "$mode")
  if [[ $mode == hung ]]; then
    sleep 2
  else
    harness_poll 20 eval 'probe labels >/dev/null 2>&1'
  fi
}
stop_standin() {
  [[ -n $standin_pid ]] || return 0
  wine taskkill /f /im orvane-desktop-standin.exe >/dev/null 2>&1 || true
  harness_wait_for_exit "$standin_pid" 10 || true
  standin_pid=
}

# labels_are TEXT BACKGROUND: the list view's colours, 0x00BBGGRR in hex.
labels_are() {
  local text background desktop
  read -r text background desktop < <(probe labels) || return 1
  [[ $text == "$1" && $background == "$2" ]]
}
desktop_colour_is() {
  local text background desktop
  read -r text background desktop < <(probe labels) || return 1
  [[ $desktop == "$1" ]]
}

# change_by_f8: one change by the hot key; prints the tenths of a second it
# took, from the key to "ImagePath" stored, which comes after the labels.
change_by_f8() {
  local before started
  before=$(wallpaper_id)
  wine reg delete "$settings" /v ImagePath /f >/dev/null 2>&1 || true
  started=$(date +%s%N)
  xdotool mousemove 100 100 key F8
  harness_poll 30 eval 'setting ImagePath >/dev/null' || return 1
  wallpaper_replaced "$before" || return 1
  echo $((($(date +%s%N) - started) / 100000000))
}

LANG=en_US.UTF-8 harness_start_desktop orvane "$windows/orvane.exe" >/dev/null
check "the program starts" harness_poll 30 eval 'probe windows "Orvane " | grep -q "^hidden"'

# --- Progman > SHELLDLL_DefView > FolderView -------------------------------------

start_standin progman
check "the stand-in's list view starts with its own colours" eval '! labels_are 00FFFFFF FFFFFFFF'
baseline=$(change_by_f8 || echo fail)
echo "a change with the stand-in answering: ${baseline}/10 s"
check "F8 changes the wallpaper" test "$baseline" != fail
check "the text is white over a dark picture" test "$(setting IconTextColor)" = 0xffffff
check "transparent mode: the labels get the text colour and no background" harness_poll 5 labels_are 00FFFFFF FFFFFFFF

# Something else colours the labels: the one-second timer puts them back.
probe click "Orvane " "Adaptive color" >/dev/null
background=$(printf '%08X' "$(setting IconBackgroundColor)")
check "adaptive mode: the desktop takes the picture's colour ($background)" harness_poll 5 desktop_colour_is "$background"
probe click "Orvane " Transparent >/dev/null
check "transparent again: the labels are transparent at once" harness_poll 3 labels_are 00FFFFFF FFFFFFFF

# --- WorkerW > SHELLDLL_DefView > FolderView --------------------------------------

start_standin workerw
check "the view under a WorkerW is found by the label timer" harness_poll 5 labels_are 00FFFFFF FFFFFFFF
check "and by a change" eval '[[ $(change_by_f8 || echo fail) != fail ]] && labels_are 00FFFFFF FFFFFFFF'

# --- A list view that spans a monitor left of the primary one ----------------------

# Explorer's list view covers the virtual screen, which starts at negative
# coordinates when a monitor lies left of the primary one. The stand-in's
# list view reaches as far again left of the screen and notes each paint;
# the labels' repaint must take its whole width, not the primary monitor's
# part alone (from 1024 on, in the list view's coordinates).
stop_standin
paint_log=$HARNESS_DIR/paints.txt
: >"$paint_log"
standin_pid=$(harness_start_desktop orvane "$windows/orvane-desktop-standin.exe" wide "$(harness_win_path "$paint_log")")
check "the wide stand-in shows its list view" harness_poll 20 eval 'probe labels >/dev/null 2>&1 && [[ -s $paint_log ]]'
sleep 1
: >"$paint_log"
# paints_left_of_screen: a paint after the change began left of the screen.
paints_left_of_screen() { awk '$1 < 1024 { found = 1 } END { exit !found }' "$paint_log"; }
check "a change repaints the labels" eval '[[ $(change_by_f8 || echo fail) != fail ]] && harness_poll 5 eval "[[ -s \$paint_log ]]"'
check "the repaint takes the part of the list left of the primary monitor" harness_poll 5 paints_left_of_screen
echo "paints after the change: $(tr '\n' ';' <"$paint_log")"

# --- A stand-in that never answers ------------------------------------------------

# The label timer sends every second. While the windows do not answer (and
# before the system counts them as hung, after five seconds) each message
# waits a bounded time, so the program goes on handling clicks.
start_standin hung
auto() { harness_reg_value "$settings" CheckBoxAuto; }
probe click "Orvane " Auto >/dev/null
check "the program answers a click while the stand-in hangs" harness_poll 3 eval '[[ $(auto) == 0x0 ]]'
probe click "Orvane " Auto >/dev/null
check "and the next one" harness_poll 3 eval '[[ $(auto) == 0x1 ]]'
sleep 4 # the windows now count as hung
hung=$(change_by_f8 || echo fail)
echo "a change with the stand-in hung: ${hung}/10 s"
check "F8 changes the wallpaper while the stand-in hangs" test "$hung" != fail
check "the hung windows cost the change less than a second" eval \
  '[[ $hung != fail && $baseline != fail ]] && ((hung < baseline + 10))'
stop_standin

probe click "Orvane " Quit >/dev/null || true
check "Quit ends the program" harness_poll 20 eval '! probe windows "Orvane " >/dev/null'

harness_end
