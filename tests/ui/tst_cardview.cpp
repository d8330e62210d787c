// SPDX-License-Identifier: GPL-3.0-or-later
#include "fakes.h"
#include "mainwindownames.h"
#include "menuclick.h"

#include "core/deck.h"
#include "core/positionlabels.h"
#include "ui/controls.h"
#include "ui/mainwindow.h"
#include "ui/mythwindow.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace sothmira;
using namespace sothmira::testing;

namespace {

// A picture no two cards share and whose top and bottom differ, so a
// mirror shows.
QImage fixturePicture(int seed)
{
    QImage image(174, 294, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((seed * 37) % 360, 200, 220));
    QPainter painter(&image);
    painter.fillRect(0, 0, 174, 40 + seed, Qt::darkBlue);
    painter.fillRect(10 + seed, 200, 30, 60, Qt::yellow);
    return image;
}

// What a box of `size` shows for a picture drawn from its top-left corner.
QImage shownIn(const QSize &size, const QImage &picture, bool mirrored)
{
    QImage shown(size, QImage::Format_RGB32);
    shown.fill(Qt::black);
    QPainter painter(&shown);
    painter.drawImage(0, 0, picture);
    painter.end();
    return mirrored ? shown.mirrored(false, true) : shown;
}

} // namespace

class TestCardView : public QObject {
    Q_OBJECT

    QTemporaryDir m_data;
    QString m_previousDir;
    std::unique_ptr<MixingRandomSource> m_random;
    std::unique_ptr<FixedClock> m_clock;
    std::unique_ptr<RecordingAgentCharacter> m_agent;
    std::unique_ptr<MainWindow> m_form;

    MainWindow &form() { return *m_form; }

    QImage tablePicture() const { return fixturePicture(99).scaled(193, 297); }

    // Lays a Celtic Cross whose position 1 holds `card` lying `orientation`,
    // read in house `house`.
    void layWith(int card, int orientation, int house)
    {
        click(shuffleButton(form()));
        ReadingSession &session = form().session();
        session.reading.cards[1] = card;
        session.reading.orientations[1] = orientation;
        session.reading.randomHouses[1] = house;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The program reads its pictures from its working directory.
        QVERIFY(m_data.isValid());
        for (int card = 1; card <= 26; ++card)
            QVERIFY(fixturePicture(card).save(m_data.filePath(QStringLiteral("NX%1.GIF").arg(card)), "PNG"));
        QVERIFY(tablePicture().save(m_data.filePath(QStringLiteral("Kemvar.gif")), "PNG"));
        m_previousDir = QDir::currentPath();
        QDir::setCurrent(m_data.path());
    }

    void cleanupTestCase() { QDir::setCurrent(m_previousDir); }

    void init()
    {
        m_random = std::make_unique<MixingRandomSource>(77);
        m_clock = std::make_unique<FixedClock>();
        m_agent = std::make_unique<RecordingAgentCharacter>();
        m_form = std::make_unique<MainWindow>(MainWindowServices{*m_random, *m_clock, *m_agent});
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

    void cleanup() { m_form.reset(); }

    void aPositionOpensItsCard_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("house");
        QTest::newRow("upright") << 5 << 1 << 9;
        QTest::newRow("reversed") << 21 << 2 << 3;
    }
    void aPositionOpensItsCard()
    {
        QFETCH(int, card);
        QFETCH(int, orientation);
        QFETCH(int, house);
        layWith(card, orientation, house);
        m_agent->calls.clear();
        click(positionButton(form(), 1));

        const QImage expected = shownIn(cardPicture(form())->size(), fixturePicture(card), orientation == 2);
        QCOMPARE(cardPicture(form())->shownImage(), expected);
        const DeckCard *deck = deckCard(card);
        QCOMPARE(cardTexts(form()).title->text(), deck->title);
        QCOMPARE(cardTexts(form()).firstEpithet->text(), deck->firstEpithet);
        QCOMPARE(cardTexts(form()).secondEpithet->text(), deck->secondEpithet);
        QCOMPARE(cardTexts(form()).family->text(), deck->relationLine);
        QCOMPARE(cardTexts(form()).positiveAttributes->text(), deck->positiveAttributes);
        QCOMPARE(cardTexts(form()).reversedAttributes->text(), deck->reversedAttributes);
        QCOMPARE(positionBox(form())->text(), QStringLiteral("THE FOLLOWING DESCRIBES THE QUERENT OR SUBJECT:"));
        QCOMPARE(form().openCard()->house, house);
        QCOMPARE(cardTexts(form()).body->text(), *meaningText(card, house, orientation));
        QCOMPARE(form().readingState(), ReadingState::CardOpen);
        // Opening a card does not silence the companion.
        QVERIFY(m_agent->calls.isEmpty());

        // Each click mirrors what the box shows; two restore it.
        click(cardPicture(form()));
        QCOMPARE(cardPicture(form())->shownImage(), expected.mirrored(false, true));
        cardPicture(form())->repaint();
        QCOMPARE(cardPicture(form())->shownImage(), expected.mirrored(false, true));
        click(cardPicture(form()));
        QCOMPARE(cardPicture(form())->shownImage(), expected);

        click(returnButton(form()));
        QCOMPARE(cardPicture(form())->shownImage(), shownIn(cardPicture(form())->size(), tablePicture(), false));
        QVERIFY(positionButton(form(), 1)->isVisible());
        click(positionButton(form(), 1));
        QCOMPARE(cardPicture(form())->shownImage(), expected);
        QCOMPARE(cardTexts(form()).body->text(), *meaningText(card, house, orientation));
    }

