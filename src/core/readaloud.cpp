// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/readaloud.h"

#include "core/agentcharacter.h"
#include "core/randomsource.h"
#include "core/yesno.h"

namespace sothmira {
namespace {

// Builds the utterances for a question or an open card and passes them to the character one speak
// call at a time. The builders only return text, so they can be used without a character. The
// reading commands and the yes/no answer call stop before they speak, while the two mouse
// reactions move the character first and never stop it.
const QString Whisper = QStringLiteral("\\Chr=\"Whisper\"\\");

} // namespace

QStringList cardReadingTexts(const CardViewTexts &texts, int currentOrientation)
{
    const bool upright = currentOrientation == 1;
    // An empty position label changes two things: the opening utterance is left out, giving seven
    // instead of eight, and the last one begins "Generally speaking," instead of naming the
    // position.
    const bool hasPosition = !texts.text2.isEmpty();
    QStringList speech;
    if (hasPosition)
        speech << Whisper + QStringLiteral("...") + texts.text2;
    speech << Whisper + QStringLiteral("Card number") + texts.text3
           << Whisper + QStringLiteral("also known as") + texts.text6 << Whisper + QStringLiteral("and") + texts.text8
           << Whisper + texts.text9
           << Whisper + QStringLiteral("This card has the") + (upright ? texts.text4 : texts.text7)
           << Whisper + QStringLiteral("They are the opposite of the") + (upright ? texts.text7 : texts.text4)
           << Whisper
                  + (hasPosition ? QStringLiteral("In this position the card means")
                                 : QStringLiteral("Generally speaking,"))
                  + texts.text5;
    return speech;
}

QString questionReadingText(const QString &text1)
{
    return Whisper + QStringLiteral("...") + text1;
}

void readQuestion(AgentCharacter &agent, const QString &text1)
{
    // Tested before stop, so an empty question leaves speech already under way untouched.
    if (text1.isEmpty())
        return;
    agent.stop();
    agent.speak(questionReadingText(text1));
}

void readCard(AgentCharacter &agent, const CardViewTexts &texts, int currentOrientation)
{
    agent.stop();
    for (const QString &text : cardReadingTexts(texts, currentOrientation))
        agent.speak(text);
}

void answerYesNo(AgentCharacter &agent, RandomSource &random, Clock &clock)
{
    agent.stop();
    agent.speak(yesNoAnswer(pickRandom(YesNoAnswerCount, random, clock)));
}

void characterClicked(AgentCharacter &agent)
{
    agent.moveTo(CharacterHomeX, CharacterHomeY);
    agent.speak(QStringLiteral("Stop that!"));
}

void characterDragged(AgentCharacter &agent)
{
    agent.moveTo(CharacterHomeX, CharacterHomeY);
    agent.speak(QStringLiteral("I would rather \\emp\\Not!"));
}

} // namespace sothmira
