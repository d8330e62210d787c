// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/readingtable.h"

#include "core/fixedtext.h"
#include "core/positionlabels.h"
#include "ui/controls.h"
#include "ui/look.h"
#include "ui/spreadcontrols.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace sothmira {

ReadingTable::ReadingTable(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1Client"));
    setColors(this, colors::White, colors::Black);
}

void ReadingTable::buildPanel()
{
    m_readingPanel = new PictureBox({}, this);
    m_readingPanel->setGeometry(twipsRect(3240, 720, 5655, 6855));
}

void ReadingTable::buildQuestionSteps()
{
    m_questionSteps = new ClickLabel({},
                                     blanks(123)
                                         + QStringLiteral("1.  Think about your question or horoscope time frame.")
                                         + blanks(34) + QStringLiteral("2.  Write your question below.  (optional)"),
                                     m_readingPanel);
    m_questionSteps->setGeometry(twipsRect(0, 1680, 5415, 855));
    m_shuffleStep = new ClickLabel({}, blanks(123) + QStringLiteral("3.  Press the Shuffle Command Button when ready."),
                                   m_readingPanel);
    m_shuffleStep->setGeometry(twipsRect(0, 3360, 5415, 975));
    for (ClickLabel *label : {m_questionSteps, m_shuffleStep}) {
        label->setColors(Qt::black, colors::LightGrey);
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setFont(sansFont(8.25));
    }

    m_questionBox = new TextBox({}, m_readingPanel, TextBox::Lines::Several, true);
    m_questionBox->setGeometry(twipsRect(0, 2520, 5415, 855));
    m_questionBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_questionBox->setTabChangesFocus(true);
    m_questionBox->setColors(Qt::black, Qt::white);

    m_shuffleButton = makeCommandButton(QStringLiteral("Shuffle and Lay Cards"), m_readingPanel,
                                        twipsRect(1680, 3960, 1935, 375));
}

void ReadingTable::buildEarlierReadingLabel()
{
    // Between the falcons, above the panel: the date and question of a
    // reading laid again from the journal, as plain text whatever it holds.
    m_earlierReadingLabel = new QLabel(this);
    m_earlierReadingLabel->setGeometry(twipsRect(2760, 30, 6240, 680));
    m_earlierReadingLabel->setTextFormat(Qt::PlainText);
    m_earlierReadingLabel->setWordWrap(true);
    m_earlierReadingLabel->setAlignment(Qt::AlignCenter);
    // Upright: the installed fonts' italic faces hold no Arabic (nor many
    // another script), and Qt looks for the letters a face lacks only in
    // faces of the same slant, so an italic heading drew a question in
    // Arabic as nothing at all.
    QFont headingFont = serifFont(9.75);
    headingFont.setItalic(false);
    m_earlierReadingLabel->setFont(headingFont);
    setColors(m_earlierReadingLabel, colors::LightOrange, colors::Black);
    m_earlierReadingLabel->hide();
}

void ReadingTable::buildTableButtons()
{
    // The table's buttons lie on the window above the panel, named by
    // number (ui/spreadcontrols.h).
    for (int position = 1; position <= PositionCount; ++position) {
        auto *button = makeCommandButton(toQString(positionCaption(position)), this,
                                         QRect(0, 0, twips(615), twips(855)));
        button->setObjectName(positionButtonName(position));
        m_positionButtons[static_cast<std::size_t>(position)] = button;
    }
    m_endReadingButton = makeCommandButton(QStringLiteral("End Reading"), this, twipsRect(4920, 7680, 1935, 375));
    m_returnButton = makeCommandButton(QStringLiteral("Return to Card Spread"), this, twipsRect(4920, 7680, 1935, 375));
    buildSpreadOptions();
}

void ReadingTable::buildSpreadOptions()
{
    // One hidden option per spread, in menu order: the checked one keeps the
    // spread chosen.
    m_spreadChoice = new PictureBox({}, this);
    m_spreadChoice->setGeometry(twipsRect(9960, 7680, 1455, 495));
    for (int kind : spreadKindsInMenuOrder()) {
        auto *button = makeOptionButton(spreadOptionName(kind), QString(), m_spreadChoice);
        button->setGeometry(0, 0, twips(255), twips(255));
        button->hide();
        m_spreadOptions[static_cast<std::size_t>(kind)] = button;
    }
    // The group starts with its first option selected, before any handler listens.
    m_spreadOptions[static_cast<std::size_t>(spreadKindsInMenuOrder().front())]->setChecked(true);
}

void ReadingTable::nameControls()
{
    // Each control with the objectName tests, screen readers and automation
    // find it by, and what a screen reader calls a control without a caption.
    struct Row {
        QWidget *control;
        const char *objectName;
        const char *spokenName;
    };
    const Row rows[] = {
        {m_readingPanel, "Picture6", "Reading panel"},
        {m_spreadChoice, "Picture2", "Spread choice"},
        {m_questionBox, "Text1", "Your question"},
        {m_questionSteps, "Label23", nullptr},
        {m_shuffleStep, "Label24", nullptr},
        {m_earlierReadingLabel, "EarlierReading", "Reading from the journal"},
        {m_shuffleButton, "Command19", nullptr},
        {m_endReadingButton, "Command20", nullptr},
        {m_returnButton, "Command21", nullptr},
    };
    for (const Row &row : rows) {
        row.control->setObjectName(QString::fromLatin1(row.objectName));
        if (row.spokenName)
            row.control->setAccessibleName(QString::fromLatin1(row.spokenName));
    }
}

} // namespace sothmira
