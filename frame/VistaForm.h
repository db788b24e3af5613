#pragma once

// The skinned base form: a borderless form that draws its own frame.
//
// A background picture fills the window; over it sit the title label, a small logo, three
// caption images (minimise, maximise/restore, close) in the top-right corner, an optional
// icon area under the title and the main panel (ClientMainPanel) for a descendant's
// controls. The window moves when the background or the title is dragged, resizes by its
// edges, keeps to the work area while maximised, and has rounded top corners.
//
// A descendant overrides the published handlers (FormCreate, FormShow, FormDestroy, ...)
// and calls the base handler first. Its own controls may use
// VistaForm_PanelBackgroundMouseDown and VistaForm_LabelHeadTitleDblClick as their mouse
// handlers: a press there only clears the background-drag flag, a double click toggles
// maximise like the title's.
//
// The form's parts live in units of their own, each owned by the form: the frame painting
// (TVistaFramePainter, VistaFramePainter), the caption buttons (TVistaCaptionButtons,
// VistaCaptionButtons) and the style shared by all skinned forms (TVistaStyleMan,
// VistaStyleMan). The operations below forward to them.
//
// Properties marked "stored" only keep their value: it shows at the next resize or realign.
// Their creation values are the member initialisers at the end of the class.

#include "frame/VistaCaptionButtons.h"
#include "frame/VistaFramePainter.h"
#include "frame/VistaStyleMan.h"
#include "platform/core/Events.h"
#include "platform/core/Types.h"
#include "platform/kernel/Form.h"

#include <memory>
#include <string>

class TImage;
class TLabel;
class TPanel;
class TPicture;

// Called at the end of every layout with the icon area in client coordinates (empty, with
// its bottom above its top, when the form has no icon area).
using TOnFormRealign = TMethod<void(const TRect& IconArea)>;

class TVistaForm : public TForm {
public:
    explicit TVistaForm(TComponent* AOwner);
    ~TVistaForm() override;

    // ---- Controls of the form description, in declaration order ----
    TPanel* VistaForm_PanelMainArea = nullptr;
    TImage* VistaForm_ImageBackGround = nullptr;
    TLabel* VistaForm_LabelHeadTitle = nullptr;
    TImage* VistaForm_ImageMin = nullptr;
    TImage* VistaForm_ImageMax = nullptr;
    TImage* VistaForm_ImageClose = nullptr;
    TImage* VistaForm_SmallLogo = nullptr;

    // ---- Published properties ----
    // Window transparency in percent (0 opaque .. 100 invisible); out-of-range values are
    // ignored. Writing it makes the window layered at once.
    int TransparentPercent() const { return FTransparentPercent; }
    void SetTransparentPercent(int Value);
    // Stored: the edges resize the window and maximising is allowed.
    bool CanFormResize() const { return FCanFormResize; }
    void SetCanFormResize(bool Value) { FCanFormResize = Value; }
    // Stored: width of the resize bands and of the margin where a press does not move.
    int WinBorder() const { return FWinBorder; }
    void SetWinBorder(int Value) { FWinBorder = Value; }
    // Top margin above the title; the main panel's margin is two more. Relays out a visible
    // form at once.
    int WinBorderWidth() const { return FFrameInset - 2; }
    void SetWinBorderWidth(int Value);
    // Stored: round all four corners of region and outline, not only the top two.
    bool AllCornerRound() const { return FAllCornerRound; }
    void SetAllCornerRound(bool Value) { FAllCornerRound = Value; }
    // Stored: face colours of the caption images.
    TColor ButtonHotColor() const { return FButtonHotColor; }
    void SetButtonHotColor(TColor Value) { FButtonHotColor = Value; }
    TColor CloseButtonHotColor() const { return FCloseButtonHotColor; }
    void SetCloseButtonHotColor(TColor Value) { FCloseButtonHotColor = Value; }
    TColor CloseButtonColor() const { return FCloseButtonColor; }
    void SetCloseButtonColor(TColor Value) { FCloseButtonColor = Value; }
    // The title text (the title label's caption); also the window's title for the desktop.
    const std::string& Caption() const;
    void SetCaption(const std::string& Value);
    // Whether the form took its background and main-area colour from the style manager.
    bool SharedStyle() const { return FSharedStyle; }
    TColor MainAreaColor() const;
    void SetMainAreaColor(TColor Value);
    bool UseSharedColor() const { return FUseSharedColor; }
    void SetUseSharedColor(bool Value) { FUseSharedColor = Value; }
    // Stored: height of the title label at every layout.
    int TitleHeight() const { return FTitleHeight; }
    void SetTitleHeight(int Value) { FTitleHeight = Value; }
    // Stored: how strongly the title band is lightened.
    int TitleGradientLevel() const { return FTitleGradientLevel; }
    void SetTitleGradientLevel(int Value) { FTitleGradientLevel = Value; }
    // Stored: gamma applied to the composed background when it is not 1.0.
    float TitleGamma() const { return FTitleGamma; }
    void SetTitleGamma(float Value) { FTitleGamma = Value; }
    // Stored: reserve the icon area between title and main panel, and its height.
    bool HasIconArea() const { return FHasIconArea; }
    void SetHasIconArea(bool Value) { FHasIconArea = Value; }
    int IconAreaHeight() const { return FIconAreaHeight; }
    void SetIconAreaHeight(int Value) { FIconAreaHeight = Value; }
    // Top and left of the main panel, set by every layout.
    int ClientTop() const { return FClientTop; }
    int ClientLeft() const { return FClientLeft; }
    // Stored: paint the title text with a grey shadow.
    bool IsShadowTitle() const { return FIsShadowTitle; }
    void SetIsShadowTitle(bool Value) { FIsShadowTitle = Value; }
    TImage* BackGroundImage() const { return VistaForm_ImageBackGround; }
    TPanel* ClientMainPanel() const { return VistaForm_PanelMainArea; }

