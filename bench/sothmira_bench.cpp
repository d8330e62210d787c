// SPDX-License-Identifier: GPL-3.0-or-later
// Measures the program's real code paths and prints one line per figure:
// "name median unit", each the median of repeated runs. The sound figures
// end in "pulse" when they went through the sound server, "clock" when
// there was none and the program kept time on its own clock.
//
//   sothmira-bench [figure ...]     only the figures named (all by default)
//
// Start-up, idle and memory figures come from real processes: the program
// itself and a bare Qt window of ours, started with a socket at
// SOTHMIRA_BENCH_FD over which they report their windows and take commands.
// SOTHMIRA_BENCH_PROGRAM names another build of the program to start;
// SOTHMIRA_BENCH_VERBOSE=1 prints every run's value, and the warnings, on
// stderr. Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include "childprocess.h"
#include "loopwatch.h"

#include "core/agentcharacter.h"
#include "core/printout.h"
#include "core/randomsource.h"
#include "core/speechplayer.h"
#include "core/spreads.h"
#include "journal/journal.h"
#include "journal/journalwriter.h"
#include "media/mciprofile.h"
#include "media/mciservice.h"
#include "media/mediacommands.h"
#include "mediaprobes.h"
#include "sound/espeaksynthesizer.h"
#include "sound/mp3device.h"
#include "sound/pcmoutput.h"
#include "sound/voiceoutput.h"
#include "ui/controllookup.h"
#include "ui/isischaracter.h"
#include "ui/journalwindow.h"
#include "ui/look.h"
#include "ui/mainwindow.h"
#include "ui/printersurface.h"
#include "ui/spreadcontrols.h"
#include "ui/spreaddesigner.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

using namespace sothmira;
using bench::ChildProcess;
using bench::nowNs;

constexpr int Runs = 25;
constexpr int LoopRuns = 10;
constexpr int BlockRuns = 10;
// Each waits for the sink to fall silent first.
constexpr int HeardRuns = 10;
// Restarts of the sound server under the running program.
constexpr int ReturnRuns = 5;
constexpr int IdleSeconds = 10;
// Idle programs are measured side by side, this many at a time: idle, they
// hardly ever want the processor at the same moment.
constexpr int IdleBatch = 13;
// Tours run on each core at once.
constexpr int TourThreads = 2;
constexpr int ShowTimeoutMs = 15000;
// Each is a whole reading in a program of its own.
constexpr int ReadingBlockRuns = 5;

const char *const Figures[] = {
    "floor_window_ms",
    "startup_to_splash_ms",
    "splash_to_form1_ms",
    "startup_german_ms",
    "startup_german_vs_english_percent",
    "shuffle_lay_ms",
    "open_card_ms",
    "print_zodiac_ms",
    "speech_first_audio_ms",
    "music_loop_gap_ms",
    "status_position_us",
    "idle_cpu_percent",
    "tour_rss_mb",
    "track_heard_ms",
    "speech_heard_ms",
    "music_after_server_return_ms",
    "music_window_blocked_ms",
    "window_longest_block_ms",
    "designer_open_ms",
    "shuffle_lay_own13_ms",
    "shuffle_lay_celtic_ms",
    "window_longest_block_journal_writes_ms",
};

