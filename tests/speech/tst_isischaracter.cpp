// SPDX-License-Identifier: GPL-3.0-or-later
// The character service as the main window uses it, with a voice and a sound
// output that record what was really handed to the speakers.
#include "core/readaloud.h"
#include "core/speechplayer.h"
#include "fakes.h"
#include "fakespeech.h"
#include "ui/characterwindow.h"
#include "ui/isischaracter.h"
#include "ui/wordballoon.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace sothmira;
using namespace sothmira::testing;

namespace {

// Put in front of a text, this tag makes the words after it whispered. The tag itself is neither
// spoken nor part of the heard text.
const QString W = QStringLiteral(R"(\Chr="Whisper"\)");

// The markup stays empty because HeardPart's comparison leaves it out; a test that cares about the
// markup has to check that field by itself.
HeardPart whispered(const QString &text, const QStringList &stressed = {})
{
    return {text, SpeechVoice::Whisper, stressed, {}};
}

HeardPart aloud(const QString &text, const QStringList &stressed = {})
{
    return {text, SpeechVoice::Normal, stressed, {}};
}

// The fields are filled by position, so their order has to match CardViewTexts. The blank after
// "Horus" is deliberate test data: the reading is expected to keep it.
CardViewTexts horus()
{
    return {QStringLiteral("The near future"),
            QStringLiteral("3 - Horus "),
            QStringLiteral("The Avenger"),
            QStringLiteral("Lord of the Sky"),
            QStringLiteral("Son of Isis and Osiris"),
            QStringLiteral("courage, victory"),
            QStringLiteral("cruelty, pride"),
            QStringLiteral("A fight you will win.")};
}

// A short write counts as a failure too. The file closes on return, so its bytes can be read by
// the next call.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestIsisCharacter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs init() and cleanup() around each test function and around each of its data
    // rows, so no row sees the speech or files of another.
    void init();
    void cleanup();

    void figureStandsOnTopFramelessAtHerPlace();
    void characterIsFoundInTheUserFolderToo();
    void badCharacterFileLeavesEveryCallHarmless_data();
    void badCharacterFileLeavesEveryCallHarmless();
    void cardIsReadAloudInOrder_data();
    void cardIsReadAloudInOrder();
    void questionIsWhisperedWithItsMarkupReadAsWords();
    void speakQueuesInCallOrderAndReturnsAtOnce();
    void eachTextIsSpokenInTheLanguageItWasQueuedIn();
    void stopDropsTheCurrentTextAndTheQueueAtOnce();
    void clickIsQueuedBehindAReading();
    void dragBringsHerHomeAndSheObjects();
    void yesNoCutsAReadingShort_data();
    void yesNoCutsAReadingShort();
    void balloonFollowsTheWordsThenGoes();
    void mouthAndPoseFollowTheVoice();
    void withoutAVoiceSheSaysNothing();
    void aVoiceMadeToWaitGetsReadyWhenAskedOrWanted_data();
    void aVoiceMadeToWaitGetsReadyWhenAskedOrWanted();

private:
    void loadInto(IsisCharacter &agent);
    void waitForSilence(IsisCharacter &agent);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_previousDir;
    // The output refers to the voice and the agent to both, so they are declared in this order:
    // members are destroyed from the last to the first, and the agent goes while the other two
    // still exist.
    std::unique_ptr<NumberingVoice> m_voice;
    std::unique_ptr<RecordingSoundOutput> m_output;
    std::unique_ptr<IsisCharacter> m_agent;
};

void TestIsisCharacter::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_previousDir = QDir::currentPath();
    // The tests load "Isis.acs" by its bare name, which is looked up in the current folder.
    QDir::setCurrent(m_dir->path());
    // Set before the agent is made, so that a character installed in the real user folder cannot
    // be found in place of the test's own.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir->filePath(QStringLiteral("home"))));
    QVERIFY(writeFile(m_dir->filePath(QStringLiteral("Isis.acs")), writeCharacterFile(smallCharacter())));
    m_voice = std::make_unique<NumberingVoice>();
    m_output = std::make_unique<RecordingSoundOutput>(*m_voice);
    m_agent = std::make_unique<IsisCharacter>(*m_voice, *m_output);
    // The main window's own reactions to the character's mouse events.
    connect(m_agent.get(), &AgentCharacter::clicked, m_agent.get(), [this] { characterClicked(*m_agent); });
    // Both connections end with this agent. A test that makes an agent of its own has neither, so
    // mouse events on that one bring no words.
    connect(m_agent.get(), &AgentCharacter::dragFinished, m_agent.get(), [this] { characterDragged(*m_agent); });
}

