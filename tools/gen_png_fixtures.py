#!/usr/bin/env python3
"""Writes the PNG pairs of the graphics tests: every colour type and bit depth
the PNG loader accepts, with and without a tRNS chunk, each once plain and
once Adam7-interlaced with the same pixels. Rows use all five filters.

Besides the files it writes the test program's resource script and a table
of the pairs with the size, bit count and CRC-32 of the pixels the loader
must give (bottom-up DIB order aside: rows top first, B, G, R and, when the
image has alpha or tRNS, A; 16-bit samples keep their high byte; grey
samples below 8 bits are scaled to 0..255).
Run from anywhere: python3 tools/gen_png_fixtures.py
"""
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TEST_DIR = os.path.join(ROOT, "tests", "ui", "graphics")
RES_DIR = os.path.join(TEST_DIR, "res", "png")

GREY, RGB, PALETTE, GREY_ALPHA, RGBA = 0, 2, 3, 4, 6
CHANNELS = {GREY: 1, RGB: 3, PALETTE: 1, GREY_ALPHA: 2, RGBA: 4}
ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]

# ---------------------------------------------------------------- encoding


def pack_row(samples, bits):
    """samples: flat list of sample values of one row."""
    if bits == 16:
        return b"".join(struct.pack(">H", s) for s in samples)
    if bits == 8:
        return bytes(samples)
    out = bytearray()
    per_byte = 8 // bits
    for i in range(0, len(samples), per_byte):
        byte = 0
        group = samples[i:i + per_byte]
        for j, s in enumerate(group):
            byte |= s << (8 - bits * (j + 1))
        out.append(byte)
    return bytes(out)


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def filter_rows(rows, bpp):
    """Filters each packed row with filter type (row index mod 5)."""
    out = bytearray()
    prev = bytes(len(rows[0])) if rows else b""
    for n, row in enumerate(rows):
        kind = n % 5
        line = bytearray()
        for i, x in enumerate(row):
            a = row[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            pred = [0, a, b, (a + b) // 2, paeth(a, b, c)][kind]
            line.append((x - pred) & 0xFF)
        out.append(kind)
        out += line
        prev = row
    return bytes(out)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def encode(case, interlaced):
    w, h, bits, ctype = case["width"], case["height"], case["bits"], case["type"]
    pixels = case["pixels"]  # rows of pixels, each pixel a tuple of samples
    bpp = max(1, bits * CHANNELS[ctype] // 8)

    def packed(xs, ys, dx, dy):
        rows = []
        for y in range(ys, h, dy):
            samples = [s for x in range(xs, w, dx) for s in pixels[y][x]]
            if samples:
                rows.append(pack_row(samples, bits))
        return rows

    raw = b""
    if interlaced:
        for xs, ys, dx, dy in ADAM7:
            rows = packed(xs, ys, dx, dy)
            if rows:
                raw += filter_rows(rows, bpp)
    else:
        raw = filter_rows(packed(0, 0, 1, 1), bpp)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, bits, ctype, 0, 0, 1 if interlaced else 0))
    if ctype == PALETTE:
        png += chunk(b"PLTE", b"".join(bytes(c) for c in case["palette"]))
    if case.get("trns") is not None:
        png += chunk(b"tRNS", case["trns"])
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    return png


# ---------------------------------------------------------------- what the loader gives


def to8(value, bits):
    if bits == 16:
        return value >> 8
    return value * 255 // ((1 << bits) - 1)


def expected(case):
    """(bit count, bytes) of the decoded picture: rows top first, B G R (A)."""
    bits, ctype, key = case["bits"], case["type"], case.get("key")
    alpha = ctype in (GREY_ALPHA, RGBA) or case.get("trns") is not None
    out = bytearray()
    for row in case["pixels"]:
        for px in row:
            if ctype == PALETTE:
                r, g, b = case["palette"][px[0]]
                a = case["palette_alpha"][px[0]] if case.get("trns") is not None and px[0] < len(
                    case["palette_alpha"]) else 255
            elif ctype in (GREY, GREY_ALPHA):
                r = g = b = to8(px[0], bits)
                a = to8(px[1], bits) if ctype == GREY_ALPHA else (0 if key == px else 255)
            else:
                r, g, b = (to8(s, bits) for s in px[:3])
                a = to8(px[3], bits) if ctype == RGBA else (0 if key == px else 255)
            out += bytes((b, g, r, a) if alpha else (b, g, r))
    return (32 if alpha else 24), bytes(out)


# ---------------------------------------------------------------- the cases


def make_case(name, ctype, bits, with_trns, width=13, height=11):
    top = (1 << bits) - 1

    def sample(x, y, k):
        # Varies along both axes; 16-bit samples differ in the low byte too.
        v = (x * (7 + 2 * k) + y * (11 + 3 * k) + x * y * (k + 1)) * (257 if bits == 16 else 1)
        return (v + 97 * k * (bits == 16)) % (top + 1)

    case = {"name": name, "type": ctype, "bits": bits, "width": width, "height": height, "trns": None}
    if ctype == PALETTE:
        n = min(1 << bits, 256)
        case["palette"] = [((i * 53) % 256, (i * 101 + 40) % 256, (255 - i * 29) % 256) for i in range(n)]
        case["pixels"] = [[(sample(x, y, 0) % n,) for x in range(width)] for y in range(height)]
        if with_trns:
            # Fewer entries than the palette: the rest stay opaque.
            case["palette_alpha"] = [(i * 90) % 256 for i in range(max(1, n - 1))]
            case["trns"] = bytes(case["palette_alpha"])
        return case
    nch = CHANNELS[ctype]
    case["pixels"] = [[tuple(sample(x, y, k) for k in range(nch)) for x in range(width)] for y in range(height)]
    if with_trns:
        key = case["pixels"][2][3]
        case["key"] = key
        case["trns"] = b"".join(struct.pack(">H", s) for s in key)
        if bits == 16:
            # A neighbour that matches the key in its high bytes only stays opaque.
            near = tuple((s & 0xFF00) | ((s + 1) & 0xFF) for s in key)
            case["pixels"][4][5] = near
    return case


def cases():
    out = []
    for bits in (1, 2, 4, 8):
        out.append(make_case("pal%d" % bits, PALETTE, bits, False))
        out.append(make_case("pal%d_trns" % bits, PALETTE, bits, True))
    for bits in (1, 2, 4, 8, 16):
        out.append(make_case("grey%d" % bits, GREY, bits, False))
        out.append(make_case("grey%d_trns" % bits, GREY, bits, True))
    for bits in (8, 16):
        out.append(make_case("rgb%d" % bits, RGB, bits, False))
        out.append(make_case("rgb%d_trns" % bits, RGB, bits, True))
        out.append(make_case("greyalpha%d" % bits, GREY_ALPHA, bits, False))
        out.append(make_case("rgba%d" % bits, RGBA, bits, False))
    # Small enough that some of the seven passes are empty.
    out.append(make_case("rgba8_3x2", RGBA, 8, False, 3, 2))
    out.append(make_case("pal2_5x3", PALETTE, 2, False, 5, 3))
    # Wider than a byte of every pass at the lowest depths.
    out.append(make_case("grey1_70x41", GREY, 1, True, 70, 41))
    out.append(make_case("rgba16_37x23", RGBA, 16, False, 37, 23))
    return out


def main():
    os.makedirs(RES_DIR, exist_ok=True)
    rc = ["// Written by tools/gen_png_fixtures.py: the PNG pairs of the graphics tests.",
          "// Each name names the plain image; with _ADAM7 the interlaced one."]
    table = ["#pragma once",
             "// Written by tools/gen_png_fixtures.py. The PNG pairs of PngFixtures.rc and",
             "// what the loader must make of both: size, bit count and the CRC-32 of",
             "// the pixels, rows top first, B, G, R(, A).",
             "",
             "struct PngFixturePair {",
             "    const wchar_t* pszName;",
             "    int nWidth, nHeight, nBits;",
             "    unsigned long dwPixelsCrc;",
             "};",
             "",
             "const PngFixturePair kPngFixturePairs[] = {"]
    for case in cases():
        name = case["name"]
        for interlaced in (False, True):
            file_name = name + ("_adam7" if interlaced else "") + ".png"
            with open(os.path.join(RES_DIR, file_name), "wb") as f:
                f.write(encode(case, interlaced))
            res_name = ("PNG_" + name + ("_adam7" if interlaced else "")).upper()
            rc.append('%s PNG "res/png/%s"' % (res_name, file_name))
        nbits, pixels = expected(case)
        table.append('    {L"PNG_%s", %d, %d, %d, 0x%08Xul},' % (
            name.upper(), case["width"], case["height"], nbits, zlib.crc32(pixels) & 0xFFFFFFFF))
    table.append("};")
    with open(os.path.join(TEST_DIR, "PngFixtures.rc"), "w") as f:
        f.write("\n".join(rc) + "\n")
    with open(os.path.join(TEST_DIR, "PngFixtures.h"), "w") as f:
        f.write("\n".join(table) + "\n")


if __name__ == "__main__":
    main()
