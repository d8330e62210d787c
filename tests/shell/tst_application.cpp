// SPDX-License-Identifier: GPL-3.0-or-later
#include "fakes.h"
#include "mainwindownames.h"
#include "menuclick.h"
#include "services.h"

#include "app/application.h"
#include "media/mciprofile.h"
#include "media/mciservice.h"
#include "media/mediacommands.h"
#include "sound/mp3device.h"
#include "testmain.h"
#include "ui/controls.h"
#include "ui/look.h"
#include "ui/mythwindow.h"
#include "ui/splashscreen.h"

#include <QTemporaryDir>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace sothmira;
using namespace sothmira::testing;

namespace {

// Drives the program through its Application object, from splash and backdrop to main window and
// quitting, and checks what is visible, painted and playing on the way. Before each test, init
// starts a fresh Application over test doubles for chance, clock and agent, and cleanup takes it
// down; tests that need another start or other services drop that one and build their own.
// Pictures are found relative to the current directory, which initTestCase sets and one test
// switches for a moment. Caption tests compare renderings pixel by pixel.
QImage renderedAt(QWidget &widget, int ratio)
{
    // At ratio 2 a widget of 100 by 40 fills an image of 200 by 80. The ratio must be set before
    // rendering, so that the painter works in the widget's units and scales them up to the whole
    // image.
    QImage image(widget.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    widget.render(&image);
    return image;
}

} // namespace

// m_app is declared last and so destroyed first, before the doubles it was built from. The same
// order holds between tests: cleanup ends the application before the next init replaces them.
class TestApplication : public QObject {
    Q_OBJECT

    std::unique_ptr<MixingRandomSource> m_random;
    std::unique_ptr<FixedClock> m_clock;
    std::unique_ptr<RecordingAgentCharacter> m_agent;
    std::unique_ptr<Application> m_app;

    Application &app() { return *m_app; }

private Q_SLOTS:
    // Runs once, before any Application exists. Tests open files such as Goddess.gif by bare name,
    // so the working directory has to be the data folder; without the environment variable it
    // stays where it is.
    void initTestCase()
    {
        QDir::setCurrent(qEnvironmentVariable("SOTHMIRA_DATA_DIR", QDir::currentPath()));
        installFontSubstitutions();
    }

    // start() is part of the set-up, so a test begins with the splash already up. A test that must
    // watch the start itself has to drop this application and make another.
    void init()
    {
        m_random = std::make_unique<MixingRandomSource>(8);
        m_clock = std::make_unique<FixedClock>();
        m_agent = std::make_unique<RecordingAgentCharacter>();
        m_app = std::make_unique<Application>(MainWindowServices{*m_random, *m_clock, *m_agent});
        m_app->start();
    }

    void cleanup() { m_app.reset(); }

