// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/reading.h"

namespace sothmira {

// How a card lies, where the program asks. (The enumerators do not take the
// plain words, which name the stored codes.)
enum class Orientation { UprightCard, ReversedCard };

// A reading stores Upright (1) or Reversed (2); a stored 1 reads upright and
// every other value reversed, on screen, on paper and aloud.
[[nodiscard]] constexpr Orientation orientationOf(int stored)
{
    return stored == Upright ? Orientation::UprightCard : Orientation::ReversedCard;
}

} // namespace sothmira
