#pragma once

// Forms: top-level windows. Each form paints itself and its controls in software into one
// bitmap (pfDevice: the window's own pixel layout, same colours as 24 bits); while shown it lives
// in a frameless Qt window that shows that bitmap and turns the pointer and the keyboard into the
// controls' messages and events.
//  - Creation: a form made by Application->CreateForm or Create<T>(owner) runs OnCreate
//    right after construction (AfterConstruction), inside the application's guard (an
//    exception is shown in the error box; the form still exists). Free() runs OnDestroy
//    first, with csDestroying already set.
//  - Show(): OnCreate if it never ran; the window handle (CreateParams: class style); the
//    first show places the form by Position (poScreenCenter: centred in the work area;
//    poMainFormCenter: over the main form, or like poScreenCenter for the main form itself)
//    and applies WindowState; Visible becomes true, OnShow runs, then the window appears.
//    Hide() and Close() hide it; closing the main form ends the application.
//  - Bounds are screen coordinates; the client area is the whole window (no frame), so
//    ClientWidth = Width. Every change of position or size passes WM_WINDOWPOSCHANGING
//    (a WINDOWPOS the window procedure may change) once the handle exists, then the
//    Constraints. OnResize runs after a size change.
//  - WindowState wsMaximized: the window covers Screen->WorkAreaRect() (restoring brings
//    back the normal bounds); wsMinimized minimises it.
//  - The window procedure (virtual WndProc) sees WM_NCHITTEST (default HTCLIENT; an edge
//    code 10..17 makes a press there resize the window and sets the pointer shape,
//    HTCAPTION makes it move the window), WM_SYSCOMMAND (SC_MOVE/SC_SIZE start the system
//    move or resize — platform/'s own loop where the system refuses — SC_MINIMIZE,
//    SC_MAXIMIZE, SC_RESTORE, SC_CLOSE), WM_WINDOWPOSCHANGING, WM_WININICHANGE (sent when the
//    work area changes), WM_SETREDRAW (0: stop painting; 1: paint again, after RedrawWindow),
//    WM_CLOSE, and the messages posted to it.
//  - KeyPreview: the form's OnKeyPress (and OnKeyDown) sees every key before the focused
//    control; a handler that sets Key to 0 keeps it from the control.
//  - Keyboard focus: FocusedControl is the control keys go to (after the preview); painted
//    controls take it too. Tab and Shift+Tab move it through the tab stops in Tab order
//    (depth first through each parent's TabList), wrapping around; a focused push button
//    or link takes Space and Return itself (pressed when the key comes up). ActiveControl is
//    the focused control when that is a windowed one.
//  - Focus mark: once the keyboard has moved the focus (the first Tab), the form draws a
//    two-pixel ring, dark outside and white inside so that it shows on light and dark
//    faces, just inside the focused control's area (its AccessibleArea, else its bounds),
//    after painting the controls; never on a control that draws its own focus. Before the
//    first Tab no mark is drawn, as other desktops show focus only after keyboard use.
//  - BorderIcons, DoubleBuffered and the drop-shadow class style are stored for the code
//    that draws its own frame; BorderStyle other than bsNone gives a window-manager frame.

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Region.h"
#include "platform/kernel/FormWindow.h"
#include "platform/kernel/WinControl.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TEnumSet<TBorderIcon>;

enum TWindowState { wsNormal, wsMinimized, wsMaximized };

enum TPosition {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};

// Limits of a form's size; 0 means no limit.
class TSizeConstraints {
public:
    int MinWidth() const { return FMinWidth; }
    void SetMinWidth(int value);
    int MinHeight() const { return FMinHeight; }
    void SetMinHeight(int value);
    int MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(int value);
    int MaxHeight() const { return FMaxHeight; }
    void SetMaxHeight(int value);
    // Brings a size within the limits.
    void Apply(int& width, int& height) const;

