#!/usr/bin/env python3
"""The dictionary generator's rules for names, abbreviations and joined compounds, on a
small WordNet of its own: which enter, how they are written, what they mean and where
they stand."""

import os
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "data"))

import make_dictionary  # noqa: E402
import names  # noqa: E402

# offset: (lexicographer file, words, hypernym offsets, gloss)
SYNSETS = {
    100: (3, ["taxonomic_group"], [], "a group of organisms"),
    101: (14, ["genus"], [100], "a taxonomic group of species"),
    102: (20, ["Nauclea", "genus_Nauclea"], [101], "genus of tropical trees"),
    110: (14, ["country"], [], "a politically organized body of people"),
    111: (15, ["Norway", "Noreg"], [110], "a monarchy in northern Europe"),
    112: (15, ["New_York"], [110], "the largest city of New York State"),
    113: (13, ["Coca-Cola"], [], "a sweet soft drink"),
    114: (18, ["Orr"], [], "a Canadian hockey player"),
    120: (27, ["deoxyribonucleic_acid", "DNA"], [], "(biochemistry) a long linear polymer"),
    121: (14, ["Army_High_Performance_Computing_Research_Center", "AHPCRC"], [],
          "a center of the Army"),
    122: (6, ["personal_computer", "PC"], [], "a small digital computer"),
    123: (15, ["Washington", "WA"], [110], "a state in the northwest"),
    124: (27, ["einsteinium", "Es"], [], "a radioactive element"),
    125: (18, ["Mrs"], [], "a title used before a married woman's name"),
    126: (23, ["mebibyte", "MiB"], [], "a unit of information"),
    130: (28, ["March", "Mar"], [], "the month following February"),
    131: (4, ["march"], [], "the act of marching"),
    132: (13, ["barbecue"], [], "meat cooked over an open fire"),
    150: (6, ["ice_cube"], [], "a small cube of ice"),
    151: (6, ["teddy_bear"], [], "a child's toy bear"),
    152: (6, ["satin_walnut"], [], "wood of the sweet gum tree"),
    153: (24, ["patient_role"], [], "the semantic role of an entity acted upon"),
    154: (6, ["washing_machine"], [], "a home appliance for washing clothes"),
    155: (6, ["sketch_pad"], [], "a pad of paper for sketching"),
    156: (15, ["Oslo"], [110], "the capital and largest city of Norway, a port at the head of a fjord"),
    157: (6, ["ice_skate"], [], "a skate consisting of a boot with a steel blade fitted to the sole"),
}

# SCOWL's name lists: the size each name first appears at.
LISTED = {"Oslo": 50, "Norway": 50, "DNA": 35, "PC": 40, "WA": 50, "March": 35, "NBA": 50, "Es": 50,
          "Mrs": 10, "CocaCola": 50, "Orr": 50, "Washington": 35}
# SCOWL sizes of the compounds' parts.
PART_SIZES = {"skate": 20, "ice": 10, "cube": 20, "teddy": 55, "bear": 10, "satin": 35, "walnut": 35,
              "patient": 10, "role": 10, "washing": 10, "machine": 10, "sketch": 20,
              "pad": 20}


def write_wordnet(folder):
    with open(os.path.join(folder, "data.noun"), "w", encoding="ascii") as f:
        f.write("  1 This is a licence header line\n")
        for offset, (lexfile, words, hypernyms, gloss) in SYNSETS.items():
            fields = [f"{offset:08d}", f"{lexfile:02d}", "n", f"{len(words):02x}"]
            for word in words:
                fields += [word, "0"]
            fields.append(f"{len(hypernyms):03d}")
            for hypernym in hypernyms:
                fields += ["@i", f"{hypernym:08d}", "n", "0000"]
            f.write(" ".join(fields) + " | " + gloss + "  \n")
    lemmas = {}
    for offset, (_, words, _, _) in sorted(SYNSETS.items()):
        for word in words:
            lemmas.setdefault(word.lower(), []).append(offset)
    with open(os.path.join(folder, "index.noun"), "w", encoding="ascii") as f:
        f.write("  1 This is a licence header line\n")
        for lemma, offsets in sorted(lemmas.items()):
            listed = " ".join(f"{o:08d}" for o in offsets)
            f.write(f"{lemma} n {len(offsets)} 0 {len(offsets)} 0 {listed}  \n")


def build(entries):
    """The entries after the names and compounds of the small WordNet are added."""
    sizes = make_dictionary.SCOWL_SIZES
    with tempfile.TemporaryDirectory() as folder:
        write_wordnet(folder)
        listed = {word: sizes.index(size) for word, size in LISTED.items()}
        source = names.Names(folder, make_dictionary.definition_of, listed, set(), sizes)
        source.add_table_abbreviations([("BBQ", "barbecue")])
        source.add_listed_abbreviations(sizes.index(names.LISTED_ABBREVIATION_SIZE))
        within = lambda size: lambda part: PART_SIZES.get(part, 99) <= size  # noqa: E731
        compounds = source.compounds(within(names.COMMON_SIZE), within(names.EVERYDAY_SIZE),
                                     within(names.COMMONEST_SIZE))
        added = make_dictionary.add_names(entries, source, compounds)
        return entries, added, source


