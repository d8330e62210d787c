// SPDX-License-Identifier: GPL-3.0-or-later
#include "journalfixture.h"

#include "core/positionlabels.h"
#include "core/spreads.h"
#include "ui/readingentrydialog.h"
#include "ui/readingpicture.h"
#include "ui/statisticswindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>

#include <set>

using namespace sothmira;
using sothmira::testing::at;
using sothmira::testing::JournalFixture;
using sothmira::testing::makeReading;

namespace {

// Counts the pixels of `image` inside `area` that are not black.
int litPixels(const QImage &image, const QRect &area)
{
    // QRect's bottom() and right() name the last row and column inside the area, so both loops run
    // to and including them. The area must lie within the image. A gray of 40 or less, on the
    // scale of 0 to 255, counts as black.
    int lit = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) > 40)
                ++lit;
        }
    }
    return lit;
}

} // namespace

class TestJournalPictures : public QObject {
    Q_OBJECT

    QString m_previousFolder;

    // Searches all descendants and gives null when none has both this type and this object name.
    // The tests use most results at once, so the names here must match those set in the dialogs.
    template <typename T>
    static T *child(QWidget &parent, const QString &name)
    {
        return parent.findChild<T *>(name);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Remembered before the move, since cleanupTestCase needs it. With the variable unset the
        // fallback is the folder already current.
        m_previousFolder = QDir::currentPath();
        // The card pictures are found by plain name, as the program finds them.
        QVERIFY(QDir::setCurrent(qEnvironmentVariable("SOTHMIRA_DATA_DIR", QDir::currentPath())));
        // Qt Test runs no test function once initTestCase has failed, so a wrong folder gives this
        // one message instead of many failed pictures.
        QVERIFY2(QFile::exists(QStringLiteral("NX1.GIF")), "the data folder holds no card pictures");
    }

    void cleanupTestCase() { QDir::setCurrent(m_previousFolder); }

    // Gives one row per spread in the catalogue, so a spread added there is tested too. The menu
    // text goes through "%s" because addRow takes a format string.
    void entryMakesACompleteReading_data()
    {
        QTest::addColumn<int>("spreadKind");
        for (const Spread &spread : spreadCatalogue())
            QTest::addRow("%s", spread.menuItem.data()) << spread.kind;
    }

