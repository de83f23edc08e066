#!/usr/bin/env python3
"""Draws the default look's image resources: the property sheet's back and
next buttons, a strip of four states (normal, hot, pressed, disabled) of a
round button with an arrow, at 25 and 32 pixels.

Drawn from geometry with the UI core generator's rasteriser; run from
anywhere: python3 tools/gen_ui_visualmanager_images.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ui_core_images import coverage, mirror_x, poly, ring, write_png  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LIB_RES = os.path.join(ROOT, "ui", "visualmanager", "res")

# Design grid 9 x 9, as the core glyphs. The arrow points left (back).
DISC = [ring(4.5, 4.5, 4.3)]
RIM = [ring(4.5, 4.5, 4.3, 3.7)]
ARROW_BACK = [poly((2.0, 4.5), (4.6, 2.0), (4.6, 3.7), (7.0, 3.7), (7.0, 5.3), (4.6, 5.3), (4.6, 7.0))]

# (disc, rim, arrow) colours of the four states.
STATES = [
    ((70, 110, 170), (40, 70, 120), (255, 255, 255)),
    ((90, 140, 210), (50, 90, 150), (255, 255, 255)),
    ((45, 80, 135), (25, 50, 95), (235, 235, 235)),
    ((200, 200, 200), (160, 160, 160), (240, 240, 240)),
]


def blend(under, over, a):
    return tuple(int(round(u + (o - u) * a)) for u, o in zip(under, over))


def button_strip(size, arrow):
    disc, rim, arr = coverage(DISC, size), coverage(RIM, size), coverage(arrow, size)
    rows = []
    for y in range(size):
        row = []
        for c_disc, c_rim, c_arrow in STATES:
            for x in range(size):
                rgb = blend(blend(c_disc, c_rim, rim[y][x]), c_arrow, arr[y][x])
                row.append(rgb + (int(round(disc[y][x] * 255)),))
        rows.append(row)
    return rows


def main():
    os.makedirs(LIB_RES, exist_ok=True)
    for size, name in ((25, "propsheet_%s_25.png"), (32, "propsheet_%s_32.png")):
        for kind, arrow in (("back", ARROW_BACK), ("next", mirror_x(ARROW_BACK))):
            write_png(os.path.join(LIB_RES, name % kind), size * len(STATES), size, button_strip(size, arrow))


if __name__ == "__main__":
    main()
