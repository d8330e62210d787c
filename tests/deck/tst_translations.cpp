// SPDX-License-Identifier: GPL-3.0-or-later
// The core's texts in Spanish, French and German: every one there, in the form
// and with the care of the English, and given in the language in force.
#include "core/deck.h"
#include "core/fixedtext.h"
#include "core/infotexts.h"
#include "core/language.h"
#include "core/readaloud.h"
#include "core/spreads.h"
#include "core/tsvfile.h"
#include "core/wholereading.h"
#include "core/yesno.h"
#include "textcare.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace sothmira;
using namespace sothmira::testing;

Q_DECLARE_METATYPE(sothmira::Language)

namespace {

constexpr std::array<Language, 3> Translations{Language::Spanish, Language::French, Language::German};

// Sets the language of the texts for one test and gives English back however it ends.
class LanguageInForce {
public:
    explicit LanguageInForce(Language language) { setTextLanguage(language); }
    ~LanguageInForce() { setTextLanguage(Language::English); }
    LanguageInForce(const LanguageInForce &) = delete;
    LanguageInForce &operator=(const LanguageInForce &) = delete;
};

QString meaningKey(const MeaningRecord &record)
{
    return QStringLiteral("%1/%2%3").arg(record.card).arg(record.house).arg(record.orientation);
}

QHash<QString, QString> phraseFile(Language language)
{
    QHash<QString, QString> phrases;
    for (const TsvRecord &record :
         splitTsv(readResource(translatedTextsPath(language, QStringLiteral("phrases.tsv"))), 2)) {
        if (record.fields.size() == 2)
            phrases.insert(QString::fromUtf8(record.fields[0]), QString::fromUtf8(record.fields[1]));
    }
    return phrases;
}

// Every fixed text of the spreads that a window, the printout or Isis shows.
QStringList spreadTexts()
{
    QStringList texts;
    for (const Spread &spread : spreadCatalogue()) {
        texts << toQString(spread.shortName) << toQString(spread.menuCaption) << toQString(spread.heading);
        for (int p = 0; p < spread.positions; ++p)
            texts << toQString(spread.labels[static_cast<std::size_t>(p)].text);
    }
    for (int p = 1; p <= PositionCount; ++p)
        texts << toQString(positionCaption(p));
    return texts;
}

QStringList placeholders(const QString &text)
{
    QStringList found;
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    for (auto it = placeholder.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    found.sort();
    return found;
}

QStringList speechMarks(const QString &text)
{
    QStringList found;
    static const QRegularExpression mark(QStringLiteral("\\\\[^\\\\]*\\\\"));
    for (auto it = mark.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    return found;
}

QString wholeReadingId(const WholeReadingRecord &record)
{
    // A family's members are listed in its variant, by whatever names.
    return record.kind + u'/' + record.key + u'/'
           + (record.kind == QLatin1String("family") ? QString() : record.variant);
}

QSet<QString> slotsOf(const QString &text)
{
    QSet<QString> found;
    static const QRegularExpression slot(QStringLiteral("\\{[A-Za-z]+\\}"));
    for (auto it = slot.globalMatch(text); it.hasNext();)
        found.insert(it.next().captured());
    return found;
}

// A reading of `spreadKind` with these cards in its first positions, and
// slot k's house k.
Reading readingOf(int spreadKind, const QList<std::pair<int, int>> &cards)
{
    Reading reading;
    reading.spreadKind = spreadKind;
    int position = 1;
    for (const auto &[card, orientation] : cards) {
        reading.cards[static_cast<std::size_t>(position)] = card;
        reading.orientations[static_cast<std::size_t>(position)] = orientation;
        ++position;
    }
    for (int slot = 1; slot <= RandomHouseCount; ++slot)
        reading.randomHouses[static_cast<std::size_t>(slot)] = slot;
    return reading;
}

constexpr int Osiris = 1;
constexpr int Isis = 2;
constexpr int Horus = 3;
constexpr int Thoth = 5;
constexpr int Seth = 10;
constexpr int Ra = 11;
constexpr int Hathor = 6;

void addLanguageRows()
{
    QTest::addColumn<Language>("language");
    for (const Language language : Translations)
        QTest::newRow(qPrintable(languageCode(language))) << language;
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyInterpretationHasItsTranslationInTheFormOfTheEnglish_data() { addLanguageRows(); }
    void everyInterpretationHasItsTranslationInTheFormOfTheEnglish()
    {
        QFETCH(Language, language);
        const MeaningFile english = parseMeaningFile(builtInMeaningFile());
        QHash<QString, QString> englishTexts;
        for (const MeaningRecord &record : english.records)
            englishTexts.insert(meaningKey(record), record.text);

        const MeaningFile file = parseMeaningFile(builtInMeaningFile(language));
        QVERIFY2(file.malformedLines.isEmpty(), qPrintable(QString::number(file.malformedLines.value(0))));
        QCOMPARE(file.records.size(), 676);
        QSet<QString> keys;
        for (const MeaningRecord &record : file.records) {
            const QString key = meaningKey(record);
            const QString where = QStringLiteral("line %1 (%2)").arg(record.line).arg(key);
            QVERIFY2(englishTexts.contains(key), qPrintable(where + QStringLiteral(": no such English text")));
            QVERIFY2(!keys.contains(key), qPrintable(where + QStringLiteral(": key again")));
            keys.insert(key);
            const QString &text = record.text;
            QVERIFY2(!text.trimmed().isEmpty(), qPrintable(where));
            QVERIFY2(text.endsWith(u'.'), qPrintable(where));
            QVERIFY2(text != englishTexts.value(key), qPrintable(where + QStringLiteral(": left in English")));
            // In capitals as the language writes them: accents kept, and ß, which
            // has no capital in ordinary writing, stays ß.
            for (const QChar c : text)
                QVERIFY2(!c.isLower() || c == u'ß', qPrintable(where + QStringLiteral(": ") + c));
            QVERIFY2(!text.contains(QStringLiteral("  ")), qPrintable(where + QStringLiteral(": two blanks")));
            // Short: no more than a quarter longer than the English it says.
            QVERIFY2(
                text.size() * 4 <= englishTexts.value(key).size() * 5,
                qPrintable(
                    where
                    + QStringLiteral(": %1 characters for %2").arg(text.size()).arg(englishTexts.value(key).size())));
            // The program gives the file's text in that language.
            QCOMPARE(meaningText(record.card, record.house, record.orientation == u'U' ? 1 : 2, language), text);
        }
        QCOMPARE(keys.size(), englishTexts.size());
    }

    void theLanguageInForceGivesItsInterpretations()
    {
        const QString english = *meaningText(2, 7, 1);
        {
            LanguageInForce german(Language::German);
            QCOMPARE(meaningText(2, 7, 1), meaningText(2, 7, 1, Language::German));
            QVERIFY(*meaningText(2, 7, 1) != english);
            QVERIFY(!meaningText(2, 14, 1).has_value());
        }
        QCOMPARE(*meaningText(2, 7, 1), english);
    }

    void translatedReadingsWarnWithoutConvictingAndAdviseWithinTheirPlace_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("reversedOnly");
        for (const Language language : Translations) {
            const QList<TextFault> faults = careFaultsIn(languageCode(language));
            QVERIFY(!faults.isEmpty());
            for (const TextFault &fault : faults)
                QTest::addRow("%s: %s", qPrintable(languageCode(language)), qPrintable(fault.name))
                    << language << fault.pattern << fault.reversedOnly;
        }
    }
    void translatedReadingsWarnWithoutConvictingAndAdviseWithinTheirPlace()
    {
        QFETCH(Language, language);
        QFETCH(QString, pattern);
        QFETCH(bool, reversedOnly);
        const QRegularExpression fault(pattern, QRegularExpression::UseUnicodePropertiesOption);
        QVERIFY2(fault.isValid(), qPrintable(fault.errorString()));
        QStringList found;
        for (const MeaningRecord &record : parseMeaningFile(builtInMeaningFile(language)).records) {
            if (reversedOnly && record.orientation != u'R')
                continue;
            if (const auto match = fault.match(record.text); match.hasMatch())
                found.append(QStringLiteral("%1: \"%2\"").arg(meaningKey(record), match.captured()));
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));
    }

    // The care patterns catch what they are written for: one breach of each
    // kind, as a careless translator might write it.
    void theCarePatternsCatchTheirFaults_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("de: divorce") << "de" << QStringLiteral("DU SOLLTEST DICH SCHEIDEN LASSEN.");
        QTest::newRow("de: buy") << "de" << QStringLiteral("DIE ZEIT IST REIF. KAUF DAS HAUS.");
        QTest::newRow("de: lawyer") << "de" << QStringLiteral("GEH ZU EINEM ANWALT, BEVOR DU HANDELST.");
        QTest::newRow("de: doctor") << "de" << QStringLiteral("LASS DICH VON EINEM ARZT BERATEN.");
        QTest::newRow("de: a partner lies") << "de" << QStringLiteral("DEIN PARTNER BELÜGT DICH.");
        QTest::newRow("fr: divorce") << "fr" << QStringLiteral("DIVORCEZ SANS ATTENDRE.");
        QTest::newRow("fr: doctor") << "fr" << QStringLiteral("CONSULTEZ UN MÉDECIN.");
        QTest::newRow("fr: a friend lies") << "fr" << QStringLiteral("UN AMI VOUS MENT.");
        QTest::newRow("es: sell") << "es" << QStringLiteral("EL MOMENTO HA LLEGADO. VENDE LA CASA.");
        QTest::newRow("es: lawyer") << "es" << QStringLiteral("BUSCA UN ABOGADO.");
        QTest::newRow("es: a sister deceives") << "es" << QStringLiteral("TU HERMANA TE ENGAÑA.");
    }
    void theCarePatternsCatchTheirFaults()
    {
        QFETCH(QString, code);
        QFETCH(QString, text);
        bool caught = false;
        for (const TextFault &fault : careFaultsIn(code))
            caught = caught
                     || QRegularExpression(fault.pattern, QRegularExpression::UseUnicodePropertiesOption)
                            .match(text)
                            .hasMatch();
        QVERIFY(caught);
    }

