// SPDX-License-Identifier: GPL-3.0-or-later
// Run twice: on a screen of 800 x 600, where every window must fit with its
// buttons in reach, and on a large one, which the journal's windows use.
#include "journalfixture.h"

#include "ui/infowindows.h"
#include "ui/journalwindow.h"
#include "ui/mythwindow.h"
#include "ui/readingentrydialog.h"
#include "ui/readingnotesdialog.h"
#include "ui/spreaddesigner.h"
#include "ui/statisticswindow.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <memory>

using namespace sothmira;
using sothmira::testing::at;
using sothmira::testing::JournalFixture;
using sothmira::testing::makeReading;

class TestWindowSizes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyWindowFitsTheScreenWithItsButtonsInReach_data()
    {
        QTest::addColumn<QString>("window");
        // Whether it grows with the screen.
        QTest::addColumn<bool>("grows");
        QTest::addRow("journal") << QStringLiteral("journal") << true;
        QTest::addRow("statistics") << QStringLiteral("statistics") << true;
        QTest::addRow("notes") << QStringLiteral("notes") << false;
        QTest::addRow("entry") << QStringLiteral("entry") << false;
        QTest::addRow("myth") << QStringLiteral("myth") << false;
        QTest::addRow("information") << QStringLiteral("information") << false;
        QTest::addRow("designer") << QStringLiteral("designer") << false;
    }

    void everyWindowFitsTheScreenWithItsButtonsInReach()
    {
        QFETCH(QString, window);
        QFETCH(bool, grows);
        const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
        const bool small = screen.width() <= 800 && screen.height() <= 600;
        JournalFixture fixture;
        const qint64 id = fixture.keep(makeReading(at(2024, 5, 1), 2, QStringLiteral("A question"), 1));
        MixingRandomSource random(3);
        std::unique_ptr<QWidget> shown;
        if (window == QLatin1String("journal"))
            shown = std::make_unique<JournalWindow>(fixture.journal());
        else if (window == QLatin1String("statistics"))
            shown = std::make_unique<StatisticsWindow>(fixture.journal());
        else if (window == QLatin1String("notes"))
            shown = std::make_unique<ReadingNotesDialog>(fixture.journal(), id, nullptr);
        else if (window == QLatin1String("entry"))
            shown = std::make_unique<ReadingEntryDialog>(random);
        else if (window == QLatin1String("myth"))
            shown = std::make_unique<MythWindow>();
        else if (window == QLatin1String("designer"))
            shown = std::make_unique<SpreadDesigner>(&fixture.journal(), standardJournalDialogs());
        else
            shown = std::make_unique<InfoWindow>(InfoWindowId::Faq);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        const QString size = QStringLiteral("%1 x %2 on %3 x %4")
                                 .arg(shown->width())
                                 .arg(shown->height())
                                 .arg(screen.width())
                                 .arg(screen.height());
        // With a title bar and borders, the window stays on the screen.
        const QSize frame(16, 40);
        QVERIFY2(shown->width() + frame.width() <= screen.width()
                     && shown->height() + frame.height() <= screen.height(),
                 qPrintable(size));
        QVERIFY2(shown->minimumSizeHint().width() <= shown->width(), qPrintable(size));
        QVERIFY2(shown->minimumSizeHint().height() <= shown->height(), qPrintable(size));
        for (const QPushButton *button : shown->findChildren<QPushButton *>()) {
            if (!button->isVisibleTo(shown.get()))
                continue;
            const QRect place(button->mapTo(shown.get(), QPoint(0, 0)), button->size());
            QVERIFY2(shown->rect().contains(place), qPrintable(button->objectName() + u' ' + size));
        }
        // The designer's table in small shows the whole area where positions
        // may stand.
        if (const QWidget *table = shown->findChild<QWidget *>(QStringLiteral("DesignerTable")))
            QVERIFY2(table->height() >= table->sizeHint().height() && table->width() >= table->sizeHint().width(),
                     qPrintable(size));
        if (grows && !small) {
            // A large screen gives the list and the charts room.
            QVERIFY2(shown->width() >= screen.width() * 2 / 3, qPrintable(size));
            QVERIFY2(shown->height() >= screen.height() * 2 / 3, qPrintable(size));
        }
    }
};

QTEST_MAIN(TestWindowSizes)
#include "tst_windowsizes.moc"
