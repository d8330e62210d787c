// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainmenus.h"

#include "core/deck.h"
#include "core/fixedtext.h"
#include "ui/infowindows.h"
#include "ui/look.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>

namespace sothmira {
namespace {

using Command = MainMenus::Command;
using ItemRow = MainMenus::ItemRow;

// Top-level captions carry blanks around the word.
QString padded(int before, const char *word, int after)
{
    return blanks(before) + QString::fromLatin1(word) + blanks(after);
}

ItemRow row(const char *name, const char *caption, bool checkable, Command command, int argument = 0)
{
    return {QString::fromLatin1(name), QString::fromLatin1(caption), checkable, command, argument};
}

ItemRow information(const char *name, const char *caption, InfoWindowId window)
{
    return row(name, caption, false, Command::ShowInformation, static_cast<int>(window));
}

ItemRow pointerTheme(const char *name, const char *caption, PointerTheme theme)
{
    return row(name, caption, false, Command::ChoosePointerTheme, static_cast<int>(theme));
}

struct Track {
    const char *item;
    const char *caption;
    const char *file;
};

// The music menu's tracks, in menu order.
const std::array<Track, MainMenus::TrackCount> &tracks()
{
    static const std::array<Track, MainMenus::TrackCount> list{{
        {"Oasis", "Oasis", "Oasis.mp3"},
        {"Rameses", "Rameses", "Rameses.mp3"},
        {"Sands_of_Time", "Sands of Time", "Sands_of_Time.mp3"},
        {"ShootingStar", "Shooting Star", "ShootingStar.mp3"},
    }};
    return list;
}

std::vector<ItemRow> fileItems()
{
    return {
        information("Credits", "Credits", InfoWindowId::Credits),
        row("Cursor", "Cursor", false, Command::Submenu),
        pointerTheme("Lace_Cursor", "Lace Cursor", PointerTheme::Lace),
        pointerTheme("Blue_Cursor", "Blue Cursor", PointerTheme::Blue),
        pointerTheme("Normal_Cursor", "Normal Cursor", PointerTheme::Normal),
        row("", "", false, Command::EndSubmenu),
        row("Exit", "Exit", false, Command::Quit),
    };
}

// The items are named by the card's figure, save two that have always
// kept the name of another: Selket's item is "Nefertum", Nefertum's
// "Inhotep". The captions name the card's own figure.
// The item's objectName, the same in every language: the card's English name.
QString mythItemName(int cardNumber)
{
    switch (cardNumber) {
    case 16:
        return QStringLiteral("Nefertum");
    case 23:
        return QStringLiteral("Inhotep");
    default:
        return deckCard(cardNumber, Language::English)->name;
    }
}

std::vector<ItemRow> cardItems()
{
    std::vector<ItemRow> rows;
    for (int cardNumber = 1; cardNumber <= DeckSize; ++cardNumber) {
        const DeckCard &card = *deckCard(cardNumber);
        rows.push_back({mythItemName(cardNumber), QStringLiteral("%1.  %2").arg(cardNumber).arg(card.name), false,
                        Command::ShowMyth, cardNumber});
    }
    return rows;
}

std::vector<ItemRow> spreadItems()
{
    std::vector<ItemRow> rows;
    for (int kind : spreadKindsInMenuOrder()) {
        const Spread &spread = *spreadByKind(kind);
        rows.push_back({toQString(spread.menuItem), shownMenuCaption(spread), true, Command::ChooseSpread, kind});
    }
    return rows;
}

std::vector<ItemRow> audioItems()
{
    std::vector<ItemRow> rows{row("Music_Selections", "Music Selections", false, Command::Submenu)};
    for (std::size_t index = 0; index < tracks().size(); ++index)
        rows.push_back(
            row(tracks()[index].item, tracks()[index].caption, true, Command::ChooseTrack, static_cast<int>(index)));
    rows.push_back(row("", "", false, Command::EndSubmenu));
    rows.push_back(row("Music_ON", "Music ON", true, Command::SwitchMusic, 1));
    rows.push_back(row("Music_OFF", "Music OFF", true, Command::SwitchMusic, 0));
    rows.push_back(row("Isis_ON", "Speech ON", true, Command::SwitchSpeech, 1));
    rows.push_back(row("Isis_OFF", "Speech OFF", true, Command::SwitchSpeech, 0));
    return rows;
}

std::vector<ItemRow> printItems()
{
    return {row("Print_Reading", "Print Reading", false, Command::PrintReading)};
}

std::vector<ItemRow> informationItems()
{
    return {
        information("Freq", "FAQ", InfoWindowId::Faq),
        information("Program_History", "Program History", InfoWindowId::History),
        information("Problem_Analysis", "Problem Analysis", InfoWindowId::ProblemAnalysis),
        information("Program_List", "Program Contents", InfoWindowId::Contents),
        information("Program_Installation", "Program Installation", InfoWindowId::Installation),
        information("Program_Help_Text", "Program Help Text", InfoWindowId::Help),
    };
}

// The menu bar's items sit closer than the style's own spacing: the
// captions carry their spacing in their blanks, and with the Journal menu
// the bar would otherwise hide "Quit" behind an overflow button.
class TightMenuBarStyle final : public QProxyStyle {
public:
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override
    {
        QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_MenuBarItem)
            result.rwidth() = size.width();
        return result;
    }
};

void markCheckedItemsOnly(QMenu *menu)
{
    // The classic style marks checked items only, with no empty boxes.
    if (QStyle *style = QStyleFactory::create(QStringLiteral("Windows"))) {
        style->setParent(menu);
        menu->setStyle(style);
    }
}

void nameMenu(QMenu *menu, const QString &name)
{
    menu->setObjectName(name + QStringLiteral("Menu"));
    menu->menuAction()->setObjectName(name);
    markCheckedItemsOnly(menu);
}

} // namespace

