// Qt-free system services: library stand-ins, version, starting programs without a shell,
// and the registry key answered from the desktop's HTML handler.

#include "platform/system/Environment.h"
#include "platform/system/Library.h"
#include "platform/system/Registry.h"
#include "platform/system/Shell.h"
#include "platform/system/Threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Catches the programs ShellExecuteA would start.
class TSpawnCatcher {
public:
    // The hook keeps a pointer to this object, so a catcher must stay where it was made until its
    // destructor runs. The result stands for the outcome of each start: 0 for success, otherwise
    // an errno value such as ENOENT.
    explicit TSpawnCatcher(int result = 0)
        : FPrevious(SetSpawnHook([this, result](const TSpawnRequest& r) {
              Requests.push_back(r);
              return result;
          })) {}
    // Puts back the hook found at construction, so catchers must end in the reverse order of their
    // making, as scopes do.
    ~TSpawnCatcher() { SetSpawnHook(std::move(FPrevious)); }
    // Declared before FPrevious, whose initialization installs the hook: the list has to exist
    // before the hook can be called.
    std::vector<TSpawnRequest> Requests;

private:
    TSpawnHook FPrevious;
};

// A scratch folder, removed at the end.
class TScratch {
public:
    TScratch() {
        // mkdtemp replaces the six X in place, so it needs a writable string and not a literal.
        std::string pattern = (fs::temp_directory_path() / "wk-system-XXXXXX").string();
        Path = ::mkdtemp(pattern.data());
    }
    ~TScratch() { fs::remove_all(Path); }
    // Creates missing folders and replaces a file that is already there. The stream is a temporary
    // and closes at the end of its statement, so a script is complete on disk before a test runs
    // it.
    void Write(const fs::path& file, const std::string& text) const {
        fs::create_directories((Path / file).parent_path());
        std::ofstream(Path / file) << text;
    }
    fs::path Path;
};

