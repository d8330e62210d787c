// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A journal told as plain text through its public calls alone: every
// reading with its note and outcome, and what a few searches find. The
// fixture of a journal made by an earlier Sothmira keeps this text as that
// Sothmira told it; the present one must tell the same after its upgrade.

#include "journal/journal.h"

#include <QStringList>

namespace sothmira::testing {

inline QString summariseReading(const JournalEntry &entry)
{
    const Reading &reading = entry.reading;
    QStringList parts{QStringLiteral("reading %1").arg(entry.id), entry.uid, reading.laidAt.toString(Qt::ISODateWithMs),
                      QString::number(reading.spreadKind),
                      QString::number(reading.origin == ReadingOrigin::EnteredByHand ? 1 : 0)};
    QStringList cards;
    for (int position = 1; position <= PositionCount; ++position)
        cards << QStringLiteral("%1:%2")
                     .arg(reading.cards[static_cast<std::size_t>(position)])
                     .arg(reading.orientations[static_cast<std::size_t>(position)]);
    QStringList houses;
    for (int slot = 1; slot <= RandomHouseCount; ++slot)
        houses << QString::number(reading.randomHouses[static_cast<std::size_t>(slot)]);
    parts << cards.join(u' ') << houses.join(u' ');
    // Texts as their UTF-16 in hex, so that every character, line break and
    // blank shows.
    const auto exact = [](const QString &text) {
        return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2).toHex());
    };
    parts << QStringLiteral("question ") + exact(reading.question) << QStringLiteral("note ") + exact(entry.note)
          << QStringLiteral("outcome ") + exact(entry.outcome) + u' ' + entry.outcomeDate.toString(Qt::ISODate);
    return parts.join(u'\n');
}

inline QString summariseRows(const QString &what, const std::vector<JournalRow> &rows)
{
    QStringList lines{what};
    for (const JournalRow &row : rows) {
        QStringList cards;
        for (int card : row.cards)
            cards << QString::number(card);
        lines << QStringLiteral("  %1 %2 %3 %4 %5 [%6] %7")
                     .arg(row.id)
                     .arg(row.laidAt.toString(Qt::ISODate))
                     .arg(row.spreadKind)
                     .arg(row.origin == ReadingOrigin::EnteredByHand ? 1 : 0)
                     .arg(row.question, cards.join(u','), row.noteStart);
    }
    return lines.join(u'\n');
}

// The searches the fixture's summary records, with the filters they use.
inline std::vector<std::pair<QString, JournalFilter>> summarySearches()
{
    std::vector<std::pair<QString, JournalFilter>> searches;
    const auto add = [&searches](const QString &what, const JournalFilter &filter) {
        searches.emplace_back(what, filter);
    };
    add(QStringLiteral("all"), {});
    for (const char *word : {"move", "garden", "Osiris", "naïve", "Ägypten", "letter", "isis nut", "zzz"}) {
        JournalFilter filter;
        filter.text = QString::fromUtf8(word);
        add(QStringLiteral("text %1").arg(filter.text), filter);
    }
    for (int kind : {2, 4, 6, 11}) {
        JournalFilter filter;
        filter.spreadKind = kind;
        add(QStringLiteral("spread %1").arg(kind), filter);
    }
    for (int card : {1, 2, 11, 26}) {
        for (int orientation : {0, 1, 2}) {
            JournalFilter filter;
            filter.card = card;
            filter.orientation = orientation;
            add(QStringLiteral("card %1 orientation %2").arg(card).arg(orientation), filter);
        }
    }
    JournalFilter reversed;
    reversed.orientation = 2;
    add(QStringLiteral("any reversed"), reversed);
    JournalFilter dates;
    dates.from = QDate(2025, 3, 1);
    dates.to = QDate(2025, 12, 31);
    add(QStringLiteral("from 2025-03-01 to 2025-12-31"), dates);
    return searches;
}

inline QString summariseJournal(Journal &journal)
{
    QStringList parts{QStringLiteral("readings %1").arg(journal.count())};
    for (const JournalRow &row : journal.find())
        if (const auto entry = journal.entry(row.id))
            parts << summariseReading(*entry);
    for (const auto &[what, filter] : summarySearches())
        parts << summariseRows(what, journal.find(filter));
    return parts.join(u'\n') + u'\n';
}

} // namespace sothmira::testing
