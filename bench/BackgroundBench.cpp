// Composing the skinned frame's background as every window resize does: the 650 x 120
// picture mirror-tiled over the main window's 599 x 502, the title band faded, the icon
// area lightened, and a title gamma applied.
#include "graphics/FastGraphTools.h"
#include "platform/graphics/Bitmap.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int PictureWidth = 650, PictureHeight = 120;
constexpr int WindowWidth = 599, WindowHeight = 502;
// The frame's layout with its creation values: border plus title, and the main panel's top.
constexpr int TitleBottom = 46, ClientTop = 98;
constexpr int TitleGradientLevel = 30;
constexpr float TitleGamma = 1.2f;

// A blue strip with diagonal waves, like the default background picture.
void PaintPicture(TBitmap& Picture) {
    Picture.SetSize(PictureWidth, PictureHeight);
    for (int y = 0; y < PictureHeight; ++y) {
        std::uint8_t* Row = Picture.ScanLine(y);
        for (int x = 0; x < PictureWidth; ++x) {
            const int Wave = (x + 2 * y) % 64;
            Row[3 * x] = static_cast<std::uint8_t>(150 + Wave);
            Row[3 * x + 1] = static_cast<std::uint8_t>(100 + Wave);
            Row[3 * x + 2] = static_cast<std::uint8_t>(60 + Wave / 2);
        }
    }
}

struct Fixture {
    TBitmap Picture;
    TBitmap Background;
    Fixture() {
        PaintPicture(Picture);
        Background.SetSize(WindowWidth, WindowHeight);
    }
};

void BM_ComposeBackground(benchmark::State& State) {
    Fixture F;
    for (auto _ : State) {
        MirrorTileBitmap(&F.Background, &F.Picture);
        FadeTopRows(&F.Background, TitleBottom, TitleGradientLevel, 10);
        LightenRows(&F.Background, TitleBottom - 1, ClientTop - 5, 20, 0, true, false);
        GammaBitmap(&F.Background, TitleGamma);
        benchmark::DoNotOptimize(F.Background.ScanLine(0));
    }
}
BENCHMARK(BM_ComposeBackground)->Unit(benchmark::kMicrosecond);

void BM_MirrorTileBitmap(benchmark::State& State) {
    Fixture F;
    for (auto _ : State) {
        MirrorTileBitmap(&F.Background, &F.Picture);
        benchmark::DoNotOptimize(F.Background.ScanLine(0));
    }
}
BENCHMARK(BM_MirrorTileBitmap)->Unit(benchmark::kMicrosecond);

void BM_FadeAndLightenBands(benchmark::State& State) {
    Fixture F;
    for (auto _ : State) {
        FadeTopRows(&F.Background, TitleBottom, TitleGradientLevel, 10);
        LightenRows(&F.Background, TitleBottom - 1, ClientTop - 5, 20, 0, true, false);
        benchmark::DoNotOptimize(F.Background.ScanLine(0));
    }
}
BENCHMARK(BM_FadeAndLightenBands)->Unit(benchmark::kMicrosecond);

void BM_GammaBitmap(benchmark::State& State) {
    Fixture F;
    for (auto _ : State) {
        GammaBitmap(&F.Background, TitleGamma);
        benchmark::DoNotOptimize(F.Background.ScanLine(0));
    }
}
BENCHMARK(BM_GammaBitmap)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
