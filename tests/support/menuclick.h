// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

class QMainWindow;
class QWidget;

namespace sothmira::testing {

// Clicks through the menu bar of `window` along `path`, a list of action
// object names from the top-level menu down to the item, with the mouse,
// opening each menu on the way. False when an item on the way is missing
// or its menu does not open.
bool clickMenuItem(QMainWindow &window, const QStringList &path);

// A left click in the middle of the widget.
void click(QWidget *widget);

} // namespace sothmira::testing
