/*
 * Puts a form on the screen as a Qt widget and turns Qt's events into calls on the form and on the
 * shared TInputDispatcher. Painting goes the other way: the form paints into its own bitmap, and
 * paintEvent copies the exposed part to the window. Events enter through event(), which counts its
 * depth so that Discard knows whether the widget may be deleted at once. Key releases from the
 * window system are held briefly to tell a repeating key from one let go. Moves and resizes are
 * handed to the window manager, with direct X11 requests where Qt offers none.
 */
#include "platform/host/FormHost.h"

#include "platform/controls/Image.h"
#include "platform/graphics/QtBridge.h"
#include "platform/host/Accessibility.h"
#include "platform/host/CursorShapes.h"
#include "platform/kernel/Application.h"
#include "platform/kernel/Form.h"
#include "platform/kernel/InputDispatcher.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>
#include <cstring>
#include <utility>
#include <xcb/xcb.h>

namespace {

// How long a key's release from the window system waits for the press of a repeat.
constexpr int KeyRepeatWaitMs = 60;

// Null when there is no application yet or Qt runs on another platform such as Wayland; callers
// must then do without the X server.
xcb_connection_t* X11Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    // Waits for the server's answer. The reply is allocated by xcb and belongs to the caller,
    // hence the free below once the atom is copied out.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply) return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

// The pointer as the X server sees it now, not as the events read so far tell it; a held
// button and no root when that cannot be asked.
struct TPointerState {
    xcb_window_t Root = XCB_NONE;
    bool LeftHeld = true;
};

// A round trip to the server; when it fails, the defaults of TPointerState are the answer.
TPointerState QueryPointer(xcb_connection_t* connection, xcb_window_t window) {
    TPointerState state;
    xcb_query_pointer_reply_t* reply =
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, window), nullptr);
    if (!reply) return state;
    state.Root = reply->root;
    state.LeftHeld = (reply->mask & XCB_BUTTON_MASK_1) != 0;
    std::free(reply);
    return state;
}

TMouseButton ButtonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::RightButton:
        return mbRight;
    case Qt::MiddleButton:
        return mbMiddle;
    default:
        return mbLeft;
    }
}

// On a press Qt's buttons already include the one going down, on a release they no longer include
// the one coming up. Letting go of the left button alone therefore gives a set without ssLeft.
TShiftState ShiftOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    TShiftState shift;
    if (buttons & Qt::LeftButton) shift.Include(ssLeft);
    if (buttons & Qt::RightButton) shift.Include(ssRight);
    if (buttons & Qt::MiddleButton) shift.Include(ssMiddle);
    if (modifiers & Qt::ShiftModifier) shift.Include(ssShift);
    if (modifiers & Qt::ControlModifier) shift.Include(ssCtrl);
    if (modifiers & Qt::AltModifier) shift.Include(ssAlt);
    return shift;
}

TPoint ToPoint(const QPointF& p) {
    // Rounds to the nearest pixel instead of cutting off: 10.6 becomes 11.
    const QPoint q = p.toPoint();
    return {q.x(), q.y()};
}

WORD VirtualKey(int key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<WORD>('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<WORD>('0' + (key - Qt::Key_0));
    switch (key) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as a key of its own; here it is Tab again, and the Shift is found in
    // the shift state.
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Insert:
        return VK_INSERT;
    default:
        // Zero means that the key has no virtual key here. Callers then skip the key-down step and
        // pass on just the typed characters, as for a comma.
        return 0;
    }
}

// The keys of the row of digits, by the keycode the window system gives them (X11 and
// Wayland number the keys as the kernel does, plus 8): 1 to 9, then 0.
constexpr quint32 FirstDigitRowKeycode = 10;
constexpr quint32 LastDigitRowKeycode = 19;

// The digit row gives its digits whatever the layout prints on its keys, as virtual keys
// do: the key of 1 is '1' on a French keyboard too, where it types '&' unshifted. Other
// keys are what they type.
WORD VirtualKey(const QKeyEvent* event) {
    // An event made without a native code has 0 here, falls outside the row and is judged by its
    // Qt key.
    const quint32 keycode = event->nativeScanCode();
    if (keycode >= FirstDigitRowKeycode && keycode <= LastDigitRowKeycode) {
        // Keycode 10 gives 1, keycode 18 gives 9, and keycode 19 gives 10 % 10 = 0.
        const quint32 digit = (keycode - FirstDigitRowKeycode + 1) % 10;
        return static_cast<WORD>('0' + digit);
    }
    return VirtualKey(event->key());
}

