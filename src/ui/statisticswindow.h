// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journal/journal.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace sothmira {

struct CardBarLayout;

enum class StatisticsPeriod { AllTime, Last90Days, Last30Days };

// How often each card came up, and how often reversed, as painted bars; its
// values as words in summary(), which is also its accessible description.
class CardChart : public QWidget {
    Q_OBJECT
public:
    explicit CardChart(QWidget *parent = nullptr);

    void setCounts(const std::array<CardCount, DeckSize + 1> &counts, StatisticsPeriod period);
    [[nodiscard]] QString summary() const { return m_summary; }
    [[nodiscard]] QSize sizeHint() const override;
    // Where the count of `card` is written, as wide as its text; empty for a
    // card never drawn.
    [[nodiscard]] QRect countArea(int card) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] CardBarLayout layOutBars() const;

    std::array<CardCount, DeckSize + 1> m_counts{};
    QString m_title;
    QString m_summary;
};

// Readings per month as painted bars, oldest month first.
class MonthChart : public QWidget {
    Q_OBJECT
public:
    explicit MonthChart(QWidget *parent = nullptr);

    void setMonths(std::vector<std::pair<QDate, int>> months);
    [[nodiscard]] QString summary() const { return m_summary; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<std::pair<QDate, int>> m_months;
    QString m_summary;
};

// What keeps coming back in the journal: the cards over all time or the last
// 30 or 90 days, the readings per month, and the cards of the last readings.
class StatisticsWindow : public QWidget {
    Q_OBJECT
public:
    explicit StatisticsWindow(Journal &journal, QWidget *parent = nullptr);

    // Reads the journal's statistics again as of today.
    void refresh();
    void setStatistics(const JournalStatistics &statistics);
    void setPeriod(StatisticsPeriod period);

    [[nodiscard]] CardChart *cardChart() const { return m_cards; }
    [[nodiscard]] MonthChart *monthChart() const { return m_months; }

protected:
    void changeEvent(QEvent *event) override;

private:
    // Every caption and accessible name in the language of the moment.
    void showTexts();
    // The charts' page: the period's choice, the two charts and the cards
    // that keep coming back.
    void buildCharts();
    // The period box; gives its caption.
    [[nodiscard]] QLabel *makePeriodChoice();
    // The list of the cards that keep coming back; gives its title.
    [[nodiscard]] QLabel *makeReturningCards();
    void showPeriod();

    Journal &m_journal;
    JournalStatistics m_statistics;
    QLabel *m_heading = nullptr;
    QLabel *m_summary = nullptr;
    QLabel *m_empty = nullptr;
    QWidget *m_charts = nullptr;
    QComboBox *m_period = nullptr;
    CardChart *m_cards = nullptr;
    MonthChart *m_months = nullptr;
    QLabel *m_returning = nullptr;
    QLabel *m_periodCaption = nullptr;
    QLabel *m_returningTitle = nullptr;
    QPushButton *m_close = nullptr;
};

} // namespace sothmira
