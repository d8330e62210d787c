// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/spreads.h"

#include <QList>
#include <QWidget>

#include <array>
#include <vector>

class QLabel;
class QPushButton;
class QRadioButton;

namespace sothmira {

class ClickLabel;
class PictureBox;
struct Reading;
struct ReadingControls;
class TextBox;

// The reading table: the window's client area. On it lie the panel where a
// question is prepared, the buttons of the laid spread's positions, the
// buttons under the spread, the hidden options that keep the chosen spread
// and the heading of a reading laid again; the window lays its card view
// and its speech panel on it too. The table says what the person asked
// through its signals and shows what the window tells it; it makes no move
// of the reading itself.
class ReadingTable : public QWidget {
    Q_OBJECT
public:
    explicit ReadingTable(QWidget *parent = nullptr);

    // The panel the open card's texts are laid on, where the question's
    // steps stand while a question is prepared.
    [[nodiscard]] PictureBox *panel() const { return m_readingPanel; }
    // The question as the person wrote it.
    [[nodiscard]] QString question() const;
    void clearQuestion();
    // The table's controls as the reading's state shows them (the state's
    // row of ReadingFlow's table): the position buttons stand where
    // `laidSpread` places them, and the heading of an earlier reading shows
    // when `earlierReadingShown`.
    void showState(const ReadingControls &shows, const Spread *laidSpread, bool earlierReadingShown);
    // Writes the date and question of `reading`, laid again, in the heading.
    void showEarlierReading(const Reading &reading);
    // Marks the hidden option of `spreadKind` alone; none for a spread of
    // the person's own. Runs none of the options' handlers.
    void showChosenSpread(int spreadKind);
    // The table's controls in the order Tab reaches them.
    [[nodiscard]] QList<QWidget *> tabOrder() const;

Q_SIGNALS:
    void shuffleRequested();
    void positionChosen(int position);
    void endRequested();
    void returnRequested();
    // "The Reading as a Whole" beside "End Reading".
    void wholeReadingRequested();
    // A click on the panel where no control is.
    void panelClicked();
    // The hidden option of `spreadKind` was selected by hand.
    void spreadOptionChosen(int spreadKind);

protected:
    void changeEvent(QEvent *event) override;

private:
    void buildPanel();
    // The steps of preparing a question, its box and the Shuffle button.
    void buildQuestionSteps();
    void buildEarlierReadingLabel();
    void buildTableButtons();
    void buildSpreadOptions();
    struct ControlName {
        QWidget *control;
        const char *objectName;
        // Translated in ReadingTable's context; nothing for a captioned control.
        const char *spokenName;
    };
    [[nodiscard]] std::vector<ControlName> controlNames() const;
    void nameControls();
    // Every caption and spoken name, in the language in force.
    void showCaptions();
    void placePositionButtons(const Spread *laidSpread);

    PictureBox *m_readingPanel = nullptr;
    // Holds the hidden options that keep the chosen spread.
    PictureBox *m_spreadChoice = nullptr;
    TextBox *m_questionBox = nullptr;
    // Steps 1 and 2 of preparing a question, and step 3.
    ClickLabel *m_questionSteps = nullptr;
    ClickLabel *m_shuffleStep = nullptr;
    // Over the table while it shows a reading from the journal: its date
    // and question.
    QLabel *m_earlierReadingLabel = nullptr;
    QPushButton *m_shuffleButton = nullptr;
    std::array<QPushButton *, PositionCount + 1> m_positionButtons{};
    // Under the spread, one for each row of the table's button list
    // (readingtable.cpp).
    QList<QPushButton *> m_spreadButtons;
    // By spread kind.
    std::array<QRadioButton *, SpreadCount + 1> m_spreadOptions{};
};

} // namespace sothmira
