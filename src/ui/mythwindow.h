// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/cardtexts.h"

#include <QWidget>

namespace sothmira {

class PictureBox;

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

protected:
    void changeEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Named "Picture5" and, with the texts, as in the main window's card view.
    PictureBox *m_cardPicture = nullptr;
    CardTexts m_cardTexts;
    // The card shown, 0 before the first.
    int m_cardNumber = 0;
};

} // namespace sothmira
