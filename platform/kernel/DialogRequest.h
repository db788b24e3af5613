#pragma once

// The request/answer half of the program's modal dialogs: what a dialog asks (message box,
// input query, error box) and what the user answered. RunDialog hands a request to the
// test hook when one is installed, else to the window system (TWindowSystem::ShowDialog).
// Tests answer every dialog with a hook (TDialogHookScope): it receives the request and
// returns the button (and text) the user would have given; no window appears.

#include "platform/core/WinTypes.h"

#include <functional>
#include <string>
#include <utility>

constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_RETRYCANCEL = 0x5;
constexpr UINT MB_ICONHAND = 0x10;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x40;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

enum TDialogKind { dkShowMessage, dkMessageBox, dkInputQuery, dkErrorBox };

struct TDialogRequest {
    TDialogKind Kind = dkMessageBox;
    std::string Caption;
    std::string Text;   // the message, or the input query's prompt
    UINT Flags = MB_OK; // MB_ flags (ShowMessage: MB_OK; error box: MB_OK | MB_ICONERROR)
    std::string Value;  // the input query's text on entry
    HWND Owner = 0;
};

struct TDialogAnswer {
    int Result = IDOK; // the button: IDOK, IDCANCEL, IDYES, ...
    std::string Value; // the input query's text on OK
};

using TDialogHook = std::function<TDialogAnswer(const TDialogRequest&)>;

// Installs hook (empty: real dialogs again) and returns the one it replaces.
TDialogHook SetDialogHook(TDialogHook hook);

// Answers dialogs with hook while in scope, then puts the previous hook back.
class TDialogHookScope {
public:
    explicit TDialogHookScope(TDialogHook hook) : FPrevious(SetDialogHook(std::move(hook))) {}
    ~TDialogHookScope() { SetDialogHook(std::move(FPrevious)); }
    TDialogHookScope(const TDialogHookScope&) = delete;
    TDialogHookScope& operator=(const TDialogHookScope&) = delete;

private:
    TDialogHook FPrevious;
};

// Runs one dialog: through the hook when one is installed, else on the screen.
TDialogAnswer RunDialog(const TDialogRequest& request);