void TestIsisCharacter::cleanup()
{
    setTextLanguage(Language::English);
    m_agent.reset();
    m_output.reset();
    m_voice.reset();
    QDir::setCurrent(m_previousDir);
    m_dir.reset();
}

// The start steps of the main window.
void TestIsisCharacter::loadInto(IsisCharacter &agent)
{
    QVERIFY(agent.load(QStringLiteral("Isis"), QStringLiteral("Isis.acs")));
    QVERIFY(agent.hasCharacter(QStringLiteral("Isis")));
    agent.setLanguageId(1033);
    agent.show();
    // The home constants come to (9, 143), the place the tests below compare with. The figure is
    // already shown at this point, and the second show() must leave it where it was moved.
    agent.moveTo(CharacterHomeX, CharacterHomeY);
    agent.show();
}

void TestIsisCharacter::waitForSilence(IsisCharacter &agent)
{
    // Keeps the event loop running while it waits. A held output never finishes its samples, so a
    // test that called hold() has to let the speech play on or stop it before coming here.
    QTRY_VERIFY_WITH_TIMEOUT(!agent.player().isSpeaking(), 5000);
}

void TestIsisCharacter::figureStandsOnTopFramelessAtHerPlace()
{
    loadInto(*m_agent);
    CharacterWindow *figure = m_agent->figure();
    QVERIFY(figure);
    QVERIFY(figure->isVisible());
    QCOMPARE(figure->pos(), QPoint(9, 143));
    QCOMPARE(figure->size(), QSize(24, 24));
    const Qt::WindowFlags flags = figure->windowFlags();
    QVERIFY(flags.testFlag(Qt::Tool));
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(figure->testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(m_agent->languageId(), 1033);
    QVERIFY(!m_agent->hasCharacter(QStringLiteral("Osiris")));
    // She breathes while idle.
    QCOMPARE(figure->currentAnimation(), QStringLiteral("Idle"));
    QTRY_COMPARE_WITH_TIMEOUT(figure->currentFrame(), 1, 2000);
}

void TestIsisCharacter::characterIsFoundInTheUserFolderToo()
{
    QVERIFY(QFile::remove(m_dir->filePath(QStringLiteral("Isis.acs"))));
    // With the copy in the current folder gone and the user folder not yet made, the load has to
    // fail. The same agent loads well further down, so a failed load must not spoil it for a later
    // one.
    QVERIFY(!m_agent->load(QStringLiteral("Isis"), QStringLiteral("Isis.acs")));
    const QString chars = m_dir->filePath(QStringLiteral("home/sothmira/chars"));
    QVERIFY(QDir().mkpath(chars));
    QVERIFY(writeFile(chars + QStringLiteral("/Isis.acs"), writeCharacterFile(smallCharacter())));
    QVERIFY(m_agent->load(QStringLiteral("Isis"), QStringLiteral("Isis.acs")));
    QVERIFY(m_agent->hasCharacter(QStringLiteral("Isis")));
}

void TestIsisCharacter::badCharacterFileLeavesEveryCallHarmless_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = writeCharacterFile(smallCharacter());
    QByteArray flipped = good;
    // One changed bit in the middle of the file, away from the header and the last step.
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x10);
    CharacterData noDrag = smallCharacter();
    noDrag.animations.removeLast();
    // A null array stands for no file and an empty one for a file of no bytes. The test tells them
    // apart with isNull(), so QByteArray("") must not be shortened to QByteArray().
    QTest::addRow("no file") << QByteArray();
    QTest::addRow("empty file") << QByteArray("");
    QTest::addRow("a flipped bit") << flipped;
    QTest::addRow("cut short") << good.left(good.size() - 7);
    // This file and the next are well formed with a right checksum. They are refused for what they
    // hold: an id other than the one asked for, and a set of animations with one too few.
    QTest::addRow("another character") << writeCharacterFile(smallCharacter(QStringLiteral("Nephthys")));
    QTest::addRow("an animation missing") << writeCharacterFile(noDrag);
    // The length is given because the text holds zero bytes, and a plain literal would end at the
    // first of them.
    QTest::addRow("not a character at all") << QByteArray("GIF89a\x01\x00\x01\x00", 10);
}

