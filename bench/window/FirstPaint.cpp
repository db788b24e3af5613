// The program as a user starts it, ending as soon as its window has painted once:
// wordkite-first-paint, timed by bench/first_paint.py against bench-bare-window.

#include "app/Unit1.h"
#include "bench/window/FirstPaintReport.h"
#include "platform/kernel/Application.h"
#include "platform/testing/TestHooks.h"

int main() {
    PlatformTest::SetPaintedHook([](TForm* form) {
        if (form == Main) ReportFirstPaintAndExit();
    });
    Application->Initialize();
    Application->CreateForm(Main);
    Application->Run();
    return 0;
}
