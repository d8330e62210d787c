// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/statisticswindow.h"

#include "core/deck.h"
#include "core/language.h"
#include "ui/controls.h"
#include "ui/look.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace sothmira {

// Where the card chart's names, bars and numbers stand.
struct CardBarLayout {
    QFont nameFont;
    QFont numberFont;
    int nameWidth = 0;
    int numberWidth = 0;
    int barLeft = 0;
    // The pixels that the longest bar may take.
    int barRoom = 0;
    int rowHeight = 0;
    // The count that fills the bar's room.
    int largest = 1;
};

namespace {

// Shows what the journal's readings add up to: how often each card was drawn in a chosen period,
// the readings per month and the cards that keep returning. refresh() fetches the statistics and
// setStatistics() keeps them, so that showPeriod() can switch the card chart to another period
// without asking the journal again. Each chart stores what it is given, writes a summary of it in
// words and asks for a repaint; its paintEvent() then works out the whole drawing from the stored
// data and the present size. With no readings, a message takes the place of the charts.
constexpr int TitleHeight = 26;
constexpr int LegendHeight = 18;
constexpr int CardRowHeight = 17;

const QColor Ground{18, 18, 18};
const QColor Grid{70, 70, 70};

QString cardName(int card)
{
    const DeckCard *deck = deckCard(card);
    return deck ? deck->name : QString();
}

QString translated(const char *text, int count = -1)
{
    return QCoreApplication::translate("sothmira::StatisticsWindow", text, nullptr, count);
}

// One card's part of the card chart's summary: "Osiris 3 times, 1 reversed".
QString cardSummary(const QString &name, const CardCount &count)
{
    if (count.drawnWhereReversible == count.drawn)
        return (count.drawn == 1
                    ? translated(QT_TRANSLATE_NOOP("sothmira::StatisticsWindow", "%1 once, %2 reversed"))
                    : translated(QT_TRANSLATE_N_NOOP("sothmira::StatisticsWindow", "%1 %n times, %2 reversed"),
                                 count.drawn))
            .arg(name)
            .arg(count.reversed);
    // How often it lay reversed counts only the readings that let it.
    return (count.drawn == 1
                ? translated(QT_TRANSLATE_NOOP("sothmira::StatisticsWindow",
                                               "%1 once, %2 reversed of %3 in readings with reversed cards"))
                : translated(QT_TRANSLATE_N_NOOP("sothmira::StatisticsWindow",
                                                 "%1 %n times, %2 reversed of %3 in readings with reversed cards"),
                             count.drawn))
        .arg(name)
        .arg(count.reversed)
        .arg(count.drawnWhereReversible);
}

// The card chart's title and summary for each period.
struct PeriodTexts {
    const char *title;
    const char *none;
    const char *drawn;
};

PeriodTexts periodTexts(StatisticsPeriod period)
{
    switch (period) {
    case StatisticsPeriod::Last90Days:
        return {QT_TRANSLATE_NOOP("sothmira::StatisticsWindow", "Cards drawn, last 90 days"),
                QT_TRANSLATE_NOOP("sothmira::StatisticsWindow", "Cards drawn, last 90 days: none."),
                QT_TRANSLATE_NOOP("sothmira::StatisticsWindow", "Cards drawn, last 90 days: %1.")};
    case StatisticsPeriod::Last30Days:
        return {QT_TRANSLATE_NOOP("sothmira::StatisticsWindow", "Cards drawn, last 30 days"),
                QT_TRANSLATE_NOOP("sothmira::StatisticsWindow", "Cards drawn, last 30 days: none."),
                QT_TRANSLATE_NOOP("sothmira::StatisticsWindow", "Cards drawn, last 30 days: %1.")};
    case StatisticsPeriod::AllTime:
        break;
    }
    return {QT_TRANSLATE_NOOP("sothmira::StatisticsWindow", "Cards drawn, all time"),
            QT_TRANSLATE_NOOP("sothmira::StatisticsWindow", "Cards drawn, all time: none."),
            QT_TRANSLATE_NOOP("sothmira::StatisticsWindow", "Cards drawn, all time: %1.")};
}

// The month's name as the language writes it; English as it always was.
QLocale monthLocale()
{
    return textLanguage() == Language::English ? QLocale::c() : QLocale(languageCode(textLanguage()));
}

void drawTitle(QPainter &painter, const QRect &area, const QString &title)
{
    painter.setFont(sansFont(9.75));
    painter.setPen(colors::LightOrange);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, title);
}