    void theHeaderIsTheSameWhicheverWayTheCardLies()
    {
        layWith(12, 1, 4);
        click(positionButton(form(), 1));
        const CardTexts shownCard = cardTexts(form());
        const QStringList upright{
            shownCard.title->text(),  shownCard.firstEpithet->text(),       shownCard.secondEpithet->text(),
            shownCard.family->text(), shownCard.positiveAttributes->text(), shownCard.reversedAttributes->text()};
        const QString uprightMeaning = shownCard.body->text();
        click(returnButton(form()));
        form().session().reading.orientations[1] = 2;
        click(positionButton(form(), 1));
        const QStringList reversed{
            shownCard.title->text(),  shownCard.firstEpithet->text(),       shownCard.secondEpithet->text(),
            shownCard.family->text(), shownCard.positiveAttributes->text(), shownCard.reversedAttributes->text()};
        QCOMPARE(reversed, upright);
        QVERIFY(cardTexts(form()).body->text() != uprightMeaning);
    }

    void theTablePictureMirrorsTooAndComesBackUnmirrored()
    {
        const QImage table = shownIn(cardPicture(form())->size(), tablePicture(), false);
        QCOMPARE(cardPicture(form())->shownImage(), table);
        click(cardPicture(form()));
        QCOMPARE(cardPicture(form())->shownImage(), table.mirrored(false, true));
        layWith(3, 1, 1);
        click(positionButton(form(), 1));
        click(cardTexts(form()).positiveAttributes);
        QCOMPARE(cardPicture(form())->shownImage(), table);
    }

    void theZodiacOverviewReadsHouseThirteen()
    {
        QVERIFY(clickMenuItem(form(), {QStringLiteral("Card_Spreads"), QStringLiteral("Zodiac_Spread")}));
        click(shuffleButton(form()));
        form().session().reading.cards[13] = 26;
        form().session().reading.orientations[13] = 2;
        click(positionButton(form(), 13));
        QCOMPARE(positionBox(form())->text(), QStringLiteral("THE COMPREHENSIVE OVERVIEW OF THIS READING:"));
        QCOMPARE(form().openCard()->house, 13);
        QCOMPARE(cardTexts(form()).body->text(), *meaningText(26, 13, 2));
    }

    void aMissingCardPictureLeavesThePreviousOneTurnedAsTheCardLies()
    {
        QVERIFY(QFile::rename(QStringLiteral("NX7.GIF"), QStringLiteral("NX7.moved")));
        layWith(7, 2, 6);
        click(positionButton(form(), 1));
        QFile::rename(QStringLiteral("NX7.moved"), QStringLiteral("NX7.GIF"));
        QCOMPARE(cardPicture(form())->shownImage(), shownIn(cardPicture(form())->size(), tablePicture(), true));
        QCOMPARE(cardTexts(form()).title->text(), deckCard(7)->title);
        QCOMPARE(cardTexts(form()).body->text(), *meaningText(7, 6, 2));
    }

    void aDamagedCardPictureIsTreatedAsMissing()
    {
        QFile damaged(QStringLiteral("NX8.GIF"));
        QVERIFY(damaged.open(QIODevice::ReadWrite));
        const QByteArray original = damaged.readAll();
        damaged.resize(0);
        damaged.write("GIF89a\x10\x00garbage", 15);
        damaged.close();
        layWith(8, 1, 2);
        click(positionButton(form(), 1));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(original);
        damaged.close();
        QCOMPARE(cardPicture(form())->shownImage(), shownIn(cardPicture(form())->size(), tablePicture(), false));
        QCOMPARE(cardTexts(form()).title->text(), deckCard(8)->title);
    }

