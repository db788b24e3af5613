#!/usr/bin/python3
"""Fits the weights of the picture order (data/picture_order.txt) on one half of a game's
answers.

Builds the dictionary's entries and each word's features as data/make_dictionary.py does,
makes puzzles of the "fit" half of the answers (bench/picture_puzzles.py: the other half is
never read here) and fits the weights so that each puzzle's answer scores above the other
words of its length the letters spell: a softmax over those words, with an L2 penalty
chosen on two folds of the fit half. Weights that picture_order.py holds to a sign are
held to it during the fit. Needs numpy (Debian's python3-numpy):

    /usr/bin/python3 bench/fit_picture_order.py ANSWERS [--out data/picture_order.txt]
"""

import argparse
import collections
import os
import sys
import zlib

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, "data"))

import make_dictionary  # noqa: E402
import picture_order  # noqa: E402
import picture_puzzles as pp  # noqa: E402

ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
PENALTIES = (3.0, 10.0)
STEPS = 300
LEARNING_RATE = 0.08


class Dataset:
    """Every entry's features as a matrix, and its letters' counts by length."""

    def __init__(self, entries, order):
        self.words = sorted(entries, key=order.key)
        found = [picture_order.features(order.evidence.evidence(w)) for w in self.words]
        self.names = sorted({name for f in found for name in f})
        column = {name: i for i, name in enumerate(self.names)}
        self.x = np.zeros((len(self.words), len(self.names)))
        for row, f in enumerate(found):
            for name, value in f.items():
                self.x[row, column[name]] = value
        self.by_length = collections.defaultdict(list)
        for row, word in enumerate(self.words):
            self.by_length[len(word)].append(row)
        self.rows = {length: np.array(rows) for length, rows in self.by_length.items()}
        self.counts = {length: letter_counts([self.words[r] for r in rows])
                       for length, rows in self.rows.items()}
        self.row_of = {}
        for row, word in enumerate(self.words):
            self.row_of.setdefault(word.lower(), row)

    def candidates(self, letters, length):
        pool = letter_counts([letters])[0]
        spelled = np.all(self.counts[length] <= pool, axis=1)
        return self.rows[length][spelled]


def letter_counts(words):
    counts = np.zeros((len(words), 26), dtype=np.int8)
    for i, word in enumerate(words):
        for c in word.upper():
            counts[i, ALPHABET.index(c)] += 1
    return counts


class Puzzles:
    """Each puzzle's candidate rows (concatenated) and its answer's place among them."""

    def __init__(self, data, puzzles):
        groups, answers = [], []
        for letters, word in puzzles:
            if word not in data.row_of:
                continue
            rows = data.candidates(letters, len(word))
            where = np.nonzero(rows == data.row_of[word])[0]
            if len(where):
                groups.append(rows)
                answers.append(sum(len(g) for g in groups[:-1]) + where[0])
        self.rows = np.concatenate(groups)
        self.x = data.x[self.rows].astype(np.float32)
        self.starts = np.cumsum([0] + [len(g) for g in groups[:-1]])
        self.group = np.repeat(np.arange(len(groups)), [len(g) for g in groups])
        self.answers = np.array(answers)
        self.size = len(groups)


def loss_and_gradient(w, puzzles, penalty, pairwise=0.0):
    """The softmax loss (the answer above the rest, weighted to the top of the list), plus
    `pairwise` times the mean logistic loss of the answer against each other word (every
    place counts alike, so the answers listed late count as much as those near the top)."""
    x = puzzles.x
    scores = x @ w
    top = np.maximum.reduceat(scores, puzzles.starts)
    e = np.exp(scores - top[puzzles.group])
    total = np.add.reduceat(e, puzzles.starts)
    p = e / total[puzzles.group]
    loss = -np.sum(scores[puzzles.answers] - top - np.log(total)) / puzzles.size
    gradient = (p @ x - x[puzzles.answers].sum(axis=0)) / puzzles.size
    if pairwise:
        margin = scores - scores[puzzles.answers][puzzles.group]
        q = 1 / (1 + np.exp(-margin))  # d/dmargin of log(1 + e^margin)
        sizes = np.diff(np.append(puzzles.starts, len(scores)))
        share = pairwise / (sizes[puzzles.group] * puzzles.size)
        loss += float(np.sum(np.logaddexp(0, margin) * share))
        weight = q * share
        per_group = np.add.reduceat(weight, puzzles.starts)
        gradient += weight @ x - per_group @ x[puzzles.answers]
    loss += penalty * np.sum(w ** 2) / puzzles.size
    gradient += 2 * penalty * w / puzzles.size
    return loss, gradient


