// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/language.h"
#include "core/spreads.h"
#include "core/userchoices.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

namespace sothmira {

enum class InfoWindowId;

// The main window's menu bar: File, Card Myths, Card Spreads, Audio
// Control, Print Control, Journal, Information and Quit, built from tables.
// A chosen item says what the person asked for through a signal; the marks
// move only when the window shows its choices with showChoices().
class MainMenus : public QObject {
    Q_OBJECT
public:
    // Fills `bar`, which the menus' objects then belong to.
    explicit MainMenus(QMenuBar *bar);

    // The Journal menu, empty, in its place on the bar; JournalMenu fills it.
    [[nodiscard]] QMenu *journalMenu() const { return m_journalMenu; }
    // Sets the check marks of spreads, tracks, music and speech; runs none
    // of the items' handlers.
    void showChoices(const UserChoices &choices);
    // The person's own spreads, below the program's in "Card Spreads", by
    // their names; chosen, one says its index in this list.
    void showOwnSpreads(const QStringList &names);
    // Marks the language chosen (nothing: the desktop's) in File -> Language,
    // and says under it whether the change waits for the next reading.
    void showLanguageChoice(std::optional<Language> choice, bool waitsForNextReading);

    // The music menu's tracks, counted from 0 in menu order.
    static constexpr int TrackCount = 4;
    // The file of `track`; empty outside 0..TrackCount - 1.
    [[nodiscard]] static QString trackFile(int track);

Q_SIGNALS:
    void informationRequested(InfoWindowId window);
    void pointerThemeChosen(PointerTheme theme);
    void mythRequested(int cardNumber);
    void spreadChosen(int spreadKind);
    void ownSpreadChosen(int index);
    // "Card Spreads" is about to open: the person's spreads may be shown.
    void spreadsMenuOpening();
    void reversedCardsSwitched(bool on);
    void designerRequested();
    void trackChosen(int track);
    void musicSwitched(bool on);
    void speechSwitched(bool on);
    void printRequested();
    // "Quit" or "Exit" was chosen.
    void quitRequested();
    // A language was chosen in File -> Language; nothing for the desktop's.
    void languageChosen(std::optional<Language> language);

public:
    // What an item asks for when chosen; `argument` of its row says which
    // window, theme, card, spread or track.
    enum class Command {
        ShowInformation,
        ChoosePointerTheme,
        ShowMyth,
        ChooseSpread,
        ChooseOwnSpread,
        DesignSpread,
        SwitchReversedCards,
        ChooseTrack,
        SwitchMusic,
        SwitchSpeech,
        PrintReading,
        Quit,
        ChooseLanguage,
        // Not an item: the rows up to the next EndSubmenu form a submenu.
        Submenu,
        EndSubmenu,
    };
    struct ItemRow {
        QString name;
        QString caption;
        bool checkable;
        Command command;
        int argument;
    };

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void styleBar();
    // Every caption again in the language now in force.
    void retranslate();
    QMenu *addMenu(const char *name);
    QMenu *addSubmenu(QMenu *parent, const QString &name, const QString &caption);
    void addItems(QMenu *menu, const std::vector<ItemRow> &rows);
    QAction *addItem(QMenu *menu, const ItemRow &row);
    void run(Command command, int argument);
    [[nodiscard]] QAction *item(const char *name) const;

    QMenuBar *m_bar;
    QMenu *m_journalMenu = nullptr;
    std::array<QAction *, SpreadCount + 1> m_spreadItems{};
    QMenu *m_spreadsMenu = nullptr;
    // Where the person's spreads go: before it.
    QAction *m_ownSpreadsEnd = nullptr;
    std::vector<QAction *> m_ownSpreadItems;
    QAction *m_languageWaits = nullptr;
    QAction *m_languageWaitsSeparator = nullptr;
};

} // namespace sothmira
