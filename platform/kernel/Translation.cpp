#include "platform/kernel/Translation.h"

#include <QString>
#include <QTranslator>

#include <optional>

namespace {

// The one context of every text in the message file.
constexpr const char* TextContext = "Wordkite";
constexpr const char* EnglishMessages = ":/i18n/wordkite_en.qm";

struct TTranslation {
    std::optional<TLanguage> Language;
    // Never freed: texts may still be asked for while the program's statics go.
    QTranslator* English = nullptr;
};

TTranslation& State() {
    static TTranslation state;
    return state;
}

QTranslator* EnglishTranslator() {
    TTranslation& state = State();
    if (!state.English) {
        state.English = new QTranslator();
        // A program without the message file keeps its texts as written.
        static_cast<void>(state.English->load(QString::fromLatin1(EnglishMessages)));
    }
    return state.English;
}

} // namespace

TLanguage UiLanguage() {
    TTranslation& state = State();
    if (!state.Language) state.Language = LanguageFor(TLocaleEnvironment::OfProcess());
    return *state.Language;
}

void SetUiLanguage(TLanguage Language) {
    State().Language = Language;
}

std::string Tr(const char* SourceText) {
    if (UiLanguage() == TLanguage::Source) return SourceText;
    const QString translated = EnglishTranslator()->translate(TextContext, SourceText);
    return translated.isEmpty() ? std::string(SourceText) : translated.toStdString();
}
