// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace sothmira::desktop {
namespace {

// Starts virtual desktops for tests as child processes and reads their windows by running X
// command-line tools and parsing the text they print. DesktopProcess owns one child and its
// process group; XServer, WindowManager and Weston each start one, poll through awaitReady until
// it answers, and leave a message in problem() if it does not. XDisplay holds just a display name
// and starts a fresh tool for each question. Check that problem() is empty before using display(),
// xwayland() or insideOnScreen(), because they dereference optionals that are filled in only on
// success.
constexpr int PollMs = 100;
constexpr int StartMs = 15000;

// Looks at `ready` every tenth of a second until it holds, `running` fails
// or the time is up; says whether `ready` held.
template <typename Ready, typename Running>
bool awaitReady(Ready ready, Running running, int timeoutMs = StartMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // The limit is tested between looks, not during one: a `ready` that runs an X tool can block
    // for up to ten seconds by itself, so the whole wait may exceed `timeoutMs`.
    while (!deadline.hasExpired()) {
        if (ready())
            return true;
        // Asked after `ready`, so a program that is already up counts as ready whatever its state
        // is now.
        if (!running())
            return false;
        QThread::msleep(PollMs);
    }
    // One last look, for a program that became ready during the final sleep.
    return ready();
}

QString lastLines(const QString &text)
{
    constexpr int Lines = 15;
    const QStringList lines = text.trimmed().split(QLatin1Char('\n'));
    // 40 lines start at index 25 and give the last 15; 10 lines would start at -5, which is raised
    // to 0, so they come back whole.
    return lines.mid(std::max(0, static_cast<int>(lines.size()) - Lines)).join(QLatin1Char('\n'));
}

} // namespace

QString missingPrograms(const QStringList &programs)
{
    QStringList missing;
    for (const QString &program : programs) {
        // Without a list of folders, findExecutable searches PATH, the same place a child started
        // by its bare name is looked up.
        if (QStandardPaths::findExecutable(program).isEmpty())
            missing << program;
    }
    if (missing.isEmpty())
        return {};
    return QStringLiteral("needs %1 (the test packages of scripts/setup.sh)").arg(missing.join(QStringLiteral(", ")));
}

QProcessEnvironment environmentWithDisplay(const QString &display)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    // A program that can speak both protocols might otherwise open its windows on the Wayland
    // session the tests were started from instead of on `display`.
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return environment;
}

