// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journal/journal.h"

#include <QByteArray>
#include <QString>

// How the command-line program writes readings: one line of text or one
// JSON object each, dates ISO 8601 with the reading's own offset, the
// person's texts as kept.
namespace sothmira::readingoutput {

// A spread's short name ("Celtic Cross"); empty for an unknown one.
[[nodiscard]] QString spreadName(int spreadKind);
// A card's name; empty for a number outside the deck.
[[nodiscard]] QString cardName(int card);

// id, date and time, spread, cards (a reversed one marked "(R)") and the
// start of the question, separated by tabs.
[[nodiscard]] QByteArray rowLine(const JournalRow &row);
[[nodiscard]] QByteArray rowJson(const JournalRow &row);

[[nodiscard]] QByteArray entryText(const JournalEntry &entry);
[[nodiscard]] QByteArray entryJson(const JournalEntry &entry);

[[nodiscard]] QByteArray statisticsText(const JournalStatistics &statistics,
                                        const std::array<CardCount, DeckSize + 1> &cards, int days);
[[nodiscard]] QByteArray statisticsJson(const JournalStatistics &statistics,
                                        const std::array<CardCount, DeckSize + 1> &cards, int days);

} // namespace sothmira::readingoutput