MainMenus::MainMenus(QMenuBar *bar) : QObject(bar), m_bar(bar)
{
    styleBar();
    // Each menu opens with Alt and its own letter, marked by the '&'.
    addItems(addMenu("File", padded(8, "&File", 9)), fileItems());
    addItems(addMenu("Card_Deck", padded(7, "Card &Myths", 8)), cardItems());
    m_spreadsMenu = addMenu("Card_Spreads", padded(8, "Card &Spreads", 9));
    addItems(m_spreadsMenu, spreadItems());
    m_ownSpreadsEnd = m_spreadsMenu->addSeparator();
    addItem(m_spreadsMenu, row("Design_Spread", "Design a Spread...", false, Command::DesignSpread));
    m_spreadsMenu->addSeparator();
    addItem(m_spreadsMenu, row("Reversed_Cards", "Reversed Cards", true, Command::SwitchReversedCards));
    connect(m_spreadsMenu, &QMenu::aboutToShow, this, &MainMenus::spreadsMenuOpening);
    addItems(addMenu("Audio_Control", padded(8, "&Audio Control", 8)), audioItems());
    addItems(addMenu("Print_Control", padded(8, "&Print Control", 9)), printItems());
    m_journalMenu = addMenu("Journal", QStringLiteral("&Journal"));
    addItems(addMenu("Information", padded(8, "&Information", 9)), informationItems());
    addItem(nullptr, {"Quit", padded(7, "Quit", 9), false, Command::Quit, 0});
}

void MainMenus::styleBar()
{
    // The captions' own blanks space the menus out: at the bar's usual size
    // they would not fit the window's width.
    m_bar->setFont(sansFont(8.25, false));
    auto *tightStyle = new TightMenuBarStyle;
    tightStyle->setParent(m_bar);
    m_bar->setStyle(tightStyle);
}

QMenu *MainMenus::addMenu(const char *name, const QString &caption)
{
    QMenu *menu = m_bar->addMenu(caption);
    nameMenu(menu, QString::fromLatin1(name));
    return menu;
}

QMenu *MainMenus::addSubmenu(QMenu *parent, const QString &name, const QString &caption)
{
    QMenu *menu = parent->addMenu(caption);
    nameMenu(menu, name);
    return menu;
}

void MainMenus::addItems(QMenu *menu, const std::vector<ItemRow> &rows)
{
    QMenu *into = menu;
    for (const ItemRow &itemRow : rows) {
        if (itemRow.command == Command::Submenu)
            into = addSubmenu(menu, itemRow.name, itemRow.caption);
        else if (itemRow.command == Command::EndSubmenu)
            into = menu;
        else
            addItem(into, itemRow);
    }
}

