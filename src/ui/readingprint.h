// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/reading.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace sothmira {

class PrintSurface;

// Where "Print Reading" prints, and what it asks when that fails.
struct ReadingPrintServices {
    // Opens the printout on the default printer; nothing when printing is off.
    std::function<std::unique_ptr<PrintSurface>()> printer;
    // Say over `window` that printing failed, and ask for a PDF file to save
    // the same pages in instead (empty when the person cancels).
    std::function<void(QWidget *window, const QString &text)> problem;
    std::function<QString(QWidget *window, const QString &suggestedFile)> pdfFileChoice;
};

// Prints `reading`, ending with the reading as a whole when there are
// `wholeReadingParagraphs`; when the printer is missing or fails, offers to save the
// pages as a PDF file, over `window`. Without a printer nothing happens,
// without the two questions a failed print is not followed up.
void printReading(const Reading &reading, const QStringList &wholeReadingParagraphs, QWidget *window,
                  const ReadingPrintServices &services);

} // namespace sothmira
