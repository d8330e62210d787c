// SPDX-License-Identifier: GPL-3.0-or-later
#include "childprocess.h"
#include "desktop.h"

#include "ui/windowdecorations.h"

#include <QTest>

#include <vector>

using namespace sothmira;
using namespace sothmira::desktop;
using sothmira::bench::ChildProcess;

namespace {

// A bit set here says that the matching word of _MOTIF_WM_HINTS counts; a word without its bit is
// to be ignored by the window manager.
constexpr quint32 BothFields = MotifHints::Functions | MotifHints::Decorations;
constexpr quint32 TitleBar = MotifHints::Border | MotifHints::Title;
constexpr quint32 CloseOnly = MotifHints::Move | MotifHints::Close;
// Motif has no decoration bit for a close button, so the bit of the window menu is what goes with
// Close.
constexpr quint32 CloseOnlyFrame = TitleBar | MotifHints::WindowMenu;

// A window of the program and the frame it asks for.
struct Frame {
    const char *window;
    quint32 flags;
    // Left out of the comparison when flags lack the Functions bit, so the 0 of Isis stands for
    // nothing.
    quint32 functions;
    quint32 decorations;
};

// A command of the program's probe and the windows it brings up, largest
// first; the first step is the program's start.
struct Step {
    const char *command;
    // The length is the number of new windows the test waits for, and window i of the answer is
    // compared with entry i, so the order matters.
    std::vector<Frame> windows;
};

// The test walks the table from top to bottom in a single run of the program and looks at what is
// new since the step before, so moving a row changes what the later ones find.
const std::vector<Step> &steps()
{
    static const std::vector<Step> table{
        {nullptr,
         {{"backdrop", BothFields, MotifHints::Move | MotifHints::Resize, TitleBar | MotifHints::ResizeHandles},
          {"splash", BothFields, MotifHints::Move, TitleBar}}},
        // Isis has no frame at all, as Qt makes it.
        {"click splash",
         {{"main window", BothFields, MotifHints::Move, TitleBar}, {"Isis", MotifHints::Decorations, 0, 0}}},
        {"myth 3", {{"myth window", BothFields, CloseOnly, CloseOnlyFrame}}},
        {"info FAQ", {{"information window FAQ (a tool window)", BothFields, CloseOnly, CloseOnlyFrame}}},
        {"info Form2", {{"information window Form2 (in the taskbar)", BothFields, CloseOnly, CloseOnlyFrame}}},
    };
    return table;
}

// Properties are compared as text, so this has to spell a word as xprop does: lower case and
// without leading zeros, 10 giving 0xa.
QString hex(quint32 value)
{
    return QStringLiteral("0x") + QString::number(value, 16);
}

// The actions a window manager that follows the functions allows; of the
// ones the hints speak of.
QStringList expectedActions(quint32 functions)
{
    // Keep the order of the appends fixed: the test compares two lists built here, one of them
    // filtered, and a list differs when its order does.
    QStringList actions;
    if (functions & MotifHints::Resize)
        actions << QStringLiteral("_NET_WM_ACTION_RESIZE");
    if (functions & MotifHints::Minimize)
        actions << QStringLiteral("_NET_WM_ACTION_MINIMIZE");
    // One bit in the hints, but two atoms in _NET_WM_ALLOWED_ACTIONS, one for each direction.
    if (functions & MotifHints::Maximize)
        actions << QStringLiteral("_NET_WM_ACTION_MAXIMIZE_HORZ") << QStringLiteral("_NET_WM_ACTION_MAXIMIZE_VERT");
    if (functions & MotifHints::Close)
        actions << QStringLiteral("_NET_WM_ACTION_CLOSE");
    return actions;
}

} // namespace

