/*
 * Checks the text codec from both sides: two helpers here build the encoded form independently of
 * the decoder, and the tests compare the two. HideText goes from plain text to symbols and must be
 * undone by RevealText; SplitBits cuts bytes into values that RepackBits must join again. The
 * smaller steps (symbols to values, values to bytes, the XOR scramble) are then tested alone, so a
 * failure in the round trip can be traced to one of them.
 */
#include "tools/StrTools.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The encoder, the reverse of RevealText: XorScramble, then the bytes split least
// significant bit first into 6-bit values, the last one filled with zero bits, each
// written as its symbol.
std::string HideText(const std::string& plain) {
    std::string symbols;
    unsigned bits = 0;
    int count = 0;
    for (char c : XorScramble(plain)) {
        // At most 4 bits are left over from the byte before, so the new byte lands above them and
        // the pool never holds more than 12 bits.
        bits |= static_cast<unsigned>(static_cast<unsigned char>(c)) << count;
        count += 8;
        for (; count >= 6; count -= 6, bits >>= 6)
            symbols += SymbolAlphabet[bits & 63];
    }
    // A byte count that is no multiple of 3 leaves 2 or 4 bits; the missing high bits are zero
    // because nothing was ever put there.
    if (count > 0) symbols += SymbolAlphabet[bits & 63];
    return symbols;
}

// Splits bytes least significant bit first into values of `width` bits.
std::string SplitBits(const std::string& bytes, int width) {
    // `width` must be 1 to 8: zero would never advance the loop, and a wider value would not fit a
    // char. 0x21 in width 4 gives 1, then 2.
    std::string values;
    const std::size_t total = bytes.size() * 8;
    for (std::size_t bit = 0; bit < total; bit += width) {
        unsigned value = 0;
        for (int k = 0; k < width && bit + k < total; ++k)
            value |= ((static_cast<unsigned char>(bytes[(bit + k) / 8]) >> ((bit + k) % 8)) & 1u)
                     << k;
        values += static_cast<char>(value);
    }
    return values;
}

// The main window's link keeps this text for its home page address.
const std::string EncodedHomeAddress = "IswfN8HAioSd75VZ6VmbncHagYC";

