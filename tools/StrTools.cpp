/*
 * Cuts, trims, compares and reverses byte strings, and decodes hidden texts. FieldBefore and
 * FieldAfter share one delimiter search and differ in which side they keep. RevealText runs the
 * decoding chain: symbols become 6-bit values, RepackBits joins these into bytes, and XorScramble
 * turns the bytes into the text. A symbol outside the alphabet empties the result at the first
 * stage, and the later stages pass that emptiness on.
 */
#include "tools/StrTools.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::size_t NotFound = std::string::npos;

// Position of the |n|-th occurrence, from the left for n > 0, from the right for n < 0.
std::size_t FindOccurrence(const std::string& text, int32_t n, char delimiter) {
    // Widened before negating, because the lowest int32_t has no positive counterpart in 32 bits.
    int64_t remaining = n > 0 ? int64_t{n} : -int64_t{n};
    if (n > 0) {
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == delimiter && --remaining == 0) return i;
    } else {
        // The test comes before the decrement, so index 0 is still visited and the unsigned
        // counter ends the loop there.
        for (std::size_t i = text.size(); i-- > 0;)
            if (text[i] == delimiter && --remaining == 0) return i;
    }
    return NotFound;
}

bool IsTrimmed(char c) {
    // Without the cast, bytes from 128 up would be negative where char is signed and would be
    // trimmed.
    return static_cast<unsigned char>(c) <= 32;
}

} // namespace

std::string FieldBefore(const std::string& text, int32_t n, char delimiter) {
    if (n == 0 || text.empty()) return {};
    const std::size_t p = FindOccurrence(text, n, delimiter);
    // For "a,b,c", n = 2 and n = -1 both give "a,b"; n = 3 gives the whole text and n = -3 an
    // empty one.
    if (p == NotFound) return n > 0 ? text : std::string();
    return text.substr(0, p);
}

std::string FieldAfter(const std::string& text, int32_t n, char delimiter) {
    if (n == 0 || text.empty()) return {};
    const std::size_t p = FindOccurrence(text, n, delimiter);
    if (p == NotFound) return n > 0 ? std::string() : text;
    return text.substr(p + 1);
}

void PartialReverse(std::string& data, const TBetweenSteps& betweenSteps) {
    constexpr std::size_t PairsBetweenSteps = std::size_t{4} << 20;
    const std::size_t n = data.size();
    if (n <= 1) return;
    // Ten bytes give 4 swaps and leave the middle two; two or three bytes still get one swap. The
    // early return keeps n / 2 - 1 from wrapping below zero for shorter data.
    const std::size_t pairs = std::max<std::size_t>(1, n / 2 - 1);
    for (std::size_t i = 0; i < pairs; ++i) {
        if (i % PairsBetweenSteps == PairsBetweenSteps - 1) RunBetweenSteps(betweenSteps);
        std::swap(data[i], data[n - 1 - i]);
    }
}

std::string Trim(std::string_view text) {
    return std::string(TrimView(text));
}

std::string_view TrimView(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsTrimmed(text[first]))
        ++first;
    while (last > first && IsTrimmed(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

std::string UpperCase(std::string text) {
    for (char& c : text)
        c = UpperCaseChar(c);
    return text;
}

bool SameText(std::string_view a, std::string_view b) {
    // The lengths must be compared first, since std::equal reads as many bytes of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return UpperCaseChar(x) == UpperCaseChar(y);
           });
}

std::string AsciiLetters(std::string_view text) {
    std::string letters;
    for (const char c : text)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) letters.push_back(c);
    return letters;
}

std::string RevealText(const std::string& text) {
    return XorScramble(Decode6Bit(text));
}

std::string Decode6Bit(const std::string& text) {
    const std::string values = SymbolsToIndexes(text);
    if (values.empty()) return {};
    return RepackBits(values, 6);
}

std::string SymbolsToIndexes(const std::string& text) {
    std::string values;
    values.reserve(text.size());
    for (char symbol : text) {
        const std::size_t value = SymbolAlphabet.find(symbol);
        // One bad symbol discards everything. Valid values run from 0 to 63 and so fit in six
        // bits.
        if (value == std::string_view::npos) return {};
        values.push_back(static_cast<char>(value));
    }
    return values;
}

std::string RepackBits(const std::string& values, int width) {
    if (values.empty() || width < 1 || width > 8) return {};
    const unsigned mask = (1u << width) - 1;
    std::string bytes;
    bytes.reserve(values.size() * width / 8 + 1);
    unsigned pending = 0; // bits not yet written, lowest first
    int pendingBits = 0;
    for (char value : values) {
        pending |= (static_cast<unsigned char>(value) & mask) << pendingBits;
        pendingBits += width;
        // At most 7 bits wait here and at most 8 are added, so one byte per value is enough to get
        // below 8 again.
        if (pendingBits >= 8) {
            bytes.push_back(static_cast<char>(pending & 0xFF));
            pending >>= 8;
            pendingBits -= 8;
        }
    }
    // With width 6, two values make 12 bits: one byte is written and the 4 left are dropped. Five
    // values make 30 bits, and the 6 left become a fourth byte.
    if (pendingBits >= width) bytes.push_back(static_cast<char>(pending & 0xFF));
    return bytes;
}

std::string XorScramble(const std::string& text) {
    const std::size_t length = text.size();
    std::string result(text);
    for (std::size_t j = 1; j <= length; ++j) {
        const auto keyByte = static_cast<unsigned char>(CodecKey[(j - 1) % CodecKey.size()]);
        // The term depends on the length, position and key but not on the data, which is why a
        // second pass restores the text. Cutting a scrambled text short changes every term's sum.
        const auto term = static_cast<unsigned>((length + j + keyByte) % 255);
        const auto in = static_cast<unsigned char>(text[j - 1]);
        // The top bit is copied from the input, so bytes below 128 stay below 128.
        result[j - 1] = static_cast<char>(((in ^ term) & 0x7F) | (in & 0x80));
    }
    return result;
}
