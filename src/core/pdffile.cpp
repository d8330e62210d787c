// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pdffile.h"

#include "core/language.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace sothmira {

QString pdfFileName(const QString &spreadName, QDate date)
{
    QString name;
    for (const char32_t c : spreadName.toUcs4()) {
        if (c == U'/' || c == U'\\' || !QChar::isPrint(c))
            name += u' ';
        else
            name += QString::fromUcs4(&c, 1);
    }
    name = name.simplified();
    const QString day = date.toString(Qt::ISODate);
    // The file's name in the language of the printout it holds.
    if (name.isEmpty())
        return translatedPhrase(QStringLiteral("Sothmira reading - %1.pdf")).arg(day);
    return translatedPhrase(QStringLiteral("Sothmira reading - %1 - %2.pdf")).arg(name, day);
}

QString pdfFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

} // namespace sothmira
