// Every kind of bad dictionary file a user can put beside the program, one row each, and
// what the user gets: "Data file not found!", "SDecomp: Data Error!", a file too large, a
// partial list or an empty list, within a stated amount of memory. No row may crash or hang.

#include "dictionary/DictionaryFile.h"
#include "dictionary/StrList.h"
#include "dictionary/WordSearch.h"
#include "tests/support/RowNames.h"
#include "tests/tools/ChildProcess.h"
#include "tests/tools/TempFolder.h"
#include "tools/FileDiskTools.h"
#include "tools/StrTools.h"
#include "tools/Tools.h"

#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

#if defined(__SANITIZE_ADDRESS__)
#define WORDKITE_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WORDKITE_UNDER_ASAN 1
#endif
#endif

namespace {

using namespace std::string_literals;

constexpr int64_t MiB = 1 << 20;
constexpr const char* NotFoundMessage = "Data file not found!";

// ---- What the user gets ------------------------------------------------------------------

// The message the user sees (none for a list) and the list the program is left with.
struct TOutcome {
    std::string Message;
    std::vector<std::string> Lines;
};

TOutcome ListOf(std::vector<std::string> lines) {
    return {"", std::move(lines)};
}
TOutcome DataError() {
    return {DecompressionErrorMessage, {}};
}
TOutcome NotFound() {
    return {NotFoundMessage, {}};
}
TOutcome ReadError(const std::string& path, const std::string& reason) {
    return {"Cannot read the dictionary file \"" + path + "\": " + reason + ".", {}};
}
TOutcome TooLarge(const std::string& path, const std::string& bound) {
    return ReadError(path, "Too large (more than " + bound + ")");
}
TOutcome TextOver256MiB(const std::string& path) {
    return TooLarge(path, "256 MiB of text");
}

struct TLoaded {
    std::string Message;
    std::unique_ptr<TStrBasic> Words = std::make_unique<TStrBasic>();
};

// Start-up's order: a missing file is reported before anything is read; a damaged one
// raises out of the loader and leaves the list empty.
TLoaded LoadAsTheProgramDoes(const std::string& path) {
    TLoaded loaded;
    if (!FileExists(path)) {
        loaded.Message = NotFoundMessage;
        return loaded;
    }
    try {
        LoadDictionaryFile(path, *loaded.Words);
    } catch (const EZDecompressionError& error) {
        loaded.Message = error.what();
    } catch (const EDictionaryReadError& error) {
        loaded.Message = error.what();
    }
    return loaded;
}

std::vector<std::string> LinesOf(const TStrBasic& words) {
    std::vector<std::string> lines;
    for (int32_t i = 0; i < words.Count(); ++i)
        lines.push_back(words.GetString(i));
    return lines;
}

// ---- Peak memory ----------------------------------------------------------------------

int64_t StatusKiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with(field + ":")) return std::stoll(line.substr(field.size() + 1));
    return -1;
}

// The growth of the resident set from Start() to its highest point since.
class TPeakMemory {
public:
    // False where the system cannot reset the high-water mark.
    bool Start() {
#if defined(__GLIBC__)
        malloc_trim(0); // what the heap merely keeps for later is not the loader's
#endif
        std::ofstream reset("/proc/self/clear_refs");
        reset << "5";
        reset.close();
        FBaseKiB = StatusKiB("VmRSS");
        return reset.good() && FBaseKiB >= 0 && StatusKiB("VmHWM") <= FBaseKiB + 1024;
    }
    int64_t GrowthMiB() const {
        return (StatusKiB("VmHWM") - FBaseKiB) / 1024;
    }

private:
    int64_t FBaseKiB = 0;
};

// ---- Writing files, good and bad ------------------------------------------------------

const std::string SampleText =
    "ab*first\r\nba*second\nabc*third\rcab* fourth\n\nabcd*x*y\nabcde\n"s;
