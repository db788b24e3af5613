#!/usr/bin/env python3
"""The picture order's rules: with the shipped weights, a function word stands behind an open
word of the same evidence and an inflection or derivation behind a word of its own; a meaning
gives first the sense a picture shows where WordNet's counts do not decide, and a noun a
picture shows before a verb of the same spelling."""

import os
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "data"))

import make_dictionary  # noqa: E402
import picture_order  # noqa: E402

WEIGHTS = picture_order.read_weights(os.path.join(ROOT, "data", "picture_order.txt"))
LEXFILE = {name: number for number, name in enumerate(picture_order.LEXFILES)}


def sense(lexfile, count=0, common=True, offset=0):
    return make_dictionary.Sense(common, LEXFILE[lexfile], count, offset)


def evidence(**changes):
    """An everyday noun of one sense, a tool, seen a few times; `changes` alter it."""
    found = {"word": "tool", "senses": [sense("noun.artifact", 3)],
             "primary": LEXFILE["noun.artifact"],
             "kind": "", "form": "", "step": 1, "count": 3, "sense_count": 1,
             "capital": False}
    found.update(changes)
    return found


def score(found):
    return picture_order.score(picture_order.features(found), WEIGHTS)


# name: (the word listed first, the word listed after it), each as its evidence.
ORDER = {
    "openWordBeforeFunctionWord": (
        evidence(senses=[], primary=None, count=10000),
        evidence(senses=[], primary=None, count=10000, kind="function")),
    "functionWordOfTheSameSensesBehind": (evidence(), evidence(kind="function")),
    "baseBeforeItsPlural": (evidence(), evidence(form="plural")),
    "baseBeforeItsVerbForm": (
        evidence(senses=[sense("verb.motion", 5)], primary=LEXFILE["verb.motion"]),
        evidence(senses=[sense("verb.motion", 5)], primary=LEXFILE["verb.motion"],
                 form="verb_form")),
    "baseBeforeItsComparison": (
        evidence(senses=[sense("adj.all", 5)], primary=LEXFILE["adj.all"]),
        evidence(senses=[sense("adj.all", 5)], primary=LEXFILE["adj.all"], form="comparison")),
    "wordBeforeItsDerivation": (evidence(), evidence(form="derived")),
    "thingBeforeAbstractionOfTheSameEvidence": (
        evidence(), evidence(senses=[sense("noun.relation", 3)],
                             primary=LEXFILE["noun.relation"])),
    "everydayBeforeRareOfTheSameSenses": (evidence(step=0), evidence(step=7)),
}


class Order(unittest.TestCase):
    def test_first_scores_higher(self):
        for name, (first, second) in ORDER.items():
            with self.subTest(name):
                self.assertGreater(score(first), score(second))

    def test_a_weight_that_would_not_lower_a_function_word_is_refused(self):
        path = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"weights-{os.getpid()}.txt")
        try:
            with open(path, "w", encoding="ascii") as f:
                f.write("kind:function 0\n")
            with self.assertRaises(ValueError):
                picture_order.read_weights(path)
        finally:
            os.remove(path)


# name: (senses in WordNet's order, the index of the sense a meaning gives first)
FIRST_SENSE = {
    # kite: an altered bank check, the toy, the hawk; none of them tagged.
    "pictureSenseFirstWhereNoCountDecides": (
        [sense("noun.possession"), sense("noun.artifact"), sense("noun.animal")], 1),
    # kale: tagged once as money, never as the cabbage: once decides nothing.
    "aSingleTaggedSenseDecidesNothing": ([sense("noun.possession", 1), sense("noun.plant")], 1),
    "countsThatDecideKeepWordNetsOrder": ([sense("noun.act", 5), sense("noun.artifact", 2)], 0),
    "lowerCaseSenseBeforeAName": (
        [sense("noun.artifact", 9, common=False), sense("noun.act")], 1),
    "noPictureKeepsWordNetsOrder": ([sense("noun.act"), sense("noun.state")], 0),
}


class FirstSense(unittest.TestCase):
    def test_first_sense(self):
        for name, (senses, first) in FIRST_SENSE.items():
            with self.subTest(name):
                self.assertIs(make_dictionary.sense_order(senses)[0], senses[first])


class TLexicon:
    """A lexicon of a few words: (word, pos) -> (tagged count, [(lexfile, gloss)])."""

    def __init__(self, words):
        self.words_ = words
        self.glosses = {key: [g for _, g in senses] for key, (_, senses) in words.items()}
        self.shunned = {}
        self.senses = {key: [sense(lexfile, offset=i) for i, (lexfile, _) in enumerate(senses)]
                       for key, (_, senses) in words.items()}

    def weight(self, lemma, pos):
        return self.words_.get((lemma, pos), (0, []))[0]

    def has(self, lemma, pos):
        return (lemma, pos) in self.glosses

    def parts_of(self, word):
        return [pos for _, pos in make_dictionary.PARTS if (word, pos) in self.glosses]

    shows_a_picture = make_dictionary.Lexicon.shows_a_picture


class TInflections:
    def __init__(self, facts):
        self.facts = facts


WORDS = {
    # bat: the verb was tagged more often, but a picture shows the animal.
    ("bat", "n"): (8, [("noun.animal", "nocturnal mouselike mammal")]),
    ("bat", "v"): (13, [("verb.contact", "strike with a bat")]),
    # run: the noun is no thing a picture shows, so the counts decide.
    ("run", "n"): (2, [("noun.act", "a score in baseball")]),
    ("run", "v"): (40, [("verb.motion", "move fast")]),
    ("see", "v"): (500, [("verb.perception", "perceive by sight")]),
    ("saw", "n"): (1, [("noun.artifact", "hand tool having a toothed blade")]),
}
# name: (word, what its meaning starts with)
MEANING = {
    "picturedNounBeforeACommonerVerb": ("bat", "n. nocturnal mouselike mammal; v. strike"),
    "countsDecideWithoutAPicture": ("run", "v. move fast; n. a score"),
    "picturedNounBeforeAVerbForm": ("saw", "n. hand tool having a toothed blade; past tense"),
}


class PartOrder(unittest.TestCase):
    def test_meaning_starts_with(self):
        lexicon = TLexicon(WORDS)
        facts = TInflections([("saw", make_dictionary.PAST, "see", "v")])
        entries, _ = make_dictionary.build_entries(lexicon, facts, [], set())
        for name, (word, start) in MEANING.items():
            with self.subTest(name):
                self.assertTrue(entries[word].startswith(start), entries[word])


if __name__ == "__main__":
    unittest.main()
