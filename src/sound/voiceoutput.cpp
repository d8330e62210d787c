// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/voiceoutput.h"

#include "sound/soundserver.h"

#include <algorithm>

namespace sothmira {
namespace {

// About what the server keeps queued; the clock takes as much ahead.
constexpr int BufferMilliseconds = 200;

} // namespace

VoiceOutput::VoiceOutput(QObject *parent) : SoundOutput(parent)
{
    SoundServer::connect();
}

VoiceOutput::~VoiceOutput() = default;

void VoiceOutput::beginStream(int sampleRate)
{
    m_stream.reset();
    m_sampleRate = sampleRate;
    m_written = 0;
    m_clockBase = 0;
    m_clock.start();
    // The window waits for the stream, and for an attempt to connect that
    // is under way: each takes a few milliseconds on a local socket.
    m_stream = SoundServer::openStream(sampleRate, 1, BufferMilliseconds, SoundServer::Wait::ForConnection);
}

void VoiceOutput::continueOnClock()
{
    // The server went away mid-utterance: the clock carries on from the
    // last sample heard, so the words still end.
    m_clockBase = m_stream->framesPlayed();
    m_stream.reset();
    m_clock.restart();
}

qsizetype VoiceOutput::writeSamples(const qint16 *samples, qsizetype count)
{
    if (m_stream && m_stream->failed())
        continueOnClock();
    if (m_stream) {
        const std::int64_t taken = m_stream->write(samples, count);
        m_written += taken;
        return static_cast<qsizetype>(taken);
    }
    const qint64 room = clockSamples() + static_cast<qint64>(m_sampleRate) * BufferMilliseconds / 1000 - m_written;
    const qsizetype take = std::clamp<qsizetype>(room, 0, count);
    m_written += take;
    return take;
}

void VoiceOutput::endStream()
{
    // A stream that goes takes what the server still holds of it along.
    m_stream.reset();
    m_written = 0;
    m_clockBase = 0;
}

qint64 VoiceOutput::clockSamples() const
{
    return m_clockBase + (m_clock.isValid() ? m_clock.elapsed() * m_sampleRate / 1000 : 0);
}

qint64 VoiceOutput::playedSamples() const
{
    if (m_stream)
        return m_stream->framesPlayed();
    return std::min(m_written, clockSamples());
}

} // namespace sothmira