    void entryMakesACompleteReading()
    {
        QFETCH(int, spreadKind);
        MixingRandomSource random(7);
        ReadingEntryDialog dialog(random);
        dialog.show();
        dialog.setSpread(spreadKind);
        auto *ok = child<QPushButton>(dialog, QStringLiteral("EntryOk"));
        const int shown = spreadByKind(spreadKind)->positions;
        QVERIFY(!ok->isEnabled());

        // The person picks cards from the far end of the deck, the last one reversed.
        for (int p = 1; p <= shown; ++p) {
            // Checked before each choice: with three positions the button must be off with none,
            // one and two cards chosen, and on only after the loop.
            QVERIFY(!ok->isEnabled());
            auto *card = child<QComboBox>(dialog, QStringLiteral("EntryCard%1").arg(p));
            QVERIFY(card->isVisible());
            // Position 1 gets card DeckSize, position 2 the one before it, so no card repeats.
            // findData looks up the card number, which is not the row of the box.
            card->setCurrentIndex(card->findData(DeckSize + 1 - p));
        }
        // The first position past the spread must be hidden. A spread that fills all positions has
        // no such box to look for.
        if (shown < PositionCount)
            QVERIFY(!child<QComboBox>(dialog, QStringLiteral("EntryCard%1").arg(shown + 1))->isVisible());
        // A check box answers clicks on its box and text only. The centre of a wide one may lie
        // beyond both, so the click goes near the top left corner.
        QTest::mouseClick(child<QCheckBox>(dialog, QStringLiteral("EntryReversed%1").arg(shown)), Qt::LeftButton, {},
                          QPoint(4, 4));
        child<QLineEdit>(dialog, QStringLiteral("EntryQuestion"))->setText(QStringLiteral("<b>Which way?</b>"));
        QVERIFY(ok->isEnabled());
        // The dialog's time has no milliseconds, so it can lie just before the click. Opened at
        // 12:00:05.700 it may say 12:00:05.000, which is still later than 12:00:04.700 here.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));

        const Reading reading = dialog.reading();
        QVERIFY(reading.isComplete());
        QCOMPARE(reading.spreadKind, spreadKind);
        QCOMPARE(reading.origin, ReadingOrigin::EnteredByHand);
        QCOMPARE(reading.question, QStringLiteral("<b>Which way?</b>"));
        QVERIFY(reading.laidAt >= before && reading.laidAt <= QDateTime::currentDateTime());
        QCOMPARE(reading.laidAt.time().msec(), 0);
        // Positions count from 1 in both arrays, so index p is position p and element 0 is left
        // out.
        for (int p = 1; p <= shown; ++p) {
            QCOMPARE(reading.cards[static_cast<std::size_t>(p)], DeckSize + 1 - p);
            QCOMPARE(reading.orientations[static_cast<std::size_t>(p)], p == shown ? Reversed : Upright);
        }
        // The positions the spread does not show must be filled as well. The set drops repeats, so
        // it reaches PositionCount only if every card differs; being sorted, its first and last
        // elements bound all the others.
        std::set<int> cards;
        for (int p = 1; p <= PositionCount; ++p) {
            cards.insert(reading.cards[static_cast<std::size_t>(p)]);
            QVERIFY(reading.orientations[static_cast<std::size_t>(p)] == Upright
                    || reading.orientations[static_cast<std::size_t>(p)] == Reversed);
        }
        QCOMPARE(int(cards.size()), PositionCount);
        QVERIFY(*cards.begin() >= 1 && *cards.rbegin() <= DeckSize);
        for (int slot = 1; slot <= RandomHouseCount; ++slot) {
            const int house = reading.randomHouses[static_cast<std::size_t>(slot)];
            QVERIFY2(house >= 1 && house <= 12, qPrintable(QString::number(house)));
        }

        // Kept and read back, it is the same reading.
        JournalFixture fixture;
        const qint64 id = fixture.keep(reading);
        QCOMPARE(fixture.journal().entry(id)->reading, reading);
    }

    void aCardChosenOnceCannotBeChosenAgain()
    {
        MixingRandomSource random(1);
        ReadingEntryDialog dialog(random);
        dialog.setSpread(5);
        auto *first = child<QComboBox>(dialog, QStringLiteral("EntryCard1"));
        auto *second = child<QComboBox>(dialog, QStringLiteral("EntryCard2"));
        first->setCurrentIndex(first->findData(9));
        // Whether an entry can be chosen is a flag of the model's item, not of the box. A taken
        // card keeps its row, so findData still finds it.
        auto *secondItems = qobject_cast<QStandardItemModel *>(second->model());
        QVERIFY(!secondItems->item(second->findData(9))->isEnabled());
        QVERIFY(secondItems->item(second->findData(8))->isEnabled());
        // The position holding it can still show it.
        auto *firstItems = qobject_cast<QStandardItemModel *>(first->model());
        QVERIFY(firstItems->item(first->findData(9))->isEnabled());

        // A card taken back is free again.
        first->setCurrentIndex(0);
        // Row 0 is the choice of no card, which must release card 9 in the other boxes at once.
        QVERIFY(secondItems->item(second->findData(9))->isEnabled());
    }

    void positionsShowTheirSpreadsLabels()
    {
        MixingRandomSource random(1);
        ReadingEntryDialog dialog(random);
        dialog.show();
        dialog.setSpread(6);
        const auto label = positionLabel(6, 13);
        QVERIFY(label);
        // The length is passed along with the data, so the conversion needs no closing zero.
        const QString text = QString::fromUtf8(label->text.data(), static_cast<qsizetype>(label->text.size()));
        bool found = false;
        // Only visible labels count, which is why the dialog is shown first: isVisible() is false
        // for every child of a window that is not on screen.
        for (QLabel *shown : dialog.findChildren<QLabel *>())
            found = found || (shown->isVisible() && shown->text() == text);
        QVERIFY(found);
    }

