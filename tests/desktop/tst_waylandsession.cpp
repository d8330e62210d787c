// SPDX-License-Identifier: GPL-3.0-or-later
#include "childprocess.h"
#include "desktop.h"

#include "core/readaloud.h"

#include <QFile>
#include <QLibraryInfo>
#include <QTest>

using namespace sothmira;
using namespace sothmira::desktop;
using sothmira::bench::ChildProcess;

namespace {

// A window manager's frame moves a window's inside from where the program
// put the frame: right by the border, down by the border and title bar.
constexpr int WidestBorder = 16;
constexpr int TallestTitleBar = 48;

QString rectText(const QRect &rect)
{
    return QStringLiteral("%1x%2+%3+%4").arg(rect.width()).arg(rect.height()).arg(rect.x()).arg(rect.y());
}

QString waylandPluginMissing()
{
    const QString plugin = QLibraryInfo::path(QLibraryInfo::PluginsPath)
                           + QStringLiteral("/platforms/libqwayland-generic.so");
    return QFile::exists(plugin) ? QString()
                                 : QStringLiteral("needs qt6-wayland (the test packages of scripts/setup.sh)");
}

// The program started in the session of `weston`, with an X display or
// without, and `QT_QPA_PLATFORM` unset as a desktop session leaves it.
class ProgramInSession {
public:
    ProgramInSession(const Weston &weston, bool withXDisplay)
    {
        qputenv("XDG_SESSION_TYPE", "wayland");
        qputenv("WAYLAND_DISPLAY", weston.socket().toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", weston.runtimeDir().toLocal8Bit());
        if (withXDisplay)
            qputenv("DISPLAY", weston.xwayland().name().toLocal8Bit());
        else
            qunsetenv("DISPLAY");
        qunsetenv("QT_QPA_PLATFORM");
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toLocal8Bit());
        m_started = m_program.start(QStringLiteral(SOTHMIRA_PROGRAM), {}, log());
    }

    [[nodiscard]] bool started() const { return m_started; }
    [[nodiscard]] ChildProcess &program() { return m_program; }
    [[nodiscard]] QString log() const { return m_home.filePath(QStringLiteral("sothmira.log")); }
    // What the program said on its standard output and error so far.
    [[nodiscard]] QByteArray said() const
    {
        QFile file(log());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_home;
    ChildProcess m_program;
    bool m_started = false;
};

} // namespace

// The program in a Wayland session: weston, headless, with XWayland.
class WaylandSessionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void withAnXDisplayTheProgramGoesThroughXWaylandAndPlacesItsWindows()
    {
        SOTHMIRA_NEEDS_DESKTOP(
            missingPrograms({QStringLiteral("weston"), QStringLiteral("weston-debug"), QStringLiteral("Xwayland"),
                             QStringLiteral("xwininfo"), QStringLiteral("xprop")}));
        const Weston weston;
        SOTHMIRA_NEEDS_DESKTOP(weston.problem());
        const XDisplay &x = weston.xwayland();
        ProgramInSession session(weston, true);
        QVERIFY(session.started());
        ChildProcess &program = session.program();
        QVERIFY2(program.expect("shown splash", 30000), session.said());

        // Its windows are X windows: the backdrop and the splash.
        const QList<ClientWindow> first = x.awaitNewWindows({}, 2);
        QCOMPARE(first.size(), 2);
        QVERIFY(hasLoaded(program.pid(), QStringLiteral("libqxcb.so")));
        QVERIFY(!hasLoaded(program.pid(), QStringLiteral("libqwayland")));

        QVERIFY(program.command("click splash"));
        QVERIFY2(program.expect("shown form1", 30000), session.said());
        const QList<ClientWindow> shown = x.awaitNewWindows(first, 2);
        QCOMPARE(shown.size(), 2);
        const QString main = shown[0].id;
        const QString isis = shown[1].id;

        // The program puts the corner of the main window's frame where the
        // inside's corner would be were the inside centred; the frame's
        // border and title bar push the inside right and down from there.
        // Weston moves its frames into place a moment after they are on the
        // screen.
        const QSize screen = x.screenSize();
        const auto mainIsCentred = [&] {
            const QRect inside = weston.insideOnScreen(main);
            const QPoint offset = inside.topLeft()
                                  - QPoint((screen.width() - inside.width()) / 2,
                                           (screen.height() - inside.height()) / 2);
            return offset.x() >= 0 && offset.x() <= WidestBorder && offset.y() >= 0
                   && offset.y() <= WidestBorder + TallestTitleBar;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(mainIsCentred(),
                                  qPrintable(QStringLiteral("the main window's inside is at %1 on a %2x%3 screen")
                                                 .arg(rectText(weston.insideOnScreen(main)))
                                                 .arg(screen.width())
                                                 .arg(screen.height())),
                                  5000);

        // Isis at her home place; she has no frame, and weston would put
        // her at the corner of one if she let it place her.
        const QRect figure = weston.insideOnScreen(isis);
        qInfo("Isis stands at %s", qPrintable(rectText(figure)));
        QCOMPARE(figure.topLeft(), QPoint(CharacterHomeX, CharacterHomeY));

        QVERIFY2(program.finish(10000), session.said());
    }

    void withoutAnXDisplayTheProgramRunsOnWaylandItself()
    {
        SOTHMIRA_NEEDS_DESKTOP(missingPrograms({QStringLiteral("weston"), QStringLiteral("Xwayland")}));
        SOTHMIRA_NEEDS_DESKTOP(waylandPluginMissing());
        const Weston weston;
        SOTHMIRA_NEEDS_DESKTOP(weston.problem());
        ProgramInSession session(weston, false);
        QVERIFY(session.started());
        ChildProcess &program = session.program();
        QVERIFY2(program.expect("shown splash", 30000), session.said());
        QVERIFY(hasLoaded(program.pid(), QStringLiteral("libqwayland-generic.so")));
        QVERIFY(!hasLoaded(program.pid(), QStringLiteral("libqxcb.so")));

        // The main window, a myth and an information window open, and the
        // program ends with status 0 when it quits.
        QVERIFY(program.command("click splash"));
        QVERIFY2(program.expect("shown form1", 30000), session.said());
        QVERIFY(program.command("myth 3"));
        QVERIFY(program.command("info FAQ"));
        QVERIFY2(program.finish(10000), session.said());
    }
};

QTEST_GUILESS_MAIN(WaylandSessionTest)
#include "tst_waylandsession.moc"
