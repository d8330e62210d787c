// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/positionlabels.h"

namespace sothmira {

std::optional<PositionLabel> positionLabel(int spreadKind, int position)
{
    const Spread *spread = spreadByKind(spreadKind);
    if (!spread || position < 1 || position > spread->positions)
        return std::nullopt;
    return spread->labels[static_cast<std::size_t>(position - 1)];
}

} // namespace sothmira
