// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journal/journal.h"
#include "ui/journaldialogs.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;
class QVBoxLayout;

namespace sothmira {

class JournalWriter;

// The journal's rows as the list shows them, newest first, read from the
// journal a page at a time as the list is scrolled: what it costs follows
// what is on the screen, not the length of the journal.
class JournalTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Mark, LaidAt, Spread, Question, Note, Cards, Origin, ColumnCount };
    // Rows read at a time: more than a screen holds.
    static constexpr int PageSize = 100;

    explicit JournalTableModel(QObject *parent = nullptr);

    // The rows of `journal` under `filter`, from the newest; none without a journal.
    void showRows(Journal *journal, const JournalFilter &filter);
    // The rows read so far.
    [[nodiscard]] const std::vector<JournalRow> &rows() const { return m_rows; }
    // The row showing reading `id`, or -1 while it is not read.
    [[nodiscard]] int rowOf(qint64 id) const;
    // Reads on until reading `id`, laid at `laidAt`, is among the rows or
    // would have been; its row, or -1.
    int readUntil(qint64 id, const QDateTime &laidAt);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role = Qt::DisplayRole) const override;
    [[nodiscard]] bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    // The headings and cells are shown again in the language of the moment.
    void showLanguage();

private:
    [[nodiscard]] std::vector<JournalRow> nextPage() const;
    // Notes whether the rows now differ in their offset from UTC.
    void noteOffsets(const std::vector<JournalRow> &page);

    Journal *m_journal = nullptr;
    JournalFilter m_filter;
    std::vector<JournalRow> m_rows;
    bool m_complete = true;
    // The rows read differ in their offset from UTC, so each shows its own.
    bool m_showOffsets = false;
};
// The cards of a row as words: "Osiris, Isis (R), Horus".
[[nodiscard]] QString journalCardsText(const std::vector<int> &cards);
// The spread's short name as the core shows it in the language of the
// moment, or nothing for an unknown spread.
[[nodiscard]] QString spreadShortName(int spreadKind);

// Every reading the journal keeps, newest first, with search, filters, notes,
// export and import. Changes nothing in the journal without the person asking
// for it, and asks again before anything is deleted.
class JournalWindow : public QWidget {
    Q_OBJECT
public:
    explicit JournalWindow(Journal &journal, JournalDialogs dialogs = standardJournalDialogs(),
                           QWidget *parent = nullptr);
    ~JournalWindow() override;

    // Reads the list again under the current search and filters, keeping the
    // chosen reading chosen when it is still shown.
    void refresh();
    // Deletions, imports and notes are then written through `writer`, off
    // the window's thread; without one they are written at once.
    void setWriter(JournalWriter *writer);
    // True while a write the window asked for has not been answered: the
    // controls that would act on what the list shows are disabled meanwhile.
    [[nodiscard]] bool isWriting() const { return m_writeTicket != 0; }

    // The reading chosen in the list, or 0.
    [[nodiscard]] qint64 currentId() const;
    void selectReading(qint64 id);

    void openCurrent();
    void editNotes();
    void deleteCurrent();
    void deleteAll();
    void savePdf();
    void savePicture();
    void exportJson();
    void exportCsv();
    void importJson();

Q_SIGNALS:
    // The person wants reading `id` laid on the table.
    void openRequested(qint64 id);
    // The journal changed here (deleted, imported, notes written).
    void journalChanged();
    // A write was asked for, or its answer came.
    void writingChanged(bool writing);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The controls in their order on the window, each step below in turn.
    void buildControls();
    void makeSearchAndFilters();
    // A tick box that turns a date limit on, and the date it sets.
    void makeDateFilter(QCheckBox *&check, QDateEdit *&edit, const QString &name, const QDate &date);
    [[nodiscard]] QGridLayout *layOutFilters();
    // A change of the search or a filter reads the list again.
    void connectFilters();
    void makeList();
    void makeStatus();
    void makeButtons();
    void layOutButtons(QVBoxLayout *outer);
    void connectButtons();
    void setTabOrderOfControls();
    // Every caption, item and accessible name in the language of the moment.
    void showTexts();
    // The status line, made again from `text` when the language changes.
    void showStatus(std::function<QString()> text);
    [[nodiscard]] JournalFilter currentFilter() const;
    // The person's own spreads in the spread filter, after the eleven, as
    // the journal has them now.
    void offerOwnSpreads();
    // The list read again under the search and filters as they stand.
    void showFound();
    void updateButtons();
    // A file the person chose to write, never the journal itself; empty when
    // cancelled or refused.
    [[nodiscard]] QString chooseFileToWrite(const QString &caption, const QString &suggestedName,
                                            const QString &filter);
    void tellProblem(const QString &fallback);
    // The reading chosen in the list, whole; nothing when none is chosen or
    // it cannot be read (the person is told).
    [[nodiscard]] std::optional<JournalEntry> chosenEntry();
    // Hands a write to the writer; `status` says what the window waits for.
    void startWrite(std::function<QString()> status,
                    const std::function<void(JournalWriter &writer, quint64 ticket)> &write);
    // When `ticket` is the write the window waits for, it is over and `show`
    // shows its answer.
    void answered(quint64 ticket, const std::function<void()> &show);
    // What the window does with each write's answer, whichever way it was made.
    void deleted(const QString &problem);
    void emptied(const QString &problem);
    void imported(const ImportResult &result);
    // Writes the whole journal with `write` to a file the person chooses.
    void exportAs(const QString &caption, const QString &filter, const QString &extension,
                  bool (Journal::*write)(const QString &));

    Journal &m_journal;
    JournalDialogs m_dialogs;
    QPointer<JournalWriter> m_writer;
    // The ticket of the write awaited, else 0. One at a time: the controls
    // that ask for another are disabled until it is answered.
    quint64 m_writeTicket = 0;
    // The list's row of the reading being deleted, so the list keeps its place.
    int m_rowOfDeleted = -1;
    JournalTableModel *m_model = nullptr;

    QLineEdit *m_search = nullptr;
    QComboBox *m_spreadFilter = nullptr;
    QComboBox *m_cardFilter = nullptr;
    QComboBox *m_orientationFilter = nullptr;
    QCheckBox *m_fromOn = nullptr;
    QDateEdit *m_from = nullptr;
    QCheckBox *m_toOn = nullptr;
    QDateEdit *m_to = nullptr;
    QTreeView *m_list = nullptr;
    QLabel *m_status = nullptr;
    std::function<QString()> m_statusText;
    QLabel *m_searchCaption = nullptr;
    QLabel *m_spreadCaption = nullptr;
    QLabel *m_cardCaption = nullptr;
    QLabel *m_orientationCaption = nullptr;
    QLabel *m_listCaption = nullptr;
    QPushButton *m_open = nullptr;
    QPushButton *m_notes = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_deleteAll = nullptr;
    QPushButton *m_savePdf = nullptr;
    QPushButton *m_savePicture = nullptr;
    QPushButton *m_exportJson = nullptr;
    QPushButton *m_exportCsv = nullptr;
    QPushButton *m_importJson = nullptr;
    QPushButton *m_close = nullptr;
};

} // namespace sothmira
