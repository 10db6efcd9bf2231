#!/usr/bin/env bash
# The main window as people see it, under Wine in a 1024x768 virtual desktop:
# in English, in French and at 150 %. Each time: one change with F8, the
# window brought back with a click on the tray icon, its captions read, the
# preview found inside the monitor drawing, and crops of the window and of
# the tray icon kept (window-en.png, window-fr.png, window-150.png,
# tray-*.png) to be looked at.
# harness: own
#
# usage: window_test.sh BUILD_NATIVE BUILD_WINDOWS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/harness.sh"

harness_begin --standard-user window "$@"

wallpaper_file=$HARNESS_WALLPAPER

# The one picture, of the screen's size: a green left half and a magenta
# right half, colours found neither in the window nor in the logo, so that
# the preview is found by them. A BMP keeps them exact.
left_colour='#20c040'
right_colour='#d020d0'
find "$HARNESS_PICTURES" -maxdepth 1 -type f -delete
convert -size 1024x768 "xc:$left_colour" -fill "$right_colour" -draw 'rectangle 512,0 1023,767' \
  -type TrueColor BMP3:"$HARNESS_PICTURES/halves.bmp"

# The captions each start must show, read by name in captions_shown.
# shellcheck disable=SC2034
english_captions=(
  "&Minimize" "&Quit" "&Help" "Image display" "&Centered" "&Tiled" "&Auto" "Image size"
  "&Shrink image to screen size" "&Enlarge image to screen size" "Hi&gh quality image resampling (slower)"
  "Avoid &borders around the picture" "&Disable thumbnail display" "Automatic change"
  "Change the wallpaper e&very" "m&inutes" "Change the wallpaper at start&up" "Icon text" "Tra&nsparent"
  "Ada&ptive color" "Inc&lude subfolders" "B&rowse..." "Freeware"
)
english_folder="Folder containing the wallpapers"
# shellcheck disable=SC2034
french_captions=(
  "&Réduire" "&Quitter" "&Aide" "Options d'affichage" "&Centré" "&Mosaïque" "A&uto" "Taille de l'image"
  "Ré&trécir l'image à la taille de l'écran" "A&grandir l'image à la taille de l'écran"
  "Rééc&hantillonnage de qualité (plus lent)" "Ne pas faire apparaître de &bordures"
  "Désactiver l'affichage en mi&niature" "Changement automatique" "Changer le papier peint toutes &les"
  "minut&es" "Changer le papier peint au &démarrage" "Texte des icônes" "Tran&sparent" "C&ouleur adaptée"
  "&Inclure les sous-dossiers" "&Parcourir..." "Logiciel gratuit"
)
french_folder="Dossier contenant les papiers peints"

# --- Screen helpers ---------------------------------------------------------

# Where the pointer rests: the bare desktop, clear of the window.
rest_x=100
rest_y=100

# The main window's place, as locate_window sets it.
window_geometry=none

# colour_area IMAGE COLOUR: "count WxH+X+Y", the number of pixels close to
# COLOUR and the box around them.
colour_area() {
  convert "$1" -alpha off -fuzz 6% -fill black +opaque "$2" -fill white -opaque "$2" \
    -format '%[fx:round(mean*w*h)] %@\n' info:
}

# luma IMAGE X Y: the brightness (0..255) of one pixel.
luma() {
  convert "$1" -alpha off -colorspace Gray -format "%[fx:round(255*p{$2,$3})]" info:
}

# preview_shown IMAGE SCALE: the preview, once a change has been made, is the
# wallpaper's two halves side by side, 152 x 112 scaled, inside the dark
# frame of the monitor drawing; the logo has neither colour.
preview_shown() {
  local image=$1 scale=$2 left right
  local l_count l_w l_h l_x l_y r_count r_w r_h r_x r_y
  left=$(colour_area "$image" "$left_colour")
  right=$(colour_area "$image" "$right_colour")
  read -r l_count l_w l_h l_x l_y <<<"${left//[x+]/ }"
  read -r r_count r_w r_h r_x r_y <<<"${right//[x+]/ }"
  echo "preview halves: ${l_count} px at ${left#* }, ${r_count} px at ${right#* }"
  local width=$((r_x + r_w - l_x)) height=$l_h
  local full_w full_h
  full_w=$(awk -v s="$scale" 'BEGIN { print int(152 * s + 0.5) }')
  full_h=$(awk -v s="$scale" 'BEGIN { print int(112 * s + 0.5) }')
  # Each half fills its box, the boxes touch, and together they are the
  # size of the screen area (a letterbox may take a few pixels).
  ((l_count > 0 && r_count > 0)) || return 1
  ((l_count * 10 >= l_w * l_h * 9 && r_count * 10 >= r_w * r_h * 9)) || return 1
  ((r_x - (l_x + l_w) <= 2 && r_x >= l_x + l_w - 2)) || return 1
  ((l_y - r_y <= 2 && r_y - l_y <= 2 && l_h - r_h <= 2 && r_h - l_h <= 2)) || return 1
  ((width * 100 >= full_w * 90 && width <= full_w + 2)) || return 1
  ((height * 100 >= full_h * 90 && height <= full_h + 2)) || return 1
  # The monitor's frame is dark on every side, a few pixels out (a quarter
  # of the way along, clear of the power light under the screen's middle).
  local gap
  gap=$(awk -v s="$scale" 'BEGIN { print int(5 * s + 0.5) }')
  local along_y=$((l_y + height / 4)) along_x=$((l_x + width / 4))
  local side
  for side in "$((l_x - gap)) $along_y" "$((l_x + width - 1 + gap)) $along_y" \
    "$along_x $((l_y - gap))" "$along_x $((l_y + height - 1 + gap))"; do
    # shellcheck disable=SC2086  # "x y"
    (($(luma "$image" $side) < 80)) || { echo "not dark around the preview at $side"; return 1; }
  done
}

