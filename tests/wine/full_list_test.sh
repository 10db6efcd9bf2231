#!/usr/bin/env bash
# The full list on the real program under Wine, as a standard user, with a
# folder of 2,000 small pictures: "Full list..." opens the window (the time
# from the click is printed; the one-second goal is the benchmark's),
# typing in the search box narrows the rows, letter case and accents aside,
# Down then Enter makes the picture the wallpaper, the same file as a pick
# of it in the tray menu makes; Esc closes the window. The window in
# English and in French: see 3-list-en.png and 5-list-fr.png.
# harness: own
#
# usage: full_list_test.sh BUILD_NATIVE BUILD_WINDOWS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/harness.sh"

harness_begin --standard-user full-list "$@"
started=$SECONDS

pictures=$HARNESS_PICTURES
special_name='0-Été-Spécial.png'

# Sorted first, the special picture is the menu's first item while no
# picture is shown.
convert -size 64x48 xc:'#d08020' "$pictures/$special_name"
for colour in 2040d0 20b020 b02090 909090; do convert -size 64x48 "xc:#$colour" "$HARNESS_DIR/$colour.png"; done
colours=(2040d0 20b020 b02090 909090)
for ((i = 1; i <= 2000; i++)); do cp "$HARNESS_DIR/${colours[i % 4]}.png" "$pictures/$(printf 'picture-%04d.png' "$i")"; done
wine reg add "$settings" /v ImagesDir /t REG_SZ /d "$HARNESS_PICTURES_WIN" /f >/dev/null 2>&1

list_open() { probe windows "$1" | grep -q '^visible'; }
list_closed() { ! probe windows "$1" >/dev/null 2>&1; }
row_count() { probe rows "$1" | sed -n 's/^rows=//p'; }
rows_are() { [[ $(row_count "$1") == "$2" ]]; }

# Clicks in the middle of the search box, which gives the window the keys.
click_search_box() {
  local left top right bottom
  read -r left top right bottom < <(probe rects "$1" | awk -F'\t' '$1 == "Edit" { print $4; exit }') || return 1
  xdotool mousemove $(((left + right) / 2)) $(((top + bottom) / 2)) click 1
}

# The registry's answer may not spell the accents as they are stored.
shows_special() { [[ $(setting ImagePath || true) == *'\0-'*'-Sp'*'cial.png' ]]; }