    std::function<void()> OnChange;

private:
    void Changed();
    int FMinWidth = 0;
    int FMinHeight = 0;
    int FMaxWidth = 0;
    int FMaxHeight = 0;
};

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;
    void AfterConstruction() override;
    void BeforeDestruction() override;

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle value);
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons value) { FBorderIcons = value; }
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState value);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition value) { FPosition = value; }
    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool value) { FKeyPreview = value; }
    TSizeConstraints* Constraints() { return &FConstraints; }
    TWinControl* ActiveControl() const;
    void SetActiveControl(TWinControl* control) { SetFocusedControl(control); }
    bool Active() const;

    using TControl::Canvas;

    void Show();
    void Hide();
    void Close();
    void SetVisible(bool value) override;
    bool Showing() const override;
    // Raises the window above the others and activates it.
    void BringToFront();

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    TPoint ClientOrigin() const override { return {Left(), Top()}; }
    void WndProc(TMessage& Message) override;

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TCloseEvent OnClose;
    // Runs each time the shown window has put a paint of the form on the screen.
    TNotifyEvent OnScreenPaint;

    // ---- Keyboard focus ----
    TControl* FocusedControl() const { return FFocused; }
    // Moves the focus there (nullptr: nowhere): the old control's DoExit, then the new
    // one's DoEnter; assistive technology hears of the move.
    void SetFocusedControl(TControl* control);
    // Every tab stop of the form in Tab order, focusable or not.
    std::vector<TControl*> TabOrderList() const;
    // Moves the focus to the next (forward) or previous focusable tab stop, wrapping around;
    // from no focus to the first or last one. False when there is none to move to.
    bool SelectNext(bool forward);
    bool FocusMarkShown() const { return FFocusMarkShown; }
    void ShowFocusMark();
    // Where the focus mark of a control goes, in the form's client coordinates.
    TRect FocusMarkRect(const TControl* control) const;
    // The control goes away: it loses the focus without being told.
    void ForgetFocus(TControl* control);

    // ---- Window services (used through the window calls of platform/) ----
    // The window's shape (SetWindowRgn); nullptr gives the full rectangle back.
    void SetWindowRegion(std::unique_ptr<TRegion> region);
    const TRegion* WindowRegion() const { return FRegion.get(); }
    // Extended window style (SetWindowLong with GWL_EXSTYLE) and layered alpha.
    LONG ExStyle() const { return FExStyle; }
    void SetExStyle(LONG value);
    void SetLayeredAlpha(BYTE alpha);
    // 0..1: how opaque the window is drawn (1 unless layered with alpha below 255).
    double Opacity() const;
    bool RedrawEnabled() const { return FRedrawEnabled; }
    bool Minimized() const;
    void Minimize();
    void Restore();

    // ---- Painting (used by controls and canvases) ----
    // Marks a rectangle of the client area for repainting.
    void InvalidateFormRect(const TRect& rect);
    // Paints what is marked now (not while redrawing is off).
    void PaintPending();
    // The bitmap controls paint into, and during a paint the area being painted.
    TBitmap* PaintTarget();
    std::optional<TRect> PaintClip() const { return FPaintClip; }
    // Shows drawing made outside a paint.
    void ScreenChanged(const TRect& rect);
    // Paints the whole form into bitmap (sized to the client area), native children too.
    void RenderTo(TBitmap* bitmap);
    bool RenderingNative() const { return FRenderingNative; }

    // ---- Its window (used by the window system) ----
    // Null once the form is being freed.
    TFormWindow* Window() const { return FWindow.get(); }
    // The window system moved or resized the window.
    void WindowGeometryChanged(int x, int y, int width, int height);

protected:
    virtual void DoCreate();
    virtual void DoDestroy();
    virtual void DoShow();
    virtual void DoHide();
    virtual void DoClose(TCloseAction& Action);
    void CreateParams(TCreateParams& Params) override;
    void CreateHandle() override;
    void BoundsChanged(int OldWidth, int OldHeight) override;
    void ColorChanged() override;
    void TextChanged() override;

private:
    friend class TInputDispatcher;

    void EnsureCreated();
    void UpdateWindowTitle();
    void PlaceOnFirstShow();
    TRect MaximizedBounds() const;
    void ApplyBounds(int ALeft, int ATop, int AWidth, int AHeight, bool fromWindow);
    void FitSurface();
    void PaintRect(const TRect& rect);
    void PaintTree(TWinControl* control, const TRect& rect);
    void PaintFocusMark(const TRect& rect);
    void InvalidateFocusMark();
    bool PointerStillPressed() const;
    bool StartSystemMove();
    bool StartSystemResize(LRESULT hitCode);
    void SystemCommand(TMessage& Message);

    std::unique_ptr<TFormWindow> FWindow;
    TFormBorderStyle FBorderStyle = bsSizeable;
    TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
    TWindowState FWindowState = wsNormal;
    TPosition FPosition = poDesigned;
    bool FKeyPreview = false;
    TSizeConstraints FConstraints;
    TControl* FFocused = nullptr;
    bool FFocusMarkShown = false;
    bool FCreated = false;
    bool FShownOnce = false;
    bool FInSetBounds = false;
    TRect FNormalBounds;
    TBitmap FSurface;
    TRect FDirty;
    std::optional<TRect> FPaintClip;
    TBitmap* FRenderTarget = nullptr;
    bool FRenderingNative = false;
    bool FRedrawEnabled = true;
    std::unique_ptr<TRegion> FRegion;
    LONG FExStyle = 0;
    BYTE FLayeredAlpha = 255;
};
