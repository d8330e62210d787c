// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/soundserver.h"

#include "core/logging.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

namespace sothmira {

namespace {

// Attempts to reach a server that is not there: quickly at first, so that a
// server restarted by the desktop is found within a moment, then once a
// second for as long as it stays away.
constexpr int QuickRetries = 8;
constexpr pa_usec_t QuickRetryUsec = 250 * PA_USEC_PER_MSEC;
constexpr pa_usec_t SlowRetryUsec = 1000 * PA_USEC_PER_MSEC;
// How much a new stream asks to have queued before it starts to play: a
// few milliseconds, so that a stream fed only a little silence still runs.
constexpr int StartThresholdMs = 5;
// What is left of a stream that has run dry may be less than that, or less
// than the server's own period: a tail this short is asked to play as it is.
constexpr int TailMs = 100;
constexpr auto TailHeldFor = std::chrono::milliseconds(200);

} // namespace

// The event thread, the connection on it and what the thread knows of it.
// Everything here is touched under the loop's lock, or from the loop's own
// thread (whose callbacks run with the lock held).
class SoundServerLoop {
public:
    SoundServerLoop() : m_loop(pa_threaded_mainloop_new())
    {
        if (!m_loop)
            return;
        pa_threaded_mainloop_set_name(m_loop, "sothmira pulse");
        if (pa_threaded_mainloop_start(m_loop) < 0) {
            pa_threaded_mainloop_free(m_loop);
            m_loop = nullptr;
            return;
        }
        lock();
        attempt();
        unlock();
    }

    // The loop is never freed: streams and the sound thread may still hold
    // it while the program ends. close() stops its thread.
    ~SoundServerLoop() = default;

    SoundServerLoop(const SoundServerLoop &) = delete;
    SoundServerLoop &operator=(const SoundServerLoop &) = delete;

    [[nodiscard]] bool usable() const { return m_loop != nullptr; }
    void lock() { pa_threaded_mainloop_lock(m_loop); }
    void unlock() { pa_threaded_mainloop_unlock(m_loop); }
    void wait() { pa_threaded_mainloop_wait(m_loop); }
    void wake() { pa_threaded_mainloop_signal(m_loop, 0); }

    // Under the lock.
    [[nodiscard]] pa_context *readyContext() const { return connected ? m_context : nullptr; }
    [[nodiscard]] bool connecting() const { return !m_closed && !connected && m_context && !m_waitingToRetry; }
    [[nodiscard]] bool settled() const { return m_closed || connected || m_attempts > 0; }
    [[nodiscard]] bool closed() const { return m_closed; }

    // Written under the lock; read without it by whoever only asks.
    std::atomic<bool> connected{false};

    void close()
    {
        if (!m_loop)
            return;
        lock();
        m_closed = true;
        dropContext();
        connected = false;
        wake();
        unlock();
        pa_threaded_mainloop_stop(m_loop);
    }

private:
    // A new connection, replacing one that failed.
    void attempt()
    {
        dropContext();
        m_waitingToRetry = false;
        pa_mainloop_api *api = pa_threaded_mainloop_get_api(m_loop);
        m_context = pa_context_new(api, "Sothmira");
        if (!m_context) {
            retryLater();
            return;
        }
        pa_context_set_state_callback(m_context, &SoundServerLoop::stateChanged, this);
        // No server is started on our behalf: the desktop starts its own.
        if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            failed();
    }

    void dropContext()
    {
        if (!m_context)
            return;
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        m_context = nullptr;
    }

    static void stateChanged(pa_context *context, void *self)
    {
        auto *loop = static_cast<SoundServerLoop *>(self);
        switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            loop->ready();
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            loop->failed();
            break;
        default:
            break;
        }
    }

    void ready()
    {
        if (m_lost)
            qCInfo(soundLog, "the sound server is back; music and voice play again");
        m_lost = false;
        m_retries = 0;
        connected = true;
        wake();
    }

    void failed()
    {
        if (connected && !m_lost) {
            qCWarning(soundLog, "the sound server went away; music and voice go on silently until it is back");
            m_lost = true;
        }
        connected = false;
        ++m_attempts;
        retryLater();
        wake();
    }

