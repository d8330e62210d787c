// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardtextboxes.h"
#include "fakes.h"
#include "journalfixture.h"
#include "mainwindownames.h"
#include "menuclick.h"

#include "core/readaloud.h"
#include "core/wholereading.h"
#include "ui/controls.h"
#include "ui/mainwindow.h"

#include <QPushButton>
#include <QTest>

using namespace sothmira;
using namespace sothmira::testing;

namespace {

bool shown(const QWidget *widget)
{
    return widget->isVisibleTo(widget->window());
}

} // namespace

class TestWholeReadingView : public QObject {
    Q_OBJECT

    std::unique_ptr<MixingRandomSource> m_random;
    std::unique_ptr<FixedClock> m_clock;
    std::unique_ptr<RecordingAgentCharacter> m_agent;
    std::unique_ptr<JournalFixture> m_journal;
    std::unique_ptr<MainWindow> m_form;

    MainWindow &form() { return *m_form; }

    void openWhole()
    {
        click(shuffleButton(form()));
        QVERIFY(shown(wholeReadingButton(form())));
        click(wholeReadingButton(form()));
        QCOMPARE(form().readingState(), ReadingState::WholeReadingOpen);
    }

    // Three of the five readings kept before the next hold Thoth (card 5) and
    // one of them Ra (card 11): readings of three cards, from `first` on.
    std::vector<qint64> keepFiveReadings()
    {
        const int firsts[] = {4, 20, 9, 3, 5};
        int day = 1;
        std::vector<qint64> ids;
        for (const int first : firsts)
            ids.push_back(m_journal->keep(makeReading(at(2026, 12, day++), 5, QString(), first)));
        return ids;
    }

private Q_SLOTS:
    void initTestCase() { installFontSubstitutions(); }

