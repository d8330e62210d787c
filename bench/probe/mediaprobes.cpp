// SPDX-License-Identifier: GPL-3.0-or-later
#include "mediaprobes.h"

#include "loopwatch.h"

#include "media/mciservice.h"
#include "media/mediacommands.h"
#include "media/musicloop.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace sothmira {

namespace {

// Measures the gaps between replays of a looping track, and the mean time of a position query,
// through MediaCommands. measureLoopGapsMs() opens, plays and watches a file under its own alias,
// then alternates between short runs of the event loop and looks at the position, and at the end
// unwatches, stops and closes it.
void runEventsFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

QList<double> measureLoopGapsMs(MciCommandService &service, MediaCommands &media, QObject *host, const QString &file,
                                int restarts, int timeoutMs)
{
    const QString alias = QStringLiteral("Probe");
    QList<double> gaps;
    if (media.MediaOpen(host, alias, file, QStringLiteral("mpegvideo")) != QLatin1String("Success"))
        return gaps;
    QString start;
    QString end;
    media.MediaPlay(alias, start, end);
    QString watchStart;
    QString watchEnd;
    media.MediaWatch(host, alias, watchStart, watchEnd, true);

    const MciDevice *device = service.device(alias);
    QElapsedTimer clock;
    clock.start();
    std::int64_t last = device->position();
    // On timeout the list is shorter than `restarts`, and it is empty when the file did not open.
    while (gaps.size() < restarts && clock.elapsed() < timeoutMs) {
        runEventsFor(2);
        const std::int64_t position = device->position();
        // A position below the last one means the track has begun again. The gap is in frames: 441
        // at 44100 a second give 10 ms.
        if (position < last && device->lastRestartGap() >= 0)
            gaps << device->lastRestartGap() * 1000.0 / device->framesPerSecond();
        last = position;
    }
    media.MediaWatch(host, alias, watchStart, watchEnd, false);
    media.MediaStop(alias);
    media.MediaClose(alias);
    return gaps;
}

double measureLongestEventLoopBlockMs(MediaCommands &media, QObject *host, const QString &file, int durationMs)
{
    const QString alias = QStringLiteral("Probe");
    QElapsedTimer clock;
    clock.start();
    playLooping(media, host, alias, file);
    const qint64 playNs = clock.nsecsElapsed();
    if (media.MediaLength(alias) <= 0) {
        media.MediaClose(alias);
        return std::numeric_limits<double>::quiet_NaN();
    }
    LoopWatch watch;
    runEventsFor(durationMs);
    const double awayMs = watch.longestBlockMs();
    media.MediaStop(alias);
    media.MediaClose(alias);
    return std::max(awayMs, static_cast<double>(playNs) / 1e6);
}

double measureStatusRoundTripNs(MediaCommands &media, const QString &alias, int repetitions)
{
    if (repetitions <= 0)
        return 0.0;
    QElapsedTimer clock;
    clock.start();
    std::int64_t sink = 0;
    for (int i = 0; i < repetitions; ++i)
        sink += media.MediaPosition(alias);
    const double elapsed = static_cast<double>(clock.nsecsElapsed());
    Q_UNUSED(sink);
    // The mean over all calls, including the small cost of the loop itself.
    return elapsed / repetitions;
}

} // namespace sothmira
