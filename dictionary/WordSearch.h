#pragma once

#include "dictionary/StrList.h"

#include <string>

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

// Lists every word of exactly `answerLength` bytes that can be spelled from `letters`,
// in dictionary order, numbered from 1. Relies on the list being ordered by tag: the
// walk stops at the first longer entry.
void FindWords(const TStrBasic& words, const std::string& letters, int answerLength,
               TResultList& results);

// Lists every entry whose trimmed word equals `word` (trimmed, not empty) in any
// ASCII letter case, numbered from 1.
void LookupWord(const TStrBasic& words, const std::string& word, TResultList& results);

// The same two searches through the list's index: the same rows, in the same order, as
// the walks above give for the list the index was built from (which they fall back to when
// that list has changed since).
void FindWords(const TWordIndex& index, const std::string& letters, int answerLength,
               TResultList& results);
void LookupWord(const TWordIndex& index, const std::string& word, TResultList& results);

// True when no byte occurs more often in the upper-cased word than in the pool.
bool CanSpellWord(std::string word, std::string pool);
