#include "dictionary/DictionaryFile.h"

#include "tests/tools/NormalUser.h"
#include "tests/tools/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct TRun {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

// Runs a program with `args`, no shell, and collects both output streams.
TRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                const std::string& input = "") {
    int out[2], err[2], in[2];
    if (pipe(out) != 0 || pipe(err) != 0 || pipe(in) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
        posix_spawn_file_actions_addclose(&actions, fd);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    close(err[1]);
    TRun run;
    if (spawned == 0 && !input.empty()) {
        if (write(in[1], input.data(), input.size()) != static_cast<ssize_t>(input.size()))
            ADD_FAILURE() << "cannot feed the input";
    }
    close(in[1]);
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.Out, &run.Err};
    int open = 2;
    while (spawned == 0 && open > 0 && poll(fds, 2, -1) > 0) {
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(got));
            } else {
                fds[i].fd = -1;
                --open;
            }
        }
    }
    close(out[0]);
    close(err[0]);
    int status = 0;
    if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.ExitCode = WEXITSTATUS(status);
    return run;
}

TRun RunDict(const std::vector<std::string>& args, const std::string& input = "") {
    return RunProgram(WORDKITE_DICT_EXE, args, input);
}

std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

const std::string FixtureText = "ab*two letters\n"
                                "cat *a small animal\n" // the blank before * makes the tag 4
                                "abba*a pop group\n"
                                "baaa*the sound of a sheep*or a goat\n"
                                "ABAB*a rhyme scheme\n"
                                "apple*a fruit\n"
                                "Apple* a company \n"
                                "APPLE*shouted\n"
                                "ghijk\n"
                                "abbaabba*length eight\n";

class WordkiteDictTest : public testing::Test {
protected:
    std::string Fixture() { return Folder.Write("fixture.zvk", PackDictionaryText(FixtureText)); }

    TTempFolder Folder;
};

TEST_F(WordkiteDictTest, FindListsTheWordsTheLettersSpell) {
    const TRun run = RunDict({"find", "AABBCDEFGHIJ", "4", "--dict", Fixture()});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out, "1\tabba\ta pop group\n2\tABAB\ta rhyme scheme\n");
    EXPECT_EQ(run.Err, "");
}

TEST_F(WordkiteDictTest, FindTakesLettersInAnyCaseAndTheOptionAnywhere) {
    const TRun run = RunDict({"find", "--dict", Fixture(), "tacxxxxxxxxx", "4"});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out, "1\tcat\ta small animal\n");
}

TEST_F(WordkiteDictTest, FindWithoutMatchesPrintsNothing) {
    const TRun run = RunDict({"find", "QQQQQQQQQQQQ", "12", "--dict", Fixture()});
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Out, "");
}

TEST_F(WordkiteDictTest, LookupListsEveryEntryOfTheWordAsWritten) {
    const TRun run = RunDict({"lookup", "  aPPle\t", "--dict", Fixture()});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out, "1\tapple\ta fruit\n2\tApple\ta company\n3\tAPPLE\tshouted\n");
    EXPECT_EQ(RunDict({"lookup", "ghijk", "--dict", Fixture()}).Out, "1\tghijk\t\n");
    EXPECT_EQ(RunDict({"lookup", "cat", "--dict", Fixture()}).Out, "");
}

TEST_F(WordkiteDictTest, LookupOfABlankWordListsNothing) {
    const TRun run = RunDict({"lookup", " \t ", "--dict", Fixture()});
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Out, "");
}

