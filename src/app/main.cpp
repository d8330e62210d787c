// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"
#include "app/datadir.h"
#include "app/soundloader.h"
#include "benchprobe.h"
#include "core/mciprofile.h"
#include "core/mciservice.h"
#include "core/mediacommands.h"
#include "core/projectinfo.h"
#include "core/randomsource.h"
#include "ui/controls.h"
#include "ui/infowindows.h"
#include "ui/isischaracter.h"
#include "ui/look.h"
#include "ui/mainwindow.h"
#include "ui/pointerthemes.h"
#include "ui/printdialogs.h"
#include "ui/printersurface.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <optional>

namespace {

// Runs `then` once the opening track has its sound output, or has none to
// wait for (a second at most), looking every few milliseconds.
void whenMusicPlays(const sothmira::MciCommandService &mci, QObject *context, std::function<void()> then)
{
    constexpr int LookMs = 5;
    constexpr int LongestMs = 1000;
    auto *look = new QTimer(context);
    QElapsedTimer waited;
    waited.start();
    QObject::connect(look, &QTimer::timeout, context, [look, waited, &mci, then = std::move(then)] {
        if (mci.isOpeningOutput(QStringLiteral("Movie0")) && !waited.hasExpired(LongestMs))
            return;
        look->stop();
        look->deleteLater();
        then();
    });
    look->start(LookMs);
}

} // namespace

int main(int argc, char *argv[])
{
    // A Wayland client cannot place its own windows: Isis would not stand at
    // her place, nor the windows in the middle of the screen. Where an X
    // display is there too (XWayland), the program goes through it, unless
    // the user chose a platform; Wayland itself is the fallback.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("sothmira"));
    QApplication::setApplicationDisplayName(QStringLiteral("Sothmira"));
    QApplication::setApplicationVersion(QStringLiteral(SOTHMIRA_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("sothmira"));

    QCommandLineParser parser;
    const QString projectPlace = QString::fromUtf8(sothmira::ProjectPlace);
    parser.setApplicationDescription(QStringLiteral("Tarot readings with a deck of Egyptian figures.\n")
                                     + projectPlace);
    parser.addHelpOption();
    // Qt's own version option prints the name and number alone; this one
    // adds the licence and the sentence about the project's public place.
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Displays version information."));
    parser.addOption(version);
    const QCommandLineOption quitOnShow(QStringLiteral("quit-on-show"),
                                        QStringLiteral("Quit as soon as the first window is shown."));
    parser.addOption(quitOnShow);
    parser.process(app);
    if (parser.isSet(version)) {
        std::fputs(qPrintable(QStringLiteral("%1 %2\nFree software under the GNU GPL, v3 or later.\n%3\n")
                                  .arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion(),
                                       projectPlace)),
                   stdout);
        return 0;
    }

    // The sound module's libraries load on their own thread while the first
    // windows are built.
    sothmira::SoundModuleLoader sound(
        sothmira::SoundModuleLoader::installedPath(QCoreApplication::applicationDirPath()));

    // While the dynamic loader works on the sound module, any other thread
    // that starts a thread or loads a library waits for it: the splash's
    // picture reader comes first, and the first steps start no thread.
    sothmira::loadPictureReader();
    sound.start();
    sothmira::installFontSubstitutions();
    sothmira::enterDataDir();

    auto random = sothmira::MixingRandomSource::fromEntropy();
    sothmira::SystemClock clock;
    // Declared before the windows, so that they outlive them.
    sothmira::MciProfile mciProfile(sothmira::MciProfile::programConfigFolder());
    sothmira::LazyMediaDevices mediaDevices(sound);
    sothmira::MciCommandService mci(mediaDevices, mciProfile);
    sothmira::MediaCommands media(mci, mciProfile);
    sothmira::LazyVoice voice(sound, qEnvironmentVariable("SOTHMIRA_ESPEAK_DATA"));
    sothmira::LazySoundOutput speechOutput(sound);
    // The voice gets ready once the splash is up with its music playing, and
    // the fonts are read then: either would compete with both for the
    // processor.
    sothmira::IsisCharacter agent(voice, speechOutput, sothmira::VoiceStart::WhenAsked);
    std::optional<sothmira::FontWarmUp> fonts;
    sothmira::PointerThemes cursors;
    sothmira::InfoWindows infoWindows;

    const auto printer = []() -> std::unique_ptr<sothmira::PrintSurface> {
        return std::make_unique<sothmira::PrinterSurface>();
    };
    sothmira::Application application({random, clock, agent, printer, &media, &cursors, &infoWindows,
                                        sothmira::showPrintProblem, sothmira::askPdfFile});
    // Reports to a benchmark that started the program with SOTHMIRA_BENCH_FD; nothing otherwise.
    const auto benchProbe = sothmira::BenchProbe::fromEnvironment(application, &agent, &mci);
    QObject::connect(&application, &sothmira::Application::splashUp, &application, [&mci, &application, &agent, &fonts] {
        whenMusicPlays(mci, &application, [&agent, &fonts] {
            agent.player().openVoice();
            fonts.emplace();
        });
    });
    application.start();
    if (parser.isSet(quitOnShow))
        QTimer::singleShot(0, &application, &sothmira::Application::quit);
    return QApplication::exec();
}
