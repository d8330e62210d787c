// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menus and speech panel with the real music wrapper,
// pointer themes and information windows behind them.
#include "fakes.h"
#include "mainwindownames.h"
#include "menuclick.h"
#include "recordingservice.h"

#include "app/application.h"
#include "core/readaloud.h"
#include "media/mciprofile.h"
#include "media/mediacommands.h"
#include "ui/controls.h"
#include "ui/cursorfile.h"
#include "ui/infowindows.h"
#include "ui/mainwindow.h"
#include "ui/pointerthemes.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

using namespace sothmira;
using namespace sothmira::testing;

namespace {

// Names that sit one level deeper, under Music_Selections. The state table test looks an action up
// here to decide which menu path to click.
const QStringList TrackItems{"Oasis", "Rameses", "Sands_of_Time", "ShootingStar"};

// Whether the pointer on show is one of the pictures of a pointer file.
bool pointerComesFrom(const QString &file)
{
    // Qt gives null here while no override pointer is set, and the cursor stays Qt's own, so it is
    // only read.
    const QCursor *cursor = QGuiApplication::overrideCursor();
    const auto theme = loadCursorFile(file);
    // No pointer on show, or a file that does not load, counts as no match instead of crashing the
    // test.
    if (!cursor || !theme)
        return false;
    // QImage's comparison takes the pixel format into account, so both sides are converted to the
    // same one first.
    const QImage shown = cursor->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // An animated pointer may be at any of its frames when the test looks, and the size on show is
    // not known here, so one match among all frames and sizes is enough.
    for (const CursorFrame &frame : theme->frames) {
        for (const CursorImage &size : frame.sizes) {
            if (size.image.convertToFormat(QImage::Format_ARGB32_Premultiplied) == shown)
                return true;
        }
    }
    return false;
}

} // namespace

class TestMenus : public QObject {
    Q_OBJECT

    QTemporaryDir m_config;
    // Rebuilt for each test, though the temporary directory it is given is one and the same for
    // the whole run.
    std::unique_ptr<MciProfile> m_profile;
    std::unique_ptr<RecordingMediaService> m_service;
    // Built from the service and the profile, so it is declared below both and released before
    // either is replaced.
    std::unique_ptr<MediaCommands> m_media;
    std::unique_ptr<PointerThemes> m_cursors;
    std::unique_ptr<InfoWindows> m_info;
    std::unique_ptr<MixingRandomSource> m_random;
    std::unique_ptr<FixedClock> m_clock;
    std::unique_ptr<RecordingAgentCharacter> m_agent;
    std::unique_ptr<MainWindow> m_form;

    MainWindow &form() { return *m_form; }
    // Dereferences the random source, clock and character, so init() must have made them before
    // this is called. The quit test hands the same bundle to an Application, which is why that
    // application's commands land in the same m_service.
    MainWindowServices services()
    {
        // Filled by position, so the order has to match the members of MainWindowServices; the
        // fourth one is left at its default.
        return {*m_random, *m_clock, *m_agent, {}, m_media.get(), m_cursors.get(), m_info.get()};
    }

    // Gives the checked items in the order of the list below, not in the order of clicking.
    // Expected lists must therefore name the track first, then music, then speech, as in
    // "Rameses", "Music_ON", "Isis_OFF".
    QStringList marks() const
    {
        QStringList checked;
        for (const char *name :
             {"Oasis", "Rameses", "Sands_of_Time", "ShootingStar", "Music_ON", "Music_OFF", "Isis_ON", "Isis_OFF"}) {
            if (menuItem(*m_form, QString::fromLatin1(name))->isChecked())
                checked << QString::fromLatin1(name);
        }
        return checked;
    }

    // QVERIFY returns from the function it stands in, so a missed item marks the test as failed
    // but the calling test still runs its next line.
    void choose(const QStringList &path) { QVERIFY(clickMenuItem(form(), path)); }
    void chooseTrack(const QString &item) { choose({"Audio_Control", "Music_Selections", item}); }