void drawNothingYet(QPainter &painter, const QRect &area, const QString &text)
{
    painter.setFont(sansFont(9, false));
    painter.setPen(colors::LightGrey);
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, text);
}

void describe(QWidget *chart, const QString &summary)
{
    chart->setAccessibleDescription(summary);
    // A tooltip wraps rich text but not plain text, and the summary can name the whole deck. The
    // conversion also escapes signs that would be read as markup.
    chart->setToolTip(Qt::convertFromPlainText(summary, Qt::WhiteSpaceNormal));
}

// The legend of the card chart, under its title.
void drawLegend(QPainter &painter, const QFont &small)
{
    painter.setFont(small);
    const QFontMetrics smallMetrics(small);
    int x = 4;
    const int legendTop = TitleHeight;
    for (const auto &[color, text] :
         {std::pair{colors::Teal, translated(QT_TRANSLATE_NOOP("sothmira::StatisticsWindow", "upright"))},
          std::pair{colors::Red, translated(QT_TRANSLATE_NOOP("sothmira::StatisticsWindow", "reversed"))}}) {
        painter.fillRect(QRect(x, legendTop + 4, 10, 10), color);
        painter.setPen(colors::White);
        painter.drawText(QRect(x + 14, legendTop, 100, LegendHeight), Qt::AlignLeft | Qt::AlignVCenter, text);
        x += 14 + smallMetrics.horizontalAdvance(text) + 16;
    }
}

// "2672 (1313 R)": how often a card came up, and how often reversed.
QString countText(const CardCount &count)
{
    return count.reversed ? translated(QT_TRANSLATE_NOOP("sothmira::StatisticsWindow", "%1 (%2 R)"))
                                .arg(count.drawn)
                                .arg(count.reversed)
                          : QString::number(count.drawn);
}

// One card's row from `top`: its name, its bar (upright, then reversed)
// and its count.
void drawCardRow(QPainter &painter, const CardBarLayout &bars, int card, int top, const CardCount &count)
{
    painter.setFont(bars.nameFont);
    painter.setPen(count.drawn ? colors::White : colors::LightGrey);
    painter.drawText(QRect(4, top, bars.nameWidth, bars.rowHeight), Qt::AlignRight | Qt::AlignVCenter, cardName(card));

    const int barHeight = std::max(4, bars.rowHeight - 5);
    const int barTop = top + (bars.rowHeight - barHeight) / 2;
    const int drawnWidth = count.drawn * bars.barRoom / bars.largest;
    const int reversedWidth = count.reversed * bars.barRoom / bars.largest;
    painter.fillRect(QRect(bars.barLeft + 1, barTop, drawnWidth - reversedWidth, barHeight), colors::Teal);
    painter.fillRect(QRect(bars.barLeft + 1 + drawnWidth - reversedWidth, barTop, reversedWidth, barHeight),
                     colors::Red);
    if (count.drawn) {
        painter.setFont(bars.numberFont);
        painter.setPen(colors::White);
        painter.drawText(QRect(bars.barLeft + drawnWidth + 6, top, bars.numberWidth, bars.rowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, countText(count));
    }
}

QLabel *makeText(const QString &name, const QFont &font, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font);
    setColors(label, color, colors::Black);
    return label;
}

} // namespace

CardChart::CardChart(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CardChart"));
    setFocusPolicy(Qt::StrongFocus);
    setColors(this, colors::White, colors::Black);
    // Rows of 12 pixels at the least, so that the window fits a screen of 800 x 600.
    setMinimumSize(360, TitleHeight + LegendHeight + DeckSize * 12);
}

