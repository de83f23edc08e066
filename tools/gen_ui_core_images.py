#!/usr/bin/env python3
"""Draws the UI core's image resources and the image strips of its tests.

Everything is drawn here from geometry (no image is taken from anywhere):
the 45 menu glyphs on a 9 x 9 design grid, rendered with 4 x 4
supersampling into RGBA PNG strips (9, 11, 13 and 18 pixels) and into a
24-bit BMP strip (9 pixels, black on magenta), the web-address icon of
user tools, plus small strips for the tests of the image strips. Run from anywhere: python3 tools/gen_ui_core_images.py
"""
import math
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LIB_RES = os.path.join(ROOT, "ui", "core", "res")
TEST_RES = os.path.join(ROOT, "tests", "ui", "core", "res")

# ---------------------------------------------------------------- writers


def write_png(path, width, height, rgba_rows):
    """rgba_rows: list of rows, each a list of (r, g, b, a)."""
    raw = bytearray()
    for row in rgba_rows:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)
    return png


def write_bmp24(path, width, height, rgb_rows):
    """rgb_rows: top row first, each a list of (r, g, b); written bottom-up."""
    stride = (width * 3 + 3) & ~3
    bits = bytearray()
    for row in reversed(rgb_rows):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += b"\0" * (stride - len(line))
        bits += line
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(bits), 2835, 2835, 0, 0)
    filehdr = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(bits), 0, 0, 14 + 40)
    with open(path, "wb") as f:
        f.write(filehdr + header + bits)


# ---------------------------------------------------------------- geometry
# A glyph is a list of shapes in 9 x 9 design units, y down:
#   ("poly", [(x, y), ...])           filled polygon (even-odd)
#   ("line", [(x, y), ...], width)    thick polyline
#   ("ring", cx, cy, r_outer, r_inner) filled ring (r_inner 0: disc)


def poly(*pts):
    return ("poly", list(pts))


def line(width, *pts):
    return ("line", list(pts), width)


def ring(cx, cy, ro, ri=0.0):
    return ("ring", cx, cy, ro, ri)


def rect(x0, y0, x1, y1):
    return poly((x0, y0), (x1, y0), (x1, y1), (x0, y1))


def frame(x0, y0, x1, y1, w=1.0, top=1.0):
    return [rect(x0, y0, x1, y0 + top), rect(x0, y1 - w, x1, y1), rect(x0, y0, x0 + w, y1), rect(x1 - w, y0, x1, y1)]


def transform(shapes, fn):
    out = []
    for s in shapes:
        if s[0] == "poly":
            out.append(("poly", [fn(p) for p in s[1]]))
        elif s[0] == "line":
            out.append(("line", [fn(p) for p in s[1]], s[2]))
        else:
            cx, cy = fn((s[1], s[2]))
            out.append(("ring", cx, cy, s[3], s[4]))
    return out


def rot90(shapes, turns):
    """Quarter turns clockwise about the centre (4.5, 4.5)."""
    def fn(p):
        x, y = p
        for _ in range(turns % 4):
            x, y = 9 - y, x
        return (x, y)
    return transform(shapes, fn)


def mirror_x(shapes):
    return transform(shapes, lambda p: (9 - p[0], p[1]))


def scaled(shapes, k):
    return transform(shapes, lambda p: (4.5 + (p[0] - 4.5) * k, 4.5 + (p[1] - 4.5) * k))


