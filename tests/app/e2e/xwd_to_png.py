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
    return load_dump(path)[:4]


def load_dump(path):
    """What open_dump gives, and a function of an area giving its rows as RGB bytes."""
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

    def rgb_rows(left, top, area_width, area_height):
        """The area's rows as red, green, blue bytes."""
        if (step, order, red_mask, green_mask, blue_mask) == (4, "little", 0xFF0000, 0xFF00, 0xFF):
            # Xvfb's usual layout, blue-green-red-unused in memory: whole rows at once by
            # slicing, which takes a fraction of a second where a pixel at a time takes
            # seconds.
            rows = []
            for y in range(top, top + area_height):
                at = start + y * bytes_per_line + left * 4
                line = data[at:at + area_width * 4]
                rgb = bytearray(area_width * 3)
                rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
                rows.append(bytes(rgb))
            return rows
        return [b"".join(bytes(pixel(x, y)) for x in range(left, left + area_width))
                for y in range(top, top + area_height)]

    return width, height, depth, pixel, rgb_rows


def read_xwd(path, area=None):
    width, height, depth, pixel, rgb_rows = load_dump(path)
    left, top, width, height = area or (0, 0, width, height)
    if left < 0 or top < 0:
        raise SystemExit("(%d, %d) is off the screen" % (left, top))
    # The far corner is checked the same way as any pixel.
    pixel(left + width - 1, top + height - 1)
    return width, height, depth, rgb_rows(left, top, width, height)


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
