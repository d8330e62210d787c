// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/fixedtext.h"
#include "core/positionlabels.h"
#include "core/readingsession.h"
#include "core/spreads.h"

#include <QTest>

using namespace sothmira;

namespace {

// Houses drawn 101..112 for slots 1..12 make the slot a label reads visible.
ReadingSession sessionWithMarkedHouses(int spreadKind)
{
    ReadingSession session;
    session.reading.spreadKind = spreadKind;
    for (int slot = 1; slot <= 12; ++slot)
        session.reading.randomHouses[static_cast<std::size_t>(slot)] = 100 + slot;
    return session;
}

} // namespace

class TestPositionLabels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyPositionHasItsLabelAndHouse_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("fixedHouse");
        QTest::addColumn<int>("slot");
        QTest::addRow("%d/%d", 1, 1) << 1 << 1 << QStringLiteral("THE QUESTION IS CONTAINED IN THE FOLLOWING:") << 0
                                     << 1;
        QTest::addRow("%d/%d", 1, 2) << 1 << 2 << QStringLiteral("THE REASON FOR ASKING THE QUESTION:") << 0 << 2;
        QTest::addRow("%d/%d", 1, 3) << 1 << 3 << QStringLiteral("FACTORS TO CONSIDER:") << 0 << 3;
        QTest::addRow("%d/%d", 1, 4) << 1 << 4 << QStringLiteral("SOLUTION OR ADVICE:") << 0 << 4;
        QTest::addRow("%d/%d", 1, 5) << 1 << 5 << QStringLiteral("THE RESULT OF YOUR PRESENT COURSE OF ACTION:") << 0
                                     << 5;
        QTest::addRow("%d/%d", 2, 1) << 2 << 1 << QStringLiteral("THE FOLLOWING DESCRIBES THE QUERENT OR SUBJECT:") << 0
                                     << 1;
        QTest::addRow("%d/%d", 2, 2) << 2 << 2 << QStringLiteral("THE IMMEDIATE INFLUANCE ON THE SITUATION:") << 0 << 2;
        QTest::addRow("%d/%d", 2, 3) << 2 << 3 << QStringLiteral("THE EXPECTED RESULTS OF THE QUERENT:") << 0 << 3;
        QTest::addRow("%d/%d", 2, 4) << 2 << 4 << QStringLiteral("THE SOURCE OR ROOT OF THE PROBLEM:") << 0 << 4;
        QTest::addRow("%d/%d", 2, 5) << 2 << 5 << QStringLiteral("THE IMMEDIATE PAST EFFECTING THE SITUATION:") << 0
                                     << 5;
        QTest::addRow("%d/%d", 2, 6) << 2 << 6 << QStringLiteral("THE IMMEDIATE FUTURE EFFECTING THE SITUATION:") << 0
                                     << 6;
        QTest::addRow("%d/%d", 2, 7) << 2 << 7 << QStringLiteral("DESCRIPTION OF THE PRESENT SITUATION:") << 0 << 7;
        QTest::addRow("%d/%d", 2, 8) << 2 << 8 << QStringLiteral("EXTERNAL CIRCUMSTANCES EFFECTING THE SITUATION:") << 0
                                     << 8;
        QTest::addRow("%d/%d", 2, 9) << 2 << 9 << QStringLiteral("THE QUERENT'S HOPES AND FEARS:") << 0 << 9;
        QTest::addRow("%d/%d", 2, 10) << 2 << 10 << QStringLiteral("THE FINAL RESULT OF THE SITUATION:") << 0 << 10;
        QTest::addRow("%d/%d", 3, 1) << 3 << 1 << QStringLiteral("THE FOLLOWING DESCRIBES THE QUERENT OR SUBJECT:") << 0
                                     << 1;
        QTest::addRow("%d/%d", 3, 2) << 3 << 2 << QStringLiteral("THE REASON FOR ASKING THE QUESTION:") << 0 << 2;
        QTest::addRow("%d/%d", 3, 3) << 3 << 3 << QStringLiteral("THE ROOT OF THE PROBLEM:") << 0 << 3;
        QTest::addRow("%d/%d", 3, 4) << 3 << 4 << QStringLiteral("FACTORS TO CONSIDER:") << 0 << 4;
        QTest::addRow("%d/%d", 3, 5) << 3 << 5 << QStringLiteral("ADVICE TO CONSIDER:") << 0 << 5;
        QTest::addRow("%d/%d", 3, 6) << 3 << 6 << QStringLiteral("SOMETHING TO THINK ABOUT:") << 0 << 6;
        QTest::addRow("%d/%d", 3, 7) << 3 << 7 << QStringLiteral("THE RESULT OF YOUR PRESENT COURSE OF ACTION:") << 0
                                     << 7;
        QTest::addRow("%d/%d", 4, 1) << 4 << 1 << QStringLiteral("YOUR HOROSCOPE FOR THE DAY:") << 0 << 1;
        QTest::addRow("%d/%d", 5, 1) << 5 << 1 << QStringLiteral("THE DOMINATE BASIC CONDITIONS OF THE PAST:") << 0
                                     << 1;
        QTest::addRow("%d/%d", 5, 2) << 5 << 2 << QStringLiteral("AN ILLUSTRATION OF THE PRESENT:") << 0 << 2;
        QTest::addRow("%d/%d", 5, 3) << 5 << 3 << QStringLiteral("THE RESULT OF YOUR PRESENT ACTION:") << 0 << 3;
        QTest::addRow("%d/%d", 6, 1) << 6 << 1 << QStringLiteral("EGO, INITIATIVE, PHYSICAL APPEARANCE, TEMPERAMENT:")
                                     << 1 << 0;
        QTest::addRow("%d/%d", 6, 2) << 6 << 2
                                     << QStringLiteral("INCOME, FINANCE, PROSPECT, MONEY, POSSESSION, SECURITY:") << 2
                                     << 0;
        QTest::addRow("%d/%d", 6, 3) << 6 << 3
                                     << QStringLiteral("BUSINESS, COMMUNICATION, NEIGHBORS, PERCEPTION, POWER:") << 3
                                     << 0;
        QTest::addRow("%d/%d", 6, 4) << 6 << 4 << QStringLiteral("ENVIRONMENT, FAMILY, HOME, LATTER LIFE, PARENTS:")
                                     << 4 << 0;
        QTest::addRow("%d/%d", 6, 5) << 6 << 5
                                     << QStringLiteral("AMUSEMENT, CHILDREN, CREATIVE EXPRESSION, RECREATION:") << 5
                                     << 0;
        QTest::addRow("%d/%d", 6, 6) << 6 << 6 << QStringLiteral("ANIMALS, HEALTH, WORK, WORRY, SOCIAL SERVICES:") << 6
                                     << 0;
        QTest::addRow("%d/%d", 6, 7) << 6 << 7 << QStringLiteral("DIVORCE, FRIENDS, MARRAGE, PARTNERSHIPS:") << 7 << 0;
        QTest::addRow("%d/%d", 6, 8) << 6 << 8
                                     << QStringLiteral("JOINT FINANCES, LEGACIES, REGENERATIONS, TRANSITIONS:") << 8
                                     << 0;
        QTest::addRow("%d/%d", 6, 9) << 6 << 9
                                     << QStringLiteral("BELIEF, INTELLECT, JOURNEYS, LAW, PROTECTION, SOCIETY:") << 9
                                     << 0;
        QTest::addRow("%d/%d", 6, 10) << 6 << 10
                                      << QStringLiteral("ACHIEVEMENTS, CAREER, HONOR, SOCIAL STATUS, AUTHORITY:") << 10
                                      << 0;
        QTest::addRow("%d/%d", 6, 11) << 6 << 11
                                      << QStringLiteral("CHARITY, FRIENDS, GROUP ACTIVITIES, HOBBIES, HOPES:") << 11
                                      << 0;
        QTest::addRow("%d/%d", 6, 12) << 6 << 12
                                      << QStringLiteral("BETRAYALS ENEMIES, RESTRICTIONS, SECRETS, TREACHERY:") << 12
                                      << 0;
        QTest::addRow("%d/%d", 6, 13) << 6 << 13 << QStringLiteral("THE COMPREHENSIVE OVERVIEW OF THIS READING:") << 13
                                      << 0;
        QTest::addRow("%d/%d", 7, 1) << 7 << 1 << QStringLiteral("THE HOME:") << 4 << 0;
        QTest::addRow("%d/%d", 7, 2) << 7 << 2 << QStringLiteral("BUSINESS VENTURES:") << 3 << 0;
        QTest::addRow("%d/%d", 7, 3) << 7 << 3 << QStringLiteral("LOVE AND RELATIONSHIPS:") << 7 << 0;
        QTest::addRow("%d/%d", 7, 4) << 7 << 4 << QStringLiteral("FAME AND ACHIEVEMENT:") << 10 << 0;
        QTest::addRow("%d/%d", 7, 5) << 7 << 5 << QStringLiteral("EMNITY OR ADVERSITY:") << 12 << 0;
        QTest::addRow("%d/%d", 7, 6) << 7 << 6 << QStringLiteral("EXPANSION OR ACQUISITIONS:") << 2 << 0;
        QTest::addRow("%d/%d", 7, 7) << 7 << 7 << QStringLiteral("RESTRICTIONS OR DELIBERATIONS:") << 12 << 0;
        QTest::addRow("%d/%d", 7, 8) << 7 << 8 << QStringLiteral("COMPREHENSIVE OVERVIEW:") << 8 << 0;
        QTest::addRow("%d/%d", 8, 1) << 8 << 1 << QStringLiteral("PERSONAL THINGS HAPPENING NOW:") << 0 << 1;
        QTest::addRow("%d/%d", 8, 2) << 8 << 2 << QStringLiteral("YOUR HOPES AND DREAMS:") << 0 << 11;
        QTest::addRow("%d/%d", 8, 3) << 8 << 3 << QStringLiteral("YOUR STRENGTH AND SECURITY:") << 0 << 3;
        QTest::addRow("%d/%d", 8, 4) << 8 << 4 << QStringLiteral("YOUR SUPPORT OR OPPOSITION:") << 0 << 4;
        QTest::addRow("%d/%d", 8, 5) << 8 << 5 << QStringLiteral("THE FUTURE THAT WILL SURPRISE YOU:") << 0 << 5;
        QTest::addRow("%d/%d", 9, 1) << 9 << 1 << QStringLiteral("THE CONCERNS OF THE QUESTIONER:") << 0 << 1;
        QTest::addRow("%d/%d", 9, 2) << 9 << 2 << QStringLiteral("THE CAUSE OR ROOT OF THE PROBLEM:") << 0 << 2;
        QTest::addRow("%d/%d", 9, 3) << 9 << 3 << QStringLiteral("PAST INFLUANCES ON THE PROBLEM:") << 0 << 3;
        QTest::addRow("%d/%d", 9, 4) << 9 << 4 << QStringLiteral("FUTURE INFLUANCES REGARDING THE PROBLEM:") << 0 << 4;
        QTest::addRow("%d/%d", 9, 5) << 9 << 5 << QStringLiteral("SUGGESTION OR ADVICE:") << 0 << 5;
        QTest::addRow("%d/%d", 9, 6) << 9 << 6 << QStringLiteral("OUTSIDE INFLUANCES ON THE PROBLEM:") << 0 << 6;
        QTest::addRow("%d/%d", 9, 7) << 9 << 7 << QStringLiteral("THE FINAL OUTCOME OR CONSEQUENCE:") << 0 << 7;
        QTest::addRow("%d/%d", 10, 1) << 10 << 1 << QStringLiteral("HOROSCOPE FOR THE FIRST DAY:") << 0 << 1;
        QTest::addRow("%d/%d", 10, 2) << 10 << 2 << QStringLiteral("HOROSCOPE FOR THE SECOND DAY:") << 0 << 2;
        QTest::addRow("%d/%d", 10, 3) << 10 << 3 << QStringLiteral("HOROSCOPE FOR THE THIRD DAY:") << 0 << 3;
        QTest::addRow("%d/%d", 10, 4) << 10 << 4 << QStringLiteral("HOROSCOPE FOR THE FOURTH DAY:") << 0 << 4;
        QTest::addRow("%d/%d", 10, 5) << 10 << 5 << QStringLiteral("HOROSCOPE FOR THE FIFTH DAY:") << 0 << 5;
        QTest::addRow("%d/%d", 10, 6) << 10 << 6 << QStringLiteral("HOROSCOPE FOR THE SIXTH DAY:") << 0 << 6;
        QTest::addRow("%d/%d", 10, 7) << 10 << 7 << QStringLiteral("HOROSCOPE FOR THE SEVENTH DAY:") << 0 << 7;
        QTest::addRow("%d/%d", 11, 1) << 11 << 1 << QStringLiteral("THE DOMINATE BASIC CONDITIONS OF THE PAST") << 0
                                      << 1;
        QTest::addRow("%d/%d", 11, 2) << 11 << 2 << QStringLiteral("ONE FORCE DOMINATING THE PAST:") << 0 << 2;
        QTest::addRow("%d/%d", 11, 3) << 11 << 3 << QStringLiteral("THE OPPOSING FORCE IN THE PAST:") << 0 << 3;
        QTest::addRow("%d/%d", 11, 4) << 11 << 4 << QStringLiteral("AN ILLUSTRATION OF THE PRESENT:") << 0 << 4;
        QTest::addRow("%d/%d", 11, 5) << 11 << 5 << QStringLiteral("THE PRESENT DIRECTION THAT IS HEADED:") << 0 << 5;
        QTest::addRow("%d/%d", 11, 6) << 11 << 6 << QStringLiteral("THE IMMEDIATE FUTURE:") << 0 << 6;
        QTest::addRow("%d/%d", 11, 7) << 11 << 7 << QStringLiteral("CONDITIONS THAT WILL DOMINATE THE FUTURE:") << 0
                                      << 7;
        QTest::addRow("%d/%d", 11, 8) << 11 << 8 << QStringLiteral("INFLUANCES IN THE FUTURE:") << 0 << 8;
        QTest::addRow("%d/%d", 11, 9) << 11 << 9 << QStringLiteral("THE RESULT OF YOUR PRESENT ACTION:") << 0 << 9;
    }
    void everyPositionHasItsLabelAndHouse()
    {
        QFETCH(int, kind);
        QFETCH(int, position);
        QFETCH(QString, label);
        QFETCH(int, fixedHouse);
        QFETCH(int, slot);
        ReadingSession session = sessionWithMarkedHouses(kind);
        const auto text = positionLabel(session.reading.spreadKind, position);
        QVERIFY(text.has_value());
        QCOMPARE(toQString(text->text), label);
        QCOMPARE(session.reading.houseAt(position), fixedHouse != 0 ? fixedHouse : 100 + slot);
    }

    // Asks the lookup by kind and position, which needs no session, for labels inside and outside
    // the range of each spread.
    void eachSpreadLabelsExactlyItsPositions()
    {
        for (const Spread &spread : spreadCatalogue()) {
            // The range goes one step past both ends: 0 lies below the first position, and 14
            // above the thirteenth, the highest in the table of labels.
            for (int position = 0; position <= 14; ++position) {
                const bool used = position >= 1 && position <= spread.positions;
                QCOMPARE(positionLabel(spread.kind, position).has_value(), used);
            }
        }
    }

    // Reads the catalogue rows directly instead of through positionLabel(), so it also sees what
    // stands in the entries a spread does not use.
    void eachSpreadRowHoldsAPlaceAndALabelForEachOfItsPositionsOnly()
    {
        for (const Spread &spread : spreadCatalogue()) {
            // Checked before the row is walked, since a count outside 1..PositionCount would make
            // the split into used and unused entries below meaningless.
            QVERIFY(spread.positions >= 1 && spread.positions <= PositionCount);
            for (int position = 1; position <= PositionCount; ++position) {
                // Positions count from one and the arrays from zero: position 1 is entry 0.
                const auto index = static_cast<std::size_t>(position - 1);
                const PositionLabel &label = spread.labels[index];
                const QPoint place = spread.places[index];
                // These loops have no data rows to name a failure, so the message has to say which
                // spread and position it concerns.
                const QString where = QStringLiteral("spread %1, position %2").arg(spread.kind).arg(position);
                if (position <= spread.positions) {
                    QVERIFY2(!label.text.empty(), qPrintable(where));
                    // Comparing the two conditions with != demands exactly one source for the
                    // house. Fixed house 4 with slot 0 passes; both set, or both 0, fails.
                    QVERIFY2((label.fixedHouse != 0) != (label.randomSlot != 0), qPrintable(where));
                    // QPoint::isNull() is true for (0, 0), so that point marks an entry without a
                    // place and no used position may lie there.
                    QVERIFY2(!place.isNull(), qPrintable(where));
                } else {
                    // Entries past the last position must be blank in every field, so that one
                    // left behind after a spread is shortened is noticed.
                    QVERIFY2(label.text.empty() && label.fixedHouse == 0 && label.randomSlot == 0, qPrintable(where));
                    QVERIFY2(place.isNull(), qPrintable(where));
                }
            }
        }
    }

    void aPositionTheSpreadDoesNotUseHasNeitherLabelNorHouse()
    {
        ReadingSession session = sessionWithMarkedHouses(4);
        QVERIFY(!positionLabel(session.reading.spreadKind, 2).has_value());
        QCOMPARE(session.reading.houseAt(2), 0);
        session.reading.spreadKind = 0;
        QVERIFY(!positionLabel(session.reading.spreadKind, 1).has_value());
        QCOMPARE(session.reading.houseAt(1), 0);
    }

    void onlyTheZodiacOverviewReadsHouseThirteen()
    {
        for (const Spread &spread : spreadCatalogue()) {
            for (int position = 1; position <= spread.positions; ++position) {
                // The dereference counts on a label for every used position, which
                // eachSpreadLabelsExactlyItsPositions checks.
                const PositionLabel label = *positionLabel(spread.kind, position);
                const bool overview = spread.kind == 6 && position == 13;
                // Works in both directions: position 13 of spread 6 must read house 13, and no
                // other label may.
                QCOMPARE(label.fixedHouse == 13, overview);
                // Every label ends with a colon but the first of the nine-card spread.
                QCOMPARE(label.text.ends_with(':'), !(spread.kind == 11 && position == 1));
            }
        }
    }
};

// The tests need only core types such as QString and QPoint, so a main without a GUI application
// is enough and no display is required. The class is declared in a .cpp file, so its moc output
// has to be included below it.
QTEST_GUILESS_MAIN(TestPositionLabels)
#include "tst_positionlabels.moc"
