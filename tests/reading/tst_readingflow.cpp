// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/readingflow.h"

#include <QTest>

#include <vector>

using namespace sothmira;

// Lets the two enums serve as column types for addColumn and QFETCH. The macro must stand outside
// any namespace, hence the full names here above the unnamed one.
Q_DECLARE_METATYPE(sothmira::ReadingState)
Q_DECLARE_METATYPE(sothmira::ReadingMove)

namespace {

// A flow brought to `state` the way a person gets there.
ReadingFlow flowIn(ReadingState state)
{
    ReadingFlow flow;
    if (state != ReadingState::Preparing)
        flow.make(ReadingMove::ShuffleAndLay);
    if (state == ReadingState::CardOpen)
        flow.make(ReadingMove::OpenPosition);
    if (state == ReadingState::WholeReadingOpen)
        flow.make(ReadingMove::OpenWholeReading);
    return flow;
}

const std::vector<ReadingMove> AllMoves{ReadingMove::ShuffleAndLay, ReadingMove::LayKeptReading,
                                        ReadingMove::OpenPosition,  ReadingMove::ReturnToSpread,
                                        ReadingMove::EndReading,    ReadingMove::OpenWholeReading};

// Whether the state shows the control that makes `move`.
bool showsControlFor(const ReadingControls &shows, ReadingMove move)
{
    switch (move) {
    case ReadingMove::ShuffleAndLay:
    // A kept reading takes the table only while it is free; the window ends
    // the reading on it first.
    case ReadingMove::LayKeptReading:
        return shows.preparation;
    case ReadingMove::OpenPosition:
        return shows.positions;
    case ReadingMove::ReturnToSpread:
        return shows.returnToSpread;
    case ReadingMove::EndReading:
        return shows.endReading;
    case ReadingMove::OpenWholeReading:
        return shows.openWholeReading;
    }
    return false;
}

} // namespace

class TestReadingFlow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aNewReadingIsBeingPrepared() { QCOMPARE(ReadingFlow().state(), ReadingState::Preparing); }

    void eachMoveLeadsWhereItShouldOrIsRefused_data()
    {
        QTest::addColumn<ReadingState>("from");
        QTest::addColumn<ReadingMove>("move");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<ReadingState>("to");
        using S = ReadingState;
        using M = ReadingMove;
        QTest::addRow("preparing: shuffle and lay") << S::Preparing << M::ShuffleAndLay << true << S::Laid;
        QTest::addRow("preparing: lay a kept reading") << S::Preparing << M::LayKeptReading << true << S::Laid;
        QTest::addRow("preparing: open a position") << S::Preparing << M::OpenPosition << false << S::Preparing;
        QTest::addRow("preparing: return") << S::Preparing << M::ReturnToSpread << false << S::Preparing;
        QTest::addRow("preparing: end") << S::Preparing << M::EndReading << false << S::Preparing;
        QTest::addRow("laid: shuffle again") << S::Laid << M::ShuffleAndLay << false << S::Laid;
        QTest::addRow("laid: lay a kept reading") << S::Laid << M::LayKeptReading << false << S::Laid;
        QTest::addRow("laid: open a position") << S::Laid << M::OpenPosition << true << S::CardOpen;
        QTest::addRow("laid: return") << S::Laid << M::ReturnToSpread << false << S::Laid;
        QTest::addRow("laid: end") << S::Laid << M::EndReading << true << S::Preparing;
        QTest::addRow("card open: shuffle") << S::CardOpen << M::ShuffleAndLay << false << S::CardOpen;
        QTest::addRow("card open: lay a kept reading") << S::CardOpen << M::LayKeptReading << false << S::CardOpen;
        QTest::addRow("card open: open another") << S::CardOpen << M::OpenPosition << false << S::CardOpen;
        QTest::addRow("card open: return") << S::CardOpen << M::ReturnToSpread << true << S::Laid;
        QTest::addRow("card open: end") << S::CardOpen << M::EndReading << false << S::CardOpen;
        QTest::addRow("preparing: the reading as a whole")
            << S::Preparing << M::OpenWholeReading << false << S::Preparing;
        QTest::addRow("laid: the reading as a whole") << S::Laid << M::OpenWholeReading << true << S::WholeReadingOpen;
        QTest::addRow("card open: the reading as a whole")
            << S::CardOpen << M::OpenWholeReading << false << S::CardOpen;
        QTest::addRow("whole reading: return") << S::WholeReadingOpen << M::ReturnToSpread << true << S::Laid;
        QTest::addRow("whole reading: end") << S::WholeReadingOpen << M::EndReading << false << S::WholeReadingOpen;
        QTest::addRow("whole reading: open a position")
            << S::WholeReadingOpen << M::OpenPosition << false << S::WholeReadingOpen;
        QTest::addRow("whole reading: again")
            << S::WholeReadingOpen << M::OpenWholeReading << false << S::WholeReadingOpen;
    }

    void eachMoveLeadsWhereItShouldOrIsRefused()
    {
        QFETCH(ReadingState, from);
        QFETCH(ReadingMove, move);
        QFETCH(bool, taken);
        QFETCH(ReadingState, to);
        ReadingFlow flow = flowIn(from);
        // Confirms that flowIn() arrived, since it does not look at the results of its own moves.
        QCOMPARE(flow.state(), from);
        // Asked before the move is made, because make() may change the state the answer depends
        // on. Both must give the same answer.
        QCOMPARE(flow.allows(move), taken);
        QCOMPARE(flow.make(move), taken);
        QCOMPARE(flow.state(), to);
    }

    // A person can make exactly the moves whose controls are in sight, so
    // the table of moves and the table of controls must agree.
    void eachStateShowsTheControlsOfTheMovesItAllows_data()
    {
        QTest::addColumn<ReadingState>("state");
        QTest::addRow("preparing") << ReadingState::Preparing;
        QTest::addRow("laid") << ReadingState::Laid;
        QTest::addRow("card open") << ReadingState::CardOpen;
        QTest::addRow("the reading as a whole open") << ReadingState::WholeReadingOpen;
    }

    void eachStateShowsTheControlsOfTheMovesItAllows()
    {
        QFETCH(ReadingState, state);
        const ReadingFlow flow = flowIn(state);
        for (const ReadingMove move : AllMoves)
            QCOMPARE(showsControlFor(flow.controls(), move), flow.allows(move));
        const ReadingControls &shows = flow.controls();
        // One of the two reading buttons stands on the panel at any time.
        QVERIFY(shows.readQuestion != shows.readCard);
        QCOMPARE(shows.cardTexts, state == ReadingState::CardOpen);
        QCOMPARE(shows.choosingSpread, state == ReadingState::Preparing);
        QCOMPARE(shows.wholeReading, state == ReadingState::WholeReadingOpen);
    }
};

QTEST_GUILESS_MAIN(TestReadingFlow)
#include "tst_readingflow.moc"
