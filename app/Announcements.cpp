/*
 * Turns counts, keys and lookup results into short English sentences for a screen reader. The
 * functions keep no state and announce nothing themselves; the caller speaks what they return. The
 * two that explain a refusal return an empty string when there is nothing to say.
 */
#include "app/Announcements.h"

namespace {

constexpr char Backspace = 8;

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string Counted(int count, const char* one, const char* many) {
    // Only 1 takes the singular, so 0 gives "0 letters" and 1 gives "1 letter".
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

std::string LengthAnnouncement(int length) {
    return Counted(length, "letter", "letters");
}

std::string FindAnnouncement(int words, int length) {
    if (words == 0) return "No " + std::to_string(length) + "-letter words in these letters.";
    return Counted(words, "word", "words");
}

std::string DictAnnouncement(const std::string& word, int entries, const std::string& firstWord,
                             const std::string& firstMeaning) {
    if (entries == 0) return word + ": not in the dictionary";
    std::string text = Counted(entries, "entry", "entries") + ". " + firstWord;
    if (!firstMeaning.empty()) text += ": " + firstMeaning;
    return text;
}

std::string RefusedKeyAnnouncement(char key, int letters, int maxLetters) {
    // Tested before the control characters: Backspace is 8, below 32, and would get no message
    // there.
    if (key == Backspace) return letters == 0 ? "No letters to remove" : "";
    if (IsAsciiLetter(key))
        return letters >= maxLetters ? "Already " + std::to_string(maxLetters) + " letters" : "";
    // Control characters (Return, Tab, Escape) and the length keys have jobs of their own.
    if (static_cast<unsigned char>(key) < 32 || key == '+' || key == '-') return "";
    // Bytes from 128 up end here as well, because the test above compares them unsigned; as
    // negative chars they would pass for control characters.
    return "Only letters A to Z";
}

std::string RefusedLettersAnnouncement(const std::string& letters, int maxLetters) {
    // A wrong character is reported before a wrong length. Once this loop has passed, each byte is
    // one letter, so size() counts letters.
    for (char c : letters)
        if (!IsAsciiLetter(c)) return "Only letters A to Z";
    if (static_cast<int>(letters.size()) > maxLetters)
        return "At most " + std::to_string(maxLetters) + " letters";
    return "";
}

std::string ClearedAnnouncement() {
    return "Letters cleared";
}
