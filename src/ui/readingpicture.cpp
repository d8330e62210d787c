// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/readingpicture.h"

#include "core/orientation.h"

#include "core/deck.h"
#include "core/fixedtext.h"
#include "core/language.h"
#include "core/spreads.h"
#include "ui/look.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace sothmira {
namespace {

// Each position owns a slot around the middle of its button on the table, as
// large as the closest neighbours of any spread allow: Zodiac's columns and
// the Celtic Cross's rows stand this far apart.
constexpr int SlotWidthTwips = 1080;
constexpr int SlotHeightTwips = 1110;
// Integer halves, 307 and 427, which lead from a button's top left corner to its middle.
constexpr QPoint ButtonMiddleTwips{615 / 2, 855 / 2};
// The cards' pictures are this shape.
constexpr double CardAspect = 174.0 / 294.0;

constexpr int Margin = 24;
constexpr int HeaderHeight = 124;
constexpr int FooterHeight = 36;
constexpr int QuestionLines = 3;

// A place of (1000, 2000) has its middle at (1307, 2427), so its slot starts at (767, 1872) and is
// 1080 by 1110.
QRect slotTwips(QPoint place)
{
    const QPoint middle = place + ButtonMiddleTwips;
    return {middle.x() - SlotWidthTwips / 2, middle.y() - SlotHeightTwips / 2, SlotWidthTwips, SlotHeightTwips};
}

// Where the positions of every spread lie, so that every picture has one size
// and a spread stands where the table puts it.
QRect tableTwips()
{
    // Uniting a null rectangle with a slot gives the slot itself, so the empty start adds no
    // corner at (0, 0).
    QRect bounds;
    for (const Spread &spread : spreadCatalogue()) {
        for (int i = 0; i < spread.positions; ++i)
            bounds = bounds.united(slotTwips(spread.places[static_cast<std::size_t>(i)]));
    }
    return bounds;
}

// Pixels to a twip: the 1200 - 2 * 24 = 1152 pixels between the margins over the table's width. A
// table 11520 twips wide would give 0.1. Heights use the same scale, so slots keep their shape.
double tableScale()
{
    return double(ReadingPictureWidth - 2 * Margin) / tableTwips().width();
}

// Rests on the spread catalogue alone, not on the reading.
int pictureHeight()
{
    return HeaderHeight + int(tableTwips().height() * tableScale()) + FooterHeight;
}

// Up to `lines` lines of `text` wrapped into `width`, the last one cut short
// with an ellipsis when the text goes on.
QStringList wrappedLines(const QString &text, const QFont &font, int width, int lines)
{
    QStringList result;
    // QTextLayout does not break a line at a newline but does at a line separator. One character
    // replaces the other, so the offsets the layout reports fit `text` as well.
    QTextLayout layout(QString(text).replace(u'\n', QChar::LineSeparator), font);
    layout.beginLayout();
    int start = 0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        start = line.textStart();
        // The last line allowed gets everything from its start to the end of the text, not just
        // its own part; elidedText() adds the ellipsis only if that is wider than the line.
        if (result.size() == lines - 1) {
            const QFontMetrics metrics(font);
            result.append(metrics.elidedText(text.mid(start).simplified(), Qt::ElideRight, width));
            break;
        }
        result.append(text.mid(start, line.textLength()).trimmed());
    }
    layout.endLayout();
    return result;
}

void drawTable(QPainter &painter, const QRect &area)
{
    painter.fillRect(area, colors::Black);
    const QImage table(tablePictureFile());
    if (table.isNull())
        return;
    // The table's own picture lies faintly over the cloth, dark enough for
    // the cards and their names to stand out: whole tiles only, centred,
    // none cut at an edge.
    const QSize tile = table.size();
    const int across = std::max(1, area.width() / tile.width());
    const int down = std::max(1, area.height() / tile.height());
    const QSize tiles(across * tile.width(), down * tile.height());
    const QRect tiled(
        QPoint(area.left() + (area.width() - tiles.width()) / 2, area.top() + (area.height() - tiles.height()) / 2),
        tiles);
    painter.save();
    painter.setClipRect(area);
    painter.setOpacity(0.14);
    painter.drawTiledPixmap(tiled, QPixmap::fromImage(table));
    painter.restore();
}

