// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mythwindow.h"

#include "core/deck.h"
#include "ui/cardtexts.h"
#include "ui/controls.h"
#include "ui/look.h"
#include "ui/windowdecorations.h"

#include <QMouseEvent>

namespace sothmira {
namespace {

const char *const MythName = QT_TRANSLATE_NOOP("CardTexts", "Myth");

} // namespace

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

    m_cardPicture = new PictureBox(QStringLiteral("Picture5"), this, true);
    m_cardPicture->setGeometry(twipsRect(0, 840, 2655, 4575));
    connect(m_cardPicture, &PictureBox::clicked, this, &QWidget::close);

    using Lines = TextBox::Lines;
    m_cardTexts = makeCardTexts(this,
                                {{
                                    {twipsRect(2880, 240, 5175, 495), Lines::One},
                                    {twipsRect(2880, 840, 5175, 495), Lines::One},
                                    {twipsRect(2880, 1440, 5175, 375), Lines::One},
                                    {twipsRect(2880, 1920, 5175, 855), Lines::Several},
                                    {twipsRect(2880, 2880, 5175, 855), Lines::Several},
                                    {twipsRect(2880, 3600, 5175, 855), Lines::Several},
                                    {twipsRect(2880, 4440, 5175, 1815), Lines::Several},
                                }},
                                true, MythName);
    for (TextBox *box : m_cardTexts.all()) {
        // Nothing here is to be selected or edited: a click only closes.
        box->setTextInteractionFlags(Qt::NoTextInteraction);
        box->setFocusPolicy(Qt::NoFocus);
        connect(box, &TextBox::clicked, this, &QWidget::close);
    }
    m_cardPicture->setAccessibleName(tr("Card picture"));
}

void MythWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        m_cardPicture->setAccessibleName(tr("Card picture"));
        m_cardTexts.nameForScreenReaders(MythName);
        // The card's texts and myth come from the core, in the new language.
        if (m_cardNumber != 0)
            showCard(m_cardNumber);
    }
}

void MythWindow::showCard(int cardNumber)
{
    m_cardNumber = cardNumber;
    m_cardPicture->clearPicture();
    for (TextBox *box : m_cardTexts.all())
        box->setText(QString());
    const DeckCard *card = deckCard(cardNumber);
    if (!card)
        return;
    m_cardPicture->loadPicture(card->pictureFile);
    m_cardTexts.showHeader(*card);
    m_cardTexts.body->setText(card->mythText);
}

void MythWindow::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        close();
}

} // namespace sothmira
