#pragma once

// The program's modal dialogs, shown with Qt:
//  - ShowMessage(text): text and an OK button, titled with the application's title.
//  - InputQuery(caption, prompt, value): a text box holding value; true and the new text on
//    OK, false (value unchanged) on Cancel or closing.
//  - MessageBoxA(owner, text, caption, flags): buttons and icon by MB_ flags; returns the
//    ID of the button pressed. A lone carriage return in the text breaks the line.
//    Application->MessageBox is the same without an owner.
//  - The application's error box (Application->ShowException) goes through here too.
// Each is a request to RunDialog (kernel/DialogRequest.h), so tests answer them with a hook
// instead (TDialogHookScope); no window appears then.

#include "platform/core/WinTypes.h"
#include "platform/kernel/DialogRequest.h"

#include <string>

void ShowMessage(const std::string& Msg);
bool InputQuery(const std::string& Caption, const std::string& Prompt, std::string& Value);
int MessageBoxA(HWND Owner, const char* Text, const char* Caption, UINT Type);

class QWidget;

// The window a dialog of `owner` opens over: the owner's form when it shows, else the
// active window, else the application's main form when it shows; nullptr when none.
QWidget* DialogParent(HWND owner);

// Shows the request's dialog with Qt and waits for the answer (the window system's
// ShowDialog).
TDialogAnswer ShowSystemDialog(const TDialogRequest& request);
