// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class QObject;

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

// A stream on the sound server's default output, opened on the calling
// thread. Null when there is no server or it refuses the stream.
[[nodiscard]] std::unique_ptr<PcmOutput> openSoundOutput(int sampleRate, int channels);

// An output on its way from the sound thread (see openSoundOutputLater).
class OutputRequest {
public:
    using Done = std::function<void(std::unique_ptr<PcmOutput>)>;
    OutputRequest(QObject *context, Done done) : m_context(context), m_done(std::move(done)) {}

    // From the asking thread: the output is not wanted any more, and `done`
    // will not run.
    void cancel();

private:
    friend class OutputRequestAccess;
    std::mutex m_mutex;
    QObject *m_context;
    Done m_done;
};

// Opens a stream on the sound server on the sound thread, a thread of this
// module's own: connecting to the server and starting a stream take
// 5-10 ms, which the asking thread does not wait for. The server is asked
// to keep about `bufferMs` queued. `done` runs on the thread of `context`
// with the output, ready for use there, or with null when there is none.
// Whoever asks cancels the request before `context` goes.
[[nodiscard]] std::shared_ptr<OutputRequest> openSoundOutputLater(int sampleRate, int channels, int bufferMs,
                                                                  QObject *context, OutputRequest::Done done);

// Starts the sound thread and the connection to the sound server, so that
// the first output is there sooner.
void prepareSoundOutputs();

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

// How far ahead of the ear silence runs while nothing plays: enough to keep
// the stream from running dry between two pumps, short enough that a
// replay is heard at once.
inline constexpr int OutputLeadMs = 30;
// How far ahead of the ear the music runs on a sound server: the server
// keeps this much, so a window or a machine busy for a moment (a window
// opening, a build on both cores) is never heard as a gap. Whatever is
// queued is dropped with the stream when the music stops.
inline constexpr int SoundBufferMs = 400;

} // namespace sothmira
