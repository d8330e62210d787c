// SPDX-License-Identifier: GPL-3.0-or-later
// The sound module's entry: built into sothmira-sound.so alone.
#include "core/soundmodule.h"
#include "sound/espeaksynthesizer.h"
#include "sound/mp3device.h"
#include "sound/pcmoutput.h"
#include "sound/voiceoutput.h"

namespace {

std::unique_ptr<sothmira::MciDeviceFactory> makeMediaDevices()
{
    return std::make_unique<sothmira::SystemMediaDevices>();
}

std::unique_ptr<sothmira::SpeechSynthesizer> makeVoice(const QString &dataPath)
{
    return std::make_unique<sothmira::EspeakSynthesizer>(dataPath);
}

std::unique_ptr<sothmira::SoundOutput> makeSpeechOutput()
{
    return std::make_unique<sothmira::VoiceOutput>();
}

} // namespace

extern "C" __attribute__((visibility("default"))) const sothmira::SoundModule *sothmira_sound_module()
{
    // The connection to the sound server is made while the program goes on
    // with its windows: the opening music is asked for moments later.
    sothmira::prepareSoundOutputs();
    static const sothmira::SoundModule module{sothmira::SoundModule::InterfaceVersion, &makeMediaDevices, &makeVoice,
                                              &makeSpeechOutput};
    return &module;
}
