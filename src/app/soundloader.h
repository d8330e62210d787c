// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/soundmodule.h"
#include "core/soundoutput.h"
#include "core/speechsynthesizer.h"
#include "media/mediacontrol.h"

#include <QElapsedTimer>
#include <QString>

#include <memory>
#include <mutex>
#include <thread>

namespace sothmira {

// Loads the sound module on a thread of its own, so that its libraries load
// while the first windows are built. Whoever needs it first waits for it.
// A module that is missing or will not load leaves the program without
// music or voice, never without its windows.
class SoundModuleLoader {
public:
    explicit SoundModuleLoader(QString path);
    ~SoundModuleLoader();
    SoundModuleLoader(const SoundModuleLoader &) = delete;
    SoundModuleLoader &operator=(const SoundModuleLoader &) = delete;

    // Starts the load. While the dynamic loader works on the sound module, other
    // threads wait for it to start a thread or load a library of their
    // own: start it once those are done.
    void start();
    // Waits for the load (loading here if start() never ran); null when it
    // failed. Safe from any thread.
    [[nodiscard]] const SoundModule *module();
    // Why the load failed, once module() has returned null.
    [[nodiscard]] QString error();

    // Where the program keeps its module: beside it in a build folder,
    // under the library folder once installed.
    [[nodiscard]] static QString installedPath(const QString &programFolder);

private:
    void load();

    QString m_path;
    std::mutex m_starting;
    bool m_started = false;
    std::thread m_thread;
    std::once_flag m_joined;
    const SoundModule *m_module = nullptr;
    QString m_error;
};

// The music devices, made by the sound module once it is there.
class LazyMediaDevices final : public MciDeviceFactory {
public:
    explicit LazyMediaDevices(SoundModuleLoader &loader) : m_loader(loader) {}
    [[nodiscard]] std::unique_ptr<MciDevice> create(const QString &deviceType) override;

private:
    SoundModuleLoader &m_loader;
    std::unique_ptr<MciDeviceFactory> m_devices;
};

// The voice, made by the sound module when the speech thread first opens it.
class LazyVoice final : public SpeechSynthesizer {
public:
    LazyVoice(SoundModuleLoader &loader, QString dataPath) : m_loader(loader), m_dataPath(std::move(dataPath)) {}
    bool open() override;
    [[nodiscard]] int sampleRate() const override;
    void synthesize(const SpeechPart &part, SynthesisSink &sink) override;

private:
    SoundModuleLoader &m_loader;
    QString m_dataPath;
    std::unique_ptr<SpeechSynthesizer> m_voice;
};

// The voice's sound output, made by the sound module at the first utterance.
// Without the sound module the samples are taken on the clock, as a device would
// take them, so words and mouth keep their pace in silence.
class LazySoundOutput final : public SoundOutput {
    Q_OBJECT
public:
    explicit LazySoundOutput(SoundModuleLoader &loader, QObject *parent = nullptr)
        : SoundOutput(parent), m_loader(loader)
    {
    }
    [[nodiscard]] qint64 playedSamples() const override;

protected:
    void beginStream(int sampleRate) override;
    qsizetype writeSamples(const qint16 *samples, qsizetype count) override;
    void endStream() override;

private:
    SoundModuleLoader &m_loader;
    bool m_asked = false;
    std::unique_ptr<SoundOutput> m_output;
    int m_sampleRate = 0;
    qint64 m_written = 0;
    QElapsedTimer m_clock;
};

} // namespace sothmira
