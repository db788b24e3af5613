// Fuzzes the dictionary file from the bytes on disk to the tagged word list (read,
// unscramble, inflate, split, tag), then runs a Find and a Lookup on what loaded.
// Besides the sanitizers it checks the outcome against zlib driven directly: a stream
// zlib inflates to its end must load as exactly its lines, anything else must end in
// "SDecomp: Data Error!" with the list untouched.

#include "dictionary/DictionaryFile.h"
#include "dictionary/StrList.h"
#include "dictionary/WordSearch.h"
#include "fuzz/FuzzInputs.h"
#include "tools/StrTools.h"
#include "tools/Tools.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace {

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "dictionary file check failed: %s\n", what);
    std::abort();
}

// An in-memory file with a path, so the loader reads it through the file helpers
// without touching the disk.
class TMemoryFile {
public:
    TMemoryFile() : FHandle(::memfd_create("data.zvk", MFD_CLOEXEC)) {
        Check(FHandle >= 0, "memfd_create");
        FPath = "/proc/self/fd/" + std::to_string(FHandle);
    }
    ~TMemoryFile() { ::close(FHandle); }
    TMemoryFile(const TMemoryFile&) = delete;
    TMemoryFile& operator=(const TMemoryFile&) = delete;

    const std::string& Write(const std::string& bytes) {
        Check(::ftruncate(FHandle, 0) == 0, "ftruncate");
        std::size_t written = 0;
        while (written < bytes.size()) {
            const ssize_t got = ::pwrite(FHandle, bytes.data() + written, bytes.size() - written,
                                         static_cast<off_t>(written));
            Check(got > 0, "pwrite");
            written += static_cast<std::size_t>(got);
        }
        return FPath;
    }

private:
    int FHandle;
    std::string FPath;
};

struct TInflated {
    bool Whole = false; // the stream reached its end mark without an error
    std::string Text;
};

// zlib on its own, with a plain growing buffer: the yardstick for DecompressSized. A text
// longer than a dictionary may hold does not count as whole.
TInflated InflateDirectly(const std::string& unscrambled) {
    TInflated result;
    if (unscrambled.size() <= 4) {
        result.Whole = true;
        return result;
    }
    z_stream stream{};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(unscrambled.data() + 4));
    stream.avail_in = static_cast<uInt>(unscrambled.size() - 4);
    if (inflateInit(&stream) != Z_OK) return result;
    std::vector<char> chunk(1 << 16);
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = static_cast<uInt>(chunk.size());
        const int rc = inflate(&stream, Z_NO_FLUSH);
        result.Text.append(chunk.data(), chunk.size() - stream.avail_out);
        if (rc == Z_STREAM_END) {
            result.Whole = true;
            break;
        }
        // Any other code, or all input used up with room left over, means no end mark.
        if (rc != Z_OK || stream.avail_out != 0) break;
        if (static_cast<int64_t>(result.Text.size()) > MaxDictionaryTextLength) break;
    }
    inflateEnd(&stream);
    return result;
}

struct TLine {
    std::string Text;
    int32_t Tag;
};

// Non-empty lines up to the first NUL; CR, LF and CR LF each end a line.
std::vector<TLine> LinesOf(const std::string& text) {
    std::vector<TLine> lines;
    const std::size_t end = std::min(text.find('\0'), text.size());
    std::size_t at = 0;
    while (at < end) {
        std::size_t stop = at;
        while (stop < end && text[stop] != '\r' && text[stop] != '\n')
            ++stop;
        if (stop > at) {
            std::string line = text.substr(at, stop - at);
            const int32_t tag = static_cast<int32_t>(std::min(line.find('*'), line.size()));
            lines.push_back({std::move(line), tag});
        }
        if (stop < end && text[stop] == '\r') ++stop;
        if (stop < end && text[stop] == '\n') ++stop;
        at = stop;
    }
    return lines;
}

bool ListHolds(const TStrBasic& words, const std::vector<TLine>& lines) {
    if (words.Count() != static_cast<int32_t>(lines.size())) return false;
    for (int32_t i = 0; i < words.Count(); ++i)
        if (words.GetString(i) != lines[i].Text || words.GetTag(i) != lines[i].Tag) return false;
    return true;
}

struct TRow {
    std::string Caption, Word, Meaning;
};

class TRecordedResults : public TResultList {
public:
    void Clear() override { Rows.clear(); }
    void AddRow(const std::string& caption, const std::string& word,
                const std::string& meaning) override {
        Rows.push_back({caption, word, meaning});
    }
    std::vector<TRow> Rows;
};

