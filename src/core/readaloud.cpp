// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/readaloud.h"

#include "core/agentcharacter.h"
#include "core/randomsource.h"
#include "core/yesno.h"

namespace sothmira {
namespace {

const QString Whisper = QStringLiteral("\\Chr=\"Whisper\"\\");

} // namespace

QStringList cardReadingTexts(const CardViewTexts &texts, Orientation orientation)
{
    const bool upright = orientation == Orientation::UprightCard;
    const bool hasPosition = !texts.positionLabel.isEmpty();
    QStringList speech;
    if (hasPosition)
        speech << Whisper + QStringLiteral("...") + texts.positionLabel;
    speech << Whisper + QStringLiteral("Card number") + texts.title
           << Whisper + QStringLiteral("also known as") + texts.firstEpithet
           << Whisper + QStringLiteral("and") + texts.secondEpithet << Whisper + texts.relationLine
           << Whisper + QStringLiteral("This card has the")
                  + (upright ? texts.positiveAttributes : texts.reversedAttributes)
           << Whisper + QStringLiteral("They are the opposite of the")
                  + (upright ? texts.reversedAttributes : texts.positiveAttributes)
           << Whisper
                  + (hasPosition ? QStringLiteral("In this position the card means")
                                 : QStringLiteral("Generally speaking,"))
                  + texts.interpretation;
    return speech;
}

QStringList wholeReadingTexts(const QString &heading, const QStringList &paragraphs)
{
    QStringList speech{Whisper + heading};
    for (const QString &paragraph : paragraphs)
        speech << Whisper + paragraph;
    return speech;
}

QString questionReadingText(const QString &question)
{
    return Whisper + QStringLiteral("...") + question;
}

void readQuestion(AgentCharacter &agent, const QString &question)
{
    if (question.isEmpty())
        return;
    agent.stop();
    agent.speak(questionReadingText(question));
}

void readCard(AgentCharacter &agent, const CardViewTexts &texts, Orientation orientation)
{
    agent.stop();
    for (const QString &text : cardReadingTexts(texts, orientation))
        agent.speak(text);
}

void readWholeReading(AgentCharacter &agent, const QString &heading, const QStringList &paragraphs)
{
    agent.stop();
    for (const QString &text : wholeReadingTexts(heading, paragraphs))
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
