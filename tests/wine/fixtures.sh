# Picture fixtures for the Wine tests, made with ImageMagick: gradients with
# hard-edged shapes and a one-pixel line, so that a wrong pixel shows.
# Source it and call make_picture_fixtures DIR.

FIXTURES_BMP_TOOL=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/bmp_tool.py

fixtures_master_picture() {
  convert -size 480x640 gradient:'#ff2000-#0030ff' -rotate 90 \
    \( -size 640x480 gradient:'#000000-#00ff00' \) -compose plus -composite \
    -fill '#ffe000' -draw 'circle 320,240 320,140' \
    -fill none -stroke white -strokewidth 1 -draw 'line 10,470 630,10' \
    -stroke black -draw 'rectangle 40,40 200,120' \
    -fill '#8000ff' -stroke none -draw 'polygon 500,60 600,200 420,180' \
    "$1"
}

# fixtures_expect_bmp FILE "BITS COMPRESSION HEADER_SIZE": ImageMagick picks
# formats on its own, so make sure each fixture is what its name says.
fixtures_expect_bmp() {
  local actual
  actual=$("${HARNESS_PYTHON:-python3}" "$FIXTURES_BMP_TOOL" format "$1")
  [[ $actual == "$2" ]] || {
    echo "fixture $1 is a BMP of \"$actual\" (bits, compression, header size), not \"$2\"" >&2
    return 1
  }
}

# Makes in DIR:
#   colour.jpg 640x480 and odd.jpg 333x199, both 4:2:0; grey.jpg 300x200;
#   palette.bmp (8-bit), true24.bmp, true32-masks.bmp (32-bit with colour
#   masks, 124-byte header), true32-plain.bmp (32-bit BI_RGB, 40-byte
#   header), all 201x151; palette-rle.bmp (8-bit RLE) 200x151;
#   tiny.bmp, 24-bit 24x18.
make_picture_fixtures() {
  local dir=$1 master=$1/master.png
  mkdir -p "$dir"
  fixtures_master_picture "$master"
  convert "$master" -sampling-factor 4:2:0 -quality 90 "$dir/colour.jpg"
  convert "$master" -resize '333x199!' -sampling-factor 4:2:0 -quality 90 "$dir/odd.jpg"
  convert "$master" -resize '300x200!' -colorspace Gray -type Grayscale -quality 90 "$dir/grey.jpg"
  convert "$master" -resize '201x151!' -colors 256 -type Palette -compress None BMP3:"$dir/palette.bmp"
  # ImageMagick pads each compressed row to a multiple of 4 pixels, runs past
  # the row end included; a width of 200 keeps every run inside its row.
  convert "$master" -resize '200x151!' -colors 256 -type Palette -compress RLE BMP3:"$dir/palette-rle.bmp"
  convert "$master" -resize '201x151!' -type TrueColor BMP3:"$dir/true24.bmp"
  convert "$master" -resize '201x151!' -alpha set -define bmp:format=bmp4 -type TrueColorAlpha \
    BMP:"$dir/true32-masks.bmp"
  "${HARNESS_PYTHON:-python3}" "$FIXTURES_BMP_TOOL" to32 "$dir/true24.bmp" "$dir/true32-plain.bmp"
  convert "$master" -resize '24x18!' -type TrueColor BMP3:"$dir/tiny.bmp"
  rm -f "$master"

  fixtures_expect_bmp "$dir/palette.bmp" "8 0 40"
  fixtures_expect_bmp "$dir/palette-rle.bmp" "8 1 40"
  fixtures_expect_bmp "$dir/true24.bmp" "24 0 40"
  fixtures_expect_bmp "$dir/true32-masks.bmp" "32 3 124"
  fixtures_expect_bmp "$dir/true32-plain.bmp" "32 0 40"
  fixtures_expect_bmp "$dir/tiny.bmp" "24 0 40"
  [[ $(identify -format '%[colorspace] %[jpeg:sampling-factor]' "$dir/grey.jpg") == Gray* ]] || {
    echo "fixture grey.jpg is not greyscale" >&2
    return 1
  }
  [[ $(identify -format '%[jpeg:sampling-factor]' "$dir/odd.jpg") == "2x2,1x1,1x1" ]] || {
    echo "fixture odd.jpg is not 4:2:0" >&2
    return 1
  }
}