class TLevels:
    """SCOWL steps of the compounds' parts."""

    def step(self, word):
        size = PART_SIZES.get(word)
        return make_dictionary.SCOWL_SIZES.index(size) if size else None


EVERYDAY = {"march": "n. the act of marching; v. walk fast", "fireman": "n. a man who fights fires"}

# name: (entry as written, what its meaning starts with); None: no entry of these letters.
ENTERS = {
    "nameAsWritten": ("Norway", "n. a monarchy in northern Europe"),
    "unlistedOtherNameOfAListedName": ("Noreg", None),
    "nameWrittenWithASpace": ("NewYork", None),
    "hyphenatedNameAListWritesJoined": ("CocaCola", "n. a sweet soft drink"),
    "threeLetterNameWithAVowel": ("Orr", "n. a Canadian hockey player"),
    "taxonomicName": ("Nauclea", None),
    "abbreviationWithWhatItStandsFor": ("DNA", "deoxyribonucleic acid: n. (biochemistry)"),
    "abbreviationNoListHolds": ("AHPCRC", None),
    "twoLetterAbbreviationOfTheCommonestLists": ("PC", "personal computer: n. a small"),
    "twoLetterPostalCode": ("WA", None),
    "twoLetterSymbol": ("Es", None),
    "nameWithoutAVowel": ("Mrs", None),
    "unitWithCapitalsInside": ("MiB", None),
    "abbreviationFromTheTable": ("BBQ", "barbecue: n. meat cooked over an open fire"),
    "listedAbbreviationWordNetLacks": ("NBA", ""),
    "everydayWordGainsTheNamesGloss": ("march", "n. the act of marching; v. walk fast; "
                                                "March: n. the month following February"),
    "compoundOfEverydayParts": ("icecube", "ice cube: n. a small cube of ice"),
    "compoundOfACommonestAndACommonPart": ("teddybear", "teddy bear: n. a child's toy bear"),
    "compoundOfTwoEverydayPartsNeitherCommonest": ("sketchpad", "sketch pad: n. a pad"),
    "compoundOfRarerParts": ("satinwalnut", None),
    "compoundThatIsNoThing": ("patientrole", None),
    "compoundLongerThanAnAnswer": ("washingmachine", None),
}


class NamesAndCompounds(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.entries, cls.added, cls.source = build(dict(EVERYDAY))

    def test_entries(self):
        by_letters = {word.lower(): word for word in self.entries}
        for name, (written, meaning) in ENTERS.items():
            with self.subTest(name):
                found = by_letters.get(written.lower())
                if meaning is None:
                    self.assertIsNone(found)
                    continue
                self.assertEqual(found, written)
                self.assertTrue(self.entries[written].startswith(meaning), self.entries[written])
                self.assertLessEqual(len(self.entries[written]), make_dictionary.MAX_MEANING)

    def test_names_and_compounds_keep_their_whole_first_gloss(self):
        rows = {
            "nameOfALongGloss": ("Oslo", "n. the capital and largest city of Norway, a port at "
                                         "the head of a fjord"),
            "compoundOfALongGloss": ("iceskate", "ice skate: n. a skate consisting of a boot with a "
                                                 "steel blade fitted to the sole"),
        }
        for name, (written, meaning) in rows.items():
            with self.subTest(name):
                self.assertEqual(self.entries[written], meaning)

    def test_an_everyday_word_keeps_its_spelling_and_is_no_added_word(self):
        self.assertNotIn("March", self.entries)
        self.assertNotIn("march", self.added)
        self.assertEqual(self.entries["fireman"], EVERYDAY["fireman"])

    def test_added_words_stand_behind_everyday_words_of_their_evidence(self):
        steps = make_dictionary.added_steps(self.added, self.source, TLevels())
        sizes = make_dictionary.SCOWL_SIZES
        rows = {
            # A name of size 50 stands with the variant spellings of size 50.
            "listedName": ("Norway", sizes.index(50) + make_dictionary.NAME_STEPS),
            "nameNoListHolds": ("BBQ", make_dictionary.UNLISTED_STEP),
            "taxonomicNameLeftOut": ("Nauclea", None),
            # ice (10) cube (20): behind the words of size 20.
            "compound": ("icecube", sizes.index(20) + make_dictionary.COMPOUND_STEPS),
            "abbreviation": ("DNA", sizes.index(35) + make_dictionary.NAME_STEPS),
        }
        for name, (word, step) in rows.items():
            with self.subTest(name):
                if step is None:
                    self.assertNotIn(word, steps)
                else:
                    self.assertEqual(steps[word], step)
                    self.assertGreater(step, sizes.index(20), "never before an everyday word")


if __name__ == "__main__":
    unittest.main()