QSize CardChart::sizeHint() const
{
    return {480, TitleHeight + LegendHeight + DeckSize * CardRowHeight + 8};
}

void CardChart::setCounts(const std::array<CardCount, DeckSize + 1> &counts, StatisticsPeriod period)
{
    setAccessibleName(translated(QT_TRANSLATE_NOOP("sothmira::StatisticsWindow", "Cards drawn")));
    const PeriodTexts texts = periodTexts(period);
    m_counts = counts;
    QStringList drawn;
    QStringList never;
    for (int card = 1; card <= DeckSize; ++card) {
        const CardCount &count = m_counts[static_cast<std::size_t>(card)];
        if (count.drawn == 0)
            never.append(cardName(card));
        else
            drawn.append(cardSummary(cardName(card), count));
    }
    m_title = translated(texts.title);
    if (drawn.isEmpty()) {
        m_summary = translated(texts.none);
    } else {
        m_summary = translated(texts.drawn).arg(drawn.join(QStringLiteral("; ")));
        if (!never.isEmpty())
            m_summary += u' '
                         + translated(QT_TRANSLATE_NOOP("sothmira::StatisticsWindow", "Never drawn: %1."))
                               .arg(never.join(QStringLiteral(", ")));
    }
    describe(this, m_summary);
    update();
}

void CardChart::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), colors::Black);
    painter.setRenderHint(QPainter::Antialiasing, false);
    drawTitle(painter, QRect(4, 0, width() - 8, TitleHeight), m_title);

    const QFont small = sansFont(8.25, false);
    drawLegend(painter, small);

    int largest = 0;
    for (int card = 1; card <= DeckSize; ++card)
        largest = std::max(largest, m_counts[static_cast<std::size_t>(card)].drawn);
    const QRect rows(0, TitleHeight + LegendHeight, width(), height() - TitleHeight - LegendHeight);
    if (largest == 0) {
        drawNothingYet(painter, rows,
                       translated(QT_TRANSLATE_NOOP("sothmira::StatisticsWindow", "No card was drawn in this time.")));
        return;
    }

    const CardBarLayout bars = layOutBars();
    painter.setPen(Grid);
    painter.drawLine(bars.barLeft, rows.top(), bars.barLeft, rows.top() + bars.rowHeight * DeckSize);
    for (int card = 1; card <= DeckSize; ++card)
        drawCardRow(painter, bars, card, rows.top() + (card - 1) * bars.rowHeight,
                    m_counts[static_cast<std::size_t>(card)]);
}

CardBarLayout CardChart::layOutBars() const
{
    CardBarLayout bars;
    bars.nameFont = sansFont(8.25);
    bars.numberFont = sansFont(8.25, false);
    const QFontMetrics nameMetrics(bars.nameFont);
    const QFontMetrics numberMetrics(bars.numberFont);
    for (int card = 1; card <= DeckSize; ++card) {
        const CardCount &count = m_counts[static_cast<std::size_t>(card)];
        bars.nameWidth = std::max(bars.nameWidth, nameMetrics.horizontalAdvance(cardName(card)));
        bars.largest = std::max(bars.largest, count.drawn);
        // The bars make room for the widest count, so that no count is cut.
        bars.numberWidth = std::max(bars.numberWidth, numberMetrics.horizontalAdvance(countText(count)) + 2);
    }
    bars.barLeft = 4 + bars.nameWidth + 8;
    bars.barRoom = std::max(10, width() - bars.barLeft - 6 - bars.numberWidth - 4);
    bars.rowHeight = std::max(12, (height() - TitleHeight - LegendHeight) / DeckSize);
    return bars;
}

QRect CardChart::countArea(int card) const
{
    if (card < 1 || card > DeckSize)
        return {};
    const CardCount &count = m_counts[static_cast<std::size_t>(card)];
    if (count.drawn == 0)
        return {};
    const CardBarLayout bars = layOutBars();
    const int drawnWidth = count.drawn * bars.barRoom / bars.largest;
    const int top = TitleHeight + LegendHeight + (card - 1) * bars.rowHeight;
    return {bars.barLeft + drawnWidth + 6, top, QFontMetrics(bars.numberFont).horizontalAdvance(countText(count)),
            bars.rowHeight};
}

