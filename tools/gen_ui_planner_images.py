#!/usr/bin/env python3
"""Draws the planner's images: the clock strips, the control's up and down
icons and the appointment icons.

Clock strips, 15 x 15 monochrome images side by side:

clock_hours.bmp (48 images): image 2h shows hour h at the full hour, 2h + 1
at the half hour; hours 0-11 are a white face with black ring, marks and
hour hand, hours 12-23 the same in white on a black face (white outside the
face in both, the transparent colour of the composed icons).
clock_minutes.bmp (24 images): the minute hand for 0, 5 .. 55 minutes,
black on white (images 0-11) and white on black (images 12-23).
updown.bmp: two 16 x 12 icons on magenta, an arrow up and an arrow down in a
small box (hidden appointments above and below).
appointment_icons.bmp: 16 x 16 icons on magenta: 0 a recurring appointment
(two turning arrows), 1 a changed occurrence (the same, struck through).
Everything is drawn here from geometry. Run from anywhere:
python3 tools/gen_ui_planner_images.py
"""
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ui_core_images import covered, line, poly, rect, ring, write_bmp24  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PLANNER_RES = os.path.join(ROOT, "ui", "planner", "res")

SIZE = 15
C = SIZE / 2.0  # centre of the face
FACE = 7.0      # outer radius of the face


def write_bmp1(path, width, height, rows):
    """rows: top row first, each a list of 0 (black) or 1 (white)."""
    stride = ((width + 31) // 32) * 4
    bits = bytearray()
    for row in reversed(rows):
        line_bytes = bytearray(stride)
        for x, v in enumerate(row):
            if v:
                line_bytes[x // 8] |= 0x80 >> (x % 8)
        bits += line_bytes
    palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 1, 0, len(bits), 2835, 2835, 2, 2)
    with open(path, "wb") as f:
        f.write(header + info + palette + bits)


def hand(angle_turns, length, width):
    """A hand from the centre; 0 turns points up, clockwise."""
    a = angle_turns * 2 * math.pi
    return line(width, (C, C), (C + length * math.sin(a), C - length * math.cos(a)))


def marks():
    """Short marks at 12, 3, 6 and 9."""
    shapes = []
    for q in range(4):
        a = q * math.pi / 2
        shapes.append(line(1.0, (C + 4.6 * math.sin(a), C - 4.6 * math.cos(a)),
                           (C + 5.6 * math.sin(a), C - 5.6 * math.cos(a))))
    return shapes


def inside(x, y):
    return math.hypot(x + 0.5 - C, y + 0.5 - C) <= FACE


def face(hour, half):
    """One clock face: 1 white, 0 black."""
    dark = hour >= 12
    ink = [ring(C, C, FACE, FACE - 1.0)] + marks() + [hand(((hour % 12) + (0.5 if half else 0.0)) / 12.0, 3.6, 1.6)]
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            if not inside(x, y):
                row.append(1)
                continue
            drawn = covered(ink, x + 0.5, y + 0.5)
            row.append(0 if drawn != dark else 1)
        rows.append(row)
    return rows


def minute_hand(step, dark):
    shapes = [hand(step / 12.0, 5.4, 1.5)]
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            drawn = covered(shapes, x + 0.5, y + 0.5)
            row.append((1 if drawn else 0) if dark else (0 if drawn else 1))
        rows.append(row)
    return rows


def strip(images):
    return [sum((img[y] for img in images), []) for y in range(SIZE)]


MAGENTA = (255, 0, 255)
INK = (0, 0, 0)
BOX = (255, 255, 255)
ARROW = (0, 64, 160)


def paint(w, h, layers):
    """layers: (colour, shapes), later ones on top; the rest is magenta."""
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            colour = MAGENTA
            for c, shapes in layers:
                if covered(shapes, x + 0.5, y + 0.5):
                    colour = c
            row.append(colour)
        rows.append(row)
    return rows


def updown_icon(up):
    w, h = 16, 12
    box = [rect(1, 0, 15, 12)]
    inner = [rect(2, 1, 14, 11)]
    tri = poly((4, 8.5), (12, 8.5), (8, 3)) if up else poly((4, 3.5), (12, 3.5), (8, 9))
    return paint(w, h, [(INK, box), (BOX, inner), (ARROW, [tri])])


def recurrence_icon(struck):
    s = 16
    arcs = [ring(8, 8, 6.5, 4.8)]
    gaps = [rect(0, 6.5, 4, 9.5), rect(12, 6.5, 16, 9.5)]
    heads = [poly((1.0, 6.5), (6.0, 6.5), (3.5, 3.0)), poly((10.0, 9.5), (15.0, 9.5), (12.5, 13.0))]
    rows = paint(s, s, [(ARROW, arcs), (MAGENTA, gaps), (ARROW, heads)])
    if struck:
        bar = paint(s, s, [(INK, [line(1.8, (2, 14), (14, 2))])])
        rows = [[b if b != MAGENTA else a for a, b in zip(ra, rb)] for ra, rb in zip(rows, bar)]
    return rows


def side_by_side(images):
    return [sum((img[y] for img in images), []) for y in range(len(images[0]))]


def main():
    os.makedirs(PLANNER_RES, exist_ok=True)
    faces = [face(h, half) for h in range(24) for half in (False, True)]
    write_bmp1(os.path.join(PLANNER_RES, "clock_hours.bmp"), SIZE * 48, SIZE, strip(faces))
    hands = [minute_hand(s, dark) for dark in (False, True) for s in range(12)]
    write_bmp1(os.path.join(PLANNER_RES, "clock_minutes.bmp"), SIZE * 24, SIZE, strip(hands))
    write_bmp24(os.path.join(PLANNER_RES, "updown.bmp"), 32, 12, side_by_side([updown_icon(True), updown_icon(False)]))
    write_bmp24(os.path.join(PLANNER_RES, "appointment_icons.bmp"), 32, 16,
                side_by_side([recurrence_icon(False), recurrence_icon(True)]))


if __name__ == "__main__":
    main()
