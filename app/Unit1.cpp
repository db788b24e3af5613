#include "app/Unit1.h"
#include "app/Announcements.h"
#include "app/DictionaryKeeper.h"
#include "app/LinkOpener.h"
#include "app/Unit1Texts.h"

#include "dictionary/DictionaryFile.h"
#include "dictionary/StrList.h"
#include "graphics/GraphTools.h"
#include "platform/host/Announcer.h"
#include "platform/host/Clipboard.h"
#include "platform/host/Dialogs.h"
#include "platform/kernel/Application.h"
#include "platform/kernel/ControlCanvas.h"
#include "platform/kernel/Mouse.h"
#include "platform/kernel/Screen.h"
#include "platform/kernel/Translation.h"
#include "tools/StrTools.h"
#include "tools/Tools.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <utility>

TMain* Main = nullptr;

const char* const HomeAddress = "https://example.org/";
const char* const EncodedHomeAddress = "IswfN8HAioSd75VZ6VmbncHagYC";

namespace {

constexpr int DesignedAnswerLength = 8;
constexpr int SlotSize = 32;
constexpr int SlotStep = 37;
constexpr int SlotOrigin = 32;
constexpr int TileStep = 42;
constexpr int TileWidth = 37;
constexpr int TileHeight = 41;
constexpr int TileRowGap = 10;
constexpr int TilesPerRow = 6;
constexpr int ButtonGap = 28;
constexpr TColor SlotBorderColor = 0xFF0000;
// A slot waiting for its letter: an orange border around a peach face.
constexpr TColor SelectedSlotBorderColor = 0x0080FF;
constexpr TColor SelectedSlotColor = 0xC0E0FF;
// A pinned letter: bold and red, unlike the slot numbers.
constexpr TColor PinnedLetterColor = 0x1818D0;
constexpr TColor DragTint = 0xFF0000;
constexpr std::uint8_t DragTintWeight = 100;
constexpr char Backspace = 8;
// One notch of a mouse wheel.
constexpr int WheelNotch = 120;
// Ctrl+0 stands for slot 10, as on a row of number keys.
constexpr int SlotOfCtrlZero = 10;
// A letter refused (twelve are there) turns the tiles' letters yellow for a moment.
constexpr WPARAM TilesFlashTimer = 2;
constexpr UINT TilesFlashMilliseconds = 400;
constexpr TColor FlashedLetterColor = clYellow;
// The letter chosen to be mended: orange, as a slot waiting for its letter.
constexpr TColor ChosenLetterColor = SelectedSlotBorderColor;
constexpr TColor PlainLetterColor = clWhite;

// The result list's columns: No, Word, Meaning.
constexpr int WordColumn = 1;
constexpr int MeaningColumn = 2;

// Find with fewer letters than the answer is long: "8-letter words need 8 letters; 7 typed."
std::string NeedsLettersNote(int length, int typed) {
    return std::to_string(length) + "-letter words need " + std::to_string(length) + " letters; " +
           std::to_string(typed) + " typed.";
}

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The result list of the searches, shown in the list view's rows. A search that leaves it
// without rows has the list say `emptyNote` instead; the next search replaces the note.
class TListViewResults : public TResultList {
public:
    TListViewResults(TListView* view, std::string emptyNote)
        : FView(view), FEmptyNote(std::move(emptyNote)) {
        FView->Items()->BeginUpdate();
    }
    ~TListViewResults() override {
        FView->Items()->EndUpdate();
        FView->SetEmptyNote(FView->Items()->Count() == 0 ? FEmptyNote : std::string());
        FView->SetRowsNote("");
    }
    TListViewResults(const TListViewResults&) = delete;
    TListViewResults& operator=(const TListViewResults&) = delete;

    void Clear() override { FView->Items()->Clear(); }
    void AddRow(const std::string& caption, const std::string& word,
                const std::string& meaning) override {
        FView->Items()->Add(caption, {word, meaning});
    }

private:
    TListView* FView;
    std::string FEmptyNote;
};

} // namespace

TMain::TMain(TComponent* AOwner) : TVistaForm(AOwner), FPuzzle(DesignedAnswerLength) {
    // The program's boxes are titled with its name, not with the executable's file name.
    Application->SetTitle(ProgramTitle);
    CreateFormDescription();
    FPuzzle.AddObserver([this](const TPuzzleChange& change) { PuzzleChanged(change); });
}

TMain::~TMain() = default;

