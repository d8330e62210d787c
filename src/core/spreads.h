// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/readingsession.h"

#include <QPoint>

#include <array>
#include <optional>
#include <string_view>

namespace sothmira {

constexpr int SpreadCount = 11;

// What a position stands for in a spread, and where its house comes from:
// a fixed house, or the house drawn for one of the randomHouses slots.
struct PositionLabel {
    std::string_view text;
    int fixedHouse; // 1..13, or 0 when the house is drawn
    int randomSlot; // 1..12 when the house is drawn, else 0
};

struct Spread {
    int kind;                  // spreadKind, 1..11
    std::string_view menuItem; // object name of the menu item
    std::string_view menuCaption;
    std::string_view shortName; // what spreadNameLabel shows
    std::string_view heading;   // the heading line of the printout
    int positions;
    // Top-left corner of each position button in twips within the main
    // window, and what each position stands for; only the first `positions`
    // entries are used.
    std::array<QPoint, PositionCount> places;
    std::array<PositionLabel, PositionCount> labels;
};

// The spreads in spreadKind order (index kind - 1).
[[nodiscard]] const std::array<Spread, SpreadCount> &spreadCatalogue();

// Nothing for a kind outside 1..11.
[[nodiscard]] const Spread *spreadByKind(int kind);

// The order of the spreads in their menu.
[[nodiscard]] const std::array<int, SpreadCount> &spreadKindsInMenuOrder();

// The ordinal of a position: "1st" ... "13th"; empty outside 1..13.
[[nodiscard]] std::string_view positionCaption(int position);

} // namespace sothmira
