// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

namespace sothmira {

constexpr int DeckSize = 26;
constexpr int PositionCount = 13;
constexpr int RandomHouseCount = 12;
constexpr int OverviewHouse = 13;

constexpr int Upright = 1;
constexpr int Reversed = 2;

// The cards of the one reading the main window holds; where the reading
// stands is the ReadingFlow's. Slots are numbered
// from 1 as the reading speaks of them; slot 0 of each array is never used.
// A field that has no value yet reads as 0.
struct ReadingSession {
    int spreadKind = 2;
    std::array<int, PositionCount + 1> drawnCards{};
    std::array<int, PositionCount + 1> positionCards{};
    std::array<int, PositionCount + 1> positionOrientations{};
    std::array<int, RandomHouseCount + 1> randomHouses{};
    int currentCard = 0;
    int currentOrientation = 0;
    int currentHouse = 0;
};

} // namespace sothmira
