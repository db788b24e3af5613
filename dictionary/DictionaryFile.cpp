#include "dictionary/DictionaryFile.h"

#include "tools/FileDiskTools.h"
#include "tools/StrTools.h"
#include "tools/Tools.h"

#include <utility>

void LoadDictionaryFile(const std::string& path, TStrBasic& words) {
    // Text, lines and tag records together take about twelve times the file's size.
    PrepareHeapForBulkData(DiskFileSize(path) * 16);
    std::string stored = ReadFileToStr(path, false, -1);
    const std::string text = DecompressSized(UnscrambleData(std::move(stored)));
    SplitDictionaryText(text, words);
    TagDictionaryLines(words);
}

void SplitDictionaryText(const std::string& text, TStrBasic& words) {
    words.SetSorted(false);
    words.SetText(text, false);
}

void TagDictionaryLines(TStrBasic& words) {
    for (int32_t i = 0; i < words.Count(); ++i)
        words.SetTag(i, static_cast<int32_t>(FieldBefore(words.GetString(i), 1, '*').size()));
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
