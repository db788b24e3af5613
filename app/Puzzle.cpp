/*
 * Holds the typed letters, the pinned answer pattern and two independent selections, a slot and a
 * letter tile, and keeps them consistent. Each changing operation collects what it altered in one
 * TPuzzleChange, passes it through the quiet helpers, which never notify, and calls Notify at its
 * end. Observers therefore run once per operation, synchronously, and see the finished state.
 * Slots and tiles are numbered from 1, with 0 for none; a tile's letter sits at index n - 1.
 */
#include "app/Puzzle.h"

#include "tools/StrTools.h"

#include <algorithm>
#include <utility>

namespace {

// A report of one kind of change, without slots.
TPuzzleChange ChangeOf(bool TPuzzleChange::*kind) {
    TPuzzleChange change;
    change.*kind = true;
    return change;
}

} // namespace

TPuzzle::TPuzzle(int answerLength)
    : FPattern(std::clamp(answerLength, MinAnswerLength, MaxAnswerLength)) {}

void TPuzzle::AddObserver(TObserver observer) {
    FObservers.push_back(std::move(observer));
}

void TPuzzle::Notify(const TPuzzleChange& change) {
    if (!change.Any()) return;
    // An observer must not add another observer from here: growing the vector would invalidate
    // this loop.
    for (const TObserver& observer : FObservers)
        observer(change);
}

// ---- letters -----------------------------------------------------------------------------

bool TPuzzle::AddLetter(char letter) {
    if (!TAnswerPattern::IsPinLetter(letter)) return false;
    // Handled before the Full() test because replacing a letter adds none. With tile 2 of "CAT"
    // chosen, 'o' gives "COT"; 'a' leaves the letters as they were, and only the end of the choice
    // is reported.
    if (FSelectedTile != 0) {
        TPuzzleChange change;
        char& mended = FLetters[static_cast<std::size_t>(FSelectedTile - 1)];
        change.Letters = mended != UpperCaseChar(letter);
        mended = UpperCaseChar(letter);
        SelectTileQuietly(0, change);
        Notify(change);
        return true;
    }
    if (Full()) return false;
    FLetters += UpperCaseChar(letter);
    Notify(ChangeOf(&TPuzzleChange::Letters));
    return true;
}

bool TPuzzle::RemoveLetter() {
    if (FLetters.empty()) return false;
    TPuzzleChange change = ChangeOf(&TPuzzleChange::Letters);
    if (FSelectedTile != 0) {
        // The index is valid because a chosen tile always has a letter: SelectTileQuietly refuses
        // other numbers, and each operation that shortens or replaces the letters ends the choice.
        FLetters.erase(static_cast<std::size_t>(FSelectedTile - 1), 1);
        SelectTileQuietly(0, change);
    } else {
        FLetters.pop_back();
    }
    if (FLetters.empty()) ForgetTheAnswer(change);
    Notify(change);
    return true;
}

void TPuzzle::ToggleTile(int n) {
    TPuzzleChange change;
    SelectTileQuietly(n == FSelectedTile ? 0 : n, change);
    Notify(change);
}

void TPuzzle::SelectTileQuietly(int n, TPuzzleChange& change) {
    if (n < 1 || n > static_cast<int>(FLetters.size())) n = 0;
    if (n == FSelectedTile) return;
    change.Tile = true;
    FSelectedTile = n;
}

bool TPuzzle::SetLetters(const std::string& letters) {
    if (static_cast<int>(letters.size()) > MaxLetters ||
        !std::all_of(letters.begin(), letters.end(), TAnswerPattern::IsPinLetter))
        return false;
    const std::string upper = UpperCase(letters);
    // The comparison is made in upper case: "cat" over "CAT" succeeds, reports nothing and leaves
    // a chosen tile chosen.
    if (upper == FLetters) return true;
    FLetters = upper;
    TPuzzleChange change = ChangeOf(&TPuzzleChange::Letters);
    SelectTileQuietly(0, change);
    if (FLetters.empty()) ForgetTheAnswer(change);
    Notify(change);
    return true;
}

void TPuzzle::Clear() {
    TPuzzleChange change;
    // Taken before the letters are emptied. Clearing a puzzle that holds nothing leaves every flag
    // false, and Notify stays silent.
    change.Letters = !FLetters.empty();
    FLetters.clear();
    SelectTileQuietly(0, change);
    ForgetTheAnswer(change);
    Notify(change);
}

