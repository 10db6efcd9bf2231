#!/usr/bin/env python3
"""Small BMP tools for the Wine tests.

  bmp_tool.py format FILE        prints "BITS COMPRESSION HEADER_SIZE"
  bmp_tool.py to32 IN.bmp OUT    rewrites a 24-bit bottom-up BMP as a plain
                                 32-bit BI_RGB one (40-byte header)
  bmp_tool.py holds SPAN.bmp WxH+X+Y PICTURE.bmp
                                 succeeds when the area WxH at (X,Y) of SPAN
                                 (pixels from its top-left corner) holds
                                 PICTURE centred as the desktop centres a
                                 wallpaper on one monitor, at
                                 floor((W-width)/2), floor((H-height)/2), cut
                                 off where it is larger, black around it; both
                                 BI_RGB files of the same bits per pixel
"""
import struct
import sys


def read_format(path):
    with open(path, "rb") as file:
        data = file.read(54)
    header_size, = struct.unpack_from("<I", data, 14)
    bits, compression = struct.unpack_from("<HI", data, 28)
    return bits, compression, header_size


def to_32_bits(source_path, target_path):
    data = open(source_path, "rb").read()
    pixel_offset, = struct.unpack_from("<I", data, 10)
    width, height = struct.unpack_from("<ii", data, 18)
    if read_format(source_path) != (24, 0, 40) or height <= 0:
        sys.exit(f"{source_path}: expected a 24-bit bottom-up BI_RGB BMP")
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(height):
        row = data[pixel_offset + y * stride:][:width * 3]
        # The fourth byte of each pixel carries a pattern, not zeros, so that
        # a reader which mistakes it for colour or alpha shows in the output.
        rows.append(b"".join(row[x * 3:x * 3 + 3] + bytes([(x ^ y) & 0xFF]) for x in range(width)))
    pixels = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 32, 0, len(pixels), 2835, 2835, 0, 0)
    file_header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    with open(target_path, "wb") as file:
        file.write(file_header + info + pixels)


class PlainBmp:
    """The rows of an uncompressed 24- or 32-bit BMP, top row first."""

    def __init__(self, path):
        self.path = path
        self.data = open(path, "rb").read()
        bits, compression, _ = read_format(path)
        if compression != 0 or bits not in (24, 32):
            sys.exit(f"{path}: expected a 24- or 32-bit BI_RGB BMP, not {bits} bits, compression {compression}")
        self.offset, = struct.unpack_from("<I", self.data, 10)
        self.width, height = struct.unpack_from("<ii", self.data, 18)
        self.bottom_up = height > 0
        self.height = abs(height)
        self.pixel_bytes = bits // 8
        self.stride = (self.width * self.pixel_bytes + 3) & ~3
        if self.offset + self.stride * self.height > len(self.data):
            sys.exit(f"{path}: {len(self.data)} bytes are too few for {self.width}x{self.height} pixels")

    def row(self, y, first=0, count=None):
        """The bytes of `count` pixels of row y from column `first`."""
        count = self.width - first if count is None else count
        stored = self.height - 1 - y if self.bottom_up else y
        start = self.offset + stored * self.stride + first * self.pixel_bytes
        return self.data[start:start + count * self.pixel_bytes]


def parse_area(text):
    size, x, y = text.replace("+", " ").split()
    width, height = size.split("x")
    return int(width), int(height), int(x), int(y)


def holds(span_path, area, picture_path):
    span, picture = PlainBmp(span_path), PlainBmp(picture_path)
    width, height, x, y = parse_area(area)
    if span.pixel_bytes != picture.pixel_bytes:
        print(f"{span_path} has {8 * span.pixel_bytes} bits a pixel, {picture_path} {8 * picture.pixel_bytes}",
              file=sys.stderr)
        return False
    if x < 0 or y < 0 or x + width > span.width or y + height > span.height:
        print(f"{area} lies outside the {span.width}x{span.height} of {span_path}", file=sys.stderr)
        return False
    # Python's // rounds toward minus infinity: a picture larger than the
    # area starts left of it (or above it) by half the excess, rounded up.
    left = (width - picture.width) // 2
    top = (height - picture.height) // 2
    black = bytes(span.pixel_bytes)
    first = max(0, -left)
    shown = max(0, min(picture.width - first, width - max(0, left)))
    for row in range(height):
        source = row - top
        if 0 <= source < picture.height and shown > 0:
            before = max(0, left)
            expected = black * before + picture.row(source, first, shown) + black * (width - before - shown)
        else:
            expected = black * width
        actual = span.row(y + row, x, width)
        if actual != expected:
            column = next(i for i in range(len(actual)) if actual[i] != expected[i]) // span.pixel_bytes
            print(f"{span_path}: the area {area} differs from {picture_path} laid at ({left},{top}),"
                  f" first at ({column},{row}) of the area", file=sys.stderr)
            return False
    return True


def main(arguments):
    if len(arguments) == 2 and arguments[0] == "format":
        print(*read_format(arguments[1]))
    elif len(arguments) == 3 and arguments[0] == "to32":
        to_32_bits(arguments[1], arguments[2])
    elif len(arguments) == 4 and arguments[0] == "holds":
        sys.exit(0 if holds(arguments[1], arguments[2], arguments[3]) else 1)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