    // The speech switch shows in two places, the menu pair and the option pair. Both must agree
    // with each other and with the four buttons, whichever of them was clicked.
    void verifySpeech(bool on)
    {
        QCOMPARE(menuItem(form(), "Isis_ON")->isChecked(), on);
        QCOMPARE(menuItem(form(), "Isis_OFF")->isChecked(), !on);
        QCOMPARE(isisOnOption(form())->isChecked(), on);
        QCOMPARE(isisOffOption(form())->isChecked(), !on);
        for (QPushButton *button :
             {readQuestionButton(form()), readCardButton(form()), quietButton(form()), yesNoButton(form())})
            QCOMPARE(button->isEnabled(), on);
        // Music and speech are never both on.
        QVERIFY(!(menuItem(form(), "Music_ON")->isChecked() && on));
    }

private Q_SLOTS:
    // Runs once, before the first init(), so every window is built with the data directory as the
    // working directory. Without the variable the directory stays as it is.
    void initTestCase() { QDir::setCurrent(qEnvironmentVariable("SOTHMIRA_DATA_DIR", QDir::currentPath())); }

    void init()
    {
        m_profile = std::make_unique<MciProfile>(m_config.path());
        m_service = std::make_unique<RecordingMediaService>();
        // Scripted before the window exists, so the length is ready for any command sent while it
        // loads. This reply is where the 5000 in the expected play commands comes from.
        m_service->script("status Movie0 length", 0, "5000");
        m_media = std::make_unique<MediaCommands>(*m_service, *m_profile);
        m_cursors = std::make_unique<PointerThemes>();
        m_info = std::make_unique<InfoWindows>();
        m_random = std::make_unique<MixingRandomSource>(17);
        m_clock = std::make_unique<FixedClock>();
        m_agent = std::make_unique<RecordingAgentCharacter>();
        // Comes after all the others because services() reads every one of them.
        m_form = std::make_unique<MainWindow>(services());
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        // Drops whatever building and showing the window recorded, so that a test compares only
        // what its own clicks caused.
        m_service->calls.clear();
        m_agent->calls.clear();
    }

    void cleanup()
    {
        // The window goes first, as it was given plain pointers to the three objects released
        // after it. Releasing m_media here also means that the next init() can replace the service
        // and the profile with nothing still built on them.
        m_form.reset();
        m_info.reset();
        m_cursors.reset();
        m_media.reset();
    }

    // Checked items carry a mark and unchecked ones nothing, in every menu
    // and submenu alike: no empty boxes beside the tracks or the pointers.
    void everyMenuMarksCheckedItemsOnly()
    {
        // Every menu of the bar, and their submenus.
        QList<QMenu *> menus;
        // A queue instead of recursion: the front item is taken off, and the entries of its
        // submenu, if it has one, join the end. Items without a submenu just drop out, and the
        // loop ends when none are left.
        QList<QAction *> items = m_form->menuBar()->actions();
        while (!items.isEmpty()) {
            if (QMenu *menu = items.takeFirst()->menu()) {
                menus << menu;
                items << menu->actions();
            }
        }
        // Guards against a walk that finds too little, since the loop below would pass on an empty
        // list.
        QVERIFY(menus.size() > 6);
        for (QMenu *menu : menus) {
            QVERIFY2(menu->style()->name().compare(QLatin1String("windows"), Qt::CaseInsensitive) == 0,
                     qPrintable(menu->objectName() + QLatin1Char(' ') + menu->style()->name()));
        }
        auto *music = m_form->findChild<QMenu *>(QStringLiteral("Music_SelectionsMenu"));
        QVERIFY(music);
        // The menu has not been opened in this test, so its style and size are settled by hand
        // before it is drawn and its rows are measured.
        music->ensurePolished();
        music->adjustSize();
        const QImage drawn = music->grab().toImage();
        for (QAction *action : music->actions()) {
            // Checked rows do carry a mark and plain commands have none to lose, so only unchecked
            // checkable rows are examined.
            if (!action->isCheckable() || action->isChecked())
                continue;
            // The mark's column of an unchecked row is bare background.
            const QRect row = music->actionGeometry(action);
            // Set in by two pixels to stay off the row's edges. A row 24 high gives a column 14
            // wide (24 * 2 / 3 - 2) and 20 high.
            const QRect column(row.left() + 2, row.top() + 2, row.height() * 2 / 3 - 2, row.height() - 4);
            // The column is compared with its own first pixel, so the test asks for one even
            // colour and does not depend on the palette.
            const QRgb background = drawn.pixel(column.topLeft());
            for (int y = column.top(); y <= column.bottom(); ++y) {
                for (int x = column.left(); x <= column.right(); ++x)
                    QVERIFY2(drawn.pixel(x, y) == background, qPrintable(action->objectName()));
            }
        }
    }

