// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journal/journal.h"

#include "core/randomsource.h"
#include "core/reading.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace sothmira {

// "Enter a Reading": a reading done with a real deck, written down position
// by position. OK stays disabled until every shown position holds a card; a
// card chosen in one position cannot be chosen in another.
class ReadingEntryDialog : public QDialog {
    Q_OBJECT
public:
    // The houses of the entered reading are drawn from `random` as the table
    // draws them, when OK is pressed.
    explicit ReadingEntryDialog(RandomSource &random, QWidget *parent = nullptr);

    // The reading as entered, complete, once the dialog was accepted; before
    // that, an empty reading.
    [[nodiscard]] Reading reading() const { return m_reading; }

    void setSpread(int spreadKind);
    [[nodiscard]] int spreadKind() const;
    // The person's own spreads, offered after the program's.
    void offerOwnSpreads(const std::vector<OwnSpread> &spreads);
    // The spread chosen; nothing when none is.
    [[nodiscard]] const Spread *chosenSpread() const;
    [[nodiscard]] bool isFilled() const;

    void accept() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    struct PositionRow {
        QLabel *ordinal = nullptr;
        QLabel *label = nullptr;
        QComboBox *card = nullptr;
        QCheckBox *reversed = nullptr;
    };

    // The controls of the constructor, in their order on the dialog.
    [[nodiscard]] QGridLayout *makeSpreadAndQuestion();
    [[nodiscard]] QGridLayout *makePositionRows();
    // Position p's card, its reversal, its number and its label.
    const PositionRow &makePositionRow(int p);
    [[nodiscard]] QDialogButtonBox *makeButtons();
    void setTabOrderOfControls(QWidget *buttons);
    // Every caption, item and accessible name in the language of the moment.
    void showTexts();

    void showSpread();
    void cardsChanged();
    [[nodiscard]] int shownPositions() const;
    [[nodiscard]] int cardIn(int position) const;

    RandomSource &m_random;
    std::vector<std::shared_ptr<const Spread>> m_ownSpreads;
    Reading m_reading;
    QLabel *m_heading = nullptr;
    QLabel *m_spreadCaption = nullptr;
    QLabel *m_questionCaption = nullptr;
    QComboBox *m_spread = nullptr;
    QLineEdit *m_question = nullptr;
    std::array<PositionRow, PositionCount + 1> m_rows{};
    QPushButton *m_ok = nullptr;
    bool m_updating = false;
};

} // namespace sothmira