    void retryLater()
    {
        if (m_closed || m_waitingToRetry)
            return;
        m_waitingToRetry = true;
        const pa_usec_t delay = m_retries < QuickRetries ? QuickRetryUsec : SlowRetryUsec;
        ++m_retries;
        pa_mainloop_api *api = pa_threaded_mainloop_get_api(m_loop);
        timeval when{};
        pa_timeval_add(pa_gettimeofday(&when), delay);
        api->time_new(
            api, &when,
            [](pa_mainloop_api *a, pa_time_event *event, const timeval *, void *self) {
                a->time_free(event);
                auto *loop = static_cast<SoundServerLoop *>(self);
                if (!loop->m_closed)
                    loop->attempt();
            },
            this);
    }

    pa_threaded_mainloop *m_loop;
    pa_context *m_context = nullptr;
    bool m_lost = false;
    bool m_closed = false;
    bool m_waitingToRetry = false;
    int m_retries = 0;
    int m_attempts = 0;
};

namespace {

std::mutex instanceMutex;
std::shared_ptr<SoundServerLoop> instance;

std::shared_ptr<SoundServerLoop> theLoop()
{
    const std::lock_guard guard(instanceMutex);
    if (!instance)
        instance = std::make_shared<SoundServerLoop>();
    return instance->usable() ? instance : nullptr;
}

void dropOperation(pa_operation *operation)
{
    if (operation)
        pa_operation_unref(operation);
}

void streamStateChanged(pa_stream * /*stream*/, void *loop)
{
    static_cast<SoundServerLoop *>(loop)->wake();
}

} // namespace

void SoundServer::connect()
{
    (void)theLoop();
}

bool SoundServer::isConnected()
{
    const auto loop = theLoop();
    return loop && loop->connected;
}

bool SoundServer::hasSettled()
{
    const auto loop = theLoop();
    if (!loop)
        return true;
    loop->lock();
    const bool settled = loop->settled();
    loop->unlock();
    return settled;
}

bool SoundServer::waitUntilSettled(int timeoutMs)
{
    const auto loop = theLoop();
    if (!loop)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        loop->lock();
        const bool settled = loop->settled();
        loop->unlock();
        if (settled)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return loop->connected;
}

void SoundServer::close()
{
    std::shared_ptr<SoundServerLoop> loop;
    {
        const std::lock_guard guard(instanceMutex);
        loop = instance;
    }
    if (loop)
        loop->close();
}

std::unique_ptr<ServerStream> SoundServer::openStream(int sampleRate, int channels, int bufferMs, Wait wait)
{
    auto loop = theLoop();
    if (!loop)
        return nullptr;
    loop->lock();
    while (wait == Wait::ForConnection && loop->connecting())
        loop->wait();
    pa_context *context = loop->readyContext();
    if (!context) {
        loop->unlock();
        return nullptr;
    }
    const pa_sample_spec sampleFormat{PA_SAMPLE_S16LE, static_cast<std::uint32_t>(sampleRate),
                                      static_cast<std::uint8_t>(channels)};
    pa_stream *stream = pa_stream_new(context, "Sothmira", &sampleFormat, nullptr);
    if (!stream) {
        loop->unlock();
        return nullptr;
    }
    pa_stream_set_state_callback(stream, &streamStateChanged, loop.get());
    const auto bytesFor = [&](int ms) {
        return static_cast<std::uint32_t>(static_cast<std::int64_t>(sampleRate) * ms / 1000) * channels * 2;
    };
    pa_buffer_attr attributes{};
    attributes.maxlength = static_cast<std::uint32_t>(-1);
    attributes.tlength = bytesFor(bufferMs);
    attributes.prebuf = bytesFor(StartThresholdMs);
    attributes.minreq = static_cast<std::uint32_t>(-1);
    attributes.fragsize = static_cast<std::uint32_t>(-1);
    const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE);
    bool ready = pa_stream_connect_playback(stream, nullptr, &attributes, flags, nullptr, nullptr) == 0;
    while (ready) {
        const pa_stream_state_t state = pa_stream_get_state(stream);
        if (state == PA_STREAM_READY)
            break;
        if (state != PA_STREAM_CREATING || loop->closed()) {
            ready = false;
            break;
        }
        loop->wait();
    }
    loop->unlock();
    // A stream that did not open is let go of the same way as one that did.
    auto opened = std::make_unique<ServerStream>(std::move(loop), stream, sampleRate, channels);
    return ready ? std::move(opened) : nullptr;
}

