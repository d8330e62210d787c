// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace sothmira {

class PictureBox;
class TextBox;

// The myth window: one card's picture, upright, its six header texts and its
// myth. A click on any part of it closes it.
class ED2 : public QWidget {
    Q_OBJECT
public:
    explicit ED2(QWidget *parent = nullptr);

    // Empties every field, then fills them for `cardNumber`; a number outside
    // the deck leaves the window empty, a picture that cannot be read leaves
    // the texts without a picture.
    void CardMyth(int cardNumber);

    PictureBox *Picture5 = nullptr;
    TextBox *Text3 = nullptr;
    TextBox *Text6 = nullptr;
    TextBox *Text8 = nullptr;
    TextBox *Text9 = nullptr;
    TextBox *Text4 = nullptr;
    TextBox *Text7 = nullptr;
    TextBox *Text5 = nullptr;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace sothmira
