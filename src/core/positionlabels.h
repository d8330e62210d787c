// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/readingsession.h"

#include <optional>
#include <string_view>

namespace sothmira {

// What a position stands for in a spread, and where its house comes from:
// a fixed house, or the house drawn for one of the randomHouses slots.
struct PositionLabel {
    std::string_view text;
    int fixedHouse;      // 1..13, or 0 when the house is drawn
    int randomSlot;      // 1..12 when the house is drawn, else 0
};

// Nothing for a position the spread does not use.
[[nodiscard]] std::optional<PositionLabel> positionLabel(int spreadKind, int position);

// labelOpenedPosition(position): for a position the spread uses, sets currentHouse and
// gives back the label text; otherwise changes nothing and gives nothing.
[[nodiscard]] std::optional<std::string_view> labelOpenedPosition(ReadingSession &session, int position);

} // namespace sothmira
