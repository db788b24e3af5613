// wordkite-dict: the word search, the lookup and the dictionary file from the command line.

#include "cli/FileReplacer.h"
#include "dictionary/AnswerPattern.h"
#include "dictionary/DictionaryFile.h"
#include "dictionary/StrList.h"
#include "dictionary/WordSearch.h"
#include "tools/FileDiskTools.h"
#include "tools/StrTools.h"
#include "tools/Tools.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* ProgramName = "wordkite-dict";
constexpr const char* DictionaryFileName = "data.zvk";
constexpr std::size_t PoolSize = 12;
constexpr int MinAnswerLength = 2;
constexpr int MaxAnswerLength = 12;

constexpr int ExitOk = 0;
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

constexpr const char* HelpText =
    R"(Usage:
  wordkite-dict find LETTERS LENGTH [--pattern P] [--dict FILE]
  wordkite-dict lookup WORD [--dict FILE]
  wordkite-dict pack TEXT OUT
  wordkite-dict unpack FILE
  wordkite-dict --help
  wordkite-dict --version

Commands:
  find     List every dictionary word of LENGTH letters (2 to 12) that can be spelled
           from LETTERS (1 to 12 letters A-Z, any case), as the window's Find does.
           --pattern P keeps the words with the letters the player already knows in
           their places: P has exactly LENGTH characters, a letter pins its place and
           '.', '?' or '_' leaves it open (find TRAINSPOTXEL 8 --pattern ..A.....).
  lookup   List the dictionary entries for WORD (trimmed; a blank word lists nothing),
           as the window's Dict does.
  pack     Write the dictionary file OUT from the text file TEXT ('-' reads standard
           input): one line per entry, the word, '*', the meaning. The file holds the
           entries shortest word first (in their own order within one length), each
           word without the blanks around it. A line whose word is empty, or
           holds a blank, is written too, and a warning names its line number: Find
           never lists such a word. pack ends by saying how many entries it wrote.
  unpack   Print the lines of the dictionary file FILE.

Rows of find and lookup are printed one a line: number, word and meaning, separated
by tabs. The dictionary is data.zvk beside this program unless --dict names another.

When find or lookup lists nothing, a note says so on standard error.

Exit status: 0 done (also when nothing matches), 1 the dictionary or a file could not
be read or written, or holds no words, 2 the command line was wrong.
)";

class EUsageError : public Exception {
public:
    using Exception::Exception;
};

class EFileError : public Exception {
public:
    using Exception::Exception;
};

// Rows as the window lists them, one a line, fields separated by tabs.
class TPrintedResultList : public TResultList {
public:
    void Clear() override { FText.clear(); }
    void AddRow(const std::string& caption, const std::string& word,
                const std::string& meaning) override {
        FText.append(caption).append(1, '\t').append(word).append(1, '\t');
        FText.append(meaning).append(1, '\n');
    }
    const std::string& Text() const { return FText; }
    bool Empty() const { return FText.empty(); }

private:
    std::string FText;
};

struct TArguments {
    std::vector<std::string> Positional;
    std::string DictionaryPath;
    std::optional<std::string> Pattern;
};

// The options a command takes besides its positional arguments.
struct TOptions {
    bool Dict = false;
    bool Pattern = false;
};

TArguments ParseArguments(const std::vector<std::string>& args, TOptions allowed) {
    TArguments parsed;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (optionsEnded) {
            parsed.Positional.push_back(args[i]);
        } else if (args[i] == "--") {
            optionsEnded = true;
        } else if (allowed.Dict && args[i] == "--dict") {
            if (i + 1 >= args.size()) throw EUsageError("--dict needs a file name");
            parsed.DictionaryPath = args[++i];
        } else if (allowed.Pattern && args[i] == "--pattern") {
            if (i + 1 >= args.size()) throw EUsageError("--pattern needs a pattern");
            parsed.Pattern = args[++i];
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            throw EUsageError("unknown option '" + args[i] + "'");
        } else {
            parsed.Positional.push_back(args[i]);
        }
    }
    if (parsed.DictionaryPath.empty()) parsed.DictionaryPath = ExpandAppPath(DictionaryFileName);
    return parsed;
}