void TestIsisCharacter::badCharacterFileLeavesEveryCallHarmless()
{
    QFETCH(QByteArray, bytes);
    const QString path = m_dir->filePath(QStringLiteral("Isis.acs"));
    QVERIFY(QFile::remove(path));
    if (!bytes.isNull())
        QVERIFY(writeFile(path, bytes));

    IsisCharacter &agent = *m_agent;
    QVERIFY(!agent.load(QStringLiteral("Isis"), QStringLiteral("Isis.acs")));
    QVERIFY(!agent.hasCharacter(QStringLiteral("Isis")));
    agent.setLanguageId(1033);
    agent.show();
    agent.moveTo(9, 143);
    readCard(agent, horus(), Orientation::UprightCard);
    agent.speak(QStringLiteral("Stop that!"));
    agent.stop();
    readQuestion(agent, QStringLiteral("Anyone there?"));
    QTest::qWait(100);
    QVERIFY(!agent.figure());
    QVERIFY(!agent.balloon());
    QVERIFY(!agent.player().isSpeaking());
    QVERIFY(m_output->heard().isEmpty());
}

void TestIsisCharacter::cardIsReadAloudInOrder_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // Orientation 1 reads the courage list first and the cruelty list as its opposite; orientation
    // 2 swaps the two.
    QTest::addRow("upright") << 1 << "courage, victory"
                             << "cruelty, pride";
    QTest::addRow("reversed") << 2 << "cruelty, pride"
                              << "courage, victory";
}

void TestIsisCharacter::cardIsReadAloudInOrder()
{
    QFETCH(int, orientation);
    QFETCH(QString, first);
    QFETCH(QString, second);
    loadInto(*m_agent);
    readCard(*m_agent, horus(), orientationOf(orientation));
    waitForSilence(*m_agent);
    const QList<HeardPart> expected{
        whispered(QStringLiteral("...The near future")),
        whispered(QStringLiteral("Card number3 - Horus ")),
        whispered(QStringLiteral("also known asThe Avenger")),
        whispered(QStringLiteral("andLord of the Sky")),
        whispered(QStringLiteral("Son of Isis and Osiris")),
        whispered(QStringLiteral("This card has the") + first),
        whispered(QStringLiteral("They are the opposite of the") + second),
        whispered(QStringLiteral("In this position the card meansA fight you will win.")),
    };
    QCOMPARE(m_output->heard(), expected);
}

void TestIsisCharacter::questionIsWhisperedWithItsMarkupReadAsWords()
{
    loadInto(*m_agent);
    const QString question = QStringLiteral(R"(Will <b>Tom</b> & "I" wed?)");
    readQuestion(*m_agent, question);
    waitForSilence(*m_agent);
    QCOMPARE(m_output->heard(), (QList<HeardPart>{whispered(QStringLiteral("...") + question)}));
    // Compared apart from the part itself, whose comparison ignores the markup. The text keeps the
    // question's signs as typed, while in the markup they are escaped so that the voice does not
    // take <b> for a tag.
    QCOMPARE(m_output->heard().first().markup,
             QStringLiteral("<speak>...Will &lt;b&gt;Tom&lt;/b&gt; &amp; &quot;I&quot; wed?</speak>"));
}

void TestIsisCharacter::speakQueuesInCallOrderAndReturnsAtOnce()
{
    loadInto(*m_agent);
    // Without this the output would take and play samples as they come, and the check that nothing
    // is heard yet could fail by chance.
    m_output->hold();
    m_agent->speak(QStringLiteral("One."));
    m_agent->speak(W + QStringLiteral("Two."));
    m_agent->speak(QStringLiteral(R"(\emp\Three.)"));
    QVERIFY2(m_output->heard().isEmpty(), "Speak returns before anything is heard");
    QVERIFY(m_agent->player().isSpeaking());
    QTest::qWait(50);
    m_output->playFreely();
    waitForSilence(*m_agent);
    // The voice changes from part to part with no carry-over: the whisper of the second text does
    // not reach the third. The stressed word is listed without its full stop.
    QCOMPARE(m_output->heard(), (QList<HeardPart>{aloud(QStringLiteral("One.")), whispered(QStringLiteral("Two.")),
                                                  aloud(QStringLiteral("Three."), {QStringLiteral("Three")})}));
}

