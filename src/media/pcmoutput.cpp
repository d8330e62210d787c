// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/pcmoutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

#include <algorithm>

namespace sothmira {

namespace {

// Frames go either into a push-mode QAudioSink or into ClockOutput, which makes no sound and
// measures hearing with an elapsed timer. Both aim at a lead of OutputLeadMs between frames
// written and frames played, and both cap the played count at the written one. A caller asks
// framesFree, hands over up to that many frames and reads framesPlayed for the position;
// SinkOutput enforces the limit in write, while ClockOutput takes what it is given.
// openSoundOutput wraps a sink that is already started.
class SinkOutput final : public PcmOutput {
public:
    SinkOutput(std::unique_ptr<QAudioSink> sink, QIODevice *io, int sampleRate, int channels)
        : m_sink(std::move(sink)), m_io(io), m_rate(sampleRate), m_frameBytes(channels * 2)
    {
    }

    ~SinkOutput() override
    {
        m_sink->stop();
    }

    std::int64_t framesFree() override
    {
        if (failed())
            return 0;
        return std::max<std::int64_t>(0, m_sink->bytesFree() / m_frameBytes);
    }

    std::int64_t write(const std::int16_t *samples, std::int64_t frames) override
    {
        // The sink would take more than it has room for and let its lead
        // grow; never give it more than it asks for.
        frames = std::min(frames, framesFree());
        if (frames <= 0)
            return 0;
        const qint64 bytes = m_io->write(reinterpret_cast<const char *>(samples), frames * m_frameBytes);
        // A failed write returns -1 and counts as no frames, so m_written does not go down.
        const std::int64_t taken = std::max<qint64>(0, bytes) / m_frameBytes;
        m_written += taken;
        return taken;
    }

    [[nodiscard]] std::int64_t framesWritten() const override { return m_written; }

    std::int64_t framesPlayed() override
    {
        const std::int64_t played = m_sink->processedUSecs() * m_rate / 1000000;
        return std::min(played, m_written);
    }

    [[nodiscard]] bool failed() const override
    {
        // Being stopped is not enough: a sink that was stopped in the normal way has no error.
        return m_sink->state() == QAudio::StoppedState && m_sink->error() != QAudio::NoError;
    }

    [[nodiscard]] bool isSound() const override { return true; }

private:
    std::unique_ptr<QAudioSink> m_sink;
    // Belongs to the sink and lives no longer than it; not to be deleted here.
    QIODevice *m_io;
    int m_rate;
    int m_frameBytes;
    std::int64_t m_written = 0;
};

} // namespace

std::unique_ptr<PcmOutput> openSoundOutput(int sampleRate, int channels)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return nullptr;
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(channels);
    format.setSampleFormat(QAudioFormat::Int16);
    auto sink = std::make_unique<QAudioSink>(device, format);
    // Has to be set before start(). At 44100 Hz in stereo this is 44100 * 2 * 2 * 30 / 1000 = 5292
    // bytes, or 1323 frames.
    sink->setBufferSize(static_cast<qsizetype>(sampleRate) * channels * 2 * OutputLeadMs / 1000);
    QIODevice *io = sink->start();
    if (!io || sink->error() != QAudio::NoError)
        return nullptr;
    return std::make_unique<SinkOutput>(std::move(sink), io, sampleRate, channels);
}

ClockOutput::ClockOutput(int sampleRate, std::int64_t written, std::int64_t played)
    : m_rate(sampleRate), m_written(written), m_base(played)
{
    m_clock.start();
}

std::int64_t ClockOutput::framesFree()
{
    const std::int64_t lead = static_cast<std::int64_t>(m_rate) * OutputLeadMs / 1000;
    return std::max<std::int64_t>(0, framesPlayed() + lead - m_written);
}

std::int64_t ClockOutput::write(const std::int16_t * /*samples*/, std::int64_t frames)
{
    if (frames <= 0)
        return 0;
    // Nothing was left to hear: the clock starts again from the new frames
    // instead of counting the idle time as heard.
    if (framesPlayed() >= m_written) {
        m_base = m_written;
        m_clock.restart();
    }
    m_written += frames;
    return frames;
}

std::int64_t ClockOutput::framesPlayed()
{
    // m_base holds the frames heard before the clock last started. For the rest, 2,500,000 ns at
    // 44100 Hz are 2500 microseconds, which make 110 whole frames.
    const std::int64_t played = m_base + m_clock.nsecsElapsed() / 1000 * m_rate / 1000000;
    return std::min(played, m_written);
}

} // namespace sothmira
