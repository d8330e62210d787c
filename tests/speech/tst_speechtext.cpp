// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/randomsource.h"
#include "core/readaloud.h"
#include "core/speechtext.h"
#include "core/yesno.h"
#include "fakes.h"

#include <QSet>
#include <QTest>

// Checks the path from tagged text to spoken markup, then the callers that build such text: card
// readings, questions, clicks and yes/no answers. Most cases compare exact strings, because the
// shown text, the markup and the voice must agree with each other. Chance and time come from
// scripted sources, so a drawn answer can be predicted. The metatype declaration lets a whole card
// travel through a test table column, and it has to come before the first use of that column type.
Q_DECLARE_METATYPE(sothmira::CardViewTexts)

#include <cmath>

using namespace sothmira;
using sothmira::testing::FixedClock;
using sothmira::testing::RecordingAgentCharacter;
using sothmira::testing::ScriptedRandomSource;

namespace {

// The prefix expected on whispered text; a raw string, so its backslashes and quotes reach the
// parser unchanged.
const QString W = QStringLiteral(R"(\Chr="Whisper"\)");

// Gives one word per part, in order, so "normal whisper" also proves that the text was split in
// two. Text without parts gives an empty string.
QString voices(const SpeechText &text)
{
    QStringList names;
    for (const SpeechPart &part : text.parts)
        names << (part.voice == SpeechVoice::Whisper ? QStringLiteral("whisper") : QStringLiteral("normal"));
    return names.join(u' ');
}

// Joins the parts with a bar so that a table row can show where one markup document ends and the
// next begins.
QString markups(const SpeechText &text)
{
    QStringList all;
    for (const SpeechPart &part : text.parts)
        all << part.markup;
    return all.join(u'|');
}

QString stressed(const SpeechText &text)
{
    QStringList all;
    for (const SpeechPart &part : text.parts)
        all << part.emphasised;
    return all.join(u' ');
}

// The fields are filled by position, so the order here must follow the struct; the expected
// readings below depend on it.
CardViewTexts thoth()
{
    return {QStringLiteral("Your past"),
            QStringLiteral("5 - Thoth "),
            QStringLiteral("Lord of the Moon"),
            QStringLiteral("Scribe of the Gods"),
            QStringLiteral("Husband of Seshat"),
            QStringLiteral("wisdom, writing, measure"),
            QStringLiteral("deceit, forgery, idle talk"),
            QStringLiteral("Words written now will last.")};
}

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data, and runs it once for
// every row that one adds.
class TestSpeechText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tagsBecomeVoiceAndStressButNeverWords_data();
    void tagsBecomeVoiceAndStressButNeverWords();
    void everyMarkupCharacterLeadsBackToTheShownText();
    void cardIsReadInTheOrderOfTheCardView_data();
    void cardIsReadInTheOrderOfTheCardView();
    void questionIsWhisperedAfterAPause();
    void speechPanelCommandsCallTheCharacterInOrder();
    void pickRandomReseedsFromTheClockAndSpansOneToN_data();
    void pickRandomReseedsFromTheClockAndSpansOneToN();
    void everyAnswerCanBeDrawn();
    void answerTableHoldsFortyNineTextsOnlyOneSaidAloud();
};