    void aTrackChoiceSendsItsCommandsInOrder()
    {
        chooseTrack("Rameses");
        const QString open = QStringLiteral(
            "open \"Rameses.mp3\" type mpegvideo Alias Movie0 parent %1 Style 1073741824");
        const QStringList texts = m_service->texts();
        QCOMPARE(texts.size(), 11);
        QCOMPARE(texts[0], QStringLiteral("Stop Movie0"));
        QCOMPARE(texts[1], QStringLiteral("Close Movie0"));
        QVERIFY2(texts[2].startsWith(QStringLiteral("open \"Rameses.mp3\" type mpegvideo Alias Movie0 parent ")),
                 qPrintable(texts[2]));
        QVERIFY(texts[2].endsWith(QStringLiteral(" Style 1073741824")));
        QCOMPARE(texts.mid(3),
                 (QStringList{"set Movie0 time format frames", "status Movie0 length", "play Movie0 from 0 to 5000",
                              "set Movie0 time format frames", "status Movie0 length", "set Movie0 time format frames",
                              "status Movie0 length", "play Movie0 from 0 to 5000"}));
        QCOMPARE(m_agent->calls, QStringList{"Stop"});
        QCOMPARE(marks(), (QStringList{"Rameses", "Music_ON", "Isis_OFF"}));
    }

    void theMusicMenuAsAStateTable_data()
    {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("marks");
        QTest::addColumn<QString>("lastOpened");
        QTest::newRow("start") << QStringList{} << QStringList{"Oasis", "Music_ON", "Isis_OFF"} << QString();
        QTest::newRow("a track") << QStringList{"ShootingStar"} << QStringList{"ShootingStar", "Music_ON", "Isis_OFF"}
                                 << "ShootingStar.mp3";
        QTest::newRow("music off keeps the track mark")
            << QStringList{"Sands_of_Time", "Music_OFF"} << QStringList{"Sands_of_Time", "Music_OFF", "Isis_OFF"}
            << "Sands_of_Time.mp3";
        QTest::newRow("tracks are ignored while music is off")
            << QStringList{"Music_OFF", "Rameses"} << QStringList{"Oasis", "Music_OFF", "Isis_OFF"} << QString();
        QTest::newRow("music on restarts the marked track")
            << QStringList{"Rameses", "Music_OFF", "Music_ON"} << QStringList{"Rameses", "Music_ON", "Isis_OFF"}
            << "Rameses.mp3";
        QTest::newRow("music on right after start opens the opening track")
            << QStringList{"Music_ON"} << QStringList{"Oasis", "Music_ON", "Isis_OFF"} << "Oasis.mp3";
        QTest::newRow("speech on turns music off")
            << QStringList{"Isis_ON"} << QStringList{"Oasis", "Music_OFF", "Isis_ON"} << QString();
        QTest::newRow("music on turns speech off")
            << QStringList{"Isis_ON", "Music_ON"} << QStringList{"Oasis", "Music_ON", "Isis_OFF"} << "Oasis.mp3";
    }
    void theMusicMenuAsAStateTable()
    {
        QFETCH(QStringList, actions);
        QFETCH(QStringList, marks);
        QFETCH(QString, lastOpened);
        for (const QString &action : actions) {
            if (TrackItems.contains(action))
                chooseTrack(action);
            else
                choose({"Audio_Control", action});
        }
        QCOMPARE(this->marks(), marks);
        QString opened;
        for (const QString &text : m_service->texts()) {
            if (text.startsWith(QStringLiteral("open ")))
                opened = text.section(u'"', 1, 1);
        }
        QCOMPARE(opened, lastOpened);
        // The hidden option follows the last switch; it starts selected.
        const QString last = actions.isEmpty() ? QString() : actions.last();
        if (last == QStringLiteral("Music_OFF") || last == QStringLiteral("Isis_ON"))
            QVERIFY(musicOffOption(form())->isChecked());
        if (last == QStringLiteral("Music_ON"))
            QVERIFY(!musicOffOption(form())->isChecked());
    }

