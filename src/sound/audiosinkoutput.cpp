// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/audiosinkoutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include <algorithm>

namespace sothmira {
namespace {

// About what a sound server keeps buffered; the clock takes as much ahead.
constexpr int BufferMilliseconds = 200;

} // namespace

AudioSinkOutput::AudioSinkOutput(QObject *parent) : SoundOutput(parent) {}

AudioSinkOutput::~AudioSinkOutput()
{
    if (m_sink)
        m_sink->stop();
}

void AudioSinkOutput::beginStream(int sampleRate)
{
    if (m_sink && m_sampleRate != sampleRate)
        m_sink.reset();
    m_sampleRate = sampleRate;
    m_written = 0;
    m_device = nullptr;
    m_clock.start();
    if (!m_sink) {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return;
        QAudioFormat format;
        format.setSampleRate(sampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format))
            return;
        m_sink = std::make_unique<QAudioSink>(device, format);
    }
    // Asked again for every stream: after a start the sink reports the size
    // the server granted, which PulseAudio makes smaller than what was
    // asked, and asking with that shrank the buffer stream by stream until
    // the voice stuttered and never seemed to end.
    m_sink->setBufferSize(static_cast<qsizetype>(sampleRate) * 2 * BufferMilliseconds / 1000);
    m_device = m_sink->start();
}

qsizetype AudioSinkOutput::writeSamples(const qint16 *samples, qsizetype count)
{
    if (m_device && m_sink->state() == QAudio::StoppedState) {
        // The server went away mid-stream: the clock carries on from here.
        m_device = nullptr;
    }
    qsizetype room = 0;
    if (m_device) {
        room = m_sink->bytesFree() / 2;
    } else {
        room = clockSamples() + static_cast<qint64>(m_sampleRate) * BufferMilliseconds / 1000 - m_written;
    }
    const qsizetype take = std::clamp<qsizetype>(room, 0, count);
    if (take == 0)
        return 0;
    if (m_device) {
        const qint64 bytes = m_device->write(reinterpret_cast<const char *>(samples), take * 2);
        if (bytes <= 0)
            return 0;
        m_written += bytes / 2;
        return static_cast<qsizetype>(bytes / 2);
    }
    m_written += take;
    return take;
}

void AudioSinkOutput::endStream()
{
    if (m_sink) {
        m_sink->reset();
        m_sink->stop();
    }
    m_device = nullptr;
    m_written = 0;
}

qint64 AudioSinkOutput::clockSamples() const
{
    return m_clock.isValid() ? m_clock.elapsed() * m_sampleRate / 1000 : 0;
}

qint64 AudioSinkOutput::playedSamples() const
{
    if (!m_device)
        return std::min(m_written, clockSamples());
    // What the server has not yet taken from the stream is still to come.
    const qint64 queued = std::max<qsizetype>(0, m_sink->bufferSize() - m_sink->bytesFree()) / 2;
    if (m_sink->state() == QAudio::IdleState)
        return m_written;
    return std::clamp<qint64>(m_written - queued, 0, m_written);
}

} // namespace sothmira
