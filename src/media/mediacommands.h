// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>

class QTimer;

namespace sothmira {

class MciProfile;
class MediaControlService;

// The program's one way to the media service. Every operation builds its
// command texts from fixed words and its arguments and answers "Success",
// the service's error text, or a number (-1 when the service refused).
// Nothing is raised and nothing is shown.
//
// Host windows are passed as the widgets they are (a QWidget converts to
// QObject*); the open command names them by a window number MediaCommands
// gives each host window the first time it sees it (1, 2, ...), kept for the
// window's life. The end watch's timer lives on the host window, so it goes
// when the window goes.
class MediaCommands {
public:
    MediaCommands(MediaControlService &service, const MciProfile &profile);
    ~MediaCommands();
    MediaCommands(const MediaCommands &) = delete;
    MediaCommands &operator=(const MediaCommands &) = delete;

    static constexpr int WatchTimerId = 500;
    static constexpr int WatchPeriodMs = 100;
    static constexpr int CommandBufferLength = 128;
    static constexpr int OpenBufferLength = 255;
    static constexpr int ReplyBufferLength = 128;

    // The operations the windows call.
    QString MediaOpen(QObject *window, const QString &alias, const QString &fileName, const QString &deviceType);
    // Empty texts become "0" and the alias's length, written back.
    QString MediaPlay(const QString &alias, QString &start, QString &end);
    QString MediaStop(const QString &alias);
    QString MediaClose(const QString &alias);
    bool MediaWatch(QObject *window, const QString &alias, QString &start, QString &end, bool enable);
    void MediaWatchTick();
    std::int32_t MediaPosition(const QString &alias);
    std::int32_t MediaLength(const QString &alias);
    QString ReadMciDriver(const QString &key);
    void WriteMciDriver(const QString &key, const QString &value);
    void EnsureMciDrivers();

    // Further operations, in the same conventions.
    QString MediaCloseAll();
    QString MediaPause(const QString &alias);
    QString MediaResume(const QString &alias);
    QString MediaSeekPlay(const QString &alias, std::int32_t position);
    std::int32_t MediaLengthMs(const QString &alias);
    std::int32_t MediaFrameRate(const QString &alias);
    std::int32_t MediaPercentPlayed(const QString &alias);
    bool MediaAtEnd(const QString &alias, std::int32_t &length);
    QString MediaMode(const QString &alias);
    std::int32_t MediaSpeed(const QString &alias);
    QString MediaSetSpeed(const QString &alias, std::int32_t percent);
    std::int32_t MediaVolume(const QString &alias, const QString &channel);
    QString MediaSetVolume(const QString &alias, const QString &channel, std::int32_t percent);
    QString MediaSetAudio(const QString &alias, const QString &channel, const QString &state);
    QString MediaPutWindow(QObject *window, const QString &alias, std::int32_t &x, std::int32_t &y, std::int32_t &width,
                           std::int32_t &height);
    std::int32_t MediaWindowSize(const QString &alias, const QString &selector);

    // The end watch, as it stands.
    [[nodiscard]] const QString &WatchAlias() const { return m_watchAlias; }
    [[nodiscard]] std::int32_t WatchFrom() const { return m_watchFrom; }
    [[nodiscard]] std::int32_t WatchTo() const { return m_watchTo; }
    [[nodiscard]] QObject *WatchWindow() const { return m_watchWindow.data(); }

    // The number that stands for `window` in command texts; 0 for none.
    [[nodiscard]] std::uint32_t windowNumber(QObject *window);

private:
    QString send(const QString &command, int bufferLength = 0);
    std::int32_t sendForNumber(const QString &command, int bufferLength = 0);
    bool sendForReply(const QString &command, QByteArray &reply, int bufferLength = 0);
    QString resultText(std::uint32_t code) const;
    void fillRange(const QString &alias, QString &start, QString &end);
    [[nodiscard]] int msUntilWatchEnd(std::int32_t position);

    MediaControlService &m_service;
    const MciProfile &m_profile;
    // Connections to host windows end with this MediaCommands through this context.
    QObject m_context;
    QHash<QObject *, std::uint32_t> m_handles;
    std::uint32_t m_nextHandle = 1;

    QString m_watchAlias;
    std::int32_t m_watchFrom = 0;
    std::int32_t m_watchTo = 0;
    QPointer<QObject> m_watchWindow;
    // The position at the last tick and when it was read: the pace that
    // tells when the end is due.
    std::int32_t m_paceFrom = -1;
    QElapsedTimer m_paceClock;
};

// Timers a window owns, by identifier: setting one again replaces it, and
// it dies with its window.
bool setWindowTimer(QObject *window, int id, int periodMs, QObject *context, std::function<void()> procedure);
bool killWindowTimer(QObject *window, int id);
// The running timer of `window` under `id`, or null.
[[nodiscard]] QTimer *findWindowTimer(QObject *window, int id);

// The form of a file name the open command takes: the name as given when
// the file exists, empty when it does not.
[[nodiscard]] QString shortPathName(const QString &fileName);

} // namespace sothmira
