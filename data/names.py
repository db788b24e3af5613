"""Names, abbreviations and joined compounds for Wordkite's dictionary.

WordNet writes a name with its capitals (Norway, Monday, Kleenex, Einstein) and an
abbreviation in capitals (DNA, FBI), in the noun synsets of the lower-case lemma it
indexes them under. make_dictionary.py reads them here:

  * a name or abbreviation enters as WordNet writes it when it is a single word of
    letters (Norway, NASA); one written with a space, hyphen, dot or apostrophe (New
    York, I.Q., O'Keeffe) enters only where a word list writes it joined, as these games
    do; taxonomic names (genus Nauclea, family Culicidae) are no picture and stay out;
  * an abbreviation enters only with a word list's support (SCOWL's proper-name,
    upper-case and abbreviation lists, or the standard word list's capitalised words),
    one of two letters only from the commonest lists (PC, IQ; not the postal codes WA
    and WI); a name enters from three letters on, with a vowel (not the symbols Es and
    Au, not Mrs), each with its gloss, unless no word list holds it
    and the synset has a name that one does (Noreg and Norge beside Norway); one with
    capitals inside
    (McCarthy; not the units MiB and KiB) only with a word list's support;
  * a few abbreviations WordNet lacks (BBQ) come from data/abbreviations.txt with the
    WordNet word they stand for, whose gloss they borrow; others of three letters and
    more that SCOWL's lists hold up to size 50 (NBA, RSVP) enter without a meaning;
  * a two-word noun collocation whose parts are both everyday words (ice cube,
    sketch pad), or one among the commonest and the other common (teddy bear), and
    whose commonest sense names a thing a picture shows (an object, a food,
    an animal, a plant, a person) enters joined (icecube, teddybear) with its gloss,
    when the joined word has at most twelve letters, the longest answer a game asks
    for.
"""

import collections
import os
import re

NAME = re.compile(r"^[A-Za-z]+$")
LOWER_WORD = re.compile(r"^[a-z]+$")
# A compound's parts: both everyday words (SCOWL's main lists up to EVERYDAY_SIZE:
# ice cube, sketch pad), or one among the commonest words (up to COMMONEST_SIZE) and
# the other a common one (up to COMMON_SIZE: teddy bear); not satin walnut.
COMMONEST_SIZE = 10
EVERYDAY_SIZE = 20
COMMON_SIZE = 55
MAX_COMPOUND_LENGTH = 12
# Compounds that name things a picture shows, by WordNet's lexicographer files:
# noun.animal, noun.artifact, noun.body, noun.food, noun.object, noun.person,
# noun.plant, noun.substance. Acts, states, relations and the like (patient role,
# dry run) are left out.
PICTURED_LEXFILES = {5, 6, 8, 13, 17, 18, 20, 27}
# The synset every taxonomic group (genus, family, order) descends from.
TAXON_WORD = "taxonomic_group"
# What joins a name's words where WordNet writes them apart.
NAME_JOINERS = re.compile(r"[_\-.']")
# Main flavours of SCOWL's name lists; their variants hold spellings, not other names.
NAME_LISTS = ("english", "american")
NAME_KINDS = ("proper-names", "upper", "abbreviations")
STANDARD_LIST_SIZE = 50
# Abbreviations WordNet lacks enter from SCOWL's lists up to this size.
LISTED_ABBREVIATION_SIZE = 50
# Two-letter abbreviations are mostly codes and symbols (WA, NE, SW); the lists up to
# this size hold the ones said as words (PC, IQ, TV, DJ).
SHORT_ABBREVIATION_SIZE = 40
# A vowel, or a y after the first letter: Thor, Orr and Lyon, not Mrs and Ltd.
LOOKS_LIKE_A_NAME = re.compile(r"[aeiouAEIOU]|.[yY]")


class NounSynset:
    """A synset's words as written, its lexicographer file (what kind of thing it
    names), its hypernyms (class and instance) and, worked out
    when first asked for, its first definition."""

    __slots__ = ("words", "lexfile", "hypernyms", "gloss", "definition_of", "_definition")

    def __init__(self, words, lexfile, hypernyms, gloss, definition_of):
        self.words = words
        self.lexfile = lexfile
        self.hypernyms = hypernyms
        self.gloss = gloss
        self.definition_of = definition_of
        self._definition = None

    @property
    def definition(self):
        if self._definition is None:
            self._definition = self.definition_of(self.gloss)
        return self._definition


