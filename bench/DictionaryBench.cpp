// Loading the dictionary, as a whole and stage by stage, and the two searches on it.
// The dictionary is $WORDKITE_DICT, else data.zvk beside this program, else a generated
// one of similar size.

#include "dictionary/DictionaryFile.h"
#include "dictionary/WordSearch.h"
#include "tools/FileDiskTools.h"
#include "tools/Tools.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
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
    void AddRow(const std::string&, const std::string& word, const std::string&) override
    {
        benchmark::DoNotOptimize(word.data());
        ++FRows;
    }
    int Rows() const { return FRows; }

private:
    int FRows = 0;
};

// About 150,000 lines of 3 to 14 random letters with a meaning of typical length,
// ordered by word length.
std::string GeneratedText()
{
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

std::string DictionaryPath()
{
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

    TStages()
    {
        LoadDictionaryFile(Path, Words);
        std::cerr << "dictionary: " << Path << ", " << Stored.size() << " bytes stored, "
                  << Text.size() << " bytes of text, " << Words.Count() << " lines\n";
    }
};

TStages& Stages()
{
    static TStages stages;
    return stages;
}

void BM_LoadWhole(benchmark::State& state)
{
    const std::string& path = Stages().Path;
    for (auto _ : state) {
        auto words = std::make_unique<TStrBasic>();
        LoadDictionaryFile(path, *words);
        benchmark::DoNotOptimize(words->Count());
        state.PauseTiming(); // freeing the list belongs to the program's end, not its start
        words.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadWhole)->Unit(benchmark::kMillisecond);

// As above, freeing the list included.
void BM_LoadWholeAndFree(benchmark::State& state)
{
    const std::string& path = Stages().Path;
    for (auto _ : state) {
        TStrBasic words;
        LoadDictionaryFile(path, words);
        benchmark::DoNotOptimize(words.Count());
    }
}
BENCHMARK(BM_LoadWholeAndFree)->Unit(benchmark::kMillisecond);

void BM_LoadRead(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadFileToStr(Stages().Path).size());
    state.SetBytesProcessed(state.iterations() * Stages().Stored.size());
}
BENCHMARK(BM_LoadRead)->Unit(benchmark::kMillisecond);

void BM_LoadUnscramble(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(UnscrambleData(Stages().Stored).size());
    state.SetBytesProcessed(state.iterations() * Stages().Stored.size());
}
BENCHMARK(BM_LoadUnscramble)->Unit(benchmark::kMillisecond);

void BM_LoadInflate(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(DecompressSized(Stages().Packed).size());
    state.SetBytesProcessed(state.iterations() * Stages().Text.size());
}
BENCHMARK(BM_LoadInflate)->Unit(benchmark::kMillisecond);

void BM_LoadSplit(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto words = std::make_unique<TStrBasic>();
        state.ResumeTiming();
        SplitDictionaryText(Stages().Text, *words);
        state.PauseTiming();
        words.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadSplit)->Unit(benchmark::kMillisecond);

void BM_LoadTag(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto words = std::make_unique<TStrBasic>();
        SplitDictionaryText(Stages().Text, *words);
        state.ResumeTiming();
        TagDictionaryLines(*words);
        state.PauseTiming();
        words.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadTag)->Unit(benchmark::kMillisecond);

void BM_FindWords(benchmark::State& state)
{
    const auto length = static_cast<int>(state.range(0));
    TCountingResultList results;
    for (auto _ : state)
        FindWords(Stages().Words, TypicalLetters, length, results);
    state.counters["rows"] = results.Rows();
}
BENCHMARK(BM_FindWords)->Arg(3)->Arg(8)->Arg(12)->Unit(benchmark::kMicrosecond);

void BM_LookupWord(benchmark::State& state)
{
    TCountingResultList results;
    for (auto _ : state)
        LookupWord(Stages().Words, "station", results);
    state.counters["rows"] = results.Rows();
}
BENCHMARK(BM_LookupWord)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