    // No track has been chosen yet, and still both commands go out, once each, and the character
    // is stopped too.
    void musicOffStopsAndClosesEvenRightAfterStart()
    {
        choose({"Audio_Control", "Music_OFF"});
        QCOMPARE(m_service->texts(), (QStringList{"Stop Movie0", "Close Movie0"}));
        QCOMPARE(m_agent->calls, QStringList{"Stop"});
    }

    void speechSwitchesThroughMenusAndOptions()
    {
        verifySpeech(false);
        choose({"Audio_Control", "Isis_ON"});
        verifySpeech(true);
        choose({"Audio_Control", "Isis_OFF"});
        verifySpeech(false);
        // The same switch from the other side: the option is clicked and the menu marks must
        // follow.
        click(isisOnOption(form()));
        verifySpeech(true);
        QVERIFY(menuItem(form(), "Music_OFF")->isChecked());
        click(isisOffOption(form()));
        verifySpeech(false);
        // The hidden "Isis Read" is enabled too.
        choose({"Audio_Control", "Isis_ON"});
        QVERIFY(readCardButton(form())->isHidden() && readCardButton(form())->isEnabled());
    }

    void isisReadsTheQuestionOrTheOpenCard()
    {
        choose({"Audio_Control", "Isis_ON"});
        m_agent->calls.clear();
        click(readQuestionButton(form()));
        QVERIFY2(m_agent->calls.isEmpty(), "an empty question is not read");
        questionBox(form())->setText(QStringLiteral("Shall I <go> & see?"));
        click(readQuestionButton(form()));
        QCOMPARE(m_agent->calls, (QStringList{"Stop", "Speak " + questionReadingText("Shall I <go> & see?")}));

        click(shuffleButton(form()));
        m_agent->calls.clear();
        click(readCardButton(form()));
        QVERIFY2(m_agent->calls.isEmpty(), "no card is open");
        form().session().reading.orientations[1] = 2;
        click(positionButton(form(), 1));
        click(readCardButton(form()));
        QStringList expected{"Stop"};
        const CardTexts shownCard = cardTexts(form());
        const CardViewTexts texts{
            positionBox(form())->text(),          shownCard.title->text(),  shownCard.firstEpithet->text(),
            shownCard.secondEpithet->text(),      shownCard.family->text(), shownCard.positiveAttributes->text(),
            shownCard.reversedAttributes->text(), shownCard.body->text()};
        for (const QString &text : cardReadingTexts(texts, Orientation::ReversedCard))
            expected << "Speak " + text;
        QCOMPARE(m_agent->calls, expected);
        QCOMPARE(expected.size(), 9);
        QVERIFY(expected[6].endsWith(cardTexts(form()).reversedAttributes->text()));

        m_agent->calls.clear();
        click(yesNoButton(form()));
        QCOMPARE(m_agent->calls.size(), 2);
        QCOMPARE(m_agent->calls.first(), QStringLiteral("Stop"));
        click(quietButton(form()));
        QCOMPARE(m_agent->calls.last(), QStringLiteral("Stop"));
    }

