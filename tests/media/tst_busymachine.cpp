// SPDX-License-Identifier: GPL-3.0-or-later
// The music on a machine that is busy with other work: what the sound server
// plays, recorded at its null sink's monitor, has no gap inside the track.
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

#include <csignal>
#include <memory>
#include <vector>

#include <sys/prctl.h>

using namespace sothmira;
using namespace sothmira::testing;

namespace {

constexpr int RecordSeconds = 60;

// A process that keeps one core busy until it is killed, or this test
// process ends, however it ends.
std::unique_ptr<QProcess> busyProcess()
{
    auto process = std::make_unique<QProcess>();
    process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process->start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
    return process;
}

} // namespace

class BusyMachineTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void musicHasNoGapWhileBothCoresAreBusy();
};

void BusyMachineTest::musicHasNoGapWhileBothCoresAreBusy()
{
    SOTHMIRA_NEEDS_SOUND_SERVER();
    QTemporaryDir dir;
    const QString recording = dir.filePath(QStringLiteral("monitor.raw"));
    QProcess recorder;
    QVERIFY2(startSinkRecording(recorder, recording), "parec from pulseaudio-utils records the null sink");

    std::vector<std::unique_ptr<QProcess>> load;
    for (int core = 0; core < 2; ++core)
        load.push_back(busyProcess());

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

    // Besides the load, the window itself is busy now and then, as when
    // the main window opens.
    QElapsedTimer playing;
    playing.start();
    while (playing.elapsed() < RecordSeconds * 1000) {
        QTest::qWait(4000);
        QThread::msleep(120);
    }
    stack.media.MediaStop(alias);
    recorder.terminate();
    QVERIFY(recorder.waitForFinished(5000));
    load.clear();

    QFile file(recording);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const Silences found = silencesInside(file.readAll());
    qInfo("%.1f s of music recorded; %d silences over %d ms inside it, the longest %.1f ms",
          static_cast<double>(found.soundFrames) / SinkRate, found.count, LongestSilenceMs,
          static_cast<double>(found.longestFrames) * 1000 / SinkRate);
    QVERIFY(found.soundFrames > static_cast<qint64>(SinkRate) * (RecordSeconds - 5));
    QCOMPARE(found.count, 0);
}

SOTHMIRA_TEST_MAIN(BusyMachineTest)
#include "tst_busymachine.moc"