// The program under real window managers, each window checked once it is
// on the screen: its _MOTIF_WM_HINTS carry the buttons its flags give in
// both the functions and the decorations, whatever Qt wrote before.
class WindowManagersTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachWindowAsksForTheButtonsItHas_data()
    {
        QTest::addColumn<QString>("windowManager");
        // Whether it takes its windows' actions from the hints. Openbox 3.6
        // does not: it leaves every button to its own rules.
        QTest::addColumn<bool>("followsHints");
        QTest::addRow("openbox") << "openbox" << false;
        QTest::addRow("icewm") << "icewm" << true;
    }

    void eachWindowAsksForTheButtonsItHas()
    {
        QFETCH(QString, windowManager);
        QFETCH(bool, followsHints);
        SOTHMIRA_NEEDS_DESKTOP(missingPrograms(
            {QStringLiteral("Xvfb"), QStringLiteral("xwininfo"), QStringLiteral("xprop"), windowManager}));
        const XServer server;
        SOTHMIRA_NEEDS_DESKTOP(server.problem());
        const XDisplay &x = server.display();
        // Declared after the server and before the program, so on the way out the program goes
        // first, then the window manager, then the display both depend on.
        const WindowManager manager(windowManager, x);
        SOTHMIRA_NEEDS_DESKTOP(manager.problem());

        QTemporaryDir home;
        QVERIFY(home.isValid());
        // The variables are changed in the test's own process, before the program starts, for the
        // child to inherit them. Left set, WAYLAND_DISPLAY or a platform such as offscreen could
        // keep the windows off the X server.
        qputenv("DISPLAY", x.name().toLocal8Bit());
        qunsetenv("WAYLAND_DISPLAY");
        qunsetenv("QT_QPA_PLATFORM");
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
        const QString log = home.filePath(QStringLiteral("sothmira.log"));
        // Reads the log anew at each call, so a message shows what the program had written by
        // then; a log that cannot be opened gives an empty text.
        const auto said = [&log] {
            QFile file(log);
            return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
        };
        ChildProcess program;
        QVERIFY(program.start(QStringLiteral(SOTHMIRA_PROGRAM), {}, log));
        QVERIFY2(program.expect("shown splash", 30000), qPrintable(said()));

        // Empty at first, so that the windows of the program's start count as new in the first
        // step.
        QList<ClientWindow> seen;
        for (const Step &step : steps()) {
            if (step.command) {
                QVERIFY2(program.command(step.command), step.command);
                if (QByteArray(step.command) == "click splash")
                    QVERIFY2(program.expect("shown form1", 30000), qPrintable(said()));
            }
            const QList<ClientWindow> added = x.awaitNewWindows(seen, static_cast<int>(step.windows.size()));
            // The loop below indexes the found windows by the table's rows, so the sizes must
            // agree before it runs.
            QVERIFY2(added.size() == static_cast<qsizetype>(step.windows.size()),
                     qPrintable(QStringLiteral("%1 windows came up after %2, not %3")
                                    .arg(added.size())
                                    .arg(QString::fromLatin1(step.command ? step.command : "the start"))
                                    .arg(step.windows.size())));
            for (std::size_t i = 0; i < step.windows.size(); ++i) {
                const Frame &frame = step.windows[i];
                const QString id = added[static_cast<qsizetype>(i)].id;
                const QStringList hints = x.property(id, QStringLiteral("_MOTIF_WM_HINTS"));
                // The functions count only when the flags say so.
                const QString functions = frame.flags & MotifHints::Functions ? hex(frame.functions) : hints.value(1);
                // The five words are flags, functions, decorations, input mode and status; the
                // last two are expected to stay 0.
                const QStringList expected{hex(frame.flags), functions, hex(frame.decorations), QStringLiteral("0x0"),
                                           QStringLiteral("0x0")};
                QVERIFY2(hints == expected,
                         qPrintable(QStringLiteral("%1 (%2): _MOTIF_WM_HINTS = %3, expected %4")
                                        .arg(QString::fromLatin1(frame.window), id, hints.join(QStringLiteral(", ")),
                                             expected.join(QStringLiteral(", ")))));
                if (!followsHints || !(frame.flags & MotifHints::Functions))
                    continue;
                const QStringList allowed = x.property(id, QStringLiteral("_NET_WM_ALLOWED_ACTIONS"));
                // Begins with the actions the hints can name and drops those not allowed, so
                // further actions of the window manager, such as changing the desktop, cannot fail
                // the check. For the splash, which has just Move, nothing may remain.
                QStringList spokenOf = expectedActions(MotifHints::Resize | MotifHints::Minimize | MotifHints::Maximize
                                                       | MotifHints::Close);
                spokenOf.removeIf([&allowed](const QString &action) { return !allowed.contains(action); });
                QVERIFY2(spokenOf == expectedActions(frame.functions),
                         qPrintable(QStringLiteral("%1: %2 allows %3")
                                        .arg(QString::fromLatin1(frame.window), windowManager,
                                             allowed.join(QStringLiteral(", ")))));
            }
            // Taken anew instead of adding to the old list, so windows that closed during the step
            // are gone from it as well.
            seen = x.programWindows();
        }
        QVERIFY2(program.finish(10000), qPrintable(said()));
    }
};

// This process opens no window itself and needs no display, which matters because the X server is
// started inside the test.
QTEST_GUILESS_MAIN(WindowManagersTest)
#include "tst_windowmanagers.moc"
