// One window resize, as CPU time of the whole process: the main window against a bare
// 599 x 502 Qt Widgets window, in the same run. Each resize changes the size, then handles
// events until the window has painted once more. Run under a display (Xvfb) or with
// QT_QPA_PLATFORM=offscreen.

#include "app/DictionaryKeeper.h"
#include "app/Unit1.h"
#include "platform/kernel/Application.h"
#include "platform/testing/TestHooks.h"
#include "tools/FileDiskTools.h"
#include "tools/Tools.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <QWidget>

#include <cstdlib>
#include <functional>

namespace {

constexpr int Width = 599, Height = 502;
// Bigger and back again, so that every step really changes the size.
constexpr int Grow = 24;
constexpr int MaxRounds = 10000;

// Handles events until `painted` has grown past `before`; false when it never does.
bool WaitForPaint(const int& painted, int before) {
    for (int round = 0; round < MaxRounds && painted == before; ++round)
        PlatformTest::ProcessMessages();
    return painted != before;
}

class TBareWindow : public QWidget {
public:
    int Painted = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        ++Painted;
    }
};

void BM_ResizeBareQtWindow(benchmark::State& state) {
    TBareWindow window;
    window.resize(Width, Height);
    window.show();
    WaitForPaint(window.Painted, 0);
    bool grown = false;
    for (auto _ : state) {
        grown = !grown;
        const int before = window.Painted;
        window.resize(Width + (grown ? Grow : 0), Height + (grown ? Grow : 0));
        if (!WaitForPaint(window.Painted, before)) state.SkipWithError("no repaint");
    }
}
BENCHMARK(BM_ResizeBareQtWindow)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_ResizeMainWindow(benchmark::State& state) {
    if (const char* path = std::getenv("WORDKITE_DICT")) TDictionaryKeeper::SetPath(path);
    int painted = 0;
    PlatformTest::SetPaintedHook([&painted](TForm*) { ++painted; });
    TMain* form = Create<TMain>(nullptr);
    form->Show();
    WaitForPaint(painted, 0);
    bool grown = false;
    for (auto _ : state) {
        grown = !grown;
        const int before = painted;
        form->SetBounds(form->Left(), form->Top(), Width + (grown ? Grow : 0),
                        Height + (grown ? Grow : 0));
        if (!WaitForPaint(painted, before)) state.SkipWithError("no repaint");
    }
    PlatformTest::SetPaintedHook(nullptr);
    form->Free();
}
BENCHMARK(BM_ResizeMainWindow)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    Application->Initialize();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
