/*
 * Runs the wordkite-dict program as a child process and checks its exit code, standard output and
 * standard error. The table-driven tests take a row of arguments and expected text, write their
 * files into a TTempFolder of their own, call RunDict and compare the TRun that comes back.
 * Dictionaries to read are mostly made in the test with PackDictionaryText, so those tests do not
 * lean on the pack command. Where plain pipes are not enough, RunDictKilledAt steps the program by
 * system calls and RunDictIntoHead stops reading early. The expected exit codes tell three
 * outcomes apart: 0 for work done, even without rows, 1 for a file or stream that fails, and 2 for
 * a wrong command line.
 */
#include "dictionary/DictionaryFile.h"
#include "tests/support/RowNames.h"
#include "tools/Tools.h"

#include "tests/tools/ChildProcess.h"
#include "tests/tools/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <vector>

// POSIX leaves the declaration of environ to the program. It is handed to posix_spawn so that the
// child sees the test's own environment.
extern char** environ;

namespace {

struct TRun {
    // Stays -1 when the pipes or the start failed and when a signal ended the program, so a check
    // for 0, 1 or 2 fails in those cases too.
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

// Runs a program with `args`, no shell, and collects both output streams; with
// `outputFile` standard output goes to that file instead.
TRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                const std::string& input = "",
                const std::optional<std::string>& outputFile = std::nullopt) {
    // In each pair [0] is the reading end and [1] the writing end: the child writes to out[1] and
    // err[1] and reads from in[0], and the test holds the other three.
    int out[2], err[2], in[2];
    if (pipe(out) != 0 || pipe(err) != 0 || pipe(in) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries out the file actions in the order they are added here, so the ends are
    // first copied to 0, 1 and 2 and the originals closed afterwards.
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    // The file is opened without O_CREAT, so it must exist already. Nothing is then copied from
    // out[1], so the child has no writer on that pipe, run.Out stays empty and the read below
    // meets the end at once.
    if (outputFile)
        posix_spawn_file_actions_addopen(&actions, 1, outputFile->c_str(), O_WRONLY, 0);
    else
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    // The child must not keep the ends it does not use. With its own copy of in[1] it would be a
    // writer of its own input and would never see that input end.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
        posix_spawn_file_actions_addclose(&actions, fd);
    // argv[0] is the program's path, by custom, and the list must end with a null pointer. The
    // casts are needed because the call takes char*; posix_spawn does not change the strings.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawn takes a path as it stands and does not search PATH. It returns an error number,
    // not -1, so 0 is the one value that means the child exists and pid is set.
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The test gives up the child's ends. If it held on to out[1] or err[1], the reads below would
    // wait for a writer that is the test itself and would not reach the end.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    TRun run;
    // The input goes in whole before any output is read, so it should be small enough to fit in
    // the pipe, as FixtureText with its few hundred bytes is. A larger one could wait here for a
    // child that is itself waiting to have its output read.
    if (spawned == 0 && !input.empty()) {
        if (write(in[1], input.data(), input.size()) != static_cast<ssize_t>(input.size()))
            ADD_FAILURE() << "cannot feed the input";
    }
    // Closing is what tells the child its input has ended; "pack -" needs that to finish reading.
    // It is done without input as well, so a program that reads anyway gets an empty stream.
    close(in[1]);
    // Both streams are watched together. Reading one to its end first could hang: a child that
    // fills the other pipe stops writing until somebody empties it.
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.Out, &run.Err};
    // Counts the streams that have not ended. The loop runs until both have, with no time limit on
    // the wait (-1).
    int open = 2;
    while (spawned == 0 && open > 0 && poll(fds, 2, -1) > 0) {
        for (int i = 0; i < 2; ++i) {
            // Any event counts, not just POLLIN, because a closed pipe may report only POLLHUP;
            // the read then returns 0 and the stream is counted as ended.
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(got));
            } else {
                // End of stream or a read error. poll skips entries with a negative descriptor, so
                // the finished stream no longer wakes the loop.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    // Only the copies in fds were set to -1, so out[0] and err[0] are still open and are closed
    // here, once each.
    close(out[0]);
    close(err[0]);
    int status = 0;
    // By now both streams have ended, so waiting cannot hold up a child with output left to write.
    // WEXITSTATUS means something only after a normal exit, hence the WIFEXITED test before it.
    if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.ExitCode = WEXITSTATUS(status);
    return run;
}

// For the tests that want both streams in memory. Tests that send the output to a file or run a
// copy of the program call RunProgram themselves.
TRun RunDict(const std::vector<std::string>& args, const std::string& input = "") {
    return RunProgram(WORDKITE_DICT_EXE, args, input);
}

// Binary mode keeps packed bytes as they are. A file that cannot be opened gives an empty string,
// so a comparison with real contents fails instead of throwing.
std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The entries stand by the length of their stored word, 2, 4, 4, 4, 4, 5 and so on up to 8,
// because the searches stop at the first longer one; keep that order when adding a line. "baaa"
// needs three A's and so stays out of the rows for letters with only two. "ghijk" has no star and
// therefore an empty meaning, and the three spellings of "apple" check that each is listed in its
// own case.
const std::string FixtureText = "ab*two letters\n"
                                "cat *a small animal\n" // the blank before * makes the tag 4
                                "abba*a pop group\n"
                                "baaa*the sound of a sheep*or a goat\n"
                                "ABAB*a rhyme scheme\n"
                                "apple*a fruit\n"
                                "Apple* a company \n"
                                "APPLE*shouted\n"
                                "ghijk\n"
                                "Norway*a country\n"
                                "icecube*ice cube: a small cube of ice\n"
                                "abbaabba*length eight\n";

// Base of the tests that have no table.
class WordkiteDictTest : public testing::Test {
protected:
    // Writes the file anew at each call, under the same name, and returns its path.
    std::string Fixture() { return Folder.Write("fixture.zvk", PackDictionaryText(FixtureText)); }

    // GoogleTest builds a new fixture object for each test, so each gets its own folder and file
    // names may repeat from test to test.
    TTempFolder Folder;
};

// ---- find and lookup ---------------------------------------------------------------------

// Stands in a row's arguments for the fixture dictionary's path; a row without --dict gets
// `--dict` and the fixture after its arguments.
const std::string TheFixture = "<fixture>";

// Standard output holds rows only; why there are none is said on standard error, and a
// search without rows is still a search done (exit 0).
struct TFindCase {
    const char* Name;
    std::vector<std::string> Args; // after find
    std::string Out;
    std::string Err;
};

using TestSupport::PrintTo;

// The folder belongs to one row's run, so the dictionary a row reads is its own copy.
class FindTest : public testing::TestWithParam<TFindCase> {
protected:
    TTempFolder Folder;
};

// The unpinned rows whose word has `pattern`'s letters in their places, numbered again.
std::string UnpinnedRowsThatFit(const std::string& unpinned, const std::string& pattern) {
    // Works out the pinned result a second way, from the program's unpinned output, so a pattern
    // is checked against the plain search as well as against the table. For "..a." the row "1
    // abba" has b in the third place and goes, while "2 ABAB" has A there and stays, renumbered as
    // 1.
    std::string kept;
    int rows = 0;
    std::istringstream lines(unpinned);
    for (std::string line; std::getline(lines, line);) {
        // A printed row is number, tab, word, tab, meaning. The old number is cut off here because
        // the kept rows are counted afresh.
        const std::size_t tab = line.find('\t');
        const std::string rest = line.substr(tab + 1);
        const std::string word = rest.substr(0, rest.find('\t'));
        bool fits = true;
        // An open mark fits even past the end of the word; a letter does not. That matters for
        // "cat", stored with a blank as a word of four but printed as three letters: "c..." still
        // fits it, since only dots fall beyond the t.
        for (std::size_t i = 0; fits && i < pattern.size(); ++i)
            fits = std::string(".?_").find(pattern[i]) != std::string::npos ||
                   (i < word.size() && std::toupper(static_cast<unsigned char>(pattern[i])) ==
                                           std::toupper(static_cast<unsigned char>(word[i])));
        // The counter moves for kept rows only, so the numbers run from 1 without gaps, as in the
        // program's own output.
        if (fits) kept += std::to_string(++rows) + "\t" + rest + "\n";
    }
    return kept;
}

// Checks the row's exact output first and then, for rows with a pattern, runs the program again
// without it and filters that result.
TEST_P(FindTest, ListsTheRowsThatFitOrSaysWhyThereAreNone) {
    const std::string dict = Folder.Write("fixture.zvk", PackDictionaryText(FixtureText));
    std::vector<std::string> args{"find"};
    // The dictionary's path is known only once the folder exists, so a row carries a marker that
    // is swapped for the path here.
    for (const std::string& arg : GetParam().Args)
        args.push_back(arg == TheFixture ? dict : arg);
    // A row that gives --dict itself does so to try it before the letters; adding it again would
    // change what the row tests.
    if (std::find(args.begin(), args.end(), "--dict") == args.end())
        args.insert(args.end(), {"--dict", dict});
    const TRun run = RunDict(args);
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out, GetParam().Out);
    EXPECT_EQ(run.Err, GetParam().Err);
    // A pattern keeps exactly the rows of the same find without it that fit.
    std::vector<std::string> unpinnedArgs;
    std::string pattern;
    // Drops --pattern together with the value after it, which the extra ++i steps over. A row here
    // must give that value; one without it belongs in the usage table, since args[++i] would run
    // past the end.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--pattern")
            pattern = args[++i];
        else
            unpinnedArgs.push_back(args[i]);
    }
    if (pattern.empty()) return;
    // Both sides come from the program, so this holds for any row, also when the expected text in
    // the table was typed wrongly.
    EXPECT_EQ(run.Out, UnpinnedRowsThatFit(RunDict(unpinnedArgs).Out, pattern));
}

