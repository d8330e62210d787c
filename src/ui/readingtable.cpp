// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/readingtable.h"

#include "core/fixedtext.h"
#include "core/positionlabels.h"
#include "core/reading.h"
#include "core/readingflow.h"
#include "ui/controls.h"
#include "ui/look.h"
#include "ui/spreadcontrols.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>

namespace sothmira {
namespace {

// The buttons under the spread, in Tab's order: which state shows each, and
// what a click on it asks for. End and Return share one place: no state
// shows both.
struct SpreadButton {
    const char *objectName;
    const char *caption;
    QRect place;
    bool ReadingControls::*shownWhen;
    void (ReadingTable::*asks)();
};

const SpreadButton SpreadButtons[] = {
    {"Command20", QT_TRANSLATE_NOOP("ReadingTable", "End Reading"), twipsRect(4920, 7680, 1935, 375),
     &ReadingControls::endReading, &ReadingTable::endRequested},
    {"Command21", QT_TRANSLATE_NOOP("ReadingTable", "Return to Card Spread"), twipsRect(4920, 7680, 1935, 375),
     &ReadingControls::returnToSpread, &ReadingTable::returnRequested},
    {"WholeReadingButton", QT_TRANSLATE_NOOP("ReadingTable", "The Reading as a Whole"),
     twipsRect(6960, 7680, 1935, 375), &ReadingControls::openWholeReading, &ReadingTable::wholeReadingRequested},
};

} // namespace

ReadingTable::ReadingTable(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1Client"));
    setColors(this, colors::White, colors::Black);
    buildPanel();
    buildQuestionSteps();
    buildEarlierReadingLabel();
    buildTableButtons();
    nameControls();
    showCaptions();
}

void ReadingTable::buildPanel()
{
    m_readingPanel = new PictureBox({}, this);
    m_readingPanel->setGeometry(twipsRect(3240, 720, 5655, 6855));
    connect(m_readingPanel, &PictureBox::clicked, this, &ReadingTable::panelClicked);
}

void ReadingTable::buildQuestionSteps()
{
    m_questionSteps = new ClickLabel({}, QString(), m_readingPanel);
    m_questionSteps->setGeometry(twipsRect(0, 1680, 5415, 855));
    m_shuffleStep = new ClickLabel({}, QString(), m_readingPanel);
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

    m_shuffleButton = makeCommandButton(QString(), m_readingPanel, twipsRect(1680, 3960, 1935, 375));
    connect(m_shuffleButton, &QPushButton::clicked, this, &ReadingTable::shuffleRequested);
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
        auto *button = makeCommandButton(QString(), this, QRect(0, 0, twips(615), twips(855)));
        button->setObjectName(positionButtonName(position));
        connect(button, &QPushButton::clicked, this, [this, position] { Q_EMIT positionChosen(position); });
        m_positionButtons[static_cast<std::size_t>(position)] = button;
    }
    for (const SpreadButton &row : SpreadButtons) {
        auto *button = makeCommandButton(QString(), this, row.place);
        button->setObjectName(QString::fromLatin1(row.objectName));
        connect(button, &QPushButton::clicked, this, row.asks);
        m_spreadButtons.append(button);
    }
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
    for (int kind : spreadKindsInMenuOrder()) {
        connect(m_spreadOptions[static_cast<std::size_t>(kind)], &QRadioButton::toggled, this,
                [this, kind](bool checked) {
                    if (checked)
                        Q_EMIT spreadOptionChosen(kind);
                });
    }
}

std::vector<ReadingTable::ControlName> ReadingTable::controlNames() const
{
    // Each control with the objectName tests, screen readers and automation
    // find it by, and what a screen reader calls a control without a caption.
    return {
        {m_readingPanel, "Picture6", QT_TR_NOOP("Reading panel")},
        {m_spreadChoice, "Picture2", QT_TR_NOOP("Spread choice")},
        {m_questionBox, "Text1", QT_TR_NOOP("Your question")},
        {m_questionSteps, "Label23", nullptr},
        {m_shuffleStep, "Label24", nullptr},
        {m_earlierReadingLabel, "EarlierReading", QT_TR_NOOP("Reading from the journal")},
        {m_shuffleButton, "Command19", nullptr},
    };
}

void ReadingTable::nameControls()
{
    for (const ControlName &row : controlNames())
        row.control->setObjectName(QString::fromLatin1(row.objectName));
}