const std::vector<std::string> SampleLines = {"ab*first",    "ba*second", "abc*third",
                                              "cab* fourth", "abcd*x*y",  "abcde"};

std::string EstimateBytes(int32_t estimate) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((static_cast<uint32_t>(estimate) >> (8 * i)) & 0xFF);
    return bytes;
}

// Estimate and zlib stream, before the permutation and the scramble.
std::string Packed(const std::string& text) {
    return CompressSized(text, static_cast<int32_t>(text.size()));
}

// Feeds pieces to one zlib (or gzip, or raw deflate) stream.
class TDeflater {
public:
    explicit TDeflater(int level, int windowBits = 15) {
        if (deflateInit2(&FStream, level, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            throw std::runtime_error("deflateInit2 failed");
    }
    ~TDeflater() { deflateEnd(&FStream); }
    TDeflater(const TDeflater&) = delete;
    TDeflater& operator=(const TDeflater&) = delete;

    void Add(const std::string& piece, bool last = false) {
        FStream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
        FStream.avail_in = static_cast<uInt>(piece.size());
        int rc;
        do {
            char out[1 << 16];
            FStream.next_out = reinterpret_cast<Bytef*>(out);
            FStream.avail_out = sizeof out;
            rc = deflate(&FStream, last ? Z_FINISH : Z_NO_FLUSH);
            FPacked.append(out, sizeof out - FStream.avail_out);
        } while (FStream.avail_out == 0 || (last && rc != Z_STREAM_END));
    }
    std::string Finish() {
        Add("", true);
        return std::move(FPacked);
    }

private:
    z_stream FStream{};
    std::string FPacked;
};

// `total` bytes of `piece` over and over, deflated without ever holding the text.
std::string PackedRepeated(const std::string& piece, int64_t total, int32_t estimate) {
    TDeflater deflater(Z_BEST_COMPRESSION);
    for (int64_t done = 0; done < total; done += static_cast<int64_t>(piece.size()))
        deflater.Add(piece.substr(
            0, static_cast<std::size_t>(std::min<int64_t>(piece.size(), total - done))));
    return EstimateBytes(estimate) + deflater.Finish();
}

// `total` bytes of zeros (a multiple of 1 MiB) as one zlib stream, put together from
// one deflated mebibyte repeated: every repeat refers only to the zeros before it. Much
// faster than deflating gigabytes.
std::string ZerosStream(int64_t total, int32_t estimate) {
    const std::string zeros(MiB, '\0');
    // Raw deflate of a mebibyte of zeros after a window of zeros, ending on a byte boundary.
    const auto block = [&zeros](bool withHistory) {
        z_stream stream{};
        deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
        if (withHistory)
            deflateSetDictionary(&stream, reinterpret_cast<const Bytef*>(zeros.data()), 32768);
        std::string out(deflateBound(&stream, MiB), '\0');
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
        stream.avail_in = static_cast<uInt>(zeros.size());
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = static_cast<uInt>(out.size());
        deflate(&stream, Z_SYNC_FLUSH);
        out.resize(stream.total_out);
        deflateEnd(&stream);
        return out;
    };
    const std::string first = block(false);
    const std::string more = block(true);
    std::string stream = EstimateBytes(estimate) + "\x78\xda" + first;
    uLong adler = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(zeros.data()),
                          static_cast<uInt>(zeros.size()));
    const uLong adlerOfOne = adler;
    for (int64_t done = MiB; done < total; done += MiB) {
        stream += more;
        adler = adler32_combine(adler, adlerOfOne, MiB);
    }
    stream += "\x03\x00"s; // a last, empty block with the fixed code
    for (int shift = 24; shift >= 0; shift -= 8)
        stream.push_back(static_cast<char>((adler >> shift) & 0xFF));
    return stream;
}

// Writes bits from the least significant end, as deflate packs them.
class TBitWriter {
public:
    void Bits(uint32_t value, int count) {
        for (int i = 0; i < count; ++i)
            Bit((value >> i) & 1);
    }
    // A Huffman code goes out from its most significant bit.
    void Code(uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i)
            Bit((code >> i) & 1);
    }
    std::string Finish() {
        if (FCount > 0) FBytes.push_back(static_cast<char>(FPending));
        FPending = 0;
        FCount = 0;
        return FBytes;
    }

private:
    void Bit(uint32_t bit) {
        FPending |= bit << FCount;
        if (++FCount == 8) {
            FBytes.push_back(static_cast<char>(FPending));
            FPending = 0;
            FCount = 0;
        }
    }
    std::string FBytes;
    uint32_t FPending = 0;
    int FCount = 0;
};

