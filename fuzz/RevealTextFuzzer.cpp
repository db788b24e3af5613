// Fuzzes the hidden-text codec: RevealText on any bytes, RepackBits on any width, and the
// round trips that must hold whatever the input.

#include "fuzz/FuzzInputs.h"
#include "tools/StrTools.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "codec check failed: %s\n", what);
    // Aborting turns a broken rule into a crash, which libFuzzer reports along with the input that
    // caused it.
    std::abort();
}

bool OnlySymbols(const std::string& text) {
    for (char c : text)
        if (SymbolAlphabet.find(c) == std::string_view::npos) return false;
    return true;
}

// Whole bytes of count * width bits, plus one for leftover bits that hold a whole value.
std::size_t PackedLength(std::size_t count, int width) {
    const std::size_t bits = count * static_cast<std::size_t>(width);
    // With width 6, one symbol leaves 6 bits and still gives a byte, while two leave 4 bits after
    // the first byte and add nothing.
    return bits / 8 + (bits % 8 >= static_cast<std::size_t>(width) ? 1 : 0);
}

// Bits first..first+width-1 of `bytes`, least significant bit first.
unsigned BitsAt(const std::string& bytes, std::size_t first, int width) {
    // There is no bounds check, so the caller must keep first + width within the bytes' bits. With
    // first 6 and width 6, the value takes bits 6 and 7 of byte 0, then bits 0 to 3 of byte 1.
    unsigned value = 0;
    for (int b = 0; b < width; ++b) {
        const std::size_t bit = first + static_cast<std::size_t>(b);
        const unsigned byte = static_cast<unsigned char>(bytes[bit / 8]);
        value |= ((byte >> (bit % 8)) & 1u) << b;
    }
    return value;
}

void CheckReveal(const std::string& text) {
    const std::string revealed = RevealText(text);
    Check(revealed.empty() == (text.empty() || !OnlySymbols(text)),
          "empty exactly for no text or a byte outside the alphabet");
    if (revealed.empty()) return;
    Check(revealed.size() == PackedLength(text.size(), 6), "six bits a symbol");
    // The round trip starts from the revealed bytes because symbols need not come back the same: a
    // single symbol reveals one byte, which hides as two.
    Check(RevealText(HideText(revealed)) == revealed, "what was revealed hides and comes back");
}

void CheckScramble(const std::string& text) {
    const std::string scrambled = XorScramble(text);
    // Equal lengths must be settled first, as the loop indexes both strings by the same i.
    Check(scrambled.size() == text.size(), "scrambling keeps the length");
    for (std::size_t i = 0; i < text.size(); ++i)
        Check(((scrambled[i] ^ text[i]) & 0x80) == 0, "the top bit passes through");
    Check(XorScramble(scrambled) == text, "scrambling twice gives the text back");
    Check(RevealText(HideText(text)) == text, "any bytes hidden come back");
}

void CheckRepack(const std::string& values, int width) {
    const std::string packed = RepackBits(values, width);
    if (values.empty() || width < 1 || width > 8) {
        Check(packed.empty(), "no values or a width outside 1..8 give nothing");
        return;
    }
    Check(packed.size() == PackedLength(values.size(), width), "packed length");
    const unsigned mask = (1u << width) - 1;
    // Counts the values that fit completely, which also keeps BitsAt inside `packed`. Three values
    // of width 3 make 9 bits and pack to one byte, so only two are compared.
    const std::size_t whole = packed.size() * 8 / static_cast<std::size_t>(width);
    for (std::size_t i = 0; i < values.size() && i < whole; ++i)
        Check(BitsAt(packed, i * static_cast<std::size_t>(width), width) ==
                  (static_cast<unsigned char>(values[i]) & mask),
              "each value's low bits stand in order");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckReveal(text);
    CheckScramble(text);
    // The signed cast lets the first byte give negative and oversized widths too: 0xFF becomes -1.
    if (size > 0) CheckRepack(text.substr(1), static_cast<int8_t>(data[0]));
    return 0;
}
