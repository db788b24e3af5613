/*
 * Checks the layered-window helper and the embossed caption painter against a real form of the
 * platform layer. For the first, a recorder is registered in place of the system procedure; it
 * notes its arguments and passes them on, so tests see both the call and its effect on the form.
 * For the second, the form's surface is copied before and after the call, and every check works on
 * the pixels that differ. The recorder's state and the system version are globals, so the fixture
 * resets or restores them around each test.
 */
#include "graphics/GraphTools.h"
#include "platform/controls/Label.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/kernel/Application.h"
#include "platform/kernel/Form.h"
#include "platform/kernel/WindowApi.h"
#include "platform/system/Library.h"
#include "platform/system/Version.h"
#include "tests/support/RowNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

// Fontconfig keeps caches it never frees; text drawing reaches it. The hook holds, too, when
// the test runs without the suite's sanitizer environment.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer looks this hook up by its plain C name, so it needs C linkage and must stay
    // outside the anonymous namespace.
    return "leak:libfontconfig\n";
}

namespace {

// ---- ApplyWindowTransparency ----

struct LayeredCall {
    HWND Window;
    COLORREF Key;
    BYTE Alpha;
    DWORD Flags;
};

// Global because the recorder is registered as a plain function pointer and cannot carry state of
// its own.
std::vector<LayeredCall> RecordedCalls;
bool RecorderThrows = false;

BOOL RecordLayeredAttributes(HWND Window, COLORREF Key, BYTE Alpha, DWORD Flags) {
    // Noted before the throw, so a refused call is still counted.
    RecordedCalls.push_back({Window, Key, Alpha, Flags});
    if (RecorderThrows) throw std::runtime_error("refused");
    return SetLayeredWindowAttributes(Window, Key, Alpha, Flags);
}

void UseLayeredProcedure(BOOL (*Procedure)(HWND, COLORREF, BYTE, DWORD)) {
    // The procedure is handed over as an untyped FARPROC, so its signature must match the system
    // function's exactly; the typed parameter of this helper enforces that.
    RegisterLibraryProcedure("user32", "SetLayeredWindowAttributes",
                             reinterpret_cast<FARPROC>(Procedure));
}

// Loads of the user library not yet released.
int User32Loads() {
    // Loading the library here adds a load of its own, hence the minus one, and the release
    // afterwards leaves the count as it was found.
    const HMODULE Module = LoadLibrary("user32");
    const int Loads = LibraryLoadCount(Module) - 1;
    FreeLibrary(Module);
    return Loads;
}

class ApplyWindowTransparencyTest : public testing::Test {
protected:
    void SetUp() override {
        Application->Initialize();
        Form.reset(Create<TForm>(nullptr));
        Form->SetBounds(0, 0, 50, 40);
        Handle = Form->Handle();
        // Other extended style bits that the layered style must replace.
        SetWindowLong(Handle, GWL_EXSTYLE, 0x00000008 | 0x00000100);
        RecordedCalls.clear();
        RecorderThrows = false;
        UseLayeredProcedure(&RecordLayeredAttributes);
        // Taken last, after the form and its window exist, so that loads made by the setup itself
        // are not held against the test.
        LoadsBefore = User32Loads();
    }
    void TearDown() override {
        // Runs after each test of this fixture, so every path through the helper, the early exits
        // and the exception included, is checked for a load that was not given back.
        EXPECT_EQ(User32Loads(), LoadsBefore) << "the user library stays loaded";
        UseLayeredProcedure(&SetLayeredWindowAttributes);
        Win32Platform = SavedPlatform;
        Win32MajorVersion = SavedMajor;
    }

