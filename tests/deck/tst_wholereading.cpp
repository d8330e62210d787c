// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/deck.h"
#include "core/wholereading.h"
#include "textcare.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <random>

using namespace sothmira;
using namespace sothmira::testing;

namespace {

struct Laid {
    const char *card;
    char side; // 'U' or 'R'
};

// A reading of `spreadKind` with the given cards in its first positions, and
// slot k's random house k unless `houses` says otherwise (slot 1 first).
Reading laidReading(int spreadKind, std::initializer_list<Laid> cards, std::initializer_list<int> houses = {})
{
    Reading reading;
    reading.spreadKind = spreadKind;
    int position = 1;
    for (const Laid &laid : cards) {
        reading.cards[static_cast<std::size_t>(position)] = cardNamed(QString::fromLatin1(laid.card));
        reading.orientations[static_cast<std::size_t>(position)] = laid.side == 'R' ? Reversed : Upright;
        ++position;
    }
    for (int slot = 1; slot <= RandomHouseCount; ++slot)
        reading.randomHouses[static_cast<std::size_t>(slot)] = slot;
    int slot = 1;
    for (int house : houses)
        reading.randomHouses[static_cast<std::size_t>(slot++)] = house;
    return reading;
}

QList<int> cardsNamed(std::initializer_list<const char *> names)
{
    QList<int> cards;
    for (const char *name : names)
        cards.append(cardNamed(QString::fromLatin1(name)));
    return cards;
}

int words(const QString &text)
{
    return static_cast<int>(text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size());
}

// The records of one kind, by key.
QHash<QString, QList<WholeReadingRecord>> recordsOf(const QString &kind)
{
    QHash<QString, QList<WholeReadingRecord>> byKey;
    for (const WholeReadingRecord &record : parseWholeReadingFile(builtInWholeReadingFile()).records) {
        if (record.kind == kind)
            byKey[record.key].append(record);
    }
    return byKey;
}

constexpr int Daily = 4;
constexpr int ThreeCards = 5;
constexpr int Zodiac = 6;
constexpr int Star = 1;
constexpr int QuestionsAnswers = 3;
constexpr int NineCards = 11;

} // namespace

