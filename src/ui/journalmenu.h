// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QMenu;

namespace sothmira {

class JournalWindow;
class MainWindow;
class StatisticsWindow;
struct JournalDialogs;
struct MainWindowServices;

// The Journal menu of the main window and the windows it opens: the journal
// itself, its statistics, the entry of a reading done with a real deck, the
// notes on the reading on the table, and the exports.
class JournalMenu : public QObject {
    Q_OBJECT
public:
    JournalMenu(MainWindow &window, const MainWindowServices &services, QMenu *menu);
    ~JournalMenu() override;

    // The check mark of "Keep Readings".
    void showKeepReadings(bool keep);
    // Which items the reading on the table allows.
    void showReadingState();

    void openJournalWindow();
    void openStatistics();
    void enterReading();
    void editNotes();
    void saveReadingAsPdf();
    void saveReadingAsPicture();

    // Made on first use; nothing before, or without a journal.
    [[nodiscard]] JournalWindow *journalWindow() const;

private:
    QAction *addItem(const char *name, const QString &caption, void (JournalMenu::*handler)());
    [[nodiscard]] const JournalDialogs &dialogs() const;
    // The journal window, made when the journal can be opened.
    JournalWindow *ensureJournalWindow();
    void journalChanged();
    void showWindow(QWidget *window);
    // A file the person chose to write, never the journal itself; empty
    // when cancelled or refused.
    [[nodiscard]] QString chooseFileToWrite(const QString &caption, const QString &suggested, const QString &filter);

    MainWindow &m_window;
    const MainWindowServices &m_services;
    QMenu *m_menu;
    QAction *m_keepReadings = nullptr;
    QAction *m_notes = nullptr;
    QAction *m_savePdf = nullptr;
    QAction *m_savePicture = nullptr;
    QPointer<JournalWindow> m_journalWindow;
    QPointer<StatisticsWindow> m_statisticsWindow;
};

} // namespace sothmira
