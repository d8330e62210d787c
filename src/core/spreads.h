// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/readingsession.h"

#include <QPoint>
#include <QRect>

#include <QString>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sothmira {

// The spreads the program brings.
constexpr int SpreadCount = 11;

// What a position stands for in a spread, and where its house comes from:
// a fixed house, or the house drawn for one of the randomHouses slots.
struct PositionLabel {
    std::string text; // UTF-8, plain text
    int fixedHouse;   // 1..13, or 0 when the house is drawn
    int randomSlot;   // 1..12 when the house is drawn, else 0

    friend bool operator==(const PositionLabel &, const PositionLabel &) = default;
};

// A spread: the program's own and the person's alike. Everything that lays,
// shows, prints, reads aloud or keeps a reading reads its spread from here.
// Texts are UTF-8 and plain text wherever they are shown.
struct Spread {
    // The spreadKind of one the program brings; 0 for one of the person's own.
    int kind = 0;
    std::string menuItem; // object name of the menu item
    std::string menuCaption;
    std::string shortName; // what spreadNameLabel shows: the spread's name
    std::string heading;   // the heading line of the printout
    int positions = 0;
    // Top-left corner of each position button in twips within the main
    // window, and what each position stands for; only the first `positions`
    // entries are used.
    std::array<QPoint, PositionCount> places{};
    std::array<PositionLabel, PositionCount> labels{};

    friend bool operator==(const Spread &, const Spread &) = default;
};

// The spreads the program brings, in spreadKind order (index kind - 1).
[[nodiscard]] const std::array<Spread, SpreadCount> &spreadCatalogue();

// One of the program's spreads; nothing for a kind it does not bring.
[[nodiscard]] const Spread *spreadByKind(int kind);

// The longest text a position of the person's own spread may stand for,
// in characters.
constexpr int MaxPositionTextLength = 120;
// A position button's size in twips.
constexpr int PositionButtonWidth = 615;
constexpr int PositionButtonHeight = 855;
// Where position buttons may stand: the area in which the program's own
// spreads place theirs (top-left corners, in twips).
[[nodiscard]] QRect positionArea();

// One position of a person's spread as it is designed: its button's place,
// what it stands for, and its house 1..13, or 0 when it is drawn.
struct DesignedPosition {
    QPoint place;
    QString text;
    int house = 0;

    friend bool operator==(const DesignedPosition &, const DesignedPosition &) = default;
};

// The person's spread from its parts: its name (also its menu caption),
// the heading of its printout, its positions in order. Each position whose
// house is drawn takes the next of the random house slots, in order.
// Check it with spreadProblem() before it is kept or laid.
[[nodiscard]] Spread designedSpread(const QString &name, const QString &heading,
                                    const std::vector<DesignedPosition> &positions);
// The parts of a spread, the way designedSpread() takes them.
[[nodiscard]] std::vector<DesignedPosition> designedPositions(const Spread &spread);

// Why a person's spread cannot be kept or laid, in a sentence; empty when it
// can. An empty name, no position or more than 13, more drawn houses than
// there are random slots, a position off the table or over another, a house
// outside 1..13, an empty or over-long text, control characters.
[[nodiscard]] QString spreadProblem(const Spread &spread);

// The order of the spreads in their menu.
[[nodiscard]] const std::array<int, SpreadCount> &spreadKindsInMenuOrder();

// The ordinal of a position: "1st" ... "13th"; empty outside 1..13.
[[nodiscard]] std::string_view positionCaption(int position);

// What a spread shows a person, in the language of the program's texts
// (textLanguage()): the program's own spreads translated, a person's own as
// they typed it. The Spread itself keeps its English, by which readings name,
// keep and compare it; only what is shown goes through these.
[[nodiscard]] QString shownSpreadName(const Spread &spread);
[[nodiscard]] QString shownMenuCaption(const Spread &spread);
[[nodiscard]] QString shownHeading(const Spread &spread);
// What position `position` (1..) stands for; empty for one the spread does not use.
[[nodiscard]] QString shownPositionText(const Spread &spread, int position);
// positionCaption() as the position buttons show it: "1st", "1.", "1re".
[[nodiscard]] QString shownPositionCaption(int position);

} // namespace sothmira
