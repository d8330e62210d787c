// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop may ask any window to close (Alt+F4, a taskbar's "Close"),
// whether or not it shows a close box. The windows without one refuse:
// a closed splash would leave nothing to click but the disabled backdrop,
// and the program could never be ended. The others close, and the program
// goes on.
#include "menuclick.h"
#include "program.h"
#include "windowstate.h"

#include "testmain.h"
#include "ui/mainwindow.h"
#include "ui/mythwindow.h"
#include "ui/splashscreen.h"

#include <QApplication>
#include <QDir>
#include <QTest>

using namespace sothmira;
using namespace sothmira::robustness;
using sothmira::testing::clickMenuItem;

// Plays short uses of the whole program in this process and, in the course of each, sends one
// window the desktop's request to close. The data rows name the window, or the menu item that
// opens it; runProgram() builds a fresh Program, lets the steps act inside its event loop and
// hands back the faults and the exit code. The steps note faults through Expect instead of
// QVERIFY, which would leave them before they had ended the program. Scratch folder and voice are
// made once in initTestCase() and shared by the runs.
class CloseRequestsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_scratch;
    std::unique_ptr<DataFolder> m_folder;
    std::unique_ptr<EspeakSynthesizer> m_voice;

    // Notes a fault when `condition` is false; gives the condition back.
    using Expect = std::function<bool(bool condition, const char *what)>;
    // What is kept of a run once its Program is gone. An empty exitCode means that the program did
    // not end, and the comparison with 0 then fails.
    struct Run {
        QStringList faults;
        std::optional<int> exitCode;
    };
    // Runs the whole program through `steps` (which end it), with ten
    // seconds to do so.
    Run runProgram(const std::function<void(Application &, const Expect &)> &steps);

private Q_SLOTS:
    void initTestCase();
    void theDesktopCannotCloseTheSplashOrTheBackdrop_data();
    void theDesktopCannotCloseTheSplashOrTheBackdrop();
    void theDesktopClosesTheOtherWindowsAndTheProgramGoesOn_data();
    void theDesktopClosesTheOtherWindowsAndTheProgramGoesOn();
};

void CloseRequestsTest::initTestCase()
{
    dropRoutineNotes();
    QString why;
    m_folder = useScratchFolders(m_scratch, &why);
    // A failure here makes Qt Test skip the test functions, so they can use m_folder and m_voice
    // without checking them.
    QVERIFY2(m_folder, qPrintable(why));
    m_voice = std::make_unique<EspeakSynthesizer>(qEnvironmentVariable("SOTHMIRA_ESPEAK_DATA"));
}

CloseRequestsTest::Run CloseRequestsTest::runProgram(const std::function<void(Application &, const Expect &)> &steps)
{
    ProgramOptions options;
    options.pdfFile = m_scratch.filePath(QStringLiteral("printout.pdf"));
    Run run;
    // Holds run by reference, so run has to outlive the event loop. The condition is handed back
    // so that a step can note the fault and stop in one expression.
    const Expect expect = [&run](bool condition, const char *what) {
        if (!condition)
            run.faults << QString::fromLatin1(what);
        return condition;
    };
    // Destroyed on return from this function, so what the tests look at afterwards is what the
    // program left behind.
    Program program(*m_voice, m_scratch.filePath(QStringLiteral("config")), options);
    run.exitCode = program.run([&] { steps(program.application, expect); }, 10000);
    return run;
}

void CloseRequestsTest::theDesktopCannotCloseTheSplashOrTheBackdrop_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("splash") << QStringLiteral("SplashForm");
    QTest::newRow("backdrop on the splash") << QStringLiteral("Form88");
    // No window has this name: it matches neither test in toClose(), which then gives the
    // backdrop, and as it also differs from "Form88", later becomes true and the splash is clicked
    // first.
    QTest::newRow("backdrop behind the main window") << QStringLiteral("Form88 later");
    QTest::newRow("main window") << QStringLiteral("Form1");
}

