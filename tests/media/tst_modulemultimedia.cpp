// SPDX-License-Identifier: GPL-3.0-or-later
#include "recordingservice.h"

#include "media/mciprofile.h"
#include "media/mediacommands.h"

#include <QDir>
#include <QFile>
#include <QRect>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <functional>
#include <memory>

using namespace sothmira;
using sothmira::testing::RecordingMediaService;

namespace {

using Operation = std::function<QString(MediaCommands &, QObject *)>;

QString number(std::int32_t value)
{
    return QString::number(value);
}

// Maps the operation names used in the data rows to the calls they stand for. Each call reduces
// its result to text, so one column can hold strings, numbers and flags alike. A name that isn't a
// key yields an empty function, and calling that throws, so row names must match these keys
// exactly.
const QMap<QString, Operation> &operations()
{
    // The lambdas capture this by value because the table is static and outlives the local
    // variable; a captured reference would dangle after the first call.
    const QString movie = QStringLiteral("Movie0");
    static const QMap<QString, Operation> table = {
        {QStringLiteral("MediaOpen"),
         [movie](MediaCommands &m, QObject *host) -> QString {
             return m.MediaOpen(host, movie, QStringLiteral("Oasis.mp3"), QStringLiteral("mpegvideo"));
         }},
        {QStringLiteral("MediaOpen missing file"),
         [movie](MediaCommands &m, QObject *host) -> QString {
             // No test creates this file, so it drives the path where MediaOpen finds nothing
             // under the given name.
             return m.MediaOpen(host, movie, QStringLiteral("Missing.mp3"), QStringLiteral("mpegvideo"));
         }},
        {QStringLiteral("MediaPlay empty"),
         [movie](MediaCommands &m, QObject *) -> QString {
             // MediaPlay takes both texts by reference and fills in empty ones. Joining them to
             // the result shows what the caller gets back, for example Success|0|44100.
             QString start;
             QString end;
             const QString result = m.MediaPlay(movie, start, end);
             return result + u'|' + start + u'|' + end;
         }},
        {QStringLiteral("MediaPlay 100 200"),
         [movie](MediaCommands &m, QObject *) -> QString {
             QString start = QStringLiteral("100");
             QString end = QStringLiteral("200");
             return m.MediaPlay(movie, start, end);
         }},
        {QStringLiteral("MediaStop"), [movie](MediaCommands &m, QObject *) -> QString { return m.MediaStop(movie); }},
        {QStringLiteral("MediaClose"), [movie](MediaCommands &m, QObject *) -> QString { return m.MediaClose(movie); }},
        {QStringLiteral("MediaCloseAll"), [](MediaCommands &m, QObject *) -> QString { return m.MediaCloseAll(); }},
        {QStringLiteral("MediaPause"), [movie](MediaCommands &m, QObject *) -> QString { return m.MediaPause(movie); }},
        {QStringLiteral("MediaResume"),
         [movie](MediaCommands &m, QObject *) -> QString { return m.MediaResume(movie); }},
        {QStringLiteral("MediaSeekPlay 500"),
         [movie](MediaCommands &m, QObject *) -> QString { return m.MediaSeekPlay(movie, 500); }},
        {QStringLiteral("MediaWatch empty"),
         [movie](MediaCommands &m, QObject *host) -> QString {
             QString start;
             QString end;
             // The flag is printed as 1 or 0, followed by the range texts as MediaWatch left them.
             const bool armed = m.MediaWatch(host, movie, start, end, true);
             return QString::number(armed) + u'|' + start + u'|' + end;
         }},
        {QStringLiteral("MediaWatch 5 9"),
         [movie](MediaCommands &m, QObject *host) -> QString {
             QString start = QStringLiteral("5");
             QString end = QStringLiteral("9");
             return QString::number(m.MediaWatch(host, movie, start, end, true));
         }},
        {QStringLiteral("MediaWatch without window"),
         [movie](MediaCommands &m, QObject *) -> QString {
             QString start = QStringLiteral("5");
             QString end = QStringLiteral("9");
             return QString::number(m.MediaWatch(nullptr, movie, start, end, true));
         }},
        {QStringLiteral("MediaPosition"),
         [movie](MediaCommands &m, QObject *) -> QString { return number(m.MediaPosition(movie)); }},
        {QStringLiteral("MediaLength"),
         [movie](MediaCommands &m, QObject *) -> QString { return number(m.MediaLength(movie)); }},
        {QStringLiteral("MediaLengthMs"),
         [movie](MediaCommands &m, QObject *) -> QString { return number(m.MediaLengthMs(movie)); }},
        {QStringLiteral("MediaFrameRate"),
         [movie](MediaCommands &m, QObject *) -> QString { return number(m.MediaFrameRate(movie)); }},
        {QStringLiteral("MediaPercentPlayed"),
         [movie](MediaCommands &m, QObject *) -> QString { return number(m.MediaPercentPlayed(movie)); }},
        {QStringLiteral("MediaAtEnd 0"),
         [movie](MediaCommands &m, QObject *) -> QString {
             // A length of zero makes MediaAtEnd ask the service and write the answer back. The
             // next entry passes 100, which is used as it is and saves the query.
             std::int32_t length = 0;
             const bool atEnd = m.MediaAtEnd(movie, length);
             return QString::number(atEnd) + u'|' + number(length);
         }},
        {QStringLiteral("MediaAtEnd 100"),
         [movie](MediaCommands &m, QObject *) -> QString {
             std::int32_t length = 100;
             return QString::number(m.MediaAtEnd(movie, length));
         }},
        {QStringLiteral("MediaMode"), [movie](MediaCommands &m, QObject *) -> QString { return m.MediaMode(movie); }},
        {QStringLiteral("MediaSpeed"),
         [movie](MediaCommands &m, QObject *) -> QString { return number(m.MediaSpeed(movie)); }},
        {QStringLiteral("MediaSetSpeed 150"),
         [movie](MediaCommands &m, QObject *) -> QString { return m.MediaSetSpeed(movie, 150); }},
        {QStringLiteral("MediaSetSpeed 201"),
         [movie](MediaCommands &m, QObject *) -> QString { return m.MediaSetSpeed(movie, 201); }},
        {QStringLiteral("MediaSetSpeed -1"),
         [movie](MediaCommands &m, QObject *) -> QString { return m.MediaSetSpeed(movie, -1); }},
        {QStringLiteral("MediaVolume Left"),
         [movie](MediaCommands &m, QObject *) -> QString {
             return number(m.MediaVolume(movie, QStringLiteral("Left")));
         }},
        {QStringLiteral("MediaVolume both"),
         [movie](MediaCommands &m, QObject *) -> QString {
             return number(m.MediaVolume(movie, QStringLiteral("both")));
         }},
        {QStringLiteral("MediaSetVolume right 40"),
         [movie](MediaCommands &m, QObject *) -> QString {
             return m.MediaSetVolume(movie, QStringLiteral("right"), 40);
         }},
        {QStringLiteral("MediaSetVolume all 100"),
         [movie](MediaCommands &m, QObject *) -> QString {
             return m.MediaSetVolume(movie, QStringLiteral("all"), 100);
         }},
        {QStringLiteral("MediaSetVolume 101"),
         [movie](MediaCommands &m, QObject *) -> QString {
             return m.MediaSetVolume(movie, QStringLiteral("left"), 101);
         }},
        {QStringLiteral("MediaSetVolume -1"),
         [movie](MediaCommands &m, QObject *) -> QString {
             return m.MediaSetVolume(movie, QStringLiteral("left"), -1);
         }},
        {QStringLiteral("MediaSetAudio left off"),
         [movie](MediaCommands &m, QObject *) -> QString {
             return m.MediaSetAudio(movie, QStringLiteral("left"), QStringLiteral("off"));
         }},
        {QStringLiteral("MediaPutWindow 1 2 3 4"),
         [movie](MediaCommands &m, QObject *host) -> QString {
             std::int32_t x = 1, y = 2, width = 3, height = 4;
             return m.MediaPutWindow(host, movie, x, y, width, height);
         }},
        {QStringLiteral("MediaPutWindow with no height"),
         [movie](MediaCommands &m, QObject *host) -> QString {
             // A height of zero makes MediaPutWindow take both sizes from the host window, so the
             // width of 3 is replaced as well, and both come back through the references.
             std::int32_t x = 1, y = 2, width = 3, height = 0;
             const QString result = m.MediaPutWindow(host, movie, x, y, width, height);
             return result + u'|' + number(width) + u'|' + number(height);
         }},
        {QStringLiteral("MediaWindowSize cx"),
         [movie](MediaCommands &m, QObject *) -> QString {
             return number(m.MediaWindowSize(movie, QStringLiteral("cx")));
         }},
        {QStringLiteral("MediaWindowSize CY"),
         [movie](MediaCommands &m, QObject *) -> QString {
             return number(m.MediaWindowSize(movie, QStringLiteral("CY")));
         }},
        {QStringLiteral("MediaWindowSize cz"),
         [movie](MediaCommands &m, QObject *) -> QString {
             return number(m.MediaWindowSize(movie, QStringLiteral("cz")));
         }},
    };
    return table;
}

// "prefix=code:reply;code:reply" -> the scripted answers of one prefix.
void applyScript(RecordingMediaService &service, const QStringList &script)
{
    for (const QString &line : script) {
        const qsizetype equals = line.indexOf(u'=');
        std::deque<RecordingMediaService::Answer> answers;
        for (const QString &answer : line.mid(equals + 1).split(u';')) {
            // The colon is needed even when no reply follows: 263: gives code 263 and an empty
            // reply.
            const qsizetype colon = answer.indexOf(u':');
            answers.push_back({answer.left(colon).toUInt(), answer.mid(colon + 1).toLocal8Bit()});
        }
        service.script(line.left(equals).toLocal8Bit(), answers);
    }
}

// Sets or clears the immutable flag of a file and returns false when the file can't be opened or
// the file system or the user's rights don't allow it. Callers must clear the flag again, or the
// temporary directory can't be removed.
bool setImmutable(const QString &path, bool on)
{
    // Opening for reading is enough for these requests, and it still works on a file that is
    // already immutable, which clearing the flag depends on.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    int flags = 0;
    // The present flags are read first so that changing one bit leaves the others as they were.
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

} // namespace

// Checks MediaCommands against a scripted service that records each command in place of playing
// anything. QTest calls init and cleanup around each data row, so scripts, recorded calls, profile
// and watch state never carry over from one row to the next. The tests cover the command texts
// sent, the results made from the answers, the watch that replays a range, and the repair of
// driver entries in the profile.
class ModuleMultimediaTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void everyOperationSendsItsExactCommandTexts_data();
    void everyOperationSendsItsExactCommandTexts();
    void resultsComeFromTheServiceAnswer_data();
    void resultsComeFromTheServiceAnswer();
    void commandsLongerThanTheirBufferAreCutAtItsLength();

