// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/application.h"
#include "app/soundloader.h"
#include "core/randomsource.h"
#include "journal/journal.h"
#include "media/mciprofile.h"
#include "media/mciservice.h"
#include "media/mediacommands.h"
#include "ui/infowindows.h"
#include "ui/isischaracter.h"
#include "ui/look.h"
#include "ui/pointerthemes.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace sothmira {

class StartupSequence;

// Something that watches the running program from outside its own code (the
// benchmark's probe, in builds made for the benchmark). It is made at the
// start, before the first window, and may make nothing.
using StartupObserver = std::function<std::unique_ptr<QObject>(StartupSequence &startup)>;
// For an observer's own file, from a static initialiser: the program then
// makes it without naming it. Always true.
bool registerStartupObserver(StartupObserver observer);

// The program from its start to the splash, in the one order that keeps the
// splash and its music quick:
//
// 1. The reader of the pictures is loaded before anything else. The sound
//    module is large and loads on a thread of its own; while the dynamic
//    loader works on it, any other thread that loads a library or starts a
//    thread waits for it. So the splash's picture reader comes first, and
//    the steps up to the splash start no thread.
// 2. The sound module starts loading; the music devices, the voice and its
//    sound output stand in for it until it is there.
// 3. The typefaces are substituted and the data folder entered, as every
//    window and file name after this relies on them.
// 4. The services and the windows' shell are made, and start() shows the
//    backdrop and the splash with its music.
// 5. Only once the splash is up and its music has its sound output does
//    the voice get ready and the fonts get read: either would compete with
//    the splash and its music for the processor.
//
// The members are declared in that order, which is the order they are made
// in, and they go in the opposite order, the windows before the services
// they use.
class StartupSequence {
public:
    explicit StartupSequence(const QString &programFolder);
    ~StartupSequence();
    StartupSequence(const StartupSequence &) = delete;
    StartupSequence &operator=(const StartupSequence &) = delete;

    void start();

    [[nodiscard]] Application &application() { return m_application; }
    [[nodiscard]] IsisCharacter &isis() { return m_isis; }
    [[nodiscard]] MciCommandService &mediaService() { return m_mediaService; }

private:
    // Steps 1 to 3, made as the member after the loader.
    struct FirstSteps {
        explicit FirstSteps(SoundModuleLoader &sound);
    };
    void whenSplashIsUp();

    SoundModuleLoader m_sound;
    FirstSteps m_firstSteps;
    MixingRandomSource m_random;
    SystemClock m_clock;
    MciProfile m_mediaProfile;
    LazyMediaDevices m_mediaDevices;
    MciCommandService m_mediaService;
    MediaCommands m_media;
    LazyVoice m_voice;
    LazySoundOutput m_speechOutput;
    IsisCharacter m_isis;
    std::optional<FontWarmUp> m_fonts;
    PointerThemes m_pointerThemes;
    InfoWindows m_infoWindows;
    // Only named here: the file is opened when a reading is first kept or
    // the journal first shown, after the first window.
    Journal m_journal;
    Application m_application;
    // Last, so that they go before what they watch.
    std::vector<std::unique_ptr<QObject>> m_observers;
};

} // namespace sothmira
