// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/readingnotesdialog.h"

#include "core/fixedtext.h"
#include "core/spreads.h"
#include "journal/journalwriter.h"
#include "ui/controls.h"
#include "ui/look.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sothmira {
namespace {

// The heading shows the start of a long question; the list's tooltip has more.
constexpr qsizetype HeadingQuestionLength = 160;

QPlainTextEdit *makeEditor(const QString &name, const QString &text, QWidget *parent)
{
    auto *editor = new QPlainTextEdit(parent);
    editor->setObjectName(name);
    editor->setPlainText(text);
    editor->setTabChangesFocus(true);
    editor->setFont(sansFont(9, false));
    keepDesktopLook(editor);
    return editor;
}

QString headingOf(const JournalEntry &entry)
{
    const Spread *spread = entry.reading.spread();
    QString heading = entry.reading.laidAt.toString(QStringLiteral("yyyy-MM-dd  HH:mm")) + QStringLiteral("  \u2013  ")
                      + (spread ? shownSpreadName(*spread) : QString());
    QString question = entry.reading.question.simplified();
    if (question.size() > HeadingQuestionLength)
        question = question.left(HeadingQuestionLength) + QStringLiteral("\u2026");
    if (!question.isEmpty())
        heading += QStringLiteral("\n") + question;
    return heading;
}

void tellInMessageBox(QWidget *owner, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Sothmira"), text, QMessageBox::Ok, owner);
    // A message box guesses the format of its text by default; plain text shows a problem with
    // angle brackets as it is written.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// OK, which can save only when the reading is there, and Cancel.
QDialogButtonBox *makeButtons(bool canSave, QDialog *dialog)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->setObjectName(QStringLiteral("ReadingNotesButtons"));
    for (QAbstractButton *button : buttons->buttons()) {
        keepDesktopLook(button);
        button->setFont(sansFont(8.25));
    }
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ReadingNotesOk"));
    buttons->button(QDialogButtonBox::Ok)->setEnabled(canSave);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("ReadingNotesCancel"));
    // QDialog::accept() is virtual, so this connection reaches ReadingNotesDialog::accept(), which
    // saves before it closes.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

} // namespace

ReadingNotesDialog::ReadingNotesDialog(Journal &journal, qint64 id, Tell tell, QWidget *parent, JournalWriter *writer)
    : QDialog(parent), m_journal(journal), m_id(id), m_tell(std::move(tell)), m_writer(writer)
{
    setObjectName(QStringLiteral("ReadingNotesDialog"));
    setWindowTitle(QStringLiteral("Sothmira"));
    setWindowIcon(programIcon());
    setColors(this, colors::White, colors::Black);
    if (!m_tell)
        m_tell = tellInMessageBox;

    const std::optional<JournalEntry> entry = m_journal.entry(id);
    m_entry = entry;
    if (entry) {
        m_savedNote = entry->note;
        m_savedOutcome = entry->outcome;
        m_savedOutcomeDate = entry->outcomeDate;
    }
    makeHeading();
    makeEditors();
    QDialogButtonBox *buttons = makeButtons(entry.has_value(), this);
    m_okButton = buttons->button(QDialogButtonBox::Ok);
    layOutControls(buttons);
    showTexts();

    setTabOrder(m_note, m_outcome);
    setTabOrder(m_outcome, m_outcomeDate);
    setTabOrder(m_outcomeDate, buttons);
    m_note->setFocus();
    resize(560, 480);
}

void ReadingNotesDialog::changeEvent(QEvent *event)
{
    // What the person wrote stays; the words around it change.
    if (event->type() == QEvent::LanguageChange)
        showTexts();
    QDialog::changeEvent(event);
}

void ReadingNotesDialog::showTexts()
{
    setAccessibleName(tr("Notes on a reading"));
    // The heading names the spread, in the core's language of the moment.
    m_reading->setText(m_entry ? headingOf(*m_entry) : tr("This reading is no longer in the journal."));
    m_note->setAccessibleName(tr("Note"));
    m_outcome->setAccessibleName(tr("What came of it"));
    m_outcomeDate->setAccessibleName(tr("Date of what came of it"));
    m_noteCaption->setText(tr("&Note:"));
    m_outcomeCaption->setText(tr("&What came of it:"));
    m_dateCaption->setText(tr("&Dated:"));
}

void ReadingNotesDialog::makeHeading()
{
    m_reading = new QLabel(this);
    m_reading->setObjectName(QStringLiteral("ReadingNotesHeading"));
    m_reading->setTextFormat(Qt::PlainText);
    m_reading->setWordWrap(true);
    m_reading->setFont(sansFont(9));
    setColors(m_reading, colors::White, colors::Black);
}

