// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/reading.h"

#include <QString>

#include <functional>

class QWidget;

namespace sothmira {

// What the journal's windows ask and tell the person, and the printout they
// make. Each has a real default (standardJournalDialogs()); tests answer them
// instead, so no modal box is left waiting.
struct JournalDialogs {
    // Yes or no to something that cannot be undone.
    std::function<bool(QWidget *parent, const QString &question)> confirm;
    // A file to write, starting at `suggested`; empty when cancelled.
    std::function<QString(QWidget *parent, const QString &caption, const QString &suggested, const QString &filter)>
        fileToSave;
    // A file to read; empty when cancelled.
    std::function<QString(QWidget *parent, const QString &caption, const QString &filter)> fileToOpen;
    std::function<void(QWidget *parent, const QString &text)> tell;
    // The printout of one reading into a PDF file, ending with the reading
    // as a whole when there are `wholeReadingParagraphs`; false when it failed.
    std::function<bool(const Reading &reading, const QStringList &wholeReadingParagraphs, const QString &file)>
        printPdf;
};

// Message boxes, file dialogs and the program's own printout.
[[nodiscard]] JournalDialogs standardJournalDialogs();

// Where the file dialogs start: the person's documents, else their home.
[[nodiscard]] QString documentsFolder();

} // namespace sothmira