TEST_F(WordkiteDictTest, TheDefaultDictionaryLiesBesideTheProgram) {
    const std::string program = Folder.Path("wordkite-dict");
    std::filesystem::copy_file(WORDKITE_DICT_EXE, program);
    std::filesystem::permissions(program, std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    EXPECT_EQ(RunProgram(program, {"lookup", "ab"}).Err, "Data file not found!\n");
    Folder.Write("data.zvk", PackDictionaryText(FixtureText));
    EXPECT_EQ(RunProgram(program, {"lookup", "ab"}).Out, "1\tab\ttwo letters\n");
}

TEST_F(WordkiteDictTest, PackThenUnpackGivesBackEveryNonEmptyLine) {
    const std::string text =
        "b*one\r\n;not a comment*here\r\rc*lone cr\rd*lone lf\n\n e * spaced \n"
        "\xe4\xb8\xad*wide\nlast*without break";
    const std::string source = Folder.Write("words.txt", text);
    const std::string packed = Folder.Path("words.zvk");
    const TRun pack = RunDict({"pack", source, packed});
    EXPECT_EQ(pack.ExitCode, 0) << pack.Err;
    const TRun unpack = RunDict({"unpack", packed});
    EXPECT_EQ(unpack.ExitCode, 0) << unpack.Err;
    EXPECT_EQ(unpack.Out, "b*one\n;not a comment*here\nc*lone cr\nd*lone lf\n e * spaced \n"
                          "\xe4\xb8\xad*wide\nlast*without break\n");
}

TEST_F(WordkiteDictTest, PackReadsStandardInputAndWritesWhatTheLoaderReads) {
    const std::string packed = Folder.Path("stdin.zvk");
    const TRun pack = RunDict({"pack", "-", packed}, FixtureText);
    EXPECT_EQ(pack.ExitCode, 0) << pack.Err;
    EXPECT_EQ(ReadAll(packed), PackDictionaryText(FixtureText));
}

TEST_F(WordkiteDictTest, PackWarnsAboutEntriesFindCannotReach) {
    const TRun pack = RunDict({"pack", Folder.Write("t", "abc*x\nab*y\n"), Folder.Path("o")});
    EXPECT_EQ(pack.ExitCode, 0);
    EXPECT_NE(pack.Err.find("warning"), std::string::npos);
    EXPECT_NE(pack.Err.find("'ab'"), std::string::npos);
}

TEST_F(WordkiteDictTest, PackRefusesATextWithANulByte) {
    const std::string source = Folder.Write("nul.txt", std::string("a*b\n\0c*d\n", 9));
    const TRun pack = RunDict({"pack", source, Folder.Path("nul.zvk")});
    EXPECT_EQ(pack.ExitCode, 1);
    EXPECT_NE(pack.Err.find("NUL"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(Folder.Path("nul.zvk")));
}

TEST_F(WordkiteDictTest, PackReportsFilesItCannotUse) {
    EXPECT_EQ(RunDict({"pack", Folder.Path("missing.txt"), Folder.Path("o.zvk")}).ExitCode, 1);
    const TRun run = RunDict({"pack", Folder.Write("t", "a*b"), Folder.Path("no/such/o.zvk")});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Err.find("cannot write"), std::string::npos);
}

TEST_F(WordkiteDictTest, AMissingDictionaryIsReported) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"unpack", Folder.Path("none.zvk")},
          std::vector<std::string>{"find", "ABCDEFGHIJKL", "8", "--dict", Folder.Path("none.zvk")},
          std::vector<std::string>{"lookup", "a", "--dict", Folder.Path("none.zvk")},
          std::vector<std::string>{"unpack", Folder.Path("")}}) {
        const TRun run = RunDict(args);
        EXPECT_EQ(run.ExitCode, 1) << args[0];
        EXPECT_EQ(run.Err, "Data file not found!\n") << args[0];
        EXPECT_EQ(run.Out, "");
    }
}

TEST_F(WordkiteDictTest, ADamagedDictionaryIsReported) {
    std::string stored = PackDictionaryText(FixtureText);
    stored[stored.size() / 2] ^= 0x20;
    const std::string path = Folder.Write("damaged.zvk", stored);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"unpack", path},
          std::vector<std::string>{"find", "ABCDEFGHIJKL", "8", "--dict", path}}) {
        const TRun run = RunDict(args);
        EXPECT_EQ(run.ExitCode, 1) << args[0];
        EXPECT_EQ(run.Err, "SDecomp: Data Error!\n") << args[0];
        EXPECT_EQ(run.Out, "");
    }
}

