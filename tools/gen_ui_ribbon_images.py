#!/usr/bin/env python3
"""Draws the ribbon's other-colours icon: four coloured squares in a frame,
a 16 x 16 and a 32 x 32 image with alpha in one .ico file.

Run from anywhere: python3 tools/gen_ui_ribbon_images.py
"""
import os
import struct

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


def main():
    os.makedirs(RES, exist_ok=True)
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
