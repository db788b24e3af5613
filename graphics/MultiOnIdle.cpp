/*
 * Takes over the application's idle event and uses each idle pass for two jobs: running the
 * registered idle handlers, then finding out whether the mouse has moved to another control. A
 * hover change calls the registered leave and enter callbacks and posts WM_IDLEHOVER to the
 * top-level window above the control concerned. One manager, reached through MultiOnIdleMan, holds
 * both handler lists, each under its own lock, and the last hovered control. Adding a hover
 * handler creates the manager on demand until the unit is finalised; InitializeMultiOnIdle makes
 * it live again.
 */
#include "graphics/MultiOnIdle.h"

#include "platform/host/Dialogs.h"
#include "platform/kernel/Application.h"
#include "platform/kernel/Control.h"
#include "platform/kernel/Form.h"
#include "platform/kernel/Mouse.h"
#include "platform/kernel/Screen.h"
#include "platform/kernel/Translation.h"

#include <mutex>

TMultiOnIdleMan* MultiOnIdleMan = nullptr;

namespace {

// Once finalised, the unit stays so: the unit-level calls then do nothing.
bool UnitFinalized = false;

// Frees the manager when the process ends. The application object may already be gone by
// then, so this path does not touch it.
struct TUnitFinalization {
    // The pointer is cleared before the delete, so a call arriving during destruction finds no
    // manager. After FinalizeMultiOnIdle it is already null and the delete does nothing.
    ~TUnitFinalization() {
        UnitFinalized = true;
        TMultiOnIdleMan* doomed = MultiOnIdleMan;
        MultiOnIdleMan = nullptr;
        delete doomed;
    }
} UnitFinalization;

// The manager, created on first use while the unit is live.
TMultiOnIdleMan* Manager() {
    // Yields null once the unit is finalised, so callers have to test the result.
    if (!MultiOnIdleMan && !UnitFinalized) MultiOnIdleMan = new TMultiOnIdleMan();
    return MultiOnIdleMan;
}

// Runs one callback; whatever it throws stays here, so the others still run.
template <typename F> void Swallow(F&& call) noexcept {
    try {
        call();
    } catch (...) {
    }
}

} // namespace

// The assignment replaces whatever idle handler was set before, and Application must already
// exist.
TMultiOnIdleMan::TMultiOnIdleMan() {
    Application->OnIdle = {this, &TMultiOnIdleMan::HandleIdle};
}

TMultiOnIdleMan::~TMultiOnIdleMan() {
    // Set before the lists are emptied: Stopping() then holds, and a pass still under way ends at
    // its next check.
    FShuttingDown = true;
    {
        std::lock_guard lock(OnIdleList.Lock);
        OnIdleList.Items.clear();
    }
    {
        std::lock_guard lock(OnImageIdleList.Lock);
        OnImageIdleList.Items.clear();
    }
}

bool TMultiOnIdleMan::AddImageIdleHandler(const std::string& Name, THoverEvent OnEnter,
                                          THoverEvent OnLeave) {
    {
        std::lock_guard lock(OnImageIdleList.Lock);
        bool duplicate = false;
        // Only OnEnter decides what counts as a duplicate; a different Name or OnLeave does not
        // make a record new.
        for (const auto& record : OnImageIdleList.Items)
            if (record->OnEnter == OnEnter) duplicate = true;
        if (!duplicate) {
            OnImageIdleList.Items.push_back(
                std::make_unique<TOnImageIdleRecord>(TOnImageIdleRecord{OnEnter, OnLeave, Name}));
            return true;
        }
    }
    // The box is shown after the lock is released.
    Application->MessageBox("Error(OnImageIdleList.Insert) : " + Name + Tr(" 已经存在"),
                            "Insert Error", MB_OK);
    return false;
}

bool TMultiOnIdleMan::RemoveImageIdleHandler(THoverEvent OnEnter, THoverEvent /*OnLeave*/) {
    std::lock_guard lock(OnImageIdleList.Lock);
    auto& items = OnImageIdleList.Items;
    bool removed = false;
    // Walking from the back keeps the indexes still to be visited valid after an erase.
    for (auto i = items.size(); i-- > 0;) {
        if (items[i]->OnEnter == OnEnter) {
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
        }
    }
    return removed;
}

// Duplicates are accepted: a handler added twice runs twice per pass, and one RemoveIdleHandler
// call removes both records.
void TMultiOnIdleMan::AddIdleHandler(const std::string& Name, TIdleEvent OnIdle) {
    std::lock_guard lock(OnIdleList.Lock);
    OnIdleList.Items.push_back(std::make_unique<TOnIdleRecord>(TOnIdleRecord{OnIdle, Name}));
}

bool TMultiOnIdleMan::RemoveIdleHandler(TIdleEvent OnIdle) {
    std::lock_guard lock(OnIdleList.Lock);
    auto& items = OnIdleList.Items;
    const auto before = items.size();
    std::erase_if(items, [&](const auto& record) { return record->OnIdle == OnIdle; });
    return items.size() != before;
}

bool TMultiOnIdleMan::Stopping() const {
    return FShuttingDown || Application->Terminated();
}

void TMultiOnIdleMan::HandleIdle(TObject* Sender, bool& Done) {
    if (Stopping()) return;
    RunIdleHandlers(Sender, Done);
    TrackHover();
}

