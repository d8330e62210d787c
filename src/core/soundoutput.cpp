// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/soundoutput.h"

namespace sothmira {

// Wraps the device's stream calls so that firstSampleWritten is emitted at most once per begin, on
// the first write that takes samples.
void SoundOutput::begin(int sampleRate)
{
    m_waitingForFirstSample = true;
    beginStream(sampleRate);
}

qsizetype SoundOutput::write(const qint16 *samples, qsizetype count)
{
    if (count <= 0)
        return 0;
    const qsizetype taken = writeSamples(samples, count);
    if (taken > 0 && m_waitingForFirstSample) {
        // Cleared before the signal, so a handler that writes again cannot trigger a second one.
        m_waitingForFirstSample = false;
        Q_EMIT firstSampleWritten();
    }
    return taken;
}

void SoundOutput::end()
{
    m_waitingForFirstSample = false;
    endStream();
}

} // namespace sothmira