// A transparent picture's pixels of its key colour (its bottom-left pixel's) left out.
QImage WithoutKeyColor(const QImage& picture) {
    // In this format a pixel is one QRgb, so the rows can be read and changed directly. Writing
    // through scanLine detaches the image, which leaves the caller's picture unchanged.
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (row[x] == key) row[x] = qRgba(0, 0, 0, 0);
    }
    return image;
}

// The characters a key types, as WM_CHAR would carry them.
QByteArray TypedBytes(const QKeyEvent* event) {
    QByteArray text = event->text().toUtf8();
    // The event's own text wins; the table below fills in for keys whose event came without one.
    // The text is UTF-8, so a character outside ASCII yields several bytes: 'é' gives two.
    if (!text.isEmpty()) return text;
    switch (event->key()) {
    case Qt::Key_Backspace:
        return "\b";
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return "\r";
    case Qt::Key_Escape:
        return "\x1b";
    case Qt::Key_Tab:
        return "\t";
    default:
        return {};
    }
}

// A hit code that is no border or corner gives no edges, which makes BeginSystemResize refuse.
Qt::Edges EdgesOf(LRESULT hit) {
    switch (hit) {
    case HTLEFT:
        return Qt::LeftEdge;
    case HTRIGHT:
        return Qt::RightEdge;
    case HTTOP:
        return Qt::TopEdge;
    case HTBOTTOM:
        return Qt::BottomEdge;
    case HTTOPLEFT:
        return Qt::TopEdge | Qt::LeftEdge;
    case HTTOPRIGHT:
        return Qt::TopEdge | Qt::RightEdge;
    case HTBOTTOMLEFT:
        return Qt::BottomEdge | Qt::LeftEdge;
    case HTBOTTOMRIGHT:
        return Qt::BottomEdge | Qt::RightEdge;
    default:
        return {};
    }
}

} // namespace

TFormHost* HostOf(const TForm* form) {
    // The cast is unchecked: it relies on the form's window being a TFormHost, and the form must
    // not be null.
    return static_cast<TFormHost*>(form->Window());
}

TFormHost::TFormHost(TForm* form) : FForm(form) {
    InstallAccessibility();
    // Together these two stop Qt from filling the background before paintEvent, which would
    // flicker; in return the form's bitmap has to cover the exposed area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Without tracking, Qt reports pointer moves just while a button is held, and the dispatcher
    // would miss plain hovering.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    ApplyBorderStyle(true);
    FReleaseWait.setSingleShot(true);
    FReleaseWait.setInterval(KeyRepeatWaitMs);
    // No press of the same key arrived in time, so the release was a real one.
    connect(&FReleaseWait, &QTimer::timeout, this, [this] { PassHeldRelease(); });
}

TFormHost::~TFormHost() = default;

void TFormHost::Discard() {
    // Cleared before hide(), because hiding can send events; event() swallows them once there is
    // no form.
    FForm = nullptr;
    hide();
    // Inside an event the widget must outlive the handlers still on the stack, since event()
    // touches FEventDepth after they return. Deletion then waits for the event loop. Either way
    // the caller must not use the host after this call.
    if (FEventDepth > 0)
        deleteLater();
    else
        delete this;
}

void TFormHost::Show() {
    show();
}

void TFormHost::ShowMinimized() {
    showMinimized();
}

void TFormHost::ShowNormal() {
    showNormal();
}

void TFormHost::Hide() {
    hide();
}

void TFormHost::Raise() {
    raise();
}

void TFormHost::Activate() {
    activateWindow();
}

bool TFormHost::IsVisible() const {
    return isVisible();
}

bool TFormHost::IsActive() const {
    return isActiveWindow();
}

bool TFormHost::IsMinimized() const {
    return isMinimized();
}

void TFormHost::SetTitle(const std::string& title) {
    setWindowTitle(QString::fromUtf8(title));
}

void TFormHost::SetOpacity(double opacity) {
    setWindowOpacity(opacity);
}

TRect TFormHost::Geometry() const {
    // The area inside the window manager's frame, in screen coordinates; PlaceWindow sets the same
    // rectangle.
    const QRect g = geometry();
    return Bounds(g.x(), g.y(), g.width(), g.height());
}

