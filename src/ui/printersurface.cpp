// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/printersurface.h"

#include "core/language.h"

#include <QFile>
#include <QFontMetrics>
#include <QPrinterInfo>

namespace sothmira {

PrinterSurface::PrinterSurface(const QString &pdfFile) : m_pdfFile(pdfFile) {}

PrinterSurface::~PrinterSurface()
{
    // A pass that stopped half way leaves nothing to the print system.
    if (m_painter.isActive() && m_printer) {
        m_printer->abort();
        m_painter.end();
    }
}

bool PrinterSurface::begin()
{
    if (m_painter.isActive())
        return true;
    if (m_pdfFile.isEmpty()) {
        // Without a default printer there is nothing to wait for.
        const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
        if (defaultPrinter.isNull())
            return false;
        m_printer = std::make_unique<QPrinter>(defaultPrinter, QPrinter::HighResolution);
    } else {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(m_pdfFile);
    }
    m_printer->setDocName(translatedPhrase(QStringLiteral("Sothmira reading")));
    if (!m_painter.begin(m_printer.get()))
        return false;
    m_pages = 1;
    m_y = 0;
    return true;
}

bool PrinterSurface::setFontSize(int points)
{
    if (!begin())
        return false;
    m_font = m_painter.font();
    m_font.setPointSize(points);
    m_painter.setFont(m_font);
    const QFontMetrics metrics(m_font, m_printer.get());
    m_lineHeight = metrics.lineSpacing();
    m_ascent = metrics.ascent();
    return m_lineHeight > 0;
}

bool PrinterSurface::printLine(const QString &text)
{
    if (!m_painter.isActive())
        return false;
    const int pageHeight = m_printer->pageLayout().paintRectPixels(m_printer->resolution()).height();
    if (m_y + m_lineHeight > pageHeight && m_y > 0) {
        if (!newPage())
            return false;
    }
    if (!text.isEmpty())
        m_painter.drawText(0, m_y + m_ascent, text);
    m_y += m_lineHeight;
    return true;
}

bool PrinterSurface::newPage()
{
    if (!m_painter.isActive() || !m_printer->newPage())
        return false;
    ++m_pages;
    m_y = 0;
    return true;
}

bool PrinterSurface::endDocument()
{
    if (!m_painter.isActive())
        return false;
    return m_painter.end();
}

// A file that could not even be opened is not this program's to remove.
bool printIntoPdf(const Reading &reading, const QString &file, const QStringList &wholeReadingParagraphs)
{
    bool begun = false;
    bool written = false;
    {
        PrinterSurface pdf(file);
        written = printReadingOn(reading, pdf, wholeReadingParagraphs);
        begun = pdf.pageCount() > 0;
    }
    if (!written && begun)
        QFile::remove(file);
    return written;
}

} // namespace sothmira