// Root reads any file, so a normal user runs the program on a file it may not read.
TEST_F(WordkiteDictTest, ADictionaryWithoutReadPermissionIsReportedByName) {
    const std::string path = Fixture();
    ASSERT_EQ(::chmod(Folder.Path("").c_str(), 0755), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    std::string whyNot;
    const std::optional<std::string> outcome = RunAsNormalUser(
        [&path] {
            const TRun run = RunDict({"find", "ABCDEFGHIJKL", "8", "--dict", path});
            return std::to_string(run.ExitCode) + "|" + run.Out + "|" + run.Err;
        },
        whyNot);
    if (!outcome) GTEST_SKIP() << "no normal user to try it with: " << whyNot;
    EXPECT_EQ(*outcome,
              "1||Cannot read the dictionary file \"" + path + "\": Permission denied.\n");
}

TEST_F(WordkiteDictTest, ADictionaryOf2GiBOrMoreIsReportedByName) {
    const std::string path = Folder.Write("huge.zvk", "");
    ASSERT_EQ(::truncate(path.c_str(), off_t{1} << 31), 0);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"unpack", path},
          std::vector<std::string>{"lookup", "a", "--dict", path}}) {
        const TRun run = RunDict(args);
        EXPECT_EQ(run.ExitCode, 1) << args[0];
        EXPECT_EQ(run.Err, "Cannot read the dictionary file \"" + path +
                               "\": File too large (2 GiB or more).\n")
            << args[0];
        EXPECT_EQ(run.Out, "");
    }
}

struct TUsageCase {
    const char* Name;
    std::vector<std::string> Args;
};

class UsageTest : public testing::TestWithParam<TUsageCase> {};

TEST_P(UsageTest, IsAUsageErrorWithAClearMessage) {
    const TRun run = RunDict(GetParam().Args);
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_NE(run.Err.find("wordkite-dict: "), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("--help"), std::string::npos) << run.Err;
}

INSTANTIATE_TEST_SUITE_P(
    Table, UsageTest,
    testing::Values(TUsageCase{"noCommand", {}}, TUsageCase{"unknownCommand", {"search"}},
                    TUsageCase{"elevenLetters", {"find", "ABCDEFGHIJK", "8"}},
                    TUsageCase{"thirteenLetters", {"find", "ABCDEFGHIJKLM", "8"}},
                    TUsageCase{"digitInLetters", {"find", "ABCDEFGHIJK1", "8"}},
                    TUsageCase{"lengthOne", {"find", "ABCDEFGHIJKL", "1"}},
                    TUsageCase{"lengthThirteen", {"find", "ABCDEFGHIJKL", "13"}},
                    TUsageCase{"lengthNotANumber", {"find", "ABCDEFGHIJKL", "8x"}},
                    TUsageCase{"lengthMissing", {"find", "ABCDEFGHIJKL"}},
                    TUsageCase{"dictWithoutFile", {"find", "ABCDEFGHIJKL", "8", "--dict"}},
                    TUsageCase{"unknownOption", {"lookup", "a", "--fast"}},
                    TUsageCase{"lookupTwoWords", {"lookup", "a", "b"}},
                    TUsageCase{"packOneFile", {"pack", "text"}},
                    TUsageCase{"unpackDict", {"unpack", "--dict", "x"}}),
    [](const testing::TestParamInfo<TUsageCase>& info) { return info.param.Name; });

TEST(WordkiteDictHelpTest, ExplainsEveryCommand) {
    const TRun run = RunDict({"--help"});
    EXPECT_EQ(run.ExitCode, 0);
    for (const char* command :
         {"find LETTERS LENGTH", "lookup WORD", "pack TEXT OUT", "unpack FILE"})
        EXPECT_NE(run.Out.find(command), std::string::npos) << command;
}

} // namespace
