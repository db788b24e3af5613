/*
 * Checks regions as sets of pixels, through the Win32-style functions as well as the methods of
 * TRegion. Regions from the create functions sit in a smart pointer that hands them to
 * DeleteObject, so a test that ends early still frees them. The cases go from single shapes to
 * combining, refused arguments, the split into rectangles and moving. Right and bottom are
 * exclusive throughout, and a round rectangle stops one pixel earlier still, so its calls pass
 * sizes one larger than the area meant.
 */
#include "platform/graphics/Region.h"
#include "platform/graphics/QtBridge.h"
#include "tests/support/RowNames.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct RegionDeleter {
    void operator()(TRegion* r) const { DeleteObject(r); }
};
using Region = std::unique_ptr<TRegion, RegionDeleter>;

} // namespace

TEST(RegionTest, RectRegionHoldsRightAndBottomExclusive) {
    // Holds columns 2 to 4 and rows 3 to 5, so (4, 5) is the last pixel inside, while the box
    // still reports 5 and 6.
    Region r(CreateRectRgn(2, 3, 5, 6));
    EXPECT_TRUE(PtInRegion(r.get(), 2, 3));
    EXPECT_TRUE(PtInRegion(r.get(), 4, 5));
    EXPECT_FALSE(PtInRegion(r.get(), 5, 5));
    EXPECT_FALSE(PtInRegion(r.get(), 4, 6));
    TRect box;
    EXPECT_EQ(GetRgnBox(r.get(), &box), SIMPLEREGION);
    EXPECT_EQ(box, Rect(2, 3, 5, 6));
}

// An 11 x 11 round rectangle: the corners are cut along an 11 x 11 ellipse, the edge
// middles are kept, and the region stops one pixel short of right and bottom.
TEST(RegionTest, CornersOfAnElevenByElevenRoundRectangle) {
    Region r(CreateRoundRectRgn(0, 0, 12, 12, 11, 11));
    struct Probe {
        int X, Y;
        bool Inside;
    };
    // Row 0 keeps columns 3 to 7, five pixels around the middle column 5, and column 0 keeps the
    // same rows. The probes at 8 and 9 are the mirror images of those at 2 and 1.
    const Probe probes[] = {
        {0, 0, false},  {1, 1, false},  {2, 0, false}, {0, 2, false}, {3, 0, true},
        {0, 3, true},   {1, 2, true},   {2, 1, true},  {1, 1, false}, {5, 0, true},
        {0, 5, true},   {10, 0, false}, {7, 0, true},  {8, 0, false}, {10, 10, false},
        {0, 10, false}, {0, 2, false},  {10, 5, true}, {5, 10, true}, {11, 5, false},
        {5, 11, false}, {9, 9, false},  {8, 9, true},  {9, 8, true},  {2, 2, true},
        {8, 8, true},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(PtInRegion(r.get(), p.X, p.Y), p.Inside) << p.X << "," << p.Y;
    // Mirror symmetry in both directions.
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 11; ++x) {
            // Columns run from 0 to 10, so 10 - x swaps 0 with 10 and leaves 5 in place.
            EXPECT_EQ(r->Contains(x, y), r->Contains(10 - x, y)) << x << "," << y;
            EXPECT_EQ(r->Contains(x, y), r->Contains(x, 10 - y)) << x << "," << y;
        }
}

TEST(RegionTest, TopRoundRegionOfAFormIsSquareAtTheBottom) {
    // The window of a 599 x 502 form: round top corners joined with a rectangle from row 4.
    Region round(CreateRoundRectRgn(0, 0, 600, 502, 11, 11));
    // The round part covers columns 0 to 598 but ends at row 500. The rectangle fills the lower
    // corners and adds row 501, which makes the box 599 x 502.
    Region rect(CreateRectRgn(0, 4, 599, 502));
    // The destination is also the first source, so this covers combining a region in place.
    EXPECT_EQ(CombineRgn(round.get(), round.get(), rect.get(), RGN_OR), COMPLEXREGION);
    TRect box;
    GetRgnBox(round.get(), &box);
    EXPECT_EQ(box, Rect(0, 0, 599, 502));
    EXPECT_FALSE(round->Contains(0, 0));
    EXPECT_FALSE(round->Contains(598, 0));
    EXPECT_TRUE(round->Contains(300, 0));
    EXPECT_TRUE(round->Contains(0, 4));
    EXPECT_TRUE(round->Contains(598, 4));
    EXPECT_TRUE(round->Contains(0, 501));
    EXPECT_TRUE(round->Contains(598, 501));
    EXPECT_FALSE(round->Contains(599, 501));
    EXPECT_FALSE(round->Contains(0, 502));
}