ARROW_DOWN = [poly((2, 3), (7, 3), (4.5, 5.5))]
ARROW_DOWN_LARGE = [poly((1, 2.5), (8, 2.5), (4.5, 6.5))]
ARROW_DOWN_SMALL = [poly((3, 3.5), (6, 3.5), (4.5, 5))]
CLOSE = [line(1.4, (1.5, 1.5), (7.5, 7.5)), line(1.4, (7.5, 1.5), (1.5, 7.5))]
CHECK = [line(1.5, (1.5, 4.5), (3.5, 6.5), (7.5, 2.5))]
CHEVRON_RIGHT = [line(1.2, (2, 2), (4.5, 4.5), (2, 7)), line(1.2, (5, 2), (7.5, 4.5), (5, 7))]
RESTORE = frame(3, 1, 8, 6, 1, 1.5) + frame(1, 3, 6, 8, 1, 1.5)
PIN = [rect(3, 1, 6, 6), rect(1.5, 5.5, 7.5, 6.5), rect(4, 6.5, 5, 8.5)]
CHEVRON_DOWN = [line(1.3, (1.5, 3), (4.5, 6), (7.5, 3))]
BACK = [poly((1, 4.5), (4.5, 1), (4.5, 8)), rect(4.5, 3.8, 8, 5.2)]
LAUNCH = [rect(1, 1, 5, 2), rect(1, 1, 2, 5), line(1.2, (3.5, 3.5), (6.5, 6.5)), poly((8, 4), (8, 8), (4, 8))]
HELP = [line(1.3, (2.6, 3), (3.1, 1.7), (4.5, 1.1), (5.9, 1.7), (6.4, 3), (5.7, 4.2), (4.5, 5), (4.5, 6.2)),
        ring(4.5, 7.8, 0.8)]

GLYPHS = [
    ARROW_DOWN,                                              # 0 arrow down
    rot90(ARROW_DOWN, 3),                                    # 1 arrow right
    CHECK,                                                   # 2 check
    [rect(1.5, 6, 7.5, 7.5)],                                # 3 minimise
    RESTORE,                                                 # 4 restore
    CLOSE,                                                   # 5 close
    frame(1, 1, 8, 8, 1, 2),                                 # 6 maximise
    rot90(ARROW_DOWN, 2),                                    # 7 arrow up
    rot90(CHEVRON_RIGHT, 1),                                 # 8 show all (double chevron down)
    rot90(ARROW_DOWN, 1),                                    # 9 arrow left
    scaled(CLOSE, 0.7),                                      # 10 close small
    CHEVRON_RIGHT,                                           # 11 more buttons
    [ring(4.5, 4.5, 2.0)],                                   # 12 radio
    ARROW_DOWN_LARGE,                                        # 13 arrow down large
    rot90(ARROW_DOWN_LARGE, 3),                              # 14 arrow right large
    rot90(PIN, 1),                                           # 15 pin, unpinned
    PIN,                                                     # 16 pin, pinned
    rot90(ARROW_DOWN_LARGE, 1),                              # 17 arrow left large
    [rect(2, 2, 3, 7)] + [poly((6.5, 2), (6.5, 7), (4, 4.5))],   # 18 first
    [rect(6, 2, 7, 7)] + [poly((2.5, 2), (2.5, 7), (5, 4.5))],   # 19 last
    [line(1.0, (3, 1.5), (6, 4.5), (3, 7.5))],               # 20 arrow right (scroll bar)
    [line(1.0, (6, 1.5), (3, 4.5), (6, 7.5))],               # 21 arrow left (scroll bar)
    rot90(ARROW_DOWN_SMALL, 3),                              # 22 arrow right, disabled
    rot90(ARROW_DOWN_SMALL, 1),                              # 23 arrow left, disabled
    rot90(ARROW_DOWN_LARGE, 2),                              # 24 arrow up large
    mirror_x(CHEVRON_RIGHT),                                 # 25 overflow, right-to-left
    frame(1, 1, 8, 8, 1.5, 2.5),                             # 26 maximise bold
    BACK,                                                    # 27 page back (tasks pane caption)
    mirror_x(BACK),                                          # 28 page forward (tasks pane caption)
    [rect(2, 1.5, 7, 2.5), poly((2, 4), (7, 4), (4.5, 6.5))],    # 29 customise (horizontal bar)
    rot90([rect(2, 1.5, 7, 2.5), poly((2, 4), (7, 4), (4.5, 6.5))], 1),  # 30 customise (vertical bar)
    CHEVRON_RIGHT,                                           # 31 overflow (horizontal bar)
    rot90(CHEVRON_RIGHT, 1),                                 # 32 overflow (vertical bar)
    [rect(1.5, 4, 7.5, 5)],                                  # 33 minus
    scaled(CHECK, 0.7),                                      # 34 check small
    LAUNCH,                                                  # 35 launch (dialog launcher)
    rot90(CHEVRON_DOWN, 2),                                  # 36 chevron up
    CHEVRON_DOWN,                                            # 37 chevron down
    BACK,                                                    # 38 back
    rot90(ARROW_DOWN_SMALL, 1),                              # 39 arrow left small
    [rect(1.5, 2, 7.5, 3), rect(1.5, 4, 7.5, 5), rect(1.5, 6, 7.5, 7)],  # 40 menu
    [ring(4.5, 4.5, 3.2, 2.1), poly((4.5, 0.5), (7.5, 0.5), (7.5, 3.5))],  # 41 refresh
    [ring(3.8, 3.8, 2.8, 1.8), line(1.4, (5.8, 5.8), (8, 8))],   # 42 search
    mirror_x(CHEVRON_RIGHT),                                 # 43 double arrow left
    HELP,                                                    # 44 help
]
assert len(GLYPHS) == 45


