#!/usr/bin/env python3
"""How high Find lists the answer of a picture game's puzzles.

Reads a file of a real game's answers (one a line), keeps one half of them (split by word
with a fixed seed: "fit" is what an order may be fitted on, "unseen" what it is judged
on), makes puzzles as the game does (the answer's letters plus filler letters drawn by
their frequency in English text, shuffled, to twelve) and asks `wordkite-dict find` for
every word of the answer's length. Prints the median and 90th-percentile row of the
answer, and the mean reciprocal rank beside the best order's: one that lists the game's
answers (the whole file's) first reaches H(k)/k when the letters spell k of them.

    python3 bench/picture_bench.py ANSWERS [--half unseen|fit|all] [--rounds R]
                                   [--program PATH] [--dict FILE] [--text FILE]
                                   [--modes plain,pin1,pin2] [--worst N]

--text ranks on a dictionary text in this script instead of the program (quicker; the
same rows, since Find lists a length's words in the file's order).
"""

import argparse
import collections
import concurrent.futures
import os
import random
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import picture_puzzles as pp  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent
MODES = {"plain": 0, "pin1": 1, "pin2": 2}


def pattern_for(word, pins, seed):
    """`pins` of the answer's letters in their places, the same for every run."""
    if not pins:
        return ""
    rng = random.Random(f"{seed}:pins:{word}")
    places = set(rng.sample(range(len(word)), min(pins, len(word))))
    return "".join(c if i in places else "." for i, c in enumerate(word))


class ProgramFinder:
    def __init__(self, program, dictionary):
        self.program = program
        self.dictionary = dictionary

    def rows(self, letters, length, pattern):
        command = [self.program, "find", letters, str(length)]
        if pattern:
            command += ["--pattern", pattern]
        if self.dictionary:
            command += ["--dict", self.dictionary]
        output = subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True,
                                check=True).stdout.decode("ascii", "replace")
        return [line.split("\t")[1].strip() for line in output.splitlines() if "\t" in line]


class TextFinder:
    """Find on a dictionary text: a length's words in the text's order."""

    def __init__(self, path):
        self.by_length = collections.defaultdict(list)
        with open(path, "r", encoding="ascii", errors="replace") as f:
            for line in f:
                word = line.partition("*")[0].strip()
                self.by_length[len(word)].append((word, collections.Counter(word.upper())))

    def rows(self, letters, length, pattern):
        pool = collections.Counter(letters)
        found = []
        for word, counts in self.by_length[length]:
            if all(pool[c] >= n for c, n in counts.items()) and matches(word, pattern):
                found.append(word)
        return found


def matches(word, pattern):
    return all(p == "." or p.lower() == c.lower() for p, c in zip(pattern, word))


def rank_of(rows, answer):
    for number, word in enumerate(rows, 1):
        if word.lower() == answer:
            return number
    return 0


def measure(finder, puzzles, pins, seed):
    def one(puzzle):
        letters, answer = puzzle
        return rank_of(finder.rows(letters, len(answer), pattern_for(answer, pins, seed)), answer)

    workers = os.cpu_count() or 2 if isinstance(finder, ProgramFinder) else 1
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        return list(pool.map(one, puzzles))


def best_for(puzzles, answer_set, pins, seed):
    best = []
    for letters, answer in puzzles:
        pattern = pattern_for(answer, pins, seed)
        wanted = {w for w in answer_set if matches(w, pattern)} if pattern else answer_set
        best.append(pp.best_reciprocal_rank(letters, len(answer), wanted))
    return best


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("answers", help="a file of a game's answers, one a line")
    parser.add_argument("--half", choices=("unseen", "fit", "all"), default="unseen")
    parser.add_argument("--rounds", type=int, default=4, help="puzzles made of each answer")
    parser.add_argument("--seed", type=int, default=pp.PUZZLE_SEED)
    parser.add_argument("--program", default=str(ROOT / "build" / "bin" / "wordkite-dict"))
    parser.add_argument("--dict", default="", help="dictionary file (default: beside the program)")
    parser.add_argument("--text", default="", help="rank on this dictionary text instead")
    parser.add_argument("--modes", default="plain", help="of " + ",".join(MODES))
    parser.add_argument("--worst", type=int, default=0, help="also list the N worst puzzles")
    args = parser.parse_args()

    every_answer = pp.read_answers(args.answers)
    answers = pp.split(every_answer, args.half)
    if not answers:
        sys.exit("picture_bench: no answers in " + args.answers)
    # The best order knows the game's answers: all of the file's, not only this half's.
    answer_set = set(every_answer)
    puzzles = pp.make_puzzles(answers, args.rounds, args.seed)
    finder = TextFinder(args.text) if args.text else ProgramFinder(args.program, args.dict)
    print(f"{len(answers)} answers of {args.answers}, half '{args.half}', "
          f"{args.rounds} puzzles each, seed {args.seed}")
    for mode in args.modes.split(","):
        if mode not in MODES:
            sys.exit(f"picture_bench: no mode '{mode}'; modes are " + ", ".join(MODES))
        ranks = measure(finder, puzzles, MODES[mode], args.seed)
        print(f"{mode:6s} " + pp.report(ranks, best_for(puzzles, answer_set, MODES[mode],
                                                         args.seed)))
        if args.worst and mode == "plain":
            worst = sorted(zip(ranks, puzzles), key=lambda x: -(x[0] or 10**9))[: args.worst]
            for rank, (letters, word) in worst:
                print(f"  {word:12s} {letters}  rank {rank or 'missing'}")


if __name__ == "__main__":
    main()
