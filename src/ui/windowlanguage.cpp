// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/windowlanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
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
    // Removing or installing a translator posts the change to every window;
    // English after English changes nothing, and says so to nobody.
}

} // namespace sothmira
