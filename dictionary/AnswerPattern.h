#pragma once

// The letters the player already knows in their places of the answer, one rule for every
// place a pattern comes from: the window's answer slots and the command line's --pattern.

#include "dictionary/WordSearch.h"
#include "platform/core/Exception.h"

#include <string>
#include <string_view>

// A written pattern that cannot be read: the message says what is wrong with it.
class EBadPattern : public Exception {
public:
    using Exception::Exception;
};

// The places of an answer, numbered from 1, each open or pinned to an upper-case letter.
class TAnswerPattern {
public:
    // `length` open places.
    explicit TAnswerPattern(int length = 0);

    // A pattern as a person writes it: exactly `length` characters, a letter A-Z in either
    // case pins its place and '.', '?' or '_' leaves it open. Anything else throws
    // EBadPattern naming the fault.
    static TAnswerPattern Read(std::string_view text, int length);

    // True for a character that pins a place: a letter A-Z in either case.
    static bool IsPinLetter(char c);
    // True for a character that leaves a written place open.
    static bool IsOpenMark(char c);

    int Length() const { return static_cast<int>(FText.size()); }
    // The letter pinned in `place` (upper-case), or 0 where it is open or beyond the end.
    char Letter(int place) const;
    bool Empty() const;

    // Pins `letter` (either case) in `place`; false, and nothing changes, for a character
    // that is no letter or a place outside 1..Length().
    bool Pin(int place, char letter);
    // Opens `place`; false when it was open already or is outside the pattern.
    bool Unpin(int place);
    // Opens every place.
    void Clear();
    // Places beyond the new length are dropped with their pins; new places are open.
    void SetLength(int length);

    // The pattern as the search reads it: one byte a place, the upper-case letter or
    // OpenPlace.
    const std::string& Text() const { return FText; }

    friend bool operator==(const TAnswerPattern&, const TAnswerPattern&) = default;

private:
    bool Inside(int place) const { return place >= 1 && place <= Length(); }

    std::string FText;
};
