#!/usr/bin/env python3
"""Small BMP tools for the Wine tests.

  bmp_tool.py format FILE        prints "BITS COMPRESSION HEADER_SIZE"
  bmp_tool.py to32 IN.bmp OUT    rewrites a 24-bit bottom-up BMP as a plain
                                 32-bit BI_RGB one (40-byte header)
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


def main(arguments):
    if len(arguments) == 2 and arguments[0] == "format":
        print(*read_format(arguments[1]))
    elif len(arguments) == 3 and arguments[0] == "to32":
        to_32_bits(arguments[1], arguments[2])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
