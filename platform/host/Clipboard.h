#pragma once

// The desktop's clipboard, as text: AsText reads what is on it ("" when it holds no
// text), SetAsText puts a text on it for other programs to paste. On X11 the text stays
// available while the program runs.

#include <string>

class TClipboard {
public:
    std::string AsText() const;
    void SetAsText(const std::string& value);
};

TClipboard* Clipboard();
