#pragma once

#include "dictionary/StrList.h"

#include <string>
#include <string_view>

class TWordIndex;

// Where the searches put their answer: numbered rows of word and meaning.
class TResultList {
public:
    virtual ~TResultList();
    // Removes every row.
    virtual void Clear() = 0;
    // Appends one row: its running number, the word, the meaning.
    virtual void AddRow(const std::string& caption, const std::string& word,
                        const std::string& meaning) = 0;
};

// The trimmed word of a dictionary line (the text before its first '*') and its trimmed
// meaning (the text after it; empty without a '*').
std::string_view EntryWord(std::string_view line);
std::string_view EntryMeaning(std::string_view line);

// Appends the next row to `results`, numbered from 1 by `rows`, which counts them.
void AddNumberedRow(TResultList& results, int& rows, std::string_view word,
                    std::string_view meaning);

// Lists every word of exactly `answerLength` bytes that can be spelled from `letters`,
// in dictionary order, numbered from 1. Relies on the list being ordered by tag: the
// walk stops at the first longer entry.
void FindWords(const TStrBasic& words, const std::string& letters, int answerLength,
               TResultList& results);

// Lists every entry whose trimmed word equals `word` (trimmed, not empty) in any
// ASCII letter case, numbered from 1.
void LookupWord(const TStrBasic& words, const std::string& word, TResultList& results);

// Letters the player already knows in their places of the answer: one byte per place, the
// letter (either case) where it is pinned, OpenPlace where it is not. Places beyond the
// pattern are open; an empty pattern pins nothing.
constexpr char OpenPlace = '.';

// True when the word holds every pinned letter of the pattern in its place, in any ASCII
// case. A pin beyond the word's end does not fit.
bool FitsPattern(std::string_view word, std::string_view pattern);

// FindWords's rows, kept only where the word fits `pattern`, numbered from 1 in the same
// order. A pinned letter the pool cannot give leaves the results empty.
void FindWords(const TStrBasic& words, const std::string& letters, int answerLength,
               std::string_view pattern, TResultList& results);

// The same two searches through the list's index: the same rows, in the same order, as
// the walks above give for the list the index was built from (which they fall back to when
// that list has changed since).
void FindWords(const TWordIndex& index, const std::string& letters, int answerLength,
               TResultList& results);
void FindWords(const TWordIndex& index, const std::string& letters, int answerLength,
               std::string_view pattern, TResultList& results);
void LookupWord(const TWordIndex& index, const std::string& word, TResultList& results);

// What a search that lists no row says instead, one short sentence each: for Find with
// the answer length, "No 12-letter words in these letters."; for Dict with the word looked
// up, "“blorptastic” is not in the dictionary." With a pattern that pins letters, Find's
// note names them: "No 6-letter words with Z in slot 1 in these letters.", "... with P in
// slot 1, A in slot 2 and Q in slot 8 ...".
std::string NoWordsNote(int answerLength);
std::string NoWordsNote(int answerLength, std::string_view pattern);
std::string NotInDictionaryNote(const std::string& word);

// True when no byte occurs more often in the upper-cased word than in the pool.
bool CanSpellWord(std::string word, std::string pool);