// Each row gives the input and four views of its parse: the text shown, the voice of each part,
// the markup of each part and the stressed words.
void TestSpeechText::tagsBecomeVoiceAndStressButNeverWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("voices");
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("stressed");

    QTest::addRow("plain text, normal voice") << "Stop that!"
                                              << "Stop that!"
                                              << "normal"
                                              << "<speak>Stop that!</speak>"
                                              << "";
    QTest::addRow("whisper at the start") << W + "Maybe."
                                          << "Maybe."
                                          << "whisper"
                                          << "<speak>Maybe.</speak>"
                                          << "";
    // Stress covers one word and stops before punctuation, so the exclamation mark stays outside
    // the emphasis element.
    QTest::addRow("stress in the middle, punctuation outside it")
        << R"(I would rather \emp\Not!)"
        << "I would rather Not!"
        << "normal"
        << "<speak>I would rather <emphasis>Not</emphasis>!</speak>"
        << "Not";
    QTest::addRow("whisper and stress") << W + R"(I think you \emp\know the answer.)"
                                        << "I think you know the answer."
                                        << "whisper"
                                        << "<speak>I think you <emphasis>know</emphasis> the answer.</speak>"
                                        << "know";
    // The three blanks are kept, but before the emphasis element. The apostrophe is escaped in the
    // markup only; the stressed word keeps it plain.
    QTest::addRow("stress skips blanks to the next word") << R"(\emp\   don't go)"
                                                          << "   don't go"
                                                          << "normal"
                                                          << "<speak>   <emphasis>don&apos;t</emphasis> go</speak>"
                                                          << "don't";
    QTest::addRow("user markup is read as words")
        << W + R"(...<b>Tom & "Jerry"</b>'s)"
        << R"(...<b>Tom & "Jerry"</b>'s)"
        << "whisper"
        << "<speak>...&lt;b&gt;Tom &amp; &quot;Jerry&quot;&lt;/b&gt;&apos;s</speak>"
        << "";
    // Unescaped, the typed closing tag would end the document early and the rest would be taken as
    // markup instead of words.
    QTest::addRow("user text cannot close the markup")
        << "</speak><audio src='x'/>"
        << "</speak><audio src='x'/>"
        << "normal"
        << "<speak>&lt;/speak&gt;&lt;audio src=&apos;x&apos;/&gt;</speak>"
        << "";
    // A change of voice starts a new part with its own speak element; the text before the tag
    // keeps the normal voice.
    QTest::addRow("whisper tag in the middle whispers the rest") << R"(Hello \Chr="Whisper"\secret)"
                                                                 << "Hello secret"
                                                                 << "normal whisper"
                                                                 << "<speak>Hello </speak>|<speak>secret</speak>"
                                                                 << "";
    QTest::addRow("normal voice again") << W + R"(a \Chr="Normal"\b)"
                                        << "a b"
                                        << "whisper normal"
                                        << "<speak>a </speak>|<speak>b</speak>"
                                        << "";
    // A tag with no text after it yields no part at all, not an empty one, so all four results are
    // empty.
    QTest::addRow("only a whisper tag") << W << ""
                                        << ""
                                        << ""
                                        << "";
    QTest::addRow("only a stress tag") << R"(\emp\)"
                                       << ""
                                       << ""
                                       << ""
                                       << "";
    // The two backslashes in the middle close one tag and open the next. They must not be taken
    // for the escaped backslash of the row below.
    QTest::addRow("tags in any case") << R"(\chr="whisper"\\EMP\Yes)"
                                      << "Yes"
                                      << "whisper"
                                      << "<speak><emphasis>Yes</emphasis></speak>"
                                      << "Yes";
    QTest::addRow("double backslash is a backslash") << R"(a\\b)"
                                                     << R"(a\b)"
                                                     << "normal"
                                                     << R"(<speak>a\b</speak>)"
                                                     << "";
    QTest::addRow("a backslash that opens no tag is text") << R"(C:\temp\files)"
                                                           << R"(C:\temp\files)"
                                                           << "normal"
                                                           << R"(<speak>C:\temp\files</speak>)"
                                                           << "";
}

void TestSpeechText::tagsBecomeVoiceAndStressButNeverWords()
{
    QFETCH(QString, text);
    const SpeechText parsed = parseSpeechText(text);
    QFETCH(QString, shown);
    QFETCH(QString, voices);
    QFETCH(QString, markup);
    QFETCH(QString, stressed);
    QCOMPARE(parsed.shown, shown);
    // The fetched local has the same name as the helper function and hides it, hence the leading
    // colons, here and for the stressed words.
    QCOMPARE(::voices(parsed), voices);
    QCOMPARE(markups(parsed), markup);
    QCOMPARE(::stressed(parsed), stressed);
}

