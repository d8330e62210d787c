// SPDX-License-Identifier: GPL-3.0-or-later
#include "fakes.h"
#include "menuclick.h"

#include "ui/controls.h"
#include "core/deck.h"
#include "ui/mythwindow.h"
#include "ui/mainwindow.h"
#include "core/positionlabels.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace sothmira;
using sothmira::testing::click;
using sothmira::testing::clickMenuItem;
using sothmira::testing::FixedClock;
using sothmira::testing::RecordingAgentCharacter;

namespace {

// A picture no two cards share and whose top and bottom differ, so a
// mirror shows.
QImage fixturePicture(int seed)
{
    // The hue steps by 37 degrees for each seed, so card 5 gets 185 and card 10 gets 370 - 360 =
    // 10. As 37 and 360 share no factor, cards 1 to 26 and seed 99 all get different hues.
    QImage image(174, 294, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((seed * 37) % 360, 200, 220));
    QPainter painter(&image);
    // The band is 45 rows high for card 5 and 139 for seed 99, so it always ends above the yellow
    // block, which starts at row 200. Dark blue on top and yellow below make an upside-down
    // picture unmistakable.
    painter.fillRect(0, 0, 174, 40 + seed, Qt::darkBlue);
    painter.fillRect(10 + seed, 200, 30, 60, Qt::yellow);
    return image;
}

// What a box of `size` shows for a picture drawn from its top-left corner.
QImage shownIn(const QSize &size, const QImage &picture, bool mirrored)
{
    QImage shown(size, QImage::Format_RGB32);
    // Whatever the picture does not cover stays black. A box 303 rows high leaves 9 black rows
    // under a picture of 294.
    shown.fill(Qt::black);
    QPainter painter(&shown);
    painter.drawImage(0, 0, picture);
    // Painting must be finished before the image is copied or mirrored for the return.
    painter.end();
    // Flips top to bottom, not left to right. The whole box is flipped, so black rows below the
    // picture end up above it.
    return mirrored ? shown.mirrored(false, true) : shown;
}

} // namespace

// The picture files are shared by all tests, while the window and its services are made anew for
// each one. A test that changes a picture file must therefore put it back, and should do so before
// its first comparison.
class TestCardView : public QObject {
    Q_OBJECT

    QTemporaryDir m_data;
    QString m_previousDir;
    std::unique_ptr<MixingRandomSource> m_random;
    std::unique_ptr<FixedClock> m_clock;
    std::unique_ptr<RecordingAgentCharacter> m_agent;
    // Declared after the services it is given references to, so that it is destroyed before them.
    std::unique_ptr<MainWindow> m_form;

    MainWindow &form() { return *m_form; }

    // Seed 99 lies outside the card numbers, so the table picture cannot be mistaken for a card.
    QImage tablePicture() const { return fixturePicture(99).scaled(193, 297); }

    // Lays a Celtic Cross whose position 1 holds `card` lying `orientation`,
    // read in house `house`.
    void layWith(int card, int orientation, int house)
    {
        // Shuffling comes first because it fills the reading; done later, it would overwrite the
        // values set below. Only position 1 is replaced, so the other positions keep what was
        // drawn and may hold the same card.
        click(form().shuffleButton);
        ReadingSession &session = form().session();
        session.reading.cards[1] = card;
        // 1 means upright and 2 means reversed.
        session.reading.orientations[1] = orientation;
        session.reading.randomHouses[1] = house;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The program reads its pictures from its working directory.
        QVERIFY(m_data.isValid());
        // Qt can read GIF but not write it, so PNG data goes under the GIF name and the format has
        // to be told from the content. PNG loses nothing, which lets the tests compare pixels
        // exactly.
        for (int card = 1; card <= 26; ++card)
            QVERIFY(fixturePicture(card).save(m_data.filePath(QStringLiteral("NX%1.GIF").arg(card)), "PNG"));
        QVERIFY(tablePicture().save(m_data.filePath(QStringLiteral("Kemvar.gif")), "PNG"));
        m_previousDir = QDir::currentPath();
        QDir::setCurrent(m_data.path());
    }

    // Also leaves the temporary folder before m_data removes it.
    void cleanupTestCase() { QDir::setCurrent(m_previousDir); }

