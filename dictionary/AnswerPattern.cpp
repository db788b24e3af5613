/*
 * Keeps the known letters of an answer as one byte a place, with OpenPlace where nothing is known.
 * Read starts from an all-open pattern and sends each written letter through Pin, which checks it
 * and makes it upper-case. Places count from 1 for callers and from 0 in the string, so the range
 * is checked before 1 is taken off.
 */
#include "dictionary/AnswerPattern.h"

#include "tools/StrTools.h"

#include <algorithm>

TAnswerPattern::TAnswerPattern(int length) : FText(std::max(length, 0), OpenPlace) {}

TAnswerPattern TAnswerPattern::Read(std::string_view text, int length) {
    const std::string written(text);
    // A negative length becomes a huge unsigned number here, so no text matches it and it is
    // refused too.
    if (text.size() != static_cast<std::size_t>(length))
        throw EBadPattern("the pattern '" + written + "' has " + std::to_string(text.size()) +
                          " characters; it needs exactly " + std::to_string(length));
    TAnswerPattern pattern(length);
    for (int place = 1; place <= length; ++place) {
        const char c = text[place - 1];
        if (IsOpenMark(c)) continue;
        if (!pattern.Pin(place, c))
            throw EBadPattern("the pattern '" + written + "' holds '" + std::string(1, c) +
                              "'; use letters A-Z to pin a place and '.', '?' or '_' to "
                              "leave it open");
    }
    return pattern;
}

bool TAnswerPattern::IsPinLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool TAnswerPattern::IsOpenMark(char c) {
    return c == OpenPlace || c == '?' || c == '_';
}

char TAnswerPattern::Letter(int place) const {
    if (!Inside(place)) return 0;
    const char c = FText[place - 1];
    return c == OpenPlace ? 0 : c;
}

bool TAnswerPattern::Empty() const {
    return std::all_of(FText.begin(), FText.end(), [](char c) { return c == OpenPlace; });
}

bool TAnswerPattern::Pin(int place, char letter) {
    if (!Inside(place) || !IsPinLetter(letter)) return false;
    FText[place - 1] = UpperCaseChar(letter);
    return true;
}

bool TAnswerPattern::Unpin(int place) {
    // Letter gives 0 outside the pattern as well as for an open place, so this test also guards
    // the index below.
    if (Letter(place) == 0) return false;
    FText[place - 1] = OpenPlace;
    return true;
}

void TAnswerPattern::Clear() {
    std::fill(FText.begin(), FText.end(), OpenPlace);
}

void TAnswerPattern::SetLength(int length) {
    FText.resize(std::max(length, 0), OpenPlace);
}
