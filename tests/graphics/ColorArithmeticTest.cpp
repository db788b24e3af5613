/*
 * Checks the colour functions, which convert to and from hue, saturation and lightness, shade,
 * tint, dim and mix, against a table of exact results and against general rules. Each table row
 * holds a deferred call and the colour it must give, and one parameterised test runs them all,
 * comparing the texts made by Describe. The tests after the table cover what single rows cannot:
 * system colours are resolved first, results carry no top byte, and split values stay on the 0 to
 * 240 scale.
 */
#include "graphics/GraphTools.h"
#include "tests/support/RowNames.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Every row yields one colour value; split results are packed the same way, H in the
// red byte, S in green and L in blue, so that one table holds every case.
struct ColorCase {
    std::string Name;
    // Stored as a function so that the tested code runs inside the test of its own row, not while
    // the table is being built.
    std::function<TColor()> Call;
    // Worked out when the table is built, including the rows that call ColorToRGB, so the system
    // colours must not change between that moment and the test.
    TColor Expected;
};

using TestSupport::PrintTo;

// The hexadecimal part shows all 32 bits, so comparing two texts is as strict as comparing the
// values, and a failure shows the channels too. An unresolved system colour therefore differs from
// its RGB value.
std::string Describe(TColor Value) {
    char Text[64];
    std::snprintf(Text, sizeof Text, "$%08X (%d, %d, %d)", static_cast<unsigned>(Value),
                  GetRValue(Value), GetGValue(Value), GetBValue(Value));
    return Text;
}

TColor Split(std::uint8_t R, std::uint8_t G, std::uint8_t B) {
    std::uint8_t H = 0, S = 0, L = 0;
    SplitHsl(RGB(R, G, B), H, S, L);
    return RGB(H, S, L);
}

TColor Hsl(std::uint8_t H, std::uint8_t S, std::uint8_t L) {
    return RGB(H, S, L);
}

