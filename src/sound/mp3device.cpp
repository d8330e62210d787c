// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/mp3device.h"

#include "sound/mp3header.h"
#include "sound/pcmoutput.h"
#include "sound/soundserver.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <mpg123.h>

#include <algorithm>

namespace sothmira {

namespace {

constexpr int PumpPeriodMs = 10;
constexpr std::int64_t ChunkFrames = 2048;
// A device that has been still this long gives its output stream back.
constexpr int IdleReleaseMs = 2000;
// While the clock keeps time for a play, a new output is asked for as soon
// as the server is there, and again this often while it refuses one.
constexpr int SoundRetryMs = 1000;

// The output while the real one is being opened: it takes nothing, so
// nothing is heard and the play holds at its first frame.
class AwaitedOutput final : public PcmOutput {
public:
    [[nodiscard]] std::int64_t framesFree() override { return 0; }
    std::int64_t write(const std::int16_t * /*samples*/, std::int64_t /*frames*/) override { return 0; }
    [[nodiscard]] std::int64_t framesWritten() const override { return 0; }
    [[nodiscard]] std::int64_t framesPlayed() override { return 0; }
    [[nodiscard]] bool failed() const override { return false; }
    [[nodiscard]] bool isSound() const override { return false; }
};

void initialiseDecoder()
{
    static const int once = mpg123_init();
    Q_UNUSED(once);
}

// The decoder reads a frame header, then the frame, a few hundred bytes at
// a time: through a stdio buffer the length scan of a three-minute track
// takes sixty reads instead of thirteen thousand.
constexpr std::size_t ReadBufferBytes = 64 * 1024;

mpg123_ssize_t readFile(void *file, void *buffer, size_t bytes)
{
    auto *stream = static_cast<std::FILE *>(file);
    const std::size_t done = std::fread(buffer, 1, bytes, stream);
    return done == 0 && std::ferror(stream) ? -1 : static_cast<mpg123_ssize_t>(done);
}

off_t seekFile(void *file, off_t offset, int whence)
{
    auto *stream = static_cast<std::FILE *>(file);
    return fseeko(stream, offset, whence) == 0 ? ftello(stream) : -1;
}

// True when the file at `path` can be read and its stream is whole
// (mp3StreamIsWhole()).
bool streamIsWhole(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && mp3StreamIsWhole(file);
}

// The thread the music is decoded and fed on, so that a window that does
// not come back to its event loop for a while, or a stream being opened on
// the sound thread, never holds it up. It runs until the program ends.
class MusicThread {
public:
    static MusicThread &instance()
    {
        static MusicThread thread;
        return thread;
    }

    [[nodiscard]] QThread *thread() { return &m_thread; }

    // Deletes `context` on the music thread once whatever runs there for it
    // is over, so that nothing runs for it afterwards.
    void dispose(std::unique_ptr<QObject> context)
    {
        if (!m_thread.isRunning() || QThread::currentThread() == &m_thread)
            return;
        QObject *doomed = context.release();
        QMetaObject::invokeMethod(
            m_worker.get(), [doomed] { delete doomed; }, Qt::BlockingQueuedConnection);
    }

private:
    MusicThread()
    {
        m_thread.setObjectName(QStringLiteral("sothmira music"));
        m_worker->moveToThread(&m_thread);
        m_thread.start();
        // Like the sound thread, it ends with the application object.
        qAddPostRoutine([] { instance().halt(); });
    }

    ~MusicThread() { halt(); }

    void halt()
    {
        if (!m_thread.isRunning())
            return;
        m_thread.quit();
        m_thread.wait();
    }

    QThread m_thread;
    std::unique_ptr<QObject> m_worker = std::make_unique<QObject>();
};

} // namespace

Mp3Device::Mp3Device(MusicOutput output) : m_outputKind(output), m_pumpContext(std::make_unique<QObject>())
{
    initialiseDecoder();
    m_pump = new QTimer(m_pumpContext.get());
    m_pump->setTimerType(Qt::PreciseTimer);
    m_pump->setInterval(PumpPeriodMs);
    QObject::connect(m_pump, &QTimer::timeout, m_pumpContext.get(), [this] {
        const std::lock_guard lock(m_mutex);
        pump();
    });
    m_pumpContext->moveToThread(MusicThread::instance().thread());
}

Mp3Device::~Mp3Device()
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_opening)
            m_opening->cancel();
    }
    MusicThread::instance().dispose(std::move(m_pumpContext));
    m_pumpContext.reset();
    m_output.reset();
    closeFile();
}

