#pragma once

// Folder fuzz/: libFuzzer targets for the dictionary file and the hidden-text codec and the
// tools that feed and measure them; a clang project of its own (scripts/fuzz.sh).

// How fuzzer bytes become a dictionary file, and the encoder that RevealText undoes.
// Shared by the fuzz targets and the seed generator so that seeds and targets agree.

#include "tools/StrTools.h"
#include "tools/Tools.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The first byte of a dictionary-file input says which layer the rest stands for. A
// mutation of scrambled bytes scatters over the stream, so the inner layers are offered
// directly too; every layer still becomes a whole file that the loader reads from disk.
enum class TInputLayer : uint8_t {
    StoredFile = 0,   // the rest is the file as it lies on disk
    PackedStream = 1, // the rest is size estimate and zlib stream; the writer scrambles it
    Text = 2,         // 4 bytes of estimate, then dictionary text; the writer packs it
};
inline constexpr int InputLayerCount = 3;

struct TFuzzFile {
    TInputLayer Layer = TInputLayer::StoredFile;
    std::string Bytes;    // the file content
    std::string Text;     // the text packed into it (layer Text only)
    int32_t Estimate = 0; // the estimate written with it (layer Text only)
};

inline TFuzzFile FileFromInput(const uint8_t* data, std::size_t size) {
    TFuzzFile file;
    if (size == 0) return file;
    file.Layer = static_cast<TInputLayer>(data[0] % InputLayerCount);
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (file.Layer) {
    case TInputLayer::StoredFile:
        file.Bytes = rest;
        break;
    case TInputLayer::PackedStream:
        file.Bytes = ScrambleData(rest);
        break;
    case TInputLayer::Text: {
        uint32_t estimate = 0;
        for (std::size_t i = 0; i < 4 && i < rest.size(); ++i)
            estimate |= static_cast<uint32_t>(static_cast<unsigned char>(rest[i])) << (8 * i);
        file.Estimate = static_cast<int32_t>(estimate);
        file.Text = rest.size() > 4 ? rest.substr(4) : std::string();
        file.Bytes = ScrambleData(CompressSized(file.Text, file.Estimate));
        break;
    }
    }
    return file;
}

inline std::string InputForStoredFile(const std::string& file) {
    return std::string(1, static_cast<char>(TInputLayer::StoredFile)) + file;
}

inline std::string InputForPackedStream(const std::string& packed) {
    return std::string(1, static_cast<char>(TInputLayer::PackedStream)) + packed;
}

inline std::string InputForText(const std::string& text, int32_t estimate) {
    std::string input(1, static_cast<char>(TInputLayer::Text));
    for (int i = 0; i < 4; ++i)
        input.push_back(static_cast<char>((static_cast<uint32_t>(estimate) >> (8 * i)) & 0xFF));
    return input + text;
}

// The reverse of RevealText: scramble, then split the bytes least significant bit first
// into 6-bit values (the last one filled with zero bits), each written as its symbol.
inline std::string HideText(const std::string& plain) {
    const std::string scrambled = XorScramble(plain);
    std::string symbols;
    unsigned pending = 0;
    int pendingBits = 0;
    for (char byte : scrambled) {
        pending |= static_cast<unsigned>(static_cast<unsigned char>(byte)) << pendingBits;
        pendingBits += 8;
        while (pendingBits >= 6) {
            symbols.push_back(SymbolAlphabet[pending & 0x3F]);
            pending >>= 6;
            pendingBits -= 6;
        }
    }
    if (pendingBits > 0) symbols.push_back(SymbolAlphabet[pending & 0x3F]);
    return symbols;
}