void TestSpeechText::everyMarkupCharacterLeadsBackToTheShownText()
{
    const SpeechText parsed = parseSpeechText(W + QStringLiteral(R"(A&B \emp\<c> "d")"));
    QCOMPARE(parsed.shown, QStringLiteral(R"(A&B <c> "d")"));
    const SpeechPart &part = parsed.parts.constFirst();
    // The index runs parallel to the markup, with one entry for every character, tags and
    // references included.
    QCOMPARE(part.shownIndex.size(), part.markup.size());
    for (qsizetype i = 0; i < part.markup.size(); ++i) {
        const int shownAt = part.shownIndex[i];
        // A negative entry marks markup that stands for no shown character.
        if (shownAt < 0)
            continue;
        const QChar shown = parsed.shown.at(shownAt);
        // A plain character stands for itself; a reference for the one it names.
        const QString expected = escapeSpeechMarkup(QString(shown));
        // Searches back from i to where the escaped form begins. In "<speak>A&amp;B" the m at 10
        // maps to the ampersand; the search finds the & at 8, and the five characters from there
        // are the whole reference. A plain character is found at i itself.
        const qsizetype referenceStart = part.markup.lastIndexOf(expected.front(), i);
        QVERIFY2(part.markup.mid(referenceStart, expected.size()) == expected,
                 qPrintable(QStringLiteral("markup %1 maps to '%2'").arg(i).arg(shown)));
    }
}

void TestSpeechText::cardIsReadInTheOrderOfTheCardView_data()
{
    QTest::addColumn<CardViewTexts>("texts");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QStringList>("spoken");

    const CardViewTexts card = thoth();
    QTest::addRow("upright, positive attributes first")
        << card << 1
        << QStringList{W + "...Your past",
                       W + "Card number5 - Thoth ",
                       W + "also known asLord of the Moon",
                       W + "andScribe of the Gods",
                       W + "Husband of Seshat",
                       W + "This card has thewisdom, writing, measure",
                       W + "They are the opposite of thedeceit, forgery, idle talk",
                       W + "In this position the card meansWords written now will last."};
    QTest::addRow("reversed, reversed attributes first")
        << card << 2
        << QStringList{W + "...Your past",
                       W + "Card number5 - Thoth ",
                       W + "also known asLord of the Moon",
                       W + "andScribe of the Gods",
                       W + "Husband of Seshat",
                       W + "This card has thedeceit, forgery, idle talk",
                       W + "They are the opposite of thewisdom, writing, measure",
                       W + "In this position the card meansWords written now will last."};
    CardViewTexts unplaced = card;
    unplaced.positionLabel.clear();
    QTest::addRow("no position label: no first step, spoken generally")
        << unplaced << 7
        << QStringList{W + "Card number5 - Thoth ",
                       W + "also known asLord of the Moon",
                       W + "andScribe of the Gods",
                       W + "Husband of Seshat",
                       W + "This card has thedeceit, forgery, idle talk",
                       W + "They are the opposite of thewisdom, writing, measure",
                       W + "Generally speaking,Words written now will last."};
}

void TestSpeechText::cardIsReadInTheOrderOfTheCardView()
{
    QFETCH(CardViewTexts, texts);
    QFETCH(int, orientation);
    QFETCH(QStringList, spoken);
    QCOMPARE(cardReadingTexts(texts, orientationOf(orientation)), spoken);
}

void TestSpeechText::questionIsWhisperedAfterAPause()
{
    QCOMPARE(questionReadingText(QStringLiteral("Will I travel?")), W + QStringLiteral("...Will I travel?"));
}

void TestSpeechText::speechPanelCommandsCallTheCharacterInOrder()
{
    RecordingAgentCharacter agent;
    readQuestion(agent, QString());
    QVERIFY2(agent.calls.isEmpty(), "an empty question neither speaks nor stops");

    readQuestion(agent, QStringLiteral("Why?"));
    QCOMPARE(agent.calls,
             (QStringList{QStringLiteral("Stop"), QStringLiteral("Speak ") + W + QStringLiteral("...Why?")}));

    agent.calls.clear();
    readCard(agent, thoth(), Orientation::UprightCard);
    QCOMPARE(agent.calls.size(), 9);
    QCOMPARE(agent.calls.first(), QStringLiteral("Stop"));

    agent.calls.clear();
    characterClicked(agent);
    characterDragged(agent);
    QCOMPARE(agent.calls,
             (QStringList{QStringLiteral("MoveTo 9 143"), QStringLiteral("Speak Stop that!"),
                          QStringLiteral("MoveTo 9 143"), QStringLiteral(R"(Speak I would rather \emp\Not!)")}));

    agent.calls.clear();
    ScriptedRandomSource random({39.5F / 51.0F});
    FixedClock clock(3600.25F);
    answerYesNo(agent, random, clock);
    QCOMPARE(agent.calls, (QStringList{QStringLiteral("Stop"), QStringLiteral("Speak No!")}));
    QCOMPARE(random.reseeds, (std::vector<float>{3600.25F}));
}

