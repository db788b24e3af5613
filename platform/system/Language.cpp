/*
 * Chooses the program's language from the locale variables. OfProcess copies them; LanguageFor
 * then settles the message locale, goes through the LANGUAGE list, and falls back on the locale
 * itself when no entry is known.
 */
#include "platform/system/Language.h"

#include <cstdlib>
#include <optional>
#include <string_view>

namespace {

std::string Variable(const char* name) {
    // An unset variable comes out as an empty text, so the two are treated alike from here on.
    const char* value = std::getenv(name);
    return value ? value : "";
}

// "zh_CN.UTF-8@stroke" -> "zh"; "C.UTF-8" -> "C".
std::string_view LanguagePart(std::string_view locale) {
    return locale.substr(0, locale.find_first_of("_.@"));
}

bool IsCLocale(std::string_view locale) {
    const std::string_view language = LanguagePart(locale);
    return language == "C" || language == "POSIX";
}

// The language a LANGUAGE entry asks for, when it is one the program has.
std::optional<TLanguage> Known(std::string_view entry) {
    const std::string_view language = LanguagePart(entry);
    if (language == "zh") return TLanguage::Source;
    if (language == "en") return TLanguage::English;
    return std::nullopt;
}

std::string_view MessagesLocale(const TLocaleEnvironment& environment) {
    for (const std::string* value :
         {&environment.LcAll, &environment.LcMessages, &environment.Lang})
        if (!value->empty()) return *value;
    return "C";
}

} // namespace

TLocaleEnvironment TLocaleEnvironment::OfProcess() {
    return {Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG"), Variable("LANGUAGE")};
}

TLanguage LanguageFor(const TLocaleEnvironment& Environment) {
    const std::string_view locale = MessagesLocale(Environment);
    // A C or POSIX locale, also assumed when no locale variable is set, decides at once, and
    // LANGUAGE is not looked at.
    if (IsCLocale(locale)) return TLanguage::Source;
    std::string_view list = Environment.Language;
    // With "de:en_GB:zh", de is passed over as unknown and en_GB gives English, so zh is not
    // reached.
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        if (const auto chosen = Known(list.substr(0, colon))) return *chosen;
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    return LanguagePart(locale) == "zh" ? TLanguage::Source : TLanguage::English;
}
