// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/draws.h"

#include <algorithm>

namespace sothmira {

// Fills a session with the results of a shuffle: cards, then houses, then orientations. The three
// functions draw from the same RandomSource, so running them in another order changes what each
// receives. The arrays are used from index 1, and index 0 is left untouched.
void drawCards(ReadingSession &session, RandomSource &random, const Clock &clock)
{
    auto &slots = session.drawnCards;
    for (int s = 1; s <= PositionCount; ++s) {
        int candidate = 0;
        do {
            // Inside the loop, so that each retry takes the clock's current second and not the one
            // the slot began with.
            random.reseed(clock.secondsSinceMidnight());
            // The search starts at begin() + 1 to pass over the unused slot 0. It can succeed
            // because 26 cards face 13 slots, which leaves at least 13 numbers free.
            candidate = drawNumber(DeckSize, random.next());
        } while (std::find(slots.begin() + 1, slots.end(), candidate) != slots.end());
        slots[static_cast<std::size_t>(s)] = candidate;
    }
}

void drawHouses(ReadingSession &session, RandomSource &random)
{
    for (int k = 1; k <= RandomHouseCount; ++k)
        session.reading.randomHouses[static_cast<std::size_t>(k)] = drawNumber(RandomHouseCount, random.next());
}

void drawOrientations(ReadingSession &session, RandomSource &random)
{
    for (int p = 1; p <= PositionCount; ++p)
        session.reading.orientations[static_cast<std::size_t>(p)] = drawNumber(2, random.next());
}

void layAllUpright(Reading &reading)
{
    for (int p = 1; p <= PositionCount; ++p)
        reading.orientations[static_cast<std::size_t>(p)] = Upright;
    reading.reversalsAllowed = false;
}

} // namespace sothmira
