#pragma once

// Controls: components with a place on a form.
//  - Parent (the windowed control it sits in) is distinct from Owner (who frees it).
//  - Bounds (Left, Top, Width, Height) are in the parent's client coordinates; a form's are
//    screen coordinates. Setters follow "same? return; store; repaint/realign".
//  - Align places a control at an edge of its parent's client area (alTop, alLeft, ...) or
//    over the rest of it (alClient); Anchors keep the distance to the parent's edges when the
//    parent is resized (left+right stretch). AutoSize lets the control size itself.
//  - Color/ParentColor and Font/ParentFont: with ParentColor (ParentFont) the control shows
//    its parent's value; setting Color, or changing Font, turns the Parent... flag off.
//  - Messages reach a control through WindowProc (a bound method that defaults to the
//    virtual WndProc; a hook may replace it and call the old value). Perform sends one.
//    WndProc turns WM_PAINT, mouse messages and CM_MOUSEENTER/LEAVE into Paint, MouseDown,
//    MouseMove, MouseUp, Click, DblClick, MouseEnter and MouseLeave, which fire the events.
//  - Mouse: the control under the pointer gets the events, in its client coordinates; a
//    press captures the mouse for the pressed control until every button is up. A left
//    press and release over the same control is a Click (after MouseUp); a double click
//    gives DblClick, then MouseDown with ssDouble.
//  - Painting is in software, into one bitmap per form: Invalidate marks the control's area
//    for repainting (done by the event loop), Update paints what is marked now, Refresh
//    and Repaint do both. PaintCount() tells how often the control was painted.
//  - Every event handler runs inside the application's guard: an exception that leaves it
//    is shown in the error box and the program goes on.
//  - Accessibility: a control with an AccessibleRole other than arNone is shown to assistive
//    technology (screen readers) as a child of its form's window, with its AccessibleName
//    (set, else the hint, else the caption) and description, a slider's value (also in
//    words) and range,
//    and the action a click does (a slider steps its value through OnAccessibleValue). An
//    editable text shows its AccessibleText and passes the text assistive technology
//    writes to OnAccessibleText; the control changes its text itself if it takes it.
//  - Keyboard focus: a control with TabStop, visible and enabled up to its form, is one stop
//    of its form's Tab order (TForm::SelectNext). TabOrder is its place among its parent's
//    children in that order (first 0; new children come last); setting it moves the control
//    there and the others after it along. Entering and leaving the focus run DoEnter and
//    DoExit (OnEnter, OnExit). A focused push button or link is pressed by Space or Return.

#include "platform/core/Component.h"
#include "platform/core/EnumSet.h"
#include "platform/core/Events.h"
#include "platform/core/Types.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/kernel/Messages.h"

#include <memory>
#include <optional>
#include <string>

class TWinControl;
class TForm;
class TControlCanvas;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TEnumSet<TAnchorKind>;

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };

enum TControlStyleItem {
    csAcceptsControls,
    csCaptureMouse,
    csClickEvents,
    csOpaque,
    csDoubleClicks,
    csParentBackground
};
using TControlStyle = TEnumSet<TControlStyleItem>;

// Mouse pointer shapes; crDefault is the window's normal arrow.
using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;

// What a control is to assistive technology.
enum TAccessibleRole { arNone, arPushButton, arLink, arSlider, arStaticText, arEditableText };

// Assistive technology asks a slider for another value.
using TAccessibleValueEvent = TMethod<void(TObject* Sender, int Value)>;
// Assistive technology writes another text into an editable text.
using TAccessibleTextEvent = TMethod<void(TObject* Sender, const std::string& Text)>;

class TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;
    void BeforeDestruction() override;

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* value);

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int value) { SetBounds(value, FTop, FWidth, FHeight); }
    void SetTop(int value) { SetBounds(FLeft, value, FWidth, FHeight); }
    void SetWidth(int value) { SetBounds(FLeft, FTop, value, FHeight); }
    void SetHeight(int value) { SetBounds(FLeft, FTop, FWidth, value); }
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    void SetBoundsRect(const TRect& rect);

    virtual int ClientWidth() const { return FWidth; }
    virtual int ClientHeight() const { return FHeight; }
    void SetClientWidth(int value);
    void SetClientHeight(int value);
    TRect ClientRect() const { return Rect(0, 0, ClientWidth(), ClientHeight()); }
    // Screen position of the client area's top-left corner.
    virtual TPoint ClientOrigin() const;
    TPoint ClientToScreen(const TPoint& point) const;
    TPoint ScreenToClient(const TPoint& point) const;

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign value);
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors value) { FAnchors = value; }
    bool AutoSize() const { return FAutoSize; }
    virtual void SetAutoSize(bool value);

    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible itself and every parent up to a shown form.
    virtual bool Showing() const;
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool value);

    TColor Color() const;
    void SetColor(TColor value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool value);
    // The font the control draws with (its parent's while ParentFont is on).
    TFont* Font();
    const TFont* Font() const;
    void SetFont(const TFont& value);
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool value);

    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor value);
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& value) { FHint = value; }
    bool ShowHint() const;
    void SetShowHint(bool value);

    TAccessibleRole AccessibleRole() const { return FAccessibleRole; }
    void SetAccessibleRole(TAccessibleRole value);
    // Set (an empty name too), else the hint, else the caption.
    std::string AccessibleName() const;
    void SetAccessibleName(const std::string& value);
    // Set, else the hint when the name is another text.
    std::string AccessibleDescription() const;
    void SetAccessibleDescription(const std::string& value) { FAccessibleDescription = value; }
    const std::string& AccessibleText() const { return FAccessibleText; }
    void SetAccessibleText(const std::string& value);
    int AccessibleValue() const { return FAccessibleValue; }
    void SetAccessibleValue(int value);
    // The value in words ("8 letters"); empty: the number. Set it before the value, whose
    // change tells assistive technology.
    const std::string& AccessibleValueText() const { return FAccessibleValueText; }
    void SetAccessibleValueText(const std::string& value) { FAccessibleValueText = value; }
    int AccessibleMin() const { return FAccessibleMin; }
    int AccessibleMax() const { return FAccessibleMax; }
    void SetAccessibleRange(int min, int max);
    // The area it stands for, in its client coordinates; empty: the whole control.
    TRect AccessibleArea() const { return FAccessibleArea; }
    void SetAccessibleArea(const TRect& value) { FAccessibleArea = value; }
    // The key that does what pressing it does, as a screen reader announces it ("Return",
    // "Ctrl+D").
    const std::string& AccessibleShortcut() const { return FAccessibleShortcut; }
    void SetAccessibleShortcut(const std::string& value) { FAccessibleShortcut = value; }
    // The action assistive technology asks for: what a click does.
    void AccessiblePress();
    // A push button or link: Space and Return press it while it has the focus.
    bool PressedByKeys() const {
        return FAccessibleRole == arPushButton || FAccessibleRole == arLink;
    }
    // Space or Return went down while it had the focus (true) or came up (false): a button
    // looks pressed in between. Does nothing here.
    virtual void ShowKeyPress(bool) {}

    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool value) { FTabStop = value; }
    // -1 without a parent.
    int TabOrder() const;
    void SetTabOrder(int value);
    // Visible and enabled, and so are its parents up to its form.
    virtual bool CanFocus() const;
    // Makes it its form's focused control.
    virtual void SetFocus();
    bool Focused() const;
    // It draws its own focus (a native widget): the form draws no focus mark on it.
    virtual bool DrawsOwnFocus() const { return false; }

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value);
    const std::string& Text() const { return FCaption; }
    void SetText(const std::string& value) { SetCaption(value); }

    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle value) { FControlStyle = value; }

    void BringToFront();
    void SendToBack();
    virtual void Invalidate();
    void Update();
    void Repaint();
    void Refresh() { Repaint(); }
    int PaintCount() const { return FPaintCount; }

    bool MouseCapture() const;
    void SetMouseCapture(bool value);

    LRESULT Perform(UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0);
    virtual void WndProc(TMessage& Message);
    TWndMethod WindowProc;

    // Text flags for right-to-left reading; this platform reads left to right.
    unsigned DrawTextBiDiModeFlags(unsigned flags) const { return flags; }

    // The control's rectangle in its form's client coordinates (parents' offsets added).
    TRect FormRect() const;
    // FormRect cut by every parent's client area: what of the control can be seen.
    TRect VisibleFormRect() const;
    // The form the control finally sits in, or nullptr.
    TForm* ParentForm() const;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    // The wheel turned over the control; unhandled, it goes on to the parent.
    TMouseWheelEvent OnMouseWheel;
    TAccessibleValueEvent OnAccessibleValue;
    TAccessibleTextEvent OnAccessibleText;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

