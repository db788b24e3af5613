#include "tools/Tools.h"
#include "tests/support/RowNames.h"

#include "tools/StrTools.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace {

std::string SampleText() {
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += "word" + std::to_string(i) + "*meaning number " + std::to_string(i * 7) + "\r\n";
    return text;
}

// A size-prefixed zlib stream written here with zlib alone, independent of CompressSized.
std::string Packed(const std::string& text, int32_t estimate, int level = Z_DEFAULT_COMPRESSION) {
    uLongf length = compressBound(text.size());
    std::string packed(4 + length, '\0');
    const auto value = static_cast<uint32_t>(estimate);
    for (int i = 0; i < 4; ++i)
        packed[i] = static_cast<char>(value >> (8 * i));
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(&packed[4]), &length,
                        reinterpret_cast<const Bytef*>(text.data()), text.size(), level),
              Z_OK);
    packed.resize(4 + length);
    return packed;
}

// Runs DecompressSized and returns the zlib code of the error it raised (0 if none).
int DecompressionErrorCode(const std::string& packed, int64_t limit = MaxByteStringLength) {
    try {
        DecompressSized(packed, limit);
    } catch (const EZDecompressionError& error) {
        EXPECT_STREQ(error.what(), "SDecomp: Data Error!");
        return error.ErrorCode();
    }
    return 0;
}

long PeakMemoryKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(ScrambleTest, UnscrambleUndoesScrambleForEveryLength) {
    for (std::size_t length : {0u, 1u, 2u, 3u, 4u, 5u, 8u, 9u, 1000u}) {
        std::string data(length, '\0');
        for (std::size_t i = 0; i < length; ++i)
            data[i] = static_cast<char>(255 - i * 13);
        EXPECT_EQ(UnscrambleData(ScrambleData(data)), data) << length;
    }
}

// Known answers for the dictionary seed 0x2F6B9D41, worked out by hand from the format:
// the first eight draws (the top 16 bits of the state, modulo 16) are 11 2 6 1 15 12 4 8, and
// PartialReverse turns ABCDEFGH into HGFDECBA. Odd positions (counted from 1) go up by their draw,
// even ones down: H+11 G-2 F+6 D-1 E+15 C-12 B+4 A-8.
TEST(ScrambleTest, UnscramblesByTheDrawsOfTheDictionarySeed) {
    ASSERT_EQ(DictionarySeed, 0x2F6B9D41u);
    const std::string plain = "ABCDEFGH";
    const std::string stored = "\x53\x45\x4c\x43\x54\x37\x46\x39";
    EXPECT_EQ(ScrambleData(plain), stored);
    EXPECT_EQ(UnscrambleData(stored), plain);
}

// The generator's state belongs to each call: readers on several threads at once (the
// window's reader beside a command line's, say) each get the same text back.
TEST(ScrambleTest, UnscramblesAlikeOnSeveralThreadsAtOnce) {
    std::string plain(100000, '\0');
    for (std::size_t i = 0; i < plain.size(); ++i)
        plain[i] = static_cast<char>(i * 7);
    const std::string stored = ScrambleData(plain);
    std::vector<std::string> results(4);
    {
        std::vector<std::jthread> readers;
        for (std::string& result : results)
            readers.emplace_back([&stored, &result] { result = UnscrambleData(stored); });
    }
    for (const std::string& result : results)
        EXPECT_EQ(result, plain);
}

// Every byte is shifted by its own draw, also past the first round of sixteen: 37 bytes of
// 0x80 (which PartialReverse leaves as they are) against the first 37 draws.
TEST(ScrambleTest, ShiftsEveryByteByItsDraw) {
    const std::string plain(37, '\x80');
    const std::string stored = "\x8b\x7e\x86\x7f\x8f\x74\x84\x78\x82\x7f\x8c\x7b\x83"
                               "\x80\x8d\x7d\x8f\x74\x88\x7e\x89\x77\x89\x74\x88\x7a"
                               "\x87\x78\x81\x75\x8e\x7e\x85\x7b\x8c\x76\x8c";
    EXPECT_EQ(ScrambleData(plain), stored);
    EXPECT_EQ(UnscrambleData(stored), plain);
}

TEST(ScrambleTest, WrapsAroundModulo256) {
    const std::string data("\xff\x00\xff\x00\xfe\x01", 6);
    EXPECT_EQ(UnscrambleData(ScrambleData(data)), data);
}

