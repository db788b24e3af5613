// Writes the seed corpora of the fuzz targets, made by the program's own writer:
//   make_fuzz_seeds FOLDER
// fills FOLDER/fuzz_dictionary_file and FOLDER/fuzz_reveal_text.

#include "dictionary/DictionaryFile.h"
#include "fuzz/FuzzInputs.h"
#include "tools/Tools.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

using namespace std::string_literals;

// Small dictionaries in tag order, with the line shapes the loader must handle.
const std::vector<std::string> SeedTexts = {
    "ab*first\nba*second\nabc*third\ncab*fourth\nacts*plural of act\n",
    "at*a preposition\r\nto*towards\r\ntea*a drink\r\neat*to take food\r\n",
    "go*move\rgone*past participle of go\rgoing\r",
    " ab *spaced word\nabc*\nabcd\na*b*c\n*lone star\n;abc*not a comment\n",
    "xy*\xe4\xb8\xad\xe6\x96\x87\n\nstar*a*b\n\n\nstars*\n",
    "trainspotter*one who watches trains\nspottiness*\nrespotting*\n",
    "ab*x\n\0cd*after a NUL\n"s,
    "",
};

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

void WriteSeeds(const std::filesystem::path& folder, const std::vector<std::string>& seeds) {
    std::filesystem::create_directories(folder);
    for (std::size_t i = 0; i < seeds.size(); ++i)
        WriteFile(folder / ("seed-" + std::to_string(i)), seeds[i]);
}

// Some 96 KiB of dictionary lines in tag order, more than the fuzzer's inputs hold by default.
std::string LargeSeedText() {
    std::string text;
    for (int length = 2; text.size() < 96 * 1024; length = length % 12 + 2)
        for (int i = 0; i < 200; ++i) {
            std::string word(static_cast<std::size_t>(length), static_cast<char>('a' + i % 26));
            word[0] = static_cast<char>('a' + (i / 26) % 26);
            text += word + "*meaning number " + std::to_string(i) + "\n";
        }
    return text;
}

// `text` stored without compression, so that the stream is as large as the text and every
// mutation of it changes the text; the size estimate is `estimate`.
std::string StoredStream(const std::string& text, int32_t estimate) {
    std::string packed = CompressSized("", estimate).substr(0, 4);
    uLongf length = compressBound(static_cast<uLong>(text.size()));
    std::string stream(length, '\0');
    if (compress2(reinterpret_cast<Bytef*>(stream.data()), &length,
                  reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()),
                  Z_NO_COMPRESSION) != Z_OK)
        throw std::runtime_error("compress2 failed");
    stream.resize(length);
    return packed + stream;
}

std::vector<std::string> DictionarySeeds() {
    std::vector<std::string> seeds;
    for (const std::string& text : SeedTexts) {
        const auto length = static_cast<int32_t>(text.size());
        seeds.push_back(InputForText(text, length));
        seeds.push_back(InputForText(text, 0));
        seeds.push_back(InputForPackedStream(CompressSized(text, length)));
        seeds.push_back(InputForStoredFile(ScrambleData(CompressSized(text, length))));
    }
    seeds.push_back(InputForText(SeedTexts[0], INT32_MAX));
    seeds.push_back(InputForText(SeedTexts[0], -1));
    seeds.push_back(InputForStoredFile(std::string(4, 'x')));
    // Above 64 KiB: with a small or no estimate the inflater's output grows piece by piece.
    const std::string large = LargeSeedText();
    seeds.push_back(InputForText(large, 1));
    seeds.push_back(InputForPackedStream(StoredStream(large, 0)));
    seeds.push_back(InputForStoredFile(ScrambleData(StoredStream(large, 1))));
    return seeds;
}

std::vector<std::string> RevealSeeds() {
    return {HideText("https://example.org/"),
            HideText("a"),
            HideText("ab"),
            HideText("abc"),
            HideText("\x80\xff mixed bytes"),
            std::string(SymbolAlphabet),
            "not symbols!",
            std::string(1, '\x03') + "ABCDEFGH"};
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds FOLDER\n");
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        WriteSeeds(folder / "fuzz_dictionary_file", DictionarySeeds());
        WriteSeeds(folder / "fuzz_reveal_text", RevealSeeds());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_fuzz_seeds: %s\n", error.what());
        return 1;
    }
    return 0;
}
