#!/usr/bin/env python3
"""Prints the colour of one pixel of an X window dump (what Xvfb -fbdir keeps of its
screen) as RRGGBB.

  xwd_pixel.py SCREEN.xwd X Y
"""

import struct
import sys


def read_pixels(path):
    """The dump's pixels, as a function of (x, y) giving (red, green, blue)."""
    with open(path, "rb") as f:
        data = f.read()
    fields = struct.unpack_from(">25I", data, 0)
    (header_size, version, pixmap_format, _depth, width, height, _xoffset, byte_order,
     _unit, _bit_order, _pad, bits_per_pixel, bytes_per_line, visual_class,
     red_mask, green_mask, blue_mask, _bits_per_rgb, _entries, ncolors) = fields[:20]
    if version != 7 or pixmap_format != 2 or bits_per_pixel not in (24, 32) or visual_class != 4:
        raise SystemExit("unsupported dump")
    start = header_size + ncolors * 12
    step = bits_per_pixel // 8
    order = "little" if byte_order == 0 else "big"

    def channel(value, mask):
        return (value & mask) >> ((mask & -mask).bit_length() - 1)

    def pixel(x, y):
        if not (0 <= x < width and 0 <= y < height):
            raise SystemExit("(%d, %d) is off the screen" % (x, y))
        at = start + y * bytes_per_line + x * step
        value = int.from_bytes(data[at:at + step], order)
        return channel(value, red_mask), channel(value, green_mask), channel(value, blue_mask)

    return pixel


def pixel(path, x, y):
    return "%02X%02X%02X" % read_pixels(path)(x, y)


def main():
    if len(sys.argv) != 4:
        raise SystemExit("usage: xwd_pixel.py SCREEN.xwd X Y")
    print(pixel(sys.argv[1], int(sys.argv[2]), int(sys.argv[3])))


if __name__ == "__main__":
    main()
