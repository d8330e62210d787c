// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/language.h"

#include <QString>

namespace sothmira {

class Clock;
class RandomSource;

inline constexpr int YesNoAnswerCount = 51;

// Answer `index` (1..51) exactly as the character is given it, speech tags
// included, in `language`; empty outside the table.
[[nodiscard]] QString yesNoAnswer(int index, Language language);
// The answer in the language the program's texts are given in now.
[[nodiscard]] inline QString yesNoAnswer(int index)
{
    return yesNoAnswer(index, textLanguage());
}

// A whole number from 1 to n. Re-seeds the program's one generator from the
// time of day first, every call, as the answers always have.
[[nodiscard]] int pickRandom(int n, RandomSource &random, Clock &clock);

} // namespace sothmira
