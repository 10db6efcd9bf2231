#!/usr/bin/env bash
# The real program under Wine changes the wallpaper to real wallpapers,
# Debian's MATE backgrounds: PNG ones with transparency (RGBA), grey with
# alpha and RGB, and a progressive JPEG of 3840x2160 (its scans decoded on
# threads), each made the wallpaper by F8 as the only picture of the
# folder, and each wallpaper file what orvane-compose writes for it.
#
# usage: real_wallpapers_test.sh BUILD_NATIVE BUILD_WINDOWS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/harness.sh"

harness_build_folders "$@"

backgrounds=/usr/share/backgrounds/mate
wallpapers=(
  abstract/Arc-Colors-Transparent-Wallpaper.png
  desktop/Stripes.png
  desktop/Ubuntu-Mate-Cold-no-logo.png
  abstract/Elephants_3840x2160.jpg
)
if [[ ! -f $backgrounds/${wallpapers[0]} && $(id -u) == 0 ]]; then
  harness_log "installing mate-backgrounds"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends mate-backgrounds >&2
fi
for wallpaper in "${wallpapers[@]}"; do
  [[ -f $backgrounds/$wallpaper ]] || harness_die "no $backgrounds/$wallpaper (package mate-backgrounds)"
done

harness_begin real_wallpapers "$@"

pictures=$HARNESS_PICTURES
wallpaper=$HARNESS_WALLPAPER

# change_to NAME: F8 until the wallpaper file is replaced, then checks that
# the picture NAME (the only one of the folder) made it as the tool does.
change_to() {
  local name=$1 before
  before=$(wallpaper_id)
  harness_focus_desktop || echo "no desktop window to give the focus to"
  xdotool mousemove 100 100
  harness_poll 30 eval 'xdotool key F8; harness_poll 3 wallpaper_replaced "$before"' || true
  check "F8 makes $name the wallpaper" wallpaper_replaced "$before"
  check "ImagePath is $name" harness_poll 10 eval \
    '[[ $(setting ImagePath) == "$HARNESS_PICTURES_WIN\\$name" ]]'
  check "no error box after $name" no_error_box
  "$native/orvane-compose" "$pictures/$name" "$HARNESS_DIR/expected.bmp" --screen 1024x768 >/dev/null
  check "the wallpaper made of $name is what orvane-compose makes" cmp -s "$wallpaper" "$HARNESS_DIR/expected.bmp"
  cp "$wallpaper" "$artifacts/${name%.*}.bmp"
}

# The folder holds one picture at a time: the first before the program
# starts.
find "$pictures" -mindepth 1 -delete
cp "$backgrounds/${wallpapers[0]}" "$pictures/"
LANG=en_US.UTF-8 harness_start_desktop orvane "$windows/orvane.exe" >/dev/null
check "the program counts the PNG picture of the folder" harness_poll 30 caption_counts 1
probe click "Orvane " Minimize >/dev/null || true
harness_poll 10 eval '[[ $(window_state) == hidden ]]' || true

previous=
for path in "${wallpapers[@]}"; do
  name=$(basename "$path")
  if [[ -n $previous ]]; then
    cp "$backgrounds/$path" "$pictures/"
    harness_poll 20 caption_counts 2 || true
    rm -f "$pictures/$previous"
    check "the folder monitor leaves $name alone in the folder" harness_poll 20 caption_counts 1
  fi
  change_to "$name"
  if [[ -z $previous ]]; then
    sleep 1
    check "the desktop shows the transparent PNG over black" \
      harness_poll 10 harness_screen_shows "$wallpaper" "$artifacts/transparent-png-desktop.png"
  elif [[ $name == *.jpg ]]; then
    sleep 1
    check "the desktop shows the progressive JPEG" \
      harness_poll 10 harness_screen_shows "$wallpaper" "$artifacts/progressive-jpeg-desktop.png"
  fi
  previous=$name
done

probe click "Orvane " Quit >/dev/null || true
check "Quit ends the program" harness_poll 20 eval '! probe windows "Orvane " >/dev/null'

harness_end