void drawCard(QPainter &painter, const QRect &slot, int position, int card, bool reversed)
{
    const DeckCard *deck = deckCard(card);
    const QString name = deck ? deck->name : QStringLiteral("?");

    const QFont ordinalFont = sansFont(10);
    const QFont nameFont = sansFont(10);
    const int lineHeight = QFontMetrics(nameFont).height();
    const int captionHeight = 2 * lineHeight + 4;

    const int cardHeight = slot.height() - captionHeight - 6;
    const int cardWidth = std::min(int(cardHeight * CardAspect), slot.width() - 8);
    const QRect cardRect(slot.left() + (slot.width() - cardWidth) / 2, slot.top(), cardWidth,
                         int(cardWidth / CardAspect));

    QImage picture;
    if (deck)
        picture.load(deck->pictureFile);
    if (!picture.isNull()) {
        if (reversed)
            picture = picture.mirrored(true, true);
        painter.drawImage(cardRect, picture);
        painter.setPen(QPen(colors::LightOrange, 1));
        painter.drawRect(cardRect.adjusted(0, 0, -1, -1));
    } else {
        painter.fillRect(cardRect, colors::Black);
        painter.setPen(QPen(colors::LightOrange, 2));
        painter.drawRoundedRect(cardRect.adjusted(1, 1, -1, -1), 6, 6);
        painter.setFont(serifFont(12));
        painter.save();
        if (reversed) {
            painter.translate(cardRect.center());
            painter.rotate(180);
            painter.translate(-cardRect.center());
        }
        painter.drawText(cardRect.adjusted(6, 6, -6, -6), Qt::AlignCenter | Qt::TextWordWrap, name);
        painter.restore();
    }

    const QRect caption(slot.left() - 20, cardRect.bottom() + 4, slot.width() + 40, captionHeight);
    const QString shownName =
        reversed ? QCoreApplication::translate("ReadingPicture", "%1 (reversed)", "a card's name").arg(name) : name;
    const int textWidth = std::min(caption.width(), QFontMetrics(nameFont).horizontalAdvance(shownName) + 12);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 200));
    painter.drawRoundedRect(QRect(caption.center().x() - textWidth / 2, caption.top(), textWidth, captionHeight), 4, 4);
    painter.setBrush(Qt::NoBrush);
    painter.setFont(ordinalFont);
    painter.setPen(colors::Red);
    const QString ordinal = shownPositionCaption(position);
    painter.drawText(QRect(caption.left(), caption.top(), caption.width(), lineHeight), Qt::AlignHCenter, ordinal);
    painter.setFont(nameFont);
    painter.setPen(colors::White);
    painter.drawText(QRect(caption.left(), caption.top() + lineHeight, caption.width(), lineHeight), Qt::AlignHCenter,
                     QFontMetrics(nameFont).elidedText(shownName, Qt::ElideRight, caption.width()));
}

// The heading: the spread and the date, then the question.
void drawHeading(QPainter &painter, const QRect &header, const Reading &reading, const Spread *spread)
{
    const QFont titleFont = serifFont(20);
    painter.setFont(titleFont);
    painter.setPen(colors::LightOrange);
    const int titleHeight = QFontMetrics(titleFont).height();
    const QString title = spread ? shownMenuCaption(*spread) : QString();
    painter.drawText(QRect(header.left(), header.top(), header.width(), titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     title);
    const QFont dateFont = sansFont(12);
    painter.setFont(dateFont);
    painter.setPen(colors::Teal);
    // English as it always was; another language with its own month names.
    const QLocale locale = textLanguage() == Language::English ? QLocale::c() : QLocale(languageCode(textLanguage()));
    QString date = reading.laidAt.isValid() ? locale.toString(
                       reading.laidAt, QCoreApplication::translate("ReadingPicture", "d MMMM yyyy, HH:mm",
                                                                   "the date's form, as QDateTime writes it"))
                                            : QString();
    if (reading.origin == ReadingOrigin::EnteredByHand)
        date = date.isEmpty() ? QCoreApplication::translate("ReadingPicture", "Entered by hand")
                              : QCoreApplication::translate("ReadingPicture", "%1  –  entered by hand",
                                                            "the date, then how the reading was laid")
                                    .arg(date);
    painter.drawText(QRect(header.left(), header.top(), header.width(), titleHeight), Qt::AlignRight | Qt::AlignVCenter,
                     date);

    const QFont questionFont = sansFont(12, false);
    const int questionLineHeight = QFontMetrics(questionFont).height();
    painter.setFont(questionFont);
    painter.setPen(colors::White);
    int y = header.top() + titleHeight + 8;
    for (const QString &line : wrappedLines(reading.question, questionFont, header.width(), QuestionLines)) {
        painter.drawText(QRect(header.left(), y, header.width(), questionLineHeight), Qt::AlignLeft, line);
        y += questionLineHeight;
    }
}

// Each shown position's card in its slot on the table.
void drawCards(QPainter &painter, const Reading &reading, const Spread &spread)
{
    const QRect bounds = tableTwips();
    const double scale = tableScale();
    const int shown = std::min(spread.positions, PositionCount);
    for (int p = 1; p <= shown; ++p) {
        const QRect slot = slotTwips(spread.places[static_cast<std::size_t>(p - 1)]);
        const QRect place(Margin + int((slot.left() - bounds.left()) * scale),
                          HeaderHeight + int((slot.top() - bounds.top()) * scale), int(slot.width() * scale),
                          int(slot.height() * scale));
        drawCard(painter, place.adjusted(4, 6, -4, -2), p, reading.cards[static_cast<std::size_t>(p)],
                 orientationOf(reading.orientations[static_cast<std::size_t>(p)]) == Orientation::ReversedCard);
    }
}

} // namespace

QImage readingPicture(const Reading &reading)
{
    const int height = pictureHeight();
    QImage image(ReadingPictureWidth, height, QImage::Format_RGB32);
    image.fill(colors::Black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    const QRect header(Margin, Margin / 2, ReadingPictureWidth - 2 * Margin, HeaderHeight - Margin);
    const QRect table(0, HeaderHeight, ReadingPictureWidth, height - HeaderHeight - FooterHeight);
    drawTable(painter, table);
    const Spread *spread = reading.spread();
    drawHeading(painter, header, reading, spread);
    if (spread)
        drawCards(painter, reading, *spread);

    painter.setFont(sansFont(8.25, false));
    painter.setPen(colors::LightOrange);
    painter.drawText(QRect(Margin, height - FooterHeight, ReadingPictureWidth - 2 * Margin, FooterHeight),
                     Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Sothmira"));
    return image;
}

} // namespace sothmira
