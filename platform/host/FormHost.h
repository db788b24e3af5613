#pragma once

// The Qt window of one form (platform/ only): a frameless top-level widget that shows the
// form's bitmap and hands pointer, keys, moves, resizes and closing to the form and the
// input dispatcher. It is the form's TFormWindow: the form owns it; it exists from the
// form's construction on and is shown while the form is. Assistive technology sees its
// painted controls (Accessibility.h).

#include "platform/graphics/Region.h"
#include "platform/kernel/Control.h"
#include "platform/kernel/FormWindow.h"

#include <QTimer>
#include <QWidget>

#include <functional>

class QPainter;
class TForm;
class TWinControl;

class TFormHost : public QWidget, public TFormWindow {
public:
    explicit TFormHost(TForm* form);
    ~TFormHost() override;

    // The form it shows; null once discarded.
    TForm* Form() const { return FForm; }

    // TFormWindow
    void Discard() override;
    void Show() override;
    void ShowMinimized() override;
    void ShowNormal() override;
    void Hide() override;
    void Raise() override;
    void Activate() override;
    bool IsVisible() const override;
    bool IsActive() const override;
    bool IsMinimized() const override;
    void SetTitle(const std::string& title) override;
    void ApplyBorderStyle(bool frameless) override;
    void SetOpacity(double opacity) override;
    void ApplyRegion(const TRegion* region) override;
    TRect Geometry() const override;
    void PlaceWindow(int x, int y, int width, int height) override;
    void Repaint() override;
    void Repaint(const TRect& rect) override;
    bool BeginSystemMove() override;
    bool BeginSystemResize(LRESULT hitCode) override;
    bool LeftButtonHeld() const override;
    void GrabPointer(bool grab) override;
    void SetPointerShape(TCursor cursor) override;

    // The form's preview of a key typed into one of its native widgets: the key down, then
    // each character it types. False when the form used the key up.
    static bool PreviewKey(TForm* form, const QKeyEvent* event);
    // A key pressed in the form's window: the key down, then each character it types.
    // `repeat`: the key is held and repeats (Qt's own flag when not given).
    static void DeliverKeyPress(TForm* form, const QKeyEvent* event, bool repeat);
    static void DeliverKeyPress(TForm* form, const QKeyEvent* event);
    // Tab or Shift+Tab without Ctrl and Alt: keys that move the form's focus.
    static bool IsFocusKey(const QKeyEvent* event);
    // Runs after every paint of a form's window (benchmarks only).
    static std::function<void(TForm*)>& PaintedHook();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    // Tab is the form's: it reaches keyPressEvent instead of moving Qt's focus.
    bool focusNextPrevChild(bool next) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void PaintDevicePictures(QPainter& painter, const TWinControl* parent, const QRect& area);
    bool HandleEvent(QEvent* event);
    void ReportGeometry();
    // Hands the window system's move or resize, started from a press, back when the button
    // came up before the window manager took the pointer.
    void CancelSystemMoveResize();
    // X sends a held key's repeats as a release and a press with the same time stamp, and
    // Qt flags them as repeats only when both have reached it together. A release from the
    // window system waits a moment for such a press before the form sees it, so a held
    // Space presses a button once, when the key really comes up.
    void HoldRelease(const QKeyEvent* event);
    bool RepeatsHeldRelease(const QKeyEvent* event) const;
    void PassHeldRelease();

    TForm* FForm; // null once discarded
    int FEventDepth = 0;
    bool FPlacing = false;
    bool FSystemMoveResize = false;
    QTimer FReleaseWait;
    WORD FHeldKey = 0;
    quint64 FHeldKeyTime = 0;
    TShiftState FHeldKeyShift;
};

// The Qt widget that is the form's window (null once the form is being freed), for
// platform/host and tests.
TFormHost* HostOf(const TForm* form);
