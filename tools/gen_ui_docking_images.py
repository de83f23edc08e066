#!/usr/bin/env python3
"""Writes the docking library's smart-docking marker images: left, right,
top, bottom and centre markers for each marker theme, and the background
plates of the central group.

- The classic look: 24-bit bitmaps, magenta outside their shapes.
- The newer looks: the VS2008 one (32-bit bitmaps, with hot images), the
  VS2010 one (32-bit bitmaps) and the VS2012 one (PNG images with a
  3-pixel shadow margin). Their pixels carry alpha, 0 outside the shapes.

Everything is drawn here from geometry, with 4 x 4 supersampling for the
soft edges. Run from anywhere: python3 tools/gen_ui_docking_images.py
"""
import os
import sys

sys.dont_write_bytecode = True  # no cache folder in tools/
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ui_core_images import write_bmp24, write_png  # noqa: E402
import struct  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RES = os.path.join(ROOT, "ui", "docking", "res")

KEY = (255, 0, 255)  # the markers' transparent colour
FACE = (248, 248, 248)
EDGE = (128, 128, 128)
ARROW = (40, 96, 200)
PANE = (170, 190, 225)

# Side markers are 29 x 24 lying down (left, right) and 24 x 29 standing
# (top, bottom); the centre is 30 x 30, so five fit an 88-pixel group.
LONG, SHORT, CENTRE = 29, 24, 30


def box(w, h):
    """A face with its corners cut, one grey pixel of edge inside the cut."""
    rows = [[FACE] * w for _ in range(h)]
    for y in range(h):
        for x in range(w):
            corner = (x in (0, w - 1)) and (y in (0, h - 1))
            if corner:
                rows[y][x] = KEY
            elif x in (0, w - 1) or y in (0, h - 1):
                rows[y][x] = EDGE
    return rows


def left_marker():
    """A pane strip at the left and an arrow pointing to it."""
    rows = box(LONG, SHORT)
    for y in range(4, SHORT - 4):
        for x in range(3, 8):
            rows[y][x] = PANE
    cy = SHORT / 2 - 0.5
    for y in range(SHORT):
        for x in range(10, LONG - 3):
            # Triangle with its tip at x 10, widening to the right.
            if abs(y - cy) <= (x - 10) * 0.6 and x <= 18:
                rows[y][x] = ARROW
            elif x > 18 and abs(y - cy) <= 1.5:
                rows[y][x] = ARROW
    return rows


def mirror_x(rows):
    return [list(reversed(r)) for r in rows]


def transpose(rows):
    return [list(col) for col in zip(*rows)]


def centre_marker():
    """A framed pane with a tab: the drop as a tab."""
    rows = box(CENTRE, CENTRE)
    for y in range(5, CENTRE - 8):
        for x in range(5, CENTRE - 5):
            rows[y][x] = ARROW if y == 5 or x in (5, CENTRE - 6) or y == CENTRE - 9 else PANE
    for y in range(CENTRE - 8, CENTRE - 5):
        for x in range(5, 14):
            rows[y][x] = ARROW
    return rows


# ------------------------------------------------------- the newer looks
# An image is a list of rows of [r, g, b, a] (straight alpha, 0..255).

SS = 4  # supersampling: SS x SS samples a pixel


def blank(w, h):
    return [[[0.0, 0.0, 0.0, 0.0] for _ in range(w)] for _ in range(h)]


def paint(img, inside, colour, alpha=255):
    """Lays colour over img where inside(x, y) holds (pixel units, y down);
    colour is an (r, g, b) or a function of (x, y) giving one."""
    h, w = len(img), len(img[0])
    for py in range(h):
        for px in range(w):
            hits = 0
            for sy in range(SS):
                for sx in range(SS):
                    if inside(px + (sx + 0.5) / SS, py + (sy + 0.5) / SS):
                        hits += 1
            if not hits:
                continue
            c = colour(px + 0.5, py + 0.5) if callable(colour) else colour
            a = alpha / 255.0 * hits / (SS * SS)
            dst = img[py][px]
            da = dst[3] / 255.0
            oa = a + da * (1 - a)
            for i in range(3):
                dst[i] = (c[i] * a + dst[i] * da * (1 - a)) / oa if oa > 0 else 0.0
            dst[3] = oa * 255.0


def rounded(x0, y0, x1, y1, r):
    """Inside a rectangle with rounded corners."""
    def f(x, y):
        if x < x0 or x > x1 or y < y0 or y > y1:
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return f


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def polygon(pts):
    """Inside a polygon (even-odd)."""
    def f(x, y):
        inside = False
        n = len(pts)
        for i in range(n):
            (ax, ay), (bx, by) = pts[i], pts[(i + 1) % n]
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return inside
    return f


