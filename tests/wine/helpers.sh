# What the tests know of the program under Wine: its settings, its
# wallpaper file, its windows and its tray menu. harness.sh sources it; the
# functions call `probe`, which a test may point at another desktop.

# --- Settings ----------------------------------------------------------------

settings='HKCU\Software\Brenhault\Orvane'

# setting NAME: the data of one of the program's settings; fails when it
# does not exist.
setting() { harness_reg_value "$settings" "$1"; }
setting_is() { [[ $(setting "$1") == "$2" ]]; }

# The desktop's values of the user, the wallpaper's among them.
desktop_key='HKCU\Control Panel\Desktop'
desktop_value_is() { [[ $(harness_reg_value "$desktop_key" "$1") == "$2" ]]; }

# --- The wallpaper file --------------------------------------------------------

# Each change writes a new file and renames it over the wallpaper file, so
# its inode tells one wallpaper from the next.
wallpaper_id() { stat -c %i "$HARNESS_WALLPAPER" 2>/dev/null || echo none; }
# wallpaper_replaced ID: the wallpaper file is there and is no longer the
# file of that wallpaper_id.
wallpaper_replaced() { local now; now=$(wallpaper_id); [[ $now != none && $now != "$1" ]]; }
wallpaper_size() { identify -format '%wx%h' "$HARNESS_WALLPAPER" 2>/dev/null; }

# --- The program's windows ---------------------------------------------------------

# The main window's title is "Orvane" and the version; a message box, an
# error's included, carries the application's title alone.
window_state() { probe windows "Orvane " | awk -F'\t' '$2 ~ /^Orvane 0/ { print $1; exit }'; }
program_running() { probe windows "Orvane " 2>/dev/null | grep -q 'Orvane 0'; }
# program_runs: the window titled with this build's `version` exists.
program_runs() { probe windows "Orvane $version" >/dev/null 2>&1; }
message_box_shown() { probe windows "Orvane" | grep -qx $'visible\tOrvane'; }
no_error_box() { ! message_box_shown; }
# locate_window: sets window_geometry (WxH+X+Y) to the main window's place
# on the screen, frame included.
locate_window() { harness_window_geometry '^Orvane 0'; }
# The tray icon is the last thing at the right of the virtual desktop's
# task bar; a click on it shows the window.
show_window_from_tray() {
  xdotool mousemove 1013 757 click 1
  harness_poll 10 eval 'probe windows "Orvane " | grep -q "^visible"'
}
options_popup_shown() { probe windows "Orvane's options" | grep -q "^visible"; }

# The folder group box's caption, "Folder containing the wallpapers (N)".
caption_count() { probe texts "Orvane " | awk -F'\t' '$1 == "Button" && $2 ~ /^Folder containing/ { print $2 }'; }
caption_counts() { [[ $(caption_count) == "Folder containing the wallpapers ($1)" ]]; }

# --- Files and accounts --------------------------------------------------------

# as_user COMMAND [ARGS...]: runs COMMAND as the account Wine runs as.
as_user() { "${HARNESS_RUN_AS[@]}" "$@"; }
section_names() { x86_64-w64-mingw32-objdump -h "$1" | awk '$1 ~ /^[0-9]+$/ { print $2 }'; }

# --- The tray menu, read from the screen ------------------------------------------
#
# open_menu needs the tray icon's centre (tray_x, tray_y, as
# harness_locate_tray_icon sets them) and `artifacts`, the folder where the
# screenshots of the menu are kept.

