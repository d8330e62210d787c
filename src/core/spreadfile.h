// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/spreads.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace sothmira {

// A spread as JSON: the one form in which the journal keeps a person's
// spreads and each reading's copy of its spread, and which a spread file
// and the journal's export carry (docs/spread-format.md).
[[nodiscard]] QJsonObject spreadToJson(const Spread &spread);

// A spread read back, or why it could not be (a sentence); it is checked
// with spreadProblem() as well. The spread comes back as one of the
// person's own (kind 0).
struct SpreadReading {
    std::optional<Spread> spread;
    QString problem;
};
[[nodiscard]] SpreadReading spreadFromJson(const QJsonObject &object);

// The file of one spread, to share it.
constexpr int SpreadFileVersion = 1;
constexpr qint64 SpreadFileMaxBytes = 64 * 1024;

// Writes the spread's file, whole or not at all; false when it cannot be
// written.
bool writeSpreadFile(const QString &file, const Spread &spread);
// Reads a spread's file; `problem` says what is wrong with a file that is
// not one.
[[nodiscard]] SpreadReading readSpreadFile(const QString &file);

} // namespace sothmira
