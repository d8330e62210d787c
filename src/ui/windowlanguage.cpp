// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/windowlanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>
#include <vector>

namespace sothmira {
namespace {

// The translators in force, owned by the application object; removed and
// replaced as a whole when the language changes.
std::vector<QTranslator *> &installedTranslators()
{
    static std::vector<QTranslator *> translators;
    return translators;
}

// Our translations: the installed ones beside the program's prefix first (a
// distribution may ship them apart), then those compiled into the program.
QStringList ourTranslationFolders()
{
    return {QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/sothmira/translations")),
            QStringLiteral(":/i18n")};
}

void installTranslation(const QString &fileName, const QStringList &folders)
{
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    for (const QString &folder : folders) {
        if (translator->load(fileName, folder)) {
            QCoreApplication::installTranslator(translator.get());
            installedTranslators().push_back(translator.release());
            return;
        }
    }
}

} // namespace

std::optional<Language> languageChoiceFromSetting(const QString &code)
{
    if (code.isEmpty())
        return std::nullopt;
    return languageFromCode(code);
}

QString languageChoiceSetting(std::optional<Language> choice)
{
    return choice ? languageCode(*choice) : QString();
}

Language languageInForce(std::optional<Language> choice, const QStringList &desktopLanguages)
{
    return choice ? *choice : desktopLanguage(desktopLanguages);
}

void applyLanguage(Language language)
{
    setTextLanguage(language);
    for (QTranslator *translator : installedTranslators()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    installedTranslators().clear();
    if (language != Language::English) {
        const QString code = languageCode(language);
        installTranslation(QStringLiteral("qtbase_") + code, {QLibraryInfo::path(QLibraryInfo::TranslationsPath)});
        installTranslation(QStringLiteral("sothmira_") + code, ourTranslationFolders());
        installTranslation(QStringLiteral("sothmira_journal_") + code, ourTranslationFolders());
    }
    // Dates and numbers in the windows follow: the desktop's own conventions
    // in English, as they always were, and when the desktop speaks this
    // language (de_AT stays Austrian); else the language's own.
    const QLocale desktop = QLocale::system();
    const bool desktopsOwn = language == Language::English || languageFromCode(desktop.name()) == language;
    QLocale::setDefault(desktopsOwn ? desktop : QLocale(languageCode(language)));
    // Removing or installing a translator posts the change to the application,
    // which posts it on to every window: delivered here, both rounds, so that
    // every window speaks the language when this returns, as the core does.
    for (int round = 0; round < 2; ++round)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

} // namespace sothmira
