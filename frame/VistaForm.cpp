/*
 * Runs a borderless form that supplies its own title, edges and caption buttons. The constructor
 * builds the controls and binds the events; FormCreate then chooses the source picture, hooks the
 * title and registers the form with the idle handler and the style manager, which FormDestroy or
 * the destructor undoes. RealignFrame is the full refresh: layout, then frame, then buttons.
 * Moving and edge resizing are left to Windows, by sending it a move command and by answering its
 * hit test. Hover callbacks and mouse handlers pass the control on to the caption buttons, which
 * ignore any that isn't theirs.
 */
#include "frame/VistaForm.h"

#include "frame/VistaButton.h"
#include "graphics/GraphTools.h"
#include "graphics/MultiOnIdle.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/Panel.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Picture.h"
#include "platform/kernel/Application.h"
#include "platform/kernel/Screen.h"
#include "platform/kernel/WindowApi.h"
#include "platform/system/Version.h"

#include <memory>
#include <utility>

namespace {

// Presses within this many pixels of both edges at a corner do not start a move.
constexpr int CornerGuard = 8;
constexpr WPARAM SC_DRAGMOVE = SC_MOVE + HTCAPTION; // $F012

// The logo, and the same at twice its pixels for a screen of two device pixels to a pixel.
void LoadLogo(TImage* logo) {
    TBitmap bitmap;
    bitmap.LoadFromResourceName(HInstance, "VISTA_SMALLLOGO");
    logo->Picture()->SetGraphic(&bitmap);
    auto sharp = std::make_unique<TBitmap>();
    sharp->LoadFromResourceName(HInstance, "VISTA_SMALLLOGO2X");
    logo->SetDevicePicture(std::move(sharp), 2);
}

} // namespace

// ---- Construction: the form description ----

TVistaForm::TVistaForm(TComponent* AOwner) : TForm(AOwner) {
    // Without a system border the client area is the whole window, which the layout and the edge
    // hit test count on.
    SetBorderStyle(bsNone);
    SetBounds(Left(), Top(), 575, 415);
    SetColor(0x00AB5421);
    Constraints()->SetMinWidth(140);
    Constraints()->SetMinHeight(80);
    TFont font;
    font.SetName("宋体");
    font.SetHeight(-15);
    font.SetColor(clNavy);
    SetFont(font);
    SetPosition(poMainFormCenter);
    CreateFrameControls();
    // Bound last, so that no handler can run before the frame's controls exist.
    BindFormEvents();
}

TVistaForm::~TVistaForm() {
    // A form deleted without Free() never ran FormDestroy: the tracker must not call it.
    Unregister();
}

