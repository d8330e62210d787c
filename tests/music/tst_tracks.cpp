// SPDX-License-Identifier: GPL-3.0-or-later
#include "score.h"

#include <QFile>
#include <QtTest>

#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace {

struct Decoded {
    QString error;
    qint64 reportedFrames = -1; // what mpg123_length says before decoding
    std::vector<float> samples; // interleaved left, right

    [[nodiscard]] qint64 frames() const { return static_cast<qint64>(samples.size() / 2); }
};

// Decodes the way the program's player does: libmpg123 with gapless decoding,
// which trims the encoder's delay and padding by the LAME header.
Decoded decode(const QString &path)
{
    Decoded d;
    int err = MPG123_OK;
    const std::unique_ptr<mpg123_handle, decltype(&mpg123_delete)> handle(mpg123_new(nullptr, &err), &mpg123_delete);
    mpg123_handle *mh = handle.get();
    if (!mh) {
        d.error = QStringLiteral("mpg123_new: %1").arg(QString::fromUtf8(mpg123_plain_strerror(err)));
        return d;
    }
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_GAPLESS, 0.0);
    mpg123_format_none(mh);
    mpg123_format(mh, music::kSampleRate, MPG123_STEREO, MPG123_ENC_FLOAT_32);
    if (mpg123_open(mh, QFile::encodeName(path).constData()) != MPG123_OK) {
        d.error = QStringLiteral("cannot open %1: %2").arg(path, QString::fromUtf8(mpg123_strerror(mh)));
        return d;
    }
    d.reportedFrames = mpg123_length(mh);
    std::vector<unsigned char> buffer(1 << 16);
    for (;;) {
        std::size_t done = 0;
        const int result = mpg123_read(mh, buffer.data(), buffer.size(), &done);
        const auto *floats = reinterpret_cast<const float *>(buffer.data());
        d.samples.insert(d.samples.end(), floats, floats + done / sizeof(float));
        if (result == MPG123_DONE)
            break;
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT) {
            d.error = QStringLiteral("decoding %1: %2").arg(path, QString::fromUtf8(mpg123_strerror(mh)));
            break;
        }
    }
    mpg123_close(mh);
    return d;
}

// An empty score (no frames) when the file is missing or does not parse.
music::Score readScore(const QString &track)
{
    QFile file(QStringLiteral(SOTHMIRA_MUSIC_SCORE_DIR "/") + track + QStringLiteral(".score"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    try {
        return music::parseScore(file.readAll().toStdString());
    } catch (const music::ScoreError &error) {
        qWarning("%s: %s", qPrintable(file.fileName()), error.what());
        return {};
    }
}

double dbfs(double value)
{
    return 20.0 * std::log10(std::max(value, 1e-12));
}

// RMS in dBFS of the interleaved frames [first, first + count).
double rmsDb(const std::vector<float> &samples, std::size_t first, std::size_t count)
{
    double sum = 0;
    for (std::size_t i = 2 * first; i < 2 * (first + count); ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    return 10.0 * std::log10(std::max(sum / (2.0 * static_cast<double>(count)), 1e-24));
}

} // namespace

class TestTracks : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void decodesToTheExactLengthOfItsScore_data() { addTracks(); }
    void decodesToTheExactLengthOfItsScore();
    void playsAtItsLevelAndNeverClips_data() { addTracks(); }
    void playsAtItsLevelAndNeverClips();
    void endFlowsIntoItsStartWithoutAClick_data() { addTracks(); }
    void endFlowsIntoItsStartWithoutAClick();

private:
    static void addTracks();
    const Decoded &track(const QString &name);

    QString m_dataDir;
    std::map<QString, Decoded> m_decoded;
};

void TestTracks::initTestCase()
{
    m_dataDir = qEnvironmentVariable("SOTHMIRA_DATA_DIR");
    QVERIFY2(!m_dataDir.isEmpty(), "SOTHMIRA_DATA_DIR is not set");
    QCOMPARE(mpg123_init(), int(MPG123_OK));
}

void TestTracks::addTracks()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"Oasis", "Rameses", "Sands_of_Time", "ShootingStar"})
        QTest::addRow("%s", name) << QString::fromLatin1(name);
}

