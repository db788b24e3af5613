/*
 * Keeps the children of a windowed control, issues its handle on demand, lays the children out and
 * turns key messages into events. A size change arrives in BoundsChanged, which moves anchored
 * children, has Realign place the aligned ones, and fires OnResize last. Realign hands the client
 * area to AlignControls and ends in AdjustSize, for which CanAutoSize measures the children.
 * Handles live in one table shared by the controls, and FindControl leads from a handle back to
 * its control.
 */
#include "platform/kernel/WinControl.h"
#include "platform/kernel/WindowThread.h"

#include "platform/kernel/Application.h"
#include "platform/kernel/ControlCanvas.h"
#include "platform/kernel/Form.h"

#include <algorithm>
#include <unordered_map>

namespace {

struct THandleTable {
    std::unordered_map<HWND, TWinControl*> Controls;
    // Starts above 0 because 0 stands for no handle. ReleaseHandle does not give numbers back, so
    // an old handle finds nothing rather than a newer control.
    HWND Next = 0x00010000;
};

THandleTable& Handles() {
    static THandleTable table;
    return table;
}

// Where an aligned control stands among those of its kind.
int AlignPosition(const TControl* c) {
    switch (c->Align()) {
    case alTop:
        return c->Top();
    case alBottom:
        // The lower edge is negated so that the control nearest the bottom is placed first: edges
        // at 100 and 80 give -100 and -80.
        return -(c->Top() + c->Height());
    case alLeft:
        return c->Left();
    case alRight:
        return -(c->Left() + c->Width());
    default:
        return 0;
    }
}

} // namespace

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {
    SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
}

TWinControl::~TWinControl() {
    Destroying();
    // Children go with their parent (they leave their owners' lists on the way).
    while (!FControls.empty())
        FControls.back()->Free();
    ReleaseHandle();
}

void TWinControl::BeforeDestruction() {
    TControl::BeforeDestruction();
}

HWND TWinControl::Handle() {
    if (!FHandle) CreateHandle();
    return FHandle;
}

void TWinControl::CreateHandle() {
    if (FHandle) return;
    TCreateParams params;
    CreateParams(params);
    FClassStyle = params.WindowClass.style;
    THandleTable& table = Handles();
    // Next is read only after CreateParams, which asks for the parent's handle and may issue it: a
    // topmost parent then gets 0x00010000 and its child 0x00010004.
    FHandle = table.Next;
    table.Next += 4;
    table.Controls[FHandle] = this;
}

void TWinControl::ReleaseHandle() {
    if (!FHandle) return;
    Handles().Controls.erase(FHandle);
    FHandle = 0;
}

void TWinControl::CreateParams(TCreateParams& Params) {
    Params.Caption = Caption();
    Params.X = Left();
    Params.Y = Top();
    Params.Width = Width();
    Params.Height = Height();
    Params.WndParent = Parent() ? Parent()->Handle() : 0;
}

TWinControl* FindControl(HWND handle) {
    CheckWindowThread("FindControl");
    if (!handle) return nullptr;
    auto& controls = Handles().Controls;
    const auto found = controls.find(handle);
    return found == controls.end() ? nullptr : found->second;
}

TControl* TWinControl::Controls(int index) const {
    if (index < 0 || index >= ControlCount())
        throw EComponentError("Control index out of bounds (" + std::to_string(index) + ")");
    return FControls[static_cast<std::size_t>(index)];
}

void TWinControl::InsertControl(TControl* control) {
    if (!control || std::find(FControls.begin(), FControls.end(), control) != FControls.end())
        return;
    FControls.push_back(control);
    FTabList.push_back(control);
    control->FParent = this;
    if (control->Align() != alNone) Realign();
    if (AutoSize()) AdjustSize();
    control->Invalidate();
}

