// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/language.h"

#include <QList>
#include <QString>

#include <optional>

namespace sothmira {

struct DeckCard {
    int cardNumber;
    QString name;
    QString pictureFile;
    QString title;
    QString firstEpithet;
    QString secondEpithet;
    QString relationLine;
    QString positiveAttributes;
    QString reversedAttributes;
    QString mythText;
};

// The picture of the table the cards are laid on, beside the card pictures.
[[nodiscard]] inline QString tablePictureFile()
{
    return QStringLiteral("Kemvar.gif");
}

// The 26 cards, built into the program, in `language`: the same cards and
// pictures, their texts translated (the English where a translation lacks
// one). Nothing for a number outside 1..26.
[[nodiscard]] const DeckCard *deckCard(int cardNumber, Language language);
// The card in the language the program's texts are given in now.
[[nodiscard]] inline const DeckCard *deckCard(int cardNumber)
{
    return deckCard(cardNumber, textLanguage());
}

// Upright (orientation 1) or reversed (any other value) interpretation of a
// card read in a house, in `language` (the English where a translation lacks
// one); nothing for a house outside 1..13 or a missing text.
[[nodiscard]] std::optional<QString> meaningText(int cardNumber, int house, int orientation, Language language);
// The interpretation in the language the program's texts are given in now.
[[nodiscard]] inline std::optional<QString> meaningText(int cardNumber, int house, int orientation)
{
    return meaningText(cardNumber, house, orientation, textLanguage());
}

// One line of the built-in table of interpretation texts, as stored.
struct MeaningRecord {
    int card = 0;
    int house = 0;
    QChar orientation; // 'U' or 'R'
    QString text;
    int line = 0;
};

// Reads "card<TAB>house<TAB>U|R<TAB>text" lines; a line of another shape is
// reported in `malformedLines` and left out.
struct MeaningFile {
    QList<MeaningRecord> records;
    QList<int> malformedLines;
};
[[nodiscard]] MeaningFile parseMeaningFile(const QByteArray &contents);
// The built-in table of interpretations: the English one, or the translation
// into `language` as it is stored.
[[nodiscard]] QByteArray builtInMeaningFile();
[[nodiscard]] QByteArray builtInMeaningFile(Language language);

} // namespace sothmira
