// SPDX-License-Identifier: GPL-3.0-or-later
// Isis in each of the program's languages, with the real voice: the voice is
// that language's, her answers' whisper and stress hold in it, and the words
// the voice reports land on the words of the balloon's text, accents and all.
#include "core/language.h"
#include "core/speechplayer.h"
#include "fakespeech.h"
#include "services.h"
#include "sound/espeaksynthesizer.h"
#include "sound/voiceoutput.h"
#include "testmain.h"
#include "ui/isischaracter.h"
#include "ui/wordballoon.h"
#include "voicing.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(sothmira::Language)

using namespace sothmira;
using namespace sothmira::testing;

namespace {

struct Collected final : SynthesisSink {
    std::vector<qint16> samples;
    std::vector<SpeechMark> marks;
    bool deliver(const qint16 *data, qsizetype count, const std::vector<SpeechMark> &newMarks) override
    {
        samples.insert(samples.end(), data, data + count);
        marks.insert(marks.end(), newMarks.begin(), newMarks.end());
        return true;
    }
};

// The words of `shown` the voice said it was saying, in order.
QStringList reportedWords(const Collected &spoken, const QString &shown)
{
    QStringList words;
    for (const SpeechMark &mark : spoken.marks) {
        if (mark.kind == SpeechMark::Kind::Word)
            words << shown.mid(mark.textStart, mark.textLength);
    }
    return words;
}

bool showSmallCharacter(IsisCharacter &agent, const QTemporaryDir &dir)
{
    const QString file = dir.filePath(QStringLiteral("Isis.acs"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(writeCharacterFile(smallCharacter())) <= 0)
        return false;
    out.close();
    if (!agent.load(QStringLiteral("Isis"), file))
        return false;
    agent.show();
    return true;
}

// What sox says of a recording of the sound server's sink (16-bit stereo at
// 44100 Hz), with the silence before and after the speech trimmed away.
struct SoxFigures {
    double seconds = 0;
    double rms = 0;
    double maximum = 0;
    QString report;
};

SoxFigures measureWithSox(const QString &rawFile)
{
    QProcess sox;
    sox.start(QStringLiteral("sox"), {QStringLiteral("-t"),
                                      QStringLiteral("raw"),
                                      QStringLiteral("-r"),
                                      QStringLiteral("44100"),
                                      QStringLiteral("-e"),
                                      QStringLiteral("signed-integer"),
                                      QStringLiteral("-b"),
                                      QStringLiteral("16"),
                                      QStringLiteral("-c"),
                                      QStringLiteral("2"),
                                      rawFile,
                                      QStringLiteral("-n"),
                                      QStringLiteral("silence"),
                                      QStringLiteral("1"),
                                      QStringLiteral("0.01"),
                                      QStringLiteral("0.5%"),
                                      QStringLiteral("reverse"),
                                      QStringLiteral("silence"),
                                      QStringLiteral("1"),
                                      QStringLiteral("0.01"),
                                      QStringLiteral("0.5%"),
                                      QStringLiteral("reverse"),
                                      QStringLiteral("stat")});
    SoxFigures figures;
    if (!sox.waitForFinished(30000) || sox.exitCode() != 0)
        return figures;
    figures.report = QString::fromUtf8(sox.readAllStandardError());
    const auto figure = [&](const QString &name) {
        const QRegularExpression line(QRegularExpression::escape(name) + QStringLiteral(R"(:\s*([-0-9.e]+))"));
        const QRegularExpressionMatch match = line.match(figures.report);
        return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
    };
    figures.seconds = figure(QStringLiteral("Length (seconds)"));
    figures.rms = figure(QStringLiteral("RMS     amplitude"));
    figures.maximum = figure(QStringLiteral("Maximum amplitude"));
    return figures;
}

} // namespace

class TestVoiceLanguages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void eachLanguageIsSpokenInItsVoiceOnItsWords_data();
    void eachLanguageIsSpokenInItsVoiceOnItsWords();
    void isisIsHeardInTheLanguageThroughTheSoundServer_data();
    void isisIsHeardInTheLanguageThroughTheSoundServer();

private:
    EspeakSynthesizer *m_voice = nullptr;
    QString m_sink;
    QString m_sinkModule;
};

void TestVoiceLanguages::initTestCase()
{
    static EspeakSynthesizer voice;
    QVERIFY2(voice.open(), "espeak-ng and its voices are installed");
    m_voice = &voice;
    // A sink of this test's own on the sound server, so that what other tests
    // play meanwhile is not recorded with Isis. The process's streams go to
    // it from their first sample on (PULSE_SINK is read when the connection
    // is made, after this).
    if (qEnvironmentVariable("SOTHMIRA_TEST_PULSE") == QLatin1String("1")) {
        m_sink = QStringLiteral("sothmira_voice_languages_%1").arg(QCoreApplication::applicationPid());
        QProcess pactl;
        pactl.start(QStringLiteral("pactl"), {QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                                              QStringLiteral("sink_name=") + m_sink});
        QVERIFY(pactl.waitForFinished(10000));
        QCOMPARE(pactl.exitCode(), 0);
        m_sinkModule = QString::fromUtf8(pactl.readAllStandardOutput()).trimmed();
        qputenv("PULSE_SINK", m_sink.toUtf8());
    }
}

