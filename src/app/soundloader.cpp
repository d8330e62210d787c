// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/soundloader.h"

#include "core/logging.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <utility>

#include <dlfcn.h>

namespace sothmira {

SoundModuleLoader::SoundModuleLoader(QString path) : m_path(std::move(path)) {}

void SoundModuleLoader::start()
{
    // The flag changes under the lock, so repeated or simultaneous calls make one thread.
    // Assigning to a std::thread that is still joinable would end the program.
    const std::lock_guard lock(m_starting);
    if (!std::exchange(m_started, true))
        m_thread = std::thread([this] { load(); });
}

SoundModuleLoader::~SoundModuleLoader()
{
    // The module stays loaded: objects it made may outlive this loader.
    const std::lock_guard lock(m_starting);
    // False when start() never ran or module() has already joined. Otherwise the wait keeps load()
    // from writing to members that are gone.
    if (m_thread.joinable())
        m_thread.join();
}

void SoundModuleLoader::load()
{
    // Functions are bound at their first call rather than all at once:
    // binding every function of the sound module's thirty libraries up front
    // kept the opening music waiting another millisecond or so.
    void *handle = ::dlopen(QFile::encodeName(m_path).constData(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle) {
        m_error = QString::fromLocal8Bit(::dlerror());
        return;
    }
    const auto entry = reinterpret_cast<SothmiraSoundModuleEntry>(::dlsym(handle, SOTHMIRA_SOUND_MODULE_ENTRY));
    const SoundModule *module = entry ? entry() : nullptr;
    if (!module || module->interfaceVersion != SoundModule::InterfaceVersion) {
        m_error = QStringLiteral("%1 is not this program's sound module").arg(m_path);
        return;
    }
    m_module = module;
}

const SoundModule *SoundModuleLoader::module()
{
    // Callers that arrive during the first wait block here until the join is done. start() takes
    // m_starting itself, and the mutex is not recursive, so the lock must come after it.
    std::call_once(m_joined, [this] {
        start();
        const std::lock_guard lock(m_starting);
        m_thread.join();
        if (!m_module)
            qCWarning(soundLog, "no music or voice: %s", qPrintable(m_error));
    });
    return m_module;
}

QString SoundModuleLoader::error()
{
    (void)module();
    return m_error;
}

QString SoundModuleLoader::installedPath(const QString &programFolder)
{
    const QDir folder(programFolder);
    const QString beside = folder.filePath(QStringLiteral(SOTHMIRA_SOUND_MODULE_NAME));
    if (QFile::exists(beside))
        return beside;
    return QDir::cleanPath(folder.filePath(QStringLiteral(SOTHMIRA_SOUND_MODULE_FROM_PROGRAM)));
}

std::unique_ptr<MciDevice> LazyMediaDevices::create(const QString &deviceType)
{
    if (!m_devices) {
        const SoundModule *module = m_loader.module();
        if (!module)
            return nullptr;
        // Made once and kept. After a failed load this is never reached, and each call returns
        // null without another attempt.
        m_devices = module->mediaDevices();
    }
    return m_devices->create(deviceType);
}

bool LazyVoice::open()
{
    if (!m_voice) {
        const SoundModule *module = m_loader.module();
        if (!module)
            return false;
        m_voice = module->voice(m_dataPath);
    }
    return m_voice->open();
}

int LazyVoice::sampleRate() const
{
    constexpr int UsualRate = 22050;
    return m_voice ? m_voice->sampleRate() : UsualRate;
}

void LazyVoice::synthesize(const SpeechPart &part, SynthesisSink &sink)
{
    if (m_voice)
        m_voice->synthesize(part, sink);
}

void LazySoundOutput::beginStream(int sampleRate)
{
    // Set even when the load fails, so later utterances go straight to the clock.
    if (!m_asked) {
        m_asked = true;
        if (const SoundModule *module = m_loader.module())
            m_output = module->speechOutput();
    }
    m_sampleRate = sampleRate;
    m_written = 0;
    m_clock.start();
    if (m_output)
        m_output->begin(sampleRate);
}

qsizetype LazySoundOutput::writeSamples(const qint16 *samples, qsizetype count)
{
    if (m_output)
        return m_output->write(samples, count);
    // As much as a device would hold: a fifth of a second ahead of the ear.
    const qint64 room = m_clock.elapsed() * m_sampleRate / 1000 + m_sampleRate / 5 - m_written;
    // At 22050 Hz the first call can take 4410 samples; 100 ms later there is room for 2205 more.
    // Zero means full for now.
    const qsizetype take = std::clamp<qsizetype>(room, 0, count);
    m_written += take;
    return take;
}

void LazySoundOutput::endStream()
{
    if (m_output)
        m_output->end();
    m_written = 0;
}

qint64 LazySoundOutput::playedSamples() const
{
    if (m_output)
        return m_output->playedSamples();
    // The clock runs on after the last sample, so the count is capped at what was written.
    return m_clock.isValid() ? std::min(m_written, m_clock.elapsed() * m_sampleRate / 1000) : 0;
}

} // namespace sothmira