void TVistaForm::CreateFrameControls() {
    VistaForm_PanelMainArea = new TPanel(this);
    VistaForm_PanelMainArea->SetName("VistaForm_PanelMainArea");
    VistaForm_ImageBackGround = new TImage(this);
    VistaForm_ImageBackGround->SetName("VistaForm_ImageBackGround");
    VistaForm_LabelHeadTitle = new TLabel(this);
    VistaForm_LabelHeadTitle->SetName("VistaForm_LabelHeadTitle");
    VistaForm_ImageMin = new TImage(this);
    VistaForm_ImageMin->SetName("VistaForm_ImageMin");
    VistaForm_ImageMax = new TImage(this);
    VistaForm_ImageMax->SetName("VistaForm_ImageMax");
    VistaForm_ImageClose = new TImage(this);
    VistaForm_ImageClose->SetName("VistaForm_ImageClose");
    VistaForm_SmallLogo = new TImage(this);
    VistaForm_SmallLogo->SetName("VistaForm_SmallLogo");

    // The background lies below every other control.
    TImage* background = VistaForm_ImageBackGround;
    background->SetParent(this);
    background->SetBounds(0, 0, 575, 415);
    // The image follows the form's size, so mouse coordinates on it are also form coordinates.
    background->SetAlign(alClient);
    background->SetShowHint(false);
    background->OnDblClick = {this, &TVistaForm::VistaForm_LabelHeadTitleDblClick};
    background->OnMouseDown = {this, &TVistaForm::VistaForm_PanelBackgroundMouseDown};

    TLabel* title = VistaForm_LabelHeadTitle;
    title->SetParent(this);
    title->SetAutoSize(false);
    title->SetBounds(40, 2, 464, 42);
    title->SetAnchors({akLeft, akTop, akRight});
    title->SetCaption("Title");
    title->SetTransparent(true);
    title->SetLayout(tlCenter);
    TFont titleFont;
    titleFont.SetName("Tahoma");
    titleFont.SetHeight(-15);
    titleFont.SetStyle({fsBold});
    titleFont.SetColor(clNavy);
    title->SetFont(titleFont);
    // The label covers the background, so it needs the same handlers for moving and maximising to
    // work on the title.
    title->OnDblClick = {this, &TVistaForm::VistaForm_LabelHeadTitleDblClick};
    title->OnMouseDown = {this, &TVistaForm::VistaForm_PanelBackgroundMouseDown};

    const struct {
        TImage* Image;
        int Left, Width;
        TNotifyEvent OnClick;
        const char* Name;
    } captionImages[] = {
        {VistaForm_ImageMin, 471, 26, {this, &TVistaForm::VistaForm_ImageMinClick}, "Minimize"},
        {VistaForm_ImageMax, 497, 26, {this, &TVistaForm::VistaForm_ImageMaxClick}, "Maximize"},
        {VistaForm_ImageClose, 524, 42, {this, &TVistaForm::VistaForm_ImageCloseClick}, "Close"},
    };
    // These bounds are only starting values; LayoutFrame places the images again from the right
    // edge.
    for (const auto& c : captionImages) {
        c.Image->SetParent(this);
        c.Image->SetBounds(c.Left, 1, c.Width, 18);
        c.Image->SetAnchors({akTop, akRight});
        c.Image->SetTransparent(true);
        c.Image->OnClick = c.OnClick;
        c.Image->SetAccessibleRole(arPushButton);
        c.Image->SetAccessibleName(c.Name);
    }
    VistaForm_ImageMin->OnMouseDown = {this, &TVistaForm::VistaForm_ImageMinMouseDown};
    VistaForm_ImageMin->OnMouseUp = {this, &TVistaForm::VistaForm_ImageMinMouseUp};

    TImage* logo = VistaForm_SmallLogo;
    logo->SetParent(this);
    logo->SetBounds(5, 13, 32, 32);
    LoadLogo(logo);
    logo->SetAutoSize(true);

    TPanel* panel = VistaForm_PanelMainArea;
    panel->SetParent(this);
    panel->SetBounds(7, 98, 563, 310);
    panel->SetAnchors({akLeft, akTop, akRight, akBottom});
    panel->SetBevelOuter(bvNone);
    panel->SetColor(0x00ADCBAB);
}

void TVistaForm::BindFormEvents() {
    OnCreate = {this, &TVistaForm::FormCreate};
    OnDestroy = {this, &TVistaForm::FormDestroy};
    OnResize = {this, &TVistaForm::FormResize};
    OnShow = {this, &TVistaForm::FormShow};
}

// ---- Properties ----

void TVistaForm::SetTransparentPercent(int Value) {
    // A value out of range is ignored and the previous one stays.
    if (Value < 0 || Value > 100) return;
    FTransparentPercent = Value;
    ApplyWindowTransparency(Handle(), Value, clNone);
}

void TVistaForm::SetWinBorderWidth(int Value) {
    // The two extra pixels hold the rings around the main panel: a border of 5 puts the panel at
    // column 7 and the rings in columns 5 and 6.
    FFrameInset = Value + 2;
    RequestRealign(false);
}

const std::string& TVistaForm::Caption() const {
    return VistaForm_LabelHeadTitle->Caption();
}

void TVistaForm::SetCaption(const std::string& Value) {
    // The label shows the text on the skinned frame, while the inherited caption names the window
    // to the system. Both must be set to stay alike.
    VistaForm_LabelHeadTitle->SetCaption(Value);
    TForm::SetCaption(Value);
}

