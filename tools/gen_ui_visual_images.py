#!/usr/bin/env python3
"""Draws the WinUI tiles' images.

tile_badges.png: ten 15 x 15 badge glyphs side by side on a transparent
background: 0 refresh, 1 asterisk, 2 green, 3 yellow and 4 red indicator
lamps, 5 e-mail, 6 pause, 7 play, 8 a disabled (grey) lamp, 9 error.
Glyphs other than the lamps are white, to sit on a coloured tile.
ui/visualmanager/res/vs2012_propsheet_buttons_32.png, the navigation strip
(one resource with the VS2012 look's large property-sheet buttons): twelve
32 x 32 images side by side: 0 a ring, 1 the Back arrow in a ring (the one
the tiles use), 2 a forward arrow in a ring, the rest rings again.
Everything is drawn here from geometry. Run from anywhere:
python3 tools/gen_ui_visual_images.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ui_core_images import coverage, line, poly, rect, ring, write_png  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
VISUAL_RES = os.path.join(ROOT, "ui", "visual", "res")

WHITE = (255, 255, 255)


def arc(cx, cy, r, a0, a1, width, steps=16):
    pts = []
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return line(width, *pts)


def lamp(rgb):
    return [(rgb, [ring(4.5, 4.5, 4.0)]), (WHITE, [ring(4.5, 4.5, 4.0, 3.3)])]


BADGES = [
    [(WHITE, [arc(4.5, 4.5, 3.0, -60, 220, 1.2), poly((6.0, 0.8), (8.6, 2.6), (5.6, 3.6))])],
    [(WHITE, [line(1.2, (4.5, 1.0), (4.5, 8.0)), line(1.2, (1.5, 2.8), (7.5, 6.2)), line(1.2, (1.5, 6.2), (7.5, 2.8))])],
    lamp((0, 176, 80)),
    lamp((255, 192, 0)),
    lamp((220, 40, 40)),
    [(WHITE, [rect(0.8, 2.0, 8.2, 2.8), rect(0.8, 6.8, 8.2, 7.6), rect(0.8, 2.0, 1.6, 7.6), rect(7.4, 2.0, 8.2, 7.6),
              line(0.8, (1.0, 2.4), (4.5, 5.2), (8.0, 2.4))])],
    [(WHITE, [rect(2.0, 1.5, 3.8, 7.5), rect(5.2, 1.5, 7.0, 7.5)])],
    [(WHITE, [poly((2.2, 1.2), (7.6, 4.5), (2.2, 7.8))])],
    lamp((150, 150, 150)),
    [((220, 40, 40), [ring(4.5, 4.5, 4.2)]), (WHITE, [line(1.2, (2.8, 2.8), (6.2, 6.2)), line(1.2, (2.8, 6.2), (6.2, 2.8))])],
]


def nav_ring():
    return [ring(4.5, 4.5, 4.3, 3.8)]


NAVIGATION = [
    [(WHITE, nav_ring())],
    [(WHITE, nav_ring() + [line(0.6, (2.3, 4.5), (6.8, 4.5)), line(0.6, (4.3, 2.5), (2.3, 4.5), (4.3, 6.5))])],
    [(WHITE, nav_ring() + [line(0.6, (2.2, 4.5), (6.7, 4.5)), line(0.6, (4.7, 2.5), (6.7, 4.5), (4.7, 6.5))])],
] + [[(WHITE, nav_ring())] for _ in range(9)]


def strip(glyphs, size):
    rows = [[(0, 0, 0, 0)] * (size * len(glyphs)) for _ in range(size)]
    for i, layers in enumerate(glyphs):
        for rgb, shapes in layers:
            cov = coverage(shapes, size)
            for y in range(size):
                for x in range(size):
                    a = cov[y][x]
                    if a > 0:
                        rows[y][i * size + x] = rgb + (int(round(255 * a)),)
    return rows


def main():
    os.makedirs(VISUAL_RES, exist_ok=True)
    write_png(os.path.join(VISUAL_RES, "tile_badges.png"), 15 * len(BADGES), 15, strip(BADGES, 15))
    # One image with the VS2012 look's large property-sheet buttons: it lives
    # with the look's resources.
    write_png(os.path.join(ROOT, "ui", "visualmanager", "res", "vs2012_propsheet_buttons_32.png"),
              32 * len(NAVIGATION), 32, strip(NAVIGATION, 32))


if __name__ == "__main__":
    main()
