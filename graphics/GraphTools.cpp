#include "graphics/GraphTools.h"

#include "platform/controls/Label.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/kernel/ControlCanvas.h"
#include "platform/kernel/WindowApi.h"
#include "platform/system/Library.h"
#include "platform/system/Version.h"

#include <algorithm>
#include <cmath>

namespace {

struct Rgb {
    std::int64_t Red, Green, Blue;
};

// Rounds to the nearest integer, halves to the even neighbour, whatever the
// floating-point environment says.
std::int64_t RoundHalfEven(double Value) {
    const double Floor = std::floor(Value);
    const double Fraction = Value - Floor;
    auto Result = static_cast<std::int64_t>(Floor);
    if (Fraction > 0.5 || (Fraction == 0.5 && Result % 2 != 0)) ++Result;
    return Result;
}

Rgb Channels(TColor Color) {
    const auto Value = static_cast<std::uint32_t>(ColorToRGB(Color));
    return {Value & 0xFF, (Value >> 8) & 0xFF, (Value >> 16) & 0xFF};
}

// Each channel keeps its low 8 bits, so the top byte of the result is zero.
TColor Pack(std::int64_t Red, std::int64_t Green, std::int64_t Blue) {
    const auto Low = [](std::int64_t Channel) {
        return static_cast<std::uint32_t>(Channel) & 0xFF;
    };
    return static_cast<TColor>(Low(Red) | (Low(Green) << 8) | (Low(Blue) << 16));
}

std::int64_t ClampToByte(std::int64_t Channel) {
    return std::clamp<std::int64_t>(Channel, 0, 255);
}

// Numerator / Denominator rounded half to even; Numerator >= 0, Denominator > 0.
std::int64_t RoundRatio(std::int64_t Numerator, std::int64_t Denominator) {
    const std::int64_t Quotient = Numerator / Denominator;
    const std::int64_t Twice = 2 * (Numerator % Denominator);
    if (Twice > Denominator || (Twice == Denominator && Quotient % 2 != 0)) return Quotient + 1;
    return Quotient;
}

std::int64_t ChannelByte(double Channel) {
    return RoundHalfEven(std::min(Channel, 1.0) * 255);
}

} // namespace

// Exact integer form of the classic RGB-to-HSL conversion: every quantity is a
// ratio of small integers, so halves round to even as written rather than as
// the floating-point error of the moment decides.
void SplitHsl(TColor Color, std::uint8_t& H, std::uint8_t& S, std::uint8_t& L) {
    const Rgb C = Channels(Color);
    const std::int64_t Max = std::max({C.Red, C.Green, C.Blue});
    const std::int64_t Min = std::min({C.Red, C.Green, C.Blue});
    const std::int64_t Sum = Max + Min, D = Max - Min;
    L = static_cast<std::uint8_t>(RoundRatio(240 * Sum, 510));
    if (D == 0) {
        H = 0;
        S = 0;
        return;
    }
    // Lightness below one half means Sum < 255; then 510 - Sum is the 2 - max - min.
    S = static_cast<std::uint8_t>(RoundRatio(240 * D, Sum < 255 ? Sum : 510 - Sum));

    // Hue in 240ths of the circle, scaled by D: red 0, green 80, blue 160.
    std::int64_t Hue;
    if (C.Red == Max) {
        Hue = 40 * (C.Green - C.Blue);
        if (Hue < 0) Hue += 240 * D;
    } else if (C.Green == Max) {
        Hue = 80 * D + 40 * (C.Blue - C.Red);
    } else {
        Hue = 160 * D + 40 * (C.Red - C.Green);
    }
    H = static_cast<std::uint8_t>(RoundRatio(Hue, D));
}

// The fast HSL-to-RGB transform from the first Graphics Gems volume. The hue
// byte is divided by 239 although SplitHsl scales by 240; colours round-trip
// with that slight hue shift, and hues 239..255 land in a seventh sextant
// that is painted like the first.
TColor MergeHsl(std::uint8_t H, std::uint8_t S, std::uint8_t L) {
    const double Hue = H / 239.0, Sat = S / 240.0, Light = L / 240.0;
    const double V = Light < 0.5 ? Light * (1 + Sat) : (Light + Sat) - Light * Sat;
    if (V <= 0) return Pack(0, 0, 0);

    const double M = Light + Light - V;
    const double SV = (V - M) / V;
    const double H6 = Hue * 6;
    const int Sextant = static_cast<int>(std::trunc(H6));
    const double Fract = H6 - Sextant;
    const double VSF = V * SV * Fract;
    const double Mid1 = M + VSF, Mid2 = V - VSF;

    double Red, Green, Blue;
    switch (Sextant) {
    case 1:
        Red = Mid2, Green = V, Blue = M;
        break;
    case 2:
        Red = M, Green = V, Blue = Mid1;
        break;
    case 3:
        Red = M, Green = Mid2, Blue = V;
        break;
    case 4:
        Red = Mid1, Green = M, Blue = V;
        break;
    case 5:
        Red = V, Green = M, Blue = Mid2;
        break;
    default:
        Red = V, Green = Mid1, Blue = M;
        break;
    }
    return Pack(ChannelByte(Red), ChannelByte(Green), ChannelByte(Blue));
}

