"""How likely a picture game asks for a word: the order of the words of one length.

Every word gets a score from general properties of words, the sum of a few weights read
from a small table (data/picture_order.txt): what its senses are about (WordNet's
lexicographer files: an animal, an artifact, food, a feeling, an act, a verb of motion
...), weighted by how often the tagged corpus saw each sense; its parts of speech;
whether it is a word of its own or only an inflection or a derivation of another (a
plural, a past form, -ly); how common it is (SCOWL's size and the corpus count); and
whether it is a function word, a name, an abbreviation or a joined compound. The words of
one length are listed from the highest score down.

The table is fitted offline on one half of a real game's answers
(bench/fit_picture_order.py); nothing here reads the answers. A few weights are held to a
sign so that the rules hold whatever the fit: being a function word, an inflection or a
derivation always lowers a word (into behind an open word of the same evidence, explains
behind explain).
"""

import math

# WordNet's lexicographer files, by number.
LEXFILES = (
    "adj.all adj.pert adv.all noun.Tops noun.act noun.animal noun.artifact noun.attribute "
    "noun.body noun.cognition noun.communication noun.event noun.feeling noun.food "
    "noun.group noun.location noun.motive noun.object noun.person noun.phenomenon "
    "noun.plant noun.possession noun.process noun.quantity noun.relation noun.shape "
    "noun.state noun.substance noun.time verb.body verb.change verb.cognition "
    "verb.communication verb.competition verb.consumption verb.contact verb.creation "
    "verb.emotion verb.motion verb.perception verb.possession verb.social verb.stative "
    "verb.weather adj.ppl"
).split()
# A sense the tagged corpus never saw still counts this much beside one it saw.
UNSEEN_SENSE_COUNT = 0.5
# Kinds of words; each is a feature of its own.
KINDS = ("function", "spoken", "name", "abbreviation", "compound")
# How a word that is no word of its own came to be.
FORMS = ("plural", "verb_form", "comparison", "derived", "unexplained")
# Weights that must be below zero: being one of these lowers a word, at least by LEAST_DROP.
ALWAYS_LOWERING = ("kind:function",) + tuple("form:" + f for f in FORMS)
LEAST_DROP = 0.05
STEPS = 13
TILES = 12
# How often each letter occurs in English running text (per thousand letters), and its share.
LETTER_COUNTS = dict(zip(
    "etaoinshrdlcumwfgypbvkjxqz",
    (127, 91, 82, 75, 70, 67, 63, 61, 60, 43, 40, 28, 28, 24, 24, 22, 20, 20, 19, 15, 10, 8,
     1.5, 1.5, 1, 0.7)))
LETTER_SHARE = {c: n / sum(LETTER_COUNTS.values()) for c, n in LETTER_COUNTS.items()}
EVERYDAY_STEP = 2  # SCOWL's sizes 10 to 35
RARE_STEP = 6  # size 60 and rarer
COUNT_BANDS = (1, 3, 11, 51, 201)
PICTURED = {"noun.animal", "noun.artifact", "noun.body", "noun.food", "noun.object",
            "noun.person", "noun.plant", "noun.substance"}


def sense_shares(senses):
    """lexfile name -> share of the word's weight of evidence: each sense weighs its
    tagged count (an unseen one a little)."""
    weights = [(s.lexfile, s.count + UNSEEN_SENSE_COUNT) for s in senses]
    total = sum(w for _, w in weights)
    shares = {}
    for lexfile, weight in weights:
        name = LEXFILES[lexfile] if 0 <= lexfile < len(LEXFILES) else "noun.Tops"
        shares[name] = shares.get(name, 0) + weight / total
    return shares


