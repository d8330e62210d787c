// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/musicloop.h"
#include "playbackhelpers.h"
#include "services.h"
#include "sound/mp3header.h"
#include "testmain.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QWidget>

#include <unistd.h>

using namespace sothmira;
using namespace sothmira::testing;

// Drives the player both by command strings through stack.service and by the Media calls of
// stack.media; the two reach the same devices by alias, so a track opened through one can be
// played or queried through the other. Each test that plays or opens a track builds its own
// MediaStack, so aliases and volumes do not carry over. With MusicOutput::Silent a play runs on a
// clock; the tests with MusicOutput::Default need a sound server and begin with a check for one.
// The numbers rest on the fixture tone: 44100 frames at 44100 a second, thus one second.
Q_DECLARE_METATYPE(sothmira::MciError)

class PlaybackTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();

    void eachFailureGivesItsOwnError_data();
    void eachFailureGivesItsOwnError();
    void aDeviceTypeWithAWrongDriverEntryCannotBeOpened();
    void badFilesGiveAnErrorNotACrash_data();
    void badFilesGiveAnErrorNotACrash();
    void aQuotedPathWithBlanksOpensWithItsExactLength();
    void theWrapperOpensATrackWhosePathHasBlanks_data();
    void theWrapperOpensATrackWhosePathHasBlanks();
    void theMusicPlaysWhenTheDriverProfileCannotBeWritten_data();
    void theMusicPlaysWhenTheDriverProfileCannotBeWritten();
    void theGaplessHeaderTellsWhereTheStreamEnds_data();
    void theGaplessHeaderTellsWhereTheStreamEnds();
    void anMp3BehindAnId3TagOpensWithItsExactLength();
    void openingADeviceAgainLetsGoOfTheFileBefore();
    void playOnTheClockRunsToTheEndAndStops();
    void pauseResumeSeekAndStopKeepThePosition();
    void volumesSwitchesAndWindowAreReported();
    void closeAllClosesEveryDevice();
    void theEndWatchLoopsTheTrackOnItsClock();
    void realSoundLoopsWithinTheGap();
    void aTrackClosedWhileItsOutputOpensLeavesNothingBehind_data();
    void aTrackClosedWhileItsOutputOpensLeavesNothingBehind();

private:
    QString write(const QString &name, const QByteArray &content);
    // Shared by all tests of the run and deleted with the test object. Tests that write the same
    // name replace each other's file.
    QTemporaryDir m_dir;
};

// Qt Test runs this first and skips the other tests if it fails, so a missing fixture shows up
// once, with its path, and not as many odd failures.
void PlaybackTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(QFile::exists(toneFixture()), qPrintable(toneFixture()));
}

// Returns a null string when the file cannot be opened. WriteOnly empties an existing file, so a
// shorter content leaves no rest of a longer one. The QFile closes on return, which flushes the
// bytes before the caller opens the path.
QString PlaybackTest::write(const QString &name, const QByteArray &content)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(content);
    return path;
}

