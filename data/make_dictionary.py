#!/usr/bin/env python3
"""Writes Wordkite's dictionary text from WordNet and English word lists.

Output: one line per word, "word*meaning", ordered by the byte length of the
word (shortest first) and, within one length, from the likeliest answer of a
picture game to the least likely (see PictureOrder and picture_order.py). Words are letters a-z and A-Z only, at least two
letters long, so every one of them can be spelled from the letter tiles, and no
two entries differ only in the case of their letters.

Words come from five sources:
  * WordNet base forms of every part of speech that have at least one
    lower-case sense (proper names and acronyms alone do not make a word),
    compounds included where the word list writes them as one word (babysit);
  * their inflected forms: WordNet's exception lists (taken as they stand) and
    the regular suffix rules that WordNet's morphy undoes, run forwards here,
    each regular form kept only when a word list knows it;
  * every word of SCOWL's lists up to size 70 and of the standard word list
    (wamerican), leaving out what SCOWL lists only as an abbreviation or a
    roman numeral;
  * a small hand-written table of the function words WordNet leaves out
    (the, of, their, would), and one of short spoken words (eh, ha, ta);
  * names, abbreviations and joined compounds (Norway, NASA, icecube), written
    as WordNet writes them: see names.py. A name whose letters are also an
    everyday word (March, Turkey) adds its gloss to that word's entry instead.

Left out as noise: two-letter entries no source gives a meaning (letter
names such as es and ls, symbols such as ln and mb, foreign words such as ja)
and roman numerals that are no word of their own (lx, which WordNet knows only
as a numeral and as the symbol of the lux).

A meaning names the parts of speech with their first one or two glosses, a noun
a picture shows first, and within a part the sense a picture shows first where
the tagged counts do not decide (see sense_order); an inflected form says what
it is a form of and carries its base's first gloss.
A word that is both gets both. A word WordNet lacks borrows the first gloss of
the WordNet word it is regularly derived from ("from thunderous: adj. ...")
and otherwise has an empty meaning. Meanings stay within MAX_MEANING bytes.
"""

import argparse
import collections
import os
import re
import sys

import names as name_sources
import picture_order

MAX_MEANING = 200
# Names and compounds give their first gloss whole, but no second one: they are many,
# and every byte of the dictionary is read (beside the window, after its first paint).
ADDED_GLOSSES = 1
MIN_WORD_LENGTH = 2
GLOSSES_PER_PART = 2
SHORTEST_GLOSS_SHARE = 24
OWN_WORD_ADVANTAGE = 4
FUNCTION_WORD_WEIGHT = 10**9

# WordNet's file names, our part-of-speech keys and the labels a player reads.
PARTS = [("noun", "n"), ("verb", "v"), ("adj", "a"), ("adv", "r")]
LABELS = {"n": "n.", "v": "v.", "a": "adj.", "r": "adv."}
# Sense-key synset types; 5 is an adjective satellite.
SENSE_TYPES = {"1": "n", "2": "v", "3": "a", "4": "r", "5": "a"}

WORD = re.compile(r"^[a-z]+$")
ROMAN_NUMERAL = re.compile(r"^[ivxlcdm]+$")
# A numeral written by the usual rules (xi, lx, mix; not dim or civic).
WELL_FORMED_NUMERAL = re.compile(r"^(?=.)m{0,3}(cm|cd|d?c{0,3})(xc|xl|l?x{0,3})(ix|iv|v?i{0,3})$")
ADJECTIVE_MARKER = re.compile(r"\([a-z]+\)$")  # fast(a), galore(ip)
CONTROL_TO_SPACE = {c: " " for c in list(range(32)) + list(range(127, 256))}
VOWELS = set("aeiou")
SIBILANT_ENDINGS = ("s", "x", "z", "ch", "sh")

# Slots group the forms that compete for one grammatical role.
PLURAL, THIRD, PAST, PARTICIPLE, PRESENT, ING, COMPARATIVE, SUPERLATIVE = range(8)
NOTES = {
    PLURAL: "plural of",
    THIRD: "3rd person singular of",
    PAST: "past tense of",
    PARTICIPLE: "past participle of",
    PRESENT: "present tense of",
    ING: "present participle of",
    COMPARATIVE: "comparative of",
    SUPERLATIVE: "superlative of",
}
# Past tense and past participle compete for the same regular -ed form.
COMPETING_SLOT = {PARTICIPLE: PAST}

# The forms of "be" follow no pattern the exception list could show.
BE_FORMS = {
    "am": PRESENT,
    "are": PRESENT,
    "is": THIRD,
    "was": PAST,
    "were": PAST,
    "been": PARTICIPLE,
}


# ---------------------------------------------------------------- reading ---


def read_lines(path):
    """The stripped lines of a word list; bytes that are no UTF-8 become U+FFFD, so
    no word holding them is a word of letters."""
    with open(path, "rb") as f:
        return [raw.strip() for raw in f.read().decode("utf-8", "replace").split("\n")]


def read_word_list(path):
    """The lower-case, letters-only words of the word list."""
    return {line for line in read_lines(path) if WORD.match(line)}


def joined(lemma):
    """A compound as one word: baby-sit -> babysit, arch_enemy -> archenemy."""
    return lemma.replace("-", "").replace("_", "")


def read_index(wordnet, name, tagged=None):
    """Maps each lemma to its synset offsets, most frequent first; counts each
    lemma's senses seen in the tagged corpus into tagged[lemma] when given."""
    senses = {}
    with open(os.path.join(wordnet, "index." + name), "r", encoding="ascii") as f:
        for line in f:
            if line.startswith(" "):
                continue  # licence header
            fields = line.split()
            lemma = fields[0]
            pointer_count = int(fields[3])
            sense_count = int(fields[2])
            first_offset = 4 + pointer_count + 2
            senses[lemma] = [int(o) for o in fields[first_offset : first_offset + sense_count]]
            if tagged is not None:
                tagged[joined(lemma)] += int(fields[first_offset - 1])
    return senses


