/*
 * Answers two dictionary queries with one walk over a tagged list: which words of a given length a
 * set of letters can spell, and which entries match one word. Both empty the caller's result list
 * first, then add each match as a numbered row, split at its star into word and meaning.
 */
#include "app/WordSearch.h"

#include "tools/StrTools.h"

#include <cstdint>
#include <string>
#include <utility>

namespace {

std::string WordOf(const std::string& line) {
    return Trim(FieldBefore(line, 1, '*'));
}
std::string MeaningOf(const std::string& line) {
    return Trim(FieldAfter(line, 1, '*'));
}

// Walks the entries whose tag is `length`: the list is ordered by tag, so shorter
// entries are skipped and the first longer one ends the walk. `visit` gets each line.
template <typename Visit>
void WalkEntriesOfLength(const TStrBasic& words, int length, Visit visit) {
    for (int32_t i = 0; i < words.Count(); ++i) {
        const int32_t tag = words.GetTag(i);
        if (tag < length) continue;
        if (tag > length) break;
        visit(words.GetString(i));
    }
}

} // namespace

TResultList::~TResultList() = default;

void FindWords(const TStrBasic& words, const std::string& letters, int answerLength,
               TResultList& results) {
    results.Clear();
    int rows = 0;
    WalkEntriesOfLength(words, answerLength, [&](const std::string& line) {
        const std::string word = WordOf(line);
        if (!CanSpellWord(word, letters)) return;
        results.AddRow(std::to_string(++rows), word, MeaningOf(line));
    });
}

void LookupWord(const TStrBasic& words, const std::string& word, TResultList& results) {
    results.Clear();
    int rows = 0;
    // The word's byte count picks the tag to walk, so an empty word meets only entries tagged 0.
    WalkEntriesOfLength(words, static_cast<int>(word.size()), [&](const std::string& line) {
        const std::string entry = WordOf(line);
        if (!SameText(entry, word)) return;
        results.AddRow(std::to_string(++rows), entry, MeaningOf(line));
    });
}

// The pool must come in upper case, since only the word is converted here.
bool CanSpellWord(std::string word, std::string pool) {
    word = UpperCase(std::move(word));
    for (char c : word) {
        const std::size_t at = pool.rfind(c);
        if (at == std::string::npos) return false;
        // A used letter leaves the pool copy, so repeats need their own: SEE against SET fails at
        // the second E.
        pool.erase(at, 1);
    }
    return true;
}
