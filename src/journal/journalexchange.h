// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journal/journal.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <vector>

// The journal's file formats as plain conversions, apart from the database:
// the JSON export and import (docs/journal-format.md) and the CSV export.
namespace sothmira::journalexchange {

// ISO 8601 to the second with the reading's own offset, "+hh:mm" (never "Z").
[[nodiscard]] QString isoWithOffset(const QDateTime &dateTime);
// A date-time with an explicit offset ("Z" or "+hh:mm"); invalid otherwise.
[[nodiscard]] QDateTime parseIsoWithOffset(const QString &text);

// One reading as the JSON export holds it.
[[nodiscard]] QJsonObject toJsonObject(const JournalEntry &entry);
// The readings, and the person's own spreads.
[[nodiscard]] QByteArray toJson(const std::vector<JournalEntry> &entries, const QDateTime &exportedAt,
                                const std::vector<Spread> &spreads = {});

struct ParsedJson {
    std::vector<JournalEntry> entries;
    std::vector<Spread> spreads;
    // Empty when every value was good; else why the file cannot be imported.
    QString problem;
};
[[nodiscard]] ParsedJson fromJson(const QByteArray &json);

// One row per shown position, RFC 4180, a header row first: its headings in
// the language of the translations installed ("CsvExport"), the card names
// and position labels in textLanguage(); English where none is set.
[[nodiscard]] QByteArray toCsv(const std::vector<JournalEntry> &entries);
// One CSV field; user text starting with = + - @ (or a tab or carriage
// return) gets a leading single quote so that a spreadsheet does not run it.
[[nodiscard]] QString csvField(const QString &value, bool userText);

} // namespace sothmira::journalexchange
