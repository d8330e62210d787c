// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/reading.h"
#include "core/wholereading.h"

#include <array>

namespace sothmira {

// The reading the main window holds, with what the shuffle remembers between
// readings; where the reading stands is the ReadingFlow's.
struct ReadingSession {
    // The shuffle's slots, never cleared: a card that stays in a slot from
    // the previous shuffle keeps it out of this one. Numbered from 1; a slot
    // that has no card yet reads as 0.
    std::array<int, PositionCount + 1> drawnCards{};
    // The reading on the table (or the last one, after "End Reading").
    Reading reading;
    // What the cards of that reading say together, with the cards that were
    // coming back when it was laid; empty until a reading is laid.
    WholeReading wholeReading;
    // Those cards, which the journal keeps with the reading.
    QList<int> cardsComingBack;
};

} // namespace sothmira