void PlaybackTest::eachFailureGivesItsOwnError_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<MciError>("error");

    // This fills %1 alone. The rows then call arg with two strings, which take the two lowest
    // markers left, %2 for the type and %3 for the alias.
    const QString open = QStringLiteral("open \"%1\" type %2 alias %3").arg(toneFixture());
    QTest::addRow("an unknown alias") << QStringLiteral("status Nothing position") << MciError::UnknownAlias;
    QTest::addRow("an unknown command") << QStringLiteral("rewind Movie0") << MciError::UnknownCommand;
    QTest::addRow("a missing file") << QStringLiteral("open \"/nonexistent/Oasis.mp3\" type mpegvideo alias x")
                                    << MciError::FileNotFound;
    QTest::addRow("a bad number") << QStringLiteral("play Movie0 from start") << MciError::BadNumber;
    // The open alias is Movie0: aliases are compared without regard to case.
    QTest::addRow("an alias in use") << open.arg(QStringLiteral("mpegvideo"), QStringLiteral("MOVIE0"))
                                     << MciError::DuplicateAlias;
    QTest::addRow("an unknown device type")
        << open.arg(QStringLiteral("cdaudio"), QStringLiteral("x")) << MciError::UnknownDeviceType;
    // Unlike cdaudio above, this type is known but has no device behind it, and that is an error
    // of its own.
    QTest::addRow("a type with no device")
        << open.arg(QStringLiteral("sequencer"), QStringLiteral("x")) << MciError::NoDeviceForType;
    // The current directory does exist, so the missing type is reported and not a missing file.
    QTest::addRow("no type for a file that is no MP3")
        << QStringLiteral("open \"%1\" alias x").arg(QDir::currentPath()) << MciError::DeviceTypeRequired;
    // The track has 44100 frames and may be played to 44100, so 44101 is the first value out of
    // range.
    QTest::addRow("play past the end") << QStringLiteral("play Movie0 from 0 to 44101") << MciError::OutOfRange;
    QTest::addRow("play to -1") << QStringLiteral("play Movie0 from 0 to -1") << MciError::OutOfRange;
    QTest::addRow("play backwards") << QStringLiteral("play Movie0 from 9 to 5") << MciError::OutOfRange;
    QTest::addRow("another speed") << QStringLiteral("set Movie0 speed 1500") << MciError::OutOfRange;
    QTest::addRow("too loud") << QStringLiteral("setaudio Movie0 volume to 1001") << MciError::OutOfRange;
}

void PlaybackTest::eachFailureGivesItsOwnError()
{
    QFETCH(QString, command);
    QFETCH(MciError, error);

    MediaStack stack(MusicOutput::Silent);
    QCOMPARE(stack.service.execute(QStringLiteral("open \"%1\" type mpegvideo alias Movie0").arg(toneFixture())),
             MciError::None);
    // The command runs twice, here for the enum and below for the numeric code and its text. That
    // works only because a refused command changes nothing: had a failed open left alias x behind,
    // the second run would report a duplicate alias.
    QCOMPARE(stack.service.execute(command), error);

    QByteArray reply;
    const std::uint32_t code = stack.service.sendString(command.toLocal8Bit(), &reply, 128);
    QCOMPARE(code, static_cast<std::uint32_t>(error));
    // The text is compared whole, so a message cut off by the limit of 128 would fail here.
    QCOMPARE(stack.service.errorString(code, 128), mciErrorText(error).toLocal8Bit());
}

// The driver entry counts when a device is opened, not just when the stack is built: the same
// stack first refuses the open, and accepts the same command once EnsureMciDrivers has put the
// entry right. The refused open must leave the alias free for that.
void PlaybackTest::aDeviceTypeWithAWrongDriverEntryCannotBeOpened()
{
    MediaStack stack(MusicOutput::Silent);
    QVERIFY(stack.profile.write(QStringLiteral("MPEGVideo"), QStringLiteral("MCIQTZ.DRV")));
    const QString open = QStringLiteral("open \"%1\" type mpegvideo alias Movie0").arg(toneFixture());
    QCOMPARE(stack.service.execute(open), MciError::DriverNotInstalled);

    stack.media.EnsureMciDrivers();
    QCOMPARE(stack.service.execute(open), MciError::None);
}

void PlaybackTest::badFilesGiveAnErrorNotACrash_data()
{
    QTest::addColumn<QByteArray>("content");

    QFile tone(toneFixture());
    QVERIFY(tone.open(QIODevice::ReadOnly));
    const QByteArray mp3 = tone.readAll();
    QByteArray noise(20000, 0);
    // A fixed seed gives the same noise in every run, so a failure can be repeated.
    QRandomGenerator random(20240601);
    for (char &byte : noise)
        byte = static_cast<char>(random.bounded(256));

    QTest::addRow("an empty file") << QByteArray();
    QTest::addRow("the first tenth of an MP3") << mp3.left(mp3.size() / 10);
    QTest::addRow("most of an MP3") << mp3.left(mp3.size() * 9 / 10);
    // The hardest of the cuts: the frames before the last are intact, and only the stream's
    // declared end tells that a byte is missing.
    QTest::addRow("an MP3 short of one byte") << mp3.left(mp3.size() - 1);
    QTest::addRow("random bytes") << noise;
    // The start is a real MP3 header, so a check of the first bytes alone would let this through.
    QTest::addRow("random bytes after an MP3 header") << (mp3.left(1000) + noise);
    QTest::addRow("a text") << QByteArray("play Movie0 from 0 to 44100\n");
}