    void init()
    {
        // The same fixed number for every test, so the draws do not depend on which tests ran
        // before.
        m_random = std::make_unique<MixingRandomSource>(77);
        m_clock = std::make_unique<FixedClock>();
        m_agent = std::make_unique<RecordingAgentCharacter>();
        m_form = std::make_unique<MainWindow>(MainWindowServices{*m_random, *m_clock, *m_agent});
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

    // The window must go before the next init replaces the random source, clock and agent it uses.
    void cleanup() { m_form.reset(); }

    void aPositionOpensItsCard_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("house");
        // The houses, 9 and 3, differ from the position, 1, so a window that took the position
        // number for the house would fail.
        QTest::newRow("upright") << 5 << 1 << 9;
        QTest::newRow("reversed") << 21 << 2 << 3;
    }
    void aPositionOpensItsCard()
    {
        QFETCH(int, card);
        QFETCH(int, orientation);
        QFETCH(int, house);
        layWith(card, orientation, house);
        // Forgets what shuffling made the companion do, so that only calls made by opening the
        // card are counted.
        m_agent->calls.clear();
        click(form().positionButton(1));

        const QImage expected = shownIn(form().cardPicture->size(), fixturePicture(card), orientation == 2);
        QCOMPARE(form().cardPicture->shownImage(), expected);
        const DeckCard *deck = deckCard(card);
        QCOMPARE(form().cardTexts.title->text(), deck->title);
        QCOMPARE(form().cardTexts.firstEpithet->text(), deck->firstEpithet);
        QCOMPARE(form().cardTexts.secondEpithet->text(), deck->secondEpithet);
        QCOMPARE(form().cardTexts.family->text(), deck->relationLine);
        QCOMPARE(form().cardTexts.positiveAttributes->text(), deck->positiveAttributes);
        QCOMPARE(form().cardTexts.reversedAttributes->text(), deck->reversedAttributes);
        QCOMPARE(form().positionBox->text(), QStringLiteral("THE FOLLOWING DESCRIBES THE QUERENT OR SUBJECT:"));
        QCOMPARE(form().session().currentHouse, house);
        QCOMPARE(form().cardTexts.body->text(), *meaningText(card, house, orientation));
        QCOMPARE(form().readingState(), ReadingState::CardOpen);
        // Opening a card does not silence the companion.
        QVERIFY(m_agent->calls.isEmpty());

        // Each click mirrors what the box shows; two restore it.
        click(form().cardPicture);
        QCOMPARE(form().cardPicture->shownImage(), expected.mirrored(false, true));
        // Painting again must not turn the picture once more: the mirroring belongs to the click,
        // not to the drawing.
        form().cardPicture->repaint();
        QCOMPARE(form().cardPicture->shownImage(), expected.mirrored(false, true));
        click(form().cardPicture);
        QCOMPARE(form().cardPicture->shownImage(), expected);

        click(form().returnButton);
        QCOMPARE(form().cardPicture->shownImage(), shownIn(form().cardPicture->size(), tablePicture(), false));
        QVERIFY(form().positionButton(1)->isVisible());
        // Opening the card a second time must start from how it lies in the reading, not from how
        // the box was last turned.
        click(form().positionButton(1));
        QCOMPARE(form().cardPicture->shownImage(), expected);
        QCOMPARE(form().cardTexts.body->text(), *meaningText(card, house, orientation));
    }

    void theHeaderIsTheSameWhicheverWayTheCardLies()
    {
        layWith(12, 1, 4);
        click(form().positionButton(1));
        const QStringList upright{form().cardTexts.title->text(), form().cardTexts.firstEpithet->text(), form().cardTexts.secondEpithet->text(),
                                  form().cardTexts.family->text(), form().cardTexts.positiveAttributes->text(), form().cardTexts.reversedAttributes->text()};
        const QString uprightMeaning = form().cardTexts.body->text();
        click(form().returnButton);
        // Only the orientation changes; card 12 and house 4 stay. Opening the position again must
        // pick up the new value without another shuffle.
        form().session().reading.orientations[1] = 2;
        click(form().positionButton(1));
        const QStringList reversed{form().cardTexts.title->text(), form().cardTexts.firstEpithet->text(), form().cardTexts.secondEpithet->text(),
                                   form().cardTexts.family->text(), form().cardTexts.positiveAttributes->text(), form().cardTexts.reversedAttributes->text()};
        QCOMPARE(reversed, upright);
        QVERIFY(form().cardTexts.body->text() != uprightMeaning);
    }

