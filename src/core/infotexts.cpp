// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/infotexts.h"

#include "core/tsvfile.h"

namespace sothmira {
namespace {

// Looks up the texts of the information windows. The parser and the lookup both join window and
// label through this one function, so "Help" and "Title" meet at "Help/Title" on either side.
// infoText() parses the built-in table on its first call and keeps the hash.
QString key(const QString &window, const QString &label)
{
    return window + u'/' + label;
}

} // namespace

InfoTextFile parseInfoTexts(const QByteArray &contents)
{
    InfoTextFile result;
    for (const TsvRecord &line : splitTsv(contents)) {
        const QList<QByteArray> &fields = line.fields;
        // An empty text is allowed, an empty window or label is not.
        if (fields.size() != 3 || fields[0].isEmpty() || fields[1].isEmpty()) {
            result.malformedLines.append(line.line);
            continue;
        }
        // Unescaping comes after the split, so an escape cannot disturb the field borders. A
        // repeated label keeps its last text.
        result.texts.insert(key(QString::fromUtf8(fields[0]), QString::fromUtf8(fields[1])),
                            unescapeTsvField(QString::fromUtf8(fields[2])));
    }
    return result;
}

QString infoText(const QString &window, const QString &label)
{
    // The list of malformed lines is dropped here.
    static const QHash<QString, QString> texts =
        parseInfoTexts(readResource(QStringLiteral(":/app/infotexts.tsv"))).texts;
    return texts.value(key(window, label));
}

} // namespace sothmira
