/*
 * Routes window messages to controls and runs window timers on QTimer. Handles are looked up
 * through FindControl, so a timer keeps only its window and id, not a control pointer. SetTimer
 * and KillTimer share one map of timers; each timeout passes through TimerElapsed, which either
 * performs WM_TIMER on the control or ends the timer.
 */
#include "platform/kernel/Messages.h"

#include "platform/kernel/Application.h"
#include "platform/kernel/WinControl.h"
#include "platform/kernel/WindowThread.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <map>
#include <utility>

namespace {

// The running timers by window and id. Each QTimer is a child of the Qt application, which
// frees those still running when it goes.
std::map<std::pair<HWND, WPARAM>, QPointer<QTimer>>& Timers() {
    static std::map<std::pair<HWND, WPARAM>, QPointer<QTimer>> timers;
    return timers;
}

void TimerElapsed(HWND window, WPARAM id) {
    TWinControl* control = FindControl(window);
    if (!control || control->ComponentState().Contains(csDestroying)) {
        KillTimer(window, id);
        return;
    }
    Application->Guard([&] { control->Perform(WM_TIMER, id, 0); });
}

} // namespace

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CheckWindowThread("SendMessage");
    TWinControl* control = FindControl(window);
    if (!control) return 0;
    return control->Perform(message, wParam, lParam);
}

bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The thread test comes first, so on another thread the condition stops before it reaches
    // FindControl.
    if (OnWindowThread() && window != 0 && window != Application->Handle() && !FindControl(window))
        return false;
    Application->Post(window, message, wParam, lParam);
    return true;
}

WPARAM SetTimer(HWND window, WPARAM id, UINT milliseconds) {
    CheckWindowThread("SetTimer");
    if (!FindControl(window) || !QCoreApplication::instance()) return 0;
    // A new key gets an empty entry here; a known one yields its running QTimer, so the timeout is
    // connected once and start() below just restarts it.
    QPointer<QTimer>& timer = Timers()[{window, id}];
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        QObject::connect(timer, &QTimer::timeout, [window, id] { TimerElapsed(window, id); });
    }
    timer->start(static_cast<int>(milliseconds));
    return id;
}

bool KillTimer(HWND window, WPARAM id) {
    CheckWindowThread("KillTimer");
    const auto found = Timers().find({window, id});
    if (found == Timers().end()) return false;
    // Deleted later: KillTimer may be called from the timer's own elapse.
    if (QTimer* timer = found->second) {
        timer->stop();
        timer->deleteLater();
    }
    // With the entry gone, a SetTimer for the same id makes a fresh QTimer instead of reusing the
    // one awaiting deletion.
    Timers().erase(found);
    return true;
}