def read_noun_synsets(wordnet, definition_of):
    """offset -> NounSynset of every synset of data.noun."""
    synsets = {}
    with open(os.path.join(wordnet, "data.noun"), "r", encoding="ascii") as f:
        for line in f:
            if line.startswith(" "):
                continue  # licence header
            head, _, gloss = line.partition(" | ")
            fields = head.split()
            count = int(fields[3], 16)
            words = fields[4 : 4 + 2 * count : 2]
            pointer_at = 4 + 2 * count
            pointers = int(fields[pointer_at])
            hypernyms = []
            for p in range(pointers):
                symbol, target = fields[pointer_at + 1 + 4 * p : pointer_at + 3 + 4 * p]
                if symbol in ("@", "@i"):
                    hypernyms.append(int(target))
            synsets[int(fields[0])] = NounSynset(words, int(fields[1]), hypernyms, gloss, definition_of)
    return synsets


def read_noun_index(wordnet):
    """(lemma, [synset offsets, commonest first]) of index.noun, in file order."""
    rows = []
    with open(os.path.join(wordnet, "index.noun"), "r", encoding="ascii") as f:
        for line in f:
            if line.startswith(" "):
                continue
            fields = line.split()
            pointer_count = int(fields[3])
            first_offset = 4 + pointer_count + 2
            rows.append((fields[0], [int(o) for o in fields[first_offset:]]))
    return rows


def read_tab_table(path, columns, valid, expected):
    """The rows of a hand-written table, each a list of `columns` tab-separated fields;
    blank lines and lines starting with # are skipped. A row with another number of fields,
    or one that valid(fields) refuses, stops the reading at its place in the file."""
    rows = []
    with open(path, "r", encoding="ascii") as f:
        for number, line in enumerate(f, 1):
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.rstrip("\n").split("\t")
            if len(fields) != columns or not valid(fields):
                raise ValueError(f"{path}:{number}: expected {expected}")
            rows.append(fields)
    return rows


def read_abbreviation_table(path):
    """(abbreviation, the WordNet word it stands for) rows; # starts a comment."""
    rows = read_tab_table(path, 2, lambda fields: NAME.match(fields[0]) and fields[1],
                          "abbreviation and word")
    return [(abbreviation, word) for abbreviation, word in rows]


def read_listed_names(scowl, sizes, read_lines):
    """Each capitalised word of SCOWL's name lists -> the step (index into sizes) it
    first appears at."""
    steps = {}
    for name in sorted(os.listdir(scowl)):
        kind, _, size = name.rpartition(".")
        flavour, _, list_kind = kind.partition("-")
        if flavour not in NAME_LISTS or list_kind not in NAME_KINDS:
            continue
        if not size.isdigit() or int(size) not in sizes:
            continue
        step = sizes.index(int(size))
        for word in read_lines(os.path.join(scowl, name)):
            if NAME.match(word) and not word.islower() and steps.get(word, step) >= step:
                steps[word] = step
    return steps


def read_capitalised_words(path, read_lines):
    """The standard word list's words with a capital (Monday, Kleenex, NASA)."""
    return {w for w in read_lines(path) if NAME.match(w) and not w.islower()}


def is_abbreviation(word):
    return len(word) >= 2 and word.isupper()


class Reading:
    """One sense of a name: its written form, what it stands for (an abbreviation's
    expansion, else empty) and its definition."""

    def __init__(self, written, expansion, definition):
        self.written = written
        self.expansion = expansion
        self.definition = definition


