// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

struct pa_stream;

namespace sothmira {

class SoundServerLoop;

// One playback stream of 16-bit samples on the sound server. Used from one
// thread at a time; that thread need not be the one that opened it.
class ServerStream {
public:
    ServerStream(std::shared_ptr<SoundServerLoop> loop, pa_stream *stream, int sampleRate, int channels);
    ~ServerStream();
    ServerStream(const ServerStream &) = delete;
    ServerStream &operator=(const ServerStream &) = delete;

    // Frames the server takes now without its queue growing past the
    // length asked for at opening.
    [[nodiscard]] std::int64_t framesFree();
    // Writes whole frames; the count taken.
    std::int64_t write(const std::int16_t *samples, std::int64_t frames);
    [[nodiscard]] std::int64_t framesWritten() const { return m_written; }
    // Frames heard so far, by the server's clock; never more than written.
    [[nodiscard]] std::int64_t framesPlayed();
    // The stream broke down: the server went away, or it dropped the
    // stream. A broken stream takes nothing more.
    [[nodiscard]] bool failed() const;

private:
    // Under the loop's lock.
    [[nodiscard]] std::int64_t writableFrames() const;

    std::shared_ptr<SoundServerLoop> m_loop;
    pa_stream *m_stream;
    int m_rate;
    int m_frameBytes;
    std::int64_t m_written = 0;
    std::int64_t m_lastPlayed = 0;
    std::optional<std::chrono::steady_clock::time_point> m_tailStalledSince;
};

// The program's one connection to the sound server (PulseAudio, or
// PipeWire's PulseAudio server), on libpulse's own event thread. It is made
// on first use. When the server goes away, or is not there yet, the
// connection tries again quietly a few times a second, then once a second,
// and says so on the sound log once when the sound is lost and once when it
// is back. Streams opened before a loss stay broken; the ones opened after
// the server's return play.
class SoundServer {
public:
    // How a stream waits for a connection that is being made.
    enum class Wait { ForConnection, NotAtAll };

    // Starts connecting, once; every other call starts it too.
    static void connect();
    // Whether the connection is up now. Cheap: a flag.
    [[nodiscard]] static bool isConnected();
    // Whether the first attempt to connect has ended, either way.
    [[nodiscard]] static bool hasSettled();
    // Waits up to `timeoutMs` until the first attempt to connect has ended,
    // then tells whether the connection is up.
    [[nodiscard]] static bool waitUntilSettled(int timeoutMs);
    // A playback stream on the server's default output, asking it to keep
    // about `bufferMs` queued; null when there is no server or it refuses
    // the stream. With Wait::ForConnection, a connection on its way is
    // waited for; otherwise only a connection already up is used.
    [[nodiscard]] static std::unique_ptr<ServerStream> openStream(int sampleRate, int channels, int bufferMs,
                                                                  Wait wait);
    // Closes the connection for good, at the end of the program; streams
    // still open fail from then on.
    static void close();
};

} // namespace sothmira
