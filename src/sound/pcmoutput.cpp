// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/pcmoutput.h"

#include "sound/soundserver.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>

namespace sothmira {

namespace {

// A stream on the sound server.
class ServerOutput final : public PcmOutput {
public:
    explicit ServerOutput(std::unique_ptr<ServerStream> stream) : m_stream(std::move(stream)) {}

    std::int64_t framesFree() override { return m_stream->framesFree(); }
    std::int64_t write(const std::int16_t *samples, std::int64_t frames) override
    {
        return m_stream->write(samples, frames);
    }
    [[nodiscard]] std::int64_t framesWritten() const override { return m_stream->framesWritten(); }
    std::int64_t framesPlayed() override { return m_stream->framesPlayed(); }
    [[nodiscard]] bool failed() const override { return m_stream->failed(); }
    [[nodiscard]] bool isSound() const override { return true; }

private:
    std::unique_ptr<ServerStream> m_stream;
};

std::unique_ptr<PcmOutput> openServerOutput(int sampleRate, int channels, int bufferMs)
{
    auto stream = SoundServer::openStream(sampleRate, channels, bufferMs, SoundServer::Wait::ForConnection);
    if (!stream)
        return nullptr;
    return std::make_unique<ServerOutput>(std::move(stream));
}

// The thread that opens outputs for the others: connecting to the server
// and starting a stream take 5-10 ms, which the asking thread does not wait
// for. It runs until the program ends.
class SoundThread {
public:
    static SoundThread &instance()
    {
        static SoundThread thread;
        return thread;
    }

    void post(std::function<void()> job)
    {
        QMetaObject::invokeMethod(m_worker.get(), std::move(job), Qt::QueuedConnection);
    }

private:
    SoundThread()
    {
        m_thread.setObjectName(QStringLiteral("sothmira sound"));
        m_worker->moveToThread(&m_thread);
        m_thread.start();
        // The thread ends with the application object; the connection to
        // the server is closed after it, as nothing opens streams any more.
        qAddPostRoutine([] { instance().halt(); });
    }

    ~SoundThread() { halt(); }

    void halt()
    {
        if (!m_thread.isRunning())
            return;
        m_thread.quit();
        m_thread.wait();
        SoundServer::close();
    }

    QThread m_thread;
    std::unique_ptr<QObject> m_worker = std::make_unique<QObject>();
};

} // namespace

// What the sound thread needs of a request.
class OutputRequestAccess {
public:
    // On the sound thread: hands the output over to the asking thread,
    // or drops it here when nobody wants it any more.
    static void deliver(const std::shared_ptr<OutputRequest> &request, std::unique_ptr<PcmOutput> output)
    {
        const std::lock_guard lock(request->m_mutex);
        if (!request->m_context)
            return;
        // An output whose call is dropped with the context goes with it.
        auto parcel = std::make_shared<std::unique_ptr<PcmOutput>>(std::move(output));
        QMetaObject::invokeMethod(
            request->m_context,
            [request, parcel] {
                OutputRequest::Done done;
                {
                    const std::lock_guard taking(request->m_mutex);
                    if (!request->m_context)
                        return;
                    request->m_context = nullptr;
                    done = std::move(request->m_done);
                }
                done(std::move(*parcel));
            },
            Qt::QueuedConnection);
    }
};

void OutputRequest::cancel()
{
    const std::lock_guard lock(m_mutex);
    m_context = nullptr;
}

std::unique_ptr<PcmOutput> openSoundOutput(int sampleRate, int channels)
{
    return openServerOutput(sampleRate, channels, SoundBufferMs);
}

std::shared_ptr<OutputRequest> openSoundOutputLater(int sampleRate, int channels, int bufferMs, QObject *context,
                                                    OutputRequest::Done done)
{
    auto request = std::make_shared<OutputRequest>(context, std::move(done));
    SoundThread::instance().post([request, sampleRate, channels, bufferMs] {
        OutputRequestAccess::deliver(request, openServerOutput(sampleRate, channels, bufferMs));
    });
    return request;
}

void prepareSoundOutputs()
{
    SoundThread::instance();
    SoundServer::connect();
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
    const std::int64_t played = m_base + m_clock.nsecsElapsed() / 1000 * m_rate / 1000000;
    return std::min(played, m_written);
}

} // namespace sothmira