MonthChart::MonthChart(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MonthChart"));
    setFocusPolicy(Qt::StrongFocus);
    setColors(this, colors::White, colors::Black);
    setMinimumSize(300, 200);
}

QSize MonthChart::sizeHint() const
{
    return {460, 260};
}

void MonthChart::setMonths(std::vector<std::pair<QDate, int>> months)
{
    m_months = std::move(months);
    setAccessibleName(translated(QT_TRANSLATE_NOOP("sothmira::StatisticsWindow", "Readings per month")));
    QStringList parts;
    const QLocale locale = monthLocale();
    //: How a month and its year are written, in QLocale's date format.
    const QString monthFormat = translated(QT_TRANSLATE_NOOP("sothmira::StatisticsWindow", "MMMM yyyy"));
    for (const auto &[month, count] : m_months)
        parts.append(
            translated(QT_TRANSLATE_NOOP("sothmira::StatisticsWindow", "%1: %2"))
                .arg(locale.toString(month, monthFormat))
                .arg(count == 1 ? translated(QT_TRANSLATE_NOOP("sothmira::StatisticsWindow", "1 reading"))
                                : translated(QT_TRANSLATE_N_NOOP("sothmira::StatisticsWindow", "%n readings"), count)));
    m_summary = parts.isEmpty()
                    ? translated(QT_TRANSLATE_NOOP("sothmira::StatisticsWindow", "Readings per month: none yet."))
                    : translated(QT_TRANSLATE_NOOP("sothmira::StatisticsWindow", "Readings per month: %1."))
                          .arg(parts.join(QStringLiteral("; ")));
    describe(this, m_summary);
    update();
}

void MonthChart::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), colors::Black);
    drawTitle(painter, QRect(4, 0, width() - 8, TitleHeight),
              translated(QT_TRANSLATE_NOOP("sothmira::StatisticsWindow", "Readings per month")));
    const QRect area(4, TitleHeight, width() - 8, height() - TitleHeight);
    if (m_months.empty()) {
        drawNothingYet(painter, area, translated(QT_TRANSLATE_NOOP("sothmira::StatisticsWindow", "No readings yet.")));
        return;
    }

    const QFont small = sansFont(8.25, false);
    const QFontMetrics metrics(small);
    painter.setFont(small);
    const int labelHeight = 2 * metrics.height() + 4;
    const int numberHeight = metrics.height() + 2;
    const QRect bars(area.left() + 2, area.top() + numberHeight, area.width() - 4,
                     area.height() - numberHeight - labelHeight);

    int largest = 1;
    for (const auto &month : m_months)
        largest = std::max(largest, month.second);
    const int count = static_cast<int>(m_months.size());
    const double step = double(bars.width()) / count;
    const QLocale locale = monthLocale();
    // Labels that would run into each other are thinned out evenly; each
    // is as wide as the widest month's short name.
    int widestLabel = metrics.horizontalAdvance(QStringLiteral("May 0000"));
    for (int month = 1; month <= 12; ++month)
        widestLabel = std::max(widestLabel, metrics.horizontalAdvance(locale.monthName(month, QLocale::ShortFormat)));
    const int labelWidth = widestLabel + 6;
    const int labelEvery = std::max(1, int(std::ceil(labelWidth / step)));
    const bool numbersFit = step >= metrics.horizontalAdvance(QStringLiteral("000"));

    painter.setPen(Grid);
    painter.drawLine(bars.left(), bars.bottom(), bars.right(), bars.bottom());
    // Each year is written once, under its first labelled month.
    int yearShown = 0;
    for (int i = 0; i < count; ++i) {
        const auto &[month, readings] = m_months[static_cast<std::size_t>(i)];
        const int left = bars.left() + int(i * step);
        const int barWidth = std::max(1, int(step * 0.7));
        const int barLeft = left + int((step - barWidth) / 2);
        const int barHeight = readings * (bars.height() - 2) / largest;
        painter.fillRect(QRect(barLeft, bars.bottom() - barHeight, barWidth, barHeight), colors::Teal);
        const QRect column(left + int(step / 2) - labelWidth / 2, 0, labelWidth, 0);
        if (readings > 0 && numbersFit) {
            painter.setPen(colors::White);
            painter.drawText(QRect(column.left(), bars.bottom() - barHeight - numberHeight, labelWidth, numberHeight),
                             Qt::AlignHCenter | Qt::AlignBottom, QString::number(readings));
        }
        if (i % labelEvery == 0) {
            painter.setPen(colors::White);
            painter.drawText(QRect(column.left(), bars.bottom() + 3, labelWidth, metrics.height()), Qt::AlignHCenter,
                             locale.toString(month, QStringLiteral("MMM")));
            if (month.year() != yearShown) {
                yearShown = month.year();
                painter.setPen(colors::LightOrange);
                painter.drawText(
                    QRect(column.left(), bars.bottom() + 3 + metrics.height(), labelWidth, metrics.height()),
                    Qt::AlignHCenter, QString::number(month.year()));
            }
        }
    }
}

