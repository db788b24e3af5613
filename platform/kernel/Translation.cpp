#include "platform/kernel/Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>

#include <optional>

namespace {

// The one context of every text in the message file.
constexpr const char* TextContext = "Wordkite";
constexpr const char* EnglishMessages = ":/i18n/wordkite_en.qm";
// Qt's own texts in the language the program's texts are written in.
constexpr const char* ToolkitMessages = "qtbase_zh_CN";

struct TTranslation {
    std::optional<TLanguage> Language;
    // Never freed: texts may still be asked for while the program's statics go.
    QTranslator* English = nullptr;
    // Installed in the application while the texts show as written; never freed either.
    QTranslator* Toolkit = nullptr;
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
    InstallToolkitTranslations();
}

void InstallToolkitTranslations() {
    if (!QCoreApplication::instance()) return;
    TTranslation& state = State();
    if (!state.Toolkit) {
        state.Toolkit = new QTranslator();
        static_cast<void>(state.Toolkit->load(QString::fromLatin1(ToolkitMessages),
                                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    }
    QCoreApplication::removeTranslator(state.Toolkit);
    if (UiLanguage() == TLanguage::Source && !state.Toolkit->isEmpty())
        QCoreApplication::installTranslator(state.Toolkit);
}

std::string Tr(const char* SourceText) {
    if (UiLanguage() == TLanguage::Source) return SourceText;
    const QString translated = EnglishTranslator()->translate(TextContext, SourceText);
    return translated.isEmpty() ? std::string(SourceText) : translated.toStdString();
}