// What the letters AABB and eight others give for length 4, in the dictionary's order and
// spelling. "cat" is missing because there is no T, and "baaa" because it needs a third A.
const std::string TwoFourLetterRows = "1\tabba\ta pop group\n2\tABAB\ta rhyme scheme\n";

// Rows without a result still expect exit 0, and the reason tells two cases apart: too few
// letters, as with the 7 of "abbaabb" for length 8, and enough letters but no word. A pin that the
// letters cannot supply gets the same message as the second case. "cat" is found under length 4,
// as its stored word counts the blank, yet it is printed trimmed.
INSTANTIATE_TEST_SUITE_P(
    Table, FindTest,
    testing::Values(
        TFindCase{"twelveLetters", {"AABBCDEFGHIJ", "4"}, TwoFourLetterRows, ""},
        TFindCase{"lettersInAnyCaseAndTheDictionaryFirst",
                  {"--dict", TheFixture, "tacxxxxxxxxx", "4"},
                  "1\tcat\ta small animal\n",
                  ""},
        TFindCase{"elevenLetters", {"AABBCDEFGHI", "4"}, TwoFourLetterRows, ""},
        // As pasted into the window: blanks and hyphens between the letters are left out.
        TFindCase{"blanksBetweenTheLetters", {"AAB BCD EFG HIJ", "4"}, TwoFourLetterRows, ""},
        TFindCase{
            "hyphensTabsAndLineBreaks", {" aab-bcd\tefg--hij\r\n", "4"}, TwoFourLetterRows, ""},
        TFindCase{"lettersInGroupsOfAnySize",
                  {"P-PLE A", "5"},
                  "1\tapple\ta fruit\n2\tApple\ta company\n3\tAPPLE\tshouted\n",
                  ""},
        TFindCase{"exactlyTheWordsLetters", {"BaBa", "4"}, TwoFourLetterRows, ""},
        TFindCase{"asManyLettersAsTheLength", {"abbaabba", "8"}, "1\tabbaabba\tlength eight\n", ""},
        TFindCase{"fewerLettersThanTheLength",
                  {"abbaabb", "8"},
                  "",
                  "wordkite-dict: 8-letter words need at least 8 letters; LETTERS has 7\n"},
        TFindCase{"noWordsOfTheLength",
                  {"QQQQQQQQQQQQ", "12"},
                  "",
                  "No 12-letter words in these letters.\n"},
        TFindCase{"allOpenDots", {"AABBCDEFGHIJ", "4", "--pattern", "...."}, TwoFourLetterRows, ""},
        TFindCase{
            "allOpenMixed", {"AABBCDEFGHIJ", "4", "--pattern", "?_._"}, TwoFourLetterRows, ""},
        TFindCase{"upperPinLowerWord",
                  {"AABBCDEFGHIJ", "4", "--pattern", "...A"},
                  "1\tabba\ta pop group\n",
                  ""},
        TFindCase{"lowerPinUpperWord",
                  {"AABBCDEFGHIJ", "4", "--pattern", "..a."},
                  "1\tABAB\ta rhyme scheme\n",
                  ""},
        TFindCase{
            "twoPins", {"aabbcdefghij", "4", "--pattern", "A_b?"}, "1\tabba\ta pop group\n", ""},
        TFindCase{"pinThePoolCannotGive",
                  {"AABBCDEFGHIJ", "4", "--pattern", "z..."},
                  "",
                  "No 4-letter words in these letters.\n"},
        TFindCase{"pinWithFewerLetters",
                  {"PPLEA", "5", "--pattern", "A...e"},
                  "1\tapple\ta fruit\n2\tApple\ta company\n3\tAPPLE\tshouted\n",
                  ""},
        TFindCase{"patternBeforeTheNumbers",
                  {"--pattern", "c...", "TACXXXXXXXXX", "4"},
                  "1\tcat\ta small animal\n",
                  ""},
        TFindCase{"nameAsWrittenFromLowerCaseLetters",
                  {"yawronqqqqqq", "6"},
                  "1\tNorway\ta country\n",
                  ""},
        TFindCase{"namePinnedInLowerCase",
                  {"YAWRONQQQQQQ", "6", "--pattern", "n....y"},
                  "1\tNorway\ta country\n",
                  ""},
        TFindCase{"joinedCompound",
                  {"EBUCECIQQQQQ", "7"},
                  "1\ticecube\tice cube: a small cube of ice\n",
                  ""},
        TFindCase{"blankInsideTheTagIsOpen",
                  {"TACXXXXXXXXX", "4", "--pattern", "c..."},
                  "1\tcat\ta small animal\n",
                  ""}),
    TestSupport::RowName());

// Every entry of the word, compared trimmed and in any case, listed as written.
struct TLookupCase {
    const char* Name;
    std::string Word;
    std::string Out;
    std::string Err;
};

// Like FindTest, with one dictionary file per row in the row's own folder.
class LookupTest : public testing::TestWithParam<TLookupCase> {
protected:
    TTempFolder Folder;
};

// A word that is not there is an answer and not a failure: exit 0, nothing on standard output and
// one sentence on standard error.
TEST_P(LookupTest, ListsEveryEntryOfTheWordOrSaysItIsNone) {
    const std::string dict = Folder.Write("fixture.zvk", PackDictionaryText(FixtureText));
    const TRun run = RunDict({"lookup", GetParam().Word, "--dict", dict});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out, GetParam().Out);
    EXPECT_EQ(run.Err, GetParam().Err);
}

