// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/printout.h"

#include <QFont>
#include <QPainter>
#include <QPrinter>

#include <memory>

namespace sothmira {

// The printout on the system's default printer, or into a PDF file when
// one is named. Lines that would run past the bottom of the printable area
// continue on a new page, so none is lost off the sheet.
class PrinterSurface final : public PrintSurface {
public:
    explicit PrinterSurface(const QString &pdfFile = QString());
    ~PrinterSurface() override;

    bool setFontSize(int points) override;
    bool printLine(const QString &text) override;
    bool newPage() override;
    bool endDocument() override;

    [[nodiscard]] int pageCount() const { return m_pages; }

private:
    bool begin();

    QString m_pdfFile;
    std::unique_ptr<QPrinter> m_printer;
    QPainter m_painter;
    QFont m_font;
    int m_lineHeight = 0;
    int m_ascent = 0;
    int m_y = 0;
    int m_pages = 0;
};

// The whole print pass into the PDF `file`: the pages a printer would have
// had. False when the file could not be written; a file begun and left
// unfinished is removed. The reading as a whole, when there are
// `wholeReadingParagraphs`, ends it.
bool printIntoPdf(const Reading &reading, const QString &file, const QStringList &wholeReadingParagraphs = {});

} // namespace sothmira
