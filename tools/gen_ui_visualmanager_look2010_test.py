#!/usr/bin/env python3
"""Writes test-only styles of the Office 2010 look: the program ships none,
so the look's tests hand it a module holding these. Three documents
(resource type STYLE_XML, named for the blue, silver and black indexes)
share one set of PNG images under the image prefix "2010_".

Each document is the 2007 generator's document of a 2007 style turned into
a 2010 one: VERSION NUMBER 2010 without TYPE, and the RIBBON parts that
the 2010 reader adds (TAB_FRAME, PANEL/BACK/FULL, the minimize icon and
group separator, the context categories' GLOW, SEPARATOR and PANEL, the
BACKSTAGE section). The black document has no BACKSTAGE section. The
pictures are the 2007 generator's for its blue style plus the 2010 parts,
each state image a flat colour of its own so that tests tell them apart.

    python3 tools/gen_ui_visualmanager_look2010_test.py OUTPUT_DIR

OUTPUT_DIR receives ZaraVisualManager2010Test.rc2 and a folder look2010/.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_ui_visualmanager_look2007 as g7  # noqa: E402
from gen_ui_core_images import write_png  # noqa: E402

PREFIX = "2010_"
# The main button's and the backstage buttons' colour that the main button
# colour replaces.
TINT = (0, 0, 192)
# Context colours (red ... violet) whose documents' images exist: blue has
# no CAT_PANEL, indigo no CAT_TAB_GLOW.
NO_PANEL = {"B"}
NO_GLOW = {"I"}

# (2007 style, 2010 resource key) per 2010 style index.
DOCUMENTS = [(g7.STYLES[0], "BLUE"), (g7.STYLES[3], "SILVER"), (g7.STYLES[1], "BLACK")]


def flat(w, h, rgb, a=255):
    return [[tuple(rgb) + (a,)] * w for _ in range(h)]


def states(w, h, colours):
    return g7.stack([flat(w, h, c) for c in colours])


def ramp(n, base):
    """n distinct colours near base."""
    return [tuple(max(0, min(255, v + 23 * i * (1 if k != 1 else -1))) for k, v in enumerate(base))
            for i in range(n)]


def parts2010():
    """name -> (width, height, pixels) of the images the 2010 parts add."""
    out = {}
    out["RB_CAT_TAB_FRAME"] = flat(20, 6, (90, 120, 160))
    out["RB_PNL_BACK"] = states(40, 60, [(200, 210, 230), (220, 230, 250)])
    # Two 16 x 16 icons side by side: collapse and expand.
    out["RB_BTN_MINIMIZE_ICON"] = g7.side_by_side([flat(16, 16, (40, 60, 90)), flat(16, 16, (90, 40, 60))])
    out["RB_BTN_GRP_SEPARATOR"] = flat(4, 20, (120, 130, 140))
    out["RB_BS_BTN_NORMAL"] = states(30, 24, [TINT, (0, 0, 160), (100, 100, 210)])
    out["RB_BS_BTN_VIEW"] = states(30, 24, [(0, 0, 140), TINT])
    out["RB_BS_BTN_VIEW_ICON"] = flat(8, 10, (250, 120, 10))
    out["RB_BS_BTN_LIST_ICON"] = flat(6, 8, (10, 150, 60))
    out["RB_BS_SEP_H"] = flat(30, 1, (60, 180, 200))
    out["RB_BS_SEP_V"] = flat(1, 30, (200, 60, 180))
    out["RB_BS_PNL_BACK"] = flat(20, 20, (245, 246, 247))
    out["RB_BS_BTN_PUSH"] = states(24, 22, ramp(7, (30, 200, 40)))
    # The outlook bar's page buttons use a fifth image (pressed) in this look.
    out["OUTLOOK_BTN_PAGE"] = states(30, 30, ramp(5, (120, 90, 200)))
    out["RB_BTN_MAIN"] = states(38, 38, [TINT, (0, 0, 150), (0, 0, 110), (128, 128, 128)])
    for letter, colour in zip(g7.CONTEXT_LETTERS, g7.CONTEXT_COLORS):
        pre = "RB_CTX_%s_" % letter
        out[pre + "CAT_SEPARATOR"] = flat(2, 24, g7.shade(colour, 0.7))
        if letter not in NO_PANEL:
            out[pre + "CAT_PANEL"] = states(40, 60, [g7.shade(colour, 1.5), g7.shade(colour, 1.3)])
        if letter not in NO_GLOW:
            out[pre + "CAT_TAB_GLOW"] = flat(24, 8, g7.shade(colour, 1.2))
    return out


def insert_after(text, anchor, addition, start=0):
    i = text.index(anchor, start) + len(anchor)
    return text[:i] + addition + text[i:]


def insert_before(text, anchor, addition, start=0):
    i = text.index(anchor, start)
    return text[:i] + addition + text[i:]


def document2010(s, with_backstage):
    r, e, im, col = g7.renderer, g7.element, g7.images, g7.colour
    doc = g7.document(s)
    v0 = doc.index("<VERSION>")
    v1 = doc.index("</VERSION>") + len("</VERSION>")
    doc = doc[:v0] + e("VERSION", "<NUMBER>2010</NUMBER>", "<ID_PREFIX>%s</ID_PREFIX>" % PREFIX) + doc[v1:]

    rb = doc.index("<RIBBON>")
    doc = insert_after(doc, "</TAB_SEPARATOR>", r("TAB_FRAME", (20, 6), (2, 2, 2, 2)), rb)
    # PANEL/BACK keeps the 2007 TOP and BOTTOM, which the 2010 reader skips.
    doc = insert_after(doc, "<PANEL><BACK>", r("FULL", (40, 60), (5, 5, 5, 5)), rb)
    doc = insert_after(doc, "</BUTTON_PNL_B>", im("BUTTON_MINIMIZE_ICON", (16, 16)) +
                       r("BUTTON_GROUP_SEPARATOR", (4, 20), (0, 0, 0, 0)), rb)
    # A panel button colour the 2010 reader must not take.
    i = doc.index("<TextNormal>", doc.index("</BUTTON_GROUP_SEPARATOR>", rb))
    j = doc.index("</TextNormal>", i)
    doc = doc[:i] + "<TextNormal>9, 8, 7</TextNormal>" + doc[j + len("</TextNormal>"):]

    ctx = doc.index("<CONTEXT>", rb)
    tab = doc.index("<TAB>", ctx)
    doc = insert_after(doc, "</BUTTON>", r("GLOW", (24, 8), (0, 0, 0, 0)), tab)
    doc = insert_before(doc, "</CATEGORY>", r("SEPARATOR", (2, 24), (0, 0, 0, 0)) +
                        r("PANEL", (40, 60), (5, 5, 5, 5)), ctx)
    if with_backstage:
        backstage = e("BACKSTAGE", r("PANEL_BACK", (20, 20), (3, 3, 3, 3)),
                      r("BUTTON_NORMAL", (30, 24), (3, 3, 3, 3)), r("BUTTON_VIEW", (30, 24), (3, 3, 3, 3)),
                      im("BUTTON_VIEW_ICON", (8, 10)), im("BUTTON_LIST_ICON", (6, 8)),
                      im("SEPARATOR_HORZ", (30, 1)), im("SEPARATOR_VERT", (1, 30)),
                      r("BUTTON_PUSH", (24, 22), (3, 3, 3, 3)),
                      col("TextNormal", (11, 12, 13)), col("TextActive", (31, 32, 33)),
                      col("TextDisabled", (41, 42, 43)))
        main = doc.index("<MAIN>", rb)
        doc = insert_after(doc, "</MAIN>", backstage, main)
    return doc


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: gen_ui_visualmanager_look2010_test.py OUTPUT_DIR")
    out_dir = sys.argv[1]
    img_dir = os.path.join(out_dir, "look2010")
    os.makedirs(img_dir, exist_ok=True)

    lines = ["// Generated by tools/gen_ui_visualmanager_look2010_test.py: test-only",
             "// styles of the Office 2010 look. Do not edit.", ""]
    sep = "LANGUAGE 9, 1"
    for s, key in DOCUMENTS:
        doc_file = "look2010/%s_style.xml" % key.lower()
        with open(os.path.join(out_dir, doc_file), "w", newline="") as f:
            f.write(document2010(s, key != "BLACK"))
        lines += [sep, '%s_IDX_DIZ_OFFICE2010_STYLE STYLE_XML "%s"' % (key, doc_file)]

    pictures = {name: fn for name, (kind, w, h, n, fn) in g7.parts(g7.STYLES[0]).items()}
    pictures.update({name: (lambda p=p: p) for name, p in parts2010().items()})
    for name in sorted(pictures):
        pixels = pictures[name]()
        file_name = "look2010/%s%s.png" % (PREFIX, name)
        write_png(os.path.join(out_dir, file_name), len(pixels[0]), len(pixels), pixels)
        lines += [sep, '"%s%s" PNG "%s"' % (PREFIX, name, file_name)]
    lines.append("")
    with open(os.path.join(out_dir, "ZaraVisualManager2010Test.rc2"), "w") as f:
        f.write("\n".join(lines))
    print("look 2010 test styles: %d images in %s" % (len(pictures), img_dir))


if __name__ == "__main__":
    main()