    void watchTickReplaysOnlyOnceTheEndMarkIsReached_data();
    void watchTickReplaysOnlyOnceTheEndMarkIsReached();
    void playingTheWatchedAliasOverANewRangeMovesTheWatch();
    void closingTheWatchedAliasStopsTheTicks();
    void disarmingOverwritesTheWatchFields();
    void aFailedReplayEndsTheWatch();
    void destroyingTheHostWindowEndsTheWatch();

    void driverCheckRepairsTheProfile_data();
    void driverCheckRepairsTheProfile();
    void aReadOnlyProfileIsLeftAloneAndIgnored();

private:
    // Current directory of the whole run, shared by all rows, unlike the profile directory below,
    // which is new for each.
    QTemporaryDir m_workDir;
    QString m_previousDir;
    std::unique_ptr<QTemporaryDir> m_configDir;
    std::unique_ptr<RecordingMediaService> m_service;
    std::unique_ptr<MciProfile> m_profile;
    // Works on the service and profile above, so it is declared after them and released before
    // them.
    std::unique_ptr<MediaCommands> m_media;
};

// Runs once before all tests. If a check in here fails, QTest runs none of them.
void ModuleMultimediaTest::initTestCase()
{
    QVERIFY(m_workDir.isValid());
    m_previousDir = QDir::currentPath();
    // The operations name Oasis.mp3 without a path, so it is looked up in the current directory.
    // Changing there first also keeps the files the tests create out of the source tree.
    QVERIFY(QDir::setCurrent(m_workDir.path()));
    // An empty file will do: MediaOpen only has to find it, and the recording service doesn't read
    // it.
    QFile music(QStringLiteral("Oasis.mp3"));
    QVERIFY(music.open(QIODevice::WriteOnly));
}