class Names:
    """The names and abbreviations WordNet writes with capitals, and the joined
    compounds, with the evidence each has."""

    def __init__(self, wordnet, definition_of, listed, capitalised, sizes):
        self.synsets = read_noun_synsets(wordnet, definition_of)
        self.index = read_noun_index(wordnet)
        self.listed = listed  # SCOWL step of each listed name
        self.capitalised = capitalised  # the standard word list's capitalised words
        # The standard word list holds SCOWL's words up to this size.
        self.capitalised_step = sizes.index(STANDARD_LIST_SIZE)
        self.short_abbreviation_step = sizes.index(SHORT_ABBREVIATION_SIZE)
        self.taxa = self.taxon_offsets()
        self.readings = collections.defaultdict(list)  # written form -> [Reading]
        self.collect_readings()

    def taxon_offsets(self):
        roots = {o for o, s in self.synsets.items() if TAXON_WORD in s.words}
        known = {}

        def descends(offset, seen):
            if offset in known:
                return known[offset]
            if offset in roots:
                return True
            if offset in seen:
                return False
            seen.add(offset)
            result = any(descends(h, seen) for h in self.synsets[offset].hypernyms)
            known[offset] = result
            return result

        return {o for o in self.synsets if descends(o, set())}

    def step(self, written):
        """The SCOWL step of a name's list, None when no word list holds it."""
        if written in self.listed:
            return self.listed[written]
        return self.capitalised_step if written in self.capitalised else None

    def supported(self, written):
        """A word list writes it so."""
        return written in self.listed or written in self.capitalised

    def entered_form(self, written):
        """How the entry writes a name WordNet writes `written`, or None."""
        if NAME.match(written):
            return written
        joined = NAME_JOINERS.sub("", written)
        if NAME.match(joined) and self.supported(joined):
            return joined
        return None

    def admits(self, form):
        """Names of three letters and more that look like words (not Mrs, Ltd: no
        vowel); abbreviations a word list holds, of two letters only
        those of the commonest lists (PC, IQ, TV; not the postal codes WA and WI)."""
        if len(form) < 2 or form.islower():
            return False
        if is_abbreviation(form):
            step = self.step(form)
            return step is not None and (len(form) > 2 or step <= self.short_abbreviation_step)
        if not form[1:].islower() and not self.supported(form):
            return False  # capitals inside, as units and codes have (MiB, DoD, IgA)
        return len(form) > 2 and bool(LOOKS_LIKE_A_NAME.search(form))

    def collect_readings(self):
        for lemma, offsets in self.index:
            for offset in offsets:
                if offset in self.taxa:
                    continue
                synset = self.synsets[offset]
                for written in synset.words:
                    if written.lower() != lemma or written == lemma:
                        continue
                    form = self.entered_form(written)
                    if form is None or not self.admits(form):
                        continue
                    if not self.supported(form) and self.better_known_name(synset, written):
                        continue  # Noreg and Norge: other names of Norway, which enters
                    if any(r.definition == synset.definition for r in self.readings[form]):
                        continue
                    expansion = expansion_of(form, synset.words) if is_abbreviation(form) else ""
                    self.readings[form].append(Reading(form, expansion, synset.definition))

    def better_known_name(self, synset, written):
        """True when another word of the synset is a name a word list holds."""
        for other in synset.words:
            form = self.entered_form(other)
            if other != written and form and self.supported(form) and self.admits(form):
                return True
        return False

    def add_table_abbreviations(self, rows):
        """Abbreviations of the table borrow the first gloss of the noun they stand for."""
        offsets = dict(self.index)
        for abbreviation, lemma in rows:
            if abbreviation in self.readings:
                continue
            if lemma not in offsets:
                raise ValueError(f"abbreviation {abbreviation}: WordNet has no noun '{lemma}'")
            definition = self.synsets[offsets[lemma][0]].definition
            self.readings[abbreviation].append(
                Reading(abbreviation, lemma.replace("_", " "), definition))

    def add_listed_abbreviations(self, largest_step):
        """Abbreviations of three letters and more that SCOWL's lists hold up to
        `largest_step` and WordNet lacks (NBA, RSVP): entries without a meaning, as
        other words no source explains."""
        for written, step in sorted(self.listed.items()):
            if step <= largest_step and len(written) > 2 and is_abbreviation(written):
                if written not in self.readings:
                    self.readings[written].append(Reading(written, "", ""))

    def compounds(self, is_common, is_everyday, is_commonest):
        """joined word -> (the collocation as written, its definitions) for every
        two-word noun collocation of everyday parts, or of common parts one of which
        is among the commonest."""
        found = {}
        for lemma, offsets in self.index:
            parts = lemma.split("_")
            if len(parts) != 2 or not all(LOWER_WORD.match(p) for p in parts):
                continue
            joined = "".join(parts)
            if len(joined) > MAX_COMPOUND_LENGTH or not all(is_common(p) for p in parts):
                continue
            if not all(is_everyday(p) for p in parts) and not any(is_commonest(p) for p in parts):
                continue
            senses = [self.synsets[o] for o in offsets
                      if o not in self.taxa and lemma in self.synsets[o].words]
            definitions = [s.definition for s in senses if s.definition]
            if not senses or senses[0].lexfile not in PICTURED_LEXFILES:
                continue
            if definitions and joined not in found:
                found[joined] = (" ".join(parts), definitions)
        return found


def expansion_of(abbreviation, words):
    """What an abbreviation stands for: the synset's first word of several letters
    that is no other abbreviation (deoxyribonucleic acid for DNA)."""
    for word in words:
        if word.lower() == abbreviation.lower() or is_abbreviation(NAME_JOINERS.sub("", word)):
            continue
        if len(word) > len(abbreviation):
            return word.replace("_", " ")
    return ""
