#!/usr/bin/env python3
"""Draws the dialogs' info-tip icons: seven pictures in a row (application,
error, hand, exclamation, warning, information, question), the order of the
standard icons, as RGBA PNG strips of 16, 20, 24 and 32 pixels square;
and the colour dialog's eyedropper: the "Select..." button's 16 x 16
picture (a 24-bit bitmap on the classic button face, which loads map to
the system colour) and the picking cursor, whose hot spot is the tip;
and the wizard's back button for displays of 256 colours or fewer and
high contrast: the look's round button in four states (normal, hot,
pressed, disabled) at 25 pixels, in the 16 standard colours without
smoothing, on the classic button face.

Shapes are given on a 16-unit grid and scaled to each size; rendering
reuses gen_ui_controls_images.py.
Run from anywhere: python3 tools/gen_ui_dialogs_images.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_ui_core_images as core  # noqa: E402
import gen_ui_controls_images as controls  # noqa: E402
import gen_ui_grid_images as cursors  # noqa: E402
import gen_ui_visualmanager_images as look  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RES = os.path.join(ROOT, "ui", "dialogs", "res")

WHITE = (255, 255, 255)
BLUE = (40, 100, 190)
RED = (200, 40, 40)
YELLOW = (240, 190, 30)
DARK = (40, 40, 40)


def icons(k):
    """The seven pictures with the 16-unit grid scaled by k."""
    def s(*pts):
        return [(x * k, y * k) for x, y in pts]

    circle = core.ring(8 * k, 8 * k, 7.5 * k)
    triangle = core.poly(*s((8, 0.5), (15.5, 15), (0.5, 15)))
    bang = [core.rect(7 * k, 4.5 * k, 9 * k, 10.5 * k), core.rect(7 * k, 12 * k, 9 * k, 14 * k)]
    letter_i = [core.rect(7 * k, 3 * k, 9 * k, 5 * k), core.rect(7 * k, 6.5 * k, 9 * k, 13 * k)]
    question = [core.ring(8 * k, 6.5 * k, 3.5 * k, 1.8 * k), core.rect(7.1 * k, 8 * k, 8.9 * k, 10.5 * k),
                core.rect(7.1 * k, 11.5 * k, 8.9 * k, 13.3 * k)]
    cross = [core.line(2 * k, *s((5, 5), (11, 11))), core.line(2 * k, *s((11, 5), (5, 11)))]
    application = [((DARK, [core.rect(1 * k, 2 * k, 15 * k, 14 * k)])),
                   ((WHITE, [core.rect(2 * k, 5 * k, 14 * k, 13 * k)])),
                   ((BLUE, [core.rect(2 * k, 3 * k, 14 * k, 4.5 * k)]))]
    return [
        application,
        [(RED, [circle]), (WHITE, cross)],
        [(RED, [circle]), (WHITE, cross)],
        [(YELLOW, [triangle]), (DARK, bang)],
        [(YELLOW, [triangle]), (DARK, bang)],
        [(BLUE, [circle]), (WHITE, letter_i)],
        [(BLUE, [circle]), (WHITE, question)],
    ]


def eyedropper(k):
    """A pipette lying from the lower left (its tip) to the upper right
    (its bulb), on a 16-unit grid scaled by k: (colour, shapes) layers."""
    def s(*pts):
        return [(x * k, y * k) for x, y in pts]
    return [
        (DARK, [core.line(1.2 * k, *s((1.2, 14.8), (4, 12))),
                core.line(3.2 * k, *s((4, 12), (10, 6))),
                core.ring(12 * k, 4 * k, 3.2 * k),
                core.line(2.0 * k, *s((8.2, 4.2), (11.8, 7.8)))]),
        ((150, 200, 240), [core.line(1.4 * k, *s((4.6, 11.4), (9.2, 6.8)))]),
    ]


# (disc, arrow) of the four states, in the 16 standard colours.
BACK_STATES = [((0, 0, 128), WHITE), ((0, 0, 255), WHITE), ((0, 0, 0), WHITE),
               ((128, 128, 128), (192, 192, 192))]
FACE = (192, 192, 192)


def back_button_low_colour(size):
    disc, arrow = core.coverage(look.DISC, size), core.coverage(look.ARROW_BACK, size)
    rows = []
    for y in range(size):
        row = []
        for c_disc, c_arrow in BACK_STATES:
            for x in range(size):
                if arrow[y][x] >= 0.5:
                    row.append(c_arrow)
                elif disc[y][x] >= 0.5:
                    row.append(c_disc)
                else:
                    row.append(FACE)
        rows.append(row)
    return rows


def main():
    os.makedirs(RES, exist_ok=True)
    for size in (16, 20, 24, 32):
        rows = controls.strip(icons(size / 16.0), size, size)
        core.write_png(os.path.join(RES, "infotip_icons_%d.png" % size), len(rows[0]), size, rows)
    picture = controls.render(eyedropper(1.0), 16, 16)
    core.write_bmp24(os.path.join(RES, "eyedropper.bmp"), 16, 16, controls.opaque(picture, (192, 192, 192)))
    # The cursor is the picture at twice the size, drawn as one black shape.
    shapes = [shape for _, layer in eyedropper(2.0) for shape in layer]
    cursors.write_cursor(os.path.join(RES, "eyedropper.cur"), shapes, (2, 30))
    core.write_bmp24(os.path.join(RES, "propsheet_back_lowcolor.bmp"), 25 * len(BACK_STATES), 25,
                     back_button_low_colour(25))


if __name__ == "__main__":
    main()
