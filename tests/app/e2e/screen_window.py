#!/usr/bin/env python3
"""Finds a window on a screen dump where no window system can be asked where it is (a
Wayland compositor shows it inside its own output window), by its difference from the
desktop's plain background.

  screen_window.py box SCREEN.xwd RRGGBB

prints "X Y WIDTH HEIGHT" of the window: the columns and rows holding at least 100 pixels
that are not the background colour (the pointer is smaller, so it is left out).
"""

import sys

from xwd_to_png import open_dump

MIN_PIXELS = 100


def window_box(path, background):
    width, height, _depth, pixel = open_dump(path)
    columns = [0] * width
    rows = [0] * height
    for y in range(height):
        for x in range(width):
            if pixel(x, y) != background:
                columns[x] += 1
                rows[y] += 1
    xs = [x for x, count in enumerate(columns) if count >= MIN_PIXELS]
    ys = [y for y, count in enumerate(rows) if count >= MIN_PIXELS]
    if not xs or not ys:
        return None
    return xs[0], ys[0], xs[-1] - xs[0] + 1, ys[-1] - ys[0] + 1


def main():
    if len(sys.argv) != 4 or sys.argv[1] != "box":
        raise SystemExit(__doc__)
    colour = sys.argv[3]
    background = tuple(int(colour[i:i + 2], 16) for i in (0, 2, 4))
    box = window_box(sys.argv[2], background)
    if box is None:
        raise SystemExit("no window on the screen")
    print("%d %d %d %d" % box)


if __name__ == "__main__":
    main()
