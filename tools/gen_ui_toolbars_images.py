#!/usr/bin/env python3
"""Writes the toolbars library's drag cursors (ui/toolbars/res: an arrow
with a plus for a copy, with a small box for a move, with a cross for a
removal; the default user tool icon) and the toolbar tests' resources: image strips drawn here and
toolbar layouts (RT_TOOLBAR, type 241) as binary files, since windres has
no TOOLBAR statement. Run from anywhere: python3 tools/gen_ui_toolbars_images.py
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ui_core_images import line, poly, rect, write_bmp24  # noqa: E402
from gen_ui_grid_images import write_cursor  # noqa: E402
from gen_ardmoor_resources import write_ico  # noqa: E402
from gen_ui_core_images import covered  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TEST_RES = os.path.join(ROOT, "tests", "ui", "toolbars", "res")
LIB_RES = os.path.join(ROOT, "ui", "toolbars", "res")

IMAGE = (16, 15)


def solid_strip(name, colours):
    """One solid image of IMAGE's size per colour, side by side."""
    cx, cy = IMAGE
    rows = [[colours[x // cx] for x in range(cx * len(colours))] for _ in range(cy)]
    write_bmp24(os.path.join(TEST_RES, name), cx * len(colours), cy, rows)


def toolbar(name, width, height, ids, count=None, cut=None):
    """version 1, image size, item count, then the ids (0: a separator);
    cut keeps only that many bytes."""
    data = struct.pack("<4H", 1, width, height, len(ids) if count is None else count)
    data += struct.pack("<%dH" % len(ids), *ids)
    if cut is not None:
        data = data[:cut]
    with open(os.path.join(TEST_RES, name), "wb") as f:
        f.write(data)


ARROW = poly((1, 1), (1, 17), (5, 13), (8, 19), (10, 18), (7, 12), (12, 12))


def drag_copy():
    """The arrow and a plus beside its tip's lower right."""
    return [ARROW, rect(20, 15, 22, 27), rect(15, 20, 27, 22)]


def drag_move():
    """The arrow and a small box: the button travels."""
    return [ARROW, rect(15, 18, 27, 19), rect(15, 26, 27, 27), rect(15, 18, 16, 27), rect(26, 18, 27, 27)]


def drag_delete():
    """The arrow and a cross: dropped here, the button goes away."""
    return [ARROW, line(2.5, (16, 16), (27, 27)), line(2.5, (27, 16), (16, 27))]


def user_tool_icon():
    """The default icon of a user tool: a grey window with a blue title bar
    and a small gear-like square, 16 x 16."""
    body = [rect(1, 2, 15, 14)]
    title = [rect(1, 2, 15, 5)]
    mark = [rect(6, 8, 10, 12)]
    rows = []
    for y in range(16):
        row = []
        for x in range(16):
            p = (x + 0.5, y + 0.5)
            if covered(title, *p):
                row.append((0, 0, 160, 255))
            elif covered(mark, *p):
                row.append((64, 64, 64, 255))
            elif covered(body, *p):
                row.append((208, 208, 208, 255))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    write_ico(os.path.join(LIB_RES, "user_tool.ico"), [(16, rows)])


def main():
    os.makedirs(LIB_RES, exist_ok=True)
    user_tool_icon()
    write_cursor(os.path.join(LIB_RES, "drag_copy.cur"), drag_copy(), (1, 1))
    write_cursor(os.path.join(LIB_RES, "drag_move.cur"), drag_move(), (1, 1))
    write_cursor(os.path.join(LIB_RES, "drag_delete.cur"), drag_delete(), (1, 1))
    os.makedirs(TEST_RES, exist_ok=True)
    # Normal, cold and disabled images of the three commands.
    solid_strip("toolbar_normal.bmp", [(255, 0, 0), (0, 255, 0), (0, 0, 255)])
    solid_strip("toolbar_cold.bmp", [(128, 0, 0), (0, 128, 0), (0, 0, 128)])
    solid_strip("toolbar_disabled.bmp", [(96, 96, 96)] * 3)
    # Buttons 1, a separator, 2 and 3.
    toolbar("toolbar_fixture.bin", 16, 15, [1, 0, 2, 3])
    # Damaged layouts: a cut header, ids cut short, no image width.
    toolbar("toolbar_empty.bin", 16, 15, [1], cut=0)
    toolbar("toolbar_short7.bin", 16, 15, [1], cut=7)
    toolbar("toolbar_short9.bin", 16, 15, [1], cut=9)
    toolbar("toolbar_zero_width.bin", 0, 15, [1])
    toolbar("toolbar_count_beyond.bin", 16, 15, [1, 2], count=5)


if __name__ == "__main__":
    main()
