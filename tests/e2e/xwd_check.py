#!/usr/bin/env python3
"""Reads an X window dump of the screen and checks that the splash shows: the red background
around the centre and the titles (non-red pixels) on their rows."""
import struct
import sys


def read_xwd(path):
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, _version, _fmt, _depth, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    ncolors = fields[19]
    offset = header_size + 12 * ncolors
    if bits_per_pixel != 32:
        sys.exit(f"unexpected {bits_per_pixel} bits per pixel")

    def pixel(x, y):
        at = offset + y * bytes_per_line + 4 * x
        value = struct.unpack("<I" if byte_order == 0 else ">I", data[at:at + 4])[0]
        return (value >> 16) & 255, (value >> 8) & 255, value & 255

    return width, height, pixel


def is_red(rgb):
    r, g, b = rgb
    return r > 190 and g < 40 and b < 40


def main():
    width, height, pixel = read_xwd(sys.argv[1])
    if (width, height) != (540, 960):
        sys.exit(f"screen is {width}x{height}")
    for x, y in [(20, 20), (520, 940), (270, 480), (20, 480)]:
        if not is_red(pixel(x, y)):
            sys.exit(f"pixel {x},{y} is {pixel(x, y)}, not the splash red")
    for row in (int(0.4 * height), int(0.6 * height)):
        titled = sum(1 for x in range(width) if not is_red(pixel(x, row)))
        if titled < width // 20:
            sys.exit(f"row {row} has no title pixels")
    print("e2e: the window shows the splash")


main()
