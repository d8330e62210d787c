// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/infotexts.h"

#include "core/tsvfile.h"

#include <array>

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

QString infoText(const QString &window, const QString &label, Language language)
{
    // Built once for each language; a translation lacking a label reads the English one.
    static const std::array<QHash<QString, QString>, AllLanguages.size()> tables = [] {
        std::array<QHash<QString, QString>, AllLanguages.size()> built;
        built[0] = parseInfoTexts(readResource(QStringLiteral(":/app/infotexts.tsv"))).texts;
        for (std::size_t i = 1; i < AllLanguages.size(); ++i) {
            built[i] = built[0];
            built[i].insert(
                parseInfoTexts(readResource(translatedTextsPath(AllLanguages[i], QStringLiteral("infotexts.tsv"))))
                    .texts);
        }
        return built;
    }();
    return tables[static_cast<std::size_t>(language)].value(key(window, label));
}

} // namespace sothmira
