#!/usr/bin/env python3
"""Draws the planner's clock strips: 15 x 15 monochrome images side by side.

clock_hours.bmp (48 images): image 2h shows hour h at the full hour, 2h + 1
at the half hour; hours 0-11 are a white face with black ring, marks and
hour hand, hours 12-23 the same in white on a black face (white outside the
face in both, the transparent colour of the composed icons).
clock_minutes.bmp (24 images): the minute hand for 0, 5 .. 55 minutes,
black on white (images 0-11) and white on black (images 12-23).
Everything is drawn here from geometry. Run from anywhere:
python3 tools/gen_ui_planner_images.py
"""
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ui_core_images import covered, line, ring  # noqa: E402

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


def main():
    os.makedirs(PLANNER_RES, exist_ok=True)
    faces = [face(h, half) for h in range(24) for half in (False, True)]
    write_bmp1(os.path.join(PLANNER_RES, "clock_hours.bmp"), SIZE * 48, SIZE, strip(faces))
    hands = [minute_hand(s, dark) for dark in (False, True) for s in range(12)]
    write_bmp1(os.path.join(PLANNER_RES, "clock_minutes.bmp"), SIZE * 24, SIZE, strip(hands))


if __name__ == "__main__":
    main()
