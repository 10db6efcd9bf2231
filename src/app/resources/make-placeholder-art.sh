#!/bin/sh
# Draws the program's placeholder pictures into OUTPUT_DIR:
#   orvane.ico                      the main icon (16, 32 and 48 pixels)
#   tray-frame-0.ico .. -3.ico      the tray icon in four animation phases
#   tray-greyed.ico                 the tray icon while the automatic change is off
#   monitor.bmp                     184 x 172 monitor drawing; its screen is the
#                                   152 x 112 area at 16,18; magenta (the colour
#                                   of the bottom-left pixel) is transparent
#   logo.bmp                        152 x 112 logo shown on that screen
# Needs ImageMagick's convert. Usage: make-placeholder-art.sh OUTPUT_DIR
set -eu

if [ $# -ne 1 ]; then
    echo "usage: $0 OUTPUT_DIR" >&2
    exit 2
fi
out=$1
command -v convert >/dev/null 2>&1 || { echo "$0: ImageMagick's convert is needed" >&2; exit 1; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One icon phase at 256 pixels: a blue tile with a light disc and an orange
# quarter that turns by a quarter of a circle from one phase to the next.
draw_phase() {
    convert -size 256x256 xc:none \
        -fill '#1F5FA8' -draw 'roundrectangle 16,16 239,239 40,40' \
        -fill '#E8F0FA' -draw 'circle 128,128 128,44' \
        -fill '#F29A1F' -draw "path 'M 128,128 L 128,44 A 84,84 0 0,1 212,128 Z'" \
        -fill '#1F5FA8' -draw 'circle 128,128 128,112' \
        -rotate "$(($1 * 90))" +repage "$2"
}

to_icon() {
    convert "$1" -define icon:auto-resize=48,32,16 "$2"
}

for phase in 0 1 2 3; do
    draw_phase "$phase" "$work/phase-$phase.png"
    to_icon "$work/phase-$phase.png" "$out/tray-frame-$phase.ico"
done
to_icon "$work/phase-0.png" "$out/orvane.ico"
convert "$work/phase-0.png" -colorspace Gray -fill white -colorize 40% "$work/greyed.png"
to_icon "$work/greyed.png" "$out/tray-greyed.ico"

# No antialiasing: blended edges would leave pink fringes around the
# transparent colour.
convert -size 184x172 xc:magenta +antialias \
    -fill '#C8CCD2' -stroke '#6E737A' -draw 'roundrectangle 6,6 177,141 8,8' \
    -fill '#20304A' -stroke '#4A4F56' -draw 'rectangle 15,17 168,130' \
    -fill '#9EA3AA' -stroke '#6E737A' -draw 'rectangle 80,142 103,153' \
    -fill '#B4B8BE' -stroke '#6E737A' -draw 'roundrectangle 50,152 133,164 5,5' \
    -fill '#3CB043' -stroke none -draw 'rectangle 166,134 170,137' \
    -alpha off -type TrueColor BMP3:"$out/monitor.bmp"

convert -size 152x112 gradient:'#6FA8DC-#D9ECFA' \
    -fill '#F6C343' -draw 'circle 112,30 112,16' \
    -fill '#3D6B45' -draw 'polygon 0,112 0,74 38,44 70,78 96,58 152,96 152,112' \
    -fill '#2C5235' -draw 'polygon 0,112 0,92 52,70 100,96 152,84 152,112' \
    -alpha off -type TrueColor BMP3:"$out/logo.bmp"
