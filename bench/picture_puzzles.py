"""Puzzles as picture games make them, and how far down a list their answers stand.

A picture game's tiles hold the answer's letters plus filler letters, drawn by how often
each letter occurs in English text, shuffled, twelve in all. The answers of a set are split
by word with a fixed seed into the half an order may be fitted on ("fit") and the half it
is judged on ("unseen"); nothing here looks at anything but the words and the seed.

Shared by bench/picture_bench.py (the report) and bench/fit_picture_order.py (the fit).
"""

import collections
import random
import statistics
import zlib

POOL_SIZE = 12
MIN_ANSWER, MAX_ANSWER = 3, POOL_SIZE
SPLIT_SEED = 37
PUZZLE_SEED = 12
# Letters per thousand of English running text.
LETTER_FREQUENCY = {
    "E": 127, "T": 91, "A": 82, "O": 75, "I": 70, "N": 67, "S": 63, "H": 61, "R": 60,
    "D": 43, "L": 40, "C": 28, "U": 28, "M": 24, "W": 24, "F": 22, "G": 20, "Y": 20,
    "P": 19, "B": 15, "V": 10, "K": 8, "J": 1.5, "X": 1.5, "Q": 1, "Z": 0.7,
}
LETTERS = list(LETTER_FREQUENCY)
WEIGHTS = [LETTER_FREQUENCY[c] for c in LETTERS]


def read_answers(path):
    """The answers of a file, one a line; '#' starts a comment. Lower-case letters only."""
    answers = set()
    with open(path, "r", encoding="utf-8") as f:
        for line in f:
            word = line.split("#", 1)[0].strip().lower()
            if word.isascii() and word.isalpha() and MIN_ANSWER <= len(word) <= MAX_ANSWER:
                answers.add(word)
    return sorted(answers)


def half_of(word, seed=SPLIT_SEED):
    return "fit" if zlib.crc32(f"{seed}:{word}".encode()) % 2 == 0 else "unseen"


def split(answers, half, seed=SPLIT_SEED):
    if half == "all":
        return list(answers)
    return [w for w in answers if half_of(w, seed) == half]


def make_puzzle(word, rng):
    letters = list(word.upper())
    letters += rng.choices(LETTERS, WEIGHTS, k=POOL_SIZE - len(word))
    rng.shuffle(letters)
    return "".join(letters)


def make_puzzles(answers, rounds=1, seed=PUZZLE_SEED):
    """(letters, answer) pairs: `rounds` puzzles of every answer, each with its own filler;
    the same answers and seed give the same puzzles."""
    puzzles = []
    for r in range(rounds):
        for word in answers:
            rng = random.Random(f"{seed}:{r}:{word}")
            puzzles.append((make_puzzle(word, rng), word))
    return puzzles


def can_spell(word, pool_counts):
    counts = collections.Counter(word.upper())
    return all(pool_counts[c] >= n for c, n in counts.items())


def best_reciprocal_rank(letters, length, answer_set):
    """What an order that lists the set's answers first reaches on average: the answer is
    one of the k answers of the set the letters spell, drawn evenly, so H(k)/k."""
    pool = collections.Counter(letters)
    k = sum(1 for w in answer_set if len(w) == length and can_spell(w, pool))
    k = max(k, 1)
    return sum(1 / i for i in range(1, k + 1)) / k


def percentile(ranks, share):
    """Nearest-rank percentile; a missing answer (0) counts as the worst rank."""
    ordered = sorted(r if r else float("inf") for r in ranks)
    return ordered[max(0, -(-len(ordered) * share // 100) - 1)]


def report(ranks, best):
    """The line the benchmarks print: puzzles, found, median, p90, MRR and its share of
    the best order's."""
    found = sum(1 for r in ranks if r)
    mrr = sum(1 / r for r in ranks if r) / len(ranks)
    best_mrr = statistics.fmean(best)
    return (f"{len(ranks):5d} puzzles  found {100 * found / len(ranks):5.1f} %  "
            f"median {percentile(ranks, 50):>4}  p90 {percentile(ranks, 90):>4}  "
            f"MRR {mrr:.3f}  best {best_mrr:.3f}  share {mrr / best_mrr:.3f}")
