// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>

namespace sothmira {

// The languages the program's windows, texts and voice come in. English is
// the deck's own; the others are translations of it.
enum class Language { English, Spanish, French, German };

inline constexpr std::array<Language, 4> AllLanguages{Language::English, Language::Spanish, Language::French,
                                                      Language::German};

// "en", "es", "fr", "de": the code in file names, settings and espeak-ng's voices.
[[nodiscard]] QString languageCode(Language language);

// The language a code names: "de", "de_DE", "de-AT", "de_DE.UTF-8@euro" all
// name German. Nothing for a language the program does not come in.
[[nodiscard]] std::optional<Language> languageFromCode(QStringView code);

// The language's own name for itself, as a person looks for it in a menu.
[[nodiscard]] QString languageEndonym(Language language);

// The first of the desktop's languages, in its order of preference, that the
// program comes in; English when none is. `preferredLanguages` is what
// QLocale::system().uiLanguages() gives (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
[[nodiscard]] Language desktopLanguage(const QStringList &preferredLanguages);

// The language the program's fixed texts are given in now: the deck, the
// spreads, Isis's words, the printout. English until it is set. Set on the
// window's thread, between readings.
[[nodiscard]] Language textLanguage();
void setTextLanguage(Language language);

// While it lives, textLanguage() on this thread is `language`, whatever the
// program's: the journal composes the English it keeps so, on a thread of
// its own, while the windows speak another language.
class ThreadTextLanguage {
public:
    explicit ThreadTextLanguage(Language language);
    ~ThreadTextLanguage();
    ThreadTextLanguage(const ThreadTextLanguage &) = delete;
    ThreadTextLanguage &operator=(const ThreadTextLanguage &) = delete;

private:
    std::optional<Language> m_outer;
};

// A fixed text of the program in `language`: from that language's table of
// phrases, looked up by the English exactly as the program holds it; the
// English itself for English, or where the table has no line for it.
[[nodiscard]] QString translatedPhrase(const QString &english, Language language);
[[nodiscard]] inline QString translatedPhrase(const QString &english)
{
    return translatedPhrase(english, textLanguage());
}

// The path of a text file compiled into the program for `language`:
// ":/texts/de/meanings.tsv" for German; empty for English, whose files are
// where they have always been.
[[nodiscard]] QString translatedTextsPath(Language language, const QString &fileName);

} // namespace sothmira
