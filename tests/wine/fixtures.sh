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
#   tiny.bmp, 24-bit 24x18;
#   PNGs of 201x151 (see make_png_fixtures) and WebPs of 203x149 (see
#   make_webp_fixtures); photos stored turned, with their Exif orientation
#   (see make_orientation_fixtures).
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
  make_png_fixtures "$master" "$dir"
  make_webp_fixtures "$master" "$dir"
  make_orientation_fixtures "$master" "$dir"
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

# fixtures_expect_file FILE DESCRIPTION: `file` describes FILE with DESCRIPTION.
fixtures_expect_file() {
  [[ $(file -b "$1") == *"$2"* ]] || {
    echo "fixture $1 is \"$(file -b "$1")\", not \"$2\"" >&2
    return 1
  }
}

# Alpha that is 0 at the left, 255 at the right and in between elsewhere.
fixtures_with_alpha() {
  convert "$1" -alpha set -channel A -fx 'i < w / 8 ? 0 : (i > w * 7 / 8 ? 1 : (i + j) / (w + h))' +channel "$2"
}

# make_png_fixtures MASTER DIR, all 201x151: png-rgb.png (8-bit RGB),
# png-palette.png (8-bit palette with tRNS), png-grey-alpha.png,
# png-rgba16.png (16 bits a sample), png-interlaced.png (8-bit RGBA, Adam7)
# and png-grey16-interlaced.png.
make_png_fixtures() {
  local master=$1 dir=$2 small=$2/png-master.png
  convert "$master" -resize '201x151!' "$small"
  fixtures_with_alpha "$small" "$dir/png-alpha-master.png"
  convert "$small" PNG24:"$dir/png-rgb.png"
  convert "$dir/png-alpha-master.png" -channel A -threshold 50% +channel -colors 200 PNG8:"$dir/png-palette.png"
  convert "$dir/png-alpha-master.png" -colorspace Gray -define png:color-type=4 "$dir/png-grey-alpha.png"
  convert "$dir/png-alpha-master.png" PNG64:"$dir/png-rgba16.png"
  convert "$dir/png-alpha-master.png" -interlace PNG PNG32:"$dir/png-interlaced.png"
  convert "$small" -colorspace Gray -define png:bit-depth=16 -define png:color-type=0 -interlace PNG \
    "$dir/png-grey16-interlaced.png"
  rm -f "$small" "$dir/png-alpha-master.png"

  fixtures_expect_file "$dir/png-rgb.png" "8-bit/color RGB, non-interlaced"
  fixtures_expect_file "$dir/png-palette.png" "8-bit colormap, non-interlaced"
  grep -aq tRNS "$dir/png-palette.png" || { echo "fixture png-palette.png has no tRNS chunk" >&2; return 1; }
  fixtures_expect_file "$dir/png-grey-alpha.png" "gray+alpha, non-interlaced"
  fixtures_expect_file "$dir/png-rgba16.png" "16-bit/color RGBA, non-interlaced"
  fixtures_expect_file "$dir/png-interlaced.png" "8-bit/color RGBA, interlaced"
  fixtures_expect_file "$dir/png-grey16-interlaced.png" "16-bit grayscale, interlaced"
}

# make_orientation_fixtures MASTER DIR: the master at 320x240, 4:2:0,
# stored as a camera held otherwise would store it (jpegtran's lossless
# transforms) with the Exif orientation that turns it back: turned-6.jpg (a
# quarter turn clockwise), mirrored-2.jpg, transverse-7.jpg.
make_orientation_fixtures() {
  local master=$1 dir=$2 upright=$2/upright-master.jpg tool
  tool=$(cd "$(dirname "${BASH_SOURCE[0]}")/../fixtures" && pwd)/jpeg_orientation.py
  convert "$master" -resize '320x240!' -sampling-factor 2x2 -quality 90 "$upright"
  jpegtran -perfect -copy none -rotate 270 "$upright" >"$dir/stored-6.jpg"
  jpegtran -perfect -copy none -flip horizontal "$upright" >"$dir/stored-2.jpg"
  jpegtran -perfect -copy none -transverse "$upright" >"$dir/stored-7.jpg"
  "${HARNESS_PYTHON:-python3}" "$tool" "$dir/stored-6.jpg" "$dir/turned-6.jpg" 6
  "${HARNESS_PYTHON:-python3}" "$tool" "$dir/stored-2.jpg" "$dir/mirrored-2.jpg" 2 --big-endian
  "${HARNESS_PYTHON:-python3}" "$tool" "$dir/stored-7.jpg" "$dir/transverse-7.jpg" 7
  rm -f "$upright" "$dir"/stored-[0-9].jpg
}

# make_webp_fixtures MASTER DIR, all 203x149: webp-lossy.webp,
# webp-lossless.webp, webp-alpha.webp (lossy with alpha),
# webp-lossless-alpha.webp and webp-animated.webp (two frames).
make_webp_fixtures() {
  local master=$1 dir=$2 small=$2/webp-master.png
  convert "$master" -resize '203x149!' "$small"
  fixtures_with_alpha "$small" "$dir/webp-alpha-master.png"
  convert "$small" -quality 85 "$dir/webp-lossy.webp"
  convert "$small" -define webp:lossless=true "$dir/webp-lossless.webp"
  convert "$dir/webp-alpha-master.png" -quality 85 "$dir/webp-alpha.webp"
  convert "$dir/webp-alpha-master.png" -define webp:lossless=true "$dir/webp-lossless-alpha.webp"
  convert -delay 20 "$dir/webp-alpha-master.png" \( "$small" -negate \) -define webp:lossless=true \
    "$dir/webp-animated.webp"
  rm -f "$small" "$dir/webp-alpha-master.png"

  local name chunks
  for name in lossy:VP8 lossless:VP8L alpha:ALPH lossless-alpha:VP8L animated:ANIM; do
    chunks=$(grep -aoE 'VP8 |VP8L|ALPH|ANIM' "$dir/webp-${name%%:*}.webp" | tr '\n' ' ')
    [[ " $chunks" == *" ${name#*:}"* ]] || {
      echo "fixture webp-${name%%:*}.webp holds the chunks \"$chunks\", not ${name#*:}" >&2
      return 1
    }
  done
}
