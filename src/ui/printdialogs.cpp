// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/printdialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace sothmira {

namespace {

// Every caption reads "Sothmira"; the text, which may hold a file's name or
// a library's error, is shown as it is, never as markup.
void warn(QWidget *window, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Sothmira"), text, QMessageBox::Ok, window);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

void showPrintProblem(QWidget *window, const QString &text)
{
    warn(window, text);
}

void showJournalProblem(QWidget *window, const QString &text)
{
    warn(window, text);
}

QString askPdfFile(QWidget *window, const QString &suggestedFile)
{
    return QFileDialog::getSaveFileName(window, QCoreApplication::translate("PrintDialogs", "Save the Reading as PDF"),
                                        suggestedFile,
                                        QCoreApplication::translate("PrintDialogs", "PDF files (*.pdf)"));
}

} // namespace sothmira