def minus(f, g):
    return lambda x, y: f(x, y) and not g(x, y)


def vgrad(top, bottom, y0, y1):
    def c(x, y):
        t = min(max((y - y0) / float(y1 - y0), 0.0), 1.0)
        return tuple(top[i] + (bottom[i] - top[i]) * t for i in range(3))
    return c


def shadow(img, x0, y0, x1, y1, margin, strength):
    """A soft shadow fading out over margin pixels around a box."""
    h, w = len(img), len(img[0])
    for py in range(h):
        for px in range(w):
            dx = max(x0 - (px + 0.5), 0, (px + 0.5) - x1)
            dy = max(y0 - (py + 0.5), 0, (py + 0.5) - y1)
            d = (dx * dx + dy * dy) ** 0.5
            if d < margin:
                a = strength * (1 - d / margin) ** 2
                paint_px(img, px, py, (0, 0, 0), a)


def paint_px(img, px, py, c, alpha):
    dst = img[py][px]
    a = alpha / 255.0
    da = dst[3] / 255.0
    oa = a + da * (1 - a)
    for i in range(3):
        dst[i] = (c[i] * a + dst[i] * da * (1 - a)) / oa if oa > 0 else 0.0
    dst[3] = oa * 255.0


def finish(img):
    """Whole bytes; fully transparent pixels become black."""
    out = []
    for row in img:
        line = []
        for r, g, b, a in row:
            a = int(round(a))
            line.append((0, 0, 0, 0) if a == 0 else (int(round(r)), int(round(g)), int(round(b)), a))
        out.append(line)
    return out


def write_bmp32(path, rows):
    """A bottom-up 32-bit BMP with straight alpha in the fourth byte."""
    width, height = len(rows[0]), len(rows)
    bits = bytearray()
    for row in reversed(rows):
        for r, g, b, a in row:
            bits += bytes((b, g, r, a))
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 32, 0, len(bits), 2835, 2835, 0, 0)
    filehdr = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(bits), 0, 0, 14 + 40)
    with open(path, "wb") as f:
        f.write(filehdr + header + bits)


class Look:
    """The colours and sizes of one newer look's markers."""

    def __init__(self, **kw):
        self.__dict__.update(kw)


VS2008 = Look(side=(35, 32), centre=40, radius=5, margin=0,
              face=((252, 252, 252), (214, 221, 233)), edge=(112, 124, 146),
              hot_face=((255, 246, 210), (255, 208, 128)), hot_edge=(196, 138, 32),
              arrow=(44, 98, 196), pane=(98, 136, 200), pane_fill=(255, 255, 255))
VS2010 = Look(side=(37, 34), centre=40, radius=0, margin=0,
              face=((255, 255, 255), (230, 236, 246)), edge=(99, 125, 166),
              arrow=(51, 85, 153), pane=(77, 96, 130), pane_fill=(214, 222, 236))
VS2012 = Look(side=(37, 37), centre=40, radius=0, margin=3,
              face=((250, 250, 250), (250, 250, 250)), edge=(204, 206, 219),
              arrow=(0, 122, 204), pane=(0, 122, 204), pane_fill=(230, 240, 250))


def side_image(look, hot=False):
    """The left marker: a pane along the left side and an arrow pointing
    to it; the other sides are its mirror images."""
    w, h = look.side
    m = look.margin
    img = blank(w, h)
    if m:
        shadow(img, m, m, w - m, h - m, m, 90)
    face = look.hot_face if hot else look.face
    edge = look.hot_edge if hot else look.edge
    outer = rounded(m, m, w - m, h - m, look.radius) if look.radius else rect(m, m, w - m, h - m)
    inner = rounded(m + 1, m + 1, w - m - 1, h - m - 1, max(look.radius - 1, 0)) if look.radius \
        else rect(m + 1, m + 1, w - m - 1, h - m - 1)
    paint(img, outer, edge)
    paint(img, inner, vgrad(face[0], face[1], m, h - m))
    # The pane: a framed strip along the left.
    px0, py0, px1, py1 = m + 4, m + 4, m + 12, h - m - 4
    paint(img, rect(px0, py0, px1, py1), look.pane)
    paint(img, rect(px0 + 1, py0 + 3, px1 - 1, py1 - 1), look.pane_fill)
    # The arrow: its tip toward the pane, its tail to the right.
    cy = h / 2.0
    tip = px1 + 3
    head = tip + 8
    tail = w - m - 5
    paint(img, polygon([(tip, cy), (head, cy - 7), (head, cy + 7)]), look.arrow)
    paint(img, rect(head - 0.5, cy - 2.5, tail, cy + 2.5), look.arrow)
    return finish(img)


