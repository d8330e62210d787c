// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/languagesetting.h"

#include "ui/windowlanguage.h"

#include <QLocale>
#include <QSettings>

namespace sothmira {
namespace {

// A key outside any group: QSettings keeps it in the file's [General] section.
const QString LanguageKey = QStringLiteral("language");

} // namespace

std::optional<Language> rememberedLanguage(const QString &settingsFile)
{
    return languageChoiceFromSetting(QSettings(settingsFile, QSettings::IniFormat).value(LanguageKey).toString());
}

void rememberLanguage(const QString &settingsFile, std::optional<Language> choice)
{
    QSettings(settingsFile, QSettings::IniFormat).setValue(LanguageKey, languageChoiceSetting(choice));
}

void applyStartingLanguage(const QString &settingsFile)
{
    applyLanguage(languageInForce(rememberedLanguage(settingsFile), QLocale::system().uiLanguages()));
}

} // namespace sothmira
