// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/readingsession.h"

#include <QPoint>

#include <array>
#include <optional>
#include <string_view>

namespace sothmira {

constexpr int SpreadCount = 11;

struct Spread {
    int kind;                       // spreadKind, 1..11
    std::string_view menuItem;      // object name of the menu item
    std::string_view menuCaption;
    std::string_view shortName;     // what spreadNameLabel shows
    int optionNumber;               // the hidden option button OptionN holding the choice
    int positions;
    // Top-left corner of each position button in twips within the main
    // window; only the first `positions` entries are used.
    std::array<QPoint, PositionCount> places;
};

// The spreads in spreadKind order (index kind - 1).
[[nodiscard]] const std::array<Spread, SpreadCount> &spreadCatalogue();

// Nothing for a kind outside 1..11.
[[nodiscard]] const Spread *spreadByKind(int kind);

// The menu order, which is also the order of the options Option3 ... Option13.
[[nodiscard]] const std::array<int, SpreadCount> &spreadKindsInMenuOrder();

[[nodiscard]] const Spread *spreadByOption(int optionNumber);

constexpr int FirstSpreadOption = 3;
constexpr int LastSpreadOption = 13;

// Position buttons are Command6 ("1st") ... Command18 ("13th").
constexpr int FirstPositionButton = 6;
[[nodiscard]] std::string_view positionCaption(int position);

} // namespace sothmira
