#pragma once

// Windowed controls: controls with a window handle, a window procedure and child controls
// (forms, panels, the list view).
//  - Handle(): an opaque HWND issued on first use (CreateHandle runs CreateParams then);
//    FindControl(handle) finds the control again; SendMessage/PostMessage use it.
//  - Children: Controls(i) in z-order, bottom first. Graphic children are painted after the
//    control itself, in z-order; windowed children are painted above all graphic ones.
//  - ControlAtPos finds the child at a client point: the topmost windowed child there (with
//    AllowWinControls), else the topmost graphic child.
//  - Aligning: children with an Align are placed in the client area (AdjustClientRect
//    shrinks it, e.g. by a panel's bevels) in the order alTop, alBottom, alLeft, alRight,
//    alClient; controls of one kind in the order of their position. Anchored children follow
//    size changes. Resize (OnResize) runs after the size changed and children were placed.
//  - Keys: KeyPress/KeyDown fire OnKeyPress/OnKeyDown (a form with KeyPreview sees keys
//    first, see TForm).
//  - DoubleBuffered is stored; painting is always flicker-free.
//  - TabList(): the children in their Tab order (TControl::TabOrder).

#include "platform/core/WinTypes.h"
#include "platform/kernel/Control.h"

#include <string>
#include <vector>

// Border of a window or windowed control; bsNone: no frame at all.
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;

// Window-class style bit: the system draws a shadow around the window.
constexpr UINT CS_DROPSHADOW = 0x00020000;

struct TWndClass {
    UINT style = 0;
};

struct TCreateParams {
    std::string Caption;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    HWND WndParent = 0;
    TWndClass WindowClass;
    std::string WinClassName;
};

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;
    void BeforeDestruction() override;

    HWND Handle();
    bool HandleAllocated() const { return FHandle != 0; }
    // The window-class style the handle was made with (CreateParams).
    UINT WindowClassStyle() const { return FClassStyle; }

    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TControl* Controls(int index) const;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    TControl* ControlAtPos(const TPoint& pos, bool AllowDisabled,
                           bool AllowWinControls = false) const;

    bool DoubleBuffered() const { return FDoubleBuffered; }
    void SetDoubleBuffered(bool value) { FDoubleBuffered = value; }
    const std::vector<TControl*>& TabList() const { return FTabList; }

    void Realign();
    // The client area in which aligned children are placed.
    virtual void AdjustClientRect(TRect& rect) const;

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void WndProc(TMessage& Message) override;

    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TNotifyEvent OnResize;

protected:
    virtual void CreateHandle();
    virtual void CreateParams(TCreateParams& Params);
    virtual void AlignControls(TControl* AControl, TRect& Rect);
    virtual void Resize();
    virtual void KeyPress(char& Key);
    virtual void KeyDown(WORD& Key, TShiftState Shift);
    virtual void KeyUp(WORD& Key, TShiftState Shift);
    // Fills the client area with Color (the window's background); custom controls then run
    // Paint.
    virtual void PaintWindow();
    void WMPaint(TMessage& Message) override;
    bool CanAutoSize(int& NewWidth, int& NewHeight) override;
    void FontChanged() override;
    void BoundsChanged(int OldWidth, int OldHeight) override;
    void AncestorChanged() override;

private:
    friend class TControl;
    void ApplyAnchors(int deltaWidth, int deltaHeight);
    void ReleaseHandle();

    std::vector<TControl*> FControls;
    std::vector<TControl*> FTabList;
    HWND FHandle = 0;
    UINT FClassStyle = 0;
    bool FDoubleBuffered = false;
    bool FAligning = false;
};

// The windowed control behind a handle, or nullptr. Window thread only: the map of handles
// has no lock.
TWinControl* FindControl(HWND handle);