// The order matters: the profile needs the path of the new directory, and the wrapper needs both
// the service and the profile.
void ModuleMultimediaTest::init()
{
    m_configDir = std::make_unique<QTemporaryDir>();
    m_service = std::make_unique<RecordingMediaService>();
    m_profile = std::make_unique<MciProfile>(m_configDir->path());
    m_media = std::make_unique<MediaCommands>(*m_service, *m_profile);
}

// Releases in the reverse order of init, so the wrapper goes before what it uses and the directory
// is deleted last.
void ModuleMultimediaTest::cleanup()
{
    m_media.reset();
    m_profile.reset();
    m_service.reset();
    m_configDir.reset();
}

void ModuleMultimediaTest::everyOperationSendsItsExactCommandTexts_data()
{
    QTest::addColumn<QString>("operation");
    // Each sent command as "text|command buffer length|reply length".
    QTest::addColumn<QStringList>("commands");

    const QString setFrames = QStringLiteral("set Movie0 time format frames|0|128");
    const QString statusLength = QStringLiteral("status Movie0 length|0|128");
    const QString statusPosition = QStringLiteral("status Movie0 position|0|128");
    const auto row = [](const QString &operation, const QStringList &commands) {
        QTest::addRow("%s", qPrintable(operation)) << operation << commands;
    };

    row(QStringLiteral("MediaOpen"),
        {QStringLiteral("open \"Oasis.mp3\" type mpegvideo Alias Movie0 parent 1 Style 1073741824|255|0")});
    row(QStringLiteral("MediaOpen missing file"),
        {QStringLiteral("open  type mpegvideo Alias Movie0 parent 1 Style 1073741824|255|0")});
    row(QStringLiteral("MediaPlay empty"),
        {setFrames, statusLength, QStringLiteral("play Movie0 from 0 to 44100|128|0")});
    row(QStringLiteral("MediaPlay 100 200"), {QStringLiteral("play Movie0 from 100 to 200|128|0")});
    row(QStringLiteral("MediaStop"), {QStringLiteral("Stop Movie0|0|0")});
    row(QStringLiteral("MediaClose"), {QStringLiteral("Close Movie0|0|0")});
    row(QStringLiteral("MediaCloseAll"), {QStringLiteral("Close All|0|0")});
    row(QStringLiteral("MediaPause"), {QStringLiteral("Pause Movie0|0|0")});
    row(QStringLiteral("MediaResume"), {QStringLiteral("Resume Movie0|0|0")});
    row(QStringLiteral("MediaSeekPlay 500"),
        {QStringLiteral("seek Movie0 to 500|0|0"), QStringLiteral("Play Movie0|0|0")});
    row(QStringLiteral("MediaWatch empty"), {setFrames, statusLength});
    row(QStringLiteral("MediaWatch 5 9"), {});
    row(QStringLiteral("MediaPosition"), {statusPosition});
    row(QStringLiteral("MediaLength"), {setFrames, statusLength});
    row(QStringLiteral("MediaLengthMs"), {QStringLiteral("set Movie0 time format ms|0|128"), statusLength, setFrames});
    row(QStringLiteral("MediaFrameRate"),
        {setFrames, statusLength, QStringLiteral("set Movie0 time format ms|0|128"), statusLength, setFrames});
    row(QStringLiteral("MediaPercentPlayed"), {setFrames, statusLength, statusPosition});
    row(QStringLiteral("MediaAtEnd 0"), {setFrames, statusLength, statusPosition});
    row(QStringLiteral("MediaAtEnd 100"), {statusPosition});
    row(QStringLiteral("MediaMode"), {QStringLiteral("status Movie0 mode|0|128")});
    row(QStringLiteral("MediaSpeed"), {QStringLiteral("status Movie0 speed|128|128")});
    row(QStringLiteral("MediaSetSpeed 150"), {QStringLiteral("set Movie0 speed 1500|128|0")});
    row(QStringLiteral("MediaSetSpeed 201"), {});
    row(QStringLiteral("MediaSetSpeed -1"), {});
    row(QStringLiteral("MediaVolume Left"), {QStringLiteral("status Movie0 Left Volume|128|128")});
    row(QStringLiteral("MediaVolume both"), {QStringLiteral("status Movie0 Volume|128|128")});
    row(QStringLiteral("MediaSetVolume right 40"), {QStringLiteral("setaudio Movie0 right Volume to 400|128|0")});
    row(QStringLiteral("MediaSetVolume all 100"), {QStringLiteral("setaudio Movie0 Volume to 1000|128|0")});
    row(QStringLiteral("MediaSetVolume 101"), {});
    row(QStringLiteral("MediaSetVolume -1"), {});
    row(QStringLiteral("MediaSetAudio left off"), {QStringLiteral("set Movie0 audio left off|128|0")});
    row(QStringLiteral("MediaPutWindow 1 2 3 4"), {QStringLiteral("put Movie0 window at 1 2 3 4|0|0")});
    row(QStringLiteral("MediaPutWindow with no height"), {QStringLiteral("put Movie0 window at 1 2 320 200|0|0")});
    row(QStringLiteral("MediaWindowSize cx"), {QStringLiteral("Where Movie0 destination|0|128")});
    row(QStringLiteral("MediaWindowSize CY"), {QStringLiteral("Where Movie0 destination|0|128")});
    row(QStringLiteral("MediaWindowSize cz"), {});
}

