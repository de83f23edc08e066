#!/usr/bin/env python3
"""Draws the chart's own cursors (ZaraCharts.rc2): the magnifier of click
zooming and the two scroll-bar grip cursors. The split cursors of resized
axes are the shared ones of ZaraCore.rc2 (gen_ui_grid_images.py).

32 x 32 monochrome cursors, black shapes with a white outline on a
transparent background, drawn from geometry in pixel units.
Run from anywhere: python3 tools/gen_ui_charts_images.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ui_core_images import line, poly, rect, ring  # noqa: E402
from gen_ui_grid_images import write_cursor  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CHARTS_RES = os.path.join(ROOT, "ui", "charts", "res")


def magnifier():
    """A lens with a plus inside and a handle to the lower right."""
    return [
        ring(12, 12, 9, 6.5),
        line(3.5, (18.5, 18.5), (28, 28)),
        rect(8, 11, 16, 13), rect(11, 8, 13, 16),
    ]


def grip_horz():
    """One upright bar with arrows pointing left and right."""
    return [
        rect(15, 6, 17, 26),
        rect(5, 15, 15, 17), rect(17, 15, 27, 17),
        poly((2, 16), (7, 11), (7, 21)), poly((30, 16), (25, 11), (25, 21)),
    ]


def grip_vert():
    """One flat bar with arrows pointing up and down."""
    return [(s[0], [(y, x) for x, y in s[1]]) for s in grip_horz()]


def main():
    os.makedirs(CHARTS_RES, exist_ok=True)
    write_cursor(os.path.join(CHARTS_RES, "zoom.cur"), magnifier(), (12, 12))
    write_cursor(os.path.join(CHARTS_RES, "grip_vert.cur"), grip_vert(), (16, 16))
    write_cursor(os.path.join(CHARTS_RES, "grip_horz.cur"), grip_horz(), (16, 16))


if __name__ == "__main__":
    main()