void PlaybackTest::badFilesGiveAnErrorNotACrash()
{
    QFETCH(QByteArray, content);

    MediaStack stack(MusicOutput::Silent);
    const QString path = write(QStringLiteral("bad.mp3"), content);
    QWidget host;
    const QString result = stack.media.MediaOpen(&host, QStringLiteral("Movie0"), path, QStringLiteral("mpegvideo"));
    // Two outcomes are allowed. Either the file opens as a track of length 0, or the open fails
    // with InvalidFile and the length is -1, as no device has that alias. A cut MP3 must not pass
    // with part of its length.
    if (result == QLatin1String("Success")) {
        QCOMPARE(stack.media.MediaLength(QStringLiteral("Movie0")), 0);
    } else {
        QCOMPARE(result, mciErrorText(MciError::InvalidFile));
        QCOMPARE(stack.media.MediaLength(QStringLiteral("Movie0")), -1);
    }
}

void PlaybackTest::aQuotedPathWithBlanksOpensWithItsExactLength()
{
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("my music")));
    const QString path = m_dir.filePath(QStringLiteral("my music/the tone.mp3"));
    // QFile::copy does not overwrite, so a copy already there would make it fail.
    QFile::remove(path);
    QVERIFY(QFile::copy(toneFixture(), path));

    MediaStack stack(MusicOutput::Silent);
    QString reply;
    // Keywords, type and alias are in mixed case here, and the alias changes its case in the
    // commands below; all must reach the same device.
    QCOMPARE(stack.service.execute(QStringLiteral("OPEN \"%1\" TYPE MPEGVideo ALIAS Tone").arg(path)), MciError::None);
    QCOMPARE(stack.service.execute(QStringLiteral("status tone length"), &reply), MciError::None);
    QCOMPARE(reply, QStringLiteral("44100"));
    QCOMPARE(stack.service.execute(QStringLiteral("status TONE time format"), &reply), MciError::None);
    QCOMPARE(reply, QStringLiteral("frames"));
    // The time format sets the unit of the replies that follow: 44100 frames at 44100 a second
    // become 1000 ms. The frame rate read at the end is not affected.
    QCOMPARE(stack.service.execute(QStringLiteral("set Tone time format ms"), &reply), MciError::None);
    QCOMPARE(stack.service.execute(QStringLiteral("status Tone length"), &reply), MciError::None);
    QCOMPARE(reply, QStringLiteral("1000"));
    QCOMPARE(stack.service.execute(QStringLiteral("status Tone mode"), &reply), MciError::None);
    QCOMPARE(reply, QStringLiteral("stopped"));
    QCOMPARE(stack.media.MediaFrameRate(QStringLiteral("Tone")), 44100);
}

void PlaybackTest::theWrapperOpensATrackWhosePathHasBlanks_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addRow("a blank") << QStringLiteral("my music");
    QTest::addRow("two blanks in a row") << QStringLiteral("my  music");
    QTest::addRow("a keyword after a blank") << QStringLiteral("music of the type I like");
    QTest::addRow("every keyword of open") << QStringLiteral("type alias parent 1 style 2 shareable");
}

void PlaybackTest::theWrapperOpensATrackWhosePathHasBlanks()
{
    QFETCH(QString, folder);
    QVERIFY(QDir(m_dir.path()).mkpath(folder));
    const QString path = m_dir.filePath(folder + QStringLiteral("/Oasis tone.mp3"));
    QFile::remove(path);
    QVERIFY(QFile::copy(toneFixture(), path));

    MediaStack stack(MusicOutput::Silent);
    QWidget host;
    QCOMPARE(stack.media.MediaOpen(&host, MusicAlias, path, QStringLiteral("mpegvideo")), QStringLiteral("Success"));
    QCOMPARE(stack.media.MediaLength(MusicAlias), 44100);
    QCOMPARE(stack.service.aliases(), QStringList{MusicAlias});
}