// “WORD” is not in the dictionary.
std::string NotInTheDictionary(const std::string& word) {
    // The escapes are the UTF-8 bytes of the curly quotation marks. A hex escape swallows every
    // hex digit that follows it, so the text after one must not begin with a digit or a letter
    // from a to f; here a closing quote and a blank end them.
    return "\xe2\x80\x9c" + word + "\xe2\x80\x9d is not in the dictionary.\n";
}

// "  aPPle\t" is trimmed and compared without case, so it brings all three spellings in stored
// order. The message for " blorptastic " shows the trimmed word, and a word of blanks alone prints
// nothing on either stream.
INSTANTIATE_TEST_SUITE_P(
    Table, LookupTest,
    testing::Values(TLookupCase{"everyEntryAsWritten", "  aPPle\t",
                                "1\tapple\ta fruit\n2\tApple\ta company\n3\tAPPLE\tshouted\n", ""},
                    TLookupCase{"twoLetters", "ab", "1\tab\ttwo letters\n", ""},
                    TLookupCase{"nameTypedInLowerCase", "norway", "1\tNorway\ta country\n", ""},
                    TLookupCase{"nameTypedInCapitals", "NORWAY", "1\tNorway\ta country\n", ""},
                    TLookupCase{"entryWithoutMeaning", "ghijk", "1\tghijk\t\n", ""},
                    // The fixture stores "cat " with its blank: a word of four, which "cat" is not.
                    TLookupCase{"blankInsideTheTag", "cat", "", NotInTheDictionary("cat")},
                    TLookupCase{"notInTheDictionary", " blorptastic ", "",
                                NotInTheDictionary("blorptastic")},
                    TLookupCase{"blankWord", " \t ", "", ""}),
    TestSupport::RowName());

// Runs a copy of the program from the empty test folder, where no data.zvk lies beside it, which
// the place of the built program could not promise.
TEST_F(WordkiteDictTest, TheDefaultDictionaryLiesBesideTheProgram) {
    const std::string program = Folder.Path("wordkite-dict");
    std::filesystem::copy_file(WORDKITE_DICT_EXE, program);
    std::filesystem::permissions(program, std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    // Without --dict the message must name data.zvk in the copy's own folder. This run has to come
    // before the file is written below; the same command then succeeds, so the file alone makes
    // the difference.
    EXPECT_EQ(RunProgram(program, {"lookup", "ab"}).Err,
              "Data file not found!\nlooked for \"" + Folder.Path("data.zvk") + "\"\n");
    Folder.Write("data.zvk", PackDictionaryText(FixtureText));
    EXPECT_EQ(RunProgram(program, {"lookup", "ab"}).Out, "1\tab\ttwo letters\n");
}

// The text mixes all three line breaks, with empty lines between. CR CR and LF LF each leave an
// empty line, which is dropped; a leading semicolon is an ordinary letter of the word; blanks
// around a word go while those in the meaning stay, so " e * spaced " comes back as "e* spaced ".
TEST_F(WordkiteDictTest, PackThenUnpackGivesBackEveryNonEmptyLineShortestWordFirst) {
    const std::string text =
        "b*one\r\n;not a comment*here\r\rc*lone cr\rd*lone lf\n\n e * spaced \n"
        "\xe4\xb8\xad*wide\nlast*without break";
    const std::string source = Folder.Write("words.txt", text);
    const std::string packed = Folder.Path("words.zvk");
    const TRun pack = RunDict({"pack", source, packed});
    EXPECT_EQ(pack.ExitCode, 0) << pack.Err;
    const TRun unpack = RunDict({"unpack", packed});
    EXPECT_EQ(unpack.ExitCode, 0) << unpack.Err;
    // The words of one letter keep their source order, "last" follows with four and ";not a
    // comment" comes last with fourteen. The wide character stands after "e" and before "last"
    // whether it counts as one letter or as three bytes.
    EXPECT_EQ(unpack.Out, "b*one\nc*lone cr\nd*lone lf\ne* spaced \n\xe4\xb8\xad*wide\n"
                          "last*without break\n;not a comment*here\n");
}

// "-" in place of the text's path makes pack read standard input until RunProgram closes it.
TEST_F(WordkiteDictTest, PackReadsStandardInputAndWritesWhatTheLoaderReads) {
    const std::string packed = Folder.Path("stdin.zvk");
    const TRun pack = RunDict({"pack", "-", packed}, FixtureText);
    EXPECT_EQ(pack.ExitCode, 0) << pack.Err;
    // The expected bytes pass through OrderedDictionaryText first, because pack sorts and trims
    // the entries before it stores them; the raw fixture would differ at "cat " already.
    EXPECT_EQ(ReadAll(packed), PackDictionaryText(OrderedDictionaryText(FixtureText)));
}

// Find and Dict stop at the first longer entry and compare trimmed words: pack stores the
// lines so that both reach every entry.
TEST_F(WordkiteDictTest, PackOrdersTheEntriesByWordLengthAndTrimsEachWord) {
    // The longest word comes first in the source on purpose: stored in that order, "station" would
    // stop a search before it reached "cat" or "dog".
    const std::string packed = Folder.Path("out.zvk");
    const TRun pack = RunDict({"pack",
                               Folder.Write("t", "station*a stop\ncat*a pet\nat*near\n"
                                                 "  dog  *a pet\nab*first of two\r\n\tox\t\n"),
                               packed});
    EXPECT_EQ(pack.ExitCode, 0) << pack.Err;
    EXPECT_EQ(pack.Err, "");
    // Words of equal length keep their source order, "at" before "ab" and "cat" before "dog". "ox"
    // lost the tabs around it and, having no meaning, is written back without a star.
    EXPECT_EQ(RunDict({"unpack", packed}).Out,
              "at*near\nab*first of two\nox\ncat*a pet\ndog*a pet\nstation*a stop\n");
    EXPECT_EQ(RunDict({"lookup", "cat", "--dict", packed}).Out, "1\tcat\ta pet\n");
    EXPECT_EQ(RunDict({"lookup", "dog", "--dict", packed}).Out, "1\tdog\ta pet\n");
    // The twelve letters spell both CAT and DOG, so both rows must appear, also the word that had
    // blanks around it in the source.
    EXPECT_EQ(RunDict({"find", "TACSDOGXXXXX", "3", "--dict", packed}).Out,
              "1\tcat\ta pet\n2\tdog\ta pet\n");
}

// A text pack cannot use, or a place it cannot write to: nothing is written.
struct TPackRefusalCase {
    const char* Name;
    std::optional<std::string> Text; // none: no such file
    std::string Target;              // in the test's folder
    std::string Says;                // part of the message
};

class PackRefusalTest : public testing::TestWithParam<TPackRefusalCase> {
protected:
    TTempFolder Folder;
};

// The message is searched for a part only, since the rest of it may hold paths that change with
// the test's folder.
TEST_P(PackRefusalTest, FailsWithAMessageAndWritesNothing) {
    const TPackRefusalCase& row = GetParam();
    // A row without a text gets the path of a file that was not written, which is how the
    // unreadable source is made.
    const std::string source =
        row.Text ? Folder.Write("words.txt", *row.Text) : Folder.Path("missing.txt");
    const std::string target = Folder.Path(row.Target);
    const TRun run = RunDict({"pack", source, target});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Err.find(row.Says), std::string::npos) << run.Err;
    // The folder held no such file before the run, so one that exists now was left by the refused
    // pack.
    EXPECT_FALSE(std::filesystem::exists(target));
}

