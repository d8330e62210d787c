// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journal/journal.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QDateEdit;
class QDialogButtonBox;
class QLabel;
class QPlainTextEdit;

namespace sothmira {

// A reading's note and, apart from it, what came of the reading with the
// date it was written for. OK saves what changed; a save that fails is told
// and the dialog stays open, so nothing typed is lost.
class ReadingNotesDialog : public QDialog {
    Q_OBJECT
public:
    using Tell = std::function<void(QWidget *parent, const QString &text)>;

    // `tell` says what went wrong; without one, a message box does.
    ReadingNotesDialog(Journal &journal, qint64 id, Tell tell = {}, QWidget *parent = nullptr);

    void accept() override;

private:
    // The controls of the constructor, in their order on the dialog.
    void makeHeading(const std::optional<JournalEntry> &entry);
    void makeEditors();
    void layOutControls(QDialogButtonBox *buttons);

    Journal &m_journal;
    qint64 m_id;
    Tell m_tell;
    QString m_savedNote;
    QString m_savedOutcome;
    QDate m_savedOutcomeDate;

    QLabel *m_reading = nullptr;
    QPlainTextEdit *m_note = nullptr;
    QPlainTextEdit *m_outcome = nullptr;
    QDateEdit *m_outcomeDate = nullptr;
};

} // namespace sothmira
