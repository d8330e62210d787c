// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <sys/types.h>

namespace sothmira::bench {

// Nanoseconds on the monotonic clock.
[[nodiscard]] qint64 nowNs();

// A program started by the benchmark with a socket to it at the descriptor
// named by SOTHMIRA_BENCH_FD, over which it reports events and takes
// commands one line at a time. The process is killed, if still there, and
// reaped when this goes.
class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    // Starts `program`; its output goes to `logFile`. Each "NAME=value" of
    // `environment` replaces the benchmark's own NAME for the program.
    bool start(const QString &program, const QStringList &arguments, const QString &logFile,
               const QList<QByteArray> &environment = {});
    // When start() was called, just before the process was made.
    [[nodiscard]] qint64 startedNs() const { return m_startedNs; }
    [[nodiscard]] pid_t pid() const { return m_pid; }

    // Waits for the line `line`, passing over any other; the moment it was
    // read, or nothing on timeout, end of stream or exit.
    std::optional<qint64> expect(const QByteArray &line, int timeoutMs);
    // Sends `command` and waits for its answer; true when it was "ok".
    bool command(const QByteArray &command, int timeoutMs = 10000);
    // The same, for a command that reports a line beginning with `prefix`
    // before its answer: that line without the prefix, or nothing.
    std::optional<QByteArray> query(const QByteArray &command, const QByteArray &prefix, int timeoutMs = 10000);
    bool send(const QByteArray &line);

    // CPU time of every thread so far, and the peak resident memory, from /proc.
    [[nodiscard]] std::optional<double> cpuSeconds() const;
    [[nodiscard]] std::optional<double> peakResidentMb() const;

    // Asks the program to quit ("quit"), then waits for it; kills it when
    // it has not gone within `timeoutMs`. True when it exited with 0.
    bool finish(int timeoutMs = 5000);

private:
    std::optional<QByteArray> readLine(qint64 deadlineNs);
    void kill();

    pid_t m_pid = -1;
    int m_fd = -1;
    qint64 m_startedNs = 0;
    QByteArray m_input;
};

} // namespace sothmira::bench
