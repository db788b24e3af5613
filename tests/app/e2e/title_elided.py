#!/usr/bin/env python3
"""Tells whether the window manager cut a window's title short: looks in the title bar of an
X window dump (what Xvfb -fbdir keeps of its screen) for the ellipsis that takes the place of
the letters left out, three dots sitting on the text's baseline.

  title_elided.py SCREEN.xwd LEFT TOP RIGHT BOTTOM

LEFT..RIGHT, TOP..BOTTOM (exclusive) is the part of the title bar that holds the title text
(the icon and the buttons left out). Prints "elided" or "whole"; exits 0 either way.
"""

import sys

from xwd_to_png import open_dump


def ink_columns(pixels, left, top, right, bottom):
    """The light pixels of the title text, as the rows each column holds them in."""
    columns = []
    for x in range(left, right):
        rows = [y for y in range(top, bottom) if min(pixels(x, y)) >= 225]
        columns.append(rows)
    return columns


def glyph_runs(columns):
    """Runs of neighbouring columns with ink: (first row, last row) of each run."""
    runs, current = [], None
    for rows in columns:
        if rows:
            low, high = min(rows), max(rows)
            current = (min(current[0], low), max(current[1], high)) if current else (low, high)
        elif current:
            runs.append(current)
            current = None
    if current:
        runs.append(current)
    return runs


def is_elided(runs):
    if not runs:
        return False
    baseline = max(high for _low, high in runs)
    text_top = min(low for low, _high in runs)
    # A dot is at most a fifth of the text's height tall and sits on the baseline.
    tallest_dot = max(2, (baseline - text_top + 1) // 5)
    dots = [low >= baseline - tallest_dot + 1 and high >= baseline - 1 for low, high in runs]
    return any(dots[i] and dots[i + 1] and dots[i + 2] for i in range(len(dots) - 2))


def main():
    if len(sys.argv) != 6:
        raise SystemExit("usage: title_elided.py SCREEN.xwd LEFT TOP RIGHT BOTTOM")
    left, top, right, bottom = (int(v) for v in sys.argv[2:])
    pixels = open_dump(sys.argv[1])[3]
    runs = glyph_runs(ink_columns(pixels, left, top, right, bottom))
    print("elided" if is_elided(runs) else "whole")


if __name__ == "__main__":
    main()
