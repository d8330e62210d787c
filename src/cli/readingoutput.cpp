// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/readingoutput.h"

#include "core/deck.h"
#include "core/fixedtext.h"
#include "core/positionlabels.h"
#include "core/spreads.h"
#include "journal/journalexchange.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace sothmira::readingoutput {

namespace {

// How much of the question a list line shows.
constexpr qsizetype QuestionStartLength = 60;

QString orientationName(int orientation)
{
    return orientation == Reversed ? QStringLiteral("reversed") : QStringLiteral("upright");
}

// The question's first line, at most QuestionStartLength characters (never
// half a surrogate pair), its tabs as blanks so that the line keeps its
// columns.
QString questionStart(const QString &question)
{
    qsizetype end = question.size();
    for (qsizetype i = 0; i < question.size(); ++i) {
        const QChar c = question.at(i);
        // Every character Unicode breaks a line at, so that a reading stays
        // one line whatever its question holds.
        if (c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == QChar(0x85) || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator) {
            end = i;
            break;
        }
    }
    end = std::min(end, QuestionStartLength);
    if (end > 0 && end < question.size() && question.at(end - 1).isHighSurrogate())
        --end;
    QString start = question.left(end);
    start.replace(u'\t', u' ');
    return start;
}

QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

QJsonArray cardsJson(const std::vector<int> &cards)
{
    QJsonArray list;
    int position = 0;
    for (const int card : cards)
        list.append(QJsonObject{{QStringLiteral("position"), ++position},
                                {QStringLiteral("card"), std::abs(card)},
                                {QStringLiteral("name"), cardName(std::abs(card))},
                                {QStringLiteral("orientation"), orientationName(card < 0 ? Reversed : Upright)}});
    return list;
}

QString positionLabelText(const Reading &reading, int position)
{
    const auto label = positionLabel(reading.spread(), position);
    return label ? QString::fromUtf8(label->text.data(), static_cast<qsizetype>(label->text.size())) : QString();
}

QString originText(ReadingOrigin origin)
{
    return origin == ReadingOrigin::EnteredByHand ? QStringLiteral("entered by hand") : QStringLiteral("shuffled");
}

} // namespace

QString spreadName(int spreadKind)
{
    const Spread *spread = spreadByKind(spreadKind);
    return spread ? toQString(spread->shortName) : QString();
}

namespace {

// The name of a person's own spread the row was laid in, or of the program's.
QString rowSpreadName(const JournalRow &row)
{
    return row.spreadName.isEmpty() ? spreadName(row.spreadKind) : row.spreadName;
}

QString readingSpreadName(const Reading &reading)
{
    const Spread *spread = reading.spread();
    return spread ? toQString(spread->shortName) : QString();
}

} // namespace

QString cardName(int card)
{
    const DeckCard *deck = deckCard(card, Language::English);
    return deck ? deck->name : QString();
}

QByteArray rowLine(const JournalRow &row)
{
    QStringList cards;
    for (const int card : row.cards)
        cards << (card < 0 ? cardName(-card) + QStringLiteral(" (R)") : cardName(card));
    const QStringList fields{QString::number(row.id), journalexchange::isoWithOffset(row.laidAt), rowSpreadName(row),
                             cards.join(QStringLiteral(", ")), questionStart(row.question)};
    return fields.join(u'\t').toUtf8() + '\n';
}

QByteArray rowJson(const JournalRow &row)
{
    return compact(QJsonObject{
        {QStringLiteral("id"), row.id},
        {QStringLiteral("laid_at"), journalexchange::isoWithOffset(row.laidAt)},
        {QStringLiteral("spread"), row.spreadKind},
        {QStringLiteral("spread_name"), rowSpreadName(row)},
        {QStringLiteral("cards"), cardsJson(row.cards)},
        {QStringLiteral("question"), row.question},
        {QStringLiteral("note_start"), row.noteStart},
        {QStringLiteral("origin"),
         row.origin == ReadingOrigin::EnteredByHand ? QStringLiteral("entered-by-hand") : QStringLiteral("shuffled")},
    });
}

QByteArray entryText(const JournalEntry &entry)
{
    const Reading &reading = entry.reading;
    QString out;
    out += QStringLiteral("Reading %1\n").arg(entry.id);
    out += QStringLiteral("Laid: %1\n").arg(journalexchange::isoWithOffset(reading.laidAt));
    out += QStringLiteral("Spread: %1\n").arg(readingSpreadName(reading));
    out += QStringLiteral("Question: %1\n").arg(reading.question);
    for (int position = 1; position <= reading.shownPositions(); ++position) {
        const auto slot = static_cast<std::size_t>(position);
        out += QStringLiteral("Position %1: %2, %3, house %4\n  %5\n")
                   .arg(QString::number(position), cardName(reading.cards[slot]),
                        orientationName(reading.orientations[slot]), QString::number(reading.houseAt(position)),
                        positionLabelText(reading, position));
    }
    // What the cards said together when the reading was laid, as it was kept.
    if (!entry.wholeReading.isEmpty())
        out += QStringLiteral("\nThe Reading as a Whole\n\n%1\n\n").arg(entry.wholeReading);
    out += QStringLiteral("Note: %1\n").arg(entry.note);
    out += QStringLiteral("Outcome: %1\n").arg(entry.outcome);
    out += QStringLiteral("Outcome date: %1\n")
               .arg(entry.outcomeDate.isValid() ? entry.outcomeDate.toString(Qt::ISODate) : QString());
    out += QStringLiteral("Came about: %1\n").arg(originText(reading.origin));
    return out.toUtf8();
}