void TMultiOnIdleMan::RunIdleHandlers(TObject* Sender, bool& Done) {
    if (Stopping()) return;
    std::lock_guard lock(OnIdleList.Lock);
    // Handlers run newest first and share Done, so the oldest one that sets it has the last word.
    auto& items = OnIdleList.Items;
    // The count is taken once: handlers must not change the list.
    for (auto i = items.size(); i-- > 0;) {
        // Tested before every handler, because the one just run may have terminated the
        // application.
        if (Stopping()) break;
        Swallow([&] { items[i]->OnIdle(Sender, Done); });
    }
}

void TMultiOnIdleMan::TrackHover() {
    if (Stopping()) return;
    TPoint pos;
    GetCursorPos(&pos);
    TControl* control = FindDragTarget(pos, true);
    if (control && control->ComponentState().Contains(csDesigning)) control = nullptr;
    const TControl* capture = GetCaptureControl();
    if (control == FHoverControl) return;

    // Leave first, then enter; the messages arrive after both callbacks ran.
    if (HoverNotifiable(FHoverControl, capture)) {
        // FHoverControl may have been destroyed since the last pass. HoverTargetWindow looks its
        // address up among the live components before anything is read through it.
        const HWND window = HoverTargetWindow(FHoverControl);
        if (window != 0) {
            NotifyHoverHandlers(FHoverControl, false);
            PostMessage(window, WM_IDLEHOVER, reinterpret_cast<WPARAM>(FHoverControl),
                        IdleHoverLeft);
        }
    }
    FHoverForm = nullptr;
    FHoverName.clear();
    FHoverControl = control;

    HWND window = 0;
    // While a control holds the mouse capture, no other control is entered. Dragging from
    // capturing A onto B reports A's leave but leaves window at 0 for B; B's enter follows in a
    // later pass, once the capture is released and the mouse is still there.
    if (HoverNotifiable(control, capture)) {
        window = HoverTargetWindow(control);
        if (window != 0) {
            FHoverForm = GetParentForm(control);
            FHoverName = control->Name();
            NotifyHoverHandlers(control, true);
            PostMessage(window, WM_IDLEHOVER, reinterpret_cast<WPARAM>(control), IdleHoverEntered);
        }
    }
    // A control whose enter was not reported is tried again at the next pass.
    if (window == 0) FHoverControl = nullptr;
}

void TMultiOnIdleMan::NotifyHoverHandlers(TControl* Control, bool Entering) {
    if (Stopping()) return;
    std::lock_guard lock(OnImageIdleList.Lock);
    auto& items = OnImageIdleList.Items;
    const auto count = items.size();
    // Records appended during the loop wait for the next notification, and the second test stops
    // the loop should the list shrink.
    for (std::size_t i = 0; i < count && i < items.size(); ++i) {
        const THoverEvent& callback = Entering ? items[i]->OnEnter : items[i]->OnLeave;
        if (callback) Swallow([&] { callback(Control); });
    }
}

bool TMultiOnIdleMan::HoverNotifiable(const TControl* Control, const TControl* CaptureControl) {
    if (!CaptureControl) return Control != nullptr;
    return Control == CaptureControl;
}

// Returns the window of the outermost parent, or 0, which callers take as "do not notify". That
// covers a control that is not live, one without a parent, and a failure on the way.
HWND TMultiOnIdleMan::HoverTargetWindow(TControl* Control) {
    try {
        if (!IsLiveFormComponent(Control)) return 0;
        if (!Control->Parent()) return 0;
        TWinControl* top = Control->Parent();
        while (top->Parent())
            top = top->Parent();
        return top->Handle();
    } catch (...) {
        return 0;
    }
}

// Control is only compared by address, never dereferenced, so a stale pointer may be passed. Only
// components listed directly by a form on Screen are found; for others the answer is false.
bool TMultiOnIdleMan::IsLiveFormComponent(const TControl* Control) {
    for (int f = 0; f < Screen->FormCount(); ++f) {
        const TForm* form = Screen->Forms(f);
        for (int c = 0; c < form->ComponentCount(); ++c) {
            const TComponent* component = form->Components(c);
            if (component == Control) return !IsComponentRetired(component);
        }
    }
    return false;
}

bool TMultiOnIdleMan::IsComponentRetired(const TComponent* Component) {
    const TComponentState state = Component->ComponentState();
    return state.Contains(csDestroying) || state.Contains(csDesigning) ||
           state.Contains(csFreeNotification);
}

void InitializeMultiOnIdle() {
    UnitFinalized = false;
    Manager();
}

void FinalizeMultiOnIdle() {
    UnitFinalized = true;
    TMultiOnIdleMan* doomed = MultiOnIdleMan;
    // Cleared before the delete, and a second call returns just below.
    MultiOnIdleMan = nullptr;
    if (!doomed) return;
    // Idle events after this must not reach a manager that is gone.
    if (Application->OnIdle == TIdleEvent(doomed, &TMultiOnIdleMan::HandleIdle))
        Application->OnIdle = nullptr;
    delete doomed;
}

bool AddImageIdleHandler(const std::string& Name, THoverEvent OnEnter, THoverEvent OnLeave) {
    TMultiOnIdleMan* manager = Manager();
    return manager && manager->AddImageIdleHandler(Name, OnEnter, OnLeave);
}

bool RemoveImageIdleHandler(THoverEvent OnEnter, THoverEvent OnLeave) {
    // Uses the pointer directly instead of Manager(), so removing a handler never creates a
    // manager; without one the result is false.
    return MultiOnIdleMan && MultiOnIdleMan->RemoveImageIdleHandler(OnEnter, OnLeave);
}
