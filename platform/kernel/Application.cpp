#include "platform/kernel/Application.h"

#include "platform/graphics/QtBridge.h"
#include "platform/kernel/DialogRequest.h"
#include "platform/kernel/Screen.h"
#include "platform/kernel/WindowApi.h"
#include "platform/system/SessionBus.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QScreen>
#include <climits>
#include <unistd.h>

// The application's link to Qt's event loop: idle before each wait, posted messages, and
// the work area changing.
class TApplicationHost : public QObject {
public:
    explicit TApplicationHost(TApplication* application) : FApplication(application) {
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                [this] { FApplication->Idle(); });
        for (QScreen* screen : QGuiApplication::screens())
            WatchScreen(screen);
        connect(qApp, &QGuiApplication::screenAdded, this,
                [this](QScreen* screen) { WatchScreen(screen); });
    }

    void Wake() {
        QMetaObject::invokeMethod(
            this, [] {}, Qt::QueuedConnection);
    }

    void DeliverSoon() {
        QMetaObject::invokeMethod(
            this,
            [this] {
                FApplication->FDeliveryScheduled = false;
                FApplication->DeliverPostedMessages();
            },
            Qt::QueuedConnection);
    }

private:
    // A new work area (a panel moved) is announced to every window.
    void WatchScreen(QScreen* screen) {
        connect(screen, &QScreen::availableGeometryChanged, this, [] {
            TScreen* s = Screen;
            for (int i = 0; i < s->FormCount(); ++i) {
                TForm* form = s->Forms(i);
                if (!form->HandleAllocated()) continue;
                Application->Guard([form] { form->Perform(WM_SETTINGCHANGE, SPI_SETWORKAREA, 0); });
            }
        });
    }

    TApplication* FApplication;
};

namespace {

constexpr HWND ApplicationWindow = 0x8000;

std::string ExecutablePath() {
    char buffer[PATH_MAX] = {};
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string("program");
}

std::string TitleOf(const std::string& path) {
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
    FExeName = ExecutablePath();
    FTitle = TitleOf(FExeName);
}

TApplication::~TApplication() {
    DestroyComponents();
    FHost.reset();
}

void TApplication::Initialize() {
    if (FHost) return;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        ReleaseFallbackGuiApplication();
        if (QCoreApplication::instance())
            throw Exception("The program's windows need a QApplication, and another Qt "
                            "application object exists");
        static int argc = 1;
        static std::string program = FExeName;
        static char* argv[] = {program.data(), nullptr};
        // Qt's accessibility bridge would otherwise start a session bus that outlives us.
        KeepSessionBusFromAutolaunching();
        // Lives as long as the process: forms and Qt's own objects may outlive main.
        new QApplication(argc, argv);
    }
    qApp->setQuitOnLastWindowClosed(false);
    FHost = std::make_unique<TApplicationHost>(this);
    RegisterWindowApiProcedures();
    if (!FPosted.empty()) ScheduleDelivery();
}

void TApplication::Run() {
    Initialize();
    if (FMainForm) Guard([this] { FMainForm->Show(); });
    FRunning = true;
    ScheduleDelivery();
    if (!FTerminated) QApplication::exec();
    FRunning = false;
    // The program ends here: its forms are freed (their OnDestroy runs) while everything
    // they use still exists.
    DestroyComponents();
}

void TApplication::Terminate() {
    Post(0, WM_QUIT, 0, 0);
}

void TApplication::ProcessMessages() {
    if (QCoreApplication::instance()) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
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
    if (FInIdle) return;
    FInIdle = true;
    bool done = true;
    Guard([&] {
        if (OnIdle) OnIdle(this, done);
    });
    FInIdle = false;
    // Not done: come back before waiting.
    if (!done && FHost) FHost->Wake();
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
    FPosted.push_back({window, message, wParam, lParam});
    ScheduleDelivery();
}

void TApplication::ScheduleDelivery() {
    if (FDeliveryScheduled || !FHost || FPosted.empty()) return;
    FDeliveryScheduled = true;
    FHost->DeliverSoon();
}

void TApplication::DeliverPostedMessages() {
    // Messages posted while these are delivered wait for the next round.
    for (std::size_t n = FPosted.size(); n > 0 && !FPosted.empty(); --n) {
        const TPosted posted = FPosted.front();
        FPosted.pop_front();
        DeliverOne(posted);
    }
    ScheduleDelivery();
}

void TApplication::DeliverOne(const TPosted& posted) {
    if (posted.Window == 0 || posted.Window == ApplicationWindow) {
        if (posted.Message == WM_QUIT) {
            FTerminated = true;
            if (FRunning) QCoreApplication::exit(0);
        }
        return;
    }
    TWinControl* control = FindControl(posted.Window);
    if (!control || control->ComponentState().Contains(csDestroying)) return;
    Guard([&] { control->Perform(posted.Message, posted.WParam, posted.LParam); });
}

void TApplication::ResetForTesting() {
    FTerminated = false;
    FExitCode = 0;
    FPosted.clear();
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FMainForm) FMainForm = nullptr;
}