// ---- TMain: creation, showing, destruction -----------------------------------------------

void TMain::FormCreate(TObject* Sender) {
    TVistaForm::FormCreate(Sender);
    SetCanFormResize(false);
    FDictionary = std::make_unique<TDictionaryKeeper>();
    FDictionary->SetOnSettled([this] { DictionarySettled(); });
    FLinkOpener = std::make_unique<TLinkOpener>([this] { ShowNoBrowserBox(); });
    FSplitPicture = std::make_unique<TBitmap>();
    FSplitPicture->Assign(ImageSplit->Picture()->Graphic());
    LocateDictionary();
    CreateLetterTiles();

    const int buttonTop = PanelBox->Top() + PanelBox->Height() + 24;
    sbClear->SetBounds(TilesPerRow * ImageInputBox->Width() + 80, buttonTop, sbClear->Width(),
                       sbClear->Height());
    sbFind->SetBounds(sbClear->Left() + sbClear->Width() + ButtonGap, buttonTop, sbFind->Width(),
                      sbFind->Height());
    sbDict->SetBounds(sbFind->Left() + sbFind->Width() + ButtonGap, buttonTop, sbDict->Width(),
                      sbDict->Height());

    PanelSplit->SetDoubleBuffered(true);
    PanelBox->SetDoubleBuffered(true);
    PanelBack->SetDoubleBuffered(true);
    CreateAnswerSlots(MaxLetters, PanelBox);
    ShowAnswerSlots(FPuzzle.AnswerLength());
    PlaceSplitHandle(FPuzzle.AnswerLength());
    PutPointerOnHandle();
    SetFocusOrder();
    ShowStartNote();
}

// Tab goes through the window in screen order: the link, the answer slots, the length
// handle, the letters, Clear, Find, Dict and the result list. The letters have the focus
// at start: typed letters go to them.
void TMain::SetFocusOrder() {
    if (!FTiles[1] || !HasSlots()) return;
    FTiles[1]->SetTabStop(true);
    FTiles[1]->SetTabOrder(PanelBox->TabOrder() + 1);
    PanelSplit->SetTabOrder(PanelBox->ControlCount() - 1);
    SetSlotStop(1);
    SetFocusedControl(FTiles[1]);
}

void TMain::FormDestroy(TObject* Sender) {
    TVistaForm::FormDestroy(Sender);
    FSplitPicture.reset();
    // A read or an opening still under way stops between two of its steps; nothing waits
    // for them to end on their own.
    FLinkOpener.reset();
    FDictionary.reset();
    if (FWaitingCommand) Screen->SetCursor(crDefault);
    FWaitingCommand = nullptr;
}

void TMain::FormShow(TObject* Sender) {
    TVistaForm::FormShow(Sender);
    Application->BringToFront();
    LabelLink->SetCaption(Tr(LinkCaptionPrefix) + HomeAddress);
    PlaceLink();
    // Creation put the pointer on the handle before the window was centred on the screen;
    // now the window stands where it shows. Without slots (a start-up that failed) the
    // handle is no place to go to.
    if (HasSlots()) PutPointerOnHandle();
}

const TStrBasic* TMain::WordList() const {
    return FDictionary ? &FDictionary->WordList() : nullptr;
}

bool TMain::DictionaryReady() const {
    return FDictionary && FDictionary->Ready();
}

int TMain::LinkOpenings() const {
    return FLinkOpener ? FLinkOpener->Opening() : 0;
}

bool TMain::InputAccepted() const {
    return !FDictionary || !FDictionary->Failed();
}

// Only looks for the file: reading it waits until the window has painted once
// (FormScreenPaint), so that the window shows as early as it can. A missing file is told
// with the path looked for, and the program ends once the box is closed.
void TMain::LocateDictionary() {
    if (FDictionary->LocateFile()) return;
    Application->ShowException(EDictionaryMissing(TDictionaryKeeper::Path()));
    EndAfterFailedStart();
}

void TMain::StartDictionaryRead() {
    if (FDictionary) FDictionary->StartReading();
}

bool TMain::WaitForDictionary(std::function<void()> command) {
    if (!FDictionary->Pending()) return false;
    FWaitingCommand = std::move(command);
    StartDictionaryRead();
    ShowNote(Tr(LoadingDictionaryNote));
    Screen->SetCursor(crAppStart);
    return true;
}

