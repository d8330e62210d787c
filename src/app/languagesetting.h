// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/language.h"

#include <QString>

#include <optional>

namespace sothmira {

// The language chosen in File -> Language as the settings file keeps it: the
// key "language" of its [General] section, "en", "es", "fr", "de", or empty
// for the desktop's. Nothing (the desktop's) when unset or unknown.
[[nodiscard]] std::optional<Language> rememberedLanguage(const QString &settingsFile);
void rememberLanguage(const QString &settingsFile, std::optional<Language> choice);

// Puts the remembered language, else the desktop's, in force with
// applyLanguage(): at the start, before the first window is made.
void applyStartingLanguage(const QString &settingsFile);

} // namespace sothmira
