// What assistive technology sees of a form's painted controls: which controls its window
// lists, their roles, names, places and values, and the actions that click or step them.

#include "ControlsFixture.h"
#include "tests/support/RowNames.h"

#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/Panel.h"
#include "platform/controls/SpeedButton.h"
#include "platform/host/Announcer.h"
#include "platform/host/FormHost.h"
#include "platform/host/ListView.h"

#include <cctype>
#include <string>
#include <vector>

namespace {

using PlatformTest::TAccessibleChild;

// Receives the controls' events: it counts clicks and keeps the requested values in the order they
// arrive.
class TCounter : public TObject {
public:
    void Clicked(TObject*) { ++Clicks; }
    void Asked(TObject*, int value) { Values.push_back(value); }
    int Clicks = 0;
    std::vector<int> Values;
};

// Builds one form whose controls each stand for one case: named by hint, by caption or by an
// explicit name, without a role, hidden, or native. Tests look the controls up by those names, so
// a changed hint or caption here must be followed there.
class Accessibility : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        Form = MakeForm(300, 200);
        Panel = new TPanel(Form.get());
        Panel->SetParent(Form.get());
        // Children of the panel are placed relative to it: Find at (5, 6) lies at (15, 16) on the
        // form.
        Panel->SetBounds(10, 10, 200, 120);

        Find = new TSpeedButton(Form.get());
        Find->SetParent(Panel);
        Find->SetBounds(5, 6, 40, 30);
        // No accessible name is set for this button, so its hint has to serve as the name.
        Find->SetHint("Find (查找)");
        Find->OnClick = {&Counter, &TCounter::Clicked};

        // Has neither role nor name and must therefore be missing from the list.
        Picture = new TImage(Form.get());
        Picture->SetParent(Form.get());
        Picture->SetBounds(250, 10, 20, 20);

        Logo = new TImage(Form.get());
        Logo->SetParent(Form.get());
        Logo->SetBounds(220, 10, 20, 20);
        // An image is listed once it is given a role; with this one it offers the same Press
        // action as a real button.
        Logo->SetAccessibleRole(arPushButton);
        Logo->SetAccessibleName("About");

        Link = new TLabel(Form.get());
        Link->SetParent(Form.get());
        Link->SetBounds(10, 150, 200, 20);
        // The label sets only a role, so its name comes from the caption.
        Link->SetCaption("Home: https://example.org/");
        Link->SetAccessibleRole(arLink);

        Handle = new TImage(Form.get());
        Handle->SetParent(Panel);
        Handle->SetBounds(60, 6, 30, 40);
        Handle->SetAccessibleRole(arSlider);
        Handle->SetAccessibleName("Length");
        Handle->SetAccessibleRange(2, 12);
        Handle->SetAccessibleValue(8);
        // The handler only records the value asked for and does not store it, which lets the tests
        // tell a request from a change.
        Handle->OnAccessibleValue = {&Counter, &TCounter::Asked};

        Text = new TPanel(Form.get());
        Text->SetParent(Panel);
        Text->SetBounds(5, 60, 30, 30);
        Text->SetAccessibleRole(arStaticText);
        Text->SetAccessibleName("TRAINSPOTXEL");
        Text->SetAccessibleDescription("Letters");
        // The area is larger than the control's own 30 by 30. It starts at column 5 of the panel
        // and would end at 255, but the panel is 200 wide, so 195 columns remain; the 50 rows end
        // at 110 of 120 and fit whole.
        Text->SetAccessibleArea(Rect(0, 0, 250, 50));

        Hidden = new TSpeedButton(Form.get());
        Hidden->SetParent(Form.get());
        Hidden->SetHint("Hidden");
        Hidden->SetVisible(false);

        List = new TListView(Form.get());
        List->SetParent(Form.get());
        List->SetBounds(220, 100, 70, 90);

        // The form is shown and its pending messages are handled before a test asks for the
        // children, so that the window is up by then.
        Form->Show();
        PlatformTest::ProcessMessages();
    }

    void TearDown() override {
        // The controls belong to the form and go with it, so this must happen before the base
        // fixture is taken down. The counter is a member and outlives the handlers that point to
        // it.
        Form.reset();
        ControlsTest::TearDown();
    }

    std::vector<TAccessibleChild> Children() const {
        return PlatformTest::AccessibleChildren(Form.get());
    }

    const TAccessibleChild* Child(const std::string& name) const {
        // Static so that the returned pointer stays valid after the call. The next call replaces
        // the list, so a result must be used before asking for another child. The first child with
        // the name wins, and null means there is none.
        static std::vector<TAccessibleChild> children;
        children = Children();
        for (const TAccessibleChild& child : children)
            if (child.Name == name) return &child;
        return nullptr;
    }

    TRect OnScreen(TControl* control) const {
        // FormRect is in the form's coordinates; only the corner is converted, because moving to
        // the screen leaves width and height alone.
        const TRect r = control->FormRect();
        const TPoint origin = Form->ClientToScreen({r.Left, r.Top});
        return Bounds(origin.X, origin.Y, r.Width(), r.Height());
    }

    TOwnedPtr<TForm> Form;
    TPanel* Panel = nullptr;
    TSpeedButton* Find = nullptr;
    TImage* Picture = nullptr;
    TImage* Logo = nullptr;
    TLabel* Link = nullptr;
    TImage* Handle = nullptr;
    TPanel* Text = nullptr;
    TSpeedButton* Hidden = nullptr;
    TListView* List = nullptr;
    TCounter Counter;
};