    void theTablePictureMirrorsTooAndComesBackUnmirrored()
    {
        const QImage table = shownIn(form().cardPicture->size(), tablePicture(), false);
        QCOMPARE(form().cardPicture->shownImage(), table);
        click(form().cardPicture);
        QCOMPARE(form().cardPicture->shownImage(), table.mirrored(false, true));
        // The table picture is still mirrored at this point. Opening a card and leaving it has to
        // bring the table back upright rather than in its last state.
        layWith(3, 1, 1);
        click(form().positionButton(1));
        // A click on this text box leaves the card just as the return button does.
        click(form().cardTexts.positiveAttributes);
        QCOMPARE(form().cardPicture->shownImage(), table);
    }

    void theZodiacOverviewReadsHouseThirteen()
    {
        QVERIFY(clickMenuItem(form(), {QStringLiteral("Card_Spreads"), QStringLiteral("Zodiac_Spread")}));
        click(form().shuffleButton);
        // Position 13 is set by hand because layWith fills only position 1. No random house is set
        // here, since this position is read in house 13 regardless.
        form().session().reading.cards[13] = 26;
        form().session().reading.orientations[13] = 2;
        click(form().positionButton(13));
        QCOMPARE(form().positionBox->text(), QStringLiteral("THE COMPREHENSIVE OVERVIEW OF THIS READING:"));
        QCOMPARE(form().session().currentHouse, 13);
        QCOMPARE(form().cardTexts.body->text(), *meaningText(26, 13, 2));
    }

    void aMissingCardPictureLeavesThePreviousOneTurnedAsTheCardLies()
    {
        // The relative name works because initTestCase changed the working directory. The window
        // already exists, so the test also relies on card pictures being read when a card is
        // opened.
        QVERIFY(QFile::rename(QStringLiteral("NX7.GIF"), QStringLiteral("NX7.moved")));
        layWith(7, 2, 6);
        click(form().positionButton(1));
        // Put back before the comparisons: a failed one returns at once, and later tests would
        // then lack the picture.
        QFile::rename(QStringLiteral("NX7.moved"), QStringLiteral("NX7.GIF"));
        // The table picture stays in the box but is turned, because card 7 lies reversed. The
        // texts still change to those of card 7.
        QCOMPARE(form().cardPicture->shownImage(), shownIn(form().cardPicture->size(), tablePicture(), true));
        QCOMPARE(form().cardTexts.title->text(), deckCard(7)->title);
        QCOMPARE(form().cardTexts.body->text(), *meaningText(7, 6, 2));
    }

    void aDamagedCardPictureIsTreatedAsMissing()
    {
        QFile damaged(QStringLiteral("NX8.GIF"));
        QVERIFY(damaged.open(QIODevice::ReadWrite));
        const QByteArray original = damaged.readAll();
        damaged.resize(0);
        // The length is given because the data holds a zero byte, at which a plain string would
        // end: 6 + 1 + 1 + 7 = 15. The signature says GIF, but no picture can be read from the
        // rest.
        damaged.write("GIF89a\x10\x00garbage", 15);
        damaged.close();
        layWith(8, 1, 2);
        click(form().positionButton(1));
        // Opening for writing only empties the file first, so nothing of the damaged data remains
        // after the original bytes.
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(original);
        damaged.close();
        QCOMPARE(form().cardPicture->shownImage(), shownIn(form().cardPicture->size(), tablePicture(), false));
        QCOMPARE(form().cardTexts.title->text(), deckCard(8)->title);
    }