    void theCharacterAnswersClicksAndDrags()
    {
        // The signals are sent from the fake itself. The list is compared without returning to the
        // event loop, so each answer has to be given during the emit.
        Q_EMIT m_agent->clicked();
        Q_EMIT m_agent->dragFinished();
        QCOMPARE(m_agent->calls,
                 (QStringList{"MoveTo 9 143", "Speak Stop that!", "MoveTo 9 143", "Speak I would rather \\emp\\Not!"}));
    }

    void pointerThemesFollowTheMenu()
    {
        // Checked before any menu choice, so this is the pointer the window sets by itself.
        QVERIFY2(pointerComesFrom(QStringLiteral("Blue.ani")), "blue after the window's load step");
        choose({"File", "Cursor", "Lace_Cursor"});
        QVERIFY(pointerComesFrom(QStringLiteral("Lace.ani")));
        choose({"File", "Cursor", "Normal_Cursor"});
        QVERIFY(pointerComesFrom(QStringLiteral("NORMAL01.cur")));
        choose({"File", "Cursor", "Blue_Cursor"});
        QVERIFY(pointerComesFrom(QStringLiteral("Blue.ani")));
        // Choosing a pointer leaves no mark on its item, unlike choosing a track.
        for (const char *item : {"Lace_Cursor", "Blue_Cursor", "Normal_Cursor"})
            QVERIFY(!menuItem(form(), QString::fromLatin1(item))->isChecked());
    }

    void informationItemsOpenOneWindowEach_data()
    {
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<InfoWindowId>("id");
        QTest::newRow("Credits") << QStringList{"File", "Credits"} << InfoWindowId::Credits;
        QTest::newRow("FAQ") << QStringList{"Information", "Freq"} << InfoWindowId::Faq;
        QTest::newRow("History") << QStringList{"Information", "Program_History"} << InfoWindowId::History;
        QTest::newRow("Problems") << QStringList{"Information", "Problem_Analysis"} << InfoWindowId::ProblemAnalysis;
        QTest::newRow("Contents") << QStringList{"Information", "Program_List"} << InfoWindowId::Contents;
        QTest::newRow("Installation") << QStringList{"Information", "Program_Installation"}
                                      << InfoWindowId::Installation;
        QTest::newRow("Help") << QStringList{"Information", "Program_Help_Text"} << InfoWindowId::Help;
    }
    void informationItemsOpenOneWindowEach()
    {
        QFETCH(QStringList, path);
        QFETCH(InfoWindowId, id);
        choose(path);
        // QPointer turns null if the window is deleted, so the comparison after the second choice
        // fails both for a rebuilt window and for a second one.
        QPointer<QWidget> window = m_info->window(id);
        QVERIFY(window && window->isVisible());
        choose(path);
        QCOMPARE(m_info->window(id), window.data());
    }

    void quitPutsThePlainPointerBackAndStopsTheMusic()
    {
        // Runs beside m_form on the same services. The Credits window is opened through m_form
        // below, yet quitting the application must close it, because both use m_info.
        Application app(services());
        app.start();
        // The click on the splash screen is what leads on to the main window, which the next line
        // requires.
        click(app.splash()->versionCaption);
        QVERIFY(app.mainWindow());
        m_service->calls.clear();
        choose({"File", "Credits"});
        app.quit();
        // The music's end watch may ask for the position at any moment.
        QStringList commands = m_service->texts();
        commands.removeIf([](const QString &text) { return text.startsWith(u"status "); });
        // Only the first two commands are fixed; others may follow them.
        QCOMPARE(commands.mid(0, 2), (QStringList{"Stop Movie0", "Close Movie0"}));
        QVERIFY(pointerComesFrom(QStringLiteral("NORMAL01.cur")));
        // Retried while the event loop runs, since the window need not be gone the moment quit()
        // returns.
        QTRY_VERIFY(!m_info->window(InfoWindowId::Credits));
    }
};

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestMenus)
#include "tst_menus.moc"
