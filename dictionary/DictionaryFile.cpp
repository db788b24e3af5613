#include "dictionary/DictionaryFile.h"

#include "tools/FileDiskTools.h"
#include "tools/StrTools.h"
#include "tools/Tools.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <string_view>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

// Every line costs the list and its index some forty bytes whatever its length, so a
// small file of millions of tiny lines could ask for many times its text in memory. Real
// dictionaries stay far below this (the shipped one has fewer than 200,000 lines).
constexpr std::size_t MaxDictionaryLines = 4'194'304;

[[noreturn]] void RaiseOutOfMemory() {
    throw EZDecompressionError(Z_MEM_ERROR, DecompressionErrorMessage);
}

void RefuseNulByte(const std::string& text) {
    if (text.find('\0') != std::string::npos)
        throw Exception("The text holds a NUL byte; the lines after it would be lost.");
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A dictionary line with its word trimmed: the text before the first '*', or the whole
// line without one.
std::string TrimmedWordLine(std::string_view line) {
    const std::size_t star = line.find('*');
    if (star == std::string_view::npos) return std::string(TrimView(line));
    std::string trimmed(TrimView(line.substr(0, star)));
    trimmed.append(line.substr(star));
    return trimmed;
}

} // namespace

EDictionaryMissing::EDictionaryMissing(const std::string& path)
    : Exception("Data file not found!\nlooked for '" + path + "'"), FPath(path) {}

EDictionaryEmpty::EDictionaryEmpty(const std::string& path)
    : Exception("The dictionary file \"" + path + "\" holds no words.") {}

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

bool DictionaryMissing(const std::string& path) {
    // A path the system cannot look into (no right to a folder on the way) is reported by
    // the reading, with the system's reason.
    struct stat info {};
    return path.empty() ||
           (::stat(path.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR));
}

void LoadWordList(const std::string& path, TStrBasic& words) {
    if (DictionaryMissing(path)) throw EDictionaryMissing(path);
    if (IsFolder(path)) throw EDictionaryReadError(path, "it is a folder, not a file");
    try {
        LoadDictionaryFile(path, words);
    } catch (const EZDecompressionError& error) {
        throw EZDecompressionError(error.ErrorCode(),
                                   std::string(error.what()) + "\n'" + path +
                                       "' is damaged or is not a dictionary file.");
    }
    if (words.Count() == 0) throw EDictionaryEmpty(path);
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
    RefuseNulByte(text);
    return ScrambleData(CompressSized(text, sizeEstimate));
}

std::string OrderedDictionaryText(const std::string& text) {
    RefuseNulByte(text);
    TStrBasic lines;
    SplitDictionaryText(text, lines);
    std::vector<std::string> entries;
    entries.reserve(static_cast<std::size_t>(lines.Count()));
    for (int32_t i = 0; i < lines.Count(); ++i) {
        std::string line = TrimmedWordLine(lines.Text(i));
        if (!line.empty()) entries.push_back(std::move(line));
    }
    const auto wordLength = [](const std::string& line) {
        return std::min(line.find('*'), line.size());
    };
    std::stable_sort(entries.begin(), entries.end(),
                     [&wordLength](const std::string& a, const std::string& b) {
                         return wordLength(a) < wordLength(b);
                     });
    std::string ordered;
    ordered.reserve(text.size() + 1);
    for (const std::string& entry : entries)
        ordered.append(entry).append(1, '\n');
    return ordered;
}
