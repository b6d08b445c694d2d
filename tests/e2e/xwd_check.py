#!/usr/bin/env python3
"""Reads X window dumps of the screen. With one dump: checks that the splash shows (the red
background and the titles on their rows). With --knife-bar-changed BEFORE AFTER: checks that the
knife bar changed between the two."""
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


def knife_bar_changed(before_path, after_path):
    """The knife bar stands at the left edge, in the lower half: spent knives turn dark."""
    _, _, before = read_xwd(before_path)
    _, _, after = read_xwd(after_path)
    changed = sum(1 for x in range(25, 60) for y in range(430, 880)
                  if sum(abs(a - b) for a, b in zip(before(x, y), after(x, y))) > 60)
    if changed < 50:
        sys.exit(f"the knife bar did not change ({changed} pixels): the clicks threw nothing")
    print(f"e2e: three clicks spent knives ({changed} pixels of the knife bar changed)")


def main():
    if sys.argv[1] == "--knife-bar-changed":
        knife_bar_changed(sys.argv[2], sys.argv[3])
        return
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
