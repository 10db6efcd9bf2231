#!/bin/sh
# Draws the program's pictures from the SVG drawings in ART_DIR into
# OUTPUT_DIR:
#   orvane.ico                       the program's icon
#   tray-frame-0.ico .. -3.ico       the tray icon in its four animation phases
#                                    (the arrow's quarter turns)
#   tray-greyed.ico                  the tray icon while the automatic change is off
#   monitor.bmp, -150.bmp, -200.bmp  the monitor drawing at 100, 150 and 200 %:
#                                    32 bits, alpha premultiplied, transparent
#                                    around the monitor
#   logo.bmp, -150.bmp, -200.bmp     the logo at 100, 150 and 200 %, 24 bits
# Every icon holds 16, 20, 24, 32, 40, 48, 64 and 256 pixels; 16, 20 and 24
# come from drawings made for those sizes (icon-16.svg ...), the others from
# icon.svg.
# Needs rsvg-convert (librsvg) and ImageMagick's convert.
# Usage: make-art.sh ART_DIR OUTPUT_DIR
set -eu

if [ $# -ne 2 ]; then
    echo "usage: $0 ART_DIR OUTPUT_DIR" >&2
    exit 2
fi
art=$1
out=$2
for tool in rsvg-convert convert; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$0: $tool is needed" >&2; exit 1; }
done
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

icon_sizes="16 20 24 32 40 48 64 256"

# drawing_for SIZE: the icon drawing made for SIZE pixels.
drawing_for() {
    case $1 in
        16 | 20 | 24) echo "$art/icon-$1.svg" ;;
        *) echo "$art/icon.svg" ;;
    esac
}

# Each look of the icon is a stylesheet over the same drawings: one turn of
# the arrow, or the greyed image.
printf '' >"$work/icon.css"
for turn in 0 1 2 3; do
    printf '.turn { display: none; } #turn-%s { display: inline; }\n' "$turn" >"$work/tray-frame-$turn.css"
done
printf '#art { filter: url(#greyed); }\n' >"$work/tray-greyed.css"

# make_icon NAME: NAME.ico from the drawings under the stylesheet NAME.css.
make_icon() {
    images=""
    for size in $icon_sizes; do
        rsvg-convert --stylesheet "$work/$1.css" --width "$size" --height "$size" \
            --output "$work/$1-$size.png" "$(drawing_for "$size")"
        images="$images $work/$1-$size.png"
    done
    # No dates in the PNG inside: the same drawings give the same file.
    # shellcheck disable=SC2086  # the list of images is meant to split
    convert $images -define png:exclude-chunks=date,time "$out/$1.ico"
}

cp "$work/icon.css" "$work/orvane.css"
make_icon orvane
for turn in 0 1 2 3; do
    make_icon "tray-frame-$turn"
done
make_icon tray-greyed

# require_32_bits BMP: an ImageMagick that ignores bmp3:alpha writes 24 bits
# and the transparency would be lost without a word.
require_32_bits() {
    bits=$(od -An -tu2 -j28 -N2 "$1" | tr -d ' ')
    [ "$bits" = 32 ] || { echo "$0: $1 has $bits bits per pixel, not 32" >&2; exit 1; }
}

# The suffix and zoom of each scale.
scales="=1 -150=1.5 -200=2"

for scale in $scales; do
    suffix=${scale%%=*}
    zoom=${scale#*=}

    rsvg-convert --zoom "$zoom" --output "$work/monitor.png" "$art/monitor.svg"
    # The colours multiplied by the alpha (the picture over black), as the
    # window layer and AlphaBlend expect them, with the alpha beside.
    convert "$work/monitor.png" \
        \( -clone 0 -background black -alpha remove -alpha off \) \
        \( -clone 0 -alpha extract \) -delete 0 \
        -compose CopyOpacity -composite -define bmp3:alpha=true BMP3:"$out/monitor$suffix.bmp"
    require_32_bits "$out/monitor$suffix.bmp"

    rsvg-convert --zoom "$zoom" --output "$work/logo.png" "$art/logo.svg"
    convert "$work/logo.png" -background black -alpha remove -alpha off -type TrueColor BMP3:"$out/logo$suffix.bmp"
done