void TestVoiceLanguages::cleanupTestCase()
{
    if (!m_sinkModule.isEmpty())
        QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("unload-module"), m_sinkModule});
}

void TestVoiceLanguages::cleanup()
{
    setTextLanguage(Language::English);
}

void TestVoiceLanguages::eachLanguageIsSpokenInItsVoiceOnItsWords_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");

    const auto answer = [](Language language) {
        return translatedPhrase(QStringLiteral(R"(\Chr="Whisper"\Well... Yes... \emp\This time.)"), language);
    };
    QTest::newRow("English") << Language::English << QStringLiteral("The outlook for the café is good.")
                             << QStringList{QStringLiteral("outlook"), QStringLiteral("café"), QStringLiteral("good")};
    // A letter beyond the first plane takes two places in the balloon's text
    // and one in the voice's count: the words after it must not slip.
    QTest::newRow("English, after an emoji")
        << Language::English << QStringLiteral("Will I 😀 find 𝔸 love?")
        << QStringList{QStringLiteral("Will"), QStringLiteral("find"), QStringLiteral("love")};
    QTest::newRow("English answer") << Language::English << answer(Language::English)
                                    << QStringList{QStringLiteral("Well"), QStringLiteral("Yes"),
                                                   QStringLiteral("This"), QStringLiteral("time")};
    QTest::newRow("Spanish") << Language::Spanish << QStringLiteral("¡Probablemente sí, señor! La fortuna te sonríe.")
                             << QStringList{QStringLiteral("Probablemente"), QStringLiteral("sí"),
                                            QStringLiteral("señor"), QStringLiteral("sonríe")};
    QTest::newRow("Spanish answer") << Language::Spanish << answer(Language::Spanish)
                                    << QStringList{QStringLiteral("Bueno"), QStringLiteral("Sí"),
                                                   QStringLiteral("Esta"), QStringLiteral("vez")};
    QTest::newRow("French") << Language::French << QStringLiteral("Le Français élève sa voix vers Thot.")
                            << QStringList{QStringLiteral("Français"), QStringLiteral("élève"), QStringLiteral("voix"),
                                           QStringLiteral("Thot")};
    QTest::newRow("French answer") << Language::French << answer(Language::French)
                                   << QStringList{QStringLiteral("Eh"), QStringLiteral("bien"), QStringLiteral("Oui"),
                                                  QStringLiteral("Cette"), QStringLiteral("fois")};
    QTest::newRow("German") << Language::German << QStringLiteral("Die Aussichten für Straßenfeste sind großartig.")
                            << QStringList{QStringLiteral("Aussichten"), QStringLiteral("für"),
                                           QStringLiteral("Straßenfeste"), QStringLiteral("großartig")};
    QTest::newRow("German answer") << Language::German << answer(Language::German)
                                   << QStringList{QStringLiteral("Nun"), QStringLiteral("Ja"),
                                                  QStringLiteral("Diesmal")};
}

void TestVoiceLanguages::eachLanguageIsSpokenInItsVoiceOnItsWords()
{
    QFETCH(Language, language);
    QFETCH(QString, text);
    QFETCH(QStringList, words);

    const SpeechText parsed = parseSpeechText(text, language);
    QVERIFY(!parsed.parts.isEmpty());
    Collected spoken;
    for (const SpeechPart &part : parsed.parts) {
        m_voice->synthesize(part, spoken);
        // The voice espeak-ng speaks with now: the language's, whispering
        // where the text says so.
        QVERIFY2(m_voice->voiceLanguage().startsWith(languageCode(language)), qPrintable(m_voice->voiceLanguage()));
        QCOMPARE(m_voice->voiceIdentifier().contains(QLatin1String("whisper")), part.voice == SpeechVoice::Whisper);
    }
    qInfo("%s: %zu samples", qPrintable(m_voice->voiceIdentifier()), spoken.samples.size());
    QVERIFY(spoken.samples.size() > static_cast<std::size_t>(m_voice->sampleRate()) / 2);

    const QStringList reported = reportedWords(spoken, parsed.shown);
    for (const QString &word : words)
        QVERIFY2(reported.contains(word), qPrintable(reported.join(u'|')));

    // The whisper of the answers is a whisper in every language.
    if (parsed.parts.first().voice == SpeechVoice::Whisper) {
        Collected aloud;
        for (SpeechPart part : parsed.parts) {
            part.voice = SpeechVoice::Normal;
            m_voice->synthesize(part, aloud);
        }
        const double voiced = voicing(aloud.samples, m_voice->sampleRate());
        const double whispered = voicing(spoken.samples, m_voice->sampleRate());
        qInfo("voicing: aloud %.2f, whispered %.2f", voiced, whispered);
        QVERIFY(whispered < voiced - 0.2);
    }
}

