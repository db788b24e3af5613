#!/usr/bin/env python3
"""Tells whether a part of an X window dump holds a pixel of one colour.

  xwd_has_color.py SCREEN.xwd X Y WIDTH HEIGHT RRGGBB

Exits 0 when a pixel of that colour lies in the rectangle, 1 otherwise.
"""

import sys

from xwd_to_png import open_dump


def main():
    if len(sys.argv) != 7:
        raise SystemExit(__doc__)
    x0, y0, width, height = map(int, sys.argv[2:6])
    wanted = tuple(int(sys.argv[6][i:i + 2], 16) for i in (0, 2, 4))
    pixel = open_dump(sys.argv[1])[3]
    found = any(pixel(x, y) == wanted
                for y in range(y0, y0 + height) for x in range(x0, x0 + width))
    return 0 if found else 1


if __name__ == "__main__":
    sys.exit(main())
