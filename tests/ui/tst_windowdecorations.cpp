// SPDX-License-Identifier: GPL-3.0-or-later
#include "fakes.h"

#include "core/randomsource.h"
#include "ui/infowindows.h"
#include "ui/look.h"
#include "ui/mainwindow.h"
#include "ui/mythwindow.h"
#include "ui/splashscreen.h"
#include "ui/windowdecorations.h"

#include <QDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace sothmira;
using sothmira::testing::FixedClock;
using sothmira::testing::RecordingAgentCharacter;

using MakeWindow = std::function<std::unique_ptr<QWidget>()>;
// Compares the window manager hints of the program's windows with a table of expected values, one
// row per window. A row carries a factory instead of a window, so the test body builds the window
// itself and destroys it when that row ends. The body passes the window to motifHintsFor and
// checks the flags, functions and decorations it gets back. Registering the factory type here is
// what lets it be a QTest column and be fetched again.
Q_DECLARE_METATYPE(MakeWindow)

namespace {

constexpr quint32 TitleBar = MotifHints::Border | MotifHints::Title;

// Makes a window of the kind `Window` with `arguments` when called.
template <typename Window, typename... Arguments>
MakeWindow maker(Arguments... arguments)
{
    // The arguments are captured by copy because the factory runs long after maker has returned,
    // and after the loop variable it was given is gone.
    return [arguments...] { return std::unique_ptr<QWidget>(new Window(arguments...)); };
}

// As xprop shows them.
QString hex(quint32 value)
{
    // Comparing strings makes a failed check print both masks in base 16: 10 becomes 0xa, without
    // padding.
    return QStringLiteral("0x") + QString::number(value, 16);
}

} // namespace

// What each window asks of the window manager's frame. The window managers
// that follow the hints draw these buttons and no others.
class WindowDecorationsTest : public QObject {
    Q_OBJECT

    MixingRandomSource m_random{5};
    // Kept as members so that they still exist when the main window's factory runs, after the data
    // function has returned.
    FixedClock m_clock;
    RecordingAgentCharacter m_agent;

private Q_SLOTS:
    void initTestCase()
    {
        // With the variable unset, the fallback is the current folder, so nothing changes.
        QDir::setCurrent(qEnvironmentVariable("SOTHMIRA_DATA_DIR", QDir::currentPath()));
        installFontSubstitutions();
    }

    void eachWindowAsksForItsOwnButtonsAndNoOthers_data()
    {
        QTest::addColumn<MakeWindow>("make");
        QTest::addColumn<quint32>("functions");
        QTest::addColumn<quint32>("decorations");
        const quint32 closeOnly = MotifHints::Move | MotifHints::Close;
        const quint32 closeOnlyFrame = TitleBar | MotifHints::WindowMenu;

        // The cast matters: QTest insists that a streamed value has exactly its column's type.
        QTest::addRow("main window") << maker<MainWindow>(MainWindowServices{m_random, m_clock, m_agent})
                                     << quint32(MotifHints::Move) << TitleBar;
        QTest::addRow("splash") << maker<SplashScreen>() << quint32(MotifHints::Move) << TitleBar;
        // The backdrop is shown maximised, not fixed: its frame keeps its handles.
        QTest::addRow("backdrop") << maker<Backdrop>() << quint32(MotifHints::Move | MotifHints::Resize)
                                  << (TitleBar | MotifHints::ResizeHandles);
        QTest::addRow("myth window") << maker<MythWindow>() << closeOnly << closeOnlyFrame;
        for (const InfoWindowId id : AllInfoWindows)
            QTest::addRow("%s", qPrintable(infoWindowName(id))) << maker<InfoWindow>(id) << closeOnly << closeOnlyFrame;
        // None of the program's windows has these buttons; a plain window has them all.
        const quint32 everyFunction = MotifHints::Move | MotifHints::Resize | MotifHints::Minimize
                                      | MotifHints::Maximize | MotifHints::Close;
        const quint32 everyDecoration = TitleBar | MotifHints::ResizeHandles | MotifHints::WindowMenu
                                        | MotifHints::MinimizeButton | MotifHints::MaximizeButton;
        // The contrast row: it would fail if motifHintsFor gave restricted hints to every widget.
        QTest::addRow("plain window") << maker<QWidget>() << everyFunction << everyDecoration;
    }

    void eachWindowAsksForItsOwnButtonsAndNoOthers()
    {
        QFETCH(MakeWindow, make);
        QFETCH(quint32, functions);
        QFETCH(quint32, decorations);
        const std::unique_ptr<QWidget> window = make();
        const MotifHints hints = motifHintsFor(*window);
        // All three checks are for equality, so an extra bit fails just as a missing one does.
        QCOMPARE(hex(hints.flags), hex(MotifHints::Functions | MotifHints::Decorations));
        QCOMPARE(hex(hints.functions), hex(functions));
        QCOMPARE(hex(hints.decorations), hex(decorations));
    }
};

QTEST_MAIN(WindowDecorationsTest)
#include "tst_windowdecorations.moc"
