// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/language.h"

#include <QByteArray>
#include <QHash>
#include <QString>

namespace sothmira {

// The texts of the information windows, built into the program, one line a
// label: "window<TAB>label<TAB>text". In the text "\n" stands for a line
// break and "\\" for a backslash; any other backslash is itself.
struct InfoTextFile {
    QHash<QString, QString> texts; // by "window/label"
    QList<int> malformedLines;
};
[[nodiscard]] InfoTextFile parseInfoTexts(const QByteArray &contents);

// The text of a label of an information window in `language` (the English
// where a translation lacks the label); empty for one that has none.
[[nodiscard]] QString infoText(const QString &window, const QString &label, Language language);
// The text in the language the program's texts are given in now.
[[nodiscard]] inline QString infoText(const QString &window, const QString &label)
{
    return infoText(window, label, textLanguage());
}

} // namespace sothmira
