// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace sothmira {

// The main window's controls that stand for spreads and their positions,
// named by number: "Command6" for the first position to "Command18", and one
// hidden option per spread, "Option3" to "Option13", in menu order.

// The objectName of the button that opens `position` (1..13); empty outside.
[[nodiscard]] QString positionButtonName(int position);
// The objectName of the hidden option that keeps `spreadKind` chosen; empty
// for a kind that is not a spread.
[[nodiscard]] QString spreadOptionName(int spreadKind);

} // namespace sothmira
