#!/usr/bin/env python3
"""Writes the frames library's tasks-pane toolbar strips (back, forward,
home, close at 12 and 16 pixels), the print preview toolbar (layout, 24-bit
strip and 32-bit PNG), the previewed page's frame, the two cursors of a
document tab dragged between tab groups (moving, and no drop here; 32 x 32
monochrome, drawn as the grid's cursors are), and the frames tests' binary resources: the main-frame harness's
toolbar layout (RT_TOOLBAR, type 241; windres has no TOOLBAR statement) and
its 16 x 15 image strip, drawn here. Run from anywhere:
python3 tools/gen_ui_frames_images.py
"""
import os
import struct
import sys

sys.dont_write_bytecode = True  # no cache folder in tools/
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ui_core_images import frame, line, poly, rect, ring, write_bmp24, write_png  # noqa: E402
import gen_ui_grid_images as cursors  # noqa: E402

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


# The print preview toolbar (resource 16960): print, next page, previous
# page, number of pages (one-page picture), zoom in, zoom out, close and the
# hidden carrier of the two-page picture (16959).
PREVIEW_IDS = [0xE304, 0xE302, 0xE303, 0xE301, 0xE305, 0xE306, 0xE300, 16959]
PREVIEW_KINDS = ["print", "next", "prev", "onepage", "zoomin", "zoomout", "close", "twopage"]


def preview_image(kind):
    """One 16 x 16 preview button picture as (r, g, b, a) rows."""
    clear = (0, 0, 0, 0)
    ink = (40, 40, 40, 255)
    paper = (255, 255, 255, 255)
    blue = (30, 90, 190, 255)
    rows = [[clear] * 16 for _ in range(16)]

    def page(x0, x1, y0=1, y1=14):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = y in (y0, y1) or x in (x0, x1)
                rows[y][x] = ink if edge else paper

    if kind == "print":
        page(4, 11, 1, 6)
        for y in range(6, 13):
            for x in range(1, 15):
                rows[y][x] = ink if y in (6, 12) or x in (1, 14) else (170, 170, 170, 255)
    elif kind in ("next", "prev"):
        for y in range(16):
            for x in range(16):
                d = abs(y - 7.5)
                # The tip points the way the page turns: right for next.
                reach = 12 - x if kind == "next" else x - 3
                if 0 <= reach and reach >= d * 1.1 and (d < 2.5 or (x <= 8 if kind == "next" else x >= 7)):
                    rows[y][x] = blue
    elif kind == "onepage":
        page(3, 12)
    elif kind == "twopage":
        page(0, 7)
        page(8, 15)
    elif kind in ("zoomin", "zoomout"):
        for y in range(16):
            for x in range(16):
                r = ((x - 6.5) ** 2 + (y - 6.5) ** 2) ** 0.5
                if 4.2 <= r <= 5.6 or (x >= 10 and y >= 10 and abs(x - y) <= 1 and x <= 14):
                    rows[y][x] = ink
        for i in range(4, 10):
            rows[6][i] = blue
            rows[7][i] = blue
            if kind == "zoomin":
                rows[i][6] = blue
                rows[i][7] = blue
    elif kind == "close":
        for i in range(3, 13):
            for dx in (0, 1):
                rows[i][min(15, i + dx)] = ink
                rows[i][max(0, 15 - i - dx)] = ink
    return rows


def write_preview_toolbar():
    images = [preview_image(k) for k in PREVIEW_KINDS]
    strip = [sum((img[y] for img in images), []) for y in range(16)]
    write_png(os.path.join(LIB_RES, "preview_toolbar.png"), 16 * len(images), 16, strip)
    back = (192, 192, 192)
    rgb = [[back if a == 0 else (r, g, b) for r, g, b, a in row] for row in strip]
    write_bmp24(os.path.join(LIB_RES, "preview_toolbar.bmp"), 16 * len(images), 16, rgb)
    data = struct.pack("<4H", 1, 16, 16, len(PREVIEW_IDS)) + struct.pack("<%dH" % len(PREVIEW_IDS), *PREVIEW_IDS)
    with open(os.path.join(LIB_RES, "preview_toolbar.bin"), "wb") as f:
        f.write(data)


def write_preview_page_frame():
    """The frame around a previewed page (resource 17151): two 42 x 41
    states one under the other, 0 for the other pages and 1 for the current
    one; a thin dark line around the paper and a soft shadow to the right
    and below, an empty interior."""
    w, h = 42, 41
    left, top, right, bottom = 10, 7, 9, 12
    rows = []
    for state in (0, 1):
        line = (110, 110, 110, 255) if state == 0 else (230, 140, 20, 255)
        for y in range(h):
            row = []
            for x in range(w):
                inside_x = left <= x < w - right
                inside_y = top <= y < h - bottom
                if inside_x and inside_y:
                    row.append((0, 0, 0, 0))
                    continue
                on_line = ((x in (left - 1, w - right) and top - 1 <= y <= h - bottom) or
                           (y in (top - 1, h - bottom) and left - 1 <= x <= w - right))
                if on_line:
                    row.append(line)
                    continue
                # Shadow below and right of the page, fading outwards.
                dx = max(0, x - (w - right)) if x >= w - right else 0
                dy = max(0, y - (h - bottom)) if y >= h - bottom else 0
                if (dx or dy) and x >= left + 2 and y >= top + 2:
                    d = max(dx, dy)
                    a = max(0, 120 - d * 14)
                    row.append((0, 0, 0, a) if state == 0 else (200, 110, 0, a))
                else:
                    row.append((0, 0, 0, 0))
            rows.append(row)
    write_png(os.path.join(LIB_RES, "preview_page_frame.png"), w, 2 * h, rows)


def arrow():
    """The pointer, its tip at the top left corner."""
    return [poly((1, 1), (1, 17), (5, 13), (8, 20), (10, 19), (7, 12), (12, 12))]


def move_tab_cursor():
    """The pointer carrying a document with a tab on its top edge."""
    return arrow() + frame(12, 18, 28, 30, 1.0, 1.0) + [rect(12, 15, 19, 18)]


def no_move_tab_cursor():
    """A crossed-out circle: the tab cannot be dropped here."""
    return [ring(16, 16, 11, 8), line(3, (9, 23), (23, 9))]


def main():
    os.makedirs(LIB_RES, exist_ok=True)
    cursors.write_cursor(os.path.join(LIB_RES, "move_tab.cur"), move_tab_cursor(), (1, 1))
    cursors.write_cursor(os.path.join(LIB_RES, "no_move_tab.cur"), no_move_tab_cursor(), (16, 16))
    write_preview_toolbar()
    write_preview_page_frame()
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