    TOnFormRealign OnFormRealign;

    // ---- Published handlers ----
    virtual void FormCreate(TObject* Sender);
    virtual void FormDestroy(TObject* Sender);
    virtual void FormShow(TObject* Sender);
    virtual void FormResize(TObject* Sender);
    virtual void VistaForm_ImageMinClick(TObject* Sender);
    virtual void VistaForm_ImageMaxClick(TObject* Sender);
    virtual void VistaForm_ImageCloseClick(TObject* Sender);
    virtual void VistaForm_LabelHeadTitleDblClick(TObject* Sender);
    virtual void VistaForm_PanelBackgroundMouseDown(TObject* Sender, TMouseButton Button,
                                                    TShiftState Shift, int X, int Y);
    virtual void VistaForm_ImageMinMouseDown(TObject* Sender, TMouseButton Button,
                                             TShiftState Shift, int X, int Y);
    virtual void VistaForm_ImageMinMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift,
                                           int X, int Y);

    // ---- Layout ----
    void LayoutFrame();
    // Sets the title label's height to TitleHeight; WinBorderWidth + that height.
    int TitleBottom();
    void UpdateButtonVisibility();
    static void CentreLogoOnTitle(TImage* Logo, TLabel* Title);
    // Resize hit code (HTLEFT .. HTBOTTOMRIGHT) of a client point, 0 inside the bands.
    static int BorderHitTest(TPoint Point, int ClientHeight, int ClientWidth, int Border);
    static bool IsWinXpOrLater();
    // Layout, frame, caption images; only when visible unless Force.
    void RequestRealign(bool Force);
    void RealignFrame();

    // ---- Frame rendering: TVistaFramePainter ----
    // Region, background, border and form colour, drawn with redrawing switched off.
    void UpdateFrame() { FFramePainter.UpdateFrame(); }
    static void BeginRedrawLock(HWND Handle) { TVistaFramePainter::BeginRedrawLock(Handle); }
    static void EndRedrawLock(HWND Handle) { TVistaFramePainter::EndRedrawLock(Handle); }
    // Nesting depth of the redraw lock, one counter for all windows.
    static int RedrawLockCount() { return TVistaFramePainter::RedrawLockCount(); }
    void ComposeBackground() { FFramePainter.ComposeBackground(); }
    void LoadDefaultBackground() { FFramePainter.LoadDefaultBackground(); }
    void PaintShadowTitle() { FFramePainter.PaintShadowTitle(); }
    // The title label's window procedure: its own, then the shadowed title after a paint.
    void TitleWindowProc(TMessage& Message);

    // ---- Caption images: TVistaCaptionButtons ----
    // 1 left end, 2 middle, 3 right end, 4 single, by the visible images; Button is a
    // TCaptionButton's number (1 min, 2 max, 3 close), any other gives 4.
    int ButtonPosition(int Button) const {
        return FCaptionButtons.Position(static_cast<TCaptionButton>(Button));
    }
    TColor ButtonBaseColor(int Button) const {
        return FCaptionButtons.BaseColor(static_cast<TCaptionButton>(Button));
    }
    TColor ButtonFrameColor() const { return FCaptionButtons.FrameColor(); }
    void PaintCaptionButtons() { FCaptionButtons.PaintVisible(); }
    // Nothing while the form is being destroyed.
    void PaintButtonNormal(TObject* Control);
    // The hover tracker's callbacks: the pointer entered or left a control (of any form).
    void HoverEnter(TControl* Control);
    void HoverLeave(TControl* Control);

    // Whether the last left press on the background started a move.
    bool BackgroundDrag() const { return FBackgroundDrag; }
    // The picture that background, form colour and caption colours derive from: the form's
    // own copy of its background or the shared one; null before FormCreate and after
    // FormDestroy.
    TPicture* SourcePicture() const { return FSourcePicture; }
    // The colour of the source picture that frame and buttons derive from.
    TColor SampleColor() const { return FFramePainter.SampleColor(); }

protected:
    void WndProc(TMessage& Message) override;
    void CreateParams(TCreateParams& Params) override;

private:
    void CreateFrameControls();
    void BindFormEvents();
    void StartMove();
    bool BeingDestroyed() const;
    void HandleNcHitTest(TMessage& Message);
    void FitToWorkArea(TMessage& Message);
    void RefitToWorkArea();
    void Unregister();

    bool FBackgroundDrag = false;
    TPicture* FSourcePicture = nullptr;
    std::unique_ptr<TPicture> FOwnPicture;
    int FFrameInset = 8;
    TWndMethod FTitleOldWndProc;

    int FTransparentPercent = 0;
    bool FCanFormResize = true;
    int FWinBorder = 5;
    bool FAllCornerRound = false;
    TColor FButtonHotColor = 0x00E04486;
    TColor FCloseButtonHotColor = 0x000223D1;
    TColor FCloseButtonColor = 0x00263AB7;
    bool FSharedStyle = false;
    bool FUseSharedColor = true;
    int FTitleHeight = 40;
    int FTitleGradientLevel = 30;
    float FTitleGamma = 1.0f;
    bool FHasIconArea = true;
    int FIconAreaHeight = 52;
    int FClientTop = 0;
    int FClientLeft = 0;
    bool FIsShadowTitle = false;
    bool FRegistered = false;

    TVistaFramePainter FFramePainter{*this};
    TVistaCaptionButtons FCaptionButtons{*this};
};
