// SPDX-License-Identifier: GPL-3.0-or-later
#include "recordingsurface.h"

#include "core/deck.h"
#include "core/fixedtext.h"
#include "core/language.h"
#include "core/pdffile.h"
#include "core/positionlabels.h"
#include "core/printout.h"
#include "core/spreads.h"
#include "core/wholereading.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace sothmira;
using sothmira::testing::RecordingSurface;

Q_DECLARE_METATYPE(sothmira::Language)

namespace {

QStringList blankLines(int count)
{
    return QStringList(count, QString());
}

// Fills the positions by rule, so a test can work out which card, orientation and house belong to
// a position. The tests overwrite single entries where they need a special value.
ReadingSession readingOf(int spreadKind, int firstCard)
{
    ReadingSession session;
    session.reading.spreadKind = spreadKind;
    // Positions count from 1, so index 0 is left alone.
    for (int p = 1; p <= 13; ++p) {
        // Position 1 gets firstCard and the numbers go round after 26. With firstCard 20, position
        // 7 gets (20 + 7 - 2) % 26 + 1 = 26 and position 8 gets 1.
        session.reading.cards[static_cast<std::size_t>(p)] = (firstCard + p - 2) % 26 + 1;
        // Positions 3, 6, 9 and 12 get orientation 2 and the others 1, so both occur on a page of
        // three.
        session.reading.orientations[static_cast<std::size_t>(p)] = p % 3 == 0 ? 2 : 1;
    }
    // Deals the houses 1 to 12 once each, because 5 and 12 share no factor: 6, 11, 4, 9 and so on.
    // No entry equals its own index, so a printout that mixes up the random house and the position
    // number gives another house.
    for (int k = 1; k <= 12; ++k)
        session.reading.randomHouses[static_cast<std::size_t>(k)] = (k * 5) % 12 + 1;
    return session;
}

// One printed position, as the printout lays it out.
QStringList block(int card, int orientation, const QString &label, int house)
{
    return blankLines(2) + printedHeader(card) + blankLines(1) + QStringList{label} + blankLines(1)
           + printedMeaning(card, house, orientation);
}

} // namespace

