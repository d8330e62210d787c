// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/infotexts.h"

#include <QFile>

namespace sothmira {
namespace {

QString key(const QString &window, const QString &label)
{
    return window + u'/' + label;
}

QString unescape(const QString &stored)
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

} // namespace

InfoTextFile parseInfoTexts(const QByteArray &contents)
{
    InfoTextFile result;
    const QList<QByteArray> lines = contents.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        if (line.isEmpty() && i == lines.size() - 1)
            break;
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() != 3 || fields[0].isEmpty() || fields[1].isEmpty()) {
            result.malformedLines.append(i + 1);
            continue;
        }
        result.texts.insert(key(QString::fromUtf8(fields[0]), QString::fromUtf8(fields[1])),
                            unescape(QString::fromUtf8(fields[2])));
    }
    return result;
}

QString infoText(const QString &window, const QString &label)
{
    static const QHash<QString, QString> texts = [] {
        QFile file(QStringLiteral(":/app/infotexts.tsv"));
        if (!file.open(QIODevice::ReadOnly))
            return QHash<QString, QString>();
        return parseInfoTexts(file.readAll()).texts;
    }();
    return texts.value(key(window, label));
}

} // namespace sothmira