void TestVoiceLanguages::isisIsHeardInTheLanguageThroughTheSoundServer_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("German") << Language::German
                            << QStringLiteral("Die Aussichten sind gut: Thot schenkt dir Klarheit und Geduld.")
                            << QStringList{QStringLiteral("Die"),  QStringLiteral("Aussichten"),
                                           QStringLiteral("sind"), QStringLiteral("gut"),
                                           QStringLiteral("Thot"), QStringLiteral("schenkt"),
                                           QStringLiteral("dir"),  QStringLiteral("Klarheit"),
                                           QStringLiteral("und"),  QStringLiteral("Geduld")};
    QTest::newRow("Spanish")
        << Language::Spanish << QStringLiteral("¡Probablemente sí! Anubis guía tu camino con paciencia.")
        << QStringList{QStringLiteral("Probablemente"), QStringLiteral("sí"),       QStringLiteral("Anubis"),
                       QStringLiteral("guía"),          QStringLiteral("tu"),       QStringLiteral("camino"),
                       QStringLiteral("con"),           QStringLiteral("paciencia")};
}

// The window's way: the text language set, Isis asked to speak, the words
// told to the balloon as they are heard; what the server played is recorded
// and measured with sox.
void TestVoiceLanguages::isisIsHeardInTheLanguageThroughTheSoundServer()
{
    SOTHMIRA_NEEDS_SOUND_SERVER();
    QFETCH(Language, language);
    QFETCH(QString, text);
    QFETCH(QStringList, words);

    // The same line as the voice makes it, for its length.
    Collected made;
    for (const SpeechPart &part : parseSpeechText(text, language).parts)
        m_voice->synthesize(part, made);
    const double madeSeconds = static_cast<double>(made.samples.size()) / m_voice->sampleRate();

    QTemporaryDir dir;
    const QString recording = dir.filePath(QStringLiteral("sink.raw"));
    QProcess recorder;
    recorder.setStandardOutputFile(recording);
    recorder.start(QStringLiteral("parec"),
                   {QStringLiteral("--device=") + m_sink + QStringLiteral(".monitor"), QStringLiteral("--raw"),
                    QStringLiteral("--format=s16le"), QStringLiteral("--channels=2"), QStringLiteral("--rate=44100"),
                    QStringLiteral("--latency-msec=50")});
    QVERIFY2(recorder.waitForStarted(), "parec from pulseaudio-utils records the test's sink");
    QTest::qWait(300);

    VoiceOutput output;
    IsisCharacter agent(*m_voice, output);
    QVERIFY(showSmallCharacter(agent, dir));
    QStringList heard;
    QString shown;
    connect(&agent.player(), &SpeechPlayer::utteranceStarted, this, [&](const QString &started) { shown = started; });
    connect(&agent.player(), &SpeechPlayer::wordReached, this,
            [&](int start, int length) { heard << shown.mid(start, length); });
    setTextLanguage(language);
    agent.speak(text);
    setTextLanguage(Language::English);
    QTRY_VERIFY_WITH_TIMEOUT(agent.balloon()->isVisible(), 3000);
    QVERIFY(!output.onClock());
    QTRY_VERIFY_WITH_TIMEOUT(!agent.player().isSpeaking(), 20000);
    const QString balloon = agent.balloon()->visibleText();
    QTest::qWait(300);
    recorder.terminate();
    QVERIFY(recorder.waitForFinished(5000));

    // The balloon followed every word, in order, and ended on the last.
    QCOMPARE(heard, words);
    QVERIFY2(balloon.endsWith(words.last() + text.back()), qPrintable(balloon));

    const SoxFigures figures = measureWithSox(recording);
    qInfo("made %.2f s; heard %.2f s, RMS %.3f, peak %.3f", madeSeconds, figures.seconds, figures.rms, figures.maximum);
    QVERIFY2(figures.seconds > 0, qPrintable(figures.report));
    // All of the line was heard, and no more than it: a few tenths of its
    // pauses may fall under sox's threshold at either end.
    QVERIFY(figures.seconds > madeSeconds * 0.8);
    QVERIFY(figures.seconds < madeSeconds + 0.3);
    // Speech of a plausible pace: 8 to 25 letters and blanks a second.
    QVERIFY(text.size() / figures.seconds > 8);
    QVERIFY(text.size() / figures.seconds < 25);
    // Loud enough to be speech, not clipped noise.
    QVERIFY(figures.rms > 0.02);
    QVERIFY(figures.maximum > 0.1);
    QVERIFY(figures.maximum < 1.0);
}

SOTHMIRA_TEST_MAIN(TestVoiceLanguages)
#include "tst_voicelanguages.moc"
