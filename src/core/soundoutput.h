// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

namespace sothmira {

// Where the voice's samples go: one stream of mono 16-bit samples per
// utterance, fed in push mode. Used from the user-interface thread only.
class SoundOutput : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Opens a stream at `sampleRate`; what was played before no longer counts.
    void begin(int sampleRate);
    // Hands samples over; returns how many were taken, fewer when the
    // buffer is full (the rest is offered again later).
    qsizetype write(const qint16 *samples, qsizetype count);
    // Silences the stream at once, dropping whatever is buffered.
    void end();

    // Samples heard since begin(), never more than were written.
    [[nodiscard]] virtual qint64 playedSamples() const = 0;

Q_SIGNALS:
    // The first samples of a stream have just been handed over (the moment
    // a listener can start to hear the utterance).
    void firstSampleWritten();

protected:
    virtual void beginStream(int sampleRate) = 0;
    virtual qsizetype writeSamples(const qint16 *samples, qsizetype count) = 0;
    virtual void endStream() = 0;

private:
    bool m_waitingForFirstSample = false;
};

} // namespace sothmira
