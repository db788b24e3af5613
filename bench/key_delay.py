#!/usr/bin/env python3
"""Times a key typed right after the first paint, until the window shows the letter.

Starts wordkite-key-delay N times on one private Xvfb server (or --platform offscreen) and
prints the median, the 90th percentile and the largest delay. With --vs PROGRAM (another
build of wordkite-key-delay, beside its own data.zvk) both run in turn, A B A B ..., and the
script prints both.

    python3 bench/key_delay.py [--runs N] [--bin DIR] [--vs PROGRAM] [--platform xcb|offscreen]
"""

import argparse
import statistics
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from first_paint import read_report, run_in_turn  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent


def run_once(program, env):
    return read_report(program, env, "key-delay", "the key's delay")


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--bin", default=str(ROOT / "build" / "bin"))
    parser.add_argument("--vs", help="another wordkite-key-delay to run in turn with this one")
    parser.add_argument("--platform", default="xcb", choices=["xcb", "offscreen"])
    args = parser.parse_args()

    programs = [str(Path(args.bin) / "wordkite-key-delay")] + ([args.vs] if args.vs else [])
    results = run_in_turn(programs, args.runs, args.platform, run_once)

    print(f"{args.runs} runs each, {args.platform}; ms from the key to the paint that shows it")
    print(f"{'':40}{'median':>8}{'p90':>8}{'max':>8}{'first paint':>13}")
    for program in programs:
        delays = [r[0] for r in results[program]]
        paints = [r[1] for r in results[program]]
        print(f"{program[-40:]:40}{statistics.median(delays):8.1f}{percentile(delays, 0.9):8.1f}"
              f"{max(delays):8.1f}{statistics.median(paints):13.1f}")


if __name__ == "__main__":
    main()
