// Loading the dictionary, as a whole and stage by stage, and the two searches on it, each
// beside a reference of what the work costs at least:
//  - load: one read, the unscramble, and a bare inflate into a buffer of the known size
//    (zlib, the program's inflater, and libdeflate where it is installed);
//  - Find: per-length ranges and per-word letter counts, worked out beforehand;
//  - Lookup: a binary search in the length's range, sorted beforehand.
// Both references give the same rows through the same result list as the program.
// The dictionary is $WORDKITE_DICT, else data.zvk beside this program, else a generated
// one of similar size.

#include "dictionary/DictionaryFile.h"
#include "dictionary/WordIndex.h"
#include "dictionary/WordSearch.h"
#include "tools/FileDiskTools.h"
#include "tools/StrTools.h"
#include "tools/Tools.h"

#include <benchmark/benchmark.h>
#include <zlib.h>
#ifdef WORDKITE_BENCH_LIBDEFLATE
#include <libdeflate.h>
#endif

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

namespace {

constexpr const char* TypicalLetters = "TRAINSPOTXEL";

// Counts rows without keeping them, as cheap as a result list can be.
class TCountingResultList : public TResultList {
public:
    void Clear() override { FRows = 0; }
    void AddRow(const std::string&, const std::string& word, const std::string&) override {
        benchmark::DoNotOptimize(word.data());
        ++FRows;
    }
    int Rows() const { return FRows; }

private:
    int FRows = 0;
};

// About 150,000 lines of 3 to 14 random letters with a meaning of typical length,
// ordered by word length.
std::string GeneratedText() {
    std::string text;
    uint32_t state = 12345;
    auto next = [&state](uint32_t n) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % n;
    };
    for (int length = 2; length <= 14; ++length) {
        const int count = length < 8 ? 4000 * (length - 1) : 4000 * (16 - length);
        for (int i = 0; i < count; ++i) {
            for (int j = 0; j < length; ++j)
                text += static_cast<char>('a' + next(26));
            text += "*n. a meaning of the kind a player reads, some sixty bytes long\n";
        }
    }
    return text;
}

std::string DictionaryPath() {
    if (const char* path = std::getenv("WORDKITE_DICT")) return path;
    const std::string beside = ExpandAppPath("data.zvk");
    if (FileExists(beside)) return beside;
    const std::string generated =
        (std::filesystem::temp_directory_path() / "wordkite-bench-generated.zvk").string();
    std::ofstream(generated, std::ios::binary) << PackDictionaryText(GeneratedText());
    return generated;
}

// Every stage's input, prepared once.
struct TStages {
    std::string Path = DictionaryPath();
    std::string Stored = ReadFileToStr(Path);
    std::string Packed = UnscrambleData(Stored);
    std::string Text = DecompressSized(Packed);
    TStrBasic Words;
    std::unique_ptr<TWordIndex> Index;

    TStages() {
        LoadDictionaryFile(Path, Words);
        Index = std::make_unique<TWordIndex>(Words);
        std::cerr << "dictionary: " << Path << ", " << Stored.size() << " bytes stored, "
                  << Text.size() << " bytes of text, " << Words.Count() << " lines\n";
    }
};

TStages& Stages() {
    static TStages stages;
    return stages;
}

// ---- load -----------------------------------------------------------------------------

