// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace sothmira {

// What the program asks and says when printing fails: a message box, and a
// file dialog for the PDF that is saved instead. Both are modal over `window`.
void showPrintProblem(QWidget *window, const QString &text);
// What kept the journal from opening or from keeping a reading.
void showJournalProblem(QWidget *window, const QString &text);
// The file chosen, starting at `suggestedFile`; empty when cancelled.
[[nodiscard]] QString askPdfFile(QWidget *window, const QString &suggestedFile);

} // namespace sothmira
