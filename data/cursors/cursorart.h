// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cursorencode.h"

#include <array>
#include <vector>

namespace cursors {

// 32 pixels is the pointer's size at one device pixel a unit; the larger
// sizes keep it sharp on screens of 1.5 and 2 device pixels a unit.
inline constexpr std::array<int, 3> PointerSizes{32, 48, 64};

// Each gives the picture in every size of PointerSizes.
[[nodiscard]] std::vector<CursorPicture> plainArrow();
// phase 0 is the faintest glow, 1 the brightest.
[[nodiscard]] std::vector<CursorPicture> blueArrow(double phase);
// phase runs 0..1 as the sheen crosses the lace once.
[[nodiscard]] std::vector<CursorPicture> laceArrow(double phase);

} // namespace cursors