// A file that gives no words (damaged, empty, unreadable, a folder) leaves nothing to
// search: the error box names the file and stays until the user answers it; then the
// program ends, with a failure status, and meanwhile the window takes no more input.
void TMain::DictionarySettled() {
    std::function<void()> command = std::exchange(FWaitingCommand, nullptr);
    if (command) Screen->SetCursor(crDefault);
    if (FDictionary->Ready()) {
        if (command) command();
        return;
    }
    if (command) ShowStartNote();
    try {
        std::rethrow_exception(FDictionary->Error());
    } catch (const std::exception& error) {
        Application->ShowException(error);
    } catch (...) {
        Application->ShowUnknownException();
    }
    EndAfterFailedStart();
}

// The quit request is posted only now: a box still open would take it from its own loop
// and close before anyone could read it.
void TMain::EndAfterFailedStart() {
    Application->SetExitCode(EXIT_FAILURE);
    Application->Terminate();
}

void TMain::WndProc(TMessage& Message) {
    if (Message.Msg == WM_TIMER && Message.WParam == TilesFlashTimer) {
        EndTilesFlash();
        return;
    }
    TVistaForm::WndProc(Message);
}

// The window is on the screen: the dictionary is read beside it, on a thread of its own,
// so that keys and clicks are answered meanwhile.
void TMain::FormScreenPaint(TObject*) {
    StartDictionaryRead();
}

// ---- TMain: slots and tiles --------------------------------------------------------------

void TMain::CreateAnswerSlots(int Count, TPanel* Parent) {
    Count = std::clamp(Count, 1, MaxLetters);
    const int top = (PanelBox->Height() - SlotSize) / 2 + 1;
    for (int n = 1; n <= Count; ++n) {
        TBorderPanel* slot = new TBorderPanel(Parent);
        FSlots[n] = slot;
        slot->SetName("Box" + std::to_string(n));
        slot->SetCaption(std::to_string(n));
        slot->SetBounds(SlotOrigin + SlotStep * (n - 1), top, SlotSize, SlotSize);
        slot->SetShowBorder(true);
        slot->SetParent(Parent);
        FSlotLeft[n] = slot->Left();
        slot->SetBorderColor(SlotBorderColor);
        slot->SetColor(clWhite);
        slot->SetCursor(crHandPoint);
        slot->CaptionLabel()->SetCursor(crHandPoint);
        slot->OnClick = {this, &TMain::SlotClick};
        slot->CaptionLabel()->OnClick = {this, &TMain::SlotClick};
        slot->Image()->OnClick = {this, &TMain::SlotClick};
        slot->SetAccessibleRole(arEditableText);
        slot->SetAccessibleName(SlotNamePrefix + std::to_string(n));
        slot->OnAccessibleText = {this, &TMain::SlotAccessibleText};
        slot->OnEnter = {this, &TMain::SlotEnter};
        slot->OnExit = {this, &TMain::SlotExit};
        // The label and the picture cover the slot: the tip shows over them too.
        for (TControl* part :
             std::initializer_list<TControl*>{slot, slot->CaptionLabel(), slot->Image()}) {
            part->SetHint(Tr(SlotHint));
            part->SetShowHint(true);
        }
    }
}

void TMain::ShowAnswerSlots(int Count) {
    for (int k = 1; k <= MaxLetters; ++k)
        if (FSlots[k]) FSlots[k]->SetVisible(k <= Count);
    ImageSplit->SetAccessibleValueText(LengthAnnouncement(Count));
    ImageSplit->SetAccessibleValue(Count);
    if (FSlotStop > Count) SetSlotStop(1);
}

void TMain::PutPointerOnHandle() {
    const TPoint onHandle{PanelSplit->Left() + PanelSplit->Width() / 2 - 1,
                          PanelSplit->Top() + PanelSplit->Height() / 2 + 1};
    const TPoint screen = PanelBox->ClientToScreen(onHandle);
    SetCursorPos(screen.X, screen.Y);
}

void TMain::PlaceSplitHandle(int Count) {
    PanelSplit->SetAlign(alNone);
    PanelSplit->SetLeft(FSlotLeft[Count] + SlotStep);
}

// The keyboard and assistive technology set the length as a drag does, but leave the
// pointer where the user has it.
void TMain::ChangeAnswerLength(int Count) {
    // After a start-up that failed there is no length to change.
    if (!HasSlots() || !InputAccepted()) return;
    const int before = FPuzzle.AnswerLength();
    FPuzzle.SetAnswerLength(Count);
    if (FPuzzle.AnswerLength() != before)
        Announce(this, LengthAnnouncement(FPuzzle.AnswerLength()));
}

