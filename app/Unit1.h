#pragma once

// Folder app/: the program itself, its entry (main.cpp) and the main window with its letter
// tiles (unit Unit1); the top layer, over frame/, graphics/, dictionary/, tools/ and platform/.

// The main window: twelve answer slots, twelve letter tiles, the answer-length handle, the
// Find, Dict and Clear commands and the result list.

// CanSpellWord and the two searches are part of this unit's interface; they live with the
// dictionary so that the command line shares them without a window.
#include "app/BorderPanel.h"
#include "app/Puzzle.h"
#include "dictionary/WordSearch.h"
#include "frame/VistaForm.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/SpeedButton.h"
#include "platform/host/ListView.h"
#include "platform/host/Menus.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

class TDictionaryKeeper;
class TLinkOpener;
class TStrBasic;

class TMain : public TVistaForm {
public:
    static constexpr int MaxLetters = TPuzzle::MaxLetters;
    static constexpr int MinAnswerLength = TPuzzle::MinAnswerLength;
    static constexpr int MaxAnswerLength = TPuzzle::MaxAnswerLength;

    explicit TMain(TComponent* AOwner);
    ~TMain() override;

    TPanel* PanelBack = nullptr;
    TListView* ListView1 = nullptr;
    TPanel* PanelBox = nullptr;
    TImage* ImageSplit = nullptr;
    TPanel* PanelSplit = nullptr;
    TImage* ImageInputBox = nullptr;
    TSpeedButton* sbClear = nullptr;
    TSpeedButton* sbFind = nullptr;
    TImageList* ImageList1 = nullptr;
    TSpeedButton* sbDict = nullptr;
    TLabel* LabelLink = nullptr;
    TPopupMenu* PopupResults = nullptr;
    TMenuItem* miCopyWord = nullptr;
    TMenuItem* miCopyWordMeaning = nullptr;

    void FormCreate(TObject* Sender) override;
    void FormDestroy(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    virtual void FormKeyPress(TObject* Sender, char& Key);
    virtual void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    virtual void sbClearClick(TObject* Sender);
    virtual void sbFindClick(TObject* Sender);
    virtual void sbDictClick(TObject* Sender);
    virtual void ImageSplitMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                     int Y);
    virtual void ImageSplitMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    virtual void ImageSplitMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                   int Y);
    virtual void ImageSplitAccessibleValue(TObject* Sender, int Value);
    // The wheel over the strip of slots and the handle steps the answer length.
    virtual void PanelBoxMouseWheel(TObject* Sender, TShiftState Shift, int WheelDelta,
                                    TPoint MousePos, bool& Handled);
    // A click on an answer slot (or on its label) selects it for a letter, or unpins it.
    virtual void SlotClick(TObject* Sender);
    // A click on a letter tile chooses its letter to be mended by the next key.
    virtual void TileClick(TObject* Sender);
    // Assistive technology writes a slot's letter: one letter pins it, nothing unpins it.
    virtual void SlotAccessibleText(TObject* Sender, const std::string& Text);
    virtual void LettersAccessibleText(TObject* Sender, const std::string& Text);
    // The keyboard focus comes to a slot (it waits for a letter while it has the focus) and
    // leaves the row of slots (the slot stops waiting).
    virtual void SlotEnter(TObject* Sender);
    virtual void SlotExit(TObject* Sender);
    virtual void VistaForm_SmallLogoClick(TObject* Sender);
    virtual void LabelLinkClick(TObject* Sender);
    // A row's tool tip: its whole meaning, which the column may cut.
    virtual void ListView1InfoTip(TObject* Sender, TListItem* Item, std::string& InfoTip);
    // The selected row to the clipboard: its word (also Ctrl+C in the list), or its word and
    // meaning on one line with a tab between.
    virtual void miCopyWordClick(TObject* Sender);
    virtual void miCopyWordMeaningClick(TObject* Sender);
    void WndProc(TMessage& Message) override;
    virtual void FormScreenPaint(TObject* Sender);

    // The letters, the answer length, the pins and the selected slot the window shows.
    const TPuzzle& Puzzle() const { return FPuzzle; }

    // State, readable for tests.
    int DragStartX() const { return FDragStartX; }
    const TStrBasic* WordList() const;
    // True once the dictionary has been read into the word list (or was found missing).
    bool DictionaryReady() const;
    // The dictionary behind the window (null after a start-up that failed before it).
    const TDictionaryKeeper* Dictionary() const { return FDictionary.get(); }
    // The link's openings not yet decided.
    int LinkOpenings() const;
    TBorderPanel* Slot(int n) const { return FSlots.at(n); }
    // The slot with the keyboard focus, or 0.
    int FocusedSlot() const;
    // What the empty result list says about the last search (no words, not in the
    // dictionary, too few letters), or "" while it shows rows.
    std::string Note() const;
    TBorderPanel* Tile(int n) const { return FTiles.at(n); }
    // True while the tiles flash to tell that a letter was refused (twelve are there).
    bool TilesFlashing() const { return FTilesFlashing; }
    // The text of the About box.
    std::string AboutText() const;

