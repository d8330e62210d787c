// SPDX-License-Identifier: GPL-3.0-or-later
// The music and the voice when the sound server comes and goes under them:
// a server that starts after the program, one that is restarted, a music
// stopped while the server is away, a sink that changes under the music.
// Each runs through a real server of this test's own (PulseAudio, or
// PipeWire when SOTHMIRA_TEST_SOUND_SERVER=pipewire), recorded at its null
// sink's monitor.
#include "playbackhelpers.h"
#include "services.h"
#include "sound/soundserver.h"
#include "sound/voiceoutput.h"
#include "testmain.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

using namespace sothmira;
using namespace sothmira::testing;

namespace {

constexpr int Rate = 44100;
constexpr int Channels = 2;
// A window of the recording is loud when its level is above this: the test
// tones play at about 8000.
constexpr double LoudRms = 500.0;
constexpr int WindowMs = 50;
// The music is heard again this soon after the server is back.
constexpr int ReturnWithinMs = 2000;
// Moving to another output leaves no longer silence than this.
constexpr int LongestMoveGapMs = 200;

// Records a device of the test's server. A recorder may take a while to
// start on a null sink's monitor, but runs on without a break once it has:
// its windows are placed on the test's clock by the moment it ended.
class Recording {
public:
    Recording(const QString &device, const QString &file, const QElapsedTimer &clock) : m_file(file), m_clock(clock)
    {
        m_process.setStandardOutputFile(file);
        m_process.start(QStringLiteral("parec"), {QStringLiteral("--device=") + device, QStringLiteral("--raw"),
                                                  QStringLiteral("--format=s16le"), QStringLiteral("--channels=2"),
                                                  QStringLiteral("--rate=44100"), QStringLiteral("--latency-msec=20")});
        m_process.waitForStarted();
    }

    ~Recording() { finish(); }

    // The level of each window, once the recording has ended.
    std::vector<double> finish()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_endedAtMs = m_clock.elapsed();
            m_process.terminate();
            m_process.waitForFinished(3000);
        }
        QFile file(m_file);
        std::vector<double> levels;
        if (!file.open(QIODevice::ReadOnly))
            return levels;
        const QByteArray raw = file.readAll();
        const qsizetype window = static_cast<qsizetype>(Rate) * WindowMs / 1000 * Channels;
        const qsizetype samples = raw.size() / 2;
        std::vector<qint16> data(static_cast<std::size_t>(samples));
        std::memcpy(data.data(), raw.constData(), data.size() * sizeof(qint16));
        for (qsizetype at = 0; at + window <= samples; at += window) {
            double sum = 0;
            for (qsizetype i = at; i < at + window; ++i)
                sum += static_cast<double>(data[static_cast<std::size_t>(i)]) * data[static_cast<std::size_t>(i)];
            levels.push_back(std::sqrt(sum / static_cast<double>(window)));
        }
        m_startedAtMs = m_endedAtMs - static_cast<qint64>(levels.size()) * WindowMs;
        return levels;
    }

    // Where the first window lies on the test's clock, once finished.
    [[nodiscard]] qint64 startedAtMs() const { return m_startedAtMs; }

private:
    QString m_file;
    const QElapsedTimer &m_clock;
    QProcess m_process;
    qint64 m_endedAtMs = 0;
    qint64 m_startedAtMs = 0;
};

std::optional<qint64> firstLoudMs(const std::vector<double> &levels)
{
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i] > LoudRms)
            return static_cast<qint64>(i) * WindowMs;
    }
    return std::nullopt;
}

// What the sound module says of the server, caught as it is said.
QStringList soundLines;
QtMessageHandler previousHandler = nullptr;

void catchSoundLines(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && qstrcmp(context.category, "sothmira.sound") == 0)
        soundLines.append(message);
    previousHandler(type, context, message);
}

} // namespace

class ServerReturnTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    // First: the server is not there when the test starts.
    void musicStartedWithoutAServerIsHeardOnceOneStarts();
    void musicComesBackWhenTheServerRestarts();
    void musicStoppedWhileTheServerIsAwayStaysStopped();
    void voiceEndsWhenCutOffAndSpeaksAgainAfterwards();
    void musicGoesOnOnTheNewOutput_data();
    void musicGoesOnOnTheNewOutput();

private:
    void server(const QStringList &arguments);
    void playMusic();
    [[nodiscard]] std::optional<qint64> startServerAndTimeTheMusic(const QString &recordingName);
    [[nodiscard]] QString recordingPath(const QString &name) const { return m_folder.filePath(name + u".raw"); }

    QTemporaryDir m_folder;
    QString m_serverFolder;
    QString m_kind;
    QElapsedTimer m_clock;
    std::unique_ptr<MediaStack> m_stack;
    QWidget m_host;
};