    void everyMythItemShowsItsCard_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("card");
        const QStringList items{"Osiris",  "Isis",     "Horus", "Bastet",  "Thoth",    "Hathor", "Nephthys",
                                "Ptah",    "Anubis",   "Seth",  "Ra",      "Shu",      "Hapi",   "Geb",
                                "Amon",    "Nefertum", "Neith", "Sekhmet", "Nekhebet", "Tefnut", "Seshat",
                                "Khepera", "Inhotep",  "Maat",  "Min",     "Nut"};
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
        QCOMPARE(cardTexts(*window).title->text(), deck->title);
        QCOMPARE(cardTexts(*window).firstEpithet->text(), deck->firstEpithet);
        QCOMPARE(cardTexts(*window).secondEpithet->text(), deck->secondEpithet);
        QCOMPARE(cardTexts(*window).family->text(), deck->relationLine);
        QCOMPARE(cardTexts(*window).positiveAttributes->text(), deck->positiveAttributes);
        QCOMPARE(cardTexts(*window).reversedAttributes->text(), deck->reversedAttributes);
        QCOMPARE(cardTexts(*window).body->text(), deck->mythText);
        QCOMPARE(cardPicture(*window)->shownImage(),
                 shownIn(cardPicture(*window)->contentsRect().size(), fixturePicture(card), false));
    }

    void aSecondChoiceRefillsTheSameWindowLeavingNothingBehind()
    {
        form().showMyth(4);
        QPointer<MythWindow> first = form().mythWindow();
        QVERIFY(QFile::rename(QStringLiteral("NX9.GIF"), QStringLiteral("NX9.moved")));
        form().showMyth(9);
        QFile::rename(QStringLiteral("NX9.moved"), QStringLiteral("NX9.GIF"));
        QCOMPARE(form().mythWindow(), first.data());
        QCOMPARE(form().findChildren<MythWindow *>().size(), 1);
        QVERIFY(!cardPicture(*first)->hasPicture());
        QCOMPARE(cardTexts(*first).title->text(), deckCard(9)->title);
        QCOMPARE(cardTexts(*first).body->text(), deckCard(9)->mythText);
    }

    void aClickAnywhereClosesTheMythWindow_data()
    {
        QTest::addColumn<QString>("part");
        QStringList parts{QStringLiteral("ED2"), QStringLiteral("Picture5")};
        QStringList texts = CardTexts::boxNames();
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
        QWidget *target = part == QStringLiteral("ED2") ? window.data() : window->findChild<QWidget *>(part);
        QVERIFY(target);
        if (target == window.data())
            QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(3, 3));
        else
            click(target);
        QTRY_VERIFY(window.isNull());
    }

    void isisReadsTheOpenCardAfterAMyth()
    {
        QVERIFY(clickMenuItem(form(), {QStringLiteral("Audio_Control"), QStringLiteral("Isis_ON")}));
        layWith(14, Reversed, 5);
        click(positionButton(form(), 1));
        QVERIFY(clickMenuItem(form(), {QStringLiteral("Card_Deck"), QStringLiteral("Nut")}));
        form().mythWindow()->close();
        m_agent->calls.clear();
        click(readCardButton(form()));
        const DeckCard *open = deckCard(14);
        QCOMPARE(m_agent->calls.value(2), QStringLiteral("Speak \\Chr=\"Whisper\"\\Card number") + open->title);
        QCOMPARE(m_agent->calls.value(6),
                 QStringLiteral("Speak \\Chr=\"Whisper\"\\This card has the") + open->reversedAttributes);
        QCOMPARE(m_agent->calls.value(8), QStringLiteral("Speak \\Chr=\"Whisper\"\\In this position the card means")
                                              + *meaningText(14, 5, Reversed));
    }

    void mythsLeaveAnOpenCardAsItWas()
    {
        layWith(14, 2, 5);
        click(positionButton(form(), 1));
        const QImage picture = cardPicture(form())->shownImage();
        const CardTexts shownCard = cardTexts(form());
        const QStringList texts{positionBox(form())->text(), shownCard.title->text(), shownCard.body->text()};
        QVERIFY(clickMenuItem(form(), {QStringLiteral("Card_Deck"), QStringLiteral("Nut")}));
        QCOMPARE(form().openCard(), (OpenCard{1, 14, Reversed, 5}));
        form().mythWindow()->close();
        QCOMPARE(cardPicture(form())->shownImage(), picture);
        QCOMPARE(
            (QStringList{positionBox(form())->text(), cardTexts(form()).title->text(), cardTexts(form()).body->text()}),
            texts);
        QVERIFY(returnButton(form())->isVisible());
        QCOMPARE(form().readingState(), ReadingState::CardOpen);
    }
};

QTEST_MAIN(TestCardView)
#include "tst_cardview.moc"
