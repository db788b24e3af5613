// A key typed right after the window's first paint: how long until the window shows it
// (wordkite-key-delay, timed by bench/key_delay.py). The key goes into the window's event
// queue the moment the first paint is over, as a key the X server sent then would; the
// program ends when a paint shows the typed letter, printing "key-delay <ms> <first paint
// ms>" (milliseconds on the monotonic clock).

#include "app/Unit1.h"
#include "platform/kernel/Application.h"
#include "platform/testing/TestHooks.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using TClock = std::chrono::steady_clock;

double MillisecondsSince(TClock::time_point start) {
    return std::chrono::duration<double, std::milli>(TClock::now() - start).count();
}

// The shown window of the main form.
QWidget* ShownWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible()) return widget;
    return nullptr;
}

void TypeA() {
    QWidget* window = ShownWindow();
    if (!window) {
        std::fprintf(stderr, "no window to type into\n");
        std::_Exit(1);
    }
    QCoreApplication::postEvent(window,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
    QCoreApplication::postEvent(window,
                                new QKeyEvent(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a"));
}

} // namespace

int main() {
    const TClock::time_point started = TClock::now();
    TClock::time_point typed{};
    double firstPaint = -1;
    PlatformTest::SetPaintedHook([&](TForm* form) {
        if (form != Main) return;
        if (firstPaint < 0) {
            firstPaint = MillisecondsSince(started);
            typed = TClock::now();
            TypeA();
            return;
        }
        if (Main->Puzzle().Letters().empty()) return;
        std::printf("key-delay %.3f %.3f\n", MillisecondsSince(typed), firstPaint);
        std::fflush(stdout);
        std::_Exit(0);
    });
    Application->Initialize();
    Application->CreateForm(Main);
    Application->Run();
    return 0;
}
