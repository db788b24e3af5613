#pragma once

// What the main window tells a screen reader after a command or a key, in words a listener
// understands at once; the window announces them without moving the focus.

#include <string>

// "8 letters": the answer length.
std::string LengthAnnouncement(int length);
// After Find: "13 words", "1 word", or that none of that length can be spelled.
std::string FindAnnouncement(int words, int length);
// After Dict: how many entries, and the first one's word and meaning; or that the word is
// not in the dictionary.
std::string DictAnnouncement(const std::string& word, int entries, const std::string& firstWord,
                             const std::string& firstMeaning);
// Why a typed character changed nothing; "" for a character that is no refusal (a letter
// that fits, Backspace with letters to take, a key with a job of its own).
std::string RefusedKeyAnnouncement(char key, int letters, int maxLetters);
// Why letters written in whole by a screen reader were not taken; "" when they can be.
std::string RefusedLettersAnnouncement(const std::string& letters, int maxLetters);
// After Clear.
std::string ClearedAnnouncement();