void Mp3Device::closeFile()
{
    if (m_handle) {
        mpg123_close(m_handle);
        mpg123_delete(m_handle);
        m_handle = nullptr;
    }
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
}

MciError Mp3Device::open(const QString &file)
{
    const std::lock_guard lock(m_mutex);
    // Opened again, the device lets go of the file before, and of the play
    // on it; a file that does not open leaves the device with none.
    releaseOutput();
    holdAt(0, MciMode::Stopped);
    closeFile();
    const MciError error = openFile(file);
    if (error != MciError::None)
        closeFile();
    return error;
}

MciError Mp3Device::openFile(const QString &file)
{
    int error = MPG123_OK;
    m_handle = mpg123_new(nullptr, &error);
    if (!m_handle)
        return MciError::InvalidFile;
    mpg123_param(m_handle, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0.0);
    m_file = std::fopen(QFile::encodeName(file).constData(), "rb");
    if (!m_file || std::setvbuf(m_file, nullptr, _IOFBF, ReadBufferBytes) != 0
        || mpg123_replace_reader_handle(m_handle, readFile, seekFile, nullptr) != MPG123_OK
        || mpg123_open_handle(m_handle, m_file) != MPG123_OK)
        return MciError::InvalidFile;
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_getformat(m_handle, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 || channels < 1
        || channels > 2)
        return MciError::InvalidFile;
    // Always 16-bit at the file's own rate, so one decoded frame is one
    // frame of the device's time format.
    mpg123_format_none(m_handle);
    if (mpg123_format(m_handle, rate, channels, MPG123_ENC_SIGNED_16) != MPG123_OK)
        return MciError::InvalidFile;
    // With a gapless header the length is known before any decoding; a
    // file whose frames do not add up to what its header says was cut off.
    long encoderDelay = -1;
    mpg123_getstate(m_handle, MPG123_ENC_DELAY, &encoderDelay, nullptr);
    const off_t declared = encoderDelay >= 0 ? mpg123_length(m_handle) : -1;
    // A whole file is believed; any other one is read through, which makes
    // the length exact even without a header (reading every frame of a
    // three-minute track takes 10-20 ms, too long to do at every start).
    if (declared <= 0 || !streamIsWhole(file)) {
        if (mpg123_scan(m_handle) != MPG123_OK)
            return MciError::InvalidFile;
    }
    const off_t length = mpg123_length(m_handle);
    if (length <= 0 || (declared > 0 && length != declared))
        return MciError::InvalidFile;
    m_rate = static_cast<int>(rate);
    m_channels = channels;
    m_length = length;
    m_heldPosition = 0;
    return MciError::None;
}

std::int64_t Mp3Device::played() const
{
    return m_output ? m_output->framesPlayed() : 0;
}

bool Mp3Device::segmentHeard() const
{
    return played() >= m_outputStart + (m_to - m_from);
}

std::int64_t Mp3Device::position() const
{
    const std::lock_guard lock(m_mutex);
    return currentPosition();
}

std::int64_t Mp3Device::currentPosition() const
{
    if (m_mode != MciMode::Playing)
        return m_heldPosition;
    return m_from + std::clamp<std::int64_t>(played() - m_outputStart, 0, m_to - m_from);
}

MciMode Mp3Device::mode() const
{
    const std::lock_guard lock(m_mutex);
    return currentMode();
}

MciMode Mp3Device::currentMode() const
{
    if (m_mode == MciMode::Playing && segmentHeard())
        return MciMode::Stopped;
    return m_mode;
}

bool Mp3Device::hasSoundOutput() const
{
    const std::lock_guard lock(m_mutex);
    return m_output ? m_output->isSound() : m_lastOutputWasSound;
}

void Mp3Device::startOutput()
{
    m_lastEnd = -1;
    if (m_outputKind == MusicOutput::Silent) {
        m_output = std::make_unique<ClockOutput>(m_rate);
        m_lastOutputWasSound = false;
        return;
    }
    m_output = std::make_unique<AwaitedOutput>();
    m_awaitingOutput = true;
    askForOutput();
}

void Mp3Device::askForOutput()
{
    // The request is cancelled when the device lets go of its output or
    // goes; the pump's context names the thread the output is wanted on.
    m_opening = openSoundOutputLater(m_rate, m_channels, SoundBufferMs, m_pumpContext.get(),
                                     [this](std::unique_ptr<PcmOutput> output) { outputOpened(std::move(output)); });
}

