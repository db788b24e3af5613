#pragma once

// What the kernel needs of a window system, and nothing of how it is made: the windows of
// forms, modal dialogs, the pointer, the screen, and the application's event loop. The
// kernel speaks only to this interface; platform/host implements it with Qt and installs
// its implementation when the program starts, before main (host/InstallWindowSystem.cpp).
// A program that links no window system gets a clear error the first time the kernel needs
// one, and none before.

#include "platform/core/Types.h"
#include "platform/kernel/DialogRequest.h"
#include "platform/kernel/FormWindow.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class TForm;

// The primary screen, in screen coordinates.
struct TScreenAreas {
    TRect Whole;
    TRect Work; // without panels and docks
};

class TWindowSystem {
public:
    virtual ~TWindowSystem() = default;

    // ---- The event loop ----
    // Makes the window system ready once, for the program at programPath: from then on the
    // event loop runs Application->Idle() each time before it waits and tells the screen
    // when the work area changes (TScreen::WorkAreaChanged).
    virtual void Start(const std::string& programPath) = 0;
    // Ends what Start began: the event loop calls the application no more.
    virtual void Stop() = 0;
    // Runs the event loop until Quit.
    virtual void Run() = 0;
    virtual void Quit() = 0;
    // Handles the events waiting now, without waiting for more.
    virtual void ProcessEvents() = 0;
    // Runs action from the event loop, after the events already waiting; it also wakes a
    // loop that waits.
    virtual void CallSoon(std::function<void()> action) = 0;

    // ---- Windows and dialogs ----
    // The window of one form, from the form's construction on.
    virtual std::unique_ptr<TFormWindow> CreateFormWindow(TForm* form) = 0;
    // Shows the dialog and waits for the answer.
    virtual TDialogAnswer ShowDialog(const TDialogRequest& request) = 0;

    // ---- Pointer and screen; nothing while no display is open ----
    virtual std::optional<TPoint> PointerPos() = 0;
    // Places the pointer where the window system lets a program do so.
    virtual void SetPointerPos(const TPoint& pos) = 0;
    // One pointer shape over every window; crDefault lets each window show its own again.
    virtual void SetOverridePointerShape(TCursor cursor) = 0;
    virtual std::optional<TScreenAreas> PrimaryScreen() = 0;
};

// The installed window system; throws when the program links none.
TWindowSystem& WindowSystem();
// Whether one is installed.
bool HasWindowSystem();
// Installs system (not owned; it must live as long as the program) and returns the one it
// replaces (nullptr when none was installed).
TWindowSystem* InstallWindowSystem(TWindowSystem* system);
