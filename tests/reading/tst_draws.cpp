// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/draws.h"
#include "core/randomsource.h"
#include "fakes.h"

#include <QTest>

#include <algorithm>
#include <set>

using namespace sothmira;
using sothmira::testing::FixedClock;
using sothmira::testing::ScriptedRandomSource;

namespace {

// Slots count from 1, so index 0 of the array is skipped. The set folds equal cards together,
// which lets a caller test for duplicates by its size.
std::set<int> cardsOf(const ReadingSession &session)
{
    return {session.drawnCards.begin() + 1, session.drawnCards.end()};
}

} // namespace

// Tests the card, house and orientation draws together with the generator that feeds them.
// Scripted values check cases whose result can be worked out by hand, such as a rejected
// duplicate. Seeded generators check the rules over many rounds, and since the seeds are fixed, a
// failure repeats on the next run. One test pins exact results, so it depends on the order in
// which the draws take values from the generator.
class TestDraws : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theLargestGeneratorValueStillDrawsWithinRange_data()
    {
        QTest::addColumn<int>("n");
        // Single-precision rounding is the danger at the top of the range. With n = 1, adding 1 to
        // 1 - 2^-24 falls halfway between two floats and rounds to 2, which would be outside 1..1.
        for (int n : {1, 2, 3, 12, 13, 26, 51, 100, 1000, 65535, 1 << 20, (1 << 24) - 1})
            QTest::addRow("n=%d", n) << n;
    }
    void theLargestGeneratorValueStillDrawsWithinRange()
    {
        QFETCH(int, n);
        QCOMPARE(drawNumber(n, MixingRandomSource::LargestValue), n);
        QCOMPARE(drawNumber(n, 0.0F), 1);
    }

    void theGeneratorNeverReachesOne()
    {
        // The generator's values are k / 2^24; the largest k gives LargestValue.
        QCOMPARE(static_cast<float>(0xFFFFFF) / 16777216.0F, MixingRandomSource::LargestValue);
        // 0xFFFFFF fits the 24-bit significand of a float, so the division above is exact and does
        // not round up to 1.
        QVERIFY(MixingRandomSource::LargestValue < 1.0F);
        MixingRandomSource random(7);
        for (int i = 0; i < 200000; ++i) {
            const float r = random.next();
            QVERIFY(r >= 0.0F && r < 1.0F);
        }
    }

    void everyDrawOfOneToNIsReachable()
    {
        MixingRandomSource random(11);
        std::set<int> seen;
        for (int i = 0; i < 5000; ++i)
            seen.insert(drawNumber(26, random.next()));
        // Twenty-six different values with lowest 1 and highest 26 can only be the whole range
        // 1..26.
        QCOMPARE(seen.size(), std::size_t{26});
        QCOMPARE(*seen.begin(), 1);
        QCOMPARE(*seen.rbegin(), 26);
    }

    void reseedingWithAnUnchangedClockValueDoesNotRepeatTheSequence()
    {
        MixingRandomSource random(2024);
        random.reseed(43200.25F);
        std::vector<float> first;
        for (int i = 0; i < 8; ++i)
            first.push_back(random.next());
        // Eight values were taken since the first re-seed with this number. A re-seed that
        // depended on the number alone would start the same eight again.
        random.reseed(43200.25F);
        std::vector<float> second;
        for (int i = 0; i < 8; ++i)
            second.push_back(random.next());
        QVERIFY(first != second);
    }

    void aShuffleDrawsThirteenDistinctCards()
    {
        MixingRandomSource random(99);
        FixedClock clock;
        ReadingSession session;
        for (int shuffle = 0; shuffle < 500; ++shuffle) {
            // The session is reused, so from the second round on each shuffle starts from the
            // cards of the one before.
            drawCards(session, random, clock);
            const std::set<int> cards = cardsOf(session);
            QCOMPARE(cards.size(), std::size_t{13});
            QVERIFY(*cards.begin() >= 1 && *cards.rbegin() <= 26);
        }
    }

    void aSlotNeverReceivesACardThatItOrALaterSlotHeldInThePreviousShuffle()
    {
        // The clock stands still, as it does within one shuffle: the draws
        // must still move on.
        MixingRandomSource random(5);
        FixedClock clock;
        ReadingSession session;
        drawCards(session, random, clock);
        for (int shuffle = 0; shuffle < 500; ++shuffle) {
            // A copy is needed because drawCards overwrites the slots.
            const auto previous = session.drawnCards;
            drawCards(session, random, clock);
            for (int s = 1; s <= 13; ++s) {
                const int card = session.drawnCards[static_cast<std::size_t>(s)];
                // The search starts at slot s, not at slot 1. Slot 3 may take a card that slot 1
                // or 2 held before, but none that slots 3 to 13 held.
                QVERIFY2(std::find(previous.begin() + s, previous.end(), card) == previous.end(),
                         qPrintable(QStringLiteral("slot %1 got card %2 again").arg(s).arg(card)));
            }
        }
    }

    void aRejectedCandidateIsFollowedByAFreshReseedAndDraw()
    {
        // 0.0 draws card 1 every time it comes up: the duplicate is rejected
        // and the next value is drawn after a new re-seed.
        std::deque<float> values{0.0F, 0.0F, 0.0F};
        // Each value lies in the middle of its card's share of 0..1, away from rounding at the
        // edges. Card 2 gets 1.5 / 26, which scales back to 1.5 and so draws 2.
        for (int card = 2; card <= 13; ++card)
            values.push_back((static_cast<float>(card) - 0.5F) / 26.0F);
        ScriptedRandomSource random(values);
        FixedClock clock(100.5F);
        ReadingSession session;
        drawCards(session, random, clock);
        QCOMPARE(session.drawnCards[1], 1);
        QCOMPARE(session.drawnCards[2], 2);
        QCOMPARE(session.drawnCards[13], 13);
        // Thirteen accepted cards and two rejected zeros make fifteen draws, with one re-seed for
        // each.
        QCOMPARE(random.reseeds.size(), std::size_t{15});
        QVERIFY(std::all_of(random.reseeds.begin(), random.reseeds.end(), [](float v) { return v == 100.5F; }));
    }

    void housesFollowOnWithoutReseedAndNeverReachThirteen()
    {
        ScriptedRandomSource random({MixingRandomSource::LargestValue});
        ReadingSession session;
        drawHouses(session, random);
        drawOrientations(session, random);
        QVERIFY(random.reseeds.empty());
        for (int k = 1; k <= 12; ++k)
            QCOMPARE(session.reading.randomHouses[static_cast<std::size_t>(k)], 12);
        for (int p = 1; p <= 13; ++p)
            QCOMPARE(session.reading.orientations[static_cast<std::size_t>(p)], 2);

        MixingRandomSource real(3);
        std::set<int> houses;
        std::set<int> orientations;
        for (int i = 0; i < 300; ++i) {
            drawHouses(session, real);
            drawOrientations(session, real);
            // Index 0 is skipped here too. The 300 rounds add 3600 houses, and comparing whole
            // sets below shows both that each value occurs and that no other does.
            houses.insert(session.reading.randomHouses.begin() + 1, session.reading.randomHouses.end());
            orientations.insert(session.reading.orientations.begin() + 1, session.reading.orientations.end());
        }
        QCOMPARE(houses, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
        QCOMPARE(orientations, (std::set<int>{1, 2}));
    }

    void aSeededShuffleGivesTheSameCardsEveryTime()
    {
        // Pins the generator and the draw: a change to either shows here.
        MixingRandomSource random(20261213);
        FixedClock clock(36000.0F);
        ReadingSession session;
        drawCards(session, random, clock);
        // The three draws share one generator, so changing their order would change the pinned
        // houses and orientations.
        drawHouses(session, random);
        drawOrientations(session, random);
        const std::array<int, 14> cards = session.drawnCards;
        QCOMPARE(QList<int>(cards.begin() + 1, cards.end()),
                 (QList<int>{2, 11, 8, 22, 5, 14, 3, 6, 19, 13, 25, 26, 4}));
        QCOMPARE(QList<int>(session.reading.randomHouses.begin() + 1, session.reading.randomHouses.end()),
                 (QList<int>{4, 1, 10, 9, 1, 10, 7, 1, 6, 1, 11, 8}));
        QCOMPARE(QList<int>(session.reading.orientations.begin() + 1, session.reading.orientations.end()),
                 (QList<int>{1, 2, 1, 2, 2, 1, 1, 1, 2, 2, 1, 2, 1}));
    }
};

// Nothing here needs a window, so a plain core application is enough.
QTEST_GUILESS_MAIN(TestDraws)
#include "tst_draws.moc"
