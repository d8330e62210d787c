// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/randomsource.h"
#include "core/readingsession.h"

namespace sothmira {

// The three draws of a shuffle, in the order the shuffle runs them.

// Thirteen distinct cards into drawnCards. Every candidate is checked against
// all thirteen slots, so a slot not yet overwritten still excludes the card
// it held in the previous shuffle.
void drawCards(ReadingSession &session, RandomSource &random, const Clock &clock);

// A house 1..12 for each of the slots 1..12; never 13, repeats allowed.
void drawHouses(ReadingSession &session, RandomSource &random);

// Upright (1) or reversed (2) for each of the 13 positions.
void drawOrientations(ReadingSession &session, RandomSource &random);

// For a reader who does not read reversals: the orientations are drawn all
// the same, so that the random sequence after them is what it would be, and
// then every card is laid upright.
void layAllUpright(Reading &reading);

} // namespace sothmira
