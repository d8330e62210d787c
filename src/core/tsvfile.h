// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace sothmira {

// One line of a tab-separated text file: its number (from 1) and its fields.
struct TsvRecord {
    int line = 0;
    QList<QByteArray> fields;
};

// Splits `contents` into lines at each "\n" and every line into its fields at
// each tab. A blank line is a record of one empty field; the empty rest after
// the last line break is no line. With `maxFields` above 0 a line splits into
// at most that many fields, the last keeping any further tabs.
[[nodiscard]] QList<TsvRecord> splitTsv(const QByteArray &contents, int maxFields = 0);

// The whole of a file compiled into the program (":/..."); empty when there
// is none.
[[nodiscard]] QByteArray readResource(const QString &path);

// A stored field with "\n" read as a line break and "\\" as a backslash; any
// other backslash stands for itself.
[[nodiscard]] QString unescapeTsvField(const QString &stored);

} // namespace sothmira
