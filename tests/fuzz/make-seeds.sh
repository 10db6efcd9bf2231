#!/usr/bin/env bash
# Writes the seed corpora of the fuzz targets into DIR: small BMPs of every
# format the decoder reads (1, 4 and 8 bits with palettes, RLE8 and RLE4,
# 16 bits 5-5-5, 5-6-5 and custom masks, 24 bits, 32 bits plain and with
# masks, the 12-byte core header, top-down rows) and small JPEGs (baseline,
# progressive, greyscale, CMYK, 4:2:0 and 4:4:4, restart markers), small
# PNGs (every colour type, 1 to 16 bits, palette with tRNS, interlaced) and
# small WebPs (lossy, lossless, with alpha, animated).
#
# usage: make-seeds.sh DIR    (makes DIR/bmp, DIR/jpeg, DIR/png and DIR/webp)
set -euo pipefail
if (($# != 1)); then
  echo "usage: $0 DIR" >&2
  exit 2
fi
out=$1
mkdir -p "$out/bmp" "$out/jpeg" "$out/png" "$out/webp"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A 13 x 7 picture with hard edges and a gradient: odd width for row padding.
master=$work/master.png
convert -size 7x13 gradient:'#ff2000-#0030ff' -rotate 90 \
  -fill '#ffe000' -draw 'rectangle 3,2 8,4' -fill white -draw 'point 12,6' "$master"

bmp=$out/bmp
convert "$master" -monochrome -type Bilevel BMP3:"$bmp/bits1.bmp"
convert "$master" -colors 16 -type Palette -compress None BMP3:"$bmp/bits4.bmp"
convert "$master" -colors 64 -type Palette -compress None BMP3:"$bmp/bits8.bmp"
convert "$master" -colors 64 -type Palette -compress RLE BMP3:"$bmp/rle8.bmp"
convert "$master" -type TrueColor BMP3:"$bmp/bits24.bmp"
convert "$master" -type TrueColor BMP2:"$bmp/core24.bmp"
convert "$master" -colors 16 -type Palette BMP2:"$bmp/core4.bmp"
convert "$master" -define bmp:subtype=RGB565 BMP:"$bmp/bits16-565.bmp"
convert "$master" -define bmp:subtype=RGB555 BMP:"$bmp/bits16-555.bmp"
convert "$master" -alpha set -define bmp:format=bmp4 -type TrueColorAlpha BMP:"$bmp/bits32-masks.bmp"

# What ImageMagick does not write: RLE4 with deltas and literals, custom
# masks, plain 32 bits, a top-down file and a short colour table.
python3 - "$bmp" <<'PYTHON'
import struct, sys
out = sys.argv[1]

def bmp(name, width, height, bits, pixels, compression=0, palette=b"", masks=b"", colors=0, info_size=40):
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, len(pixels), 2835, 2835, colors, 0)
    if info_size > 40:
        info += masks.ljust(info_size - 40, b"\0")
        masks = b""
    offset = 14 + len(info) + len(masks) + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    open(f"{out}/{name}", "wb").write(header + info + masks + palette + pixels)

grey16 = b"".join(bytes([i * 17, i * 17, i * 17, 0]) for i in range(16))
rle4 = bytes([5, 0x12, 0, 0, 0, 2, 1, 0, 0, 5, 0x34, 0x56, 0x70, 0, 0, 0, 3, 0xF0, 0, 1])
bmp("rle4.bmp", 6, 3, 4, rle4, compression=2, palette=grey16)
rle8 = bytes([2, 5, 0, 2, 1, 1, 1, 6, 0, 0, 0, 3, 7, 8, 9, 0, 0, 1])
bmp("rle8-delta.bmp", 4, 3, 8, rle8, compression=1, palette=grey16, colors=16)

def rows(width, height, bytes_per_pixel, pixel):
    stride = (width * bytes_per_pixel + 3) & ~3
    return b"".join(b"".join(pixel(x, y) for x in range(width)).ljust(stride, b"\0") for y in range(height))

masks444 = struct.pack("<III", 0x0F00, 0x00F0, 0x000F)
bmp("custom16.bmp", 5, 3, 16, rows(5, 3, 2, lambda x, y: struct.pack("<H", (x * 0x123 + y * 0x321) & 0xFFF)),
    compression=3, masks=masks444)
masks1010 = struct.pack("<III", 0x3FF00000, 0x000FFC00, 0x000003FF)
bmp("custom32-52.bmp", 3, 2, 32, rows(3, 2, 4, lambda x, y: struct.pack("<I", x * 0x1234567 + y * 0x89ABC)),
    compression=3, masks=masks1010, info_size=52)
bmp("alpha-bitfields.bmp", 2, 2, 32, rows(2, 2, 4, lambda x, y: bytes([x * 80, y * 80, 40, 255])),
    compression=6, masks=struct.pack("<IIII", 0xFF0000, 0xFF00, 0xFF, 0xFF000000), info_size=56)
bmp("plain32.bmp", 3, 2, 32, rows(3, 2, 4, lambda x, y: bytes([x * 60, y * 90, 200, x ^ y])))
bmp("top-down24.bmp", 3, -2, 24, rows(3, 2, 3, lambda x, y: bytes([x * 60, y * 90, 30])))
bmp("short-palette8.bmp", 3, 2, 8, rows(3, 2, 1, lambda x, y: bytes([(x + y) % 3])), palette=grey16[:12], colors=3)
PYTHON

jpeg=$out/jpeg
convert "$master" -quality 90 -sampling-factor 4:2:0 "$jpeg/baseline-420.jpg"
convert "$master" -quality 95 -sampling-factor 4:4:4 "$jpeg/baseline-444.jpg"
convert "$master" -quality 80 -interlace Plane "$jpeg/progressive.jpg"
convert "$master" -colorspace Gray -type Grayscale -quality 90 "$jpeg/grey.jpg"
convert "$master" -colorspace Gray -type Grayscale -interlace Plane "$jpeg/grey-progressive.jpg"
convert "$master" -colorspace CMYK -quality 90 "$jpeg/cmyk.jpg"
convert "$master" -quality 85 -define jpeg:restart-interval=1 "$jpeg/restart.jpg"
convert "$master" -resize '1x1!' "$jpeg/one-pixel.jpg"
convert "$master" -resize '40x3!' -quality 70 "$jpeg/wide.jpg"
# Progressive files of other scan scripts, whose scans are decoded on
# threads: successive approximation three bits deep, and bands alone.
printf '%s\n' '0,1,2: 0-0, 0, 3;' '0: 1-9, 0, 3;' '0: 10-63, 0, 3;' '1: 1-63, 0, 3;' '2: 1-63, 0, 3;' \
  '0,1,2: 0-0, 3, 2;' '0: 1-63, 3, 2;' '1: 1-63, 3, 2;' '2: 1-63, 3, 2;' \
  '0,1,2: 0-0, 2, 1;' '0: 1-63, 2, 1;' '1: 1-63, 2, 1;' '2: 1-63, 2, 1;' \
  '0,1,2: 0-0, 1, 0;' '2: 1-63, 1, 0;' '1: 1-63, 1, 0;' '0: 1-63, 1, 0;' >"$out/deep.scans"
printf '%s\n' '0: 0-0, 0, 0;' '1: 0-0, 0, 0;' '2: 0-0, 0, 0;' '0: 1-2, 0, 0;' '0: 3-63, 0, 0;' \
  '1: 1-63, 0, 0;' '2: 1-63, 0, 0;' >"$out/bands.scans"
jpegtran -scans "$out/deep.scans" -outfile "$jpeg/progressive-deep.jpg" "$jpeg/baseline-420.jpg"
jpegtran -scans "$out/bands.scans" -outfile "$jpeg/progressive-bands.jpg" "$jpeg/baseline-444.jpg"
rm "$out/deep.scans" "$out/bands.scans"

png=$out/png
convert "$master" -monochrome -define png:bit-depth=1 -define png:color-type=0 "$png/grey1.png"
convert "$master" -colorspace Gray -define png:bit-depth=4 -define png:color-type=0 "$png/grey4.png"
convert "$master" -colorspace Gray -define png:bit-depth=16 -define png:color-type=0 "$png/grey16.png"
convert "$master" -colorspace Gray -alpha set -channel A -fx 'i/w' +channel -define png:color-type=4 "$png/grey-alpha.png"
convert "$master" -colors 4 -define png:bit-depth=2 PNG8:"$png/palette2.png"
convert "$master" -alpha set -channel A -fx 'i > 6 ? 1 : 0' +channel -colors 16 PNG8:"$png/palette-trns.png"
convert "$master" PNG24:"$png/rgb8.png"
convert "$master" PNG48:"$png/rgb16.png"
convert "$master" -alpha set -channel A -fx 'j/h' +channel PNG32:"$png/rgba8.png"
convert "$master" -alpha set -channel A -fx 'j/h' +channel PNG64:"$png/rgba16.png"
convert "$master" -interlace PNG PNG24:"$png/interlaced-rgb8.png"
convert "$master" -alpha set -channel A -fx 'i/w' +channel -interlace PNG PNG64:"$png/interlaced-rgba16.png"

webp=$out/webp
convert "$master" -quality 80 "$webp/lossy.webp"
convert "$master" -define webp:lossless=true "$webp/lossless.webp"
convert "$master" -alpha set -channel A -fx 'i/w' +channel -quality 80 "$webp/lossy-alpha.webp"
convert "$master" -alpha set -channel A -fx 'j/h' +channel -define webp:lossless=true "$webp/lossless-alpha.webp"
convert -delay 10 "$master" \( "$master" -negate \) -define webp:lossless=true "$webp/animated.webp"

# Exif segments as a JPEG's APP1 holds them: an orientation in either byte
# order among other entries, and a segment of another kind.
exif=$out/exif
mkdir -p "$exif"
python3 - "$exif" <<'PYTHON'
import os, struct, sys
for orientation, order in ((6, "<"), (3, ">"), (8, "<"), (1, ">")):
    tiff = (b"II" if order == "<" else b"MM") + struct.pack(order + "HI", 42, 8) + struct.pack(order + "H", 3)
    tiff += struct.pack(order + "HHII", 0x010F, 2, 4, 0)
    tiff += struct.pack(order + "HHIHH", 0x0112, 3, 1, orientation, 0)
    tiff += struct.pack(order + "HHII", 0x8769, 4, 1, 50)
    tiff += struct.pack(order + "I", 0)
    open(os.path.join(sys.argv[1], f"orientation-{orientation}.exif"), "wb").write(b"Exif\0\0" + tiff)
open(os.path.join(sys.argv[1], "xmp.exif"), "wb").write(b"http://ns.adobe.com/xap/1.0/\0<x:xmpmeta/>")
PYTHON

# The compose target reads four bytes of screen size and options first (see
# jpeg_compose_fuzzer.cpp): each picture on a few screens, with options
# that between them take every route, depth and kind of composition.
compose=$out/jpeg-compose
mkdir -p "$compose"
python3 - "$jpeg" "$compose" <<'PYTHON'
import os, sys
source, out = sys.argv[1], sys.argv[2]
for index, name in enumerate(sorted(os.listdir(source))):
    picture = open(os.path.join(source, name), "rb").read()
    for variant in range(3):
        n = index * 3 + variant
        screen = [(15, 11), (39, 29), (8, 6), (200, 210), (32, 250)][n % 5]
        options = [0b00000010, 0b00100100, 0b01011111, 0b10101011, 0b11100111, 0b00101000][n % 6]
        last = (n % 8) | ([0, 29, 30, 31][n % 4] << 3)
        settings = bytes([screen[0], screen[1], options, last])
        open(os.path.join(out, f"{variant}-{name}"), "wb").write(settings + picture)
PYTHON
echo "seeds: $(find "$bmp" -type f | wc -l) BMP, $(find "$jpeg" -type f | wc -l) JPEG, $(find "$png" -type f | wc -l) PNG," \
  "$(find "$webp" -type f | wc -l) WebP, $(find "$exif" -type f | wc -l) Exif in $out"