    // At this point the backdrop is visible but disabled, and the main window does not exist yet;
    // it takes a click on the splash to bring it.
    void theProgramOpensOnTheSplashInFrontOfTheBackdrop()
    {
        QVERIFY(app().splash() && app().splash()->isVisible());
        QVERIFY(app().backdrop() && app().backdrop()->isVisible());
        QVERIFY(!app().backdrop()->isEnabled());
        QVERIFY(app().backdrop()->windowFlags() & Qt::WindowStaysOnBottomHint);
        QVERIFY(app().splash()->windowFlags() & Qt::Tool);
        QVERIFY(!(app().splash()->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(app().splash()->windowTitle(), QStringLiteral("Sothmira"));
        QCOMPARE(app().splash()->size(), QSize(794, 573));
        QCOMPARE(app().splash()->versionCaption->text(), QStringLiteral("Sothmira  Version 6.0"));
        QCOMPARE(app().splash()->titleCaption->text(), QStringLiteral("Sothmira"));
        QVERIFY(!app().mainWindow());
    }

    void theGoddessesFaceEachOther()
    {
        // Converting to RGB32 turns the picture's palette into plain opaque colours for the
        // comparison below.
        const QImage goddess = QImage(QStringLiteral("Goddess.gif")).convertToFormat(QImage::Format_RGB32);
        QVERIFY(!goddess.isNull());
        const QImage left = app().splash()->leftGoddess->shownImage();
        const QImage right = app().splash()->rightGoddess->shownImage();
        QVERIFY(!left.isNull() && !right.isNull());
        for (int y = 0; y < std::min(right.height(), goddess.height()); ++y) {
            for (int x = 0; x < std::min(right.width(), goddess.width()); ++x) {
                QCOMPARE(left.pixel(x, y), goddess.pixel(x, y));
                // The right picture is the file mirrored left to right: in a file 100 pixels wide,
                // its column 0 must equal column 99. The loops stop at the smaller of box and
                // file, so no pixel outside either is read.
                QCOMPARE(right.pixel(x, y), goddess.pixel(goddess.width() - 1 - x, y));
            }
        }
    }

    // The splash's pictures need Qt's GIF reader and no other image plugin
    // (some bring libraries of their own).
    void onlyTheGifReaderIsLoaded()
    {
        loadPictureReader();
        // Linux lists here every library mapped into this process. The list covers the process's
        // whole life so far, so a plugin pulled in by an earlier test and still loaded would fail
        // this one as well.
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray loaded = maps.readAll();
        QVERIFY(loaded.contains("imageformats/libqgif.so"));
        for (const char *other : {"libqwebp.so", "libqsvg.so", "libqjpeg.so", "libqtiff.so", "libqwbmp.so"})
            QVERIFY2(!loaded.contains(other), other);
    }

    // The captions shown before the fonts are read are the ones the splash
    // draws from its text, at either ratio.
    void theDrawnCaptionsAreTheText_data()
    {
        QTest::addColumn<int>("ratio");
        QTest::addRow("one pixel a unit") << 1;
        QTest::addRow("two pixels a unit") << 2;
    }

    void theDrawnCaptionsAreTheText()
    {
        QFETCH(int, ratio);
        // A second splash that is never shown. Its captions are paired by index with those of the
        // one on screen, which relies on captions() giving the same order for both.
        SplashScreen live;
        const QList<ClickLabel *> shown = app().splash()->captions();
        const QList<ClickLabel *> drawnLive = live.captions();
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const QString name = shown[i]->objectName();
            QVERIFY2(QFile::exists(drawnCaptionFile(name, ratio)), qPrintable(name));
            // At ratio 2 only the file's existence and the equal renderings are asked for, not
            // that the label is using its picture.
            if (ratio == 1)
                QVERIFY2(shown[i]->showsDrawnCaption(), qPrintable(name));
            // An empty picture makes this label draw from its text. Without this step the
            // comparison could set one drawn picture against another and prove nothing about the
            // text.
            drawnLive[i]->setDrawnCaption({});
            QCOMPARE(renderedAt(*shown[i], ratio), renderedAt(*drawnLive[i], ratio));
        }
    }

    // A caption picture that cannot be shown leaves its caption to the text.
    void aCaptionPictureThatDoesNotFitGivesWayToTheText_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("shown");
        QTest::addRow("missing") << QByteArray() << QSize() << false;
        // The bytes open with the PNG signature, so the file looks like a PNG at its start but has
        // no image behind it.
        QTest::addRow("not a picture") << QByteArray("\x89PNG\r\n\x1a\n and then nothing") << QSize() << false;
        QTest::addRow("another size") << QByteArray() << QSize(40, 12) << false;
        QTest::addRow("its size") << QByteArray() << QSize(521, 41) << true;
    }

