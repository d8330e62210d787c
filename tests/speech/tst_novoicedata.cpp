// SPDX-License-Identifier: GPL-3.0-or-later
// With the voice data pointed at an empty folder the character still
// stands on the desktop, and every speaking call quietly does nothing.
#include "core/randomsource.h"
#include "core/readaloud.h"
#include "core/speechplayer.h"
#include "fakespeech.h"
#include "sound/espeaksynthesizer.h"
#include "ui/characterwindow.h"
#include "ui/isischaracter.h"
#include "ui/wordballoon.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace sothmira;
using namespace sothmira::testing;

// Runs a loaded character through every way of speaking while the synthesizer's data path names an
// empty folder. The environment variable is set before the synthesizer is built, and the character
// file is written before it is loaded. The calls fall into two phases, one before the voice is
// found missing and one after. At the end the recording output must be untouched and the balloon
// hidden, with the figure still visible.
class TestNoVoiceData : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyCallDoesNothingWithoutVoiceData();
};

void TestNoVoiceData::everyCallDoesNothingWithoutVoiceData()
{
    QTemporaryDir empty;
    QTemporaryDir data;
    qputenv("SOTHMIRA_ESPEAK_DATA", QFile::encodeName(empty.path()));
    QDir::setCurrent(data.path());
    QFile file(QStringLiteral("Isis.acs"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(writeCharacterFile(smallCharacter()));
    file.close();

    EspeakSynthesizer voice;
    NumberingVoice numbering;
    RecordingSoundOutput output(numbering);
    IsisCharacter agent(voice, output);
    QVERIFY(agent.load(QStringLiteral("Isis"), QStringLiteral("Isis.acs")));
    agent.setLanguageId(1033);
    agent.show();
    agent.moveTo(9, 143);
    // Asked before the voice is known to be missing: dropped once it is.
    agent.speak(QStringLiteral("Early words."));
    QTRY_COMPARE(agent.player().voiceState(), SpeechPlayer::VoiceState::Missing);

    readQuestion(agent, QStringLiteral("Is anyone there?"));
    readCard(agent, {QStringLiteral("Past"), QStringLiteral("1 - Osiris "), {}, {}, {}, {}, {}, {}},
             Orientation::UprightCard);
    MixingRandomSource random(7);
    SystemClock clock;
    answerYesNo(agent, random, clock);
    characterClicked(agent);
    agent.stop();
    QTest::qWait(200);
    QVERIFY(!agent.player().isSpeaking());
    QCOMPARE(output.samplesWritten(), 0);
    QCOMPARE(output.begins, 0);
    QVERIFY(!agent.balloon()->isVisible());
    QVERIFY(agent.figure()->isVisible());
    QCOMPARE(agent.figure()->pos(), QPoint(9, 143));
}

QTEST_MAIN(TestNoVoiceData)
#include "tst_novoicedata.moc"