def inside_poly(pts, x, y):
    c = False
    n = len(pts)
    for i in range(n):
        x1, y1 = pts[i]
        x2, y2 = pts[(i + 1) % n]
        if (y1 > y) != (y2 > y):
            t = (y - y1) / (y2 - y1)
            if x < x1 + t * (x2 - x1):
                c = not c
    return c


def dist_segment(px, py, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy
    t = 0.0 if ll == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / ll))
    qx, qy = ax + t * dx, ay + t * dy
    return math.hypot(px - qx, py - qy)


def covered(shapes, x, y):
    for s in shapes:
        if s[0] == "poly" and inside_poly(s[1], x, y):
            return True
        if s[0] == "line":
            pts = s[1]
            for i in range(len(pts) - 1):
                if dist_segment(x, y, pts[i], pts[i + 1]) <= s[2] / 2:
                    return True
        if s[0] == "ring":
            d = math.hypot(x - s[1], y - s[2])
            if s[4] <= d <= s[3]:
                return True
    return False


def coverage(shapes, size, ss=4):
    """Coverage 0..1 of each pixel of a size x size glyph."""
    k = 9.0 / size
    out = []
    for py in range(size):
        row = []
        for px in range(size):
            hits = 0
            for sy in range(ss):
                for sx in range(ss):
                    x = (px + (sx + 0.5) / ss) * k
                    y = (py + (sy + 0.5) / ss) * k
                    hits += covered(shapes, x, y)
            row.append(hits / (ss * ss))
        out.append(row)
    return out


def glyph_strip_rgba(size):
    cov = [coverage(g, size) for g in GLYPHS]
    rows = []
    for y in range(size):
        row = []
        for c in cov:
            for x in range(size):
                row.append((0, 0, 0, int(round(c[y][x] * 255))))
        rows.append(row)
    return rows


def glyph_strip_bmp(size):
    cov = [coverage(g, size) for g in GLYPHS]
    rows = []
    for y in range(size):
        row = []
        for c in cov:
            for x in range(size):
                row.append((0, 0, 0) if c[y][x] >= 0.5 else (255, 0, 255))
        rows.append(row)
    return rows


# ---------------------------------------------------------------- test strips
# Colours stay clear of the four standard greys, which loads map to the
# system colours.
TEST_COLOURS = [(200, 30, 40), (30, 160, 60), (40, 60, 200), (220, 180, 20)]


def test_strip_24(n, w, h):
    """n images: a filled square of its colour on magenta, one pixel in."""
    rows = []
    for y in range(h):
        row = []
        for i in range(n):
            for x in range(w):
                inside = 1 <= x < w - 1 and 1 <= y < h - 1
                row.append(TEST_COLOURS[i % 4] if inside else (255, 0, 255))
        rows.append(row)
    return rows


def test_strip_rgba(n, w, h):
    """n images: opaque colour in the left half, half-transparent colour in
    the right half of the top row band, fully transparent bottom row."""
    rows = []
    for y in range(h):
        row = []
        for i in range(n):
            r, g, b = TEST_COLOURS[i % 4]
            for x in range(w):
                if y == h - 1:
                    row.append((0, 0, 0, 0))
                elif x < w // 2:
                    row.append((r, g, b, 255))
                else:
                    row.append((r, g, b, 128))
        rows.append(row)
    return rows