// ---- TMain: showing the puzzle -----------------------------------------------------------

// A note belongs to the search that made it: new letters, another length or other pins
// make another search, and the note goes.
void TMain::PuzzleChanged(const TPuzzleChange& Change) {
    if (Change.Answer()) ShowAnswerChanged();
    if (Change.Letters || Change.Tile) ShowLetterPool();
    if (Change.Length && HasSlots()) {
        ShowAnswerSlots(FPuzzle.AnswerLength());
        PlaceSplitHandle(FPuzzle.AnswerLength());
    }
    for (int n = 1; n <= MaxLetters; ++n)
        if (Change.Slots.test(n)) ShowSlot(n);
    if (Change.Selection) FocusSelectedSlot();
}

void TMain::CreateLetterTiles() {
    int top = PanelBox->Top() + PanelBox->Height() + 12;
    const int origin = PanelBox->Left() + SlotOrigin;
    for (int n = 1; n <= MaxLetters; ++n) {
        TBorderPanel* tile = new TBorderPanel(PanelBack);
        FTiles[n] = tile;
        tile->SetName("InputBox" + std::to_string(n));
        tile->SetCaption(std::to_string(n));
        tile->SetBounds(origin + TileStep * ((n - 1) % TilesPerRow), top, TileWidth, TileHeight);
        tile->SetShowBorder(false);
        tile->SetParent(PanelBack);
        tile->Image()->Picture()->Assign(ImageInputBox->Picture());
        tile->CaptionLabel()->BringToFront();
        for (TControl* part :
             std::initializer_list<TControl*>{tile, tile->CaptionLabel(), tile->Image()}) {
            part->SetHint(Tr(TileHint));
            part->SetShowHint(true);
            part->SetCursor(crHandPoint);
            part->OnClick = {this, &TMain::TileClick};
        }
        TFont* font = tile->CaptionLabel()->Font();
        font->SetName("Tahoma");
        font->SetSize(20);
        font->SetColor(clWhite);
        font->SetStyle({fsBold});
        if (n == TilesPerRow) top += TileHeight + TileRowGap;
    }
    // Assistive technology reads the twelve tiles as one text field: the letter pool, its
    // caret after the last letter. Typing and removing letters change its text.
    TBorderPanel* first = FTiles[1];
    first->SetAccessibleRole(arEditableText);
    first->SetAccessibleArea(Rect(0, 0, FTiles[MaxLetters]->Left() + TileWidth - first->Left(),
                                  FTiles[MaxLetters]->Top() + TileHeight - first->Top()));
    first->SetAccessibleName(Tr(LettersName));
    first->SetAccessibleText(FPuzzle.Letters());
    first->OnAccessibleText = {this, &TMain::LettersAccessibleText};
}

void TMain::ShowLetterPool() {
    const std::string& letters = FPuzzle.Letters();
    for (int i = 1; i <= MaxLetters; ++i) {
        if (!FTiles[i]) continue;
        TLabel* letter = FTiles[i]->CaptionLabel();
        letter->SetCaption(i <= static_cast<int>(letters.size()) ? std::string(1, letters[i - 1])
                                                                 : "");
        letter->Font()->SetColor(TileLetterColor(i));
    }
    if (FTiles[1]) FTiles[1]->SetAccessibleText(letters);
}

TColor TMain::TileLetterColor(int n) const {
    if (FTilesFlashing) return FlashedLetterColor;
    return n == FPuzzle.SelectedTile() ? ChosenLetterColor : PlainLetterColor;
}

// A refused letter is shown, not only told to a screen reader: the tiles flash.
void TMain::FlashTiles() {
    FTilesFlashing = true;
    ShowLetterPool();
    SetTimer(Handle(), TilesFlashTimer, TilesFlashMilliseconds);
}

void TMain::EndTilesFlash() {
    KillTimer(Handle(), TilesFlashTimer);
    FTilesFlashing = false;
    ShowLetterPool();
}

// Rows stay until a search replaces them; but those of a Find answered another puzzle.
void TMain::ShowAnswerChanged() {
    if (ListView1->Items()->Count() == 0)
        ShowStartNote();
    else if (FRowsFromFind)
        ListView1->SetRowsNote(Tr(StaleRowsNote));
}

void TMain::ShowStartNote() {
    ListView1->SetEmptyNote(Tr(StartNote));
}