TColor TVistaForm::MainAreaColor() const {
    return VistaForm_PanelMainArea->Color();
}

void TVistaForm::SetMainAreaColor(TColor Value) {
    VistaForm_PanelMainArea->SetColor(Value);
}

// ---- Lifecycle ----

void TVistaForm::FormCreate(TObject* /*Sender*/) {
    // The properties' creation values are their member initialisers: the form is created
    // right before this runs, so nothing can have changed them yet.
    SetDoubleBuffered(true);
    VistaForm_PanelMainArea->SetDoubleBuffered(true);

    // One pair of handlers serves all three images, as it goes by Sender. The minimise image got
    // its pair when it was created.
    VistaForm_ImageMax->OnMouseDown = {this, &TVistaForm::VistaForm_ImageMinMouseDown};
    VistaForm_ImageMax->OnMouseUp = {this, &TVistaForm::VistaForm_ImageMinMouseUp};
    VistaForm_ImageClose->OnMouseDown = {this, &TVistaForm::VistaForm_ImageMinMouseDown};
    VistaForm_ImageClose->OnMouseUp = {this, &TVistaForm::VistaForm_ImageMinMouseUp};

    // The old procedure has to be saved before the hook replaces it. In the other order
    // TitleWindowProc would call itself without end.
    FTitleOldWndProc = VistaForm_LabelHeadTitle->WindowProc;
    VistaForm_LabelHeadTitle->WindowProc = {this, &TVistaForm::TitleWindowProc};

    FOwnPicture = std::make_unique<TPicture>();
    FSharedStyle = SharedStyleActive();
    if (FSharedStyle) {
        // In the shared style the source picture belongs to the style manager and the form only
        // points to it. Otherwise it points into FOwnPicture, which the form owns.
        FSourcePicture = VistaStyleMan->SharedPicture();
        VistaForm_PanelMainArea->SetColor(VistaStyleMan->SharedColor());
    } else {
        // A background that is already set is kept; the default is loaded only when there is none.
        if (!VistaForm_ImageBackGround->Picture()->Graphic()) LoadDefaultBackground();
        FOwnPicture->SetGraphic(VistaForm_ImageBackGround->Picture()->Graphic());
        FSourcePicture = FOwnPicture.get();
    }

    AddImageIdleHandler("", {this, &TVistaForm::HoverEnter}, {this, &TVistaForm::HoverLeave});
    VistaStyleMan->AddForm(this);
    // Marks both registrations as made, so that Unregister knows there is something to undo.
    FRegistered = true;
}

void TVistaForm::FormShow(TObject* /*Sender*/) {
    RequestRealign(false);
}

void TVistaForm::FormResize(TObject* /*Sender*/) {
    // Size changes of a form without a window yet (while it is being built) are not window
    // resizes; the first show lays the frame out anyway.
    if (!HandleAllocated()) return;
    UpdateFrame();
}

void TVistaForm::FormDestroy(TObject* /*Sender*/) {
    // The hover callbacks go first, so none can arrive while the pictures are being released.
    RemoveImageIdleHandler({this, &TVistaForm::HoverEnter}, nullptr);
    // Cleared before the reset, since it may point to the picture that is about to be freed.
    FSourcePicture = nullptr;
    FOwnPicture.reset();
    VistaStyleMan->RemoveForm(this);
    // Makes the Unregister call in the destructor do nothing, so that the form isn't removed
    // twice.
    FRegistered = false;
}

void TVistaForm::Unregister() {
    if (!FRegistered) return;
    RemoveImageIdleHandler({this, &TVistaForm::HoverEnter}, nullptr);
    VistaStyleMan->RemoveForm(this);
    FRegistered = false;
}

void TVistaForm::RequestRealign(bool Force) {
    // A hidden form skips the work, as showing it lays out the frame anyway. Force is for callers
    // that need the layout before that.
    if (Visible() || Force) RealignFrame();
}

void TVistaForm::RealignFrame() {
    // Layout must come first: it sets which images are visible, and a button's outline depends on
    // that.
    LayoutFrame();
    UpdateFrame();
    PaintCaptionButtons();
}

