// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Readings for the journal's tests and its helper processes.

#include "core/reading.h"
#include "core/spreads.h"

#include <QDateTime>
#include <QStringList>
#include <QTimeZone>

#include <algorithm>
#include <numeric>
#include <random>

namespace sothmira::testing {

// A complete reading as a shuffle lays it: all 13 positions and 12 houses.
inline Reading randomReading(std::mt19937 &random, int spreadKind = 0)
{
    // Positions, houses and cards count from 1; element 0 of the arrays is left as Reading makes
    // it.
    Reading reading;
    std::array<int, DeckSize> deck{};
    std::iota(deck.begin(), deck.end(), 1);
    // Dealing from a shuffled deck keeps the 13 cards distinct. The order a seed gives depends on
    // the standard library, so do not write expected cards into a test.
    std::shuffle(deck.begin(), deck.end(), random);
    for (int position = 1; position <= PositionCount; ++position) {
        reading.cards[static_cast<std::size_t>(position)] = deck[static_cast<std::size_t>(position - 1)];
        reading.orientations[static_cast<std::size_t>(position)] = 1 + static_cast<int>(random() % 2);
    }
    for (int slot = 1; slot <= RandomHouseCount; ++slot)
        reading.randomHouses[static_cast<std::size_t>(slot)] = 1 + static_cast<int>(random() % 12);
    // A given spread skips one draw, so the same seed leads to another time and question than with
    // 0.
    reading.spreadKind = spreadKind != 0 ? spreadKind : 1 + static_cast<int>(random() % SpreadCount);
    // Whole-hour offsets from -12 to +12, so that an offset lost on the way shows.
    reading.laidAt = QDateTime(QDate(2024, 1, 1).addDays(static_cast<int>(random() % 700)),
                               QTime(static_cast<int>(random() % 24), static_cast<int>(random() % 60), 7),
                               QTimeZone(3600 * (static_cast<int>(random() % 25) - 12)));
    reading.question = QStringLiteral("Question %1").arg(random() % 100000);
    return reading;
}

// One line a helper prints and a test checks: id, spread, 13 card:orientation, 12 houses.
inline QString describe(qint64 id, const Reading &reading)
{
    // Writer and test compare this text for equality, so both must use this function. It has 27
    // words, 2 + 13 + 12; the time and the question are not among them.
    QStringList parts{QString::number(id), QString::number(reading.spreadKind)};
    for (int position = 1; position <= PositionCount; ++position)
        parts << QStringLiteral("%1:%2")
                     .arg(reading.cards[static_cast<std::size_t>(position)])
                     .arg(reading.orientations[static_cast<std::size_t>(position)]);
    for (int slot = 1; slot <= RandomHouseCount; ++slot)
        parts << QString::number(reading.randomHouses[static_cast<std::size_t>(slot)]);
    return parts.join(QLatin1Char(' '));
}

} // namespace sothmira::testing
