/*
 * Holds one queue of messages and calls that other threads can fill and that the window's thread
 * empties from the window system's event loop. Post and PostCall append under FPostedLock, then
 * ScheduleDelivery asks for one callback, which runs DeliverPostedMessages and through it
 * DeliverOne. Nothing is scheduled before Initialize, which asks for the delivery of what was
 * queued earlier. Posted work and OnIdle run inside Guard, so an exception ends in an error box
 * and not in the event loop.
 */
#include "platform/kernel/Application.h"

#include "platform/kernel/DialogRequest.h"
#include "platform/kernel/Screen.h"
#include "platform/kernel/WindowApi.h"
#include "platform/kernel/WindowSystem.h"
#include "platform/kernel/WindowThread.h"

#include <climits>
#include <unistd.h>

namespace {

// Stands for the application itself: DeliverOne handles messages to it on its own and looks for no
// control.
constexpr HWND ApplicationWindow = 0x8000;

std::string ExecutablePath() {
    char buffer[PATH_MAX] = {};
    // readlink writes no terminating null, so the string is built from the length it returns; a
    // failure gives -1 and the fallback name.
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string("program");
}

std::string TitleOf(const std::string& path) {
    // Without a slash, npos + 1 wraps to 0 and the whole path is the name. A leading dot starts no
    // extension: "/opt/demo.bin" gives "demo", while ".demo" stays as it is.
    std::string name = path.substr(path.find_last_of('/') + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

} // namespace

TApplication* TApplicationRef::Get() {
    static TApplication application;
    return &application;
}

TApplication::TApplication() : TComponent(nullptr) {
    BindWindowThread();
    FExeName = ExecutablePath();
    FTitle = TitleOf(FExeName);
}

TApplication::~TApplication() {
    // The owned forms go while the window system still runs. After Run they are gone already; this
    // serves a program that never got that far.
    DestroyComponents();
    if (FStarted) WindowSystem().Stop();
}

void TApplication::Initialize() {
    if (FStarted) return;
    WindowSystem().Start(FExeName);
    // Set only after Start has returned: if it throws, a later call tries again. ScheduleDelivery
    // does nothing until this is true, so it comes last.
    FStarted = true;
    RegisterWindowApiProcedures();
    ScheduleDelivery();
}

void TApplication::Run() {
    CheckWindowThread("Application->Run");
    Initialize();
    if (FMainForm) Guard([this] { FMainForm->Show(); });
    FRunning = true;
    ScheduleDelivery();
    // A quit request may have been delivered before the loop began, by ProcessMessages for
    // instance; the loop is then not entered at all.
    if (!FTerminated) WindowSystem().Run();
    FRunning = false;
    // The program ends here: its forms are freed (their OnDestroy runs) while everything
    // they use still exists.
    DestroyComponents();
}

void TApplication::Terminate() {
    // The request queues behind whatever was posted before it, so those messages are still
    // delivered first.
    Post(0, WM_QUIT, 0, 0);
}

void TApplication::ProcessMessages() {
    CheckWindowThread("Application->ProcessMessages");
    if (FStarted) WindowSystem().ProcessEvents();
    DeliverPostedMessages();
}

HWND TApplication::Handle() {
    FHandle = ApplicationWindow;
    return FHandle;
}

void TApplication::Minimize() {
    TScreen* screen = Screen;
    for (int i = 0; i < screen->FormCount(); ++i)
        screen->Forms(i)->Minimize();
}

void TApplication::Restore() {
    TScreen* screen = Screen;
    for (int i = 0; i < screen->FormCount(); ++i)
        screen->Forms(i)->Restore();
}

void TApplication::BringToFront() {
    if (FMainForm) FMainForm->BringToFront();
}

int TApplication::MessageBox(const std::string& Text, const std::string& Caption, int Flags) {
    TDialogRequest request;
    request.Kind = dkMessageBox;
    request.Caption = Caption;
    request.Text = Text;
    request.Flags = static_cast<UINT>(Flags);
    request.Owner = Handle();
    return RunDialog(request).Result;
}

void TApplication::Idle() {
    // A handler that runs a nested event loop, by showing a dialog for instance, leads back here;
    // the inner call does nothing.
    if (FInIdle) return;
    FInIdle = true;
    bool done = true;
    Guard([&] {
        if (OnIdle) OnIdle(this, done);
    });
    FInIdle = false;
    // Not done: come back before waiting.
    if (!done && FStarted) WindowSystem().CallSoon([] {});
}

void TApplication::ShowException(const std::exception& e) noexcept {
    ShowErrorText(e.what());
}

void TApplication::ShowUnknownException() noexcept {
    ShowErrorText("Unknown error");
}

void TApplication::ShowErrorText(const std::string& text) noexcept {
    try {
        TDialogRequest request;
        request.Kind = dkErrorBox;
        request.Caption = FTitle;
        request.Text = text;
        request.Flags = MB_OK | MB_ICONERROR;
        RunDialog(request);
    } catch (...) {
        // Nothing is left to report an error of the error box to.
    }
}

void TApplication::Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    {
        std::lock_guard lock(FPostedLock);
        FPosted.push_back({window, message, wParam, lParam, {}});
    }
    // Called with the lock released, because ScheduleDelivery takes the same mutex, which is not
    // recursive.
    ScheduleDelivery();
}

void TApplication::PostCall(std::function<void()> call) {
    {
        std::lock_guard lock(FPostedLock);
        FPosted.push_back({0, WM_NULL, 0, 0, std::move(call)});
    }
    ScheduleDelivery();
}

int TApplication::PostedMessageCount() const {
    std::lock_guard lock(FPostedLock);
    return static_cast<int>(FPosted.size());
}

// Any thread: the window system's CallSoon is made for that. Asking under the lock keeps one
// delivery asked for at a time.
void TApplication::ScheduleDelivery() {
    {
        std::lock_guard lock(FPostedLock);
        if (FDeliveryScheduled || !FStarted || FPosted.empty()) return;
        FDeliveryScheduled = true;
    }
    WindowSystem().CallSoon([this] {
        {
            // Cleared before the delivery: were it still set, the ScheduleDelivery that ends the
            // round would ask for nothing, and entries posted meanwhile would stay in the queue.
            std::lock_guard lock(FPostedLock);
            FDeliveryScheduled = false;
        }
        DeliverPostedMessages();
    });
}

void TApplication::DeliverPostedMessages() {
    CheckWindowThread("Application->DeliverPostedMessages");
    // Messages posted while these are delivered wait for the next round.
    for (std::size_t n = PostedMessageCount(); n > 0; --n) {
        TPosted posted{};
        {
            std::lock_guard lock(FPostedLock);
            // A handler may deliver the queue itself, through ProcessMessages, and leave fewer
            // entries than were counted at the start.
            if (FPosted.empty()) break;
            posted = FPosted.front();
            FPosted.pop_front();
        }
        // Delivered without the lock, since the handler may well post again.
        DeliverOne(posted);
    }
    ScheduleDelivery();
}

void TApplication::WorkBesideStarted() {
    std::lock_guard lock(FPostedLock);
    ++FWorkBeside;
}

void TApplication::WorkBesideEnded() {
    std::lock_guard lock(FPostedLock);
    --FWorkBeside;
    FWorkBesideEnded.notify_all();
}

void TApplication::WaitForWorkBeside() {
    CheckWindowThread("Application->WaitForWorkBeside");
    std::unique_lock lock(FPostedLock);
    // The wait releases FPostedLock while it sleeps, so the workers can post their outcomes and
    // count themselves off.
    FWorkBesideEnded.wait(lock, [this] { return FWorkBeside == 0; });
}

void TApplication::DeliverOne(const TPosted& posted) {
    if (posted.Call) {
        Guard(posted.Call);
        return;
    }
    if (posted.Window == 0 || posted.Window == ApplicationWindow) {
        if (posted.Message == WM_QUIT) {
            FTerminated = true;
            if (FRunning) WindowSystem().Quit();
        }
        return;
    }
    TWinControl* control = FindControl(posted.Window);
    // A message can stay queued longer than its control lives; it is dropped when the control is
    // gone or going.
    if (!control || control->ComponentState().Contains(csDestroying)) return;
    Guard([&] { control->Perform(posted.Message, posted.WParam, posted.LParam); });
}

void TApplication::ResetForTesting() {
    FTerminated = false;
    FExitCode = 0;
    std::lock_guard lock(FPostedLock);
    FPosted.clear();
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    // Run and BringToFront use FMainForm whenever it is set, so it must not keep pointing to a
    // freed form.
    if (Operation == opRemove && AComponent == FMainForm) FMainForm = nullptr;
}
