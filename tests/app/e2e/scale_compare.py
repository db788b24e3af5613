#!/usr/bin/env python3
"""Screenshots of the window at a scale of 1 and 2, and how they compare.

  scale_compare.py crop SCREEN.xwd X Y WIDTH HEIGHT OUT.png
      keeps the window's part of a screen dump as a PNG
  scale_compare.py compare SCALE1.png SCALE2.png HALVED.png
      halves the scale-2 shot (each 2 x 2 pixels averaged), writes it, and compares it
      with the scale-1 shot block by block; exits 1, naming the blocks, where they differ
      more than type drawn at another size does (a moved or missing part), or where one
      shot has text and the other a plain face (a letter or a word cut away)
  scale_compare.py sharp SCALE2.png X Y WIDTH HEIGHT
      counts the 2 x 2 blocks of more than one colour in that part of the scale-2 shot
      (in its scale-1 pixels); exits 1 when there are fewer than SHARP_BLOCKS: the part
      is a picture enlarged, pixel by pixel, not drawn in the screen's own pixels

Only the Python standard library is used.
"""

import struct
import sys
import zlib

from xwd_to_png import read_xwd, write_png

BLOCK = 8
# The mean difference of one channel over a block, in 0..255. Text drawn at twice the
# size and halved differs from text drawn at size 1 by its hinting (measured: below 40 in
# every block); a word missing, cut or moved differs by far more.
BLOCK_LIMIT = 60
# Text in a block shows as a spread of its brightness (the standard deviation, 0..255):
# above TEXT_SPREAD there is text, below PLAIN_SPREAD a plain face. The same text at both
# sizes stays above 12 in every block (measured), a single letter cut away drops to 0.
TEXT_SPREAD = 25
PLAIN_SPREAD = 6
# A glyph or logo drawn in device pixels has at least this many mixed 2 x 2 blocks along
# its edges; a picture enlarged has none.
SHARP_BLOCKS = 10


def crop(path, x0, y0, width, height, out):
    width, height, _depth, rows = read_xwd(path, (x0, y0, width, height))
    write_png(out, width, height, rows)


def read_png(path):
    """Reads the 8-bit RGB PNGs that write_png writes (every row with filter 0)."""
    with open(path, "rb") as f:
        data = f.read()
    at = 8
    idat = b""
    width = height = 0
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind = data[at + 4:at + 8]
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            width, height = struct.unpack(">II", body[:8])
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = width * 3 + 1
    rows = [raw[y * stride + 1:(y + 1) * stride] for y in range(height)]
    return width, height, rows


def halve(width, height, rows):
    out = []
    for y in range(height // 2):
        top, bottom = rows[2 * y], rows[2 * y + 1]
        row = bytearray()
        for x in range(width // 2):
            for c in range(3):
                i = 6 * x + c
                row.append((top[i] + top[i + 3] + bottom[i] + bottom[i + 3] + 2) // 4)
        out.append(bytes(row))
    return width // 2, height // 2, out


def block_differences(width, height, a, b):
    blocks = {}
    for y in range(height):
        ra, rb = a[y], b[y]
        for x in range(width):
            key = (x // BLOCK, y // BLOCK)
            i = 3 * x
            d = abs(ra[i] - rb[i]) + abs(ra[i + 1] - rb[i + 1]) + abs(ra[i + 2] - rb[i + 2])
            blocks[key] = blocks.get(key, 0) + d
    return {key: total / (3 * BLOCK * BLOCK) for key, total in blocks.items()}


def block_spreads(width, height, rows):
    spreads = {}
    for by in range(height // BLOCK):
        for bx in range(width // BLOCK):
            values = []
            for y in range(by * BLOCK, (by + 1) * BLOCK):
                row = rows[y]
                for x in range(bx * BLOCK, (bx + 1) * BLOCK):
                    i = 3 * x
                    values.append((row[i] * 299 + row[i + 1] * 587 + row[i + 2] * 114) / 1000)
            mean = sum(values) / len(values)
            spreads[(bx, by)] = (sum((v - mean) ** 2 for v in values) / len(values)) ** 0.5
    return spreads


def text_lost(one, two):
    """Blocks where one shot shows text and the other a plain face."""
    return sorted(key for key in one
                  if max(one[key], two[key]) > TEXT_SPREAD and min(one[key], two[key]) < PLAIN_SPREAD)


def compare(one_path, two_path, halved_path):
    w1, h1, rows1 = read_png(one_path)
    w2, h2, rows2 = read_png(two_path)
    if (w2, h2) != (2 * w1, 2 * h1):
        print("scale 2 is %d x %d, not twice %d x %d" % (w2, h2, w1, h1))
        return 1
    w, h, halved = halve(w2, h2, rows2)
    write_png(halved_path, w, h, halved)
    differences = block_differences(w1, h1, rows1, halved)
    worst = max(differences.values())
    bad = sorted(key for key, value in differences.items() if value > BLOCK_LIMIT)
    print("blocks of %d px: worst mean difference %.1f (limit %d)" % (BLOCK, worst, BLOCK_LIMIT))
    for bx, by in bad:
        print("  differs at %d, %d: %.1f" % (bx * BLOCK, by * BLOCK, differences[(bx, by)]))
    one, two = block_spreads(w1, h1, rows1), block_spreads(w, h, halved)
    lost = text_lost(one, two)
    for bx, by in lost:
        print("  text at one scale only at %d, %d: spread %.0f at scale 1, %.0f at scale 2"
              % (bx * BLOCK, by * BLOCK, one[(bx, by)], two[(bx, by)]))
    if not catches_a_cut(one, w, h, halved):
        print("the check does not see a block of text wiped out: it proves nothing here")
        return 1
    return 1 if bad or lost else 0


def catches_a_cut(one, width, height, rows):
    """Wipes the block of the most text out of a copy of the halved shot and tells whether
    the comparison notices, so that a pass means something."""
    bx, by = max(one, key=one.get)
    wiped = [bytearray(row) for row in rows]
    for y in range(by * BLOCK, (by + 1) * BLOCK):
        wiped[y][3 * bx * BLOCK:3 * (bx + 1) * BLOCK] = b"\xff" * (3 * BLOCK)
    return (bx, by) in text_lost(one, block_spreads(width, height, [bytes(r) for r in wiped]))


def sharp(path, x0, y0, width, height):
    _w, _h, rows = read_png(path)
    mixed = 0
    for y in range(y0, y0 + height):
        for x in range(x0, x0 + width):
            block = {rows[2 * y + dy][3 * (2 * x + dx):3 * (2 * x + dx) + 3]
                     for dy in (0, 1) for dx in (0, 1)}
            mixed += len(block) > 1
    print("%d mixed 2 x 2 blocks at %d, %d, %d x %d (at least %d)"
          % (mixed, x0, y0, width, height, SHARP_BLOCKS))
    return 0 if mixed >= SHARP_BLOCKS else 1


def main():
    args = sys.argv[1:]
    if len(args) == 7 and args[0] == "crop":
        crop(args[1], *map(int, args[2:6]), args[6])
        return 0
    if len(args) == 4 and args[0] == "compare":
        return compare(args[1], args[2], args[3])
    if len(args) == 6 and args[0] == "sharp":
        return sharp(args[1], *map(int, args[2:6]))
    raise SystemExit(__doc__)


if __name__ == "__main__":
    sys.exit(main())
