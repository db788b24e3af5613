#pragma once

// The window system of the kernel (kernel/WindowSystem.h) made with Qt Widgets: a
// QApplication and its event loop, a frameless widget per form (FormHost.h), Qt's dialogs
// (Dialogs.h), the pointer (Pointer.h) and the primary screen. The program gets it
// installed before main (InstallWindowSystem.cpp).

#include "platform/kernel/WindowSystem.h"

#include <memory>
#include <mutex>

class QObject;

class TQtWindowSystem : public TWindowSystem {
public:
    TQtWindowSystem();
    ~TQtWindowSystem() override;

    void Start(const std::string& programPath) override;
    void Stop() override;
    void Run() override;
    void Quit() override;
    void ProcessEvents() override;
    void CallSoon(std::function<void()> action) override;

    std::unique_ptr<TFormWindow> CreateFormWindow(TForm* form) override;
    TDialogAnswer ShowDialog(const TDialogRequest& request) override;

    std::optional<TPoint> PointerPos() override;
    void SetPointerPos(const TPoint& pos) override;
    void SetOverridePointerShape(TCursor cursor) override;
    std::optional<TScreenAreas> PrimaryScreen() override;

    // The one the program uses.
    static TQtWindowSystem& Instance();

private:
    bool Started() const;

    // Receives the event loop's calls while started. CallSoon comes from any thread: the
    // pointer is read and changed only under FLoopLock.
    mutable std::mutex FLoopLock;
    std::unique_ptr<QObject> FLoop;
};