TColor ShadeColor(TColor Color, std::uint8_t Percent) {
    std::uint8_t H, S, L;
    SplitHsl(Color, H, S, L);
    // L - L * Percent / 100, truncated, in integers: floating point would land
    // just below whole numbers such as 25 - 25 * 0.56 and lose a step.
    const std::int64_t Shaded = Percent >= 100 ? 0 : L * (100 - Percent) / 100;
    return MergeHsl(H, S, static_cast<std::uint8_t>(Shaded));
}

TColor TintToWhite(TColor Color, std::int32_t Percent) {
    if (Percent <= 0) return Color;
    const std::int64_t Clamped = std::min(Percent, 100);
    const Rgb C = Channels(Color);
    const auto Tint = [Clamped](std::int64_t Channel) {
        return Channel + RoundRatio((255 - Channel) * Clamped, 100);
    };
    return Pack(Tint(C.Red), Tint(C.Green), Tint(C.Blue));
}

TColor DimColor(TColor Color, std::int32_t Amount) {
    const Rgb C = Channels(Color);
    return Pack(ClampToByte(C.Red - Amount), ClampToByte(C.Green - Amount + 2),
                ClampToByte(C.Blue - Amount));
}

TColor MixColors(TColor Color1, TColor Color2, std::uint8_t Weight) {
    // The weight is deliberately single precision; 1 - w is taken from that value.
    const float W = Weight / 255.0f;
    const double WeightOf1 = W, WeightOf2 = 1.0 - static_cast<double>(W);
    const Rgb A = Channels(Color1), B = Channels(Color2);
    const auto Mix = [&](std::int64_t C1, std::int64_t C2) {
        return RoundHalfEven(C1 * WeightOf1 + WeightOf2 * C2);
    };
    return Pack(Mix(A.Red, B.Red), Mix(A.Green, B.Green), Mix(A.Blue, B.Blue));
}

void TintGraphic(TGraphic* Graphic, TColor Color, std::uint8_t Weight) {
    auto* Bitmap = dynamic_cast<TBitmap*>(Graphic);
    if (!Bitmap) return;
    TCanvas* Canvas = Bitmap->Canvas();
    // Runs of equal source pixels cost one blend.
    TColor LastSource = -1, LastResult = -1;
    for (int y = 0; y < Bitmap->Height(); ++y) {
        for (int x = 0; x < Bitmap->Width(); ++x) {
            const TColor Pixel = Canvas->Pixels(x, y);
            if (Pixel != LastSource) {
                LastResult = MixColors(Color, Pixel, Weight);
                LastSource = Pixel;
            }
            Canvas->SetPixels(x, y, LastResult);
        }
    }
}

void PaintGradientBand(TCanvas* Canvas, const TRect& Rect, TColor Color, std::int32_t Amount,
                       bool FromBottom, bool FromMiddle) {
    if (Rect.Bottom == Rect.Top) return;
    const std::int64_t Rows = std::int64_t{Rect.Bottom} - Rect.Top;
    const double Step = std::max(Amount / static_cast<double>(Rows), 0.01);

    int y = Rect.Top, Dy = 1;
    const int Middle = static_cast<int>(Rect.Top + (Rows + 1) / 2);
    if (FromBottom) y = Rect.Bottom - 1, Dy = -1;
    if (FromMiddle) y = Middle, Dy = 1;

    TBrush* Brush = Canvas->Brush();
    Brush->SetStyle(bsSolid);
    double Percent = 0;
    for (std::int64_t Row = 0; Row < Rows; ++Row) {
        // TintToWhite counts anything above 100 as 100; capping first keeps the cast in range.
        Brush->SetColor(TintToWhite(Color, static_cast<std::int32_t>(std::min(Percent, 100.0))));
        Canvas->FillRect(TRect{Rect.Left, y, Rect.Right, y + 1});
        y += Dy;
        Percent += Step;
        // The rows above the middle go on lightening where the lower half stopped.
        if (FromMiddle && Dy > 0 && y >= Rect.Bottom) y = Middle - 1, Dy = -1;
    }
    Brush->SetStyle(bsClear);
}

void DrawLineOrBar(TCanvas* Canvas, int X1, int Y1, int X2, int Y2, TColor Color) {
    if (X1 != X2 && Y1 != Y2) {
        Canvas->Pen()->SetColor(Color);
        Canvas->MoveTo(X1, Y1);
        Canvas->LineTo(X2, Y2);
        return;
    }
    // The edges go to the fill as they are, unsorted: (10, 3) to (0, 3) fills nothing.
    if (X2 == X1) ++X2;
    if (Y2 == Y1) ++Y2;
    TBrush* Brush = Canvas->Brush();
    Brush->SetStyle(bsSolid);
    Brush->SetColor(Color);
    Canvas->FillRect(TRect{X1, Y1, X2, Y2});
    Brush->SetStyle(bsClear);
}

