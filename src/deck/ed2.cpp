// SPDX-License-Identifier: GPL-3.0-or-later
#include "ed2.h"

#include "app/controls.h"
#include "app/look.h"
#include "app/windowdecorations.h"
#include "deck/deck.h"

#include <QMouseEvent>

namespace sothmira {

// Shows one card of the deck in a small fixed window that a left click closes. The constructor
// lays out a picture on the left and seven read-only text boxes on the right, still empty, and
// joins their click signals to close(). CardMyth then looks the card up and fills them, and can be
// called again for another card. Clicks that land on the window itself arrive in
// mouseReleaseEvent, which closes it too.
ED2::ED2(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("ED2"));
    setWindowTitle(QStringLiteral("Sothmira"));
    setWindowIcon(programIcon());
    // Closing also deletes the window, so it must be made with new, and a pointer to it must not
    // be used after a click has closed it.
    setAttribute(Qt::WA_DeleteOnClose);
    setColors(this, colors::White, colors::Black);
    setFixedSize(twips(8220), twips(6570));
    matchFrameToFlags(this);

    Picture5 = new PictureBox(QStringLiteral("Picture5"), this, true);
    Picture5->setGeometry(twipsRect(0, 840, 2655, 4575));
    // The picture reports its clicks by a signal of its own, so it needs this connection besides
    // mouseReleaseEvent.
    connect(Picture5, &PictureBox::clicked, this, &QWidget::close);

    // Makes one text box with the behaviour the seven share; the calls below differ in name,
    // place, font, colour and number of lines.
    auto field = [this](const char *name, TextBox::Lines lines, QRect place, const QFont &font,
                        const QColor &color) {
        TextBox *box = makeCardText(QString::fromLatin1(name), this, lines, place, font, color, true);
        // Nothing here is to be selected or edited: a click only closes.
        box->setTextInteractionFlags(Qt::NoTextInteraction);
        // Without focus the boxes are skipped by the Tab key and show no text cursor.
        box->setFocusPolicy(Qt::NoFocus);
        connect(box, &TextBox::clicked, this, &QWidget::close);
        return box;
    };
    using Lines = TextBox::Lines;
    Text3 = field("Text3", Lines::One, twipsRect(2880, 240, 5175, 495), serifFont(15.75), colors::LightOrange);
    Text6 = field("Text6", Lines::One, twipsRect(2880, 840, 5175, 495), serifFont(14.25), colors::LightOrange);
    Text8 = field("Text8", Lines::One, twipsRect(2880, 1440, 5175, 375), serifFont(14.25), colors::LightOrange);
    Text9 = field("Text9", Lines::Several, twipsRect(2880, 1920, 5175, 855), serifFont(14.25), colors::LightOrange);
    Text4 = field("Text4", Lines::Several, twipsRect(2880, 2880, 5175, 855), sansFont(8.25), colors::Red);
    Text7 = field("Text7", Lines::Several, twipsRect(2880, 3600, 5175, 855), sansFont(8.25), colors::Red);
    Text5 = field("Text5", Lines::Several, twipsRect(2880, 4440, 5175, 1815), sansFont(8.25), colors::White);

    // Names for screen readers, since the object names say nothing about the contents.
    setAccessibleNames({
        {Picture5, "Card picture"}, {Text3, "Card title"}, {Text6, "First epithet"}, {Text8, "Second epithet"},
        {Text9, "Family"}, {Text4, "Positive attributes"}, {Text7, "Reversed attributes"}, {Text5, "Myth"},
    });
}

void ED2::CardMyth(int cardNumber)
{
    // Clearing comes before the lookup, so an unknown number cannot leave the previous card on
    // show.
    Picture5->clearPicture();
    for (TextBox *box : {Text3, Text6, Text8, Text9, Text4, Text7, Text5})
        box->setText(QString());
    // A null card means the number is not in the deck.
    const DeckCard *card = deckCard(cardNumber);
    if (!card)
        return;
    Picture5->loadPicture(card->PictureFile);
    Text3->setText(card->Title);
    Text6->setText(card->FirstEpithet);
    Text8->setText(card->SecondEpithet);
    Text9->setText(card->RelationLine);
    Text4->setText(card->PositiveAttributes);
    Text7->setText(card->ReversedAttributes);
    Text5->setText(card->MythText);
}

void ED2::mouseReleaseEvent(QMouseEvent *event)
{
    // The base class handles the event first; close() comes last because it leads to the window's
    // deletion.
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        close();
}

} // namespace sothmira
