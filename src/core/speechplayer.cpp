// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/speechplayer.h"

#include "core/soundoutput.h"

#include <QMetaObject>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace sothmira {
namespace {

// How far the synthesiser may run ahead of what has been handed to the
// sound output: enough to ride out a busy moment, little enough that a long
// text never sits in memory whole.
constexpr int AheadSeconds = 2;
// How much the user-interface side keeps ready for the sound output.
constexpr int ReadyMilliseconds = 500;
constexpr int TickMilliseconds = 10;

} // namespace

struct SpeechPlayer::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    bool quit = false;
    VoiceState voice = VoiceState::Opening;
    int sampleRate = 0;

    // The job the speech thread is to start next, and the one whose output
    // is wanted; the speech thread gives up on any other.
    std::optional<std::pair<quint64, SpeechText>> nextJob;
    quint64 activeJob = 0;

    // Output of the active job not yet taken by the user-interface side.
    std::vector<qint16> samples;
    std::vector<SpeechMark> marks;
    bool done = false;
    qsizetype capacity = 0;
};

namespace {

// Hands one part's output to the shared buffer, waiting while the buffer is
// full, and tells the synthesiser to give up once the job is no longer wanted.
class PartSink final : public SynthesisSink {
public:
    PartSink(std::mutex &mutex, std::condition_variable &wake, bool &quit, quint64 &activeJob,
             std::vector<qint16> &samples, std::vector<SpeechMark> &marks, qsizetype capacity, quint64 job, qint64 base,
             SpeechVoice voice, std::function<void()> firstDelivery)
        : m_mutex(mutex), m_wake(wake), m_quit(quit), m_activeJob(activeJob), m_samples(samples), m_marks(marks),
          m_capacity(capacity), m_job(job), m_base(base), m_voice(voice), m_firstDelivery(std::move(firstDelivery))
    {
    }

    bool deliver(const qint16 *samples, qsizetype count, const std::vector<SpeechMark> &marks) override
    {
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [&] {
            return m_quit || m_activeJob != m_job || static_cast<qsizetype>(m_samples.size()) < m_capacity;
        });
        if (m_quit || m_activeJob != m_job) {
            m_cancelled = true;
            return false;
        }
        if (!m_started) {
            // The part's voice shows in the figure from its first sample on.
            SpeechMark start;
            start.kind = SpeechMark::Kind::Mouth;
            start.sample = m_base;
            start.voice = m_voice;
            m_marks.push_back(start);
            m_started = true;
        }
        for (SpeechMark mark : marks) {
            mark.sample += m_base;
            mark.voice = m_voice;
            m_marks.push_back(mark);
        }
        if (count > 0) {
            m_samples.insert(m_samples.end(), samples, samples + count);
            m_delivered += count;
            if (m_firstDelivery) {
                lock.unlock();
                std::exchange(m_firstDelivery, nullptr)();
            }
        }
        return true;
    }

    [[nodiscard]] bool cancelled() const { return m_cancelled; }
    [[nodiscard]] qint64 delivered() const { return m_delivered; }
    std::function<void()> takeFirstDelivery() { return std::exchange(m_firstDelivery, nullptr); }

private:
    std::mutex &m_mutex;
    std::condition_variable &m_wake;
    bool &m_quit;
    quint64 &m_activeJob;
    std::vector<qint16> &m_samples;
    std::vector<SpeechMark> &m_marks;
    qsizetype m_capacity;
    quint64 m_job;
    qint64 m_base;
    SpeechVoice m_voice;
    std::function<void()> m_firstDelivery;
    qint64 m_delivered = 0;
    bool m_started = false;
    bool m_cancelled = false;
};

} // namespace

SpeechPlayer::SpeechPlayer(SpeechSynthesizer &synthesizer, SoundOutput &output, VoiceStart start, QObject *parent)
    : QObject(parent), m_synthesizer(synthesizer), m_output(output), m_shared(std::make_unique<Shared>())
{
    m_timer.setInterval(TickMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &SpeechPlayer::tick);
    if (start == VoiceStart::AtOnce)
        openVoice();
}

SpeechPlayer::~SpeechPlayer()
{
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->quit = true;
        m_shared->activeJob = 0;
    }
    m_shared->wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    if (m_current)
        m_output.end();
}

SpeechPlayer::VoiceState SpeechPlayer::voiceState() const
{
    std::lock_guard lock(m_shared->mutex);
    return m_shared->voice;
}

void SpeechPlayer::openVoice()
{
    // The speech thread opens the voice first thing, and starts only when
    // the voice is wanted: a program still loading its libraries makes no
    // thread it does not need yet.
    if (!m_thread.joinable())
        m_thread = std::thread([this] { run(); });
}

void SpeechPlayer::speak(const QString &text, Language language)
{
    if (voiceState() == VoiceState::Missing)
        return;
    openVoice();
    m_queue.enqueue(Utterance{text, language});
    if (!m_current)
        startNext();
    if (!m_timer.isActive())
        m_timer.start();
}

void SpeechPlayer::stop()
{
    m_queue.clear();
    if (m_current) {
        {
            std::lock_guard lock(m_shared->mutex);
            m_shared->activeJob = 0;
            m_shared->nextJob.reset();
            m_shared->samples.clear();
            m_shared->marks.clear();
        }
        m_shared->wake.notify_all();
        m_output.end();
        const SpeechVoice voice = m_current->voice;
        m_current.reset();
        Q_EMIT mouthChanged(MouthShape::Closed, voice);
    }
    m_timer.stop();
    Q_EMIT stopped();
}

