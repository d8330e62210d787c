// SPDX-License-Identifier: GPL-3.0-or-later
#include "benchprobe.h"

#include "app/application.h"
#include "app/startupsequence.h"
#include "core/printout.h"
#include "core/speechplayer.h"
#include "core/spreads.h"
#include "media/mciservice.h"
#include "media/musicloop.h"
#include "ui/characterwindow.h"
#include "ui/controllookup.h"
#include "ui/infowindows.h"
#include "ui/isischaracter.h"
#include "ui/mainwindow.h"
#include "ui/printersurface.h"
#include "ui/spreadcontrols.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sothmira {
namespace {

// How often readiness is looked at once the windows are painted.
constexpr int ReadyPollMs = 1;

// Asking for the socket type fails both for a closed descriptor and for one that is an ordinary
// file or pipe, and changes nothing on it.
bool isOpenSocket(int fd)
{
    int type = 0;
    socklen_t length = sizeof type;
    return fd >= 0 && ::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length) == 0;
}

// The controls the probe drives, by the objectNames a screen reader knows
// them by.
QPushButton *button(const MainWindow &form, QAnyStringView name)
{
    return control<QPushButton>(form, name);
}

// An unknown kind gives null, which trigger() turns into an "error" answer. The name is passed
// with its length, so it needs no terminating null.
QAction *spreadMenuItem(const MainWindow &form, int spreadKind)
{
    const Spread *spread = spreadByKind(spreadKind);
    if (!spread)
        return nullptr;
    return control<QAction>(form, QLatin1StringView(spread->menuItem.data(), spread->menuItem.size()));
}

// click() on a disabled button does nothing and reports nothing, so the state is tested first;
// otherwise the benchmark would be told "ok" for a click without effect. Null is accepted, so
// lookups can be passed straight in.
bool click(QAbstractButton *button)
{
    if (!button || !button->isEnabled())
        return false;
    button->click();
    return true;
}

bool trigger(QAction *action)
{
    if (!action || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}

// Reports to a benchmark that started the program with SOTHMIRA_BENCH_FD;
// makes nothing otherwise.
[[maybe_unused]] const bool registered = registerStartupObserver([](StartupSequence &startup) {
    return std::unique_ptr<QObject>(
        BenchProbe::fromEnvironment(startup.application(), &startup.isis(), &startup.mediaService()));
});

} // namespace

// Tests the variable and the descriptor before it changes either. After that the probe owns the
// descriptor and its destructor closes it.
std::unique_ptr<BenchProbe> BenchProbe::fromEnvironment(Application &application, IsisCharacter *agent,
                                                        MciCommandService *media)
{
    const QByteArray value = qgetenv("SOTHMIRA_BENCH_FD");
    if (value.isEmpty())
        return nullptr;
    bool ok = false;
    const int fd = value.toInt(&ok);
    // Anything but a socket of ours is left alone: the variable may have
    // leaked into the environment of a program started from a benchmark.
    if (!ok || !isOpenSocket(fd))
        return nullptr;
    // Removed, and the descriptor made close-on-exec, so that programs started from here inherit
    // neither. Non-blocking mode is what lets readCommands() read until nothing is left without
    // freezing the user interface.
    qunsetenv("SOTHMIRA_BENCH_FD");
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<BenchProbe>(new BenchProbe(fd, application, agent, media));
}

// Starts listening and waiting for the splash at once. `media` is held as a bare pointer by the
// readiness test, so it must outlive that wait.
BenchProbe::BenchProbe(int fd, Application &application, IsisCharacter *agent, MciCommandService *media)
    : m_fd(fd), m_application(application), m_agent(agent)
{
    m_notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &BenchProbe::readCommands);
    // The splash does not exist yet: an empty list stands for it. The
    // opening track has started once its output is open (a track that did
    // not open has nothing to wait for).
    awaitPaint("shown splash", {}, [media] { return !media || !media->isOpeningOutput(MusicAlias); });
}

BenchProbe::~BenchProbe()
{
    if (m_filtering)
        qApp->removeEventFilter(this);
    // The notifier goes first, so it does not watch a descriptor that is already closed.
    m_notifier.reset();
    ::close(m_fd);
}

// There is one wait at a time: a new call replaces the event, windows and test of the one before.
// The filter sits on the application, so it sees paints of windows that did not exist when the
// wait began.
void BenchProbe::awaitPaint(const char *event, QList<QPointer<QWidget>> windows, std::function<bool()> ready)
{
    m_event = event;
    m_unpainted = std::move(windows);
    m_ready = std::move(ready);
    if (!m_filtering) {
        qApp->installEventFilter(this);
        m_filtering = true;
    }
}

bool BenchProbe::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Paint || !watched->isWidgetType() || m_event.isEmpty())
        return false;
    // A paint of a child widget counts for the window it belongs to. With the main window and the
    // figure awaited, the first to paint is taken off the list and the second ends the wait.
    const QWidget *window = static_cast<QWidget *>(watched)->window();
    bool done = false;
    if (m_unpainted.isEmpty()) {
        // The splash is looked up at each paint, because it may have been created since the wait
        // began.
        done = window == m_application.splash();
    } else {
        // Windows destroyed meanwhile are dropped too, or they would hold up the event for good.
        m_unpainted.removeIf([window](const QPointer<QWidget> &w) { return !w || w == window; });
        done = m_unpainted.isEmpty();
    }
    if (done) {
        // Removed at once, so the application's other events stop passing through here.
        qApp->removeEventFilter(this);
        m_filtering = false;
        // Announced once the paint pass under way is over.
        QTimer::singleShot(0, this, &BenchProbe::announceWhenReady);
    }
    // False lets the event go on to its widget; the probe only watches.
    return false;
}