DesktopProcess::DesktopProcess(const QString &program, const QStringList &arguments,
                               const QProcessEnvironment &environment)
{
    // A file, not a pipe: a talkative server must never wait for a reader.
    if (m_output.open())
        m_process.setStandardOutputFile(m_output.fileName());
    // Standard error joins standard output in the file, so output() shows both in the order they
    // were written.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.setProcessEnvironment(environment);
    // Runs in the child between fork and exec, so only async-signal-safe calls belong here. Making
    // the child the leader of a new group gives the group the child's own pid, which the
    // destructor relies on when it signals the negated pid. The death signal reaches the child
    // alone, not the helpers it starts.
    m_process.setChildProcessModifier([] {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
    m_process.start(program, arguments);
    // The result is not needed here: a program that could not be started leaves the process in
    // NotRunning, and running() then answers false.
    m_process.waitForStarted();
}

DesktopProcess::~DesktopProcess()
{
    // Taken before any waiting, because processId() turns to 0 once the process has finished. The
    // check for 0 matters as well: kill() with pid 0 would signal the test's own process group.
    const qint64 group = m_process.processId();
    if (group <= 0)
        return;
    if (m_process.state() != QProcess::NotRunning) {
        ::kill(static_cast<pid_t>(-group), SIGTERM);
        // SIGTERM gives the group three seconds to clean up after itself before SIGKILL. Waiting
        // also reaps the leader, so the destructor can take about six seconds at worst.
        if (!m_process.waitForFinished(3000)) {
            ::kill(static_cast<pid_t>(-group), SIGKILL);
            m_process.waitForFinished(3000);
        }
    }
    // Its own helpers may outlive the leader of the group.
    ::kill(static_cast<pid_t>(-group), SIGKILL);
}

bool DesktopProcess::running() const
{
    return m_process.state() == QProcess::Running;
}

QString DesktopProcess::output() const
{
    // Opens the file a second time by name, so each call reads from the beginning and leaves the
    // handle in m_output alone. A file that cannot be opened gives an empty string.
    QFile file(m_output.fileName());
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

std::optional<QString> XDisplay::run(const QString &tool, const QStringList &arguments) const
{
    QProcess process;
    process.setProcessEnvironment(environmentWithDisplay(m_name));
    process.start(tool, arguments);
    // A tool that cannot be started, runs over ten seconds, crashes or returns a nonzero status
    // gives nullopt. Success without any output is different: it gives an empty string. Standard
    // error is not part of the result.
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QList<ClientWindow> XDisplay::programWindows() const
{
    QList<ClientWindow> windows;
    const std::optional<QString> tree = run(QStringLiteral("xwininfo"),
                                            {QStringLiteral("-root"), QStringLiteral("-tree")});
    if (!tree)
        return windows;
    // "0x40001c "Sothmira": ("sothmira" "sothmira")  794x573+38+59  +249+252":
    // the size, the place in the parent (a frame of the window manager's),
    // then the place on the screen.
    static const QRegularExpression line(
        QStringLiteral(
            R"(^\s*(0x[0-9a-f]+) ".*": \("sothmira" "sothmira"\)\s+(\d+)x(\d+)[-+]+\d+[-+]+\d+\s+\+(-?\d+)\+(-?\d+)\s*$)"),
        QRegularExpression::MultilineOption);
    // The line quoted above gives id 0x40001c and QRect(249, 252, 794, 573): the size is captured
    // before the place, so the captures are used in the order 4, 5, 2, 3. The place in the parent
    // is matched but not kept.
    for (const QRegularExpressionMatch &match : line.globalMatch(*tree)) {
        const QString id = match.captured(1);
        const std::optional<QString> info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
        // The tree also lists windows that are not mapped, so each match is asked for its state. A
        // window that vanished between the two calls fails the second one and is passed over.
        if (!info || !info->contains(QLatin1String("Map State: IsViewable")))
            continue;
        windows.append({id, QRect(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(2).toInt(),
                                  match.captured(3).toInt())});
    }
    return windows;
}

namespace {

// A number xwininfo prints after `name`.
int xwininfoField(const QString &text, const char *name)
{
    // `name` goes into the pattern unescaped, so it must be free of regex metacharacters. A field
    // that is not found gives 0, which callers can't tell from a real 0.
    const QRegularExpression pattern(QStringLiteral("%1: +(-?\\d+)").arg(QLatin1String(name)));
    return pattern.match(text).captured(1).toInt();
}

} // namespace

QRect XDisplay::geometry(const QString &window) const
{
    const std::optional<QString> text = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
    if (!text)
        return {};
    return {xwininfoField(*text, "Absolute upper-left X"), xwininfoField(*text, "Absolute upper-left Y"),
            xwininfoField(*text, "Width"), xwininfoField(*text, "Height")};
}

QString XDisplay::parent(const QString &window) const
{
    // The parent's id is printed only with -children. A window without a frame has the root window
    // as its parent, so an id coming back does not prove that there is a frame.
    const std::optional<QString> text = run(QStringLiteral("xwininfo"),
                                            {QStringLiteral("-id"), window, QStringLiteral("-children")});
    static const QRegularExpression parentLine(QStringLiteral(R"(Parent window id: (0x[0-9a-f]+))"));
    return text ? parentLine.match(*text).captured(1) : QString();
}

QPoint XDisplay::placeInParent(const QString &window) const
{
    const std::optional<QString> text = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
    if (!text)
        return {};
    // These fields count from the parent's corner, where geometry() reads the absolute ones. A
    // failed read gives (0, 0), the same as a window at that corner.
    return {xwininfoField(*text, "Relative upper-left X"), xwininfoField(*text, "Relative upper-left Y")};
}

QStringList XDisplay::property(const QString &window, const QString &name) const
{
    const std::optional<QString> text = run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, name});
    if (!text)
        return {};
    // "_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x3, 0x4, 0xa, 0x0, 0x0", or "... not found."
    const qsizetype equals = text->indexOf(QLatin1String(" = "));
    if (equals < 0)
        return {};
    // Skips the three characters of " = "; simplified() drops the line end, which would otherwise
    // stick to the last value. The example gives five strings, "0x3" to "0x0".
    return text->mid(equals + 3).simplified().split(QStringLiteral(", "));
}

bool XDisplay::hasWindowManager() const
{
    const std::optional<QString> text = run(QStringLiteral("xprop"),
                                            {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
    // The text has to be checked, not just the tool's success, since xprop also prints a line for
    // a property that is not set.
    return text && text->contains(QLatin1String("window id #"));
}

QSize XDisplay::screenSize() const
{
    const std::optional<QString> text = run(QStringLiteral("xwininfo"), {QStringLiteral("-root")});
    if (!text)
        return {};
    static const QRegularExpression width(QStringLiteral(R"(Width: (\d+))"));
    static const QRegularExpression height(QStringLiteral(R"(Height: (\d+))"));
    return {width.match(*text).captured(1).toInt(), height.match(*text).captured(1).toInt()};
}

QList<ClientWindow> XDisplay::awaitNewWindows(const QList<ClientWindow> &before, int count, int timeoutMs) const
{
    QList<ClientWindow> added;
    const auto known = [&before](const ClientWindow &window) {
        // Windows are compared by id alone, so one that has merely moved or changed size since
        // `before` is not new.
        return std::any_of(before.begin(), before.end(),
                           [&window](const ClientWindow &old) { return old.id == window.id; });
    };
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        added = programWindows();
        added.removeIf(known);
        // Tested after looking, so even a timeout of 0 looks once. More than `count` windows may
        // come back if several appear together.
        if (added.size() >= count || deadline.hasExpired())
            break;
        QThread::msleep(PollMs);
    }
    // Callers may pick windows by position, the largest being first. Windows of equal area come in
    // no particular order.
    std::sort(added.begin(), added.end(), [](const ClientWindow &a, const ClientWindow &b) {
        return a.geometry.width() * a.geometry.height() > b.geometry.width() * b.geometry.height();
    });
    return added;
}

XServer::XServer()
{
    const QStringList range =
        qEnvironmentVariable("SOTHMIRA_TEST_DISPLAYS", QStringLiteral("100-199")).split(QLatin1Char('-'));
    const int first = range.value(0).toInt();
    // A single number serves as both ends: "150" tries :150 only. If the first number is above the
    // last, the loop is skipped and the message at the end is set.
    const int last = range.value(1, range.value(0)).toInt();
    for (int number = first; number <= last; ++number) {
        // Either file marks a number as in use, so no server is started for it.
        if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))
            || QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
            continue;
        const QString name = QStringLiteral(":%1").arg(number);
        auto process = std::make_unique<DesktopProcess>(QStringLiteral("Xvfb"),
                                                        QStringList{name, QStringLiteral("-screen"),
                                                                    QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                                                                    QStringLiteral("-nolisten"), QStringLiteral("tcp")},
                                                        QProcessEnvironment::systemEnvironment());
        const XDisplay display(name);
        if (awaitReady(
                [&display] { return display.run(QStringLiteral("xwininfo"), {QStringLiteral("-root")}).has_value(); },
                [&process] { return process->running(); })) {
            m_process = std::move(process);
            m_display = display;
            return;
        }
        // Another server may have taken the number a moment ago.
        if (!process->output().contains(QLatin1String("already active"))) {
            // Only a number that was already taken moves the search on to the next one; any other
            // failure ends it with the tail of the server's output.
            m_problem = QStringLiteral("Xvfb did not start on %1:\n%2").arg(name, lastLines(process->output()));
            return;
        }
    }
    m_problem = QStringLiteral("no free X display in %1-%2 (SOTHMIRA_TEST_DISPLAYS)").arg(first).arg(last);
}

WindowManager::WindowManager(const QString &windowManager, const XDisplay &display)
    : m_process(std::make_unique<DesktopProcess>(windowManager, QStringList{}, environmentWithDisplay(display.name())))
{
    // The process was started in the initialiser list, so this only waits. `display` is not kept
    // after the constructor, but its server has to outlive this object.
    if (!awaitReady([&display] { return display.hasWindowManager(); }, [this] { return m_process->running(); }))
        m_problem = QStringLiteral("%1 did not start on %2:\n%3")
                        .arg(windowManager, display.name(), lastLines(m_process->output()));
}

Weston::Weston() : m_socket(QStringLiteral("sothmira-test"))
{
    if (!m_runtime.isValid()) {
        m_problem = QStringLiteral("no runtime folder for weston");
        return;
    }
    const QString log = m_runtime.filePath(QStringLiteral("weston.log"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    // With neither display variable set, weston and what it starts cannot reach for the desktop
    // the tests were started from.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // m_runtime is declared before m_process and so destroyed after it: the folder with the socket
    // and the log stays until weston has been stopped.
    m_process = std::make_unique<DesktopProcess>(
        QStringLiteral("weston"),
        // --debug lets weston-debug read the scene graph.
        QStringList{QStringLiteral("--debug"), QStringLiteral("--backend=headless-backend.so"),
                    QStringLiteral("--socket=") + m_socket, QStringLiteral("--width=1280"),
                    QStringLiteral("--height=1024"), QStringLiteral("--xwayland"), QStringLiteral("--use-pixman"),
                    QStringLiteral("--log=") + log},
        environment);
    const auto readLog = [&log] {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
    };
    static const QRegularExpression listening(QStringLiteral(R"(xserver listening on display (:\d+))"));
    QString display;
    const bool up = awaitReady(
        [&] {
            // Until weston has written its log, readLog() gives an empty string and nothing
            // matches. A line ending in "display :2" sets `display` to ":2", which is used after
            // the wait. The Wayland socket must exist too, since clients connect through it.
            display = listening.match(readLog()).captured(1);
            return !display.isEmpty() && QFile::exists(m_runtime.filePath(m_socket));
        },
        [this] { return m_process->running(); });
    if (!up) {
        m_problem = QStringLiteral("weston did not start with XWayland:\n%1%2")
                        .arg(lastLines(readLog()), lastLines(m_process->output()));
        return;
    }
    // XWayland starts with its first client; its window manager is ready
    // once it names its check window.
    const XDisplay xwayland(display);
    // The xprop call in this check is itself that first client, so asking is what brings XWayland
    // up.
    if (!awaitReady([&xwayland] { return xwayland.hasWindowManager(); }, [this] { return m_process->running(); })) {
        m_problem = QStringLiteral("weston's XWayland on %1 did not come up:\n%2").arg(display, lastLines(readLog()));
        return;
    }
    // Set last, so it holds a value only if every step before it succeeded.
    m_xwayland = xwayland;
}

QRect Weston::insideOnScreen(const QString &window) const
{
    const XDisplay &x = *m_xwayland;
    const QString frame = x.parent(window);
    // Only the size of the frame is taken from the X server, to recognise its view in weston's
    // output; the place comes from weston.
    const QSize frameSize = x.geometry(frame).size();
    const QRect inside = x.geometry(window);
    if (frame.isEmpty() || frameSize.isEmpty() || inside.isEmpty())
        return {};

    QProcess debug;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both are needed: the socket's bare name is looked up inside the runtime folder.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), m_socket);
    debug.setProcessEnvironment(environment);
    debug.start(QStringLiteral("weston-debug"), {QStringLiteral("scene-graph")});
    if (!debug.waitForFinished(10000))
        return {};
    // "View 0 (..., top-level window 'Sothmira', ...):" and on the next
    // line "position: (211, 193) -> (1081, 863)": the view of a frame,
    // known by its size.
    static const QRegularExpression view(QStringLiteral(
        R"(View [^\n]*\n\s*position: \((-?\d+)[.\d]*, (-?\d+)[.\d]*\) -> \((-?\d+)[.\d]*, (-?\d+)[.\d]*\))"));
    QList<QPoint> places;
    for (const QRegularExpressionMatch &match :
         view.globalMatch(QString::fromLocal8Bit(debug.readAllStandardOutput()))) {
        const QPoint topLeft(match.captured(1).toInt(), match.captured(2).toInt());
        // The second corner lies just past the view, so plain subtraction gives the size: (211,
        // 193) to (1081, 863) is 870 x 670. Fractions are cut off by the pattern.
        const QSize size(match.captured(3).toInt() - topLeft.x(), match.captured(4).toInt() - topLeft.y());
        if (size == frameSize)
            places << topLeft;
    }
    // Two views of the same size can't be told apart, so anything but a single match gives an
    // empty rectangle.
    if (places.size() != 1)
        return {};
    // For a frame at (211, 193) with the window at (38, 59) inside it, the result starts at (249,
    // 252).
    return {places.first() + x.placeInParent(window), inside.size()};
}

bool hasLoaded(qint64 pid, const QString &part)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    // Searches the whole text of the map, folder names included. A process that has ended or can't
    // be read also gives false, so false alone does not prove that a running process lacks the
    // library.
    return maps.open(QIODevice::ReadOnly) && QString::fromLocal8Bit(maps.readAll()).contains(part);
}

} // namespace sothmira::desktop
