// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace sothmira::journalschema {

// One step of the schema: the statements that take a journal from version
// `to - 1` to version `to`, run in one transaction that also sets
// PRAGMA user_version to `to`, with the foreign keys off (a step may make
// a table anew). Version 0 is a database without our tables.
struct Migration {
    int to;
    QStringList statements;
};

// Every step in order, from version 1 up to Journal::SchemaVersion. A new
// version adds its step at the end and never changes an earlier one.
[[nodiscard]] const std::vector<Migration> &migrations();

// A card's names in every language the program comes in, each once, as the
// words' index holds them for the search ("Amon Amón Amun"); empty for a
// number that is no card.
[[nodiscard]] QString searchedCardNames(int card);

} // namespace sothmira::journalschema
