// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/soundoutput.h"

#include <QElapsedTimer>

#include <memory>
#include <vector>

namespace sothmira {

class OutputRequest;
class PcmOutput;

// The voice's sound output: a stream on the sound server per utterance,
// opened on the sound thread as the music's is, so the window never waits
// for it. Until the stream is there, the first samples wait here (as much
// as the stream will hold) and none counts as played. Where there is no
// server (or the stream will not open, or the server goes away
// mid-utterance) it runs on the clock instead, taking samples as fast as a
// real device would and reporting them played as time passes, so words and
// mouth still keep their pace and the utterance ends. The next utterance
// after the server's return is heard again.
class VoiceOutput final : public SoundOutput {
    Q_OBJECT
public:
    explicit VoiceOutput(QObject *parent = nullptr);
    ~VoiceOutput() override;

    [[nodiscard]] qint64 playedSamples() const override;
    // True while the current stream runs on the clock (not while the
    // stream is being opened).
    [[nodiscard]] bool onClock() const { return m_stream == nullptr && m_opening == nullptr; }

protected:
    void beginStream(int sampleRate) override;
    qsizetype writeSamples(const qint16 *samples, qsizetype count) override;
    void endStream() override;

private:
    void streamOpened(std::unique_ptr<PcmOutput> stream);
    void cancelOpening();
    // Hands the samples that waited for the stream over, as far as it
    // takes them.
    void flushWaiting();
    [[nodiscard]] qint64 clockSamples() const;
    void continueOnClock();

    std::unique_ptr<PcmOutput> m_stream;
    std::shared_ptr<OutputRequest> m_opening;
    std::vector<qint16> m_waiting;
    int m_sampleRate = 0;
    // Samples taken, and those of them written to a stream that broke
    // down: the clock counts on from the last of those heard.
    qint64 m_written = 0;
    qint64 m_clockBase = 0;
    QElapsedTimer m_clock;
};

} // namespace sothmira