# The open popup menu: a visible window of the program without a title.
# Sets menu_x, menu_y, menu_w, menu_h.
find_menu() {
  local window geometry
  for window in $(xdotool search --onlyvisible --classname orvane.exe 2>/dev/null); do
    [[ -z $(xdotool getwindowname "$window" 2>/dev/null) ]] || continue
    geometry=$(xwininfo -id "$window" 2>/dev/null |
      awk -F: '/Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 }
               /Width/ { w = $2 } /Height/ { h = $2 } END { print x + 0, y + 0, w + 0, h + 0 }')
    read -r menu_x menu_y menu_w menu_h <<<"$geometry"
    ((menu_h >= 100)) && return 0
  done
  return 1
}

menu_closed() { ! find_menu; }

# Where the pointer rests between actions: the bare desktop, clear of the
# menu, the task bar and the program's window.
rest_x=100
rest_y=100

# A click outside the menu closes it: the program makes its window the
# foreground one for that. (Keys do not reach the menu here: without a
# window manager X sends them to the window under the pointer, the
# desktop's, and Wine does not pass them on to the menu.)
close_menu_outside() {
  xdotool mousemove "$rest_x" "$rest_y" click 1
  harness_poll 30 menu_closed
}

# row_bands FILE X WIDTH DARKER: the runs of at least three rows of the
# strip X..X+WIDTH of the menu whose mean grey is below DARKER (0..255),
# one "top bottom" per line, relative to the menu's top. Separators and
# borders are one row high and drop out.
row_bands() {
  convert "$1" -crop "$3x$menu_h+$2+$menu_y" +repage -colorspace Gray -scale "1x$menu_h!" -depth 8 txt:- |
    awk -v darker="$4" '
      function grey(hex) { return index("0123456789ABCDEF", substr(hex, 2, 1)) * 16 + index("0123456789ABCDEF", substr(hex, 3, 1)) - 17 }
      NR > 1 {
        split($1, at, /[,:]/)
        for (i = 2; i <= NF; i++) if ($i ~ /^#/) value = grey($i)
        row = at[2]
        if (value < darker) { if (top < 0) top = row; bottom = row }
        else if (top >= 0) { if (bottom - top >= 2) print top, bottom; top = -1 }
      }
      BEGIN { top = -1 }
      END { if (top >= 0 && bottom - top >= 2) print top, bottom }'
}

# read_menu SCREENSHOT: the menu items (item_top, item_bottom: rows of each
# item's text) and the items that carry a mark, a radio bullet or a check
# mark (marked_items, "2" or "3 4"; empty for none). Text starts some 20
# pixels in; the marks, a few rows high, sit left of it (a highlighted item
# would be a taller band there).
read_menu() {
  local top bottom centre i
  item_top=()
  item_bottom=()
  marked_items=
  while read -r top bottom; do
    item_top+=("$top")
    item_bottom+=("$bottom")
  done < <(row_bands "$1" $((menu_x + 18)) 40 250)
  while read -r top bottom; do
    centre=$(((top + bottom) / 2))
    for i in "${!item_top[@]}"; do
      ((centre >= item_top[i] - 3 && centre <= item_bottom[i] + 3)) && marked_items+="${marked_items:+ }$i"
    done
  done < <(row_bands "$1" $((menu_x + 3)) 13 235 | awk '$2 - $1 < 12')
}

# open_menu NAME: right-clicks the tray icon, waits for the menu and reads
# it from a screenshot kept as NAME.png (the whole screen) and NAME-menu.png.
# A menu still open is closed first: Wine may place the menu over the task
# bar, and a right click on the icon would then land on its last item, Quit.
open_menu() {
  if find_menu; then close_menu_outside || return 1; fi
  xdotool mousemove "$tray_x" "$tray_y" click 3
  harness_poll 30 find_menu || return 1
  # Off the icon (its tip hides) and off the menu (no item is highlighted).
  xdotool mousemove "$rest_x" "$rest_y"
  sleep 0.5 # the menu paints itself
  harness_screenshot "$artifacts/$1.png"
  convert "$artifacts/$1.png" -crop "${menu_w}x$menu_h+$menu_x+$menu_y" +repage -scale 300% "$artifacts/$1-menu.png"
  read_menu "$artifacts/$1.png"
  echo "menu at $menu_x,$menu_y ${menu_w}x$menu_h, ${#item_top[@]} items, marks on items: ${marked_items:-none}"
}

click_menu_item() {
  local y=$((menu_y + (item_top[$1] + item_bottom[$1]) / 2))
  xdotool mousemove $((menu_x + 40)) "$y" sleep 0.2 click 1
}

# --- Answers to the probe's pings ----------------------------------------------------

now_ms() { local microseconds=${EPOCHREALTIME/./}; echo $((microseconds / 1000)); }

# ping_fields LINE: the figures of one line of `probe responsive` in
# answers, timeouts, longest_ms, longest_gap_ms, found_at_ms; fails on any
# other line.
ping_fields() {
  [[ $1 =~ ^answers=([0-9]+)\ timeouts=([0-9]+)\ longest_ms=([0-9]+)\ longest_gap_ms=([0-9]+)\ waited_ms=[0-9]+\ found_at_ms=([0-9]+)$ ]] &&
    answers=${BASH_REMATCH[1]} timeouts=${BASH_REMATCH[2]} longest_ms=${BASH_REMATCH[3]} \
      longest_gap_ms=${BASH_REMATCH[4]} found_at_ms=${BASH_REMATCH[5]}
}

# pings_answered FILE GAP_MS: each line of FILE, as `probe responsive`
# wrote them, has answers, no time-out and no span without an answer of
# GAP_MS or more; prints the lines.
pings_answered() {
  local line seen=0 good=1
  while read -r line; do
    echo "  pings: $line"
    seen=1
    ping_fields "$line" && ((answers > 0 && timeouts == 0 && longest_gap_ms < $2)) || good=0
  done <"$1"
  ((seen && good))
}

# The wallpaper file's version: its inode and its change time, as an
# inode number freed by one change may come back with the next.
wallpaper_version() { stat -c '%i %z' "$HARNESS_WALLPAPER" 2>/dev/null || echo none; }

# watch_wallpaper FILE: in the background, appends each new version of the
# wallpaper file to FILE, until the caller kills `wallpaper_watcher`.
watch_wallpaper() {
  (
    local last now
    last=$(wallpaper_version)
    while sleep 0.05; do
      now=$(wallpaper_version)
      [[ $now != "$last" && $now != none ]] && echo "$(now_ms) $now" >>"$1" && last=$now
    done
  ) &
  wallpaper_watcher=$!
}
# replacements FILE: how many versions watch_wallpaper has seen so far.
replacements() { if [[ -e $1 ]]; then wc -l <"$1"; else echo 0; fi; }

# start_pinging FILE: in the background, the main window pinged for ten
# seconds at a time, each line of figures appended to FILE, until
# stop_pinging (or the window goes).
start_pinging() {
  : >"$1"
  touch "$1.on"
  (while [[ -e $1.on ]]; do probe responsive "Orvane " 10 >>"$1" 2>/dev/null || break; done) &
  pinger=$!
}
stop_pinging() {
  rm -f "$1.on"
  wait "$pinger" || true
}

# --- Windows and the keyboard ------------------------------------------------

# window_frame TITLE: "left top width height" of the window of that title
# (a regular expression).
window_frame() {
  local id
  id=$(harness_window_id "$1") || return 1
  xwininfo -id "$id" | awk -F: '/Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 }
    /Width/ { w = $2 } /Height/ { h = $2 } END { print x + 0, y + 0, w + 0, h + 0 }'
}

# focus_window TITLE [INSET]: a click INSET pixels (12) in from the bottom
# left corner of the window, where its client area has no control, makes it
# the active window, the one
# Wine passes the keys to. Not on the title bar: a click there starts the
# window's move loop, and when a loaded machine runs that loop after the
# button is already up, the loop takes the next keys (Enter ends it).
# The X focus is given as well and waited for: when the window that had it
# is gone (the key log's), X may leave the keys with the desktop's window,
# which passes them to no one.
focus_window() {
  local id left top width height inset=${2:-12}
  id=$(harness_window_id "$1") || return 1
  read -r left top width height < <(window_frame "$1") || return 1
  xdotool windowfocus --sync "$id" >/dev/null 2>&1 || true
  xdotool mousemove $((left + inset)) $((top + height - inset)) click 1 && sleep 0.3
  harness_poll 5 eval '[[ $(xdotool getwindowfocus 2>/dev/null) == "$((id))" ]]' ||
    echo "the X focus is on $(xdotool getwindowfocus 2>/dev/null), not on $1 ($id)"
}
