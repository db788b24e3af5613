#!/usr/bin/env python3
"""Times start to first paint: the program's window against a bare 599 x 502 Qt window.

Both programs end as soon as their window has painted once and print how long that took
since this script started them (monotonic clock) and their CPU time so far. They run in
turn, A B A B ..., on one private Xvfb server (or on --platform offscreen); the script
prints the medians and the median of the per-pair ratios A/B.

    python3 bench/first_paint.py [--runs N] [--bin DIR] [--platform xcb|offscreen]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def start_xvfb():
    read_fd, write_fd = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as pipe:
        display = pipe.readline().strip()
    if not display:
        server.kill()
        sys.exit("Xvfb did not start")
    return server, ":" + display


def read_report(program, env, tag, what):
    """Runs program and returns the numbers of its output line "tag number number ..."; ends
    the script, naming what was missing, when there is no such line."""
    out = subprocess.run([program], env=env, stdin=subprocess.DEVNULL, capture_output=True,
                         text=True, timeout=60).stdout
    for line in out.splitlines():
        if line.startswith(tag + " "):
            return tuple(float(number) for number in line.split()[1:])
    sys.exit(f"{program} did not report {what}")


def run_once(program, env):
    env = dict(env, WORDKITE_SPAWN_NS=str(time.monotonic_ns()))
    return read_report(program, env, "first-paint", "its first paint")


def run_in_turn(programs, runs, platform, run_once):
    """Runs each program once to warm the file cache, then all of them in turn, runs times,
    on one private Xvfb server (or Qt's offscreen platform); returns each program's list of
    what run_once(program, env) gave."""
    # No program gets a session bus: with the variable unset Qt's D-Bus code tries to start
    # one for the bare window (dbus-launch, about 19 ms), which the program never does, so
    # the reference would be slowed by work the program does not do.
    env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS="disabled:")
    server = None
    if platform == "xcb":
        if not shutil.which("Xvfb"):
            sys.exit("Xvfb is not installed (scripts/setup.sh installs it)")
        server, display = start_xvfb()
        env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb")
    else:
        env.update(QT_QPA_PLATFORM="offscreen")
    try:
        for program in programs:
            run_once(program, env)
        results = {program: [] for program in programs}
        for _ in range(runs):
            for program in programs:
                results[program].append(run_once(program, env))
    finally:
        if server:
            server.kill()
    return results


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--bin", default=str(ROOT / "build" / "bin"))
    parser.add_argument("--platform", default="xcb", choices=["xcb", "offscreen"])
    args = parser.parse_args()

    ours = str(Path(args.bin) / "wordkite-first-paint")
    bare = str(Path(args.bin) / "bench-bare-window")
    results = run_in_turn([ours, bare], args.runs, args.platform, run_once)

    def column(program, index):
        return [r[index] for r in results[program]]

    print(f"{args.runs} runs each, {args.platform}; medians in ms")
    print(f"{'':24}{'wall':>10}{'cpu':>10}")
    for name, program in (("wordkite", ours), ("bare Qt window", bare)):
        print(f"{name:24}{statistics.median(column(program, 0)):10.1f}"
              f"{statistics.median(column(program, 1)):10.1f}")
    for index, what in ((0, "wall"), (1, "cpu")):
        pairs = [a / b for a, b in zip(column(ours, index), column(bare, index))]
        print(f"ratio ({what}): median of pairs {statistics.median(pairs):.2f}")


if __name__ == "__main__":
    main()