// The language may change between readings while she still speaks: a text
// already queued keeps the voice of the language it was written in.
void TestIsisCharacter::eachTextIsSpokenInTheLanguageItWasQueuedIn()
{
    loadInto(*m_agent);
    m_output->hold();
    setTextLanguage(Language::German);
    m_agent->speak(W + QStringLiteral(R"(Die Aussichten sind \emp\nicht so gut.)"));
    setTextLanguage(Language::Spanish);
    m_agent->speak(QStringLiteral("¡Probablemente!"));
    setTextLanguage(Language::English);
    m_agent->speak(QStringLiteral("Done."));
    QTest::qWait(50);
    m_output->playFreely();
    waitForSilence(*m_agent);
    HeardPart german = whispered(QStringLiteral("Die Aussichten sind nicht so gut."), {QStringLiteral("nicht")});
    german.language = Language::German;
    HeardPart spanish = aloud(QStringLiteral("¡Probablemente!"));
    spanish.language = Language::Spanish;
    QCOMPARE(m_output->heard(), (QList<HeardPart>{german, spanish, aloud(QStringLiteral("Done."))}));
}

void TestIsisCharacter::stopDropsTheCurrentTextAndTheQueueAtOnce()
{
    loadInto(*m_agent);
    m_output->hold();
    m_agent->speak(QStringLiteral("A long first sentence to be cut off."));
    m_agent->speak(QStringLiteral("Second."));
    m_agent->speak(QStringLiteral("Third."));
    // The samples arrive some time after speak() returns, so the test waits until there is
    // something to advance through.
    QTRY_VERIFY(m_output->samplesWritten() > 0);
    // One word's worth, 400 samples, is heard. The whole sentence is still listed, because each
    // sample carries the number of its part and not of its word.
    m_output->advance(NumberingVoice::SamplesPerWord);
    QCOMPARE(m_output->heardTexts(), QStringList{QStringLiteral("A long first sentence to be cut off.")});
    QTRY_VERIFY(m_agent->balloon()->isVisible());

    const int endsBefore = m_output->ends;
    m_agent->stop();
    QVERIFY(!m_agent->player().isSpeaking());
    // The stream is ended once and inside stop() itself; no event loop runs between the call and
    // this check.
    QCOMPARE(m_output->ends, endsBefore + 1);
    QVERIFY2(!m_agent->balloon()->isVisible(), "the balloon goes with the voice");

    m_output->playFreely();
    m_agent->speak(QStringLiteral("After."));
    waitForSilence(*m_agent);
    // "Second." and "Third." were waiting when stop() came and must not turn up after it, though
    // the output now plays freely.
    QCOMPARE(m_output->heardTexts(),
             (QStringList{QStringLiteral("A long first sentence to be cut off."), QStringLiteral("After.")}));
}

void TestIsisCharacter::clickIsQueuedBehindAReading()
{
    loadInto(*m_agent);
    m_output->hold();
    readCard(*m_agent, horus(), Orientation::UprightCard);
    QTRY_VERIFY(m_output->samplesWritten() > 0);
    QSignalSpy clicks(m_agent.get(), &AgentCharacter::clicked);
    QTest::mouseClick(m_agent->figure(), Qt::LeftButton, {}, QPoint(12, 12));
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(m_agent->figure()->currentAnimation(), QStringLiteral("Click"));
    m_output->playFreely();
    waitForSilence(*m_agent);
    const QList<HeardPart> heard = m_output->heard();
    QCOMPARE(heard.size(), 9);
    QCOMPARE(heard.first(), whispered(QStringLiteral("...The near future")));
    QCOMPARE(heard.last(), aloud(QStringLiteral("Stop that!")));
    QCOMPARE(m_agent->figure()->pos(), QPoint(9, 143));
}