void ReadingTable::showCaptions()
{
    // The steps are spaced onto their lines by blanks, in every language.
    m_questionSteps->setText(blanks(123) + tr("1.  Think about your question or horoscope time frame.") + blanks(34)
                             + tr("2.  Write your question below.  (optional)"));
    m_shuffleStep->setText(blanks(123) + tr("3.  Press the Shuffle Command Button when ready."));
    setFittingCaption(m_shuffleButton, tr("Shuffle and Lay Cards"));
    for (int position = 1; position <= PositionCount; ++position)
        m_positionButtons[static_cast<std::size_t>(position)]->setText(shownPositionCaption(position));
    for (qsizetype row = 0; row < m_spreadButtons.size(); ++row)
        setFittingCaption(m_spreadButtons[row],
                          QCoreApplication::translate("ReadingTable", SpreadButtons[row].caption));
    for (const ControlName &row : controlNames()) {
        if (row.spokenName)
            row.control->setAccessibleName(tr(row.spokenName));
    }
}

void ReadingTable::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        showCaptions();
}

QString ReadingTable::question() const
{
    return m_questionBox->text();
}

void ReadingTable::clearQuestion()
{
    m_questionBox->clear();
}

void ReadingTable::showState(const ReadingControls &shows, const Spread *laidSpread, bool earlierReadingShown)
{
    for (QWidget *control :
         std::initializer_list<QWidget *>{m_questionSteps, m_questionBox, m_shuffleStep, m_shuffleButton})
        control->setVisible(shows.preparation);
    placePositionButtons(shows.positions ? laidSpread : nullptr);
    for (qsizetype row = 0; row < m_spreadButtons.size(); ++row)
        m_spreadButtons[row]->setVisible(shows.*SpreadButtons[row].shownWhen);
    m_spreadChoice->setEnabled(shows.choosingSpread);
    m_earlierReadingLabel->setVisible(earlierReadingShown);
}

void ReadingTable::placePositionButtons(const Spread *laidSpread)
{
    for (QPushButton *button : m_positionButtons) {
        if (button)
            button->hide();
    }
    if (!laidSpread)
        return;
    for (int p = 1; p <= laidSpread->positions; ++p) {
        const QPoint place = laidSpread->places[static_cast<std::size_t>(p - 1)];
        QPushButton *button = m_positionButtons[static_cast<std::size_t>(p)];
        button->move(twips(place.x()), twips(place.y()));
        button->show();
        button->raise();
    }
}

void ReadingTable::showEarlierReading(const Reading &reading)
{
    const QLocale locale;
    const QString date = locale.toString(reading.laidAt.date(), QLocale::LongFormat);
    const QString time = locale.toString(reading.laidAt.time(), QLocale::ShortFormat);
    const QString laid = reading.origin == ReadingOrigin::EnteredByHand
                             ? tr("Entered by hand; laid on %1 at %2").arg(date, time)
                             : tr("Laid on %1 at %2").arg(date, time);
    // The question's first line, shortened to what the label can show.
    const QString question = reading.question.section(u'\n', 0, 0).simplified();
    const QString asked = question.isEmpty()
                              ? tr("No question was written.")
                              : tr("Question: %1")
                                    .arg(m_earlierReadingLabel->fontMetrics().elidedText(
                                        question, Qt::ElideRight, m_earlierReadingLabel->width() * 2 - 120));
    m_earlierReadingLabel->setText(laid + u'\n' + asked);
    m_earlierReadingLabel->setAccessibleDescription(reading.question);
}

void ReadingTable::showChosenSpread(int spreadKind)
{
    for (int kind = 1; kind <= SpreadCount; ++kind)
        setCheckedQuietly(m_spreadOptions[static_cast<std::size_t>(kind)], kind == spreadKind);
}

QList<QWidget *> ReadingTable::tabOrder() const
{
    QList<QWidget *> order{m_questionBox, m_shuffleButton};
    for (int position = 1; position <= PositionCount; ++position)
        order.append(m_positionButtons[static_cast<std::size_t>(position)]);
    for (QPushButton *button : m_spreadButtons)
        order.append(button);
    for (int kind : spreadKindsInMenuOrder())
        order.append(m_spreadOptions[static_cast<std::size_t>(kind)]);
    return order;
}

} // namespace sothmira
