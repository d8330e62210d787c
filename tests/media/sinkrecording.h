// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

#include <algorithm>
#include <cstring>
#include <vector>

namespace sothmira::testing {

// What the sound server played, as recorded at its null sink's monitor by
// parec, in 16-bit stereo at 44100 Hz.
inline constexpr int SinkRate = 44100;
inline constexpr int SinkChannels = 2;
// A silence longer than this inside the track is a gap a listener hears.
inline constexpr int LongestSilenceMs = 5;

// Starts recording the null sink of the test script's sound server into
// `file`; false when parec (pulseaudio-utils) does not start.
inline bool startSinkRecording(QProcess &recorder, const QString &file)
{
    recorder.setStandardOutputFile(file);
    recorder.start(QStringLiteral("parec"), {QStringLiteral("--device=ci_null.monitor"), QStringLiteral("--raw"),
                                             QStringLiteral("--format=s16le"), QStringLiteral("--channels=2"),
                                             QStringLiteral("--rate=44100"), QStringLiteral("--latency-msec=50")});
    return recorder.waitForStarted();
}

// Runs of frames whose every sample is zero, between the first and the last
// frame that is not: the silences inside what was played.
struct Silences {
    qint64 soundFrames = 0;
    qint64 longestFrames = 0;
    int count = 0;
};

inline Silences silencesInside(const QByteArray &raw)
{
    const qsizetype frames = raw.size() / (SinkChannels * 2);
    std::vector<qint16> samples(static_cast<std::size_t>(frames * SinkChannels));
    std::memcpy(samples.data(), raw.constData(), samples.size() * sizeof(qint16));
    const auto silent = [&](qsizetype frame) {
        for (int c = 0; c < SinkChannels; ++c) {
            if (samples[static_cast<std::size_t>(frame * SinkChannels + c)] != 0)
                return false;
        }
        return true;
    };
    qsizetype first = 0;
    while (first < frames && silent(first))
        ++first;
    qsizetype last = frames - 1;
    while (last > first && silent(last))
        --last;
    Silences found;
    found.soundFrames = last >= first ? last - first + 1 : 0;
    const qint64 counted = static_cast<qint64>(SinkRate) * LongestSilenceMs / 1000;
    qint64 run = 0;
    for (qsizetype frame = first; frame <= last; ++frame) {
        if (silent(frame)) {
            ++run;
            continue;
        }
        if (run > counted)
            ++found.count;
        found.longestFrames = std::max(found.longestFrames, run);
        run = 0;
    }
    return found;
}

} // namespace sothmira::testing
