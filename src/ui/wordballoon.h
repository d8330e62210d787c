// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPainterPath>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace sothmira {

// The word balloon beside the figure: it shows the words as the voice says
// them, a page at a time, and goes away shortly after she falls silent.
class WordBalloon final : public QWidget {
    Q_OBJECT
public:
    WordBalloon();

    // A new utterance: an empty page.
    void begin(const QString &shownText);
    // The voice has reached the word at `start`; the page runs to its end.
    void reveal(int start, int length);
    // Silence: the balloon hides after a moment (unless a new text begins).
    void finish();
    void hideNow();
    // Places the balloon beside the figure's window, inside the screen.
    void placeBeside(const QRect &figure);

    [[nodiscard]] QString visibleText() const { return m_page; }

    static constexpr int HideDelayMs = 1200;
    static constexpr int MaxLines = 4;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setPage(const QString &page);
    [[nodiscard]] bool fits(const QString &page) const;
    [[nodiscard]] QRect textRect() const;
    [[nodiscard]] QPainterPath outline() const;

    QString m_text;
    QString m_page;
    int m_pageStart = 0;
    bool m_tailOnLeft = true;
    QRect m_figure;
    QTimer m_hideTimer;
};

} // namespace sothmira