    void aCaptionPictureThatDoesNotFitGivesWayToTheText()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QSize, size);
        QFETCH(bool, shown);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString file = folder.filePath(drawnCaptionFile(QStringLiteral("Label2"), 1));
        // A valid size writes a real picture, contents without a size write raw bytes, and a row
        // with neither leaves the folder empty, which is the missing file.
        if (size.isValid()) {
            // Solid blue cannot be mistaken for a rendered caption, so a single pixel is enough to
            // tell which of the two was drawn.
            QImage blue(size, QImage::Format_RGB32);
            blue.fill(Qt::blue);
            QVERIFY(blue.save(file, "png"));
        } else if (!contents.isEmpty()) {
            QFile damaged(file);
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            damaged.write(contents);
        }
        const QString dataDir = QDir::currentPath();
        // The splash must be built while the temporary folder is current, so that it looks for its
        // caption there. The old directory is restored before the next check, because a failing
        // check returns at once and would leave later tests without their data.
        QDir::setCurrent(folder.path());
        SplashScreen splash;
        QDir::setCurrent(dataDir);
        QCOMPARE(splash.titleCaption->showsDrawnCaption(), shown);
        const QImage rendered = renderedAt(*splash.titleCaption, 1);
        if (shown) {
            // The middle of the caption: 260 and 20 are the centre column and row of 521 by 41.
            QCOMPARE(rendered.pixel(260, 20), QColor(Qt::blue).rgb());
        } else {
            // With the picture refused, the label should already have been drawn from its text, so
            // dropping the drawn caption explicitly must not change a pixel.
            splash.titleCaption->setDrawnCaption({});
            QCOMPARE(rendered, renderedAt(*splash.titleCaption, 1));
        }
    }

    void theBackdropPaintsAfterTheSplash()
    {
        // The first paint of each window, in order, for a program started
        // afresh.
        struct FirstPaints : QObject {
            QStringList windows;
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                // A child's paint counts for the window it belongs to, and only a window's first
                // one is recorded, so the list keeps the order in which windows first painted.
                if (event->type() == QEvent::Paint && watched->isWidgetType()) {
                    const QString window = static_cast<QWidget *>(watched)->window()->objectName();
                    if (!windows.contains(window))
                        windows << window;
                }
                // Returning false lets every event go on to its receiver; the filter only watches.
                return false;
            }
        } paints;
        // The application from init may have painted already. The filter goes in before the new
        // one is created, and the spy before start(), so that neither an early paint nor an early
        // signal is missed.
        m_app.reset();
        qApp->installEventFilter(&paints);
        m_app = std::make_unique<Application>(MainWindowServices{*m_random, *m_clock, *m_agent});
        QSignalSpy up(m_app.get(), &Application::splashUp);
        m_app->start();
        // Up from the load step on, as the splash's backdrop.
        QVERIFY(app().backdrop()->isVisible());
        QTRY_VERIFY(paints.windows.contains(QStringLiteral("Form88")));
        qApp->removeEventFilter(&paints);
        QCOMPARE(paints.windows.first(), QStringLiteral("SplashForm"));
        QVERIFY(app().backdrop()->updatesEnabled());
        // Said once, not again when the backdrop's latest moment or a click comes.
        QCOMPARE(up.count(), 1);
        QTest::qWait(300);
        click(app().splash()->titleCaption);
        QCOMPARE(up.count(), 1);
    }

    void keysDoNothingOnTheSplash()
    {
        // Waits until the splash is on screen, so that the keys are not ignored merely because
        // they came too early.
        QVERIFY(QTest::qWaitForWindowExposed(app().splash()));
        QTest::keyClick(app().splash(), Qt::Key_Return);
        QTest::keyClick(app().splash(), Qt::Key_Escape);
        QTest::keyClick(app().splash(), Qt::Key_Space);
        QVERIFY(app().splash() && app().splash()->isVisible());
        QVERIFY(!app().mainWindow());
    }

    void aClickOnAnyPartOfTheSplashOpensTheMainWindow_data()
    {
        QTest::addColumn<QString>("part");
        // These are object names, looked up with findChild, so renaming a part of the splash
        // breaks its row here.
        for (const char *part : {"picHolder", "Picture1", "Picture2", "Picture3", "Label1", "Label2", "Label3"})
            QTest::newRow(part) << QString::fromLatin1(part);
    }
    void aClickOnAnyPartOfTheSplashOpensTheMainWindow()
    {
        QFETCH(QString, part);
        QSignalSpy up(&app(), &Application::splashUp);
        // The splash may have come up during init, before this spy existed. The backdrop's updates
        // being enabled is taken as the sign of that, and the expected count at the end is then 0
        // instead of 1.
        const bool upAlready = app().backdrop()->updatesEnabled();
        QWidget *target = app().splash()->findChild<QWidget *>(part);
        QVERIFY(target);
        if (part == QStringLiteral("picHolder"))
            QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(400, 60));
        else
            click(target);
        QVERIFY(app().mainWindow() && app().mainWindow()->isVisible());
        // The splash may outlast the click and go only once the event loop runs, so this polls,
        // whereas the main window must be there at once.
        QTRY_VERIFY(!app().splash());
        // Clicked before the splash was painted, maybe: the backdrop paints all the same.
        QVERIFY(app().backdrop()->isVisible());
        QVERIFY(app().backdrop()->updatesEnabled());
        QCOMPARE(up.count(), upAlready ? 0 : 1);
        QVERIFY(menuItem(*app().mainWindow(), QStringLiteral("Music_ON"))->isChecked());
        QVERIFY(menuItem(*app().mainWindow(), QStringLiteral("Oasis"))->isChecked());
        QVERIFY(menuItem(*app().mainWindow(), QStringLiteral("Isis_OFF"))->isChecked());
        QVERIFY(menuItem(*app().mainWindow(), QStringLiteral("Celtic_Cross"))->isChecked());
    }

    void theMainWindowCannotBeClosedButByItsMenu()
    {
        click(app().splash()->titleCaption);
        QPointer<MainWindow> form = app().mainWindow();
        // close() returns false when the window refuses the close event, and the window must then
        // still be visible.
        QVERIFY(!form->close());
        QVERIFY(form->isVisible());
    }

    // Nothing but Quit may take the main window away: it stands in front of a
    // backdrop that covers the screen, with nothing else to bring it back.
    void aMinimisedMainWindowComesBack_data()
    {
        QTest::addColumn<bool>("throughTheWindowSystem");
        QTest::newRow("by the program") << false;
        QTest::newRow("by the window manager") << true;
    }
    void aMinimisedMainWindowComesBack()
    {
        QFETCH(bool, throughTheWindowSystem);
        click(app().splash()->titleCaption);
        QPointer<MainWindow> form = app().mainWindow();
        QTRY_VERIFY(form->isVisible());
        // The first way changes the native window's state beneath the widget, as a window manager
        // would; the second asks the widget itself. Both have to end in the same restored window.
        if (throughTheWindowSystem)
            form->windowHandle()->setWindowStates(Qt::WindowMinimized);
        else
            form->showMinimized();
        QTRY_VERIFY(!(form->windowState() & Qt::WindowMinimized));
        QVERIFY(form->isVisible());
    }

    void aClickOnTheBackdropBringsTheMainWindowToTheFront()
    {
        click(app().splash()->titleCaption);
        QPointer<MainWindow> form = app().mainWindow();
        QTRY_VERIFY(form->isVisible());
        // Activating the backdrop takes the place of the click, since no mouse event is sent. The
        // main window has to become the active one again by itself.
        QApplication::setActiveWindow(app().backdrop());
        QTRY_COMPARE(QApplication::activeWindow(), form.data());
    }

    void quitAndExitCloseEveryWindow_data()
    {
        QTest::addColumn<QStringList>("path");
        // Each row is a path through the menus: Quit stands at the top level, while Exit is
        // reached through File.
        QTest::newRow("Quit") << QStringList{QStringLiteral("Quit")};
        QTest::newRow("Exit") << QStringList{QStringLiteral("File"), QStringLiteral("Exit")};
    }
    void quitAndExitCloseEveryWindow()
    {
        QFETCH(QStringList, path);
        click(app().splash()->banner);
        QPointer<MainWindow> form = app().mainWindow();
        // Opens a myth window as well, so that quitting has more to close than the main window and
        // the backdrop.
        form->showMyth(3);
        // A QPointer turns null when its object is destroyed, so the checks below prove that the
        // windows are deleted and not merely hidden.
        QPointer<MythWindow> myth = form->mythWindow();
        QPointer<Backdrop> backdrop = app().backdrop();
        QSignalSpy finished(&app(), &Application::finished);
        QVERIFY(clickMenuItem(*form, path));
        QTRY_COMPARE(finished.size(), 1);
        QTRY_VERIFY(form.isNull());
        QTRY_VERIFY(myth.isNull());
        QTRY_VERIFY(backdrop.isNull());
        QVERIFY(QApplication::topLevelWidgets().isEmpty()
                || std::none_of(QApplication::topLevelWidgets().cbegin(), QApplication::topLevelWidgets().cend(),
                                [](QWidget *w) { return w->isVisible(); }));
    }

    void theOpeningTrackPlaysWhileTheSplashIsUp()
    {
        SOTHMIRA_NEEDS_SOUND_SERVER();
        // The music as the program composes it, over a profile of its own.
        QTemporaryDir config;
        // The order of these locals matters: each is built on those before it, and they are
        // destroyed in reverse, so the application goes before the media it plays through and the
        // folder goes last.
        MciProfile profile(config.path());
        SystemMediaDevices devices;
        MciCommandService service(devices, profile);
        MediaCommands media(service, profile);
        // Ends the application from init, so that the one with real sound is the only one running.
        m_app.reset();
        Application app(MainWindowServices{*m_random, *m_clock, *m_agent, {}, &media});
        app.start();
        QCOMPARE(media.MediaMode(QStringLiteral("Movie0")), QStringLiteral("playing"));
        MciDevice *device = service.device(QStringLiteral("Movie0"));
        QVERIFY(device);
        // Waits for the output to open before taking the first position, so that start-up time is
        // not counted in the 400 ms below.
        QTRY_VERIFY(device->hasSoundOutput());
        const auto first = media.MediaPosition(QStringLiteral("Movie0"));
        QTest::qWait(400);
        const auto later = media.MediaPosition(QStringLiteral("Movie0"));
        // The position must advance by more than 4410 during the wait. This shows that the track
        // really moves on, which a mode of "playing" alone would not.
        QVERIFY2(later > first + 44100 / 10, qPrintable(QStringLiteral("%1 -> %2").arg(first).arg(later)));
        // The splash goes; the track plays on.
        click(app.splash()->leftGoddess);
        QTRY_VERIFY(!app.splash());
        QCOMPARE(media.MediaMode(QStringLiteral("Movie0")), QStringLiteral("playing"));
        app.quit();
        // quit() must have stopped the track by the time it returns, since there is no waiting
        // here.
        QVERIFY(media.MediaMode(QStringLiteral("Movie0")) != QStringLiteral("playing"));
    }

    void theProgramEndsWithExitCodeZero()
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the child process open its windows without a display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(SOTHMIRA_PROGRAM), {QStringLiteral("--quit-on-show")});
        QVERIFY(program.waitForFinished(60000));
        // Checked before the exit code, which means something only after a normal exit; a crash is
        // reported here instead.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
};

SOTHMIRA_TEST_MAIN(TestApplication)
#include "tst_application.moc"
