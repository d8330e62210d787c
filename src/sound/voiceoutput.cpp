// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/voiceoutput.h"

#include "sound/pcmoutput.h"
#include "sound/soundserver.h"

#include <algorithm>

namespace sothmira {
namespace {

// About what the server keeps queued; the clock takes as much ahead, and
// as much waits here for the stream.
constexpr int BufferMilliseconds = 200;

} // namespace

VoiceOutput::VoiceOutput(QObject *parent) : SoundOutput(parent)
{
    SoundServer::connect();
}

VoiceOutput::~VoiceOutput()
{
    cancelOpening();
}

void VoiceOutput::cancelOpening()
{
    if (m_opening) {
        m_opening->cancel();
        m_opening.reset();
    }
}

void VoiceOutput::beginStream(int sampleRate)
{
    cancelOpening();
    m_stream.reset();
    m_waiting.clear();
    m_sampleRate = sampleRate;
    m_written = 0;
    m_clockBase = 0;
    m_clock.start();
    // The sound thread waits for the first attempt to connect; once that
    // is over, with no connection to a server the utterance runs on the
    // clock at once (the connection tries again by itself, for the next).
    if (!SoundServer::isConnected() && SoundServer::hasSettled())
        return;
    m_opening = openSoundOutputLater(sampleRate, 1, BufferMilliseconds, this,
                                     [this](std::unique_ptr<PcmOutput> stream) { streamOpened(std::move(stream)); });
}

void VoiceOutput::streamOpened(std::unique_ptr<PcmOutput> stream)
{
    m_opening.reset();
    if (!stream) {
        // What waited is heard on the clock, from now.
        m_waiting.clear();
        m_clockBase = 0;
        m_clock.restart();
        return;
    }
    m_stream = std::move(stream);
    flushWaiting();
}

void VoiceOutput::flushWaiting()
{
    if (m_waiting.empty())
        return;
    const std::int64_t taken = m_stream->write(m_waiting.data(), static_cast<std::int64_t>(m_waiting.size()));
    m_waiting.erase(m_waiting.begin(), m_waiting.begin() + static_cast<std::ptrdiff_t>(taken));
}

void VoiceOutput::continueOnClock()
{
    // The server went away mid-utterance: the clock carries on from the
    // last sample heard, so the words still end.
    m_clockBase = m_stream->framesPlayed();
    m_stream.reset();
    m_waiting.clear();
    m_clock.restart();
}

qsizetype VoiceOutput::writeSamples(const qint16 *samples, qsizetype count)
{
    const qint64 buffer = static_cast<qint64>(m_sampleRate) * BufferMilliseconds / 1000;
    if (m_opening) {
        const qsizetype take = std::clamp<qsizetype>(buffer - static_cast<qint64>(m_waiting.size()), 0, count);
        m_waiting.insert(m_waiting.end(), samples, samples + take);
        m_written += take;
        return take;
    }
    if (m_stream && m_stream->failed())
        continueOnClock();
    if (m_stream) {
        flushWaiting();
        if (!m_waiting.empty())
            return 0;
        const std::int64_t taken = m_stream->write(samples, count);
        m_written += taken;
        return static_cast<qsizetype>(taken);
    }
    const qint64 room = clockSamples() + buffer - m_written;
    const qsizetype take = std::clamp<qsizetype>(room, 0, count);
    m_written += take;
    return take;
}

void VoiceOutput::endStream()
{
    // A stream that goes takes what the server still holds of it along.
    cancelOpening();
    m_stream.reset();
    m_waiting.clear();
    m_written = 0;
    m_clockBase = 0;
}

qint64 VoiceOutput::clockSamples() const
{
    return m_clockBase + (m_clock.isValid() ? m_clock.elapsed() * m_sampleRate / 1000 : 0);
}

qint64 VoiceOutput::playedSamples() const
{
    if (m_opening)
        return 0;
    if (m_stream)
        return m_stream->framesPlayed();
    return std::min(m_written, clockSamples());
}

} // namespace sothmira
