#!/usr/bin/env python3
"""Prints the colour of one pixel of an X window dump (what Xvfb -fbdir keeps of its
screen) as RRGGBB.

  xwd_pixel.py SCREEN.xwd X Y
"""

import sys

from xwd_to_png import open_dump


def pixel(path, x, y):
    return "%02X%02X%02X" % open_dump(path)[3](x, y)


def main():
    if len(sys.argv) != 4:
        raise SystemExit("usage: xwd_pixel.py SCREEN.xwd X Y")
    print(pixel(sys.argv[1], int(sys.argv[2]), int(sys.argv[3])))


if __name__ == "__main__":
    main()