    TOwnedPtr<TForm> Form;
    HWND Handle = 0;
    int LoadsBefore = 0;
    // Saved by member initialisers, which run when the fixture is constructed and so before a test
    // can change the globals.
    const int SavedPlatform = Win32Platform;
    const int SavedMajor = Win32MajorVersion;
};

struct AlphaCase {
    const char* Name;
    int Percent;
    BYTE Alpha;
};

using TestSupport::PrintTo;

class ApplyWindowTransparencyAlpha : public ApplyWindowTransparencyTest,
                                     public testing::WithParamInterface<AlphaCase> {};

TEST_P(ApplyWindowTransparencyAlpha, MakesTheWindowLayeredWithThatAlpha) {
    // The percentage is transparency and alpha is opacity: 30 percent leaves 255 * 70 / 100 =
    // 178.5, cut to 178.
    ApplyWindowTransparency(Handle, GetParam().Percent, clNone);
    // Compared as a whole value and not as a bit, so the two style bits set beforehand must be
    // gone.
    EXPECT_EQ(GetWindowLong(Handle, GWL_EXSTYLE), WS_EX_LAYERED);
    ASSERT_EQ(RecordedCalls.size(), 1u);
    EXPECT_EQ(RecordedCalls[0].Window, Handle);
    EXPECT_EQ(RecordedCalls[0].Key, 0u);
    EXPECT_EQ(RecordedCalls[0].Alpha, GetParam().Alpha);
    EXPECT_EQ(RecordedCalls[0].Flags, LWA_ALPHA);
    EXPECT_DOUBLE_EQ(Form->Opacity(), GetParam().Alpha / 255.0);
}

INSTANTIATE_TEST_SUITE_P(Percents, ApplyWindowTransparencyAlpha,
                         testing::Values(AlphaCase{"OpaqueStillLayered", 0, 255},
                                         AlphaCase{"Thirty", 30, 178},
                                         AlphaCase{"Invisible", 100, 0}),
                         TestSupport::RowName());

TEST_F(ApplyWindowTransparencyTest, KeyColourIsResolvedAndOnlyTheKeyIsFlagged) {
    // clHighlight stands for a system colour, not for an RGB value, so it must be resolved before
    // the call. Alpha is still passed as 178, but without LWA_ALPHA it has no effect and the
    // form's opacity stays at 1.
    ApplyWindowTransparency(Handle, 30, clHighlight);
    ASSERT_EQ(RecordedCalls.size(), 1u);
    EXPECT_EQ(RecordedCalls[0].Key, static_cast<COLORREF>(ColorToRGB(clHighlight)));
    EXPECT_EQ(RecordedCalls[0].Alpha, 178);
    EXPECT_EQ(RecordedCalls[0].Flags, LWA_COLORKEY);
    EXPECT_DOUBLE_EQ(Form->Opacity(), 1.0);
}

TEST_F(ApplyWindowTransparencyTest, OlderSystemsAreLeftAlone) {
    // Each pair fails one condition alone: the first has the right platform but too low a major
    // version, the second a high enough version on the wrong platform.
    for (const auto& [Platform, Major] :
         {std::pair{VER_PLATFORM_WIN32_NT, 4}, std::pair{VER_PLATFORM_WIN32_WINDOWS, 10}}) {
        Win32Platform = Platform;
        Win32MajorVersion = Major;
        ApplyWindowTransparency(Handle, 50, clNone);
        EXPECT_EQ(GetWindowLong(Handle, GWL_EXSTYLE), 0x00000008 | 0x00000100);
        EXPECT_TRUE(RecordedCalls.empty());
    }
}

TEST_F(ApplyWindowTransparencyTest, MissingProcedureLeavesTheStyleSet) {
    // With no procedure registered the style is nevertheless set, so the style change does not
    // depend on finding the procedure.
    RegisterLibraryProcedure("user32", "SetLayeredWindowAttributes", nullptr);
    ApplyWindowTransparency(Handle, 50, clNone);
    EXPECT_EQ(GetWindowLong(Handle, GWL_EXSTYLE), WS_EX_LAYERED);
    EXPECT_TRUE(RecordedCalls.empty());
}

TEST_F(ApplyWindowTransparencyTest, LibraryIsReleasedWhenTheCallThrows) {
    RecorderThrows = true;
    // The exception must reach the caller. That the library was released all the same is checked
    // by the load count in TearDown.
    EXPECT_THROW(ApplyWindowTransparency(Handle, 50, clNone), std::runtime_error);
    EXPECT_EQ(RecordedCalls.size(), 1u);
}

// ---- PaintEmbossedCaption ----

// On white, the grey shadow's edges stay neutral (red = green = blue) and the halo's dimmed
// colours keep green a little above red and blue.
bool IsNeutralGrey(TColor C) {
    // White also has equal channels, so it is shut out by the upper limit.
    return GetRValue(C) == GetGValue(C) && GetGValue(C) == GetBValue(C) && GetRValue(C) < 255;
}
bool IsHaloShade(TColor C) {
    return GetRValue(C) == GetBValue(C) && GetGValue(C) > GetRValue(C) &&
           GetGValue(C) - GetRValue(C) <= 2;
}
bool IsPureRed(TColor C) {
    return C == clRed;
}

// A form with one label three text lines high: the label paints its caption at its top,
// the embossed caption goes in the middle, so the two never overlap.
class PaintEmbossedCaptionTest : public testing::Test {
protected:
    void SetUp() override {
        Application->Initialize();
        Form.reset(Create<TForm>(nullptr));
        Form->SetBounds(0, 0, 200, 100);
        Form->SetColor(clWhite);
        // The form is passed as owner and frees the label, so the fixture keeps a plain pointer
        // and must not delete it.
        Label = new TLabel(Form.get());
        Label->SetParent(Form.get());
        Label->SetTransparent(true);
        // With automatic sizing the label would fit itself to its caption and lose the height of
        // three lines set below.
        Label->SetAutoSize(false);
        Label->Font()->SetHeight(-16);
        Label->Font()->SetColor(clRed);
        // A one-pixel bitmap is enough to measure with; it needs the label's own font, set up
        // beforehand, for the height to match.
        TBitmap Measure(1, 1);
        Measure.Canvas()->SetFont(*Label->Font());
        TextHeight = Measure.Canvas()->TextHeight("W");
        Label->SetBounds(20, 5, 150, 3 * TextHeight);
    }

