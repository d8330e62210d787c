// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindownames.h"

#include "core/readingflow.h"
#include "core/spreads.h"
#include "ui/look.h"
#include "ui/readingtable.h"

#include <QSignalSpy>
#include <QTest>

using namespace sothmira;
using namespace sothmira::testing;

// The table on its own, as the window drives it: each control asks for its
// move through the table's signals, and only a person's click asks.
class TestReadingTable : public QObject {
    Q_OBJECT

    std::unique_ptr<ReadingTable> m_table;

    ReadingTable &table() { return *m_table; }

    void show(ReadingState state, int spreadKind = 2)
    {
        table().showState(ReadingFlow::controlsIn(state), spreadByKind(spreadKind), false);
    }

private Q_SLOTS:
    void initTestCase() { installFontSubstitutions(); }

    void init()
    {
        m_table = std::make_unique<ReadingTable>();
        m_table->resize(794, 555);
        m_table->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_table.get()));
    }

    void cleanup() { m_table.reset(); }

    void eachPositionButtonAsksForItsOwnPosition()
    {
        // The spread with the most positions shows every button.
        const Spread *widest = nullptr;
        for (const Spread &spread : spreadCatalogue())
            if (!widest || spread.positions > widest->positions)
                widest = &spread;
        show(ReadingState::Laid, widest->kind);
        QSignalSpy chosen(&table(), &ReadingTable::positionChosen);
        for (int p = widest->positions; p >= 1; --p) {
            QTest::mouseClick(positionButton(table(), p), Qt::LeftButton);
            QCOMPARE(chosen.size(), 1);
            QCOMPARE(chosen.takeFirst().at(0).toInt(), p);
        }
    }

    void theOtherControlsAskForTheirMoves()
    {
        QSignalSpy shuffle(&table(), &ReadingTable::shuffleRequested);
        QSignalSpy end(&table(), &ReadingTable::endRequested);
        QSignalSpy back(&table(), &ReadingTable::returnRequested);
        QSignalSpy panel(&table(), &ReadingTable::panelClicked);
        show(ReadingState::Preparing);
        QTest::mouseClick(shuffleButton(table()), Qt::LeftButton);
        show(ReadingState::Laid);
        QTest::mouseClick(endReadingButton(table()), Qt::LeftButton);
        show(ReadingState::CardOpen);
        QTest::mouseClick(returnButton(table()), Qt::LeftButton);
        QTest::mouseClick(readingPanel(table()), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(shuffle.size(), 1);
        QCOMPARE(end.size(), 1);
        QCOMPARE(back.size(), 1);
        QCOMPARE(panel.size(), 1);
    }

    void aSpreadShownAsChosenAsksForNothingAndOneSelectedByHandDoes()
    {
        QSignalSpy chosen(&table(), &ReadingTable::spreadOptionChosen);
        table().showChosenSpread(6);
        QVERIFY(spreadOption(table(), 6)->isChecked());
        QVERIFY(!spreadOption(table(), 2)->isChecked());
        // A spread of the person's own has no option: none stays marked.
        table().showChosenSpread(0);
        for (int kind = 1; kind <= SpreadCount; ++kind)
            QVERIFY(!spreadOption(table(), kind)->isChecked());
        QCOMPARE(chosen.size(), 0);
        spreadOption(table(), 8)->click();
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.takeFirst().at(0).toInt(), 8);
    }

    void theQuestionIsReadAndEmptiedThroughTheTable()
    {
        questionBox(table())->setText(QStringLiteral("Where next?"));
        QCOMPARE(table().question(), QStringLiteral("Where next?"));
        table().clearQuestion();
        QVERIFY(questionBox(table())->text().isEmpty());
    }
};

QTEST_MAIN(TestReadingTable)
#include "tst_readingtable.moc"