bool TVistaForm::BeingDestroyed() const {
    return ComponentState().Contains(csDestroying);
}

// ---- Layout ----

int TVistaForm::TitleBottom() {
    // This also sets the label's height, not just reports a number. LayoutFrame needs that done
    // before it centres the logo.
    VistaForm_LabelHeadTitle->SetHeight(FTitleHeight);
    return WinBorderWidth() + VistaForm_LabelHeadTitle->Height();
}

void TVistaForm::UpdateButtonVisibility() {
    VistaForm_ImageMin->SetVisible(BorderIcons().Contains(biMinimize));
    VistaForm_ImageMax->SetVisible(BorderIcons().Contains(biMaximize));
    // The close image follows the system menu flag, since the border icons have no flag of their
    // own for closing.
    VistaForm_ImageClose->SetVisible(BorderIcons().Contains(biSystemMenu));
}

void TVistaForm::CentreLogoOnTitle(TImage* Logo, TLabel* Title) {
    // For a title at row 5 with height 42 and a logo 32 high, the top is 5 + 5 - 1 = 9. The
    // title's top and height must be final by then.
    Logo->SetTop((Title->Height() - Logo->Height()) / 2 + Title->Top() - 1);
}

void TVistaForm::LayoutFrame() {
    const int b = WinBorderWidth();
    const int m = FFrameInset;
    int top = TitleBottom();
    if (FHasIconArea) top += FIconAreaHeight;

    // Has to precede the placing below, which gives room only to visible images.
    UpdateButtonVisibility();

    // Caption images from the right edge leftward; a hidden one takes no room.
    VistaForm_ImageClose->SetBounds(VistaForm_ImageClose->Left(), 1, 42, 18);
    VistaForm_ImageMax->SetBounds(VistaForm_ImageMax->Left(), 1, 26, 18);
    VistaForm_ImageMin->SetBounds(VistaForm_ImageMin->Left(), 1, 26, 18);
    // For a width of 575 and an inset of 7, x starts at 564, and close, maximise and minimise land
    // at 522, 496 and 470. With maximise hidden, minimise moves to 496. After the loop x is the
    // left end of the group and limits the title.
    int x = Width() - m - 4;
    for (TImage* image : {VistaForm_ImageClose, VistaForm_ImageMax, VistaForm_ImageMin}) {
        if (image->Visible()) x -= image->Width();
        image->SetLeft(x);
    }

    TImage* logo = VistaForm_SmallLogo;
    logo->SetLeft(m + 2);
    // The right end of the logo, or just the inset when the logo is hidden, so the title moves
    // left into the free room.
    const int t = logo->Visible() ? logo->Left() + logo->Width() : m;

    TLabel* title = VistaForm_LabelHeadTitle;
    title->SetTop(b);
    title->SetLeft(t + 8);
    title->SetWidth(x - title->Left() - 8);

    CentreLogoOnTitle(logo, title);

    FClientTop = top;
    FClientLeft = m;

    VistaForm_PanelMainArea->SetBounds(m, top, Width() - 2 * m, Height() - top - m);

    // Called last, so the handler sees final positions. The rectangle is the icon area between
    // title and panel. Without such an area top equals TitleBottom(), and the rectangle is upside
    // down: for 47 it runs from 48 to 46.
    if (OnFormRealign) OnFormRealign(Rect(m, TitleBottom() + 1, x, top - 1));
}

int TVistaForm::BorderHitTest(TPoint Point, int ClientHeight, int ClientWidth, int Border) {
    const int X = Point.X;
    const int Y = Point.Y;
    // The limits are inclusive, so a border of 5 catches columns 0 to 5. Point (3, 200) gives
    // HTLEFT and (3, 4) gives HTTOPLEFT. Zero means the point is inside, and in a window too low
    // to tell top from bottom, top wins.
    const bool top = Y <= Border;
    const bool bottom = Y >= ClientHeight - Border;
    if (X <= Border) return top ? HTTOPLEFT : bottom ? HTBOTTOMLEFT : HTLEFT;
    if (X >= ClientWidth - Border) return top ? HTTOPRIGHT : bottom ? HTBOTTOMRIGHT : HTRIGHT;
    return top ? HTTOP : bottom ? HTBOTTOM : 0;
}

