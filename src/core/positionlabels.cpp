// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/positionlabels.h"

namespace sothmira {

std::optional<PositionLabel> positionLabel(int spreadKind, int position)
{
    return positionLabel(spreadByKind(spreadKind), position);
}

std::optional<PositionLabel> positionLabel(const Spread *spread, int position)
{
    if (!spread || position < 1 || position > spread->positions)
        return std::nullopt;
    return spread->labels[static_cast<std::size_t>(position - 1)];
}

} // namespace sothmira