// Tries again by timer instead of looping, so the event loop keeps running and what `m_ready`
// waits for can happen.
void BenchProbe::announceWhenReady()
{
    if (m_ready && !m_ready()) {
        QTimer::singleShot(ReadyPollMs, this, &BenchProbe::announceWhenReady);
        return;
    }
    // Emptying m_event marks the wait as over, and eventFilter() ignores paints while it is empty.
    // Clearing m_ready then drops the pointers it captured.
    send(std::exchange(m_event, {}));
    m_ready = {};
}

// The socket is non-blocking and may take part of a line, so `done` marks where to go on: if 5 of
// the 8 bytes of "ok quit" and its line end are taken, the next call sends the last 3. On other
// errors the rest is dropped.
void BenchProbe::send(const QByteArray &line)
{
    const QByteArray out = line + '\n';
    qsizetype done = 0;
    while (done < out.size()) {
        const ssize_t n = ::send(m_fd, out.constData() + done, static_cast<size_t>(out.size() - done), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN) {
            // The benchmark reads every line; a full socket is only a moment.
            ::usleep(100);
            continue;
        }
        if (n <= 0)
            return;
        done += n;
    }
}

void BenchProbe::watchLoop()
{
    if (!m_loopTimer) {
        m_loopTimer = new QTimer(this);
        m_loopTimer->setTimerType(Qt::PreciseTimer);
        m_loopTimer->setInterval(1);
        connect(m_loopTimer, &QTimer::timeout, this, &BenchProbe::loopTurned);
        m_loopTimer->start();
    }
    m_lastTurn.start();
    m_longestBlockNs = 0;
}

void BenchProbe::loopTurned()
{
    const qint64 sinceLast = m_lastTurn.nsecsElapsed();
    m_lastTurn.start();
    m_longestBlockNs = std::max(m_longestBlockNs, sinceLast - m_loopTimer->interval() * qint64(1000000));
}

// Reads all that is there, then runs the complete lines. A fragment waits in m_input: "lay", "open
// 3" and an unfinished "re" run two commands and keep "re".
void BenchProbe::readCommands()
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n > 0) {
            m_input.append(buffer, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // A socket at end of stream stays readable, so the notifier would fire again and again if
        // left on. Quitting is queued, so commands already received are still run below.
        if (n == 0) {
            // The benchmark went away: so does the program.
            m_notifier->setEnabled(false);
            QTimer::singleShot(0, &m_application, &Application::quit);
        }
        break;
    }
    for (qsizetype end = m_input.indexOf('\n'); end >= 0; end = m_input.indexOf('\n')) {
        const QByteArray command = m_input.left(end).trimmed();
        m_input.remove(0, end + 1);
        if (command.isEmpty())
            continue;
        // The answer goes out after run() returns and repeats the trimmed command, which is the
        // text ChildProcess::command() compares.
        send((run(command) ? "ok " : "error ") + command);
    }
}

bool BenchProbe::run(const QByteArray &command)
{
    const qsizetype blank = command.indexOf(' ');
    const QByteArray verb = blank < 0 ? command : command.left(blank);
    const QByteArray argument = blank < 0 ? QByteArray() : command.mid(blank + 1);
    bool numeric = false;
    const int number = argument.toInt(&numeric);

    if (command == "click splash") {
        if (!m_application.splash())
            return false;
        m_application.leaveSplash();
        QList<QPointer<QWidget>> windows{m_application.mainWindow()};
        if (m_agent && m_agent->figure() && m_agent->figure()->isVisible())
            windows << m_agent->figure();
        IsisCharacter *agent = m_agent;
        awaitPaint("shown form1", windows,
                   [agent] { return !agent || agent->player().voiceState() != SpeechPlayer::VoiceState::Opening; });
        return true;
    }
    if (command == "watch loop") {
        watchLoop();
        return true;
    }
    if (command == "loop block") {
        if (!m_loopTimer)
            return false;
        loopTurned();
        send("block " + QByteArray::number(static_cast<double>(m_longestBlockNs) / 1e6, 'f', 3));
        return true;
    }
    if (command == "quit") {
        QTimer::singleShot(0, &m_application, &Application::quit);
        return true;
    }

    MainWindow *form = m_application.mainWindow();
    if (!form)
        return false;
    if (verb == "spread" && numeric)
        return trigger(spreadMenuItem(*form, number));
    if (command == "lay")
        return click(button(*form, "Command19"));
    if (verb == "open" && numeric)
        return click(button(*form, positionButtonName(number)));
    if (command == "return")
        return click(button(*form, "Command21"));
    if (command == "end")
        return click(button(*form, "Command20"));
    if (verb == "myth" && numeric && number >= 1 && number <= 26) {
        form->showMyth(number);
        return true;
    }
    if (verb == "info") {
        for (const InfoWindowId id : AllInfoWindows) {
            if (infoWindowName(id) == QLatin1String(argument)) {
                form->showInformation(id);
                return true;
            }
        }
        return false;
    }
    if (verb == "print" && !argument.isEmpty()) {
        PrinterSurface surface(QString::fromLocal8Bit(argument));
        return printReadingOn(form->session().reading, surface, form->session().wholeReading.paragraphs());
    }
    if (command == "isis on")
        return click(control<QRadioButton>(*form, "Option16"));
    if (command == "isis read")
        return click(button(*form, "Command2"));
    if (command == "isis quiet")
        return click(button(*form, "Command3"));
    if (command == "music off")
        return trigger(control<QAction>(*form, "Music_OFF"));
    if (command == "music on")
        return trigger(control<QAction>(*form, "Music_ON"));
    return false;
}

} // namespace sothmira
