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

// The state of the one reading the main window holds. Slots are numbered
// from 1 as the reading speaks of them; slot 0 of each array is never used.
// A field that has no value yet reads as 0.
struct ReadingSession {
    int SpreadKind = 2;
    std::array<int, PositionCount + 1> DrawnCards{};
    std::array<int, PositionCount + 1> PositionCards{};
    std::array<int, PositionCount + 1> PositionOrientations{};
    std::array<int, RandomHouseCount + 1> RandomHouses{};
    int CurrentCard = 0;
    int CurrentOrientation = 0;
    int CurrentHouse = 0;
    int TableLaid = 0;
    int CardViewFlag = 0;
};

} // namespace sothmira
