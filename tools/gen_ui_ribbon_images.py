#!/usr/bin/env python3
"""Draws the ribbon's pictures:
- the other-colours icon: four coloured squares in a frame, a 16 x 16 and a
  32 x 32 image with alpha in one .ico file;
- the backstage print page's PNG strips (32 x 32 cells): the Print button's
  printer, collation, orientation, page range and paper pictures;
- the commands-search box's light bulb (16 x 16, black with alpha: the box
  recolours it to its prompt colour), as a PNG and in vector form (SVG), which
  the box prefers: it redraws it at each scale.

Run from anywhere: python3 tools/gen_ui_ribbon_images.py
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ui_core_images import covered, line, poly, rect, ring, write_png  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RES = os.path.join(ROOT, "ui", "ribbon", "res")

FRAME = (90, 90, 90)
QUARTERS = [(220, 50, 50), (250, 200, 40), (60, 170, 70), (50, 110, 210)]


def pixel(x, y, size):
    """The BGRA value of the picture at (x, y), y from the top, 16-unit grid scaled."""
    k = size / 16.0
    u, v = x / k, y / k
    if u < 1 or v < 1 or u >= 15 or v >= 15:
        return (0, 0, 0, 0)
    if u < 2 or v < 2 or u >= 14 or v >= 14:
        r, g, b = FRAME
        return (b, g, r, 255)
    r, g, b = QUARTERS[(0 if u < 8 else 1) + (0 if v < 8 else 2)]
    return (b, g, r, 255)


def image(size):
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = b"".join(bytes(pixel(x, y, size)) for y in reversed(range(size)) for x in range(size))
    row = ((size + 31) // 32) * 4
    mask = bytes(row * size)  # the alpha channel decides
    return header + xor + mask


# ---------------------------------------------------------------- PNG pictures
# Shapes are in pixels of one 32 x 32 cell (16 x 16 for the light bulb),
# painted one layer over the other with 4 x 4 supersampling.

INK = (60, 60, 60)
PAGE = (255, 255, 255)
EDGE = (110, 110, 110)
TEXT = (150, 150, 150)
BLUE = (50, 110, 210)
SELECT = (150, 190, 240)
BODY = (120, 125, 135)
BODY_DARK = (80, 84, 92)


def paint(cell, size, shapes, colour, ss=4):
    for py in range(size):
        for px in range(size):
            hits = 0
            for sy in range(ss):
                for sx in range(ss):
                    hits += covered(shapes, px + (sx + 0.5) / ss, py + (sy + 0.5) / ss)
            a = hits / (ss * ss)
            if a == 0:
                continue
            r, g, b, a0 = cell[py][px]
            a0 /= 255.0
            out = a + a0 * (1 - a)
            mix = [(colour[i] * a + (r, g, b)[i] * a0 * (1 - a)) / out for i in range(3)]
            cell[py][px] = (round(mix[0]), round(mix[1]), round(mix[2]), round(out * 255))


def blank(size):
    return [[(0, 0, 0, 0)] * size for _ in range(size)]


def page(cell, x0, y0, x1, y1, lines=3, fill=PAGE):
    """A sheet with an edge and a few text lines."""
    paint(cell, 32, [rect(x0, y0, x1, y1)], EDGE)
    paint(cell, 32, [rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1)], fill)
    step = max(2, (y1 - y0 - 4) // max(1, lines + 1))
    for i in range(lines):
        y = y0 + 3 + i * step
        if y + 1 < y1 - 2:
            paint(cell, 32, [rect(x0 + 3, y, x1 - 3, y + 1)], TEXT)


def digit_marks(cell, x, y, n, colour):
    """n short bars standing for a page number."""
    for i in range(n):
        paint(cell, 32, [rect(x + i * 3, y, x + i * 3 + 2, y + 4)], colour)


def picture_print():
    c = blank(32)
    page(c, 9, 2, 23, 14, lines=2)                     # paper going in
    paint(c, 32, [rect(3, 12, 29, 24)], BODY_DARK)     # printer body
    paint(c, 32, [rect(4, 13, 28, 23)], BODY)
    paint(c, 32, [rect(22, 15, 26, 17)], (90, 200, 90))  # ready light
    page(c, 8, 20, 24, 30, lines=1)                    # printed sheet out
    return [c]


def picture_collation():
    cells = []
    for order in ((1, 2, 3), (1, 1, 2)):
        c = blank(32)
        for k, n in enumerate(order):
            x = 2 + k * 8
            y = 2 + k * 6
            page(c, x, y, x + 12, y + 16, lines=0)
            digit_marks(c, x + 3, y + 3, n, BLUE)
        cells.append(c)
    return cells


def picture_orientation():
    portrait = blank(32)
    page(portrait, 8, 2, 24, 30, lines=5)
    landscape = blank(32)
    page(landscape, 2, 8, 30, 24, lines=3)
    return [portrait, landscape]


def picture_page_range():
    # 0 all pages, 1 current page, 2 custom range, 3 selection
    all_pages = blank(32)
    for k in range(3):
        page(all_pages, 3 + k * 5, 2 + k * 5, 19 + k * 5, 22 + k * 5, lines=3)
    current = blank(32)
    page(current, 7, 3, 25, 29, lines=5)
    paint(current, 32, [rect(5, 1, 27, 2), rect(5, 30, 27, 31), rect(5, 1, 6, 31), rect(26, 1, 27, 31)], BLUE)
    custom = blank(32)
    page(custom, 2, 5, 14, 21, lines=3)
    page(custom, 17, 11, 29, 27, lines=3)
    paint(custom, 32, [line(1.5, (4, 26), (4, 29), (28, 29), (28, 26))], BLUE)
    selection = blank(32)
    page(selection, 7, 3, 25, 29, lines=0)
    paint(selection, 32, [rect(9, 9, 23, 18)], SELECT)
    for y in (6, 10, 14, 18, 22, 25):
        paint(selection, 32, [rect(10, y, 22, y + 1)], TEXT if y < 9 or y > 18 else INK)
    return [all_pages, current, custom, selection]


def picture_paper():
    # 0 any paper; then letter, legal, A3, A4, A5, B4, B5 (by their sizes)
    sizes = [(20, 26), (21, 27), (19, 30), (23, 30), (19, 26), (15, 21), (21, 29), (17, 24)]
    cells = []
    for i, (w, h) in enumerate(sizes):
        c = blank(32)
        x0 = (32 - w) // 2
        y0 = (32 - h) // 2
        page(c, x0, y0, x0 + w, y0 + h, lines=0)
        if i == 0:
            paint(c, 32, [line(1.5, (x0 + 4, y0 + 4), (x0 + w - 4, y0 + h - 4))], TEXT)
        else:
            paint(c, 32, [poly((x0 + w - 6, y0), (x0 + w, y0 + 6), (x0 + w - 6, y0 + 6))], EDGE)
            digit_marks(c, x0 + 3, y0 + h - 7, min(i, 4), BLUE)
        cells.append(c)
    return cells


def picture_light_bulb():
    c = blank(16)
    black = (0, 0, 0)
    paint(c, 16, [ring(8, 6, 5, 3.6)], black)              # the glass
    paint(c, 16, [poly((5.5, 9.5), (10.5, 9.5), (10, 11.5), (6, 11.5))], black)
    paint(c, 16, [rect(6, 12, 10, 13), rect(6.5, 14, 9.5, 15)], black)  # the screw
    paint(c, 16, [line(1, (8, 3.5), (6.5, 5.5))], black)   # a glint
    return c


def light_bulb_svg():
    # The same bulb as picture_light_bulb, as shapes: the box redraws it at
    # each scale from these rather than stretching the 16 x 16 picture.
    return """<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">
  <!-- The commands-search box's light bulb, black: recoloured where shown.
       Written by tools/gen_ui_ribbon_images.py. -->
  <circle cx="8" cy="6" r="4.3" fill="none" stroke="#000000" stroke-width="1.4"/>
  <polygon points="5.5,9.5 10.5,9.5 10,11.5 6,11.5" fill="#000000"/>
  <rect x="6" y="12" width="4" height="1" fill="#000000"/>
  <rect x="6.5" y="14" width="3" height="1" fill="#000000"/>
  <path d="M8 3.5 L6.5 5.5" fill="none" stroke="#000000" stroke-width="1"/>
</svg>
"""


def strip(cells):
    size = len(cells[0])
    return [sum((cell[y] for cell in cells), []) for y in range(size)]


def write_strip(name, cells):
    rows = strip(cells)
    write_png(os.path.join(RES, name), len(rows[0]), len(rows), rows)


def main():
    os.makedirs(RES, exist_ok=True)
    write_strip("print_button.png", picture_print())
    write_strip("print_collation.png", picture_collation())
    write_strip("print_orientation.png", picture_orientation())
    write_strip("print_page_range.png", picture_page_range())
    write_strip("print_paper.png", picture_paper())
    bulb = picture_light_bulb()
    write_png(os.path.join(RES, "light_bulb.png"), 16, 16, bulb)
    with open(os.path.join(RES, "light_bulb.svg"), "w", newline="\n") as f:
        f.write(light_bulb_svg())
    images = [(s, image(s)) for s in (16, 32)]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b"".join(data for _, data in images)
    with open(os.path.join(RES, "other_colors.ico"), "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