class DataFile:
    """One data.* file, read whole; synsets are found by their byte offset."""

    def __init__(self, wordnet, name):
        with open(os.path.join(wordnet, "data." + name), "rb") as f:
            self.text = f.read().decode("ascii")

    def line(self, offset):
        return self.text[offset : self.text.index("\n", offset)]

    def pointer_list(self, offset):
        """(symbol, target offset) of each of the synset's pointers."""
        fields = self.line(offset).partition(" | ")[0].split(" ")
        count = int(fields[3], 16)
        start = 5 + 2 * count
        return [(fields[start + 4 * i], int(fields[start + 4 * i + 1]))
                for i in range(int(fields[4 + 2 * count]))]

    def pointers(self, offset):
        """The symbols of the synset's pointers to other synsets and words."""
        return [symbol for symbol, _ in self.pointer_list(offset)]

    def hypernyms(self, offset):
        return [target for symbol, target in self.pointer_list(offset) if symbol in ("@", "@i")]

    def depth(self, offset):
        """Steps up to the top of the hierarchy by the first hypernym."""
        if not hasattr(self, "depths"):
            self.depths = {}
        steps, seen = 0, set()
        path = []
        while offset not in self.depths:
            parents = self.hypernyms(offset)
            if not parents or offset in seen:
                self.depths[offset] = 0
                break
            seen.add(offset)
            path.append(offset)
            offset = parents[0]
        depth = self.depths[offset]
        for node in reversed(path):
            depth += 1
            self.depths[node] = depth
        return self.depths[path[0]] if path else depth

    def lexfile(self, offset):
        """The number of the synset's lexicographer file (noun.artifact is 6)."""
        return int(self.text[offset + 9 : offset + 11])

    def words(self, offset):
        """The synset's words as written, with their case."""
        count = int(self.text[offset : offset + 16].split(" ")[3], 16)  # "00001740 03 n 01 "
        fields = self.line(offset).split(" ", 4 + 2 * count)
        return [ADJECTIVE_MARKER.sub("", fields[4 + 2 * i]) for i in range(count)]

    def definition(self, offset):
        return definition_of(self.line(offset).partition(" | ")[2])


def definition_of(gloss):
    """The first definition of a gloss, without its quoted examples."""
    text = gloss.translate(CONTROL_TO_SPACE)
    quote = text.find('"')
    if quote >= 0:
        text = text[:quote]
    text = text.split("; ")[0]
    return " ".join(text.split()).strip(" ;:,")


def read_exceptions(wordnet, name):
    """(form, [bases]) pairs of one exception list, in file order."""
    pairs = []
    with open(os.path.join(wordnet, name + ".exc"), "r", encoding="ascii") as f:
        for line in f:
            fields = line.split()
            if len(fields) >= 2:
                pairs.append((fields[0], fields[1:]))
    return pairs


def read_function_words(path):
    """(word, label, meaning) rows of the hand-written table; # starts a comment."""
    rows = name_sources.read_tab_table(
        path, 3, lambda fields: WORD.match(fields[0]) and fields[2],
        "word, label and meaning")
    return [(word, label, " ".join(meaning.translate(CONTROL_TO_SPACE).split()))
            for word, label, meaning in rows]


def read_frequencies(wordnet):
    """How often the tagged corpus saw each (lemma, part of speech), and each of its senses
    ((lemma, part of speech, sense number) -> count; senses numbered from 1 in the index
    files' order)."""
    counts = collections.Counter()
    sense_counts = collections.Counter()
    path = os.path.join(wordnet, "cntlist.rev")
    if not os.path.exists(path):
        return counts, sense_counts
    with open(path, "r", encoding="ascii") as f:
        for line in f:
            fields = line.split()
            if len(fields) != 3:
                continue
            lemma, _, rest = fields[0].partition("%")
            lemma = joined(lemma)
            pos = SENSE_TYPES.get(rest[:1])
            if pos and WORD.match(lemma):
                counts[lemma, pos] += int(fields[2])
                sense_counts[lemma, pos, int(fields[1])] += int(fields[2])
    return counts, sense_counts


# ------------------------------------------------------------------ SCOWL ---

# SCOWL sorts words into lists by size: size 10 holds the commonest words, each
# larger size adds rarer ones. Words up to SHIPPED_SIZE are all kept.
SCOWL_SIZES = (10, 20, 35, 40, 50, 55, 60, 70, 80, 95)
SHIPPED_SIZE = 70
MAIN_LISTS = ("english-words", "american-words")
# Other spellings (British, variants) and jargon read as a little rarer than
# the main list's words of the same size.
VARIANT_STEPS = 2


class WordLevels:
    """The step (index into SCOWL_SIZES) at which each word first appears."""

    def __init__(self, folder):
        self.main = {}
        self.variant = {}
        self.not_words = set()  # abbreviations and roman numerals
        for name in sorted(os.listdir(folder)):
            kind, _, size = name.rpartition(".")
            if not size.isdigit() or int(size) not in SCOWL_SIZES:
                continue
            if kind.endswith("-abbreviations") or kind == "special-roman-numerals":
                self.not_words |= read_word_list(os.path.join(folder, name))
                continue
            if kind in MAIN_LISTS:
                steps = self.main
            elif kind.endswith("-words") or kind.startswith("special-"):
                steps = self.variant
            else:
                continue  # proper names, capitalised words, contractions
            step = SCOWL_SIZES.index(int(size))
            for word in read_word_list(os.path.join(folder, name)):
                if steps.get(word, step) >= step:
                    steps[word] = step
        if not self.main:
            raise ValueError(f"{folder}: no SCOWL word lists")

    def step(self, word):
        """None for a word no list holds."""
        if word in self.main:
            return self.main[word]
        if word in self.variant:
            return self.variant[word] + VARIANT_STEPS
        return None

    def within(self, word, size):
        """The main lists hold the word at this size or a smaller one."""
        return self.main.get(word, len(SCOWL_SIZES)) <= SCOWL_SIZES.index(size)

    def shipped(self):
        last = SCOWL_SIZES.index(SHIPPED_SIZE)
        return {w for w, step in self.main.items() if step <= last}

    def is_word(self, word):
        """False for an abbreviation or a numeral (kg, xiv) that no list up to the
        shipped size holds as a word as well."""
        last = SCOWL_SIZES.index(SHIPPED_SIZE)
        listed = self.main.get(word, last + 1) <= last or self.variant.get(word, last + 1) <= last
        return listed or word not in self.not_words


