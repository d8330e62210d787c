// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/spreads.h"

#include <QWidget>

#include <array>

class QLabel;
class QPushButton;
class QRadioButton;

namespace sothmira {

class ClickLabel;
class PictureBox;
class TextBox;

// The reading table: the window's client area, with the panel where a
// question is prepared, the buttons of the laid spread's positions, the
// buttons that end a reading or close its card, the hidden options that
// keep the chosen spread, and the heading of a reading laid again.
class ReadingTable : public QWidget {
    Q_OBJECT
public:
    explicit ReadingTable(QWidget *parent = nullptr);

private:
    friend class MainWindow;

    void buildPanel();
    // The steps of preparing a question, its box and the Shuffle button.
    void buildQuestionSteps();
    void buildEarlierReadingLabel();
    void buildTableButtons();
    void buildSpreadOptions();
    void nameControls();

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
    QPushButton *m_endReadingButton = nullptr;
    QPushButton *m_returnButton = nullptr;
    std::array<QPushButton *, PositionCount + 1> m_positionButtons{};
    // By spread kind.
    std::array<QRadioButton *, SpreadCount + 1> m_spreadOptions{};
};

} // namespace sothmira