void Mp3Device::outputOpened(std::unique_ptr<PcmOutput> output)
{
    const std::lock_guard lock(m_mutex);
    m_opening.reset();
    m_soundAskedFor.restart();
    if (m_awaitingOutput) {
        // Nothing went to the awaited output: the new one's counters, from
        // 0, follow on from its own.
        m_output = output ? std::move(output) : std::make_unique<ClockOutput>(m_rate);
        m_awaitingOutput = false;
    } else if (output) {
        continueOn(std::move(output));
    }
    m_lastOutputWasSound = m_output->isSound();
    pump();
}

bool Mp3Device::wantsSoundAgain() const
{
    return m_outputKind == MusicOutput::Default && m_mode == MciMode::Playing && m_output && !m_output->isSound()
           && !m_opening && SoundServer::isConnected()
           && (!m_soundAskedFor.isValid() || m_soundAskedFor.elapsed() >= SoundRetryMs);
}

void Mp3Device::continueOn(std::unique_ptr<PcmOutput> output)
{
    // The clock kept time while there was no sound: the new output takes
    // the play up where the clock has got to, as a looping track would have
    // been heard had the sound never gone.
    if (m_mode == MciMode::Playing && segmentHeard())
        holdAt(m_to, MciMode::Stopped);
    const std::int64_t at = currentPosition();
    m_output = std::move(output);
    m_musicQueuedTo = 0;
    m_lastEnd = -1;
    m_idleSince = -1;
    if (m_mode == MciMode::Playing) {
        m_outputStart = m_from - at;
        m_decoded = at;
        mpg123_seek(m_handle, static_cast<off_t>(at), SEEK_SET);
    }
}

void Mp3Device::releaseOutput()
{
    // The pump's timer stops by itself once there is no output.
    if (m_opening) {
        m_opening->cancel();
        m_opening.reset();
    }
    m_output.reset();
    m_awaitingOutput = false;
    m_lastEnd = -1;
    m_idleSince = -1;
    m_musicQueuedTo = 0;
}

void Mp3Device::dropQueuedMusic()
{
    // The server would play out what it holds; a stream that goes takes it
    // along, and the next play opens a new one.
    if (m_output && m_output->isSound() && m_output->framesPlayed() < m_musicQueuedTo)
        releaseOutput();
}

void Mp3Device::play(std::int64_t from, std::int64_t to)
{
    const std::lock_guard lock(m_mutex);
    startPlay(from, to);
}

void Mp3Device::startPlay(std::int64_t from, std::int64_t to)
{
    if (!m_handle)
        return;
    dropQueuedMusic();
    if (!m_output)
        startOutput();
    const std::int64_t start = m_output->framesWritten();
    m_lastGap = m_lastEnd >= 0 ? start - m_lastEnd : -1;
    m_lastEnd = -1;
    m_mode = MciMode::Playing;
    m_from = from;
    m_to = to;
    m_outputStart = start;
    m_decoded = from;
    m_idleSince = -1;
    mpg123_seek(m_handle, static_cast<off_t>(from), SEEK_SET);
    pumpSoon();
}

void Mp3Device::pumpSoon()
{
    QMetaObject::invokeMethod(
        m_pumpContext.get(),
        [this] {
            const std::lock_guard lock(m_mutex);
            pump();
        },
        Qt::QueuedConnection);
}

void Mp3Device::holdAt(std::int64_t position, MciMode mode)
{
    m_heldPosition = position;
    m_mode = mode;
    m_lastEnd = -1;
}

void Mp3Device::pause()
{
    const std::lock_guard lock(m_mutex);
    if (currentMode() == MciMode::Playing)
        holdAt(currentPosition(), MciMode::Paused);
    dropQueuedMusic();
}

void Mp3Device::resume()
{
    const std::lock_guard lock(m_mutex);
    if (m_mode == MciMode::Paused)
        startPlay(m_heldPosition, m_to);
}

void Mp3Device::stop()
{
    const std::lock_guard lock(m_mutex);
    if (m_mode != MciMode::Stopped)
        holdAt(currentPosition(), MciMode::Stopped);
    dropQueuedMusic();
}

void Mp3Device::seek(std::int64_t position)
{
    const std::lock_guard lock(m_mutex);
    holdAt(position, MciMode::Stopped);
    dropQueuedMusic();
}

bool Mp3Device::isOpeningOutput() const
{
    const std::lock_guard lock(m_mutex);
    return m_opening != nullptr;
}

void Mp3Device::setVolume(int left, int right)
{
    const std::lock_guard lock(m_mutex);
    m_volume = {std::clamp(left, 0, 1000), std::clamp(right, 0, 1000)};
}

