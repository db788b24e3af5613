#pragma once

#include "tools/BetweenSteps.h"

#include <cstdint>
#include <string>
#include <string_view>

// Byte-string helpers. Texts are plain bytes: nothing here converts code pages,
// and only the ASCII letters a-z / A-Z are ever folded.

// The text before / after the n-th occurrence of `delimiter`: counted from the left
// for n > 0, from the right for n < 0; n = 0 gives an empty text. A missing
// occurrence lies beyond the end (n > 0) or before the start (n < 0).
std::string FieldBefore(const std::string& text, int32_t n, char delimiter);
std::string FieldAfter(const std::string& text, int32_t n, char delimiter);

// Exchanges byte i with byte n+1-i for i = 1 .. max(1, n/2 - 1): a reversal that
// leaves the innermost pair in place for n >= 4. Applying it twice restores the data.
// `betweenSteps` runs after every 4 Mi pairs.
void PartialReverse(std::string& data, const TBetweenSteps& betweenSteps = {});

// Removes every leading and trailing byte whose code is 32 or below.
std::string Trim(std::string_view text);
std::string_view TrimView(std::string_view text);
// ASCII a-z become A-Z; every other byte stays.
std::string UpperCase(std::string text);
inline char UpperCaseChar(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
// Equal lengths and equal bytes once ASCII letters are folded to one case.
bool SameText(std::string_view a, std::string_view b);
// The ASCII letters a-z / A-Z of `text` in their order and case; every other byte (blanks,
// hyphens, digits, punctuation, the bytes of other scripts) is left out.
std::string AsciiLetters(std::string_view text);

// Hidden-text codec: texts kept out of plain sight are XOR-scrambled with CodecKey
// and written as symbols of SymbolAlphabet, six bits each, least significant first.
inline constexpr std::string_view SymbolAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
inline constexpr std::string_view CodecKey = "Kites rise highest against the wind 42!";

// Decode6Bit, then XorScramble; empty when the text holds a byte outside the alphabet.
std::string RevealText(const std::string& text);
// SymbolsToIndexes, then RepackBits with width 6; empty when the symbols are not valid.
std::string Decode6Bit(const std::string& text);
// One byte per symbol holding its alphabet value; empty if any byte is not a symbol.
std::string SymbolsToIndexes(const std::string& text);
// Packs the low `width` bits of each value, least significant bit first, into bytes.
// Leftover bits form one more byte only when they hold at least one whole value.
// Empty for no values or a width outside 1..8.
std::string RepackBits(const std::string& values, int width);
// XORs the low 7 bits of each byte with a term of the key, the position and the length;
// the top bit passes through. Its own inverse for texts of the same length.
std::string XorScramble(const std::string& text);
