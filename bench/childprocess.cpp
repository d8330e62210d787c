// SPDX-License-Identifier: GPL-3.0-or-later
#include "childprocess.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Starts a program with one end of a socket pair at a fixed descriptor, talks to it in lines,
// reads its costs from /proc, and ends and reaps it. start() sets m_pid and m_fd, which the other
// methods test before use; -1 means there is none. Incoming bytes collect in m_input, and
// readLine() cuts lines from it for both expect() and command(), so a line one of them passes over
// is gone for the other. finish() is the orderly end and kill() the forced one. The earlier child
// must be ended before start() is called again, because start() overwrites both fields.
extern char **environ;

namespace sothmira::bench {
namespace {

// The descriptor the child finds its socket at: high enough never to be
// one the parent's socket happens to have already.
constexpr int ChildSocketFd = 100;

} // namespace

qint64 nowNs()
{
    // The seconds are widened before the multiplication, so it is done in 64 bits: 5 s and 250 ns
    // give 5000000250.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<qint64>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

ChildProcess::~ChildProcess()
{
    kill();
}

bool ChildProcess::start(const QString &program, const QStringList &arguments, const QString &logFile,
                         const QList<QByteArray> &environment)
{
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
        return false;

    const QByteArray path = QFile::encodeName(program);
    const QByteArray log = QFile::encodeName(logFile);
    std::vector<QByteArray> argumentBytes{path};
    for (const QString &argument : arguments)
        argumentBytes.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &argument : argumentBytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    const auto replaced = [&environment](const QByteArray &entry) {
        if (entry.startsWith("SOTHMIRA_BENCH_FD="))
            return true;
        for (const QByteArray &own : environment) {
            if (entry.startsWith(own.left(own.indexOf('=') + 1)))
                return true;
        }
        return false;
    };
    std::vector<QByteArray> environmentBytes;
    for (char **entry = environ; *entry; ++entry) {
        if (!replaced(QByteArray(*entry)))
            environmentBytes.emplace_back(*entry);
    }
    for (const QByteArray &own : environment)
        environmentBytes.push_back(own);
    environmentBytes.push_back("SOTHMIRA_BENCH_FD=" + QByteArray::number(ChildSocketFd));
    std::vector<char *> envp;
    for (QByteArray &entry : environmentBytes)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_adddup2(&actions, pair[1], ChildSocketFd);

    m_startedNs = nowNs();
    const int error = posix_spawn(&m_pid, path.constData(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pair[1]);
    if (error != 0) {
        m_pid = -1;
        ::close(pair[0]);
        return false;
    }
    m_fd = pair[0];
    m_input.clear();
    return true;
}

std::optional<QByteArray> ChildProcess::readLine(qint64 deadlineNs)
{
    // Buffered lines are handed out first, even when the deadline has passed or the socket is
    // closed.
    for (;;) {
        const qsizetype end = m_input.indexOf('\n');
        if (end >= 0) {
            QByteArray line = m_input.left(end);
            m_input.remove(0, end + 1);
            return line;
        }
        if (m_fd < 0)
            return std::nullopt;
        const qint64 left = deadlineNs - nowNs();
        if (left <= 0)
            return std::nullopt;
        pollfd watch{m_fd, POLLIN, 0};
        // Rounded up to whole milliseconds: 2,500,000 ns left waits 3 ms. Rounding down would turn
        // the last fraction into a zero timeout and a busy loop.
        const int ready = ::poll(&watch, 1, static_cast<int>(left / 1000000 + 1));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return std::nullopt;
        m_input.append(buffer, n);
    }
}

std::optional<qint64> ChildProcess::expect(const QByteArray &line, int timeoutMs)
{
    // One deadline covers all lines read, so unrelated lines do not prolong the wait. A line
    // already buffered gets the time of this call, not of its arrival.
    const qint64 deadline = nowNs() + static_cast<qint64>(timeoutMs) * 1000000;
    while (const std::optional<QByteArray> read = readLine(deadline)) {
        if (*read == line)
            return nowNs();
    }
    return std::nullopt;
}

bool ChildProcess::send(const QByteArray &line)
{
    if (m_fd < 0)
        return false;
    const QByteArray out = line + '\n';
    // MSG_NOSIGNAL turns a vanished child into a failed send instead of a SIGPIPE that would end
    // the benchmark.
    return ::send(m_fd, out.constData(), static_cast<size_t>(out.size()), MSG_NOSIGNAL) == out.size();
}

bool ChildProcess::command(const QByteArray &command, int timeoutMs)
{
    if (!send(command))
        return false;
    const qint64 deadline = nowNs() + static_cast<qint64>(timeoutMs) * 1000000;
    while (const std::optional<QByteArray> read = readLine(deadline)) {
        // The answer repeats the command, so "lay" is settled by "ok lay" or "error lay". Lines
        // that come before the answer are dropped; later ones stay in m_input for the next call.
        if (*read == "ok " + command)
            return true;
        if (*read == "error " + command)
            return false;
    }
    return false;
}

std::optional<QByteArray> ChildProcess::query(const QByteArray &command, const QByteArray &prefix, int timeoutMs)
{
    if (!send(command))
        return std::nullopt;
    const qint64 deadline = nowNs() + static_cast<qint64>(timeoutMs) * 1000000;
    std::optional<QByteArray> reported;
    while (const std::optional<QByteArray> read = readLine(deadline)) {
        if (read->startsWith(prefix))
            reported = read->mid(prefix.size());
        else if (*read == "ok " + command)
            return reported;
        else if (*read == "error " + command)
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<double> ChildProcess::cpuSeconds() const
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(m_pid));
    if (m_pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = stat.readAll();
    // The name in parentheses may hold blanks: count fields after it.
    const qsizetype close = text.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    const QList<QByteArray> fields = text.mid(close + 2).split(' ');
    // Fields 14 and 15 of the line (utime, stime); the first after the name is field 3.
    if (fields.size() < 13)
        return std::nullopt;
    // Clock ticks become seconds: 150 user and 50 system ticks at 100 a second give 2.0.
    const double ticks = fields[11].toDouble() + fields[12].toDouble();
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

std::optional<double> ChildProcess::peakResidentMb() const
{
    QFile status(QStringLiteral("/proc/%1/status").arg(m_pid));
    if (m_pid <= 0 || !status.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The value is in kB: "VmHWM: 51200 kB" gives 50.0.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return std::nullopt;
}

bool ChildProcess::finish(int timeoutMs)
{
    if (m_pid <= 0)
        return false;
    // The result is ignored, since a child that has already gone is found by waitpid() below.
    send("quit");
    const qint64 deadline = nowNs() + static_cast<qint64>(timeoutMs) * 1000000;
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid)
            break;
        if (done < 0 && errno != EINTR) {
            m_pid = -1;
            return false;
        }
        if (nowNs() > deadline) {
            kill();
            return false;
        }
        ::usleep(2000);
    }
    // The process is reaped and its number may be reused, so it must not be signalled again.
    m_pid = -1;
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void ChildProcess::kill()
{
    // The test matters: kill() with -1 would signal every process the user may signal. The number
    // cannot be reused before waitpid() reaps the child. Both fields are reset, so the destructor
    // can call this again after finish() without effect.
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        int status = 0;
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_pid = -1;
    }
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

} // namespace sothmira::bench