StatisticsWindow::StatisticsWindow(Journal &journal, QWidget *parent) : QWidget(parent, Qt::Window), m_journal(journal)
{
    setObjectName(QStringLiteral("StatisticsWindow"));
    setWindowTitle(QStringLiteral("Sothmira"));
    setWindowIcon(programIcon());
    setColors(this, colors::White, colors::Black);

    m_heading = makeText(QStringLiteral("StatisticsHeading"), sansFont(13.5), colors::Red, this);
    m_summary = makeText(QStringLiteral("StatisticsSummary"), sansFont(9, false), colors::White, this);
    m_empty = makeText(QStringLiteral("StatisticsEmpty"), sansFont(9.75, false), colors::LightOrange, this);
    m_empty->setAlignment(Qt::AlignCenter);

    buildCharts();

    auto *close = new QPushButton(this);
    m_close = close;
    close->setObjectName(QStringLiteral("StatisticsClose"));
    close->setFont(sansFont(8.25));
    close->setAutoDefault(false);
    keepDesktopLook(close);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Escape closes the window, as it closes the program's dialogs.
    connect(new QShortcut(QKeySequence::Cancel, this), &QShortcut::activated, this, &QWidget::close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addWidget(m_summary);
    layout->addWidget(m_empty, 1);
    layout->addWidget(m_charts, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    setTabOrder(m_period, m_cards);
    setTabOrder(m_cards, m_months);
    setTabOrder(m_months, m_returning);
    setTabOrder(m_returning, close);
    connect(m_period, &QComboBox::currentIndexChanged, this, &StatisticsWindow::showPeriod);
    showTexts();
    resize(sizeOnScreen(screen(), QSize(980, 620)).expandedTo(minimumSizeHint()));
    refresh();
}

void StatisticsWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        showTexts();
        // The counts stay; their words, and the cards' names, change.
        setStatistics(m_statistics);
    }
    QWidget::changeEvent(event);
}

void StatisticsWindow::showTexts()
{
    setAccessibleName(tr("Journal statistics"));
    m_heading->setText(tr("What keeps coming back"));
    m_empty->setText(tr("No readings yet.\n\nEvery reading laid is kept in the journal; "
                        "what keeps coming back will show here."));
    m_close->setText(tr("&Close"));
    m_close->setAccessibleName(tr("Close"));
    m_period->setAccessibleName(tr("Period"));
    m_period->setItemText(0, tr("All time"));
    m_period->setItemText(1, tr("Last 90 days"));
    m_period->setItemText(2, tr("Last 30 days"));
    m_periodCaption->setText(tr("Cards &drawn over:"));
    m_returningTitle->setText(tr("In at least three of the last five readings"));
    m_returning->setAccessibleName(tr("Cards in at least three of the last five readings"));
}