// Without letters nothing of the answer is kept: the pins go and the selection ends.
void TPuzzle::ForgetTheAnswer(TPuzzleChange& change) {
    for (int n = 1; n <= AnswerLength(); ++n)
        if (FPattern.Unpin(n)) {
            change.Pins = true;
            change.Slots.set(n);
        }
    SelectQuietly(0, change);
}

// ---- the answer's length -----------------------------------------------------------------

void TPuzzle::SetAnswerLength(int length) {
    // Clamping comes before the comparison, so a step past either end, such as 12 + 1, becomes 12
    // again and reports nothing.
    length = std::clamp(length, MinAnswerLength, MaxAnswerLength);
    if (length == AnswerLength()) return;
    TPuzzleChange change = ChangeOf(&TPuzzleChange::Length);
    // The pins about to be hidden are collected before SetLength, since Pin gives 0 for a hidden
    // slot. Going from 8 to 5 with pins in 3 and 7 marks slot 7; the pin in 3 stays.
    for (int n = length + 1; n <= AnswerLength(); ++n)
        if (Pin(n) != 0) {
            change.Pins = true;
            change.Slots.set(n);
        }
    if (FSelected > length) SelectQuietly(0, change);
    FPattern.SetLength(length);
    Notify(change);
}

// ---- slots -------------------------------------------------------------------------------

void TPuzzle::SelectQuietly(int n, TPuzzleChange& change) {
    if (!Shown(n)) n = 0;
    // Also ends the round trip when an observer moves the focus and the focused slot selects
    // itself again.
    if (n == FSelected) return;
    change.Selection = true;
    // Both the slot left and the slot reached need redrawing: 3 to 5 marks 3 and 5. From 3 to none
    // marks 3 and 0, and bit 0 is cleared again because no slot has that number.
    change.Slots.set(static_cast<std::size_t>(FSelected));
    change.Slots.set(static_cast<std::size_t>(n));
    change.Slots.reset(0);
    FSelected = n;
}

void TPuzzle::Select(int n) {
    TPuzzleChange change;
    SelectQuietly(n, change);
    Notify(change);
}

void TPuzzle::PinSlot(int n, char letter) {
    if (!Shown(n) || !TAnswerPattern::IsPinLetter(letter)) return;
    TPuzzleChange change;
    // Pinning the letter already there changes no pin, but the slot may still stop waiting below.
    if (Pin(n) != UpperCaseChar(letter)) {
        FPattern.Pin(n, letter);
        change.Pins = true;
        change.Slots.set(n);
    }
    if (FSelected == n && !FKeyboardInSlots) SelectQuietly(0, change);
    Notify(change);
}

void TPuzzle::Unpin(int n) {
    TPuzzleChange change;
    if (FPattern.Unpin(n)) {
        change.Pins = true;
        change.Slots.set(n);
    }
    if (FSelected == n && n != 0 && !FKeyboardInSlots) SelectQuietly(0, change);
    Notify(change);
}

void TPuzzle::ToggleSlot(int n) {
    if (!Shown(n)) return;
    TPuzzleChange change;
    // Unpinning is tried first, and its result tells whether there was a pin. Taking a pin also
    // ends the selection when another slot was the one waiting.
    if (FPattern.Unpin(n)) {
        change.Pins = true;
        change.Slots.set(n);
        SelectQuietly(0, change);
    } else {
        SelectQuietly(n == FSelected ? 0 : n, change);
    }
    Notify(change);
}

bool TPuzzle::TypeIntoSelectedSlot(char letter) {
    if (FSelected == 0 || !TAnswerPattern::IsPinLetter(letter)) return false;
    const int pinned = FSelected;
    TPuzzleChange change;
    if (Pin(pinned) != UpperCaseChar(letter)) {
        FPattern.Pin(pinned, letter);
        change.Pins = true;
        change.Slots.set(pinned);
    }
    // With 8 slots and the keyboard in the row, typing in slot 3 moves the wait to 4; in slot 8,
    // min(9, 8) keeps it on 8.
    SelectQuietly(FKeyboardInSlots ? std::min(pinned + 1, AnswerLength()) : 0, change);
    Notify(change);
    return true;
}

void TPuzzle::MoveSelection(int steps) {
    // Without this test the clamp would turn "none" into slot 1 and start a selection nobody made.
    if (FSelected == 0) return;
    // Large steps stop at the ends: from slot 2, -5 gives -3 and is clamped to 1.
    Select(std::clamp(FSelected + steps, 1, AnswerLength()));
}