// Runs one operation and compares what was recorded byte for byte, padding included. The result of
// the call is ignored here; the next test checks results.
void ModuleMultimediaTest::everyOperationSendsItsExactCommandTexts()
{
    QFETCH(QString, operation);
    QFETCH(QStringList, commands);

    // Gives a length and a position to the operations that work with them. Commands with no script
    // succeed with an empty reply.
    m_service->script("status Movie0 length", 0, "44100");
    m_service->script("status Movie0 position", 0, "22050");
    QObject host;
    // A plain object with a property of this name takes the place of a window, so the test needs
    // no display.
    host.setProperty("frameGeometry", QRect(5, 6, 320, 200));
    operations().value(operation)(*m_media, &host);

    // The counts are compared first because a failed QCOMPARE leaves the function, which keeps the
    // loop from indexing past the recorded calls.
    QCOMPARE(m_service->texts().size(), commands.size());
    for (qsizetype i = 0; i < commands.size(); ++i) {
        const QStringList parts = commands[i].split(u'|');
        const int buffer = parts[1].toInt();
        // A positive length pads with blanks and also cuts. The 27 characters of play Movie0 from
        // 100 to 200 get 101 blanks to make 128. With a length of 0 the text must match as it
        // stands.
        const QByteArray expected = (buffer > 0 ? parts[0].leftJustified(buffer, u' ', true) : parts[0]).toLocal8Bit();
        QCOMPARE(m_service->calls[i].command, expected);
        QCOMPARE(m_service->calls[i].replyLength, parts[2].toInt());
    }
}

