// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mythwindow.h"

#include "ui/controls.h"
#include "ui/look.h"
#include "ui/windowdecorations.h"
#include "core/deck.h"

#include <QMouseEvent>

namespace sothmira {

MythWindow::MythWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("ED2"));
    setWindowTitle(QStringLiteral("Sothmira"));
    setWindowIcon(programIcon());
    setAttribute(Qt::WA_DeleteOnClose);
    setColors(this, colors::White, colors::Black);
    setFixedSize(twips(8220), twips(6570));
    matchFrameToFlags(this);

    cardPicture = new PictureBox(QStringLiteral("Picture5"), this, true);
    cardPicture->setGeometry(twipsRect(0, 840, 2655, 4575));
    connect(cardPicture, &PictureBox::clicked, this, &QWidget::close);

    auto field = [this](const char *name, TextBox::Lines lines, QRect place, const QFont &font,
                        const QColor &color) {
        TextBox *box = makeCardText(QString::fromLatin1(name), this, lines, place, font, color, true);
        // Nothing here is to be selected or edited: a click only closes.
        box->setTextInteractionFlags(Qt::NoTextInteraction);
        box->setFocusPolicy(Qt::NoFocus);
        connect(box, &TextBox::clicked, this, &QWidget::close);
        return box;
    };
    using Lines = TextBox::Lines;
    cardTitleBox = field("Text3", Lines::One, twipsRect(2880, 240, 5175, 495), serifFont(15.75), colors::LightOrange);
    firstEpithetBox = field("Text6", Lines::One, twipsRect(2880, 840, 5175, 495), serifFont(14.25), colors::LightOrange);
    secondEpithetBox = field("Text8", Lines::One, twipsRect(2880, 1440, 5175, 375), serifFont(14.25), colors::LightOrange);
    familyBox = field("Text9", Lines::Several, twipsRect(2880, 1920, 5175, 855), serifFont(14.25), colors::LightOrange);
    positiveAttributesBox = field("Text4", Lines::Several, twipsRect(2880, 2880, 5175, 855), sansFont(8.25), colors::Red);
    reversedAttributesBox = field("Text7", Lines::Several, twipsRect(2880, 3600, 5175, 855), sansFont(8.25), colors::Red);
    interpretationBox = field("Text5", Lines::Several, twipsRect(2880, 4440, 5175, 1815), sansFont(8.25), colors::White);

    setAccessibleNames({
        {cardPicture, "Card picture"}, {cardTitleBox, "Card title"}, {firstEpithetBox, "First epithet"}, {secondEpithetBox, "Second epithet"},
        {familyBox, "Family"}, {positiveAttributesBox, "Positive attributes"}, {reversedAttributesBox, "Reversed attributes"}, {interpretationBox, "Myth"},
    });
}

void MythWindow::showCard(int cardNumber)
{
    cardPicture->clearPicture();
    for (TextBox *box : {cardTitleBox, firstEpithetBox, secondEpithetBox, familyBox, positiveAttributesBox, reversedAttributesBox, interpretationBox})
        box->setText(QString());
    const DeckCard *card = deckCard(cardNumber);
    if (!card)
        return;
    cardPicture->loadPicture(card->PictureFile);
    cardTitleBox->setText(card->Title);
    firstEpithetBox->setText(card->FirstEpithet);
    secondEpithetBox->setText(card->SecondEpithet);
    familyBox->setText(card->RelationLine);
    positiveAttributesBox->setText(card->PositiveAttributes);
    reversedAttributesBox->setText(card->ReversedAttributes);
    interpretationBox->setText(card->MythText);
}

void MythWindow::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        close();
}

} // namespace sothmira