TColor PixelOfGraphic(const TGraphic* Graphic, int X, int Y) {
    if (!Graphic || Graphic->Empty()) return 0;
    // Rendering into a bitmap reads every picture kind the same way, a JPEG included. A
    // bitmap is copied whole, its transparent colour included; any other picture renders
    // only the pixel asked for: drawn at its own size, shifted so that (X, Y) lands on the
    // one pixel there is.
    TBitmap Rendered;
    if (dynamic_cast<const TBitmap*>(Graphic)) {
        Rendered.Assign(Graphic);
        return Rendered.Canvas()->Pixels(X, Y);
    }
    const int width = Graphic->Width();
    const int height = Graphic->Height();
    Rendered.SetSize(1, 1);
    if (X < 0 || Y < 0 || X >= width || Y >= height) return Rendered.Canvas()->Pixels(X, Y);
    Graphic->Draw(Rendered.Canvas(), Rect(-X, -Y, width - X, height - Y));
    return Rendered.Canvas()->Pixels(0, 0);
}

namespace {

// Releases one load of a library on every way out.
class LibraryLoad {
public:
    explicit LibraryLoad(const char* Name) : FModule(LoadLibrary(Name)) {}
    ~LibraryLoad() {
        if (FModule) FreeLibrary(FModule);
    }
    LibraryLoad(const LibraryLoad&) = delete;
    LibraryLoad& operator=(const LibraryLoad&) = delete;

    HMODULE Module() const { return FModule; }

private:
    HMODULE FModule;
};

using SetLayeredWindowAttributesProc = BOOL (*)(HWND, COLORREF, BYTE, DWORD);

unsigned AlignmentFormat(TAlignment Alignment) {
    switch (Alignment) {
    case taRightJustify:
        return DT_RIGHT;
    case taCenter:
        return DT_CENTER;
    default:
        return DT_LEFT;
    }
}

} // namespace

void ApplyWindowTransparency(HWND Handle, std::int32_t Percent, TColor KeyColor) {
    if (Win32Platform != VER_PLATFORM_WIN32_NT || Win32MajorVersion < 5) return;
    const LibraryLoad User32("USER32.DLL");
    if (!User32.Module()) return;
    // The layered style replaces every other extended style bit.
    SetWindowLong(Handle, GWL_EXSTYLE, WS_EX_LAYERED);
    const auto SetLayered = reinterpret_cast<SetLayeredWindowAttributesProc>(
        GetProcAddress(User32.Module(), "SetLayeredWindowAttributes"));
    if (!SetLayered) return;
    // Percents outside 0..100 keep the low byte of the alpha, as a byte parameter would.
    const auto Alpha = static_cast<BYTE>((100 - std::int64_t{Percent}) * 255 / 100);
    if (KeyColor == clNone)
        SetLayered(Handle, 0, Alpha, LWA_ALPHA);
    else
        // With a key colour only the key is flagged; the alpha goes along unused.
        SetLayered(Handle, static_cast<COLORREF>(ColorToRGB(KeyColor)), Alpha, LWA_COLORKEY);
}

void PaintEmbossedCaption(TLabel* Label, std::int32_t Mode, TAlignment Alignment) {
    TControlCanvas Canvas(Label);
    Canvas.SetFont(*Label->Font());
    Canvas.Brush()->SetStyle(bsClear);

    // The text box is centred on the height of a capital W.
    TRect R = Label->ClientRect();
    const int TextHeight = Canvas.TextHeight("W");
    R.Top = (R.Top + R.Bottom - TextHeight) / 2;
    R.Bottom = R.Top + TextHeight;

    const unsigned Format =
        Label->DrawTextBiDiModeFlags(AlignmentFormat(Alignment) | DT_EXPANDTABS | DT_VCENTER);
    const std::string Text = Label->Caption();
    const auto DrawPass = [&](TRect Box, TColor Color) {
        Canvas.Font()->SetColor(Color);
        DrawTextEx(Canvas.Handle(), Text, static_cast<int>(Text.size()), &Box, Format, nullptr);
    };

    if (Mode == 1) {
        DrawPass(TRect{R.Left + 1, R.Top + 1, R.Right + 1, R.Bottom}, clGray);
    } else {
        // Each halo pass darkens what lies under its own top-left corner just then.
        const struct {
            TRect Box;
            std::int32_t Amount;
        } Halo[] = {{{R.Left + 1, R.Top, R.Right, R.Bottom}, 50},
                    {{R.Left + 1, R.Top + 2, R.Right + 1, R.Bottom}, 50},
                    {{R.Left, R.Top + 1, R.Right, R.Bottom}, 60},
                    {{R.Left + 1, R.Top + 1, R.Right + 1, R.Bottom}, 80}};
        for (const auto& Pass : Halo)
            DrawPass(Pass.Box, DimColor(Canvas.Pixels(Pass.Box.Left, Pass.Box.Top), Pass.Amount));
    }
    DrawPass(R, Label->Font()->Color());
}
