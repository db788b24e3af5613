#!/usr/bin/env python3
"""Measures how far down Find lists the answer of puzzles made the way word games make them.

Each puzzle takes an everyday word (from SCOWL's small sizes in /usr/share/dict/scowl, or
from a file of answers, which may be written with capitals and name their kind after a tab,
as bench/picture_answers.txt does; each kind then gets a line of its own), adds random letters A-Z up to twelve, shuffles them, and asks
`wordkite-dict find` for every word of the answer's length. The rank is the answer's row
number. Prints the share of puzzles whose answer is listed at all, the median and
90th-percentile rank and the mean reciprocal rank (1/rank, 0 when missing), overall and
per answer length. The "floor" line ranks the answer among only those rows that are
answer words themselves: with answers drawn evenly from a set of words, no order of the
dictionary does better on average than listing that set first, so this is the best any
order can reach on these puzzles.

What the player may know besides the letters narrows the list: --pins N pins N letters
of the answer at random places (as the game's hint reveals them; `find --pattern`), and
--extra K gives the answer's letters plus only K others (a hint that took the rest away).
--modes runs several such settings on the very same puzzles and prints one line each
(unpinned first), e.g. --modes plain,pin1,pin2,extra2,extra4.

The words split by a fixed hash into two halves: `tune` (what the dictionary's order may
be adjusted against) and `check` (held out, never looked at while adjusting). The
puzzles depend only on the seed and the word lists, so a run repeats exactly.

    python3 bench/puzzle_bench.py [--puzzles N] [--seed S] [--half tune|check|all]
                                  [--sizes 10,20] [--answers FILE] [--dict FILE]
                                  [--program PATH] [--worst N] [--missing]
                                  [--pins N] [--extra K] [--modes M1,M2,...]
"""

import argparse
import collections
import concurrent.futures
import os
import random
import re
import statistics
import string
import subprocess
import sys
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SCOWL = Path("/usr/share/dict/scowl")
POOL_SIZE = 12
MIN_ANSWER = 3
WORD = re.compile(r"^[a-z]+$")
# Answers of a file may be written with capitals (Norway, NASA) and say their kind after a tab.
ANSWER = re.compile(r"^[A-Za-z]+$")


def read_words(path, kinds=None):
    """The words of a list, or of an answer file ("word" or "word<TAB>kind" a line, the
    kinds going into `kinds`)."""
    words = set()
    pattern = WORD if kinds is None else ANSWER
    for line in path.read_bytes().decode("utf-8", "replace").split("\n"):
        word, _, kind = line.strip().partition("\t")
        if pattern.match(word) and MIN_ANSWER <= len(word) <= POOL_SIZE:
            words.add(word)
            if kinds is not None and kind:
                kinds[word] = kind
    return words


def everyday_words(sizes, half, answers_file="", kinds=None):
    words = set()
    if answers_file:
        words = read_words(Path(answers_file), {} if kinds is None else kinds)
    for size in sizes if not answers_file else []:
        for flavour in ("english", "american"):
            path = SCOWL / f"{flavour}-words.{size}"
            if path.exists():
                words |= read_words(path)
    if half != "all":
        wanted = 0 if half == "tune" else 1
        words = {w for w in words if zlib.crc32(w.encode()) % 2 == wanted}
    return sorted(words)


def make_puzzle(word, rng):
    letters = list(word.upper())
    letters += [rng.choice(string.ascii_uppercase) for _ in range(POOL_SIZE - len(word))]
    rng.shuffle(letters)
    return "".join(letters)


def narrowed(letters, word, pins, extra, seed):
    """The puzzle as a player who knows more has it: the answer's letters plus only `extra`
    of the others (all when extra is None), and `pins` of its letters pinned at random
    places, as a pattern ("" when none). Depends only on the seed and the word, so every
    setting narrows the same puzzles."""
    rng = random.Random(f"{seed}:{word}")
    if extra is not None:
        others = list(letters)
        for c in word.upper():
            others.remove(c)
        letters = word.upper() + "".join(others[:extra])
        letters = "".join(rng.sample(letters, len(letters)))
    pattern = ""
    if pins:
        places = set(rng.sample(range(len(word)), min(pins, len(word))))
        pattern = "".join(c if i in places else "." for i, c in enumerate(word))
    return letters, pattern


# Named settings for --modes: (pins, extra letters besides the answer's).
MODES = {
    "plain": (0, None),
    "pin1": (1, None),
    "pin2": (2, None),
    "extra2": (0, 2),
    "extra4": (0, 4),
    "extra2pin1": (1, 2),
}