TEST_F(Accessibility, TheWindowListsItsShowingControlsInTreeOrderThenTheList) {
    // The panel's three children come first, since the panel was added to the form before the logo
    // and the link. The panel itself is not listed, yet its children are.
    const std::vector<TAccessibleChild> children = Children();
    std::vector<std::string> names;
    std::vector<std::string> roles;
    for (const TAccessibleChild& child : children) {
        names.push_back(child.Name);
        roles.push_back(child.Role);
    }
    // The picture without a role and the hidden button are not there; the list view is the
    // native child after the painted ones.
    ASSERT_EQ(children.size(), 6u);
    // The list view is taken off before the comparison; only its place is checked, at the end.
    names.pop_back();
    roles.pop_back();
    EXPECT_EQ(names, (std::vector<std::string>{"Find (查找)", "Length", "TRAINSPOTXEL", "About",
                                               "Home: https://example.org/"}));
    EXPECT_EQ(roles, (std::vector<std::string>{"push button", "slider", "static text",
                                               "push button", "link"}));
    EXPECT_EQ(children.back().ScreenRect, OnScreen(List));
}

struct ChildCase {
    const char* Name;
    const char* Role;
    const char* Description;
    const char* Value;
    std::vector<std::string> Actions;
};

using TestSupport::PrintTo;

class AccessibleChildTest : public Accessibility, public testing::WithParamInterface<ChildCase> {};

TEST_P(AccessibleChildTest, HasItsRoleDescriptionValueAndActions) {
    const ChildCase& expected = GetParam();
    // Rows are found by name, so each name must be unique among the children. An empty value means
    // that the control has none to report.
    const TAccessibleChild* child = Child(expected.Name);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->Role, expected.Role);
    EXPECT_EQ(child->Description, expected.Description);
    EXPECT_EQ(child->Value, expected.Value);
    EXPECT_EQ(child->Actions, expected.Actions);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, AccessibleChildTest,
    testing::Values(ChildCase{"Find (查找)", "push button", "", "", {"Press"}},
                    ChildCase{"About", "push button", "", "", {"Press"}},
                    ChildCase{"Home: https://example.org/", "link", "", "", {"Press"}},
                    ChildCase{"Length", "slider", "", "8", {"Increase", "Decrease"}},
                    ChildCase{"TRAINSPOTXEL", "static text", "Letters", "", {}}),
    [](const testing::TestParamInfo<ChildCase>& row) {
        // GoogleTest accepts only letters, digits and underscores here, so the spaces in a role
        // are dropped. The index keeps the names unique, as two rows are push buttons: pushbutton0
        // and pushbutton1.
        std::string name;
        for (char c : std::string(row.param.Role))
            if (std::isalpha(static_cast<unsigned char>(c))) name += c;
        return name + std::to_string(row.index);
    });

TEST_F(Accessibility, ChildrenStandWhereTheirControlsAreOnTheScreen) {
    EXPECT_EQ(Child("Find (查找)")->ScreenRect, OnScreen(Find));
    EXPECT_EQ(Child("Length")->ScreenRect, OnScreen(Handle));
    // The text stands for more than its control, cut where its parent ends.
    const TRect panel = OnScreen(Panel);
    // Left and top come from the control itself; the right edge comes from the panel, while the
    // height is the full 50 of the area.
    const TRect text = OnScreen(Text);
    EXPECT_EQ(Child("TRAINSPOTXEL")->ScreenRect,
              Rect(text.Left, text.Top, panel.Right, text.Top + 50));
}

TEST_F(Accessibility, PressClicksOnceTheRequestIsAnswered) {
    ASSERT_TRUE(PlatformTest::DoAccessibleAction(Form.get(), "Find (查找)", "Press"));
    // A click may open a modal dialog: it runs from the event loop, not inside the request.
    EXPECT_EQ(Counter.Clicks, 0);
    PlatformTest::ProcessMessages();
    EXPECT_EQ(Counter.Clicks, 1);
    // The button offers Press alone, so stepping it is refused. The hidden button is not listed,
    // and its press is refused at once instead of being dropped later.
    EXPECT_FALSE(PlatformTest::DoAccessibleAction(Form.get(), "Find (查找)", "Increase"));
    EXPECT_FALSE(PlatformTest::DoAccessibleAction(Form.get(), "Hidden", "Press"));
}

