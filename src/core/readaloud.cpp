// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/readaloud.h"

#include "core/agentcharacter.h"
#include "core/language.h"
#include "core/randomsource.h"
#include "core/yesno.h"

namespace sothmira {
namespace {

// Builds the utterances for a question or an open card and passes them to the character one speak
// call at a time. The builders only return text, so they can be used without a character. The
// reading commands and the yes/no answer call stop before they speak, while the two mouse
// reactions move the character first and never stop it.
const QString Whisper = QStringLiteral("\\Chr=\"Whisper\"\\");

// One whispered sentence with `slot` where its template has "%1". The phrase
// tables hold each template whole, keyed by the English one, so that every
// language puts the slot and its blanks where its sentence wants them.
QString whispered(const QString &englishTemplate, const QString &slot)
{
    QString sentence = translatedPhrase(englishTemplate);
    return Whisper + sentence.replace(QStringLiteral("%1"), slot);
}

} // namespace

QStringList cardReadingTexts(const CardViewTexts &texts, Orientation orientation)
{
    const bool upright = orientation == Orientation::UprightCard;
    const bool hasPosition = !texts.positionLabel.isEmpty();
    QStringList speech;
    if (hasPosition)
        speech << whispered(QStringLiteral("...%1"), texts.positionLabel);
    speech << whispered(QStringLiteral("Card number%1"), texts.title)
           << whispered(QStringLiteral("also known as%1"), texts.firstEpithet)
           << whispered(QStringLiteral("and%1"), texts.secondEpithet) << Whisper + texts.relationLine
           << whispered(QStringLiteral("This card has the%1"),
                        upright ? texts.positiveAttributes : texts.reversedAttributes)
           << whispered(QStringLiteral("They are the opposite of the%1"),
                        upright ? texts.reversedAttributes : texts.positiveAttributes)
           << whispered(hasPosition ? QStringLiteral("In this position the card means%1")
                                    : QStringLiteral("Generally speaking,%1"),
                        texts.interpretation);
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
    return whispered(QStringLiteral("...%1"), question);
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
    agent.speak(translatedPhrase(QStringLiteral("Stop that!")));
}

void characterDragged(AgentCharacter &agent)
{
    agent.moveTo(CharacterHomeX, CharacterHomeY);
    agent.speak(translatedPhrase(QStringLiteral("I would rather \\emp\\Not!")));
}

} // namespace sothmira
