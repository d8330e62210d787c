// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/readingprint.h"

#include "core/fixedtext.h"
#include "core/pdffile.h"
#include "core/printout.h"
#include "core/spreads.h"
#include "ui/printersurface.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>

namespace sothmira {

void printReading(const Reading &reading, const QStringList &wholeReadingParagraphs, QWidget *window,
                  const ReadingPrintServices &services)
{
    if (!services.printer)
        return;
    {
        // The surface goes before anything is asked, so that a job stopped
        // half way is withdrawn from the print system first.
        const std::unique_ptr<PrintSurface> surface = services.printer();
        if (!surface || printReadingOn(reading, *surface, wholeReadingParagraphs))
            return;
    }
    if (!services.problem || !services.pdfFileChoice)
        return;
    services.problem(window,
                     QCoreApplication::translate(
                         "ReadingPrint", "The reading could not be printed. You can save it as a PDF file instead."));
    const Spread *spread = reading.spread();
    const QString spreadName = spread ? shownMenuCaption(*spread) : QString();
    const QString file = services.pdfFileChoice(
        window, QDir(pdfFolder()).filePath(pdfFileName(spreadName, QDate::currentDate())));
    if (file.isEmpty())
        return;
    if (!printIntoPdf(reading, file, wholeReadingParagraphs))
        services.problem(window, QCoreApplication::translate("ReadingPrint", "The PDF file could not be written: %1")
                                     .arg(QDir::toNativeSeparators(file)));
}

} // namespace sothmira