// The text with a NUL byte is built with its length, 9. Taken as a plain C string it would end
// after "a*b" and its line break, which is a valid dictionary, and the row would test nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, PackRefusalTest,
    testing::Values(
        TPackRefusalCase{"emptyText", "", "b.zvk", "holds no dictionary line"},
        TPackRefusalCase{"onlyLineBreaks", "\n\r\n\r", "b.zvk", "holds no dictionary line"},
        TPackRefusalCase{"onlyBlanks", " \t\n", "b.zvk", "holds no dictionary line"},
        TPackRefusalCase{"nulByte", std::string("a*b\n\0c*d\n", 9), "nul.zvk", "NUL"},
        TPackRefusalCase{"missingText", std::nullopt, "o.zvk", "cannot read"},
        TPackRefusalCase{"targetInAMissingFolder", "a*b", "no/such/o.zvk", "cannot write"}),
    TestSupport::RowName());

// Entries the searches cannot use are written all the same, each named by its line (CR LF,
// a lone CR and a lone LF each end a line); pack ends by saying how many entries it wrote.
struct TPackWarningCase {
    const char* Name;
    std::string Text;
    std::string Warnings; // standard error, "FILE" for the text's path
    std::string Wrote;    // standard output, "OUT" for the written file
};

class PackWarningTest : public testing::TestWithParam<TPackWarningCase> {
protected:
    TTempFolder Folder;
};

// A warning does not stop the work: exit code 0, the doubtful entries stored with the others and
// counted in the closing line.
TEST_P(PackWarningTest, NamesTheLinesThatFindCannotUseAndCountsTheEntries) {
    const TPackWarningCase& row = GetParam();
    const std::string source = Folder.Write("words.txt", row.Text);
    const std::string target = Folder.Path("out.zvk");
    const TRun run = RunDict({"pack", source, target});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    std::string warnings = row.Warnings;
    // Puts the real path in for each FILE. The path itself must not contain FILE, or the loop
    // would find it again without end.
    for (std::size_t at; (at = warnings.find("FILE")) != std::string::npos;)
        warnings.replace(at, 4, source);
    EXPECT_EQ(run.Err, warnings);
    std::string wrote = row.Wrote;
    // Each row needs one OUT in its text; without it find returns npos and replace throws.
    wrote.replace(wrote.find("OUT"), 3, target);
    EXPECT_EQ(run.Out, wrote);
    EXPECT_EQ(ReadAll(target), PackDictionaryText(OrderedDictionaryText(row.Text)));
}

INSTANTIATE_TEST_SUITE_P(
    Table, PackWarningTest,
    testing::Values(
        TPackWarningCase{"cleanText", "cat*a pet\n  dog  *a pet\nox\n", "",
                         "wrote 3 entries to 'OUT'\n"},
        TPackWarningCase{"oneEntry", "cat*a pet", "", "wrote 1 entry to 'OUT'\n"},
        TPackWarningCase{"emptyWord", "cat*a pet\n*no word\n",
                         "wordkite-dict: warning: FILE:2: the word is empty; Find and Dict "
                         "never list this entry\n",
                         "wrote 2 entries to 'OUT'\n"},
        TPackWarningCase{"blanksBeforeTheStar", "cat*a pet\n   *no word\n",
                         "wordkite-dict: warning: FILE:2: the word is empty; Find and Dict "
                         "never list this entry\n",
                         "wrote 2 entries to 'OUT'\n"},
        TPackWarningCase{"blankInsideTheWord", "ice cream*a sweet\ncat*a pet\n",
                         "wordkite-dict: warning: FILE:1: the word 'ice cream' holds a blank; "
                         "Find never lists it\n",
                         "wrote 2 entries to 'OUT'\n"},
        TPackWarningCase{"tabInsideTheWord", "cat*a pet\nin\tout*both\n",
                         "wordkite-dict: warning: FILE:2: the word 'in\tout' holds a blank; "
                         "Find never lists it\n",
                         "wrote 2 entries to 'OUT'\n"},
        TPackWarningCase{"lineNumbersCountEveryKindOfBreak",
                         "a*one\r\nb*two\rc*three\n\n d e *five\r\n*six",
                         "wordkite-dict: warning: FILE:5: the word 'd e' holds a blank; Find "
                         "never lists it\n"
                         "wordkite-dict: warning: FILE:6: the word is empty; Find and Dict "
                         "never list this entry\n",
                         "wrote 5 entries to 'OUT'\n"}),
    TestSupport::RowName());

// With "-" there is no path to show, so the warning says "standard input" in its place and counts
// the lines in the same way.
TEST(WordkiteDictPackWarningTest, NamesStandardInputWhenTheTextComesFromThere) {
    TTempFolder folder;
    const std::string target = folder.Path("stdin.zvk");
    const TRun run = RunDict({"pack", "-", target}, "cat*a pet\n*none\n");
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Err, "wordkite-dict: warning: standard input:2: the word is empty; Find and "
                       "Dict never list this entry\n");
}

// ---- pack never destroys the file it replaces ------------------------------------------

std::vector<std::string> FolderEntries(const std::string& folder) {
    // Names without their folder, sorted because directory_iterator promises no order. Tests
    // compare the whole list, so a temporary file left behind by pack shows up as an extra name.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// About 90 KiB of lines that pack to far more than the fixture.
std::string LargeText() {
    // The fixed seed makes each call give the same text. The kill test needs that: it writes one
    // LargeText() to disk and packs another for the comparison.
    std::mt19937 generator(13);
    std::string text;
    for (int line = 0; line < 3000; ++line) {
        // All entries have the same word, so sorting by length leaves them as they are and the
        // packed text can be compared without OrderedDictionaryText. A line is 5 + 25 + 1 = 31
        // bytes, 93,000 in all, and random letters leave little to compress.
        text += "word*";
        for (int i = 0; i < 25; ++i)
            text.push_back(static_cast<char>('a' + generator() % 26));
        text += '\n';
    }
    return text;
}

// Pack must turn down a folder and a device and change neither. Replacing the target by a rename
// would put a plain file where the device was.
TEST_F(WordkiteDictTest, PackRefusesATargetThatIsNotARegularFileAndLeavesItAlone) {
    const std::string source = Folder.Write("words.txt", FixtureText);
    std::vector<std::string> targets;
    const std::string folder = Folder.Path("a folder");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    targets.push_back(folder);
    // A device that fails every write, as /dev/full does; only root may make one.
    const std::string device = Folder.Path("full");
    // On Linux major 1, minor 7 is the device behind /dev/full. mknod fails for a normal user, and
    // then only the folder is tried.
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0) targets.push_back(device);
    for (const std::string& target : targets) {
        struct stat before {};
        ASSERT_EQ(::stat(target.c_str(), &before), 0);
        const TRun run = RunDict({"pack", source, target});
        EXPECT_EQ(run.ExitCode, 1) << target;
        EXPECT_EQ(run.Err, "wordkite-dict: cannot write '" + target + "': not a regular file\n");
        struct stat after {};
        ASSERT_EQ(::stat(target.c_str(), &after), 0) << target << " was removed";
        // Mode and device number together show that the same kind of node is still there: st_mode
        // holds the file type as well as the permissions.
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_rdev, before.st_rdev);
    }
    // The folder has been checked by now, so the skip only reports that the device part could not
    // be tried.
    if (targets.size() < 2) GTEST_SKIP() << "only root may make a device node to try";
    // Only what the test made itself may be in the folder; pack must leave no file of its own
    // behind after a refusal.
    EXPECT_EQ(FolderEntries(Folder.Path("")),
              (std::vector<std::string>{"a folder", "full", "words.txt"}));
}