# ---------------------------------------------------------------- lexicon ---


class Lexicon:
    """Base forms with their glosses, per part of speech."""

    def __init__(self, wordnet, words):
        self.glosses = {}  # (word, pos) -> [definition, ...]
        # Glosses of words that are no entries by themselves (hmm, nth, ii): used
        # only when a word list holds the word.
        self.shunned = {}
        self.frequency, self.sense_frequency = read_frequencies(wordnet)
        # (word, pos) -> [Sense] in WordNet's order: what the word can show.
        self.senses = {}
        self.tagged_senses = collections.Counter()  # word -> senses seen in the corpus
        # Words that head a synset of their own (mi the note) rather than only
        # stand in another word's (mi beside mile).
        self.heads = set()
        # word -> how many of WordNet's collocations hold it (ice: ice cube, dry ice ...)
        self.collocations = collections.Counter()
        self.heads_of_collocations = collections.Counter()  # tree: apple tree, fir tree
        for name, pos in PARTS:
            data = DataFile(wordnet, name)
            index = read_index(wordnet, name, self.tagged_senses)
            for lemma in index:
                for part in set(re.split(r"[_-]", lemma)) if ("_" in lemma or "-" in lemma) else ():
                    self.collocations[part] += 1
                if "_" in lemma:
                    self.heads_of_collocations[lemma.rsplit("_", 1)[1]] += 1
            for lemma, offsets in index.items():
                if WORD.match(lemma):
                    self.add(lemma, lemma, pos, offsets, data)
            # Compounds the word list writes as one word (babysit, archenemy).
            for lemma, offsets in index.items():
                word = joined(lemma)
                if word != lemma and word in words and WORD.match(word):
                    self.add(word, lemma, pos, offsets, data)

    def add(self, word, lemma, pos, offsets, data):
        if (word, pos) in self.glosses or (word, pos) in self.shunned:
            return
        senses = [Sense(lemma in data.words(offset), data.lexfile(offset),
                        self.sense_frequency.get((joined(lemma), pos, number), 0), offset,
                        data.pointers(offset), data.depth(offset) if pos == "n" else 0)
                  for number, offset in enumerate(offsets, 1)]
        glosses = common_sense_glosses(senses, data)
        if not glosses:
            return
        if any(data.words(o)[0] == lemma for o in offsets):
            self.heads.add(word)
        self.senses[word, pos] = senses
        if not looks_like_word(word) or only_numerals(word, offsets, data):
            self.shunned[word, pos] = glosses
        else:
            self.glosses[word, pos] = glosses

    def has(self, lemma, pos):
        return (lemma, pos) in self.glosses

    def weight(self, lemma, pos):
        return self.frequency.get((lemma, pos), 0)

    def count(self, word):
        """How often the corpus tagged the word in any part of speech."""
        return sum(self.frequency.get((word, pos), 0) for _, pos in PARTS)

    def words(self):
        return {word for word, _ in self.glosses} | {word for word, _ in self.shunned}

    def shows_a_picture(self, word, pos):
        """The first sense a meaning gives of the word in this part of speech is of a thing
        a picture shows."""
        senses = self.senses.get((word, pos))
        return bool(senses) and sense_order(senses)[0].pictured

    def parts_of(self, word):
        return [pos for _, pos in PARTS if (word, pos) in self.glosses]


def looks_like_word(lemma):
    """Single letters and vowel-less abbreviations (cm, kg, hr, yr) are no
    words a player is asked for; a y after the first letter counts as a
    vowel (by, gym, rhythm)."""
    return len(lemma) >= MIN_WORD_LENGTH and bool(re.search(r"[aeiou]|.y", lemma))


def only_numerals(lemma, offsets, data):
    """Roman numerals (ii, ix, xc) whose every sense is a number."""
    if not ROMAN_NUMERAL.match(lemma):
        return False
    return all(any(w.isdigit() for w in data.words(o)) for o in offsets)


class Sense:
    """One sense of a lemma: whether it is a lower-case one (not only a name or an
    acronym), its lexicographer file, how often the tagged corpus saw it, its synset."""

    __slots__ = ("common", "lexfile", "count", "offset", "hyponyms", "parts", "links", "depth")

    def __init__(self, common, lexfile, count, offset, pointers=(), depth=0):
        self.common = common
        self.lexfile = lexfile
        self.count = count
        self.offset = offset
        self.hyponyms = sum(1 for p in pointers if p in ("~", "~i"))
        self.parts = sum(1 for p in pointers if p in ("%p", "%m", "%s"))
        self.links = len(pointers)
        self.depth = depth

    @property
    def pictured(self):
        return self.lexfile in PICTURED_LEXFILES


# Lexicographer files of senses a picture shows: noun.animal, noun.artifact, noun.body,
# noun.food, noun.object, noun.person, noun.plant and noun.substance.
PICTURED_LEXFILES = name_sources.PICTURED_LEXFILES
# Tagged counts below this are no evidence of which sense is the usual one: kale was
# tagged once as money, never as the cabbage.
DECIDING_COUNT = 2


def deciding_count(sense):
    return sense.count if sense.count >= DECIDING_COUNT else 0


def sense_order(senses):
    """The senses as a meaning lists them: lower-case ones first; then WordNet's order
    where its tagged counts decide it; where they do not, the senses a picture shows
    (kite the toy before the altered check), and otherwise WordNet's order."""
    return sorted(senses, key=lambda s: (not s.common, -deciding_count(s), not s.pictured))


