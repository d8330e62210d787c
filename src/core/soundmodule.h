// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>

namespace sothmira {

class MciDeviceFactory;
class SoundOutput;
class SpeechSynthesizer;

// What the sound module hands the program: the music devices, the voice and
// the voice's sound output. The module holds everything that needs Qt
// Multimedia, PulseAudio, mpg123 or espeak-ng (some thirty shared
// libraries), so that the program can load it beside its first windows
// instead of before main().
struct SoundModule {
    // Raised whenever this table, or a class whose objects cross between
    // program and module, changes; a module of another build is refused.
    static constexpr int InterfaceVersion = 3;

    int interfaceVersion;
    std::unique_ptr<MciDeviceFactory> (*mediaDevices)();
    // `dataPath` is espeak-ng's data folder, empty for its own.
    std::unique_ptr<SpeechSynthesizer> (*voice)(const QString &dataPath);
    std::unique_ptr<SoundOutput> (*speechOutput)();
};

} // namespace sothmira

// The module's one exported symbol.
#define SOTHMIRA_SOUND_MODULE_ENTRY "sothmira_sound_module"
extern "C" {
using SothmiraSoundModuleEntry = const sothmira::SoundModule *(*)();
}