void TFormHost::Repaint() {
    // Only schedules a paint event. Several requests before the event loop runs are merged into
    // one paint.
    update();
}

void TFormHost::Repaint(const TRect& rect) {
    update(rect.Left, rect.Top, rect.Width(), rect.Height());
}

void TFormHost::ApplyBorderStyle(bool frameless) {
    Qt::WindowFlags flags = Qt::Window;
    if (frameless) flags |= Qt::FramelessWindowHint;
    // Changing the flags hides a visible window, so its state is read beforehand and the window
    // shown again afterwards.
    const bool shown = isVisible();
    setWindowFlags(flags);
    if (shown) show();
}

void TFormHost::PlaceWindow(int x, int y, int width, int height) {
    // Marks the move and resize events sent during setGeometry as the program's own, so
    // ReportGeometry does not pass them back to the form as a change by the user.
    FPlacing = true;
    // A width or height of 0 or less becomes 1, so the window keeps a valid size.
    setGeometry(x, y, std::max(width, 1), std::max(height, 1));
    FPlacing = false;
}

bool TFormHost::BeginSystemMove() {
    QWindow* window = windowHandle();
    // True when the window system accepted the move. The flag stays set until the next press or
    // release: a release that still arrives here shows that the window manager did not take the
    // pointer. There is no window handle before the native window exists.
    FSystemMoveResize = window && isVisible() && window->startSystemMove();
    return FSystemMoveResize;
}

bool TFormHost::BeginSystemResize(LRESULT hitCode) {
    const Qt::Edges edges = EdgesOf(hitCode);
    QWindow* window = windowHandle();
    // As for a move, but the hit code must also name an edge. HTTOPLEFT, for example, asks for the
    // top and left edges together.
    FSystemMoveResize = edges && window && isVisible() && window->startSystemResize(edges);
    return FSystemMoveResize;
}

bool TFormHost::LeftButtonHeld() const {
    xcb_connection_t* connection = X11Connection();
    // With no X server to ask, or no native window yet, the button counts as held.
    if (!connection || !windowHandle()) return true;
    return QueryPointer(connection, static_cast<xcb_window_t>(winId())).LeftHeld;
}

void TFormHost::CancelSystemMoveResize() {
    xcb_connection_t* connection = X11Connection();
    if (!connection || !windowHandle()) return;
    const auto window = static_cast<xcb_window_t>(winId());
    // The cancel request is addressed to the root window, which is where window managers listen;
    // if the pointer query failed there is no root, and nothing is sent.
    const xcb_window_t root = QueryPointer(connection, window).Root;
    const xcb_atom_t moveResize = InternAtom(connection, "_NET_WM_MOVERESIZE");
    if (root == XCB_NONE || moveResize == XCB_ATOM_NONE) return;
    constexpr uint32_t MoveResizeCancel = 11;
    constexpr uint32_t FirstButton = 1;
    constexpr uint32_t FromApplication = 1;
    // Zeroed first, so the two pointer coordinates in data32[0] and data32[1] stay 0; the
    // direction, button and source follow in 2 to 4.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = moveResize;
    message.data.data32[2] = MoveResizeCancel;
    message.data.data32[3] = FirstButton;
    message.data.data32[4] = FromApplication;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    // xcb buffers what it sends; without the flush the request could wait there while the window
    // keeps following the pointer.
    xcb_flush(connection);
}

// A hidden window does not grab. A release is carried out only if this widget holds the grab, so
// that another widget's grab is left alone.
void TFormHost::GrabPointer(bool grab) {
    if (grab && isVisible())
        grabMouse();
    else if (!grab && QWidget::mouseGrabber() == this)
        releaseMouse();
}

void TFormHost::SetPointerShape(TCursor value) {
    const Qt::CursorShape shape = QtCursorShape(value);
    // Pointer moves can ask for the same shape again and again; setCursor is called just for a
    // change.
    if (cursor().shape() != shape) setCursor(shape);
}

// The window is cut to the region's shape; null gives it back its full rectangle.
void TFormHost::ApplyRegion(const TRegion* region) {
    if (region)
        setMask(ToQRegion(*region));
    else
        clearMask();
}

