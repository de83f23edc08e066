#!/usr/bin/env python3
"""Draws the image resources of the wizard program Ardmoor.exe and writes its
binary toolbar layout and its animation into resources/ardmoor/res/.

Everything is drawn here from geometry (no image is taken from anywhere):
toolbar and menu images (32-bit with alpha), the program icon, the banner of
the left pane, the three step strips, the About box picture and the search
animation. Texts in the pictures are drawn with the small bitmap font below.
Run from anywhere: python3 tools/gen_ardmoor_resources.py

Spots that the program's window checks read back (x, y from the top left):
  banner 134    (100, 8) and (100, 440): the gradient's top and bottom colours
  strips 147-149 (20, 11), (46, 11), (72, 11), inside the step discs above
                their digits: the current step's disc is STEP_CURRENT, the
                others STEP_OTHER; (630, 2) near STRIP_TOP
  About 146     (20, 300): ABOUT_LEFT_BOTTOM; (400, 200): white
  AVI 159       (1, 1) of every frame: AVI_BACK
"""
import math
import os
import struct
import sys

sys.dont_write_bytecode = True  # no cache folder in tools/
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ui_core_images import covered, line, poly, rect, ring, write_png  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RES = os.path.join(ROOT, "resources", "ardmoor", "res")

# Command ids of the toolbar, in button order (0: a separator).
ID_WIZARD_BACK, ID_WIZARD_NEXT, ID_STOP_MERGE = 32772, 32773, 32774
ID_HELP_MANUAL, ID_HOME_PAGE = 32775, 32777
ID_APP_ABOUT, ID_APP_EXIT = 57664, 57665
TOOLBAR_IDS = [ID_WIZARD_BACK, ID_WIZARD_NEXT, ID_STOP_MERGE, 0, ID_APP_ABOUT, ID_HELP_MANUAL,
               ID_HOME_PAGE, 0, ID_APP_EXIT]

BAND = (0, 128, 192)          # the sheet's band colour, shared by the pictures
DEEP = (0, 52, 100)
STRIP_TOP = (0, 128, 192)
STRIP_BOTTOM = (0, 88, 150)
STEP_CURRENT = (255, 168, 0)
STEP_OTHER = (160, 208, 236)
ABOUT_LEFT_BOTTOM = DEEP
AVI_BACK = (236, 244, 252)
WHITE = (255, 255, 255)

# ---------------------------------------------------------------- writers