// The canonical codes for a list of code lengths.
std::vector<uint32_t> CanonicalCodes(const std::vector<int>& lengths) {
    std::vector<uint32_t> codes(lengths.size(), 0);
    uint32_t next = 0;
    for (int length = 1; length <= 15; ++length) {
        for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol)
            if (lengths[symbol] == length) codes[symbol] = next++;
        next <<= 1;
    }
    return codes;
}

// A complete code for `count` symbols (2^shorter to 2^(shorter + 1)) of lengths `shorter`
// and `shorter` + 1: the first 2^(shorter + 1) - count symbols get the shorter one.
std::vector<int> CompleteLengths(int count, int shorter) {
    const int shortOnes = (2 << shorter) - count;
    std::vector<int> lengths(static_cast<std::size_t>(count), shorter + 1);
    for (int i = 0; i < shortOnes; ++i)
        lengths[static_cast<std::size_t>(i)] = shorter;
    return lengths;
}

// `text` as one dynamic block of literals whose header declares `lengthCodes` literal/
// length codes and `distanceCodes` distance codes, all given complete codes. The format
// allows 286 and 30 at most; the header fields reach 288 and 32.
std::string DynamicBlockStream(const std::string& text, int lengthCodes, int distanceCodes) {
    const std::vector<int> literalLengths = CompleteLengths(lengthCodes, 8);    // 257..512
    const std::vector<int> distanceLengths = CompleteLengths(distanceCodes, 4); // 17..32
    // The code-length code: lengths 4, 5, 8 and 9, two bits each.
    constexpr int Order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    std::vector<int> lengthCodeLengths(19, 0);
    for (int used : {4, 5, 8, 9})
        lengthCodeLengths[static_cast<std::size_t>(used)] = 2;
    const std::vector<uint32_t> lengthCodeCodes = CanonicalCodes(lengthCodeLengths);
    const std::vector<uint32_t> literalCodes = CanonicalCodes(literalLengths);

    TBitWriter bits;
    bits.Bits(1, 1); // the last block
    bits.Bits(2, 2); // dynamic codes
    bits.Bits(static_cast<uint32_t>(lengthCodes - 257), 5);
    bits.Bits(static_cast<uint32_t>(distanceCodes - 1), 5);
    bits.Bits(12 - 4, 4); // code lengths sent, in Order, up to the one for length 4
    for (int i = 0; i < 12; ++i)
        bits.Bits(static_cast<uint32_t>(lengthCodeLengths[static_cast<std::size_t>(Order[i])]), 3);
    for (const std::vector<int>* code : {&literalLengths, &distanceLengths})
        for (int length : *code)
            bits.Code(lengthCodeCodes[static_cast<std::size_t>(length)], 2);
    for (unsigned char byte : text)
        bits.Code(literalCodes[byte], literalLengths[byte]);
    bits.Code(literalCodes[256], literalLengths[256]);
    std::string stream = "\x78\x01" + bits.Finish();
    const uLong adler = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(text.data()),
                                static_cast<uInt>(text.size()));
    for (int shift = 24; shift >= 0; shift -= 8)
        stream.push_back(static_cast<char>((adler >> shift) & 0xFF));
    return EstimateBytes(static_cast<int32_t>(text.size())) + stream;
}