# The left edge of the text of the menu's last column: where the last text
# of its bottom row (Quit) starts after a gap.
last_column_left() {
  convert "$1" -crop "$((menu_w - 8))x10+$menu_x+$((menu_y + menu_h - 16))" +repage -colorspace Gray \
    -scale "$((menu_w - 8))x1!" -depth 8 txt:- |
    awk -v left="$menu_x" '
      NR > 1 {
        split($1, at, /[,:]/)
        for (i = 2; i <= NF; i++) if ($i ~ /^#/) v = $i
        g = index("0123456789ABCDEF", substr(v, 2, 1)) * 16 + index("0123456789ABCDEF", substr(v, 3, 1)) - 17
        if (g < 200) { if (at[1] - last > 12) start = at[1]; last = at[1] }
      }
      BEGIN { last = -100 }
      END { if (start > 0) print left + start + 8; else exit 1 }'
}

# Opens the tray menu and the list from it, counted from the end of the
# menu's last column (the pictures fill the columns before it); prints the
# milliseconds from the click to the window.
# Full list..., Change on/off, Change now, Previous wallpaper, Open picture,
# Show in folder, Never show this picture, Hot keys..., Setup..., Help,
# About Orvane, Quit
full_list_from_end=12
open_list() {
  open_menu "$2" >/dev/null || return 1
  local x tops=() top bottom before
  x=$(last_column_left "$artifacts/$2.png") || return 1
  while read -r top bottom; do tops+=($((menu_y + (top + bottom) / 2))); done < <(row_bands "$artifacts/$2.png" "$x" 40 250)
  ((${#tops[@]} > full_list_from_end)) || return 1
  xdotool mousemove "$x" "${tops[${#tops[@]} - full_list_from_end]}" sleep 0.2
  before=$(now_ms)
  xdotool click 1
  harness_poll 30 list_open "$1" || return 1
  echo "$(($(now_ms) - before))"
}

start_program() {
  LANG=$1 harness_start_desktop orvane "$windows/orvane.exe" >/dev/null
  check "the group box counts the 2,001 pictures" harness_poll 60 eval \
    "probe texts 'Orvane ' | grep -qx '$2'"
  check "the tray icon is found in the task bar" harness_poll 30 harness_locate_tray_icon
  xdotool mousemove "$rest_x" "$rest_y"
}

quit_program() {
  probe click "Orvane " "$1" >/dev/null || true
  check "Quit ends the program" harness_poll 20 eval '! probe windows "Orvane " >/dev/null'
}

start_program en_US.UTF-8 $'Button\tFolder containing the wallpapers (2001)'

# --- A pick in the tray menu, for comparison ---------------------------------

check "the menu opens" open_menu 1-menu
before=$(wallpaper_id)
click_menu_item 0
check "the menu's first picture becomes the wallpaper" harness_poll 30 eval \
  'wallpaper_replaced "$before" && shows_special'
cp "$HARNESS_WALLPAPER" "$HARNESS_DIR/picked.bmp"
before=$(wallpaper_id)
harness_focus_desktop || true
xdotool mousemove "$rest_x" "$rest_y" key F8
check "F8 shows another picture" harness_poll 30 eval \
  'wallpaper_replaced "$before" && ! shows_special'

# --- The list ----------------------------------------------------------------

elapsed=$(open_list "Full list" 2-menu) || elapsed=
check "Full list... opens the window" test -n "$elapsed"
echo "the list opened ${elapsed} ms after the key"
check "it lists every picture" harness_poll 10 rows_are "Full list" 2001
check "the picture shown is selected" eval '! probe rows "Full list" | grep -qx "selected=-1"'
harness_screenshot "$artifacts/3-list-en.png"
probe rows "Full list" | sed -n 1,4p

click_search_box "Full list"
xdotool sleep 0.3 type --delay 80 'ETE-spe'
check "typing narrows the rows to the one name that holds it" harness_poll 10 rows_are "Full list" 1
probe rows "Full list" | tee "$artifacts/rows-filtered.txt"
check "that row is the special picture's" eval "grep -q \$'\\t$special_name\\t' '$artifacts/rows-filtered.txt'"
harness_screenshot "$artifacts/4-filtered.png"

before=$(wallpaper_id)
xdotool key Down sleep 0.3 key Return
check "Down then Enter makes it the wallpaper" harness_poll 30 eval \
  'wallpaper_replaced "$before" && shows_special'
check "the same file as a pick in the tray menu" cmp "$HARNESS_WALLPAPER" "$HARNESS_DIR/picked.bmp"

click_search_box "Full list"
xdotool sleep 0.3 key Escape
check "Esc closes the window" harness_poll 10 list_closed "Full list"
quit_program Quit

# --- In French ----------------------------------------------------------------

start_program fr_FR.UTF-8 $'Button\tDossier contenant les papiers peints (2001)'
elapsed=$(open_list "Liste compl" 5-menu-fr) || elapsed=
check "Liste complète... opens the window" test -n "$elapsed"
echo "the French list opened ${elapsed} ms after the key"
check "it lists every picture" harness_poll 10 rows_are "Liste compl" 2001
check "its buttons speak French" eval 'probe texts "Liste compl" | grep -q "Mettre en papier peint"'
harness_screenshot "$artifacts/5-list-fr.png"
probe click "Liste compl" Fermer >/dev/null || true
check "Fermer closes it" harness_poll 10 list_closed "Liste compl"
quit_program Quitter

echo "time: $((SECONDS - started)) s"
harness_end