void TWinControl::RemoveControl(TControl* control) {
    const auto found = std::find(FControls.begin(), FControls.end(), control);
    if (found == FControls.end()) return;
    control->Invalidate();
    FControls.erase(found);
    // Relies on FTabList holding each control that FControls holds, since erase needs a valid
    // iterator.
    FTabList.erase(std::find(FTabList.begin(), FTabList.end(), control));
    control->FParent = nullptr;
    if (Destroyed()) return;
    if (control->Align() != alNone) Realign();
    if (AutoSize()) AdjustSize();
}

// Both passes walk FControls from its end, so the first hit is the topmost. Without
// AllowWinControls a windowed child is passed over even where it covers a graphic one.
TControl* TWinControl::ControlAtPos(const TPoint& pos, bool AllowDisabled,
                                    bool AllowWinControls) const {
    auto hit = [&](const TControl* c) {
        return c->Visible() && (AllowDisabled || c->Enabled()) && c->BoundsRect().Contains(pos);
    };
    if (AllowWinControls) {
        for (auto it = FControls.rbegin(); it != FControls.rend(); ++it)
            if (dynamic_cast<TWinControl*>(*it) && hit(*it)) return *it;
    }
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it)
        if (!dynamic_cast<TWinControl*>(*it) && hit(*it)) return *it;
    return nullptr;
}

void TWinControl::Realign() {
    if (FAligning || Destroyed()) return;
    // Placing a child can lead back here through its SetBounds; the flag cuts such a nested call
    // short.
    FAligning = true;
    TRect rect = ClientRect();
    AdjustClientRect(rect);
    AlignControls(nullptr, rect);
    // Cleared before AdjustSize, so that a new size set there can run a fresh Realign through
    // BoundsChanged.
    FAligning = false;
    AdjustSize();
}

void TWinControl::AdjustClientRect(TRect&) const {}

