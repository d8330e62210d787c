// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/reading.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace sothmira {

class Journal;
class JournalWindow;
class JournalWriter;
class RandomSource;
class StatisticsWindow;
struct JournalDialogs;

// What the Journal menu asks of the window whose table it serves, and all
// it knows of it.
class JournalTable {
public:
    virtual ~JournalTable() = default;
    // The window the menu's dialogs stand over.
    [[nodiscard]] virtual QWidget *tableWindow() = 0;
    [[nodiscard]] virtual bool readingLaid() const = 0;
    [[nodiscard]] virtual const Reading &laidReading() const = 0;
    // What the cards of the laid reading say together, a paragraph an item.
    [[nodiscard]] virtual QStringList laidWholeReading() const = 0;
    [[nodiscard]] virtual std::optional<qint64> keptReadingId() const = 0;
    // The journal, open; nothing when there is none or it cannot be opened.
    [[nodiscard]] virtual Journal *openJournal() = 0;
    virtual bool layKeptReading(qint64 id) = 0;
    virtual bool layEnteredReading(const Reading &reading) = 0;
    virtual void forgetKeptReading() = 0;
    virtual void setKeepReadings(bool keep) = 0;
};

// The services the menu's windows use; `journal` and `dialogs` may be none.
struct JournalMenuServices {
    Journal *journal = nullptr;
    // Saves the notes off the window's thread; without it they are saved at once.
    JournalWriter *writer = nullptr;
    const JournalDialogs *dialogs = nullptr;
    RandomSource &random;
};

// The Journal menu of the main window and the windows it opens: the journal
// itself, its statistics, the entry of a reading done with a real deck, the
// notes on the reading on the table, and the exports.
class JournalMenu : public QObject {
    Q_OBJECT
public:
    JournalMenu(JournalTable &table, JournalMenuServices services, QMenu *menu);
    ~JournalMenu() override;

    // The check mark of "Keep Readings".
    void showKeepReadings(bool keep);
    // Which items the reading on the table allows.
    void showReadingState();
    // The reading on the table is now in the journal, or could not be kept.
    void readingKept(ReadingOrigin origin);

    void openJournalWindow();
    void openStatistics();
    void enterReading();
    void editNotes();
    void saveReadingAsPdf();
    void saveReadingAsPicture();

    // Made on first use; nothing before, or without a journal.
    [[nodiscard]] JournalWindow *journalWindow() const;

protected:
    // A change of language reaches the menu's items here.
    bool event(QEvent *event) override;

private:
    // An item named `name` showing `caption` in the language of the moment.
    QAction *addCaptionedAction(const char *name, const char *caption);
    QAction *addItem(const char *name, const char *caption, void (JournalMenu::*handler)());
    [[nodiscard]] const JournalDialogs &dialogs() const;
    // The journal window, made when the journal can be opened.
    JournalWindow *ensureJournalWindow();
    void journalChanged();
    void showWindow(QWidget *window);
    // A file the person chose to write, never the journal itself; empty
    // when cancelled or refused.
    [[nodiscard]] QString chooseFileToWrite(const QString &caption, const QString &suggested, const QString &filter);

    JournalTable &m_table;
    JournalMenuServices m_services;
    QMenu *m_menu;
    QAction *m_keepReadings = nullptr;
    QAction *m_notes = nullptr;
    QAction *m_savePdf = nullptr;
    QAction *m_savePicture = nullptr;
    // Export and import, which go through the journal window.
    QList<QAction *> m_exchanges;
    // Each item with its English caption, to show again when the language changes.
    std::vector<std::pair<QAction *, const char *>> m_captions;
    QPointer<JournalWindow> m_journalWindow;
    QPointer<StatisticsWindow> m_statisticsWindow;
};

} // namespace sothmira
