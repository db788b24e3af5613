#pragma once

// The application object, reached anywhere as Application->... (created on first use).
//  - Initialize() starts the window system (once; forms do it themselves when needed).
//  - CreateForm(Reference) builds a form owned by the application, stores it in Reference,
//    makes the first one the main form, then runs its OnCreate inside the guard.
//  - Run() shows the main form and runs the event loop until Terminate() is acted on.
//    Terminate() posts a quit request: Terminated() turns true when the loop takes it (at
//    once when no loop runs and the posted messages are delivered).
//  - OnIdle runs each time the event loop is about to wait (Done = true, the default, lets
//    it wait; false makes it run again before waiting).
//  - Guard(action) runs action; an exception that leaves it is shown in the error box
//    (titled Title, error icon, the exception's message) and the program goes on. Every
//    event handler, posted message and idle call runs inside it.
//  - Title: the executable's name without its extension. MessageBox(text, caption, flags)
//    shows a message box (MB_ flags, ID result), see DialogRequest.h.
//  - Posted messages (PostMessage) are delivered from the event loop in posting order;
//    ProcessMessages() handles the window system's pending events and delivers them.
//  - PostCall(call) queues a call the same way: it runs on the window's thread, in order
//    with the posted messages, inside the guard.
//  - Work beside the window's thread (WorkBeside.h) counts as pending from its start until
//    it has posted its outcome: WaitForWorkBeside() waits until none is (tests settle with
//    it, as a fast machine would have).
// Threads: everything here is for the window's thread (WindowThread.h) but Post, PostCall,
// Terminate, PostedMessageCount and the counting of work beside, which any thread may call.
// They share one lock, FPostedLock, which guards the queue, whether a delivery is asked for
// and the count of work beside; nothing else is done while it is held but asking the window
// system to call back soon (CallSoon, which any thread may call too).

#include "platform/core/Component.h"
#include "platform/core/Events.h"
#include "platform/core/WinTypes.h"
#include "platform/kernel/Form.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    void Initialize();
    template <class T> void CreateForm(T*& Reference) {
        Initialize();
        T* form = new T(this);
        Reference = form;
        if (!FMainForm) FMainForm = form;
        form->AfterConstruction();
    }
    void Run();
    void Terminate();
    bool Terminated() const { return FTerminated; }
    // The status the program ends with (0 unless set): the program's entry returns it, so
    // that a run that could not do its work does not end as a success.
    int ExitCode() const { return FExitCode; }
    void SetExitCode(int value) { FExitCode = value; }
    void ProcessMessages();
    // Initialize has started the window system.
    bool Started() const { return FStarted; }

    TForm* MainForm() const { return FMainForm; }
    void SetMainForm(TForm* form) { FMainForm = form; }
    HWND Handle();
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& value) { FTitle = value; }
    // Full path of the running executable.
    const std::string& ExeName() const { return FExeName; }

    void Minimize();
    void Restore();
    void BringToFront();

    int MessageBox(const std::string& Text, const std::string& Caption, int Flags = 0);

    TIdleEvent OnIdle;
    // Runs OnIdle once, guarded (the event loop does this each time before it waits).
    void Idle();

    template <class F> bool Guard(F&& action) noexcept {
        try {
            action();
            return true;
        } catch (const std::exception& e) {
            ShowException(e);
        } catch (...) {
            ShowUnknownException();
        }
        return false;
    }
    // The error box for an exception that left a handler.
    void ShowException(const std::exception& e) noexcept;
    void ShowUnknownException() noexcept;

    // ---- Posted messages (PostMessage) and calls; any thread ----
    void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void PostCall(std::function<void()> call);
    int PostedMessageCount() const;
    // Window thread only. Delivers the messages and calls posted so far (not those posted
    // meanwhile).
    void DeliverPostedMessages();

    // ---- Work beside the window's thread (WorkBeside.h); any thread ----
    void WorkBesideStarted();
    // After the work's outcome has been posted.
    void WorkBesideEnded();
    // Window thread only: waits until no work beside is pending.
    void WaitForWorkBeside();
    // Forgets a termination request and the posted messages (tests start clean with it).
    void ResetForTesting();

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    struct TPosted {
        HWND Window;
        UINT Message;
        WPARAM WParam;
        LPARAM LParam;
        std::function<void()> Call; // a posted call instead of a message
    };
    void ScheduleDelivery();
    void DeliverOne(const TPosted& posted);
    void ShowErrorText(const std::string& text) noexcept;

    TForm* FMainForm = nullptr;
    std::string FTitle;
    std::string FExeName;
    bool FTerminated = false;
    int FExitCode = 0;
    // Read by ScheduleDelivery on any thread.
    std::atomic<bool> FStarted = false;
    bool FRunning = false;
    bool FInIdle = false;
    bool FDeliveryScheduled = false;
    HWND FHandle = 0;
    // Other threads post too: the queue, its delivery request and the count of work beside.
    mutable std::mutex FPostedLock;
    std::deque<TPosted> FPosted;
    std::condition_variable FWorkBesideEnded;
    int FWorkBeside = 0;
};

// Application-> reaches the one application object, made on first use.
class TApplicationRef {
public:
    TApplication* operator->() const { return Get(); }
    operator TApplication*() const { return Get(); }
    static TApplication* Get();
};
inline constexpr TApplicationRef Application{};
