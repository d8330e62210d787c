// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/soundoutput.h"

#include <QElapsedTimer>
#include <QIODevice>
#include <QPointer>

#include <memory>

class QAudioSink;
class QIODevice;

namespace sothmira {

// The program's sound output: a push-mode QAudioSink. Where there is no
// sound server (or the stream will not open) it runs on the clock instead,
// taking samples as fast as a real device would and reporting them played
// as time passes, so words and mouth still keep their pace.
class AudioSinkOutput final : public SoundOutput {
    Q_OBJECT
public:
    explicit AudioSinkOutput(QObject *parent = nullptr);
    ~AudioSinkOutput() override;

    [[nodiscard]] qint64 playedSamples() const override;
    // True while the current stream runs on the clock.
    [[nodiscard]] bool onClock() const { return m_device == nullptr; }

protected:
    void beginStream(int sampleRate) override;
    qsizetype writeSamples(const qint16 *samples, qsizetype count) override;
    void endStream() override;

private:
    [[nodiscard]] qint64 clockSamples() const;

    std::unique_ptr<QAudioSink> m_sink;
    QPointer<QIODevice> m_device;
    int m_sampleRate = 0;
    qint64 m_written = 0;
    QElapsedTimer m_clock;
};

} // namespace sothmira
