#pragma once

// Which language the program's texts are shown in, chosen from the locale variables the way
// desktop programs choose (gettext's order):
//  - The locale of messages is the first non-empty of LC_ALL, LC_MESSAGES, LANG; none
//    means the C locale.
//  - Unless that locale is C or POSIX (also C.UTF-8 and the like), LANGUAGE may name a
//    list of languages, separated by colons, tried first in order: the first Chinese
//    (zh...) or English (en...) entry decides.
//  - Otherwise the locale decides: Chinese, C and POSIX keep the texts as the program
//    writes them; any other language gets English.
// Only the variables count, never whether the locale is installed on the machine.

#include <string>

enum class TLanguage {
    Source,  // the texts as written in the program (partly Chinese)
    English, // English texts
};

struct TLocaleEnvironment {
    std::string LcAll;
    std::string LcMessages;
    std::string Lang;
    std::string Language;

    // The variables of this process.
    static TLocaleEnvironment OfProcess();
};

TLanguage LanguageFor(const TLocaleEnvironment& Environment);
