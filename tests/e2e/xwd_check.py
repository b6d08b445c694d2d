#!/usr/bin/env python3
"""Reads X window dumps of the screen.

    xwd_check.py SCREEN DUMP              exit 0 when DUMP shows SCREEN, else 1 with the reason
    xwd_check.py --knife-bar-changed A B  the knife bar changed between two dumps
    xwd_check.py --letterboxed DUMP       a resized window shows the 540x960 frame scaled to fit,
                                          centred, with black bars
    ... --png OUT                         also writes the (last) dump as a PNG to look at

SCREEN is one of: menu, play, quit, continue, game-over, burst, video, promotion, settings,
power-ups, challenges, shop. The checks
look at a few places whose colours only that screen has at 540x960: the green play and
restart buttons, the wooden target, the continue screen's dark teal backdrop, the quit
question's red no, the apple burst's near-black overlay over the teal bottom row (a fade through
black looks the same: look for a burst where no scene change runs), the desktop
host's own navy video screen, the game over screen's orange promotion, and the side screens'
orange back arrow with (settings, challenges) or without (power-ups) the blue social band,
the settings screen's green sound switch, and the shop's purple video button beside its
yellow random unlock."""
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


def teal_button(rgb):
    """The bottom row's buttons, (25, 134, 163) with their shading."""
    r, g, b = rgb
    return r < 80 and g > 100 and b > 120


def near_black(rgb):
    return sum(rgb) < 40


def video_navy(rgb):
    """The desktop host's video screen, (18, 22, 36)."""
    r, g, b = rgb
    return abs(r - 18) <= 4 and abs(g - 22) <= 4 and abs(b - 36) <= 4


def orange(rgb):
    r, g, b = rgb
    return r > 200 and 90 < g < 190 and b < 110


def arrow_orange(rgb):
    """The side screens' back arrow, (241, 171, 60)."""
    r, g, b = rgb
    return r > 200 and 130 < g < 210 and b < 110


def purple(rgb):
    """The shop's video button, about (150, 80, 220)."""
    r, g, b = rgb
    return 100 < r < 210 and g < 140 and b > 170


def unlock_yellow(rgb):
    """The shop's random-unlock button, about (245, 195, 60) with its lighter face."""
    r, g, b = rgb
    return r > 220 and 150 < g < 230 and b < 160


def band_blue(rgb):
    """The social band of the settings and challenges screens, about (19, 66, 99)."""
    r, g, b = rgb
    return r < 40 and 50 < g < 90 and 80 < b < 120


# Screen coordinates, y down, of a 540x960 window.
PLAY_BUTTON = (330, 650, 430, 690)
RESTART_BUTTON = (180, 703, 360, 713)  # below its label
TARGET = (200, 270, 340, 400)
LEFT_EDGE = (0, 300, 30, 700)
NO_BUTTON = (300, 468, 390, 492)
BOTTOM_ROW = (20, 770, 520, 850)
TOP_EDGE = (0, 100, 540, 120)
PROMOTION = (90, 455, 450, 550)
BACK_ARROW = (15, 28, 70, 52)
SOCIAL_BAND = (20, 880, 520, 940)
SOUND_SWITCH = (385, 150, 440, 168)
SHOP_VIDEO = (300, 830, 470, 865)
SHOP_RANDOM = (70, 830, 250, 865)


def checks(pixel):
    on_play_button = share(pixel, PLAY_BUTTON, green)
    wooden = share(pixel, TARGET, wood)
    teal_edge = share(pixel, LEFT_EDGE, dark_teal)
    arrow = share(pixel, BACK_ARROW, arrow_orange)
    band = share(pixel, SOCIAL_BAND, band_blue)
    switch = share(pixel, SOUND_SWITCH, green)
    side = f"the back arrow is {arrow:.0%} orange, the band {band:.0%} blue, the switch {switch:.0%} green"
    return {
        "menu": (on_play_button > 0.3, f"the play button is {on_play_button:.0%} green"),
        "play": (wooden > 0.5 and teal_edge < 0.5, f"the target is {wooden:.0%} wood, edge {teal_edge:.0%} teal"),
        "continue": (teal_edge > 0.8, f"the edge is {teal_edge:.0%} dark teal"),
        "game-over": (share(pixel, RESTART_BUTTON, green) > 0.5 and teal_edge < 0.5,
                      f"the restart button is {share(pixel, RESTART_BUTTON, green):.0%} green"),
        "quit": (share(pixel, NO_BUTTON, red) > 0.5, f"the no button is {share(pixel, NO_BUTTON, red):.0%} red"),
        "burst": (share(pixel, LEFT_EDGE, near_black) > 0.6 and share(pixel, BOTTOM_ROW, teal_button) < 0.05,
                  f"the edge is {share(pixel, LEFT_EDGE, near_black):.0%} near black, the bottom row "
                  f"{share(pixel, BOTTOM_ROW, teal_button):.0%} teal"),
        "video": (share(pixel, LEFT_EDGE, video_navy) > 0.9 and share(pixel, TOP_EDGE, video_navy) > 0.9,
                  f"the edges are {share(pixel, LEFT_EDGE, video_navy):.0%} and "
                  f"{share(pixel, TOP_EDGE, video_navy):.0%} video navy"),
        "promotion": (share(pixel, PROMOTION, orange) > 0.3,
                      f"the offer is {share(pixel, PROMOTION, orange):.0%} orange"),
        "settings": (arrow > 0.4 and band > 0.6 and switch > 0.3, side),
        "challenges": (arrow > 0.4 and band > 0.6 and switch < 0.1, side),
        "power-ups": (arrow > 0.4 and band < 0.1 and share(pixel, SHOP_VIDEO, purple) < 0.1, side),
        "shop": (share(pixel, SHOP_VIDEO, purple) > 0.3 and share(pixel, SHOP_RANDOM, unlock_yellow) > 0.3,
                 f"the video button is {share(pixel, SHOP_VIDEO, purple):.0%} purple, the random unlock "
                 f"{share(pixel, SHOP_RANDOM, unlock_yellow):.0%} yellow"),
    }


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
    if len(args) < 2:
        sys.exit(__doc__)
    if args[0] == "--knife-bar-changed":
        knife_bar_changed(args[1], args[2])
        return
    if args[0] == "--letterboxed":
        letterboxed(args[1])
        return
    screen, path = args[0], args[1]
    width, height, pixel = read_xwd(path)
    if (width, height) != (FRAME_W, FRAME_H):
        sys.exit(f"screen is {width}x{height}")
    found = checks(pixel)
    if screen not in found:
        sys.exit(f"unknown screen {screen}")
    ok, why = found[screen]
    print(f"e2e: {screen}: {'yes' if ok else 'no'} ({why})")
    sys.exit(0 if ok else 1)


main()