TEST_F(WordkiteDictTest, PackOnAFullFileSystemKeepsTheOldFile) {
    // The source lies outside the small file system, so reading it does not depend on the space
    // there and only the writing can fail.
    const std::string source = Folder.Write("large.txt", LargeText());
    const std::string tiny = Folder.Path("tiny");
    ASSERT_EQ(::mkdir(tiny.c_str(), 0755), 0);
    const std::string old = PackDictionaryText(FixtureText);
    std::string whyNot;
    // RunOnATinyFileSystem gives no value when such a file system cannot be had here, and whyNot
    // then holds the reason shown with the skip.
    const std::optional<std::string> outcome = RunOnATinyFileSystem(
        tiny, 256 * 1024,
        [&] {
            const std::string target = tiny + "/data.zvk";
            // The stream is a temporary, destroyed at the end of this statement, so the old
            // dictionary is written and closed before the filler takes the remaining space.
            std::ofstream(target, std::ios::binary) << old;
            // Fill what is left of the file system.
            const int filler = ::open((tiny + "/filler").c_str(), O_WRONLY | O_CREAT, 0644);
            // Blocks are written until write returns 0 or an error. A last block that fits only in
            // part still counts as progress, and the write after it fails.
            const std::string block(4096, 'f');
            while (::write(filler, block.data(), block.size()) > 0) {
            }
            ::close(filler);
            const TRun run = RunDict({"pack", source, target});
            std::string entries;
            for (const std::string& name : FolderEntries(tiny))
                entries += name + " ";
            // The findings go back as one string with bars between exit code, message, state of
            // the old file and folder listing, and are compared in one go after the helper
            // returns.
            return std::to_string(run.ExitCode) + "|" + run.Err + "|" +
                   (ReadAll(target) == old ? "old file kept" : "old file lost") + "|" + entries;
        },
        whyNot);
    if (!outcome) GTEST_SKIP() << whyNot;
    // The listing ends with a blank because one is added after each name. Only data.zvk and the
    // filler may be there, so a half-written new file that was left behind would fail the check.
    EXPECT_EQ(*outcome, "1|wordkite-dict: cannot write '" + tiny +
                            "/data.zvk': No space left on device\n|old file kept|data.zvk filler ");
}

// Runs wordkite-dict under ptrace and kills it as it enters its `killAt`-th system call
// (counted from its start; never when 0). Returns how many system calls it entered.
int RunDictKilledAt(const std::vector<std::string>& args, int killAt) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        // All three standard streams of the child go to /dev/null, so the many traced runs leave
        // nothing in the test's own output.
        const int null = ::open("/dev/null", O_RDWR);
        for (int fd = 0; fd <= 2; ++fd)
            ::dup2(null, fd);
        ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1); // the leak check cannot run traced
        std::vector<char*> argv{const_cast<char*>(WORDKITE_DICT_EXE)};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        // After asking to be traced the child stops itself, which gives the parent a moment to set
        // its options before the program is loaded. If tracing is refused it exits with 126
        // instead.
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(126);
        ::raise(SIGSTOP);
        ::execv(WORDKITE_DICT_EXE, argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that ended instead of stopping could not be traced. The -1 lets the caller skip the
    // test.
    if (!WIFSTOPPED(status)) return -1;
    ::ptrace(
        PTRACE_SETOPTIONS, child, nullptr,
        reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL | PTRACE_O_TRACEEXEC));
    int entered = 0;
    // The kernel stops the child twice for a system call, on entering and on leaving it. This flag
    // tells the two apart, so that only the entries are counted.
    bool inside = false;
    // Handed over when the child goes on. It starts at 0, which drops the SIGSTOP the child
    // raised; passing that on would stop it again.
    int signal = 0;
    for (;;) {
        ::ptrace(PTRACE_SYSCALL, child, nullptr, reinterpret_cast<void*>(signal));
        // Cleared at once, so a signal is delivered a single time and not again at the next stop.
        signal = 0;
        // This is the way out for a run that is not killed: a child that has ended is no longer
        // stopped, and waitpid has already collected it.
        if (::waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) break;
        const int stop = WSTOPSIG(status);
        // PTRACE_O_TRACESYSGOOD sets the 0x80 bit on system call stops, which keeps them apart
        // from other SIGTRAPs. The stop for exec arrives as a plain SIGTRAP and is not forwarded
        // below.
        if (stop == (SIGTRAP | 0x80)) {
            // The count goes up only on entry, since && does not reach ++entered while inside. It
            // is at least 1 here, so a killAt of 0 matches nothing and the program runs to its
            // end.
            if (!inside && ++entered == killAt) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                break;
            }
            inside = !inside;
        } else if (stop != SIGTRAP) {
            signal = stop; // the program's own signals go on to it
        }
    }
    return entered;
}

// Counts the system calls of one full run, then repeats the command and kills it at each of the
// last ones in turn. After each kill the target must hold one of the two complete files, byte for
// byte.
TEST_F(WordkiteDictTest, PackKilledAtAnyMomentLeavesTheOldFileOrTheWholeNewOne) {
    const std::string source = Folder.Write("large.txt", LargeText());
    const std::string old = PackDictionaryText(FixtureText);
    const std::string fresh = PackDictionaryText(LargeText());
    const std::string target = Folder.Path("data.zvk");
    // The run with 0 kills nothing and only counts. It must also produce the new file, which shows
    // that the program works normally while traced.
    const int calls = RunDictKilledAt({"pack", source, target}, 0);
    if (calls <= 0) GTEST_SKIP() << "this system does not let a test trace its child";
    ASSERT_EQ(ReadAll(target), fresh) << "the untouched run writes the new file";
    // Writing, flushing and renaming come last, after all the packing.
    constexpr int LastCalls = 60;
    // max keeps the start at 1 because 0 would mean no kill. With 200 calls in all, the tries
    // would be 140 to 200.
    for (int killAt = std::max(1, calls - LastCalls); killAt <= calls; ++killAt) {
        // An earlier round may have got as far as replacing the file, so the old contents are put
        // back before each try.
        Folder.Write("data.zvk", old);
        RunDictKilledAt({"pack", source, target}, killAt);
        // The number of calls may vary between runs. A run that ends before its killAt has simply
        // written the whole new file, which the check accepts as well.
        const std::string found = ReadAll(target);
        EXPECT_TRUE(found == old || found == fresh)
            << "killed at system call " << killAt << " of " << calls << ": " << found.size()
            << " bytes, neither the old file (" << old.size() << ") nor the new one ("
            << fresh.size() << ")";
    }
}

