#pragma once

// The puzzle the main window shows, without the window: the letters typed, the answer's
// length, the letters pinned in the answer's places and the slot waiting for a letter. Its
// operations keep the rules, and every operation that changes something reports it once,
// after the change, to the observers.

#include "dictionary/AnswerPattern.h"

#include <bitset>
#include <functional>
#include <string>
#include <vector>

// What one operation changed.
struct TPuzzleChange {
    bool Letters = false;
    bool Length = false;
    bool Pins = false;
    bool Selection = false;
    // The letter tile chosen to be mended changed.
    bool Tile = false;
    // The slots whose pin or selection changed, by number (1..12).
    std::bitset<13> Slots;

    // The letters, the length or the pins: what Find reads. A change of the selection
    // alone leaves the answer as it was.
    bool Answer() const { return Letters || Length || Pins; }
    bool Any() const { return Answer() || Selection || Tile; }
};

class TPuzzle {
public:
    static constexpr int MaxLetters = 12;
    static constexpr int MinAnswerLength = 2;
    static constexpr int MaxAnswerLength = 12;

    using TObserver = std::function<void(const TPuzzleChange&)>;

    // No letters, nothing pinned or selected, `answerLength` (brought into 2..12) places.
    explicit TPuzzle(int answerLength);

    // Called after every operation that changed something, in the order added.
    void AddObserver(TObserver observer);

    // The letters typed, upper-case, twelve at most.
    const std::string& Letters() const { return FLetters; }
    int AnswerLength() const { return FPattern.Length(); }
    // The letter pinned in slot n (upper-case), or 0 where it is open or hidden.
    char Pin(int n) const { return FPattern.Letter(n); }
    // The slot waiting for a letter, or 0.
    int SelectedSlot() const { return FSelected; }
    // The shown slots as Find reads them: a pinned letter or OpenPlace each.
    const std::string& Pattern() const { return FPattern.Text(); }
    bool Full() const { return static_cast<int>(FLetters.size()) >= MaxLetters; }
    // The letter chosen to be mended (1..number of letters), or 0.
    int SelectedTile() const { return FSelectedTile; }

    // Appends a letter A-Z (either case); false, and nothing changes, for any other
    // character or when twelve are there. With a tile chosen, the letter replaces that
    // tile's instead (twelve letters or not), and the choice ends.
    bool AddLetter(char letter);
    // Removes the last letter, or the chosen tile's (the choice ends); false when there is
    // none. The last one gone, the pins go and the selection ends, as with Clear.
    bool RemoveLetter();
    // Chooses tile n's letter to be mended; 0, the chosen tile again or a tile without a
    // letter ends the choice.
    void ToggleTile(int n);
    // Replaces the letters in whole; false, and nothing changes, unless `letters` are
    // letters A-Z only, twelve at most. No letters: the pins go as with Clear.
    bool SetLetters(const std::string& letters);
    // Empties the letters and the pins, and ends the selection.
    void Clear();

    // Brings `length` into 2..12 and shows that many slots: a slot that goes hidden loses
    // its pin, and its selection ends.
    void SetAnswerLength(int length);
    void StepAnswerLength(int steps) { SetAnswerLength(AnswerLength() + steps); }

    // Slot n waits for a letter; 0, or a hidden slot's number, ends the selection.
    void Select(int n);
    // Pins `letter` (either case) in shown slot n; anything but a letter changes nothing.
    // A slot that waited for it stops waiting unless the keyboard is in the row of slots.
    void PinSlot(int n, char letter);
    void Unpin(int n);
    // A click on slot n (or Ctrl+n): a pinned slot is unpinned, the waiting slot stops
    // waiting, any other shown slot waits for its letter. Hidden slots take nothing.
    void ToggleSlot(int n);
    // A letter typed while a slot waits: it is pinned there. With the keyboard in the row of
    // slots the next slot (up to the last shown) waits next; otherwise the selection ends.
    // False, and nothing changes, when no slot waits or `letter` is no letter.
    bool TypeIntoSelectedSlot(char letter);
    // Moves the selection by `steps` within the shown slots; nothing when none waits.
    void MoveSelection(int steps);

    // Whether the keyboard is in the row of slots: then a pinned slot keeps waiting, or
    // hands the wait on, instead of ending it.
    void SetKeyboardInSlots(bool inSlots) { FKeyboardInSlots = inSlots; }
    bool KeyboardInSlots() const { return FKeyboardInSlots; }

private:
    bool Shown(int n) const { return n >= 1 && n <= AnswerLength(); }
    void SelectQuietly(int n, TPuzzleChange& change);
    void SelectTileQuietly(int n, TPuzzleChange& change);
    void ForgetTheAnswer(TPuzzleChange& change);
    void Notify(const TPuzzleChange& change);

    std::string FLetters;
    TAnswerPattern FPattern;
    int FSelected = 0;
    int FSelectedTile = 0;
    bool FKeyboardInSlots = false;
    std::vector<TObserver> FObservers;
};