QByteArray entryJson(const JournalEntry &entry)
{
    const Reading &reading = entry.reading;
    QJsonObject object = journalexchange::toJsonObject(entry);
    object.insert(QStringLiteral("id"), entry.id);
    object.insert(QStringLiteral("spread_name"), readingSpreadName(reading));
    QJsonArray shown;
    for (int position = 1; position <= reading.shownPositions(); ++position) {
        const auto slot = static_cast<std::size_t>(position);
        shown.append(QJsonObject{{QStringLiteral("position"), position},
                                 {QStringLiteral("label"), positionLabelText(reading, position)},
                                 {QStringLiteral("card"), reading.cards[slot]},
                                 {QStringLiteral("name"), cardName(reading.cards[slot])},
                                 {QStringLiteral("orientation"), orientationName(reading.orientations[slot])},
                                 {QStringLiteral("house"), reading.houseAt(position)}});
    }
    object.insert(QStringLiteral("shown_positions"), shown);
    return compact(object);
}

namespace {

QString periodName(int days)
{
    return days > 0 ? QStringLiteral("last %1 days").arg(days) : QStringLiteral("all time");
}

} // namespace

QByteArray statisticsText(const JournalStatistics &statistics, const std::array<CardCount, DeckSize + 1> &cards,
                          int days)
{
    QString out = statistics.readings == 1 ? QStringLiteral("1 reading in the journal.\n")
                                           : QStringLiteral("%1 readings in the journal.\n").arg(statistics.readings);
    // As the statistics window: a reading laid with every card upright says
    // nothing about how often a card lies reversed.
    if (statistics.readings > 0 && statistics.readingsWithReversals < statistics.readings)
        out += QStringLiteral("Reversed cards are counted over the %1 that allowed them.\n")
                   .arg(statistics.readingsWithReversals);
    out += QStringLiteral("\nCards drawn, %1:\n").arg(periodName(days));
    QStringList never;
    for (int card = 1; card <= DeckSize; ++card) {
        const CardCount &count = cards[static_cast<std::size_t>(card)];
        if (count.drawn == 0)
            never << cardName(card);
        else if (count.drawnWhereReversible == count.drawn)
            out += QStringLiteral("  %1\t%2\t%3 reversed\n").arg(cardName(card)).arg(count.drawn).arg(count.reversed);
        else
            out += QStringLiteral("  %1\t%2\t%3 reversed of %4 in readings with reversed cards\n")
                       .arg(cardName(card))
                       .arg(count.drawn)
                       .arg(count.reversed)
                       .arg(count.drawnWhereReversible);
    }
    if (!never.isEmpty())
        out += QStringLiteral("Never drawn: %1.\n").arg(never.join(QStringLiteral(", ")));
    out += QStringLiteral("\nReadings per month:\n");
    for (const auto &[month, count] : statistics.perMonth)
        out += QStringLiteral("  %1\t%2\n").arg(month.toString(QStringLiteral("yyyy-MM"))).arg(count);
    if (statistics.perMonth.empty())
        out += QStringLiteral("  none yet\n");
    QStringList returning;
    for (const int card : statistics.returningCards)
        returning << cardName(card);
    out += QStringLiteral("\nIn at least three of the last five readings: %1\n")
               .arg(returning.isEmpty() ? QStringLiteral("no card keeps coming back.")
                                        : returning.join(QStringLiteral(", ")) + u'.');
    return out.toUtf8();
}

QByteArray statisticsJson(const JournalStatistics &statistics, const std::array<CardCount, DeckSize + 1> &cards,
                          int days)
{
    QJsonArray cardList;
    for (int card = 1; card <= DeckSize; ++card) {
        const CardCount &count = cards[static_cast<std::size_t>(card)];
        cardList.append(QJsonObject{{QStringLiteral("card"), card},
                                    {QStringLiteral("name"), cardName(card)},
                                    {QStringLiteral("drawn"), count.drawn},
                                    {QStringLiteral("reversed"), count.reversed},
                                    {QStringLiteral("drawn_where_reversible"), count.drawnWhereReversible}});
    }
    QJsonArray months;
    for (const auto &[month, count] : statistics.perMonth)
        months.append(QJsonObject{{QStringLiteral("month"), month.toString(QStringLiteral("yyyy-MM"))},
                                  {QStringLiteral("readings"), count}});
    QJsonArray returning;
    for (const int card : statistics.returningCards)
        returning.append(QJsonObject{{QStringLiteral("card"), card}, {QStringLiteral("name"), cardName(card)}});
    return compact(QJsonObject{
        {QStringLiteral("readings"), statistics.readings},
        {QStringLiteral("readings_with_reversals"), statistics.readingsWithReversals},
        {QStringLiteral("days"), days > 0 ? QJsonValue(days) : QJsonValue()},
        {QStringLiteral("cards"), cardList},
        {QStringLiteral("per_month"), months},
        {QStringLiteral("returning_cards"), returning},
    });
}

} // namespace sothmira::readingoutput