def common_sense_glosses(senses, data):
    """Definitions of a lemma in sense order; none if it has no lower-case sense (a name
    or an acronym only)."""
    if not any(s.common for s in senses):
        return []
    glosses = []
    for sense in sense_order(senses):
        definition = data.definition(sense.offset)
        if definition and definition not in glosses:
            glosses.append(definition)
            if len(glosses) == GLOSSES_PER_PART:
                break
    return glosses


# ------------------------------------------------------------ inflections ---


def ends_consonant_y(word):
    return len(word) >= 2 and word[-1] == "y" and word[-2] not in VOWELS


def doubles_final_consonant(word):
    """Consonant-vowel-consonant endings double before -ed/-ing/-er (hop,
    hopped); w, x and y never double. The word list decides which words do."""
    if len(word) < 3 or word[-1] in VOWELS or word[-1] in "wxy" or word[-2] not in VOWELS:
        return False
    return word[-3] not in VOWELS or word[-4:-2] == "qu"


def plural_forms(noun):
    if noun.endswith(SIBILANT_ENDINGS):
        return [noun + "es"]
    if ends_consonant_y(noun):
        return [noun[:-1] + "ies"]
    forms = [noun + "s"]
    if noun.endswith("man"):
        forms.append(noun[:-3] + "men")
    if noun.endswith("f"):
        forms.append(noun[:-1] + "ves")
    if noun.endswith("fe"):
        forms.append(noun[:-2] + "ves")
    return forms


def third_person_forms(verb):
    if verb.endswith(SIBILANT_ENDINGS):
        return [verb + "es"]
    if ends_consonant_y(verb):
        return [verb[:-1] + "ies"]
    if verb.endswith("o"):
        return [verb + "es", verb + "s"]
    return [verb + "s"]


def suffixed_forms(word, suffix):
    """word + a suffix starting with a vowel: -ed, -ing, -er, -est."""
    if word.endswith("e"):
        if suffix == "ing":
            stem = word[:-2] + "y" if word.endswith("ie") else word[:-1]
            return [stem + "ing", word + "ing"]
        return [word + suffix[1:]]
    if ends_consonant_y(word) and suffix != "ing":
        forms = [word[:-1] + "i" + suffix]
        if suffix != "ed":
            forms.append(word + suffix)  # shyer, spryest
        return forms
    forms = [word + suffix]
    if doubles_final_consonant(word):
        forms.append(word + word[-1] + suffix)
    if word.endswith("c"):
        forms.append(word + "k" + suffix)
    return forms


REGULAR_RULES = {
    "n": [(PLURAL, plural_forms)],
    "v": [
        (THIRD, third_person_forms),
        (PAST, lambda w: suffixed_forms(w, "ed")),
        (ING, lambda w: suffixed_forms(w, "ing")),
    ],
    "a": [
        (COMPARATIVE, lambda w: suffixed_forms(w, "er")),
        (SUPERLATIVE, lambda w: suffixed_forms(w, "est")),
    ],
}


def verb_exception_slots(pairs):
    """Which role each irregular verb form plays: -ing and -s forms are plain;
    of several past forms the one in -n/-ne (not -an: began) or the -u- twin of
    an -a- form (sung beside sang) is the participle; a lone form is a
    participle only when it ends in -en, -wn or -rn (eaten, shown, worn)."""
    past_forms = collections.defaultdict(list)
    for form, bases in pairs:
        for base in bases:
            if form != base and form not in BE_FORMS and not form.endswith(("ing", "s")):
                past_forms[base].append(form)
    slots = {}
    for form, bases in pairs:
        for base in bases:
            if form in BE_FORMS and base == "be":
                slots[form, base] = BE_FORMS[form]
            elif form.endswith("ing"):
                slots[form, base] = ING
            elif form.endswith("s"):
                slots[form, base] = THIRD
            else:
                siblings = past_forms[base]
                slots[form, base] = PARTICIPLE if is_participle(form, siblings) else PAST
    return slots


def is_participle(form, siblings):
    if len(siblings) < 2:
        return form.endswith(("en", "wn", "rn"))
    if (form.endswith("n") or form.endswith("ne")) and not form.endswith("an"):
        return True
    return any(a_to_u_twin(other, form) for other in siblings)


def a_to_u_twin(past, participle):
    if len(past) != len(participle):
        return False
    diffs = [(p, q) for p, q in zip(past, participle) if p != q]
    return diffs == [("a", "u")]


def comparison_slot(form):
    return SUPERLATIVE if form.endswith("st") else COMPARATIVE


class Inflections:
    """Collects (form, slot, base, pos) facts from both sources."""

    def __init__(self, lexicon, words, wordnet):
        self.lexicon = lexicon
        self.words = words
        self.facts = []  # (form, slot, base, pos)
        self.blocked = set()  # (form, pos): the exception list says it is no inflection
        self.exception_facts = []
        self.read_exception_lists(wordnet)
        self.derive_regular_forms()

    def read_exception_lists(self, wordnet):
        for name, pos in PARTS:
            pairs = read_exceptions(wordnet, name)
            verb_slots = verb_exception_slots(pairs) if pos == "v" else {}
            for form, bases in pairs:
                if form in bases:
                    self.blocked.add((form, pos))
                # A compound's forms count when the word list writes them as one word.
                word = joined(form)
                if not WORD.match(word) or (word != form and word not in self.words):
                    continue
                for base in bases:
                    stem = joined(base)
                    if word == stem or not self.lexicon.has(stem, pos):
                        continue
                    if pos == "n":
                        slot = PLURAL
                    elif pos == "v":
                        slot = verb_slots[form, base]
                    else:
                        slot = comparison_slot(form)
                    self.exception_facts.append((word, slot, stem, pos))

    def derive_regular_forms(self):
        claims = collections.defaultdict(list)  # (form, slot, pos) -> bases
        forms_of = collections.defaultdict(set)  # (base, slot, pos) -> forms
        for form, slot, base, pos in self.exception_facts:
            forms_of[base, COMPETING_SLOT.get(slot, slot), pos].add(form)
        for (base, pos) in sorted(self.lexicon.glosses):
            for slot, rule in REGULAR_RULES.get(pos, []):
                for form in rule(base):
                    if form != base and form in self.words and (form, pos) not in self.blocked:
                        claims[form, slot, pos].append(base)
                        forms_of[base, slot, pos].add(form)
        regular = []
        for (form, slot, pos), bases in claims.items():
            for base in resolve_claims(form, slot, pos, bases, forms_of):
                regular.append((form, slot, base, pos))
        exceptions = set(self.exception_facts)
        self.facts = self.exception_facts + [f for f in regular if f not in exceptions]