void ExpectPositional(const TArguments& args, std::size_t count, const char* shape) {
    if (args.Positional.size() != count)
        throw EUsageError(std::string("expected ") + ProgramName + " " + shape);
}

// The loaded dictionary lives until the process ends: freeing its hundred thousand
// lines and records one by one takes longer than a search, and the system takes the
// memory back at once when the process exits.
const TStrBasic& LoadWords(const std::string& path) {
    static TStrBasic* const words = new TStrBasic;
    LoadWordList(path, *words);
    return *words;
}

void WriteOut(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

// The rows, or when there are none the note the window shows in its empty list: on
// standard error, so that standard output still holds rows only.
void WriteRowsOrNote(const TPrintedResultList& results, const std::string& note) {
    if (results.Empty())
        std::cerr << note << '\n';
    else
        WriteOut(results.Text());
}

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string ParseLetters(const std::string& letters) {
    bool valid = !letters.empty() && letters.size() <= PoolSize;
    for (char c : letters)
        valid = valid && IsLetter(c);
    if (!valid) throw EUsageError("LETTERS must be 1 to 12 letters A-Z, got '" + letters + "'");
    return UpperCase(letters);
}

// The pattern as the search reads it, read by the same rule as the window's slots; its
// faults are faults of the command line.
std::string ParsePattern(const std::string& text, int length) {
    try {
        return TAnswerPattern::Read(text, length).Text();
    } catch (const EBadPattern& error) {
        throw EUsageError(error.Message());
    }
}

int ParseAnswerLength(const std::string& text) {
    const bool digits = !text.empty() && text.size() <= 2 &&
                        text.find_first_not_of("0123456789") == std::string::npos;
    const int length = digits ? std::stoi(text) : 0;
    if (length < MinAnswerLength || length > MaxAnswerLength)
        throw EUsageError("LENGTH must be a number from 2 to 12, got '" + text + "'");
    return length;
}

int RunFind(const std::vector<std::string>& rest) {
    const TArguments args = ParseArguments(rest, {.Dict = true, .Pattern = true});
    ExpectPositional(args, 2, "find LETTERS LENGTH [--pattern P] [--dict FILE]");
    const std::string letters = ParseLetters(args.Positional[0]);
    const int length = ParseAnswerLength(args.Positional[1]);
    const std::string pattern = args.Pattern ? ParsePattern(*args.Pattern, length) : "";
    const TStrBasic& words = LoadWords(args.DictionaryPath);
    if (letters.size() < static_cast<std::size_t>(length)) {
        // As the window says it: no word of LENGTH letters comes from fewer letters.
        std::cerr << ProgramName << ": " << length << "-letter words need at least " << length
                  << " letters; LETTERS has " << letters.size() << "\n";
        return ExitOk;
    }
    TPrintedResultList results;
    FindWords(words, letters, length, pattern, results);
    WriteRowsOrNote(results, NoWordsNote(length));
    return ExitOk;
}

int RunLookup(const std::vector<std::string>& rest) {
    const TArguments args = ParseArguments(rest, {.Dict = true});
    ExpectPositional(args, 1, "lookup WORD [--dict FILE]");
    const std::string word = Trim(args.Positional[0]);
    const TStrBasic& words = LoadWords(args.DictionaryPath);
    if (word.empty()) return ExitOk;
    TPrintedResultList results;
    LookupWord(words, word, results);
    WriteRowsOrNote(results, NotInDictionaryNote(word));
    return ExitOk;
}

std::string ReadTextFile(const std::string& path) {
    if (path == "-")
        return std::string(std::istreambuf_iterator<char>(std::cin),
                           std::istreambuf_iterator<char>());
    std::ifstream file(path, std::ios::binary);
    if (!file) throw EFileError("cannot read '" + path + "': " + std::strerror(errno));
    std::ostringstream content;
    content << file.rdbuf();
    if (file.bad()) throw EFileError("cannot read '" + path + "'");
    return content.str();
}

// The lines of a text as the dictionary splits them: CR LF, a lone CR and a lone LF each
// end one line. Calls `visit(number, line)` for each, numbered from 1.
template <class Visit> void ForEachLine(std::string_view text, Visit visit) {
    int number = 1;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            visit(number, text.substr(start));
            return;
        }
        visit(number++, text.substr(start, end - start));
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
}