    // The surface after painting the form, and after the call.
    void Paint(const std::string& Caption, int Mode, TAlignment Alignment = taLeftJustify) {
        // The order matters: the label draws its own caption during the repaint, so the first copy
        // must come after it, or that drawing would count as a change made by the call.
        Label->SetCaption(Caption);
        Form->Repaint();
        Before.Assign(Form->PaintTarget());
        PaintEmbossedCaption(Label, Mode, Alignment);
        After.Assign(Form->PaintTarget());
    }

    std::vector<TPoint> Changed() const {
        std::vector<TPoint> Points;
        for (int y = 0; y < After.Height(); ++y)
            for (int x = 0; x < After.Width(); ++x)
                if (After.PixelAt(x, y) != Before.PixelAt(x, y)) Points.push_back({x, y});
        return Points;
    }

    TRect ChangedBox() const {
        // Starts inside out so that the first point replaces all four sides. Right and bottom are
        // exclusive, hence the + 1. Without any changed pixel the box stays inside out.
        TRect Box{1 << 20, 1 << 20, -1, -1};
        for (const TPoint& P : Changed()) {
            Box.Left = std::min(Box.Left, P.X);
            Box.Top = std::min(Box.Top, P.Y);
            Box.Right = std::max(Box.Right, P.X + 1);
            Box.Bottom = std::max(Box.Bottom, P.Y + 1);
        }
        return Box;
    }

    int CountChanged(bool (*Kind)(TColor)) const {
        int Count = 0;
        for (const TPoint& P : Changed())
            Count += Kind(After.PixelAt(P.X, P.Y)) ? 1 : 0;
        return Count;
    }

    // The column of the rightmost changed pixel of a kind, or -1.
    int RightmostChanged(bool (*Kind)(TColor)) const {
        int Right = -1;
        for (const TPoint& P : Changed())
            if (Kind(After.PixelAt(P.X, P.Y))) Right = std::max(Right, P.X);
        return Right;
    }