// Each placed control cuts its strip off Rect, and the next gets what is left. In an area of 200 x
// 100, an alTop child 20 high takes 200 x 20, an alLeft child 50 wide takes 50 x 80 below it, and
// an alClient child gets the remaining 150 x 80.
void TWinControl::AlignControls(TControl*, TRect& Rect) {
    for (TAlign kind : {alTop, alBottom, alLeft, alRight, alClient}) {
        std::vector<TControl*> placed;
        for (TControl* c : FControls)
            if (c->Align() == kind && c->Visible()) placed.push_back(c);
        std::stable_sort(placed.begin(), placed.end(), [](const TControl* a, const TControl* b) {
            return AlignPosition(a) < AlignPosition(b);
        });
        for (TControl* c : placed) {
            switch (kind) {
            case alTop:
                c->SetBounds(Rect.Left, Rect.Top, Rect.Width(), c->Height());
                Rect.Top += c->Height();
                break;
            case alBottom:
                c->SetBounds(Rect.Left, Rect.Bottom - c->Height(), Rect.Width(), c->Height());
                Rect.Bottom -= c->Height();
                break;
            case alLeft:
                c->SetBounds(Rect.Left, Rect.Top, c->Width(), Rect.Height());
                Rect.Left += c->Width();
                break;
            case alRight:
                c->SetBounds(Rect.Right - c->Width(), Rect.Top, c->Width(), Rect.Height());
                Rect.Right -= c->Width();
                break;
            default:
                // Rect is not reduced here: several alClient children get the same area and lie
                // over each other.
                c->SetBounds(Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
                break;
            }
        }
    }
}

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TWinControl::BoundsChanged(int OldWidth, int OldHeight) {
    const int dw = Width() - OldWidth;
    const int dh = Height() - OldHeight;
    if (dw != 0 || dh != 0) {
        ApplyAnchors(dw, dh);
        Realign();
    }
    TControl::BoundsChanged(OldWidth, OldHeight);
    if (dw != 0 || dh != 0) Resize();
}

void TWinControl::ApplyAnchors(int deltaWidth, int deltaHeight) {
    // Works on a copy, since SetBounds can run handlers that add or remove children, which would
    // upset a walk over FControls itself.
    for (TControl* c : std::vector<TControl*>(FControls)) {
        if (c->Align() != alNone) continue;
        const TAnchors a = c->Anchors();
        int left = c->Left(), top = c->Top(), width = c->Width(), height = c->Height();
        // With the parent 20 wider, a child held left and right grows by 20, one held right only
        // moves by 20, one held on neither side moves by 10, and one held left only stays.
        if (a.Contains(akRight)) {
            if (a.Contains(akLeft))
                width += deltaWidth;
            else
                left += deltaWidth;
        } else if (!a.Contains(akLeft)) {
            left += deltaWidth / 2;
        }
        if (a.Contains(akBottom)) {
            if (a.Contains(akTop))
                height += deltaHeight;
            else
                top += deltaHeight;
        } else if (!a.Contains(akTop)) {
            top += deltaHeight / 2;
        }
        c->SetBounds(left, top, width, height);
    }
}

bool TWinControl::CanAutoSize(int& NewWidth, int& NewHeight) {
    bool any = false;
    int right = 0;
    int bottom = 0;
    for (const TControl* c : FControls) {
        if (!c->Visible()) continue;
        any = true;
        // Controls that fill an edge follow the panel's other extent instead of setting it.
        if (c->Align() != alTop && c->Align() != alBottom && c->Align() != alClient)
            right = std::max(right, c->Left() + c->Width());
        if (c->Align() != alLeft && c->Align() != alRight && c->Align() != alClient)
            bottom = std::max(bottom, c->Top() + c->Height());
    }
    if (!any) return false;
    TRect client = ClientRect();
    AdjustClientRect(client);
    // What lies beyond the client area is added back: a child ending at 60, in a control 100 wide
    // whose client area ends at 98, asks for a width of 62.
    const int insetRight = Width() - client.Right;
    const int insetBottom = Height() - client.Bottom;
    // Still 0 when no visible child sets this extent, for instance with alTop children only; the
    // width passed in then stands.
    if (right > 0) NewWidth = right + insetRight;
    if (bottom > 0) NewHeight = bottom + insetBottom;
    return true;
}

void TWinControl::Resize() {
    if (OnResize) OnResize(this);
}

void TWinControl::FontChanged() {
    TControl::FontChanged();
    for (TControl* c : FControls)
        if (c->ParentFont()) c->InheritFont();
}

void TWinControl::AncestorChanged() {
    for (TControl* c : FControls)
        if (dynamic_cast<TWinControl*>(c)) c->AncestorChanged();
}

void TWinControl::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_CHAR: {
        char key = static_cast<char>(static_cast<unsigned char>(Message.WParam));
        KeyPress(key);
        // The handler may have changed the key, so it is written back into the message; the cast
        // keeps a byte such as 0xE9 from being sign-extended.
        Message.WParam = static_cast<unsigned char>(key);
        break;
    }
    case WM_KEYDOWN:
    case WM_KEYUP: {
        WORD key = static_cast<WORD>(Message.WParam);
        // The shift state travels in lParam.
        const TShiftState shift = TShiftState::OfBits(static_cast<std::uint32_t>(Message.LParam));
        if (Message.Msg == WM_KEYDOWN)
            KeyDown(key, shift);
        else
            KeyUp(key, shift);
        Message.WParam = key;
        break;
    }
    case WM_NCHITTEST:
        Message.Result = HTCLIENT;
        break;
    default:
        TControl::WndProc(Message);
        break;
    }
}

void TWinControl::KeyPress(char& Key) {
    if (OnKeyPress) OnKeyPress(this, Key);
}

void TWinControl::KeyDown(WORD& Key, TShiftState Shift) {
    if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(WORD& Key, TShiftState Shift) {
    if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void TWinControl::WMPaint(TMessage&) {
    CountPaint();
    PaintWindow();
}

void TWinControl::PaintWindow() {
    TCanvas* canvas = Canvas();
    // Style and colour are set at each painting, since earlier drawing may have left the brush
    // otherwise.
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(ClientRect());
}
