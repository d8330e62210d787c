// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace sothmira {

class Clock;
class RandomSource;

inline constexpr int YesNoAnswerCount = 51;

// Answer `index` (1..51) exactly as the character is given it, speech tags
// included; empty outside the table.
[[nodiscard]] QString yesNoAnswer(int index);

// A whole number from 1 to n. Re-seeds the program's one generator from the
// time of day first, every call, as the answers always have.
[[nodiscard]] int pickRandom(int n, RandomSource &random, Clock &clock);

} // namespace sothmira