TMain::TAsked TMain::Asked() const {
    return {FPuzzle.Letters(), FPuzzle.AnswerLength(), FPuzzle.Pattern()};
}

void TMain::KeepFindView() {
    if (!FRowsFromFind) return;
    FFindView = {true, FFound, ListView1->ItemIndex(), ListView1->TopIndex()};
}

void TMain::RestoreFindView() {
    const TFindView view = std::exchange(FFindView, {});
    if (!view.Kept || !(view.Found == FFound)) return;
    if (view.Selected >= 0) ListView1->SetItemIndex(view.Selected);
    if (view.Top >= 0) ListView1->SetTopIndex(view.Top);
}

// ---- TMain: commands ---------------------------------------------------------------------

// Runs with at least as many letters as the answer is long; with fewer, the list says how
// many it needs instead of rows.
void TMain::sbFindClick(TObject*) {
    if (!FDictionary || !InputAccepted()) return;
    const int length = FPuzzle.AnswerLength();
    const int typed = static_cast<int>(FPuzzle.Letters().size());
    if (typed < length) {
        ShowNote(NeedsLettersNote(length, typed));
        return;
    }
    // Runs again once the words are there, with the letters as they are then.
    if (WaitForDictionary([this] { sbFindClick(sbFind); })) return;
    if (!FDictionary->Ready() || !FDictionary->Index()) return;
    {
        TListViewResults results(ListView1, NoWordsNote(length, FPuzzle.Pattern()));
        FindWords(*FDictionary->Index(), FPuzzle.Letters(), length, FPuzzle.Pattern(), results);
    }
    FRowsFromFind = true;
    FFound = Asked();
    RestoreFindView();
    Announce(this, FindAnnouncement(ListView1->Items()->Count(), length));
}

// The box opens with the selected row's word in it (selected, so typing replaces it), to
// look up again or to change; empty when no row is selected.
void TMain::sbDictClick(TObject*) {
    TListItem* selected = ListView1->Selected();
    std::string word = selected ? selected->ColumnText(WordColumn) : std::string();
    if (!InputQuery(Tr(DictQueryCaption), Tr(DictQueryPrompt), word)) return;
    word = Trim(word);
    if (word.empty() || !FDictionary) return;
    if (WaitForDictionary([this, word] { LookUpNow(word); })) return;
    LookUpNow(word);
}

void TMain::LookUpNow(const std::string& word) {
    if (!FDictionary->Ready() || !FDictionary->Index()) return;
    KeepFindView();
    {
        TListViewResults results(ListView1, NotInDictionaryNote(word));
        LookupWord(*FDictionary->Index(), word, results);
    }
    FRowsFromFind = false;
    TListItems* rows = ListView1->Items();
    TListItem* first = rows->Count() > 0 ? rows->Item(0) : nullptr;
    Announce(this, DictAnnouncement(word, rows->Count(), first ? first->ColumnText(WordColumn) : "",
                                    first ? first->ColumnText(MeaningColumn) : ""));
}

void TMain::FormKeyPress(TObject*, char& Key) {
    if (!InputAccepted()) return;
    // A letter goes into the waiting slot instead of the tiles.
    if (FPuzzle.TypeIntoSelectedSlot(Key)) {
        Key = 0;
        return;
    }
    // A screen reader hears why a key changed nothing; the tiles show it to the eye. A
    // letter typed over a chosen tile mends it, twelve letters or not.
    const bool mending = FPuzzle.SelectedTile() != 0 && IsAsciiLetter(Key);
    const std::string refused =
        mending
            ? std::string()
            : RefusedKeyAnnouncement(Key, static_cast<int>(FPuzzle.Letters().size()), MaxLetters);
    if (!refused.empty()) Announce(this, refused);
    if (!mending && IsAsciiLetter(Key) && FPuzzle.Full()) FlashTiles();
    if (Key == Backspace) {
        TakeFocusToLetters();
        FPuzzle.RemoveLetter();
    } else if (IsAsciiLetter(Key)) {
        TakeFocusToLetters();
        FPuzzle.AddLetter(Key);
    } else if (Key == '-' || Key == '+') {
        // Typed characters, so that both keyboard rows and the keypad give them.
        ChangeAnswerLength(FPuzzle.AnswerLength() + (Key == '+' ? 1 : -1));
        Key = 0;
    }
}

