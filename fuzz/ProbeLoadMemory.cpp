// Loads a dictionary file the way the program does at start-up, runs a Find and a Lookup,
// and reports the outcome and the peak memory of the whole process:
//   probe_load_memory FILE
// Prints one line: outcome, items, bytes held in the items, peak resident KiB before
// loading and at the end.

#include "dictionary/DictionaryFile.h"
#include "dictionary/StrList.h"
#include "dictionary/WordSearch.h"
#include "tools/FileDiskTools.h"
#include "tools/Tools.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <sys/resource.h>

namespace {

long PeakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

class TCountedResults : public TResultList {
public:
    void Clear() override { Rows = 0; }
    void AddRow(const std::string&, const std::string&, const std::string&) override { ++Rows; }
    int Rows = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: probe_load_memory FILE\n");
        return 2;
    }
    const std::string path = argv[1];
    const long before = PeakResidentKiB();
    std::string outcome = "list";
    TStrBasic words;
    if (!FileExists(path)) {
        outcome = "Data file not found!";
    } else {
        try {
            LoadDictionaryFile(path, words);
        } catch (const EZDecompressionError& error) {
            outcome = error.what();
        } catch (const EDictionaryTooLarge& error) {
            outcome = error.what();
        }
    }
    TCountedResults found, looked;
    FindWords(words, "TRAINSPOTXEL", 8, found);
    LookupWord(words, "ab", looked);
    int64_t held = 0;
    for (int32_t i = 0; i < words.Count(); ++i)
        held += static_cast<int64_t>(words.GetString(i).size());
    std::printf("outcome=\"%s\" items=%d item_bytes=%lld find_rows=%d lookup_rows=%d "
                "peak_kib_before=%ld peak_kib=%ld\n",
                outcome.c_str(), words.Count(), static_cast<long long>(held), found.Rows,
                looked.Rows, before, PeakResidentKiB());
    return 0;
}
