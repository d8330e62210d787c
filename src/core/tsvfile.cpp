// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tsvfile.h"

#include <QFile>

namespace sothmira {

// Reads tab-separated data in separate steps: load the bytes, split them into numbered records,
// then decode the escapes of a field. Splitting works on the stored bytes, so an escaped line
// break can't end a record. Fields are left escaped for the caller to decode.
QList<TsvRecord> splitTsv(const QByteArray &contents, int maxFields)
{
    QList<TsvRecord> records;
    const QList<QByteArray> lines = contents.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        // A final newline leaves an empty last piece, which is no record; blank lines elsewhere
        // are kept.
        if (line.isEmpty() && i == lines.size() - 1)
            break;
        TsvRecord record;
        record.line = i + 1;
        qsizetype start = 0;
        // With a limit of 2, the last field keeps its tabs: a, tab, b, tab, c gives two fields.
        while (maxFields <= 0 || record.fields.size() < maxFields - 1) {
            const qsizetype tab = line.indexOf('\t', start);
            if (tab < 0)
                break;
            record.fields.append(line.mid(start, tab - start));
            start = tab + 1;
        }
        record.fields.append(line.mid(start));
        records.append(record);
    }
    return records;
}

QByteArray readResource(const QString &path)
{
    QFile file(path);
    // A failed open looks the same as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString unescapeTsvField(const QString &stored)
{
    QString text;
    text.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const QChar c = stored[i];
        if (c == u'\\' && i + 1 < stored.size()) {
            const QChar next = stored[i + 1];
            if (next == u'n') {
                text += u'\n';
                ++i;
                continue;
            }
            if (next == u'\\') {
                text += u'\\';
                ++i;
                continue;
            }
        }
        text += c;
    }
    return text;
}

} // namespace sothmira
