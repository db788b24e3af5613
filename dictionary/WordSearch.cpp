#include "dictionary/WordSearch.h"

#include "dictionary/WordIndex.h"

#include "tools/StrTools.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The pool as a count per byte value. Spelling a word takes its upper-cased bytes from
// the counts; a word can be spelled when none runs out. This is the same test as taking
// each byte out of the pool text, without searching and shifting the text.
class TLetterPool {
public:
    explicit TLetterPool(std::string_view pool) {
        for (char c : pool)
            ++FCounts[static_cast<unsigned char>(c)];
    }

    // Leaves the counts as they were.
    bool CanSpell(std::string_view word) {
        std::size_t taken = 0;
        bool spelled = true;
        for (; taken < word.size(); ++taken) {
            uint32_t& count = FCounts[static_cast<unsigned char>(UpperCaseChar(word[taken]))];
            if (count == 0) {
                spelled = false;
                break;
            }
            --count;
        }
        while (taken > 0)
            ++FCounts[static_cast<unsigned char>(UpperCaseChar(word[--taken]))];
        return spelled;
    }

private:
    std::array<uint32_t, 256> FCounts{};
};

// A pool of letters A to Z only, as a count per letter: spelling a word whose every byte is
// a letter of the pool (its signature said so) takes its letters from a copy.
class TLetterCounts {
public:
    explicit TLetterCounts(std::string_view pool) {
        for (char c : pool) {
            if (c < 'A' || c > 'Z' || ++FCounts[c - 'A'] == 0) FUsable = false;
        }
    }
    // False when the pool holds anything else (or more than 255 of one letter).
    bool Usable() const { return FUsable; }

    // For a word of pool letters in either case.
    bool CanSpell(std::string_view word) const {
        std::array<uint8_t, 26> left = FCounts;
        for (char c : word) {
            uint8_t& count = left[static_cast<unsigned char>(UpperCaseChar(c) - 'A')];
            if (count == 0) return false;
            --count;
        }
        return true;
    }

private:
    std::array<uint8_t, 26> FCounts{};
    bool FUsable = true;
};

// Walks the entries whose tag is `length`: the list is ordered by tag, so shorter
// entries are skipped and the first longer one ends the walk. `visit` gets each line.
template <typename Visit>
void WalkEntriesOfLength(const TStrBasic& words, int length, Visit visit) {
    for (int32_t i = 0; i < words.Count(); ++i) {
        const int32_t tag = words.GetTag(i);
        if (tag < length) continue;
        if (tag > length) break;
        visit(words.Text(i));
    }
}

} // namespace

TResultList::~TResultList() = default;

// Views into the line, so that lines that do not match cost no copies.
std::string_view EntryWord(std::string_view line) {
    return TrimView(line.substr(0, line.find('*')));
}

std::string_view EntryMeaning(std::string_view line) {
    const std::size_t star = line.find('*');
    return star == std::string_view::npos ? std::string_view() : TrimView(line.substr(star + 1));
}

void AddNumberedRow(TResultList& results, int& rows, std::string_view word,
                    std::string_view meaning) {
    results.AddRow(std::to_string(++rows), std::string(word), std::string(meaning));
}

void FindWords(const TStrBasic& words, const std::string& letters, int answerLength,
               TResultList& results) {
    FindWords(words, letters, answerLength, std::string_view(), results);
}

void FindWords(const TStrBasic& words, const std::string& letters, int answerLength,
               std::string_view pattern, TResultList& results) {
    results.Clear();
    TLetterPool pool(letters);
    int rows = 0;
    WalkEntriesOfLength(words, answerLength, [&](std::string_view line) {
        const std::string_view word = EntryWord(line);
        if (FitsPattern(word, pattern) && pool.CanSpell(word))
            AddNumberedRow(results, rows, word, EntryMeaning(line));
    });
}

void LookupWord(const TStrBasic& words, const std::string& word, TResultList& results) {
    results.Clear();
    int rows = 0;
    WalkEntriesOfLength(words, static_cast<int>(word.size()), [&](std::string_view line) {
        const std::string_view entry = EntryWord(line);
        if (SameText(entry, word)) AddNumberedRow(results, rows, entry, EntryMeaning(line));
    });
}

void FindWords(const TWordIndex& index, const std::string& letters, int answerLength,
               TResultList& results) {
    FindWords(index, letters, answerLength, std::string_view(), results);
}

void FindWords(const TWordIndex& index, const std::string& letters, int answerLength,
               std::string_view pattern, TResultList& results) {
    const TStrBasic& words = index.Words();
    if (!index.Covers(words)) return FindWords(words, letters, answerLength, pattern, results);
    results.Clear();
    TLetterPool pool(letters);
    const TLetterCounts counts(letters);
    // A word holding a byte the pool lacks is out at one compare.
    const uint32_t missing = ~TWordIndex::SignatureOf(letters);
    int rows = 0;
    index.ForEachOfTag(answerLength, missing, [&](int32_t i) {
        const std::string_view word = index.Word(i);
        if (!FitsPattern(word, pattern)) return;
        if (counts.Usable() ? counts.CanSpell(word) : pool.CanSpell(word))
            AddNumberedRow(results, rows, word, EntryMeaning(words.Text(i)));
    });
}

void LookupWord(const TWordIndex& index, const std::string& word, TResultList& results) {
    const TStrBasic& words = index.Words();
    if (!index.Covers(words)) return LookupWord(words, word, results);
    results.Clear();
    int rows = 0;
    index.ForEachWordOfTag(word, static_cast<int32_t>(word.size()), [&](int32_t i) {
        const std::string_view entry = index.Word(i);
        if (SameText(entry, word))
            AddNumberedRow(results, rows, entry, EntryMeaning(words.Text(i)));
    });
}

bool FitsPattern(std::string_view word, std::string_view pattern) {
    for (std::size_t place = 0; place < pattern.size(); ++place) {
        if (pattern[place] == OpenPlace) continue;
        if (place >= word.size() || UpperCaseChar(word[place]) != UpperCaseChar(pattern[place]))
            return false;
    }
    return true;
}

bool CanSpellWord(std::string word, std::string pool) {
    return TLetterPool(pool).CanSpell(word);
}

std::string NoWordsNote(int answerLength) {
    return NoWordsNote(answerLength, {});
}

std::string NoWordsNote(int answerLength, std::string_view pattern) {
    std::vector<std::string> pins;
    for (std::size_t i = 0; i < pattern.size(); ++i)
        if (pattern[i] != OpenPlace)
            pins.push_back(std::string(1, pattern[i]) + " in slot " + std::to_string(i + 1));
    std::string pinned;
    for (std::size_t i = 0; i < pins.size(); ++i) {
        if (i > 0) pinned += i + 1 == pins.size() ? " and " : ", ";
        pinned += pins[i];
    }
    return "No " + std::to_string(answerLength) + "-letter words" +
           (pinned.empty() ? "" : " with " + pinned) + " in these letters.";
}

std::string NotInDictionaryNote(const std::string& word) {
    // The word between typographic quotes, in UTF-8.
    return "\xe2\x80\x9c" + word + "\xe2\x80\x9d is not in the dictionary.";
}
