// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/reading.h"

namespace sothmira {

enum class PointerTheme { Lace, Blue, Normal };

// What the person has chosen, apart from the reading itself. The main
// window's check marks and hidden option buttons show these and hold no
// choice of their own.
struct UserChoices {
    // The spread of the next reading; a reading is laid with it.
    int spreadKind = DefaultSpreadKind;
    // The track of the music menu, counted from 0 in menu order.
    int track = 0;
    bool music = true;
    bool speech = false;
    PointerTheme pointer = PointerTheme::Blue;
    // Every reading laid is kept in the journal; remembered between runs.
    bool keepReadings = true;

    friend bool operator==(const UserChoices &, const UserChoices &) = default;
};

} // namespace sothmira