bool g_failed = false;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// Runs `prepare` untimed and `measured` timed, `runs` times; milliseconds.
double timeMedian(int runs, const std::function<void()> &prepare, const std::function<void()> &measured)
{
    std::vector<double> samples;
    for (int i = 0; i < runs; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        measured();
        samples.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    return median(samples);
}

void report(const char *name, double value, const char *unit, const char *path = nullptr)
{
    if (path)
        std::printf("%s %.3f %s %s\n", name, value, unit, path);
    else
        std::printf("%s %.3f %s\n", name, value, unit);
    std::fflush(stdout);
}

// A figure that could not be measured: "nan" and why, and the run fails.
void reportMissing(const char *name, const char *unit, const char *why)
{
    std::printf("%s nan %s %s\n", name, unit, why);
    std::fflush(stdout);
    g_failed = true;
}

void reportSamples(const char *name, const std::vector<double> &samples, int wanted, const char *unit, const char *why,
                   const char *path = nullptr)
{
    if (!qEnvironmentVariableIsEmpty("SOTHMIRA_BENCH_VERBOSE")) {
        std::fprintf(stderr, "%s:", name);
        for (double sample : samples)
            std::fprintf(stderr, " %.3f", sample);
        std::fprintf(stderr, "\n");
    }
    if (static_cast<int>(samples.size()) < wanted)
        reportMissing(name, unit, why);
    else
        report(name, median(samples), unit, path);
}

// Runs the event loop until `done` holds or `timeoutMs` has passed.
bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// What the sound server plays, read at its default sink's monitor with a
// few milliseconds of latency: the moment a sound is heard, not handed over.
class SinkMonitor {
public:
    static constexpr int Rate = 44100;

    bool start()
    {
        m_parec.start(QStringLiteral("parec"), {QStringLiteral("--device=@DEFAULT_MONITOR@"), QStringLiteral("--raw"),
                                                QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                                                QStringLiteral("--rate=44100"), QStringLiteral("--latency-msec=5")});
        return m_parec.waitForStarted(3000);
    }
    ~SinkMonitor()
    {
        m_parec.kill();
        m_parec.waitForFinished(2000);
    }

    // Waits until `quietMs` of samples in a row have been silent.
    bool awaitSilence(int quietMs, int timeoutMs)
    {
        const qint64 deadline = nowNs() + qint64{timeoutMs} * 1000000;
        const qint64 wanted = qint64{Rate} * quietMs / 1000;
        qint64 quiet = 0;
        while (nowNs() < deadline) {
            const Chunk chunk = readChunk();
            quiet = chunk.lastLoud >= 0 ? chunk.read - chunk.lastLoud - 1 : quiet + chunk.read;
            if (quiet >= wanted)
                return true;
        }
        return false;
    }
    // Drops what has arrived so far.
    void mark()
    {
        m_parec.waitForReadyRead(0);
        m_parec.readAllStandardOutput();
        m_pending.clear();
    }
    // When the first loud sample arrived, or nothing on timeout. The
    // monitor's own few milliseconds of latency count against the program.
    std::optional<qint64> awaitSound(int timeoutMs)
    {
        const qint64 deadline = nowNs() + qint64{timeoutMs} * 1000000;
        while (nowNs() < deadline) {
            if (readChunk().firstLoud >= 0)
                return nowNs();
        }
        return std::nullopt;
    }

private:
    // What has arrived: the count of samples, and the first and last loud
    // one among them (-1 when none is).
    struct Chunk {
        qint64 read = 0;
        qint64 firstLoud = -1;
        qint64 lastLoud = -1;
    };
    Chunk readChunk()
    {
        m_parec.waitForReadyRead(5);
        m_pending += m_parec.readAllStandardOutput();
        const qsizetype samples = m_pending.size() / 2;
        Chunk chunk;
        chunk.read = samples;
        for (qsizetype i = 0; i < samples; ++i) {
            const auto sample = static_cast<qint16>(static_cast<quint8>(m_pending[2 * i])
                                                    | (static_cast<quint8>(m_pending[2 * i + 1]) << 8));
            if (std::abs(sample) > 64) {
                if (chunk.firstLoud < 0)
                    chunk.firstLoud = i;
                chunk.lastLoud = i;
            }
        }
        m_pending.remove(0, samples * 2);
        return chunk;
    }

    QProcess m_parec;
    QByteArray m_pending;
};

class Bench {
public:
    explicit Bench(QStringList only) : m_only(std::move(only))
    {
        m_program = qEnvironmentVariable("SOTHMIRA_BENCH_PROGRAM", QStringLiteral(SOTHMIRA_PROGRAM));
        m_floorProgram = QStringLiteral(SOTHMIRA_FLOOR_PROGRAM);
        m_log = m_temp.filePath(QStringLiteral("children.log"));
    }

    [[nodiscard]] bool wanted(const char *name) const
    {
        return m_only.isEmpty() || m_only.contains(QLatin1String(name));
    }

    void startupFigures();
    void readingFigures();
    void speechFigure();
    void musicFigures();
    void idleFigure();
    void tourFigure();
    void blockFigure();
    void journalWritesBlockFigure();
    void heardFigures();
    void serverReturnFigure();
    void ownSpreadFigures();

    void explainFailures() const
    {
        QFile log(m_log);
        if (!g_failed || !log.open(QIODevice::ReadOnly))
            return;
        const QByteArray text = log.readAll();
        std::fprintf(stderr, "sothmira-bench: some figures failed; the last output of the programs run:\n%s\n",
                     text.right(3000).constData());
    }

private:
    // The program up to its main window, ready; null when it did not get
    // there. A program that never reports is not started again.
    std::unique_ptr<ChildProcess> startToMainWindow(qint64 *splashNs = nullptr, qint64 *mainWindowNs = nullptr,
                                                    const QList<QByteArray> &environment = {});

    QStringList m_only;
    QString m_program;
    QString m_floorProgram;
    QTemporaryDir m_temp;
    QString m_log;
    std::atomic<bool> m_silentProgram = false;
};

std::unique_ptr<ChildProcess> Bench::startToMainWindow(qint64 *splashNs, qint64 *mainWindowNs,
                                                       const QList<QByteArray> &environment)
{
    auto child = std::make_unique<ChildProcess>();
    if (m_silentProgram || !child->start(m_program, {}, m_log, environment))
        return nullptr;
    const std::optional<qint64> splash = child->expect("shown splash", ShowTimeoutMs);
    if (!splash) {
        std::fprintf(stderr, "sothmira-bench: %s did not report its splash on SOTHMIRA_BENCH_FD\n",
                     qPrintable(m_program));
        m_silentProgram = true;
        return nullptr;
    }
    const qint64 clicked = nowNs();
    if (!child->send("click splash"))
        return nullptr;
    const std::optional<qint64> mainWindow = child->expect("shown form1", ShowTimeoutMs);
    if (!mainWindow)
        return nullptr;
    if (splashNs)
        *splashNs = *splash - child->startedNs();
    if (mainWindowNs)
        *mainWindowNs = *mainWindow - clicked;
    return child;
}

void Bench::startupFigures()
{
    if (!wanted("floor_window_ms") && !wanted("startup_to_splash_ms") && !wanted("splash_to_form1_ms")
        && !wanted("startup_german_ms") && !wanted("startup_german_vs_english_percent"))
        return;
    std::vector<double> floor;
    std::vector<double> splash;
    std::vector<double> mainWindow;
    // From the start to the main window shown, in English and in German: the
    // desktop's language chooses, as it does for a person who never chose one.
    std::vector<double> english;
    std::vector<double> german;
    // Both in a configuration folder of their own, with nothing remembered:
    // a language the person chose would otherwise hold for both. The driver
    // profile comes along, so that neither run repairs it.
    QTemporaryDir config;
    const QString programFolder = QStringLiteral("/sothmira");
    QDir().mkpath(config.path() + programFolder);
    QFile::copy(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + programFolder
                    + QStringLiteral("/system.ini"),
                config.path() + programFolder + QStringLiteral("/system.ini"));
    const QByteArray configHome = "XDG_CONFIG_HOME=" + QFile::encodeName(config.path());
    const QList<QByteArray> inEnglish{"LANGUAGE=en", "LANG=en_US.UTF-8", "LC_ALL=", "LC_MESSAGES=", configHome};
    const QList<QByteArray> inGerman{"LANGUAGE=de", "LANG=de_DE.UTF-8", "LC_ALL=", "LC_MESSAGES=", configHome};
    // The programs take turns, so a busy moment of the machine weighs on
    // all alike; the first round fills the file cache and is not counted.
    bool floorShows = true;
    for (int run = 0; run <= Runs; ++run) {
        ChildProcess bare;
        if (floorShows && bare.start(m_floorProgram, {}, m_log)) {
            const std::optional<qint64> shown = bare.expect("shown floor", ShowTimeoutMs);
            if (shown && run > 0)
                floor.push_back(static_cast<double>(*shown - bare.startedNs()) / 1e6);
            floorShows = shown.has_value();
            bare.finish();
        }
        for (const QList<QByteArray> *language : {&inEnglish, &inGerman}) {
            qint64 splashNs = 0;
            qint64 mainWindowNs = 0;
            const std::unique_ptr<ChildProcess> child = startToMainWindow(&splashNs, &mainWindowNs, *language);
            if (!child)
                continue;
            if (run > 0) {
                const double total = static_cast<double>(splashNs + mainWindowNs) / 1e6;
                (language == &inGerman ? german : english).push_back(total);
                if (language == &inEnglish) {
                    splash.push_back(static_cast<double>(splashNs) / 1e6);
                    mainWindow.push_back(static_cast<double>(mainWindowNs) / 1e6);
                }
            }
            child->finish();
        }
    }
    if (wanted("startup_german_ms"))
        reportSamples("startup_german_ms", german, Runs, "ms", "no-probe");
    if (wanted("startup_german_vs_english_percent")) {
        if (static_cast<int>(german.size()) < Runs || static_cast<int>(english.size()) < Runs)
            reportMissing("startup_german_vs_english_percent", "%", "no-probe");
        else
            report("startup_german_vs_english_percent", (median(german) / median(english) - 1.0) * 100.0, "%");
    }
    if (wanted("floor_window_ms"))
        reportSamples("floor_window_ms", floor, Runs, "ms", "no-window");
    if (wanted("startup_to_splash_ms"))
        reportSamples("startup_to_splash_ms", splash, Runs, "ms", "no-probe");
    if (wanted("splash_to_form1_ms"))
        reportSamples("splash_to_form1_ms", mainWindow, Runs, "ms", "no-probe");
}

void Bench::readingFigures()
{
    if (!wanted("shuffle_lay_ms") && !wanted("open_card_ms") && !wanted("print_zodiac_ms"))
        return;
    auto random = MixingRandomSource::fromEntropy();
    SystemClock clock;
    SilentAgentCharacter agent;
    MainWindow form({random, clock, agent});
    form.show();
    QApplication::processEvents();

    const int runs = Runs;
    form.chooseSpread(6);
    const double shuffle = timeMedian(
        runs, [&] { form.endReading(); },
        [&] {
            form.shuffleAndLay();
            form.repaint();
        });
    if (wanted("shuffle_lay_ms"))
        report("shuffle_lay_ms", shuffle, "ms");

    // The buttons are found by name before the clock runs.
    std::array<QPushButton *, PositionCount + 1> positionButtons{};
    for (int p = 1; p <= PositionCount; ++p)
        positionButtons[static_cast<std::size_t>(p)] = control<QPushButton>(form, positionButtonName(p));
    int position = 0;
    const double open = timeMedian(
        runs,
        [&] {
            form.returnToSpread();
            position = position % 13 + 1;
            // Reversed, so the picture is mirrored too.
            form.session().reading.orientations[static_cast<std::size_t>(position)] = Reversed;
        },
        [&] {
            positionButtons[static_cast<std::size_t>(position)]->click();
            form.repaint();
        });
    if (wanted("open_card_ms"))
        report("open_card_ms", open, "ms");

    if (!wanted("print_zodiac_ms"))
        return;
    QTemporaryDir pdfDir;
    int printed = 0;
    report("print_zodiac_ms",
           timeMedian(
               runs, [] {},
               [&] {
                   PrinterSurface surface(pdfDir.filePath(QStringLiteral("reading%1.pdf").arg(printed++)));
                   printReadingOn(form.session().reading, surface, form.session().wholeReading.paragraphs());
               }),
           "ms");
}

// The person's own spreads: the designer from nothing to its first paint
// with 50 of them kept, and laying one of 13 positions against the Celtic
// Cross, each shuffled and painted.
void Bench::ownSpreadFigures()
{
    if (!wanted("designer_open_ms") && !wanted("shuffle_lay_own13_ms") && !wanted("shuffle_lay_celtic_ms"))
        return;
    QTemporaryDir folder;
    Journal journal(folder.filePath(QStringLiteral("journal.sqlite")));
    const auto thirteen = [](const QString &name) {
        std::vector<DesignedPosition> positions;
        for (int i = 0; i < 12; ++i)
            positions.push_back({QPoint(3464 + (i % 6) * 860, i < 6 ? 2501 : 6254),
                                 QStringLiteral("WHAT PLACE %1 STANDS FOR:").arg(i + 1), i % 4 == 0 ? 13 : 0});
        positions.push_back({QPoint(5637, 4447), QStringLiteral("THE WHOLE:"), 13});
        return designedSpread(name, QString(), positions);
    };
    for (int i = 1; i <= 50; ++i) {
        if (!journal.saveSpread(0, thirteen(QStringLiteral("Spread of my own %1").arg(i)))) {
            reportMissing("designer_open_ms", "ms", "the journal cannot keep spreads here");
            return;
        }
    }
    auto random = MixingRandomSource::fromEntropy();
    SystemClock clock;
    SilentAgentCharacter agent;
    MainWindowServices services{random, clock, agent};
    services.journal = &journal;
    MainWindow form(services);
    form.show();
    QApplication::processEvents();

    if (wanted("designer_open_ms")) {
        const JournalDialogs dialogs = standardJournalDialogs();
        report("designer_open_ms",
               timeMedian(
                   Runs, [] {},
                   [&] {
                       SpreadDesigner designer(&journal, dialogs, &form);
                       designer.show();
                       designer.repaint();
                   }),
               "ms");
    }
    const auto layTimes = [&] {
        return timeMedian(
            Runs, [&] { form.endReading(); },
            [&] {
                form.shuffleAndLay();
                form.repaint();
            });
    };
    // The laying alone: keeping in the journal is the journal's figure.
    form.setKeepReadings(false);
    form.chooseSpread(2);
    const double celtic = layTimes();
    form.refreshOwnSpreads();
    form.chooseOwnSpread(0);
    const double own = layTimes();
    if (wanted("shuffle_lay_celtic_ms"))
        report("shuffle_lay_celtic_ms", celtic, "ms");
    if (wanted("shuffle_lay_own13_ms"))
        report("shuffle_lay_own13_ms", own, "ms");
}

void Bench::speechFigure()
{
    if (!wanted("speech_first_audio_ms"))
        return;
    // Made as the program makes them.
    auto random = MixingRandomSource::fromEntropy();
    SystemClock clock;
    EspeakSynthesizer voice(qEnvironmentVariable("SOTHMIRA_ESPEAK_DATA"));
    VoiceOutput output;
    IsisCharacter agent(voice, output);
    MainWindow form({random, clock, agent});
    form.show();
    if (!waitFor([&] { return agent.player().voiceState() != SpeechPlayer::VoiceState::Opening; }, 20000)
        || agent.player().voiceState() != SpeechPlayer::VoiceState::Ready
        || !agent.hasCharacter(QStringLiteral("Isis"))) {
        reportMissing("speech_first_audio_ms", "ms", "no-voice");
        return;
    }
    form.chooseSpread(6);
    auto *const readCardButton = control<QPushButton>(form, "Command2");
    auto *const quietButton = control<QPushButton>(form, "Command3");
    control<QPushButton>(form, "Command19")->click();
    control<QPushButton>(form, positionButtonName(1))->click();
    control<QRadioButton>(form, "Option16")->click();

    bool heard = false;
    bool onClock = true;
    QObject::connect(&output, &SoundOutput::firstSampleWritten, &output, [&] {
        heard = true;
        onClock = output.onClock();
    });
    std::vector<double> samples;
    for (int run = 0; run < Runs; ++run) {
        heard = false;
        const qint64 start = nowNs();
        readCardButton->click();
        if (!waitFor([&] { return heard; }, 5000))
            break;
        samples.push_back(static_cast<double>(nowNs() - start) / 1e6);
        quietButton->click();
        waitFor([] { return false; }, 20);
    }
    reportSamples("speech_first_audio_ms", samples, Runs, "ms", "silent", onClock ? "clock" : "pulse");
}

void Bench::musicFigures()
{
    if (!wanted("music_loop_gap_ms") && !wanted("status_position_us") && !wanted("music_window_blocked_ms"))
        return;
    const QString loop = QStringLiteral(SOTHMIRA_BENCH_LOOP);
    QTemporaryDir config;
    MciProfile profile(config.path());
    SystemMediaDevices devices;
    MciCommandService service(devices, profile);
    MediaCommands media(service, profile);
    media.EnsureMciDrivers();
    QObject host;
    const char *path = openSoundOutput(44100, 2) ? "pulse" : "clock";

    if (wanted("music_loop_gap_ms")) {
        const QList<double> gaps = measureLoopGapsMs(service, media, &host, loop, LoopRuns, 60000);
        reportSamples("music_loop_gap_ms", std::vector<double>(gaps.begin(), gaps.end()), LoopRuns, "ms", "no-loop",
                      path);
    }
    if (wanted("music_window_blocked_ms")) {
        // Two seconds of the looping track each: its first fill of the
        // server, its replays and the pump's every tick fall within them.
        std::vector<double> samples;
        for (int run = 0; run < BlockRuns; ++run) {
            const double ms = measureLongestEventLoopBlockMs(media, &host, loop, 2000);
            if (std::isnan(ms))
                break;
            samples.push_back(ms);
        }
        reportSamples("music_window_blocked_ms", samples, BlockRuns, "ms", "no-track", path);
    }
    if (wanted("status_position_us")) {
        const QString alias = QStringLiteral("Status");
        QString start;
        QString end;
        if (media.MediaOpen(&host, alias, loop, QStringLiteral("mpegvideo")) != QLatin1String("Success")) {
            reportMissing("status_position_us", "us", "no-track");
            return;
        }
        media.MediaPlay(alias, start, end);
        std::vector<double> samples;
        for (int run = 0; run < Runs; ++run)
            samples.push_back(measureStatusRoundTripNs(media, alias, 2000) / 1000.0);
        media.MediaStop(alias);
        media.MediaClose(alias);
        reportSamples("status_position_us", samples, Runs, "us", "none", path);
    }
}

// From the menu command to the first sound at the server, in the program
// itself: the music ("Music ON" plays the checked track, as choosing a track
// does), and Isis reading the open card.
void Bench::heardFigures()
{
    if (!wanted("track_heard_ms") && !wanted("speech_heard_ms"))
        return;
    SinkMonitor monitor;
    const std::unique_ptr<ChildProcess> child = monitor.start() ? startToMainWindow() : nullptr;
    if (!child) {
        if (wanted("track_heard_ms"))
            reportMissing("track_heard_ms", "ms", "no-monitor");
        if (wanted("speech_heard_ms"))
            reportMissing("speech_heard_ms", "ms", "no-monitor");
        return;
    }
    // Each run silences the sound first, waits until the sink is quiet, then
    // starts it and times the first sound heard.
    const auto heardAfter = [&](const QByteArray &silence, const QByteArray &start) {
        std::vector<double> samples;
        for (int run = 0; run < HeardRuns; ++run) {
            if (!child->command(silence) || !monitor.awaitSilence(300, 5000))
                break;
            monitor.mark();
            const qint64 asked = nowNs();
            if (!child->send(start))
                break;
            const std::optional<qint64> heard = monitor.awaitSound(3000);
            if (!heard)
                break;
            samples.push_back(static_cast<double>(*heard - asked) / 1e6);
        }
        return samples;
    };
    std::vector<double> track;
    std::vector<double> speech;
    if (wanted("track_heard_ms"))
        track = heardAfter("music off", "music on");
    if (wanted("speech_heard_ms") && child->command("spread 6") && child->command("lay") && child->command("open 1")
        && child->command("isis on"))
        speech = heardAfter("isis quiet", "isis read");
    child->finish();
    if (wanted("track_heard_ms"))
        reportSamples("track_heard_ms", track, HeardRuns, "ms", "not-heard", "pulse");
    if (wanted("speech_heard_ms"))
        reportSamples("speech_heard_ms", speech, HeardRuns, "ms", "not-heard", "pulse");
}

// From the sound server's return (a server of the figure's own, ended as a
// crash ends it and started again after a second) to the first sound of the
// music at its sink, in the program itself.
void Bench::serverReturnFigure()
{
    if (!wanted("music_after_server_return_ms"))
        return;
    const QString script = QStringLiteral(SOTHMIRA_SOUND_SERVER_SCRIPT);
    QTemporaryDir folder;
    const QString server = folder.filePath(QStringLiteral("server"));
    const auto serverDoes = [&](const QStringList &arguments) {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(script, arguments);
        return process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit
               && process.exitCode() == 0;
    };
    // The program and the recorder reach that server; this process keeps
    // its own connection where it was.
    const QByteArray previous = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", QByteArray("unix:") + QFile::encodeName(server) + "/native");
    std::vector<double> samples;
    if (serverDoes({QStringLiteral("start"), QStringLiteral("pulseaudio"), server})) {
        const std::unique_ptr<ChildProcess> child = startToMainWindow();
        for (int run = 0; child && run < ReturnRuns; ++run) {
            if (!serverDoes({QStringLiteral("stop"), server}))
                break;
            QThread::msleep(1000);
            if (!serverDoes({QStringLiteral("start"), QStringLiteral("pulseaudio"), server}))
                break;
            const qint64 back = nowNs();
            SinkMonitor monitor;
            if (!monitor.start())
                break;
            const std::optional<qint64> heard = monitor.awaitSound(5000);
            if (!heard)
                break;
            samples.push_back(static_cast<double>(*heard - back) / 1e6);
        }
        if (child)
            child->finish();
    }
    serverDoes({QStringLiteral("stop-all"), server});
    if (previous.isNull())
        qunsetenv("PULSE_SERVER");
    else
        qputenv("PULSE_SERVER", previous);
    reportSamples("music_after_server_return_ms", samples, ReturnRuns, "ms", "not-heard", "pulse");
}

// The longest the program's event loop went without turning while a
// reading is laid, opened, printed, kept and read aloud: the longest time
// the window could not answer a click or feed the music.
void Bench::blockFigure()
{
    if (!wanted("window_longest_block_ms"))
        return;
    std::vector<double> samples;
    for (int run = 0; run < ReadingBlockRuns; ++run) {
        const std::unique_ptr<ChildProcess> child = startToMainWindow();
        if (!child)
            break;
        bool ok = child->command("watch loop");
        const auto step = [&child, &ok](const QByteArray &command) { ok = ok && child->command(command); };
        for (int kind : {2, 6}) {
            step("spread " + QByteArray::number(kind));
            step("lay");
            for (int position = 1; position <= 3; ++position) {
                step("open " + QByteArray::number(position));
                step("return");
            }
            step("print " + QFile::encodeName(m_temp.filePath(QStringLiteral("block%1-%2.pdf").arg(run).arg(kind))));
            step("end");
        }
        step("lay");
        step("open 1");
        step("isis on");
        step("isis read");
        // The voice well into its sentences, and the keeps long answered.
        ::usleep(2000 * 1000);
        step("isis quiet");
        const std::optional<QByteArray> block = ok ? child->query("loop block", "block ") : std::nullopt;
        child->finish();
        if (!block)
            break;
        samples.push_back(block->toDouble());
    }
    if (!qEnvironmentVariableIsEmpty("SOTHMIRA_BENCH_VERBOSE") && !samples.empty())
        std::fprintf(stderr, "window_longest_block_ms: longest of all runs %.3f\n",
                     *std::max_element(samples.begin(), samples.end()));
    reportSamples("window_longest_block_ms", samples, ReadingBlockRuns, "ms", "no-probe");
}

namespace {

// Readings in the journal the window's writes are measured on.
constexpr int WritesJournalReadings = 500;
// How long another program holds the journal's lock before each write.
constexpr int WritesLockMs = 1000;

// Holds the journal's write lock, as another program writing it would, on a
// connection and thread of its own, from its start for `ms` milliseconds.
class JournalLockHolder {
public:
    JournalLockHolder(const QString &journal, int ms)
    {
        std::atomic<int> state{0};
        m_thread = std::thread([journal, ms, &state] {
            const QString name = QStringLiteral("bench lock");
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                db.setDatabaseName(journal);
                QSqlQuery query(db);
                const bool locked = db.open() && query.exec(QStringLiteral("BEGIN IMMEDIATE"));
                state = locked ? 1 : 2;
                if (locked) {
                    QThread::msleep(static_cast<unsigned long>(ms));
                    query.exec(QStringLiteral("ROLLBACK"));
                }
                db.close();
            }
            QSqlDatabase::removeDatabase(name);
        });
        while (state == 0)
            QThread::usleep(100);
        m_locked = state == 1;
    }
    ~JournalLockHolder() { m_thread.join(); }
    [[nodiscard]] bool locked() const { return m_locked; }

private:
    std::thread m_thread;
    bool m_locked = false;
};

Reading writesJournalReading(int i)
{
    Reading reading;
    reading.laidAt = QDateTime(QDate(2024, 1, 1), QTime(12, 0), Qt::OffsetFromUTC, 3600).addSecs(qint64(i) * 3600);
    reading.spreadKind = 2;
    reading.question = QStringLiteral("Question %1").arg(i);
    for (int p = 1; p <= PositionCount; ++p) {
        reading.cards[static_cast<std::size_t>(p)] = (i + p - 1) % DeckSize + 1;
        reading.orientations[static_cast<std::size_t>(p)] = (i + p) % 3 ? Upright : Reversed;
    }
    for (int slot = 1; slot <= RandomHouseCount; ++slot)
        reading.randomHouses[static_cast<std::size_t>(slot)] = slot;
    return reading;
}

} // namespace