// Keys for the commands and the answer length, whichever control has the focus; only the
// result list keeps its arrows, which move its selection.
void TMain::FormKeyDown(TObject*, WORD& Key, TShiftState Shift) {
    if (SelectedSlotKeyDown(Key, Shift)) {
        Key = 0;
        return;
    }
    if (Key == VK_ESCAPE && FPuzzle.SelectedTile() != 0) {
        FPuzzle.ToggleTile(0);
        Key = 0;
        return;
    }
    if ((Key == VK_LEFT || Key == VK_RIGHT) && ListView1->Focused()) return;
    // Ctrl with or without Shift, never with Alt.
    const bool control = Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt);
    const bool plain = !Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt);
    const bool paste =
        (Key == 'V' && control) || (Key == VK_INSERT && Shift.Contains(ssShift) && plain);
    if (Key == 'C' && control && ListView1->Focused())
        CopySelectedRow(false);
    else if (paste)
        PasteLetters();
    else if (Key >= '0' && Key <= '9' && control)
        SlotCommand(Key == '0' ? SlotOfCtrlZero : Key - '0');
    else if (Key == VK_RETURN && plain)
        sbFindClick(sbFind);
    else if (Key == 'D' && control)
        sbDictClick(sbDict);
    else if (Key == VK_DELETE && plain)
        sbClearClick(sbClear);
    else if (Key == VK_LEFT && plain)
        ChangeAnswerLength(FPuzzle.AnswerLength() - 1);
    else if (Key == VK_RIGHT && plain)
        ChangeAnswerLength(FPuzzle.AnswerLength() + 1);
    else if (Key == VK_DOWN && plain && !ListView1->Focused() && ListView1->Items()->Count() > 0)
        GoToFirstRow();
    else
        return;
    Key = 0;
}

// Typing after Tab reached a button or the link: the keyboard is back on the letters, so
// that Return then runs Find instead of pressing what Tab had reached.
void TMain::TakeFocusToLetters() {
    TControl* focused = FocusedControl();
    if (focused && focused->PressedByKeys() && FTiles[1]) FTiles[1]->SetFocus();
}

// The clipboard's letters, as if typed one by one: A to Z of either case, the rest dropped,
// as many as the letters take.
void TMain::PasteLetters() {
    for (char c : AsciiLetters(Clipboard()->AsText())) {
        if (FPuzzle.SelectedSlot() == 0 && FPuzzle.SelectedTile() == 0 && FPuzzle.Full()) {
            // Letters left over: the tiles show that they were not taken.
            FlashTiles();
            break;
        }
        char key = c;
        FormKeyPress(this, key);
    }
}

// Down, from anywhere but the list: straight to the first result, as a screen reader user
// wants it after Find.
void TMain::GoToFirstRow() {
    ListView1->SetItemIndex(0);
    ListView1->SetFocus();
}

// Clear starts again: no letters, no pins and no rows.
void TMain::sbClearClick(TObject*) {
    if (!InputAccepted()) return;
    FPuzzle.Clear();
    {
        TListViewResults results(ListView1, Tr(StartNote));
        results.Clear();
    }
    FRowsFromFind = false;
    FFindView = {};
    Announce(this, ClearedAnnouncement());
}

// ---- TMain: letters pinned in the answer slots -------------------------------------------

std::string TMain::Note() const {
    return ListView1->Items()->Count() == 0 ? ListView1->EmptyNote() : std::string();
}

int TMain::SlotOf(TObject* Sender) const {
    for (int n = 1; n <= MaxLetters; ++n) {
        TBorderPanel* slot = FSlots[n];
        if (slot && (Sender == slot || Sender == slot->CaptionLabel() || Sender == slot->Image()))
            return n;
    }
    return 0;
}

int TMain::TileOf(TObject* Sender) const {
    for (int n = 1; n <= MaxLetters; ++n) {
        TBorderPanel* tile = FTiles[n];
        if (tile && (Sender == tile || Sender == tile->CaptionLabel() || Sender == tile->Image()))
            return n;
    }
    return 0;
}

void TMain::SlotClick(TObject* Sender) {
    SlotCommand(SlotOf(Sender));
}

void TMain::SlotCommand(int n) {
    if (!InputAccepted() || !HasSlots()) return;
    FPuzzle.ToggleTile(0);
    FPuzzle.ToggleSlot(n);
}