void TFormHost::paintEvent(QPaintEvent* event) {
    // Comes before the copy, so that what the form still has to paint can be in this picture and
    // not just in a later one.
    FForm->PaintPending();
    TBitmap* surface = FForm->PaintTarget();
    if (!surface || surface->Width() <= 0 || surface->Height() <= 0) return;
    QPainter painter(this);
    const QImage image = WrapImage(*surface);
    const QRect area = event->rect();
    // Window and bitmap share coordinates: an exposed area at (10, 20) is copied from (10, 20) of
    // the bitmap, one to one.
    painter.drawImage(area.topLeft(), image, area);
    // The order matters: sharper pictures cover their coarse copies, OnScreenPaint comes after
    // them, and the hook runs last, when the rest is done.
    if (devicePixelRatioF() > 1) PaintDevicePictures(painter, FForm, area);
    if (FForm->OnScreenPaint) Application->Guard([this] { FForm->OnScreenPaint(FForm); });
    if (PaintedHook()) PaintedHook()(FForm);
}

// The form's bitmap has one pixel to a pixel; on a screen with more device pixels the
// pictures that have a sharper form are drawn again over their place, in device pixels.
void TFormHost::PaintDevicePictures(QPainter& painter, const TWinControl* parent,
                                    const QRect& area) {
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* control = parent->Controls(i);
        // Skips a hidden container together with everything inside it, as the recursion below is
        // not reached.
        if (!control->Visible()) continue;
        if (const auto* windowed = dynamic_cast<const TWinControl*>(control)) {
            PaintDevicePictures(painter, windowed, area);
            continue;
        }
        auto* image = dynamic_cast<TImage*>(control);
        TBitmap* picture = image ? image->DevicePicture() : nullptr;
        // Stretched or centred images keep their look from the form's bitmap, because the
        // placement below assumes the top left corner and the natural size.
        if (!picture || image->Stretch() || image->Center()) continue;
        // The part of the image not cut off by its parents, narrowed to the exposed area. The clip
        // keeps the picture off the surroundings, while its place is still computed from the whole
        // control.
        const TRect seen = image->VisibleFormRect();
        const QRect clip =
            QRect(seen.Left, seen.Top, seen.Width(), seen.Height()).intersected(area);
        if (clip.isEmpty()) continue;
        const TRect place = image->FormRect();
        const qreal scale = image->DevicePictureScale();
        painter.save();
        painter.setClipRect(clip);
        // With equal scales a picture pixel falls on one device pixel and needs no smoothing. At
        // scale 2 a picture 200 pixels wide covers 100 form pixels, which are 200 device pixels on
        // a screen of ratio 2; at ratio 1.5 it has to be resampled. The save and restore keep clip
        // and hint from reaching the next picture.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, devicePixelRatioF() != scale);
        const QImage shown = WrapImage(*picture);
        painter.drawImage(
            QRectF(place.Left, place.Top, picture->Width() / scale, picture->Height() / scale),
            image->Transparent() ? WithoutKeyColor(shown) : shown);
        painter.restore();
    }
}

std::function<void(TForm*)>& TFormHost::PaintedHook() {
    // One hook for the windows of all forms, handed out by reference so that callers can set or
    // clear it. It starts empty, which paintEvent checks.
    static std::function<void(TForm*)> hook;
    return hook;
}

void TFormHost::mousePressEvent(QMouseEvent* event) {
    // A new press reaching this window means that an earlier system move or resize is over.
    FSystemMoveResize = false;
    TInputDispatcher::Instance().MouseDown(
        FForm, ButtonOf(event->button()), ShiftOf(event->buttons(), event->modifiers()),
        ToPoint(event->position()), ToPoint(event->globalPosition()), false);
}

void TFormHost::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt sends this event in place of the second press, so it has to be passed on as a button
    // going down; the final true marks the double click.
    TInputDispatcher::Instance().MouseDown(
        FForm, ButtonOf(event->button()), ShiftOf(event->buttons(), event->modifiers()),
        ToPoint(event->position()), ToPoint(event->globalPosition()), true);
}

// A turn of the wheel in notches of 120; a touchpad's small steps add up in Qt's delta.
void TFormHost::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    // A purely sideways turn has no vertical part and is not passed on.
    if (delta == 0) return;
    TInputDispatcher::Instance().MouseWheel(FForm, ShiftOf(event->buttons(), event->modifiers()),
                                            delta, ToPoint(event->position()),
                                            ToPoint(event->globalPosition()));
    event->accept();
}

