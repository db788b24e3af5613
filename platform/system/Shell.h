#pragma once

// Starting programs and opening addresses (ShellExecuteA), never through a shell, and never
// anything from the working folder.
//  - File names a program (the absolute path of an executable file, or a bare name found in
//    an absolute PATH entry): it is started directly (posix_spawn) with Parameters split into
//    arguments (blanks separate them, double quotes group), in Directory when given.
//  - A web address ("http://..." or "https://...") or the absolute path of a document: handed
//    to `xdg-open` (found the same way) as its single argument, which opens it with the
//    desktop's default handler. Addresses of any other scheme are not opened. xdg-open
//    ends at once with a failure status when it finds nothing to open the address with;
//    its start is reported at once, and CollectOpenerVerdicts or AwaitOpenerVerdicts tell
//    whether it failed within 1.5 s.
//  - A relative path, or a bare name that PATH's absolute entries do not hold, is not opened:
//    empty and relative PATH entries, like the working folder itself, could hold anything.
//  - Returns a value above 32 when the program was started, else an error code: SE_ERR_FNF
//    (empty, missing or relative file, or a file that looks like an option), SE_ERR_NOASSOC
//    (nothing to open it with, or not a web address), SE_ERR_ACCESSDENIED. Operation must be
//    "open" or empty (else SE_ERR_NOASSOC). ShowCmd is accepted and not used. Started
//    programs run on their own; the program does not wait for them, and no thread does:
//    their exits are collected without waiting at the next start or look at the openers.
// Tests replace the start itself with a spawn hook and look at the argument lists.

#include "platform/core/WinTypes.h"

#include <functional>
#include <stop_token>
#include <string>
#include <vector>

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOW = 5;

constexpr int SE_ERR_FNF = 2;
constexpr int SE_ERR_PNF = 3;
constexpr int SE_ERR_ACCESSDENIED = 5;
constexpr int SE_ERR_OOM = 8;
constexpr int SE_ERR_NOASSOC = 31;

HINSTANCE ShellExecuteA(HWND Owner, const char* Operation, const char* File, const char* Parameters,
                        const char* Directory, int ShowCmd);

// The executable file `name` (a bare name) in the first absolute PATH entry that holds one,
// as an absolute path; empty when there is none. Empty and relative entries are skipped.
std::string FindProgramOnPath(const std::string& name);

// True for "http://..." and "https://..." (the scheme in any case).
bool IsWebAddress(const std::string& text);

// Splits a parameter text or a desktop entry's Exec line into arguments: blanks separate,
// double quotes group (and are removed), a backslash before a double quote keeps the quote;
// inside quotes a backslash also keeps a following backslash, '$' or '`'. Any other
// backslash is an ordinary character.
std::vector<std::string> SplitCommandLine(const std::string& text);

struct TSpawnRequest {
    std::vector<std::string> Argv; // Argv[0]: an absolute path, or a bare name for PATH
    std::string Directory;         // empty: the current folder
};
// Returns 0 when started, else an errno value.
using TSpawnHook = std::function<int(const TSpawnRequest&)>;
// Installs hook (empty: start programs for real) and returns the one it replaces.
TSpawnHook SetSpawnHook(TSpawnHook hook);
// Starts a program for real and does not wait for it (its exit is collected in the
// background). Returns 0 or an errno value.
int SpawnDetached(const TSpawnRequest& request);
// Starts the desktop's opener without waiting for it, and watches it for its verdict.
// Returns 0 or an errno value.
int SpawnWatchedOpener(const TSpawnRequest& request);

// The openers ShellExecuteA started, looked at without waiting: how many have ended with
// a failure status within 1.5 s of their start (they found nothing to open the address
// with) since the last call, and how many are still awaited. An opener still running
// after that time has found a handler and is forgotten; one that ended well too.
struct TOpenerVerdicts {
    int Failed = 0;
    int Awaited = 0;
};
TOpenerVerdicts CollectOpenerVerdicts();
// The same, looked at every 10 ms until no opener is awaited any more (1.5 s at most) or
// `stop` is asked for; the failures seen on the way add up. It blocks: not for the window's
// thread.
TOpenerVerdicts AwaitOpenerVerdicts(const std::stop_token& stop);
// Starts a program and waits for it; returns its exit status, or -1 when it did not start.
// Used to ask helper programs (xdg-mime) and by tests.
int SpawnAndWait(const TSpawnRequest& request, std::string* output = nullptr);
