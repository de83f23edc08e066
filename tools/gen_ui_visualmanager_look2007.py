#!/usr/bin/env python3
"""Writes the Office 2007 look's four styles (blue, black, aqua, silver):
for each a style document (resource type STYLE_XML) and every PNG strip it
names, plus the resource script that lists them all.

Nothing is taken from anywhere: every picture is drawn here from a colour
table per style (rounded panels with gradients, frames, glyphs from line
segments). Nine-grid strips hold their state images one under the other;
image lists hold theirs side by side. The build runs this script into its
own folder (the images are many and cheap to draw):

    python3 tools/gen_ui_visualmanager_look2007.py OUTPUT_DIR

OUTPUT_DIR receives ZaraVisualManager2007.rc2 and a folder look2007/ with
the documents and images; the resource script names them relative to
OUTPUT_DIR, which must be on the resource compiler's include path.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ui_core_images import write_png  # noqa: E402

# ------------------------------------------------------------ colour tables
# The highlight colours are shared by all four styles. The pressed ones are
# light enough for each style's text (the blue one's is the lightest) to
# read on them at WCAG's 4.5:1: a selected list item is drawn in them.
HOT = dict(hot_light=(255, 245, 204), hot_dark=(255, 219, 117), down_light=(255, 196, 112),
           down_dark=(253, 170, 82), hot_border=(255, 189, 105))

STYLES = [
    dict(key="BLUE", index=0, type=20, prefix="2007_2_", name="Blue",
         face=(213, 228, 242), text=(21, 66, 139), client=(164, 195, 235), light=(227, 239, 255),
         dark=(177, 211, 255), border=(101, 147, 207), caption=(191, 219, 255), caption2=(215, 232, 255),
         caption_text=(21, 66, 139), menu=(250, 250, 250), shadow=(154, 197, 255), **HOT),
    dict(key="BLACK", index=1, type=20, prefix="2007_3_", name="Black",
         face=(235, 235, 235), text=(0, 0, 0), client=(70, 70, 70), light=(243, 243, 243),
         dark=(205, 205, 205), border=(76, 83, 92), caption=(83, 83, 83), caption2=(60, 60, 60),
         caption_text=(255, 255, 255), menu=(250, 250, 250), shadow=(145, 153, 164), **HOT),
    dict(key="AQUA", index=2, type=11, prefix="2007_1_", name="Aqua",
         face=(206, 212, 225), text=(0, 21, 110), client=(181, 189, 211), light=(231, 235, 244),
         dark=(190, 198, 216), border=(124, 139, 175), caption=(160, 174, 210), caption2=(190, 200, 226),
         caption_text=(0, 21, 110), menu=(251, 251, 253), shadow=(150, 162, 190), **HOT),
    dict(key="SILVER", index=3, type=20, prefix="2007_4_", name="Silver",
         face=(238, 238, 244), text=(0, 0, 0), client=(186, 193, 202), light=(243, 244, 250),
         dark=(207, 211, 224), border=(111, 112, 116), caption=(220, 224, 232), caption2=(238, 240, 245),
         caption_text=(53, 60, 71), menu=(250, 250, 250), shadow=(165, 172, 181), **HOT),
]

# Parts the aqua style defines fewer of: its document names them, but it
# ships no image for them (the renderers stay empty).
AQUA_MISSING = {"COMBOBOX_BTN", "MENU_BTN_V_SEPARATOR", "OUTLOOK_BAR_BACK", "OUTLOOK_BTN_PAGE", "RB_BRD_QAT",
                "RB_BTN_DEF_ICON", "RB_BTN_LAUNCH", "RB_CAT_TAB_SEP", "RB_PNL_MAIN", "RB_PNL_MAIN_BRD",
                "RB_PNL_QAT", "RB_BTN_DEF_QAT"}
# Images the other styles do not ship (their documents use BUTTON_DEFAULT_QAT).
ONLY_AQUA = {"RB_BTN_DEF_QAT_ICON"}

CONTEXT_COLORS = [(232, 80, 80), (240, 150, 60), (235, 205, 70), (120, 190, 90), (90, 150, 225),
                  (120, 110, 200), (175, 110, 200)]
CONTEXT_LETTERS = "ROYGBIV"

# ------------------------------------------------------------ colour helpers


def mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def shade(c, k):
    """k < 1 darker, k > 1 toward white."""
    if k <= 1:
        return tuple(int(round(x * k)) for x in c)
    return mix(c, (255, 255, 255), min(1.0, k - 1))


def over(under, over_rgb, a):
    return mix(under, over_rgb, a)


# ------------------------------------------------------------ painters
# A painter draws one state image: paint(w, h, state) -> rows of RGBA.

def rounded_mask(w, h, r, x, y):
    """Coverage (0..1) of pixel (x, y) by a w x h rectangle with corner radius r."""
    cx = min(max(x + 0.5, r), w - r)
    cy = min(max(y + 0.5, r), h - r)
    d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
    return max(0.0, min(1.0, r - d + 0.5)) if r > 0 else 1.0


def panel(w, h, top, bottom, border, radius=2, inner=None, alpha=255, split=None, bottom2=None):
    """A rounded panel: a vertical gradient (two parts when split is a
    fraction and bottom2 the lower part's end colour), a one-pixel border
    and an optional inner highlight line; None colours leave it out."""
    rows = []
    for y in range(h):
        t = y / max(1, h - 1)
        if split is not None and bottom2 is not None and t > split:
            fill = mix(bottom, bottom2, (t - split) / max(1e-6, 1 - split))
        elif split is not None and bottom2 is not None:
            fill = mix(top, bottom, t / split)
        else:
            fill = mix(top, bottom, t) if top is not None else None
        row = []
        for x in range(w):
            cov = rounded_mask(w, h, radius, x, y)
            if cov <= 0:
                row.append((0, 0, 0, 0))
                continue
            edge = min(x, y, w - 1 - x, h - 1 - y)
            inner_cov = rounded_mask(w - 2, h - 2, max(0, radius - 1), x - 1, y - 1) if edge >= 1 else 0.0
            if border is not None and inner_cov < 1:
                c = border if fill is None else over(fill, border, 1 - inner_cov)
                a = alpha if fill is not None else int(alpha * (1 - inner_cov))
            elif inner is not None and edge == 1:
                c, a = inner, alpha
            elif fill is not None:
                c, a = fill, alpha
            else:
                row.append((0, 0, 0, 0))
                continue
            row.append(c + (int(round(a * cov)),))
        rows.append(row)
    return rows


def segments_cover(segs, x, y, width):
    best = 0.0
    px, py = x + 0.5, y + 0.5
    for (ax, ay), (bx, by) in segs:
        dx, dy = bx - ax, by - ay
        ll = dx * dx + dy * dy
        t = 0.0 if ll == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / ll))
        d = math.hypot(px - (ax + t * dx), py - (ay + t * dy))
        best = max(best, max(0.0, min(1.0, width / 2 + 0.5 - d)))
    return best


def glyph_segments(kind, w, h):
    """Line segments of a glyph in a w x h cell (pixel coordinates)."""
    m = 0.28
    l, t, r, b = w * m, h * m, w * (1 - m), h * (1 - m)
    cx, cy = w / 2, h / 2
    if kind == "close":
        return [((l, t), (r, b)), ((l, b), (r, t))]
    if kind == "maximize":
        return [((l, t), (r, t)), ((r, t), (r, b)), ((r, b), (l, b)), ((l, b), (l, t)), ((l, t + 1), (r, t + 1))]
    if kind == "minimize":
        return [((l, b), (r, b))]
    if kind == "restore":
        d = (r - l) * 0.3
        return [((l, t + d), (r - d, t + d)), ((r - d, t + d), (r - d, b)), ((r - d, b), (l, b)),
                ((l, b), (l, t + d)), ((l + d, t), (r, t)), ((r, t), (r, b - d))]
    if kind == "help":
        return [((l + 1, t + 1), (cx, t)), ((cx, t), (r - 1, t + 1)), ((r - 1, t + 1), (cx, cy)),
                ((cx, cy), (cx, cy + 1)), ((cx, b), (cx, b))]
    if kind == "check":
        return [((l, cy), (cx - 1, b)), ((cx - 1, b), (r, t))]
    if kind == "plus":
        return [((l, cy), (r, cy)), ((cx, t), (cx, b))]
    if kind == "minus":
        return [((l, cy), (r, cy))]
    if kind == "pin":
        return [((l, cy), (cx, cy)), ((cx, t), (cx, b)), ((cx, t + 1), (r, t + 1)), ((cx, b - 1), (r, b - 1)),
                ((r, t + 1), (r, b - 1))]
    if kind == "arrow":
        return [((l, t + 1), (cx, b - 1)), ((cx, b - 1), (r, t + 1))]
    if kind == "launch":
        return [((l, t), (l, b)), ((l, b), (r, b)), ((cx, cy), (r, b)), ((r - 2, b), (r, b)), ((r, b - 2), (r, b))]
    return []


def glyph(w, h, kind, colour, width=1.4, back=None):
    segs = glyph_segments(kind, w, h)
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            cov = segments_cover(segs, x, y, width)
            if kind == "radio":
                cov = max(0.0, min(1.0, min(w, h) * 0.22 + 0.5 - math.hypot(x + 0.5 - w / 2, y + 0.5 - h / 2)))
            if back is not None:
                row.append(over(back, colour, cov) + (255,))
            else:
                row.append(colour + (int(round(255 * cov)),))
        rows.append(row)
    return rows


def dots(w, h, colour, light, step=4):
    """Gripper and size-box dots: a dark dot with a light one below right."""
    rows = [[(0, 0, 0, 0)] * w for _ in range(h)]
    for y in range(1, h - 1, step):
        for x in range(1, w - 1, step):
            rows[y][x] = colour + (255,)
            if y + 1 < h and x + 1 < w:
                rows[y + 1][x + 1] = light + (255,)
    return rows


def ellipse(w, h, fill, border):
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            nx = (x + 0.5 - w / 2) / (w / 2)
            ny = (y + 0.5 - h / 2) / (h / 2)
            d = math.hypot(nx, ny)
            cov = max(0.0, min(1.0, (1 - d) * min(w, h) / 2 + 0.5))
            edge = max(0.0, min(1.0, (d - 1) * min(w, h) / 2 + 1.5))
            row.append(over(fill, border, edge) + (int(round(255 * cov)),))
        rows.append(row)
    return rows


def stack(images):
    """State images one under the other."""
    return [row for img in images for row in img]


def by_state(img, h, k=0):
    """Each state image of a vertical strip a shade of its own (and the
    whole strip a shade per k), so that states and neighbours tell apart."""
    return [[shade(p[:3], (1.0 - 0.03 * (y // h)) * (1.0 - 0.08 * k)) + p[3:] for p in row]
            for y, row in enumerate(img)]


def side_by_side(images):
    return [sum((img[y] for img in images), []) for y in range(len(images[0]))]


# ------------------------------------------------------------ the parts
# State images, in the renderers' order: 0 normal, 1 highlighted,
# 2 pressed, 3 disabled, then further states (checked and its hot and
# pressed forms, ...) that repeat the pattern.

def button_states(s, n, rest=None):
    """(top, bottom, border) per state for a button that is transparent at
    rest unless `rest` gives its resting colours."""
    hot = (s["hot_light"], s["hot_dark"], s["hot_border"])
    down = (s["down_light"], s["down_dark"], shade(s["hot_border"], 0.85))
    checked = (s["hot_dark"], s["down_light"], s["hot_border"])
    disabled = (shade(s["face"], 1.05), s["face"], shade(s["border"], 1.4)) if rest else None
    cycle = [rest, hot, down, disabled, checked, hot, down, disabled]
    return [cycle[i % len(cycle)] for i in range(n)]


def toolbar_button(w, h, s):
    """A toolbar button's backs: checked and disabled, hot, pressed,
    checked, checked and hot."""
    hot = (s["hot_light"], s["hot_dark"], s["hot_border"])
    down = (s["down_light"], s["down_dark"], shade(s["hot_border"], 0.85))
    checked = (s["hot_dark"], s["down_light"], s["hot_border"])
    checked_hot = (s["down_light"], s["hot_light"], s["hot_border"])
    checked_off = (shade(s["face"], 1.05), s["face"], shade(s["border"], 1.4))
    return stack([panel(w, h, st[0], st[1], st[2], 2, inner=shade(st[0], 1.3))
                  for st in (checked_off, hot, down, checked, checked_hot)])


def draw_button(w, h, s, n, radius=2, rest=None):
    imgs = []
    for st in button_states(s, n, rest):
        if st is None:
            imgs.append([[(0, 0, 0, 0)] * w for _ in range(h)])
        else:
            imgs.append(panel(w, h, st[0], st[1], st[2], radius, inner=shade(st[0], 1.3)))
    return stack(imgs)


def parts(s):
    """name -> (kind, width, height, count, pixels()) of every image of a
    style; kind "R" for a nine-grid strip, "I" for an image list."""
    out = {}
    face, light, dark, border = s["face"], s["light"], s["dark"], s["border"]
    caption, caption2, ctext = s["caption"], s["caption2"], s["caption_text"]
    rest = (light, dark, border)

    def add(name, kind, w, h, n, fn):
        out[name] = (kind, w, h, n, fn)

    # frame borders: active and inactive, then the small forms
    add("MAINBRD_CAPTION", "R", 35, 31, 5, lambda: stack(
        [panel(35, 31, caption2 if i % 2 == 0 else shade(caption2, 1.2), caption if i % 2 == 0
               else shade(caption, 1.2), border, 4) for i in range(5)]))
    add("MAINBRD", "R", 35, 23, 2, lambda: stack(
        [panel(35, 23, caption, shade(caption, 0.92), border, 0) for _ in range(2)]))
    add("MDICHILDBRD", "R", 35, 23, 2, lambda: stack(
        [panel(35, 23, caption, shade(caption, 0.92), border, 0) for _ in range(2)]))

    for suffix, (gw, gh) in (("", (17, 16)), ("_S", (13, 12))):
        for kind in ("close", "restore", "maximize", "minimize", "help"):
            # one image whose rows are the states: normal, hot, pressed, inactive
            add("SYS_BTN_" + kind.upper() + suffix, "I", gw, gh, 4, lambda k=kind, gw=gw, gh=gh: stack(
                [glyph(gw, gh, k, c, 1.6) for c in (ctext, shade(ctext, 0.8), shade(ctext, 0.6),
                                                     mix(ctext, caption, 0.6))]))
    # caption button backs: hot, then pressed (a resting button has none)
    add("SYS_BTN_BACK", "R", 17, 16, 2, lambda: draw_button(17, 16, s, 3)[16:])
    add("SYS_BTN_BACK_S", "R", 13, 12, 2, lambda: draw_button(13, 12, s, 3)[12:])

    # menus
    add("MENU_ITEM_BACK", "R", 28, 8, 2, lambda: stack(
        [panel(28, 8, shade(face, 1.1), face, None, 0), panel(28, 8, shade(face, 1.2), shade(face, 1.1), None, 0)]))
    add("MENU_ITEM_MARKER_C", "I", 16, 16, 2, lambda: stack(
        [glyph(16, 16, "check", s["text"]), glyph(16, 16, "check", shade(s["text"], 2.0))]))
    add("MENU_ITEM_MARKER_R", "I", 16, 16, 2, lambda: stack(
        [glyph(16, 16, "radio", s["text"]), glyph(16, 16, "radio", shade(s["text"], 2.0))]))
    add("MENU_ITEM_PIN", "I", 16, 16, 2, lambda: side_by_side(
        [glyph(16, 16, "pin", s["text"]), glyph(16, 16, "pin", shade(s["text"], 2.0))]))
    add("MENU_BTN", "R", 55, 22, 2, lambda: stack(
        [panel(55, 22, s["hot_light"], s["hot_dark"], s["hot_border"], 2),
         panel(55, 22, shade(face, 1.1), face, border, 2)]))
    add("MENU_BTN_DISABLED", "R", 55, 22, 1, lambda: panel(55, 22, shade(face, 1.1), face, border, 2))
    add("MENU_BTN_V_SEPARATOR", "R", 2, 22, 4, lambda: stack(
        [panel(2, 22, c, c, None, 0) for c in (border, s["hot_border"], s["down_dark"], face)]))
    add("MENU_BTN_SCROLL_T", "R", 24, 10, 3, lambda: draw_button(24, 10, s, 3, 1, rest))

    # bars
    add("GRIPPER", "I", 4, 4, 1, lambda: dots(4, 4, border, (255, 255, 255), 4))
    add("TEAR", "I", 8, 4, 1, lambda: dots(8, 4, border, (255, 255, 255), 3))
    add("TB_BTN", "R", 22, 22, 5, lambda: toolbar_button(22, 22, s))
    add("MB_BTN", "R", 22, 22, 2, lambda: stack(
        [panel(22, 22, s["hot_light"], s["hot_dark"], s["hot_border"], 2),
         panel(22, 22, shade(face, 1.1), face, border, 2)]))
    add("POPMENU_BRD", "R", 7, 7, 1, lambda: panel(7, 7, s["menu"], s["menu"], border, 2))
    add("POPMENU_RSB", "R", 10, 10, 1, lambda: panel(10, 10, light, dark, border, 0))
    for name, w in (("HV", 8), ("HVT", 8), ("V", 8)):
        add("POPMENU_RSB_ICON_" + name, "I", w, 8, 1, lambda w=w: dots(w, 8, border, (255, 255, 255), 3))
    # the status bar's back: active, then inactive (a paler strip)
    add("SB_BACK", "R", 20, 22, 2, lambda: stack(
        [panel(20, 22, light, dark, None, 0, inner=(255, 255, 255)),
         panel(20, 22, shade(light, 1.1), shade(dark, 1.1), None, 0, inner=(255, 255, 255))]))
    add("SB_BACK_EXT", "R", 20, 22, 2, lambda: stack(
        [panel(20, 22, dark, shade(dark, 0.9), None, 0), panel(20, 22, shade(dark, 1.1), dark, None, 0)]))
    add("SB_PANEBRD", "I", 2, 22, 1, lambda: [[border + (255,), (255, 255, 255, 255)] for _ in range(22)])
    add("SB_SIZEBOX", "I", 12, 12, 1, lambda: dots(12, 12, border, (255, 255, 255), 3))
    for d in "HV":
        w, h = (17, 17)
        add("SB_%s_BACK_1" % d, "R", w, h, 3, lambda w=w, h=h: draw_button(w, h, s, 3, 0, (light, light, light)))
        add("SB_%s_BACK_2" % d, "R", w, h, 3, lambda w=w, h=h: draw_button(w, h, s, 3, 0, (face, face, face)))
        for v in "12":
            add("SB_%s_ITEM_%s" % (d, v), "R", w, h, 4, lambda w=w, h=h: draw_button(w, h, s, 4, 2, rest))
            add("SB_%s_THUMB_BACK_%s" % (d, v), "R", w, h, 4, lambda w=w, h=h: draw_button(w, h, s, 4, 2, rest))
            add("SB_%s_THUMB_ICON_%s" % (d, v), "R", 8, 8, 4, lambda: stack(
                [dots(8, 8, border, (255, 255, 255), 3) for _ in range(4)]))

    add("TASKPANE_SCROLL_BTN", "R", 16, 16, 4, lambda: draw_button(16, 16, s, 4, 2, rest))
    # tabs: normal, highlighted, active, active highlighted, disabled, and
    # the flipped use keeps the order
    tab_states = [(light, dark), (s["hot_light"], s["hot_dark"]), ((255, 255, 255), light),
                  ((255, 255, 255), s["hot_light"]), (face, face), (light, dark)]
    add("TAB_3D", "R", 57, 24, 6, lambda: stack([panel(57, 24, a, b, border, 4) for a, b in tab_states]))
    add("TAB_FLAT", "R", 57, 24, 6, lambda: stack([panel(57, 24, a, b, border, 1) for a, b in tab_states]))
    add("TAB_DOT_E", "R", 10, 10, 4, lambda: stack(
        [ellipse(10, 10, c, border) for c in (light, s["hot_dark"], s["down_dark"], face)]))
    add("TAB_DOT_R", "R", 10, 10, 4, lambda: stack(
        [panel(10, 10, c, c, border, 0) for c in (light, s["hot_dark"], s["down_dark"], face)]))

    # ribbon categories and panels
    add("RB_CAT_BACK", "R", 80, 92, 1, lambda: panel(80, 92, shade(light, 1.1), dark, border, 4,
                                                   split=0.2, bottom2=light))
    add("RB_CAT_TAB", "R", 57, 24, 5, lambda: stack(
        [panel(57, 24, a, b, border if i else None, 4) for i, (a, b) in enumerate(tab_states[:5])]))
    add("RB_CAT_TAB_SEP", "R", 2, 24, 1, lambda: [[border + (200,), (255, 255, 255, 200)] for _ in range(24)])
    add("RB_BTN_PAGE_L", "R", 12, 24, 4, lambda: by_state(draw_button(12, 24, s, 4, 3, rest), 24))
    add("RB_BTN_PAGE_R", "R", 12, 24, 4, lambda: by_state(draw_button(12, 24, s, 4, 3, rest), 24, 1))
    add("RB_PNL_BACK_T", "R", 100, 68, 2, lambda: stack(
        [panel(100, 68, light, dark, border, 3), panel(100, 68, shade(light, 1.1), light, border, 3)]))
    add("RB_PNL_BACK_B", "R", 100, 18, 2, lambda: stack(
        [panel(100, 18, caption, shade(caption, 0.9), border, 3),
         panel(100, 18, shade(caption, 1.1), caption, border, 3)]))
    add("RB_BTN_LAUNCH", "R", 15, 14, 4, lambda: by_state(draw_button(15, 14, s, 4, 2), 14))
    add("RB_BTN_LAUNCH_ICON", "I", 9, 9, 2, lambda: side_by_side(
        [glyph(9, 9, "launch", ctext), glyph(9, 9, "launch", shade(ctext, 2.0))]))
    add("RB_PNL_SEPARATOR", "I", 2, 60, 1, lambda: [[border + (160,), (255, 255, 255, 160)] for _ in range(60)])
    add("RB_PNL_QAT", "R", 20, 26, 1, lambda: panel(20, 26, light, dark, border, 3))
    for k, pos in enumerate("FMLS"):
        add("RB_BTN_GRP_" + pos, "R", 22, 22, 8, lambda k=k: by_state(draw_button(22, 22, s, 8, 2, rest), 22, k))
    for k, pos in enumerate("FML"):
        for j, part in enumerate("CM"):
            add("RB_BTN_GRPMENU_%s_%s" % (pos, part), "R", 22, 22, 8,
                lambda k=k, j=j: by_state(draw_button(22, 22, s, 8, 2, rest), 22, 2 * k + j))
    add("RB_BTN_NORMAL_S", "R", 22, 22, 8, lambda: by_state(draw_button(22, 22, s, 8, 2), 22))
    add("RB_BTN_NORMAL_B", "R", 43, 66, 8, lambda: by_state(draw_button(43, 66, s, 8, 3), 66, 1))
    add("RB_BTN_DEF", "R", 43, 66, 4, lambda: by_state(draw_button(43, 66, s, 4, 3, rest), 66))
    add("RB_BTN_DEF_ICON", "R", 31, 31, 4, lambda: draw_button(31, 31, s, 4, 3, rest))
    add("RB_BTN_DEF_IMAGE", "I", 16, 16, 1, lambda: panel(16, 16, (255, 255, 255), light, border, 2))
    add("RB_BTN_DEF_QAT", "R", 22, 22, 4, lambda: draw_button(22, 22, s, 4, 2, rest))
    add("RB_BTN_DEF_QAT_ICON", "R", 22, 22, 4, lambda: draw_button(22, 22, s, 4, 2, rest))
    for d, (w, h) in (("H", (22, 22)), ("V", (43, 66))):
        for part in "CM":
            add("RB_BTN_MENU_%s_%s" % (d, part), "R", w, h, 8,
                lambda w=w, h=h, part=part: by_state(draw_button(w, h, s, 8, 2), h, "CM".index(part)))
    # Check, radio and push images each a shade of their own, so that every
    # state shows.
    add("RB_BTN_CHECK", "R", 13, 13, 12, lambda: stack(
        [panel(13, 13, shade((255, 255, 255), 1.0 - 0.03 * i), light if i % 4 != 3 else face,
               s["hot_border"] if i % 4 in (1, 2) else border, 0) for i in range(12)]))
    add("RB_BTN_RADIO", "R", 13, 13, 8, lambda: stack(
        [ellipse(13, 13, shade((255, 255, 255) if i < 4 else s["hot_dark"], 1.0 - 0.04 * i), border)
         for i in range(8)]))
    add("RB_BTN_PUSH", "R", 22, 22, 8, lambda: [
        [shade(p[:3], 1.0 - 0.03 * (y // 22)) + p[3:] for p in row]
        for y, row in enumerate(draw_button(22, 22, s, 8, 3, rest))])
    add("RB_BTN_GRP", "R", 22, 22, 1, lambda: panel(22, 22, None, None, border, 2))
    for k, part in enumerate("TMB"):
        add("RB_BTN_PALETTE_" + part, "R", 14, 20, 4, lambda k=k: by_state(draw_button(14, 20, s, 4, 2, rest), 20, k))
    add("COMBOBOX_BTN", "R", 14, 20, 4, lambda: draw_button(14, 20, s, 4, 1, rest))

    # contextual categories
    for letter, colour in zip(CONTEXT_LETTERS, CONTEXT_COLORS):
        pre = "RB_CTX_%s_" % letter
        add(pre + "BTN_DEF", "R", 43, 66, 4, lambda c=colour: stack(
            [panel(43, 66, shade(c, 1.6), shade(c, 1.2 + 0.1 * i), shade(c, 0.8), 3) for i in range(4)]))
        add(pre + "CAT_TAB", "R", 57, 24, 5, lambda c=colour: stack(
            [panel(57, 24, shade(c, 1.7 - 0.1 * i), shade(c, 1.3), shade(c, 0.8), 4) for i in range(5)]))
        add(pre + "CAT_CAPTION", "R", 30, 24, 1, lambda c=colour: panel(30, 24, shade(c, 1.3), c, None, 0))
        add(pre + "CAT_BACK", "R", 80, 92, 1, lambda c=colour: panel(80, 92, shade(c, 1.8), shade(c, 1.5),
                                                                 shade(c, 0.8), 4))
    add("RB_CTX_PNL_BACK_T", "R", 100, 68, 2, lambda: by_state(stack(
        [panel(100, 68, (255, 255, 255), light, border, 3) for _ in range(2)]), 68))
    add("RB_CTX_PNL_BACK_B", "R", 100, 18, 2, lambda: by_state(stack(
        [panel(100, 18, light, dark, border, 3) for _ in range(2)]), 18))
    add("RB_CTX_SEPARATOR", "R", 3, 24, 1, lambda: [[border + (255,)] * 3 for _ in range(24)])

    # application button, main panel, caption, status bar, borders, key tips
    add("RB_BTN_MAIN", "R", 38, 38, 3, lambda: stack(
        [ellipse(38, 38, c, border) for c in (caption2, s["hot_dark"], s["down_dark"])]))
    add("RB_PNL_MAIN", "R", 30, 30, 1, lambda: panel(30, 30, light, dark, border, 3))
    add("RB_PNL_MAIN_BRD", "R", 30, 30, 1, lambda: panel(30, 30, None, None, border, 3))
    add("RB_BTN_PNL_MAIN", "R", 22, 22, 4, lambda: draw_button(22, 22, s, 4, 2, rest))
    add("RB_CAPTION_QA", "R", 24, 26, 1, lambda: panel(24, 26, caption2, caption, border, 4))
    add("RB_CAPTION_QA_GLASS", "R", 24, 26, 1, lambda: panel(24, 26, caption2, caption, border, 4, alpha=160))
    add("RB_BTN_STATUS_PANE", "R", 22, 22, 4, lambda: by_state(draw_button(22, 22, s, 4, 0), 22))
    # Each thumb shape a shade of its own, so that the shapes tell apart.
    for k, v in enumerate(("", "_H", "_T", "_R", "_V", "_L")):
        add("RB_SLIDER_THUMB" + v, "R", 10, 14, 4, lambda k=k: [
            [shade(p[:3], 1.0 - 0.06 * k) + p[3:] for p in row] for row in draw_button(10, 14, s, 4, 2, rest)])
    add("RB_SLIDER_BTN_PLUS", "R", 14, 14, 4, lambda: stack(
        [glyph(14, 14, "plus", c, 1.6) for c in (ctext, s["hot_border"], s["down_dark"], face)]))
    add("RB_SLIDER_BTN_MINUS", "R", 14, 14, 4, lambda: stack(
        [glyph(14, 14, "minus", c, 1.6) for c in (ctext, s["hot_border"], s["down_dark"], face)]))
    add("RB_PROGRESS_BACK", "R", 20, 12, 1, lambda: panel(20, 12, (255, 255, 255), light, border, 1))
    add("RB_PROGRESS_NORMAL", "R", 20, 10, 1, lambda: panel(20, 10, (150, 220, 120), (60, 170, 60), None, 0))
    add("RB_PROGRESS_NORMAL_EXT", "R", 20, 10, 1, lambda: panel(20, 10, (120, 200, 100), (60, 150, 60), None, 0))
    # The marquee's ten frames, each a shade of its own.
    add("RB_PROGRESS_INFINITY", "R", 60, 10, 10, lambda: stack(
        [panel(60, 10, shade((150, 220, 120), 1.0 - 0.05 * i), shade((60, 170, 60), 1.0 - 0.05 * i), None, 3)
         for i in range(10)]))
    add("RB_BRD_QAT", "R", 10, 10, 1, lambda: panel(10, 10, s["menu"], s["menu"], border, 3))
    add("RB_BRD_FLOATY", "R", 10, 10, 1, lambda: panel(10, 10, s["menu"], s["menu"], border, 3))
    add("RB_KEYTIP_BACK", "R", 16, 16, 1, lambda: panel(16, 16, (255, 255, 255), light, shade(border, 0.8), 2))

    # outlook bar, slider control, calculator
    add("OUTLOOK_BTN_PAGE", "R", 30, 30, 4, lambda: draw_button(30, 30, s, 4, 0, rest))
    add("OUTLOOK_BAR_BACK", "R", 30, 30, 1, lambda: panel(30, 30, light, dark, None, 0))
    for k, v in enumerate("BHTRVL"):
        add("SLIDER_THUMB_" + v, "R", 11, 22, 4, lambda k=k: by_state(draw_button(11, 22, s, 4, 3, rest), 22, k))
    # calculator buttons: number, extended command, user command, hot, pressed
    add("CALC_BTN", "R", 22, 22, 5, lambda: by_state(stack(
        [panel(22, 22, st[0], st[1], st[2], 2, inner=shade(st[0], 1.3)) for st in
         (rest, (s["face"], shade(s["face"], 0.9), s["border"]), (s["light"], s["face"], s["border"]),
          (s["hot_light"], s["hot_dark"], s["hot_border"]), (s["down_light"], s["down_dark"], s["hot_border"]))]), 22))

    if s["key"] == "AQUA":
        for name in AQUA_MISSING:
            out.pop(name, None)
    else:
        for name in ONLY_AQUA:
            out.pop(name, None)
    return out


# ------------------------------------------------------------ documents

def c(rgb):
    return "%d, %d, %d" % rgb


def element(name, *items):
    return "<%s>%s</%s>" % (name, "".join(items), name)


def renderer(name, size, corners, sides=None):
    body = "<SIZE>%d, %d</SIZE><CORNERS>%d, %d, %d, %d</CORNERS>" % (size + corners)
    if sides:
        body += "<SIDES>%d, %d, %d, %d</SIDES>" % sides
    return element(name, body)


def images(name, size):
    return element(name, "<SIZE>%d, %d</SIZE>" % size)


def colour(name, rgb):
    return "<%s>%s</%s>" % (name, c(rgb), name)


def document(s):
    face, light, dark, border = s["face"], s["light"], s["dark"], s["border"]
    text, caption, caption2, ctext = s["text"], s["caption"], s["caption2"], s["caption_text"]
    hot = (s["hot_light"], s["hot_dark"], s["down_light"], s["down_dark"], s["hot_border"])
    btn = ((2, 3, 2, 2),)

    version = element("VERSION", "<NUMBER>2007</NUMBER>", "<TYPE>%d</TYPE>" % s["type"],
                      "<ID_PREFIX>%s</ID_PREFIX>" % s["prefix"])
    description = element("DESCRIPTION", "<NAME>%s</NAME>" % s["name"])
    globals_ = element(
        "GLOBALS", colour("BarText", text), colour("BarFace", face), colour("ActiveCaption", s["hot_light"]),
        colour("CaptionText", text), colour("InactiveCaption", caption2), colour("InactiveCaptionText", text),
        colour("BarShadow", s["shadow"]), colour("BarDkShadow", border), colour("BarLight", light),
        colour("BarHilite", (255, 255, 255)), colour("FloatToolBarBorder", border),
        colour("HighlightGradientDark", hot[1]), colour("HighlightGradientLight", hot[0]),
        colour("HighlightDnGradientDark", hot[3]), colour("HighlightDnGradientLight", hot[2]),
        colour("HighlightCheckedGradientDark", hot[2]), colour("HighlightCheckedGradientLight", hot[1]),
        colour("PressedButtonBorder", hot[4]), colour("Highlight", shade(hot[1], 0.95)),
        colour("HighlightText", (0, 0, 0)), colour("DlgBackColor", face),
        colour("DlgButtonsAreaColor", dark),
        element("TOOLTIP", "<ROUNDED_CORNERS>TRUE</ROUNDED_CORNERS>",
                "<COLOR_FILL>255, 255, 255</COLOR_FILL>", "<COLOR_FILLGRADIENT>%s</COLOR_FILLGRADIENT>" % c(light),
                "<COLOR_TEXT>%s</COLOR_TEXT>" % c(text), "<COLOR_BORDER>%s</COLOR_BORDER>" % c(border)))
    buttons = element(
        "BUTTONS",
        element("NORMAL", "<ConstSize>23, 23</ConstSize><IconSize>17, 16</IconSize>",
                "<SIZE>17, 16</SIZE><CORNERS>2, 2, 2, 2</CORNERS>"),
        element("SMALL", "<ConstSize>16, 16</ConstSize><IconSize>13, 12</IconSize>",
                "<SIZE>17, 16</SIZE><CORNERS>2, 2, 2, 2</CORNERS>"))
    mainwnd = element(
        "MAINWND",
        element("CAPTION", colour("ActiveStart", caption2), colour("ActiveFinish", caption),
                colour("InactiveStart", shade(caption2, 1.2)), colour("InactiveFinish", shade(caption, 1.2)),
                colour("ActiveText", ctext), colour("InactiveText", mix(ctext, caption, 0.5)),
                colour("ActiveTitleText", ctext), colour("InactiveTitleText", mix(ctext, caption, 0.5)),
                "<TextCenter>TRUE</TextCenter>", renderer("BORDER", (35, 31), (5, 9, 5, 3)), buttons),
        renderer("BORDER", (35, 23), (17, 0, 17, 22), (17, 0, 17, 17)),
        renderer("BORDER_MDICHILD", (35, 23), (17, 0, 17, 22), (17, 0, 17, 17)),
        colour("MainClientArea", s["client"]))
    menu = element(
        "MENU", colour("Light", s["menu"]), colour("Border", border), colour("Separator1", s["shadow"]),
        colour("Separator2", (255, 255, 255)), colour("GroupBackground", dark), colour("GroupText", text),
        colour("ItemBorder", hot[4]), "<BorderSize>2</BorderSize>",
        renderer("ItemBack", (28, 8), (0, 0, 0, 0)), images("ItemCheck", (16, 16)),
        images("ItemRadio", (16, 16)), images("ItemPin", (16, 16)),
        renderer("Highlighted", (55, 22), (2, 2, 2, 2)), renderer("HighlightedDisabled", (55, 22), (2, 2, 2, 2)),
        renderer("ButtonBorder", (2, 22), (0, 2, 0, 2)), renderer("ScrollBtn_T", (24, 10), (2, 2, 2, 2)),
        colour("TextNormal", text), colour("TextHighlighted", text), colour("TextDisabled", s["shadow"]),
        element("COLORS", colour("Black", text), colour("Gray", s["shadow"]), colour("White", (255, 255, 255))))
    scroll = "".join(
        element(d, *[renderer("%s_%s" % (part, v), (8, 8) if part == "THUMB_ICON" else (17, 17),
                              (0, 0, 0, 0) if part == "THUMB_ICON" else (2, 2, 2, 2))
                     for v in "12" for part in ("BACK", "ITEM", "THUMB_BACK", "THUMB_ICON")])
        for d in ("HORZ", "VERT"))
    bars = element(
        "BARS",
        element("DEFAULT", colour("Bkgnd", face), colour("GradientLight", light), colour("GradientDark", dark)),
        element("TOOLBAR", colour("GradientLight", light), colour("GradientDark", dark),
                colour("GradientVertLight", light), colour("GradientVertDark", dark),
                colour("CustomizeButtonGradientLight", shade(border, 1.5)),
                colour("CustomizeButtonGradientDark", border), images("GRIPPER", (4, 4)), images("TEAR", (8, 4)),
                renderer("BUTTON", (22, 22), *btn), colour("TextNormal", text), colour("TextHighlighted", text),
                colour("TextDisabled", s["shadow"]), colour("BottomLineColor", border)),
        element("MENUBAR", colour("GradientLight", light), colour("GradientDark", dark),
                renderer("BUTTON", (22, 22), *btn)),
        element("POPUPBAR", renderer("BORDER", (7, 7), (3, 3, 3, 3), (2, 2, 2, 2)),
                element("RESIZEBAR", renderer("BACK", (10, 10), (1, 1, 1, 1)), images("ICON_HV", (8, 8)),
                        images("ICON_HVT", (8, 8)), images("ICON_V", (8, 8)))),
        element("STATUSBAR", renderer("BACK", (20, 22), (0, 2, 0, 2)), renderer("BACK_EXT", (20, 22), (0, 2, 0, 2)),
                images("PANEBORDER", (2, 22)), images("SIZEBOX", (12, 12)), colour("TextNormal", text),
                colour("TextDisabled", s["shadow"])),
        element("CAPTIONBAR", colour("GradientLight", light), colour("GradientDark", dark),
                colour("TextNormal", text)),
        element("SCROLLBAR", scroll))
    edit = element("EDIT", colour("BorderNormal", s["shadow"]), colour("BorderHighlighted", hot[4]),
                   colour("BorderDisabled", face), colour("Selection", hot[1]))
    combo_button = element(
        "BUTTON", colour("GradientStartNormal", dark), colour("GradientFinishNormal", light),
        colour("BtnBorderNormal", s["shadow"]), colour("GradientStartHighlighted", hot[1]),
        colour("GradientFinishHighlighted", hot[0]), colour("GradientStartPressed", hot[2]),
        colour("GradientFinishPressed", hot[3]), colour("BtnBorderHighlighted", hot[4]))
    combo = element("COMBO", colour("BorderNormal", s["shadow"]), colour("BorderHighlighted", hot[4]),
                    colour("BorderDisabled", face), colour("Selection", hot[1]), combo_button)
    group = lambda cap, area: element("CAPTION", colour("DarkNormal", cap[0]), colour("LightNormal", cap[1]),  # noqa
                                      colour("TextNormal", text), colour("TextHighlighted", border)) + \
        element("AREA", colour("DarkNormal", area[0]), colour("LightNormal", area[1]))
    task = element(
        "TASK", colour("GradientDark", dark), colour("GradientLight", light),
        element("GROUP", element("NORMAL", group((dark, light), (light, (255, 255, 255)))),
                element("SPECIAL", group((border, shade(border, 1.4)), (dark, light))),
                colour("BORDER", (255, 255, 255))),
        renderer("SCROLL_BUTTON", (16, 16), (2, 2, 2, 2)))
    tabs = element(
        "TABS", colour("TextColorActive", text), colour("TextColorInactive", text),
        element("3D", renderer("BUTTON", (57, 24), (5, 5, 5, 2))),
        element("FLAT", renderer("BUTTON", (57, 24), (2, 2, 2, 2)), colour("Black", s["shadow"]),
                colour("Highlight", border), colour("BorderInnerNormal", (255, 255, 255)),
                colour("BorderOuterNormal", s["shadow"])),
        element("DOT", renderer("ELLIPSE", (10, 10), (0, 0, 0, 0)), renderer("RECTANGLE", (10, 10), (1, 1, 1, 1))))
    header = element("HEADER", colour("NormalStart", shade(light, 1.05)), colour("NormalFinish", dark),
                     colour("NormalBorder", s["shadow"]), colour("HighlightedStart", hot[0]),
                     colour("HighlightedFinish", hot[1]), colour("HighlightedBorder", hot[4]),
                     colour("PressedStart", hot[2]), colour("PressedFinish", hot[3]),
                     colour("PressedBorder", hot[4]))

    ribbon_buttons = [renderer("BUTTON_GROUP_" + p, (22, 22), (2, 2, 2, 2)) for p in "FMLS"]
    ribbon_buttons += [renderer("BUTTON_GROUPMENU_%s_%s" % (p, q), (22, 22), (2, 2, 2, 2)) for p in "FML"
                       for q in "CM"]
    ribbon_buttons += [renderer("BUTTON_NORMAL_S", (22, 22), (2, 2, 2, 2)),
                       renderer("BUTTON_NORMAL_B", (43, 66), (3, 3, 3, 3)),
                       renderer("BUTTON_DEFAULT", (43, 66), (3, 3, 3, 3)),
                       renderer("BUTTON_DEFAULT_ICON", (31, 31), (3, 3, 3, 3)),
                       images("BUTTON_DEFAULT_IMAGE", (16, 16)),
                       renderer("BUTTON_DEFAULT_QAT", (22, 22), (2, 2, 2, 2)),
                       renderer("BUTTON_DEFAULT_QAT_ICON", (22, 22), (2, 2, 2, 2))]
    ribbon_buttons += [renderer("BUTTON_MENU_%s_%s" % (d, q), size, (2, 2, 2, 2)) for d, size in
                       (("H", (22, 22)), ("V", (43, 66))) for q in "CM"]
    ribbon_buttons += [renderer("BUTTON_CHECK", (13, 13), (0, 0, 0, 0)),
                       renderer("BUTTON_RADIO", (13, 13), (0, 0, 0, 0)),
                       renderer("BUTTON_PUSH", (22, 22), (3, 3, 3, 3)),
                       renderer("BUTTON_GROUP", (22, 22), (2, 2, 2, 2))]
    ribbon_buttons += [renderer("BUTTON_PNL_" + p, (14, 20), (2, 2, 2, 2)) for p in "TMB"]
    ribbon_buttons += [colour("TextNormal", text), colour("TextHighlighted", text),
                       colour("TextDisabled", s["shadow"])]
    panel_edit = element(
        "EDIT", colour("Normal", shade(light, 1.05)), colour("Highlighted", (255, 255, 255)),
        colour("Disabled", face), colour("BorderNormal", s["shadow"]), colour("BorderHighlighted", hot[4]),
        element("BUTTON", colour("GradientStartNormal", dark), colour("GradientFinishNormal", light),
                renderer("IMAGE", (14, 20), (1, 1, 1, 1))))
    ribbon_panel = element(
        "PANEL",
        element("BACK", renderer("TOP", (100, 68), (3, 15, 3, 0)), renderer("BOTTOM", (100, 18), (3, 0, 3, 3))),
        element("CAPTION", renderer("LAUNCH_BTN", (15, 14), (2, 2, 2, 2)), images("LAUNCH_ICON", (9, 9)),
                colour("TextNormal", ctext), colour("TextHighlighted", text)),
        images("SEPARATOR", (2, 60)), renderer("QAT", (20, 26), (3, 3, 3, 3)),
        element("BUTTONS", *ribbon_buttons), panel_edit, colour("TextNormal", text),
        colour("TextHighlighted", text))
    context = element(
        "CONTEXT",
        element("CATEGORY", renderer("BACK", (80, 92), (5, 18, 4, 10)),
                element("TAB", renderer("BUTTON", (57, 24), (5, 5, 5, 2)), colour("TextNormal", text),
                        colour("TextActive", text)),
                element("CAPTION", renderer("BACK", (30, 24), (0, 0, 0, 0)), colour("TextNormal", text)),
                renderer("BUTTON_DEFAULT", (43, 66), (3, 3, 3, 3))),
        element("PANEL", element("BACK", renderer("TOP", (100, 68), (3, 15, 3, 0)),
                                 renderer("BOTTOM", (100, 18), (3, 0, 3, 3))),
                element("CAPTION", colour("TextNormal", ctext))),
        # The context's frame: its left and right columns, down the category.
        renderer("SEPARATOR", (3, 24), (0, 0, 0, 0), (1, 0, 1, 0)))
    ribbon = element(
        "RIBBON", ribbon_panel,
        element("CATEGORY", renderer("BACK", (80, 92), (5, 18, 4, 10)),
                element("TAB", renderer("BUTTON", (57, 24), (5, 5, 5, 2)), colour("TextNormal", text),
                        colour("TextHighlighted", text)),
                renderer("TAB_SEPARATOR", (2, 24), (0, 0, 0, 0)),
                renderer("BUTTON_PAGE_L", (12, 24), (3, 3, 3, 3)), renderer("BUTTON_PAGE_R", (12, 24), (3, 3, 3, 3))),
        context, renderer("MAIN_BUTTON", (38, 38), (0, 0, 0, 0)),
        element("MAIN", colour("Bkgnd", face), renderer("BACK", (30, 30), (3, 3, 3, 3)),
                renderer("BORDER", (30, 30), (3, 3, 3, 3)), renderer("BUTTON", (22, 22), (2, 2, 2, 2))),
        element("CAPTION", renderer("QA", (24, 26), (4, 4, 4, 4)), renderer("QA_GLASS", (24, 26), (4, 4, 4, 4))),
        element("STATUS", renderer("PANE_BUTTON", (22, 22), (2, 2, 2, 2)),
                element("SLIDER", *[renderer("THUMB" + v, (10, 14), (0, 0, 0, 0))
                                    for v in ("", "_H", "_T", "_R", "_V", "_L")],
                        renderer("PLUS", (14, 14), (0, 0, 0, 0)), renderer("MINUS", (14, 14), (0, 0, 0, 0))),
                element("PROGRESS", renderer("BACK", (20, 12), (2, 2, 2, 2)),
                        renderer("NORMAL", (20, 10), (0, 0, 0, 0)), renderer("NORMAL_EXT", (20, 10), (0, 0, 0, 0)),
                        renderer("INFINITY", (60, 10), (3, 0, 3, 0)))),
        element("BORDERS", renderer("QAT", (10, 10), (3, 3, 3, 3)), renderer("FLOATY", (10, 10), (3, 3, 3, 3))),
        element("KEYTIP", renderer("BACK", (16, 16), (2, 2, 2, 2)), colour("TextNormal", text)),
        element("HYPERLINK", colour("Inactive", (0, 61, 178)), colour("Active", (0, 102, 204)),
                colour("StatusbarInactive", text), colour("StatusbarActive", border)))
    planner = element("PLANNER", colour("WorkColor", s["client"]), colour("NcAreaColor", face),
                      colour("NcLineColor", s["shadow"]), colour("NcTextColor", text),
                      element("TODAY", colour("Caption1Start", s["hot_light"]), colour("Caption1Finish", s["hot_dark"]),
                              colour("Caption2Start", s["down_light"]), colour("Caption2Finish", s["down_dark"]),
                              colour("BorderColor", s["hot_border"])))
    grid = element(
        "GRID", element("HEADER", colour("NormalStart", shade(light, 1.05)), colour("NormalFinish", dark),
                        colour("NormalBorder", border), colour("Separator", s["shadow"])),
        colour("LeftOffset", face), colour("GroupLine", border),
        element("COLORS", element("EVEN_COLORS", "<COLOR_FILL>%s</COLOR_FILL>" % c(light)),
                element("ODD_COLORS", "<COLOR_FILL>%s</COLOR_FILL>" % c(dark)),
                "<COLOR_H_LINE>%s</COLOR_H_LINE>" % c(dark), "<COLOR_V_LINE>%s</COLOR_V_LINE>" % c(border)))
    outlook = element(
        "OUTLOOK", element("CAPTION", colour("TextNormal", text)),
        element("PAGEBUTTON", renderer("BACK", (30, 30), (1, 1, 1, 1)), colour("TextNormal", text)),
        element("BAR", renderer("BACK", (30, 30), (0, 0, 0, 0))))
    popup = element("POPUP", colour("GradientFillLight", light), colour("GradientFillDark", dark))
    slider = element("SLIDER", *[renderer("THUMB_" + v, (11, 22), (5, 10, 5, 6)) for v in "BHTRVL"])
    calculator = element("CALCULATOR", renderer("BUTTON", (22, 22), (2, 3, 2, 2)), colour("TextNumber", text))

    sections = [version, description, globals_, mainwnd, menu, bars, edit, combo, task, tabs, header, ribbon,
                planner, grid, outlook, popup, slider, calculator]
    # The aqua document names the same parts as the others; its style ships
    # fewer images (AQUA_MISSING).
    return "<STYLE>\r\n" + "\r\n".join(sections) + "\r\n</STYLE>\r\n"


# ------------------------------------------------------------ main

def resource_name(s):
    return s["key"] + "_IDX_DIZ_OFFICE2007_STYLE"


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: gen_ui_visualmanager_look2007.py OUTPUT_DIR")
    out_dir = sys.argv[1]
    img_dir = os.path.join(out_dir, "look2007")
    os.makedirs(img_dir, exist_ok=True)

    # The names begin with a digit and are written as strings; a resource
    # compiler joins a file name to a string on the next line, so a
    # statement stands between them (the compiler's default language).
    lines = ["// Generated by tools/gen_ui_visualmanager_look2007.py: the Office 2007",
             "// look's four style documents and their images. Do not edit.", ""]
    sep = "LANGUAGE 9, 1"
    total = 0
    for s in STYLES:
        doc_file = "look2007/%s_style.xml" % s["key"].lower()
        with open(os.path.join(out_dir, doc_file), "w", newline="") as f:
            f.write(document(s))
        lines += [sep, '%s STYLE_XML "%s"' % (resource_name(s), doc_file)]
        for name, (kind, w, h, n, fn) in sorted(parts(s).items()):
            pixels = fn()
            height = len(pixels)
            width = len(pixels[0])
            file_name = "look2007/%s%s.png" % (s["prefix"], name)
            write_png(os.path.join(out_dir, file_name), width, height, pixels)
            lines += [sep, '"%s%s" PNG "%s"' % (s["prefix"], name, file_name)]
            total += 1
        lines.append("")
    with open(os.path.join(out_dir, "ZaraVisualManager2007.rc2"), "w") as f:
        f.write("\n".join(lines))
    print("look 2007: %d images in %s" % (total, img_dir))


if __name__ == "__main__":
    main()