ServerStream::ServerStream(std::shared_ptr<SoundServerLoop> loop, pa_stream *stream, int sampleRate, int channels)
    : m_loop(std::move(loop)), m_stream(stream), m_rate(sampleRate), m_frameBytes(channels * 2)
{
}

ServerStream::~ServerStream()
{
    m_loop->lock();
    pa_stream_set_state_callback(m_stream, nullptr, nullptr);
    const pa_stream_state_t state = pa_stream_get_state(m_stream);
    if (state == PA_STREAM_READY || state == PA_STREAM_CREATING)
        pa_stream_disconnect(m_stream);
    pa_stream_unref(m_stream);
    m_loop->unlock();
}

bool ServerStream::failed() const
{
    m_loop->lock();
    const bool broken = pa_stream_get_state(m_stream) != PA_STREAM_READY || m_loop->closed();
    m_loop->unlock();
    return broken;
}

std::int64_t ServerStream::framesFree()
{
    m_loop->lock();
    const std::int64_t frames = writableFrames();
    m_loop->unlock();
    return frames;
}

std::int64_t ServerStream::writableFrames() const
{
    if (pa_stream_get_state(m_stream) != PA_STREAM_READY || m_loop->closed())
        return 0;
    const std::size_t bytes = pa_stream_writable_size(m_stream);
    return bytes == static_cast<std::size_t>(-1) ? 0 : static_cast<std::int64_t>(bytes) / m_frameBytes;
}

std::int64_t ServerStream::write(const std::int16_t *samples, std::int64_t frames)
{
    m_loop->lock();
    // The server would take more than it asked for and let its queue grow;
    // it is never given more.
    frames = std::min(frames, writableFrames());
    const bool written = frames > 0
                         && pa_stream_write(m_stream, samples, static_cast<std::size_t>(frames * m_frameBytes), nullptr,
                                            0, PA_SEEK_RELATIVE)
                                == 0;
    m_loop->unlock();
    if (!written)
        return 0;
    m_written += frames;
    return frames;
}

std::int64_t ServerStream::framesPlayed()
{
    m_loop->lock();
    const std::int64_t playedBefore = m_lastPlayed;
    pa_usec_t heard = 0;
    const bool ready = pa_stream_get_state(m_stream) == PA_STREAM_READY;
    if (ready && pa_stream_get_time(m_stream, &heard) == 0)
        m_lastPlayed = std::max(m_lastPlayed, static_cast<std::int64_t>(heard) * m_rate / 1000000);
    // Once the server has read everything, the sound ends as the device's
    // own latency runs out; that latency is counted while sound is still
    // queued, but not for the end, which would never come.
    const pa_timing_info *timing = ready ? pa_stream_get_timing_info(m_stream) : nullptr;
    if (timing && !timing->read_index_corrupt && timing->read_index >= m_written * m_frameBytes)
        m_lastPlayed = m_written;
    // After running dry the server waits for a few milliseconds of sound
    // before it plays again, or for a period of its own, and the end of an
    // utterance may be shorter: a short tail that does not move is asked to
    // play as it is, once.
    const std::int64_t left = m_written - m_lastPlayed;
    const bool shortTail = ready && m_lastPlayed == playedBefore && left > 0
                           && left < static_cast<std::int64_t>(m_rate) * TailMs / 1000;
    if (!shortTail) {
        m_tailStalledSince.reset();
    } else if (!m_tailStalledSince) {
        m_tailStalledSince = std::chrono::steady_clock::now();
        dropOperation(pa_stream_trigger(m_stream, nullptr, nullptr));
    } else if (std::chrono::steady_clock::now() - *m_tailStalledSince > TailHeldFor) {
        // A server may still keep the last few milliseconds back, less than
        // its period, and report them unplayed for good (PipeWire does): a
        // tail that has not moved for a while has been heard.
        m_lastPlayed = m_written;
    }
    m_loop->unlock();
    return std::clamp<std::int64_t>(m_lastPlayed, 0, m_written);
}

} // namespace sothmira
