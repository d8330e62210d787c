// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reading.h"

#include "core/spreads.h"

#include <bitset>

namespace sothmira {

const Spread *Reading::spread() const
{
    return laidSpread ? laidSpread.get() : spreadByKind(spreadKind);
}

int Reading::shownPositions() const
{
    const Spread *laid = spread();
    return laid ? laid->positions : 0;
}

int Reading::houseAt(int position) const
{
    const Spread *spread = this->spread();
    if (!spread || position < 1 || position > spread->positions)
        return 0;
    const PositionLabel &label = spread->labels[static_cast<std::size_t>(position - 1)];
    if (label.fixedHouse != 0)
        return label.fixedHouse;
    if (label.randomSlot < 1 || label.randomSlot > RandomHouseCount)
        return 0;
    return randomHouses[static_cast<std::size_t>(label.randomSlot)];
}

bool operator==(const Reading &a, const Reading &b)
{
    const Spread *aSpread = a.spread();
    const Spread *bSpread = b.spread();
    const bool sameSpread = aSpread && bSpread ? *aSpread == *bSpread : aSpread == bSpread;
    return sameSpread && a.spreadKind == b.spreadKind && a.laidAt == b.laidAt && a.question == b.question
           && a.cards == b.cards && a.orientations == b.orientations && a.randomHouses == b.randomHouses
           && a.origin == b.origin && a.reversalsAllowed == b.reversalsAllowed;
}

bool Reading::isComplete() const
{
    const int shown = shownPositions();
    if (shown == 0)
        return false;
    // One bit more than the deck, so card 26 has its own bit. The range test must come first,
    // because test() throws beyond the last bit.
    std::bitset<DeckSize + 1> seen;
    for (int position = 1; position <= shown; ++position) {
        const auto slot = static_cast<std::size_t>(position);
        const int card = cards[slot];
        if (card < 1 || card > DeckSize || seen.test(static_cast<std::size_t>(card)))
            return false;
        seen.set(static_cast<std::size_t>(card));
        if (orientations[slot] != Upright && orientations[slot] != Reversed)
            return false;
    }
    // All twelve slots are checked even when the spread names none; repeated houses pass.
    for (int slot = 1; slot <= RandomHouseCount; ++slot) {
        const int house = randomHouses[static_cast<std::size_t>(slot)];
        if (house < 1 || house > RandomHouseCount)
            return false;
    }
    return true;
}

} // namespace sothmira