// The writer's layout with any seed, and with the partial or a full reversal.
std::string ScrambleWith(std::string data, uint32_t seed, bool fullReversal) {
    const std::size_t n = data.size();
    const std::size_t swaps = fullReversal ? n / 2 : std::max<std::size_t>(1, n / 2 - 1);
    for (std::size_t i = 0; n > 1 && i < swaps; ++i)
        std::swap(data[i], data[n - 1 - i]);
    uint32_t state = seed; // the generator of the format: state * 22695477 + 1
    for (std::size_t i = 0; i < n; ++i) {
        state = state * 22695477u + 1u;
        const auto draw = static_cast<char>((state >> 16) % 16);
        data[i] = static_cast<char>(i % 2 == 0 ? data[i] + draw : data[i] - draw);
    }
    return data;
}

// Where byte k of the unscrambled content lies in a file of n bytes: the partial reversal
// swaps the outer pairs and is its own inverse.
std::size_t StoredIndex(std::size_t k, std::size_t n) {
    const std::size_t swaps = n > 1 ? std::max<std::size_t>(1, n / 2 - 1) : 0;
    return (k < swaps || k >= n - swaps) ? n - 1 - k : k;
}

// The sample file with one stored bit changed; `k` counts in the unscrambled content
// (0-3 the estimate, then the zlib stream), negative from its end.
std::string SampleWithFlip(std::ptrdiff_t k, char mask = 0x01) {
    std::string file = PackDictionaryText(SampleText);
    const std::size_t at =
        k >= 0 ? static_cast<std::size_t>(k) : file.size() - static_cast<std::size_t>(-k);
    file[StoredIndex(at, file.size())] ^= mask;
    return file;
}

