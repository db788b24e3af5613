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
#include <csignal>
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
  wordkite-dict --help           (also after a command: find -h)
  wordkite-dict --version

Commands:
  find     List every dictionary word of LENGTH letters (2 to 12) that can be spelled
           from LETTERS (1 to 12 letters A-Z, any case; blanks and hyphens between
           them are left out, as when pasted into the window), as the window's Find
           does: find "TRAIN SPOT XEL" 5.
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
           A text of more than 4,194,304 entries or 256 MiB is refused: the program
           could not read the file.
  unpack   Print the lines of the dictionary file FILE.

Rows of find and lookup are printed one a line: number, word and meaning, separated
by tabs. The dictionary is data.zvk beside this program unless --dict names another.

When find or lookup lists nothing, a note says so on standard error.

Exit status: 0 done (also when nothing matches), 1 the dictionary or a file could not
be read or written, or holds no words, or the output could not be written, 2 the command
line was wrong. A reader that stops early (| head) ends the program quietly.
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
    bool Help = false;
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
        } else if (args[i] == "-h" || args[i] == "--help") {
            parsed.Help = true;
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

// Standard output, every write checked: output lost to a full disk or a closed file must
// not end as a success. The first failure is kept and told once, at the end.
class TStandardOutput {
public:
    void Write(std::string_view text) {
        if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) Failed();
    }
    // Flushes what is buffered; why the output or the flush failed, or empty.
    std::string Finish() {
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) Failed();
        return FError == 0 ? std::string() : std::strerror(FError);
    }

private:
    void Failed() {
        if (FError == 0) FError = errno != 0 ? errno : EIO;
    }
    int FError = 0;
};

TStandardOutput& Output() {
    static TStandardOutput output;
    return output;
}

void WriteOut(std::string_view text) {
    Output().Write(text);
}

int WriteHelp() {
    WriteOut(HelpText);
    return ExitOk;
}

// The rows, or when there are none the note the window shows in its empty list: on
// standard error, so that standard output still holds rows only.
void WriteRowsOrNote(const TPrintedResultList& results, const std::string& note) {
    if (results.Empty())
        std::cerr << note << '\n';
    else
        WriteOut(results.Text());
}

// A blank (any byte up to the space, as Trim takes them: a tab, a line break) or a hyphen.
bool IsLetterSeparator(char c) {
    return static_cast<unsigned char>(c) <= ' ' || c == '-';
}

// The letters as the window takes them pasted ("TRAIN SPOT-XEL"). Only blanks and hyphens
// may stand between them: another character (a digit, a dot) is more likely a slip than
// something to leave out unseen, and twelve letters at most are taken, not the first
// twelve of more.
std::string ParseLetters(const std::string& text) {
    const std::string letters = AsciiLetters(text);
    const auto separators =
        static_cast<std::size_t>(std::count_if(text.begin(), text.end(), IsLetterSeparator));
    const bool onlyLettersAndSeparators = letters.size() + separators == text.size();
    if (!onlyLettersAndSeparators || letters.empty() || letters.size() > PoolSize)
        throw EUsageError("LETTERS must be 1 to 12 letters A-Z (blanks and hyphens between "
                          "them are left out), got '" +
                          text + "'");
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
    if (args.Help) return WriteHelp();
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
    if (args.Help) return WriteHelp();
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

// The file, or a refusal naming the text when the program could not read the file back.
std::string PackWithinBounds(const std::string& text, const std::string& source) {
    try {
        return PackDictionaryText(text);
    } catch (const EDictionaryTextTooLarge& error) {
        throw EFileError("cannot pack '" + source + "': " + error.Message() +
                         "; nothing was written");
    }
}

int RunPack(const std::vector<std::string>& rest) {
    const TArguments args = ParseArguments(rest, {});
    if (args.Help) return WriteHelp();
    ExpectPositional(args, 2, "pack TEXT OUT");
    const std::string& source = args.Positional[0];
    const std::string raw = ReadTextFile(source);
    // Find and Dict stop at the first entry longer than the length they look for, and
    // compare trimmed words: the file holds the lines in that order with trimmed words.
    const std::string text = OrderedDictionaryText(raw);
    if (text.empty())
        throw EFileError("'" + source +
                         "' holds no dictionary line; a dictionary without words is refused");
    const std::string packed = PackWithinBounds(text, source);
    WarnAboutUnusableWords(raw, source == "-" ? "standard input" : source);
    ReplaceFileContent(args.Positional[1], packed);
    const std::size_t entries = CountLines(text);
    WriteOut("wrote " + std::to_string(entries) + (entries == 1 ? " entry" : " entries") + " to '" +
             args.Positional[1] + "'\n");
    return ExitOk;
}

int RunUnpack(const std::vector<std::string>& rest) {
    const TArguments args = ParseArguments(rest, {});
    if (args.Help) return WriteHelp();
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
    if (command == "--help" || command == "-h" || command == "help") return WriteHelp();
    if (command == "--version") {
        WriteOut(std::string(ProgramName) + " " + WORDKITE_VERSION + "\n");
        return ExitOk;
    }
    if (command == "find") return RunFind(rest);
    if (command == "lookup") return RunLookup(rest);
    if (command == "pack") return RunPack(rest);
    if (command == "unpack") return RunUnpack(rest);
    throw EUsageError("unknown command '" + command + "'");
}

// A reader that stops early (`| head -1`) has all it wants: the next write ends the
// process by SIGPIPE, without a word, as it ends cat or grep. A caller may have left the
// signal ignored or blocked, which the program inherits and which would turn the closed
// pipe into a write error.
void EndQuietlyWhenTheReaderIsGone() {
    std::signal(SIGPIPE, SIG_DFL);
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigprocmask(SIG_UNBLOCK, &pipeSignal, nullptr);
}

int RunReportingErrors(const std::vector<std::string>& args) {
    try {
        return Run(args);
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

} // namespace

int main(int argc, char** argv) {
    EndQuietlyWhenTheReaderIsGone();
    const int code = RunReportingErrors(std::vector<std::string>(argv + 1, argv + argc));
    if (const std::string failure = Output().Finish(); !failure.empty()) {
        std::cerr << ProgramName << ": cannot write the output: " << failure << '\n';
        return code == ExitOk ? ExitFailure : code;
    }
    return code;
}
