#!/usr/bin/env python3
"""Times the whole `wordkite-dict find` process against Debian's anagram finder `an`.

The two commands run in turn, A B A B ..., so that a drift in the machine's speed
touches both alike. Each run's CPU time (user + system) comes from the operating
system's accounting of the finished child; wall time from a monotonic clock. Prints
the median of each and the median of the per-pair ratios A/B.

    python3 bench/compare_an.py [--runs N] [--dict FILE] [--program PATH] [LETTERS LENGTH]
"""

import argparse
import os
import resource
import statistics
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def run_once(command):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.monotonic()
    subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=True)
    wall = time.monotonic() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return cpu, wall


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("letters", nargs="?", default="TRAINSPOTXEL")
    parser.add_argument("length", nargs="?", default="8")
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--program", default=str(ROOT / "build" / "bin" / "wordkite-dict"))
    parser.add_argument("--dict", help="dictionary file (default: data.zvk beside the program)")
    parser.add_argument("--an", default="/usr/games/an")
    parser.add_argument("--words", default="/usr/share/dict/words")
    args = parser.parse_args()

    ours = [args.program, "find", args.letters, args.length]
    if args.dict:
        ours += ["--dict", args.dict]
    theirs = [args.an, "-w", "-d", args.words, args.letters]
    for command in (ours, theirs):
        if not os.access(command[0], os.X_OK):
            sys.exit(f"cannot run {command[0]}")
        run_once(command)  # warm the file cache

    samples = {"A": [], "B": []}
    ratios = {"cpu": [], "wall": []}
    for _ in range(args.runs):
        a = run_once(ours)
        b = run_once(theirs)
        samples["A"].append(a)
        samples["B"].append(b)
        ratios["cpu"].append(a[0] / b[0] if b[0] > 0 else float("nan"))
        ratios["wall"].append(a[1] / b[1])

    print(f"A: {' '.join(ours)}")
    print(f"B: {' '.join(theirs)}")
    print(f"{args.runs} runs each, medians:")
    for name in ("A", "B"):
        cpu = statistics.median(s[0] for s in samples[name]) * 1000
        wall = statistics.median(s[1] for s in samples[name]) * 1000
        print(f"  {name}  cpu {cpu:7.1f} ms   wall {wall:7.1f} ms")
    print(f"  A/B cpu {statistics.median(ratios['cpu']):.2f}   "
          f"wall {statistics.median(ratios['wall']):.2f}")


if __name__ == "__main__":
    main()
