#pragma once

// Starting programs and opening addresses (ShellExecuteA), never through a shell.
//  - File names a program (an absolute or relative path of an executable file, or a name
//    found on PATH): it is started directly (posix_spawn) with Parameters split into
//    arguments (blanks separate them, double quotes group), in Directory when given.
//  - Anything else (an address such as "https://...", a document): handed to `xdg-open` as
//    its single argument, which opens it with the desktop's handler.
//  - Returns a value above 32 when the program was started, else an error code: SE_ERR_FNF
//    (empty or missing file, or a file that looks like an option), SE_ERR_NOASSOC (nothing to
//    open it with), SE_ERR_ACCESSDENIED. Operation must be "open" or empty (else
//    SE_ERR_NOASSOC). ShowCmd is accepted and not used. Started programs run on their own;
//    the program does not wait for them.
// Tests replace the start itself with a spawn hook and look at the argument lists.

#include "platform/WinTypes.h"

#include <functional>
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

// Splits a parameter text into arguments: blanks separate, double quotes group (and are
// removed), a backslash before a double quote keeps the quote.
std::vector<std::string> SplitCommandLine(const std::string& text);

struct TSpawnRequest {
    std::vector<std::string> Argv; // Argv[0] is the program (a path or a name for PATH)
    std::string Directory;         // empty: the current folder
};
// Returns 0 when started, else an errno value.
using TSpawnHook = std::function<int(const TSpawnRequest&)>;
// Installs hook (empty: start programs for real) and returns the one it replaces.
TSpawnHook SetSpawnHook(TSpawnHook hook);
// Starts a program for real and does not wait for it (its exit is collected in the
// background). Returns 0 or an errno value.
int SpawnDetached(const TSpawnRequest& request);
// Starts a program and waits for it; returns its exit status, or -1 when it did not start.
// Used to ask helper programs (xdg-mime) and by tests.
int SpawnAndWait(const TSpawnRequest& request, std::string* output = nullptr);