class TestPrintout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aDailyHoroscopePrintsAsOnePage()
    {
        ReadingSession session = readingOf(4, 5);
        session.reading.randomHouses[1] = 9;
        session.reading.orientations[1] = 2;
        RecordingSurface printer;
        QVERIFY(printReadingOn(session.reading, printer));
        QCOMPARE(printer.pages.size(), 1);
        const QStringList expected = blankLines(5) + QStringList{QStringLiteral("Your Daily Horoscope")} + blankLines(3)
                                     + QStringList{QStringLiteral("5 - Thoth "),
                                                   QStringLiteral("The God of Math and Magic"),
                                                   QStringLiteral("Lord of Books and Learning"),
                                                   QStringLiteral("Thoth was the Husband of Maat and Father of Seshat"),
                                                   QStringLiteral("POSITIVE ATTRIBUTES OF WILL, MASTERY AND SKILL,"),
                                                   QStringLiteral("EDUCATION, FATE, HEALING, HEALTH, LAW, SCHOLARSHIP"),
                                                   QStringLiteral("REVERSED ATTRIBUTES OF TIMID, HESITATION, SHYNESS,"),
                                                   QStringLiteral("CONCEIT, DECEPTION, MISFORTUNE, PRETENDERS")}
                                     + blankLines(1) + QStringList{QStringLiteral("YOUR HOROSCOPE FOR THE DAY:")}
                                     + blankLines(1) + printedMeaning(5, 9, 2);
        QCOMPARE(printer.pages.first(), expected);
        QCOMPARE(printer.steps.first(), QStringLiteral("FontSize 10"));
        QCOMPARE(printer.steps.last(), QStringLiteral("endDocument"));
        QCOMPARE(printedMeaning(5, 9, 2).join(u' '), *meaningText(5, 9, 2));
    }

    void aZodiacReadingPrintsThreePositionsToAPage()
    {
        ReadingSession session = readingOf(6, 20);
        RecordingSurface printer;
        QVERIFY(printReadingOn(session.reading, printer));
        QCOMPARE(printer.pages.size(), 5);
        for (int page = 0; page < 5; ++page) {
            QStringList expected = page == 0 ? blankLines(5)
                                                   + QStringList{QStringLiteral(
                                                       "Your Horoscope for the given time using the Zodiac Spread")}
                                                   + blankLines(1)
                                             : blankLines(7);
            for (int p = page * 3 + 1; p <= std::min(page * 3 + 3, 13); ++p) {
                const int card = session.reading.cards[static_cast<std::size_t>(p)];
                const auto label = positionLabel(6, p)->text;
                expected += block(card, session.reading.orientations[static_cast<std::size_t>(p)], toQString(label), p);
            }
            QCOMPARE(printer.pages[page], expected);
        }
    }

    void pagesFollowTheSpreadsPositionCount_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("labels");
        QTest::newRow("Star") << 1 << 2 << 5;
        QTest::newRow("Celtic Cross") << 2 << 4 << 10;
        QTest::newRow("Q and A") << 3 << 3 << 7;
        QTest::newRow("Daily") << 4 << 1 << 1;
        QTest::newRow("3 PPF") << 5 << 1 << 3;
        QTest::newRow("Zodiac") << 6 << 5 << 13;
        QTest::newRow("Planetary") << 7 << 3 << 8;
        QTest::newRow("French Cross") << 8 << 2 << 5;
        QTest::newRow("Consequences") << 9 << 3 << 7;
        QTest::newRow("Weekly") << 10 << 3 << 7;
        QTest::newRow("9 PPF") << 11 << 3 << 9;
    }
    void pagesFollowTheSpreadsPositionCount()
    {
        QFETCH(int, kind);
        QFETCH(int, pages);
        QFETCH(int, labels);
        ReadingSession session = readingOf(kind, 1);
        RecordingSurface printer;
        QVERIFY(printReadingOn(session.reading, printer));
        QCOMPARE(printer.pages.size(), pages);
        QCOMPARE(printedPositions(kind), labels);
        QCOMPARE(printer.pages.first().at(5), printHeading(kind));
    }

    void everySpreadPrintsItsOwnHeading_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("heading");
        // Names the row after the kind's number, so a failure tells which spread it was.
        const auto row = [](int kind, const char *heading) {
            QTest::addRow("%d", kind) << kind << QString::fromLatin1(heading);
        };
        row(1, "A Question and Answer or a Horoscope using the Star Spread");
        row(2, "A Question and Answer or a Horoscope using the Celtic Cross Spread");
        row(3, "A Question asked and Answered using the Question and Answer Spread");
        row(4, "Your Daily Horoscope");
        row(5, "A Question and Answer or a Horoscope using the 3 Card Past, Present Future Spread");
        row(6, "Your Horoscope for the given time using the Zodiac Spread");
        row(7, "A Question and Answer or a Horoscope using the Planetary Spread");
        row(8, "A Question and Answer or a Horoscope using the French Cross Spread");
        row(9, "A Question and Answer or a Horoscope using the Consequences Spread");
        row(10, "Your Weekly Horoscope");
        row(11, "A Question and Answer or a Horoscope using the 9 Card Past, Presnt, Future Spread");
        // 0 and 12 lie just outside the kinds 1 to 11. They have no heading, and the test then
        // also expects no positions to print.
        row(0, "");
        row(12, "");
    }
    void everySpreadPrintsItsOwnHeading()
    {
        QFETCH(int, kind);
        QFETCH(QString, heading);
        QCOMPARE(printHeading(kind), heading);
        if (heading.isEmpty())
            QCOMPARE(printedPositions(kind), 0);
    }

    void beforeTheFirstShuffleOnlyTheHeadingAndLabelsPrint()
    {
        ReadingSession session;
        RecordingSurface printer;
        QVERIFY(printReadingOn(session.reading, printer));
        QStringList nonBlank;
        for (const QString &line : printer.allLines()) {
            if (!line.isEmpty())
                nonBlank << line;
        }
        QCOMPARE(nonBlank.first(),
                 QStringLiteral("A Question and Answer or a Horoscope using the Celtic Cross Spread"));
        QCOMPARE(nonBlank.size(), 11);
        QCOMPARE(nonBlank[1], QStringLiteral("THE FOLLOWING DESCRIBES THE QUERENT OR SUBJECT:"));
        QCOMPARE(nonBlank.last(), QStringLiteral("THE FINAL RESULT OF THE SITUATION:"));
    }

    void theReadingAsAWholeEndsThePrintoutOnAPageOfItsOwn_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("Daily") << 4;
        QTest::newRow("Zodiac") << 6;
    }
    void theReadingAsAWholeEndsThePrintoutOnAPageOfItsOwn()
    {
        QFETCH(int, kind);
        ReadingSession without = readingOf(kind, 5);
        ReadingSession with = without;
        with.wholeReading = composeWholeReading(with.reading, {5});
        QVERIFY(!with.wholeReading.isEmpty());
        RecordingSurface before;
        RecordingSurface printer;
        QVERIFY(printReadingOn(without.reading, before));
        QVERIFY(printReadingOn(with.reading, printer, with.wholeReading.paragraphs()));
        // The pages of the positions as they always were, and one more.
        QCOMPARE(printer.pages.size(), before.pages.size() + 1);
        QCOMPARE(printer.pages.mid(0, before.pages.size()), before.pages);
        QStringList expected = blankLines(7) + QStringList{QStringLiteral("THE READING AS A WHOLE")};
        for (const QString &paragraph : with.wholeReading.paragraphs())
            expected += blankLines(1) + breakIntoLines(paragraph, 80, 1);
        QCOMPARE(printer.pages.last(), expected);
        QCOMPARE(printer.steps.last(), QStringLiteral("endDocument"));
        for (const QString &line : printer.pages.last())
            QVERIFY2(line.size() <= 80, qPrintable(line));
    }

    void aHouseOutsideTheTablePrintsHeaderAndLabelOnly()
    {
        ReadingSession session = readingOf(4, 3);
        session.reading.randomHouses[1] = 0;
        RecordingSurface printer;
        QVERIFY(printReadingOn(session.reading, printer));
        QCOMPARE(printer.pages.first(),
                 blankLines(5) + QStringList{QStringLiteral("Your Daily Horoscope")} + blankLines(3) + printedHeader(3)
                     + blankLines(1) + QStringList{QStringLiteral("YOUR HOROSCOPE FOR THE DAY:")} + blankLines(1));
    }

    void aFailingStepEndsThePassWithoutEndDoc_data()
    {
        QTest::addColumn<int>("failAt");
        QTest::newRow("font size") << 0;
        QTest::newRow("first blank") << 1;
        QTest::newRow("heading") << 6;
        QTest::newRow("inside a header") << 12;
        QTest::newRow("new page") << 120;
    }
    void aFailingStepEndsThePassWithoutEndDoc()
    {
        QFETCH(int, failAt);
        ReadingSession session = readingOf(6, 2);
        RecordingSurface printer;
        printer.failAtStep = failAt;
        QVERIFY(!printReadingOn(session.reading, printer));
        QCOMPARE(printer.steps.size(), failAt);
        QVERIFY(!printer.steps.contains(QStringLiteral("endDocument")));
    }

    // Each row gives the number of words on the first line of the relation, the positive and the
    // reversed attributes. Zero for the relation means that it stays on one line.
    void everyHeaderBreaksAfterItsWords_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<int>("relationWords");
        QTest::addColumn<int>("positiveWords");
        QTest::addColumn<int>("reversedWords");
        // One row for each card, in order. Card 5 has {0, 7, 6}: "POSITIVE ATTRIBUTES OF WILL,
        // MASTERY AND SKILL," has seven words and "REVERSED ATTRIBUTES OF TIMID, HESITATION,
        // SHYNESS," has six.
        const int table[26][3] = {{7, 7, 7}, {0, 7, 8}, {9, 7, 7}, {0, 6, 6}, {0, 7, 6}, {7, 6, 6}, {9, 5, 6},
                                  {7, 7, 7}, {9, 7, 6}, {0, 7, 8}, {0, 6, 7}, {7, 5, 5}, {0, 6, 8}, {8, 6, 8},
                                  {7, 6, 8}, {7, 7, 6}, {7, 7, 6}, {7, 6, 6}, {7, 6, 8}, {8, 7, 6}, {0, 8, 9},
                                  {0, 7, 6}, {8, 8, 8}, {7, 6, 5}, {0, 7, 7}, {9, 7, 6}};
        for (int card = 1; card <= 26; ++card) {
            const int *row = table[card - 1];
            QTest::addRow("card %d", card) << card << row[0] << row[1] << row[2];
        }
    }
    void everyHeaderBreaksAfterItsWords()
    {
        QFETCH(int, card);
        QFETCH(int, relationWords);
        QFETCH(int, positiveWords);
        QFETCH(int, reversedWords);
        const QStringList header = printedHeader(card);
        const DeckCard *deck = deckCard(card);
        // Empty parts are skipped, so a blank at the end of a line does not count as a word.
        const auto words = [](const QString &line) { return int(line.split(u' ', Qt::SkipEmptyParts).size()); };
        // Title and two epithets make three lines, the positive and reversed attributes two each,
        // and the relation one or two: 8 or 9 in all.
        QCOMPARE(header.size(), relationWords == 0 ? 8 : 9);
        QCOMPARE(header.mid(0, 3), (QStringList{deck->title, deck->firstEpithet, deck->secondEpithet}));
        const int positive = relationWords == 0 ? 4 : 5;
        if (relationWords == 0)
            QCOMPARE(header[3], deck->relationLine);
        else
            QCOMPARE(words(header[3]), relationWords);
        QCOMPARE(words(header[positive]), positiveWords);
        QCOMPARE(words(header[positive + 2]), reversedWords);
        QVERIFY(header[positive].startsWith(QStringLiteral("POSITIVE ATTRIBUTES OF ")));
        // Together with the line above, this allows exactly one blank between the opening words
        // and the first attribute.
        QVERIFY(!header[positive].startsWith(QStringLiteral("POSITIVE ATTRIBUTES OF  ")));
        QVERIFY(header[positive + 2].startsWith(QStringLiteral("REVERSED ATTRIBUTES OF ")));
        QVERIFY(!header[positive + 2].startsWith(QStringLiteral("REVERSED ATTRIBUTES OF  ")));
        for (const QString &line : header)
            QVERIFY2(line.size() <= 72, qPrintable(line));
    }

    void threeHeadersPrintTheirOwnWording()
    {
        const QStringList isis = printedHeader(2);
        QCOMPARE(isis[4], QStringLiteral("POSITIVE ATTRIBUTES OF INSIGHT TO MYSTERIES AND "));
        QCOMPARE(isis[5], QStringLiteral("SECRETS, CARING, COMPASSION, MATERNAL LOVE, PERSEVERANCE"));
        const QStringList nephthys = printedHeader(7);
        // The relation takes two lines here, at 3 and 4. The break falls after nine words, as the
        // table above says for card 7.
        QCOMPARE(nephthys[3], QStringLiteral("Nephthys was the Wife of Seth, Sister of Isis, "));
        QCOMPARE(nephthys[4], QStringLiteral("Mistress of Osiris, and Mother of Anubis"));
        const QStringList geb = printedHeader(14);
        QCOMPARE(geb[3], QStringLiteral("Geb was Son of Shu and Tefnut and"));
        QCOMPARE(geb[4], QStringLiteral("The Father of Osiris, Seth, Isis and Nephthys"));
        const QStringList hathor = printedHeader(6);
        QCOMPARE(hathor[3], QStringLiteral("Hathor was the daughter of Ra and"));
        QCOMPARE(hathor[4], QStringLiteral("Mother of all Egyptian Pharaohs"));
    }

    // Goes through all 26 cards, 13 houses and 2 orientations, which makes 676 meanings.
    void everyPrintedTextIsItsScreenTextInLines()
    {
        for (int card = 1; card <= 26; ++card) {
            for (int house = 1; house <= 13; ++house) {
                for (int orientation : {1, 2}) {
                    const QStringList lines = printedMeaning(card, house, orientation);
                    // Names the card, house and orientation in the failure message, since the
                    // loops have no data rows to tell them apart.
                    const QString where = QStringLiteral("%1/%2/%3").arg(card).arg(house).arg(orientation);
                    QCOMPARE(lines.join(u' '), *meaningText(card, house, orientation));
                    // A position's height rests on this range. With a header of 8 or 9 lines and 5
                    // more for blanks and label, a position takes 17 to 21 lines.
                    QVERIFY2(lines.size() >= 4 && lines.size() <= 7, qPrintable(where));
                    for (const QString &line : lines)
                        QVERIFY2(line.size() <= (card == 26 ? 80 : 58), qPrintable(where));
                }
            }
        }
        // Houses run from 1 to 13; the numbers just outside give an empty list.
        QVERIFY(printedMeaning(3, 0, 1).isEmpty());
        QVERIFY(printedMeaning(3, 14, 1).isEmpty());
        // Orientation 0 reads the same text as orientation 2.
        QCOMPARE(printedMeaning(3, 4, 0), printedMeaning(3, 4, 2));
    }

    // `width` is the longest line allowed, in characters, and `minimum` the least number of lines
    // to make.
    void lineBreakingKeepsWordsWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("fits on one") << "A B C." << 10 << 1 << QStringList{"A B C."};
        // Filling each line as far as it goes would give "AAAA BB CC" and a short "DDDD". The
        // expected break makes two lines of seven characters instead.
        QTest::newRow("evened out") << "AAAA BB CC DDDD" << 12 << 1 << QStringList{"AAAA BB", "CC DDDD"};
        // The text is 18 characters long and would fit on one line of 80; the minimum of four puts
        // each word on its own line.
        QTest::newRow("minimum lines") << "ONE TWO THREE FOUR" << 80 << 4 << QStringList{"ONE", "TWO", "THREE", "FOUR"};
        // A word of 15 letters is not cut at a width of 8; it gets a line to itself and runs over.
        QTest::newRow("word longer than the width")
            << "SHORT EXTRAORDINARILY" << 8 << 1 << QStringList{"SHORT", "EXTRAORDINARILY"};
        // Double blanks shrink to one, so "A B." is four characters long and just fits.
        QTest::newRow("double blanks") << "A  B.  C" << 4 << 1 << QStringList{"A B.", "C"};
    }
    void lineBreakingKeepsWordsWhole()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, minimum);
        // QTEST compares the result with the "lines" column of the current row.
        QTEST(breakIntoLines(text, width, minimum), "lines");
    }

    // In another language every fixed line of the printout is that
    // language's: the heading, the labels, the cards' headers (broken where
    // its own words fall), the reading as a whole and the file's name.
    void thePrintoutSpeaksTheLanguageInForce_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("pdfName");
        QTest::newRow("es") << Language::Spanish << QStringLiteral("Lectura de Sothmira - X - 2026-12-14.pdf");
        QTest::newRow("fr") << Language::French << QStringLiteral("Tirage Sothmira - X - 2026-12-14.pdf");
        QTest::newRow("de") << Language::German << QStringLiteral("Sothmira-Legung - X - 2026-12-14.pdf");
    }
    void thePrintoutSpeaksTheLanguageInForce()
    {
        QFETCH(Language, language);
        QFETCH(QString, pdfName);
        QList<QStringList> englishHeaders;
        for (int card = 1; card <= 26; ++card)
            englishHeaders << printedHeader(card);
        struct EnglishAgain {
            ~EnglishAgain() { setTextLanguage(Language::English); }
        } englishAgain;
        setTextLanguage(language);

        const ReadingSession session = readingOf(1, 20);
        const Spread &star = *spreadByKind(1);
        RecordingSurface printer;
        QVERIFY(printReadingOn(session.reading, printer, {QStringLiteral("A.")}));
        const QStringList lines = printer.allLines();
        QCOMPARE(printer.pages.first().at(5), translatedPhrase(toQString(star.heading), language));
        QVERIFY(printer.pages.first().at(5) != toQString(star.heading));
        for (int p = 1; p <= star.positions; ++p) {
            const QString label = toQString(star.labels[static_cast<std::size_t>(p - 1)].text);
            QVERIFY2(lines.contains(translatedPhrase(label, language)), qPrintable(label));
            QVERIFY2(!lines.contains(label), qPrintable(label));
        }
        QCOMPARE(printer.pages.last().at(7), translatedPhrase(QStringLiteral("THE READING AS A WHOLE"), language));
        QVERIFY(printer.pages.last().at(7) != QStringLiteral("THE READING AS A WHOLE"));

        for (int card = 1; card <= 26; ++card) {
            const DeckCard &shown = *deckCard(card, language);
            const QStringList header = printedHeader(card);
            const QString where = QStringLiteral("card %1").arg(card);
            QCOMPARE(header.size(), englishHeaders[card - 1].size());
            QCOMPARE(header.first(), shown.title);
            // The attributes in two lines, every word kept, one blank after the
            // words that open every line of their kind.
            const qsizetype n = header.size();
            for (const auto &[attributes, first] :
                 {std::pair{shown.positiveAttributes, QString(header[n - 4] + u' ' + header[n - 3])},
                  std::pair{shown.reversedAttributes, QString(header[n - 2] + u' ' + header[n - 1])}}) {
                QCOMPARE(first.simplified(), attributes.simplified());
                QVERIFY2(!first.contains(QStringLiteral("  ")), qPrintable(where + QStringLiteral(": ") + first));
                QVERIFY2(!header[n - 4].isEmpty() && !header[n - 3].isEmpty(), qPrintable(where));
            }
        }
        QCOMPARE(pdfFileName(QStringLiteral("X"), QDate(2026, 12, 14)), pdfName);
    }

    void theOfferedPdfNameHoldsTheSpreadAndTheDay_data()
    {
        QTest::addColumn<QString>("spread");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Celtic Cross"
                               << "Sothmira reading - Celtic Cross - 2026-12-14.pdf";
        // The blank and the slash next to it become a single blank.
        QTest::newRow("slash") << "Questions /Answers"
                               << "Sothmira reading - Questions Answers - 2026-12-14.pdf";
        // The separators turn into blanks and the dots stay, so what is left is one file name and
        // no path.
        QTest::newRow("backslash and parent folder") << "..\\../x"
                                                     << "Sothmira reading - .. .. x - 2026-12-14.pdf";
        // The tab between the words becomes a blank; the newline, the control character and the
        // zero-width space at the end leave nothing behind.
        QTest::newRow("control characters")
            << QStringLiteral("Star\tSpread\n\x01\u200b") << "Sothmira reading - Star Spread - 2026-12-14.pdf";
        // This character takes two UTF-16 units, and both must survive the removal of unwanted
        // characters.
        QTest::newRow("beyond the basic plane")
            << QStringLiteral("Ankh \U0001F70B") << "Sothmira reading - Ankh \U0001F70B - 2026-12-14.pdf";
        // When nothing of the spread's name remains, its part is dropped together with one of the
        // dashes.
        QTest::newRow("nothing left") << "/\t/"
                                      << "Sothmira reading - 2026-12-14.pdf";
    }
    void theOfferedPdfNameHoldsTheSpreadAndTheDay()
    {
        QFETCH(QString, spread);
        QTEST(pdfFileName(spread, QDate(2026, 12, 14)), "name");
    }

    // `userDirs` is the text of the desktop's folder settings, `made` the folder that exists and
    // `offered` the one expected, both below a temporary home.
    void thePdfIsOfferedInTheDocumentsFolder_data()
    {
        QTest::addColumn<QString>("userDirs");
        QTest::addColumn<QString>("made");
        QTest::addColumn<QString>("offered");
        QTest::newRow("the usual folder") << ""
                                          << "Documents"
                                          << "Documents";
        QTest::newRow("the desktop's own setting") << "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n"
                                                   << "Papers"
                                                   << "Papers";
        QTest::newRow("no documents folder: home") << ""
                                                   << ""
                                                   << "";
        // A Documents folder exists here, but the setting names another one that does not. The
        // home folder is expected, not Documents.
        QTest::newRow("the setting names a missing folder: home") << "XDG_DOCUMENTS_DIR=\"$HOME/Gone\"\n"
                                                                  << "Documents"
                                                                  << "";
    }
    void thePdfIsOfferedInTheDocumentsFolder()
    {
        QFETCH(QString, userDirs);
        QFETCH(QString, made);
        QFETCH(QString, offered);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QDir homeDir(home.path());
        QVERIFY(homeDir.mkpath(QStringLiteral("config")));
        if (!made.isEmpty())
            QVERIFY(homeDir.mkpath(made));
        if (!userDirs.isEmpty()) {
            // The file object ends with this block, which closes the file and writes out its text
            // before pdfFolder() looks for it.
            QFile file(homeDir.filePath(QStringLiteral("config/user-dirs.dirs")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(userDirs.toUtf8());
        }
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(homeDir.filePath(QStringLiteral("config"))));
        const QString folder = pdfFolder();
        // Put back before the comparison, because a failing QCOMPARE leaves the function at once
        // and the tests after it would see a home that is gone.
        qputenv("HOME", oldHome);
        qputenv("XDG_CONFIG_HOME", oldConfig);
        // Both paths are cleaned, so a slash at the end of one of them makes no difference.
        QCOMPARE(QDir::cleanPath(folder), QDir::cleanPath(homeDir.filePath(offered)));
    }
};

// Nothing here needs a display; a core application object is enough.
QTEST_GUILESS_MAIN(TestPrintout)
#include "tst_printout.moc"
