// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/reading.h"

namespace sothmira {

struct Spread;

enum class PointerTheme { Lace, Blue, Normal };

// What the person has chosen, apart from the reading itself. The main
// window's check marks and hidden option buttons show these and hold no
// choice of their own.
struct UserChoices {
    // The spread of the next reading; a reading is laid with it.
    int spreadKind = DefaultSpreadKind;
    // The person's own spread when one is chosen (spreadKind is then 0).
    std::shared_ptr<const Spread> ownSpread;
    // Its place among the person's spreads, as the menu lists them.
    int ownSpreadIndex = -1;
    // The track of the music menu, counted from 0 in menu order.
    int track = 0;
    bool music = true;
    bool speech = false;
    PointerTheme pointer = PointerTheme::Blue;
    // Every reading laid is kept in the journal; remembered between runs.
    bool keepReadings = true;
    // Cards may come up reversed; remembered between runs.
    bool reversedCards = true;

    friend bool operator==(const UserChoices &, const UserChoices &) = default;
};

} // namespace sothmira
