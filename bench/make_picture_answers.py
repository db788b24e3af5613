#!/usr/bin/env python3
"""Writes the second answer set of the puzzle benchmark: answers a picture game asks for
that are no everyday lower-case words. One answer a line, as it is written, a tab, its kind:

  name          WordNet's names (single words of letters) under these categories: days of
                the week, months, countries, national capitals, cities, continents,
                oceans and seas, rivers, mountains, planets, gods and mythical beings,
                holidays, languages, peoples (inhabitants) and famous people (a person
                WordNet writes as a name); well known, that is held by SCOWL's
                proper-name or upper-case lists up to size 50 or written with a capital
                by the standard word list (--all-names keeps every one)
  abbreviation  SCOWL's abbreviation lists up to size 50: written in capitals, 3 letters
                and more
  compound      WordNet's two-word noun collocations of a thing a picture shows (an
                object, a food, an animal, a plant, a person), both parts words of
                SCOWL's sizes 10 and 20, written joined

Answers have 3 to 12 letters. The set depends only on the installed WordNet, SCOWL and
word list, so it is written again the same:

    python3 bench/make_picture_answers.py bench/picture_answers.txt
    python3 bench/puzzle_bench.py --answers bench/picture_answers.txt --half all
"""

import argparse
import os
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "data"))

import make_dictionary  # noqa: E402  (the dictionary's own readers)
import names  # noqa: E402

SCOWL = "/usr/share/dict/scowl"
WORDNET = "/usr/share/wordnet"
WORD_LIST = "/usr/share/dict/american-english"
MIN_LENGTH, MAX_LENGTH = 3, 12
WELL_KNOWN_SIZE = 50
EVERYDAY_SIZE = 20
# Category roots: a WordNet noun and the sense meant (1 = its commonest).
CATEGORIES = [
    ("day_of_the_week", 1),
    ("gregorian_calendar_month", 1),
    ("country", 1),
    ("national_capital", 1),
    ("city", 1),
    ("continent", 1),
    ("ocean", 1),
    ("sea", 1),
    ("river", 1),
    ("mountain", 1),
    ("planet", 1),
    ("deity", 1),
    ("mythical_being", 1),
    ("holiday", 1),
    ("natural_language", 1),
    ("inhabitant", 1),
]
# Famous people: persons WordNet names as instances.
PERSON = ("person", 1)
NAME = re.compile(r"^[A-Za-z]+$")


def descendants(synsets, roots, instances_only=False):
    """Offsets of the synsets below any root (class and instance links)."""
    below = {}
    for offset, synset in synsets.items():
        for hypernym in synset.hypernyms:
            below.setdefault(hypernym, []).append(offset)
    found, pending = set(), list(roots)
    while pending:
        offset = pending.pop()
        for child in below.get(offset, []):
            if child not in found:
                found.add(child)
                pending.append(child)
    if instances_only:
        found = {o for o in found if synsets[o].words[0][:1].isupper()}
    return found


def name_answers(wordnet, well_known):
    synsets = names.read_noun_synsets(wordnet, make_dictionary.definition_of)
    index = dict(names.read_noun_index(wordnet))
    sense = lambda lemma, number: index[lemma][number - 1]  # noqa: E731
    offsets = descendants(synsets, [sense(*c) for c in CATEGORIES])
    offsets |= descendants(synsets, [sense(*PERSON)], instances_only=True)
    answers = set()
    for offset in offsets:
        for word in synsets[offset].words:
            if NAME.match(word) and not word.islower() and well_known(word):
                answers.add(word)
    return answers


def abbreviation_answers(scowl):
    answers = set()
    for name in sorted(os.listdir(scowl)):
        kind, _, size = name.rpartition(".")
        if kind not in ("english-abbreviations", "american-abbreviations"):
            continue
        if int(size) > WELL_KNOWN_SIZE:
            continue
        for word in make_dictionary.read_lines(os.path.join(scowl, name)):
            if NAME.match(word) and word.isupper():
                answers.add(word)
    return answers


def compound_answers(wordnet, levels):
    reader = names.Names(wordnet, make_dictionary.definition_of, {}, set(),
                         make_dictionary.SCOWL_SIZES)
    everyday = lambda part: levels.within(part, EVERYDAY_SIZE)  # noqa: E731
    return set(reader.compounds(everyday, everyday, everyday))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("output")
    parser.add_argument("--all-names", action="store_true",
                        help="every name of the categories, well known or not")
    args = parser.parse_args()
    sizes = make_dictionary.SCOWL_SIZES
    listed = names.read_listed_names(SCOWL, sizes, make_dictionary.read_lines)
    capitalised = names.read_capitalised_words(WORD_LIST, make_dictionary.read_lines)
    largest = sizes.index(WELL_KNOWN_SIZE)

    def well_known(word):
        return args.all_names or listed.get(word, largest + 1) <= largest or word in capitalised

    levels = make_dictionary.WordLevels(SCOWL)
    kinds = {}
    for word in sorted(compound_answers(WORDNET, levels)):
        kinds[word] = "compound"
    for word in sorted(abbreviation_answers(SCOWL)):
        kinds[word] = "abbreviation"
    for word in sorted(name_answers(WORDNET, well_known)):
        kinds[word] = "name"
    lines = [f"{w}\t{k}\n" for w, k in sorted(kinds.items())
             if MIN_LENGTH <= len(w) <= MAX_LENGTH]
    Path(args.output).write_text("".join(lines), encoding="ascii")


if __name__ == "__main__":
    main()
