#!/usr/bin/env python3
"""Draws the VS2012 look's property sheet images: the navigation buttons
(back, forward and menu, four states each: normal, hot, pressed, disabled)
as flat circles with a thin rim, twelve images of 25 x 25 (17284), and the
strips of small drop-down arrows, 304 x 29 (17285, sixteen cells of 19 x 29)
and 348 x 36 (17287, twelve cells of 29 x 36), the same four states
repeated. The 32-pixel buttons (17286) are the WinUI tiles' navigation
strip (tools/gen_ui_visual_images.py writes it here, into
vs2012_propsheet_buttons_32.png): one resource serves both.

Drawn from geometry with the UI core generator's rasteriser; run from
anywhere: python3 tools/gen_ui_visualmanager_vs2012_images.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ui_core_images import covered, mirror_x, poly, ring, write_png  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LIB_RES = os.path.join(ROOT, "ui", "visualmanager", "res")

# Design grid 9 x 9, as the core glyphs.
RIM = [ring(4.5, 4.5, 4.2, 3.75)]
DISC = [ring(4.5, 4.5, 4.2)]
ARROW_BACK = [poly((2.2, 4.5), (4.5, 2.3), (4.5, 3.85), (6.9, 3.85), (6.9, 5.15), (4.5, 5.15), (4.5, 6.7))]
MENU_ARROW = [poly((2.6, 3.7), (6.4, 3.7), (4.5, 5.8))]
SMALL_ARROW = [poly((3.0, 3.8), (6.0, 3.8), (4.5, 5.4))]

# (fill, rim, glyph) of the four states; fill None leaves the disc clear.
STATES = [
    (None, (113, 113, 113), (113, 113, 113)),
    ((201, 222, 245), (0, 122, 204), (0, 122, 204)),
    ((0, 122, 204), (0, 122, 204), (255, 255, 255)),
    (None, (204, 206, 219), (162, 164, 165)),
]


def cover(shapes, width, height, ss=4):
    """Coverage 0..1 of each pixel, the 9 x 9 design grid fitted into the
    cell's smaller side and centred."""
    side = min(width, height)
    k = 9.0 / side
    x0 = (width - side) / 2.0
    y0 = (height - side) / 2.0
    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            hits = 0
            for sy in range(ss):
                for sx in range(ss):
                    x = (px - x0 + (sx + 0.5) / ss) * k
                    y = (py - y0 + (sy + 0.5) / ss) * k
                    hits += covered(shapes, x, y)
            row.append(hits / (ss * ss))
        rows.append(row)
    return rows


def over(under, colour, alpha):
    """Colour and alpha of `colour` at `alpha` laid over a premultiplied-free
    (r, g, b, a) pixel."""
    r, g, b, a = under
    a2 = alpha + a * (1.0 - alpha)
    if a2 <= 0.0:
        return (0, 0, 0, 0.0)
    mix = [(c * alpha + u * a * (1.0 - alpha)) / a2 for c, u in zip(colour, (r, g, b))]
    return (mix[0], mix[1], mix[2], a2)


def cell(width, height, state, glyph, circled):
    fill, rim, ink = state
    disc = cover(DISC, width, height) if circled else None
    ring_ = cover(RIM, width, height) if circled else None
    mark = cover(glyph, width, height)
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            px = (0.0, 0.0, 0.0, 0.0)
            if circled and fill is not None:
                px = over(px, fill, disc[y][x])
            if circled:
                px = over(px, rim, ring_[y][x])
            px = over(px, ink, mark[y][x])
            row.append((int(round(px[0])), int(round(px[1])), int(round(px[2])), int(round(px[3] * 255))))
        rows.append(row)
    return rows


def strip(cells):
    height = len(cells[0])
    return [sum((c[y] for c in cells), []) for y in range(height)]


def main():
    os.makedirs(LIB_RES, exist_ok=True)
    for size, name in ((25, "vs2012_propsheet_buttons_25.png"),):
        cells = [cell(size, size, s, glyph, True)
                 for glyph in (ARROW_BACK, mirror_x(ARROW_BACK), MENU_ARROW) for s in STATES]
        write_png(os.path.join(LIB_RES, name), size * len(cells), size, strip(cells))
    for (w, h, n), name in (((19, 29, 16), "vs2012_propsheet_arrows_29.png"),
                            ((29, 36, 12), "vs2012_propsheet_arrows_36.png")):
        cells = [cell(w, h, STATES[i % len(STATES)], SMALL_ARROW, False) for i in range(n)]
        write_png(os.path.join(LIB_RES, name), w * n, h, strip(cells))


if __name__ == "__main__":
    main()
