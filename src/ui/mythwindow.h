// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace sothmira {

class PictureBox;
class TextBox;

// The myth window: one card's picture, upright, its six header texts and its
// myth. A click on any part of it closes it.
class MythWindow : public QWidget {
    Q_OBJECT
public:
    explicit MythWindow(QWidget *parent = nullptr);

    // Empties every field, then fills them for `cardNumber`; a number outside
    // the deck leaves the window empty, a picture that cannot be read leaves
    // the texts without a picture.
    void showCard(int cardNumber);

    PictureBox *cardPicture = nullptr;
    TextBox *cardTitleBox = nullptr;
    TextBox *firstEpithetBox = nullptr;
    TextBox *secondEpithetBox = nullptr;
    TextBox *familyBox = nullptr;
    TextBox *positiveAttributesBox = nullptr;
    TextBox *reversedAttributesBox = nullptr;
    TextBox *interpretationBox = nullptr;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace sothmira