// Packs through a symbolic link onto a file whose mode is not the usual one; both the link and the
// mode must outlive the replacement.
TEST_F(WordkiteDictTest, PackKeepsTheReplacedFilesPermissionsAndFollowsALink) {
    const std::string source = Folder.Write("words.txt", FixtureText);
    const std::string target = Folder.Write("real.zvk", "old");
    // 0640 is not the 0644 a new file gets under the common umask of 022, so the check at the end
    // can tell a kept mode from a fresh one.
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    const std::string link = Folder.Path("link.zvk");
    std::filesystem::create_symlink(target, link);
    const TRun run = RunDict({"pack", source, link});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(ReadAll(target), PackDictionaryText(OrderedDictionaryText(FixtureText)));
    // Renaming a new file onto the link's own path would turn the link into a plain file and leave
    // real.zvk with its old contents.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    // st_mode carries the file type too; the mask leaves only the permission bits and the three
    // special ones.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// ---- dictionaries the commands cannot use ---------------------------------------------

// A dictionary file that cannot be read or gives no words: every command that reads one
// fails, names the file and says why, and writes nothing on standard output. A dictionary
// without a single line would answer every Find and Dict with nothing, so it is such a file.
struct TBadDictionaryCase {
    const char* Name;
    // Plain function pointers are enough, since the lambdas in the table capture nothing. The
    // folder comes in as an argument because it does not exist yet when the table is built.
    std::string (*Make)(TTempFolder& folder); // returns the path given to the command
    std::string (*Message)(const std::string& path);
};

// The parameter is a pair of a bad file and a command's name, so each kind of damage is tried with
// each command that reads a dictionary.
class BadDictionaryTest
    : public testing::TestWithParam<std::tuple<TBadDictionaryCase, std::string>> {
protected:
    TTempFolder Folder;
};

// The command line that reads the dictionary `path` with `command`.
std::vector<std::string> ReadingCommand(const std::string& command, const std::string& path) {
    // The other arguments are valid, twelve letters and a length of 8, so that the file is the
    // only reason to fail. A name other than find and lookup is treated as unpack.
    if (command == "find") return {"find", "ABCDEFGHIJKL", "8", "--dict", path};
    if (command == "lookup") return {"lookup", "a", "--dict", path};
    return {"unpack", path};
}

TEST_P(BadDictionaryTest, FailsNamingTheFile) {
    const auto& [row, command] = GetParam();
    const std::string path = row.Make(Folder);
    const TRun run = RunDict(ReadingCommand(command, path));
    EXPECT_EQ(run.ExitCode, 1);
    // The whole of standard error is compared, so no second message may come along with the
    // expected one.
    EXPECT_EQ(run.Err, row.Message(path));
    EXPECT_EQ(run.Out, "");
}

// Used with MaxDictionaryLines + 1, that is 4,194,305 lines, one more than is allowed. A count of
// 0 gives an empty text.
std::string RepeatedLine(const std::string& line, int64_t count) {
    std::string text;
    for (int64_t i = 0; i < count; ++i)
        text += line;
    return text;
}

// One message for four rows of the table: a file without bytes, one of four bytes, and packed
// texts that are empty or hold line breaks only.
std::string HoldsNoWords(const std::string& path) {
    return "The dictionary file \"" + path + "\" holds no words.\n";
}

const TBadDictionaryCase BadDictionaries[] = {
    {"missing", [](TTempFolder& folder) { return folder.Path("none.zvk"); },
     [](const std::string& path) { return "Data file not found!\nlooked for \"" + path + "\"\n"; }},
    {"damaged",
     [](TTempFolder& folder) {
         std::string stored = PackDictionaryText(FixtureText);
         // Flips one bit in the middle and leaves the size alone, so what has to be noticed is
         // changed contents and not a file cut short.
         stored[stored.size() / 2] ^= 0x20;
         return folder.Write("damaged.zvk", stored);
     },
     [](const std::string& path) {
         return "SDecomp: Data Error!\n\"" + path + "\" is damaged or is not a dictionary file.\n";
     }},
    {"folder",
     [](TTempFolder& folder) {
         const std::string path = folder.Path("words");
         // A lambda that returns a value cannot use the ASSERT macros, which return nothing, so a
         // failed preparation is recorded with ADD_FAILURE and the path still returned.
         if (::mkdir(path.c_str(), 0755) != 0) ADD_FAILURE() << "cannot make " << path;
         return path;
     },
     [](const std::string& path) {
         return "Cannot read the dictionary file \"" + path + "\": it is a folder, not a file.\n";
     }},
    {"twoGiB",
     [](TTempFolder& folder) {
         const std::string path = folder.Write("huge.zvk", "");
         // Grows the empty file without writing data, so on file systems with sparse files it
         // takes next to no space. The size is 2^31 bytes, exactly 2 GiB and the smallest that the
         // message covers; off_t keeps the shift from overflowing an int.
         if (::truncate(path.c_str(), off_t{1} << 31) != 0) ADD_FAILURE() << "cannot grow it";
         return path;
     },
     [](const std::string& path) {
         return "Cannot read the dictionary file \"" + path +
                "\": File too large (2 GiB or more).\n";
     }},
    {"moreEntriesThanAFileMayHold",
     [](TTempFolder& folder) {
         // Written by the format's lower steps: pack refuses such a text.
         const std::string text = RepeatedLine("a\n", MaxDictionaryLines + 1);
         return folder.Write("large.zvk", ScrambleData(CompressSized(text, 0)));
     },
     [](const std::string& path) {
         return "Cannot read the dictionary file \"" + path +
                "\": Too large (more than 4,194,304 entries).\n";
     }},
    {"noBytes", [](TTempFolder& folder) { return folder.Write("data.zvk", ""); }, HoldsNoWords},
    {"fourBytes", [](TTempFolder& folder) { return folder.Write("data.zvk", "abcd"); },
     HoldsNoWords},
    {"emptyText",
     [](TTempFolder& folder) { return folder.Write("data.zvk", PackDictionaryText("")); },
     HoldsNoWords},
    {"onlyLineBreaks",
     [](TTempFolder& folder) { return folder.Write("data.zvk", PackDictionaryText("\n\r\n\r\n")); },
     HoldsNoWords},
};

// Nine files times three commands make 27 tests.
INSTANTIATE_TEST_SUITE_P(
    Table, BadDictionaryTest,
    testing::Combine(testing::ValuesIn(BadDictionaries),
                     testing::Values("find", "lookup", "unpack")),
    [](const testing::TestParamInfo<std::tuple<TBadDictionaryCase, std::string>>& row) {
        // GoogleTest wants unique names of letters, digits and underscores. The file's name alone
        // would occur three times, so the command is added, as in "missing_find".
        return std::string(std::get<0>(row.param).Name) + "_" + std::get<1>(row.param);
    });

// Root reads any file, so a normal user runs the program on a file it may not read. The
// build folder may be closed to that user (a clone in root's home): the user runs a copy of
// the program from the test's own folder.
TEST_F(WordkiteDictTest, ADictionaryWithoutReadPermissionIsReportedByName) {
    // The dictionary is written while its mode still allows it; the permissions are taken away
    // only after that.
    const std::string path = Fixture();
    const std::string program = Folder.Path("wordkite-dict");
    std::filesystem::copy_file(WORDKITE_DICT_EXE, program);
    ASSERT_EQ(::chmod(program.c_str(), 0755), 0);
    // The other user has to pass through the folder to reach both the program and the dictionary.
    // Otherwise the run would fail on the folder and not on the file under test.
    ASSERT_EQ(::chmod(Folder.Path("").c_str(), 0755), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    std::string whyNot;
    const std::optional<std::string> outcome = RunAsNormalUser(
        [&path, &program] {
            const TRun run = RunProgram(program, {"find", "ABCDEFGHIJKL", "8", "--dict", path});
            // Exit code, output and message come back as one string, so the expected text starts
            // with "1||": code 1 and nothing on standard output.
            return std::to_string(run.ExitCode) + "|" + run.Out + "|" + run.Err;
        },
        whyNot);
    if (!outcome) GTEST_SKIP() << "no normal user to try it with: " << whyNot;
    EXPECT_EQ(*outcome,
              "1||Cannot read the dictionary file \"" + path + "\": Permission denied.\n");
}

// A text with more entries than the program reads is refused by name, with the numbers,
// and the file it would have replaced stays as it was.
TEST_F(WordkiteDictTest, PackRefusesATextBeyondTheLoadersBoundsAndKeepsTheOldFile) {
    // One entry over the limit is enough, and the message has to show both numbers, 4,194,305
    // found and 4,194,304 allowed.
    const std::string source =
        Folder.Write("words.txt", RepeatedLine("a*b\n", MaxDictionaryLines + 1));
    const std::string old = PackDictionaryText(FixtureText);
    const std::string target = Folder.Write("data.zvk", old);
    const TRun run = RunDict({"pack", source, target});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "wordkite-dict: cannot pack '" + source +
                           "': 4,194,305 entries, more than the 4,194,304 a dictionary file "
                           "may hold; nothing was written\n");
    // The old dictionary must be unchanged byte for byte, and the listing after it shows that no
    // temporary file remains.
    EXPECT_EQ(ReadAll(target), old);
    EXPECT_EQ(FolderEntries(Folder.Path("")), (std::vector<std::string>{"data.zvk", "words.txt"}));
}

// ---- standard output that fails or goes away ------------------------------------------

// Many rows: 40,000 five-letter words of distinct letters A-L, about a megabyte printed.
std::string ManyRowsText() {
    // The order of the letters does not matter to the tests. What counts is that each word uses
    // five different letters from a to l, so each fits the letters ABCDEFGHIJKL that the rows ask
    // with.
    std::mt19937 generator(7);
    std::string text;
    for (int entry = 0; entry < 40000; ++entry) {
        std::string letters = "abcdefghijkl";
        std::shuffle(letters.begin(), letters.end(), generator);
        // About a megabyte is far more than a pipe usually holds, so a program printing it is
        // still writing when its reader leaves.
        text += letters.substr(0, 5) + "*meaning number " + std::to_string(entry) + "\n";
    }
    return text;
}

// A command line; <fixture> and <large> stand for dictionaries, <text> and <out> for pack's
// files.
struct TOutputCase {
    const char* Name;
    std::vector<std::string> Args;
};

class OutputTest : public testing::TestWithParam<TOutputCase> {
protected:
    // Writes only the files that the row's markers ask for and returns the real command line. The
    // test keeps the result and uses it for both of its runs.
    std::vector<std::string> Args() {
        std::vector<std::string> args;
        for (const std::string& arg : GetParam().Args) {
            if (arg == "<fixture>")
                args.push_back(Folder.Write("fixture.zvk", PackDictionaryText(FixtureText)));
            else if (arg == "<large>")
                args.push_back(Folder.Write("large.zvk", PackDictionaryText(ManyRowsText())));
            else if (arg == "<text>")
                args.push_back(Folder.Write("words.txt", FixtureText));
            else if (arg == "<out>")
                args.push_back(Folder.Path("out.zvk"));
            else
                args.push_back(arg);
        }
        return args;
    }

    TTempFolder Folder;
};

// Output lost to a full disk is a failure, told as for any file that cannot be written.
TEST_P(OutputTest, OnAFullDiskFailsSayingSo) {
    const std::vector<std::string> args = Args();
    // A normal run first: it shows that the command succeeds and prints something, so the failure
    // below can only come from the output.
    const TRun written = RunDict(args);
    ASSERT_EQ(written.ExitCode, 0) << written.Err;
    ASSERT_NE(written.Out, "") << "the row prints nothing to lose";
    // /dev/full accepts being opened and then fails each write with "No space left on device", so
    // the command meets the error only once its output is really written.
    const TRun run = RunProgram(WORDKITE_DICT_EXE, args, "", "/dev/full");
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Err, "wordkite-dict: cannot write the output: No space left on device\n");
}

