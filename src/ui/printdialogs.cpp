// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/printdialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace sothmira {

void showPrintProblem(QWidget *window, const QString &text)
{
    QMessageBox::warning(window, QStringLiteral("Print Reading"), text);
}

void showJournalProblem(QWidget *window, const QString &text)
{
    QMessageBox::warning(window, QStringLiteral("Journal"), text);
}

QString askPdfFile(QWidget *window, const QString &suggestedFile)
{
    return QFileDialog::getSaveFileName(window, QStringLiteral("Save the Reading as PDF"), suggestedFile,
                                        QStringLiteral("PDF files (*.pdf)"));
}

} // namespace sothmira