def fmt(v):
    return ("%.3f" % v).rstrip("0").rstrip(".")


def svg_shape(s):
    """One glyph shape as an SVG element in design units, drawn black."""
    if s[0] == "poly":
        pts = " L".join("%s %s" % (fmt(x), fmt(y)) for x, y in s[1])
        return '<path d="M%s Z" fill="#000000" fill-rule="evenodd"/>' % pts
    if s[0] == "line":
        pts = " L".join("%s %s" % (fmt(x), fmt(y)) for x, y in s[1])
        return ('<path d="M%s" fill="none" stroke="#000000" stroke-width="%s" '
                'stroke-linecap="round" stroke-linejoin="round"/>' % (pts, fmt(s[2])))
    _, cx, cy, ro, ri = s
    if ri <= 0:
        return '<circle cx="%s" cy="%s" r="%s" fill="#000000"/>' % (fmt(cx), fmt(cy), fmt(ro))
    return ('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="#000000" stroke-width="%s"/>'
            % (fmt(cx), fmt(cy), fmt((ro + ri) / 2), fmt(ro - ri)))


def glyph_sheet_svg():
    """The 45 glyphs as one SVG list: a 9 x 9 picture each, in glyph order."""
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="9">' % (9 * len(GLYPHS)),
           '  <!-- The menu glyphs, one 9 x 9 picture each in glyph order; written',
           '       by tools/gen_ui_core_images.py from the shapes the strips use. -->']
    for i, g in enumerate(GLYPHS):
        out.append('  <svg x="%d" y="0" width="9" height="9">' % (i * 9))
        out.extend("    " + svg_shape(s) for s in g)
        out.append("  </svg>")
    out.append("</svg>")
    return "\n".join(out) + "\n"


def link_icon():
    """The icon of a user tool that opens a web address: a blue globe with
    white meridian and parallel lines, 16 x 16."""
    from gen_ardmoor_resources import write_ico  # a late import: that script uses this one

    globe = [ring(8, 8, 7)]
    grid = [ring(8, 8, 3.6, 2.6), rect(7.5, 1, 8.5, 15), rect(1, 7.5, 15, 8.5),
            rect(2.5, 4.5, 13.5, 5.2), rect(2.5, 10.8, 13.5, 11.5)]
    rows = []
    for y in range(16):
        row = []
        for x in range(16):
            p = (x + 0.5, y + 0.5)
            if not covered(globe, *p):
                row.append((0, 0, 0, 0))
            elif covered(grid, *p):
                row.append((255, 255, 255, 255))
            else:
                row.append((30, 90, 200, 255))
        rows.append(row)
    write_ico(os.path.join(LIB_RES, "link.ico"), [(16, rows)])


def main():
    os.makedirs(LIB_RES, exist_ok=True)
    os.makedirs(TEST_RES, exist_ok=True)
    link_icon()
    for size in (9, 11, 13, 18):
        write_png(os.path.join(LIB_RES, "menu_glyphs_%d.png" % size), size * 45, size, glyph_strip_rgba(size))
    write_bmp24(os.path.join(LIB_RES, "menu_glyphs_9.bmp"), 9 * 45, 9, glyph_strip_bmp(9))
    with open(os.path.join(LIB_RES, "menu_glyphs.svg"), "w", newline="\n") as f:
        f.write(glyph_sheet_svg())

    write_bmp24(os.path.join(TEST_RES, "strip3_16x15.bmp"), 48, 15, test_strip_24(3, 16, 15))
    write_bmp24(os.path.join(TEST_RES, "strip2_16x15.bmp"), 32, 15, test_strip_24(2, 16, 15))
    png = write_png(os.path.join(TEST_RES, "strip4_16x15.png"), 64, 15, test_strip_rgba(4, 16, 15))
    # The same PNG cut short inside its image data: a damaged resource.
    with open(os.path.join(TEST_RES, "damaged.png"), "wb") as f:
        f.write(png[: len(png) - 30])


if __name__ == "__main__":
    main()