void ReadingNotesDialog::makeEditors()
{
    m_note = makeEditor(QStringLiteral("ReadingNote"), m_savedNote, this);
    m_outcome = makeEditor(QStringLiteral("ReadingOutcome"), m_savedOutcome, this);
    m_outcomeDate = new QDateEdit(m_savedOutcomeDate.isValid() ? m_savedOutcomeDate : QDate::currentDate(), this);
    m_outcomeDate->setObjectName(QStringLiteral("ReadingOutcomeDate"));
    m_outcomeDate->setCalendarPopup(true);
    m_outcomeDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    keepDesktopLook(m_outcomeDate);
}

void ReadingNotesDialog::layOutControls(QDialogButtonBox *buttons)
{
    auto *layout = new QGridLayout(this);
    layout->addWidget(m_reading, 0, 0, 1, 2);
    m_noteCaption = makeFieldCaption(QString(), m_note, this);
    m_outcomeCaption = makeFieldCaption(QString(), m_outcome, this);
    m_dateCaption = makeFieldCaption(QString(), m_outcomeDate, this);
    layout->addWidget(m_noteCaption, 1, 0, 1, 2);
    layout->addWidget(m_note, 2, 0, 1, 2);
    layout->addWidget(m_outcomeCaption, 3, 0);
    auto *dateRow = new QHBoxLayout;
    dateRow->addStretch(1);
    dateRow->addWidget(m_dateCaption);
    dateRow->addWidget(m_outcomeDate);
    layout->addLayout(dateRow, 3, 1);
    layout->addWidget(m_outcome, 4, 0, 1, 2);
    layout->addWidget(buttons, 5, 0, 1, 2);
    layout->setRowStretch(2, 3);
    layout->setRowStretch(4, 2);
    layout->setColumnStretch(0, 1);
}

void ReadingNotesDialog::accept()
{
    if (m_saveTicket != 0)
        return;
    ReadingNotes changes;
    const QString note = m_note->toPlainText();
    if (note != m_savedNote)
        changes.note = note;
    const QString outcome = m_outcome->toPlainText();
    // Without words there is nothing for a date to belong to.
    const QDate date = outcome.isEmpty() ? QDate() : m_outcomeDate->date();
    if (outcome != m_savedOutcome || date != m_savedOutcomeDate) {
        changes.outcome = outcome;
        changes.outcomeDate = date;
    }
    if (m_writer && (changes.note || changes.outcome))
        saveThroughWriter(changes);
    else
        saveAtOnce(changes);
}

void ReadingNotesDialog::saveAtOnce(const ReadingNotes &changes)
{
    if (changes.note) {
        if (!m_journal.setNote(m_id, *changes.note)) {
            const QString problem = m_journal.takeProblem();
            m_tell(this, problem.isEmpty() ? tr("The note could not be saved.") : problem);
            return;
        }
        m_savedNote = *changes.note;
    }
    if (changes.outcome) {
        if (!m_journal.setOutcome(m_id, *changes.outcome, changes.outcomeDate)) {
            const QString problem = m_journal.takeProblem();
            m_tell(this, problem.isEmpty() ? tr("What came of it could not be saved.") : problem);
            return;
        }
    }
    saved(changes);
}

void ReadingNotesDialog::saveThroughWriter(const ReadingNotes &changes)
{
    static quint64 lastTicket = 0;
    m_saveTicket = ++lastTicket;
    setEditable(false);
    connect(m_writer, &JournalWriter::notesSaved, this, [this, changes](quint64 ticket, const QString &problem) {
        if (ticket != m_saveTicket)
            return;
        m_saveTicket = 0;
        disconnect(m_writer, &JournalWriter::notesSaved, this, nullptr);
        setEditable(true);
        if (!problem.isEmpty()) {
            m_tell(this, problem);
            return;
        }
        saved(changes);
    });
    m_writer->saveNotes(m_id, changes, m_saveTicket);
}

void ReadingNotesDialog::saved(const ReadingNotes &changes)
{
    if (changes.note)
        m_savedNote = *changes.note;
    if (changes.outcome) {
        m_savedOutcome = *changes.outcome;
        m_savedOutcomeDate = changes.outcomeDate;
    }
    QDialog::accept();
}

void ReadingNotesDialog::setEditable(bool editable)
{
    m_note->setReadOnly(!editable);
    m_outcome->setReadOnly(!editable);
    m_outcomeDate->setEnabled(editable);
    m_okButton->setEnabled(editable);
}

} // namespace sothmira
