// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/soundloader.h"
#include "testmain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

using namespace sothmira;

namespace {

// Collects what the voice says.
class CountingSink final : public SynthesisSink {
public:
    // Adds up the counts and looks at neither the samples nor the marks, so a test learns how much
    // was delivered, not what it sounds like.
    bool deliver(const qint16 * /*samples*/, qsizetype count, const std::vector<SpeechMark> & /*marks*/) override
    {
        samples += count;
        return true;
    }
    qsizetype samples = 0;
};

} // namespace

class SoundLoaderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theBuiltModuleMakesDevicesVoiceAndOutput();
    void aModuleThatWillNotLoadLeavesTheProgramSilent_data();
    void aModuleThatWillNotLoadLeavesTheProgramSilent();
    void withoutTheModuleTheVoiceOutputKeepsTimeOnTheClock();
    void theProgramFindsItsModuleBesideItOrInstalled();

private:
    // Shared by the tests and removed with the test object. Two tests rely on nothing ever
    // creating missing.so in it.
    QTemporaryDir m_dir;
};

void SoundLoaderTest::theBuiltModuleMakesDevicesVoiceAndOutput()
{
    SoundModuleLoader loader(QStringLiteral(SOTHMIRA_TEST_SOUND_MODULE));
    QVERIFY2(loader.module(), qPrintable(loader.error()));

    LazyMediaDevices devices(loader);
    QVERIFY(devices.create(QStringLiteral("MPEGVideo")));
    // A null device does not by itself mean that the module is absent: a loaded one also returns
    // null for this name.
    QVERIFY(!devices.create(QStringLiteral("cdaudio")));

    LazyVoice voice(loader, QString());
    QVERIFY(voice.open());
    QVERIFY(voice.sampleRate() > 0);
    SpeechPart part;
    part.markup = QStringLiteral("<speak>Hello</speak>");
    // Five is the length of Hello, the text without its tags.
    part.shownEnd = 5;
    CountingSink sink;
    voice.synthesize(part, sink);
    // More than a tenth of a second must arrive: at 22050 samples a second, that is more than
    // 2205.
    QVERIFY(sink.samples > voice.sampleRate() / 10);
}

void SoundLoaderTest::aModuleThatWillNotLoadLeavesTheProgramSilent_data()
{
    QTest::addColumn<QString>("path");
    QVERIFY(m_dir.isValid());
    const QString text = m_dir.filePath(QStringLiteral("text.so"));
    QFile file(text);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // This file exists but cannot be loaded, unlike the path in the first row. It is closed before
    // use so that the text is really on disk.
    file.write("not a shared object\n");
    file.close();

    QTest::addRow("no file") << m_dir.filePath(QStringLiteral("missing.so"));
    QTest::addRow("a text file") << text;
    QTest::addRow("a module without the entry") << QStringLiteral(SOTHMIRA_TEST_OTHER_MODULE);
}

void SoundLoaderTest::aModuleThatWillNotLoadLeavesTheProgramSilent()
{
    QFETCH(QString, path);

    SoundModuleLoader loader(path);
    // The expectation must stand before module() is called, since the warning comes while loading.
    // The test also fails if no such warning arrives, or if nothing follows the colon.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^no music or voice: .+")));
    QVERIFY(!loader.module());
    QVERIFY(!loader.error().isEmpty());

    LazyMediaDevices devices(loader);
    QVERIFY(!devices.create(QStringLiteral("mpegvideo")));
    LazyVoice voice(loader, QString());
    QVERIFY(!voice.open());
    CountingSink sink;
    // Synthesizing after a failed open is allowed and must deliver nothing.
    voice.synthesize(SpeechPart(), sink);
    QCOMPARE(sink.samples, 0);
}

void SoundLoaderTest::withoutTheModuleTheVoiceOutputKeepsTimeOnTheClock()
{
    SoundModuleLoader loader(m_dir.filePath(QStringLiteral("missing.so")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^no music or voice")));
    LazySoundOutput output(loader);
    int firsts = 0;
    // The count is checked straight after write, with no event loop run between, so the signal has
    // to arrive during begin or write.
    connect(&output, &SoundOutput::firstSampleWritten, this, [&firsts] { ++firsts; });

    constexpr int Rate = 22050;
    const std::vector<qint16> second(Rate, 0);
    QElapsedTimer clock;
    clock.start();
    output.begin(Rate);
    // A fifth of a second ahead of the ear, no more.
    const qsizetype taken = output.write(second.data(), Rate);
    // At 22050 this means from 4410 up to 11024 samples: a whole second is offered, but only part
    // of it is accepted.
    QVERIFY(taken >= Rate / 5 && taken < Rate / 2);
    QCOMPARE(firsts, 1);
    QVERIFY(output.playedSamples() <= taken);

    // Waits longer than the fifth of a second accepted at least, so the clock may pass the end of
    // the written sound. The played count must still stop at what was taken, and there must be
    // room to write again.
    QTest::qWait(300);
    const qint64 played = output.playedSamples();
    QVERIFY(played > 0 && played <= taken);
    QVERIFY(output.write(second.data(), Rate) > 0);

    output.end();
    QCOMPARE(output.playedSamples(), 0);
    // A generous limit that catches a write or an end that blocks, without failing on a slow
    // machine.
    QVERIFY(clock.elapsed() < 5000);
}

void SoundLoaderTest::theProgramFindsItsModuleBesideItOrInstalled()
{
    const QDir dir(m_dir.path());
    QVERIFY(dir.mkpath(QStringLiteral("prefix/bin")));
    const QString bin = dir.filePath(QStringLiteral("prefix/bin"));
    // Nothing lies beside the program yet, so this call gives the installed path. The order
    // matters, because the same call is repeated below once the file exists.
    const QString installed = SoundModuleLoader::installedPath(bin);
    QVERIFY2(installed.startsWith(dir.filePath(QStringLiteral("prefix/"))), qPrintable(installed));
    QVERIFY(installed.endsWith(QStringLiteral("/sothmira/sothmira-sound.so")));
    QVERIFY(!installed.contains(QStringLiteral("..")));

    // An empty file is enough, as the lookup goes by presence and does not try to load it.
    QFile beside(QDir(bin).filePath(QStringLiteral("sothmira-sound.so")));
    QVERIFY(beside.open(QIODevice::WriteOnly));
    beside.close();
    QCOMPARE(SoundModuleLoader::installedPath(bin), beside.fileName());
}

SOTHMIRA_TEST_GUILESS_MAIN(SoundLoaderTest)
#include "tst_soundloader.moc"
