// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/language.h"

#include "core/tsvfile.h"

#include <QHash>

#include <atomic>

namespace sothmira {
namespace {

std::atomic<Language> currentTextLanguage{Language::English};

// "English<TAB>translation", one phrase a line; the first tab splits. Both
// are taken as they stand: the yes/no answers' speech marks hold backslashes
// ("\emp\not") that are no escapes.
QHash<QString, QString> loadPhrases(Language language)
{
    QHash<QString, QString> phrases;
    const QByteArray contents = readResource(translatedTextsPath(language, QStringLiteral("phrases.tsv")));
    for (const TsvRecord &record : splitTsv(contents, 2)) {
        if (record.fields.size() != 2 || record.fields[0].isEmpty())
            continue;
        phrases.insert(QString::fromUtf8(record.fields[0]), QString::fromUtf8(record.fields[1]));
    }
    return phrases;
}

const QHash<QString, QString> &phraseTable(Language language)
{
    // Built once for each language, the first time it is asked for.
    static const std::array<QHash<QString, QString>, AllLanguages.size()> tables = [] {
        std::array<QHash<QString, QString>, AllLanguages.size()> built;
        for (std::size_t i = 1; i < AllLanguages.size(); ++i)
            built[i] = loadPhrases(AllLanguages[i]);
        return built;
    }();
    return tables[static_cast<std::size_t>(language)];
}

} // namespace

QString languageCode(Language language)
{
    switch (language) {
    case Language::English:
        return QStringLiteral("en");
    case Language::Spanish:
        return QStringLiteral("es");
    case Language::French:
        return QStringLiteral("fr");
    case Language::German:
        return QStringLiteral("de");
    }
    return QStringLiteral("en");
}

std::optional<Language> languageFromCode(QStringView code)
{
    // The language is what stands before the territory, the encoding or the modifier.
    qsizetype end = 0;
    while (end < code.size() && code[end].isLetter())
        ++end;
    const QString language = code.first(end).toString().toLower();
    for (const Language candidate : AllLanguages) {
        if (language == languageCode(candidate))
            return candidate;
    }
    return std::nullopt;
}

QString languageEndonym(Language language)
{
    switch (language) {
    case Language::English:
        return QStringLiteral("English");
    case Language::Spanish:
        return QStringLiteral("Español");
    case Language::French:
        return QStringLiteral("Français");
    case Language::German:
        return QStringLiteral("Deutsch");
    }
    return QStringLiteral("English");
}

Language desktopLanguage(const QStringList &preferredLanguages)
{
    for (const QString &preferred : preferredLanguages) {
        if (const std::optional<Language> language = languageFromCode(preferred))
            return *language;
    }
    return Language::English;
}

namespace {
thread_local std::optional<Language> threadTextLanguage;
} // namespace

Language textLanguage()
{
    if (threadTextLanguage)
        return *threadTextLanguage;
    return currentTextLanguage.load(std::memory_order_relaxed);
}

ThreadTextLanguage::ThreadTextLanguage(Language language) : m_outer(threadTextLanguage)
{
    threadTextLanguage = language;
}

ThreadTextLanguage::~ThreadTextLanguage()
{
    threadTextLanguage = m_outer;
}

void setTextLanguage(Language language)
{
    currentTextLanguage.store(language, std::memory_order_relaxed);
}

QString translatedPhrase(const QString &english, Language language)
{
    if (language == Language::English)
        return english;
    return phraseTable(language).value(english, english);
}

QString translatedTextsPath(Language language, const QString &fileName)
{
    if (language == Language::English)
        return {};
    return QStringLiteral(":/texts/%1/%2").arg(languageCode(language), fileName);
}

} // namespace sothmira
