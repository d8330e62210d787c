// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/journaldialogs.h"

#include "ui/printersurface.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>

namespace sothmira {

QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

JournalDialogs standardJournalDialogs()
{
    JournalDialogs dialogs;
    dialogs.confirm = [](QWidget *parent, const QString &question) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Sothmira"), question, QMessageBox::Yes | QMessageBox::No,
                        parent);
        box.setTextFormat(Qt::PlainText);
        box.setDefaultButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    };
    dialogs.fileToSave = [](QWidget *parent, const QString &caption, const QString &suggested, const QString &filter) {
        return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
    };
    dialogs.fileToOpen = [](QWidget *parent, const QString &caption, const QString &filter) {
        return QFileDialog::getOpenFileName(parent, caption, documentsFolder(), filter);
    };
    dialogs.tell = [](QWidget *parent, const QString &text) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Sothmira"), text, QMessageBox::Ok, parent);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    };
    dialogs.printPdf = [](const Reading &reading, const QStringList &wholeReadingParagraphs, const QString &file) {
        return printIntoPdf(reading, file, wholeReadingParagraphs);
    };
    return dialogs;
}

} // namespace sothmira