// The keys go to the letters then: a waiting slot stops waiting, so that the next letter
// mends the tile.
void TMain::TileClick(TObject* Sender) {
    if (!InputAccepted()) return;
    FPuzzle.Select(0);
    if (FTiles[1]) FTiles[1]->SetFocus();
    FPuzzle.ToggleTile(TileOf(Sender));
}

// A screen reader writes the whole letter pool at once; letters only, twelve at most.
void TMain::LettersAccessibleText(TObject*, const std::string& Text) {
    if (!InputAccepted()) return;
    const std::string refused = RefusedLettersAnnouncement(Text, MaxLetters);
    if (!refused.empty()) {
        Announce(this, refused);
        return;
    }
    FPuzzle.SetLetters(Text);
}

void TMain::SlotAccessibleText(TObject* Sender, const std::string& Text) {
    const int n = SlotOf(Sender);
    if (!InputAccepted()) return;
    const std::string letter = Trim(Text);
    if (letter.empty())
        FPuzzle.Unpin(n);
    else if (letter.size() == 1)
        FPuzzle.PinSlot(n, letter[0]);
}

void TMain::FocusSelectedSlot() {
    if (FocusedSlot() == 0) return;
    const int n = FPuzzle.SelectedSlot();
    if (n != 0)
        FSlots[n]->SetFocus();
    else if (FTiles[1])
        FTiles[1]->SetFocus();
}

int TMain::FocusedSlot() const {
    for (int n = 1; n <= MaxLetters; ++n)
        if (FSlots[n] && FSlots[n]->Focused()) return n;
    return 0;
}

void TMain::SetSlotStop(int n) {
    FSlotStop = n;
    for (int k = 1; k <= MaxLetters; ++k)
        if (FSlots[k]) FSlots[k]->SetTabStop(k == n);
}

void TMain::SlotEnter(TObject* Sender) {
    const int n = SlotOf(Sender);
    if (n == 0) return;
    SetSlotStop(n);
    FPuzzle.SetKeyboardInSlots(true);
    FPuzzle.Select(n);
}

void TMain::SlotExit(TObject*) {
    if (FocusedSlot() != 0) return;
    FPuzzle.SetKeyboardInSlots(false);
    FPuzzle.Select(0);
}

// A slot shows its pinned letter in place of its number, and whether it waits for one.
void TMain::ShowSlot(int n) {
    TBorderPanel* slot = FSlots[n];
    if (!slot) return;
    const char pin = FPuzzle.Pin(n);
    slot->SetCaption(pin != 0 ? std::string(1, pin) : std::to_string(n));
    if (pin != 0) {
        slot->Font()->Assign(*Font());
        slot->Font()->SetColor(PinnedLetterColor);
        slot->Font()->SetStyle({fsBold});
    } else {
        slot->SetParentFont(true);
    }
    const bool selected = n == FPuzzle.SelectedSlot();
    slot->SetBorderColor(selected ? SelectedSlotBorderColor : SlotBorderColor);
    slot->SetColor(selected ? SelectedSlotColor : clWhite);
    slot->SetAccessibleText(pin != 0 ? std::string(1, pin) : std::string());
    slot->Invalidate();
}

bool TMain::SelectedSlotKeyDown(WORD Key, TShiftState Shift) {
    const int selected = FPuzzle.SelectedSlot();
    if (selected == 0 || Shift.Contains(ssCtrl) || Shift.Contains(ssAlt)) return false;
    switch (Key) {
    case VK_ESCAPE:
        FPuzzle.Select(0);
        return true;
    case VK_LEFT:
        FPuzzle.MoveSelection(-1);
        return true;
    case VK_RIGHT:
        FPuzzle.MoveSelection(+1);
        return true;
    case VK_BACK:
    case VK_DELETE:
        FPuzzle.Unpin(selected);
        return true;
    default:
        return false;
    }
}

// The list drops its rows and says `text` in their place, as after a search without rows;
// a screen reader hears it at once.
void TMain::ShowNote(const std::string& text) {
    {
        TListViewResults results(ListView1, text);
        results.Clear();
    }
    FRowsFromFind = false;
    Announce(this, text);
}

// ---- TMain: the answer-length handle -----------------------------------------------------

void TMain::ImageSplitMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    if (!InputAccepted()) return;
    FHandlePressed = true;
    FDragStartX = Mouse->CursorPos().X;
    TintGraphic(ImageSplit->Picture()->Bitmap(), DragTint, DragTintWeight);
}

void TMain::ImageSplitMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
    FHandlePressed = false;
    FDragStartX = -1;
    ImageSplit->Picture()->Bitmap()->Assign(FSplitPicture.get());
}

