// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/readingentrydialog.h"

#include "core/deck.h"
#include "core/draws.h"
#include "core/fixedtext.h"
#include "core/positionlabels.h"
#include "core/spreads.h"
#include "ui/controls.h"
#include "ui/journalwindow.h"
#include "ui/look.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <algorithm>

namespace sothmira {
namespace {

QLabel *makeHeading(QWidget *parent)
{
    auto *heading = new QLabel(parent);
    heading->setObjectName(QStringLiteral("ReadingEntryHeading"));
    heading->setTextFormat(Qt::PlainText);
    heading->setFont(sansFont(13.5));
    setColors(heading, colors::Red, colors::Black);
    return heading;
}

} // namespace

ReadingEntryDialog::ReadingEntryDialog(RandomSource &random, QWidget *parent) : QDialog(parent), m_random(random)
{
    setObjectName(QStringLiteral("ReadingEntryDialog"));
    setWindowTitle(QStringLiteral("Sothmira"));
    setWindowIcon(programIcon());
    setColors(this, colors::White, colors::Black);

    m_heading = makeHeading(this);
    QGridLayout *top = makeSpreadAndQuestion();
    QGridLayout *positions = makePositionRows();
    QDialogButtonBox *buttons = makeButtons();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addLayout(top);
    layout->addSpacing(6);
    layout->addLayout(positions);
    layout->addStretch(1);
    layout->addWidget(buttons);

    setTabOrderOfControls(buttons);
    connect(m_spread, &QComboBox::currentIndexChanged, this, &ReadingEntryDialog::showSpread);
    showTexts();
    setSpread(Reading{}.spreadKind);
    showSpread();
}

void ReadingEntryDialog::changeEvent(QEvent *event)
{
    // What the person chose stays; the words around it change.
    if (event->type() == QEvent::LanguageChange) {
        showTexts();
        showSpread();
    }
    QDialog::changeEvent(event);
}

void ReadingEntryDialog::showTexts()
{
    m_heading->setText(tr("Enter a Reading"));
    setAccessibleName(tr("Enter a Reading"));
    m_spread->setAccessibleName(tr("Spread"));
    // The program's spreads by their menu captions, the core's in the language of the moment.
    const auto &kinds = spreadKindsInMenuOrder();
    for (std::size_t i = 0; i < kinds.size(); ++i)
        m_spread->setItemText(static_cast<int>(i), shownMenuCaption(*spreadByKind(kinds[i])));
    m_question->setAccessibleName(tr("Question"));
    m_question->setPlaceholderText(tr("Optional"));
    m_spreadCaption->setText(tr("&Spread:"));
    m_questionCaption->setText(tr("&Question:"));
    for (int p = 1; p <= PositionCount; ++p) {
        const PositionRow &row = m_rows[static_cast<std::size_t>(p)];
        const QString caption = shownPositionCaption(p);
        row.card->setItemText(0, tr("(choose a card)"));
        for (int card = 1; card <= DeckSize; ++card)
            row.card->setItemText(card, deckCard(card)->name);
        row.reversed->setText(tr("Reversed"));
        row.reversed->setAccessibleName(tr("%1 reversed").arg(caption));
        // The first nine positions are reached by their digit.
        row.ordinal->setText(p <= 9 ? u'&' + caption : caption);
    }
}

QGridLayout *ReadingEntryDialog::makeSpreadAndQuestion()
{
    m_spread = new QComboBox(this);
    m_spread->setObjectName(QStringLiteral("EntrySpread"));
    // The items' texts come with the dialog's texts.
    for (int kind : spreadKindsInMenuOrder())
        m_spread->addItem(QString(), kind);
    keepDesktopLook(m_spread);

    m_question = new QLineEdit(this);
    m_question->setObjectName(QStringLiteral("EntryQuestion"));
    keepDesktopLook(m_question);

    m_spreadCaption = makeFieldCaption(QString(), m_spread, this);
    m_questionCaption = makeFieldCaption(QString(), m_question, this);
    auto *top = new QGridLayout;
    top->addWidget(m_spreadCaption, 0, 0);
    top->addWidget(m_spread, 0, 1);
    top->addWidget(m_questionCaption, 1, 0);
    top->addWidget(m_question, 1, 1);
    top->setColumnStretch(1, 1);
    return top;
}

QGridLayout *ReadingEntryDialog::makePositionRows()
{
    auto *positions = new QGridLayout;
    positions->setHorizontalSpacing(8);
    positions->setVerticalSpacing(3);
    for (int p = 1; p <= PositionCount; ++p) {
        const PositionRow &row = makePositionRow(p);
        positions->addWidget(row.ordinal, p, 0);
        positions->addWidget(row.label, p, 1);
        positions->addWidget(row.card, p, 2);
        positions->addWidget(row.reversed, p, 3);
        // Connected after the row's box is filled, since the first item added changes the index
        // from -1 to 0. cardsChanged would then meet rows not yet made and a null m_ok.
        connect(row.card, &QComboBox::currentIndexChanged, this, &ReadingEntryDialog::cardsChanged);
    }
    positions->setColumnStretch(1, 1);
    return positions;
}

const ReadingEntryDialog::PositionRow &ReadingEntryDialog::makePositionRow(int p)
{
    PositionRow &row = m_rows[static_cast<std::size_t>(p)];
    row.card = new QComboBox(this);
    row.card->setObjectName(QStringLiteral("EntryCard%1").arg(p));
    // The items' texts come with the dialog's texts.
    for (int card = 0; card <= DeckSize; ++card)
        row.card->addItem(QString(), card);
    row.card->setMaxVisibleItems(DeckSize + 1);
    row.card->setMinimumContentsLength(12);
    keepDesktopLook(row.card);
    row.reversed = new QCheckBox(this);
    row.reversed->setObjectName(QStringLiteral("EntryReversed%1").arg(p));
    row.reversed->setFont(sansFont(8.25, false));
    colorTickBox(row.reversed, colors::White);
    row.ordinal = makeFieldCaption(QString(), row.card, this, colors::Red);
    row.label = makeFieldCaption(QString(), nullptr, this);
    row.label->setFont(sansFont(7.5));
    return row;
}

QDialogButtonBox *ReadingEntryDialog::makeButtons()
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    for (QAbstractButton *button : buttons->buttons()) {
        keepDesktopLook(button);
        button->setFont(sansFont(8.25));
    }
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setObjectName(QStringLiteral("EntryOk"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("EntryCancel"));
    // accept is virtual, so this connection reaches the override in this class, which can refuse
    // an unfilled entry.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return buttons;
}

void ReadingEntryDialog::setTabOrderOfControls(QWidget *buttons)
{
    // Each call links one control to the next, so the chain is built from front to back: spread,
    // question, then card and reversal of each position, then the buttons. Hidden rows are linked
    // too and take their place once shown.
    QWidget *previous = m_question;
    setTabOrder(m_spread, m_question);
    for (int p = 1; p <= PositionCount; ++p) {
        const PositionRow &row = m_rows[static_cast<std::size_t>(p)];
        setTabOrder(previous, row.card);
        setTabOrder(row.card, row.reversed);
        previous = row.reversed;
    }
    setTabOrder(previous, buttons);
}

void ReadingEntryDialog::setSpread(int spreadKind)
{
    const int index = m_spread->findData(spreadKind);
    // An unknown kind leaves the current spread selected.
    if (index >= 0)
        m_spread->setCurrentIndex(index);
}

int ReadingEntryDialog::spreadKind() const
{
    // The person's spreads are listed with negative numbers: -1 the first.
    return std::max(0, m_spread->currentData().toInt());
}

void ReadingEntryDialog::offerOwnSpreads(const std::vector<OwnSpread> &spreads)
{
    for (const OwnSpread &own : spreads) {
        m_ownSpreads.push_back(std::make_shared<const Spread>(own.spread));
        m_spread->addItem(toQString(own.spread.shortName), -static_cast<int>(m_ownSpreads.size()));
    }
}

const Spread *ReadingEntryDialog::chosenSpread() const
{
    const int chosen = m_spread->currentData().toInt();
    if (chosen < 0 && -chosen <= static_cast<int>(m_ownSpreads.size()))
        return m_ownSpreads[static_cast<std::size_t>(-chosen - 1)].get();
    return spreadByKind(chosen);
}

int ReadingEntryDialog::shownPositions() const
{
    const Spread *spread = chosenSpread();
    return spread ? spread->positions : 0;
}

int ReadingEntryDialog::cardIn(int position) const
{
    return m_rows[static_cast<std::size_t>(position)].card->currentData().toInt();
}

void ReadingEntryDialog::showSpread()
{
    const Spread *spread = chosenSpread();
    const int shown = shownPositions();
    m_updating = true;
    for (int p = 1; p <= PositionCount; ++p) {
        const PositionRow &row = m_rows[static_cast<std::size_t>(p)];
        const bool visible = p <= shown;
        if (!visible) {
            // A hidden position holds nothing, so it keeps no card from the others.
            row.card->setCurrentIndex(0);
            row.reversed->setChecked(false);
        }
        QString label;
        if (spread)
            label = shownPositionText(*spread, p);
        row.label->setText(label);
        row.card->setAccessibleName(tr("Card for the %1 position, %2").arg(shownPositionCaption(p), label.toLower()));
        for (QWidget *widget : {static_cast<QWidget *>(row.ordinal), static_cast<QWidget *>(row.label),
                                static_cast<QWidget *>(row.card), static_cast<QWidget *>(row.reversed)})
            widget->setVisible(visible);
    }
    m_updating = false;
    cardsChanged();
    adjustSize();
}

void ReadingEntryDialog::cardsChanged()
{
    if (m_updating)
        return;
    const int shown = shownPositions();
    // Maps each card to the position that holds it, 0 for none. With card 5 in position 2,
    // holder[5] is 2, so card 5 is disabled in every list but that of position 2, where it must
    // remain selectable as the current choice.
    std::array<int, DeckSize + 1> holder{};
    for (int p = 1; p <= shown; ++p) {
        // Positions without a card are skipped, as cardIn returns 0 for them.
        if (const int card = cardIn(p))
            holder[static_cast<std::size_t>(card)] = p;
    }
    for (int p = 1; p <= PositionCount; ++p) {
        auto *model = qobject_cast<QStandardItemModel *>(m_rows[static_cast<std::size_t>(p)].card->model());
        if (!model)
            continue;
        for (int card = 1; card <= DeckSize; ++card) {
            const int heldBy = holder[static_cast<std::size_t>(card)];
            model->item(card)->setEnabled(heldBy == 0 || heldBy == p);
        }
    }
    m_ok->setEnabled(isFilled());
}

bool ReadingEntryDialog::isFilled() const
{
    const int shown = shownPositions();
    if (shown == 0)
        return false;
    // Marks the cards met so far, so a card laid twice makes the entry unfilled even if the lists
    // failed to prevent it.
    std::array<bool, DeckSize + 1> used{};
    for (int p = 1; p <= shown; ++p) {
        const int card = cardIn(p);
        if (card < 1 || card > DeckSize || used[static_cast<std::size_t>(card)])
            return false;
        used[static_cast<std::size_t>(card)] = true;
    }
    return true;
}

void ReadingEntryDialog::accept()
{
    if (!isFilled())
        return;
    Reading reading;
    reading.laidAt = localTimeToTheSecond();
    reading.spreadKind = spreadKind();
    const int chosen = m_spread->currentData().toInt();
    if (chosen < 0 && -chosen <= static_cast<int>(m_ownSpreads.size()))
        reading.laidSpread = m_ownSpreads[static_cast<std::size_t>(-chosen - 1)];
    reading.question = m_question->text();
    reading.origin = ReadingOrigin::EnteredByHand;

    const int shown = shownPositions();
    std::array<bool, DeckSize + 1> used{};
    for (int p = 1; p <= shown; ++p) {
        const PositionRow &row = m_rows[static_cast<std::size_t>(p)];
        const int card = cardIn(p);
        reading.cards[static_cast<std::size_t>(p)] = card;
        reading.orientations[static_cast<std::size_t>(p)] = row.reversed->isChecked() ? Reversed : Upright;
        used[static_cast<std::size_t>(card)] = true;
    }
    // The positions the spread does not show still hold a card each, as after
    // a shuffle: the lowest cards not laid, upright.
    int next = 1;
    for (int p = shown + 1; p <= PositionCount; ++p) {
        while (used[static_cast<std::size_t>(next)])
            ++next;
        used[static_cast<std::size_t>(next)] = true;
        reading.cards[static_cast<std::size_t>(p)] = next;
        reading.orientations[static_cast<std::size_t>(p)] = Upright;
    }

    ReadingSession session;
    session.reading = reading;
    drawHouses(session, m_random);
    m_reading = session.reading;
    QDialog::accept();
}

} // namespace sothmira
