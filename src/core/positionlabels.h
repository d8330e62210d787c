// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/readingsession.h"
#include "core/spreads.h"

#include <optional>
#include <string_view>

namespace sothmira {

// PositionLabel (core/spreads.h): each spread's row of the catalogue holds its labels.

// Nothing for a position the spread does not use.
[[nodiscard]] std::optional<PositionLabel> positionLabel(int spreadKind, int position);

// labelOpenedPosition(position): for a position the spread uses, sets currentHouse and
// gives back the label text; otherwise changes nothing and gives nothing.
[[nodiscard]] std::optional<std::string_view> labelOpenedPosition(ReadingSession &session, int position);

} // namespace sothmira