// Short and long outputs are both needed. A few lines can sit in a buffer until the program ends,
// so their loss shows only at the last flush, while many rows fail in the middle of printing.
INSTANTIATE_TEST_SUITE_P(
    Table, OutputTest,
    testing::Values(
        TOutputCase{"findWithAFewRows", {"find", "AABBCDEFGHIJ", "4", "--dict", "<fixture>"}},
        TOutputCase{"findWithManyRows", {"find", "ABCDEFGHIJKL", "5", "--dict", "<large>"}},
        TOutputCase{"lookup", {"lookup", "apple", "--dict", "<fixture>"}},
        TOutputCase{"unpackSmall", {"unpack", "<fixture>"}},
        TOutputCase{"unpackLarge", {"unpack", "<large>"}},
        TOutputCase{"packSayingWhatItWrote", {"pack", "<text>", "<out>"}},
        TOutputCase{"help", {"--help"}}, TOutputCase{"helpAfterACommand", {"find", "-h"}},
        TOutputCase{"version", {"--version"}}),
    TestSupport::RowName());

// How the caller left SIGPIPE for the program it starts.
enum class TPipeSignal { Default, Ignored, Blocked };

const char* PipeSignalName(TPipeSignal caller) {
    // Indexed by the enum's value, so the names must stay in the order Default, Ignored, Blocked.
    static const char* const names[] = {"signalDefault", "signalIgnored", "signalBlocked"};
    return names[static_cast<int>(caller)];
}

void PrintTo(TPipeSignal caller, std::ostream* out) {
    *out << PipeSignalName(caller);
}

struct THeadRun {
    // The raw status from waitpid and not an exit code, because the test wants to know which
    // signal ended the program.
    int Status = -1;
    std::string FirstLine;
    std::string Err;
};

// Runs wordkite-dict with its standard output into a pipe whose reader takes the first line
// and goes, as `| head -1` does.
THeadRun RunDictIntoHead(const std::vector<std::string>& args, TPipeSignal caller) {
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    // The child must not keep out[0]. As a reader of its own pipe it would get no SIGPIPE when the
    // test closes its end, and would wait for good once the pipe was full.
    for (int fd : {out[0], out[1], err[0], err[1]})
        posix_spawn_file_actions_addclose(&actions, fd);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (caller == TPipeSignal::Blocked) {
        sigset_t blocked;
        sigemptyset(&blocked);
        sigaddset(&blocked, SIGPIPE);
        posix_spawnattr_setsigmask(&attributes, &blocked);
        // The mask takes effect only with this flag; without it the child would inherit the test's
        // own mask and the Blocked case would be the same as Default.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    }
    // An ignored signal stays ignored in the program started.
    const auto previous = std::signal(SIGPIPE, caller == TPipeSignal::Ignored ? SIG_IGN : SIG_DFL);
    std::vector<char*> argv{const_cast<char*>(WORDKITE_DICT_EXE)};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned =
        posix_spawn(&pid, WORDKITE_DICT_EXE, &actions, &attributes, argv.data(), environ);
    // Put back as soon as the child has started, since the setting belongs to the whole test
    // process. The child has its own copy by then.
    std::signal(SIGPIPE, previous);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(out[1]);
    close(err[1]);
    THeadRun run;
    // Reads byte by byte so that nothing after the first line is taken. The line break ends the
    // loop and is not stored.
    char c = 0;
    while (spawned == 0 && read(out[0], &c, 1) == 1 && c != '\n')
        run.FirstLine.push_back(c);
    // This was the last reader. From here on a write by the child raises SIGPIPE, or fails with
    // EPIPE if the signal is ignored or blocked.
    close(out[0]);
    char buffer[4096];
    // Reads until the child's end of the pipe closes, which happens at the latest when it dies,
    // and so collects all it had to say before the wait below.
    for (ssize_t got; spawned == 0 && (got = read(err[0], buffer, sizeof buffer)) > 0;)
        run.Err.append(buffer, static_cast<std::size_t>(got));
    close(err[0]);
    if (spawned == 0) waitpid(pid, &run.Status, 0);
    return run;
}

class ClosedPipeTest : public testing::TestWithParam<std::tuple<TOutputCase, TPipeSignal>> {
protected:
    TTempFolder Folder;
};

// The reader has what it wanted: the program ends at once, without a word, killed by
// SIGPIPE as cat or grep are, whatever the caller did with the signal.
TEST_P(ClosedPipeTest, EndsQuietlyWhenTheReaderStops) {
    const auto& [row, caller] = GetParam();
    std::vector<std::string> args = row.Args;
    // The large dictionary is needed here: a short output could fit in the pipe whole, and the
    // program would end normally before it noticed that the reader had gone.
    std::replace(args.begin(), args.end(), std::string("<large>"),
                 Folder.Write("large.zvk", PackDictionaryText(ManyRowsText())));
    const THeadRun run = RunDictIntoHead(args, caller);
    // A first line shows that the program was printing when the pipe closed and had not failed
    // earlier.
    EXPECT_NE(run.FirstLine, "");
    EXPECT_EQ(run.Err, "");
    // With the signal ignored or blocked by the caller, a write would only return an error. Death
    // by SIGPIPE in those rows therefore means that the program itself restored the signal.
    EXPECT_TRUE(WIFSIGNALED(run.Status) && WTERMSIG(run.Status) == SIGPIPE)
        << "wait status " << run.Status;
}

std::string
ClosedPipeRowName(const testing::TestParamInfo<std::tuple<TOutputCase, TPipeSignal>>& row) {
    return std::string(std::get<0>(row.param).Name) + "_" + PipeSignalName(std::get<1>(row.param));
}

// Two commands times three signal states, six tests, named for example "find_signalIgnored".
INSTANTIATE_TEST_SUITE_P(
    Table, ClosedPipeTest,
    testing::Combine(
        testing::Values(TOutputCase{"find", {"find", "ABCDEFGHIJKL", "5", "--dict", "<large>"}},
                        TOutputCase{"unpack", {"unpack", "<large>"}}),
        testing::Values(TPipeSignal::Default, TPipeSignal::Ignored, TPipeSignal::Blocked)),
    ClosedPipeRowName);

// ---- help ----------------------------------------------------------------------------

struct THelpCase {
    const char* Name;
    std::vector<std::string> Args;
};

class HelpTest : public testing::TestWithParam<THelpCase> {};

// Asked for alone or among a command's options, help prints the usage and ends.
TEST_P(HelpTest, PrintsTheUsage) {
    const TRun run = RunDict(GetParam().Args);
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_TRUE(run.Out.starts_with("Usage:\n")) << run.Out;
    // Each form must print the same text as --help, so no command may have a usage text of its
    // own.
    EXPECT_EQ(run.Out, RunDict({"--help"}).Out);
    EXPECT_EQ(run.Err, "");
}

// "find -h" lacks the letters and the length, which would otherwise be a usage error with code 2;
// the request for help goes first and gives 0.
INSTANTIATE_TEST_SUITE_P(
    Table, HelpTest,
    testing::Values(THelpCase{"longOption", {"--help"}}, THelpCase{"shortOption", {"-h"}},
                    THelpCase{"helpCommand", {"help"}}, THelpCase{"findShort", {"find", "-h"}},
                    THelpCase{"findAfterItsArguments", {"find", "TRAINSPOTXEL", "8", "--help"}},
                    THelpCase{"lookupLong", {"lookup", "--help"}},
                    THelpCase{"packLong", {"pack", "--help"}},
                    THelpCase{"unpackShort", {"unpack", "-h"}}),
    TestSupport::RowName());

// After "--" every argument is a word, help's names too.
TEST_F(WordkiteDictTest, AWordAfterTwoDashesIsLookedUpEvenWhenItIsAHelpOption) {
    // "-h" is not in the fixture, so the lookup ends with the usual sentence for an unknown word
    // and code 0. Taken as an option it would have printed the usage.
    const TRun run = RunDict({"lookup", "--dict", Fixture(), "--", "-h"});
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, NotInTheDictionary("-h"));
}

