// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/spreads.h"

#include <optional>
#include <string_view>

namespace sothmira {

// PositionLabel (core/spreads.h): each spread's row of the catalogue holds its labels.

// Nothing for a position the spread does not use.
[[nodiscard]] std::optional<PositionLabel> positionLabel(int spreadKind, int position);
[[nodiscard]] std::optional<PositionLabel> positionLabel(const Spread *spread, int position);

} // namespace sothmira