TEST(ExpandAppPathTest, ResolvesAgainstTheExecutablesFolder) {
    const std::string exe = AppFileName();
    ASSERT_FALSE(exe.empty());
    EXPECT_EQ(access(exe.c_str(), X_OK), 0);
    const std::string folder = exe.substr(0, exe.rfind('/') + 1);
    EXPECT_EQ(ExpandAppPath("data.zvk"), folder + "data.zvk");
    EXPECT_EQ(ExpandAppPath("sub/data.zvk"), folder + "sub/data.zvk");
    EXPECT_EQ(ExpandAppPath(""), folder);
    EXPECT_EQ(ExpandAppPath("/etc/data.zvk"), "/etc/data.zvk");
    // A backslash is an ordinary character of a name: there are no drives or shares.
    EXPECT_EQ(ExpandAppPath("\\\\server\\share"), folder + "\\\\server\\share");
    EXPECT_EQ(ExpandAppPath("\\data.zvk"), folder + "\\data.zvk");
}

struct TEstimateCase {
    const char* Name;
    int32_t Estimate;
};

using TestSupport::PrintTo;

class DecompressEstimateTest : public testing::TestWithParam<TEstimateCase> {};

TEST_P(DecompressEstimateTest, GivesTheSameTextWhateverTheEstimate) {
    const std::string text = SampleText();
    const int32_t estimate =
        GetParam().Estimate == -2 ? static_cast<int32_t>(text.size()) : GetParam().Estimate;
    EXPECT_EQ(DecompressSized(Packed(text, estimate)), text);
}

INSTANTIATE_TEST_SUITE_P(Table, DecompressEstimateTest,
                         testing::Values(TEstimateCase{"zero", 0}, TEstimateCase{"exact", -2},
                                         TEstimateCase{"smaller", 100}, TEstimateCase{"one", 1},
                                         TEstimateCase{"negative", -1000},
                                         TEstimateCase{"lowest", INT32_MIN},
                                         TEstimateCase{"farTooLarge", INT32_MAX}),
                         TestSupport::RowName());

TEST(DecompressTest, AFarTooLargeEstimateIsNotAllocated) {
    const long before = PeakMemoryKiB();
    EXPECT_EQ(DecompressSized(Packed("tiny", INT32_MAX)), "tiny");
    EXPECT_LT(PeakMemoryKiB() - before, 64 * 1024);
}

TEST(DecompressTest, GrowsStepByStepForHighlyCompressedText) {
    const std::string text(3 << 20, 'a'); // a few KiB of stream, many steps of output
    EXPECT_EQ(DecompressSized(Packed(text, 0)), text);
    EXPECT_EQ(DecompressSized(Packed(text, 1000)), text);
}

TEST(DecompressTest, FourBytesOrLessGiveAnEmptyText) {
    for (const std::string& data : {std::string(), std::string("\x05"), std::string(4, '\x7f')})
        EXPECT_EQ(DecompressSized(data), "");
}

TEST(DecompressTest, AnEmptyTextComesBackEmpty) {
    EXPECT_EQ(DecompressSized(Packed("", 0)), "");
}

TEST(DecompressTest, BytesAfterTheStreamAreIgnored) {
    EXPECT_EQ(DecompressSized(Packed("abc*def", 7) + "trailing junk"), "abc*def");
}

// Each damage is tried with the exact estimate and with none, the two ways in.
std::vector<int32_t> EstimatesFor(const std::string& text) {
    return {0, static_cast<int32_t>(text.size()), static_cast<int32_t>(text.size()) + 100};
}

TEST(DecompressTest, ADamagedChecksumIsADataError) {
    const std::string text = SampleText();
    for (int32_t estimate : EstimatesFor(text)) {
        std::string packed = Packed(text, estimate);
        packed[packed.size() - 2] ^= 0x01;
        EXPECT_EQ(DecompressionErrorCode(packed), Z_DATA_ERROR) << estimate;
    }
}

TEST(DecompressTest, ADamagedHeaderIsADataError) {
    const std::string text = SampleText();
    for (int32_t estimate : EstimatesFor(text)) {
        std::string packed = Packed(text, estimate);
        packed[4] ^= 0x10;
        EXPECT_EQ(DecompressionErrorCode(packed), Z_DATA_ERROR) << estimate;
    }
}