// HideText indexes the alphabet with `bits & 63`, so it needs 64 symbols; a repeated one could not
// be turned back into a single value.
TEST(CodecConstantsTest, AlphabetHas64DistinctSymbolsAndTheKey39PrintableBytes) {
    EXPECT_EQ(SymbolAlphabet.size(), 64u);
    EXPECT_EQ(std::set<char>(SymbolAlphabet.begin(), SymbolAlphabet.end()).size(), 64u);
    EXPECT_EQ(SymbolAlphabet.substr(0, 62),
              "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    EXPECT_EQ(CodecKey.size(), 39u);
    for (char c : CodecKey)
        EXPECT_TRUE(c >= 32 && c < 127) << static_cast<int>(c);
}

TEST(RevealTextTest, RevealsTheHomeAddress) {
    // 20 bytes are 160 bits: 26 full symbols and a 27th that carries the last 4 bits.
    EXPECT_EQ(EncodedHomeAddress.size(), 27u);
    EXPECT_EQ(RevealText(EncodedHomeAddress), "https://example.org/");
    EXPECT_EQ(HideText("https://example.org/"), EncodedHomeAddress);
}

// `plain` holds `length` bytes at each check. Lengths 0 to 59 cover the three possible bit
// remainders and run past the 39-byte key; every third byte has its top bit set.
TEST(RevealTextTest, UndoesTheEncoderForAnyLength) {
    std::string plain;
    for (int length = 0; length < 60; ++length) {
        EXPECT_EQ(RevealText(HideText(plain)), plain) << length;
        plain += static_cast<char>(length % 3 == 0 ? 0x80 + length : 'a' + length % 26);
    }
}

// One foreign character voids the whole text; the valid symbols before it are not revealed either.
TEST(RevealTextTest, TextOutsideTheAlphabetRevealsNothing) {
    EXPECT_EQ(RevealText(EncodedHomeAddress.substr(0, 10) + " " + EncodedHomeAddress.substr(10)),
              "");
    EXPECT_EQ(RevealText("https://example.org/"), "");
    EXPECT_EQ(RevealText(""), "");
}

TEST(SymbolsToIndexesTest, GivesEachSymbolItsValue) {
    // The length 8 is spelled out because the expected text starts with a zero byte, which would
    // otherwise end it.
    EXPECT_EQ(SymbolsToIndexes("AZaz09-_"), std::string("\x00\x19\x1a\x33\x34\x3d\x3e\x3f", 8));
    EXPECT_EQ(SymbolsToIndexes("ab c"), "");
    EXPECT_EQ(SymbolsToIndexes("abc="), "");
    EXPECT_EQ(SymbolsToIndexes(std::string("a\0b", 3)), "");
    EXPECT_EQ(SymbolsToIndexes(""), "");
}

TEST(Decode6BitTest, EmptyForInvalidSymbols) {
    EXPECT_EQ(Decode6Bit("AAAA"), std::string(3, '\0'));
    EXPECT_EQ(Decode6Bit("AA A"), "");
}

TEST(RepackBitsTest, RefusesWidthsOutsideOneToEight) {
    EXPECT_EQ(RepackBits("\x01\x02", 0), "");
    EXPECT_EQ(RepackBits("\x01\x02", 9), "");
    EXPECT_EQ(RepackBits("\x01\x02", -1), "");
    EXPECT_EQ(RepackBits("", 6), "");
}

TEST(RepackBitsTest, WidthEightReturnsItsInput) {
    const std::string bytes("\x00\xff\x80\x7f\x01", 5);
    EXPECT_EQ(RepackBits(bytes, 8), bytes);
}

// The split yields the byte bits rounded up to whole values: one byte in width 5 becomes 2 values,
// 10 bits, and the 2 filler bits must not come back as an extra byte.
TEST(RepackBitsTest, InvertsTheLowBitFirstSplitForEveryWidth) {
    const std::string bytes("\x3c\xa5\xff\x00\x81\x7e\x12", 7);
    for (int width = 1; width <= 8; ++width)
        for (std::size_t length = 1; length <= bytes.size(); ++length) {
            const std::string part = bytes.substr(0, length);
            EXPECT_EQ(RepackBits(SplitBits(part, width), width), part) << width << " " << length;
        }
    EXPECT_EQ(SplitBits("abc", 6).size(), 4u);
    EXPECT_EQ(RepackBits(SplitBits("abc", 6), 6), "abc");
}

// Leftover bits are dropped when there are fewer than one width (2 < 6) and kept otherwise (6 >=
// 3); there 5 | 2 << 3 = 0x15.
TEST(RepackBitsTest, KeepsLeftoverBitsOnlyWhenTheyHoldAWholeValue) {
    // 3 values of 6 bits: 18 bits, two bytes, two bits dropped.
    EXPECT_EQ(RepackBits(std::string("\x3f\x3f\x3f", 3), 6), "\xff\xff");
    // 2 values of 3 bits: 6 bits, kept as one byte.
    EXPECT_EQ(RepackBits(std::string("\x05\x02", 2), 3), "\x15");
    // Bits go in lowest first: 1 then 2 in width 4 make 0x21.
    EXPECT_EQ(RepackBits(std::string("\x01\x02", 2), 4), "\x21");
}

TEST(XorScrambleTest, IsItsOwnInverse) {
    for (const std::string text :
         {"", "a", "https://example.org/", "\x80\xff\x7f mixed \xc3\xa9"}) {
        EXPECT_EQ(XorScramble(XorScramble(text)), text);
        EXPECT_EQ(XorScramble(text).size(), text.size());
    }
}

TEST(XorScrambleTest, UsesTheLengthThePositionAndTheKey) {
    // (3 + 1 + 'K') mod 255 = 79: 'a' (0x61) ^ 0x4f = 0x2e, and so on.
    EXPECT_EQ(XorScramble("abc"), "\x2e\x0c\x19");
    // One more byte of length shifts the mask of 'a' from 79 to 80: 0x61 ^ 0x50 = 0x31.
    EXPECT_EQ(XorScramble("abcd"), "\x31\x0d\x18\x09");
}

TEST(XorScrambleTest, ALengthChangeChangesEveryByte) {
    const std::string text(80, 'q');
    const std::string shorter = XorScramble(text.substr(0, 79));
    const std::string longer = XorScramble(text);
    for (std::size_t i = 0; i < shorter.size(); ++i)
        EXPECT_NE(shorter[i], longer[i]) << i;
}

// Plain ASCII therefore stays below 128 when scrambled. The 256 bytes hold each byte value once.
TEST(XorScrambleTest, KeepsTheTopBitOfEveryByte) {
    std::string text;
    for (int c = 0; c < 256; ++c)
        text += static_cast<char>(c);
    const std::string scrambled = XorScramble(text);
    for (std::size_t i = 0; i < text.size(); ++i)
        EXPECT_EQ(scrambled[i] & 0x80, text[i] & 0x80) << i;
}

} // namespace