namespace {

// The lines of the file log, while alive.
class FileLogLines {
public:
    FileLogLines()
    {
        s_lines.clear();
        s_previous = qInstallMessageHandler(&FileLogLines::handle);
    }
    ~FileLogLines() { qInstallMessageHandler(s_previous); }
    [[nodiscard]] static QStringList lines() { return s_lines; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (qstrcmp(context.category, "sothmira.files") == 0)
            s_lines << message;
        s_previous(type, context, message);
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline QStringList s_lines;
};

} // namespace

void PlaybackTest::theMusicPlaysWhenTheDriverProfileCannotBeWritten_data()
{
    QTest::addColumn<bool>("fileInTheWay");
    // Root writes through a folder's modes: only a file where the folder
    // should be stops it.
    QTest::addRow("a file where the configuration folder should be") << true;
    if (::geteuid() != 0)
        QTest::addRow("a configuration folder without write permission") << false;
}

void PlaybackTest::theMusicPlaysWhenTheDriverProfileCannotBeWritten()
{
    QFETCH(bool, fileInTheWay);
    QTemporaryDir home;
    QString folder = home.filePath(QStringLiteral("config"));
    if (fileInTheWay) {
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        folder += QStringLiteral("/sothmira");
    } else {
        QVERIFY(QDir(home.path()).mkpath(QStringLiteral("config")));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    }

    MciProfile profile(folder);
    SystemMediaDevices devices(MusicOutput::Silent);
    MciCommandService service(devices, profile);
    MediaCommands media(service, profile);
    QWidget host;
    const FileLogLines log;
    playLooping(media, &host, MusicAlias, toneFixture());
    const QStringList lines = FileLogLines::lines();
    if (!fileInTheWay)
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QVERIFY(!QFile::exists(profile.path()));
    QCOMPARE(media.MediaMode(MusicAlias), QStringLiteral("playing"));
    QTRY_VERIFY(media.MediaPosition(MusicAlias) > 0);
    // A file is told of once a run: the first row says it, the second
    // may find it said.
    if (fileInTheWay)
        QCOMPARE(lines.size(), 1);
    for (const QString &line : lines)
        QVERIFY2(line.startsWith(QStringLiteral("system.ini: cannot be written in ") + folder), qPrintable(line));
    QCOMPARE(media.MediaClose(MusicAlias), QStringLiteral("Success"));
}

namespace {

// An ID3v2.3 tag of `body` bytes of padding, its size in 7-bit bytes.
QByteArray id3Tag(int body)
{
    // The length 6 is given because the literal ends in zero bytes. For a body of 300 the loop
    // appends 0, 0, 2 and 44, since 2 * 128 + 44 = 300; the ten bytes of header are not counted,
    // so the tag takes 310.
    QByteArray tag("ID3\x03\x00\x00", 6);
    for (int shift : {21, 14, 7, 0})
        tag.append(static_cast<char>((body >> shift) & 0x7F));
    return tag + QByteArray(body, '\0');
}

// Gives an empty array when the fixture cannot be opened; the data function below checks for that
// before it indexes into the bytes.
QByteArray toneBytes()
{
    QFile tone(toneFixture());
    return tone.open(QIODevice::ReadOnly) ? tone.readAll() : QByteArray();
}

} // namespace

void PlaybackTest::theGaplessHeaderTellsWhereTheStreamEnds_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("end"); // -1: nothing declared

    const QByteArray mp3 = toneBytes();
    QVERIFY(!mp3.isEmpty());
    // indexOf gives -1 for the word that is absent, so the larger result is the place of the one
    // present. The bound of 64 makes sure that it lies in the first frame's header and is not a
    // chance match in the audio.
    const qsizetype magic = std::max(mp3.indexOf("Xing"), mp3.indexOf("Info"));
    QVERIFY(magic > 0 && magic < 64);
    QByteArray unmarked = mp3;
    unmarked.replace(magic, 4, "Abcd");
    QByteArray noCount = mp3;
    // The flags are four bytes, big-endian, behind the four of the magic, so their lowest byte is
    // at magic + 7. Clearing 0x02 withdraws the byte count although its bytes are still there.
    noCount[magic + 7] = static_cast<char>(noCount[magic + 7] & ~0x02);
    QByteArray unsynced = mp3;
    // The first byte of a frame is 0xFF, eight of the sync word's eleven bits. The gapless header
    // behind it is intact but must not be used without a valid frame.
    unsynced[0] = 'x';