def centre_image(look, hot=False):
    """A pane holding tabs: the drop as a tab."""
    n = look.centre
    m = look.margin
    img = blank(n, n)
    if m:
        shadow(img, m, m, n - m, n - m, m, 90)
    face = look.hot_face if hot else look.face
    edge = look.hot_edge if hot else look.edge
    if look.radius:
        paint(img, rounded(m, m, n - m, n - m, look.radius), edge)
        paint(img, rounded(m + 1, m + 1, n - m - 1, n - m - 1, look.radius - 1), vgrad(face[0], face[1], m, n - m))
    else:
        paint(img, rect(m, m, n - m, n - m), edge)
        paint(img, rect(m + 1, m + 1, n - m - 1, n - m - 1), vgrad(face[0], face[1], m, n - m))
    x0, y0, x1, y1 = m + 6, m + 6, n - m - 6, n - m - 11
    paint(img, rect(x0, y0, x1, y1), look.pane)
    paint(img, rect(x0 + 1, y0 + 3, x1 - 1, y1 - 1), look.pane_fill)
    # Two tabs under the pane, the first one joined to it.
    paint(img, rect(x0, y1, x0 + 10, y1 + 5), look.pane)
    paint(img, rect(x0 + 12, y1 + 1, x0 + 20, y1 + 5), look.arrow)
    return finish(img)


def plate(size, look, kind):
    """The central group's background: a diamond (VS2008) or a cross with
    rounded corners (VS2010, VS2012) behind the five markers."""
    img = blank(size, size)
    c = size / 2.0
    if kind == "diamond":
        r = c - 1
        paint(img, polygon([(c - r, c), (c, c + r), (c + r, c), (c, c - r)]), (96, 108, 130), 220)
        r -= 1.5
        paint(img, polygon([(c - r, c), (c, c + r), (c + r, c), (c, c - r)]),
              vgrad((236, 240, 246), (176, 188, 208), 0, size), 220)
        return finish(img)
    arm = 21 if kind == "cross" else 20
    m = look.margin
    if m:
        shadow(img, c - arm, m, c + arm, size - m, m, 60)
        shadow(img, m, c - arm, size - m, c + arm, m, 60)
    edge = (113, 104, 99)[::-1] if kind == "cross" else look.edge
    fill = (220, 227, 238) if kind == "cross" else (245, 245, 245)
    cross = lambda d, r: lambda x, y: (rounded(c - arm + d, m + d, c + arm - d, size - m - d, r)(x, y) or
                                       rounded(m + d, c - arm + d, size - m - d, c + arm - d, r)(x, y))
    paint(img, cross(0, 4), edge, 235)
    paint(img, cross(1, 3), fill, 235)
    return finish(img)


def newer_looks():
    """(file name, rows) of the newer looks' images."""
    out = []

    def sides(prefix, look, hot=False):
        left = side_image(look, hot)
        top = transpose(left)
        suffix = "_hot" if hot else ""
        out.extend([
            (prefix + "_left" + suffix, left),
            (prefix + "_right" + suffix, mirror_x(left)),
            (prefix + "_top" + suffix, top),
            (prefix + "_bottom" + suffix, list(reversed(top))),
            (prefix + "_centre" + suffix, centre_image(look, hot)),
        ])

    sides("sd2008", VS2008)
    sides("sd2008", VS2008, hot=True)
    sides("sd2010", VS2010)
    sides("sd2012", VS2012)
    out.append(("sd2008_back", plate(110, VS2008, "diamond")))
    out.append(("sd2010_back", plate(114, VS2010, "cross")))
    out.append(("sd2012_back", plate(114, VS2012, "flat")))
    return out


def main():
    os.makedirs(RES, exist_ok=True)
    left = left_marker()
    top = transpose(left)
    images = {
        "sd_left.bmp": left,
        "sd_right.bmp": mirror_x(left),
        "sd_top.bmp": top,
        "sd_bottom.bmp": list(reversed(top)),
        "sd_centre.bmp": centre_marker(),
    }
    for name, rows in images.items():
        write_bmp24(os.path.join(RES, name), len(rows[0]), len(rows), rows)
    for name, rows in newer_looks():
        if name.startswith("sd2012"):
            write_png(os.path.join(RES, name + ".png"), len(rows[0]), len(rows), rows)
        else:
            write_bmp32(os.path.join(RES, name + ".bmp"), rows)


if __name__ == "__main__":
    main()
