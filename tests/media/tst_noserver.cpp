// SPDX-License-Identifier: GPL-3.0-or-later
#include "playbackhelpers.h"

#include <QApplication>
#include <QWidget>

using namespace sothmira;
using namespace sothmira::testing;

// Plays a one-second track with the sound server's address pointing at a socket that does not
// exist, and checks that the device falls back to its own clock, stops at the end and can be
// started again by the watch. The address goes into the environment in main, before the
// application and the media stack are made.
class NoServerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theTrackPlaysSilentlyOnItsOwnClock();
};

void NoServerTest::theTrackPlaysSilentlyOnItsOwnClock()
{
    MediaStack stack(MusicOutput::Default);
    QWidget host;
    const QString alias = QStringLiteral("Movie0");
    QCOMPARE(stack.media.MediaOpen(&host, alias, toneFixture(), QStringLiteral("mpegvideo")),
             QStringLiteral("Success"));
    QString start;
    QString end;
    QCOMPARE(stack.media.MediaPlay(alias, start, end), QStringLiteral("Success"));
    const MciDevice &device = *stack.service.device(alias);
    QVERIFY(!device.hasSoundOutput());
    // The sound thread finds no server, and the device takes its own clock.
    QTRY_VERIFY(!device.isOpeningOutput());
    QVERIFY(!device.hasSoundOutput());

    QElapsedTimer clock;
    clock.start();
    QTest::qWait(300);
    const std::int64_t position = stack.media.MediaPosition(alias);
    const std::int64_t expected = clock.elapsed() * 44100 / 1000;
    // Position is in frames, 44100 a second. After exactly 300 ms, 13230 are expected and 6616 to
    // 17640 pass: half for a late start, a tenth of a second more for an early one.
    QVERIFY2(position > expected / 2 && position <= expected + 4410,
             qPrintable(QStringLiteral("%1 against %2").arg(position).arg(expected)));

    QTRY_COMPARE_WITH_TIMEOUT(stack.media.MediaMode(alias), QStringLiteral("stopped"), 5000);
    QCOMPARE(stack.media.MediaPosition(alias), 44100);

    QString watchStart;
    QString watchEnd;
    // The track stands stopped at its end, so the watch has to start it again.
    QVERIFY(stack.media.MediaWatch(&host, alias, watchStart, watchEnd, true));
    QTRY_COMPARE_WITH_TIMEOUT(stack.media.MediaMode(alias), QStringLiteral("playing"), 1000);
    QVERIFY(!device.hasSoundOutput());
}

int main(int argc, char *argv[])
{
    // A server address where nothing listens, before the sound system
    // first looks for one.
    qputenv("PULSE_SERVER", "unix:/nonexistent/sothmira-no-sound-server");
    QApplication app(argc, argv);
    NoServerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_noserver.moc"