QAction *MainMenus::addItem(QMenu *menu, const ItemRow &itemRow)
{
    QAction *action = menu ? menu->addAction(itemRow.caption) : m_bar->addAction(itemRow.caption);
    action->setObjectName(itemRow.name);
    action->setCheckable(itemRow.checkable);
    if (itemRow.command == Command::ChooseSpread)
        m_spreadItems[static_cast<std::size_t>(itemRow.argument)] = action;
    // The handlers alone move check marks: undo the toggle Qt makes on a
    // click before the handler runs.
    const Command command = itemRow.command;
    const int argument = itemRow.argument;
    connect(action, &QAction::triggered, this, [this, action, command, argument] {
        if (action->isCheckable())
            action->setChecked(!action->isChecked());
        run(command, argument);
    });
    return action;
}

void MainMenus::run(Command command, int argument)
{
    switch (command) {
    case Command::ShowInformation:
        Q_EMIT informationRequested(static_cast<InfoWindowId>(argument));
        break;
    case Command::ChoosePointerTheme:
        Q_EMIT pointerThemeChosen(static_cast<PointerTheme>(argument));
        break;
    case Command::ShowMyth:
        Q_EMIT mythRequested(argument);
        break;
    case Command::ChooseSpread:
        Q_EMIT spreadChosen(argument);
        break;
    case Command::ChooseOwnSpread:
        Q_EMIT ownSpreadChosen(argument);
        break;
    case Command::DesignSpread:
        Q_EMIT designerRequested();
        break;
    case Command::SwitchReversedCards:
        Q_EMIT reversedCardsSwitched(!item("Reversed_Cards")->isChecked());
        break;
    case Command::ChooseTrack:
        Q_EMIT trackChosen(argument);
        break;
    case Command::SwitchMusic:
        Q_EMIT musicSwitched(argument != 0);
        break;
    case Command::SwitchSpeech:
        Q_EMIT speechSwitched(argument != 0);
        break;
    case Command::PrintReading:
        Q_EMIT printRequested();
        break;
    case Command::Quit:
        Q_EMIT quitRequested();
        break;
    case Command::Submenu:
    case Command::EndSubmenu:
        break;
    }
}

QAction *MainMenus::item(const char *name) const
{
    return m_bar->findChild<QAction *>(QString::fromLatin1(name));
}

void MainMenus::showOwnSpreads(const QStringList &names)
{
    for (QAction *action : m_ownSpreadItems)
        delete action;
    m_ownSpreadItems.clear();
    for (qsizetype index = 0; index < names.size(); ++index) {
        // Plain text: an ampersand in a name is not a shortcut.
        QString caption = names[index];
        caption.replace(u'&', QStringLiteral("&&"));
        auto *action = new QAction(caption, m_spreadsMenu);
        action->setObjectName(QStringLiteral("Own_Spread_%1").arg(index + 1));
        action->setCheckable(true);
        m_spreadsMenu->insertAction(m_ownSpreadsEnd, action);
        const int argument = static_cast<int>(index);
        connect(action, &QAction::triggered, this, [this, action, argument] {
            action->setChecked(!action->isChecked());
            run(Command::ChooseOwnSpread, argument);
        });
        m_ownSpreadItems.push_back(action);
    }
}

void MainMenus::showChoices(const UserChoices &choices)
{
    for (int kind = 1; kind <= SpreadCount; ++kind)
        m_spreadItems[static_cast<std::size_t>(kind)]->setChecked(!choices.ownSpread && kind == choices.spreadKind);
    for (std::size_t index = 0; index < m_ownSpreadItems.size(); ++index)
        m_ownSpreadItems[index]->setChecked(choices.ownSpread && static_cast<int>(index) == choices.ownSpreadIndex);
    item("Reversed_Cards")->setChecked(choices.reversedCards);
    item("Music_ON")->setChecked(choices.music);
    item("Music_OFF")->setChecked(!choices.music);
    for (std::size_t index = 0; index < tracks().size(); ++index)
        item(tracks()[index].item)->setChecked(static_cast<int>(index) == choices.track);
    item("Isis_ON")->setChecked(choices.speech);
    item("Isis_OFF")->setChecked(!choices.speech);
}

QString MainMenus::trackFile(int track)
{
    if (track < 0 || track >= TrackCount)
        return {};
    return QString::fromLatin1(tracks()[static_cast<std::size_t>(track)].file);
}

} // namespace sothmira