void TestSpeechText::pickRandomReseedsFromTheClockAndSpansOneToN_data()
{
    QTest::addColumn<float>("r");
    QTest::addColumn<int>("picked");
    QTest::addRow("r = 0 gives 1") << 0.0F << 1;
    // The top of the range must stay at 51; a result of 52 would have no answer text.
    QTest::addRow("the largest r gives 51") << MixingRandomSource::LargestValue << 51;
    // The largest float below 1/51 still belongs to the first step; rounding up to the boundary
    // would give 2.
    QTest::addRow("just below a boundary") << std::nextafter(1.0F / 51.0F, 0.0F) << 1;
    // Half of 51 is 25.5, which is past 25 whole steps and so inside the 26th.
    QTest::addRow("the middle") << 0.5F << 26;
}

void TestSpeechText::pickRandomReseedsFromTheClockAndSpansOneToN()
{
    QFETCH(float, r);
    QFETCH(int, picked);
    ScriptedRandomSource random({r});
    FixedClock clock(45296.5F);
    QCOMPARE(pickRandom(51, random, clock), picked);
    QCOMPARE(random.reseeds, (std::vector<float>{45296.5F}));
}

void TestSpeechText::everyAnswerCanBeDrawn()
{
    // A real generator re-seeded from a moving clock reaches every answer.
    MixingRandomSource random(2024);
    FixedClock clock(0.0F);
    QSet<int> drawn;
    // Stops as soon as every number has turned up; 5000 draws is the limit that keeps a faulty
    // generator from looping forever.
    for (int i = 0; i < 5000 && drawn.size() < YesNoAnswerCount; ++i) {
        // Moves the clock on by 0.05 seconds a draw, so each re-seed gets a new value.
        clock.value = static_cast<float>(i) * 0.05F;
        const int k = pickRandom(YesNoAnswerCount, random, clock);
        // Checked before inserting, since an out-of-range number would otherwise count towards the
        // total.
        QVERIFY(k >= 1 && k <= YesNoAnswerCount);
        drawn.insert(k);
    }
    QCOMPARE(drawn.size(), YesNoAnswerCount);
}

void TestSpeechText::answerTableHoldsFortyNineTextsOnlyOneSaidAloud()
{
    QSet<QString> distinct;
    for (int k = 1; k <= YesNoAnswerCount; ++k) {
        const QString answer = yesNoAnswer(k);
        distinct.insert(answer);
        const SpeechText parsed = parseSpeechText(answer);
        QVERIFY(!parsed.parts.isEmpty());
        // Looks at the first part only, which is enough to tell whether the answer begins as a
        // whisper.
        QCOMPARE(parsed.parts.first().voice, k == 40 ? SpeechVoice::Normal : SpeechVoice::Whisper);
    }
    // There are 51 numbers but 49 texts, because 38 repeats 1 and 39 repeats 23. Rewording one of
    // a pair alone breaks these checks.
    QCOMPARE(distinct.size(), 49);
    QCOMPARE(yesNoAnswer(38), yesNoAnswer(1));
    QCOMPARE(yesNoAnswer(39), yesNoAnswer(23));
    // These samples are compared letter for letter, so a changed answer must be changed here as
    // well.
    QCOMPARE(yesNoAnswer(5), W + QStringLiteral(R"(Well... Yes... \emp\This time.)"));
    QCOMPARE(yesNoAnswer(28), W + QStringLiteral("Definately no!"));
    QCOMPARE(yesNoAnswer(51), W + QStringLiteral("Forget about it."));
    // The numbers just outside 1 to 51 give an empty string.
    QVERIFY(yesNoAnswer(0).isEmpty());
    QVERIFY(yesNoAnswer(52).isEmpty());
}

// Nothing here opens a window, so the tests run without a display.
QTEST_GUILESS_MAIN(TestSpeechText)
#include "tst_speechtext.moc"