void TFormHost::mouseMoveEvent(QMouseEvent* event) {
    TInputDispatcher::Instance().MouseMove(FForm, ShiftOf(event->buttons(), event->modifiers()),
                                           ToPoint(event->position()),
                                           ToPoint(event->globalPosition()));
}

void TFormHost::mouseReleaseEvent(QMouseEvent* event) {
    // The release reached this window, so the window manager never took the pointer over:
    // its move must not go on without a button held.
    if (FSystemMoveResize) {
        // Cleared before cancelling, so one system move or resize is cancelled at most once.
        FSystemMoveResize = false;
        CancelSystemMoveResize();
    }
    TInputDispatcher::Instance().MouseUp(
        FForm, ButtonOf(event->button()), ShiftOf(event->buttons(), event->modifiers()),
        ToPoint(event->position()), ToPoint(event->globalPosition()));
}

void TFormHost::leaveEvent(QEvent* event) {
    TInputDispatcher::Instance().MouseLeft(FForm);
    QWidget::leaveEvent(event);
}

void TFormHost::keyPressEvent(QKeyEvent* event) {
    // On X11 a key held down repeats as a release and a press with the same timestamp. Such a pair
    // is joined here: the held release is dropped and the press goes on as a repeat, so the form
    // sees several key-downs and a single key-up at the end.
    if (RepeatsHeldRelease(event)) {
        FReleaseWait.stop();
        FHeldKey = 0;
        DeliverKeyPress(FForm, event, true);
        return;
    }
    // Another key: the held release came first.
    PassHeldRelease();
    DeliverKeyPress(FForm, event);
}

void TFormHost::DeliverKeyPress(TForm* form, const QKeyEvent* event) {
    DeliverKeyPress(form, event, event->isAutoRepeat());
}

// Key-down comes first, then the typed bytes one by one. If KeyDown returns false the key is used
// up and its characters are not sent. The separate repeat argument lets keyPressEvent mark a
// repeat that Qt's event does not.
void TFormHost::DeliverKeyPress(TForm* form, const QKeyEvent* event, bool repeat) {
    const TShiftState shift = ShiftOf(Qt::NoButton, event->modifiers());
    TInputDispatcher& dispatcher = TInputDispatcher::Instance();
    const WORD key = VirtualKey(event);
    if (key != 0 && !dispatcher.KeyDown(form, key, shift, repeat)) return;
    for (char c : TypedBytes(event))
        dispatcher.KeyChar(form, c);
}

