#!/usr/bin/env python3
"""Draws the main window's pictures and the program's icon.

Run it from anywhere: it writes next to itself. The pictures are committed, so
the build never needs this script; run it again only after changing a drawing.

  MAIN_INPUTBOX.bmp  37 x 41  letter tile template: light-blue rounded key, darker lower edge
  MAIN_CLEAR.bmp     64 x 64  white cross on a light-blue disc
  MAIN_FIND.bmp      64 x 64  light-blue magnifying glass
  MAIN_DICT.bmp      64 x 64  white question mark on a glossy blue disc
  MAIN_SPLIT.bmp     32 x 32  blue arrow right above a grey arrow left, on white
  wordkite-<n>.png            the program's icon (a tile with a white W) at n x n

Shapes are described by signed distances and sampled several times per pixel,
so edges blend into the white the pictures stand on. The split-handle arrows
are drawn with hard, pixel-aligned edges instead: that picture is shown with
white as its transparent colour, and blended edge pixels would leave a pale
fringe on the coloured strip behind it.

Only the Python standard library is used.
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
WHITE = (255, 255, 255)
SAMPLES = 6  # per axis, per pixel


# --- shapes: negative distance inside ---------------------------------------


def round_box(px, py, left, top, right, bottom, radius):
    cx, cy = (left + right) / 2, (top + bottom) / 2
    hw, hh = (right - left) / 2 - radius, (bottom - top) / 2 - radius
    qx, qy = abs(px - cx) - hw, abs(py - cy) - hh
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def circle(px, py, cx, cy, radius):
    return math.hypot(px - cx, py - cy) - radius


def capsule(px, py, ax, ay, bx, by, radius):
    dx, dy = bx - ax, by - ay
    t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)
    t = min(max(t, 0.0), 1.0)
    return math.hypot(px - ax - t * dx, py - ay - t * dy) - radius


def arc(px, py, cx, cy, radius, width, start_deg, end_deg):
    """Stroke along a circle from start to end angle (degrees, y pointing up,
    counter-clockwise positive), with round ends."""
    angle = math.degrees(math.atan2(cy - py, px - cx))
    lo, hi = min(start_deg, end_deg), max(start_deg, end_deg)
    while angle < lo:
        angle += 360
    while angle > lo + 360:
        angle -= 360
    if angle <= hi:
        return abs(math.hypot(px - cx, py - cy) - radius) - width
    ends = []
    for a in (start_deg, end_deg):
        ex = cx + radius * math.cos(math.radians(a))
        ey = cy - radius * math.sin(math.radians(a))
        ends.append(math.hypot(px - ex, py - ey) - width)
    return min(ends)


# --- colours ----------------------------------------------------------------


def mix(a, b, t):
    t = min(max(t, 0.0), 1.0)
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def vertical(top_colour, bottom_colour, y, top, bottom):
    return mix(top_colour, bottom_colour, (y - top) / (bottom - top))


# --- raster -----------------------------------------------------------------


def render(width, height, paint):
    """Averages paint(x, y) over SAMPLES x SAMPLES points of every pixel. paint
    returns a colour, or None where nothing is drawn. The result holds RGBA
    pixels, the alpha being the share of samples that were drawn."""
    rows = []
    n = SAMPLES * SAMPLES
    for y in range(height):
        row = []
        for x in range(width):
            r = g = b = 0.0
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = paint(x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES)
                    if c is not None:
                        r, g, b, hits = r + c[0], g + c[1], b + c[2], hits + 1
            if hits == 0:
                row.append((255, 255, 255, 0))
            else:
                row.append((round(r / hits), round(g / hits), round(b / hits),
                            round(255 * hits / n)))
        rows.append(row)
    return rows


def on_white(rows):
    """Composes RGBA pixels over white: the ground the pictures stand on."""
    def over(p):
        a = p[3] / 255
        return tuple(round(p[i] * a + 255 * (1 - a)) for i in range(3))
    return [[over(p) for p in row] for row in rows]


def write_bmp(name, rows):
    """24-bit uncompressed BMP, bottom-up rows padded to four bytes."""
    height, width = len(rows), len(rows[0])
    stride = (width * 3 + 3) & ~3
    pixels = bytearray()
    for row in reversed(rows):
        for r, g, b in row:
            pixels += bytes((b, g, r))
        pixels += bytes(stride - width * 3)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(header + info + pixels)


def write_png(name, rows):
    """8-bit RGBA PNG."""
    height, width = len(rows), len(rows[0])
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for pixel in row:
            raw += bytes(pixel)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr)
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(png)


# --- the pictures -------------------------------------------------------------

TILE_EDGE = (30, 74, 152)
TILE_BASE = (42, 96, 184)
TILE_TOP = (128, 188, 244)
TILE_BOTTOM = (76, 144, 226)


def tile(px, py, width, height, scale=1.0):
    """A key-shaped tile filling width x height: a rounded base in dark blue with
    the lighter face standing on it, so the lower edge shows darker."""
    radius = 7 * scale
    lip = 4 * scale
    edge = 1 * scale
    outer = round_box(px, py, 0.5 * scale, 0.5 * scale, width - 0.5 * scale,
                      height - 0.5 * scale, radius)
    if outer > 0:
        return None
    if outer > -edge:
        return TILE_EDGE
    face = round_box(px, py, 0.5 * scale + edge, 0.5 * scale + edge,
                     width - 0.5 * scale - edge, height - 0.5 * scale - lip, radius - edge)
    if face > 0:
        return TILE_BASE
    colour = vertical(TILE_TOP, TILE_BOTTOM, py, 0, height - lip)
    if face > -edge and py < height / 2:
        colour = mix(colour, WHITE, 0.35)  # a thin light rim along the upper face
    return colour


def paint_tile(px, py):
    return tile(px, py, 37, 41)


DISC_CENTRE = (32.0, 32.0)
DISC_RADIUS = 29.0


def disc(px, py, top_colour, bottom_colour, rim_colour):
    d = circle(px, py, *DISC_CENTRE, DISC_RADIUS)
    if d > 0:
        return None
    if d > -1.2:
        return rim_colour
    return vertical(top_colour, bottom_colour, py, DISC_CENTRE[1] - DISC_RADIUS,
                    DISC_CENTRE[1] + DISC_RADIUS)


def paint_clear(px, py):
    colour = disc(px, py, (158, 210, 252), (84, 154, 236), (62, 124, 208))
    if colour is None:
        return None
    stroke = min(capsule(px, py, 21.5, 21.5, 42.5, 42.5, 4.6),
                 capsule(px, py, 42.5, 21.5, 21.5, 42.5, 4.6))
    if stroke <= 0:
        return WHITE
    if stroke <= 1.5:
        # a soft shadow keeps the white cross readable on the light disc
        return mix(colour, (40, 90, 170), 0.25 * (1 - stroke / 1.5))
    return colour


def paint_find(px, py):
    lens = (26.0, 26.0)
    ring = circle(px, py, *lens, 19.0)
    inner = circle(px, py, *lens, 12.8)
    handle = capsule(px, py, 40.5, 40.5, 55.0, 55.0, 5.6)
    handle_core = capsule(px, py, 40.5, 40.5, 55.0, 55.0, 4.4)
    if inner <= 0:
        colour = vertical((232, 244, 255), (200, 226, 252), py, 13, 39)
        gloss = arc(px, py, *lens, 8.6, 1.6, 105, 165)
        if gloss <= 0:
            colour = WHITE
        return colour
    if ring <= 0:
        if ring > -1.2 or inner < 1.2:
            return (58, 122, 206)
        return vertical((140, 198, 250), (86, 156, 236), py, 7, 45)
    if handle_core <= 0:
        return vertical((104, 170, 242), (64, 130, 218), py, 36, 60)
    if handle <= 0:
        return (52, 108, 190)
    return None


def paint_dict(px, py):
    colour = disc(px, py, (92, 162, 246), (26, 88, 204), (20, 66, 160))
    if colour is None:
        return None
    # gloss: a pale ellipse over the upper half, strongest at its top
    gx, gy, rx, ry = 32.0, 19.0, 21.0, 12.5
    e = ((px - gx) / rx) ** 2 + ((py - gy) / ry) ** 2
    if e <= 1.0:
        colour = mix(colour, WHITE, 0.42 * (1 - (py - (gy - ry)) / (2 * ry)) + 0.06)
    mark = min(
        arc(px, py, 32.0, 24.0, 8.5, 3.6, -45, 165),
        capsule(px, py, 32.0 + 8.5 * math.cos(math.radians(-45)),
                24.0 + 8.5 * math.sin(math.radians(45)), 32.0, 36.0, 3.6),
        capsule(px, py, 32.0, 36.0, 32.0, 38.0, 3.6),
        circle(px, py, 32.0, 47.0, 4.0),
    )
    if mark <= 0:
        return WHITE
    return colour


BLUE_LIGHT, BLUE_DARK = (70, 146, 240), (16, 84, 206)
GREY_LIGHT, GREY_DARK = (168, 168, 168), (112, 112, 112)


def arrow_pixels(centre_y, tail_x, tip_x):
    """Pixels of a horizontal arrow: a 3-pixel shaft and a head whose sides step
    one pixel per column (45 degrees), so every edge falls on the pixel grid."""
    step = 1 if tip_x > tail_x else -1
    head = 6
    pixels = set()
    x = tail_x
    while x != tip_x - step * head:
        for y in (centre_y - 1, centre_y, centre_y + 1):
            pixels.add((x, y))
        x += step
    for k in range(head):
        half = head - 1 - k
        for y in range(centre_y - half, centre_y + half + 1):
            pixels.add((tip_x - step * (head - 1 - k), y))
    return pixels


def split_rows():
    rows = [[WHITE] * 32 for _ in range(32)]
    for centre, tail, tip, light, dark in ((10, 4, 27, BLUE_LIGHT, BLUE_DARK),
                                           (21, 27, 4, GREY_LIGHT, GREY_DARK)):
        for x, y in arrow_pixels(centre, tail, tip):
            rows[y][x] = light if y < centre else dark if y > centre else mix(light, dark, 0.5)
    return [[tuple(round(c) for c in p) for p in row] for row in rows]


def paint_icon(size):
    scale = size / 48.0

    def paint(px, py):
        colour = tile(px, py, size, size, scale)
        if colour is None:
            return None
        u, v = px / scale, py / scale  # drawing units of a 48-pixel icon
        w = min(capsule(u, v, 10.0, 12.5, 16.5, 33.0, 3.0),
                capsule(u, v, 16.5, 33.0, 24.0, 18.0, 3.0),
                capsule(u, v, 24.0, 18.0, 31.5, 33.0, 3.0),
                capsule(u, v, 31.5, 33.0, 38.0, 12.5, 3.0))
        if w <= 0:
            return WHITE
        if w <= 1.2 and v > 14:
            return mix(colour, TILE_EDGE, 0.3)
        return colour

    return paint


def main():
    write_bmp("MAIN_INPUTBOX.bmp", on_white(render(37, 41, paint_tile)))
    write_bmp("MAIN_CLEAR.bmp", on_white(render(64, 64, paint_clear)))
    write_bmp("MAIN_FIND.bmp", on_white(render(64, 64, paint_find)))
    write_bmp("MAIN_DICT.bmp", on_white(render(64, 64, paint_dict)))
    write_bmp("MAIN_SPLIT.bmp", split_rows())
    for size in (48, 128, 256):
        write_png("wordkite-%d.png" % size, render(size, size, paint_icon(size)))


if __name__ == "__main__":
    main()
