// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>

#include <cstdint>
#include <memory>

class QAudioSink;
class QIODevice;

namespace sothmira {

// Where decoded sound goes: 16-bit frames are written in, and the output's
// own clock says how many of them have been heard.
class PcmOutput {
public:
    virtual ~PcmOutput() = default;

    // Frames the output takes now without growing its lead past its target.
    [[nodiscard]] virtual std::int64_t framesFree() = 0;
    // Writes whole frames; the count taken.
    virtual std::int64_t write(const std::int16_t *samples, std::int64_t frames) = 0;
    [[nodiscard]] virtual std::int64_t framesWritten() const = 0;
    // Frames heard so far, by the output's clock; never more than written.
    [[nodiscard]] virtual std::int64_t framesPlayed() = 0;
    // The output broke down (its server went away, say) and takes no more.
    [[nodiscard]] virtual bool failed() const = 0;
    [[nodiscard]] virtual bool isSound() const = 0;
};

// The default sound output through a push-mode QAudioSink. Null when there
// is no output or it cannot be opened.
[[nodiscard]] std::unique_ptr<PcmOutput> openSoundOutput(int sampleRate, int channels);

// Keeps time without sound: written frames are "heard" in real time, so
// positions and ends behave as with a real output. It may take over the
// counters of an output that broke down.
class ClockOutput final : public PcmOutput {
public:
    explicit ClockOutput(int sampleRate, std::int64_t written = 0, std::int64_t played = 0);

    [[nodiscard]] std::int64_t framesFree() override;
    std::int64_t write(const std::int16_t *samples, std::int64_t frames) override;
    [[nodiscard]] std::int64_t framesWritten() const override { return m_written; }
    [[nodiscard]] std::int64_t framesPlayed() override;
    [[nodiscard]] bool failed() const override { return false; }
    [[nodiscard]] bool isSound() const override { return false; }

private:
    int m_rate;
    std::int64_t m_written;
    std::int64_t m_base;
    QElapsedTimer m_clock;
};

// How far ahead of the ear decoded sound runs: long enough to ride out a
// busy moment of the window, short enough that a replay is heard at once.
inline constexpr int OutputLeadMs = 30;

} // namespace sothmira
