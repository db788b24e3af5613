#pragma once

// The program's texts in the user's language. A text is written in the program as it
// shows in a Chinese desktop (Tr's argument, partly Chinese); Tr gives it in the language
// chosen from the locale variables (Language.h): as written, or its English form from the
// English translation built into the program. A text without an English form stays as
// written, byte for byte.
//  - The language is chosen once, at the first Tr; SetUiLanguage changes it for the texts
//    asked for afterwards (texts already shown stay as they are).
//  - The translation is the Qt message file ":/i18n/wordkite_en.qm", which the program
//    links in; without it every text stays as written.

#include "platform/system/Language.h"

#include <string>

std::string Tr(const char* SourceText);

TLanguage UiLanguage();
// Also puts Qt's own texts in the language chosen (InstallToolkitTranslations).
void SetUiLanguage(TLanguage Language);

// Qt's own texts (the standard buttons of its dialogs: OK, Cancel, …) in the language of
// the program's texts, so that a dialog speaks one language: Chinese where the texts show
// as written (Qt's translation from Debian's qt6-translations-l10n, in Qt's translations
// folder), English otherwise. Needs the application object; without the translation Qt's
// texts stay English.
void InstallToolkitTranslations();
