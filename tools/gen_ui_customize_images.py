#!/usr/bin/env python3
"""Writes the customisation library's image editor resources (ui/customize/res):
the tool bar's strip of nine 16 x 15 images (pencil, fill, colour picker,
line, rectangle, ellipse, copy, paste, clear) on the light grey the bars
take as transparent, the same strip as a 32-bit PNG with an alpha channel
and softened edges (the hot images of high-colour screens), its layout (RT_TOOLBAR, type 241, as a binary file:
windres has no TOOLBAR statement) and the six drawing cursors.
Run from anywhere: python3 tools/gen_ui_customize_images.py
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ui_core_images import covered, line, poly, rect, ring, write_bmp24, write_png  # noqa: E402
from gen_ui_grid_images import write_cursor  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LIB_RES = os.path.join(ROOT, "ui", "customize", "res")

CX, CY = 16, 15
GREY = (192, 192, 192)

# Each tool: list of (colour, shapes) in the image's pixel units.
PENCIL = [((160, 96, 0), [poly((3, 12), (11, 4), (13, 6), (5, 14))]),
          ((0, 0, 0), [poly((2, 13), (3, 12), (5, 14), (2, 14))])]
FILL = [((0, 0, 128), [poly((2, 8), (7, 3), (12, 8), (7, 13))]),
        ((0, 0, 255), [rect(12, 8, 14, 13)])]
PICKER = [((0, 0, 0), [line(2.0, (3, 13), (10, 6))]),
          ((128, 128, 128), [ring(11.5, 4.5, 2.5)])]
LINE = [((0, 0, 0), [line(1.4, (2, 13), (14, 2))])]
RECTANGLE = [((0, 0, 0), [rect(2, 3, 14, 4), rect(2, 11, 14, 12), rect(2, 3, 3, 12), rect(13, 3, 14, 12)])]
ELLIPSE = [((0, 0, 0), [ring(8, 7.5, 6, 5)])]
COPY = [((0, 0, 0), [rect(2, 1, 9, 2), rect(2, 1, 3, 10), rect(2, 9, 9, 10), rect(8, 1, 9, 10)]),
        ((0, 0, 128), [rect(6, 5, 14, 6), rect(6, 5, 7, 14), rect(6, 13, 14, 14), rect(13, 5, 14, 14)])]
PASTE = [((128, 64, 0), [rect(2, 2, 11, 13)]),
         ((255, 255, 255), [rect(6, 5, 14, 14)]),
         ((0, 0, 0), [rect(4, 1, 9, 3)])]
CLEAR = [((255, 255, 255), [rect(2, 2, 14, 13)]),
         ((0, 0, 0), [rect(2, 2, 14, 3), rect(2, 12, 14, 13), rect(2, 2, 3, 13), rect(13, 2, 14, 13)]),
         ((192, 0, 0), [line(1.4, (4, 4), (12, 11)), line(1.4, (12, 4), (4, 11))])]

TOOLS = [PENCIL, FILL, PICKER, LINE, RECTANGLE, ELLIPSE, COPY, PASTE, CLEAR]
# The commands in the bar's order, 0 a separator.
COMMANDS = [16902, 16901, 16903, 16904, 16905, 16906, 0, 16907, 16908, 16909]


def tool_strip():
    rows = [[GREY] * (CX * len(TOOLS)) for _ in range(CY)]
    for i, layers in enumerate(TOOLS):
        for colour, shapes in layers:
            for y in range(CY):
                for x in range(CX):
                    if covered(shapes, x + 0.5, y + 0.5):
                        rows[y][i * CX + x] = colour
    write_bmp24(os.path.join(LIB_RES, "image_edit_tools.bmp"), CX * len(TOOLS), CY, rows)


def tool_strip_hot():
    """Each pixel's share of the figure (4 x 4 samples) becomes its alpha."""
    rows = [[(0, 0, 0, 0)] * (CX * len(TOOLS)) for _ in range(CY)]
    steps = [0.125, 0.375, 0.625, 0.875]
    for i, layers in enumerate(TOOLS):
        for colour, shapes in layers:
            for y in range(CY):
                for x in range(CX):
                    hits = sum(1 for dy in steps for dx in steps if covered(shapes, x + dx, y + dy))
                    if hits == 0:
                        continue
                    alpha = hits * 255 // 16
                    below = rows[y][i * CX + x]
                    if below[3] == 0:
                        rows[y][i * CX + x] = tuple(colour) + (alpha,)
                        continue
                    # The later layer lies over the earlier one.
                    mixed = tuple((c * alpha + b * (255 - alpha)) // 255 for c, b in zip(colour, below[:3]))
                    rows[y][i * CX + x] = mixed + (max(alpha, below[3]),)
    write_png(os.path.join(LIB_RES, "image_edit_tools_hot.png"), CX * len(TOOLS), CY, rows)


def tool_layout():
    data = struct.pack("<4H", 1, CX, CY, len(COMMANDS)) + struct.pack("<%dH" % len(COMMANDS), *COMMANDS)
    with open(os.path.join(LIB_RES, "image_edit_tools.bin"), "wb") as f:
        f.write(data)


def cursor(name, shapes, hotspot):
    write_cursor(os.path.join(LIB_RES, name), shapes, hotspot)


def help_picture():
    """The customisation sheet's Help button picture: a white question mark
    on a blue disc, 16 x 16, as an RGBA PNG and as a 24-bit bitmap on the
    classic button face, which loads map to the system colour."""
    import gen_ui_controls_images as controls
    disc = ring(8, 8, 7.5)
    question = [ring(8, 6.3, 3.6, 1.8), rect(7.1, 8, 8.9, 10.6), rect(7.1, 11.6, 8.9, 13.4)]
    # The hook of the mark opens to the lower left.
    gap = [poly((4.2, 6.3), (8, 6.3), (8, 10.5), (4.2, 10.5))]
    rows = controls.render([((40, 100, 190), [disc]), ((255, 255, 255), question), ((40, 100, 190), gap)], 16, 16)
    # The gap is drawn in the disc's colour over the mark, except where the
    # stem stands.
    stem = controls.render([((255, 255, 255), [rect(7.1, 8, 8.9, 10.6)])], 16, 16)
    rows = [[s if s[3] > 0 else p for p, s in zip(prow, srow)] for prow, srow in zip(rows, stem)]
    # Whole pixels only: the button draws the picture without blending
    # partly transparent edges.
    rows = [[(r, g, b, 255) if a >= 128 else (0, 0, 0, 0) for r, g, b, a in row] for row in rows]
    write_png(os.path.join(LIB_RES, "customize_help.png"), 16, 16, rows)
    write_bmp24(os.path.join(LIB_RES, "customize_help.bmp"), 16, 16, controls.opaque(rows, GREY))


def main():
    os.makedirs(LIB_RES, exist_ok=True)
    tool_strip()
    tool_strip_hot()
    tool_layout()
    # The tip of every cursor is its hot spot; a small cross marks the
    # drawing point of the figure tools.
    cross = [rect(0, 4, 9, 5), rect(4, 0, 5, 9)]
    cursor("edit_pencil.cur", [poly((1, 1), (4, 2), (20, 18), (18, 20), (2, 4))], (1, 1))
    cursor("edit_fill.cur", [poly((1, 20), (1, 26), (3, 26), (3, 20)), poly((6, 12), (14, 4), (24, 14), (16, 22))],
           (2, 26))
    cursor("edit_line.cur", cross + [line(1.5, (12, 22), (26, 8))], (4, 4))
    cursor("edit_rectangle.cur", cross + [rect(12, 12, 28, 13), rect(12, 24, 28, 25), rect(12, 12, 13, 25),
                                          rect(27, 12, 28, 25)], (4, 4))
    cursor("edit_ellipse.cur", cross + [ring(20, 18, 8, 6.5)], (4, 4))
    # The pick-colour tool shows the colour dialog's eyedropper (ui_dialogs).
    help_picture()


if __name__ == "__main__":
    main()
