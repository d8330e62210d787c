// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/cardtexts.h"

#include <QList>
#include <QWidget>

#include <algorithm>

namespace sothmira::testing {

// The text boxes the main window shows while a card is open: the
// position's box (Text2) and the card's texts, in the order of their names,
// Text2 to Text9. Each is found by its name among the boxes of `mainWindow`
// itself, not of a myth window it has open; a missing box ends the test.
inline QList<TextBox *> openCardTextBoxes(const QWidget &mainWindow)
{
    QStringList names = CardTexts::boxNames();
    names.append(QStringLiteral("Text2"));
    std::sort(names.begin(), names.end());
    QList<TextBox *> boxes;
    for (const QString &name : names) {
        TextBox *found = nullptr;
        for (TextBox *box : mainWindow.findChildren<TextBox *>(name)) {
            if (box->window() == &mainWindow)
                found = box;
        }
        if (!found)
            qFatal("the main window has no text box %s", qPrintable(name));
        boxes.append(found);
    }
    return boxes;
}

} // namespace sothmira::testing
