#!/usr/bin/env python3
"""Draws the grid's cursors, state icons and column-button glyphs, and the
two split cursors that ZaraCore.rc2 shares with sliders and splitters.

Everything is drawn here from geometry in pixel units (shapes as in
gen_ui_core_images.py): four 32 x 32 monochrome cursors (black shapes with a
white outline on a transparent background), a strip of six 14 x 14 state
icons on magenta (three arrows, three discs: good, middling, bad) and the
six 12 x 12 column-button glyphs (drop arrow, funnel, each alone and with an
up or a down arrow) as an RGBA PNG in the grey the grid recolours and as a
16-colour BMP, black on the light grey that loading maps to the button face.
Run from anywhere: python3 tools/gen_ui_grid_images.py
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ui_core_images import coverage, covered, line, poly, rect, ring, transform, write_bmp24, write_png  # noqa: E402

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


def column_button_glyphs():
    """Six 12 x 12 glyphs: drop arrow, then with an up and a down arrow;
    funnel, then with an up and a down arrow. The sort arrow stands at the
    left, the drop arrow or funnel at the right."""
    drop_alone = [poly((3, 5), (9, 5), (6, 8))]
    drop_side = [poly((6, 4.5), (12, 4.5), (9, 7.5))]
    funnel_alone = [poly((2, 2), (10, 2), (7, 6), (7, 10), (5, 11), (5, 6))]
    funnel_side = [poly((5, 2), (12, 2), (9.5, 5.5), (9.5, 10), (7.5, 11), (7.5, 5.5))]
    up = [poly((2.5, 1), (5, 4), (0, 4)), rect(1.5, 4, 3.5, 11)]
    down = [poly((2.5, 11), (5, 8), (0, 8)), rect(1.5, 1, 3.5, 8)]
    return [drop_alone, drop_side + up, drop_side + down, funnel_alone, funnel_side + up, funnel_side + down]


def glyph_coverage(shapes, size=12):
    """Coverage 0..1 of each pixel: the shapes in pixel units brought to the
    9-unit design grid that gen_ui_core_images.coverage samples."""
    k = 9.0 / size
    return coverage(transform(shapes, lambda p: (p[0] * k, p[1] * k)), size)


def write_bmp4(path, width, height, rows, palette):
    """A 16-colour BMP; rows: top row first, each a list of palette indexes."""
    stride = ((width + 1) // 2 + 3) & ~3
    bits = bytearray()
    for row in reversed(rows):
        line_bytes = bytearray()
        for x in range(0, width, 2):
            hi = row[x]
            lo = row[x + 1] if x + 1 < width else 0
            line_bytes.append((hi << 4) | lo)
        line_bytes += b"\0" * (stride - len(line_bytes))
        bits += line_bytes
    table = bytearray()
    for r, g, b in palette + [(0, 0, 0)] * (16 - len(palette)):
        table += bytes((b, g, r, 0))
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(bits), 2835, 2835, 16, 0)
    offset = 14 + 40 + len(table)
    filehdr = struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset)
    with open(path, "wb") as f:
        f.write(filehdr + header + bytes(table) + bits)


def column_buttons():
    """The PNG rows (grey 0x5C5C5C with coverage as alpha) and the BMP rows
    (index 1 black where a pixel is mostly covered, index 0 light grey)."""
    cov = [glyph_coverage(g) for g in column_button_glyphs()]
    png_rows, bmp_rows = [], []
    for y in range(12):
        png_row, bmp_row = [], []
        for c in cov:
            for x in range(12):
                png_row.append((0x5C, 0x5C, 0x5C, int(round(c[y][x] * 255))))
                bmp_row.append(1 if c[y][x] >= 0.5 else 0)
        png_rows.append(png_row)
        bmp_rows.append(bmp_row)
    return png_rows, bmp_rows


def main():
    os.makedirs(CORE_RES, exist_ok=True)
    os.makedirs(GRID_RES, exist_ok=True)
    write_cursor(os.path.join(CORE_RES, "split_horz.cur"), split_horz(), (16, 16))
    write_cursor(os.path.join(CORE_RES, "split_vert.cur"), split_vert(), (16, 16))
    write_cursor(os.path.join(GRID_RES, "column_remove.cur"), remove(), (1, 1))
    write_cursor(os.path.join(GRID_RES, "no_drop.cur"), no_drop(), (16, 16))
    write_bmp24(os.path.join(GRID_RES, "state_icons_14.bmp"), 14 * 6, 14, state_icons())
    png_rows, bmp_rows = column_buttons()
    write_png(os.path.join(GRID_RES, "column_buttons.png"), 12 * 6, 12, png_rows)
    write_bmp4(os.path.join(GRID_RES, "column_buttons.bmp"), 12 * 6, 12, bmp_rows, [(192, 192, 192), (0, 0, 0)])


if __name__ == "__main__":
    main()