    void everyMythItemShowsItsCard_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("card");
        // The order is the card number: Osiris is card 1 and Nut is card 26, hence the index card
        // - 1.
        const QStringList items{"Osiris", "Isis", "Horus", "Bastet", "Thoth", "Hathor", "Nephthys", "Ptah",
                                "Anubis", "Seth", "Ra", "Shu", "Hapi", "Geb", "Amon", "Nefertum", "Neith",
                                "Sekhmet", "Nekhebet", "Tefnut", "Seshat", "Khepera", "Inhotep", "Maat", "Min", "Nut"};
        for (int card = 1; card <= 26; ++card)
            QTest::addRow("%s", qPrintable(items[card - 1])) << items[card - 1] << card;
    }
    void everyMythItemShowsItsCard()
    {
        QFETCH(QString, item);
        QFETCH(int, card);
        QVERIFY(clickMenuItem(form(), {QStringLiteral("Card_Deck"), item}));
        MythWindow *window = form().mythWindow();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Sothmira"));
        const DeckCard *deck = deckCard(card);
        QCOMPARE(window->cardTexts.title->text(), deck->title);
        QCOMPARE(window->cardTexts.firstEpithet->text(), deck->firstEpithet);
        QCOMPARE(window->cardTexts.secondEpithet->text(), deck->secondEpithet);
        QCOMPARE(window->cardTexts.family->text(), deck->relationLine);
        QCOMPARE(window->cardTexts.positiveAttributes->text(), deck->positiveAttributes);
        QCOMPARE(window->cardTexts.reversedAttributes->text(), deck->reversedAttributes);
        QCOMPARE(window->cardTexts.body->text(), deck->mythText);
        // Measured by the contents rectangle, which leaves out any frame around the box. Myths are
        // shown upright.
        QCOMPARE(window->cardPicture->shownImage(), shownIn(window->cardPicture->contentsRect().size(), fixturePicture(card), false));
    }

    void aSecondChoiceRefillsTheSameWindowLeavingNothingBehind()
    {
        // Calling showMyth directly skips the menu, so the current card is set by hand.
        form().session().currentCard = 4;
        form().showMyth(4);
        // Turns null if the window is deleted, so a window closed and made anew would fail the
        // comparison below.
        QPointer<MythWindow> first = form().mythWindow();
        QVERIFY(QFile::rename(QStringLiteral("NX9.GIF"), QStringLiteral("NX9.moved")));
        form().showMyth(9);
        QFile::rename(QStringLiteral("NX9.moved"), QStringLiteral("NX9.GIF"));
        QCOMPARE(form().mythWindow(), first.data());
        QCOMPARE(form().findChildren<MythWindow *>().size(), 1);
        // Unlike the card view, which keeps the previous picture when a file is missing, the myth
        // window must empty its box, or card 4 would appear beside the texts of card 9.
        QVERIFY(!first->cardPicture->hasPicture());
        QCOMPARE(first->cardTexts.title->text(), deckCard(9)->title);
        QCOMPARE(first->cardTexts.body->text(), deckCard(9)->mythText);
    }

    void aClickAnywhereClosesTheMythWindow_data()
    {
        QTest::addColumn<QString>("part");
        QStringList parts{QStringLiteral("ED2"), QStringLiteral("Picture5")};
        QStringList texts = CardTexts::boxNames();
        // Sorted so that the rows run in a fixed order, whatever order the names come in.
        texts.sort();
        parts.append(texts);
        for (const QString &part : parts)
            QTest::newRow(qPrintable(part)) << part;
    }
    void aClickAnywhereClosesTheMythWindow()
    {
        QFETCH(QString, part);
        form().showMyth(11);
        QPointer<MythWindow> window = form().mythWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window.data()));
        // ED2 stands for the window itself and is not looked up; the other parts are found among
        // its children by object name.
        QWidget *target = part == QStringLiteral("ED2") ? window.data() : window->findChild<QWidget *>(part);
        QVERIFY(target);
        if (target == window.data())
            QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(3, 3));
        else
            click(target);
        // Deletion may wait for the event loop, so this keeps trying for a while. A null pointer
        // proves that the window is gone and not merely hidden.
        QTRY_VERIFY(window.isNull());
    }

    void mythsLeaveAnOpenCardAsItWas()
    {
        layWith(14, 2, 5);
        click(form().positionButton(1));
        const QImage picture = form().cardPicture->shownImage();
        const QStringList texts{form().positionBox->text(), form().cardTexts.title->text(), form().cardTexts.body->text()};
        QVERIFY(clickMenuItem(form(), {QStringLiteral("Card_Deck"), QStringLiteral("Nut")}));
        // The menu moves the current card to 26 while card 14 is still on view, so currentCard
        // does not tell which card is open.
        QCOMPARE(form().session().currentCard, 26);
        form().mythWindow()->close();
        QCOMPARE(form().cardPicture->shownImage(), picture);
        // The extra parentheses keep the macro from splitting the list at its commas.
        QCOMPARE((QStringList{form().positionBox->text(), form().cardTexts.title->text(), form().cardTexts.body->text()}), texts);
        QVERIFY(form().returnButton->isVisible());
        QCOMPARE(form().readingState(), ReadingState::CardOpen);
    }
};

QTEST_MAIN(TestCardView)
#include "tst_cardview.moc"