// The longest the journal window's event loop went without turning while it
// deletes a reading, deletes all and imports them again, each asked for while
// another writer holds the journal's lock, until the answer is shown.
void Bench::journalWritesBlockFigure()
{
    if (!wanted("window_longest_block_journal_writes_ms"))
        return;
    const QString path = m_temp.filePath(QStringLiteral("writes.sqlite"));
    const QString exported = m_temp.filePath(QStringLiteral("writes.json"));
    Journal journal(path);
    bool ready = journal.open();
    for (int i = 0; ready && i < WritesJournalReadings; ++i)
        ready = journal.keep(writesJournalReading(i)).has_value();
    ready = ready && journal.exportJson(exported);
    JournalDialogs dialogs;
    dialogs.confirm = [](QWidget *, const QString &) { return true; };
    dialogs.fileToOpen = [exported](QWidget *, const QString &, const QString &) { return exported; };
    dialogs.fileToSave = [](QWidget *, const QString &, const QString &, const QString &) { return QString(); };
    dialogs.tell = [&ready](QWidget *, const QString &text) {
        // Only the import's count is told when nothing fails.
        ready = ready && text.contains(QStringLiteral("were added"));
    };
    dialogs.printPdf = [](const Reading &, const QStringList &, const QString &) { return false; };
    std::vector<double> samples;
    {
        JournalWriter writer(path);
        JournalWindow window(journal, dialogs);
        window.setWriter(&writer);
        window.resize(900, 600);
        window.show();
        window.refresh();
        waitFor([&window] { return window.windowHandle() && window.windowHandle()->isExposed(); }, ShowTimeoutMs);
        const std::function<void()> writes[] = {
            [&window] { window.deleteCurrent(); },
            [&window] { window.deleteAll(); },
            [&window] { window.importJson(); },
        };
        for (int run = 0; ready && run < ReadingBlockRuns; ++run) {
            double longest = 0;
            for (const std::function<void()> &write : writes) {
                const JournalLockHolder holder(path, WritesLockMs);
                LoopWatch watch;
                write();
                ready = holder.locked() && window.isWriting()
                        && waitFor([&window] { return !window.isWriting(); }, 20000);
                longest = std::max(longest, watch.longestBlockMs());
                if (!ready)
                    break;
            }
            ready = ready && journal.count() == WritesJournalReadings;
            if (ready)
                samples.push_back(longest);
        }
    }
    if (!qEnvironmentVariableIsEmpty("SOTHMIRA_BENCH_VERBOSE") && !samples.empty())
        std::fprintf(stderr, "window_longest_block_journal_writes_ms: longest of all runs %.3f\n",
                     *std::max_element(samples.begin(), samples.end()));
    reportSamples("window_longest_block_journal_writes_ms", samples, ReadingBlockRuns, "ms", "not-written");
}

