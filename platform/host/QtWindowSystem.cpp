#include "platform/host/QtWindowSystem.h"

#include "platform/core/Exception.h"
#include "platform/graphics/QtBridge.h"
#include "platform/host/CursorShapes.h"
#include "platform/host/Dialogs.h"
#include "platform/host/FormHost.h"
#include "platform/host/Pointer.h"
#include "platform/kernel/Application.h"
#include "platform/kernel/Screen.h"
#include "platform/kernel/Translation.h"
#include "platform/system/SessionBus.h"
#include "platform/system/Threads.h"

#include <fontconfig/fontconfig.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QScreen>

#include <mutex>
#include <system_error>
#include <thread>

namespace {

// Runs the application's idle work before each wait of Qt's event loop, and tells the
// screen object when a work area changes (a panel moved).
class TLoopHooks : public QObject {
public:
    TLoopHooks() {
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                [] { Application->Idle(); });
        for (QScreen* screen : QGuiApplication::screens())
            WatchScreen(screen);
        connect(qApp, &QGuiApplication::screenAdded, this,
                [this](QScreen* screen) { WatchScreen(screen); });
    }

private:
    void WatchScreen(QScreen* screen) {
        connect(screen, &QScreen::availableGeometryChanged, this,
                [] { Screen->WorkAreaChanged(); });
    }
};

void MakeApplication(const std::string& programPath) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    ReleaseFallbackGuiApplication();
    if (QCoreApplication::instance())
        throw Exception("The program's windows need a QApplication, and another Qt "
                        "application object exists");
    static int argc = 1;
    static std::string program = programPath;
    static char* argv[] = {program.data(), nullptr};
    // Lives as long as the process: forms and Qt's own objects may outlive main.
    new QApplication(argc, argv);
    InstallToolkitTranslations();
}

// Fontconfig's set-up on a thread of its own; on this one when no thread can start.
std::jthread StartFontSetUp() {
    try {
        return StartThread([](std::stop_token) { FcInit(); });
    } catch (const std::system_error&) {
        FcInit();
        return {};
    }
}

TRect RectOf(const QRect& r) {
    return Bounds(r.x(), r.y(), r.width(), r.height());
}

} // namespace

TQtWindowSystem::TQtWindowSystem() = default;
TQtWindowSystem::~TQtWindowSystem() = default;

TQtWindowSystem& TQtWindowSystem::Instance() {
    // Never destroyed, like the QApplication: the application object frees its forms, and
    // with them their windows, when the program's statics go, in an order nothing fixes.
    static auto* system = new TQtWindowSystem;
    return *system;
}

void TQtWindowSystem::Start(const std::string& programPath) {
    if (Started()) return;
    // Qt's accessibility bridge would otherwise start a session bus that outlives us. This
    // writes the environment, which the font thread below reads: it comes first.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        KeepSessionBusFromAutolaunching();
    // Reading fontconfig's configuration and caches is the longest single step before the
    // first text can be drawn; it runs beside the X connection. Fontconfig does not wait for
    // a configuration another thread is still making: a caller that finds none makes one of
    // its own, all over again. So the first text waits here for the thread (on an idle
    // machine it is done by now) and Qt's calls find the configuration made.
    const std::jthread fontSetUp = StartFontSetUp();
    MakeApplication(programPath);
    qApp->setQuitOnLastWindowClosed(false);
    auto loop = std::make_unique<TLoopHooks>();
    const std::lock_guard lock(FLoopLock);
    FLoop = std::move(loop);
}

bool TQtWindowSystem::Started() const {
    const std::lock_guard lock(FLoopLock);
    return FLoop != nullptr;
}

void TQtWindowSystem::Stop() {
    std::unique_ptr<QObject> loop;
    {
        const std::lock_guard lock(FLoopLock);
        loop = std::move(FLoop);
    }
}

void TQtWindowSystem::Run() {
    QApplication::exec();
}

void TQtWindowSystem::Quit() {
    QCoreApplication::exit(0);
}

void TQtWindowSystem::ProcessEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Any thread: the lock keeps Stop from freeing the receiver while the call is queued for it,
// and Qt's queue of posted events has a lock of its own.
void TQtWindowSystem::CallSoon(std::function<void()> action) {
    const std::lock_guard lock(FLoopLock);
    if (!FLoop) return;
    QMetaObject::invokeMethod(FLoop.get(), std::move(action), Qt::QueuedConnection);
}

std::unique_ptr<TFormWindow> TQtWindowSystem::CreateFormWindow(TForm* form) {
    return std::make_unique<TFormHost>(form);
}

TDialogAnswer TQtWindowSystem::ShowDialog(const TDialogRequest& request) {
    return ShowSystemDialog(request);
}

std::optional<TPoint> TQtWindowSystem::PointerPos() {
    return QtPointerPos();
}

void TQtWindowSystem::SetPointerPos(const TPoint& pos) {
    QtSetPointerPos(pos);
}

void TQtWindowSystem::SetOverridePointerShape(TCursor cursor) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    if (cursor != crDefault) QGuiApplication::setOverrideCursor(QtCursorShape(cursor));
}

std::optional<TScreenAreas> TQtWindowSystem::PrimaryScreen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return std::nullopt;
    return TScreenAreas{RectOf(screen->geometry()), RectOf(screen->availableGeometry())};
}
