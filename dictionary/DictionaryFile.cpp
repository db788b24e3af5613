#include "dictionary/DictionaryFile.h"

#include "tools/FileDiskTools.h"
#include "tools/Tools.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace {

// Every line costs the list about a hundred bytes of bookkeeping whatever its length, so a
// small file of millions of tiny lines could ask for many times its text in memory. Real
// dictionaries stay far below this (the shipped one has fewer than 100,000 lines).
constexpr std::size_t MaxDictionaryLines = 4'194'304;

// The lines the list would hold: non-empty runs between CR, LF, up to the first NUL.
std::size_t CountLines(const std::string& text) {
    const char* p = text.c_str();
    std::size_t lines = 0;
    while (*p) {
        const std::size_t length = std::strcspn(p, "\r\n");
        if (length > 0) ++lines;
        p += length;
        if (*p == '\r') ++p;
        if (*p == '\n') ++p;
    }
    return lines;
}

[[noreturn]] void RaiseOutOfMemory() {
    throw EZDecompressionError(Z_MEM_ERROR, DecompressionErrorMessage);
}

} // namespace

EDictionaryReadError::EDictionaryReadError(const std::string& path, const std::string& reason)
    : Exception("Cannot read the dictionary file \"" + path + "\": " + reason + ".") {}

void LoadDictionaryFile(const std::string& path, TStrBasic& words) {
    // A missing file is the caller's to report, in its own words.
    if (const std::string problem = FileReadProblem(path); !problem.empty() && FileExists(path))
        throw EDictionaryReadError(path, problem);
    // Text, lines and tag records together take about twelve times the file's size.
    PrepareHeapForBulkData(DiskFileSize(path) * 16);
    std::string stored = ReadFileToStr(path, false, -1);
    const std::string text =
        DecompressSized(UnscrambleData(std::move(stored)), MaxDictionaryTextLength);
    if (CountLines(text) > MaxDictionaryLines) RaiseOutOfMemory();
    try {
        SplitDictionaryText(text, words);
        TagDictionaryLines(words);
    } catch (const std::bad_alloc&) {
        words.Clear(); // never leave half a list behind
        RaiseOutOfMemory();
    }
}

void SplitDictionaryText(const std::string& text, TStrBasic& words) {
    words.SetSorted(false);
    words.SetText(text, false);
}

void TagDictionaryLines(TStrBasic& words) {
    // The length of the text before the first '*' (the whole line without one), measured
    // in place rather than by cutting a copy of every word.
    for (int32_t i = 0; i < words.Count(); ++i) {
        const std::string& line = words.GetString(i);
        words.SetTag(i, static_cast<int32_t>(std::min(line.find('*'), line.size())));
    }
    words.SetSorted(true);
}

std::string PackDictionaryText(const std::string& text) {
    if (static_cast<int64_t>(text.size()) > MaxByteStringLength)
        throw Exception("The text is too long for a dictionary file.");
    return PackDictionaryText(text, static_cast<int32_t>(text.size()));
}

std::string PackDictionaryText(const std::string& text, int32_t sizeEstimate) {
    if (static_cast<int64_t>(text.size()) > MaxByteStringLength)
        throw Exception("The text is too long for a dictionary file.");
    if (text.find('\0') != std::string::npos)
        throw Exception("The text holds a NUL byte; the lines after it would be lost.");
    return ScrambleData(CompressSized(text, sizeEstimate));
}
