// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/reading.h"

namespace sothmira {

// The card open in the card view: where it lies, which card it is, how it
// lies and the house its position reads it in. Only the window that opened
// it holds one; the printout, the myths and Isis are given what they need.
struct OpenCard {
    int position = 0;
    int card = 0;
    int orientation = Upright;
    int house = 0;

    friend bool operator==(const OpenCard &, const OpenCard &) = default;
};

// The card at `position` of `reading`; its house is 0 where the spread shows
// no such position.
[[nodiscard]] inline OpenCard openCardAt(const Reading &reading, int position)
{
    const auto slot = static_cast<std::size_t>(position);
    return {position, reading.cards[slot], reading.orientations[slot], reading.houseAt(position)};
}

} // namespace sothmira