    void statisticsOfAnEmptyJournalSayNoReadingsYet()
    {
        JournalFixture fixture;
        StatisticsWindow window(fixture.journal());
        window.show();
        // This also proves that the window is up; without that the two checks below would pass for
        // any widget.
        QVERIFY(child<QLabel>(window, QStringLiteral("StatisticsEmpty"))->isVisible());
        QVERIFY(!window.cardChart()->isVisible());
        QVERIFY(!window.monthChart()->isVisible());
    }

    // Readings laid all upright count their cards, but not towards how
    // often a card lies reversed; the window says so.
    void statisticsCountReversedCardsOnlyWhereTheyCouldBe()
    {
        JournalFixture fixture;
        const QDateTime now = QDateTime::currentDateTime();
        fixture.keep(makeReading(now.addDays(-3), 5, QString(), 1, {1}));
        Reading upright = makeReading(now.addDays(-2), 5, QString(), 1);
        upright.reversalsAllowed = false;
        fixture.keep(upright);
        StatisticsWindow window(fixture.journal());
        window.show();
        const QString allTime = window.cardChart()->summary();
        QVERIFY2(allTime.contains(QStringLiteral("Osiris 2 times, 1 reversed of 1 in readings with reversed cards")),
                 qPrintable(allTime));
        const QString summary = child<QLabel>(window, QStringLiteral("StatisticsSummary"))->text();
        QVERIFY2(summary.contains(QStringLiteral("counted over the 1 that allowed them")), qPrintable(summary));
    }

    void statisticsShowCountsAndReturningCards()
    {
        JournalFixture fixture;
        // The dates hang on today because the period is counted back from it: 20, 10 and 1 days
        // ago fall within 30 days, 200 days ago does not.
        const QDateTime now = QDateTime::currentDateTime();
        // Osiris reversed in all three of the last readings; one reading long ago.
        fixture.keep(makeReading(now.addDays(-200), 4, QString(), 20));
        for (int day : {20, 10, 1})
            fixture.keep(makeReading(now.addDays(-day), 5, QString(), 1, {1}));
        StatisticsWindow window(fixture.journal());
        window.show();
        QVERIFY(!child<QLabel>(window, QStringLiteral("StatisticsEmpty"))->isVisible());

        const QString allTime = window.cardChart()->summary();
        QVERIFY2(allTime.contains(QStringLiteral("Osiris 3 times, 3 reversed")), qPrintable(allTime));
        // The three recent readings hold the same cards, so each of those counts at least three
        // times. "once" can come only from the oldest reading, and its absence further down shows
        // that the period left that reading out.
        QVERIFY2(allTime.contains(QStringLiteral("Nut once")) || allTime.contains(QStringLiteral("once")),
                 qPrintable(allTime));
        QCOMPARE(window.cardChart()->accessibleDescription(), allTime);

        window.setPeriod(StatisticsPeriod::Last30Days);
        const QString lastMonth = window.cardChart()->summary();
        QVERIFY2(lastMonth.contains(QStringLiteral("last 30 days")), qPrintable(lastMonth));
        QVERIFY2(!lastMonth.contains(QStringLiteral("once")), qPrintable(lastMonth));

        const QString returning = child<QLabel>(window, QStringLiteral("ReturningCards"))->text();
        QVERIFY2(returning.contains(QStringLiteral("Osiris")), qPrintable(returning));
        QVERIFY(window.monthChart()->summary().contains(QStringLiteral("reading")));

        // The charts are painted, not left empty.
        const QImage cards = window.cardChart()->grab().toImage();
        QVERIFY(litPixels(cards, cards.rect()) > 500);
    }