    TOwnedPtr<TForm> Form;
    TLabel* Label = nullptr;
    int TextHeight = 0;
    TBitmap Before, After;
};

TEST_F(PaintEmbossedCaptionTest, EmptyCaptionDrawsNothingInEitherMode) {
    for (const int Mode : {1, 0}) {
        Paint("", Mode);
        EXPECT_TRUE(Changed().empty()) << "mode " << Mode;
    }
}

// The text box is the height of a capital W, centred in the label; the passes reach at
// most a pixel or two beyond it.
TEST_F(PaintEmbossedCaptionTest, DrawsCentredOnTheHeightOfACapitalW) {
    for (const int Mode : {1, 0}) {
        Paint("WiW", Mode);
        const TRect Box = ChangedBox();
        // The label is three text heights tall, so the text box starts one text height below its
        // top.
        const int Top = Label->Top() + (3 * TextHeight - TextHeight) / 2;
        EXPECT_GE(Box.Top, Top) << "mode " << Mode;
        EXPECT_LE(Box.Bottom, Top + TextHeight + 2) << "mode " << Mode;
        EXPECT_GE(Box.Left, Label->Left()) << "mode " << Mode;
        EXPECT_LE(Box.Right, Label->Left() + Label->Width()) << "mode " << Mode;
    }
}

TEST_F(PaintEmbossedCaptionTest, AlignmentPlacesTheText) {
    // The label spans columns 20 to 169, so its middle is 20 + 75 = 95. Left and right text must
    // stay wholly on its own side, and centred text must cross it.
    const int Middle = Label->Left() + Label->Width() / 2;
    Paint("WiW", 1, taLeftJustify);
    EXPECT_LE(ChangedBox().Left, Label->Left() + 1);
    EXPECT_LT(ChangedBox().Right, Middle);
    Paint("WiW", 1, taRightJustify);
    EXPECT_GT(ChangedBox().Left, Middle);
    EXPECT_GE(ChangedBox().Right, Label->Left() + Label->Width());
    Paint("WiW", 1, taCenter);
    EXPECT_LT(ChangedBox().Left, Middle);
    EXPECT_GT(ChangedBox().Right, Middle);
}

TEST_F(PaintEmbossedCaptionTest, ShadowModeShowsGreyRightOfTheText) {
    Paint("WiW", 1);
    EXPECT_GT(CountChanged(IsNeutralGrey), 0);
    EXPECT_EQ(CountChanged(IsHaloShade), 0);
    // The grey copy lies a pixel to the right, so it shows beyond the text's last ink.
    EXPECT_GT(RightmostChanged(IsNeutralGrey), RightmostChanged(IsPureRed));
}

TEST_F(PaintEmbossedCaptionTest, AnyOtherModeDrawsTheDimmedHalo) {
    Paint("WiW", 0);
    EXPECT_GT(CountChanged(IsHaloShade), 0);
    // Smoothed edges blend the colours, so a single pixel of any one unblended shade is enough.
    const TColor Shades[] = {DimColor(clWhite, 50), DimColor(clWhite, 60), DimColor(clWhite, 80)};
    bool ShowsAPureShade = false;
    for (const TPoint& P : Changed())
        for (const TColor Shade : Shades)
            ShowsAPureShade = ShowsAPureShade || After.PixelAt(P.X, P.Y) == Shade;
    EXPECT_TRUE(ShowsAPureShade);

    // Kept before the next call to Paint replaces both copies. The comparison with mode 7 covers
    // the places of the changed pixels, not their colours.
    const std::vector<TPoint> Halo = Changed();
    Paint("WiW", 7);
    EXPECT_EQ(Changed(), Halo);
}

TEST_F(PaintEmbossedCaptionTest, FinalPassIsInTheLabelsFontColour) {
    for (const int Mode : {1, 0}) {
        Paint("WiW", Mode);
        bool ShowsFontColour = false;
        // The label's own red caption is in both copies, so red found among the changed pixels was
        // painted by the call.
        for (const TPoint& P : Changed())
            ShowsFontColour = ShowsFontColour || After.PixelAt(P.X, P.Y) == clRed;
        EXPECT_TRUE(ShowsFontColour) << "mode " << Mode;
    }
}

} // namespace
