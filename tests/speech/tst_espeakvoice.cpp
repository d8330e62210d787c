// SPDX-License-Identifier: GPL-3.0-or-later
// The real voice: what the tags do to the sound, and that a long text never
// holds up the window.
#include "core/readaloud.h"
#include "core/speechplayer.h"
#include "fakespeech.h"
#include "services.h"
#include "sound/espeaksynthesizer.h"
#include "sound/voiceoutput.h"
#include "testmain.h"
#include "ui/characterwindow.h"
#include "ui/isischaracter.h"
#include "ui/wordballoon.h"
#include "voicing.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <numeric>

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

Collected speak(EspeakSynthesizer &voice, const QString &text)
{
    Collected out;
    for (const SpeechPart &part : parseSpeechText(text).parts)
        voice.synthesize(part, out);
    return out;
}

// Plays whatever it is given at once and keeps nothing.
class CountingOutput final : public SoundOutput {
public:
    [[nodiscard]] qint64 playedSamples() const override { return m_written; }
    qint64 total = 0;

protected:
    void beginStream(int) override { m_written = 0; }
    qsizetype writeSamples(const qint16 *, qsizetype count) override
    {
        m_written += count;
        total += count;
        return count;
    }
    void endStream() override { m_written = 0; }

private:
    qint64 m_written = 0;
};

qint64 lastWordLength(const Collected &spoken)
{
    qint64 start = 0;
    for (const SpeechMark &mark : spoken.marks) {
        if (mark.kind == SpeechMark::Kind::Word)
            start = mark.sample;
    }
    // Up to the last loud sample: trailing silence is not the word.
    qint64 end = static_cast<qint64>(spoken.samples.size());
    while (end > start && std::abs(spoken.samples[static_cast<std::size_t>(end - 1)]) < 300)
        --end;
    return end - start;
}

// Loads a small character of the test's own into `agent` and shows her.
bool showSmallCharacter(IsisCharacter &agent)
{
    QTemporaryDir dir;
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

} // namespace

class TestEspeakVoice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void whisperHasNoVoicedPitch();
    void stressedWordLastsLonger();
    void wordsAreReportedWhereTheBalloonShowsThem();
    void longQuestionNeverFreezesTheWindow();
    void fiftyAnswersThroughTheSoundServerKeepTheirPaceAndTheBalloonGoes();

private:
    EspeakSynthesizer *m_voice = nullptr;
};

// One voice for the whole process (the library keeps one state); the
// service test below gets its own after this one is done with.
void TestEspeakVoice::initTestCase()
{
    static EspeakSynthesizer voice;
    QVERIFY2(voice.open(), "espeak-ng and its English voices are installed");
    QCOMPARE(voice.sampleRate(), 22050);
    m_voice = &voice;
}

void TestEspeakVoice::whisperHasNoVoicedPitch()
{
    const QString text = QStringLiteral("Well, my dear, the moon is rising over the river.");
    const Collected normal = speak(*m_voice, text);
    const Collected whisper = speak(*m_voice, QStringLiteral(R"(\Chr="Whisper"\)") + text);
    QVERIFY(normal.samples.size() > 22050);
    QVERIFY(whisper.samples.size() > 22050);
    const double voiced = voicing(normal.samples, 22050);
    const double whispered = voicing(whisper.samples, 22050);
    qInfo("voicing: normal %.2f, whisper %.2f", voiced, whispered);
    QVERIFY(voiced > 0.7);
    QVERIFY(whispered < voiced - 0.2);
}

void TestEspeakVoice::stressedWordLastsLonger()
{
    const qint64 plain = lastWordLength(speak(*m_voice, QStringLiteral("I would rather Not")));
    const qint64 stressed = lastWordLength(speak(*m_voice, QStringLiteral(R"(I would rather \emp\Not)")));
    qInfo("last word: %lld samples plain, %lld stressed", plain, stressed);
    QVERIFY(plain > 0);
    QVERIFY(stressed > plain * 11 / 10);
}

