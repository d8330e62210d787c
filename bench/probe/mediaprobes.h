// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

class QObject;

namespace sothmira {

class MciCommandService;
class MediaCommands;

// Measurements for the benchmark program; the program itself never calls
// them.

// Opens `file` as the splash does (alias "Probe", device type "mpegvideo",
// played and looped by the end watch on `host`), follows it until it has
// started again `restarts` times or `timeoutMs` has passed, then closes it.
// Each entry is one loop gap in milliseconds: the silence on the output's
// own sample counter between the last sample of the track and the first
// sample of its replay. Empty when the file does not open.
[[nodiscard]] QList<double> measureLoopGapsMs(MciCommandService &service, MediaCommands &media, QObject *host,
                                              const QString &file, int restarts, int timeoutMs);

// Plays `file` looping, as the program plays its music, for `durationMs`,
// and gives the longest time in milliseconds the calling thread's event
// loop was away meanwhile (its longest stretch between two ticks of a
// 1 ms timer, less the period, or the play command itself when that was
// longer). NaN when the file does not open.
[[nodiscard]] double measureLongestEventLoopBlockMs(MediaCommands &media, QObject *host, const QString &file,
                                                    int durationMs);

// The mean cost, in nanoseconds, of one "status <alias> position" round trip
// through the wrapper (command built, parsed, answered, number read back).
[[nodiscard]] double measureStatusRoundTripNs(MediaCommands &media, const QString &alias, int repetitions);

} // namespace sothmira