    QTest::addRow("as lame writes it") << mp3 << qint64(mp3.size());
    QTest::addRow("cut in half: the header still counts the whole") << mp3.left(mp3.size() / 2) << qint64(mp3.size());
    QTest::addRow("behind an ID3v2 tag") << (id3Tag(300) + mp3) << qint64(310 + mp3.size());
    QTest::addRow("with an ID3v1 tag at its end") << (mp3 + QByteArray(128, 'T')) << qint64(mp3.size());
    QTest::addRow("no Xing or Info frame") << unmarked << qint64(-1);
    QTest::addRow("a header without the byte count") << noCount << qint64(-1);
    QTest::addRow("no frame sync") << unsynced << qint64(-1);
    QTest::addRow("cut inside the header") << mp3.left(30) << qint64(-1);
    QTest::addRow("a tag and nothing after it") << id3Tag(20) << qint64(-1);
    QTest::addRow("an empty file") << QByteArray() << qint64(-1);
}

void PlaybackTest::theGaplessHeaderTellsWhereTheStreamEnds()
{
    QFETCH(QByteArray, content);
    QFETCH(qint64, end);

    QBuffer buffer(&content);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QCOMPARE(declaredStreamEnd(buffer).value_or(-1), end);
}

// The tag takes 1010 bytes in front of the audio. They must neither make the file look damaged nor
// add to its length.
void PlaybackTest::anMp3BehindAnId3TagOpensWithItsExactLength()
{
    const QString path = write(QStringLiteral("tagged.mp3"), id3Tag(1000) + toneBytes());

    MediaStack stack(MusicOutput::Silent);
    QString reply;
    QCOMPARE(stack.service.execute(QStringLiteral("open \"%1\" type mpegvideo alias Tone").arg(path)), MciError::None);
    QCOMPARE(stack.service.execute(QStringLiteral("status Tone length"), &reply), MciError::None);
    QCOMPARE(reply, QStringLiteral("44100"));
}

namespace {

// How many of this process's open files are `path`.
int timesOpen(const QString &path)
{
    const QString wanted = QFileInfo(path).canonicalFilePath();
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    int count = 0;
    for (const QString &name : descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (QFileInfo(descriptors.filePath(name)).symLinkTarget() == wanted)
            ++count;
    }
    return count;
}

} // namespace

void PlaybackTest::openingADeviceAgainLetsGoOfTheFileBefore()
{
    // The decoder of each file left behind is the address sanitizer's to
    // find; the file is counted here.
    Mp3Device device(MusicOutput::Silent);
    for (int time = 0; time < 20; ++time)
        QCOMPARE(device.open(toneFixture()), MciError::None);
    QCOMPARE(timesOpen(toneFixture()), 1);
    QCOMPARE(device.length(), 44100);
    device.play(0, device.length());
    QTRY_VERIFY(device.position() > 0);

    // A file that does not open leaves the device with none: it plays
    // nothing, and the play before is over.
    QCOMPARE(device.open(m_dir.filePath(QStringLiteral("missing.mp3"))), MciError::InvalidFile);
    QCOMPARE(timesOpen(toneFixture()), 0);
    QCOMPARE(device.mode(), MciMode::Stopped);
    device.play(0, 100);
    QCOMPARE(device.mode(), MciMode::Stopped);
    QCOMPARE(device.position(), 0);
}

