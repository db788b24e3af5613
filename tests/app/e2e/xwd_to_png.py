#!/usr/bin/env python3
"""Turns an X window dump (what Xvfb -fbdir keeps of its screen) into a PNG.

  xwd_to_png.py SCREEN.xwd OUT.png [X Y WIDTH HEIGHT]

With a rectangle, only that part of the screen is written (a window's own picture).

Handles the TrueColor, 24/32-bit layouts Xvfb writes; anything else is refused.
Only the Python standard library is used.
"""

import struct
import sys
import zlib


def open_dump(path):
    """The dump's size and depth, and its pixels as a function of (x, y) giving (red, green,
    blue)."""
    with open(path, "rb") as f:
        data = f.read()
    fields = struct.unpack_from(">25I", data, 0)
    (header_size, version, pixmap_format, depth, width, height, _xoffset, byte_order,
     _unit, _bit_order, _pad, bits_per_pixel, bytes_per_line, visual_class,
     red_mask, green_mask, blue_mask, _bits_per_rgb, _entries, ncolors) = fields[:20]
    if version != 7 or pixmap_format != 2 or bits_per_pixel not in (24, 32) or visual_class != 4:
        raise SystemExit("unsupported dump: version %d, format %d, %d bpp, class %d"
                         % (version, pixmap_format, bits_per_pixel, visual_class))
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

    return width, height, depth, pixel


def read_xwd(path, area=None):
    width, height, depth, pixel = open_dump(path)
    left, top, width, height = area or (0, 0, width, height)
    rows = [b"".join(bytes(pixel(x, y)) for x in range(left, left + width))
            for y in range(top, top + height)]
    return width, height, depth, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    raw = b"".join(b"\x00" + row for row in rows)
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    if len(sys.argv) not in (3, 7):
        raise SystemExit("usage: xwd_to_png.py SCREEN.xwd OUT.png [X Y WIDTH HEIGHT]")
    area = tuple(int(n) for n in sys.argv[3:]) if len(sys.argv) == 7 else None
    width, height, _depth, rows = read_xwd(sys.argv[1], area)
    write_png(sys.argv[2], width, height, rows)


if __name__ == "__main__":
    main()
