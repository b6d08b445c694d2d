#!/usr/bin/env python3
"""Reads an X window dump of the screen and says whether it shows one of the game's screens.

    xwd_check.py SCREEN DUMP     exit 0 when DUMP shows SCREEN, else 1 with the reason

SCREEN is one of: menu, play, quit, continue, game-over. The checks look at a few places
whose colours only that screen has at 540x960: the green play, continue and restart buttons,
the wooden target, the continue screen's dark teal backdrop and the quit question's red no."""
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


def share(pixel, box, test):
    """The share of the pixels in box (x0, y0, x1, y1), every 3rd, that pass test."""
    x0, y0, x1, y1 = box
    points = [(x, y) for x in range(x0, x1, 3) for y in range(y0, y1, 3)]
    return sum(1 for p in points if test(pixel(*p))) / len(points)


def green(rgb):
    r, g, b = rgb
    return g > 150 and r < 170 and b < 120 and g > r + 30


def wood(rgb):
    """Any of the logs, light or dark: warm against the cool blue background."""
    r, g, b = rgb
    return r > 110 and r > b + 40


def red(rgb):
    r, g, b = rgb
    return r > 200 and g < 130 and b < 110


def dark_teal(rgb):
    """The continue screen's backdrop, (0, 27, 35) nearly opaque; the game over screen's black
    dimming of the background is darker."""
    r, g, b = rgb
    return r < 12 and 20 <= g <= 36 and 28 <= b <= 46


# Screen coordinates, y down, of a 540x960 window.
PLAY_BUTTON = (330, 650, 430, 690)
RESTART_BUTTON = (180, 703, 360, 713)  # below its label
TARGET = (200, 270, 340, 400)
LEFT_EDGE = (0, 300, 30, 700)
NO_BUTTON = (300, 468, 390, 492)


def checks(pixel):
    on_play_button = share(pixel, PLAY_BUTTON, green)
    wooden = share(pixel, TARGET, wood)
    teal_edge = share(pixel, LEFT_EDGE, dark_teal)
    return {
        "menu": (on_play_button > 0.3, f"the play button is {on_play_button:.0%} green"),
        "play": (wooden > 0.5 and teal_edge < 0.5, f"the target is {wooden:.0%} wood, edge {teal_edge:.0%} teal"),
        "continue": (teal_edge > 0.8, f"the edge is {teal_edge:.0%} dark teal"),
        "game-over": (share(pixel, RESTART_BUTTON, green) > 0.5 and teal_edge < 0.5,
                      f"the restart button is {share(pixel, RESTART_BUTTON, green):.0%} green"),
        "quit": (share(pixel, NO_BUTTON, red) > 0.5, f"the no button is {share(pixel, NO_BUTTON, red):.0%} red"),
    }


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    screen, path = sys.argv[1], sys.argv[2]
    width, height, pixel = read_xwd(path)
    if (width, height) != (540, 960):
        sys.exit(f"screen is {width}x{height}")
    found = checks(pixel)
    if screen not in found:
        sys.exit(f"unknown screen {screen}")
    ok, why = found[screen]
    print(f"e2e: {screen}: {'yes' if ok else 'no'} ({why})")
    sys.exit(0 if ok else 1)


main()