bool TFormHost::IsFocusKey(const QKeyEvent* event) {
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    // Shift is allowed, since Shift+Tab moves the focus backwards; with Ctrl or Alt the key is an
    // ordinary one.
    return tab && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// Follows the same order as DeliverKeyPress, but through the dispatcher's preview calls. The first
// refusal ends it with false, and the remaining characters are not offered.
bool TFormHost::PreviewKey(TForm* form, const QKeyEvent* event) {
    TInputDispatcher& dispatcher = TInputDispatcher::Instance();
    WORD key = VirtualKey(event);
    if (key != 0 &&
        !dispatcher.PreviewKeyDown(form, key, ShiftOf(Qt::NoButton, event->modifiers())))
        return false;
    for (char c : TypedBytes(event))
        if (!dispatcher.PreviewKeyChar(form, c)) return false;
    return true;
}

void TFormHost::keyReleaseEvent(QKeyEvent* event) {
    const WORD key = VirtualKey(event);
    if (key != 0 && !event->isAutoRepeat()) {
        // Releases from the window system may belong to a repeat and are held back; those sent by
        // the program itself go through at once. Releases already marked as auto-repeat are
        // dropped by the condition above.
        if (event->spontaneous())
            HoldRelease(event);
        else
            TInputDispatcher::Instance().KeyUp(FForm, key,
                                               ShiftOf(Qt::NoButton, event->modifiers()));
    }
    QWidget::keyReleaseEvent(event);
}

void TFormHost::HoldRelease(const QKeyEvent* event) {
    // There is room for one held release, so an earlier one goes out first and the order of the
    // keys is kept.
    PassHeldRelease();
    FHeldKey = VirtualKey(event);
    // The time that a repeat's press must match. A release at 1500 followed by a press of the same
    // key at 1500 is a repeat; if the press comes at 1530, the release is passed on before it.
    FHeldKeyTime = event->timestamp();
    FHeldKeyShift = ShiftOf(Qt::NoButton, event->modifiers());
    FReleaseWait.start();
}

bool TFormHost::RepeatsHeldRelease(const QKeyEvent* event) const {
    // The test for 0 matters because keys without a virtual key also give 0 and would otherwise
    // match the empty slot.
    return FHeldKey != 0 && VirtualKey(event) == FHeldKey && event->timestamp() == FHeldKeyTime;
}

void TFormHost::PassHeldRelease() {
    FReleaseWait.stop();
    // The slot is emptied before KeyUp runs, so a handler that leads back here cannot send the
    // same release twice. The shift state passed on is the one stored at the release, not the
    // present one.
    const WORD key = std::exchange(FHeldKey, 0);
    if (key != 0 && FForm) TInputDispatcher::Instance().KeyUp(FForm, key, FHeldKeyShift);
}

bool TFormHost::focusNextPrevChild(bool) {
    // Refusing keeps Qt from moving the focus itself on Tab, so the key goes on to keyPressEvent
    // and reaches the form.
    return false;
}

// Qt tells assistive technology that the window has the focus; which painted control has
// it inside the window is told right after.
void TFormHost::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Other ways of gaining the focus are not announced here; this is for the window becoming
    // active.
    if (event->reason() != Qt::ActiveWindowFocusReason) return;
    // Runs once the event loop is reached again, after Qt's own announcement. By then the form may
    // be gone or the focus elsewhere, hence the checks; with this as the context, the call is
    // dropped if the widget is deleted first.
    QTimer::singleShot(0, this, [this] {
        if (FForm && hasFocus()) AccessibleFocusChanged(FForm->FocusedControl());
    });
}

void TFormHost::ReportGeometry() {
    // Changes made by PlaceWindow came from the program and are not reported back.
    if (FPlacing) return;
    const QRect g = geometry();
    FForm->WindowGeometryChanged(g.x(), g.y(), g.width(), g.height());
}

void TFormHost::moveEvent(QMoveEvent*) {
    ReportGeometry();
}

void TFormHost::resizeEvent(QResizeEvent*) {
    ReportGeometry();
}

void TFormHost::closeEvent(QCloseEvent* event) {
    // The form decides: closing hides it, or ends the application for the main form.
    event->ignore();
    Application->Guard([this] { FForm->Close(); });
}

void TFormHost::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        Application->Guard([this] {
            if (isActiveWindow()) {
                if (FForm->OnActivate) FForm->OnActivate(FForm);
            } else {
                // Tells the dispatcher that the keyboard is gone before the form's own handler
                // runs, so that handler finds the key handling already told.
                TInputDispatcher::Instance().KeyboardLeft(FForm);
                if (FForm->OnDeactivate) FForm->OnDeactivate(FForm);
            }
        });
    }
    QWidget::changeEvent(event);
}

bool TFormHost::event(QEvent* event) {
    // A discarded window only waits for its deletion.
    if (!FForm) return event->type() == QEvent::DeferredDelete ? QWidget::event(event) : true;
    // A handler can run an event loop of its own and bring events in here again, so this is a
    // count and not a flag. Discard reads it to choose between deleting now and later.
    ++FEventDepth;
    const bool handled = HandleEvent(event);
    --FEventDepth;
    return handled;
}

bool TFormHost::HandleEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        TControl* control =
            TInputDispatcher::Instance().ControlAt(FForm, {help->pos().x(), help->pos().y()}, true);
        if (control && control->ShowHint() && !control->Hint().empty()) {
            // Qt takes the hint away when the pointer leaves this rectangle, so it is limited to
            // the part of the control that shows.
            const TRect r = control->VisibleFormRect();
            QToolTip::showText(help->globalPos(), QString::fromUtf8(control->Hint()), this,
                               QRect(r.Left, r.Top, r.Width(), r.Height()));
        } else {
            // Over a control without a hint, one still showing from a neighbour is removed.
            QToolTip::hideText();
            event->ignore();
        }
        // Handled in both cases, so QWidget's own tooltip handling is not reached.
        return true;
    }
    return QWidget::event(event);
}
