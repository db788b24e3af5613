#!/usr/bin/env python3
"""Peak memory of `wordkite-dict find` against the size of the dictionary's text.

Runs `wordkite-dict find TRAINSPOTXEL 8` (and `wordkite-dict --help`, the same program
loading nothing) several times under GNU time, which reports each run's peak resident
memory. The reference is the text itself plus 4 MiB for a process's own
libraries; the goal is a peak under 1.5 times that.

    python3 bench/peak_memory.py [--runs N] [--dict FILE] [--program PATH]
"""

import argparse
import statistics
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
MiB = 1024 * 1024


def peak_kib(command):
    # GNU time starts the program from its own small process; the peak that a child of
    # this script reported would include this script's memory at the moment it forked.
    out = subprocess.run(["/usr/bin/time", "-f", "%M"] + command, stdin=subprocess.DEVNULL,
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                         check=True).stderr
    return int(out.strip().splitlines()[-1])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--program", default=str(ROOT / "build" / "bin" / "wordkite-dict"))
    parser.add_argument("--dict", help="dictionary file (default: data.zvk beside the program)")
    args = parser.parse_args()

    dictionary = args.dict or str(Path(args.program).parent / "data.zvk")
    text = subprocess.run([args.program, "unpack", dictionary], capture_output=True,
                          check=True).stdout
    find = [args.program, "find", "TRAINSPOTXEL", "8", "--dict", dictionary]
    bare = [args.program, "--help"]
    finds = [peak_kib(find) for _ in range(args.runs)]
    bares = [peak_kib(bare) for _ in range(args.runs)]

    text_mib = len(text) / MiB
    reference = text_mib + 4
    peak = statistics.median(finds) / 1024
    print(f"dictionary text: {text_mib:.1f} MiB ({len(text.splitlines())} lines)")
    print(f"peak memory of find: {peak:.1f} MiB (median of {args.runs}); "
          f"of --help: {statistics.median(bares) / 1024:.1f} MiB")
    print(f"reference (text + 4 MiB): {reference:.1f} MiB; ratio {peak / reference:.2f} "
          f"(goal under 1.5); peak / text {peak / text_mib:.2f}")


if __name__ == "__main__":
    main()