void SpeechPlayer::startNext()
{
    VoiceState voice = VoiceState::Opening;
    {
        std::lock_guard lock(m_shared->mutex);
        voice = m_shared->voice;
        m_sampleRate = m_shared->sampleRate;
    }
    if (voice == VoiceState::Missing)
        m_queue.clear();
    if (voice != VoiceState::Ready)
        return;
    while (!m_current && !m_queue.isEmpty()) {
        const Utterance next = m_queue.dequeue();
        SpeechText text = parseSpeechText(next.text, next.language);
        if (text.parts.isEmpty())
            continue;
        Current current;
        current.job = ++m_lastJob;
        current.text = text;
        current.voice = text.parts.first().voice;
        {
            std::lock_guard lock(m_shared->mutex);
            m_shared->activeJob = current.job;
            m_shared->nextJob.emplace(current.job, std::move(text));
            m_shared->samples.clear();
            m_shared->marks.clear();
            m_shared->done = false;
        }
        m_shared->wake.notify_all();
        m_current = std::move(current);
        m_output.begin(m_sampleRate);
        Q_EMIT utteranceStarted(m_current->text.shown);
    }
}

void SpeechPlayer::pull()
{
    Current &current = *m_current;
    const auto ready = static_cast<std::size_t>(m_sampleRate) * ReadyMilliseconds / 1000;
    {
        std::lock_guard lock(m_shared->mutex);
        if (current.pending.size() < ready && !m_shared->samples.empty()) {
            const std::size_t take = std::min(ready - current.pending.size(), m_shared->samples.size());
            current.pending.insert(current.pending.end(), m_shared->samples.begin(),
                                   m_shared->samples.begin() + static_cast<std::ptrdiff_t>(take));
            m_shared->samples.erase(m_shared->samples.begin(),
                                    m_shared->samples.begin() + static_cast<std::ptrdiff_t>(take));
        }
        current.marks.insert(current.marks.end(), m_shared->marks.begin(), m_shared->marks.end());
        m_shared->marks.clear();
        current.synthesized = m_shared->done && m_shared->samples.empty();
    }
    m_shared->wake.notify_all();
}

void SpeechPlayer::tick()
{
    if (!m_current) {
        startNext();
        if (!m_current) {
            if (m_queue.isEmpty())
                m_timer.stop();
            return;
        }
    }
    Current &current = *m_current;
    pull();
    if (!current.pending.empty()) {
        const qsizetype taken = m_output.write(current.pending.data(), static_cast<qsizetype>(current.pending.size()));
        current.pending.erase(current.pending.begin(), current.pending.begin() + taken);
        current.written += taken;
    }
    const qint64 played = m_output.playedSamples();
    const quint64 job = current.job;
    while (m_current && m_current->job == job && current.nextMark < current.marks.size()
           && current.marks[current.nextMark].sample <= played) {
        const SpeechMark mark = current.marks[current.nextMark++];
        if (mark.kind == SpeechMark::Kind::Word) {
            Q_EMIT wordReached(mark.textStart, mark.textLength);
        } else {
            current.voice = mark.voice;
            Q_EMIT mouthChanged(mark.mouth, mark.voice);
        }
    }
    // A handler may have stopped the speech while the marks were told.
    if (!m_current || m_current->job != job)
        return;
    if (current.synthesized && current.pending.empty() && played >= current.written)
        finishCurrent();
}

void SpeechPlayer::finishCurrent()
{
    const SpeechVoice voice = m_current->voice;
    m_output.end();
    m_current.reset();
    Q_EMIT mouthChanged(MouthShape::Closed, voice);
    Q_EMIT utteranceFinished();
    if (!m_current)
        startNext();
    if (!m_current && m_queue.isEmpty())
        m_timer.stop();
}

void SpeechPlayer::run()
{
    const bool opened = m_synthesizer.open();
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->voice = opened ? VoiceState::Ready : VoiceState::Missing;
        m_shared->sampleRate = opened ? m_synthesizer.sampleRate() : 0;
        m_shared->capacity = static_cast<qsizetype>(m_shared->sampleRate) * AheadSeconds;
    }
    // Whatever was queued while the voice was being prepared starts now (or
    // is dropped when there is no voice).
    QMetaObject::invokeMethod(this, &SpeechPlayer::tick, Qt::QueuedConnection);
    if (!opened)
        return;

    for (;;) {
        std::pair<quint64, SpeechText> job;
        {
            std::unique_lock lock(m_shared->mutex);
            m_shared->wake.wait(lock, [&] { return m_shared->quit || m_shared->nextJob.has_value(); });
            if (m_shared->quit)
                return;
            job = std::move(*m_shared->nextJob);
            m_shared->nextJob.reset();
        }
        // The first samples are pushed to the sound output at once rather
        // than at the next tick, so the voice starts as soon as it can.
        std::function<void()> firstDelivery = [this] {
            QMetaObject::invokeMethod(this, &SpeechPlayer::tick, Qt::QueuedConnection);
        };
        qint64 base = 0;
        bool cancelled = false;
        for (const SpeechPart &part : job.second.parts) {
            PartSink sink(m_shared->mutex, m_shared->wake, m_shared->quit, m_shared->activeJob, m_shared->samples,
                          m_shared->marks, m_shared->capacity, job.first, base, part.voice, std::move(firstDelivery));
            m_synthesizer.synthesize(part, sink);
            firstDelivery = sink.takeFirstDelivery();
            base += sink.delivered();
            if (sink.cancelled()) {
                cancelled = true;
                break;
            }
        }
        std::lock_guard lock(m_shared->mutex);
        if (!cancelled && m_shared->activeJob == job.first)
            m_shared->done = true;
    }
}

} // namespace sothmira
