// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/orientation.h"

#include <QString>
#include <QStringList>

namespace sothmira {

class AgentCharacter;
class Clock;
class RandomSource;

// The boxes of the card view that the card reading reads, as they stand.
struct CardViewTexts {
    // Empty when the card was not opened from a position.
    QString positionLabel;
    QString title;
    QString firstEpithet;
    QString secondEpithet;
    QString relationLine;
    QString positiveAttributes;
    QString reversedAttributes;
    QString interpretation;
};

// The utterances that read an open card, in the order they are spoken. An
// upright card gives its positive attributes first, a reversed one its
// reversed ones.
[[nodiscard]] QStringList cardReadingTexts(const CardViewTexts &texts, Orientation orientation);

// The utterances that read the reading as a whole: its heading, then one a
// paragraph, so that her balloon keeps step with her.
[[nodiscard]] QStringList wholeReadingTexts(const QString &heading, const QStringList &paragraphs);

// The utterance that reads the typed question.
[[nodiscard]] QString questionReadingText(const QString &question);

// The speech panel's commands and the character's mouse reactions, on
// whatever character they are given.

// "Isis Read" before the cards are laid: nothing when the question is empty.
void readQuestion(AgentCharacter &agent, const QString &question);
// "Isis Read" with a card open.
void readCard(AgentCharacter &agent, const CardViewTexts &texts, Orientation orientation);
// "Isis Read" with the reading as a whole open.
void readWholeReading(AgentCharacter &agent, const QString &heading, const QStringList &paragraphs);
// "Yes / No": silence, then one answer drawn by pickRandom(51).
void answerYesNo(AgentCharacter &agent, RandomSource &random, Clock &clock);
// The character's clicked and dragFinished: back to her place, then a word,
// queued behind whatever she is saying.
void characterClicked(AgentCharacter &agent);
void characterDragged(AgentCharacter &agent);

inline constexpr int CharacterHomeX = 9;
inline constexpr int CharacterHomeY = 143;

} // namespace sothmira
