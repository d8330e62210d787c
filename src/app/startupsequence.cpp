// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startupsequence.h"

#include "app/datadir.h"
#include "app/languagesetting.h"
#include "media/musicloop.h"
#include "ui/controls.h"
#include "ui/printdialogs.h"
#include "ui/printersurface.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

#include <functional>

namespace sothmira {
namespace {

// Runs `then` once the opening track has its sound output, or has none to
// wait for (a second at most), looking every few milliseconds.
void whenMusicPlays(const MciCommandService &mci, QObject *context, std::function<void()> then)
{
    constexpr int LookMs = 5;
    constexpr int LongestMs = 1000;
    auto *look = new QTimer(context);
    QElapsedTimer waited;
    waited.start();
    // The lambda keeps its own copy of `waited`, so the clock has to be started before this line.
    // `mci` is held by reference and must outlive `context`, whose end drops the connection.
    QObject::connect(look, &QTimer::timeout, context, [look, waited, &mci, then = std::move(then)] {
        if (mci.isOpeningOutput(MusicAlias) && !waited.hasExpired(LongestMs))
            return;
        // deleteLater() only takes effect back in the event loop, so the timer is stopped first,
        // or another tick could run `then` twice. The lambda and its captures stay alive while
        // `then` runs.
        look->stop();
        look->deleteLater();
        then();
    });
    look->start(LookMs);
}

std::unique_ptr<PrintSurface> defaultPrinter()
{
    return std::make_unique<PrinterSurface>();
}

// The program's own settings, in its configuration folder.
QString settingsFile()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("sothmira.ini"));
}

const QString KeepReadingsKey = QStringLiteral("Journal/keepReadings");

bool keepReadingsSetting()
{
    // Readings are kept when the key has never been written.
    return QSettings(settingsFile(), QSettings::IniFormat).value(KeepReadingsKey, true).toBool();
}

void rememberKeepReadings(bool keep)
{
    // The temporary QSettings writes its change to the file as it is destroyed, at the end of this
    // statement.
    QSettings(settingsFile(), QSettings::IniFormat).setValue(KeepReadingsKey, keep);
}

const QString ReversedCardsKey = QStringLiteral("Reading/reversedCards");

bool reversedCardsSetting()
{
    return QSettings(settingsFile(), QSettings::IniFormat).value(ReversedCardsKey, true).toBool();
}

void rememberReversedCards(bool on)
{
    QSettings(settingsFile(), QSettings::IniFormat).setValue(ReversedCardsKey, on);
}

std::optional<Language> languageSetting()
{
    return rememberedLanguage(settingsFile());
}

void rememberLanguageSetting(std::optional<Language> choice)
{
    rememberLanguage(settingsFile(), choice);
}

} // namespace

StartupSequence::FirstSteps::FirstSteps(SoundModuleLoader &sound)
{
    loadPictureReader();
    sound.start();
    installFontSubstitutions();
    enterDataDir();
    // Before the first window, so that every window is made in it.
    applyStartingLanguage(settingsFile());
}

StartupSequence::StartupSequence(const QString &programFolder)
    : m_sound(SoundModuleLoader::installedPath(programFolder)), m_firstSteps(m_sound),
      m_random(MixingRandomSource::fromEntropy()), m_mediaProfile(MciProfile::programConfigFolder()),
      m_mediaDevices(m_sound), m_mediaService(m_mediaDevices, m_mediaProfile), m_media(m_mediaService, m_mediaProfile),
      m_voice(m_sound, qEnvironmentVariable("SOTHMIRA_ESPEAK_DATA")), m_speechOutput(m_sound),
      m_isis(m_voice, m_speechOutput, VoiceStart::WhenAsked), m_journal(Journal::defaultPath()),
      m_application({m_random, m_clock, m_isis, defaultPrinter, &m_media, &m_pointerThemes, &m_infoWindows,
                     showPrintProblem, askPdfFile, &m_journal, showJournalProblem, keepReadingsSetting,
                     rememberKeepReadings, reversedCardsSetting, rememberReversedCards, nullptr, languageSetting,
                     rememberLanguageSetting})
{
    QObject::connect(&m_application, &Application::splashUp, &m_application, [this] { whenSplashIsUp(); });
}

StartupSequence::~StartupSequence() = default;

namespace {

std::vector<StartupObserver> &registeredObservers()
{
    static std::vector<StartupObserver> observers;
    return observers;
}

} // namespace

bool registerStartupObserver(StartupObserver observer)
{
    registeredObservers().push_back(std::move(observer));
    return true;
}

void StartupSequence::start()
{
    // Observers are made before the first window, so they see its first paint.
    for (const StartupObserver &observer : registeredObservers()) {
        if (std::unique_ptr<QObject> made = observer(*this))
            m_observers.push_back(std::move(made));
    }
    m_application.start();
}

void StartupSequence::whenSplashIsUp()
{
    whenMusicPlays(m_mediaService, &m_application, [this] {
        m_isis.player().openVoice();
        // m_fonts is optional so that the warm-up can be made this late; until then it is empty.
        m_fonts.emplace();
    });
}

} // namespace sothmira