# window_shot NAME: a crop of the window from a new screenshot.
window_shot() {
  harness_screenshot "$HARNESS_DIR/screen.png"
  locate_window || return 1
  convert "$HARNESS_DIR/screen.png" -crop "$window_geometry" +repage "$artifacts/window-$1.png"
}

# captions_shown EXPECTED_ARRAY FOLDER_CAPTION: every caption is some
# control's text; prints the missing ones.
captions_shown() {
  local -n expected=$1
  local texts caption missing=()
  texts=$(probe texts "Orvane " | cut -f2-)
  for caption in "${expected[@]}"; do
    grep -qxF -- "$caption" <<<"$texts" || missing+=("$caption")
  done
  grep -qE "^$2 \([0-9]+\)\$" <<<"$texts" || missing+=("$2 (N)")
  ((${#missing[@]} == 0)) && return 0
  printf 'missing caption: %s\n' "${missing[@]}"
  return 1
}

# --- One start --------------------------------------------------------------

# show_window NAME LOCALE DPI CAPTIONS_ARRAY FOLDER_CAPTION QUIT_CAPTION
show_window() {
  local name=$1 locale=$2 dpi=$3 captions=$4 folder=$5 quit=$6
  local scale
  scale=$(awk -v d="$dpi" 'BEGIN { print d / 96 }')
  echo "--- $name: $locale, $dpi dots per inch"

  # Every start has the options as they come, on the desktop's own
  # background; the folder is already chosen, so the start is not the very
  # first one (which shows the window).
  wine reg delete "$settings" /f >/dev/null 2>&1 || true
  wine reg add "$settings" /v ImagesDir /t REG_SZ /d "$HARNESS_PICTURES_WIN" /f >/dev/null 2>&1
  wine reg add "$desktop_key" /v WallPaper /t REG_SZ /d "" /f >/dev/null 2>&1
  wine reg add "$desktop_key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  rm -f "$wallpaper_file"

  # Wine takes the language from the locale variables; LC_ALL reaches it even
  # where the C library lacks that locale (bash's warning about it is dropped).
  local desktop_pid
  desktop_pid=$({ LANG=$locale LC_ALL=$locale harness_start_desktop orvane "$windows/orvane.exe"; } 2>/dev/null)
  check "$name: the program starts hidden" harness_poll 30 eval \
    'probe windows "Orvane " | grep -q "^hidden	Orvane 0"'
  tray_x=1013
  tray_y=757
  check "$name: the tray icon is found" harness_poll 15 harness_locate_tray_icon
  echo "tray icon at $tray_x,$tray_y, $tray_w pixels wide"
  # Drawn at the task bar's size (16 pixels at 96 dots per inch, 24 at 144),
  # not a 16-pixel picture scaled by the shell.
  check "$name: the tray icon has the task bar's size" eval \
    '((tray_w >= 16 * dpi / 96 - 2 && tray_w <= 16 * dpi / 96 + 1))'
  convert "$HARNESS_DIR/locate.png" -crop "48x40+$((tray_x - 24))+$((tray_y - 20))" +repage \
    "$artifacts/tray-$name.png" 2>/dev/null || true

  # Keys go to the window with the X focus. Once the window of an earlier
  # start has had it, X may leave it on no window at all: hand it to the
  # desktop.
  harness_focus_desktop || echo "no desktop window to give the focus to"
  xdotool mousemove "$rest_x" "$rest_y"
  xdotool key F8
  check "$name: F8 makes a wallpaper" harness_poll 30 test -s "$wallpaper_file"
  check "$name: the wallpaper is set" harness_poll 15 eval \
    '[[ $(harness_reg_value "$desktop_key" WallPaper) == "$HARNESS_WALLPAPER_WIN" ]]'

  xdotool mousemove "$tray_x" "$tray_y" click 1
  xdotool mousemove "$rest_x" "$rest_y"
  check "$name: a click on the tray icon shows the window" harness_poll 10 eval \
    'probe windows "Orvane " | grep -q "^visible"'
  check "$name: the window is on the screen" harness_poll 10 locate_window
  echo "window at $window_geometry"
  check "$name: the preview shows the wallpaper in the monitor" harness_poll 10 eval \
    'window_shot "$name" && preview_shown "$artifacts/window-$name.png" "$scale"'
  check "$name: the captions are in the language" captions_shown "$captions" "$folder"

  probe click "Orvane " "$quit" >/dev/null || true
  check "$name: $quit ends the program" harness_poll 20 eval '! probe windows "Orvane " >/dev/null'
  harness_wait_for_exit "$desktop_pid" 20 || echo "the desktop of $name is still open"
}

show_window en en_US.UTF-8 96 english_captions "$english_folder" "&Quit"
show_window fr fr_FR.UTF-8 96 french_captions "$french_folder" "&Quitter"
show_window 150 en_US.UTF-8 144 english_captions "$english_folder" "&Quit"

harness_end
