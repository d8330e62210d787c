// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journal/journal.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <numeric>

namespace sothmira::testing {

// A complete reading: thirteen distinct cards starting at `firstCard`, the
// positions listed in `reversed` lying reversed, houses 1..12 in turn.
inline Reading makeReading(const QDateTime &laidAt, int spreadKind, const QString &question, int firstCard,
                           std::initializer_list<int> reversed = {})
{
    Reading reading;
    reading.laidAt = laidAt;
    reading.spreadKind = spreadKind;
    reading.question = question;
    for (int p = 1; p <= PositionCount; ++p) {
        reading.cards[static_cast<std::size_t>(p)] = (firstCard - 1 + p - 1) % DeckSize + 1;
        reading.orientations[static_cast<std::size_t>(p)] = Upright;
    }
    for (int p : reversed)
        reading.orientations[static_cast<std::size_t>(p)] = Reversed;
    for (int slot = 1; slot <= RandomHouseCount; ++slot)
        reading.randomHouses[static_cast<std::size_t>(slot)] = slot;
    return reading;
}

inline QDateTime at(int year, int month, int day, int hour = 12, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::OffsetFromUTC, 3600);
}

// A journal file of its own in a folder that goes away with it.
class JournalFixture {
public:
    JournalFixture() : m_journal(std::make_unique<Journal>(m_folder.filePath(QStringLiteral("journal.sqlite"))))
    {
        if (!m_journal->open())
            qFatal("the test journal does not open: %s", qPrintable(m_journal->takeProblem()));
    }

    Journal &journal() { return *m_journal; }
    [[nodiscard]] QString filePath(const QString &name) const { return m_folder.filePath(name); }

    qint64 keep(const Reading &reading, const QString &wholeReading = {})
    {
        const std::optional<qint64> id = m_journal->keep(reading, wholeReading);
        if (!id)
            qFatal("a reading was not kept: %s", qPrintable(m_journal->takeProblem()));
        return *id;
    }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<Journal> m_journal;
};

} // namespace sothmira::testing