void StatisticsWindow::buildCharts()
{
    m_charts = new QWidget(this);
    m_periodCaption = makePeriodChoice();
    m_cards = new CardChart(m_charts);
    m_months = new MonthChart(m_charts);
    m_returningTitle = makeReturningCards();

    auto *grid = new QGridLayout(m_charts);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *periodRow = new QHBoxLayout;
    periodRow->addWidget(m_periodCaption);
    periodRow->addWidget(m_period);
    periodRow->addStretch(1);
    grid->addLayout(periodRow, 0, 0);
    grid->addWidget(m_cards, 1, 0, 3, 1);
    grid->addWidget(m_months, 1, 1);
    grid->addWidget(m_returningTitle, 2, 1);
    grid->addWidget(m_returning, 3, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 3);
    grid->setRowStretch(3, 1);
    grid->setHorizontalSpacing(16);
}

QLabel *StatisticsWindow::makePeriodChoice()
{
    m_period = new QComboBox(m_charts);
    m_period->setObjectName(QStringLiteral("StatisticsPeriod"));
    // The items' texts come with the window's texts.
    m_period->addItem(QString(), int(StatisticsPeriod::AllTime));
    m_period->addItem(QString(), int(StatisticsPeriod::Last90Days));
    m_period->addItem(QString(), int(StatisticsPeriod::Last30Days));
    keepDesktopLook(m_period);
    auto *periodLabel = makeText(QString(), sansFont(8.25), colors::LightOrange, m_charts);
    periodLabel->setTextFormat(Qt::PlainText);
    periodLabel->setWordWrap(false);
    periodLabel->setBuddy(m_period);
    return periodLabel;
}

QLabel *StatisticsWindow::makeReturningCards()
{
    auto *returningTitle = makeText(QString(), sansFont(9.75), colors::LightOrange, m_charts);
    m_returning = makeText(QStringLiteral("ReturningCards"), sansFont(9.75, false), colors::White, m_charts);
    m_returning->setFocusPolicy(Qt::StrongFocus);
    m_returning->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return returningTitle;
}

// A journal that does not open is shown like one without readings.
void StatisticsWindow::refresh()
{
    if (m_journal.open())
        setStatistics(m_journal.statistics(QDate::currentDate()));
    else
        setStatistics({});
}

// Goes through the combo box so that the choice and the chart agree: a changed index calls
// showPeriod(), and the period already chosen changes nothing.
void StatisticsWindow::setPeriod(StatisticsPeriod period)
{
    m_period->setCurrentIndex(m_period->findData(int(period)));
}

void StatisticsWindow::setStatistics(const JournalStatistics &statistics)
{
    m_statistics = statistics;
    const bool empty = statistics.readings == 0;
    m_empty->setVisible(empty);
    m_charts->setVisible(!empty);
    QString summary = empty                      ? QString()
                      : statistics.readings == 1 ? tr("1 reading in the journal.")
                                                 : tr("%n readings in the journal.", nullptr, statistics.readings);
    // Some were laid with every card upright: reversed cards are counted
    // over the others only.
    if (!empty && statistics.readingsWithReversals < statistics.readings)
        summary += u' '
                   + tr("Reversed cards are counted over the %n that allowed them.", nullptr,
                        statistics.readingsWithReversals);
    m_summary->setText(summary);
    m_summary->setVisible(!empty);
    m_months->setMonths(statistics.perMonth);

    QStringList returning;
    for (int card : statistics.returningCards)
        returning.append(cardName(card));
    m_returning->setText(returning.isEmpty() ? tr("No card keeps coming back.") : returning.join(QStringLiteral(", ")));
    m_returning->setAccessibleDescription(m_returning->text());
    showPeriod();
}

void StatisticsWindow::showPeriod()
{
    const auto period = static_cast<StatisticsPeriod>(m_period->currentData().toInt());
    switch (period) {
    case StatisticsPeriod::AllTime:
        m_cards->setCounts(m_statistics.allTime, period);
        break;
    case StatisticsPeriod::Last90Days:
        m_cards->setCounts(m_statistics.last90Days, period);
        break;
    case StatisticsPeriod::Last30Days:
        m_cards->setCounts(m_statistics.last30Days, period);
        break;
    }
}

} // namespace sothmira
