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

static_assert(MaxDictionaryTextLength <= MaxByteStringLength,
              "a text within the bound is one byte string, and its length an estimate");

[[noreturn]] void RaiseOutOfMemory() {
    throw EZDecompressionError(Z_MEM_ERROR, DecompressionErrorMessage);
}

// 4194304 as "4,194,304".
std::string GroupedDigits(int64_t number) {
    std::string digits = std::to_string(number);
    const std::size_t firstDigit = digits[0] == '-' ? 1 : 0;
    for (std::size_t at = digits.size(); at > firstDigit + 3; at -= 3)
        digits.insert(at - 3, 1, ',');
    return digits;
}

[[noreturn]] void RaiseTooManyEntries(const std::string& path) {
    throw EDictionaryTooLarge(path, "Too large (more than " + GroupedDigits(MaxDictionaryLines) +
                                        " entries)");
}

// The inflated text; a text past its bound is too large, which says more than "damaged".
TTextBuffer InflateDictionaryText(const std::string& path, std::string stored,
                                  const TBetweenSteps& betweenSteps) {
    try {
        std::string unscrambled = UnscrambleData(std::move(stored), betweenSteps);
        RunBetweenSteps(betweenSteps);
        return DecompressSizedText(unscrambled, MaxDictionaryTextLength, betweenSteps);
    } catch (const EZOutputTooLong&) {
        throw EDictionaryTooLarge(path, "Too large (more than " +
                                            std::to_string(MaxDictionaryTextLength >> 20) +
                                            " MiB of text)");
    }
}

void RefuseNulByte(std::string_view text) {
    if (text.find('\0') != std::string::npos)
        throw Exception("The text holds a NUL byte; the lines after it would be lost.");
}

// The entries the loader makes of `text`: its non-empty lines, where CR LF, a lone CR and
// a lone LF each end one.
int64_t CountEntries(std::string_view text) {
    int64_t entries = 0;
    bool inLine = false;
    for (const char c : text) {
        const bool lineBreak = c == '\r' || c == '\n';
        if (!lineBreak && !inLine) ++entries;
        inLine = !lineBreak;
    }
    return entries;
}

// What the loader would refuse is never written: a file that cannot be read back helps
// no one.
void RefuseTextBeyondBounds(std::string_view text) {
    const auto length = static_cast<int64_t>(text.size());
    if (length > MaxDictionaryTextLength)
        throw EDictionaryTextTooLarge("bytes of text", length, MaxDictionaryTextLength);
    const int64_t entries = CountEntries(text);
    if (entries > MaxDictionaryLines)
        throw EDictionaryTextTooLarge("entries", entries, MaxDictionaryLines);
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
    : Exception("Data file not found!\nlooked for \"" + path + "\""), FPath(path) {}

EDictionaryEmpty::EDictionaryEmpty(const std::string& path)
    : Exception("The dictionary file \"" + path + "\" holds no words.") {}

EDictionaryReadError::EDictionaryReadError(const std::string& path, const std::string& reason)
    : Exception("Cannot read the dictionary file \"" + path + "\": " + reason + ".") {}

EDictionaryTextTooLarge::EDictionaryTextTooLarge(const std::string& what, int64_t count,
                                                 int64_t most)
    : Exception(GroupedDigits(count) + " " + what + ", more than the " + GroupedDigits(most) +
                " a dictionary file may hold") {}

void ThrowIfStopped(const std::stop_token& stop) {
    if (stop.stop_requested()) throw EReadStopped();
}

void LoadDictionaryFile(const std::string& path, TStrBasic& words,
                        const TBetweenSteps& betweenSteps) {
    // A missing file is the caller's to report, in its own words.
    if (const std::string problem = FileReadProblem(path); !problem.empty() && FileExists(path))
        throw EDictionaryReadError(path, problem);
    std::string stored = ReadFileToStr(path, false, -1, betweenSteps);
    RunBetweenSteps(betweenSteps);
    TTextBuffer text = InflateDictionaryText(path, std::move(stored), betweenSteps);
    RunBetweenSteps(betweenSteps);
    try {
        // The inflated text becomes the list's store: one pass finds the lines and tags.
        if (!words.AdoptLines(std::move(text), '*', static_cast<std::size_t>(MaxDictionaryLines),
                              betweenSteps))
            RaiseTooManyEntries(path);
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

void LoadWordList(const std::string& path, TStrBasic& words, const TBetweenSteps& betweenSteps) {
    if (DictionaryMissing(path)) throw EDictionaryMissing(path);
    if (IsFolder(path)) throw EDictionaryReadError(path, "it is a folder, not a file");
    try {
        LoadDictionaryFile(path, words, betweenSteps);
    } catch (const EZDecompressionError& error) {
        throw EZDecompressionError(error.ErrorCode(),
                                   std::string(error.what()) + "\n\"" + path +
                                       "\" is damaged or is not a dictionary file.");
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
    // A text too long for the estimate is refused by the bounds all the same.
    const auto estimate = static_cast<int32_t>(
        std::min<int64_t>(static_cast<int64_t>(text.size()), MaxByteStringLength));
    return PackDictionaryText(text, estimate);
}

std::string PackDictionaryText(const std::string& text, int32_t sizeEstimate) {
    RefuseNulByte(text);
    RefuseTextBeyondBounds(text);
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