def resolve_claims(form, slot, pos, bases, forms_of):
    """A form several bases could make belongs to those without another form
    for that role (singed is singe's, since sing makes sang), then to those
    that made it the most usual way (hoped is hope's, not hop's; singing is
    sing's, not singe's)."""
    if len(bases) > 1:
        bases = [b for b in bases if forms_of[b, slot, pos] == {form}] or bases
    if len(bases) > 1:
        best = min(claim_rank(b, form) for b in bases)
        bases = [b for b in bases if claim_rank(b, form) == best]
    return bases


def claim_rank(base, form):
    """0 for the usual way, 1 for -e dropped before -ing, 2 for a final
    consonant left single where it normally doubles."""
    if doubles_final_consonant(base) and form[len(base)] != base[-1]:
        return 2
    if base.endswith("e") and form == base[:-1] + "ing":
        return 1
    return 0


# --------------------------------------------------------------- meanings ---


class Part:
    """One piece of a meaning: an optional note, a part of speech, glosses."""

    def __init__(self, note, label, glosses, weight, rank, pictured=False):
        self.note = note
        self.rank = rank
        self.pictured = pictured  # its first gloss is of a thing a picture shows
        self.prefix = (note + ": " if note else "") + label
        self.glosses = glosses
        self.weight = weight

    def text(self, glosses):
        return self.prefix + " " + "; ".join(glosses)


def compose_meaning(parts, limit=MAX_MEANING):
    """Joins the parts, each with its first gloss; adds second glosses while
    they fit; shortens glosses evenly when even first glosses do not fit."""
    chosen = [[p.glosses[0]] for p in parts]
    if len(join_parts(parts, chosen)) <= limit:
        for part, glosses in zip(parts, chosen):
            for extra in part.glosses[1:]:
                glosses.append(extra)
                if len(join_parts(parts, chosen)) > limit:
                    glosses.pop()
        return join_parts(parts, chosen)
    while len(parts) > 1 and fixed_cost(parts) + SHORTEST_GLOSS_SHARE * len(parts) > limit:
        parts = parts[:-1]
    firsts = [p.glosses[0] for p in parts]
    shares = fair_shares([len(g) for g in firsts], limit - fixed_cost(parts))
    shortened = [[shorten(g, n)] for g, n in zip(firsts, shares)]
    return join_parts(parts, shortened)


def join_parts(parts, chosen):
    return "; ".join(p.text(g) for p, g in zip(parts, chosen))


def fixed_cost(parts):
    return sum(len(p.prefix) + 1 for p in parts) + 2 * (len(parts) - 1)


def fair_shares(lengths, budget):
    """Water-filling: short glosses keep their length, long ones share the rest."""
    shares = [0] * len(lengths)
    pending = sorted(range(len(lengths)), key=lambda i: (lengths[i], i))
    while pending:
        share = budget // len(pending)
        i = pending[0]
        if lengths[i] <= share:
            shares[i] = lengths[i]
            budget -= lengths[i]
            pending.pop(0)
            continue
        for j in pending:
            shares[j] = share
        break
    return shares


def shorten(text, size):
    if len(text) <= size:
        return text
    cut = text[: max(size - 3, 1)]
    space = cut.rfind(" ")
    if space > len(cut) // 2:
        cut = cut[:space]
    return cut.rstrip(" ,;:(-") + "..."


# ------------------------------------------------------------ derivations ---

# Plain derivations whose spelling rule is regular: the suffix, the parts of
# speech its base may have in WordNet (likeliest first), and the part of speech
# it makes.
SUFFIXES = [
    ("ly", "a", "r"),
    ("ness", "a", "n"),
    ("able", "v", "a"),
    ("ible", "v", "a"),
    ("ment", "v", "n"),
    ("ation", "v", "n"),
    ("er", "v", "n"),
    ("less", "n", "a"),
    ("ful", "n", "a"),
    ("ish", "an", "a"),
    ("ism", "an", "n"),
    ("ist", "n", "n"),
    ("ity", "a", "n"),
    ("ize", "an", "v"),
    ("ic", "n", "a"),
    ("al", "n", "a"),
    ("y", "nv", "a"),
]
# Prefixes that keep their base's part of speech.
PREFIXES = ("un", "re", "non", "mis", "dis", "over", "under", "out", "pre", "anti", "semi",
            "super", "multi", "inter", "sub")
MIN_BASE_LENGTH = 3


def suffix_stems(word, suffix):
    """The bases regular spelling turns into word with the suffix, likeliest first:
    thunderous+ly, gentle+ly, happy+ly, full+ly, basic+ally, bake+er, run+er."""
    stem = word[: -len(suffix)]
    stems = [stem, stem + "e"]
    if stem.endswith("i"):
        stems.append(stem[:-1] + "y")
    if len(stem) >= 2 and stem[-1] == stem[-2] and stem[-1] not in VOWELS:
        stems.append(stem[:-1])
    if suffix in ("ic", "ist", "ism") and not stem.endswith("y"):
        stems.append(stem + "y")  # theurgy, biology
    if suffix == "ly":
        stems += [stem + "le", stem + "l"]
        if stem.endswith("ical"):
            stems.append(stem[:-2])
    return [s for s in stems if len(s) >= MIN_BASE_LENGTH]