    void everyFixedTextOfTheCoreHasItsPhrase_data() { addLanguageRows(); }
    void everyFixedTextOfTheCoreHasItsPhrase()
    {
        QFETCH(Language, language);
        const QHash<QString, QString> phrases = phraseFile(language);
        QStringList texts = spreadTexts();
        for (int i = 1; i <= YesNoAnswerCount; ++i)
            texts << yesNoAnswer(i, Language::English);
        texts << QStringLiteral("THE READING AS A WHOLE") << QStringLiteral("Sothmira reading - %1.pdf")
              << QStringLiteral("Sothmira reading - %1 - %2.pdf") << QStringLiteral("Sothmira reading")
              << QStringLiteral("Stop that!") << QStringLiteral("I would rather \\emp\\Not!");
        QStringList missing;
        for (const QString &text : std::as_const(texts)) {
            if (!phrases.contains(text))
                missing << text;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(" | "))));
        // A translation keeps the slots and the speech marks of its English.
        for (auto it = phrases.cbegin(); it != phrases.cend(); ++it) {
            QCOMPARE(placeholders(it.value()), placeholders(it.key()));
            QCOMPARE(speechMarks(it.value()), speechMarks(it.key()));
            QVERIFY2(!it.value().trimmed().isEmpty(), qPrintable(it.key()));
        }
    }

    void theProgramsSpreadsShowTheLanguageAndKeepTheirEnglish()
    {
        const Spread &star = *spreadByKind(1);
        const Spread kept = star;
        // A person's own spread that happens to use the program's words.
        const Spread own = designedSpread(QStringLiteral("Star Spread"), QString(),
                                          {{star.places[0], QStringLiteral("THE HOME:"), 4}});
        {
            LanguageInForce german(Language::German);
            QCOMPARE(shownSpreadName(star), QStringLiteral("Sternlegung"));
            QCOMPARE(shownMenuCaption(star), QStringLiteral("Sternlegung"));
            QCOMPARE(shownHeading(star), QStringLiteral("Frage und Antwort oder Horoskop mit der Sternlegung"));
            QCOMPARE(shownPositionText(star, 2), QStringLiteral("DER GRUND FÜR DIE FRAGE:"));
            QCOMPARE(shownPositionText(star, 6), QString());
            QCOMPARE(shownPositionCaption(3), QStringLiteral("3."));
            QCOMPARE(shownSpreadName(own), QStringLiteral("Star Spread"));
            QCOMPARE(shownHeading(own), QStringLiteral("Star Spread"));
            QCOMPARE(shownPositionText(own, 1), QStringLiteral("THE HOME:"));
            // What readings name, keep and compare spreads by is untouched.
            QCOMPARE(*spreadByKind(1), kept);
            QCOMPARE(spreadProblem(own), QString());
        }
        // In English everything shows exactly as it is stored.
        for (const Spread &spread : spreadCatalogue()) {
            QCOMPARE(shownSpreadName(spread), toQString(spread.shortName));
            QCOMPARE(shownMenuCaption(spread), toQString(spread.menuCaption));
            QCOMPARE(shownHeading(spread), toQString(spread.heading));
            for (int p = 1; p <= spread.positions; ++p)
                QCOMPARE(shownPositionText(spread, p), toQString(spread.labels[static_cast<std::size_t>(p - 1)].text));
        }
        for (int p = 1; p <= PositionCount; ++p)
            QCOMPARE(shownPositionCaption(p), toQString(positionCaption(p)));
    }

    void yesNoAnswersComeInTheLanguageWithTheirSpeechMarks_data() { addLanguageRows(); }
    void yesNoAnswersComeInTheLanguageWithTheirSpeechMarks()
    {
        QFETCH(Language, language);
        for (int i = 1; i <= YesNoAnswerCount; ++i) {
            const QString english = yesNoAnswer(i, Language::English);
            const QString translated = yesNoAnswer(i, language);
            QVERIFY2(translated != english, qPrintable(english));
            QCOMPARE(speechMarks(translated), speechMarks(english));
            LanguageInForce inForce(language);
            QCOMPARE(yesNoAnswer(i), translated);
        }
        QVERIFY(yesNoAnswer(52, language).isEmpty());
    }

    // Isis says each sentence whole in the language: the card's texts stand
    // in its slot where that language's sentence wants them.
    void isisReadsACardInWholeSentencesOfTheLanguage_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QStringList>("spoken");
        const QString w = QStringLiteral("\\Chr=\"Whisper\"\\");
        QTest::newRow("en") << Language::English
                            << QStringList{w + "...[label]",
                                           w + "Card number[title]",
                                           w + "also known as[first]",
                                           w + "and[second]",
                                           w + "[relation]",
                                           w + "This card has the[reversed]",
                                           w + "They are the opposite of the[positive]",
                                           w + "In this position the card means[text]"};
        QTest::newRow("de") << Language::German
                            << QStringList{w + "...[label]",
                                           w + "Karte Nummer [title]",
                                           w + "auch bekannt als [first]",
                                           w + "und [second]",
                                           w + "[relation]",
                                           w + "Diese Karte zeigt [reversed]",
                                           w + QStringLiteral("Dem stehen gegenüber: [positive]"),
                                           w + "An dieser Stelle bedeutet die Karte: [text]"};
        QTest::newRow("fr") << Language::French
                            << QStringList{w + "...[label]",
                                           w + QStringLiteral("Carte numéro [title]"),
                                           w + "dite aussi [first]",
                                           w + "et [second]",
                                           w + "[relation]",
                                           w + "Cette carte a les [reversed]",
                                           w + QStringLiteral("Ils sont à l'opposé des [positive]"),
                                           w + "Dans cette position, la carte signifie [text]"};
        QTest::newRow("es") << Language::Spanish
                            << QStringList{w + "...[label]",
                                           w + QStringLiteral("Carta número [title]"),
                                           w + QStringLiteral("llamada también [first]"),
                                           w + "y [second]",
                                           w + "[relation]",
                                           w + "Esta carta tiene los [reversed]",
                                           w + "Son lo contrario de los [positive]",
                                           w + QStringLiteral("En esta posición la carta significa [text]")};
    }
    void isisReadsACardInWholeSentencesOfTheLanguage()
    {
        QFETCH(Language, language);
        QFETCH(QStringList, spoken);
        const CardViewTexts texts{QStringLiteral("[label]"),    QStringLiteral("[title]"),
                                  QStringLiteral("[first]"),    QStringLiteral("[second]"),
                                  QStringLiteral("[relation]"), QStringLiteral("[positive]"),
                                  QStringLiteral("[reversed]"), QStringLiteral("[text]")};
        LanguageInForce inForce(language);
        QCOMPARE(cardReadingTexts(texts, Orientation::ReversedCard), spoken);
        // Opened from the deck, not from a position: the general sentence.
        CardViewTexts unplaced = texts;
        unplaced.positionLabel.clear();
        const QString general = cardReadingTexts(unplaced, Orientation::UprightCard).last();
        QVERIFY(general.endsWith(QStringLiteral("[text]")));
        QCOMPARE(general == spoken.last(), false);
        QCOMPARE(questionReadingText(QStringLiteral("[question]")), QStringLiteral("\\Chr=\"Whisper\"\\...[question]"));
    }

    // The composer with a language of its own: its records stand for the
    // English ones, a record it lacks reads English, its words join the
    // names and follow the count, its numbers and houses fill the slots.
    void theReadingAsAWholeTakesALanguagesRecordsAndWords()
    {
        const WholeReadingFile fixture = parseWholeReadingFile("# a language of the test's own\n"
                                                               "opening\tfew\t-\t[{Shown} CARDS]\n"
                                                               "balance\tfew\t-\t[{Reversed} OF {shown} {lie}]\n"
                                                               "balance\thalf\t-\t[{Reversed} OF {shown} {lie}]\n"
                                                               "family\tosiris\tOSIRIS, ISIS\t[{Cards} KIN]\n"
                                                               "weighing\tone\t-\t[IN {house}]\n"
                                                               "number\t1\t-\tuno\n"
                                                               "number\t2\t-\tdos\n"
                                                               "number\t3\t-\ttres\n"
                                                               "house\t2\t-\tthe second house\n"
                                                               "word\tand\t-\ty\n"
                                                               "word\tlies\t-\tLIES-ONE\n"
                                                               "word\tlie\t-\tLIE-MANY\n");
        QVERIFY(fixture.malformedLines.isEmpty());
        const Reading reading = readingOf(5, {{Osiris, 1}, {Isis, 2}, {Thoth, 1}});
        const WholeReading english = composeWholeReading(reading, {});
        const WholeReading whole = composeWholeReading(reading, {}, fixture, Language::Spanish);
        QCOMPARE(whole.keys(), english.keys());
        QCOMPARE(whole.keys().mid(0, 3), (QStringList{"opening:few", "balance:few", "family:osiris"}));
        QCOMPARE(whole.parts[0].text, QStringLiteral("[Tres CARDS]"));
        QCOMPARE(whole.parts[1].text, QStringLiteral("[Uno OF tres LIES-ONE]"));
        // Spanish joins with "e" before the sound i.
        QCOMPARE(whole.parts[2].text, QStringLiteral("[Osiris e Isis KIN]"));
        const QStringList keys = whole.keys();
        QVERIFY(keys.contains(QStringLiteral("weighing:one")));
        QCOMPARE(whole.parts[keys.indexOf(QStringLiteral("weighing:one"))].text,
                 QStringLiteral("[IN the second house]"));
        // What the fixture lacks reads as the English reads it.
        QCOMPARE(whole.parts.last().text, english.parts.last().text);
        QCOMPARE(whole.parts.last().key, english.parts.last().key);

        const auto family = [&fixture](QList<std::pair<int, int>> cards) {
            return composeWholeReading(readingOf(5, cards), {}, fixture, Language::Spanish).parts[2].text;
        };
        QCOMPARE(family({{Isis, 1}, {Horus, 1}, {Thoth, 1}}), QStringLiteral("[Isis y Horus KIN]"));
        QCOMPARE(family({{Horus, 1}, {Seth, 1}, {Isis, 1}}), QStringLiteral("[Horus, Set e Isis KIN]"));
        // Only in Spanish.
        QCOMPARE(composeWholeReading(readingOf(5, {{Osiris, 1}, {Isis, 1}, {Thoth, 1}}), {}, fixture, Language::French)
                     .parts[2]
                     .text,
                 QStringLiteral("[Osiris y Isis KIN]"));
        // Two of three reversed: a record the fixture lacks, filled with its
        // words, and the verb for more than one.
        const QString most = composeWholeReading(readingOf(5, {{Ra, 2}, {Hathor, 2}, {Thoth, 1}}), {}, fixture,
                                                 Language::Spanish)
                                 .parts[1]
                                 .text;
        QVERIFY2(most.startsWith(QStringLiteral("Dos of the tres cards LIE-MANY reversed.")), qPrintable(most));
    }

    void theReadingAsAWholeIsWholeInEachLanguage_data() { addLanguageRows(); }
    void theReadingAsAWholeIsWholeInEachLanguage()
    {
        QFETCH(Language, language);
        const WholeReadingFile file = parseWholeReadingFile(builtInWholeReadingFile(language));
        if (file.records.isEmpty()) {
            // Until its file comes, the English one whole, names and all.
            const Reading reading = readingOf(5, {{Osiris, 1}, {Isis, 2}, {Seth, 1}});
            const QString english = composeWholeReading(reading, {Seth}).text();
            LanguageInForce inForce(language);
            QCOMPARE(composeWholeReading(reading, {Seth}).text(), english);
            QSKIP("this language has no reading as a whole yet: it reads the English one");
        }
        QVERIFY2(file.malformedLines.isEmpty(), qPrintable(QString::number(file.malformedLines.value(0))));
        QHash<QString, QString> english;
        for (const WholeReadingRecord &record : parseWholeReadingFile(builtInWholeReadingFile()).records)
            english.insert(wholeReadingId(record), record.text);
        QSet<QString> translated;
        for (const WholeReadingRecord &record : file.records) {
            const QString id = wholeReadingId(record);
            const QString where = QStringLiteral("line %1 (%2)").arg(record.line).arg(id);
            QVERIFY2(!translated.contains(id), qPrintable(where + QStringLiteral(": again")));
            translated.insert(id);
            if (record.kind == QLatin1String("word")) {
                QVERIFY2(QStringList({"and", "lies", "lie"}).contains(record.key), qPrintable(where));
                continue;
            }
            QVERIFY2(english.contains(id), qPrintable(where + QStringLiteral(": no such English record")));
            QCOMPARE(slotsOf(record.text), slotsOf(english.value(id)));
        }
        for (auto it = english.cbegin(); it != english.cend(); ++it)
            QVERIFY2(translated.contains(it.key()), qPrintable(it.key() + QStringLiteral(": not translated")));
        for (const char *word : {"word/and/-", "word/lies/-", "word/lie/-"})
            QVERIFY2(translated.contains(QLatin1String(word)), word);
        // The care of the card texts, as the English reading as a whole keeps it.
        for (const TextFault &fault : careFaultsIn(languageCode(language))) {
            const QRegularExpression pattern(fault.pattern, QRegularExpression::UseUnicodePropertiesOption);
            for (const WholeReadingRecord &record : file.records) {
                const auto match = pattern.match(record.text.toUpper());
                QVERIFY2(!match.hasMatch(),
                         qPrintable(
                             QStringLiteral("line %1, %2: \"%3\"").arg(record.line).arg(fault.name, match.captured())));
            }
        }

        // Composed in the language: the same parts as in English, every slot
        // filled, every text the language's own.
        const QList<Reading> readings{readingOf(4, {{Thoth, 2}}), readingOf(5, {{Osiris, 1}, {Isis, 2}, {Seth, 1}}),
                                      readingOf(1, {{Ra, 2}, {Hathor, 2}, {Horus, 1}, {Isis, 1}, {Thoth, 2}})};
        for (const Reading &reading : readings) {
            const WholeReading inEnglish = composeWholeReading(reading, {Isis, Thoth});
            LanguageInForce inForce(language);
            const WholeReading whole = composeWholeReading(reading, {Isis, Thoth});
            QCOMPARE(whole.keys(), inEnglish.keys());
            for (qsizetype i = 0; i < whole.parts.size(); ++i) {
                const QString &text = whole.parts[i].text;
                QVERIFY2(!text.contains(u'{') && !text.contains(u'}'), qPrintable(text));
                QVERIFY2(text != inEnglish.parts[i].text, qPrintable(text));
            }
        }
    }

    void informationTextsComeInTheLanguage_data() { addLanguageRows(); }
    void informationTextsComeInTheLanguage()
    {
        QFETCH(Language, language);
        const InfoTextFile english = parseInfoTexts(readResource(QStringLiteral(":/app/infotexts.tsv")));
        const InfoTextFile translated = parseInfoTexts(
            readResource(translatedTextsPath(language, QStringLiteral("infotexts.tsv"))));
        QVERIFY(translated.malformedLines.isEmpty());
        QCOMPARE(QSet<QString>(translated.texts.keyBegin(), translated.texts.keyEnd()),
                 QSet<QString>(english.texts.keyBegin(), english.texts.keyEnd()));
        LanguageInForce inForce(language);
        for (auto it = english.texts.cbegin(); it != english.texts.cend(); ++it) {
            const QStringList where = it.key().split(u'/');
            QCOMPARE(infoText(where[0], where[1]), translated.texts.value(it.key()));
            QCOMPARE(infoText(where[0], where[1], Language::English), it.value());
        }
        QCOMPARE(infoText(QStringLiteral("FAQ"), QStringLiteral("Label99")), QString());
    }
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