void Bench::idleFigure()
{
    if (!wanted("idle_cpu_percent"))
        return;
    std::vector<double> samples;
    for (int first = 0; first < Runs; first += IdleBatch) {
        std::vector<std::unique_ptr<ChildProcess>> children;
        for (int i = first; i < std::min(Runs, first + IdleBatch); ++i) {
            std::unique_ptr<ChildProcess> child = startToMainWindow();
            if (child && child->command("music off"))
                children.push_back(std::move(child));
        }
        if (children.empty())
            break;
        // The music's output is given back a moment after it stops.
        ::sleep(3);
        std::vector<std::optional<double>> before;
        for (const auto &child : children)
            before.push_back(child->cpuSeconds());
        const qint64 start = nowNs();
        ::sleep(IdleSeconds);
        const double wall = static_cast<double>(nowNs() - start) / 1e9;
        for (std::size_t i = 0; i < children.size(); ++i) {
            const std::optional<double> after = children[i]->cpuSeconds();
            if (before[i] && after)
                samples.push_back((*after - *before[i]) / wall * 100.0);
            children[i]->finish();
        }
    }
    reportSamples("idle_cpu_percent", samples, Runs, "%", "no-probe");
}

void Bench::tourFigure()
{
    if (!wanted("tour_rss_mb"))
        return;
    std::vector<double> samples(Runs, -1.0);
    const auto tour = [this, &samples](int run) {
        const std::unique_ptr<ChildProcess> child = startToMainWindow();
        if (!child)
            return;
        bool ok = true;
        const auto step = [&child, &ok](const QByteArray &command) { ok = ok && child->command(command); };
        for (int kind : spreadKindsInMenuOrder()) {
            step("spread " + QByteArray::number(kind));
            step("lay");
            for (int position = 1; position <= spreadByKind(kind)->positions; ++position) {
                step("open " + QByteArray::number(position));
                step("return");
            }
            step("end");
        }
        step("spread 6");
        step("lay");
        step("print " + QFile::encodeName(m_temp.filePath(QStringLiteral("tour%1.pdf").arg(run))));
        step("myth 5");
        step("open 1");
        step("isis on");
        step("isis read");
        // Long enough for the voice to be well into its first sentences.
        ::usleep(2000 * 1000);
        step("isis quiet");
        const std::optional<double> peak = child->peakResidentMb();
        if (ok && peak)
            samples[static_cast<std::size_t>(run)] = *peak;
        child->finish();
    };
    for (int first = 0; first < Runs; first += TourThreads) {
        std::vector<std::thread> threads;
        for (int run = first; run < std::min(Runs, first + TourThreads); ++run)
            threads.emplace_back(tour, run);
        for (std::thread &thread : threads)
            thread.join();
    }
    samples.erase(std::remove(samples.begin(), samples.end(), -1.0), samples.end());
    reportSamples("tour_rss_mb", samples, Runs, "MB", "no-probe");
}