class TestWholeReading : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theRulesChooseTheirTextsInOrder_data()
    {
        QTest::addColumn<Reading>("reading");
        QTest::addColumn<QList<int>>("comingBack");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("one card upright") << laidReading(Daily, {{"Thoth", 'U'}}, {5}) << QList<int>()
                                          << QStringList{"opening:one", "balance:none", "apart:one", "closing:4"};
        QTest::newRow("one card reversed: all of it, and its house")
            << laidReading(Daily, {{"Seth", 'R'}}, {2}) << QList<int>()
            << QStringList{"opening:one", "balance:all", "apart:one", "weighing:one", "weight:2", "closing:3"};
        QTest::newRow("a family, and its pairs in the order they are laid")
            << laidReading(ThreeCards, {{"Osiris", 'U'}, {"Isis", 'U'}, {"Nephthys", 'U'}}) << QList<int>()
            << QStringList{"opening:few",         "balance:none",          "family:osiris",
                           "pair:Isis+Osiris:UU", "pair:Isis+Nephthys:UU", "closing:3"};
        QTest::newRow("two families, the larger first; two houses share the weight")
            << laidReading(NineCards, {{"Ptah", 'U'},
                                       {"Nut", 'U'},
                                       {"Thoth", 'R'},
                                       {"Hapi", 'U'},
                                       {"Maat", 'U'},
                                       {"Geb", 'R'},
                                       {"Selket", 'U'},
                                       {"Seth", 'U'},
                                       {"Hathor", 'U'}})
            << QList<int>()
            << QStringList{"opening:many",       "balance:few",  "family:order", "family:sky", "pair:Nut+Geb:UR",
                           "pair:Thoth+Maat:UR", "weighing:two", "weight:3",     "weight:6",   "closing:1"};
        QTest::newRow("all reversed; weight spread over three houses gathers nowhere")
            << laidReading(ThreeCards, {{"Ra", 'R'}, {"Min", 'R'}, {"Neith", 'R'}}) << QList<int>()
            << QStringList{"opening:few", "balance:all", "pair:Neith+Ra:RR", "closing:2"};
        QTest::newRow("about half; families of equal size in their own order")
            << laidReading(Star, {{"Horus", 'R'}, {"Seth", 'U'}, {"Thoth", 'U'}, {"Khepera", 'R'}, {"Min", 'U'}})
            << QList<int>()
            << QStringList{"opening:few",         "balance:half", "family:osiris", "family:order", "pair:Horus+Seth:UR",
                           "pair:Thoth+Horus:UR", "weighing:two", "weight:1",      "weight:4",     "closing:3"};
        QTest::newRow("a house read three times")
            << laidReading(QuestionsAnswers,
                           {{"Isis", 'U'},
                            {"Min", 'U'},
                            {"Shu", 'U'},
                            {"Seshat", 'U'},
                            {"Hapi", 'U'},
                            {"Neith", 'U'},
                            {"Anubis", 'R'}},
                           {7, 2, 3, 7, 5, 7, 6})
            << QList<int>() << QStringList{"opening:many", "balance:few", "family:osiris", "family:plenty",
                                           "weighing:one", "weight:6",    "twice:7",       "closing:6"};
        QTest::newRow("returning cards, named in the order they are laid")
            << laidReading(ThreeCards, {{"Thoth", 'U'}, {"Bastet", 'U'}, {"Geb", 'U'}})
            << cardsNamed({"Geb", "Nut", "Thoth"})
            << QStringList{"opening:few",  "balance:none", "apart:many", "returning:several",
                           "return:Thoth", "return:Geb",   "closing:5"};
        QTest::newRow("one returning card; a card not laid is not named")
            << laidReading(ThreeCards, {{"Thoth", 'U'}, {"Bastet", 'U'}, {"Geb", 'U'}}) << cardsNamed({"Nut", "Geb"})
            << QStringList{"opening:few", "balance:none", "apart:many", "returning:one", "return:Geb", "closing:5"};
        QTest::newRow("the overview position, and a spread that finds more than fits: its third pair goes")
            << laidReading(Zodiac, {{"Osiris", 'U'},
                                    {"Isis", 'U'},
                                    {"Ra", 'U'},
                                    {"Hathor", 'R'},
                                    {"Ptah", 'U'},
                                    {"Thoth", 'U'},
                                    {"Nut", 'U'},
                                    {"Shu", 'U'},
                                    {"Selket", 'U'},
                                    {"Neith", 'U'},
                                    {"Hapi", 'U'},
                                    {"Min", 'U'},
                                    {"Maat", 'R'}})
            << cardsNamed({"Osiris", "Thoth"})
            << QStringList{"opening:many",  "balance:few",         "overview:R:Maat",     "family:order",
                           "family:osiris", "pair:Isis+Osiris:UU", "pair:Selket+Isis:UU", "weighing:most",
                           "weight:4",      "returning:several",   "return:Osiris",       "return:Thoth",
                           "closing:2"};
    }
    void theRulesChooseTheirTextsInOrder()
    {
        QFETCH(Reading, reading);
        QFETCH(QList<int>, comingBack);
        QFETCH(QStringList, keys);
        QVERIFY(reading.isComplete());
        const WholeReading whole = composeWholeReading(reading, comingBack);
        QCOMPARE(whole.keys(), keys);
        const int count = words(whole.text());
        QVERIFY2(count >= WholeReadingFewestWords && count <= WholeReadingMostWords,
                 qPrintable(QString::number(count)));
    }

    void theBalanceFallsIntoItsBand_data()
    {
        QTest::addColumn<int>("spreadKind");
        QTest::addColumn<int>("reversed");
        QTest::addColumn<QString>("band");
        QTest::newRow("none of ten") << 2 << 0 << "balance:none";
        QTest::newRow("one of ten") << 2 << 1 << "balance:few";
        QTest::newRow("three of ten") << 2 << 3 << "balance:few";
        QTest::newRow("four of ten") << 2 << 4 << "balance:half";
        QTest::newRow("six of ten") << 2 << 6 << "balance:half";
        QTest::newRow("seven of ten") << 2 << 7 << "balance:most";
        QTest::newRow("nine of ten") << 2 << 9 << "balance:most";
        QTest::newRow("ten of ten") << 2 << 10 << "balance:all";
        QTest::newRow("one of three") << ThreeCards << 1 << "balance:few";
        QTest::newRow("two of three") << ThreeCards << 2 << "balance:most";
        QTest::newRow("five of thirteen") << Zodiac << 5 << "balance:few";
        QTest::newRow("seven of thirteen") << Zodiac << 7 << "balance:half";
        QTest::newRow("eight of thirteen") << Zodiac << 8 << "balance:most";
    }
    void theBalanceFallsIntoItsBand()
    {
        QFETCH(int, spreadKind);
        QFETCH(int, reversed);
        QFETCH(QString, band);
        Reading reading = laidReading(spreadKind, {});
        for (int p = 1; p <= PositionCount; ++p) {
            reading.cards[static_cast<std::size_t>(p)] = p;
            reading.orientations[static_cast<std::size_t>(p)] = p <= reversed ? Reversed : Upright;
        }
        const WholeReading whole = composeWholeReading(reading, {});
        QCOMPARE(whole.keys().value(1), band);
        // Counts are told in words, with the verb that fits them.
        const QString balance = whole.paragraphs().value(1);
        QVERIFY2(!balance.contains(QRegularExpression(QStringLiteral("\\d"))), qPrintable(balance));
        QVERIFY2(!balance.startsWith(QStringLiteral("One of")) || balance.contains(QStringLiteral(" lies reversed")),
                 qPrintable(balance));
    }

    void aLoneCardIsNeverSpokenOfAsMany_data()
    {
        QTest::addColumn<int>("spreadKind");
        QTest::addColumn<bool>("oneReversed");
        QTest::addColumn<QString>("plural");
        // A single card is not "every card", nor "the cards together"; one
        // reversed card among many is not "the reversed cards".
        const QString manyOfOne = QStringLiteral(
            "\\b(?:EVERY|EACH|ALL|THESE|BOTH|SEVERAL|MANY) (?:OF THE )?(?:CARDS?|FIGURES?)\\b|\\bREVERSED CARDS\\b|"
            "\\bTHE (?:CARDS|FIGURES)\\b[^.;:]*\\bTOGETHER\\b|\\bAS A COMPANY\\b|\\bSPREAD\\b");
        const QString reversedMany = QStringLiteral("\\bREVERSED CARDS\\b|\\bTHEY MARK\\b");
        QTest::newRow("a card alone, upright") << Daily << false << manyOfOne;
        QTest::newRow("a card alone, reversed") << Daily << true << manyOfOne;
        QTest::newRow("one reversed among three") << ThreeCards << true << reversedMany;
        QTest::newRow("one reversed among ten") << 2 << true << reversedMany;
        QTest::newRow("one reversed among thirteen") << Zodiac << true << reversedMany;
    }
    void aLoneCardIsNeverSpokenOfAsMany()
    {
        QFETCH(int, spreadKind);
        QFETCH(bool, oneReversed);
        QFETCH(QString, plural);
        const QRegularExpression fault(plural);
        QVERIFY2(fault.isValid(), qPrintable(fault.errorString()));
        // Every card in the first position, the reversed one anywhere, in
        // every house, with and without every card coming back.
        for (int first = 0; first < DeckSize; ++first) {
            for (int house = 1; house <= RandomHouseCount; ++house) {
                Reading reading = laidReading(spreadKind, {});
                for (int p = 1; p <= PositionCount; ++p) {
                    reading.cards[static_cast<std::size_t>(p)] = (first + p - 1) % DeckSize + 1;
                    reading.orientations[static_cast<std::size_t>(p)] = Upright;
                }
                if (oneReversed)
                    reading.orientations[static_cast<std::size_t>(first % reading.shownPositions() + 1)] = Reversed;
                reading.randomHouses.fill(house);
                for (const QList<int> &back : {QList<int>(), cardsNamed({"Osiris", "Isis", "Thoth", "Ra", "Nut"})}) {
                    const QString text = composeWholeReading(reading, back).text();
                    const auto match = fault.match(text.toUpper());
                    QVERIFY2(!match.hasMatch(),
                             qPrintable(QStringLiteral("\"%1\" in: %2").arg(match.captured(), text)));
                }
            }
        }
    }

    void theSameReadingReadsTheSameAndIsPlainText()
    {
        const Reading reading = laidReading(ThreeCards, {{"Thoth", 'U'}, {"Bastet", 'R'}, {"Geb", 'U'}});
        const WholeReading first = composeWholeReading(reading, cardsNamed({"Geb"}));
        const WholeReading again = composeWholeReading(Reading(reading), cardsNamed({"Geb"}));
        QCOMPARE(again.text(), first.text());
        QCOMPARE(first.text(), first.paragraphs().join(QStringLiteral("\n\n")));
        QVERIFY(first.text().startsWith(QStringLiteral("Three cards lie on the table.")));
        QVERIFY(first.text().contains(QStringLiteral("One figure keeps coming back: Geb lay in")));
        // Not laid yet, or not whole: nothing to say.
        QVERIFY(composeWholeReading(Reading{}, {}).isEmpty());
        Reading twice = reading;
        twice.cards[2] = twice.cards[1];
        QVERIFY(composeWholeReading(twice, {}).isEmpty());
    }

    void aKeptTextReadsAsItWasComposed()
    {
        // The journal keeps text(); read back, it gives the same paragraphs,
        // spoken and printed as they were when the reading was laid.
        const Reading reading = laidReading(ThreeCards, {{"Isis", 'U'}, {"Osiris", 'R'}, {"Horus", 'U'}});
        const WholeReading composed = composeWholeReading(reading, cardsNamed({"Horus"}));
        QVERIFY(composed.paragraphs().size() >= 3);
        const WholeReading kept = wholeReadingFromText(composed.text());
        QCOMPARE(kept.paragraphs(), composed.paragraphs());
        QCOMPARE(kept.text(), composed.text());
        QVERIFY(wholeReadingFromText(QString()).isEmpty());
        QVERIFY(wholeReadingFromText(QStringLiteral("\n\n\n\n")).isEmpty());
    }

    void everyReadingKeepsWithinItsLength()
    {
        // Many readings of every spread, laid with reversals and without,
        // with no card coming back and with every one of them coming back:
        // always 120 to 400 words, every placeholder filled.
        std::mt19937 numbers(20260103);
        int longest = 0;
        int shortest = WholeReadingMostWords;
        for (int kind = 1; kind <= 11; ++kind) {
            for (int round = 0; round < 300; ++round) {
                Reading reading = laidReading(kind, {});
                std::array<int, DeckSize> deck{};
                for (int c = 0; c < DeckSize; ++c)
                    deck[static_cast<std::size_t>(c)] = c + 1;
                std::shuffle(deck.begin(), deck.end(), numbers);
                for (int p = 1; p <= PositionCount; ++p) {
                    reading.cards[static_cast<std::size_t>(p)] = deck[static_cast<std::size_t>(p - 1)];
                    reading.orientations[static_cast<std::size_t>(p)] = numbers() % 2 == 0 ? Upright : Reversed;
                }
                for (int slot = 1; slot <= RandomHouseCount; ++slot)
                    reading.randomHouses[static_cast<std::size_t>(slot)] = static_cast<int>(numbers() % 12) + 1;
                Reading upright = reading;
                upright.reversalsAllowed = false;
                upright.orientations.fill(Upright);
                for (const Reading *laid : {&reading, &upright}) {
                    for (const QList<int> &back : {QList<int>(), QList<int>(deck.begin(), deck.end())}) {
                        const WholeReading whole = composeWholeReading(*laid, back);
                        const QString text = whole.text();
                        const int count = words(text);
                        longest = std::max(longest, count);
                        shortest = std::min(shortest, count);
                        QVERIFY2(count >= WholeReadingFewestWords && count <= WholeReadingMostWords,
                                 qPrintable(QStringLiteral("%1 words: %2").arg(count).arg(text)));
                        QVERIFY2(!text.contains(u'{') && !text.contains(u'}'), qPrintable(text));
                        // A reading laid with reversals off says nothing of its balance.
                        QCOMPARE(whole.keys().filter(QStringLiteral("balance:")).isEmpty(), !laid->reversalsAllowed);
                    }
                }
            }
        }
        qInfo("between %d and %d words", shortest, longest);
    }

    void theTablesAreComplete()
    {
        const WholeReadingFile file = parseWholeReadingFile(builtInWholeReadingFile());
        QCOMPARE(file.malformedLines, QList<int>());
        for (const char *band : {"none", "few", "half", "most", "all"})
            QCOMPARE(recordsOf(QStringLiteral("balance")).value(QString::fromLatin1(band)).size(), 1);
        for (const char *key : {"U", "R"})
            QCOMPARE(recordsOf(QStringLiteral("overview")).value(QString::fromLatin1(key)).size(), 1);
        for (const char *key : {"one", "all", "most", "two"})
            QCOMPARE(recordsOf(QStringLiteral("weighing")).value(QString::fromLatin1(key)).size(), 1);
        for (const char *key : {"one", "few", "many"})
            QVERIFY(!recordsOf(QStringLiteral("opening")).value(QString::fromLatin1(key)).isEmpty());
        for (int n = 1; n <= 13; ++n)
            QCOMPARE(recordsOf(QStringLiteral("number")).value(QString::number(n)).size(), 1);
        for (int house = 1; house <= 12; ++house) {
            QCOMPARE(recordsOf(QStringLiteral("weight")).value(QString::number(house)).size(), 1);
            QCOMPARE(recordsOf(QStringLiteral("house")).value(QString::number(house)).size(), 1);
        }
        // Every card returns with a line of its own, and belongs to one family.
        QSet<int> inFamilies;
        for (int card = 1; card <= DeckSize; ++card)
            QCOMPARE(recordsOf(QStringLiteral("return")).value(deckCard(card)->name).size(), 1);
        for (const QList<WholeReadingRecord> &records : recordsOf(QStringLiteral("family"))) {
            for (const QString &name : records.first().variant.split(QStringLiteral(", "))) {
                const int card = cardNamed(name);
                QVERIFY2(card != 0, qPrintable(name));
                QVERIFY2(!inFamilies.contains(card), qPrintable(name));
                inFamilies.insert(card);
            }
            QVERIFY(records.first().text.startsWith(QStringLiteral("{Cards}")));
        }
        QCOMPARE(inFamilies.size(), DeckSize);
        // Each pair: two figures of the deck, and a text for each way they lie.
        const auto pairs = recordsOf(QStringLiteral("pair"));
        QVERIFY2(pairs.size() >= 24, qPrintable(QString::number(pairs.size())));
        for (auto it = pairs.cbegin(); it != pairs.cend(); ++it) {
            const QStringList names = it.key().split(u'+');
            QCOMPARE(names.size(), 2);
            QVERIFY2(cardNamed(names[0]) != 0 && cardNamed(names[1]) != 0 && names[0] != names[1],
                     qPrintable(it.key()));
            QStringList variants;
            for (const WholeReadingRecord &record : it.value()) {
                variants.append(record.variant);
                QVERIFY2(record.text.contains(names[0]) && record.text.contains(names[1]), qPrintable(record.text));
            }
            variants.sort();
            QCOMPARE(variants, (QStringList{"RR", "UR", "UU"}));
            const QString turned = QStringLiteral("%1+%2").arg(names[1], names[0]);
            QVERIFY2(!pairs.contains(turned), qPrintable(turned));
        }
        QVERIFY(recordsOf(QStringLiteral("closing")).size() >= 3);
    }

    void theTextsKeepTheCareOfTheCardTexts_data()
    {
        QTest::addColumn<QString>("pattern");
        // The card texts' own rules, every one of them over every text here.
        for (const TextFault &fault : styleFaults() + careFaults())
            QTest::newRow(qPrintable(fault.name)) << fault.pattern;
        // What the cards say together is never sure of what is to come.
        QTest::newRow("no certainty about the future")
            << QStringLiteral("\\b(?:WILL|SHALL|WON'T|CERTAIN(?:LY)?|SURELY|DEFINITELY|GUARANTEED?|INEVITABL[EY]|"
                              "BOUND TO|SURE TO|DESTINED|DOOMED|WITHOUT (?:A )?DOUBT)\\b");
        // Nor does it take a step in money, law or health for the reader.
        QTest::newRow("no step in money, law or health") << QStringLiteral(
            "\\b(?:BUY|SELL|INVEST|BORROW|LEND|SIGN|SUE|DIVORCE|SEPARATE FROM|LEAVE (?:YOUR|THEM|HIM|HER)|"
            "SEE A (?:DOCTOR|LAWYER)|STOP TAKING|START TAKING|MEDICATION|DIAGNOS[A-Z]*|CURE[SD]?)\\b");
        // Nor passes a verdict on the reader's own people.
        QTest::newRow("no verdict on the reader's people") << QStringLiteral(
            "\\bYOUR (?:PARTNER|HUSBAND|WIFE|LOVER|FRIENDS?|FAMILY|MOTHER|FATHER|CHILD(?:REN)?|SONS?|DAUGHTERS?|"
            "BROTHERS?|SISTERS?|RELATIVES?|COLLEAGUES?|BOSS)\\b");
        // Plain text: printable ASCII, as the printout and the voice take it.
        QTest::newRow("plain letters only") << QStringLiteral("[^ -~]");
    }
    void theTextsKeepTheCareOfTheCardTexts()
    {
        QFETCH(QString, pattern);
        const QRegularExpression fault(pattern);
        QVERIFY2(fault.isValid(), qPrintable(fault.errorString()));
        // A house is called by its life area's old name ("the house of secret enemies and
        // restrictions"): naming the house states nothing about the reader's life.
        const QList<WholeReadingRecord> records = parseWholeReadingFile(builtInWholeReadingFile()).records;
        QStringList houseNames;
        for (const WholeReadingRecord &record : records) {
            if (record.kind == QStringLiteral("house"))
                houseNames.append(record.text.toUpper());
        }
        QStringList found;
        for (const WholeReadingRecord &record : records) {
            QString text = record.text.toUpper();
            for (const QString &name : houseNames)
                text.replace(name, QStringLiteral("THE HOUSE"));
            if (const auto match = fault.match(text); match.hasMatch())
                found.append(QStringLiteral("line %1: \"%2\"").arg(record.line).arg(match.captured()));
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));
    }

    void theClosingLinesAreNeverAnInstruction()
    {
        const QRegularExpression command(QStringLiteral(
            "^(?:LET|TAKE|GO|KEEP|TRUST|REMEMBER|BE|DO|DON'T|TRY|LOOK|WAIT|ASK|TELL|MAKE|GIVE|LISTEN|FOLLOW|HOLD|"
            "SPEAK|WATCH|CHOOSE|FIND|SEEK|OPEN|CLOSE|STAY|LEAVE|ACCEPT|EMBRACE|BELIEVE|NEVER|ALWAYS)\\b|"
            "\\b(?:YOU SHOULD|YOU MUST|YOU NEED TO|YOU HAVE TO|MAKE SURE)\\b"));
        const auto closings = recordsOf(QStringLiteral("closing"));
        for (const QList<WholeReadingRecord> &records : closings) {
            for (const WholeReadingRecord &record : records)
                QVERIFY2(!command.match(record.text.toUpper()).hasMatch(), qPrintable(record.text));
        }
    }
};

QTEST_GUILESS_MAIN(TestWholeReading)
#include "tst_wholereading.moc"
