// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spreadcontrols.h"

#include "core/spreads.h"

#include <algorithm>
#include <array>

namespace sothmira {
namespace {

// Builds the objectName of a position's button or a spread's option by counting up from the first
// one's number.
constexpr int FirstPositionButton = 6;
constexpr int FirstSpreadOption = 3;

} // namespace

QString positionButtonName(int position)
{
    if (position < 1 || position > PositionCount)
        return {};
    return QStringLiteral("Command%1").arg(FirstPositionButton + position - 1);
}

QString spreadOptionName(int spreadKind)
{
    // A kind's place in the menu sets the number, not its value: the third in order gets Option5.
    const std::array<int, SpreadCount> &order = spreadKindsInMenuOrder();
    const auto found = std::find(order.begin(), order.end(), spreadKind);
    if (found == order.end())
        return {};
    return QStringLiteral("Option%1").arg(FirstSpreadOption + static_cast<int>(found - order.begin()));
}

} // namespace sothmira