def write_bmp(path, width, height, rgba_rows, bits):
    """A bottom-up BMP of 24 bits, or of 32 bits with premultiplied alpha."""
    bpp = bits // 8
    stride = (width * bpp + 3) & ~3
    data = bytearray()
    for row in reversed(rgba_rows):
        line = bytearray()
        for r, g, b, a in row:
            if bits == 32:
                line += bytes((b * a // 255, g * a // 255, r * a // 255, a))
            else:
                line += bytes((b, g, r))
        data += line + b"\0" * (stride - len(line))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(data), 2835, 2835, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(data), 0, 0, 14 + 40)
    with open(path, "wb") as f:
        f.write(head + info + data)


def icon_image(rgba_rows, size):
    """One icon directory image: 32-bit colours (straight alpha), then the
    1-bit AND mask (set where fully transparent)."""
    xor = bytearray()
    for row in reversed(rgba_rows):
        for r, g, b, a in row:
            xor += bytes((b, g, r, a))
    mask_stride = ((size + 31) // 32) * 4
    andm = bytearray()
    for row in reversed(rgba_rows):
        line = bytearray(mask_stride)
        for x, px in enumerate(row):
            if px[3] == 0:
                line[x // 8] |= 0x80 >> (x % 8)
        andm += line
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(andm), 0, 0, 0, 0)
    return info + bytes(xor) + bytes(andm)


def write_ico(path, images):
    """images: list of (size, rgba_rows)."""
    blobs = [icon_image(rows, size) for size, rows in images]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for (size, _), blob in zip(images, blobs):
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    with open(path, "wb") as f:
        f.write(out + b"".join(blobs))


def write_toolbar(path, width, height, ids):
    """The toolbar layout: version 1, image size, item count, item ids."""
    with open(path, "wb") as f:
        f.write(struct.pack("<4H", 1, width, height, len(ids)) + struct.pack("<%dH" % len(ids), *ids))


def chunk(fourcc, data):
    pad = b"\0" if len(data) % 2 else b""
    return fourcc + struct.pack("<I", len(data)) + data + pad


def riff_list(kind, fourcc, body):
    return kind + struct.pack("<I", len(body) + 4) + fourcc + body


def write_avi(path, width, height, frames, usec_per_frame):
    """An uncompressed 24-bit AVI: one video stream of DIB frames ('00db')
    with an index, the layout the animation control reads."""
    stride = (width * 3 + 3) & ~3
    size = stride * height
    n = len(frames)
    avih = struct.pack("<14I", usec_per_frame, size * 1000000 // usec_per_frame, 0, 0x10, n, 0, 1, size,
                       width, height, 0, 0, 0, 0)
    strh = struct.pack("<4s4sIHHIIIIIIIIhhhh", b"vids", b"DIB ", 0, 0, 0, 0, usec_per_frame, 1000000, 0, n,
                       size, 0xFFFFFFFF, 0, 0, 0, width, height)
    strf = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, size, 0, 0, 0, 0)
    strl = riff_list(b"LIST", b"strl", chunk(b"strh", strh) + chunk(b"strf", strf))
    hdrl = riff_list(b"LIST", b"hdrl", chunk(b"avih", avih) + strl)
    movi_body = b""
    index = b""
    for rows in frames:
        data = bytearray()
        for row in reversed(rows):
            line = bytearray()
            for r, g, b, _ in row:
                line += bytes((b, g, r))
            data += line + b"\0" * (stride - len(line))
        index += struct.pack("<4sIII", b"00db", 0x10, 4 + len(movi_body), len(data))
        movi_body += chunk(b"00db", bytes(data))
    movi = riff_list(b"LIST", b"movi", movi_body)
    with open(path, "wb") as f:
        f.write(riff_list(b"RIFF", b"AVI ", hdrl + movi + chunk(b"idx1", index)))


# ---------------------------------------------------------------- canvas


class Canvas:
    """Straight-alpha RGBA pixels, top row first."""

    def __init__(self, width, height, fill=(0, 0, 0, 0)):
        self.w, self.h = width, height
        self.px = [[fill] * width for _ in range(height)]

    def blend(self, x, y, colour, cover):
        if cover <= 0 or not (0 <= x < self.w and 0 <= y < self.h):
            return
        r, g, b = colour[:3]
        sa = (colour[3] / 255.0 if len(colour) > 3 else 1.0) * min(cover, 1.0)
        dr, dg, db, da = self.px[y][x]
        da /= 255.0
        oa = sa + da * (1 - sa)
        if oa <= 0:
            return

        def mix(s, d):
            return int(round((s * sa + d * da * (1 - sa)) / oa))
        self.px[y][x] = (mix(r, dr), mix(g, dg), mix(b, db), int(round(oa * 255)))

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.blend(x, y, colour, 1.0)

    def vgradient(self, x0, y0, x1, y1, top, bottom):
        for y in range(y0, y1):
            t = (y - y0) / max(1, y1 - y0 - 1)
            c = tuple(int(round(top[i] + (bottom[i] - top[i]) * t)) for i in range(3))
            self.rect(x0, y, x1, y + 1, c)

    def shapes(self, shapes, colour, scale=1.0, dx=0.0, dy=0.0, ss=4):
        """Fills shapes given in design units: pixel = unit * scale + offset."""
        xs, ys = bounds(shapes)
        px0, px1 = int(math.floor(xs[0] * scale + dx)) - 1, int(math.ceil(xs[1] * scale + dx)) + 1
        py0, py1 = int(math.floor(ys[0] * scale + dy)) - 1, int(math.ceil(ys[1] * scale + dy)) + 1
        for py in range(max(0, py0), min(self.h, py1)):
            for px in range(max(0, px0), min(self.w, px1)):
                hits = 0
                for sy in range(ss):
                    for sx in range(ss):
                        ux = (px + (sx + 0.5) / ss - dx) / scale
                        uy = (py + (sy + 0.5) / ss - dy) / scale
                        hits += covered(shapes, ux, uy)
                if hits:
                    self.blend(px, py, colour, hits / (ss * ss))

    def text(self, x, y, s, colour, scale=1, bold=False):
        """Draws s with the bitmap font; (x, y) is the cell's top left."""
        for gx, gy in text_pixels(s):
            for k in range(2 if bold else 1):
                self.rect(x + gx * scale + k, y + gy * scale, x + gx * scale + k + scale, y + gy * scale + scale,
                          colour)


# ---------------------------------------------------------------- geometry
# Shapes as in gen_ui_core_images.py, in design units, y down.


def ellipse(cx, cy, rx, ry, n=40):
    return poly(*[(cx + rx * math.cos(2 * math.pi * i / n), cy + ry * math.sin(2 * math.pi * i / n))
                  for i in range(n)])


def bounds(shapes):
    xs, ys = [], []
    for s in shapes:
        if s[0] == "ring":
            xs += [s[1] - s[3], s[1] + s[3]]
            ys += [s[2] - s[3], s[2] + s[3]]
        else:
            pad = s[2] / 2 if s[0] == "line" else 0
            xs += [p[0] - pad for p in s[1]] + [p[0] + pad for p in s[1]]
            ys += [p[1] - pad for p in s[1]] + [p[1] + pad for p in s[1]]
    return (min(xs), max(xs)), (min(ys), max(ys))


def cylinder(cx, top, rx, ry, height):
    """A database drum: (body with its bottom rim, top face)."""
    body = [rect(cx - rx, top, cx + rx, top + height), ellipse(cx, top + height, rx, ry)]
    return body, [ellipse(cx, top, rx, ry)]


def draw_cylinder(canvas, cx, top, rx, ry, height, side, face, scale=1.0, dx=0.0, dy=0.0):
    body, cap = cylinder(cx, top, rx, ry, height)
    outline = tuple(max(0, c - 70) for c in side)
    grown, _ = cylinder(cx, top, rx + 0.8, ry + 0.8, height)
    canvas.shapes(grown + [ellipse(cx, top, rx + 0.8, ry + 0.8)], outline, scale, dx, dy)
    canvas.shapes(body, side, scale, dx, dy)
    canvas.shapes(cap, face, scale, dx, dy)
    # The rims of the middle bands.
    for k in (1, 2):
        y = top + height * k / 3
        canvas.shapes([line(0.6, *[(cx + rx * math.cos(math.pi * i / 16), y + ry * math.sin(math.pi * i / 16))
                                   for i in range(17)])], outline, scale, dx, dy)


# ---------------------------------------------------------------- font
# A 5-wide, 7-high bitmap font (two more rows for descenders), drawn here.
# Glyphs are trimmed to their used columns; the advance is that width + 1.

FONT = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "C": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "F": ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    "G": [".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"],
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "I": ["###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"],
    "J": ["..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "N": ["#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "Q": [".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "V": ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."],
    "X": ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
    "Y": ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
    "Z": ["#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"],
    "a": [".....", ".....", ".###.", "....#", ".####", "#...#", ".####"],
    "b": ["#....", "#....", "####.", "#...#", "#...#", "#...#", "####."],
    "c": [".....", ".....", ".###.", "#....", "#....", "#...#", ".###."],
    "d": ["....#", "....#", ".####", "#...#", "#...#", "#...#", ".####"],
    "e": [".....", ".....", ".###.", "#...#", "#####", "#....", ".###."],
    "f": ["..##", ".#..", ".#..", "###.", ".#..", ".#..", ".#.."],
    "g": [".....", ".....", ".####", "#...#", "#...#", "#...#", ".####", "....#", ".###."],
    "h": ["#....", "#....", "#.##.", "##..#", "#...#", "#...#", "#...#"],
    "i": ["#", ".", "#", "#", "#", "#", "#"],
    "j": ["..#", "...", ".##", "..#", "..#", "..#", "..#", "#.#", ".#."],
    "k": ["#...", "#...", "#..#", "#.#.", "##..", "#.#.", "#..#"],
    "l": ["##.", ".#.", ".#.", ".#.", ".#.", ".#.", "###"],
    "m": [".....", ".....", "##.#.", "#.#.#", "#.#.#", "#.#.#", "#.#.#"],
    "n": [".....", ".....", "#.##.", "##..#", "#...#", "#...#", "#...#"],
    "o": [".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."],
    "p": [".....", ".....", "####.", "#...#", "#...#", "#...#", "####.", "#....", "#...."],
    "q": [".....", ".....", ".####", "#...#", "#...#", "#...#", ".####", "....#", "....#"],
    "r": [".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."],
    "s": [".....", ".....", ".####", "#....", ".###.", "....#", "####."],
    "t": [".#..", ".#..", "###.", ".#..", ".#..", ".#.#", "..#."],
    "u": [".....", ".....", "#...#", "#...#", "#...#", "#..##", ".##.#"],
    "v": [".....", ".....", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "w": [".....", ".....", "#...#", "#...#", "#.#.#", "#.#.#", ".#.#."],
    "x": [".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#"],
    "y": [".....", ".....", "#...#", "#...#", "#...#", "#...#", ".####", "....#", ".###."],
    "z": [".....", ".....", "#####", "...#.", "..#..", ".#...", "#####"],
    "0": [".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."],
    "1": [".#.", "##.", ".#.", ".#.", ".#.", ".#.", "###"],
    "2": [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    "3": ["#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."],
    "4": ["...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."],
    "5": ["#####", "#....", "####.", "....#", "....#", "#...#", ".###."],
    "6": ["..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."],
    "7": ["#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."],
    "8": [".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."],
    "9": [".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."],
    ".": [".", ".", ".", ".", ".", ".", "#"],
    ",": ["..", "..", "..", "..", "..", ".#", ".#", "#."],
    ":": [".", ".", "#", ".", ".", ".", "#"],
    "-": ["....", "....", "....", "####", "....", "....", "...."],
    "&": [".##..", "#..#.", "#.#..", ".#...", "#.#.#", "#..#.", ".##.#"],
    "'": ["#", "#", ".", ".", ".", ".", "."],
    "/": ["....#", "...#.", "...#.", "..#..", ".#...", ".#...", "#...."],
    "(": [".#", "#.", "#.", "#.", "#.", "#.", ".#"],
    ")": ["#.", ".#", ".#", ".#", ".#", ".#", "#."],
    ">": ["#...", ".#..", "..#.", "...#", "..#.", ".#..", "#..."],
    "!": ["#", "#", "#", "#", "#", ".", "#"],
}
SPACE = 3


def text_pixels(s):
    """The set pixels of s in font units, with the text's width."""
    out = []
    x = 0
    for ch in s:
        if ch == " ":
            x += SPACE
            continue
        rows = FONT[ch]
        width = len(rows[0])
        for gy, row in enumerate(rows):
            for gx, c in enumerate(row):
                if c == "#":
                    out.append((x + gx, gy))
        x += width + 1
    return out


def text_width(s, scale=1, bold=False):
    w = 0
    for ch in s:
        w += SPACE if ch == " " else len(FONT[ch][0]) + 1
    return max(0, w - 1) * scale + (1 if bold else 0)


# ---------------------------------------------------------------- toolbar images
# 32 x 32 design grid.


def arrow_right():
    return [poly((7, 13), (16, 13), (16, 7), (26, 16), (16, 25), (16, 19), (7, 19))]


def mirrored(shapes):
    out = []
    for s in shapes:
        if s[0] == "ring":
            out.append(("ring", 32 - s[1], s[2], s[3], s[4]))
        elif s[0] == "poly":
            out.append(("poly", [(32 - x, y) for x, y in s[1]]))
        else:
            out.append(("line", [(32 - x, y) for x, y in s[1]], s[2]))
    return out


def octagon(cx, cy, r):
    return poly(*[(cx + r * math.cos(math.pi / 8 + i * math.pi / 4), cy + r * math.sin(math.pi / 8 + i * math.pi / 4))
                  for i in range(8)])


def badge(colour, symbol, shape=None):
    """A round (or given) badge with a dark rim and a white symbol."""
    rim = tuple(max(0, c - 80) for c in colour)
    light = tuple(min(255, c + 60) for c in colour)
    base = shape or (lambda r: [ring(16, 16, r)])
    return [(base(14.5), rim), (base(13.2), colour), ([ellipse(16, 10.5, 9, 5.5)], light + (90,)),
            (symbol, WHITE)]


TOOL_IMAGES = [
    ("Back", badge((40, 150, 60), mirrored(arrow_right()))),
    ("Next", badge((40, 150, 60), arrow_right())),
    ("Stop", badge((210, 40, 40), [rect(10.5, 10.5, 21.5, 21.5)], lambda r: [octagon(16, 16, r + 0.8)])),
    ("About", badge((40, 100, 200), [ring(16, 9, 2.3), poly((13, 13), (18, 13), (18, 23), (20, 23), (20, 25.5),
                                                             (12, 25.5), (12, 23), (14, 23), (14, 15.5),
                                                             (13, 15.5))])),
    ("Help", badge((120, 70, 180), [line(3.2, (11, 12), (12.5, 8.5), (16, 7), (19.5, 8.5), (21, 12),
                                          (19, 15), (16, 17), (16, 20)), ring(16, 24.5, 2.2)])),
    ("Home Page", [
        ([poly((16, 3), (30, 16), (26.5, 16), (26.5, 29), (5.5, 29), (5.5, 16), (2, 16))], (90, 50, 20)),
        ([rect(7, 15, 25, 27.6)], (250, 226, 160)),
        ([poly((16, 5.2), (27.5, 15.8), (4.5, 15.8))], (200, 60, 40)),
        ([rect(13, 18.5, 19, 27.6)], (130, 80, 40)),
        ([rect(20.5, 18, 23.5, 21.5)], (120, 180, 230)),
    ]),
    ("Exit", [
        ([rect(5, 3, 20, 29)], (90, 55, 25)),
        ([rect(6.5, 4.5, 18.5, 27.5)], (175, 115, 60)),
        ([ring(16, 16.5, 1.3)], (250, 220, 90)),
        ([poly((15, 13.5), (23, 13.5), (23, 8.5), (31, 16), (23, 23.5), (23, 18.5), (15, 18.5))], (30, 110, 40)),
        ([poly((16.5, 14.7), (24.2, 14.7), (24.2, 11.3), (29.3, 16), (24.2, 20.7), (24.2, 17.3), (16.5, 17.3))],
         (90, 200, 90)),
    ]),
]


def muted(colour):
    """The normal (not hot) look: a little greyer and darker."""
    if tuple(colour[:3]) == WHITE:
        return colour
    r, g, b = colour[:3]
    grey = (r * 30 + g * 59 + b * 11) // 100
    return tuple(int((c * 0.72 + grey * 0.28) * 0.9) for c in (r, g, b)) + tuple(colour[3:])


def tool_strip(size, hot):
    canvas = Canvas(size * len(TOOL_IMAGES), size)
    for i, (_, layers) in enumerate(TOOL_IMAGES):
        for shapes, colour in layers:
            canvas.shapes(shapes, colour if hot else muted(colour), size / 32.0, i * size, 0)
    return canvas


# ---------------------------------------------------------------- icon


def app_icon(size):
    canvas = Canvas(size, size)
    k = size / 32.0
    draw_cylinder(canvas, 11, 5, 8, 3, 12, (120, 150, 180), (190, 210, 230), k)
    draw_cylinder(canvas, 20, 12, 9, 3.4, 14, (20, 90, 170), (110, 170, 230), k)
    canvas.shapes([poly((2, 24), (9, 24), (9, 20.5), (15, 26), (9, 31.5), (9, 28), (2, 28))], (240, 150, 0), k)
    return canvas


# ---------------------------------------------------------------- pictures


def banner():
    c = Canvas(206, 452)
    c.vgradient(0, 0, 206, 452, BAND, DEEP)
    c.text(20, 24, "Kavrel", WHITE, 2)
    c.text(20, 44, "Tolvane", WHITE, 4, bold=True)
    c.rect(20, 84, 186, 86, (120, 200, 240))
    # Three databases flowing into one.
    for i, cx in enumerate((40, 103, 166)):
        draw_cylinder(c, cx, 120, 20, 7, 34, (110, 150, 190), (200, 220, 240))
        c.shapes([poly((cx - 4, 172), (cx + 4, 172), (cx + 4, 184), (103 + (cx - 103) * 0.3 + 8, 206),
                       (103 + (cx - 103) * 0.3 - 8, 206), (cx - 4, 184))], (250, 190, 40, 220))
    draw_cylinder(c, 103, 222, 40, 12, 64, (30, 110, 190), (130, 190, 240))
    y = 330
    for s in ("Join and merge", "Lotus Notes", "databases"):
        c.text((206 - text_width(s, 2)) // 2, y, s, WHITE, 2)
        y += 24
    return c


STEP_TITLES = ["Select NSF File", "Select Operations", "Merge Status"]


def step_strip(current):
    c = Canvas(645, 35)
    c.vgradient(0, 0, 645, 35, STRIP_TOP, STRIP_BOTTOM)
    c.rect(0, 34, 645, 35, STRIP_BOTTOM)
    for i in range(3):
        cx = 20 + 26 * i
        if i < 2:
            c.rect(cx + 10, 17, cx + 16, 18, STEP_OTHER)
        colour = STEP_CURRENT if i == current else STEP_OTHER
        c.shapes([ring(cx + 0.5, 17.5, 10)], WHITE)
        c.shapes([ring(cx + 0.5, 17.5, 8.8)], colour)
        digit = str(i + 1)
        c.text(cx - text_width(digit) // 2, 14, digit, DEEP)
    c.text(100, 10, STEP_TITLES[current], WHITE, 2, bold=True)
    note = "Step %d of 3" % (current + 1)
    c.text(600 - text_width(note), 14, note, (200, 230, 250))
    return c


def about_picture():
    c = Canvas(543, 310, WHITE + (255,))
    c.vgradient(0, 0, 170, 310, BAND, ABOUT_LEFT_BOTTOM)
    c.rect(170, 0, 173, 310, STEP_CURRENT)
    draw_cylinder(c, 62, 60, 30, 10, 70, (110, 150, 190), (200, 220, 240))
    draw_cylinder(c, 104, 96, 34, 11, 80, (30, 110, 190), (130, 190, 240))
    c.text((170 - text_width("Tolvane", 3, True)) // 2, 218, "Tolvane", WHITE, 3, bold=True)
    c.text((170 - text_width("NSF Join & Merge")) // 2, 250, "NSF Join & Merge", (200, 230, 250))
    c.vgradient(173, 0, 543, 30, (232, 242, 250), WHITE)
    return c


def search_frames(width, height, count):
    """A magnifying glass circling over a folder of databases."""
    frames = []
    for f in range(count):
        c = Canvas(width, height, AVI_BACK + (255,))
        c.rect(8, 16, 30, 22, (214, 160, 30))
        c.rect(8, 20, 56, 46, (240, 196, 60))
        c.rect(8, 45, 56, 46, (190, 130, 20))
        draw_cylinder(c, 24, 26, 7, 2.5, 12, (30, 110, 190), (130, 190, 240))
        draw_cylinder(c, 41, 26, 7, 2.5, 12, (30, 110, 190), (130, 190, 240))
        a = 2 * math.pi * f / count
        gx, gy = 32 + 12 * math.cos(a), 24 + 9 * math.sin(a)
        c.shapes([line(4, (gx + 6, gy + 6), (gx + 13, gy + 13))], (90, 60, 30))
        c.shapes([ring(gx, gy, 8.5, 6.2)], (60, 60, 70))
        c.shapes([ring(gx, gy, 6.2)], (200, 230, 255, 110))
        frames.append(c.px)
    return frames


# ---------------------------------------------------------------- main


def save(name, canvas, bits):
    write_bmp(os.path.join(RES, name), canvas.w, canvas.h, canvas.px, bits)


def main():
    os.makedirs(RES, exist_ok=True)
    save("ardmoor_toolbar.bmp", tool_strip(32, False), 32)
    save("ardmoor_toolbar_hot.bmp", tool_strip(32, True), 32)
    save("ardmoor_menu_images.bmp", tool_strip(16, True), 32)
    write_toolbar(os.path.join(RES, "ardmoor_toolbar.bin"), 32, 32, TOOLBAR_IDS)
    write_ico(os.path.join(RES, "ardmoor.ico"), [(s, app_icon(s).px) for s in (16, 32, 48)])
    save("ardmoor_banner.bmp", banner(), 24)
    for i in range(3):
        save("ardmoor_step%d.bmp" % (i + 1), step_strip(i), 24)
    save("ardmoor_about.bmp", about_picture(), 24)
    write_avi(os.path.join(RES, "ardmoor_search.avi"), 64, 52, search_frames(64, 52, 12), 100000)

    if "--preview" in sys.argv:
        out = sys.argv[sys.argv.index("--preview") + 1]
        os.makedirs(out, exist_ok=True)
        for name, canvas in (("toolbar", tool_strip(32, False)), ("toolbar_hot", tool_strip(32, True)),
                             ("menu", tool_strip(16, True)), ("icon48", app_icon(48)), ("icon16", app_icon(16)),
                             ("banner", banner()), ("step1", step_strip(0)), ("step2", step_strip(1)),
                             ("step3", step_strip(2)), ("about", about_picture())):
            write_png(os.path.join(out, name + ".png"), canvas.w, canvas.h, canvas.px)
        for i, px in enumerate(search_frames(64, 52, 12)):
            write_png(os.path.join(out, "avi%02d.png" % i), 64, 52, px)


if __name__ == "__main__":
    main()