void PlaybackTest::playOnTheClockRunsToTheEndAndStops()
{
    MediaStack stack(MusicOutput::Silent);
    QWidget host;
    QCOMPARE(stack.media.MediaOpen(&host, QStringLiteral("Movie0"), toneFixture(), QStringLiteral("mpegvideo")),
             QStringLiteral("Success"));
    QString start;
    QString end;
    QCOMPARE(stack.media.MediaPlay(QStringLiteral("Movie0"), start, end), QStringLiteral("Success"));
    // MediaPlay fills in the empty end with the track's last position.
    QCOMPARE(end, QStringLiteral("44100"));
    QCOMPARE(stack.media.MediaMode(QStringLiteral("Movie0")), QStringLiteral("playing"));
    // A tenth of a second in frames: proof that the clock moves, well before the end is reached.
    QTRY_VERIFY(stack.media.MediaPosition(QStringLiteral("Movie0")) > 4410);

    QTRY_COMPARE_WITH_TIMEOUT(stack.media.MediaMode(QStringLiteral("Movie0")), QStringLiteral("stopped"), 5000);
    // A track that has run out stays at its end and does not go back to 0, and MediaAtEnd relies
    // on that state.
    QCOMPARE(stack.media.MediaPosition(QStringLiteral("Movie0")), 44100);
    std::int32_t length = 0;
    QVERIFY(stack.media.MediaAtEnd(QStringLiteral("Movie0"), length));
    QVERIFY(!stack.service.device(QStringLiteral("Movie0"))->hasSoundOutput());
}

void PlaybackTest::pauseResumeSeekAndStopKeepThePosition()
{
    MediaStack stack(MusicOutput::Silent);
    const QString alias = QStringLiteral("Movie0");
    QCOMPARE(stack.service.execute(QStringLiteral("open \"%1\" type mpegvideo alias Movie0").arg(toneFixture())),
             MciError::None);
    // Starts halfway, which leaves half a second of track to catch it playing and pause it.
    QCOMPARE(stack.media.MediaSeekPlay(alias, 22050), QStringLiteral("Success"));
    QTRY_VERIFY(stack.media.MediaPosition(alias) > 22050);

    QCOMPARE(stack.media.MediaPause(alias), QStringLiteral("Success"));
    QCOMPARE(stack.media.MediaMode(alias), QStringLiteral("paused"));
    const std::int32_t paused = stack.media.MediaPosition(alias);
    // A clock still running would add about 5292 frames in 120 ms, so an equal position shows that
    // it stands.
    QTest::qWait(120);
    QCOMPARE(stack.media.MediaPosition(alias), paused);

    QCOMPARE(stack.media.MediaResume(alias), QStringLiteral("Success"));
    QCOMPARE(stack.media.MediaMode(alias), QStringLiteral("playing"));
    QTRY_VERIFY(stack.media.MediaPosition(alias) > paused);

    QCOMPARE(stack.media.MediaStop(alias), QStringLiteral("Success"));
    // Read after the stop: stopping keeps the position and does not rewind. It takes the seek
    // below to bring it to 0.
    const std::int32_t stopped = stack.media.MediaPosition(alias);
    QCOMPARE(stack.media.MediaMode(alias), QStringLiteral("stopped"));
    QTest::qWait(120);
    QCOMPARE(stack.media.MediaPosition(alias), stopped);

    QCOMPARE(stack.service.execute(QStringLiteral("seek Movie0 to end")), MciError::None);
    QCOMPARE(stack.media.MediaPosition(alias), 44100);
    QCOMPARE(stack.service.execute(QStringLiteral("seek Movie0 to start")), MciError::None);
    QCOMPARE(stack.media.MediaPosition(alias), 0);
    QCOMPARE(stack.media.MediaPercentPlayed(alias), 0);
}

void PlaybackTest::volumesSwitchesAndWindowAreReported()
{
    MediaStack stack(MusicOutput::Silent);
    const QString alias = QStringLiteral("Movie0");
    QCOMPARE(stack.service.execute(QStringLiteral("open \"%1\" type mpegvideo alias Movie0").arg(toneFixture())),
             MciError::None);
    QCOMPARE(stack.media.MediaVolume(alias, QString()), 100);
    QCOMPARE(stack.media.MediaSetVolume(alias, QStringLiteral("Left"), 30), QStringLiteral("Success"));
    QCOMPARE(stack.media.MediaVolume(alias, QStringLiteral("left")), 30);
    QCOMPARE(stack.media.MediaVolume(alias, QStringLiteral("RIGHT")), 100);
    // Without a channel name the volume is the mean of both sides: (30 + 100) / 2 = 65. Channel
    // names are taken in any case.
    QCOMPARE(stack.media.MediaVolume(alias, QString()), 65);
    QCOMPARE(stack.media.MediaSetAudio(alias, QStringLiteral("right"), QStringLiteral("off")),
             QStringLiteral("Success"));
    QCOMPARE(stack.media.MediaSetAudio(alias, QStringLiteral("all"), QStringLiteral("on")), QStringLiteral("Success"));
    QCOMPARE(stack.media.MediaSetSpeed(alias, 100), QStringLiteral("Success"));
    QCOMPARE(stack.media.MediaSpeed(alias), 100);

    QWidget host;
    host.resize(320, 200);
    std::int32_t x = 4;
    std::int32_t y = 8;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Width and height of 0 ask for the host's own size, so the window then reports the host's
    // frame geometry.
    QCOMPARE(stack.media.MediaPutWindow(&host, alias, x, y, width, height), QStringLiteral("Success"));
    QCOMPARE(stack.media.MediaWindowSize(alias, QStringLiteral("cx")), host.frameGeometry().width());
    QCOMPARE(stack.media.MediaWindowSize(alias, QStringLiteral("cy")), host.frameGeometry().height());
}

