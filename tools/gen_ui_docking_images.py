#!/usr/bin/env python3
"""Writes the docking library's smart-docking marker bitmaps (the classic
look): left, right, top, bottom and centre markers, magenta outside their
shapes. Run from anywhere: python3 tools/gen_ui_docking_images.py
"""
import os
import sys

sys.dont_write_bytecode = True  # no cache folder in tools/
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ui_core_images import write_bmp24  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RES = os.path.join(ROOT, "ui", "docking", "res")

KEY = (255, 0, 255)  # the markers' transparent colour
FACE = (248, 248, 248)
EDGE = (128, 128, 128)
ARROW = (40, 96, 200)
PANE = (170, 190, 225)

# Side markers are 29 x 24 lying down (left, right) and 24 x 29 standing
# (top, bottom); the centre is 30 x 30, so five fit an 88-pixel group.
LONG, SHORT, CENTRE = 29, 24, 30


def box(w, h):
    """A face with its corners cut, one grey pixel of edge inside the cut."""
    rows = [[FACE] * w for _ in range(h)]
    for y in range(h):
        for x in range(w):
            corner = (x in (0, w - 1)) and (y in (0, h - 1))
            if corner:
                rows[y][x] = KEY
            elif x in (0, w - 1) or y in (0, h - 1):
                rows[y][x] = EDGE
    return rows


def left_marker():
    """A pane strip at the left and an arrow pointing to it."""
    rows = box(LONG, SHORT)
    for y in range(4, SHORT - 4):
        for x in range(3, 8):
            rows[y][x] = PANE
    cy = SHORT / 2 - 0.5
    for y in range(SHORT):
        for x in range(10, LONG - 3):
            # Triangle with its tip at x 10, widening to the right.
            if abs(y - cy) <= (x - 10) * 0.6 and x <= 18:
                rows[y][x] = ARROW
            elif x > 18 and abs(y - cy) <= 1.5:
                rows[y][x] = ARROW
    return rows


def mirror_x(rows):
    return [list(reversed(r)) for r in rows]


def transpose(rows):
    return [list(col) for col in zip(*rows)]


def centre_marker():
    """A framed pane with a tab: the drop as a tab."""
    rows = box(CENTRE, CENTRE)
    for y in range(5, CENTRE - 8):
        for x in range(5, CENTRE - 5):
            rows[y][x] = ARROW if y == 5 or x in (5, CENTRE - 6) or y == CENTRE - 9 else PANE
    for y in range(CENTRE - 8, CENTRE - 5):
        for x in range(5, 14):
            rows[y][x] = ARROW
    return rows


def main():
    os.makedirs(RES, exist_ok=True)
    left = left_marker()
    top = transpose(left)
    images = {
        "sd_left.bmp": left,
        "sd_right.bmp": mirror_x(left),
        "sd_top.bmp": top,
        "sd_bottom.bmp": list(reversed(top)),
        "sd_centre.bmp": centre_marker(),
    }
    for name, rows in images.items():
        write_bmp24(os.path.join(RES, name), len(rows[0]), len(rows), rows)


if __name__ == "__main__":
    main()
