// Components own and free what they own; bound methods compare by object and function.

#include "platform/core/Component.h"
#include "platform/core/Events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Shared by every probe in these tests, in the order things happen. Probes of other tests write
// here too as they die, so a test that compares the log clears it first.
std::vector<std::string> Log;

class TProbe : public TComponent {
public:
    // The name is set in the constructor's body, after the base has taken the owner, so a refused
    // name throws out of a half-built probe: the base is unwound, but ~TProbe never runs.
    explicit TProbe(TComponent* owner, std::string name = {}) : TComponent(owner) { SetName(name); }
    ~TProbe() override { Log.push_back("~" + Name()); }

    void BeforeDestruction() override {
        // The base goes first so that the state it sets, csDestroying here, already shows in the
        // entry logged next.
        TComponent::BeforeDestruction();
        Log.push_back("before " + Name() +
                      (ComponentState().Contains(csDestroying) ? " destroying" : ""));
    }

    // The names are copies, so a note can still be read after the component it tells of is gone.
    std::vector<std::pair<std::string, TOperation>> Notes;

protected:
    void Notification(TComponent* c, TOperation op) override { Notes.emplace_back(c->Name(), op); }
};

class TTarget : public TObject {
public:
    virtual void Handler(TObject*) { Calls.push_back("base"); }
    void Other(TObject*) { Calls.push_back("other"); }
    std::vector<std::string> Calls;
};

class TDerivedTarget : public TTarget {
public:
    void Handler(TObject* sender) override {
        TTarget::Handler(sender);
        Calls.push_back("derived");
    }
};

// A destructor's own body runs before its base class's, and the base frees the owned components;
// hence "~Owner" comes ahead of "before B". B, made after A, goes first, and B1 goes within B's
// destruction, before A's turn.
TEST(Component, OwnerFreesOwnedComponentsLastFirst) {
    Log.clear();
    auto* owner = new TProbe(nullptr, "Owner");
    new TProbe(owner, "A");
    auto* b = new TProbe(owner, "B");
    new TProbe(b, "B1");
    owner->Free();
    EXPECT_EQ(Log, (std::vector<std::string>{"before Owner destroying", "~Owner",
                                             "before B destroying", "~B", "before B1 destroying",
                                             "~B1", "before A destroying", "~A"}));
}

TEST(Component, FreedComponentLeavesItsOwner) {
    TOwnedPtr<TProbe> owner(new TProbe(nullptr, "Owner"));
    auto* a = new TProbe(owner.get(), "A");
    new TProbe(owner.get(), "B");
    a->Free();
    ASSERT_EQ(owner->ComponentCount(), 1);
    EXPECT_EQ(owner->Components(0)->Name(), "B");
    // Lookup ignores case, so "a" would still match "A"; null means the component has left the
    // list.
    EXPECT_EQ(owner->FindComponent("a"), nullptr);
}

TEST(Component, FindComponentIgnoresCaseAndNamesAreUnique) {
    TOwnedPtr<TProbe> owner(new TProbe(nullptr, "Owner"));
    auto* box = new TProbe(owner.get(), "Box1");
    EXPECT_EQ(owner->FindComponent("BOX1"), box);
    EXPECT_EQ(owner->FindComponent(""), nullptr);
    // This differs from Box1 in case only. The constructor throws, and the unwinding takes the new
    // probe out of the owner again, which leaves the count at 1.
    EXPECT_THROW(new TProbe(owner.get(), "box1"), EComponentError);
    EXPECT_EQ(owner->ComponentCount(), 1);
    // Empty names do not clash with each other: one named and two unnamed make 3.
    new TProbe(owner.get(), "");
    new TProbe(owner.get(), "");
    EXPECT_EQ(owner->ComponentCount(), 3);
    EXPECT_EQ(box->ComponentIndex(), 0);
}

TEST(Component, FreeNotificationTellsTheListenerAndSetsTheState) {
    TOwnedPtr<TProbe> listener(new TProbe(nullptr, "Listener"));
    auto* watched = new TProbe(nullptr, "Watched");
    EXPECT_FALSE(watched->ComponentState().Contains(csFreeNotification));
    watched->FreeNotification(listener.get());
    EXPECT_TRUE(watched->ComponentState().Contains(csFreeNotification));
    watched->Free();
    ASSERT_EQ(listener->Notes.size(), 1u);
    EXPECT_EQ(listener->Notes[0].first, "Watched");
    EXPECT_EQ(listener->Notes[0].second, opRemove);
}

TEST(Component, DesigningMarksOwnedComponentsToo) {
    TOwnedPtr<TProbe> owner(new TProbe(nullptr, "Owner"));
    auto* child = new TProbe(owner.get(), "Child");
    owner->SetDesigning(true);
    EXPECT_TRUE(child->ComponentState().Contains(csDesigning));
    owner->SetDesigning(false);
    EXPECT_FALSE(child->ComponentState().Contains(csDesigning));
}

TEST(BoundMethod, EqualWhenObjectAndFunctionAreEqual) {
    TTarget a, b;
    const TNotifyEvent aHandler(&a, &TTarget::Handler);
    EXPECT_EQ(aHandler, TNotifyEvent(&a, &TTarget::Handler));
    EXPECT_NE(aHandler, TNotifyEvent(&b, &TTarget::Handler));
    EXPECT_NE(aHandler, TNotifyEvent(&a, &TTarget::Other));
    EXPECT_NE(aHandler, TNotifyEvent());
    EXPECT_EQ(TNotifyEvent(), TNotifyEvent(nullptr));
}

TEST(BoundMethod, VirtualHandlerReachesTheOverride) {
    TDerivedTarget target;
    // A pointer to a virtual member is resolved at the call, so naming TTarget's function still
    // runs the override, which calls the base first.
    TNotifyEvent event(&target, &TTarget::Handler);
    event(&target);
    EXPECT_EQ(target.Calls, (std::vector<std::string>{"base", "derived"}));
    // Bound through the derived object or the base, it is the same method.
    EXPECT_EQ(event, TNotifyEvent(static_cast<TTarget*>(&target), &TTarget::Handler));
}

TEST(BoundMethod, EmptyDoesNothingAndArgumentsPassByReference) {
    TNotifyEvent empty;
    EXPECT_FALSE(empty);
    empty(nullptr);
    struct TKeys : TObject {
        void Press(TObject*, char& key) { key = 0; }
    } keys;
    TKeyPressEvent press(&keys, &TKeys::Press);
    char key = 'a';
    press(nullptr, key);
    EXPECT_EQ(key, 0);
}

} // namespace
