// SPDX-License-Identifier: GPL-3.0-or-later
// The program's sound output, through a real sound server when the test
// script provides one, else on the clock.
#include "services.h"
#include "sound/soundserver.h"
#include "sound/voiceoutput.h"
#include "testmain.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <vector>

using namespace sothmira;

namespace {

constexpr int Rate = 22050;

std::vector<qint16> tone(int milliseconds)
{
    std::vector<qint16> samples(static_cast<std::size_t>(Rate) * milliseconds / 1000);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<qint16>(3000 * std::sin(static_cast<double>(i) * 2 * M_PI * 440 / Rate));
    return samples;
}

// Feeds `samples` as the speech player does, until all are written and
// played or the time runs out; returns the milliseconds it took.
qint64 playThrough(VoiceOutput &output, const std::vector<qint16> &samples, int timeoutMs, std::size_t written = 0)
{
    QElapsedTimer clock;
    clock.start();
    qint64 lastPlayed = 0;
    while (clock.elapsed() < timeoutMs) {
        if (written < samples.size())
            written += static_cast<std::size_t>(
                output.write(samples.data() + written, static_cast<qsizetype>(samples.size() - written)));
        const qint64 played = output.playedSamples();
        if (played < lastPlayed || played > static_cast<qint64>(written))
            return -1;
        lastPlayed = played;
        if (written == samples.size() && played >= static_cast<qint64>(written))
            return clock.elapsed();
        QTest::qWait(10);
    }
    return -2;
}

} // namespace

class TestSoundOutput : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void soundServerPlaysAtItsOwnPace();
    void withoutASoundServerTheClockKeepsTime();
};

void TestSoundOutput::soundServerPlaysAtItsOwnPace()
{
    SOTHMIRA_NEEDS_SOUND_SERVER();
    VoiceOutput output;
    QSignalSpy first(&output, &SoundOutput::firstSampleWritten);
    output.begin(Rate);
    QVERIFY(!output.onClock());
    const qint64 took = playThrough(output, tone(600), 5000);
    qInfo("600 ms of sound played through in %lld ms", took);
    QVERIFY(took >= 400);
    QCOMPARE(first.size(), 1);
    output.end();
    QCOMPARE(output.playedSamples(), 0);

    // Stopped mid-way, and at once.
    output.begin(Rate);
    const std::vector<qint16> long_ = tone(3000);
    output.write(long_.data(), static_cast<qsizetype>(long_.size()));
    QElapsedTimer stopping;
    stopping.start();
    output.end();
    QVERIFY(stopping.elapsed() < 100);
    QCOMPARE(first.size(), 2);
}

void TestSoundOutput::withoutASoundServerTheClockKeepsTime()
{
    if (SoundServer::waitUntilSettled(2000))
        QSKIP("a sound server is running");
    VoiceOutput output;
    QSignalSpy first(&output, &SoundOutput::firstSampleWritten);
    output.begin(Rate);
    QVERIFY(output.onClock());
    const std::vector<qint16> samples = tone(400);
    // A real device takes only a short buffer ahead; so does the clock.
    const qsizetype taken = output.write(samples.data(), static_cast<qsizetype>(samples.size()));
    QVERIFY(taken > 0);
    QVERIFY(taken < static_cast<qsizetype>(samples.size()));
    const qint64 took = playThrough(output, samples, 3000, static_cast<std::size_t>(taken));
    qInfo("400 ms of sound ran on the clock in %lld ms", took);
    QVERIFY(took >= 300);
    QCOMPARE(first.size(), 1);
}

SOTHMIRA_TEST_MAIN(TestSoundOutput)
#include "tst_soundoutput.moc"