void CloseRequestsTest::theDesktopCannotCloseTheSplashOrTheBackdrop()
{
    QFETCH(QString, window);
    const auto [faults, code] = runProgram([&](Application &application, const Expect &expect) {
        // Looked up anew at each call: after the request the window may have been deleted, and
        // target would then point to nothing valid.
        const auto toClose = [&]() -> QWidget * {
            if (window == QStringLiteral("SplashForm"))
                return application.splash();
            if (window == QStringLiteral("Form1"))
                return application.mainWindow();
            return application.backdrop();
        };
        // The early ways out call quit(), since returning from the steps does not by itself end
        // the event loop.
        if (!expect(QTest::qWaitForWindowExposed(application.splash()), "no splash"))
            return application.quit();
        const bool later = window != QStringLiteral("SplashForm") && window != QStringLiteral("Form88");
        if (later)
            clickAt(application.splash(), QPoint(400, 60));
        QWidget *target = toClose();
        if (!expect(target && target->isVisible(), "the window is not there"))
            return application.quit();
        askToClose(target);
        // Runs the event loop for a moment, so that a close carried out late, or a deferred
        // deletion, has happened before the check.
        QTest::qWait(50);
        expect(toClose() && toClose()->isVisible(), "the desktop closed it");
        // In the first two rows the splash is still the way in, so this click also proves that it
        // answers after the refused request. The other rows clicked it before.
        if (!later) {
            clickAt(application.splash(), QPoint(400, 60));
            if (!expect(application.mainWindow() && application.mainWindow()->isVisible(), "no way on from the splash"))
                return application.quit();
        }
        expect(application.backdrop() && application.backdrop()->isVisible(), "no backdrop");
        if (!expect(clickMenuItem(*application.mainWindow(), {QStringLiteral("Quit")}), "Quit cannot be chosen"))
            application.quit();
    });
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    QCOMPARE(code, std::optional<int>(0));
}

void CloseRequestsTest::theDesktopClosesTheOtherWindowsAndTheProgramGoesOn_data()
{
    QTest::addColumn<QStringList>("item");
    QTest::newRow("myth window") << QStringList{QStringLiteral("Card_Deck"), QStringLiteral("Thoth")};
    QTest::newRow("credits") << QStringList{QStringLiteral("File"), QStringLiteral("Credits")};
    QTest::newRow("help") << QStringList{QStringLiteral("Information"), QStringLiteral("Program_Help_Text")};
}

void CloseRequestsTest::theDesktopClosesTheOtherWindowsAndTheProgramGoesOn()
{
    QFETCH(QStringList, item);
    const auto [faults, code] = runProgram([&](Application &application, const Expect &expect) {
        clickAt(application.splash(), QPoint(400, 60));
        MainWindow *form = application.mainWindow();
        if (!expect(form && clickMenuItem(*form, item), "the window cannot be opened"))
            return application.quit();
        // A fallback for when the loop finds no myth or information window; if it is null or the
        // main window, the check below reports that nothing opened.
        QWidget *opened = QApplication::activeWindow();
        for (QWidget *candidate : QApplication::topLevelWidgets()) {
            if (candidate->isVisible() && candidate != form && candidate != application.backdrop()
                && (qobject_cast<MythWindow *>(candidate) || candidate->inherits("sothmira::InfoWindow")))
                opened = candidate;
        }
        if (!expect(opened && opened != form, "no window opened"))
            return application.quit();
        // Turns null if closing deletes the window, so deleted and merely hidden both count as
        // closed, and a dead pointer is not followed.
        QPointer<QWidget> guard(opened);
        askToClose(opened);
        QTest::qWait(50);
        expect(!guard || !guard->isVisible(), "the window stays");
        // And the same kind opens again.
        expect(clickMenuItem(*form, item), "the window cannot be opened again");
        QTest::qWait(20);
        expect(clickMenuItem(*form, {QStringLiteral("Quit")}), "Quit cannot be chosen");
    });
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    QCOMPARE(code, std::optional<int>(0));
    // Hidden widgets may outlive the run; a visible one is a window the program left open.
    for (QWidget *window : QApplication::topLevelWidgets())
        QVERIFY2(!window->isVisible(), window->metaObject()->className());
}

SOTHMIRA_TEST_MAIN(CloseRequestsTest)
#include "tst_closerequests.moc"