// Each script line has the form that applyScript reads. An empty script lets the service accept
// every command.
void ModuleMultimediaTest::resultsComeFromTheServiceAnswer_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("result");

    const auto row = [](const char *name, const char *operation, const QStringList &script, const char *result) {
        QTest::addRow("%s", name) << QString::fromUtf8(operation) << script << QString::fromUtf8(result);
    };

    row("a command the service takes", "MediaStop", {}, "Success");
    // On a refusal the wrapper returns the service's own error text, which the recording service
    // builds from the code.
    row("a command the service refuses", "MediaStop", {QStringLiteral("Stop=263:")}, "service error 263");
    row("open of a missing file", "MediaOpen missing file", {QStringLiteral("open=270:")}, "service error 270");
    row("empty texts play the whole length and come back filled", "MediaPlay empty",
        {QStringLiteral("status Movie0 length=0:44100")}, "Success|0|44100");
    // When the length is refused the end becomes -1 and the play command is still sent. Its
    // refusal is the result, and both texts come back filled.
    row("an unknown length plays to -1", "MediaPlay empty",
        {QStringLiteral("status Movie0 length=263:"), QStringLiteral("play=282:")}, "service error 282|0|-1");
    row("a position", "MediaPosition", {QStringLiteral("status Movie0 position=0:22050")}, "22050");
    // Leading blanks are skipped and reading stops at the first character that can't belong to the
    // number.
    row("a position after blanks, with words after it", "MediaPosition",
        {QStringLiteral("status Movie0 position=0:  1234 frames")}, "1234");
    // 1234.5 lies midway and goes to the even 1234, while 1235.5 in the next row goes to the even
    // 1236. Rounding halves up would give 1235 in the first case.
    row("a half rounds to even, down", "MediaPosition", {QStringLiteral("status Movie0 position=0:1234.5")}, "1234");
    row("a half rounds to even, up", "MediaPosition", {QStringLiteral("status Movie0 position=0:1235.5")}, "1236");
    // An accepted query whose reply isn't a number counts as 0. Only a refusal gives -1, so
    // callers can tell the two apart.
    row("a reply that is no number", "MediaPosition", {QStringLiteral("status Movie0 position=0:stopped")}, "0");
    row("a refused status", "MediaPosition", {QStringLiteral("status Movie0 position=263:")}, "-1");
    row("length in milliseconds", "MediaLengthMs", {QStringLiteral("status Movie0 length=0:1000")}, "1000");
    // The two answers are used in turn: 88200 frames, then 2000 milliseconds, which makes 88200 *
    // 1000 / 2000 = 44100 frames a second.
    row("frame rate", "MediaFrameRate", {QStringLiteral("status Movie0 length=0:88200;0:2000")}, "44100");
    row("frame rate of an unknown length", "MediaFrameRate", {QStringLiteral("status Movie0 length=263:")}, "-1");
    // One frame of three is 33.3 percent, which comes out as 33.
    row("percent played", "MediaPercentPlayed",
        {QStringLiteral("status Movie0 length=0:3"), QStringLiteral("status Movie0 position=0:1")}, "33");
    // A length of zero gives 0 and must not lead to a division.
    row("percent played of an empty track", "MediaPercentPlayed",
        {QStringLiteral("status Movie0 length=0:0"), QStringLiteral("status Movie0 position=0:0")}, "0");
    // A refused position outranks the empty length: the same zero length that gave 0 above now
    // gives -1.
    row("percent played with no position", "MediaPercentPlayed",
        {QStringLiteral("status Movie0 length=0:0"), QStringLiteral("status Movie0 position=263:")}, "-1");
    // The end counts as reached from the length itself onwards: 99 of 100 is short, while 100 and
    // 101 are at the end. A refused position reads as -1 and so stays short of it.
    row("one short of the end is not the end", "MediaAtEnd 0",
        {QStringLiteral("status Movie0 length=0:100"), QStringLiteral("status Movie0 position=0:99")}, "0|100");
    row("the end", "MediaAtEnd 0",
        {QStringLiteral("status Movie0 length=0:100"), QStringLiteral("status Movie0 position=0:100")}, "1|100");
    row("past the end", "MediaAtEnd 100", {QStringLiteral("status Movie0 position=0:101")}, "1");
    row("no position is not the end", "MediaAtEnd 100", {QStringLiteral("status Movie0 position=263:")}, "0");
    row("the mode", "MediaMode", {QStringLiteral("status Movie0 mode=0:playing")}, "playing");
    // Unlike the other text results, a refused mode gives this fixed word and not the service's
    // error text.
    row("a refused mode", "MediaMode", {QStringLiteral("status Movie0 mode=263:")}, "ERROR");
    // The service's 1005 is 100.5 percent and rounds to the even 100. In the next row 1015 is
    // 101.5 and rounds to 102.
    row("speed in percent", "MediaSpeed", {QStringLiteral("status Movie0 speed=0:1005")}, "100");
    row("speed rounds half to even", "MediaSpeed", {QStringLiteral("status Movie0 speed=0:1015")}, "102");
    row("volume in percent", "MediaVolume Left", {QStringLiteral("status Movie0 Left Volume=0:505")}, "50");
    row("a refused volume", "MediaVolume both", {QStringLiteral("status Movie0 Volume=263:")}, "-1");
    row("speed out of range", "MediaSetSpeed 201", {}, "out of rate");
    row("speed below range", "MediaSetSpeed -1", {}, "out of rate");
    row("volume out of range", "MediaSetVolume 101", {}, "out of volume");
    row("volume below range", "MediaSetVolume -1", {}, "out of volume");
    row("the window size takes the window rectangle", "MediaPutWindow with no height", {}, "Success|320|200");
    // The reply holds left, top, width and height, so cx picks the third number and CY the fourth.
    // The selector works in either letter case.
    row("the destination width", "MediaWindowSize cx", {QStringLiteral("Where=0:10 20 320 200")}, "320");
    row("the destination height", "MediaWindowSize CY", {QStringLiteral("Where=0:10 20 320 200")}, "200");
    // The scripted rectangle plays no part: the selector is turned down and -1 comes back without
    // a query.
    row("another selector", "MediaWindowSize cz", {QStringLiteral("Where=0:10 20 320 200")}, "-1");
    row("a refused destination", "MediaWindowSize cx", {QStringLiteral("Where=263:")}, "-1");
    row("arming on a window", "MediaWatch 5 9", {}, "1");
    // With no window there is nothing to carry the timer, so the watch isn't armed.
    row("arming with no window", "MediaWatch without window", {}, "0");
}