bool TVistaForm::IsWinXpOrLater() {
    // Windows XP is version 5.1, so 5.0 fails and 6.0 passes by its major number alone.
    return Win32Platform == VER_PLATFORM_WIN32_NT &&
           (Win32MajorVersion > 5 || (Win32MajorVersion == 5 && Win32MinorVersion >= 1));
}

// ---- Window procedure ----

void TVistaForm::WndProc(TMessage& Message) {
    // Once destruction has begun messages are dropped, so none reaches code that uses members
    // being torn down.
    if (BeingDestroyed()) return;
    // Done before the inherited handling so that it already works with the corrected position. The
    // hit test comes after it, because its answer must replace the inherited result.
    if (Message.Msg == WM_WINDOWPOSCHANGING) FitToWorkArea(Message);
    if (Message.Msg == WM_WININICHANGE) RefitToWorkArea();
    TForm::WndProc(Message);
    if (Message.Msg == WM_NCHITTEST) HandleNcHitTest(Message);
}

void TVistaForm::HandleNcHitTest(TMessage& Message) {
    if (!FCanFormResize || WindowState() == wsMaximized) return;
    // The macros keep the sign: screen coordinates are negative on a monitor to the left of or
    // above the main one.
    const TPoint pos{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
    // Edges resize only over the frame itself, never over the controls on it.
    const TControl* target = FindDragTarget(pos, true);
    if (target && target->ComponentState().Contains(csDesigning)) return;
    if (target && target != VistaForm_ImageBackGround && target != this &&
        target != VistaForm_LabelHeadTitle)
        return;
    const int hit = BorderHitTest(ScreenToClient(pos), ClientHeight(), ClientWidth(), FWinBorder);
    // Zero leaves the inherited answer in place, so the inside of the form behaves as usual.
    if (hit != 0) Message.Result = hit;
}

void TVistaForm::FitToWorkArea(TMessage& Message) {
    // Windows would let a maximised borderless window cover the taskbar; the position is replaced
    // with the work area before it takes effect.
    if (WindowState() != wsMaximized || Message.LParam == 0) return;
    auto* pos = reinterpret_cast<WINDOWPOS*>(Message.LParam);
    const TRect work = Screen->WorkAreaRect();
    pos->x = work.Left;
    pos->y = work.Top;
    pos->cx = work.Width();
    pos->cy = work.Height();
    // With either flag still set, Windows would ignore the new position or size.
    pos->flags &= ~(SWP_NOMOVE | SWP_NOSIZE);
}

void TVistaForm::RefitToWorkArea() {
    // The work area can change while the form is maximised, for example when the taskbar is moved
    // or resized.
    if (WindowState() == wsMaximized) SetBoundsRect(Screen->WorkAreaRect());
}

void TVistaForm::CreateParams(TCreateParams& Params) {
    TForm::CreateParams(Params);
    // The drop shadow class style exists from Windows XP on.
    if (IsWinXpOrLater()) Params.WindowClass.style |= CS_DROPSHADOW;
}

// ---- Moving, minimise, close, maximise ----

void TVistaForm::VistaForm_PanelBackgroundMouseDown(TObject* Sender, TMouseButton Button,
                                                    TShiftState /*Shift*/, int X, int Y) {
    if (Button != mbLeft) return;
    // Each left press decides this anew, and the double-click handler reads the result later.
    FBackgroundDrag = false;
    if (Sender == VistaForm_ImageBackGround) {
        const int W = Width();
        const int H = Height();
        const bool nearCorner = (X < CornerGuard && Y < CornerGuard) ||
                                (X > W - CornerGuard && Y < CornerGuard) ||
                                (X < CornerGuard && Y > H - CornerGuard) ||
                                (X > W - CornerGuard && Y > H - CornerGuard);
        // The press must lie clear of the resize edges: with a border of 5 and a width of 575, X
        // has to be from 6 to 569. The corner guard reaches a little further in.
        if (!nearCorner && FWinBorder < X && X < W - FWinBorder && FWinBorder < Y &&
            Y < H - FWinBorder)
            FBackgroundDrag = true;
    }
    if (FBackgroundDrag) {
        StartMove();
    } else if (Sender == VistaForm_LabelHeadTitle &&
               Y + VistaForm_LabelHeadTitle->Top() > FWinBorder) {
        StartMove();
    }
}

void TVistaForm::StartMove() {
    // The pressed control holds the mouse capture, and Windows can't follow the pointer for the
    // move until it is released. The SendMessage call returns only when the move has ended.
    ReleaseCapture();
    SendMessage(Handle(), WM_SYSCOMMAND, SC_DRAGMOVE, 0);
}

void TVistaForm::VistaForm_ImageMinClick(TObject* /*Sender*/) {
    Application->Minimize();
}

void TVistaForm::VistaForm_ImageCloseClick(TObject* /*Sender*/) {
    Close();
}

void TVistaForm::VistaForm_ImageMaxClick(TObject* /*Sender*/) {
    // Also stops a double click on the title from maximising a form of fixed size.
    if (!FCanFormResize) return;
    SetWindowState(WindowState() == wsMaximized ? wsNormal : wsMaximized);
    // The glyph follows the new state: a window, or two after maximising.
    if (VistaForm_ImageMax->Visible())
        FCaptionButtons.Paint(TCaptionButton::Maximize, TCaptionButtonState::Normal);
}

void TVistaForm::VistaForm_LabelHeadTitleDblClick(TObject* Sender) {
    // On the background a double click counts only where the press before it could start a move,
    // so edges and corners don't maximise. On the title it counts everywhere.
    if (Sender != VistaForm_ImageBackGround || FBackgroundDrag) VistaForm_ImageMaxClick(nullptr);
}

// ---- Frame rendering: the title hook ----

void TVistaForm::TitleWindowProc(TMessage& Message) {
    // The title's handlers may free this form.
    const TComponentWatch self(this);
    FTitleOldWndProc(Message);
    // The shadow title goes over the label's own painting, so it has to follow it. Alive is tested
    // first, because the other conditions read members of this form.
    if (self.Alive() && FIsShadowTitle && Message.Msg == WM_PAINT) PaintShadowTitle();
}

// ---- Caption images: the hover callbacks and mouse handlers ----

void TVistaForm::PaintButtonNormal(TObject* Control) {
    if (BeingDestroyed()) return;
    FCaptionButtons.PaintControl(Control, TCaptionButtonState::Normal);
}

void TVistaForm::HoverEnter(TControl* Control) {
    // The default cursor is restored only for controls nested in this form, apart from the
    // background and title. A null control fails the test and is ignored by PaintControl as well.
    if (Control != VistaForm_ImageBackGround && Control != VistaForm_LabelHeadTitle &&
        IsInsideForm(Control, this))
        Screen->SetCursor(crDefault);
    FCaptionButtons.PaintControl(Control, TCaptionButtonState::Hot);
}

void TVistaForm::HoverLeave(TControl* Control) {
    if (Control == this || Control == VistaForm_ImageBackGround) Screen->SetCursor(crDefault);
    // A control that isn't a caption image passes through here without effect.
    PaintButtonNormal(Control);
}

void TVistaForm::VistaForm_ImageMinMouseDown(TObject* Sender, TMouseButton /*Button*/,
                                             TShiftState /*Shift*/, int /*X*/, int /*Y*/) {
    FCaptionButtons.PaintControl(Sender, TCaptionButtonState::Pressed);
}

void TVistaForm::VistaForm_ImageMinMouseUp(TObject* Sender, TMouseButton /*Button*/,
                                           TShiftState /*Shift*/, int /*X*/, int /*Y*/) {
    // The image goes back to normal, not hot, even if the pointer is still over it; the hot look
    // returns with the next HoverEnter.
    PaintButtonNormal(Sender);
}