// Split example: (192, 128, 64) has lightness 256 / 510 * 240 = 120.5, stored as 120; saturation
// 128 / 254 * 240 = 120.9, stored as 121; and hue 30 degrees, which is 20 on the 240 scale. The
// merge rows fit a hue divided by 239, not 240: hue 80 gives 80 / 239 * 6 = 2.008 sextants, and
// the .008 leaves 2 in blue. Hue 239 is thus exactly 6 sextants, red again, and 240 lies slightly
// beyond it.
const std::vector<ColorCase>& Cases() {
    // Shading goes through the split and merge steps, so even an amount of 0 can shift a colour:
    // pure green comes back as (0, 255, 2). Dimming subtracts from each channel but leaves green 2
    // higher, so 128 less 50 gives 78, 80, 78. Mixing weighs the first colour out of 255: weight
    // 100 of blue over white gives red 255 * 155 / 255 = 155. The lowest 32-bit amount is listed
    // because subtracting it from a channel does not fit in 32 bits.
    static const std::vector<ColorCase> Table = {
        {"SplitRed", [] { return Split(255, 0, 0); }, Hsl(0, 240, 120)},
        {"SplitGreen", [] { return Split(0, 255, 0); }, Hsl(80, 240, 120)},
        {"SplitBlue", [] { return Split(0, 0, 255); }, Hsl(160, 240, 120)},
        {"SplitRedWithTraceOfBlueGivesHue240", [] { return Split(255, 0, 1); }, Hsl(240, 240, 120)},
        {"SplitWhite", [] { return Split(255, 255, 255); }, Hsl(0, 0, 240)},
        {"SplitBlack", [] { return Split(0, 0, 0); }, Hsl(0, 0, 0)},
        {"SplitGrey128", [] { return Split(128, 128, 128); }, Hsl(0, 0, 120)},
        {"SplitGrey198", [] { return Split(198, 198, 198); }, Hsl(0, 0, 186)},
        {"SplitOrange", [] { return Split(192, 128, 64); }, Hsl(20, 121, 120)},
        // Exact halves go to the even neighbour: hue 139.5 and saturation 7.5.
        {"SplitHueHalfToEven", [] { return Split(0, 41, 80); }, Hsl(140, 240, 38)},
        {"SplitSaturationHalfToEven", [] { return Split(33, 33, 31); }, Hsl(40, 8, 30)},

        {"MergeRed", [] { return MergeHsl(0, 240, 120); }, RGB(255, 0, 0)},
        {"MergeGreenKeepsTraceOfBlue", [] { return MergeHsl(80, 240, 120); }, RGB(0, 255, 2)},
        {"MergeBlue", [] { return MergeHsl(160, 240, 120); }, RGB(4, 0, 255)},
        {"MergeHue239IsSextant6", [] { return MergeHsl(239, 240, 120); }, RGB(255, 0, 0)},
        {"MergeHue240", [] { return MergeHsl(240, 240, 120); }, RGB(255, 6, 0)},
        {"MergeHalfRoundsToEven", [] { return MergeHsl(0, 240, 60); }, RGB(128, 0, 0)},
        {"MergeWhite", [] { return MergeHsl(0, 0, 240); }, RGB(255, 255, 255)},
        {"MergeBlack", [] { return MergeHsl(0, 0, 0); }, RGB(0, 0, 0)},
        {"MergeSaturationAboveScaleKeepsLowBytes", [] { return MergeHsl(0, 255, 120); },
         RGB(255, 248, 248)},

        {"ShadeRedHalf", [] { return ShadeColor(RGB(255, 0, 0), 50); }, RGB(128, 0, 0)},
        {"ShadeRedFull", [] { return ShadeColor(RGB(255, 0, 0), 100); }, RGB(0, 0, 0)},
        {"ShadeRedBeyondFull", [] { return ShadeColor(RGB(255, 0, 0), 200); }, RGB(0, 0, 0)},
        {"ShadeGreenNoneShiftsHue", [] { return ShadeColor(RGB(0, 255, 0), 0); }, RGB(0, 255, 2)},
        {"ShadeWhite10", [] { return ShadeColor(RGB(255, 255, 255), 10); }, RGB(230, 230, 230)},
        {"ShadeGrey20", [] { return ShadeColor(RGB(198, 198, 198), 20); }, RGB(157, 157, 157)},

        {"TintBlackHalf", [] { return TintToWhite(RGB(0, 0, 0), 50); }, RGB(128, 128, 128)},
        {"TintGreyHalf", [] { return TintToWhite(RGB(128, 128, 128), 50); }, RGB(192, 192, 192)},
        {"TintBlackOnePercent", [] { return TintToWhite(RGB(0, 0, 0), 1); }, RGB(3, 3, 3)},
        {"TintAbove100IsWhite", [] { return TintToWhite(RGB(86, 52, 18), 150); },
         RGB(255, 255, 255)},
        {"TintZeroKeepsSystemColour", [] { return TintToWhite(clBtnFace, 0); }, clBtnFace},
        {"TintNegativeKeepsSystemColour", [] { return TintToWhite(clBtnFace, -5); }, clBtnFace},

        {"DimGrey", [] { return DimColor(RGB(128, 128, 128), 50); }, RGB(78, 80, 78)},
        {"DimBlackByNothingAddsGreen", [] { return DimColor(RGB(0, 0, 0), 0); }, RGB(0, 2, 0)},
        {"DimClampsAtBlack", [] { return DimColor(RGB(10, 10, 10), 50); }, RGB(0, 0, 0)},
        {"DimNegativeClampsAtWhite", [] { return DimColor(RGB(255, 255, 255), -10); },
         RGB(255, 255, 255)},
        {"DimByLowestAmount",
         [] { return DimColor(RGB(1, 2, 3), std::numeric_limits<std::int32_t>::min()); },
         RGB(255, 255, 255)},

        {"MixBlueWithWhite", [] { return MixColors(RGB(0, 0, 255), RGB(255, 255, 255), 100); },
         RGB(155, 155, 255)},
        {"MixBlueWithBlack", [] { return MixColors(RGB(0, 0, 255), RGB(0, 0, 0), 100); },
         RGB(0, 0, 100)},
        {"MixRedWithGreen", [] { return MixColors(RGB(255, 0, 0), RGB(0, 255, 0), 128); },
         RGB(128, 127, 0)},
        {"MixFullWeightIsFirstResolved", [] { return MixColors(clBtnFace, clYellow, 255); },
         ColorToRGB(clBtnFace)},
        {"MixNoWeightIsSecondResolved", [] { return MixColors(clYellow, clHighlight, 0); },
         ColorToRGB(clHighlight)},
    };
    return Table;
}