class Derivations:
    """Meanings for words WordNet lacks, borrowed from the WordNet word they are
    regularly made from: a derivation (thunderously from thunderous) or an
    inflection of one (downloaders from downloader from download)."""

    def __init__(self, lexicon, pending):
        self.lexicon = lexicon
        self.meanings = {}
        self.base = {}  # word -> the word it is made from
        derived_pos = {}
        prefixed = set()
        for word in sorted(pending):
            found = self.derive(word)
            if found:
                base, pos, made = found
                gloss = lexicon.glosses[base, pos][:1]
                self.meanings[word] = compose_meaning([Part("from " + base, LABELS[pos], gloss, 0, 0)])
                self.base[word] = base
                derived_pos[word] = (made, base, pos)
                if word.endswith(base):
                    prefixed.add(word)
        # outarguing is a form of outargue rather than out- before the noun arguing.
        for word, (made, base, pos) in sorted(derived_pos.items()):
            for slot, rule in REGULAR_RULES.get(made, []):
                for form in rule(word):
                    if form in pending and (form not in self.meanings or form in prefixed):
                        prefixed.discard(form)
                        note = f"{NOTES[slot]} {word}, from {base}"
                        gloss = lexicon.glosses[base, pos][:1]
                        self.meanings[form] = compose_meaning([Part(note, LABELS[pos], gloss, 0, 0)])
                        self.base[form] = word

    def derive(self, word):
        """(base, base's part of speech, part of speech made) or None."""
        for suffix, base_parts, made in SUFFIXES:
            # -ery makes nouns of its own (beanery, martyry), not -y adjectives.
            if word.endswith(suffix) and not (suffix == "y" and word.endswith("ery")):
                for stem in suffix_stems(word, suffix):
                    for pos in base_parts:
                        if self.lexicon.has(stem, pos):
                            return stem, pos, made
        for prefix in PREFIXES:
            rest = word[len(prefix) :]
            if word.startswith(prefix) and len(rest) >= MIN_BASE_LENGTH:
                parts = self.lexicon.parts_of(rest)
                if parts:
                    pos = max(parts, key=lambda p: self.lexicon.weight(rest, p))
                    return rest, pos, pos
        return None


# ----------------------------------------------------------------- entries ---


def build_entries(lexicon, inflections, function_words, required):
    """word -> meaning for every word long enough to ask for, and the
    derivations that lent a meaning to words WordNet lacks."""
    order = {pos: i for i, (_, pos) in enumerate(PARTS)}
    parts = collections.defaultdict(list)
    for word, label, meaning in function_words:
        parts[word].append(Part("", label, [meaning], FUNCTION_WORD_WEIGHT, -1))
    for (lemma, pos), glosses in lexicon.glosses.items():
        weight = lexicon.weight(lemma, pos)
        pictured = lexicon.shows_a_picture(lemma, pos)
        parts[lemma].append(Part("", LABELS[pos], glosses, weight, order[pos], pictured))
    for (lemma, pos), glosses in sorted(lexicon.shunned.items()):
        if lemma in required:
            weight = lexicon.weight(lemma, pos)
            pictured = lexicon.shows_a_picture(lemma, pos)
            parts[lemma].append(Part("", LABELS[pos], glosses, weight, order[pos], pictured))
    notes = set()
    for form, slot, base, pos in inflections.facts:
        note = NOTES[slot] + " " + base
        if (form, note, pos) in notes or says_already(lexicon, form, pos, NOTES[slot], base):
            continue
        notes.add((form, note, pos))
        # A form that is a word of its own in the same part of speech reads
        # first as that word (outer) unless its base is far more common (saw).
        weight = lexicon.weight(base, pos)
        if lexicon.has(form, pos):
            weight /= OWN_WORD_ADVANTAGE
        gloss = lexicon.glosses[base, pos][:1]
        pictured = lexicon.shows_a_picture(base, pos)
        parts[form].append(Part(note, LABELS[pos], gloss, weight, order[pos], pictured))
    entries = {}
    for word, word_parts in parts.items():
        if len(word) >= MIN_WORD_LENGTH:
            # A thing a picture shows first, as a picture game asks for it (bat the animal
            # before the verb; saw the tool before the past of see); then the most common
            # reading.
            word_parts.sort(key=lambda p: (not p.pictured, -p.weight, bool(p.note), p.rank,
                                           p.prefix))
            entries[word] = compose_meaning(word_parts)
    pending = {w for w in required if w not in entries and len(w) >= MIN_WORD_LENGTH}
    derivations = Derivations(lexicon, pending)
    for word in pending:
        entries[word] = derivations.meanings.get(word, "")
    return entries, derivations


def leave_out_noise(entries, lexicon):
    """Drops two-letter entries without a meaning and numerals that head no
    synset of their own; a longer word stays even without a meaning."""
    return {
        word: meaning
        for word, meaning in entries.items()
        if not (len(word) == 2 and not meaning)
        and not (WELL_FORMED_NUMERAL.match(word) and word not in lexicon.heads)
    }


def name_parts(readings):
    """A name's meaning: its first gloss; an abbreviation's, under each thing it stands for."""
    by_note = {}
    for reading in readings:
        glosses = by_note.setdefault(reading.expansion, [])
        if reading.definition and len(glosses) < ADDED_GLOSSES:
            glosses.append(reading.definition)
    return [Part(note, LABELS["n"], glosses, 0, 0) for note, glosses in by_note.items() if glosses]


def with_name_reading(meaning, written, reading):
    """An everyday word's meaning with the first reading of the name of the same
    letters added (march: ...; March: n. the month following February), where the
    meaning does not say it already and room is left for a useful part of it."""
    if not reading.definition or reading.definition in meaning:
        return meaning
    note = written + (", " + reading.expansion if reading.expansion else "")
    part = Part(note, LABELS["n"], [reading.definition], 0, 0)
    if not meaning:
        return compose_meaning([part])
    room = MAX_MEANING - len(meaning) - 2 - fixed_cost([part])
    if room < SHORTEST_GLOSS_SHARE:
        return meaning
    return meaning + "; " + part.text([shorten(reading.definition, room)])


