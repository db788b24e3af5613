// Placing controls: alignment inside bevels, anchors, inheritance of colour and font,
// coordinates, z-order, ownership against parenthood, and finding controls under a point.

#include "ControlsFixture.h"

#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/Panel.h"

namespace {

using Layout = ControlsTest;

// Each bevel takes one pixel on each side. The area has none, so back spans its full 587. Both
// back and box have an outer and an inner one, so their children start at 2, 2 and lose 4 in all:
// 587 - 4 = 583 across, 55 - 4 = 51 down.
TEST_F(Layout, AlignedChildrenFillTheAreaInsideTheBevels) {
    auto form = MakeForm(600, 420);
    auto* area = new TPanel(form.get());
    area->SetParent(form.get());
    area->SetBevelOuter(bvNone);
    area->SetBounds(7, 98, 587, 310);
    auto* back = new TPanel(form.get());
    back->SetParent(area);
    back->SetBevelInner(bvLowered);
    back->SetHeight(169);
    back->SetAlign(alTop);
    auto* box = new TPanel(form.get());
    box->SetParent(back);
    box->SetBevelInner(bvLowered);
    box->SetHeight(55);
    box->SetAlign(alTop);
    auto* split = new TPanel(form.get());
    split->SetParent(box);
    split->SetBevelOuter(bvNone);
    split->SetWidth(32);
    split->SetAlign(alLeft);
    auto* rest = new TPanel(form.get());
    rest->SetParent(area);
    // alClient takes what the alTop panel leaves: 310 - 169 = 141, and 400 - 169 = 231 after the
    // resize below.
    rest->SetAlign(alClient);

    EXPECT_EQ(back->BoundsRect(), Bounds(0, 0, 587, 169));
    EXPECT_EQ(box->BoundsRect(), Bounds(2, 2, 583, 55));
    EXPECT_EQ(split->BoundsRect(), Bounds(2, 2, 32, 51));
    EXPECT_EQ(rest->BoundsRect(), Bounds(0, 169, 587, 141));

    // Released from its alignment, a control keeps its place and can be moved.
    split->SetAlign(alNone);
    split->SetLeft(328);
    EXPECT_EQ(split->BoundsRect(), Bounds(328, 2, 32, 51));
    // Resizing the parent moves the aligned controls along.
    area->SetHeight(400);
    EXPECT_EQ(rest->BoundsRect(), Bounds(0, 169, 587, 231));
}

TEST_F(Layout, AnchorsFollowTheParentsNewSize) {
    struct Case {
        const char* name;
        TAnchors anchors;
        TRect expected;
    };
    // The form grows by 50 across and 30 down. A far edge anchored alone moves the control (10 +
    // 50 = 60, 10 + 30 = 40); two opposite edges stretch it (20 + 50 = 70, 20 + 30 = 50).
    const Case cases[] = {
        {"left top stays", {akLeft, akTop}, Bounds(10, 10, 20, 20)},
        {"right moves", {akTop, akRight}, Bounds(60, 10, 20, 20)},
        {"left and right stretch", {akLeft, akTop, akRight}, Bounds(10, 10, 70, 20)},
        {"all four stretch", {akLeft, akTop, akRight, akBottom}, Bounds(10, 10, 70, 50)},
        {"bottom moves", {akLeft, akBottom}, Bounds(10, 40, 20, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = MakeForm(100, 100);
        auto* child = new TPanel(form.get());
        child->SetParent(form.get());
        child->SetBounds(10, 10, 20, 20);
        child->SetAnchors(c.anchors);
        form->SetBounds(form->Left(), form->Top(), 150, 130);
        EXPECT_EQ(child->BoundsRect(), c.expected);
    }
}

TEST_F(Layout, ColourAndFontComeFromTheParentUntilSetOwn) {
    auto form = MakeForm(100, 100, clNavy);
    form->Font()->SetName("DejaVu Sans");
    auto* label = new TLabel(form.get());
    label->SetParent(form.get());
    EXPECT_EQ(label->Color(), clNavy);
    EXPECT_EQ(label->Font()->Name(), "DejaVu Sans");

    form->Font()->SetHeight(-20);
    EXPECT_EQ(label->Font()->Height(), -20);

    // Setting just the name cuts the label off from the parent's whole font: its height stays at
    // the -20 it last inherited while the form goes on to -30.
    label->Font()->SetName("Tahoma");
    EXPECT_FALSE(label->ParentFont());
    form->Font()->SetHeight(-30);
    EXPECT_EQ(label->Font()->Height(), -20);
    EXPECT_EQ(label->Font()->Name(), "Tahoma");

    label->SetColor(clWhite);
    EXPECT_FALSE(label->ParentColor());
    form->SetColor(clRed);
    EXPECT_EQ(label->Color(), clWhite);
}

TEST_F(Layout, ClientAndScreenCoordinatesAddEveryParentsOffset) {
    auto form = MakeForm(300, 200);
    auto* outer = new TPanel(form.get());
    outer->SetParent(form.get());
    outer->SetBounds(10, 20, 200, 150);
    auto* image = new TImage(form.get());
    image->SetParent(outer);
    image->SetBounds(5, 7, 30, 30);
    // MakeForm puts the form at 100, 80 on the screen, so the point is 116, 109; the next line
    // takes the same way back.
    EXPECT_EQ(image->ClientToScreen({1, 2}), (TPoint{100 + 10 + 5 + 1, 80 + 20 + 7 + 2}));
    EXPECT_EQ(image->ScreenToClient({116, 109}), (TPoint{1, 2}));
    EXPECT_EQ(image->FormRect(), Bounds(15, 27, 30, 30));
    EXPECT_EQ(GetParentForm(image), form.get());
}

TEST_F(Layout, AParentFreesItsChildrenWhoeverOwnsThem) {
    auto form = MakeForm(100, 100);
    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    auto* label = new TLabel(form.get());
    label->SetName("Caption1");
    label->SetParent(panel);
    EXPECT_EQ(form->FindComponent("Caption1"), label);
    // The form owns both the panel and the label, while the label's parent is the panel. Freeing
    // the panel has to take both out of the form's list, or the form would later free them a
    // second time.
    panel->Free();
    EXPECT_EQ(form->FindComponent("Caption1"), nullptr);
    EXPECT_EQ(form->ComponentCount(), 0);
}

TEST_F(Layout, ControlAtPosPrefersWindowsThenTheTopmostGraphicControl) {
    auto form = MakeForm(200, 200);
    auto* lower = new TImage(form.get());
    lower->SetParent(form.get());
    lower->SetBounds(0, 0, 100, 100);
    auto* upper = new TImage(form.get());
    upper->SetParent(form.get());
    upper->SetBounds(50, 50, 100, 100);
    // Both images cover 60, 60 (one spans 0 to 99, the other 50 to 149), so the order among
    // siblings decides. The last in order is the topmost, and BringToFront moves lower to index 1
    // of two.
    EXPECT_EQ(form->ControlAtPos({60, 60}, false), upper);
    lower->BringToFront();
    EXPECT_EQ(form->ControlAtPos({60, 60}, false), lower);
    EXPECT_EQ(form->Controls(1), lower);
    lower->SendToBack();
    EXPECT_EQ(form->ControlAtPos({60, 60}, false), upper);
    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(55, 55, 10, 10);
    panel->SendToBack();
    // A window lies above every graphic sibling, whatever the order.
    EXPECT_EQ(form->ControlAtPos({60, 60}, false, true), panel);
    EXPECT_EQ(form->ControlAtPos({60, 60}, false, false), upper);
}

TEST_F(Layout, FindDragTargetFindsGraphicControlsAndRespectsVisibility) {
    auto form = MakeForm(200, 150);
    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(10, 10, 100, 100);
    auto* image = new TImage(form.get());
    image->SetParent(panel);
    image->SetBounds(10, 10, 30, 30);
    EXPECT_EQ(FindDragTarget({100 + 25, 80 + 25}, true), nullptr) << "no form is shown";
    form->Show();
    // The second number in each sum is the offset from the form's corner at 100, 80. The image
    // covers 20 to 49 there (the panel's 10 plus its own 10), so 25 hits it, 15 hits only the
    // panel, 150 only the form, and 250 lies past the form's width of 200.
    EXPECT_EQ(FindDragTarget({100 + 25, 80 + 25}, true), image);
    EXPECT_EQ(FindDragTarget({100 + 15, 80 + 15}, true), panel);
    EXPECT_EQ(FindDragTarget({100 + 150, 80 + 15}, true), form.get());
    EXPECT_EQ(FindDragTarget({100 + 250, 80 + 15}, true), nullptr);
    image->SetEnabled(false);
    EXPECT_EQ(FindDragTarget({100 + 25, 80 + 25}, true), image);
    // With false, a disabled control lets the point through to its parent. A hidden one is passed
    // over even with true, and a hidden panel takes its image along.
    EXPECT_EQ(FindDragTarget({100 + 25, 80 + 25}, false), panel);
    image->SetEnabled(true);
    image->Hide();
    EXPECT_EQ(FindDragTarget({100 + 25, 80 + 25}, true), panel);
    image->Show();
    panel->Hide();
    EXPECT_EQ(FindDragTarget({100 + 25, 80 + 25}, true), form.get());
}

TEST_F(Layout, AutoSizedControlsTakeTheSizeOfWhatTheyShow) {
    auto form = MakeForm(200, 150);
    auto* image = new TImage(form.get());
    image->SetParent(form.get());
    EXPECT_EQ(image->Width(), 105);
    EXPECT_EQ(image->Height(), 105);
    image->SetAutoSize(true);
    TBitmap picture(37, 41);
    // AutoSize is on before the picture arrives, so it is this call that brings the image from 105
    // by 105 to 37 by 41.
    image->Picture()->SetGraphic(&picture);
    EXPECT_EQ(image->BoundsRect(), Bounds(0, 0, 37, 41));

    auto* label = new TLabel(form.get());
    label->SetParent(form.get());
    label->SetCaption("Wide enough text");
    const int wide = label->Width();
    label->SetCaption("W");
    EXPECT_LT(label->Width(), wide);
    EXPECT_GT(label->Height(), 5);

    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    // Without a bevel nothing is added around the child, so the panel ends up exactly its size.
    // The child's height of 51 wins over the panel's former 60, although alLeft normally fits a
    // child to its parent's height.
    panel->SetBevelOuter(bvNone);
    panel->SetBounds(0, 0, 80, 60);
    panel->SetAutoSize(true);
    auto* inner = new TImage(form.get());
    inner->SetParent(panel);
    inner->SetBounds(0, 0, 32, 51);
    inner->SetAlign(alLeft);
    EXPECT_EQ(panel->Width(), 32);
    EXPECT_EQ(panel->Height(), 51);
}

// A label sizes itself when it is placed, in the font it then shows; made and not yet
// placed, or made and told not to size itself, it keeps the size it was made with.
TEST_F(Layout, ANewLabelSizesItselfWhenPlacedInTheFontItShows) {
    auto form = MakeForm(300, 200);
    auto* measured = new TLabel(form.get());
    measured->SetParent(form.get());
    measured->SetCaption("x");
    // The caption goes to "x" and back so that the label measures the empty text anew in the
    // form's font, which gives a size to compare the untouched label with.
    measured->SetCaption("");
    const TRect spaceInFormFont = measured->BoundsRect();

    auto* label = new TLabel(form.get());
    EXPECT_EQ(label->BoundsRect(), Bounds(0, 0, 65, 17));
    label->SetParent(form.get());
    EXPECT_EQ(label->BoundsRect(), spaceInFormFont);

    form->Font()->SetHeight(-30);
    auto* large = new TLabel(form.get());
    large->SetParent(form.get());
    EXPECT_GT(large->Height(), spaceInFormFont.Height());
    // One label was placed before the form's font grew and the other after; equal heights show
    // that a placed label measures itself again when its inherited font changes.
    EXPECT_EQ(large->Height(), label->Height());

    auto* fixed = new TLabel(form.get());
    fixed->SetAutoSize(false);
    fixed->SetParent(form.get());
    EXPECT_EQ(fixed->BoundsRect(), Bounds(0, 0, 65, 17));
}

} // namespace
