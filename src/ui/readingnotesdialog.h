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
class QPushButton;

namespace sothmira {

class JournalWriter;
struct ReadingNotes;

// A reading's note and, apart from it, what came of the reading with the
// date it was written for. OK saves what changed; a save that fails is told
// and the dialog stays open, so nothing typed is lost.
class ReadingNotesDialog : public QDialog {
    Q_OBJECT
public:
    using Tell = std::function<void(QWidget *parent, const QString &text)>;

    // `tell` says what went wrong; without one, a message box does. With a
    // `writer` the save runs on its thread, the dialog waiting without
    // holding up the window; without one it is saved at once.
    ReadingNotesDialog(Journal &journal, qint64 id, Tell tell = {}, QWidget *parent = nullptr,
                       JournalWriter *writer = nullptr);

    void accept() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    // The controls of the constructor, in their order on the dialog.
    void makeHeading();
    void makeEditors();
    void layOutControls(QDialogButtonBox *buttons);
    void saveAtOnce(const ReadingNotes &changes);
    void saveThroughWriter(const ReadingNotes &changes);
    void saved(const ReadingNotes &changes);
    // While a save is under way nothing can be changed, so nothing typed
    // meanwhile is closed away unsaved.
    void setEditable(bool editable);
    // Every caption and accessible name in the language of the moment.
    void showTexts();

    Journal &m_journal;
    qint64 m_id;
    Tell m_tell;
    JournalWriter *m_writer;
    quint64 m_saveTicket = 0;
    QString m_savedNote;
    QString m_savedOutcome;
    QDate m_savedOutcomeDate;
    // The reading as it was when the dialog opened, for its heading.
    std::optional<JournalEntry> m_entry;

    QLabel *m_reading = nullptr;
    QPlainTextEdit *m_note = nullptr;
    QPlainTextEdit *m_outcome = nullptr;
    QDateEdit *m_outcomeDate = nullptr;
    QPushButton *m_okButton = nullptr;
    QLabel *m_noteCaption = nullptr;
    QLabel *m_outcomeCaption = nullptr;
    QLabel *m_dateCaption = nullptr;
};

} // namespace sothmira
