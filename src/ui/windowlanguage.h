// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/language.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace sothmira {

// The language the person chose, as the settings keep it: "en", "es", "fr",
// "de", or "" (nothing) for the desktop's. A code the program does not come
// in reads as the desktop's.
[[nodiscard]] std::optional<Language> languageChoiceFromSetting(const QString &code);
[[nodiscard]] QString languageChoiceSetting(std::optional<Language> choice);

// The language a choice puts in force: the chosen one, or for the desktop's
// the first of `desktopLanguages` (QLocale::system().uiLanguages()) that the
// program comes in.
[[nodiscard]] Language languageInForce(std::optional<Language> choice, const QStringList &desktopLanguages);

// Puts `language` in force for the whole program at once: the translators of
// our windows and of Qt's own dialogs (print, files, the standard buttons)
// and the core's texts (setTextLanguage()) change together, and every window
// has had QEvent::LanguageChange when it returns. Call it on the window's
// thread, between readings. A translation that cannot be read leaves its windows in English.
void applyLanguage(Language language);

} // namespace sothmira
