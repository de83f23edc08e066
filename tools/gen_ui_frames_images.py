#!/usr/bin/env python3
"""Writes the frames library's tasks-pane toolbar strips (back, forward,
home, close at 12 and 16 pixels) and the frames tests' binary resources: the main-frame harness's
toolbar layout (RT_TOOLBAR, type 241; windres has no TOOLBAR statement) and
its 16 x 15 image strip, drawn here. Run from anywhere:
python3 tools/gen_ui_frames_images.py
"""
import os
import struct
import sys

sys.dont_write_bytecode = True  # no cache folder in tools/
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ui_core_images import write_bmp24  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TEST_RES = os.path.join(ROOT, "tests", "ui", "frames", "res")
LIB_RES = os.path.join(ROOT, "ui", "frames", "res")

CX, CY = 16, 15
# Button ids (0: a separator): status bar on/off, About; as in HarnessIds.h.
ID_VIEW_STATUS_BAR, ID_APP_ABOUT = 0xE801, 0xE140
TOOLBAR_IDS = [ID_VIEW_STATUS_BAR, 0, ID_APP_ABOUT]

BACK = (192, 192, 192)  # the strip's transparent colour
DARK = (0, 0, 0)


def status_bar_image():
    """A window outline with a filled strip along its bottom."""
    rows = [[BACK] * CX for _ in range(CY)]
    for y in range(1, 14):
        for x in range(1, 15):
            edge = y in (1, 13) or x in (1, 14)
            rows[y][x] = DARK if edge else ((0, 96, 160) if y >= 10 else (255, 255, 255))
    return rows


def about_image():
    """A blue disc with a white "i"."""
    rows = [[BACK] * CX for _ in range(CY)]
    for y in range(CY):
        for x in range(CX):
            if (x - 7.5) ** 2 + (y - 7) ** 2 <= 49:
                rows[y][x] = (0, 80, 200)
    for y in list(range(3, 5)) + list(range(6, 12)):
        for x in (7, 8):
            rows[y][x] = (255, 255, 255)
    return rows


def nav_image(kind, n):
    """One n x n navigation glyph on the transparent colour: a left or right
    arrow, a house or a cross."""
    rows = [[BACK] * n for _ in range(n)]
    c = n // 2
    for y in range(n):
        for x in range(n):
            dy = abs(y - c + 0.5)
            if kind == "back" and x >= 2 and x - 2 >= dy * 1.2 and (x < c or dy < n / 6):
                rows[y][x] = (0, 110, 40)
            elif kind == "forward" and x <= n - 3 and (n - 3 - x) >= dy * 1.2 and (x > c - 1 or dy < n / 6):
                rows[y][x] = (0, 110, 40)
            elif kind == "home" and ((y <= c and abs(x - c + 0.5) <= y) or (y > c and 2 <= x <= n - 3)):
                rows[y][x] = (140, 60, 20)
            elif kind == "close" and 1 <= x <= n - 2 and 1 <= y <= n - 2 and (x == y or x == n - 1 - y):
                rows[y][x] = DARK
    return rows


def write_nav_strip(name, n):
    images = [nav_image(k, n) for k in ("back", "forward", "home", "close")]
    strip = [sum((img[y] for img in images), []) for y in range(n)]
    write_bmp24(os.path.join(LIB_RES, name), n * len(images), n, strip)


def main():
    os.makedirs(LIB_RES, exist_ok=True)
    write_nav_strip("taskspane_nav12.bmp", 12)
    write_nav_strip("taskspane_nav16.bmp", 16)
    os.makedirs(TEST_RES, exist_ok=True)
    images = [status_bar_image(), about_image()]
    strip = [sum((img[y] for img in images), []) for y in range(CY)]
    write_bmp24(os.path.join(TEST_RES, "harness_toolbar.bmp"), CX * len(images), CY, strip)
    data = struct.pack("<4H", 1, CX, CY, len(TOOLBAR_IDS)) + struct.pack("<%dH" % len(TOOLBAR_IDS), *TOOLBAR_IDS)
    with open(os.path.join(TEST_RES, "harness_toolbar.bin"), "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
