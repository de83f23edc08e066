#!/usr/bin/env python3
"""Draws the basic controls' image resources: the edit's button strip
(folder, file, calculator, eye; 16x15 each), its search image (15x15) and
its clear image (12x12), the edit list's new, delete, up and down buttons
(13x12), each as an RGBA PNG and as a 24-bit BMP; the font list's
font-type strip (device, TrueType, PostScript OpenType, TrueType
OpenType, Type 1; 16x15 each, a PNG and a BMP on white); and the
calendar's week-selection cursor, a right-pointing arrow whose tip is the
hot spot (32x32 monochrome, as the grid's cursors are drawn); and the
calculator's key strip: 36 captions of 25x20 in black on transparency
(digits 0-9, the command keys 1-16, the scientific keys 50-59), written
in a small stroke alphabet so that the calculator can recolour them.

Everything is drawn here from geometry in pixel units with 4 x 4
supersampling, reusing the shape helpers of gen_ui_core_images.py. The
strip's BMP is on magenta; the search and clear BMPs are on the classic
button face (192, 192, 192), which loads map to the system colour.
Run from anywhere: python3 tools/gen_ui_controls_images.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_ui_core_images as core  # noqa: E402
import gen_ui_grid_images as cursors  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RES = os.path.join(ROOT, "ui", "controls", "res")

MAGENTA = (255, 0, 255)
BUTTON_FACE = (192, 192, 192)

# An image: a list of (colour, shapes) layers in pixel units, later on top.
FOLDER = [
    ((150, 110, 30), [core.poly((1, 3), (6, 3), (7.5, 4.5), (15, 4.5), (15, 13), (1, 13))]),
    ((240, 200, 90), [core.poly((1, 13), (3, 6.5), (16, 6.5), (14, 13))]),
]
FILE = [
    ((90, 90, 90), [core.poly((3, 1), (10, 1), (13.5, 4.5), (13.5, 14), (3, 14))]),
    ((255, 255, 255), [core.poly((4, 2), (9.5, 2), (12.5, 5), (12.5, 13), (4, 13))]),
    ((90, 90, 90), [core.poly((9.5, 1.5), (9.5, 5), (13, 5)),
                    core.rect(5.5, 7, 11, 7.8), core.rect(5.5, 9, 11, 9.8), core.rect(5.5, 11, 9.5, 11.8)]),
]
CALCULATOR = [
    ((60, 60, 70), [core.rect(2.5, 0.5, 13.5, 14.5)]),
    ((200, 230, 200), [core.rect(4, 2, 12, 5)]),
    ((230, 230, 230), [core.rect(4 + 3 * c, 6.5 + 2.7 * r, 5.8 + 3 * c, 8.2 + 2.7 * r)
                       for r in range(3) for c in range(3)]),
]
EYE = [
    ((60, 60, 60), [core.poly((0.5, 7.5), (4, 3.5), (8, 2.5), (12, 3.5), (15.5, 7.5), (12, 11.5), (8, 12.5),
                              (4, 11.5))]),
    ((255, 255, 255), [core.poly((2, 7.5), (5, 4.5), (8, 3.8), (11, 4.5), (14, 7.5), (11, 10.5), (8, 11.2),
                                 (5, 10.5))]),
    ((40, 90, 170), [core.ring(8, 7.5, 3.0)]),
    ((10, 10, 10), [core.ring(8, 7.5, 1.3)]),
]
# The edit list's caption buttons (13 x 12): new, delete, up, down.
LIST_NEW = [
    ((90, 90, 90), [core.poly((2, 1), (8, 1), (11, 4), (11, 11), (2, 11))]),
    ((255, 255, 255), [core.poly((3, 2), (7.5, 2), (10, 4.5), (10, 10), (3, 10))]),
    ((230, 170, 20), [core.rect(8.5, 0, 10, 3.5), core.rect(7.5, 1, 11, 2.5)]),
]
LIST_DELETE = [((200, 40, 40), [core.line(2.0, (3, 2), (10, 10)), core.line(2.0, (10, 2), (3, 10))])]
LIST_UP = [((40, 90, 180), [core.poly((6.5, 1), (12, 7), (8.5, 7), (8.5, 11), (4.5, 11), (4.5, 7), (1, 7))])]
LIST_DOWN = [((40, 90, 180), [core.poly((6.5, 11), (12, 5), (8.5, 5), (8.5, 1), (4.5, 1), (4.5, 5), (1, 5))])]
# The font-type glyphs (16 x 15): a printer, two overlapping T's, an O
# marked red (PostScript) or blue (TrueType), and a "1" for Type 1.
def letter_t(x, y, colour):
    return (colour, [core.rect(x, y, x + 7, y + 2), core.rect(x + 2.5, y, x + 4.5, y + 9)])


FONT_DEVICE = [
    ((70, 70, 70), [core.rect(1, 5, 15, 12)]),
    ((255, 255, 255), [core.rect(4, 1, 12, 6), core.rect(4, 10, 12, 14)]),
    ((70, 70, 70), [core.rect(5, 11, 11, 11.8)]),
]
FONT_TRUETYPE = [letter_t(1, 2, (110, 110, 110)), letter_t(7, 5, (30, 30, 30))]
FONT_PS_OPENTYPE = [((60, 60, 60), [core.ring(7, 7.5, 6.0, 3.8)]), ((200, 30, 30), [core.rect(11, 10, 15, 14)])]
FONT_TT_OPENTYPE = [((60, 60, 60), [core.ring(7, 7.5, 6.0, 3.8)]), ((30, 80, 200), [core.rect(11, 10, 15, 14)])]
FONT_TYPE1 = [((40, 40, 40), [core.rect(7, 1, 10, 14), core.poly((7, 1), (7, 4.5), (4, 6), (4, 3)),
                               core.rect(4.5, 12, 12.5, 14)])]
SEARCH = [((70, 70, 70), [core.ring(6, 6, 5.0, 3.4), core.line(2.2, (9.5, 9.5), (14, 14))])]
CLEAR = [((70, 70, 70), [core.line(1.8, (2, 2), (10, 10)), core.line(1.8, (10, 2), (2, 10))])]


# The calculator keys' stroke alphabet: (advance width, polylines) on a
# grid 4 wide and 6 high, y down, lower case from y = 2, descenders to 8.
STROKES = {
    "0": (4, [[(0, 0), (4, 0), (4, 6), (0, 6), (0, 0)]]),
    "1": (3, [[(0.5, 1), (1.5, 0), (1.5, 6)], [(0.5, 6), (2.5, 6)]]),
    "2": (4, [[(0, 0), (4, 0), (4, 3), (0, 3), (0, 6), (4, 6)]]),
    "3": (4, [[(0, 0), (4, 0), (4, 6), (0, 6)], [(1, 3), (4, 3)]]),
    "4": (4, [[(0, 0), (0, 3), (4, 3)], [(4, 0), (4, 6)]]),
    "5": (4, [[(4, 0), (0, 0), (0, 3), (4, 3), (4, 6), (0, 6)]]),
    "6": (4, [[(4, 0), (0, 0), (0, 6), (4, 6), (4, 3), (0, 3)]]),
    "7": (4, [[(0, 0), (4, 0), (1.5, 6)]]),
    "8": (4, [[(0, 0), (4, 0), (4, 6), (0, 6), (0, 0)], [(0, 3), (4, 3)]]),
    "9": (4, [[(4, 3), (0, 3), (0, 0), (4, 0), (4, 6), (0, 6)]]),
    "C": (4, [[(4, 0), (0, 0), (0, 6), (4, 6)]]),
    "E": (4, [[(4, 0), (0, 0), (0, 6), (4, 6)], [(0, 3), (3, 3)]]),
    "L": (4, [[(0, 0), (0, 6), (4, 6)]]),
    "M": (4, [[(0, 6), (0, 0), (2, 3), (4, 0), (4, 6)]]),
    "P": (4, [[(0, 6), (0, 0), (4, 0), (4, 3), (0, 3)]]),
    "R": (4, [[(0, 6), (0, 0), (4, 0), (4, 3), (0, 3)], [(2, 3), (4, 6)]]),
    "S": (4, [[(4, 0), (0, 0), (0, 3), (4, 3), (4, 6), (0, 6)]]),
    "T": (4, [[(0, 0), (4, 0)], [(2, 0), (2, 6)]]),
    "X": (4, [[(0, 0), (4, 6)], [(4, 0), (0, 6)]]),
    "a": (4, [[(0, 2), (4, 2), (4, 6), (0, 6), (0, 4), (4, 4)]]),
    "g": (4, [[(4, 5), (0, 5), (0, 2), (4, 2), (4, 8), (0, 8)]]),
    "i": (1, [[(0.5, 2), (0.5, 6)], [(0.5, 0.2), (0.5, 1)]]),
    "n": (4, [[(0, 6), (0, 2), (4, 2), (4, 6)]]),
    "o": (4, [[(0, 2), (4, 2), (4, 6), (0, 6), (0, 2)]]),
    "p": (4, [[(0, 8), (0, 2), (4, 2), (4, 5), (0, 5)]]),
    "q": (4, [[(4, 5), (0, 5), (0, 2), (4, 2), (4, 8)]]),
    "r": (3, [[(0, 6), (0, 2)], [(0, 3.5), (1.5, 2), (3, 2)]]),
    "s": (4, [[(4, 2), (0, 2), (0, 4), (4, 4), (4, 6), (0, 6)]]),
    "t": (3, [[(1, 0), (1, 6), (3, 6)], [(0, 2), (3, 2)]]),
    "x": (4, [[(0, 2), (4, 6)], [(4, 2), (0, 6)]]),
    "+": (4, [[(0, 3), (4, 3)], [(2, 1), (2, 5)]]),
    "-": (4, [[(0, 3), (4, 3)]]),
    "*": (4, [[(0.5, 1), (3.5, 5)], [(3.5, 1), (0.5, 5)], [(2, 0.5), (2, 5.5)]]),
    "/": (4, [[(4, 0), (0, 6)]]),
    "%": (4, [[(0, 6), (4, 0)], [(0, 0), (1.2, 0), (1.2, 1.2), (0, 1.2), (0, 0)],
              [(2.8, 4.8), (4, 4.8), (4, 6), (2.8, 6), (2.8, 4.8)]]),
    "=": (4, [[(0, 2), (4, 2)], [(0, 4), (4, 4)]]),
    ".": (1, [[(0.5, 5.4), (0.5, 6)]]),
    "<": (3, [[(3, 0.5), (0, 3), (3, 5.5)]]),
}
# In the strip's order: digits, command keys 1-16, scientific keys 50-59.
CALCULATOR_CAPTIONS = (
    [str(d) for d in range(10)]
    + ["CE", "C", "MC", "MR", "M+", "+", "-", "*", "/", "+/-", ".", "Sqrt", "%", "=", "1/x", "<-"]
    + ["Sin", "Cos", "Tan", "X^2", "X^3", "Exp", "10^x", "Ln", "Log", "Pi"])


def caption_shapes(text, w=25, h=20):
    """The caption's strokes, centred in a w x h cell; a character after
    "^" is a raised smaller exponent."""
    glyphs = []  # (char, scale factor, raised)
    raised = False
    for ch in text:
        if ch == "^":
            raised = True
            continue
        glyphs.append((ch, 0.6 if raised else 1.0, raised))
        raised = False
    gap = 1.5
    units = sum(STROKES[c][0] * f for c, f, _ in glyphs) + gap * (len(glyphs) - 1)
    k = min(1.8, (w - 4) / units)
    x = (w - units * k) / 2
    top = h / 2 - 3 * k
    width = max(1.0, 0.9 * k)
    shapes = []
    for c, f, up in glyphs:
        adv, lines = STROKES[c]
        y0 = top - 1.5 * k if up else top
        for pts in lines:
            pts = [(x + px * k * f, y0 + py * k * f) for px, py in pts]
            if len(set(pts)) == 1:
                pts = [pts[0], (pts[0][0], pts[0][1] + 0.01)]
            shapes.append(core.line(width * f if up else width, *pts))
        x += (adv * f + gap) * k
    return [((0, 0, 0), shapes)]


def render(layers, w, h, ss=4):
    """Rows of (r, g, b, a) with the layers blended over transparency."""
    rows = []
    for py in range(h):
        row = []
        for px in range(w):
            r = g = b = a = 0.0
            for colour, shapes in layers:
                hits = 0
                for sy in range(ss):
                    for sx in range(ss):
                        hits += core.covered(shapes, px + (sx + 0.5) / ss, py + (sy + 0.5) / ss)
                c = hits / (ss * ss)
                if c == 0:
                    continue
                na = c + a * (1 - c)
                r = (colour[0] * c + r * a * (1 - c)) / na
                g = (colour[1] * c + g * a * (1 - c)) / na
                b = (colour[2] * c + b * a * (1 - c)) / na
                a = na
            row.append((int(round(r)), int(round(g)), int(round(b)), int(round(a * 255))))
        rows.append(row)
    return rows


def strip(images, w, h):
    parts = [render(img, w, h) for img in images]
    return [sum((p[y] for p in parts), []) for y in range(h)]


def opaque(rows, background):
    return [[(r, g, b) if a >= 128 else background for r, g, b, a in row] for row in rows]


def write_pair(name, rows, background):
    h = len(rows)
    w = len(rows[0])
    core.write_png(os.path.join(RES, name + ".png"), w, h, rows)
    core.write_bmp24(os.path.join(RES, name + ".bmp"), w, h, opaque(rows, background))


def week_cursor():
    """A solid arrow pointing right, for picking a row of days."""
    return [core.poly((26, 16), (16, 7), (16, 12), (5, 12), (5, 20), (16, 20), (16, 25))]


def main():
    os.makedirs(RES, exist_ok=True)
    write_pair("edit_buttons", strip([FOLDER, FILE, CALCULATOR, EYE], 16, 15), MAGENTA)
    write_pair("edit_search", render(SEARCH, 15, 15), BUTTON_FACE)
    write_pair("edit_clear", render(CLEAR, 12, 12), BUTTON_FACE)
    for name, image in (("list_new", LIST_NEW), ("list_delete", LIST_DELETE), ("list_up", LIST_UP),
                        ("list_down", LIST_DOWN)):
        write_pair(name, render(image, 13, 12), BUTTON_FACE)
    fonts = strip([FONT_DEVICE, FONT_TRUETYPE, FONT_PS_OPENTYPE, FONT_TT_OPENTYPE, FONT_TYPE1], 16, 15)
    core.write_png(os.path.join(RES, "font_types.png"), 80, 15, fonts)
    core.write_bmp24(os.path.join(RES, "font_types.bmp"), 80, 15, opaque(fonts, (255, 255, 255)))
    cursors.write_cursor(os.path.join(RES, "calendar_week.cur"), week_cursor(), (26, 16))
    keys = strip([caption_shapes(c) for c in CALCULATOR_CAPTIONS], 25, 20)
    core.write_png(os.path.join(RES, "calculator_keys.png"), 25 * len(CALCULATOR_CAPTIONS), 20, keys)


if __name__ == "__main__":
    main()