    void init()
    {
        m_random = std::make_unique<MixingRandomSource>(1234);
        m_clock = std::make_unique<FixedClock>();
        m_agent = std::make_unique<RecordingAgentCharacter>();
        m_journal = std::make_unique<JournalFixture>();
        MainWindowServices services{*m_random, *m_clock, *m_agent};
        services.journal = &m_journal->journal();
        m_form = std::make_unique<MainWindow>(services);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

    void cleanup()
    {
        m_form.reset();
        m_journal.reset();
    }

    void theButtonStandsBesideEndReadingOnTheLaidTableOnly()
    {
        QVERIFY(!shown(wholeReadingButton(form())));
        click(shuffleButton(form()));
        QPushButton *button = wholeReadingButton(form());
        QVERIFY(shown(button));
        QCOMPARE(button->text(), QStringLiteral("The Reading as a Whole"));
        const QRect end = endReadingButton(form())->geometry();
        QCOMPARE(button->y(), end.y());
        QVERIFY(!button->geometry().intersects(end));
        click(positionButton(form(), 1));
        QVERIFY(!shown(button));
        click(returnButton(form()));
        QVERIFY(shown(button));
        click(endReadingButton(form()));
        QVERIFY(!shown(button));
    }

    void itOpensInTheCardViewsPlace()
    {
        openWhole();
        QCOMPARE(wholeReadingHeading(form())->text(), QStringLiteral("The Reading as a Whole"));
        QVERIFY(shown(wholeReadingHeading(form())));
        QVERIFY(shown(wholeReadingText(form())));
        const WholeReading expected = composeWholeReading(form().session().reading, {});
        QVERIFY(!expected.isEmpty());
        QCOMPARE(wholeReadingText(form())->text(), expected.text());
        // The card view's look: the heading as a card's title, the text as
        // its interpretation.
        click(returnButton(form()));
        click(positionButton(form(), 1));
        const TextBox *title = requiredControl<TextBox>(form(), names::CardTexts[0]);
        const TextBox *body = requiredControl<TextBox>(form(), names::CardTexts[6]);
        QCOMPARE(wholeReadingHeading(form())->font(), title->font());
        QCOMPARE(wholeReadingText(form())->font(), body->font());
        QCOMPARE(wholeReadingHeading(form())->palette().color(QPalette::Text), title->palette().color(QPalette::Text));
        QCOMPARE(wholeReadingText(form())->palette().color(QPalette::Text), body->palette().color(QPalette::Text));
        click(returnButton(form()));
        click(wholeReadingButton(form()));
        for (QWidget *box : openCardTextBoxes(form()))
            QVERIFY2(!shown(box), qPrintable(box->objectName()));
        for (int p = 1; p <= 13; ++p)
            QVERIFY(!shown(positionButton(form(), p)));
        QVERIFY(!shown(endReadingButton(form())));
        QVERIFY(shown(returnButton(form())));
        QVERIFY(shown(readCardButton(form())));
    }

    void returnToCardSpreadOrAClickOnTheTextGoesBack_data()
    {
        QTest::addColumn<bool>("onTheText");
        QTest::newRow("Return to Card Spread") << false;
        QTest::newRow("a click on the text") << true;
    }
    void returnToCardSpreadOrAClickOnTheTextGoesBack()
    {
        QFETCH(bool, onTheText);
        openWhole();
        m_agent->calls.clear();
        click(onTheText ? static_cast<QWidget *>(wholeReadingText(form())) : returnButton(form()));
        QCOMPARE(form().readingState(), ReadingState::Laid);
        QCOMPARE(m_agent->calls, QStringList{QStringLiteral("Stop")});
        QVERIFY(!shown(wholeReadingText(form())));
        QVERIFY(shown(endReadingButton(form())));
        QVERIFY(shown(wholeReadingButton(form())));
    }

    void isisReadsItAloudWhileItIsOpen()
    {
        QVERIFY(clickMenuItem(form(), {QStringLiteral("Audio_Control"), QStringLiteral("Isis_ON")}));
        openWhole();
        m_agent->calls.clear();
        click(readCardButton(form()));
        QStringList expected{QStringLiteral("Stop")};
        for (const QString &text :
             wholeReadingTexts(QStringLiteral("The Reading as a Whole"), form().session().wholeReading.paragraphs()))
            expected << QStringLiteral("Speak ") + text;
        QCOMPARE(m_agent->calls, expected);
        QVERIFY(expected.size() >= 4);
        QVERIFY(expected[1].endsWith(QStringLiteral("\\The Reading as a Whole")));
    }

    void theCardsComingBackAreThoseOfTheFiveReadingsBefore()
    {
        const std::vector<qint64> before = keepFiveReadings();
        // Thoth and Ra both lie here; only Thoth lay in three of the five.
        Reading reading = makeReading(at(2026, 12, 10), 5, QString(), 11);
        reading.cards[2] = 5;
        QVERIFY(form().layEnteredReading(reading));
        const QStringList keys = form().session().wholeReading.keys();
        QVERIFY2(keys.contains(QStringLiteral("return:Thoth")), qPrintable(keys.join(u' ')));
        QVERIFY2(!keys.contains(QStringLiteral("return:Ra")), qPrintable(keys.join(u' ')));
        const QString said = form().session().wholeReading.text();
        QTRY_VERIFY(!form().isKeepingReadings());
        const std::optional<qint64> id = form().keptReadingId();
        QVERIFY(id.has_value());

        // The journal keeps what was said with the reading.
        QCOMPARE(m_journal->journal().entry(*id)->wholeReading, said);

        // Laid again after more readings were kept, and after one of those
        // in which Thoth lay was deleted, it says what it said.
        click(endReadingButton(form()));
        for (int day = 11; day <= 13; ++day)
            m_journal->keep(makeReading(at(2026, 12, day), 5, QString(), 1));
        QVERIFY(m_journal->journal().remove(before.front()));
        QVERIFY(form().layKeptReading(*id));
        QCOMPARE(form().session().wholeReading.text(), said);
        click(wholeReadingButton(form()));
        QVERIFY(wholeReadingText(form())->text().contains(QStringLiteral("Thoth again:")));
    }
};

QTEST_MAIN(TestWholeReadingView)
#include "tst_wholereadingview.moc"