struct TUsageCase {
    const char* Name;
    std::vector<std::string> Args;
};

class UsageTest : public testing::TestWithParam<TUsageCase> {};

// The wording differs from row to row, so only the program's name and the pointer to --help are
// looked for. Code 2 and an empty standard output keep a wrong command line apart from a file that
// fails.
TEST_P(UsageTest, IsAUsageErrorWithAClearMessage) {
    const TRun run = RunDict(GetParam().Args);
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_NE(run.Err.find("wordkite-dict: "), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("--help"), std::string::npos) << run.Err;
}

// The rows stand just outside the limits: lengths 1 and 13 where 2 to 12 are allowed, and thirteen
// letters, also when grouped as 4 + 4 + 5. An empty pattern is an error and not the same as no
// pattern. The wide one has three bytes for length 3, so a count of bytes alone would let it pass.
// Fewer letters than the length is missing here because find answers that with code 0.
INSTANTIATE_TEST_SUITE_P(
    Table, UsageTest,
    testing::Values(
        TUsageCase{"noCommand", {}}, TUsageCase{"unknownCommand", {"search"}},
        TUsageCase{"noLetters", {"find", "", "8"}},
        TUsageCase{"thirteenLetters", {"find", "ABCDEFGHIJKLM", "8"}},
        TUsageCase{"digitInLetters", {"find", "ABCDEFGHIJK1", "8"}},
        TUsageCase{"dotBetweenLetters", {"find", "TRAIN.SPOT", "5"}},
        TUsageCase{"underscoreBetweenLetters", {"find", "TRAIN_SPOT", "5"}},
        TUsageCase{"wideLetter", {"find", "TRAIN \xc3\x89", "5"}},
        TUsageCase{"onlyBlanksAndHyphens", {"find", " - ", "4"}},
        TUsageCase{"thirteenLettersInGroups", {"find", "ABCD EFGH-IJKLM", "8"}},
        TUsageCase{"lengthOne", {"find", "ABCDEFGHIJKL", "1"}},
        TUsageCase{"lengthThirteen", {"find", "ABCDEFGHIJKL", "13"}},
        TUsageCase{"lengthNotANumber", {"find", "ABCDEFGHIJKL", "8x"}},
        TUsageCase{"lengthMissing", {"find", "ABCDEFGHIJKL"}},
        TUsageCase{"dictWithoutFile", {"find", "ABCDEFGHIJKL", "8", "--dict"}},
        TUsageCase{"unknownOption", {"lookup", "a", "--fast"}},
        TUsageCase{"patternShorter", {"find", "ABCDEFGHIJKL", "8", "--pattern", "..A...."}},
        TUsageCase{"patternLonger", {"find", "ABCDEFGHIJKL", "4", "--pattern", "....."}},
        TUsageCase{"patternEmpty", {"find", "ABCDEFGHIJKL", "2", "--pattern", ""}},
        TUsageCase{"patternDigit", {"find", "ABCDEFGHIJKL", "4", "--pattern", "a1.."}},
        TUsageCase{"patternStar", {"find", "ABCDEFGHIJKL", "4", "--pattern", "a*.."}},
        TUsageCase{"patternBlank", {"find", "ABCDEFGHIJKL", "4", "--pattern", "a .."}},
        TUsageCase{"patternWide", {"find", "ABCDEFGHIJKL", "3", "--pattern", "\xc3\xa9."}},
        TUsageCase{"patternWithoutValue", {"find", "ABCDEFGHIJKL", "4", "--pattern"}},
        TUsageCase{"patternOnLookup", {"lookup", "abba", "--pattern", "a..."}},
        TUsageCase{"lookupTwoWords", {"lookup", "a", "b"}},
        TUsageCase{"packOneFile", {"pack", "text"}},
        TUsageCase{"unpackDict", {"unpack", "--dict", "x"}}),
    TestSupport::RowName());

TEST(WordkiteDictHelpTest, VersionNamesTheProgramAndItsVersion) {
    const TRun run = RunDict({"--version"});
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Out, "wordkite-dict 1.0\n");
    EXPECT_EQ(run.Err, "");
}

// Looks for each command with its arguments anywhere in the text, so the explanations around them
// can change without touching the test.
TEST(WordkiteDictHelpTest, ExplainsEveryCommand) {
    const TRun run = RunDict({"--help"});
    EXPECT_EQ(run.ExitCode, 0);
    for (const char* command :
         {"find LETTERS LENGTH", "lookup WORD", "pack TEXT OUT", "unpack FILE"})
        EXPECT_NE(run.Out.find(command), std::string::npos) << command;
}

} // namespace
