// SPDX-License-Identifier: GPL-3.0-or-later
// The music while the window's thread is busy in an event handler, longer
// than the sound server holds music for: what the server plays, recorded at
// its null sink's monitor, has no gap inside the track.
#include "playbackhelpers.h"
#include "services.h"
#include "sinkrecording.h"
#include "testmain.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>

using namespace sothmira;
using namespace sothmira::testing;

namespace {

constexpr int Blocks = 3;
constexpr int BetweenBlocksMs = 700;

// An event handler that does not come back for `ms`, and a while of an
// idle window after it.
void blockTheEventLoop(int ms)
{
    QTimer::singleShot(0, [ms] { QThread::msleep(static_cast<unsigned long>(ms)); });
    QTest::qWait(ms + BetweenBlocksMs);
}

} // namespace

class BusyWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void musicHasNoGapWhileTheWindowIsBusy_data();
    void musicHasNoGapWhileTheWindowIsBusy();
};

void BusyWindowTest::musicHasNoGapWhileTheWindowIsBusy_data()
{
    QTest::addColumn<int>("blockMs");
    QTest::addRow("300 ms at a time") << 300;
    QTest::addRow("a second at a time, more than the server holds") << 1000;
}

void BusyWindowTest::musicHasNoGapWhileTheWindowIsBusy()
{
    SOTHMIRA_NEEDS_SOUND_SERVER();
    QFETCH(int, blockMs);
    QTemporaryDir dir;
    const QString recording = dir.filePath(QStringLiteral("monitor.raw"));
    QProcess recorder;
    QVERIFY2(startSinkRecording(recorder, recording), "parec from pulseaudio-utils records the null sink");

    MediaStack stack(MusicOutput::Default);
    QWidget host;
    const QString alias = QStringLiteral("Movie0");
    QCOMPARE(stack.media.MediaOpen(&host, alias, QStringLiteral(SOTHMIRA_LONG_FIXTURE), QStringLiteral("mpegvideo")),
             QStringLiteral("Success"));
    QString start;
    QString end;
    QCOMPARE(stack.media.MediaPlay(alias, start, end), QStringLiteral("Success"));
    QTRY_VERIFY(stack.media.MediaPosition(alias) > 0);
    QVERIFY(stack.service.device(alias)->hasSoundOutput());

    QElapsedTimer playing;
    playing.start();
    QTest::qWait(BetweenBlocksMs);
    for (int block = 0; block < Blocks; ++block)
        blockTheEventLoop(blockMs);
    const qint64 playedMs = playing.elapsed();
    stack.media.MediaStop(alias);
    recorder.terminate();
    QVERIFY(recorder.waitForFinished(5000));

    QFile file(recording);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const Silences found = silencesInside(file.readAll());
    qInfo("%.1f s of music recorded; %d silences over %d ms inside it, the longest %.1f ms",
          static_cast<double>(found.soundFrames) / SinkRate, found.count, LongestSilenceMs,
          static_cast<double>(found.longestFrames) * 1000 / SinkRate);
    QVERIFY(found.soundFrames > static_cast<qint64>(SinkRate) * (playedMs - 500) / 1000);
    QCOMPARE(found.count, 0);
}

SOTHMIRA_TEST_MAIN(BusyWindowTest)
#include "tst_busywindow.moc"