// InA, InBoth and InB are the answers expected for a pixel of the first region alone, of the
// overlap and of the second region alone.
struct CombineCase {
    const char* Name;
    int Mode;
    bool InA, InBoth, InB;
};

using TestSupport::PrintTo;

class RegionCombineTest : public ::testing::TestWithParam<CombineCase> {};

TEST_P(RegionCombineTest, CombinesPixelSets) {
    const CombineCase& c = GetParam();
    Region a(CreateRectRgn(0, 0, 4, 2)); // overlaps b in columns 2..3
    Region b(CreateRectRgn(2, 0, 6, 2));
    // Starts empty, so whatever it holds afterwards comes from the combination.
    Region dest(CreateRectRgn(0, 0, 0, 0));
    CombineRgn(dest.get(), a.get(), b.get(), c.Mode);
    EXPECT_EQ(dest->Contains(0, 0), c.InA);
    EXPECT_EQ(dest->Contains(3, 1), c.InBoth);
    EXPECT_EQ(dest->Contains(5, 1), c.InB);
}

// Copy takes the first region whole and ignores the second, so the shared pixel stays in and the
// one of b alone does not.
INSTANTIATE_TEST_SUITE_P(Modes, RegionCombineTest,
                         ::testing::Values(CombineCase{"And", RGN_AND, false, true, false},
                                           CombineCase{"Or", RGN_OR, true, true, true},
                                           CombineCase{"Xor", RGN_XOR, true, false, true},
                                           CombineCase{"Diff", RGN_DIFF, true, false, false},
                                           CombineCase{"Copy", RGN_COPY, true, true, false}),
                         TestSupport::RowName());

TEST(RegionTest, BadArgumentsAreRefused) {
    Region a(CreateRectRgn(0, 0, 2, 2));
    EXPECT_EQ(CombineRgn(nullptr, a.get(), a.get(), RGN_OR), RGN_ERROR);
    EXPECT_EQ(CombineRgn(a.get(), a.get(), nullptr, RGN_OR), RGN_ERROR);
    EXPECT_EQ(CombineRgn(a.get(), a.get(), a.get(), 99), RGN_ERROR);
    EXPECT_FALSE(PtInRegion(nullptr, 0, 0));
    EXPECT_FALSE(DeleteObject(nullptr));
    EXPECT_EQ(GetRgnBox(nullptr, nullptr), RGN_ERROR);
    // Left equals right, so the region has no pixels despite its height of 6. That is reported as
    // an empty region and not as an error, and the null box is accepted.
    Region empty(CreateRectRgn(3, 3, 3, 9));
    EXPECT_EQ(GetRgnBox(empty.get(), nullptr), NULLREGION);
}

TEST(RegionTest, RectsMergeEqualRowsAndMatchTheQtRegion) {
    Region r(CreateRoundRectRgn(0, 0, 41, 31, 11, 11));
    // Neighbouring rows with the same span must come back as one rectangle: 5 + 5 + 1 makes 11,
    // well below one for each of the 30 rows.
    const auto rects = r->Rects();
    EXPECT_LT(rects.size(), 14u); // 5 corner rows at each end, one band between
    const QRegion q = ToQRegion(*r);
    // Starts one pixel outside the shape and ends beyond it, so a border shifted by one would
    // show.
    for (int y = -1; y < 32; ++y)
        for (int x = -1; x < 42; ++x)
            EXPECT_EQ(q.contains(QPoint(x, y)), r->Contains(x, y)) << x << "," << y;
}

TEST(RegionTest, OffsetMovesEveryPixel) {
    TRegion r = TRegion::FromRect(Rect(0, 0, 2, 2));
    r.Offset(5, 7);
    // Both corners move by (5, 7), and the pixel (6, 8) probed next was (1, 1) before.
    EXPECT_EQ(r.Bounds(), Rect(5, 7, 7, 9));
    EXPECT_TRUE(r.Contains(6, 8));
    EXPECT_FALSE(r.Contains(1, 1));
}
