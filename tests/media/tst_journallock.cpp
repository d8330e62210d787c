// SPDX-License-Identifier: GPL-3.0-or-later
// The music while another program holds the journal's write lock and the
// person lays readings: what the sound server plays, recorded at its null
// sink's monitor, has no gap, and every reading laid is kept.
#include "fakes.h"
#include "mainwindownames.h"
#include "playbackhelpers.h"
#include "services.h"
#include "sinkrecording.h"
#include "testmain.h"

#include "journal/journal.h"
#include "ui/mainwindow.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace sothmira;
using namespace sothmira::testing;

namespace {

constexpr int LockMs = 3000;

} // namespace

class JournalLockTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theMusicPlaysOnAndEveryReadingIsKeptWhileTheJournalIsLocked();
};

void JournalLockTest::theMusicPlaysOnAndEveryReadingIsKeptWhileTheJournalIsLocked()
{
    SOTHMIRA_NEEDS_SOUND_SERVER();
    QTemporaryDir dir;
    const QString recording = dir.filePath(QStringLiteral("monitor.raw"));
    const QString journalFile = dir.filePath(QStringLiteral("journal.sqlite"));
    QProcess recorder;
    QVERIFY2(startSinkRecording(recorder, recording), "parec from pulseaudio-utils records the null sink");

    MediaStack stack(MusicOutput::Default);
    MixingRandomSource random(5);
    FixedClock clock;
    RecordingAgentCharacter agent;
    Journal journal(journalFile);
    MainWindowServices services{random, clock, agent};
    services.media = &stack.media;
    services.journal = &journal;
    MainWindow form(services);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // The music on the window's thread, as the program plays it.
    const QString alias = QStringLiteral("Movie0");
    QCOMPARE(stack.media.MediaOpen(&form, alias, QStringLiteral(SOTHMIRA_LONG_FIXTURE), QStringLiteral("mpegvideo")),
             QStringLiteral("Success"));
    QString start;
    QString end;
    QCOMPARE(stack.media.MediaPlay(alias, start, end), QStringLiteral("Success"));
    QTRY_VERIFY(stack.media.MediaPosition(alias) > 0);

    int laid = 0;
    const auto layAndEnd = [&] {
        QTest::mouseClick(shuffleButton(form), Qt::LeftButton);
        ++laid;
        QTest::mouseClick(positionButton(form, 1), Qt::LeftButton);
        QTest::mouseClick(returnButton(form), Qt::LeftButton);
        QTest::mouseClick(endReadingButton(form), Qt::LeftButton);
    };
    layAndEnd();
    QTRY_VERIFY(!form.isKeepingReadings());
    QCOMPARE(journal.count(), 1);

    QProcess holder;
    holder.start(QStringLiteral(JOURNAL_LOCK), {journalFile, QString::number(LockMs)});
    QVERIFY(holder.waitForReadyRead(10000));
    QElapsedTimer locked;
    locked.start();
    while (locked.elapsed() < LockMs + 500) {
        layAndEnd();
        QTest::qWait(250);
    }
    QTRY_COMPARE_WITH_TIMEOUT(holder.state(), QProcess::NotRunning, 15000);
    QCOMPARE(holder.exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!form.isKeepingReadings(), 15000);
    QTest::qWait(500);
    stack.media.MediaStop(alias);
    stack.media.MediaClose(alias);
    recorder.terminate();
    QVERIFY(recorder.waitForFinished(5000));

    QCOMPARE(journal.count(), laid);
    QFile file(recording);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const Silences found = silencesInside(file.readAll());
    qInfo("%d readings laid, %.1f s of music recorded; %d silences over %d ms inside it, the longest %.1f ms", laid,
          static_cast<double>(found.soundFrames) / SinkRate, found.count, LongestSilenceMs,
          static_cast<double>(found.longestFrames) * 1000 / SinkRate);
    QVERIFY(found.soundFrames > static_cast<qint64>(SinkRate) * LockMs / 1000);
    QCOMPARE(found.count, 0);
}

SOTHMIRA_TEST_MAIN(JournalLockTest)
#include "tst_journallock.moc"