void ServerReturnTest::initTestCase()
{
    SOTHMIRA_NEEDS_SOUND_SERVER();
    m_kind = qEnvironmentVariable("SOTHMIRA_TEST_SOUND_SERVER", QStringLiteral("pulseaudio"));
    m_serverFolder = m_folder.filePath(QStringLiteral("server"));
    // Nothing has connected yet: the program's connection and the
    // recorders all reach this test's own server.
    qputenv("PULSE_SERVER", QByteArray("unix:") + QFile::encodeName(m_serverFolder) + "/native");
    previousHandler = qInstallMessageHandler(catchSoundLines);
    m_clock.start();
    qInfo("sound server: %s", qPrintable(m_kind));
}

void ServerReturnTest::cleanupTestCase()
{
    if (!m_serverFolder.isEmpty())
        QProcess::execute(QStringLiteral(SOTHMIRA_SOUND_SERVER_SCRIPT), {QStringLiteral("stop-all"), m_serverFolder});
}

void ServerReturnTest::init()
{
    soundLines.clear();
}

void ServerReturnTest::cleanup()
{
    m_stack.reset();
}

void ServerReturnTest::server(const QStringList &arguments)
{
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    script.start(QStringLiteral(SOTHMIRA_SOUND_SERVER_SCRIPT), arguments);
    QVERIFY(script.waitForFinished(20000));
    QVERIFY2(script.exitCode() == 0, qPrintable(arguments.join(u' ')));
}

void ServerReturnTest::playMusic()
{
    m_stack = std::make_unique<MediaStack>(MusicOutput::Default);
    const QString alias = QStringLiteral("Movie0");
    QCOMPARE(
        m_stack->media.MediaOpen(&m_host, alias, QStringLiteral(SOTHMIRA_LONG_FIXTURE), QStringLiteral("mpegvideo")),
        QStringLiteral("Success"));
    QString start;
    QString end;
    QCOMPARE(m_stack->media.MediaPlay(alias, start, end), QStringLiteral("Success"));
    QTRY_VERIFY(m_stack->media.MediaPosition(alias) > 0);
}

// Starts the server and times the music's return at its sink, from the
// moment the server and its sink are up; nothing when it is not heard.
std::optional<qint64> ServerReturnTest::startServerAndTimeTheMusic(const QString &recordingName)
{
    server({QStringLiteral("start"), m_kind, m_serverFolder});
    const qint64 serverBack = m_clock.elapsed();
    Recording recording(QStringLiteral("ci_null.monitor"), recordingPath(recordingName), m_clock);
    QTest::qWait(ReturnWithinMs + 1000);
    const std::optional<qint64> heard = firstLoudMs(recording.finish());
    if (!heard)
        return std::nullopt;
    return recording.startedAtMs() + *heard - serverBack;
}

void ServerReturnTest::musicStartedWithoutAServerIsHeardOnceOneStarts()
{
    playMusic();
    QTest::qWait(1500);
    MciDevice *device = m_stack->service.device(QStringLiteral("Movie0"));
    QVERIFY(!device->hasSoundOutput());
    const int before = m_stack->media.MediaPosition(QStringLiteral("Movie0"));
    QVERIFY(before >= 1000);

    const std::optional<qint64> afterReturn = startServerAndTimeTheMusic(QStringLiteral("late"));
    QVERIFY2(afterReturn, "the music is heard once the server is there");
    qInfo("music heard %lld ms after the server started", *afterReturn);
    QVERIFY(*afterReturn < ReturnWithinMs);
    QVERIFY(device->hasSoundOutput());
    // It goes on from where the clock had got to, not from the start.
    QVERIFY(m_stack->media.MediaPosition(QStringLiteral("Movie0")) > before);
}

void ServerReturnTest::musicComesBackWhenTheServerRestarts()
{
    if (!SoundServer::isConnected())
        server({QStringLiteral("start"), m_kind, m_serverFolder});
    QTRY_VERIFY(SoundServer::isConnected());
    playMusic();
    {
        Recording before(QStringLiteral("ci_null.monitor"), recordingPath(QStringLiteral("before")), m_clock);
        QTest::qWait(800);
        QVERIFY2(firstLoudMs(before.finish()), "the music plays before the restart");
    }

    server({QStringLiteral("stop"), m_serverFolder});
    QTest::qWait(3500);
    const std::optional<qint64> afterReturn = startServerAndTimeTheMusic(QStringLiteral("after"));
    QVERIFY2(afterReturn, "the music is heard again after the restart");
    qInfo("music heard %lld ms after the server was back", *afterReturn);
    QVERIFY(*afterReturn < ReturnWithinMs);

    // One line when the sound went, one when it came back, and no more.
    QCOMPARE(soundLines.size(), 2);
    QVERIFY(soundLines[0].contains(u"went away"));
    QVERIFY(soundLines[1].contains(u"is back"));
}

void ServerReturnTest::musicStoppedWhileTheServerIsAwayStaysStopped()
{
    QTRY_VERIFY(SoundServer::isConnected());
    playMusic();
    server({QStringLiteral("stop"), m_serverFolder});
    QTest::qWait(500);
    // "Music OFF" closes the device.
    QCOMPARE(m_stack->media.MediaStop(QStringLiteral("Movie0")), QStringLiteral("Success"));
    QCOMPARE(m_stack->media.MediaClose(QStringLiteral("Movie0")), QStringLiteral("Success"));
    server({QStringLiteral("start"), m_kind, m_serverFolder});
    Recording after(QStringLiteral("ci_null.monitor"), recordingPath(QStringLiteral("off")), m_clock);
    QTest::qWait(ReturnWithinMs + 500);
    QVERIFY2(!firstLoudMs(after.finish()), "nothing plays once the music is off");
}