class ColorArithmetic : public testing::TestWithParam<ColorCase> {};

TEST_P(ColorArithmetic, GivesExpectedColour) {
    const ColorCase& Case = GetParam();
    EXPECT_EQ(Describe(Case.Call()), Describe(Case.Expected));
}

INSTANTIATE_TEST_SUITE_P(Table, ColorArithmetic, testing::ValuesIn(Cases()),
                         TestSupport::RowName());

// Channels are read after resolving: a system colour and its RGB value give the same
// result, and the top byte of a non-negative input never reaches the result.
TEST(ColorArithmeticInputs, SystemColoursAreResolvedAndTopByteIgnored) {
    const TColor System = clHighlight;
    const TColor Resolved = ColorToRGB(System);
    // If the system colour equalled its resolved value, the comparisons below would prove nothing
    // about resolving.
    ASSERT_NE(System, Resolved);
    // The added byte keeps the value non-negative, so it still counts as a plain colour and not as
    // a system colour.
    const TColor WithTopByte = Resolved | 0x05000000;

    for (const TColor Input : {System, WithTopByte}) {
        SCOPED_TRACE(Describe(Input));
        std::uint8_t H1, S1, L1, H2, S2, L2;
        SplitHsl(Input, H1, S1, L1);
        SplitHsl(Resolved, H2, S2, L2);
        EXPECT_EQ(RGB(H1, S1, L1), RGB(H2, S2, L2));
        EXPECT_EQ(ShadeColor(Input, 30), ShadeColor(Resolved, 30));
        // The amount must be above 0 here, because a tint of 0 returns a system colour unresolved.
        EXPECT_EQ(TintToWhite(Input, 30), TintToWhite(Resolved, 30));
        EXPECT_EQ(DimColor(Input, 30), DimColor(Resolved, 30));
        EXPECT_EQ(MixColors(Input, clBlack, 77), MixColors(Resolved, clBlack, 77));
        EXPECT_EQ(MixColors(clBlack, Input, 77), MixColors(clBlack, Resolved, 77));
    }
}

TEST(ColorArithmeticInputs, ResultsHaveZeroTopByte) {
    const TColor Inputs[] = {clBtnFace, static_cast<TColor>(0x7FFFFFFF), clNone, RGB(1, 2, 3)};
    for (const TColor Input : Inputs) {
        SCOPED_TRACE(Describe(Input));
        EXPECT_EQ(ShadeColor(Input, 10) >> 24, 0);
        EXPECT_EQ(TintToWhite(Input, 10) >> 24, 0);
        // An amount of -300 pushes each channel past 255, so without clamping a carry could reach
        // the top byte.
        EXPECT_EQ(DimColor(Input, -300) >> 24, 0);
        EXPECT_EQ(MixColors(Input, Input, 200) >> 24, 0);
    }
    // Saturation and lightness of 255, and the last two hues, 240 and 255, lie at or beyond the
    // end of the scale. Channels computed from them may leave the byte range and must still not
    // spill into the top byte.
    for (int H = 0; H < 256; H += 15)
        EXPECT_EQ(MergeHsl(static_cast<std::uint8_t>(H), 255, 255) >> 24, 0) << "H " << H;
}

// Splitting never leaves the 0..240 scale, whatever the colour.
TEST(ColorArithmeticInputs, SplitStaysOnScale) {
    // Steps of 3 hit both 0 and 255, so black, white and the pure colours are among the 86 * 86 *
    // 86 samples. Only the upper limit needs a check, as the values are unsigned.
    for (int R = 0; R < 256; R += 3)
        for (int G = 0; G < 256; G += 3)
            for (int B = 0; B < 256; B += 3) {
                std::uint8_t H, S, L;
                SplitHsl(RGB(R, G, B), H, S, L);
                ASSERT_LE(H, 240) << R << " " << G << " " << B;
                ASSERT_LE(S, 240) << R << " " << G << " " << B;
                ASSERT_LE(L, 240) << R << " " << G << " " << B;
            }
}

} // namespace