def features(evidence):
    """The word's features (name -> value) from its evidence: a dict with
    'senses' ([Sense] of what it can show: its own, or its base's for a form), 'primary'
    (the lexfile number of its commonest sense, or None), 'kind' (one of KINDS or ""),
    'form' (one of FORMS or "" for a word of its own), 'step' (SCOWL step), 'count'
    (tagged corpus count, a form's shared from its base), 'sense_count' and 'capital'."""
    found = {}
    step = min(evidence["step"], STEPS - 1)
    if evidence["senses"]:
        shares = sense_shares(evidence["senses"])
        for name, share in shares.items():
            found["share:" + name] = share
        pictured = sum(share for name, share in shares.items() if name in PICTURED)
        found["pictured"] = pictured
        # A thing a picture shows counts for more in an everyday word than in a rare one.
        found["pictured_everyday"] = pictured * (step <= EVERYDAY_STEP)
        found["pictured_rare"] = pictured * (step >= RARE_STEP)
        found["pictured_step:%d" % step] = pictured
        # Picture games like a word of several senses, each one pictured: seal, date, bat.
        found["log_pictured_senses"] = math.log1p(
            sum(1 for s in evidence["senses"] if LEXFILES[s.lexfile] in PICTURED))
        found["log_noun_senses"] = math.log1p(sum(1 for s in evidence["senses"] if 3 <= s.lexfile <= 28))
        found["log_verb_senses"] = math.log1p(sum(1 for s in evidence["senses"] if 29 <= s.lexfile <= 43))
        found["log_lexfiles"] = math.log1p(len(shares))
    if evidence["primary"] is not None:
        found["first:" + LEXFILES[evidence["primary"]]] = 1.0
    else:
        found["first:none"] = 1.0
    if evidence["kind"]:
        found["kind:" + evidence["kind"]] = 1.0
    if evidence["form"]:
        found["form:" + evidence["form"]] = 1.0
    found["step:%d" % step] = 1.0
    found["log_count"] = math.log1p(evidence["count"])
    found["count:%d" % sum(evidence["count"] >= band for band in COUNT_BANDS)] = 1.0
    found["log_senses"] = math.log1p(evidence["sense_count"])
    if evidence["capital"]:
        found["capital"] = 1.0
    # Words of a basic kind name many kinds of themselves and make many compounds: tree, ice.
    if evidence["senses"]:
        found["log_hyponyms"] = math.log1p(max(s.hyponyms for s in evidence["senses"]))
        found["log_all_hyponyms"] = math.log1p(sum(s.hyponyms for s in evidence["senses"]))
        found["log_all_parts"] = math.log1p(sum(s.parts for s in evidence["senses"]))
    found["log_collocations"] = math.log1p(evidence.get("collocations", 0))
    found["log_headed_collocations"] = math.log1p(evidence.get("headed_collocations", 0))
    first = evidence.get("primary_sense")
    if first is not None:
        found["log_first_links"] = math.log1p(first.links)
        found["log_first_parts"] = math.log1p(first.parts)
        found["log_first_hyponyms"] = math.log1p(first.hyponyms)
        if first.depth:
            found["depth:%d" % min(max(first.depth, 3), 14)] = 1.0
    found.update(chance_features(evidence["word"]))
    if evidence.get("suffix"):
        found["ending:" + evidence["suffix"]] = 1.0
    return found


def chance_features(word):
    """How seldom tiles spell the word by chance: a game fills the tiles the answer leaves with
    letters drawn as they occur in English, so a word of rare or repeated letters that the
    tiles spell is seldom there by chance (jazz, quiz), and one of common letters often is
    (tear, rate, tare)."""
    letters = word.lower()
    surprise = [-math.log(LETTER_SHARE.get(c, LETTER_SHARE["z"])) for c in letters]
    repeated = len(letters) - len(set(letters))
    return {"letter_surprise": sum(surprise) / len(surprise), "rarest_letter": max(surprise),
            "repeated_letters": float(repeated), "log_chance": log_chance(letters)}


def log_chance(word, tiles=TILES):
    """The log of the chance that `tiles` letters drawn as they occur in English spell the
    word: the sum, over every way of drawing at least as many of each of its letters as it
    needs, of the multinomial probability."""
    needs = {}
    for c in word:
        needs[c] = needs.get(c, 0) + 1
    # ways[t]: the product of p^j / j! over the word's letters so far, t letters drawn.
    ways = [1.0] + [0.0] * tiles
    for c, need in needs.items():
        p = LETTER_SHARE.get(c, LETTER_SHARE["z"])
        after = [0.0] * (tiles + 1)
        for t, w in enumerate(ways):
            if w:
                for j in range(need, tiles - t + 1):
                    after[t + j] += w * p**j / math.factorial(j)
        ways = after
    rest = 1 - sum(LETTER_SHARE.get(c, LETTER_SHARE["z"]) for c in needs)
    total = sum(w * math.factorial(tiles) / math.factorial(tiles - t) * rest ** (tiles - t)
                for t, w in enumerate(ways) if w)
    return math.log(max(total, 1e-300))


def read_weights(path):
    """feature name -> weight from the table: one "name weight" a line, '#' comments."""
    weights = {}
    with open(path, "r", encoding="ascii") as f:
        for number, line in enumerate(f, 1):
            text = line.split("#", 1)[0].split()
            if not text:
                continue
            if len(text) != 2:
                raise ValueError(f"{path}:{number}: expected a feature's name and its weight")
            weights[text[0]] = float(text[1])
    for name in ALWAYS_LOWERING:
        if weights.get(name, 0) > -LEAST_DROP:
            raise ValueError(f"{path}: {name} must be {-LEAST_DROP} or less")
    return weights


def score(found, weights):
    """The word's score, rounded so that the order is the same on every machine."""
    return round(sum(value * weights.get(name, 0.0) for name, value in found.items()), 9)
