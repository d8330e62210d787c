// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/pcmoutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>

#include <algorithm>
#include <atomic>

namespace sothmira {

namespace {

// Outputs handed to another thread whose hand-over calls have not run yet.
std::atomic<int> outputsInTransit{0};

class InTransit {
public:
    InTransit() { ++outputsInTransit; }
    ~InTransit() { --outputsInTransit; }
    InTransit(const InTransit &) = delete;
    InTransit &operator=(const InTransit &) = delete;
};

// The sink and the objects Qt makes for it are children of one holder, so
// that they can be handed to another thread together; the device the
// samples are written to has no parent and goes on its own.
class SinkOutput final : public PcmOutput {
public:
    SinkOutput(std::unique_ptr<QObject> holder, QAudioSink *sink, QIODevice *io, int sampleRate, int channels)
        : m_holder(std::move(holder)), m_sink(sink), m_io(io), m_rate(sampleRate), m_frameBytes(channels * 2)
    {
    }

    ~SinkOutput() override
    {
        m_sink->stop();
    }

    // From the thread the sink lives on.
    void moveToThread(QThread *thread)
    {
        m_holder->moveToThread(thread);
        if (!m_io->parent())
            m_io->moveToThread(thread);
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
        return m_sink->state() == QAudio::StoppedState && m_sink->error() != QAudio::NoError;
    }

    [[nodiscard]] bool isSound() const override { return true; }

private:
    std::unique_ptr<QObject> m_holder;
    QAudioSink *m_sink;
    QIODevice *m_io;
    int m_rate;
    int m_frameBytes;
    std::int64_t m_written = 0;
};

std::unique_ptr<SinkOutput> openSink(int sampleRate, int channels)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return nullptr;
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(channels);
    format.setSampleFormat(QAudioFormat::Int16);
    auto holder = std::make_unique<QObject>();
    auto *sink = new QAudioSink(device, format, holder.get());
    sink->setBufferSize(static_cast<qsizetype>(sampleRate) * channels * 2 * SoundBufferMs / 1000);
    QIODevice *io = sink->start();
    if (!io || sink->error() != QAudio::NoError)
        return nullptr;
    return std::make_unique<SinkOutput>(std::move(holder), sink, io, sampleRate, channels);
}

// The thread that opens outputs for the others, and on which Qt's
// connection to the sound server lives. It runs until the program ends.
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
        // The thread ends with the application object, before Qt's own
        // connection to the sound server is torn down at exit: that
        // connection may be in use on this thread until then.
        qAddPostRoutine([] { instance().halt(); });
    }

    ~SoundThread() { halt(); }

    void halt()
    {
        m_thread.quit();
        m_thread.wait();
        // An output that arrived as the program was quitting still has Qt's
        // own hand-over call waiting (it moves the sink's timers, and owns
        // their list until it runs); dropped unrun, that list is lost. Both
        // its call and ours run now, and ours lets the output go.
        if (outputsInTransit > 0 && QCoreApplication::instance())
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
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
    static void deliver(const std::shared_ptr<OutputRequest> &request, std::unique_ptr<SinkOutput> output)
    {
        const std::lock_guard lock(request->m_mutex);
        if (!request->m_context)
            return;
        QThread *target = request->m_context->thread();
        if (output)
            output->moveToThread(target);
        // Qt finishes the move with calls of its own posted to the sink (its
        // timers are registered again on the new thread), and the sink must
        // not go before they have run. A call posted to the asker's context
        // would be dropped with it, and the sink with it, at once; on the
        // application object it runs after Qt's, and drops the output then
        // if nobody wants it any more.
        QObject *application = QCoreApplication::instance();
        QObject *receiver = application && application->thread() == target ? application : request->m_context;
        auto parcel = std::make_shared<std::unique_ptr<PcmOutput>>(std::move(output));
        auto transit = std::make_shared<InTransit>();
        QMetaObject::invokeMethod(
            receiver,
            [request, parcel, transit] {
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
    return openSink(sampleRate, channels);
}

std::shared_ptr<OutputRequest> openSoundOutputLater(int sampleRate, int channels, QObject *context,
                                                    OutputRequest::Done done)
{
    auto request = std::make_shared<OutputRequest>(context, std::move(done));
    SoundThread::instance().post([request, sampleRate, channels] {
        OutputRequestAccess::deliver(request, openSink(sampleRate, channels));
    });
    return request;
}

void prepareSoundOutputs()
{
    SoundThread::instance().post([] { (void)QMediaDevices::defaultAudioOutput(); });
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
