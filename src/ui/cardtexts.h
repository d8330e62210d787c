// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/controls.h"

#include <QStringList>

#include <array>

namespace sothmira {

struct DeckCard;

// The texts of one card, as the main window shows an open position and the
// myth window shows a card: its title, two epithets, family line, the
// attributes upright and reversed, and below them a longer text, the
// interpretation in the main window and the myth in the myth window.
struct CardTexts {
    TextBox *title = nullptr;
    TextBox *firstEpithet = nullptr;
    TextBox *secondEpithet = nullptr;
    TextBox *family = nullptr;
    TextBox *positiveAttributes = nullptr;
    TextBox *reversedAttributes = nullptr;
    TextBox *body = nullptr;

    [[nodiscard]] std::array<TextBox *, 7> all() const
    {
        return {title, firstEpithet, secondEpithet, family, positiveAttributes, reversedAttributes, body};
    }
    // The objectNames the texts are made with, in the order of all().
    [[nodiscard]] static QStringList boxNames();
    // Everything above the body, from `card`.
    void showHeader(const DeckCard &card) const;
    // What a screen reader calls each text, in the language in force;
    // `bodyName` (in the context "CardTexts") for the body.
    void nameForScreenReaders(const char *bodyName) const;
};

// Where each text stands in its window, in the order of CardTexts.
struct CardTextPlace {
    QRect place;
    TextBox::Lines lines;
};
using CardTextLayout = std::array<CardTextPlace, 7>;

// Makes the texts on `parent`, read-only, each in the typeface and colour
// of its kind. `bodyName` is what a screen reader calls the body, named
// with QT_TRANSLATE_NOOP("CardTexts", ...).
[[nodiscard]] CardTexts makeCardTexts(QWidget *parent, const CardTextLayout &layout, bool border, const char *bodyName);

} // namespace sothmira
