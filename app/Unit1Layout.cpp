// The main window as designed: every control of the form with its place, pictures, fonts,
// hints and handlers, set once at creation.

#include "app/Unit1.h"
#include "app/Unit1Texts.h"

#include "platform/kernel/Application.h"
#include "platform/kernel/Translation.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

std::unique_ptr<TBitmap> LoadBitmapResource(const char* name) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->LoadFromResourceName(HInstance, name);
    return bitmap;
}

void LoadPicture(TImage* image, const char* name) {
    image->Picture()->TakeGraphic(LoadBitmapResource(name));
}

// The widest word a search can list: as many of the font's widest letter as the answer
// can have.
int LongestWordWidth(const TListView* list) {
    int widest = 0;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        for (char c : {letter, static_cast<char>(letter - 'A' + 'a')})
            widest = std::max(widest, list->ColumnWidthFor(std::string(TMain::MaxAnswerLength, c)));
    return widest;
}

void AssignFont(TControl* control, const char* name, int height, TColor color, TFontStyles style) {
    TFont* font = control->Font();
    font->SetName(name);
    font->SetHeight(height);
    font->SetColor(color);
    font->SetStyle(style);
}

} // namespace

void TMain::CreateFormDescription() {
    SetClientWidth(599);
    SetClientHeight(502);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    SetBorderIcons({biSystemMenu, biMinimize});
    OnKeyPress = {this, &TMain::FormKeyPress};
    OnKeyDown = {this, &TMain::FormKeyDown};
    OnScreenPaint = {this, &TMain::FormScreenPaint};

    VistaForm_ImageBackGround->SetBounds(0, 0, 599, 502);
    VistaForm_LabelHeadTitle->SetWidth(488);
    SetCaption("Wordkite Helper v1.0");
    VistaForm_LabelHeadTitle->Font()->SetColor(clWhite);
    VistaForm_ImageMin->SetLeft(495);
    VistaForm_ImageMax->SetLeft(521);
    VistaForm_ImageClose->SetLeft(548);
    VistaForm_SmallLogo->OnClick = {this, &TMain::VistaForm_SmallLogoClick};
    VistaForm_SmallLogo->SetAccessibleRole(arPushButton);
    VistaForm_SmallLogo->SetAccessibleName(AboutCaption);
    VistaForm_SmallLogo->SetHint(Tr(LogoHint));
    VistaForm_SmallLogo->SetShowHint(true);
    VistaForm_PanelMainArea->SetWidth(587);
    VistaForm_PanelMainArea->SetHeight(397);

    PanelBack = new TPanel(this);
    PanelBack->SetName("PanelBack");
    PanelBack->SetParent(VistaForm_PanelMainArea);
    PanelBack->SetBounds(0, 0, 587, 169);
    PanelBack->SetAlign(alTop);
    PanelBack->SetBevelInner(bvLowered);
    PanelBack->SetBevelOuter(bvRaised);
    PanelBack->SetCaption("");
    PanelBack->SetColor(clWhite);
    // The controls on the panel take the keyboard focus, not the panel itself.
    PanelBack->SetTabStop(false);

    ImageInputBox = new TImage(this);
    ImageInputBox->SetName("ImageInputBox");
    ImageInputBox->SetParent(PanelBack);
    ImageInputBox->SetVisible(false);
    ImageInputBox->SetAutoSize(true);
    LoadPicture(ImageInputBox, "MAIN_INPUTBOX");

    PanelBox = new TPanel(this);
    PanelBox->SetName("PanelBox");
    PanelBox->SetParent(PanelBack);
    PanelBox->SetBounds(2, 2, 583, 55);
    PanelBox->SetAlign(alTop);
    PanelBox->SetBevelInner(bvLowered);
    PanelBox->SetBevelOuter(bvRaised);
    PanelBox->SetCaption("");
    PanelBox->SetColor(0x00C5FEFA);
    PanelBox->OnMouseWheel = {this, &TMain::PanelBoxMouseWheel};

    PanelSplit = new TPanel(this);
    PanelSplit->SetName("PanelSplit");
    PanelSplit->SetParent(PanelBox);
    PanelSplit->SetBounds(2, 2, 32, 51);
    PanelSplit->SetAlign(alLeft);
    PanelSplit->SetBevelOuter(bvNone);
    PanelSplit->SetCaption("");
    PanelSplit->SetParentColor(true);

    ImageSplit = new TImage(this);
    ImageSplit->SetName("ImageSplit");
    ImageSplit->SetParent(PanelSplit);
    ImageSplit->SetBounds(0, 0, 32, 51);
    ImageSplit->SetAlign(alLeft);
    ImageSplit->SetCursor(crHandPoint);
    ImageSplit->SetCenter(true);
    ImageSplit->SetTransparent(true);
    LoadPicture(ImageSplit, "MAIN_SPLIT");
    ImageSplit->OnMouseDown = {this, &TMain::ImageSplitMouseDown};
    ImageSplit->OnMouseMove = {this, &TMain::ImageSplitMouseMove};
    ImageSplit->OnMouseUp = {this, &TMain::ImageSplitMouseUp};
    ImageSplit->SetHint(Tr(SplitHandleHint));
    ImageSplit->SetShowHint(true);
    ImageSplit->SetAccessibleRole(arSlider);
    ImageSplit->SetAccessibleName(Tr(SplitHandleName));
    ImageSplit->SetAccessibleRange(MinAnswerLength, MaxAnswerLength);
    ImageSplit->OnAccessibleValue = {this, &TMain::ImageSplitAccessibleValue};
    ImageSplit->SetTabStop(true);
    PanelSplit->SetAutoSize(true);

    struct ButtonDesign {
        TSpeedButton*& Button;
        const char* Name;
        const char* Glyph;
        const char* Hint;
        void (TMain::*Click)(TObject*);
        int Left;
        const char* Shortcut;
    };
    const ButtonDesign buttons[] = {
        {sbClear, "sbClear", "MAIN_CLEAR", "Clear (清除)", &TMain::sbClearClick, 302, "Delete"},
        {sbFind, "sbFind", "MAIN_FIND", "Find (查找)", &TMain::sbFindClick, 398, "Return"},
        {sbDict, "sbDict", "MAIN_DICT", "Dict (字典)", &TMain::sbDictClick, 494, "Ctrl+D"},
    };
    for (const ButtonDesign& design : buttons) {
        TSpeedButton* button = new TSpeedButton(this);
        design.Button = button;
        button->SetName(design.Name);
        button->SetParent(PanelBack);
        button->SetBounds(design.Left, 81, 68, 68);
        button->SetFlat(true);
        button->SetCaption("");
        button->SetGlyph(LoadBitmapResource(design.Glyph).get());
        button->SetSpacing(0);
        button->SetHint(Tr(design.Hint));
        button->SetShowHint(true);
        button->OnClick = {this, design.Click};
        button->SetAccessibleShortcut(design.Shortcut);
        button->SetTabStop(true);
    }

    ImageList1 = new TImageList(this);
    ImageList1->SetName("ImageList1");
    ImageList1->SetWidth(20);
    ImageList1->SetHeight(20);

    ListView1 = new TListView(this);
    ListView1->SetName("ListView1");
    // The font before the parent: the list would otherwise measure its header once more
    // in the form's font, which it never shows.
    AssignFont(ListView1, "Tahoma", -15, clNavy, {});
    ListView1->SetParent(VistaForm_PanelMainArea);
    ListView1->SetBounds(0, 169, 587, 228);
    ListView1->SetAlign(alClient);
    ListView1->SetBorderStyle(bsNone);
    ListView1->SetViewStyle(vsReport);
    ListView1->SetGridLines(true);
    ListView1->SetRowSelect(true);
    ListView1->SetReadOnly(true);
    // Reachable by Tab like every other control of the window.
    ListView1->SetTabStop(true);
    ListView1->SetAccessibleName(ResultsName);
    ListView1->SetSmallImages(ImageList1);
    ListView1->Columns()->Add("No", 50);
    ListView1->Columns()->Add("Word", LongestWordWidth(ListView1));
    // The meaning takes what the other columns leave of the list's width; 200 at least.
    ListView1->Columns()->Add("Meaning", 200)->SetAutoSize(true);
    ListView1->OnInfoTip = {this, &TMain::ListView1InfoTip};

    // A result row's menu: its word, or word and meaning, to the clipboard.
    PopupResults = new TPopupMenu(this);
    PopupResults->SetName("PopupResults");
    struct EntryDesign {
        TMenuItem*& Item;
        const char* Name;
        const char* Caption;
        void (TMain::*Click)(TObject*);
        const char* ShortCut;
    };
    const EntryDesign entries[] = {
        {miCopyWord, "miCopyWord", CopyWordCaption, &TMain::miCopyWordClick, "Ctrl+C"},
        {miCopyWordMeaning, "miCopyWordMeaning", CopyWordMeaningCaption,
         &TMain::miCopyWordMeaningClick, ""},
    };
    for (const EntryDesign& design : entries) {
        TMenuItem* item = new TMenuItem(PopupResults);
        design.Item = item;
        item->SetName(design.Name);
        item->SetCaption(Tr(design.Caption));
        item->SetShortCut(design.ShortCut);
        item->OnClick = {this, design.Click};
        PopupResults->Items()->Add(item);
    }
    ListView1->SetPopupMenu(PopupResults);

    LabelLink = new TLabel(this);
    LabelLink->SetName("LabelLink");
    LabelLink->SetParent(this);
    // Sized to its text: the header beside it moves the window as the rest of the header
    // does, and a click there opens nothing.
    LabelLink->SetAutoSize(true);
    LabelLink->SetLeft(32);
    LabelLink->SetTransparent(true);
    LabelLink->SetCursor(crHandPoint);
    AssignFont(LabelLink, "Tahoma", -15, clYellow, {fsBold, fsUnderline});
    LabelLink->SetCaption(Tr(LinkCaptionPrefix) + HomeAddress);
    PlaceLink();
    LabelLink->OnClick = {this, &TMain::LabelLinkClick};
    LabelLink->OnDblClick = {this, &TMain::VistaForm_LabelHeadTitleDblClick};
    LabelLink->OnMouseDown = {this, &TMain::VistaForm_PanelBackgroundMouseDown};
    LabelLink->SetAccessibleRole(arLink);
    // First in the Tab order: it stands above everything else of the window.
    LabelLink->SetTabStop(true);
    LabelLink->SetTabOrder(0);
}

// The link stands in the band under the title, its text centred in the band's height.
void TMain::PlaceLink() {
    constexpr int BandTop = 50;
    constexpr int BandHeight = 39;
    LabelLink->SetTop(BandTop + (BandHeight - LabelLink->Height()) / 2);
}