bool HoldsBlank(std::string_view word) {
    for (char c : word)
        if (static_cast<unsigned char>(c) <= ' ') return true;
    return false;
}

// Entries that pack writes but the searches cannot use as they stand: a word that is empty
// or holds a blank (a word is trimmed first, as the file stores it). Blank lines are no
// entries and pass silently.
void WarnAboutUnusableWords(const std::string& text, const std::string& name) {
    ForEachLine(text, [&name](int number, std::string_view line) {
        if (Trim(std::string(line)).empty()) return;
        const std::string word = Trim(std::string(line.substr(0, line.find('*'))));
        std::string problem;
        if (word.empty())
            problem = "the word is empty; Find and Dict never list this entry";
        else if (HoldsBlank(word))
            problem = "the word '" + word + "' holds a blank; Find never lists it";
        else
            return;
        std::cerr << ProgramName << ": warning: " << name << ":" << number << ": " << problem
                  << "\n";
    });
}

std::size_t CountLines(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

int RunPack(const std::vector<std::string>& rest) {
    const TArguments args = ParseArguments(rest, {});
    ExpectPositional(args, 2, "pack TEXT OUT");
    const std::string& source = args.Positional[0];
    const std::string raw = ReadTextFile(source);
    // Find and Dict stop at the first entry longer than the length they look for, and
    // compare trimmed words: the file holds the lines in that order with trimmed words.
    const std::string text = OrderedDictionaryText(raw);
    if (text.empty())
        throw EFileError("'" + source +
                         "' holds no dictionary line; a dictionary without words is refused");
    WarnAboutUnusableWords(raw, source == "-" ? "standard input" : source);
    const std::string packed = PackDictionaryText(text);
    ReplaceFileContent(args.Positional[1], packed);
    const std::size_t entries = CountLines(text);
    std::cout << "wrote " << entries << (entries == 1 ? " entry" : " entries") << " to '"
              << args.Positional[1] << "'\n";
    return ExitOk;
}

int RunUnpack(const std::vector<std::string>& rest) {
    const TArguments args = ParseArguments(rest, {});
    ExpectPositional(args, 1, "unpack FILE");
    const TStrBasic& words = LoadWords(args.Positional[0]);
    std::string text;
    for (int32_t i = 0; i < words.Count(); ++i)
        text.append(words.GetString(i)).append(1, '\n');
    WriteOut(text);
    return ExitOk;
}

int Run(const std::vector<std::string>& args) {
    if (args.empty()) throw EUsageError("no command given");
    const std::string& command = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(HelpText, stdout);
        return ExitOk;
    }
    if (command == "--version") {
        std::cout << ProgramName << " " << WORDKITE_VERSION << "\n";
        return ExitOk;
    }
    if (command == "find") return RunFind(rest);
    if (command == "lookup") return RunLookup(rest);
    if (command == "pack") return RunPack(rest);
    if (command == "unpack") return RunUnpack(rest);
    throw EUsageError("unknown command '" + command + "'");
}

} // namespace

int main(int argc, char** argv) {
    try {
        const int code = Run(std::vector<std::string>(argv + 1, argv + argc));
        if (std::fflush(stdout) != 0) {
            std::cerr << ProgramName << ": cannot write the output\n";
            return ExitFailure;
        }
        return code;
    } catch (const EUsageError& error) {
        std::cerr << ProgramName << ": " << error.what() << "\nTry '" << ProgramName
                  << " --help'.\n";
        return ExitUsage;
    } catch (const EZLibError& error) {
        std::cerr << error.what() << '\n';
        return ExitFailure;
    } catch (const EDictionaryMissing& error) {
        std::cerr << error.what() << '\n';
        return ExitFailure;
    } catch (const EDictionaryReadError& error) {
        std::cerr << error.what() << '\n';
        return ExitFailure;
    } catch (const EDictionaryEmpty& error) {
        std::cerr << error.what() << '\n';
        return ExitFailure;
    } catch (const std::exception& error) {
        std::cerr << ProgramName << ": " << error.what() << '\n';
        return ExitFailure;
    }
}
