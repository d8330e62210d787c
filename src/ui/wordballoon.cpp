// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/wordballoon.h"

#include "ui/look.h"
#include "ui/windowdecorations.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <algorithm>

namespace sothmira {
namespace {

// Shows a text word by word in a small frameless window with a tail. begin() stores the text, and
// reveal() grows the current page up to the word just spoken or turns to a new page once it no
// longer fits. setPage() then measures, places, shows and repaints the window. placeBeside()
// settles the size and the tail's side, which outline() and textRect() read afterwards. finish()
// starts the hide timer, and the next word or text stops it.
constexpr int TextWidth = 200;
constexpr int Padding = 8;
constexpr int Tail = 12;
constexpr int Radius = 9;
constexpr int Gap = 2;
const QColor Linen{0xf5, 0xef, 0xdf};
const QColor Ink{0x1c, 0x16, 0x12};

} // namespace

WordBalloon::WordBalloon() : QWidget(nullptr, FloatingWindowFlags)
{
    setUpFloatingWindow(this, QStringLiteral("IsisBalloon"), tr("What Isis says"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(sansFont(9.0, false));
    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(HideDelayMs);
    connect(&m_hideTimer, &QTimer::timeout, this, &QWidget::hide);
}

void WordBalloon::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && m_page.isEmpty())
        setAccessibleName(tr("What Isis says"));
}

void WordBalloon::begin(const QString &shownText)
{
    m_hideTimer.stop();
    m_text = shownText;
    m_pageStart = 0;
    m_page.clear();
}

// In "The Moon rises", start 4 and length 2 give an end of 6, which moves on to 8, so the page
// reads "The Moon". A start outside the text is ignored.
void WordBalloon::reveal(int start, int length)
{
    if (start < 0 || start >= m_text.size())
        return;
    // The voice may report a word short, or two words as one: the page
    // always runs to the end of the written word.
    qsizetype end = std::clamp<qsizetype>(start + std::max(length, 1), start + 1, m_text.size());
    while (end < m_text.size() && !m_text.at(end).isSpace())
        ++end;
    // The voice has jumped back before this page, so the page is built again from the start of the
    // text.
    if (start < m_pageStart)
        m_pageStart = 0;
    QString page = m_text.mid(m_pageStart, end - m_pageStart).trimmed();
    if (!fits(page)) {
        // A full page is turned: the new one starts with this word.
        m_pageStart = start;
        // The new page is not measured again: a single word too tall for a page is shown all the
        // same.
        page = m_text.mid(start, end - start).trimmed();
    }
    setPage(page);
}

void WordBalloon::finish()
{
    if (isVisible())
        m_hideTimer.start();
}

// The empty page makes placeBeside() place nothing until the next word. The text itself stays, so
// a later reveal() brings the balloon back.
void WordBalloon::hideNow()
{
    m_hideTimer.stop();
    m_page.clear();
    hide();
}

void WordBalloon::placeBeside(const QRect &figure)
{
    // Kept even without a page, because setPage() places the balloon by it when the first word
    // comes.
    m_figure = figure;
    if (m_page.isEmpty())
        return;
    const QFontMetrics metrics(font());
    const int textHeight = metrics.boundingRect(QRect(0, 0, TextWidth, 10000), Qt::TextWordWrap, m_page).height();
    const QSize size(TextWidth + 2 * Padding + Tail + 2, std::max(textHeight, metrics.height()) + 2 * Padding + 2);
    QScreen *screen = QGuiApplication::screenAt(figure.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 14, 1 << 14);
    // Beside her head, on whichever side has room.
    m_tailOnLeft = figure.right() + Gap + size.width() <= area.right()
                   || figure.left() - Gap - size.width() < area.left();
    int x = m_tailOnLeft ? figure.right() + Gap : figure.left() - Gap - size.width();
    int y = figure.top() + figure.height() / 6;
    // The last column that fits is right() - width + 1: on an area from 0 to 1919, a balloon 230
    // wide stands at 1690 at most. The inner max keeps the upper bound from falling below the
    // lower one, which std::clamp does not allow.
    x = std::clamp(x, area.left(), std::max(area.left(), area.right() - size.width() + 1));
    y = std::clamp(y, area.top(), std::max(area.top(), area.bottom() - size.height() + 1));
    // The size and the tail's side must be settled before the mask, as outline() works from both.
    setFixedSize(size);
    move(x, y);
    // Without a compositor the corners would be drawn black.
    setMask(
        QRegion(outline().toFillPolygon().toPolygon()).united(QRegion(rect().adjusted(Tail + 4, 4, -Tail - 4, -4))));
}

void WordBalloon::setPage(const QString &page)
{
    m_page = page;
    // What a screen reader says of the balloon follows what it shows.
    setAccessibleName(tr("Isis says: %1").arg(page));
    m_hideTimer.stop();
    placeBeside(m_figure);
    if (!isVisible())
        show();
    update();
}

bool WordBalloon::fits(const QString &page) const
{
    const QFontMetrics metrics(font());
    const int height = metrics.boundingRect(QRect(0, 0, TextWidth, 10000), Qt::TextWordWrap, page).height();
    return height <= MaxLines * metrics.lineSpacing();
}

QRect WordBalloon::textRect() const
{
    // With the tail on the left the text starts at 12 + 1 + 8 = 21, otherwise at 9. These margins
    // match the size set in placeBeside().
    const int left = (m_tailOnLeft ? Tail : 0) + 1 + Padding;
    return {left, 1 + Padding, TextWidth, height() - 2 * Padding - 2};
}

QPainterPath WordBalloon::outline() const
{
    const QRectF body = QRectF(rect()).adjusted(m_tailOnLeft ? Tail + 1.0 : 1.0, 1.0, m_tailOnLeft ? -1.0 : -Tail - 1.0,
                                                -1.0);
    QPainterPath path;
    path.addRoundedRect(body, Radius, Radius);
    // The tail points back at her mouth.
    const double tailY = std::min(body.top() + 14.0, body.bottom() - 10.0);
    QPainterPath tail;
    if (m_tailOnLeft) {
        // The tail's base lies one pixel inside the body, so that the union has a single outline
        // with no line between them.
        tail.moveTo(body.left() + 1, tailY);
        tail.lineTo(1, tailY + 4);
        tail.lineTo(body.left() + 1, tailY + 10);
    } else {
        tail.moveTo(body.right() - 1, tailY);
        tail.lineTo(width() - 1.0, tailY + 4);
        tail.lineTo(body.right() - 1, tailY + 10);
    }
    tail.closeSubpath();
    return path.united(tail);
}

void WordBalloon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    // Clearing had to replace the old pixels; the smoothed edges must blend with what lies
    // beneath.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(QPen(Ink, 1.5));
    painter.setBrush(Linen);
    painter.drawPath(outline());
    painter.setPen(Ink);
    painter.drawText(textRect(), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_page);
}

} // namespace sothmira
