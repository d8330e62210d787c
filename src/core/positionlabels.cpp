// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/positionlabels.h"

namespace sothmira {

// Looks up a position's label in its spread and, when a position is opened, sets the session's
// house from it.
std::optional<PositionLabel> positionLabel(int spreadKind, int position)
{
    const Spread *spread = spreadByKind(spreadKind);
    if (!spread || position < 1 || position > spread->positions)
        return std::nullopt;
    return spread->labels[static_cast<std::size_t>(position - 1)];
}

std::optional<std::string_view> labelOpenedPosition(ReadingSession &session, int position)
{
    const auto label = positionLabel(session.reading.spreadKind, position);
    if (!label)
        return std::nullopt;
    // A fixed house of 0 means the label has none, and the house comes from the reading's random
    // houses by slot.
    session.currentHouse = label->fixedHouse != 0
                               ? label->fixedHouse
                               : session.reading.randomHouses[static_cast<std::size_t>(label->randomSlot)];
    return label->text;
}

} // namespace sothmira