def add_names(entries, names, compounds):
    """Adds the names and joined compounds to the entries; returns the words added.
    A name whose letters are an entry already (march, turkey, aids) adds its reading
    to that entry, which keeps its spelling and its place; names of the same letters
    in other cases (Ra, RA) are one entry, written as the best-known one writes it."""
    added = {}
    groups = collections.defaultdict(list)
    for written in names.readings:
        groups[written.lower()].append(written)
    for key, forms in sorted(groups.items()):
        forms.sort(key=lambda form: (names.step(form) is None, names.step(form) or 0, form))
        if key in entries:
            for form in forms:
                entries[key] = with_name_reading(entries[key], form, names.readings[form][0])
            continue
        if WELL_FORMED_NUMERAL.match(key):
            continue  # XIV: a numeral, as its lower-case twin is
        parts = name_parts([r for form in forms for r in names.readings[form]])
        entries[forms[0]] = compose_meaning(parts) if parts else ""
        added[forms[0]] = "name"
    for joined, (written, definitions) in sorted(compounds.items()):
        if joined in entries or joined in groups:
            continue
        part = Part(written, LABELS["n"], definitions[:ADDED_GLOSSES], 0, 0)
        entries[joined] = compose_meaning([part])
        added[joined] = written
    return added


def says_already(lexicon, form, pos, note, base):
    """WordNet glosses "better" as "(comparative of `good') ..."."""
    glosses = lexicon.glosses.get((form, pos), [])
    return any(f"{note} `{base}'" in gloss for gloss in glosses)


# ------------------------------------------------------------------ order ---

# How common a word is: first the SCOWL step it first appears at; within one
# step a word of its own (a WordNet lemma or a function word) before a form that
# only inflects or derives from another (explain before explains); then how
# often WordNet's tagged corpus saw it (cntlist.rev), then in how many of its
# senses (the index files' tagged sense counts). A form borrows its base's
# counts, shared out: an inflection is seen about half as often as its base, a
# derivation far less often. Ties go alphabetically.
INFLECTED_SHARE = 0.5
DERIVED_SHARE = 0.05
# Steps added to the base's SCOWL step for a form no SCOWL list holds.
INHERITED_STEPS = 1
UNLISTED_STEP = len(SCOWL_SIZES) + VARIANT_STEPS
FUNCTION_WORD_COUNT = 10000
# A name stands behind the everyday words of its list's size, as another spelling
# does; a joined compound behind the rarer of its parts.
NAME_STEPS = VARIANT_STEPS
COMPOUND_STEPS = 3


class Commonness:
    def __init__(self, levels, lexicon, inflections, derivations, function_words, spoken_words,
                 added_steps):
        self.levels = levels
        self.added_steps = added_steps  # names and compounds -> their step
        self.lexicon = lexicon
        self.bases = collections.defaultdict(list)  # word -> [(base, share)]
        for form, _, base, _ in inflections.facts:
            self.bases[form].append((base, INFLECTED_SHARE))
        for word, base in derivations.base.items():
            share = INFLECTED_SHARE if base in derivations.base else DERIVED_SHARE
            self.bases[word].append((base, share))
        self.function_words = {word for word, _, _ in function_words}
        # Spoken words are words of their own, but rare in writing: no boost.
        self.own_words = lexicon.words() | self.function_words | {w for w, _, _ in spoken_words}

    def own_count(self, word):
        """(corpus count, senses seen in the corpus) of the word itself."""
        word = word.lower()  # the corpus counts Monday as monday
        count = self.lexicon.count(word)
        if word in self.function_words:
            count = max(count, FUNCTION_WORD_COUNT)
        return count, self.lexicon.tagged_senses.get(word, 0)

    def count(self, word, seen=()):
        """The word's own counts, or its bases' shared out when those are higher; a
        chain of forms that leads back to itself adds nothing."""
        best = self.own_count(word)
        for base, share in self.bases.get(word, []):
            if base not in seen and base != word:
                count, senses = self.count(base, seen + (word,))
                best = max(best, (count * share, senses * share))
        return best

    def step(self, word, seen=()):
        if word in self.added_steps:
            return self.added_steps[word]
        step = self.levels.step(word)
        if step is not None:
            return step
        inherited = [self.step(base, seen + (word,)) + INHERITED_STEPS
                     for base, _ in self.bases.get(word, []) if base not in seen and base != word]
        return min(inherited, default=UNLISTED_STEP)

    def key(self, word):
        """Sorts a length's words from the commonest to the rarest, ties alphabetically."""
        borrowed = word not in self.own_words and word in self.bases
        count, senses = self.count(word)
        return (len(word), self.step(word), borrowed, -count, -senses, word.lower(), word)


def added_steps(added, names, levels):
    """The step of each added name (its name list's, or the standard word list's for a
    capitalised word no SCOWL list holds) and compound (its rarer part's), moved back
    behind the everyday words of the same evidence."""
    steps = {}
    for word, written in added.items():
        if written == "name":
            step = names.step(word)
            steps[word] = min(step + NAME_STEPS, UNLISTED_STEP) if step is not None else UNLISTED_STEP
        else:
            parts = [levels.step(part) for part in written.split()]
            known = None not in parts
            steps[word] = min(max(parts) + COMPOUND_STEPS, UNLISTED_STEP) if known else UNLISTED_STEP
    return steps