private:
    void CreateFormDescription();
    void PlaceLink();
    void CreateAnswerSlots(int Count, TPanel* Parent);
    // Shows what `Change` changed of the puzzle: the slots, the handle, the tiles, the focus.
    void PuzzleChanged(const TPuzzleChange& Change);
    void ShowAnswerSlots(int Count);
    void PutPointerOnHandle();
    bool StepHandleTowardPointer();
    void PlaceSplitHandle(int Count);
    void ChangeAnswerLength(int Count);
    void GoToFirstRow();
    void CreateLetterTiles();
    void ShowLetterPool();
    // A tile's letter colour: flashing, chosen to be mended, or plain.
    TColor TileLetterColor(int n) const;
    void FlashTiles();
    void EndTilesFlash();
    // The list after the letters, the length or the pins changed: a Find's rows are marked
    // as the last Find's, an empty list tells where to start.
    void ShowAnswerChanged();
    // Where the selection and the scroll of a Find's rows were, kept while Dict shows its
    // rows, and given back by a Find of the same puzzle.
    void KeepFindView();
    void RestoreFindView();
    void ShowStartNote();
    // Only looks for the dictionary's file: a missing one is told at once.
    void LocateDictionary();
    void StartDictionaryRead();
    // The read has settled: the command waiting for it runs, or the error is told.
    void DictionarySettled();
    // A command that needs the words while the dictionary is still read waits for it: the
    // list says so and the pointer is busy meanwhile. False when the words are there.
    bool WaitForDictionary(std::function<void()> command);
    void EndAfterFailedStart();
    void LookUpNow(const std::string& word);
    bool InputAccepted() const;
    // False after a start-up that failed before the slots were made.
    bool HasSlots() const { return FSlots[MaxLetters] != nullptr; }
    void CopySelectedRow(bool WithMeaning);
    int SlotOf(TObject* Sender) const;
    int TileOf(TObject* Sender) const;
    void SlotCommand(int n);
    // With the keyboard in the row of slots, the focus follows the waiting slot, and goes
    // back to the letters when none waits.
    void FocusSelectedSlot();
    void ShowSlot(int n);
    // The row of slots is one tab stop: the slot Tab comes to.
    void SetSlotStop(int n);
    void SetFocusOrder();
    void ShowNote(const std::string& text);
    void TakeFocusToLetters();
    void PasteLetters();
    // Keys while a slot waits for its letter; true when the key was taken.
    bool SelectedSlotKeyDown(WORD Key, TShiftState Shift);
    void ShowNoBrowserBox();

    TPuzzle FPuzzle;
    int FDragStartX = 0;
    // A press on the handle lasts: drag steps are taken only then.
    bool FHandlePressed = false;
    // The wheel's turn not yet a whole notch.
    int FWheelTurn = 0;
    std::unique_ptr<TBitmap> FSplitPicture;
    // Read beside the window from its first paint on, or earlier by the first command that
    // needs it. A missing file is reported at creation.
    std::unique_ptr<TDictionaryKeeper> FDictionary;
    // The last Find or Dict asked for while the dictionary was read; it runs once it is.
    std::function<void()> FWaitingCommand;
    std::unique_ptr<TLinkOpener> FLinkOpener;
    // Indexed 1..12; element 0 is unused.
    std::array<int, MaxLetters + 1> FSlotLeft{};
    std::array<TBorderPanel*, MaxLetters + 1> FSlots{};
    std::array<TBorderPanel*, MaxLetters + 1> FTiles{};
    int FSlotStop = 0;
    bool FTilesFlashing = false;

    // What a Find read: its rows answer this puzzle.
    struct TAsked {
        std::string Letters;
        int Length = 0;
        std::string Pattern;
        friend bool operator==(const TAsked&, const TAsked&) = default;
    };
    TAsked Asked() const;
    // Whether the list shows a Find's rows (not Dict's), and what that Find read.
    bool FRowsFromFind = false;
    TAsked FFound;
    // A Find's view put aside when Dict replaced its rows.
    struct TFindView {
        bool Kept = false;
        TAsked Found;
        int Selected = -1;
        int Top = 0;
    };
    TFindView FFindView;
};

extern TMain* Main;

// The program's home page, as the link label shows it.
extern const char* const HomeAddress;
// The same address as the link keeps it: encoded with the hidden-text codec.
extern const char* const EncodedHomeAddress;