void PlaybackTest::closeAllClosesEveryDevice()
{
    MediaStack stack(MusicOutput::Silent);
    // The two-string arg below fills both markers in one pass, so a percent sign in the path is
    // not taken for a marker.
    const QString open = QStringLiteral("open \"%1\" type mpegvideo alias %2");
    QCOMPARE(stack.service.execute(open.arg(toneFixture(), QStringLiteral("a"))), MciError::None);
    QCOMPARE(stack.service.execute(open.arg(toneFixture(), QStringLiteral("b"))), MciError::None);
    // One device plays and the other is idle, so closing is tested in both states.
    QCOMPARE(stack.service.execute(QStringLiteral("play a")), MciError::None);
    QCOMPARE(stack.media.MediaCloseAll(), QStringLiteral("Success"));
    QVERIFY(stack.service.aliases().isEmpty());
    // The alias is gone, so even a stop, harmless on an open track, gives the unknown alias error.
    QCOMPARE(stack.media.MediaStop(QStringLiteral("a")), mciErrorText(MciError::UnknownAlias));
}

void PlaybackTest::theEndWatchLoopsTheTrackOnItsClock()
{
    MediaStack stack(MusicOutput::Silent);
    QWidget host;
    const QList<double> gaps = measureLoopGapsMs(stack.service, stack.media, &host, toneFixture(), 2, 6000);
    // The count is checked before the values, as the loop below would pass on an empty list. Two
    // gaps mean that the track was started again twice.
    QCOMPARE(gaps.size(), 2);
    for (const double gap : gaps)
        QVERIFY2(gap >= 0.0 && gap <= MaxRestartGapMs, qPrintable(QString::number(gap)));
    QVERIFY(stack.service.aliases().isEmpty());
}

void PlaybackTest::realSoundLoopsWithinTheGap()
{
    SOTHMIRA_NEEDS_SOUND_SERVER();

    MediaStack stack(MusicOutput::Default);
    QWidget host;
    const QString alias = QStringLiteral("Movie0");
    QCOMPARE(stack.media.MediaOpen(&host, alias, toneFixture(), QStringLiteral("mpegvideo")),
             QStringLiteral("Success"));
    QString start;
    QString end;
    QCOMPARE(stack.media.MediaPlay(alias, start, end), QStringLiteral("Success"));
    QCOMPARE(end, QStringLiteral("44100"));
    // The stream opens on the sound thread; until it is there the play
    // holds at its first frame.
    const MciDevice *device = stack.service.device(alias);
    QCOMPARE(stack.media.MediaMode(alias), QStringLiteral("playing"));
    // The stream may have arrived already, so the position must be 0 only if the output is still
    // opening.
    if (device->isOpeningOutput())
        QCOMPARE(stack.media.MediaPosition(alias), 0);
    QTRY_VERIFY(!device->isOpeningOutput());
    // Opening also ends when no output could be had, so the end of opening alone does not prove
    // that there is sound.
    QVERIFY(device->hasSoundOutput());
    QTRY_VERIFY(stack.media.MediaPosition(alias) > 0);
    // Closed before the measurement, so that this device does not play into it.
    QCOMPARE(stack.media.MediaClose(alias), QStringLiteral("Success"));

    const QList<double> gaps = measureLoopGapsMs(stack.service, stack.media, &host, toneFixture(), 3, 8000);
    QCOMPARE(gaps.size(), 3);
    for (const double gap : gaps) {
        qInfo("restart gap on the sink: %.1f ms", gap);
        QVERIFY2(gap >= 0.0 && gap <= MaxRestartGapMs, qPrintable(QString::number(gap)));
    }
}