// Sets environment variables for the scope and puts the old values back.
class TEnvironment {
public:
    // Calls setenv directly, without the check for running threads that SetEnvironmentVariable
    // makes, so it belongs before a test starts a thread.
    void Set(const char* name, const std::string& value) {
        const char* old = std::getenv(name);
        // An absent value is kept apart from an empty one, since the first must be unset again and
        // the second set to empty.
        FSaved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        ::setenv(name, value.c_str(), 1);
    }
    ~TEnvironment() {
        // Goes backwards because a name may have been set twice: the entry saved first holds the
        // original value and has to be restored last.
        for (auto it = FSaved.rbegin(); it != FSaved.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> FSaved;
};

TEST(Library, LoadsKnownModulesFindsRegisteredProceduresAndCountsLoads) {
    // The address of abort serves as a recognizable value to compare with. It is not called.
    RegisterLibraryProcedure("Test32.dll", "Answer", reinterpret_cast<FARPROC>(&std::abort));
    EXPECT_EQ(LoadLibrary("nosuch.dll"), 0u);
    EXPECT_EQ(LoadLibrary(""), 0u);
    const HMODULE a = LoadLibrary("TEST32.DLL");
    // Folder, letter case and a missing .dll extension make no difference, so both loads give the
    // same module and its count reaches 2.
    const HMODULE b = LoadLibrary("C:\\Windows\\System32\\test32");
    ASSERT_NE(a, 0u);
    EXPECT_EQ(a, b);
    EXPECT_EQ(LibraryLoadCount(a), 2);
    EXPECT_EQ(GetProcAddress(a, "Answer"), reinterpret_cast<FARPROC>(&std::abort));
    // Unlike module names, procedure names must match in letter case.
    EXPECT_EQ(GetProcAddress(a, "answer"), nullptr);
    EXPECT_TRUE(FreeLibrary(a));
    EXPECT_TRUE(FreeLibrary(b));
    // Two loads allow two frees, so the third has nothing left to release.
    EXPECT_FALSE(FreeLibrary(a));
    EXPECT_EQ(GetProcAddress(a, "Answer"), nullptr) << "freed: nothing to find";
    EXPECT_NE(LoadLibrary("user32"), 0u);
}

TEST(SplitCommandLine, SplitsAtBlanksAndGroupsQuotes) {
    struct Case {
        const char* text;
        std::vector<std::string> args;
    };
    // Blanks yield no argument, while a pair of quotes yields an empty one. A backslash before a
    // quote keeps the quote as a character and opens no group, so say\"hi\" stays one argument.
    // Characters that mean something to a shell are ordinary text here.
    const Case cases[] = {
        {"", {}},
        {"   ", {}},
        {"http://example.org/a?b=c", {"http://example.org/a?b=c"}},
        {"a  b\tc", {"a", "b", "c"}},
        {"\"two words\" x", {"two words", "x"}},
        {"say\\\"hi\\\"", {"say\"hi\""}},
        {"\"\"", {""}},
        {"; rm -rf / `x` $(y)", {";", "rm", "-rf", "/", "`x`", "$(y)"}},
        {"a\r\nb", {"a", "b"}},
        {"\"say \\\"hi\\\"\"", {"say \"hi\""}},
        // Inside quotes the escapes of desktop entries: \\ \$ \` keep the character.
        {"\"a\\\\b \\$HOME \\`x\\`\"", {"a\\b $HOME `x`"}},
        // Any other backslash is kept as it is.
        {"C:\\dir \"\\n\" \\$x", {"C:\\dir", "\\n", "\\$x"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitCommandLine(c.text), c.args) << c.text;
}

TEST(ShellExecute, StartsAProgramDirectlyWithItsParameters) {
    TSpawnCatcher catcher;
    // As in the Win32 call, a result above 32 means success and smaller ones are error codes.
    EXPECT_GT(ShellExecuteA(0, "open", "true", "http://x.example/ \"a b\"", nullptr, SW_SHOWNORMAL),
              32u);
    ASSERT_EQ(catcher.Requests.size(), 1u);
    const auto& argv = catcher.Requests[0].Argv;
    ASSERT_EQ(argv.size(), 3u);
    // The bare name has been replaced by the full path found on PATH, before the request reaches
    // the hook.
    EXPECT_EQ(fs::path(argv[0]).filename(), "true");
    EXPECT_TRUE(fs::path(argv[0]).is_absolute());
    EXPECT_EQ(argv[1], "http://x.example/");
    EXPECT_EQ(argv[2], "a b");
}

TEST(ShellExecute, OpensAddressesWithXdgOpenAsOneArgument) {
    const std::string opener = FindProgramOnPath("xdg-open");
    if (opener.empty()) GTEST_SKIP() << "xdg-open is not installed";
    TSpawnCatcher catcher;
    EXPECT_GT(ShellExecuteA(0, "open", "https://example.org/a b;c", nullptr, nullptr, SW_SHOW),
              32u);
    // The scheme is recognized in capitals too, yet the address is passed on unchanged.
    EXPECT_GT(ShellExecuteA(0, "open", "HTTP://EXAMPLE.ORG/", nullptr, nullptr, SW_SHOW), 32u);
    ASSERT_EQ(catcher.Requests.size(), 2u);
    // The blank and the semicolon stay inside one argument: an address is not split as a parameter
    // line is.
    EXPECT_EQ(catcher.Requests[0].Argv,
              (std::vector<std::string>{opener, "https://example.org/a b;c"}));
    EXPECT_TRUE(fs::path(opener).is_absolute());
    EXPECT_EQ(catcher.Requests[1].Argv, (std::vector<std::string>{opener, "HTTP://EXAMPLE.ORG/"}));
}

TEST(ShellExecute, OpensNoAddressButAWebAddress) {
    TSpawnCatcher catcher;
    for (const char* address :
         {"file:///etc/passwd", "mailto:someone@example.org", "javascript:alert(1)",
          "ftp://example.org/", "www.example.org", "smb://server/share", "http:", "https://"})
        EXPECT_EQ(ShellExecuteA(0, "open", address, nullptr, nullptr, SW_SHOW), SE_ERR_NOASSOC)
            << address;
    EXPECT_TRUE(catcher.Requests.empty());
}

// A program that cannot be found gives SE_ERR_FNF, and so do an empty or null name and one that
// looks like an option. Another verb than open gives SE_ERR_NOASSOC even with a good address.
TEST(ShellExecute, RefusesWhatCannotBeStarted) {
    TSpawnCatcher catcher;
    EXPECT_EQ(ShellExecuteA(0, "open", "Iexplore.exe", "http://x", nullptr, 1), SE_ERR_FNF);
    EXPECT_EQ(ShellExecuteA(0, "open", "C:\\Program Files\\Browser\\b.exe", "http://x", nullptr, 1),
              SE_ERR_FNF);
    EXPECT_EQ(ShellExecuteA(0, "open", "", nullptr, nullptr, 1), SE_ERR_FNF);
    EXPECT_EQ(ShellExecuteA(0, "open", nullptr, nullptr, nullptr, 1), SE_ERR_FNF);
    EXPECT_EQ(ShellExecuteA(0, "open", "--help", nullptr, nullptr, 1), SE_ERR_FNF);
    EXPECT_EQ(ShellExecuteA(0, "print", "https://example.org", nullptr, nullptr, 1),
              SE_ERR_NOASSOC);
    EXPECT_TRUE(catcher.Requests.empty());
}

TEST(ShellExecute, ReportsAFailedStart) {
    // Every start now fails with ENOENT. The caller sees a code that depends on what was asked
    // for: SE_ERR_NOASSOC for an address, SE_ERR_FNF for a program. The null verb is taken as
    // open.
    TSpawnCatcher catcher(ENOENT);
    EXPECT_EQ(ShellExecuteA(0, nullptr, "https://example.org", nullptr, nullptr, 1),
              SE_ERR_NOASSOC);
    EXPECT_EQ(ShellExecuteA(0, nullptr, "true", nullptr, nullptr, 1), SE_ERR_FNF);
}

// The opener that finds nothing to open an address with ends at once with a failure
// status; one that finds a browser ends well or keeps running while the browser does.
// The openers' verdicts once none is awaited any more (an opener still running after the
// verdict time is forgotten); a generous bound keeps a lost opener from hanging the test.
TOpenerVerdicts SettledOpenerVerdicts() {
    TOpenerVerdicts settled;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        const TOpenerVerdicts verdicts = CollectOpenerVerdicts();
        // A look reports the failures found since the one before, so they are added up, whereas
        // Awaited is a current count and the last one stands.
        settled.Failed += verdicts.Failed;
        settled.Awaited = verdicts.Awaited;
        // Tested after collecting, so the state returned is up to date even when the time has run
        // out. The steady clock does not jump when the system time is set.
        if (verdicts.Awaited == 0 || std::chrono::steady_clock::now() > giveUp) return settled;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// The opener is started without waiting for it: the call says it started, and its
// verdict comes later, a failure only when it ends badly soon after its start.
TEST(ShellExecute, AnOpenerThatFindsNothingIsAFailedOpening) {
    TScratch scratch;
    TEnvironment env;
    // The scratch folder comes first, so its xdg-open is found before an installed one, while sh
    // and sleep still come from the system.
    env.Set("PATH", scratch.Path.string() + ":/usr/bin:/bin");
    const fs::path opener = scratch.Path / "xdg-open";
    // The last script also ends with status 3, but after three seconds. By then its verdict time
    // is over, so it counts as a browser that stayed open.
    struct {
        const char* Name;
        const char* Script;
        bool Opened;
    } const rows[] = {
        {"findsNothing", "#!/bin/sh\nexit 3\n", false},
        {"opensAtOnce", "#!/bin/sh\nexit 0\n", true},
        {"waitsForTheBrowser", "#!/bin/sh\nsleep 3\nexit 3\n", true},
    };
    SettledOpenerVerdicts(); // openers of earlier tests say nothing here
    for (const auto& row : rows) {
        scratch.Write("xdg-open", row.Script);
        // A newly written file is not executable, and the launcher would pass over it.
        fs::permissions(opener, fs::perms::owner_all);
        const auto result = ShellExecuteA(0, "open", "https://example.org/", nullptr, nullptr, 1);
        EXPECT_GT(result, static_cast<HINSTANCE>(32)) << row.Name << ": not started";
        // Settling in each round gives this row's verdict and keeps it from being counted with the
        // next row.
        const TOpenerVerdicts verdicts = SettledOpenerVerdicts();
        EXPECT_EQ(verdicts.Awaited, 0) << row.Name << ": still awaited";
        EXPECT_EQ(verdicts.Failed, row.Opened ? 0 : 1) << row.Name;
    }
}

// An opener still deciding is awaited until it has, or until the wait is asked to stop.
TEST(ShellExecute, AwaitingTheOpenersStopsWhenAsked) {
    TScratch scratch;
    TEnvironment env;
    env.Set("PATH", scratch.Path.string() + ":/usr/bin:/bin");
    // The opener takes a second, far longer than the 50 ms after which the wait is told to stop.
    scratch.Write("xdg-open", "#!/bin/sh\nsleep 1\nexit 3\n");
    fs::permissions(scratch.Path / "xdg-open", fs::perms::owner_all);
    SettledOpenerVerdicts();
    ASSERT_GT(ShellExecuteA(0, "open", "https://example.org/", nullptr, nullptr, 1),
              static_cast<HINSTANCE>(32));
    std::stop_source stop;
    // Joined at the end of the test. The stop source is declared before it and so outlives the
    // thread that refers to it.
    std::jthread asker([&stop] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        stop.request_stop();
    });
    const auto before = std::chrono::steady_clock::now();
    const TOpenerVerdicts early = AwaitOpenerVerdicts(stop.get_token());
    // The bound lies below the opener's one second, so the return must come from the stop request
    // and not from the opener's end.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(900));
    // Stopping the wait does not forget the opener: it is still counted here, and its failure is
    // reported by the next wait.
    EXPECT_EQ(early.Awaited, 1);
    EXPECT_EQ(early.Failed, 0);
    // A token without a source can never ask to stop, so this call waits for the verdict itself.
    const TOpenerVerdicts late = AwaitOpenerVerdicts(std::stop_token());
    EXPECT_EQ(late.Awaited, 0);
    EXPECT_EQ(late.Failed, 1);
}

// The threads in this process now (the kernel's list of them).
int ProcessThreads() {
    // On Linux /proc/self/task holds one entry for each thread of the process.
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

// Nothing waits for a started program on a thread that could outlive the program: its exit
// is collected without waiting, at the next start or look at the openers.
TEST(Spawn, LeavesNoThreadBehindToWaitForAProgram) {
    TScratch scratch;
    TEnvironment env;
    env.Set("PATH", scratch.Path.string() + ":/usr/bin:/bin");
    scratch.Write("xdg-open", "#!/bin/sh\nsleep 1\nexit 0\n");
    fs::permissions(scratch.Path / "xdg-open", fs::perms::owner_all);
    // Taken as a difference, because the process may already have threads of its own.
    const int before = ProcessThreads();
    ASSERT_EQ(SpawnDetached({{"sleep", "1"}, {}}), 0);
    ASSERT_GT(ShellExecuteA(0, "open", "https://example.org/", nullptr, nullptr, 1),
              static_cast<HINSTANCE>(32));
    // Both programs sleep for a second and are still running now, so a thread waiting for either
    // would show up in the count.
    EXPECT_EQ(ProcessThreads(), before);
    // Waits for this test's opener, so that its verdict does not fall into a later test.
    SettledOpenerVerdicts();
}

// Threads of the program read the environment without a lock: it is written only while
// none runs.
TEST(Environment, IsWrittenOnlyWhileNoThreadOfTheProgramRuns) {
    TEnvironment env;
    env.Set("WORDKITE_TEST_VARIABLE", "before");
    std::atomic<bool> release = false;
    {
        // StartThread enters the thread in the count that RunningThreads reports and
        // SetEnvironmentVariable looks at.
        std::jthread beside = StartThread([&release](std::stop_token) {
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        EXPECT_EQ(RunningThreads(), 1);
        // The write is refused with an exception and the old value stays, as the next check shows.
        EXPECT_THROW(SetEnvironmentVariable("WORDKITE_TEST_VARIABLE", "during"), EEnvironmentWrite);
        EXPECT_STREQ(std::getenv("WORDKITE_TEST_VARIABLE"), "before");
        // Has to come before the closing brace, where the jthread joins: its loop does not look at
        // the stop token and would spin for ever. For the same reason the checks above are EXPECT,
        // since an ASSERT would return past this line.
        release = true;
    }
    // The thread has been joined, so the count is back to zero and the same write goes through.
    EXPECT_EQ(RunningThreads(), 0);
    SetEnvironmentVariable("WORDKITE_TEST_VARIABLE", "after");
    EXPECT_STREQ(std::getenv("WORDKITE_TEST_VARIABLE"), "after");
}

TEST(Spawn, RunsProgramsForRealWithoutAShell) {
    TScratch scratch;
    std::string output;
    // printf repeats its format for each further argument, so two arguments give two fields. The
    // text $(x) comes out as written because no shell expands it.
    EXPECT_EQ(SpawnAndWait({{"printf", "%s|", "a b", "$(x)"}, {}}, &output), 0);
    EXPECT_EQ(output, "a b|$(x)|");
    output.clear();
    // The second member of the request is the folder the program starts in. The expected path is
    // made canonical because the temporary folder may be reached through a link.
    EXPECT_EQ(SpawnAndWait({{"pwd"}, scratch.Path.string()}, &output), 0);
    EXPECT_EQ(output, fs::canonical(scratch.Path).string() + "\n");
    EXPECT_EQ(SpawnAndWait({{"/nonexistent/program"}, {}}, nullptr), -1);
    // The two calls report a missing program differently: SpawnAndWait returns -1 in place of an
    // exit status, SpawnDetached the errno value.
    EXPECT_EQ(SpawnDetached({{"/nonexistent/program"}, {}}), ENOENT);
    EXPECT_EQ(SpawnDetached({{"true"}, {}}), 0);
}

// Makes a folder the working folder for the scope.
class TWorkingFolder {
public:
    // The old folder is read in the initializer, before the body changes it. The working folder
    // belongs to the whole process, so it must be put back for the tests that follow.
    explicit TWorkingFolder(const fs::path& folder) : FPrevious(fs::current_path()) {
        fs::current_path(folder);
    }
    ~TWorkingFolder() { fs::current_path(FPrevious); }

private:
    fs::path FPrevious;
};

// A working folder holding what an attacker could put where the program is started from:
// programs named like the ones the launcher asks for, each leaving a mark when it runs, and
// a plain file of the fallback browser's name. PATH starts with an empty entry and ends
// with a relative one, both of which name the working folder.
class PlantedFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"Iexplore.exe", "xdg-open", "xdg-mime", "browser"}) {
            // Each script finds its own folder through $0, so the mark lands beside it whatever
            // folder it was started from.
            Scratch.Write(name,
                          "#!/bin/sh\ntouch \"$(dirname \"$0\")/ran-" + std::string(name) + "\"\n");
            fs::permissions(Scratch.Path / name, fs::perms::owner_all);
        }
        // Gets no execute permission, unlike the scripts above.
        Scratch.Write("docs/Iexplore.exe", "not a program");
        const char* path = std::getenv("PATH");
        // With "/usr/bin:/bin" this gives ":/usr/bin:/bin:.", so the system's programs can still
        // be found in the middle.
        Env.Set("PATH", ":" + std::string(path ? path : "/usr/bin:/bin") + ":.");
    }
    // The marks left by planted programs that ran.
    std::vector<std::string> Marks() const {
        std::vector<std::string> marks;
        for (const auto& entry : fs::directory_iterator(Scratch.Path))
            if (entry.path().filename().string().starts_with("ran-"))
                marks.push_back(entry.path().filename().string());
        return marks;
    }
    // Declared before Env and so destroyed after it: PATH is restored first, then the folder is
    // removed.
    TScratch Scratch;
    TEnvironment Env;
};

TEST_F(PlantedFolderTest, ShellExecuteStartsAndOpensNothingFromTheWorkingFolder) {
    TWorkingFolder working(Scratch.Path);
    TSpawnCatcher catcher;
    EXPECT_EQ(ShellExecuteA(0, "open", "Iexplore.exe", "https://example.org/", nullptr, 1),
              SE_ERR_FNF);
    EXPECT_EQ(ShellExecuteA(0, "open", "browser", "https://example.org/", nullptr, 1), SE_ERR_FNF);
    EXPECT_EQ(ShellExecuteA(0, "open", "./browser", nullptr, nullptr, 1), SE_ERR_FNF);
    {
        // The inner scope returns to the scratch folder, not to the folder the test began in.
        TWorkingFolder docs(Scratch.Path / "docs");
        EXPECT_EQ(ShellExecuteA(0, "open", "Iexplore.exe", nullptr, nullptr, 1), SE_ERR_FNF)
            << "a plain file of that name in the working folder is not opened";
    }
    // The result is left unchecked because it depends on whether xdg-open is installed. Whatever
    // reached the hook must have an absolute path outside the scratch folder.
    ShellExecuteA(0, "open", "https://example.org/", nullptr, nullptr, 1);
    for (const TSpawnRequest& request : catcher.Requests) {
        ASSERT_FALSE(request.Argv.empty());
        EXPECT_TRUE(fs::path(request.Argv[0]).is_absolute()) << request.Argv[0];
        EXPECT_NE(fs::path(request.Argv[0]).parent_path(), Scratch.Path) << request.Argv[0];
    }
}

// No catcher here, so programs really run, and the marks show whether one of the scripts was among
// them.
TEST_F(PlantedFolderTest, ProgramsStartedForRealComeFromAbsolutePathEntriesOnly) {
    TWorkingFolder working(Scratch.Path);
    EXPECT_EQ(SpawnAndWait({{"browser"}, {}}), -1);
    EXPECT_EQ(SpawnDetached({{"browser"}, {}}), ENOENT);
    EXPECT_EQ(SpawnAndWait({{"./browser"}, {}}), -1);
    // The outcome of this call and the next does not matter. They are made because both could
    // reach xdg-mime by its bare name.
    SpawnAndWait({{"xdg-mime", "query", "default", "text/html"}, {}}, nullptr);
    TRegistry::HtmlOpenCommand();
    EXPECT_EQ(FindProgramOnPath("browser"), "");
    // Without this check the test would also pass if nothing could be started at all.
    EXPECT_EQ(SpawnAndWait({{"true"}, {}}), 0) << "programs of the system still start";
    EXPECT_EQ(Marks(), std::vector<std::string>{});
}

TEST_F(PlantedFolderTest, ADesktopEntryNamesNoProgramOfTheWorkingFolder) {
    TWorkingFolder working(Scratch.Path);
    // The bare name would be found just through the empty or the relative PATH entry. The second
    // entry below has a folder part but is still relative, and both give an empty answer.
    Scratch.Write("x.desktop", "[Desktop Entry]\nExec=browser %u\n");
    EXPECT_EQ(TRegistry::DesktopEntryProgram((Scratch.Path / "x.desktop").string()), "");
    Scratch.Write("x.desktop", "[Desktop Entry]\nExec=bin/browser %u\n");
    EXPECT_EQ(TRegistry::DesktopEntryProgram((Scratch.Path / "x.desktop").string()), "");
}

class RegistryTest : public ::testing::Test {
protected:
    // Points the desktop's lookup folders into the scratch folder and empties the variables that
    // tell which desktop runs, so the settings of the user's session do not decide the result. The
    // default handler is web.desktop, which exists only in tests that write it.
    void SetUp() override {
        Env.Set("XDG_CONFIG_HOME", (Scratch.Path / "config").string());
        Env.Set("XDG_DATA_HOME", (Scratch.Path / "data").string());
        Env.Set("XDG_DATA_DIRS", (Scratch.Path / "system").string());
        Env.Set("XDG_CURRENT_DESKTOP", "");
        Env.Set("DESKTOP_SESSION", "");
        Env.Set("KDE_FULL_SESSION", "");
        Env.Set("GNOME_DESKTOP_SESSION_ID", "");
        Scratch.Write("config/mimeapps.list", "[Default Applications]\ntext/html=web.desktop\n");
    }
    TScratch Scratch;
    TEnvironment Env;
};

TEST_F(RegistryTest, HtmlCommandNamesTheDefaultBrowserInQuotes) {
    // The program is the first word after env and its assignments, so "env A=1 true --new %u"
    // gives true. The translated Exec line and the one in the action group do not count.
    Scratch.Write("data/applications/web.desktop",
                  "[Desktop Entry]\nName=Web\nExec=env A=1 true --new %u\nExec[de]=wrong\n"
                  "[Desktop Action x]\nExec=other\n");
    TRegistry registry(KEY_READ);
    registry.SetRootKey(HKEY_CLASSES_ROOT);
    ASSERT_TRUE(registry.OpenKeyReadOnly("\\htmlfile\\shell\\open\\command"));
    const std::string command = registry.ReadString("");
    // The shortest possible command has six characters: a one-letter program in quotes, a blank
    // and %1. Anything less would make the cuts below meaningless.
    ASSERT_GE(command.size(), 6u);
    EXPECT_EQ(command.front(), '"');
    // The search from 1 passes over the opening quote. In "/usr/bin/true" %1 the closing quote
    // stands at 14, so 13 characters are taken.
    const std::string program = command.substr(1, command.find('"', 1) - 1);
    EXPECT_EQ(fs::path(program).filename(), "true");
    EXPECT_TRUE(fs::path(program).is_absolute());
    EXPECT_EQ(command.substr(command.find('"', 1)), "\" %1");
    // Just the default value, whose name is empty, has data, and after CloseKey that reads as
    // empty too.
    EXPECT_EQ(registry.ReadString("other"), "");
    registry.CloseKey();
    EXPECT_EQ(registry.ReadString(""), "");
}

TEST_F(RegistryTest, NoDefaultHandlerMeansNoKey) {
    TRegistry registry;
    registry.SetRootKey(HKEY_CLASSES_ROOT);
    // The handler list names web.desktop but this test writes no such file, so the key counts as
    // absent.
    EXPECT_FALSE(registry.OpenKeyReadOnly("htmlfile\\shell\\open\\command"))
        << "web.desktop does not exist";
    EXPECT_EQ(registry.ReadString(""), "");
}

TEST_F(RegistryTest, OtherKeysAndRootsDoNotExist) {
    // A valid handler is in place, this time in the system folder, so the refusals below come from
    // the root or the key alone.
    Scratch.Write("system/applications/web.desktop", "[Desktop Entry]\nExec=true %u\n");
    TRegistry registry;
    registry.SetRootKey(HKEY_CURRENT_USER);
    EXPECT_FALSE(registry.OpenKeyReadOnly("\\htmlfile\\shell\\open\\command"));
    registry.SetRootKey(HKEY_CLASSES_ROOT);
    // True asks to create a missing key, which is refused like any other unknown key.
    EXPECT_FALSE(registry.OpenKey("\\Software\\Other", true)) << "never created";
    // Key names are matched without regard to letter case.
    EXPECT_TRUE(registry.OpenKey("\\HTMLFILE\\Shell\\Open\\Command", false));
    EXPECT_TRUE(registry.ValueExists(""));
}

TEST(DesktopEntry, ProgramComesFromTheExecLineOfTheEntryGroup) {
    TScratch scratch;
    struct Case {
        const char* file;
        const char* expected;
    };
    const Case cases[] = {
        {"[Desktop Entry]\nExec=/opt/web/browser %U\n", "/opt/web/browser"},
        {"[Desktop Entry]\nExec=\"/opt/my web/b\" %u\n", "/opt/my web/b"},
        {"[Desktop Entry]\nExec=\"/opt/\\\\\\$\\\"x\\\"/b\" %u\n", "/opt/\\$\"x\"/b"},
        {"[Desktop Entry]\nName=x\n", ""},
        {"[Other]\nExec=/bin/x\n", ""},
        {"[Desktop Entry]\nExec=env\n", ""},
    };
    for (const Case& c : cases) {
        scratch.Write("x.desktop", c.file);
        EXPECT_EQ(TRegistry::DesktopEntryProgram((scratch.Path / "x.desktop").string()), c.expected)
            << c.file;
    }
    // A desktop file is looked up by its name, so one that leads to another folder finds nothing.
    EXPECT_EQ(TRegistry::FindDesktopFile("../etc/passwd"), "");
}

} // namespace