void TestIsisCharacter::dragBringsHerHomeAndSheObjects()
{
    loadInto(*m_agent);
    CharacterWindow *figure = m_agent->figure();
    QSignalSpy drags(m_agent.get(), &AgentCharacter::dragFinished);
    QSignalSpy clicks(m_agent.get(), &AgentCharacter::clicked);
    QTest::mousePress(figure, Qt::LeftButton, {}, QPoint(10, 10));
    // Built by hand so that it says the left button is still held. The global point is worked out
    // while the figure stands at (9, 143), which gives (99, 213).
    QMouseEvent move(QEvent::MouseMove, QPointF(90, 70), figure->mapToGlobal(QPointF(90, 70)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(figure, &move);
    QCOMPARE(figure->currentAnimation(), QStringLiteral("Drag"));
    // The figure moves as far as the pointer did, from (10, 10) to (90, 70): 80 to the right and
    // 60 down, to (89, 203).
    QCOMPARE(figure->pos(), QPoint(9 + 80, 143 + 60));
    // The figure has moved under the pointer, so (10, 10) inside it is again the global point (99,
    // 213): the button is let go where the drag ended.
    QTest::mouseRelease(figure, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(drags.size(), 1);
    QCOMPARE(clicks.size(), 0);
    QTRY_COMPARE(figure->pos(), QPoint(9, 143));
    waitForSilence(*m_agent);
    QCOMPARE(m_output->heard(),
             (QList<HeardPart>{aloud(QStringLiteral("I would rather Not!"), {QStringLiteral("Not")})}));
}

void TestIsisCharacter::yesNoCutsAReadingShort_data()
{
    QTest::addColumn<float>("r");
    QTest::addColumn<HeardPart>("answer");
    // The half keeps the number in the middle of a step of 1/51, so that float rounding cannot tip
    // it into the next answer: 39.5 / 51 is about 0.775 and 9.5 / 51 about 0.186.
    QTest::addRow("answer 40 is said aloud") << 39.5F / 51.0F << aloud(QStringLiteral("No!"));
    QTest::addRow("answer 10 is whispered and stressed")
        << 9.5F / 51.0F << whispered(QStringLiteral("I think you know the answer."), {QStringLiteral("know")});
}

void TestIsisCharacter::yesNoCutsAReadingShort()
{
    QFETCH(float, r);
    QFETCH(HeardPart, answer);
    loadInto(*m_agent);
    m_output->hold();
    readCard(*m_agent, horus(), Orientation::UprightCard);
    QTRY_VERIFY(m_output->samplesWritten() > 0);
    m_output->advance(1);
    ScriptedRandomSource random({r});
    FixedClock clock;
    answerYesNo(*m_agent, random, clock);
    m_output->playFreely();
    waitForSilence(*m_agent);
    QCOMPARE(m_output->heard(), (QList<HeardPart>{whispered(QStringLiteral("...The near future")), answer}));
}

void TestIsisCharacter::balloonFollowsTheWordsThenGoes()
{
    loadInto(*m_agent);
    m_output->hold();
    m_agent->speak(QStringLiteral(R"(Isis \emp\reads <aloud>)"));
    QTRY_VERIFY(m_output->samplesWritten() > 0);
    WordBalloon *balloon = m_agent->balloon();
    const QStringList pages{QStringLiteral("Isis"), QStringLiteral("Isis reads"), QStringLiteral("Isis reads <aloud>")};
    for (const QString &page : pages) {
        // Words start at samples 0, 400 and 800. One sample is inside the first word, and each
        // further 400 lands one sample into the next, at 401 and 801.
        m_output->advance(page == pages.first() ? 1 : NumberingVoice::SamplesPerWord);
        QTRY_COMPARE(balloon->visibleText(), page);
        QVERIFY(balloon->isVisible());
        // A screen reader hears the words as the balloon shows them.
        QAccessibleInterface *said = QAccessible::queryAccessibleInterface(balloon);
        QVERIFY(said);
        QCOMPARE(said->text(QAccessible::Name), QStringLiteral("Isis says: ") + page);
    }
    // Beside her head, not over it.
    const QRect figure = m_agent->figure()->geometry();
    QVERIFY(balloon->geometry().left() > figure.center().x());
    QVERIFY(balloon->geometry().top() < figure.center().y());
    m_output->playFreely();
    waitForSilence(*m_agent);
    QVERIFY(balloon->isVisible());
    // The balloon outlasts the voice for a while. The two seconds on top of its delay leave room
    // for a slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(!balloon->isVisible(), WordBalloon::HideDelayMs + 2000);
}

void TestIsisCharacter::mouthAndPoseFollowTheVoice()
{
    loadInto(*m_agent);
    CharacterWindow *figure = m_agent->figure();
    m_output->hold();
    m_agent->speak(QStringLiteral("Aloud words."));
    m_agent->speak(W + QStringLiteral("Quiet words."));
    QTRY_VERIFY(m_output->samplesWritten() > 0);
    // Two samples in, the voice is inside the first word and the mouth is expected at step 2 of
    // Speak.
    m_output->advance(2);
    QTRY_COMPARE(figure->currentAnimation(), QStringLiteral("Speak"));
    QTRY_COMPARE(figure->currentFrame(), smallCharacter().animation(QStringLiteral("Speak"))->steps[2].frame);
    // Now at 402, two samples into the second word, where the mouth is at step 3.
    m_output->advance(NumberingVoice::SamplesPerWord);
    QTRY_COMPARE(figure->currentFrame(), smallCharacter().animation(QStringLiteral("Speak"))->steps[3].frame);
    // 802 samples played: the two words of the first text take 800, so this is two samples into
    // the whispered one and the pose has to change.
    m_output->advance(NumberingVoice::SamplesPerWord);
    QTRY_COMPARE(figure->currentAnimation(), QStringLiteral("Whisper"));
    m_output->playFreely();
    waitForSilence(*m_agent);
    QTRY_COMPARE(figure->currentAnimation(), QStringLiteral("Idle"));
}

void TestIsisCharacter::withoutAVoiceSheSaysNothing()
{
    m_agent.reset();
    m_voice->opens = false;
    m_agent = std::make_unique<IsisCharacter>(*m_voice, *m_output);
    loadInto(*m_agent);
    QTRY_COMPARE(m_agent->player().voiceState(), SpeechPlayer::VoiceState::Missing);
    readCard(*m_agent, horus(), Orientation::UprightCard);
    m_agent->speak(QStringLiteral("Stop that!"));
    QTest::qWait(100);
    QVERIFY(!m_agent->player().isSpeaking());
    QVERIFY(!m_agent->balloon()->isVisible());
    QCOMPARE(m_output->samplesWritten(), 0);
    QVERIFY(m_agent->figure()->isVisible());
}

void TestIsisCharacter::aVoiceMadeToWaitGetsReadyWhenAskedOrWanted_data()
{
    QTest::addColumn<QString>("then");
    QTest::newRow("asked for") << QStringLiteral("ask");
    QTest::newRow("first words") << QStringLiteral("speak");
    // In this row the voice is neither asked for nor needed, and the character's end must not open
    // it either.
    QTest::newRow("never: the character goes first") << QStringLiteral("go");
}

void TestIsisCharacter::aVoiceMadeToWaitGetsReadyWhenAskedOrWanted()
{
    QFETCH(QString, then);
    // The character of init() may have got its voice ready before it went.
    m_agent.reset();
    // Cleared after the old agent has gone, so that its opening cannot be counted among those of
    // the new one.
    m_voice->openings = 0;
    // Linux keeps one folder in /proc/self/task for each thread of the process, so counting them
    // counts the threads.
    const auto threads = [] {
        return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
    };
    const qsizetype threadsBefore = threads();
    m_agent = std::make_unique<IsisCharacter>(*m_voice, *m_output, VoiceStart::WhenAsked);
    loadInto(*m_agent);
    QTest::qWait(50);
    QCOMPARE(m_voice->openings.load(), 0);
    // A voice that has not been asked for yet already reports Opening, the same state as one on
    // its way.
    QCOMPARE(m_agent->player().voiceState(), SpeechPlayer::VoiceState::Opening);
    // Nor has it a thread yet: the program makes its first windows while
    // another thread loads libraries, and a thread started then would wait.
    QCOMPARE(threads(), threadsBefore);
    if (then == QStringLiteral("go")) {
        m_agent.reset();
        QCOMPARE(m_voice->openings.load(), 0);
        return;
    }
    // The row that speaks first skips this call, and there speak() has to get the voice ready by
    // itself.
    if (then == QStringLiteral("ask"))
        m_agent->player().openVoice();
    m_output->playFreely();
    m_agent->speak(QStringLiteral("Welcome"));
    waitForSilence(*m_agent);
    QCOMPARE(m_output->heardTexts(), QStringList{QStringLiteral("Welcome")});
    // Asking again for a voice that is ready must change nothing: the state stays Ready and the
    // count of openings stays at one.
    m_agent->player().openVoice();
    QCOMPARE(m_agent->player().voiceState(), SpeechPlayer::VoiceState::Ready);
    QCOMPARE(m_voice->openings.load(), 1);
}

// Needs the widget application, since the figure and the balloon are real windows.
QTEST_MAIN(TestIsisCharacter)
#include "tst_isischaracter.moc"
