#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpus (tests/fuzz/corpus/<target>/): small valid inputs of
each kind, and a few damaged ones, so that fuzzing starts from the shapes the game reads.

Run from the repository root after a build, with the cipher key of the default build:
  python3 tests/fuzz/make_seeds.py build/default/engine/skeleton/skelconv
"""
import os
import sqlite3
import struct
import subprocess
import sys
import tempfile
import zlib

KEY = (0x7A3F9C21, 0x1B84E6D5, 0xC05D2A97, 0x5E61F3B8)  # the default TARVIX_CIPHER_KEY
CURRENT_ATLAS = """hero.png
size: 64,32
format: RGBA8888
filter: Linear,Linear
repeat: none
red
  bounds: 0,0,16,16
blue
  bounds: 32,0,16,16
  offsets: 0,0,16,16
bar
  rotate: 90
  bounds: 48,0,16,8

second.png
size: 32,32
trim
  bounds: 0,16,8,8
  offsets: 4,4,16,16
"""

OLDER_ATLAS = """
hero.png
size: 64,32
format: RGBA8888
filter: Linear,Linear
repeat: none
green
  rotate: false
  xy: 16, 0
  size: 16, 16
  orig: 16, 16
  offset: 0, 0
  index: -1
bar
  rotate: true
  xy: 48, 0
  size: 16, 8
  orig: 16, 8
  offset: 0, 0
  index: -1
"""

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")


def tea(v0, v1):
    total, delta, mask = 0, 0x9E3779B9, 0xFFFFFFFF
    for _ in range(32):
        total = (total + delta) & mask
        v0 = (v0 + ((((v1 << 4) + KEY[0]) & mask) ^ ((v1 + total) & mask) ^ (((v1 >> 5) + KEY[1]) & mask))) & mask
        v1 = (v1 + ((((v0 << 4) + KEY[2]) & mask) ^ ((v0 + total) & mask) ^ (((v0 >> 5) + KEY[3]) & mask))) & mask
    return v0, v1


def encipher(text):
    data = bytearray(text.encode())
    if not data:
        return b""
    data += b"\0" * (-len(data) % 8)
    v0, v1 = struct.unpack(">II", bytes(data[:8]))
    data[:8] = struct.pack(">II", *tea(v0, v1))
    return bytes(c for b in data for c in (ord("K") + (b >> 4), ord("A") + (b & 15)))


def cut_for(first, total):
    """A selector byte whose split of `total` bytes puts exactly `first` bytes first."""
    for s in range(128):
        if total * s // 127 == first:
            return s
    raise ValueError("no selector splits %d of %d" % (first, total))


def two_files(flag, first, second):
    rest = first + second
    return bytes([flag | cut_for(len(first), len(rest))]) + rest


def write(target, name, data):
    folder = os.path.join(ROOT, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data if isinstance(data, bytes) else data.encode())


def store_bytes(entries):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "UserDefault.sqlite")
        db = sqlite3.connect(path)
        db.execute("PRAGMA journal_mode=WAL")
        db.execute("CREATE TABLE data(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID")
        db.executemany("INSERT INTO data VALUES(?, ?)", entries)
        db.commit()
        db.close()
        with open(path, "rb") as f:
            return f.read()


def png(width, height):
    rows = b"".join(b"\0" + b"".join(bytes([x * 60, y * 60, 128, 200]) for x in range(width)) for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def bmp(width, height):
    row = b"".join(bytes([0, 128, 255]) for _ in range(width))
    row += b"\0" * (-len(row) % 4)
    pixels = row * height
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + pixels


def main():
    skelconv = sys.argv[1] if len(sys.argv) > 1 else "build/default/engine/skeleton/skelconv"
    here = os.path.dirname(os.path.abspath(__file__))
    skeletons = os.path.join(here, "..", "skeleton", "data")

    shop = '{"puritems":[1032,1087,1088],"purisnotnew":[1032],"itemskills":[],"last_boss":[2015]}'
    for name, text in [("empty", "{}"), ("shop", shop), ("one", "1"), ("array", "[1,2]")]:
        write("decipher", name, encipher(text))
    write("decipher", "not_letters", "hello, world!!!!")

    write("document_load", "enciphered", bytes([0xFF]) + encipher(shop))
    write("document_load", "plain", bytes([0x7F]) + b'{"a":[1,2,{"b":null}],"c":"d","e":-0.5}')
    write("document_load", "damaged_with_previous", two_files(0x80, b"Z" * 63, encipher('{"count":12,"list":[1,2,3]}')))
    write("document_load", "enciphered_array", bytes([0xFF]) + encipher("[1032,1005]"))

    good = store_bytes([(encipher("coins").decode(), encipher("250").decode()),
                        (encipher("Ses").decode(), encipher("3").decode()), ("plain", 5)])
    write("store_open", "good", bytes([0x7F]) + good)
    write("store_open", "damaged_with_copy", two_files(0x80, b"\xa5" * 65, good))
    write("store_open", "truncated", bytes([0x7F]) + good[: len(good) // 2])

    write("atlas", "current", CURRENT_ATLAS)
    write("atlas", "older", OLDER_ATLAS)

    for name in ["hero", "swing-3.8", "swing-4.1"]:
        text = open(os.path.join(skeletons, name + ".json")).read()
        write("skeleton_json", name, text)
        with tempfile.TemporaryDirectory() as folder:
            out = os.path.join(folder, name + ".skel")
            subprocess.run([skelconv, os.path.join(skeletons, name + ".json"), out], check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            write("skeleton_binary", name, open(out, "rb").read())

    write("date_header", "plain", "HTTP/1.1 200 OK\r\nDate: Tue, 20 Dec 2016 22:40:05 GMT\r\nServer: x\r\n\r\n")
    write("date_header", "redirected",
          "HTTP/1.1 301 Moved\r\nDate: Sun, 06 Nov 1994 08:49:37 GMT\r\nLocation: /\r\n\r\n"
          "HTTP/1.1 405 Not Allowed\r\ndate: Wed, 01 Mar 2023 00:00:59 GMT\r\nContent-Length: 0\r\n\r\n")
    write("date_header", "no_date", "HTTP/1.0 200 OK\r\nServer: quiet\r\n\r\n")
    write("date_header", "odd_date", "HTTP/1.1 200 OK\nDate:Fri,31 Feb 2099 25:61:61 PST\n\n")

    write("image_decode", "png", png(4, 3))
    # corpus/image_decode/jpeg, a 6 x 4 picture, was written once with the image library's
    # IMG_SaveJPG at quality 50; it is left as it is here.
    # Formats the game refuses, so that the refusal stays covered.
    write("image_decode", "bmp", bmp(3, 2))


if __name__ == "__main__":
    main()