TEST_F(Accessibility, ADisabledControlIsNotPressed) {
    Find->SetEnabled(false);
    // The request is still accepted; that the control is disabled shows only in the click that
    // does not follow.
    ASSERT_TRUE(PlatformTest::DoAccessibleAction(Form.get(), "Find (查找)", "Press"));
    PlatformTest::ProcessMessages();
    EXPECT_EQ(Counter.Clicks, 0);
}

TEST_F(Accessibility, AControlGoneBeforeItsPressRunsIsNotPressed) {
    ASSERT_TRUE(PlatformTest::DoAccessibleAction(Form.get(), "Find (查找)", "Press"));
    // Counted while the press is still waiting and the button still exists. Freeing it must both
    // cancel the click and take its entry off the list.
    const std::size_t before = Children().size();
    Find->Free();
    // The fixture's pointer would otherwise point at freed memory.
    Find = nullptr;
    PlatformTest::ProcessMessages();
    EXPECT_EQ(Counter.Clicks, 0);
    EXPECT_EQ(Children().size(), before - 1);
}

TEST_F(Accessibility, ASliderAsksForTheValueItIsSteppedOrSetTo) {
    ASSERT_TRUE(PlatformTest::DoAccessibleAction(Form.get(), "Length", "Increase"));
    ASSERT_TRUE(PlatformTest::DoAccessibleAction(Form.get(), "Length", "Decrease"));
    ASSERT_TRUE(PlatformTest::SetAccessibleValue(Form.get(), "Length", 3));
    // Increase asks for 8 + 1 = 9 and Decrease for 8 - 1 = 7, not 8, because the first request
    // changed nothing. Unlike a press, the requests have arrived without ProcessMessages being
    // called.
    EXPECT_EQ(Counter.Values, (std::vector<int>{9, 7, 3}));
    // The control decides: its value changes only when it sets it.
    EXPECT_EQ(Child("Length")->Value, "8");
    Handle->SetAccessibleValue(3);
    EXPECT_EQ(Child("Length")->Value, "3");
    // A push button has no value to set, so the request is refused.
    EXPECT_FALSE(PlatformTest::SetAccessibleValue(Form.get(), "Find (查找)", 3));
}

TEST_F(Accessibility, NamesFollowTheControl) {
    Find->SetHint("Find again");
    EXPECT_NE(Child("Find again"), nullptr);
    // A name that is set stays, empty too.
    Text->SetAccessibleName("");
    // The hint would name the control if no name had been set; the explicit empty name must win
    // over it.
    Text->SetHint("Letters");
    const std::vector<TAccessibleChild> children = Children();
    // Reached by position because the name is now empty: after Find and the slider, the text is
    // third in tree order.
    EXPECT_EQ(children[2].Role, "static text");
    EXPECT_EQ(children[2].Name, "");
    Link->SetCaption("Elsewhere");
    EXPECT_NE(Child("Elsewhere"), nullptr);
}

// ---- announcements ----

TEST_F(Accessibility, AnAnnouncementShowsANotificationNamedWithItsText) {
    // The log has to exist before the first announcement, since it is what listens for the events.
    PlatformTest::TAccessibleEventLog log;
    Announce(Form.get(), "13 words");
    Announce(Form.get(), "13 words");
    // Shown anew each time: a screen reader speaks a notification as it appears, the same
    // text again too.
    EXPECT_EQ(log.Matching("show"), (std::vector<std::string>{"show notification 13 words",
                                                              "show notification 13 words"}));
    EXPECT_TRUE(log.Matching("focus").empty());
    EXPECT_EQ(LastAnnouncement(Form.get()), "13 words");
}

TEST_F(Accessibility, WithNobodyListeningAnAnnouncementIsOnlyKept) {
    // No event log is created in this test, so nothing here listens.
    const std::size_t before = Children().size();
    Announce(Form.get(), "8 letters");
    EXPECT_EQ(LastAnnouncement(Form.get()), "8 letters");
    // The window's one notification, after its other children; it never took the focus.
    const std::vector<TAccessibleChild> children = Children();
    ASSERT_EQ(children.size(), before + 1);
    EXPECT_EQ(children.back().Role, "notification");
    EXPECT_EQ(children.back().Name, "8 letters");
    Announce(Form.get(), "9 letters");
    // Still only one more than at the start: the second announcement reuses the notification
    // instead of adding another.
    EXPECT_EQ(Children().size(), before + 1);
    EXPECT_EQ(LastAnnouncement(nullptr), "");
    // Has no expectation of its own; the call without a form only has to return.
    Announce(nullptr, "nowhere");
}

} // namespace
