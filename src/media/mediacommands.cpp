// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/mediacommands.h"

#include "core/fileproblems.h"
#include "media/mciprofile.h"
#include "media/mediacontrol.h"

#include <QFileInfo>
#include <QRect>
#include <QTimer>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace sothmira {

namespace {

const QString Success = QStringLiteral("Success");

QString fixedLength(const QString &text, int length)
{
    return text.leftJustified(length, u' ', true);
}

// The number a reply starts with, read the lenient way: leading blanks,
// a sign, digits and a decimal fraction; 0 when there is none.
double leadingNumber(const QByteArray &text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.'))
        ++i;
    bool ok = false;
    const double value = text.mid(start, i - start).toDouble(&ok);
    return ok ? value : 0.0;
}

// Rounds half to even, so that halves do not all drift upwards.
std::int32_t roundToInt(double value)
{
    if (!std::isfinite(value))
        return -1;
    const double rounded = std::nearbyint(value);
    if (rounded > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (rounded < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(rounded);
}

bool isLeftOrRight(const QString &channel)
{
    return channel.compare(u"left", Qt::CaseInsensitive) == 0 || channel.compare(u"right", Qt::CaseInsensitive) == 0;
}

QString timerName(int id)
{
    return QStringLiteral("WindowTimer%1").arg(id);
}

} // namespace

QTimer *findWindowTimer(QObject *window, int id)
{
    if (!window)
        return nullptr;
    return window->findChild<QTimer *>(timerName(id), Qt::FindDirectChildrenOnly);
}

bool setWindowTimer(QObject *window, int id, int periodMs, QObject *context, std::function<void()> procedure)
{
    if (!window)
        return false;
    killWindowTimer(window, id);
    auto *timer = new QTimer(window);
    timer->setObjectName(timerName(id));
    // The watch's period is what bounds the silence between two loops of a
    // track; a coarse timer would stretch it by up to a twentieth.
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(periodMs);
    QObject::connect(timer, &QTimer::timeout, context, std::move(procedure));
    timer->start();
    return true;
}

bool killWindowTimer(QObject *window, int id)
{
    QTimer *timer = findWindowTimer(window, id);
    if (!timer)
        return false;
    // The timer may be the one whose tick is running now: it goes once the
    // tick is over.
    timer->stop();
    timer->setObjectName(QString());
    timer->deleteLater();
    return true;
}

QString shortPathName(const QString &fileName)
{
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        return {};
    return fileName;
}

MediaCommands::MediaCommands(MediaControlService &service, const MciProfile &profile)
    : m_service(service), m_profile(profile)
{
}

MediaCommands::~MediaCommands()
{
    if (m_watchWindow)
        killWindowTimer(m_watchWindow, WatchTimerId);
}

std::uint32_t MediaCommands::windowNumber(QObject *window)
{
    if (!window)
        return 0;
    const auto it = m_handles.constFind(window);
    if (it != m_handles.constEnd())
        return *it;
    const std::uint32_t handle = m_nextHandle++;
    m_handles.insert(window, handle);
    QObject::connect(window, &QObject::destroyed, &m_context, [this, window] { m_handles.remove(window); });
    return handle;
}

QString MediaCommands::resultText(std::uint32_t code) const
{
    if (code == 0)
        return Success;
    return QString::fromLocal8Bit(m_service.errorString(code, ReplyBufferLength));
}

QString MediaCommands::send(const QString &command, int bufferLength)
{
    const QString text = bufferLength > 0 ? fixedLength(command, bufferLength) : command;
    return resultText(m_service.sendString(text.toLocal8Bit(), nullptr, 0));
}

bool MediaCommands::sendForReply(const QString &command, QByteArray &reply, int bufferLength)
{
    const QString text = bufferLength > 0 ? fixedLength(command, bufferLength) : command;
    reply.clear();
    return m_service.sendString(text.toLocal8Bit(), &reply, ReplyBufferLength) == 0;
}

std::int32_t MediaCommands::sendForNumber(const QString &command, int bufferLength)
{
    QByteArray reply;
    if (!sendForReply(command, reply, bufferLength))
        return -1;
    return roundToInt(leadingNumber(reply));
}

QString MediaCommands::MediaOpen(QObject *window, const QString &alias, const QString &fileName,
                                 const QString &deviceType)
{
    // Quoted, so that a blank in the path, or a word such as "type" after
    // one, is read as part of the name; a file not found leaves no name.
    const QString shortPath = shortPathName(fileName).left(OpenBufferLength);
    const QString name = shortPath.isEmpty() ? QString() : u'"' + shortPath + u'"';
    return send(QStringLiteral("open ") + name + QStringLiteral(" type ") + deviceType + QStringLiteral(" Alias ")
                    + alias + QStringLiteral(" parent ") + QString::number(windowNumber(window))
                    + QStringLiteral(" Style ") + QString::number(1073741824),
                OpenBufferLength);
}

void MediaCommands::fillRange(const QString &alias, QString &start, QString &end)
{
    if (start.isEmpty())
        start = QStringLiteral("0");
    if (end.isEmpty())
        end = QString::number(MediaLength(alias));
}

QString MediaCommands::MediaPlay(const QString &alias, QString &start, QString &end)
{
    fillRange(alias, start, end);
    if (alias == m_watchAlias) {
        m_watchFrom = roundToInt(leadingNumber(start.toLocal8Bit()));
        m_watchTo = roundToInt(leadingNumber(end.toLocal8Bit()));
    }
    return send(QStringLiteral("play ") + alias + QStringLiteral(" from ") + start + QStringLiteral(" to ") + end,
                CommandBufferLength);
}

QString MediaCommands::MediaStop(const QString &alias)
{
    return send(QStringLiteral("Stop ") + alias);
}

QString MediaCommands::MediaClose(const QString &alias)
{
    const QString result = send(QStringLiteral("Close ") + alias);
    if (result != Success)
        return result;
    if (alias == m_watchAlias)
        killWindowTimer(m_watchWindow, WatchTimerId);
    return Success;
}

bool MediaCommands::MediaWatch(QObject *window, const QString &alias, QString &start, QString &end, bool enable)
{
    fillRange(alias, start, end);
    m_watchFrom = roundToInt(leadingNumber(start.toLocal8Bit()));
    m_watchTo = roundToInt(leadingNumber(end.toLocal8Bit()));
    m_watchWindow = window;
    m_paceFrom = -1;
    if (enable) {
        m_watchAlias = alias;
        return setWindowTimer(window, WatchTimerId, WatchPeriodMs, &m_context, [this] { MediaWatchTick(); });
    }
    m_watchAlias.clear();
    return killWindowTimer(window, WatchTimerId);
}

void MediaCommands::MediaWatchTick()
{
    QTimer *timer = findWindowTimer(m_watchWindow, WatchTimerId);
    if (timer && timer->interval() != WatchPeriodMs)
        timer->setInterval(WatchPeriodMs);
    const std::int32_t position = MediaPosition(m_watchAlias);
    if (position == -1)
        return;
    if (position != m_watchTo && position <= m_watchTo - 1) {
        // The tick after this one could come up to a whole period after the
        // end, and the silence before the replay with it: when the end falls
        // within the period, the next tick is brought forward to it.
        const int due = msUntilWatchEnd(position);
        if (timer && due >= 0 && due < WatchPeriodMs)
            timer->start(std::max(1, due));
        return;
    }
    m_paceFrom = -1;
    QString start = QString::number(m_watchFrom);
    QString end = QString::number(m_watchTo);
    if (MediaPlay(m_watchAlias, start, end) != Success)
        killWindowTimer(m_watchWindow, WatchTimerId);
}

int MediaCommands::msUntilWatchEnd(std::int32_t position)
{
    const std::int32_t from = std::exchange(m_paceFrom, position);
    const qint64 elapsedNs = m_paceClock.isValid() ? m_paceClock.nsecsElapsed() : 0;
    m_paceClock.start();
    // A track that stands still, or went back since, has no pace to go by.
    if (from < 0 || position <= from || elapsedNs <= 0)
        return -1;
    const double nsPerUnit = static_cast<double>(elapsedNs) / (position - from);
    return static_cast<int>(std::ceil((m_watchTo - position) * nsPerUnit / 1e6));
}

std::int32_t MediaCommands::MediaPosition(const QString &alias)
{
    return sendForNumber(QStringLiteral("status ") + alias + QStringLiteral(" position"));
}

std::int32_t MediaCommands::MediaLength(const QString &alias)
{
    QByteArray ignored;
    sendForReply(QStringLiteral("set ") + alias + QStringLiteral(" time format frames"), ignored);
    return sendForNumber(QStringLiteral("status ") + alias + QStringLiteral(" length"));
}

QString MediaCommands::ReadMciDriver(const QString &key)
{
    return m_profile.read(key, QStringLiteral("None"));
}

void MediaCommands::WriteMciDriver(const QString &key, const QString &value)
{
    // The profile keeps the entry for this run: the music plays all the
    // same, and the log says which file would not take it.
    if (!m_profile.write(key, value))
        reportUnusableFile(m_profile.path(), QStringLiteral("cannot be written in %1").arg(m_profile.folder()),
                           QStringLiteral("the media driver entries hold for this run only"));
}

void MediaCommands::EnsureMciDrivers()
{
    for (const MciDriverEntry &entry : MciDriverEntries) {
        const QString key = QLatin1String(entry.key);
        const QString expected = QLatin1String(entry.driver);
        if (ReadMciDriver(key) != expected)
            WriteMciDriver(key, expected);
    }
}

QString MediaCommands::MediaCloseAll()
{
    return send(QStringLiteral("Close All"));
}

QString MediaCommands::MediaPause(const QString &alias)
{
    return send(QStringLiteral("Pause ") + alias);
}

QString MediaCommands::MediaResume(const QString &alias)
{
    return send(QStringLiteral("Resume ") + alias);
}

QString MediaCommands::MediaSeekPlay(const QString &alias, std::int32_t position)
{
    const QString result = send(QStringLiteral("seek ") + alias + QStringLiteral(" to ") + QString::number(position));
    send(QStringLiteral("Play ") + alias);
    return result;
}

std::int32_t MediaCommands::MediaLengthMs(const QString &alias)
{
    QByteArray ignored;
    sendForReply(QStringLiteral("set ") + alias + QStringLiteral(" time format ms"), ignored);
    const std::int32_t length = sendForNumber(QStringLiteral("status ") + alias + QStringLiteral(" length"));
    sendForReply(QStringLiteral("set ") + alias + QStringLiteral(" time format frames"), ignored);
    return length;
}

std::int32_t MediaCommands::MediaFrameRate(const QString &alias)
{
    const std::int32_t frames = MediaLength(alias);
    const std::int32_t milliseconds = MediaLengthMs(alias);
    if (frames == -1 || milliseconds == -1 || milliseconds == 0)
        return -1;
    return roundToInt(frames / (milliseconds / 1000.0));
}

std::int32_t MediaCommands::MediaPercentPlayed(const QString &alias)
{
    const std::int32_t length = MediaLength(alias);
    const std::int32_t position = MediaPosition(alias);
    if (length == -1 || position == -1)
        return -1;
    if (length == 0)
        return 0;
    return roundToInt(position * 100.0 / length);
}

bool MediaCommands::MediaAtEnd(const QString &alias, std::int32_t &length)
{
    if (length == 0)
        length = MediaLength(alias);
    const std::int32_t position = MediaPosition(alias);
    if (length == -1 || position == -1)
        return false;
    return position == length || position > length - 1;
}

QString MediaCommands::MediaMode(const QString &alias)
{
    QByteArray reply;
    if (!sendForReply(QStringLiteral("status ") + alias + QStringLiteral(" mode"), reply))
        return QStringLiteral("ERROR");
    return QString::fromLocal8Bit(reply);
}

std::int32_t MediaCommands::MediaSpeed(const QString &alias)
{
    QByteArray reply;
    if (!sendForReply(QStringLiteral("status ") + alias + QStringLiteral(" speed"), reply, CommandBufferLength))
        return -1;
    return roundToInt(leadingNumber(reply) / 10.0);
}

QString MediaCommands::MediaSetSpeed(const QString &alias, std::int32_t percent)
{
    if (percent < 0 || percent > 200)
        return QStringLiteral("out of rate");
    return send(QStringLiteral("set ") + alias + QStringLiteral(" speed ") + QString::number(percent * 10),
                CommandBufferLength);
}

std::int32_t MediaCommands::MediaVolume(const QString &alias, const QString &channel)
{
    const QString command = isLeftOrRight(channel)
                                ? QString(QStringLiteral("status ") + alias + u' ' + channel
                                          + QStringLiteral(" Volume"))
                                : QString(QStringLiteral("status ") + alias + QStringLiteral(" Volume"));
    QByteArray reply;
    if (!sendForReply(command, reply, CommandBufferLength))
        return -1;
    return roundToInt(leadingNumber(reply) / 10.0);
}

QString MediaCommands::MediaSetVolume(const QString &alias, const QString &channel, std::int32_t percent)
{
    if (percent < 0 || percent > 100)
        return QStringLiteral("out of volume");
    const QString level = QString::number(percent * 10);
    const QString command = isLeftOrRight(channel)
                                ? QString(QStringLiteral("setaudio ") + alias + u' ' + channel
                                          + QStringLiteral(" Volume to ") + level)
                                : QString(QStringLiteral("setaudio ") + alias + QStringLiteral(" Volume to ") + level);
    return send(command, CommandBufferLength);
}

QString MediaCommands::MediaSetAudio(const QString &alias, const QString &channel, const QString &state)
{
    return send(QStringLiteral("set ") + alias + QStringLiteral(" audio ") + channel + u' ' + state,
                CommandBufferLength);
}

QString MediaCommands::MediaPutWindow(QObject *window, const QString &alias, std::int32_t &x, std::int32_t &y,
                                      std::int32_t &width, std::int32_t &height)
{
    if (width == 0 || height == 0) {
        // The whole window rectangle, frame included.
        const QRect rect = window ? window->property("frameGeometry").toRect() : QRect();
        width = rect.width();
        height = rect.height();
    }
    return send(QStringLiteral("put ") + alias + QStringLiteral(" window at ") + QString::number(x) + u' '
                + QString::number(y) + u' ' + QString::number(width) + u' ' + QString::number(height));
}

std::int32_t MediaCommands::MediaWindowSize(const QString &alias, const QString &selector)
{
    int field = 0;
    if (selector.compare(u"cx", Qt::CaseInsensitive) == 0)
        field = 2;
    else if (selector.compare(u"cy", Qt::CaseInsensitive) == 0)
        field = 3;
    else
        return -1;
    QByteArray reply;
    if (!sendForReply(QStringLiteral("Where ") + alias + QStringLiteral(" destination"), reply))
        return -1;
    const QList<QByteArray> fields = reply.split(' ');
    if (fields.size() <= field)
        return -1;
    return roundToInt(leadingNumber(fields[field]));
}

} // namespace sothmira