void TestEspeakVoice::wordsAreReportedWhereTheBalloonShowsThem()
{
    const QString text = QStringLiteral(R"(\Chr="Whisper"\Tom & "Jerry" <grin> café)");
    const SpeechText parsed = parseSpeechText(text);
    const Collected spoken = speak(*m_voice, text);
    QStringList words;
    for (const SpeechMark &mark : spoken.marks) {
        if (mark.kind == SpeechMark::Kind::Word)
            words << parsed.shown.mid(mark.textStart, mark.textLength);
    }
    QVERIFY2(words.contains(QStringLiteral("Tom")), qPrintable(words.join(u'|')));
    QVERIFY2(words.filter(QStringLiteral("Jerry")).size() == 1, qPrintable(words.join(u'|')));
    QVERIFY2(words.filter(QStringLiteral("caf")).size() == 1, qPrintable(words.join(u'|')));
    QVERIFY2(!words.join(u' ').contains(QStringLiteral("quot")), qPrintable(words.join(u'|')));
}

void TestEspeakVoice::longQuestionNeverFreezesTheWindow()
{
    CountingOutput output;
    IsisCharacter agent(*m_voice, output);
    QVERIFY(showSmallCharacter(agent));

    QString question;
    while (question.size() < 100000)
        question += QStringLiteral("Will the <river> & the \"moon\" bring me luck this year? ");
    question.truncate(100000);

    // The window's event loop is watched while the whole text pours
    // through as fast as the voice can make it.
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer watch;
    watch.setInterval(5);
    connect(&watch, &QTimer::timeout, &agent, [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
    QElapsedTimer call;
    call.start();
    readQuestion(agent, question);
    const qint64 callTime = call.elapsed();
    sinceTick.start();
    watch.start();
    QTest::qWait(1500);
    watch.stop();
    qInfo("Speak returned after %lld ms; longest pause of the event loop %lld ms; %lld samples", callTime, longestGap,
          output.total);
    QVERIFY(callTime < 250);
    QVERIFY(longestGap < 250);
    QVERIFY(agent.player().isSpeaking());
    QVERIFY(output.total > 22050);
    QVERIFY(agent.balloon()->isVisible());
    QVERIFY(!agent.balloon()->visibleText().isEmpty());
    QVERIFY(agent.balloon()->visibleText().size() < 400);

    call.restart();
    agent.stop();
    QVERIFY(call.elapsed() < 100);
    QVERIFY(!agent.player().isSpeaking());
    // The voice is free again at once for the next words.
    const qint64 before = output.total;
    agent.speak(QStringLiteral("Stop that!"));
    QTRY_VERIFY_WITH_TIMEOUT(output.total > before, 2000);
}

// Each utterance opens a new stream on the server; whatever one leaves
// behind (a smaller buffer, a stream, a timer) shows as a slower answer or
// a balloon that stays some answers later.
void TestEspeakVoice::fiftyAnswersThroughTheSoundServerKeepTheirPaceAndTheBalloonGoes()
{
    // Two minutes of speech: a ctest entry of its own runs it, in the slow set.
    if (qEnvironmentVariable("SOTHMIRA_TEST_SLOW") != QLatin1String("1"))
        QSKIP("runs as speech_espeak_voice_fifty_answers (SOTHMIRA_TEST_SLOW=1)");
    SOTHMIRA_NEEDS_SOUND_SERVER();
    VoiceOutput output;
    IsisCharacter agent(*m_voice, output);
    QVERIFY(showSmallCharacter(agent));

    constexpr int Answers = 50;
    QList<qint64> took;
    for (int answer = 0; answer < Answers; ++answer) {
        QElapsedTimer press;
        press.start();
        agent.speak(QStringLiteral("Yes, without a doubt."));
        QTRY_VERIFY_WITH_TIMEOUT(agent.balloon()->isVisible(), 3000);
        QVERIFY(!output.onClock());
        QTRY_VERIFY_WITH_TIMEOUT(!agent.player().isSpeaking(), 10000);
        took << press.elapsed();
        QTRY_VERIFY_WITH_TIMEOUT(!agent.balloon()->isVisible(), WordBalloon::HideDelayMs + 1000);
    }
    QStringList figures;
    for (qint64 ms : took)
        figures << QString::number(ms);
    qInfo("press to silence, ms: %s", qPrintable(figures.join(u' ')));
    const qint64 first = took.first();
    QVERIFY(first > 300);
    for (int answer = 1; answer < Answers; ++answer) {
        QVERIFY2(
            std::abs(took[answer] - first) * 5 <= first,
            qPrintable(
                QStringLiteral("answer %1 took %2 ms, the first %3 ms").arg(answer + 1).arg(took[answer]).arg(first)));
    }
}

SOTHMIRA_TEST_MAIN(TestEspeakVoice)
#include "tst_espeakvoice.moc"
