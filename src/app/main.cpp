// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"
#include "app/benchprobe.h"
#include "app/controls.h"
#include "app/datadir.h"
#include "app/cursorthemes.h"
#include "app/infowindows.h"
#include "app/look.h"
#include "app/soundloader.h"
#include "media/mciprofile.h"
#include "media/mciservice.h"
#include "media/modulemultimedia.h"
#include "print/printersurface.h"
#include "reading/form1.h"
#include "reading/randomsource.h"
#include "speech/isischaracter.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("sothmira"));
    QApplication::setApplicationDisplayName(QStringLiteral("Sothmira"));
    QApplication::setApplicationVersion(QStringLiteral(SOTHMIRA_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("sothmira"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Tarot readings with a deck of Egyptian figures"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption quitOnShow(QStringLiteral("quit-on-show"),
                                        QStringLiteral("Quit as soon as the first window is shown."));
    parser.addOption(quitOnShow);
    parser.process(app);

    // The sound module's libraries load on their own thread while the first
    // windows are built.
    sothmira::SoundModuleLoader sound(
        sothmira::SoundModuleLoader::installedPath(QCoreApplication::applicationDirPath()));

    // While the dynamic loader works on the sound module, any other thread
    // that starts a thread or loads a library waits for it; the voice's
    // thread, made below, asks for the module at once. What the splash
    // loads comes first.
    sothmira::loadPictureReader();
    sothmira::installFontSubstitutions();
    const sothmira::FontWarmUp fonts;
    sothmira::enterDataDir();

    auto random = sothmira::MixingRandomSource::fromEntropy();
    sothmira::SystemClock clock;
    // Declared before the windows, so that they outlive them.
    sothmira::MciProfile mciProfile(sothmira::MciProfile::programConfigFolder());
    sothmira::LazyMediaDevices mediaDevices(sound);
    sothmira::MciCommandService mci(mediaDevices, mciProfile);
    sothmira::ModuleMultimedia media(mci, mciProfile);
    sothmira::LazyVoice voice(sound, qEnvironmentVariable("SOTHMIRA_ESPEAK_DATA"));
    sothmira::LazySoundOutput speechOutput(sound);
    sothmira::IsisCharacter agent(voice, speechOutput);
    sothmira::CTest cursors;
    sothmira::InfoWindows infoWindows;

    const auto printer = []() -> std::unique_ptr<sothmira::PrintSurface> {
        return std::make_unique<sothmira::PrinterSurface>();
    };
    sothmira::Application application({random, clock, agent, printer, &media, &cursors, &infoWindows});
    // Reports to a benchmark that started the program with SOTHMIRA_BENCH_FD; nothing otherwise.
    const auto benchProbe = sothmira::BenchProbe::fromEnvironment(application, &agent, &mci);
    // The voice's thread has as a rule started the module's load already;
    // should nothing have asked yet, it starts beside the splash.
    sound.start();
    application.start();
    if (parser.isSet(quitOnShow))
        QTimer::singleShot(0, &application, &sothmira::Application::Quit_Program);
    return QApplication::exec();
}