// The script has to be in place before the operation runs, since the service answers at the moment
// a command is sent.
void ModuleMultimediaTest::resultsComeFromTheServiceAnswer()
{
    QFETCH(QString, operation);
    QFETCH(QStringList, script);
    QFETCH(QString, result);

    applyScript(*m_service, script);
    QObject host;
    host.setProperty("frameGeometry", QRect(5, 6, 320, 200));
    QCOMPARE(operations().value(operation)(*m_media, &host), result);
}

void ModuleMultimediaTest::commandsLongerThanTheirBufferAreCutAtItsLength()
{
    const QString longAlias(140, u'x');
    QString start = QStringLiteral("0");
    QString end = QStringLiteral("9");
    m_media->MediaPlay(longAlias, start, end);
    QCOMPARE(m_service->calls.last().command, QString(QStringLiteral("play ") + longAlias).left(128).toLocal8Bit());

    const QString longName = QString(246, u'a') + QStringLiteral(".mp3");
    QFile file(longName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QObject host;
    m_media->MediaOpen(&host, QStringLiteral("Movie0"), longName, QStringLiteral("mpegvideo"));
    QCOMPARE(m_service->calls.last().command, QString(QStringLiteral("open \"") + longName).left(255).toLocal8Bit());
    QCOMPARE(m_service->calls.last().command.size(), 255);
    QFile::remove(longName);
}

// The watched range ends at 100. Rows on both sides of that mark fix the comparison as at or past
// the end, and the last row has the service refuse the position.
void ModuleMultimediaTest::watchTickReplaysOnlyOnceTheEndMarkIsReached_data()
{
    QTest::addColumn<QByteArray>("position");
    QTest::addColumn<std::uint32_t>("code");
    QTest::addColumn<bool>("replays");

    QTest::addRow("two short of the end") << QByteArray("98") << 0U << false;
    QTest::addRow("one short of the end") << QByteArray("99") << 0U << false;
    QTest::addRow("at the end") << QByteArray("100") << 0U << true;
    QTest::addRow("past the end") << QByteArray("104") << 0U << true;
    QTest::addRow("no position") << QByteArray() << 263U << false;
}

// Arms a watch from 5 to 100, answers one position query and looks at what a single tick sends.
void ModuleMultimediaTest::watchTickReplaysOnlyOnceTheEndMarkIsReached()
{
    QFETCH(QByteArray, position);
    QFETCH(std::uint32_t, code);
    QFETCH(bool, replays);

    QObject host;
    QString start = QStringLiteral("5");
    QString end = QStringLiteral("100");
    // With both ends given, arming sends nothing, so the recorded texts hold only what the tick
    // sends.
    QVERIFY(m_media->MediaWatch(&host, QStringLiteral("Movie0"), start, end, true));
    m_service->script("status Movie0 position", code, position);

    // Called directly, without an event loop, so the timer itself can't add ticks and the list of
    // commands stays exact.
    m_media->MediaWatchTick();

    QStringList expected{QStringLiteral("status Movie0 position")};
    if (replays)
        expected << QStringLiteral("play Movie0 from 5 to 100");
    QCOMPARE(m_service->texts(), expected);
    // The timer must still be on the host in both cases, since a replay that succeeds doesn't end
    // the watch.
    QVERIFY(findWindowTimer(&host, MediaCommands::WatchTimerId));
}

// MediaPlay also updates the stored range when its alias is the watched one. Without that, the
// next tick would replay the old range over the new one.
void ModuleMultimediaTest::playingTheWatchedAliasOverANewRangeMovesTheWatch()
{
    QObject host;
    QString start = QStringLiteral("0");
    QString end = QStringLiteral("100");
    m_media->MediaWatch(&host, QStringLiteral("Movie0"), start, end, true);

    QString otherStart = QStringLiteral("1");
    QString otherEnd = QStringLiteral("2");
    m_media->MediaPlay(QStringLiteral("Other"), otherStart, otherEnd);
    // Aliases are compared with their letter case, so movie0 isn't the watched Movie0 and the
    // range stays 0 to 100.
    m_media->MediaPlay(QStringLiteral("movie0"), otherStart, otherEnd);
    QCOMPARE(m_media->WatchFrom(), 0);
    QCOMPARE(m_media->WatchTo(), 100);

    QString newStart = QStringLiteral("10");
    QString newEnd = QStringLiteral("50");
    m_media->MediaPlay(QStringLiteral("Movie0"), newStart, newEnd);
    QCOMPARE(m_media->WatchFrom(), 10);
    QCOMPARE(m_media->WatchTo(), 50);

    m_service->calls.clear();
    // Position 50 is the new end but only halfway to the old one, so a replay here proves that the
    // tick uses the moved range.
    m_service->script("status Movie0 position", 0, "50");
    m_media->MediaWatchTick();
    QCOMPARE(m_service->texts().last(), QStringLiteral("play Movie0 from 10 to 50"));
}

// The timer ends only when the service has really closed the watched alias. Closing another alias
// or a refused close leaves it running.
void ModuleMultimediaTest::closingTheWatchedAliasStopsTheTicks()
{
    QObject host;
    QString start = QStringLiteral("0");
    QString end = QStringLiteral("100");
    m_media->MediaWatch(&host, QStringLiteral("Movie0"), start, end, true);
    // Lets the event loop run until the timer has ticked by itself, which shows that the watch was
    // live before it is stopped.
    QTRY_VERIFY(m_service->texts().contains(QStringLiteral("status Movie0 position")));

    m_media->MediaClose(QStringLiteral("Other"));
    QVERIFY(findWindowTimer(&host, MediaCommands::WatchTimerId));
    m_service->script("Close Movie0", 263);
    m_media->MediaClose(QStringLiteral("Movie0"));
    QVERIFY(findWindowTimer(&host, MediaCommands::WatchTimerId));

    // Replaces the refusal scripted above, since the last answer of a script would otherwise
    // repeat for ever.
    m_service->script("Close Movie0", 0);
    QCOMPARE(m_media->MediaClose(QStringLiteral("Movie0")), QStringLiteral("Success"));
    QVERIFY(!findWindowTimer(&host, MediaCommands::WatchTimerId));
    // Only the timer goes; the alias stays stored and can still be read.
    QCOMPARE(m_media->WatchAlias(), QStringLiteral("Movie0"));
    m_service->calls.clear();
    // Three periods are enough time for a timer that was still running to send a position query.
    QTest::qWait(3 * MediaCommands::WatchPeriodMs);
    QVERIFY(m_service->calls.isEmpty());
}

// A call that disarms still stores its arguments, except that the alias becomes empty. It removes
// only the timer of the window it is given, so the fields and the running timer can belong to
// different windows.
void ModuleMultimediaTest::disarmingOverwritesTheWatchFields()
{
    QObject host;
    QObject otherHost;
    QString start = QStringLiteral("0");
    QString end = QStringLiteral("100");
    m_media->MediaWatch(&host, QStringLiteral("Movie0"), start, end, true);

    QString offStart = QStringLiteral("7");
    QString offEnd = QStringLiteral("9");
    // The other host has no timer, so the call returns false, and the timer on the first host
    // keeps running.
    QVERIFY(!m_media->MediaWatch(&otherHost, QStringLiteral("Other"), offStart, offEnd, false));
    QCOMPARE(m_media->WatchAlias(), QString());
    QCOMPARE(m_media->WatchFrom(), 7);
    QCOMPARE(m_media->WatchTo(), 9);
    QCOMPARE(m_media->WatchWindow(), &otherHost);
    QVERIFY(findWindowTimer(&host, MediaCommands::WatchTimerId));

    // This window does have a timer: the call removes it and returns true, even though the last
    // argument asks for the watch to be off.
    QVERIFY(m_media->MediaWatch(&host, QStringLiteral("Movie0"), offStart, offEnd, false));
    QVERIFY(!findWindowTimer(&host, MediaCommands::WatchTimerId));
}

// When the play command of a tick is refused, the tick takes the timer away, so a device that
// can't play isn't asked again each period.
void ModuleMultimediaTest::aFailedReplayEndsTheWatch()
{
    QObject host;
    QString start = QStringLiteral("0");
    QString end = QStringLiteral("100");
    m_media->MediaWatch(&host, QStringLiteral("Movie0"), start, end, true);
    m_service->script("status Movie0 position", 0, "100");
    m_service->script("play Movie0", 263);

    m_media->MediaWatchTick();

    QVERIFY(!findWindowTimer(&host, MediaCommands::WatchTimerId));
}

void ModuleMultimediaTest::destroyingTheHostWindowEndsTheWatch()
{
    // Held by pointer so that it can be destroyed in the middle of the test while the wrapper
    // lives on.
    auto host = std::make_unique<QObject>();
    QString start = QStringLiteral("0");
    QString end = QStringLiteral("100");
    m_media->MediaWatch(host.get(), QStringLiteral("Movie0"), start, end, true);
    // Two queries show that the timer repeats, so the silence after the host is gone can't be that
    // of a timer that fires once.
    QTRY_VERIFY(m_service->texts().count(QStringLiteral("status Movie0 position")) >= 2);

    host.reset();
    // The stored window must turn null by itself; a pointer left as it was would dangle.
    QCOMPARE(m_media->WatchWindow(), nullptr);
    m_service->calls.clear();
    QTest::qWait(3 * MediaCommands::WatchPeriodMs);
    QVERIFY(m_service->calls.isEmpty());
}

// The columns are the file's content, what MPEGVideo reads before the repair, and whether the
// repair changes the file.
void ModuleMultimediaTest::driverCheckRepairsTheProfile_data()
{
    QTest::addColumn<QByteArray>("profile");
    QTest::addColumn<QString>("mpegVideoBefore");
    QTest::addColumn<bool>("written");

    // These two entries are already right, so in the rows that use them MPEGVideo alone decides
    // whether the file is rewritten.
    const QByteArray others = "sequencer=mciseq.drv\navivideo=mciavi.drv\n";
    // A null array stands for no file at all. Reading a driver then gives None, the same as for a
    // missing key, whereas an empty value reads as empty.
    QTest::addRow("no profile yet") << QByteArray() << QStringLiteral("None") << true;
    QTest::addRow("a missing key reads None") << QByteArray("[MCI]\n" + others) << QStringLiteral("None") << true;
    QTest::addRow("an empty value reads empty") << QByteArray("[MCI]\nMPEGVideo=\n" + others) << QString() << true;
    // Values are compared with their letter case, so the right driver in capitals is still
    // replaced. Section and key names are not: the last row, all in small letters, counts as
    // right.
    QTest::addRow("a value in capitals") << QByteArray("[MCI]\nMPEGVideo=MCIQTZ.DRV\n" + others)
                                         << QStringLiteral("MCIQTZ.DRV") << true;
    QTest::addRow("another driver") << QByteArray("[MCI]\nMPEGVideo=mciqtz32.drv\n" + others)
                                    << QStringLiteral("mciqtz32.drv") << true;
    QTest::addRow("every entry right") << QByteArray("[MCI]\nMPEGVideo=mciqtz.drv\n" + others)
                                       << QStringLiteral("mciqtz.drv") << false;
    QTest::addRow("a key in other letters")
        << QByteArray("[mci]\nmpegvideo=mciqtz.drv\n" + others) << QStringLiteral("mciqtz.drv") << false;
}

void ModuleMultimediaTest::driverCheckRepairsTheProfile()
{
    QFETCH(QByteArray, profile);
    QFETCH(QString, mpegVideoBefore);
    QFETCH(bool, written);

    const QString path = m_profile->path();
    // Tests for null and not for empty, since only the null row means that no file is to be
    // created.
    if (!profile.isNull()) {
        // The file object ends with this block, which flushes and closes it before the profile is
        // read below.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(profile);
    }
    // Read before the repair, because EnsureMciDrivers replaces the value.
    QCOMPARE(m_media->ReadMciDriver(QStringLiteral("MPEGVideo")), mpegVideoBefore);

    m_media->EnsureMciDrivers();

    QCOMPARE(m_media->ReadMciDriver(QStringLiteral("MPEGVideo")), QStringLiteral("mciqtz.drv"));
    QCOMPARE(m_media->ReadMciDriver(QStringLiteral("sequencer")), QStringLiteral("mciseq.drv"));
    QCOMPARE(m_media->ReadMciDriver(QStringLiteral("avivideo")), QStringLiteral("mciavi.drv"));
    // Asks in small letters for the key the rows write as MPEGVideo, so the lookup must ignore
    // letter case here too.
    QVERIFY(m_profile->driverInstalled(QStringLiteral("mpegvideo")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Comparing the bytes shows whether a correct profile was left exactly as it was, not merely
    // rewritten with the same meaning.
    QCOMPARE(file.readAll() != profile, written);
    // The repair works on the profile alone and must send nothing to the media service.
    QVERIFY(m_service->calls.isEmpty());
}

// A profile that can't be written must survive the repair unchanged, and the repair must return
// normally. The value is in capitals so that there is something EnsureMciDrivers would want to
// change.
void ModuleMultimediaTest::aReadOnlyProfileIsLeftAloneAndIgnored()
{
    const QByteArray profile = "[MCI]\nMPEGVideo=MCIQTZ.DRV\n";
    const QString path = m_profile->path();
    {
        // The block closes the file before it is made read-only, so the text is on disk by then.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(profile);
    }
    // Root writes through file modes; only the immutable flag stops it.
    const bool root = ::geteuid() == 0;
    if (root) {
        // Not all file systems or containers allow the flag. Without it root could write the file
        // and the test would prove nothing, so it is skipped.
        if (!setImmutable(path, true))
            QSKIP("This file system cannot make the profile read-only for root");
    } else {
        QFile::setPermissions(path, QFile::ReadOwner);
    }

    m_media->EnsureMciDrivers();
    const QString after = m_media->ReadMciDriver(QStringLiteral("MPEGVideo"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Content and value are taken while the file is still protected and compared only later.
    const QByteArray content = file.readAll();

    // The protection is lifted before the comparisons because a failed QCOMPARE returns at once
    // and would leave behind a file that can't be deleted.
    if (root)
        setImmutable(path, false);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);

    QCOMPARE(content, profile);
    QCOMPARE(after, QStringLiteral("MCIQTZ.DRV"));
    // The value left in capitals doesn't count as an installed driver, though it can still be
    // read.
    QVERIFY(!m_profile->driverInstalled(QStringLiteral("mpegvideo")));
}

// Timers and properties need only a core application, so these tests run without a display.
QTEST_GUILESS_MAIN(ModuleMultimediaTest)
#include "tst_modulemultimedia.moc"