def fit(data, puzzles, penalty, capped, pairwise=0.0):
    """Adam on the loss; capped columns stay below zero."""
    w = np.zeros(len(data.names), dtype=np.float32)
    m = np.zeros_like(w)
    v = np.zeros_like(w)
    for step in range(1, STEPS + 1):
        _, g = loss_and_gradient(w, puzzles, penalty, pairwise)
        m = 0.9 * m + 0.1 * g
        v = 0.999 * v + 0.001 * g * g
        w -= LEARNING_RATE * (m / (1 - 0.9**step)) / (np.sqrt(v / (1 - 0.999**step)) + 1e-8)
        w[capped] = np.minimum(w[capped], -picture_order.LEAST_DROP)
    return w


def ranks(w, puzzles):
    scores = puzzles.x @ w
    answer_scores = scores[puzzles.answers]
    return 1 + np.add.reduceat((scores > answer_scores[puzzles.group]).astype(np.int64),
                               puzzles.starts)


def mean_reciprocal_rank(w, data, puzzles):
    return float(np.mean(1 / ranks(w, puzzles)))


def rank_summary(w, puzzles):
    found = ranks(w, puzzles)
    return (f"MRR {np.mean(1 / found):.3f}, median {int(np.percentile(found, 50, method='lower'))}"
            f", p90 {int(np.percentile(found, 90, method='higher'))}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("answers", help="a file of a game's answers, one a line")
    parser.add_argument("--out", default=os.path.join(ROOT, "data", "picture_order.txt"))
    parser.add_argument("--rounds", type=int, default=4, help="puzzles made of each answer")
    parser.add_argument("--penalty", type=float, default=0.0,
                        help="the L2 penalty (default: the better of %s on two folds)" % (PENALTIES,))
    parser.add_argument("--pairwise", type=float, default=0.0,
                        help="weight of the pairwise loss beside the softmax loss")
    args = parser.parse_args()

    entries, order = make_dictionary.build(make_dictionary.argument_parser().parse_args(["-"]))
    data = Dataset(entries, order)
    capped = [i for i, name in enumerate(data.names) if name in picture_order.ALWAYS_LOWERING]
    fit_half = pp.split(pp.read_answers(args.answers), "fit")
    # Two folds of the fit half choose the penalty; the unseen half is never read.
    folds = [[w for w in fit_half if zlib.crc32(w.encode()) % 2 == k] for k in (0, 1)]
    fold_puzzles = [Puzzles(data, pp.make_puzzles(f, args.rounds, seed=pp.PUZZLE_SEED + 100))
                    for f in folds]
    best_penalty, best_mrr = None, -1
    for penalty in [args.penalty] if args.penalty else PENALTIES:
        found = [fit(data, fold_puzzles[k], penalty, capped, args.pairwise) for k in (0, 1)]
        mrr = np.mean([mean_reciprocal_rank(found[k], data, fold_puzzles[1 - k]) for k in (0, 1)])
        print(f"penalty {penalty:5.1f}: on the other fold "
              + "; ".join(rank_summary(found[k], fold_puzzles[1 - k]) for k in (0, 1)))
        if mrr > best_mrr:
            best_penalty, best_mrr = penalty, mrr
    made = pp.make_puzzles(fit_half, args.rounds, seed=pp.PUZZLE_SEED + 100)
    puzzles = Puzzles(data, made)
    every_answer = set(pp.read_answers(args.answers))
    best = np.mean([pp.best_reciprocal_rank(letters, len(word), every_answer)
                    for letters, word in made])
    listed = -np.arange(len(data.words), dtype=np.float32)
    before = float(np.mean(1 / (1 + np.add.reduceat(
        (listed[puzzles.rows] > listed[puzzles.rows[puzzles.answers]][puzzles.group]).astype(int),
        puzzles.starts))))
    print(f"fit half: best order's MRR {best:.3f}; the order of data/picture_order.txt "
          f"{before:.3f} ({before / best:.3f} of it)")
    w = fit(data, puzzles, best_penalty, capped, args.pairwise)
    mrr = mean_reciprocal_rank(w, data, puzzles)
    print(f"fitted with penalty {best_penalty}: MRR on the fit half {mrr:.3f} ({mrr / best:.3f})")
    write_weights(args.out, data.names, w, best_penalty, args.pairwise, len(fit_half),
                  puzzles.size)


def write_weights(path, names, w, penalty, pairwise, answers, puzzles):
    with open(path, "w", encoding="ascii") as f:
        f.write("# Weights of the picture order (data/picture_order.py): a word's score is the sum\n"
                "# of its features times these. Fitted by bench/fit_picture_order.py on the fit\n"
                f"# half of a picture game's answers ({answers} answers, {puzzles} puzzles), L2\n"
                f"# penalty {penalty}, pairwise loss weight {pairwise}. Written again by the\n"
                "# same command; change it by refitting.\n")
        for name, weight in sorted(zip(names, w)):
            if abs(weight) >= 0.00005:
                f.write(f"{name} {weight:.4f}\n")


if __name__ == "__main__":
    main()
