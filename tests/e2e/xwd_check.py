#!/usr/bin/env python3
"""Reads X window dumps of the screen. With one dump: checks that the splash shows (the red
background and the titles on their rows). With --knife-bar-changed BEFORE AFTER: checks that the
knife bar changed between the two. With --letterboxed DUMP: checks that a resized window shows
the 540x960 frame scaled to fit, centred, with black bars. --png OUT also writes the (last) dump
as a PNG to look at."""
import struct
import sys
import zlib

FRAME_W, FRAME_H = 540, 960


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


def picture_in(width, height):
    """Where the frame shows in a window of this size: (x0, y0, scale)."""
    scale = min(width / FRAME_W, height / FRAME_H)
    return (width - FRAME_W * scale) / 2, (height - FRAME_H * scale) / 2, scale


def knife_bar_changed(before_path, after_path):
    """The knife bar stands at the left edge, in the lower half: spent knives turn dark."""
    width, height, before = read_xwd(before_path)
    _, _, after = read_xwd(after_path)
    x0, y0, scale = picture_in(width, height)
    xs = range(int(x0 + 25 * scale), int(x0 + 60 * scale))
    ys = range(int(y0 + 430 * scale), int(y0 + 880 * scale))
    changed = sum(1 for x in xs for y in ys
                  if sum(abs(a - b) for a, b in zip(before(x, y), after(x, y))) > 60)
    if changed < 50 * scale * scale:
        sys.exit(f"the knife bar did not change ({changed} pixels): the clicks threw nothing")
    print(f"e2e: three clicks spent knives ({changed} pixels of the knife bar changed)")


def letterboxed(path):
    """The frame, scaled to fit a window of another shape: drawn inside (the splash or play,
    whichever shows by then; neither is black), black bars outside."""
    width, height, pixel = read_xwd(path)
    x0, y0, scale = picture_in(width, height)
    if abs(scale - 1) < 0.05:
        sys.exit(f"the window is {width}x{height}: it was not resized")
    x1, y1 = x0 + FRAME_W * scale, y0 + FRAME_H * scale
    bars = []
    if x0 >= 4:
        bars += [(int(x0 / 2), int(height / 2)), (int((x1 + width) / 2), int(height / 2))]
    if y0 >= 4:
        bars += [(int(width / 2), int(y0 / 2)), (int(width / 2), int((y1 + height) / 2))]
    if not bars:
        sys.exit(f"a {width}x{height} window has no room for bars")
    for x, y in bars:
        if max(pixel(x, y)) > 16:
            sys.exit(f"bar pixel {x},{y} is {pixel(x, y)}, not black")
    inside = [(x0 + 20 * scale, y0 + 20 * scale), (x1 - 20 * scale, y1 - 20 * scale),
              (x0 + 20 * scale, (y0 + y1) / 2), (x1 - 20 * scale, (y0 + y1) / 2)]
    for x, y in inside:
        if max(pixel(int(x), int(y))) <= 40:
            sys.exit(f"picture pixel {int(x)},{int(y)} is {pixel(int(x), int(y))}: nothing drawn there")
    print(f"e2e: a {width}x{height} window shows the frame at {scale:.2f}x with black bars")


def write_png(path, out):
    width, height, pixel = read_xwd(path)
    rows = b"".join(b"\0" + bytes(c for x in range(width) for c in pixel(x, y)) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xffffffff)

    with open(out, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def main():
    args = sys.argv[1:]
    if "--png" in args:
        at = args.index("--png")
        png = args[at + 1]
        del args[at:at + 2]
        write_png(args[-1], png)
    if args[0] == "--knife-bar-changed":
        knife_bar_changed(args[1], args[2])
        return
    if args[0] == "--letterboxed":
        letterboxed(args[1])
        return
    width, height, pixel = read_xwd(args[0])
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