std::string RandomBytes(std::size_t size, uint32_t seed) {
    std::mt19937 generator(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(generator() & 0xFF);
    return bytes;
}

// A text of 1 KiB lines, a little over the size the reader takes in one call, stored
// without compression so that the file is that large too.
constexpr int64_t LargeFileTextSize = 52428800 + 64 * 1024;

std::string LargeLine(int64_t index) {
    std::string line = "w" + std::to_string(index) + "*";
    line.resize(1023, static_cast<char>('a' + index % 26));
    return line;
}

std::vector<std::string> LargeLines() {
    std::vector<std::string> lines;
    for (int64_t i = 0; i * 1024 < LargeFileTextSize; ++i)
        lines.push_back(LargeLine(i));
    return lines;
}

std::string LargeFile() {
    TDeflater deflater(Z_NO_COMPRESSION);
    int64_t size = 0;
    for (const std::string& line : LargeLines()) {
        deflater.Add(line + "\n");
        size += static_cast<int64_t>(line.size()) + 1;
    }
    return ScrambleData(EstimateBytes(static_cast<int32_t>(size)) + deflater.Finish());
}

std::string PresetDictionaryStream() {
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    const std::string preset = "ab*first";
    deflateSetDictionary(&stream, reinterpret_cast<const Bytef*>(preset.data()),
                         static_cast<uInt>(preset.size()));
    std::string out(1024, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(SampleText.data()));
    stream.avail_in = static_cast<uInt>(SampleText.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return EstimateBytes(static_cast<int32_t>(SampleText.size())) + out;
}

std::string OtherFormatStream(int windowBits) {
    TDeflater deflater(Z_BEST_COMPRESSION, windowBits);
    deflater.Add(SampleText);
    return EstimateBytes(static_cast<int32_t>(SampleText.size())) + deflater.Finish();
}

// ---- The table -------------------------------------------------------------------------

// Memory a small file may take beyond what the process held before loading.
constexpr int64_t SmallBudgetMiB = 32;

struct TBadInputRow {
    std::string Name;
    // Puts the file (or whatever stands in its place) into the folder; returns its path.
    std::function<std::string(const TTempFolder&)> Make;
    // Built only when the row runs, for the file's path: some expected lists are large.
    std::function<TOutcome(const std::string& path)> Expect;
    int64_t BudgetMiB = SmallBudgetMiB;
    std::function<void(const TStrBasic&)> AlsoCheck = nullptr;
};

std::function<std::string(const TTempFolder&)> File(std::function<std::string()> content) {
    return [content](const TTempFolder& folder) { return folder.Write("data.zvk", content()); };
}

std::function<TOutcome(const std::string&)> Expect(TOutcome outcome) {
    return [outcome](const std::string&) { return outcome; };
}

// A file of `size` bytes that takes no room on disk.
std::string SparseFile(const TTempFolder& folder, int64_t size) {
    const std::string path = folder.Write("data.zvk", "");
    if (::truncate(path.c_str(), static_cast<off_t>(size)) != 0)
        throw std::runtime_error("cannot size " + path);
    return path;
}

std::string SampleFile() {
    return PackDictionaryText(SampleText);
}

std::string Truncated(std::size_t keep) {
    return SampleFile().substr(0, keep);
}

std::string StreamCut(std::ptrdiff_t dropFromEnd) {
    const std::string packed = Packed(SampleText);
    return ScrambleData(packed.substr(0, packed.size() - static_cast<std::size_t>(dropFromEnd)));
}

int64_t Budget(int64_t textBytes, int64_t times) {
    return times * textBytes / MiB + SmallBudgetMiB;
}

class TRows : public TResultList {
public:
    void Clear() override { Words.clear(); }
    void AddRow(const std::string&, const std::string& word, const std::string&) override {
        Words.push_back(word);
    }
    std::vector<std::string> Words;
};

std::vector<TBadInputRow> Rows() {
    const std::size_t sampleSize = SampleFile().size();
    constexpr int64_t BombSize = 128 * MiB;
    constexpr int64_t LongLineSize = 64 * MiB;
    constexpr int64_t TinyLinesSize = 16 * MiB; // 5.6 million lines of "ab"
    constexpr int64_t GiB = 1024 * MiB;
    // A bomb is refused once the text passes the limit, before it takes much more.
    constexpr int64_t BombBudgetMiB = MaxDictionaryTextLength / MiB + 48;
    return {
        {"missing", [](const TTempFolder& folder) { return folder.Path("data.zvk"); },
         Expect(NotFound())},
        {"folder_in_its_place",
         [](const TTempFolder& folder) {
             const std::string path = folder.Path("data.zvk");
             ::mkdir(path.c_str(), 0700);
             return path;
         },
         Expect(NotFound())},
        {"fifo_in_its_place",
         [](const TTempFolder& folder) {
             const std::string path = folder.Path("data.zvk");
             ::mkfifo(path.c_str(), 0600);
             return path;
         },
         Expect(ListOf({}))},
        {"size_2GiB",
         [](const TTempFolder& folder) { return SparseFile(folder, int64_t{2} * 1024 * MiB); },
         [](const std::string& path) { return ReadError(path, "File too large (2 GiB or more)"); }},
        {"empty", File([] { return ""s; }), Expect(ListOf({}))},
        {"one_byte", File([] { return "\x9c"s; }), Expect(ListOf({}))},
        {"two_bytes", File([] { return "\x78\xda"s; }), Expect(ListOf({}))},
        {"three_bytes", File([] { return RandomBytes(3, 3); }), Expect(ListOf({}))},
        {"four_bytes", File([] { return RandomBytes(4, 4); }), Expect(ListOf({}))},
        {"five_bytes", File([] { return RandomBytes(5, 5); }), Expect(DataError())},
        {"random_kilobyte", File([] { return RandomBytes(1024, 1024); }), Expect(DataError())},
        {"plain_text_not_packed", File([] { return SampleText; }), Expect(DataError())},
        {"written_with_another_seed",
         File([] { return ScrambleWith(Packed(SampleText), DictionarySeed + 1, false); }),
         Expect(DataError())},
        {"written_with_a_full_reversal",
         File([] { return ScrambleWith(Packed(SampleText), DictionarySeed, true); }),
         Expect(DataError())},
        {"not_scrambled", File([] { return Packed(SampleText); }), Expect(DataError())},
        {"gzip_instead_of_zlib", File([] { return ScrambleData(OtherFormatStream(31)); }),
         Expect(DataError())},
        {"raw_deflate_without_header", File([] { return ScrambleData(OtherFormatStream(-15)); }),
         Expect(DataError())},
        {"stream_wants_a_preset_dictionary",
         File([] { return ScrambleData(PresetDictionaryStream()); }), Expect(DataError())},
        {"flipped_in_the_zlib_header", File([] { return SampleWithFlip(4); }), Expect(DataError())},
        {"flipped_in_the_stream", File([] { return SampleWithFlip(12); }), Expect(DataError())},
        {"flipped_in_the_last_stream_byte", File([] { return SampleWithFlip(-5); }),
         Expect(DataError())},
        {"flipped_in_the_trailer_first_byte", File([] { return SampleWithFlip(-4); }),
         Expect(DataError())},
        {"flipped_in_the_trailer_last_byte", File([] { return SampleWithFlip(-1); }),
         Expect(DataError())},
        {"flipped_in_the_size_low_byte", File([] { return SampleWithFlip(0); }),
         Expect(ListOf(SampleLines))},
        {"flipped_in_the_size_making_it_huge", File([] { return SampleWithFlip(3, 0x40); }),
         Expect(ListOf(SampleLines))},
        {"flipped_in_the_size_making_it_negative", File([] { return SampleWithFlip(3, '\x80'); }),
         Expect(ListOf(SampleLines))},
        {"size_zero", File([] { return PackDictionaryText(SampleText, 0); }),
         Expect(ListOf(SampleLines))},
        {"size_far_too_small", File([] { return PackDictionaryText(SampleText, 1); }),
         Expect(ListOf(SampleLines))},
        {"size_2G_on_a_tiny_file", File([] { return PackDictionaryText("ab*x", INT32_MAX); }),
         Expect(ListOf({"ab*x"}))},
        {"size_most_negative", File([] { return PackDictionaryText("ab*x", INT32_MIN); }),
         Expect(ListOf({"ab*x"}))},
        {"file_truncated_to_1_byte", File([] { return Truncated(1); }), Expect(ListOf({}))},
        {"file_truncated_to_4_bytes", File([] { return Truncated(4); }), Expect(ListOf({}))},
        {"file_truncated_to_5_bytes", File([] { return Truncated(5); }), Expect(DataError())},
        {"file_truncated_to_16_bytes", File([] { return Truncated(16); }), Expect(DataError())},
        {"file_truncated_to_half", File([sampleSize] { return Truncated(sampleSize / 2); }),
         Expect(DataError())},
        {"file_missing_its_last_byte", File([sampleSize] { return Truncated(sampleSize - 1); }),
         Expect(DataError())},
        {"stream_missing_its_trailer", File([] { return StreamCut(4); }), Expect(DataError())},
        {"stream_missing_its_last_byte", File([] { return StreamCut(1); }), Expect(DataError())},
        {"stream_cut_in_half",
         File([] { return StreamCut(static_cast<std::ptrdiff_t>(Packed(SampleText).size() / 2)); }),
         Expect(DataError())},
        {"stream_cut_after_its_header",
         File([] { return StreamCut(static_cast<std::ptrdiff_t>(Packed(SampleText).size() - 6)); }),
         Expect(DataError())},
        {"dynamic_block_as_the_format_allows",
         File([] { return ScrambleData(DynamicBlockStream(SampleText, 286, 30)); }),
         Expect(ListOf(SampleLines))},
        {"dynamic_block_declaring_288_length_codes",
         File([] { return ScrambleData(DynamicBlockStream(SampleText, 288, 30)); }),
         Expect(DataError())},
        {"dynamic_block_declaring_32_distance_codes",
         File([] { return ScrambleData(DynamicBlockStream(SampleText, 286, 32)); }),
         Expect(DataError())},
        {"garbage_after_the_stream",
         File([] { return ScrambleData(Packed(SampleText) + RandomBytes(100, 7)); }),
         Expect(ListOf(SampleLines))},
        {"garbage_appended_to_the_file", File([] { return SampleFile() + RandomBytes(16, 8); }),
         Expect(DataError())},
        {"garbage_in_front_of_the_file", File([] { return RandomBytes(16, 9) + SampleFile(); }),
         Expect(DataError())},
        {"empty_text", File([] { return PackDictionaryText(""); }), Expect(ListOf({}))},
        {"only_line_breaks", File([] { return PackDictionaryText("\r\n\n\r\r\n"); }),
         Expect(ListOf({}))},
        {"nul_inside_the_text",
         File([] { return ScrambleData(Packed("ab*first\nba*second\n\0abc*third\n"s)); }),
         Expect(ListOf({"ab*first", "ba*second"}))},
        {"nul_first", File([] { return ScrambleData(Packed("\0ab*first\n"s)); }),
         Expect(ListOf({}))},
        {"lines_out_of_length_order",
         File([] { return PackDictionaryText("abc*long first\nab*short after\n"); }),
         Expect(ListOf({"abc*long first", "ab*short after"})), SmallBudgetMiB,
         [](const TStrBasic& words) {
             TRows found;
             FindWords(words, "ABCDEFGHIJKL", 2, found);
             EXPECT_TRUE(found.Words.empty()) << "the walk stops at the longer entry";
             FindWords(words, "ABCDEFGHIJKL", 3, found);
             EXPECT_EQ(found.Words, std::vector<std::string>{"abc"});
         }},
        {"file_over_50MiB", File(LargeFile),
         [](const std::string&) { return ListOf(LargeLines()); }, Budget(LargeFileTextSize, 5)},
        {"garbage_over_50MiB", File([] { return RandomBytes(LargeFileTextSize, 50); }),
         Expect(DataError()), Budget(LargeFileTextSize, 3)},
        {"bomb_of_128MiB_zeros",
         File([] { return ScrambleData(PackedRepeated(std::string(MiB, '\0'), BombSize, 0)); }),
         Expect(ListOf({})), Budget(BombSize, 4)},
        {"bomb_with_a_true_size", File([] {
             return ScrambleData(PackedRepeated(std::string(MiB, '\0'), BombSize, BombSize));
         }),
         Expect(ListOf({})), Budget(BombSize, 4)},
        {"bomb_of_1GiB_zeros", File([] { return ScrambleData(ZerosStream(GiB, 0)); }),
         TextOver256MiB, BombBudgetMiB},
        {"bomb_of_1GiB_zeros_with_a_true_size",
         File([] { return ScrambleData(ZerosStream(GiB, static_cast<int32_t>(GiB))); }),
         TextOver256MiB, BombBudgetMiB},
        {"zeros_up_to_the_limit",
         File([] { return ScrambleData(ZerosStream(MaxDictionaryTextLength, 0)); }),
         Expect(ListOf({})), Budget(MaxDictionaryTextLength, 2)},
        {"zeros_1MiB_past_the_limit",
         File([] { return ScrambleData(ZerosStream(MaxDictionaryTextLength + MiB, 0)); }),
         TextOver256MiB, BombBudgetMiB},
        // A few kilobytes that unpack into millions of tiny lines would need about a hundred
        // bytes of list per line; the loader refuses such a file instead of exhausting memory.
        {"millions_of_tiny_lines", File([] {
             const std::string lines = [] {
                 std::string piece;
                 for (int i = 0; i < 349'525; ++i)
                     piece += "ab\n";
                 return piece;
             }();
             return ScrambleData(PackedRepeated(lines, TinyLinesSize, 0));
         }),
         [](const std::string& path) { return TooLarge(path, "4,194,304 entries"); },
         Budget(TinyLinesSize, 4)},
        {"one_line_of_64MiB",
         File([] { return ScrambleData(PackedRepeated(std::string(MiB, 'a'), LongLineSize, 0)); }),
         [](const std::string&) { return ListOf({std::string(LongLineSize, 'a')}); },
         Budget(LongLineSize, 5)},
    };
}

using TestSupport::PrintTo;

class BadInputTest : public testing::TestWithParam<TBadInputRow> {};

TEST_P(BadInputTest, EndsInItsOutcomeWithinItsMemory) {
    const TBadInputRow& row = GetParam();
    const TTempFolder folder;
    const std::string path = row.Make(folder);
    const TOutcome expected = row.Expect(path);

    TPeakMemory memory;
    const bool measured = memory.Start();
    const TLoaded loaded = LoadAsTheProgramDoes(path);
    const int64_t growth = memory.GrowthMiB();

    EXPECT_EQ(loaded.Message, expected.Message);
    const std::vector<std::string> lines = LinesOf(*loaded.Words);
    EXPECT_EQ(lines.size(), expected.Lines.size());
    if (expected.Lines.size() <= 10)
        EXPECT_EQ(lines, expected.Lines);
    else
        EXPECT_TRUE(lines == expected.Lines) << "the list differs from the text's lines";
    for (int32_t i = 0; i < loaded.Words->Count(); ++i)
        EXPECT_EQ(loaded.Words->GetTag(i),
                  static_cast<int32_t>(FieldBefore(loaded.Words->GetString(i), 1, '*').size()));
    if (row.AlsoCheck) row.AlsoCheck(*loaded.Words);

    if (!measured) GTEST_SKIP() << "the system cannot reset the peak resident size";
#ifdef WORDKITE_UNDER_ASAN
    // The sanitizer's shadow and quarantine add to every allocation.
    const int64_t budget = row.BudgetMiB * 2 + 64;
#else
    const int64_t budget = row.BudgetMiB;
#endif
    RecordProperty("peak_growth_mib", std::to_string(growth));
    EXPECT_LE(growth, budget) << "MiB beyond what the process held before loading";
}

INSTANTIATE_TEST_SUITE_P(Table, BadInputTest, testing::ValuesIn(Rows()), TestSupport::RowName());

// Root reads any file, so the missing permission is tried by a normal user.
TEST(BadInputAsANormalUserTest, AFileWithoutReadPermissionIsReportedByName) {
    const TTempFolder folder;
    const std::string path = folder.Write("data.zvk", PackDictionaryText(SampleText));
    ASSERT_EQ(::chmod(folder.Path("").c_str(), 0755), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    std::string whyNot;
    const std::optional<std::string> message = RunAsNormalUser(
        [&path] {
            const TLoaded loaded = LoadAsTheProgramDoes(path);
            return loaded.Words->Count() == 0 ? loaded.Message : "a list was loaded";
        },
        whyNot);
    if (!message) GTEST_SKIP() << "no normal user to try it with: " << whyNot;
    EXPECT_EQ(*message, ReadError(path, "Permission denied").Message);
}

// The other-seed and full-reversal rows lean on this writer being the program's layout.
TEST(BadInputWriterTest, WritesTheProgramsLayoutWithTheProgramsSeed) {
    const std::string packed = Packed(SampleText);
    EXPECT_EQ(ScrambleWith(packed, DictionarySeed, false), ScrambleData(packed));
    EXPECT_EQ(UnscrambleData(ScrambleWith(packed, DictionarySeed, false)), packed);
}

} // namespace