// What the window does: the file into the word list, then the list's index.
void BM_LoadWhole(benchmark::State& state) {
    const std::string& path = Stages().Path;
    for (auto _ : state) {
        auto words = std::make_unique<TStrBasic>();
        LoadDictionaryFile(path, *words);
        auto index = std::make_unique<TWordIndex>(*words);
        benchmark::DoNotOptimize(words->Count());
        state.PauseTiming(); // freeing the list belongs to the program's end, not its start
        index.reset();
        words.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadWhole)->Unit(benchmark::kMillisecond);

// What wordkite-dict does: the file into the word list, no index.
void BM_LoadList(benchmark::State& state) {
    const std::string& path = Stages().Path;
    for (auto _ : state) {
        auto words = std::make_unique<TStrBasic>();
        LoadDictionaryFile(path, *words);
        benchmark::DoNotOptimize(words->Count());
        state.PauseTiming();
        words.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadList)->Unit(benchmark::kMillisecond);

int32_t EstimateOf(const std::string& packed) {
    uint32_t estimate = 0;
    std::memcpy(&estimate, packed.data(), 4);
    return static_cast<int32_t>(estimate);
}

// The reference: one read, the unscramble, and zlib inflating the stream in one call into
// a buffer of the size the file gives, never zeroed.
void BM_LoadReferenceZlib(benchmark::State& state) {
    const std::string& path = Stages().Path;
    for (auto _ : state) {
        const std::string packed = UnscrambleData(ReadFileToStr(path));
        const auto size = static_cast<std::size_t>(EstimateOf(packed));
        auto text = std::make_unique_for_overwrite<char[]>(size);
        uLongf produced = size;
        uLong consumed = packed.size() - 4;
        const int rc = uncompress2(reinterpret_cast<Bytef*>(text.get()), &produced,
                                   reinterpret_cast<const Bytef*>(packed.data() + 4), &consumed);
        if (rc != Z_OK) state.SkipWithError("inflate failed");
        benchmark::DoNotOptimize(text.get());
        state.PauseTiming();
        text.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadReferenceZlib)->Unit(benchmark::kMillisecond);

#ifdef WORDKITE_BENCH_LIBDEFLATE
// The same with libdeflate's inflater.
void BM_LoadReferenceLibdeflate(benchmark::State& state) {
    const std::string& path = Stages().Path;
    libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
    for (auto _ : state) {
        const std::string packed = UnscrambleData(ReadFileToStr(path));
        const auto size = static_cast<std::size_t>(EstimateOf(packed));
        auto text = std::make_unique_for_overwrite<char[]>(size);
        std::size_t produced = 0;
        if (libdeflate_zlib_decompress(inflater, packed.data() + 4, packed.size() - 4, text.get(),
                                       size, &produced) != LIBDEFLATE_SUCCESS)
            state.SkipWithError("inflate failed");
        benchmark::DoNotOptimize(text.get());
        state.PauseTiming();
        text.reset();
        state.ResumeTiming();
    }
    libdeflate_free_decompressor(inflater);
}
BENCHMARK(BM_LoadReferenceLibdeflate)->Unit(benchmark::kMillisecond);
#endif

void BM_LoadRead(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadFileToStr(Stages().Path).size());
    state.SetBytesProcessed(state.iterations() * Stages().Stored.size());
}
BENCHMARK(BM_LoadRead)->Unit(benchmark::kMillisecond);

void BM_LoadUnscramble(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(UnscrambleData(Stages().Stored).size());
    state.SetBytesProcessed(state.iterations() * Stages().Stored.size());
}
BENCHMARK(BM_LoadUnscramble)->Unit(benchmark::kMillisecond);

void BM_LoadInflate(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(DecompressSizedText(Stages().Packed).Size());
    state.SetBytesProcessed(state.iterations() * Stages().Text.size());
}
BENCHMARK(BM_LoadInflate)->Unit(benchmark::kMillisecond);

// The one pass that finds the lines and their tags in the inflated text.
void BM_LoadLines(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto words = std::make_unique<TStrBasic>();
        std::string text = Stages().Text;
        state.ResumeTiming();
        words->AdoptLines(std::move(text), '*');
        state.PauseTiming();
        words.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadLines)->Unit(benchmark::kMillisecond);

void BM_LoadIndex(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(TWordIndex(Stages().Words).Signature(0));
}
BENCHMARK(BM_LoadIndex)->Unit(benchmark::kMillisecond);

// ---- Find -------------------------------------------------------------------------------

void BM_FindWords(benchmark::State& state) {
    const auto length = static_cast<int>(state.range(0));
    TCountingResultList results;
    for (auto _ : state)
        FindWords(*Stages().Index, TypicalLetters, length, results);
    state.counters["rows"] = results.Rows();
}
BENCHMARK(BM_FindWords)->Arg(3)->Arg(8)->Arg(12)->Unit(benchmark::kMicrosecond);

// The walk without an index, as wordkite-dict runs it.
void BM_FindWordsWalking(benchmark::State& state) {
    const auto length = static_cast<int>(state.range(0));
    TCountingResultList results;
    for (auto _ : state)
        FindWords(Stages().Words, TypicalLetters, length, results);
    state.counters["rows"] = results.Rows();
}
BENCHMARK(BM_FindWordsWalking)->Arg(8)->Arg(12)->Unit(benchmark::kMicrosecond);

// The reference's data: each length's range of entries (of a list ordered by length) and
// each word's letter counts, one byte per letter A to Z in four 64-bit words; a word holding
// any other byte gets a count no pool reaches.
struct TFindReference {
    using TCounts = std::array<uint64_t, 4>;
    std::array<std::pair<int32_t, int32_t>, 16> Ranges{};
    std::vector<TCounts> Counts;

    static TCounts CountsOf(std::string_view word) {
        std::array<uint8_t, 32> bytes{};
        for (char c : word) {
            const char upper = UpperCaseChar(c);
            const std::size_t slot = upper >= 'A' && upper <= 'Z' ? upper - 'A' : 26;
            bytes[slot] = static_cast<uint8_t>(std::min(bytes[slot] + 1, slot == 26 ? 127 : 126));
        }
        if (bytes[26]) bytes[26] = 127;
        TCounts counts;
        std::memcpy(counts.data(), bytes.data(), sizeof counts);
        return counts;
    }

    TFindReference() {
        const TStrBasic& words = Stages().Words;
        Counts.resize(static_cast<std::size_t>(words.Count()));
        for (int32_t i = 0; i < words.Count(); ++i) {
            const int32_t tag = words.GetTag(i);
            if (tag >= 0 && tag < 16) {
                auto& range = Ranges[static_cast<std::size_t>(tag)];
                if (range.second == 0) range.first = i;
                range.second = i + 1;
            }
            Counts[static_cast<std::size_t>(i)] = CountsOf(EntryWord(words.Text(i)));
        }
    }
};

void BM_FindReference(benchmark::State& state) {
    static const TFindReference reference;
    constexpr uint64_t High = 0x8080808080808080u;
    const auto length = static_cast<std::size_t>(state.range(0));
    const TStrBasic& words = Stages().Words;
    // The pool's counts with each byte's top bit set: a subtraction that borrows from it
    // marks a letter the word needs more of than the pool has.
    TFindReference::TCounts pool = TFindReference::CountsOf(TypicalLetters);
    for (uint64_t& part : pool)
        part |= High;
    TCountingResultList results;
    for (auto _ : state) {
        results.Clear();
        int rows = 0;
        const auto [first, last] = reference.Ranges[length];
        for (int32_t i = first; i < last; ++i) {
            const auto& counts = reference.Counts[static_cast<std::size_t>(i)];
            const uint64_t kept = (pool[0] - counts[0]) & (pool[1] - counts[1]) &
                                  (pool[2] - counts[2]) & (pool[3] - counts[3]) & High;
            if (kept != High) continue;
            const std::string_view line = words.Text(i);
            AddNumberedRow(results, rows, EntryWord(line), EntryMeaning(line));
        }
    }
    state.counters["rows"] = results.Rows();
}
BENCHMARK(BM_FindReference)->Arg(3)->Arg(8)->Arg(12)->Unit(benchmark::kMicrosecond);

// ---- Lookup -----------------------------------------------------------------------------

void BM_LookupWord(benchmark::State& state) {
    TCountingResultList results;
    for (auto _ : state)
        LookupWord(*Stages().Index, "station", results);
    state.counters["rows"] = results.Rows();
}
BENCHMARK(BM_LookupWord)->Unit(benchmark::kMicrosecond);

void BM_LookupWordWalking(benchmark::State& state) {
    TCountingResultList results;
    for (auto _ : state)
        LookupWord(Stages().Words, "station", results);
    state.counters["rows"] = results.Rows();
}
BENCHMARK(BM_LookupWordWalking)->Unit(benchmark::kMicrosecond);

// The reference: the entries of length 7 sorted by their upper-cased word beforehand, then
// one binary search.
void BM_LookupReference(benchmark::State& state) {
    const TStrBasic& words = Stages().Words;
    std::vector<std::pair<std::string, int32_t>> sorted;
    for (int32_t i = 0; i < words.Count(); ++i)
        if (words.GetTag(i) == 7)
            sorted.emplace_back(UpperCase(std::string(EntryWord(words.Text(i)))), i);
    std::sort(sorted.begin(), sorted.end());
    const std::string wanted = UpperCase("station");
    TCountingResultList results;
    for (auto _ : state) {
        results.Clear();
        int rows = 0;
        auto found = std::lower_bound(sorted.begin(), sorted.end(), std::make_pair(wanted, 0));
        for (; found != sorted.end() && found->first == wanted; ++found) {
            const std::string_view line = words.Text(found->second);
            AddNumberedRow(results, rows, EntryWord(line), EntryMeaning(line));
        }
    }
    state.counters["rows"] = results.Rows();
}
BENCHMARK(BM_LookupReference)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