    void statisticsCloseOnEscapeAndOnTheirButton_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addRow("Escape") << "escape";
        QTest::addRow("Close") << "click";
        QTest::addRow("Alt+C") << "alt+c";
    }

    void statisticsCloseOnEscapeAndOnTheirButton()
    {
        QFETCH(QString, how);
        JournalFixture fixture;
        fixture.keep(makeReading(at(2024, 5, 1), 2, QString(), 1));
        StatisticsWindow window(fixture.journal());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *close = child<QPushButton>(window, QStringLiteral("StatisticsClose"));
        QVERIFY(close && close->isVisible());
        if (how == QLatin1String("escape")) {
            window.cardChart()->setFocus();
            QTest::keyClick(window.cardChart(), Qt::Key_Escape);
        } else if (how == QLatin1String("alt+c")) {
            // The button's letter, not another control's.
            window.cardChart()->setFocus();
            QTest::keyClick(window.cardChart(), Qt::Key_C, Qt::AltModifier);
        } else {
            QTest::mouseClick(close, Qt::LeftButton);
        }
        QTRY_VERIFY(!window.isVisible());
    }

    void theCardChartMakesRoomForItsWidestCount_data()
    {
        QTest::addColumn<int>("width");
        QTest::addRow("narrowest") << 0;
        QTest::addRow("as it asks") << 480;
        QTest::addRow("wide") << 900;
    }

    void theCardChartMakesRoomForItsWidestCount()
    {
        QFETCH(int, width);
        // Ten thousand readings and more: counts of four and five digits.
        JournalStatistics statistics;
        statistics.readings = 10000;
        for (int card = 1; card <= DeckSize; ++card)
            statistics.allTime[static_cast<std::size_t>(card)] = {2000 + card * 25, 1000 + card * 12};
        statistics.allTime[26] = {2672, 1313};
        statistics.allTime[3] = {12672, 11313};
        statistics.allTime[4] = {7, 0};
        JournalFixture fixture;
        StatisticsWindow window(fixture.journal());
        window.setStatistics(statistics);
        CardChart *chart = window.cardChart();
        chart->resize(std::max(width, chart->minimumWidth()), chart->sizeHint().height());
        for (int card = 1; card <= DeckSize; ++card) {
            const QRect area = chart->countArea(card);
            QVERIFY2(area.width() > 0, qPrintable(QString::number(card)));
            QVERIFY2(
                area.right() < chart->width(),
                qPrintable(QStringLiteral("card %1 ends at %2 of %3").arg(card).arg(area.right()).arg(chart->width())));
        }
        // The longest bar's count ends near the right edge, the shortest's far from it.
        QVERIFY(chart->countArea(3).right() > chart->countArea(4).right());
    }

    void pictureShowsTheSpreadOnTheTable()
    {
        const Reading reading = makeReading(at(2024, 5, 1), 2, QStringLiteral("A question"), 1, {2});
        const QImage picture = readingPicture(reading);
        QCOMPARE(picture.width(), ReadingPictureWidth);
        QVERIFY(picture.height() > 600);
        // The heading is written, and ten cards lie below it.
        QVERIFY(litPixels(picture, QRect(0, 0, picture.width(), 100)) > 300);
        // The area runs from row 150 to the last row. The height checked above keeps it from being
        // empty.
        QVERIFY(litPixels(picture, QRect(0, 150, picture.width(), picture.height() - 150)) > 50000);
    }

    void theTableEndsOnWholeTilesCentred()
    {
        // A plain tile of a size that fits neither way, in a folder of its own.
        QTemporaryDir folder;
        const QSize tile(250, 170);
        QImage plain(tile, QImage::Format_RGB32);
        plain.fill(Qt::white);
        QVERIFY(plain.save(folder.filePath(QStringLiteral("Kemvar.gif")), "PNG"));
        const QString data = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        // Three cards leave the cloth's edges bare.
        const QImage picture = readingPicture(makeReading(at(2024, 5, 1), 5, QString(), 1));
        QVERIFY(QDir::setCurrent(data));

        const int tableTop = 124;
        const int tableBottom = picture.height() - 36;
        const auto lit = [&](int x, int y) { return qGray(picture.pixel(x, y)) > 0; };
        int top = tableTop;
        while (top < tableBottom && !lit(picture.width() / 2, top))
            ++top;
        const int row = top + 2;
        int left = 0;
        while (left < picture.width() && !lit(left, row))
            ++left;
        int right = picture.width() - 1;
        while (right > left && !lit(right, row))
            --right;
        int bottom = tableBottom - 1;
        while (bottom > top && !lit(left + 2, bottom))
            --bottom;
        const QString where =
            QStringLiteral("tiles from (%1, %2) to (%3, %4)").arg(left).arg(top).arg(right).arg(bottom);
        // Whole tiles, with as much room on either side.
        QVERIFY2((right - left + 1) % tile.width() == 0, qPrintable(where));
        QVERIFY2((bottom - top + 1) % tile.height() == 0, qPrintable(where));
        QVERIFY2(std::abs(left - (picture.width() - 1 - right)) <= 1, qPrintable(where));
        QVERIFY2(std::abs((top - tableTop) - (tableBottom - 1 - bottom)) <= 1, qPrintable(where));
    }

    void reversedCardIsTurnedUpsideDown()
    {
        Reading upright = makeReading(at(2024, 5, 1), 4, QString(), 3);
        Reading reversed = upright;
        // The two readings now differ in the orientation of position 1 alone, so every differing
        // pixel comes from that card or its text.
        reversed.orientations[1] = Reversed;
        const QImage first = readingPicture(upright);
        const QImage second = readingPicture(reversed);
        // The card is the first run of rows that differ; its name below differs
        // too, after the rows of its ordinal, which are alike.
        auto rowDiffers = [&](int y) {
            for (int x = 0; x < first.width(); ++x) {
                if (first.pixel(x, y) != second.pixel(x, y))
                    return true;
            }
            return false;
        };
        // Rows above 124 are passed over, so the search starts below them.
        int top = 124;
        while (top < first.height() && !rowDiffers(top))
            ++top;
        int bottom = top;
        // Eight like rows in a row end the card; a shorter gap does not. If row 200 differs, 201
        // to 207 are alike and 208 differs, bottom moves to 208 and the count starts again.
        for (int alike = 0, y = top + 1; y < first.height() && alike < 8; ++y) {
            if (rowDiffers(y)) {
                bottom = y;
                alike = 0;
            } else {
                ++alike;
            }
        }
        // Starts as a null rectangle, which united() ignores, and grows to the smallest one
        // holding every differing pixel between top and bottom.
        QRect area;
        for (int y = top; y <= bottom; ++y) {
            for (int x = 0; x < first.width(); ++x) {
                if (first.pixel(x, y) != second.pixel(x, y))
                    area = area.united(QRect(x, y, 1, 1));
            }
        }
        QVERIFY(area.height() > 100);
        QVERIFY(!area.isEmpty());
        // The card's top of the upright picture is the bottom of the reversed one.
        const QImage a = first.copy(area);
        // Mirroring both ways is a half turn, so the two copies can be compared pixel by pixel.
        const QImage b = second.copy(area).mirrored(true, true);
        int alike = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                alike += qAbs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) < 24 ? 1 : 0;
        // Small differences in drawing are allowed for: an area of 200 by 300 has 60000 pixels,
        // and more than 54000 must agree to within 24 gray levels.
        QVERIFY2(alike > a.width() * a.height() * 9 / 10, qPrintable(QString::number(alike)));
    }

    void missingPicturesLeaveFramesWithNames()
    {
        QTemporaryDir empty;
        const QString data = QDir::currentPath();
        QVERIFY(QDir::setCurrent(empty.path()));
        const QImage picture = readingPicture(makeReading(at(2024, 5, 1), 5, QString(), 1));
        // Restored before the picture is checked, because a failed check leaves the function at
        // once and the tests after it would look for their pictures in the empty folder.
        QVERIFY(QDir::setCurrent(data));
        QCOMPARE(picture.width(), ReadingPictureWidth);
        QVERIFY(litPixels(picture, QRect(0, 150, picture.width(), picture.height() - 150)) > 1000);
    }
};

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it.
QTEST_MAIN(TestJournalPictures)
#include "tst_journalpictures.moc"