protected:
    // The focus came to the control / left it (the form has its new focused control already).
    virtual void DoEnter();
    virtual void DoExit();

    virtual void Click();
    virtual void DblClick();
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseEnter();
    virtual void MouseLeave();
    // Runs OnMouseWheel; true when it handled the turn.
    virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);
    virtual void WMPaint(TMessage& Message);

    // AutoSize: the size the control wants (return false to keep it).
    virtual bool CanAutoSize(int& NewWidth, int& NewHeight);
    // Applies AutoSize now (does nothing while AutoSize is off).
    void AdjustSize();
    // Turns AutoSize on without measuring yet: the control keeps its size until its text,
    // font or parent changes, or AutoSize is set again. A control that is made, then given
    // its font and parent, measures its text once, in the font it shows.
    void SetAutoSizeLater();

    virtual void FontChanged();
    virtual void ColorChanged();
    virtual void TextChanged();
    virtual void BoundsChanged(int OldWidth, int OldHeight);
    // Called on this control and its windowed descendants after Parent changed anywhere up
    // the chain (a native widget finds its new host here).
    virtual void AncestorChanged();

    // The control's canvas: draws into the form's bitmap at this control's place, clipped to
    // what of it can be seen (and to the area being painted, during a paint).
    TControlCanvas* Canvas();

    void CountPaint() { ++FPaintCount; }
    bool Destroyed() const { return ComponentState().Contains(csDestroying); }

private:
    friend class TWinControl;
    friend class TForm;
    friend class TInputDispatcher;

    void InheritFont();
    void RequestParentRealign();
    void DispatchMouseMessage(TMessage& Message);
    bool WheelMessage(const TMessage& Message);

    TWinControl* FParent = nullptr;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    TAlign FAlign = alNone;
    TAnchors FAnchors{akLeft, akTop};
    bool FAutoSize = false;
    bool FSizePending = false;
    bool FVisible = true;
    bool FEnabled = true;
    TColor FColor = clWindow;
    bool FParentColor = false;
    TFont FFont;
    bool FParentFont = true;
    bool FFontSyncing = false;
    TCursor FCursor = crDefault;
    std::string FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
    std::string FCaption;
    TAccessibleRole FAccessibleRole = arNone;
    std::optional<std::string> FAccessibleName;
    std::string FAccessibleDescription;
    std::string FAccessibleShortcut;
    std::string FAccessibleText;
    int FAccessibleValue = 0;
    std::string FAccessibleValueText;
    int FAccessibleMin = 0;
    int FAccessibleMax = 0;
    TRect FAccessibleArea;
    bool FTabStop = false;
    TControlStyle FControlStyle{csCaptureMouse, csClickEvents, csDoubleClicks};
    bool FClicked = false;
    int FPaintCount = 0;
    std::unique_ptr<TControlCanvas> FCanvas;
};

// The control under a screen point: the deepest windowed control of a shown form there, or
// the graphic control inside it at that point; nullptr over no form. Hidden controls are
// never found; disabled ones only with AllowDisabled.
TControl* FindDragTarget(const TPoint& Pos, bool AllowDisabled);
// The control that holds the mouse capture, or nullptr.
TControl* GetCaptureControl();
// Ends the mouse capture.
void ReleaseCapture();
// The form a control finally sits in (following Parent), or nullptr.
TForm* GetParentForm(const TControl* Control);