void ServerReturnTest::voiceEndsWhenCutOffAndSpeaksAgainAfterwards()
{
    QTRY_VERIFY(SoundServer::isConnected());
    constexpr int VoiceRate = 22050;
    std::vector<qint16> tone(static_cast<std::size_t>(VoiceRate) * 3);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<qint16>(8000 * std::sin(static_cast<double>(i) * 2 * M_PI * 440 / VoiceRate));
    // Feeds the utterance as the speech player does, until it has all been
    // heard; the milliseconds it took, or -1.
    const auto speak = [&](VoiceOutput &output, const std::function<void(qint64)> &meanwhile) -> qint64 {
        QElapsedTimer took;
        took.start();
        std::size_t written = 0;
        while (took.elapsed() < 10000) {
            if (written < tone.size())
                written += static_cast<std::size_t>(
                    output.write(tone.data() + written, static_cast<qsizetype>(tone.size() - written)));
            if (written == tone.size() && output.playedSamples() >= static_cast<qint64>(written))
                return took.elapsed();
            meanwhile(took.elapsed());
            QTest::qWait(10);
        }
        return -1;
    };

    VoiceOutput voice;
    voice.begin(VoiceRate);
    QVERIFY(!voice.onClock());
    bool cut = false;
    const qint64 cutOff = speak(voice, [&](qint64 elapsed) {
        if (!cut && elapsed > 1000) {
            cut = true;
            server({QStringLiteral("stop"), m_serverFolder});
        }
    });
    qInfo("an utterance of 3 s cut off after 1 s ended after %lld ms", cutOff);
    QVERIFY2(cutOff > 0, "the utterance cut off by the server ends");
    voice.end();

    server({QStringLiteral("start"), m_kind, m_serverFolder});
    QTRY_VERIFY_WITH_TIMEOUT(SoundServer::isConnected(), ReturnWithinMs);
    Recording recording(QStringLiteral("ci_null.monitor"), recordingPath(QStringLiteral("voice")), m_clock);
    voice.begin(VoiceRate);
    QVERIFY(!voice.onClock());
    QVERIFY(speak(voice, [](qint64) {}) > 0);
    voice.end();
    QVERIFY2(firstLoudMs(recording.finish()), "the next utterance is heard");
}

void ServerReturnTest::musicGoesOnOnTheNewOutput_data()
{
    QTest::addColumn<bool>("oldOutputGoes");
    QTest::newRow("the server moves the music to the new default") << false;
    QTest::newRow("the old output disappears") << true;
}

void ServerReturnTest::musicGoesOnOnTheNewOutput()
{
    QFETCH(bool, oldOutputGoes);
    QTRY_VERIFY(SoundServer::isConnected());
    server({QStringLiteral("sink"), m_serverFolder, QStringLiteral("ci_other")});
    playMusic();
    {
        Recording before(QStringLiteral("ci_null.monitor"), recordingPath(QStringLiteral("old")), m_clock);
        QTest::qWait(800);
        QVERIFY2(firstLoudMs(before.finish()), "the music plays on the old output");
    }
    // The recorder is left time to start before the change it times.
    Recording fresh(QStringLiteral("ci_other.monitor"), recordingPath(QStringLiteral("new")), m_clock);
    QTest::qWait(1500);
    // The change is under way from the moment it is asked for, and done by
    // the server once the command returns; the gap is told from both.
    const qint64 asked = m_clock.elapsed();
    if (oldOutputGoes)
        server({QStringLiteral("unsink"), m_serverFolder, QStringLiteral("ci_null")});
    else
        QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("set-default-sink"), QStringLiteral("ci_other")});
    const qint64 done = m_clock.elapsed();
    QTest::qWait(1500);
    const std::vector<double> newLevels = fresh.finish();
    const std::optional<qint64> newStart = firstLoudMs(newLevels);
    QVERIFY2(newStart, "the music plays on the new output");
    const qint64 heard = fresh.startedAtMs() + *newStart;
    qInfo("the music heard on the new output %lld ms after the change was asked for, %lld ms after it was done",
          heard - asked, heard - done);
    QVERIFY(heard - done < LongestMoveGapMs);

    // The next row starts from the sinks as they were.
    m_stack.reset();
    if (oldOutputGoes)
        server({QStringLiteral("sink"), m_serverFolder, QStringLiteral("ci_null")});
    QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("set-default-sink"), QStringLiteral("ci_null")});
    server({QStringLiteral("unsink"), m_serverFolder, QStringLiteral("ci_other")});
}

SOTHMIRA_TEST_MAIN(ServerReturnTest)
#include "tst_serverreturn.moc"
