#!/usr/bin/env python3
"""Finds a window on a screen dump where no window system can be asked where it is (a
Wayland compositor shows it inside its own output window), by its difference from the
desktop's plain background.

  screen_window.py box SCREEN.xwd RRGGBB [ROWS]

prints "X Y WIDTH HEIGHT" of the window: the columns and rows holding at least 100 pixels
that are not the background colour (the pointer is smaller, so it is left out). With ROWS,
only the screen's first ROWS rows are looked at: the compositor's output when the screen
is taller.
"""

import struct
import sys
from array import array

from xwd_to_png import open_dump

MIN_PIXELS = 100


def window_box(path, background, rows=None):
    width, height, _depth, pixel = open_dump(path)
    if rows is not None:
        height = min(height, rows)
    packed = packed_pixels(path, width, height)
    if packed is not None:
        pixels, corner = packed
        # The background's stored value, as the dump holds it, is taken from the
        # bottom-left corner: a compositor draws its pointer at the top-left until the
        # pointer first moves, and the tests park it at the bottom-right.
        if pixel(0, height - 1) != background:
            return None
        columns = [height - pixels[x::width].count(corner) for x in range(width)]
        rows = [width - pixels[y * width:(y + 1) * width].count(corner) for y in range(height)]
    else:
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


def packed_pixels(path, width, height):
    """The screen as one array of 32-bit pixel values and the value of its bottom-left pixel,
    for the packed 32-bit dumps Xvfb writes (counted in C, not pixel by pixel); None for
    other layouts."""
    with open(path, "rb") as f:
        data = f.read()
    fields = struct.unpack_from(">25I", data, 0)
    header_size, bits_per_pixel, bytes_per_line, ncolors = fields[0], fields[11], fields[12], fields[19]
    if bits_per_pixel != 32 or bytes_per_line != 4 * width or array("I").itemsize != 4:
        return None
    start = header_size + ncolors * 12
    pixels = array("I", data[start:start + 4 * width * height])
    return pixels, pixels[(height - 1) * width]


def main():
    if len(sys.argv) not in (4, 5) or sys.argv[1] != "box":
        raise SystemExit(__doc__)
    colour = sys.argv[3]
    background = tuple(int(colour[i:i + 2], 16) for i in (0, 2, 4))
    rows = int(sys.argv[4]) if len(sys.argv) == 5 else None
    box = window_box(sys.argv[2], background, rows)
    if box is None:
        raise SystemExit("no window on the screen")
    print("%d %d %d %d" % box)


if __name__ == "__main__":
    main()
