#!/usr/bin/env python3
"""Draws the grid's cursors and state icons, and the two split cursors that
ZaraCore.rc2 shares with sliders and splitters.

Everything is drawn here from geometry in pixel units (shapes as in
gen_ui_core_images.py): four 32 x 32 monochrome cursors (black shapes with a
white outline on a transparent background) and a strip of six 14 x 14 state
icons on magenta (three arrows, three discs: good, middling, bad).
Run from anywhere: python3 tools/gen_ui_grid_images.py
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ui_core_images import covered, line, poly, rect, ring, write_bmp24  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CORE_RES = os.path.join(ROOT, "ui", "core", "res")
GRID_RES = os.path.join(ROOT, "ui", "grid", "res")

SIZE = 32


def mask(shapes):
    """Pixels whose centre a shape covers."""
    return [[covered(shapes, x + 0.5, y + 0.5) for x in range(SIZE)] for y in range(SIZE)]


def outline(black):
    """The one-pixel ring around the black pixels (8-neighbourhood)."""
    out = [[False] * SIZE for _ in range(SIZE)]
    for y in range(SIZE):
        for x in range(SIZE):
            if black[y][x]:
                continue
            for dy in (-1, 0, 1):
                for dx in (-1, 0, 1):
                    yy, xx = y + dy, x + dx
                    if 0 <= yy < SIZE and 0 <= xx < SIZE and black[yy][xx]:
                        out[y][x] = True
    return out


def write_cursor(path, shapes, hotspot):
    """A .cur file: one 32 x 32 1-bit image (XOR mask then AND mask)."""
    black = mask(shapes)
    white = outline(black)

    def rows_bits(pixel):
        data = bytearray()
        for y in reversed(range(SIZE)):  # bottom-up
            for byte in range(SIZE // 8):
                v = 0
                for bit in range(8):
                    if pixel(byte * 8 + bit, y):
                        v |= 0x80 >> bit
                data.append(v)
        return bytes(data)

    xor = rows_bits(lambda x, y: white[y][x])
    andm = rows_bits(lambda x, y: not (black[y][x] or white[y][x]))
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 1, 0, len(xor) + len(andm), 0, 0, 2, 0)
    palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    image = header + palette + xor + andm
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, hotspot[0], hotspot[1], len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(directory + entry + image)


def split_horz():
    """Two upright bars with arrows pointing left and right."""
    return [
        rect(14, 6, 15, 26), rect(17, 6, 18, 26),
        rect(5, 15, 14, 17), rect(18, 15, 27, 17),
        poly((2, 16), (7, 11), (7, 21)), poly((30, 16), (25, 11), (25, 21)),
    ]


def split_vert():
    """Two flat bars with arrows pointing up and down."""
    return [(s[0], [(y, x) for x, y in s[1]]) for s in split_horz()]


def remove():
    """An arrow with a cross below it: the column goes away."""
    return [
        poly((1, 1), (1, 17), (5, 13), (8, 19), (10, 18), (7, 12), (12, 12)),
        line(2.5, (16, 16), (28, 28)), line(2.5, (28, 16), (16, 28)),
    ]


def no_drop():
    """A ring with a slash: nothing can be dropped here."""
    return [ring(16, 16, 11, 8), line(3, (8.5, 8.5), (23.5, 23.5))]


def state_icons():
    """Six 14 x 14 icons side by side on magenta."""
    green, amber, red = (0, 150, 60), (230, 160, 0), (210, 30, 30)
    icons = [
        ([poly((7, 1), (13, 7), (9, 7), (9, 13), (5, 13), (5, 7), (1, 7))], green),
        ([poly((13, 7), (7, 1), (7, 5), (1, 5), (1, 9), (7, 9), (7, 13))], amber),
        ([poly((7, 13), (13, 7), (9, 7), (9, 1), (5, 1), (5, 7), (1, 7))], red),
        ([ring(7, 7, 6)], green),
        ([ring(7, 7, 6)], amber),
        ([ring(7, 7, 6)], red),
    ]
    rows = []
    for y in range(14):
        row = []
        for shapes, colour in icons:
            for x in range(14):
                row.append(colour if covered(shapes, x + 0.5, y + 0.5) else (255, 0, 255))
        rows.append(row)
    return rows


def main():
    os.makedirs(CORE_RES, exist_ok=True)
    os.makedirs(GRID_RES, exist_ok=True)
    write_cursor(os.path.join(CORE_RES, "split_horz.cur"), split_horz(), (16, 16))
    write_cursor(os.path.join(CORE_RES, "split_vert.cur"), split_vert(), (16, 16))
    write_cursor(os.path.join(GRID_RES, "column_remove.cur"), remove(), (1, 1))
    write_cursor(os.path.join(GRID_RES, "no_drop.cur"), no_drop(), (16, 16))
    write_bmp24(os.path.join(GRID_RES, "state_icons_14.bmp"), 14 * 6, 14, state_icons())


if __name__ == "__main__":
    main()
