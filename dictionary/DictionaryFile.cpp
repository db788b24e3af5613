#include "dictionary/DictionaryFile.h"

#include "tools/FileDiskTools.h"
#include "tools/Tools.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace {

// Every line costs the list and its index some forty bytes whatever its length, so a
// small file of millions of tiny lines could ask for many times its text in memory. Real
// dictionaries stay far below this (the shipped one has fewer than 200,000 lines).
constexpr std::size_t MaxDictionaryLines = 4'194'304;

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
    std::string stored = ReadFileToStr(path, false, -1);
    TTextBuffer text =
        DecompressSizedText(UnscrambleData(std::move(stored)), MaxDictionaryTextLength);
    try {
        // The inflated text becomes the list's store: one pass finds the lines and tags.
        if (!words.AdoptLines(std::move(text), '*', MaxDictionaryLines)) RaiseOutOfMemory();
        words.SetSorted(true);
    } catch (const std::bad_alloc&) {
        words.Clear(); // never leave half a list behind
        RaiseOutOfMemory();
    }
}

void SplitDictionaryText(const std::string& text, TStrBasic& words) {
    words.SetSorted(false);
    words.AdoptLines(text, '*');
}

void TagDictionaryLines(TStrBasic& words) {
    // The length of the text before the first '*' (the whole line without one); a line
    // that already carries it needs no tag record.
    for (int32_t i = 0; i < words.Count(); ++i) {
        const std::string_view line = words.Text(i);
        const auto tag = static_cast<int32_t>(std::min(line.find('*'), line.size()));
        if (words.GetTag(i) != tag) words.SetTag(i, tag);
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