// The offscreen platform warns of every mask and raise the windows ask for;
// the figures are what matters here.
void quietWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg)
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

int main(int argc, char *argv[])
{
    // No display is needed, nor wanted: the windows are drawn all the same.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt wants a private runtime folder, and says so in every program started.
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }

    // The programs started lay readings, and keep them: never in the
    // person's own journal.
    QTemporaryDir journalFolder;
    if (qEnvironmentVariableIsEmpty("SOTHMIRA_JOURNAL"))
        qputenv("SOTHMIRA_JOURNAL", QFile::encodeName(journalFolder.filePath(QStringLiteral("journal.sqlite"))));

    if (qEnvironmentVariableIsEmpty("SOTHMIRA_BENCH_VERBOSE"))
        qInstallMessageHandler(quietWarnings);
    QApplication app(argc, argv);
    installFontSubstitutions();
    const QString dataDir = qEnvironmentVariable("SOTHMIRA_DATA_DIR", QStringLiteral(SOTHMIRA_DATA_DIR));
    QDir::setCurrent(dataDir);

    const QStringList only = QApplication::arguments().mid(1);
    for (const QString &name : only) {
        if (std::none_of(std::begin(Figures), std::end(Figures),
                         [&name](const char *figure) { return name == QLatin1String(figure); })) {
            std::fprintf(stderr, "sothmira-bench: no figure \"%s\"; the figures are:\n", qPrintable(name));
            for (const char *figure : Figures)
                std::fprintf(stderr, "  %s\n", figure);
            return 2;
        }
    }
    Bench bench(only);
    bench.startupFigures();
    bench.readingFigures();
    bench.ownSpreadFigures();
    bench.speechFigure();
    bench.musicFigures();
    bench.idleFigure();
    bench.tourFigure();
    bench.blockFigure();
    bench.journalWritesBlockFigure();
    bench.heardFigures();
    bench.serverReturnFigure();
    bench.explainFailures();
    return g_failed ? 1 : 0;
}
