#pragma once

// Folder platform/: our small component library (components, controls, forms, canvas, bitmaps,
// system services), painted in software and hosted by Qt; the only folder that sees Qt.

// Tells assistive technology what just happened ("13 words") without moving the keyboard
// focus. Screen readers speak a notification that appears, but not a changed name of the
// object they are on, so each form's window keeps one invisible notification object that
// shows anew, with the text as its name, for every announcement. Nothing is drawn and
// nothing takes the pointer or the focus; without a listening screen reader it does
// nothing at all.

#include <string>

class TForm;

void Announce(TForm* form, const std::string& text);
// The text of the form's last announcement ("" before the first one).
std::string LastAnnouncement(TForm* form);