// Steps only while a press on the handle lasts. The handler reads where the pointer is now,
// which on a busy machine is ahead of the event it answers: a move that came before the
// press (the pointer merely resting on the handle after start-up) would step the handle
// away from under the press still waiting in the queue, and the drag would be lost.
void TMain::ImageSplitMouseMove(TObject*, TShiftState, int, int) {
    if (!FHandlePressed || FDragStartX < 0 || !InputAccepted()) return;
    // Without slots (a start-up that failed) there is no length to change.
    if (!HasSlots()) return;
    // A step puts the pointer back on the handle, so the next step waits for the next move.
    // Where the pointer cannot be placed (Wayland) it stays ahead, and the handle steps on
    // until it has caught up with it.
    const int before = FPuzzle.AnswerLength();
    while (StepHandleTowardPointer()) {
    }
    if (FPuzzle.AnswerLength() != before)
        Announce(this, LengthAnnouncement(FPuzzle.AnswerLength()));
}

bool TMain::StepHandleTowardPointer() {
    const int x = PanelBox->ScreenToClient(Mouse->CursorPos()).X;
    const int length = FPuzzle.AnswerLength();
    int step = 0;
    if (x < FSlotLeft[length] + SlotSize && length > MinAnswerLength)
        step = -1;
    else if (length < MaxAnswerLength && x > FSlotLeft[length + 1] + SlotSize)
        step = +1;
    if (step == 0) return false;
    FPuzzle.StepAnswerLength(step);
    PutPointerOnHandle();
    return true;
}

// Over the strip of slots and the handle the wheel steps the length, a notch a slot; a
// touchpad's smaller steps add up to notches.
void TMain::PanelBoxMouseWheel(TObject*, TShiftState, int WheelDelta, TPoint, bool& Handled) {
    Handled = true;
    FWheelTurn += WheelDelta;
    const int notches = FWheelTurn / WheelNotch;
    FWheelTurn %= WheelNotch;
    if (notches != 0) ChangeAnswerLength(FPuzzle.AnswerLength() + notches);
}

void TMain::ImageSplitAccessibleValue(TObject*, int Value) {
    ChangeAnswerLength(Value);
}

// ---- TMain: About box and web link -------------------------------------------------------

std::string TMain::AboutText() const {
    static const char* const Credits[] = {
        "Wordkite Helper, by the Wordkite Helper project",
        "Written in 2026. Free to use, copy and share.",
        "",
        "Last updated: December 2026",
        "",
        "Home page: https://example.org/",
        "E-mail: wordkite@example.org",
    };
    std::string text = Caption() + "\r\r" + Tr(AboutPlatformLine) + "\r\r\r";
    for (const char* line : Credits)
        text += std::string(line) + "\r";
    return text;
}

void TMain::VistaForm_SmallLogoClick(TObject*) {
    const std::string text = AboutText();
    MessageBoxA(Application->Handle(), text.c_str(), AboutCaption, MB_OK | MB_ICONINFORMATION);
}

// Without a browser to start, the click would otherwise do nothing that a user can see:
// the opener tells the window when nothing opened the page, and the window answers the
// user meanwhile.
void TMain::LabelLinkClick(TObject*) {
    if (FLinkOpener) FLinkOpener->Open(RevealText(EncodedHomeAddress));
}

void TMain::ShowNoBrowserBox() {
    const std::string text = NoBrowserText + RevealText(EncodedHomeAddress);
    MessageBoxA(Application->Handle(), text.c_str(), Application->Title().c_str(),
                MB_OK | MB_ICONWARNING);
}

void TMain::ListView1InfoTip(TObject*, TListItem* Item, std::string& InfoTip) {
    InfoTip = Item->ColumnText(MeaningColumn);
}

// ---- TMain: copying a result -------------------------------------------------------------

void TMain::miCopyWordClick(TObject*) {
    CopySelectedRow(false);
}

void TMain::miCopyWordMeaningClick(TObject*) {
    CopySelectedRow(true);
}

// Nothing selected leaves the clipboard as it was.
void TMain::CopySelectedRow(bool WithMeaning) {
    TListItem* row = ListView1->Selected();
    if (!row) return;
    std::string text = row->ColumnText(WordColumn);
    if (WithMeaning) text += "\t" + row->ColumnText(MeaningColumn);
    Clipboard()->SetAsText(text);
}