const Decoded &TestTracks::track(const QString &name)
{
    auto it = m_decoded.find(name);
    if (it == m_decoded.end())
        it = m_decoded.emplace(name, decode(m_dataDir + QLatin1Char('/') + name + QStringLiteral(".mp3"))).first;
    return it->second;
}

void TestTracks::decodesToTheExactLengthOfItsScore()
{
    QFETCH(QString, name);
    const music::Score score = readScore(name);
    QVERIFY2(score.frames() > 0, "the score cannot be read");
    const Decoded &d = track(name);
    QVERIFY2(d.error.isEmpty(), qPrintable(d.error));

    // Two to four minutes, and not a sample more or less than the score says:
    // a loop that is a few samples long or short stutters at every turn.
    QVERIFY(score.frames() >= 120 * music::kSampleRate && score.frames() <= 240 * music::kSampleRate);
    QCOMPARE(d.reportedFrames, score.frames());
    QCOMPARE(d.frames(), score.frames());
}

void TestTracks::playsAtItsLevelAndNeverClips()
{
    QFETCH(QString, name);
    const Decoded &d = track(name);
    QVERIFY2(d.error.isEmpty() && d.frames() > 0, qPrintable(d.error));

    float peak = 0;
    for (const float s : d.samples)
        peak = std::max(peak, std::abs(s));
    const double rms = rmsDb(d.samples, 0, static_cast<std::size_t>(d.frames()));
    const double level = readScore(name).levelDb;
    QVERIFY2(dbfs(peak) < -1.0, qPrintable(QStringLiteral("peak %1 dBFS").arg(dbfs(peak))));
    QVERIFY2(std::abs(rms - level) < 1.0,
             qPrintable(QStringLiteral("RMS %1 dBFS, meant to be %2").arg(rms).arg(level)));

    // Not silent anywhere for long: no ten seconds drop far below the rest.
    const auto window = static_cast<std::size_t>(10 * music::kSampleRate);
    for (std::size_t first = 0; first + window <= static_cast<std::size_t>(d.frames()); first += window) {
        const double part = rmsDb(d.samples, first, window);
        QVERIFY2(part > level - 15.0,
                 qPrintable(QStringLiteral("%1 dBFS from %2 s").arg(part).arg(first / music::kSampleRate)));
    }
}

void TestTracks::endFlowsIntoItsStartWithoutAClick()
{
    QFETCH(QString, name);
    const Decoded &d = track(name);
    QVERIFY2(d.error.isEmpty() && d.frames() > 0, qPrintable(d.error));
    const auto frames = static_cast<std::size_t>(d.frames());
    const std::size_t span = music::kSampleRate / 50; // 20 ms
    const auto at = [&](std::size_t frame, int channel) {
        return d.samples[2 * (frame % frames) + static_cast<std::size_t>(channel)];
    };

    // The step from the last sample to the first is no larger than the steps
    // the music itself takes just before and after the join...
    for (int channel = 0; channel < 2; ++channel) {
        float largest = 0;
        for (std::size_t i = frames - span; i < frames + span; ++i)
            if (i != frames - 1)
                largest = std::max(largest, std::abs(at(i + 1, channel) - at(i, channel)));
        const float join = std::abs(at(0, channel) - at(frames - 1, channel));
        QVERIFY2(join <= largest, qPrintable(QStringLiteral("channel %1: the join steps by %2, the music by up to %3")
                                                 .arg(channel)
                                                 .arg(join)
                                                 .arg(largest)));
    }
    // ...and the sound goes on at the same level across it.
    const double before = rmsDb(d.samples, frames - span, span);
    const double after = rmsDb(d.samples, 0, span);
    QVERIFY2(std::abs(before - after) < 3.0,
             qPrintable(QStringLiteral("%1 dBFS before the join, %2 after").arg(before).arg(after)));
}

QTEST_GUILESS_MAIN(TestTracks)
#include "tst_tracks.moc"