namespace {

// Qt's complaints about timers touched from the wrong thread, while alive.
class TimerComplaints {
public:
    // The list is emptied before the handler goes in, so it holds complaints of this instance
    // alone. Only one may live at a time: a second would save handle itself as s_previous, and
    // handle would then call itself without end.
    TimerComplaints()
    {
        s_seen.clear();
        s_previous = qInstallMessageHandler(&TimerComplaints::handle);
    }
    ~TimerComplaints() { qInstallMessageHandler(s_previous); }
    [[nodiscard]] static QStringList seen() { return s_seen; }

private:
    // Qt takes a plain function as handler, so this and the state it uses are static. Every
    // message is passed on to the earlier handler, so the usual log loses nothing.
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (message.contains(QLatin1String("Timer")) && message.contains(QLatin1String("thread")))
            s_seen << message;
        s_previous(type, context, message);
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline QStringList s_seen;
};

} // namespace

void PlaybackTest::aTrackClosedWhileItsOutputOpensLeavesNothingBehind_data()
{
    QTest::addColumn<QList<int>>("waitsMs");
    // The output may be opening, on its way to the device, or there.
    QTest::newRow("closed within 12 ms") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // A negative wait means no fixed time: the test waits until the output has finished opening.
    QTest::newRow("closed once the output is there") << QList<int>{-1, -1, -1};
}
void PlaybackTest::aTrackClosedWhileItsOutputOpensLeavesNothingBehind()
{
    SOTHMIRA_NEEDS_SOUND_SERVER();
    QFETCH(QList<int>, waitsMs);

    // An output that arrives for a device already gone is dropped, after
    // Qt has finished handing it to this thread, and never delivered.
    const TimerComplaints complaints;
    // Made after the complaints object, so messages are caught from the first output on.
    MediaStack stack(MusicOutput::Default);
    QWidget host;
    for (const int waitMs : waitsMs) {
        // The same alias in each pass: a close must free it at once, even with an output still
        // opening, or the next open would be refused as a duplicate.
        const QString alias = QStringLiteral("Movie0");
        QCOMPARE(stack.media.MediaOpen(&host, alias, toneFixture(), QStringLiteral("mpegvideo")),
                 QStringLiteral("Success"));
        QString start;
        QString end;
        QCOMPARE(stack.media.MediaPlay(alias, start, end), QStringLiteral("Success"));
        if (waitMs < 0)
            QTRY_VERIFY(!stack.service.device(alias)->isOpeningOutput());
        else
            QTest::qWait(waitMs);
        QCOMPARE(stack.media.MediaClose(alias), QStringLiteral("Success"));
    }
    // Whatever was still on its way has arrived by now, for nobody.
    QTest::qWait(300);
    QVERIFY(stack.service.aliases().isEmpty());
    QVERIFY2(TimerComplaints::seen().isEmpty(), qPrintable(TimerComplaints::seen().join(u'\n')));

    // The next track still gets its sound.
    QCOMPARE(stack.media.MediaOpen(&host, QStringLiteral("Movie0"), toneFixture(), QStringLiteral("mpegvideo")),
             QStringLiteral("Success"));
    QString start;
    QString end;
    QCOMPARE(stack.media.MediaPlay(QStringLiteral("Movie0"), start, end), QStringLiteral("Success"));
    // Asks for the sound output itself, since a position that moves could also come from the
    // device's own clock.
    QTRY_VERIFY(stack.service.device(QStringLiteral("Movie0"))->hasSoundOutput());
    QTRY_VERIFY(stack.media.MediaPosition(QStringLiteral("Movie0")) > 0);
}

SOTHMIRA_TEST_MAIN(PlaybackTest)
#include "tst_playback.moc"