TEST(DecompressTest, DamagedDataIsAnError) {
    const std::string text = SampleText();
    for (int32_t estimate : EstimatesFor(text)) {
        std::string packed = Packed(text, estimate);
        for (std::size_t at = 6; at < packed.size(); at += packed.size() / 7) {
            std::string damaged = packed;
            damaged[at] ^= 0x5A;
            EXPECT_NE(DecompressionErrorCode(damaged), 0) << estimate << " at " << at;
        }
    }
}

// Cut anywhere, a stream loses text: that must not pass for a whole dictionary.
TEST(DecompressTest, ATruncatedStreamIsAnError) {
    const std::string text = SampleText();
    for (int32_t estimate : EstimatesFor(text)) {
        const std::string packed = Packed(text, estimate);
        for (std::size_t cut : {std::size_t{5}, std::size_t{6}, std::size_t{20}, std::size_t{100},
                                packed.size() / 2, packed.size() - 1})
            EXPECT_NE(DecompressionErrorCode(packed.substr(0, cut)), 0) << estimate << " " << cut;
    }
}

TEST(DecompressTest, AStreamAskingForAPresetDictionaryIsAnError) {
    z_stream stream{};
    ASSERT_EQ(deflateInit(&stream, Z_DEFAULT_COMPRESSION), Z_OK);
    const std::string preset = "word*meaning";
    deflateSetDictionary(&stream, reinterpret_cast<const Bytef*>(preset.data()), preset.size());
    std::string text = "word*meaning\nword*meaning";
    std::string packed(4 + deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(text.data());
    stream.avail_in = text.size();
    stream.next_out = reinterpret_cast<Bytef*>(&packed[4]);
    stream.avail_out = packed.size() - 4;
    ASSERT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    packed.resize(4 + stream.total_out);
    deflateEnd(&stream);
    EXPECT_EQ(DecompressionErrorCode(packed), Z_NEED_DICT);
    packed[0] = static_cast<char>(text.size()); // the exact estimate
    EXPECT_EQ(DecompressionErrorCode(packed), Z_NEED_DICT);
}

TEST(DecompressTest, OutputUpToTheLimitPassesAndBeyondItIsAnError) {
    const std::string text(5000, 'x');
    EXPECT_EQ(DecompressSized(Packed(text, 0), 5000), text);
    EXPECT_EQ(DecompressSized(Packed(text, 5000), 5000), text);
    EXPECT_NE(DecompressionErrorCode(Packed(text, 0), 4999), 0);
    EXPECT_NE(DecompressionErrorCode(Packed(text, 5000), 4999), 0);
}

TEST(CompressTest, WritesTheEstimateThenAStreamThatInflatesBack) {
    const std::string text = SampleText();
    const std::string packed = CompressSized(text, 0x01020304);
    EXPECT_EQ(packed.substr(0, 4), std::string("\x04\x03\x02\x01", 4));
    EXPECT_EQ(DecompressSized(packed), text);
    EXPECT_EQ(DecompressSized(CompressSized("", 0)), "");
}

} // namespace

namespace {

struct TStopped {};

// The long steps of a read call back every 4 MiB, and a throw there ends the step: a reader
// beside the window is stopped that way.
TEST(BetweenStepsTest, UnscrambleAndInflateCallBackAndStopWhenTheCallThrows) {
    const std::string text(9 << 20, 'x');
    const std::string stored = ScrambleData(CompressSized(text, static_cast<int32_t>(text.size())));
    int calls = 0;
    const std::string unscrambled = UnscrambleData(stored, [&calls] { ++calls; });
    EXPECT_EQ(calls, 0) << "a short file needs no stop";
    calls = 0;
    EXPECT_EQ(DecompressSizedText(unscrambled, MaxByteStringLength, [&calls] { ++calls; }).View(),
              text);
    EXPECT_GE(calls, 2);
    EXPECT_THROW(DecompressSizedText(unscrambled, MaxByteStringLength, [] { throw TStopped(); }),
                 TStopped);
    const std::string large(9 << 20, 'y');
    calls = 0;
    UnscrambleData(large, [&calls] { ++calls; });
    EXPECT_GE(calls, 3); // 9 MiB shifted, then 4.5 Mi pairs exchanged
    EXPECT_THROW(UnscrambleData(large, [] { throw TStopped(); }), TStopped);
}

} // namespace