std::int64_t Mp3Device::decode(std::int16_t *samples, std::int64_t frames)
{
    const std::size_t frameBytes = static_cast<std::size_t>(m_channels) * sizeof(std::int16_t);
    const std::size_t wanted = static_cast<std::size_t>(frames) * frameBytes;
    auto *out = reinterpret_cast<unsigned char *>(samples);
    std::size_t total = 0;
    for (int idle = 0; total < wanted && idle < 8;) {
        std::size_t done = 0;
        const int result = mpg123_read(m_handle, out + total, wanted - total, &done);
        total += done;
        idle = done == 0 ? idle + 1 : 0;
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT)
            break;
    }
    return static_cast<std::int64_t>(total / frameBytes);
}

void Mp3Device::pump()
{
    if (m_output) {
        keepTimeIfOutputFailed();
        if (wantsSoundAgain()) {
            m_soundAskedFor.restart();
            askForOutput();
        }
        const std::int64_t now = m_output->framesPlayed();
        stopWhenSegmentHeard(now);
        feedOutput(now);
        releaseWhenIdle(now);
    }
    // The timer runs while there is an output to feed.
    if (!m_output)
        m_pump->stop();
    else if (!m_pump->isActive())
        m_pump->start();
}

void Mp3Device::keepTimeIfOutputFailed()
{
    if (m_output->failed()) {
        // The sound server went away, or dropped the stream: carry on
        // silently on our own clock, from the frame last heard, and ask for
        // a new stream at once.
        m_output = std::make_unique<ClockOutput>(m_rate, m_output->framesWritten(), m_output->framesPlayed());
        m_soundAskedFor.invalidate();
    }
}

void Mp3Device::stopWhenSegmentHeard(std::int64_t now)
{
    if (m_mode == MciMode::Playing && now >= m_outputStart + (m_to - m_from)) {
        m_mode = MciMode::Stopped;
        m_heldPosition = m_to;
    }
}

void Mp3Device::feedOutput(std::int64_t now)
{
    std::int64_t room = m_output->framesFree();
    const std::int64_t silenceLead = static_cast<std::int64_t>(m_rate) * OutputLeadMs / 1000;
    while (room > 0) {
        const bool audio = m_mode == MciMode::Playing && m_decoded < m_to;
        if (!audio) {
            // Silence only keeps the stream from running dry: a replay
            // must not wait behind much of it.
            room = std::min(room, now + silenceLead - m_output->framesWritten());
            if (room <= 0)
                break;
        }
        const std::int64_t frames = std::min(room, audio ? std::min(ChunkFrames, m_to - m_decoded) : ChunkFrames);
        m_buffer.assign(static_cast<std::size_t>(frames * m_channels), 0);
        if (audio)
            decodeIntoBuffer(frames);
        const std::int64_t taken = m_output->write(m_buffer.data(), frames);
        if (audio)
            musicHandedOver(taken, frames);
        if (taken <= 0)
            break;
        room -= taken;
    }
}

void Mp3Device::decodeIntoBuffer(std::int64_t frames)
{
    // A file that ends before its stated length plays out in silence, so
    // the position still reaches the end.
    decode(m_buffer.data(), frames);
    const int left = m_channels == 1 ? (m_volume[0] + m_volume[1]) / 2 : m_volume[0];
    const int right = m_volume[1];
    if (left != 1000 || right != 1000) {
        for (std::size_t i = 0; i < m_buffer.size(); ++i) {
            const int volume = (i % static_cast<std::size_t>(m_channels)) == 0 ? left : right;
            m_buffer[i] = static_cast<std::int16_t>(m_buffer[i] * volume / 1000);
        }
    }
}

void Mp3Device::musicHandedOver(std::int64_t taken, std::int64_t frames)
{
    m_decoded += taken;
    m_musicQueuedTo = m_output->framesWritten();
    if (taken < frames)
        mpg123_seek(m_handle, static_cast<off_t>(m_decoded), SEEK_SET);
    if (m_decoded == m_to)
        m_lastEnd = m_output->framesWritten();
}

void Mp3Device::releaseWhenIdle(std::int64_t now)
{
    if (m_mode == MciMode::Playing) {
        m_idleSince = -1;
    } else if (m_idleSince < 0) {
        m_idleSince = now;
    } else if (now - m_idleSince > static_cast<std::int64_t>(m_rate) * IdleReleaseMs / 1000) {
        releaseOutput();
    }
}

std::unique_ptr<MciDevice> SystemMediaDevices::create(const QString &deviceType)
{
    if (deviceType.compare(u"mpegvideo", Qt::CaseInsensitive) == 0)
        return std::make_unique<Mp3Device>(m_output);
    return nullptr;
}

} // namespace sothmira