void CheckNumbering(const std::vector<TRow>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        Check(rows[i].Caption == std::to_string(i + 1), "rows are numbered from 1");
}

// Find and Dict stop at the first longer entry, so an entry is reachable only when no
// entry before it is longer.
bool Reachable(const TStrBasic& words, int32_t index) {
    for (int32_t i = 0; i < index; ++i)
        if (words.GetTag(i) > words.GetTag(index)) return false;
    return true;
}

bool AllLetters(const std::string& word) {
    for (char c : word)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

std::string LetterPool(const std::string& word, const uint8_t* data, std::size_t size) {
    std::string pool = UpperCase(word);
    for (std::size_t i = 0; pool.size() < 12; ++i)
        pool.push_back(static_cast<char>('A' + (size > 0 ? data[(i * 7) % size] : i) % 26));
    return pool;
}

// A Find and a Lookup for the word of one entry picked by the input.
void CheckSearches(const TStrBasic& words, const uint8_t* data, std::size_t size) {
    if (words.Count() == 0) return;
    const std::size_t pick =
        std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(data), size));
    const int32_t index = static_cast<int32_t>(pick % static_cast<std::size_t>(words.Count()));
    const std::string& line = words.GetString(index);
    const std::string word = Trim(FieldBefore(line, 1, '*'));
    const bool findable =
        Reachable(words, index) && static_cast<int32_t>(word.size()) == words.GetTag(index);

    TRecordedResults results;
    if (!word.empty()) {
        LookupWord(words, word, results);
        CheckNumbering(results.Rows);
        for (const TRow& row : results.Rows)
            Check(SameText(row.Word, word), "a lookup lists only the word asked for");
        if (findable) Check(!results.Rows.empty(), "a lookup finds a reachable entry");
    }

    const bool playable = word.size() >= 2 && word.size() <= 12 && AllLetters(word);
    const std::string letters = LetterPool(playable ? word : std::string(), data, size);
    const int length =
        playable ? static_cast<int>(word.size()) : static_cast<int>(2 + (pick >> 8) % 11);
    FindWords(words, letters, length, results);
    CheckNumbering(results.Rows);
    bool foundWord = false;
    for (const TRow& row : results.Rows) {
        Check(CanSpellWord(row.Word, letters), "Find lists only words the letters spell");
        Check(static_cast<int>(row.Word.size()) <= length, "Find lists only words of the length");
        foundWord = foundWord || row.Word == word;
    }
    if (playable && findable) Check(foundWord, "Find lists a reachable word the letters spell");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static TMemoryFile file;
    const TFuzzFile input = FileFromInput(data, size);
    const std::string unscrambled = UnscrambleData(input.Bytes);
    if (input.Layer == TInputLayer::PackedStream)
        Check(unscrambled == std::string(reinterpret_cast<const char*>(data) + 1, size - 1),
              "unscrambling gives back what the writer scrambled");
    const TInflated expected = InflateDirectly(unscrambled);
    if (input.Layer == TInputLayer::Text)
        Check(expected.Whole && expected.Text == input.Text, "the writer's stream inflates back");

    TStrBasic words;
    words.Add("sentinel*stays when loading fails");
    words.SetTag(0, 8);
    bool loaded = false;
    bool tooLarge = false;
    try {
        LoadDictionaryFile(file.Write(input.Bytes), words);
        loaded = true;
    } catch (const EZDecompressionError& error) {
        Check(std::strcmp(error.what(), DecompressionErrorMessage) == 0, "the error's message");
    } catch (const EDictionaryTooLarge&) {
        tooLarge = true;
    }
    if (!loaded)
        Check(words.Count() == 1 && words.GetString(0).starts_with("sentinel"),
              "a failed load leaves the list untouched");
    if (tooLarge)
        Check(static_cast<int64_t>(expected.Text.size()) > MaxDictionaryTextLength ||
                  static_cast<int64_t>(LinesOf(expected.Text).size()) > MaxDictionaryLines,
              "only a text beyond a bound is too large");
    Check(loaded == (expected.Whole && !tooLarge),
          "loads exactly when zlib reaches the stream's end within the bounds");
    if (!loaded) return 0;
    Check(words.Sorted(), "a loaded list is marked sorted");
    Check(ListHolds(words, LinesOf(expected.Text)), "the list holds the text's lines and tags");
    CheckSearches(words, data, size);
    return 0;
}
