// The main window as it shows, pixel for pixel: at start, after Find, and at the longest
// answer with a pinned and a waiting slot. The pictures hold the places, sizes, colours and
// fonts of the window's controls; the other tests check what the controls do.

#include "tests/app/MainWindowFixture.h"
#include "tests/frame/GoldenPicture.h"
#include "tests/support/RowNames.h"

#include <string>
#include <vector>

namespace {

struct TPictureCase {
    const char* Name;
    // Typed (letters) before the keys are pressed.
    std::string Letters;
    std::vector<std::string> Keys;
};

using TestSupport::PrintTo;

class MainWindowPictureTest : public MainWindowTest,
                              public testing::WithParamInterface<TPictureCase> {};

// Keys only: the pointer stays on the length handle, where the window put it, so no
// button shows the pointer over it.
TEST_P(MainWindowPictureTest, LooksAsItsGoldenPicture) {
    TMain* form = Start();
    Type(GetParam().Letters);
    for (const std::string& key : GetParam().Keys)
        PlatformTest::PressKey(form, key);
    PlatformTest::ProcessMessages();

    TBitmap rendered;
    PlatformTest::RenderForm(form, &rendered);
    const std::string name = std::string("main_window_") + GetParam().Name + ".png";
    const TPictureDifference difference =
        CompareWithGolden(rendered, std::string(WORDKITE_SOURCE_DIR) + "/tests/app/golden/" + name,
                          std::string(WORDKITE_TEST_OUTPUT_DIR) + "/" + name);
    EXPECT_TRUE(difference.Same()) << difference.Reason;
}

INSTANTIATE_TEST_SUITE_P(
    Table, MainWindowPictureTest,
    testing::Values(TPictureCase{"atStart", "", {}},
                    TPictureCase{"afterFind", "trainspotxel", {"Return"}},
                    // Twelve slots, A pinned in the second, the fifth waiting for a letter.
                    TPictureCase{"pinnedSlot",
                                 "trainspotxel",
                                 {"Right", "Right", "Right", "Right", "ctrl+2", "a", "ctrl+5"}}),
    TestSupport::RowName());

} // namespace