class PictureEvidence:
    """What the picture order reads of each word (see picture_order.py): the senses it can
    show, its kind, how it is formed and how common it is."""

    def __init__(self, lexicon, inflections, derivations, function_words, spoken_words,
                 added, commonness):
        self.lexicon = lexicon
        self.commonness = commonness
        self.added = added
        self.function_words = {word for word, _, _ in function_words}
        self.spoken_words = {word for word, _, _ in spoken_words}
        self.forms = collections.defaultdict(list)  # form -> [(slot, base, pos)]
        for form, slot, base, pos in inflections.facts:
            self.forms[form].append((slot, base, pos))
        self.derived = derivations.base

    def kind(self, word):
        if word in self.added:
            if self.added[word] != "name":
                return "compound"
            return "abbreviation" if name_sources.is_abbreviation(word) else "name"
        if word in self.function_words:
            return "function"
        if word in self.spoken_words:
            return "spoken"
        return ""

    def own_senses(self, word):
        """Its own senses by part of speech, the part the corpus saw most often first."""
        parts = [pos for _, pos in PARTS if (word, pos) in self.lexicon.senses]
        parts.sort(key=lambda pos: -self.lexicon.weight(word, pos))
        return [self.lexicon.senses[word, pos] for pos in parts]

    def borrowed_senses(self, word):
        """A form's senses: its bases' in the part of speech it inflects."""
        return [self.lexicon.senses[base, pos] for _, base, pos in self.forms.get(word, [])
                if (base, pos) in self.lexicon.senses]

    def form(self, word, own):
        if own or word in self.added or word in self.function_words or word in self.spoken_words:
            return ""
        slots = {slot for slot, _, _ in self.forms.get(word, [])}
        if slots:
            if PLURAL in slots:
                return "plural"
            return "comparison" if slots <= {COMPARATIVE, SUPERLATIVE} else "verb_form"
        return "derived" if word in self.derived else "unexplained"

    def evidence(self, word):
        lower = word.lower()
        own = self.own_senses(lower)
        groups = own or self.borrowed_senses(lower)
        senses = [sense for group in groups for sense in group]
        primary = sense_order(groups[0])[0].lexfile if groups else None
        return {
            "word": word,
            "senses": senses,
            "primary": primary,
            "primary_sense": sense_order(groups[0])[0] if groups else None,
            "kind": self.kind(word),
            "form": self.form(lower, bool(own)),
            "step": self.commonness.step(word),
            "count": self.commonness.count(word)[0],
            "sense_count": len(senses),
            "capital": word != lower,
            "collocations": self.lexicon.collocations.get(lower, 0),
            "headed_collocations": self.lexicon.heads_of_collocations.get(lower, 0),
            "suffix": word_ending(lower),
        }


ENDINGS = ("ing", "ed", "er", "est", "ly", "tion", "sion", "ness", "ment", "ity", "ous", "ive",
           "ful", "less", "able", "al", "ic", "ism", "ist", "ize", "ship", "s")


def word_ending(word):
    """The first of the usual endings the word has, "" for none."""
    return next((e for e in ENDINGS if word.endswith(e) and len(word) > len(e) + 2), "")


class PictureOrder:
    """Sorts a length's words from the likeliest answer of a picture game to the least
    likely; ties go from the commonest word to the rarest, then alphabetically."""

    def __init__(self, evidence, weights):
        self.evidence = evidence
        self.weights = weights

    def score(self, word):
        return picture_order.score(picture_order.features(self.evidence.evidence(word)),
                                   self.weights)

    def key(self, word):
        return (len(word), -self.score(word)) + self.evidence.commonness.key(word)[1:]


def dictionary_lines(entries, order):
    for word in sorted(entries, key=order.key):
        yield word + "*" + entries[word]


def build(args):
    """The entries (word -> meaning) and the order they are written in."""
    levels = WordLevels(args.scowl)
    words = read_word_list(args.words)
    required = levels.shipped() | {w for w in words if levels.is_word(w)}
    # Compounds join only as the standard word list writes them (babysit,
    # not goby from "go by"); any list may confirm a regular inflection.
    lexicon = Lexicon(args.wordnet, words)
    # Other lists confirm a regular form only where it is no WordNet word
    # already, so mater stays a word and does not become mat's comparative.
    inflections = Inflections(lexicon, words | (required - lexicon.words()), args.wordnet)
    function_words = read_function_words(args.function_words)
    spoken_words = read_function_words(args.spoken_words)
    entries, derivations = build_entries(lexicon, inflections,
                                         function_words + spoken_words, required)
    entries = leave_out_noise(entries, lexicon)
    names = name_sources.Names(args.wordnet, definition_of,
                               name_sources.read_listed_names(args.scowl, SCOWL_SIZES,
                                                              read_lines),
                               name_sources.read_capitalised_words(args.words, read_lines),
                               SCOWL_SIZES)
    names.add_table_abbreviations(name_sources.read_abbreviation_table(args.abbreviations))
    names.add_listed_abbreviations(SCOWL_SIZES.index(name_sources.LISTED_ABBREVIATION_SIZE))
    compounds = names.compounds(
        lambda part: levels.within(part, name_sources.COMMON_SIZE),
        lambda part: levels.within(part, name_sources.EVERYDAY_SIZE),
        lambda part: levels.within(part, name_sources.COMMONEST_SIZE))
    added = add_names(entries, names, compounds)
    commonness = Commonness(levels, lexicon, inflections, derivations, function_words,
                            spoken_words, added_steps(added, names, levels))
    evidence = PictureEvidence(lexicon, inflections, derivations, function_words, spoken_words,
                               added, commonness)
    return entries, PictureOrder(evidence, picture_order.read_weights(args.picture_weights))


def argument_parser():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("output", help="dictionary text to write")
    parser.add_argument("--wordnet", default="/usr/share/wordnet", help="WordNet database folder")
    parser.add_argument("--words", default="/usr/share/dict/american-english", help="word list")
    parser.add_argument("--scowl", default="/usr/share/dict/scowl", help="SCOWL word lists by size")
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--function-words", default=os.path.join(here, "function_words.txt"),
                        help="table of function words")
    parser.add_argument("--spoken-words", default=os.path.join(here, "spoken_words.txt"),
                        help="table of short spoken words")
    parser.add_argument("--abbreviations", default=os.path.join(here, "abbreviations.txt"),
                        help="table of abbreviations WordNet lacks")
    parser.add_argument("--picture-weights", default=os.path.join(here, "picture_order.txt"),
                        help="weights of the picture order")
    return parser


def main():
    args = argument_parser().parse_args()
    try:
        entries, order = build(args)
    except (OSError, ValueError, IndexError) as error:
        sys.exit(f"make_dictionary: cannot read the sources: {error}")
    text = "".join(line + "\n" for line in dictionary_lines(entries, order)).encode("ascii")
    temporary = args.output + ".tmp"
    with open(temporary, "wb") as f:
        f.write(text)
    os.replace(temporary, args.output)


if __name__ == "__main__":
    main()
