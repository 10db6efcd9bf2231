#!/usr/bin/env bash
# Sets up the machine, builds Orvane and runs it under Wine.
#
# With a display: Orvane starts in a 1024x768 Wine desktop window (its
# first start shows the options; later ones go to its tray icon at the
# bottom right); double-click the icon to change the wallpaper, click it to
# open the options, right-click it for its menu. Settings and pictures live
# in build/wine-prefix between runs; the user's Pictures folder there holds
# a few sample pictures.
#
# Without a display: a virtual display is used instead; Orvane makes one
# change (the F8 hot key), its options window is opened over the new
# wallpaper and a screenshot of the desktop is saved.
set -euo pipefail
cd "$(dirname "$0")/.."
repository=$PWD

scripts/setup.sh
scripts/build.sh

export WINEPREFIX=$repository/build/wine-prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

user_folder=$WINEPREFIX/drive_c/users/$(id -un)

# Wine links the Pictures folder to the Linux home folder; the demo keeps a
# folder of its own there.
make_samples() {
  local folder=$user_folder/Pictures
  [[ -L $folder ]] && rm -f "$folder"
  mkdir -p "$folder"
  ls "$folder"/*.jpg >/dev/null 2>&1 && return 0
  echo "Drawing sample pictures into the Pictures folder"
  convert -size 1920x1080 gradient:'#1d3557'-'#f1a208' -fill '#fff3d6' -draw 'circle 960,700 960,860' \
    "$folder/Sunrise.jpg"
  convert -size 1600x1200 plasma:'#2a9d8f'-'#264653' -blur 0x3 "$folder/Lagoon.jpg"
  convert -size 2400x1000 gradient:'#3a0ca3'-'#4cc9f0' -fill '#10002b' \
    -draw 'polygon 0,1000 500,450 900,800 1400,300 2000,750 2400,500 2400,1000' "$folder/Mountains.jpg"
}

if [[ ! -d $WINEPREFIX/drive_c ]]; then
  echo "Preparing a Wine prefix in $WINEPREFIX"
  wineboot -i >/dev/null 2>&1
  wineserver -w
fi
# Debian's Wine looks for its own fonts elsewhere than fonts-wine puts them.
for font in /usr/share/wine/fonts/*.ttf; do
  [[ -e $font ]] && ln -sf "$font" "$WINEPREFIX/drive_c/windows/Fonts/"
done
make_samples

if [[ -n ${DISPLAY:-} ]] && xdpyinfo >/dev/null 2>&1; then
  echo "Starting Orvane: its icon is at the bottom right of the Wine desktop window."
  exec wine explorer /desktop=Orvane,1024x768 "$repository/build/windows/orvane.exe"
fi

# No display: show what Orvane does on a virtual one.
source tests/wine/harness.sh
HARNESS_DIR=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$HARNESS_DIR/display" >/dev/null 2>&1 &
xvfb=$!
trap 'wineserver -k 2>/dev/null || true; kill $xvfb 2>/dev/null || true; rm -rf "$HARNESS_DIR"' EXIT
harness_poll 15 grep -q '^[0-9]' "$HARNESS_DIR/display"
export DISPLAY=":$(<"$HARNESS_DIR/display")"
harness_poll 15 eval 'xdpyinfo >/dev/null 2>&1'

start_orvane() { wine explorer /desktop=Orvane,1024x768 "$repository/build/windows/orvane.exe" >/dev/null 2>&1 & }
start_orvane
wallpaper=$user_folder/AppData/Local/Orvane/OrvaneBg.bmp
before=$(stat -c %Y "$wallpaper" 2>/dev/null || echo 0)
harness_poll 30 eval 'wine reg query "HKCU\Software\Brenhault\Orvane" >/dev/null 2>&1'
sleep 2
xdotool key F8
harness_poll 60 eval '[[ $(stat -c %Y "$wallpaper" 2>/dev/null || echo 0) != "$before" ]]'
# Wine's desktop paints the new wallpaper over every window in the seconds
# after a change (Orvane repaints its own until 3 s after it); the window is
# opened once that is over. Starting Orvane again shows the running one's
# window, whether its first start showed it or it sits in the tray.
sleep 4
# The pointer rests off the window, whose controls would show their tips.
xdotool mousemove 900 100
start_orvane
harness_poll 30 eval 'xdotool search --onlyvisible --name "^Orvane 0" >/dev/null 2>&1'
sleep 2 # the window paints itself
mkdir -p build/demo
import -window root build/demo/desktop.png
echo "Orvane changed the wallpaper; the desktop with its options window is in $repository/build/demo/desktop.png"