def answer_ranks(program, dictionary, letters, word, everyday, pattern=""):
    """The answer's row number in Find's rows, and its rank counting only the rows that
    are themselves everyday words (0, 0 when it is missing)."""
    command = [program, "find", letters, str(len(word))]
    if pattern:
        command += ["--pattern", pattern]
    if dictionary:
        command += ["--dict", dictionary]
    output = subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True,
                            check=True).stdout.decode("ascii", "replace")
    everyday_rows = 0
    for line in output.splitlines():
        number, found, _ = (line.split("\t") + ["", ""])[:3]
        # A row shows the word as the dictionary writes it; Find matches it in any case.
        found = found.strip().lower()
        if found in everyday:
            everyday_rows += 1
        if found == word.lower():
            return int(number), everyday_rows
    return 0, 0


def percentile(ranks, share):
    """Nearest-rank percentile; a missing answer (0) counts as the worst rank."""
    ordered = sorted(r if r else float("inf") for r in ranks)
    return ordered[max(0, -(-len(ordered) * share // 100) - 1)]


def summary(ranks):
    found = sum(1 for r in ranks if r)
    mrr = sum(1 / r for r in ranks if r) / len(ranks)
    return (f"{len(ranks):5d} puzzles  found {100 * found / len(ranks):5.1f} %  "
            f"median {percentile(ranks, 50):>4}  p90 {percentile(ranks, 90):>4}  MRR {mrr:.3f}")


def run_puzzles(args, puzzles, everyday, pins, extra):
    def measure(puzzle):
        letters, word = puzzle
        letters, pattern = narrowed(letters, word, pins, extra, args.seed)
        return answer_ranks(args.program, args.dict, letters, word, everyday, pattern)

    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        return list(pool.map(measure, puzzles))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--puzzles", type=int, default=1000)
    parser.add_argument("--seed", type=int, default=12)
    parser.add_argument("--half", choices=("tune", "check", "all"), default="check")
    parser.add_argument("--sizes", default="10,20", help="SCOWL sizes the answers come from")
    parser.add_argument("--answers", default="", help="a file of answer words instead of SCOWL's")
    parser.add_argument("--dict", default="", help="dictionary file (default: beside the program)")
    parser.add_argument("--program", default=str(ROOT / "build" / "bin" / "wordkite-dict"))
    parser.add_argument("--worst", type=int, default=0, help="also list the N worst puzzles")
    parser.add_argument("--missing", action="store_true", help="also list the answers not found")
    parser.add_argument("--pins", type=int, default=0, help="letters of the answer pinned")
    parser.add_argument("--extra", type=int, default=None,
                        help="only the answer's letters and this many others")
    parser.add_argument("--modes", default="",
                        help="settings to compare on the same puzzles: " + ",".join(MODES))
    args = parser.parse_args()

    kinds = {}
    words = everyday_words(args.sizes.split(","), args.half, args.answers, kinds)
    if not words:
        sys.exit("puzzle_bench: no words; is Debian's scowl package installed?")
    rng = random.Random(args.seed)
    answers = rng.sample(words, min(args.puzzles, len(words)))
    puzzles = [(make_puzzle(w, rng), w) for w in answers]
    everyday = {w.lower() for w in everyday_words(args.sizes.split(","), "all", args.answers)}

    source = args.answers or f"SCOWL sizes {args.sizes}"
    print(f"answers from {source}, half '{args.half}', seed {args.seed}")
    if args.modes:
        for mode in args.modes.split(","):
            if mode not in MODES:
                sys.exit(f"puzzle_bench: no mode '{mode}'; modes are " + ", ".join(MODES))
            ranks = [rank for rank, _ in run_puzzles(args, puzzles, everyday, *MODES[mode])]
            print(f"{mode:10s} " + summary(ranks))
        return

    both = run_puzzles(args, puzzles, everyday, args.pins, args.extra)
    ranks = [rank for rank, _ in both]
    if args.pins or args.extra is not None:
        print(f"pins {args.pins}, extra letters {args.extra}")
    print("all      " + summary(ranks))
    # Answers drawn evenly from a set of words: any order that lists that set first
    # does as well as this on average, so this is the floor for the whole list.
    print("floor    " + summary([everyday_rank for _, everyday_rank in both])
          + "  (counting only rows that are themselves answer words)")
    by_length = collections.defaultdict(list)
    for (_, word), rank in zip(puzzles, ranks):
        by_length[len(word)].append(rank)
    for length in sorted(by_length):
        print(f"length {length:2d} " + summary(by_length[length]))
    by_kind = collections.defaultdict(list)
    for (_, word), rank in zip(puzzles, ranks):
        if word in kinds:
            by_kind[kinds[word]].append(rank)
    for kind in sorted(by_kind):
        print(f"{kind:12s} " + summary(by_kind[kind]))
    if args.missing:
        missing = sorted(word for (_, word), rank in zip(puzzles, ranks) if not rank)
        print("missing: " + " ".join(missing))
    if args.worst:
        worst = sorted(zip(ranks, puzzles), key=lambda x: -(x[0] or 10**9))[: args.worst]
        for rank, (letters, word) in worst:
            print(f"  {word:12s} {letters}  rank {rank or 'missing'}")


if __name__ == "__main__":
    main()
