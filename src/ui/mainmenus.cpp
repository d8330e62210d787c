// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainmenus.h"

#include "core/deck.h"
#include "core/fixedtext.h"
#include "ui/infowindows.h"
#include "ui/look.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>

namespace sothmira {
namespace {

using Command = MainMenus::Command;
using ItemRow = MainMenus::ItemRow;

// Every caption of the menus is translated in this one context: the
// tables below name their captions with QT_TRANSLATE_NOOP.
QString translated(const char *caption)
{
    return QCoreApplication::translate("MainMenus", caption);
}

// Top-level captions carry blanks around the word, in every language.
QString padded(int before, const char *word, int after)
{
    return blanks(before) + translated(word) + blanks(after);
}

ItemRow row(const char *name, const char *caption, bool checkable, Command command, int argument = 0)
{
    return {QString::fromLatin1(name), translated(caption), checkable, command, argument};
}

// The menu bar's own captions, by the name of the menu or item.
struct BarCaption {
    const char *name;
    int blanksBefore;
    const char *caption;
    int blanksAfter;
};

const BarCaption BarCaptions[] = {
    // Each menu opens with Alt and its own letter, marked by the '&'.
    {"File", 8, QT_TRANSLATE_NOOP("MainMenus", "&File"), 9},
    {"Card_Deck", 7, QT_TRANSLATE_NOOP("MainMenus", "Card &Myths"), 8},
    {"Card_Spreads", 8, QT_TRANSLATE_NOOP("MainMenus", "Card &Spreads"), 9},
    {"Audio_Control", 8, QT_TRANSLATE_NOOP("MainMenus", "&Audio Control"), 8},
    {"Print_Control", 8, QT_TRANSLATE_NOOP("MainMenus", "&Print Control"), 9},
    {"Journal", 0, QT_TRANSLATE_NOOP("MainMenus", "&Journal"), 0},
    {"Information", 8, QT_TRANSLATE_NOOP("MainMenus", "&Information"), 9},
    {"Quit", 7, QT_TRANSLATE_NOOP("MainMenus", "Quit"), 9},
};

QString barCaption(const char *name)
{
    for (const BarCaption &bar : BarCaptions) {
        if (qstrcmp(bar.name, name) == 0)
            return padded(bar.blanksBefore, bar.caption, bar.blanksAfter);
    }
    return {};
}

// The window's number travels in the row as an int, and run() casts it back before it sends
// informationRequested().
ItemRow information(const char *name, const char *caption, InfoWindowId window)
{
    return row(name, caption, false, Command::ShowInformation, static_cast<int>(window));
}

ItemRow pointerTheme(const char *name, const char *caption, PointerTheme theme)
{
    return row(name, caption, false, Command::ChoosePointerTheme, static_cast<int>(theme));
}

// `item` becomes the action's objectName, by which showChoices() finds it again, `caption` is what
// the menu shows and `file` is what trackFile() hands out.
struct Track {
    const char *item;
    const char *caption;
    const char *file;
};

// The music menu's tracks, in menu order.
const std::array<Track, MainMenus::TrackCount> &tracks()
{
    // The place in this list is the track's number: 2 is "Sands of Time", as the argument of
    // ChooseTrack, in choices.track and for trackFile(). Moving a row renumbers the tracks, and
    // TrackCount has to follow when one is added or removed.
    static const std::array<Track, MainMenus::TrackCount> list{{
        {"Oasis", "Oasis", "Oasis.mp3"},
        {"Rameses", "Rameses", "Rameses.mp3"},
        {"Sands_of_Time", "Sands of Time", "Sands_of_Time.mp3"},
        {"ShootingStar", "Shooting Star", "ShootingStar.mp3"},
    }};
    return list;
}

// The Language submenu's argument for the desktop's language; the others
// carry their Language.
constexpr int DesktopLanguageArgument = -1;

// Each language under its own name, the same in every language.
ItemRow languageItem(Language language)
{
    return {QStringLiteral("Language_") + languageCode(language), languageEndonym(language), true,
            Command::ChooseLanguage, static_cast<int>(language)};
}

std::vector<ItemRow> fileItems()
{
    return {
        information("Credits", QT_TRANSLATE_NOOP("MainMenus", "Credits"), InfoWindowId::Credits),
        row("Cursor", QT_TRANSLATE_NOOP("MainMenus", "Cursor"), false, Command::Submenu),
        pointerTheme("Lace_Cursor", QT_TRANSLATE_NOOP("MainMenus", "Lace Cursor"), PointerTheme::Lace),
        pointerTheme("Blue_Cursor", QT_TRANSLATE_NOOP("MainMenus", "Blue Cursor"), PointerTheme::Blue),
        pointerTheme("Normal_Cursor", QT_TRANSLATE_NOOP("MainMenus", "Normal Cursor"), PointerTheme::Normal),
        row("", "", false, Command::EndSubmenu),
        row("Language", QT_TRANSLATE_NOOP("MainMenus", "Language"), false, Command::Submenu),
        row("Language_Desktop", QT_TRANSLATE_NOOP("MainMenus", "Desktop Language"), true, Command::ChooseLanguage,
            DesktopLanguageArgument),
        languageItem(Language::English),
        languageItem(Language::Spanish),
        languageItem(Language::French),
        languageItem(Language::German),
        row("", "", false, Command::EndSubmenu),
        row("Exit", QT_TRANSLATE_NOOP("MainMenus", "Exit"), false, Command::Quit),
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
    std::vector<ItemRow> rows{
        row("Music_Selections", QT_TRANSLATE_NOOP("MainMenus", "Music Selections"), false, Command::Submenu)};
    // The tracks' titles are names: the same in every language.
    for (std::size_t index = 0; index < tracks().size(); ++index)
        rows.push_back({QString::fromLatin1(tracks()[index].item), QString::fromLatin1(tracks()[index].caption), true,
                        Command::ChooseTrack, static_cast<int>(index)});
    rows.push_back(row("", "", false, Command::EndSubmenu));
    rows.push_back(row("Music_ON", QT_TRANSLATE_NOOP("MainMenus", "Music ON"), true, Command::SwitchMusic, 1));
    rows.push_back(row("Music_OFF", QT_TRANSLATE_NOOP("MainMenus", "Music OFF"), true, Command::SwitchMusic, 0));
    rows.push_back(row("Isis_ON", QT_TRANSLATE_NOOP("MainMenus", "Speech ON"), true, Command::SwitchSpeech, 1));
    rows.push_back(row("Isis_OFF", QT_TRANSLATE_NOOP("MainMenus", "Speech OFF"), true, Command::SwitchSpeech, 0));
    return rows;
}

std::vector<ItemRow> printItems()
{
    return {row("Print_Reading", QT_TRANSLATE_NOOP("MainMenus", "Print Reading"), false, Command::PrintReading)};
}

std::vector<ItemRow> spreadToolItems()
{
    return {
        row("Design_Spread", QT_TRANSLATE_NOOP("MainMenus", "Design a Spread..."), false, Command::DesignSpread),
        row("Reversed_Cards", QT_TRANSLATE_NOOP("MainMenus", "Reversed Cards"), true, Command::SwitchReversedCards)};
}

// The line under the languages while a change waits for the reading on the
// table to end.
const char *const LanguageWaitsCaption = QT_TRANSLATE_NOOP("MainMenus", "The new language comes with the next reading");

std::vector<ItemRow> informationItems()
{
    return {
        information("Freq", QT_TRANSLATE_NOOP("MainMenus", "FAQ"), InfoWindowId::Faq),
        information("Program_History", QT_TRANSLATE_NOOP("MainMenus", "Program History"), InfoWindowId::History),
        information("Problem_Analysis", QT_TRANSLATE_NOOP("MainMenus", "Problem Analysis"),
                    InfoWindowId::ProblemAnalysis),
        information("Program_List", QT_TRANSLATE_NOOP("MainMenus", "Program Contents"), InfoWindowId::Contents),
        information("Program_Installation", QT_TRANSLATE_NOOP("MainMenus", "Program Installation"),
                    InfoWindowId::Installation),
        information("Program_Help_Text", QT_TRANSLATE_NOOP("MainMenus", "Program Help Text"), InfoWindowId::Help),
    };
}

// The menu bar's items sit closer than the style's own spacing: the
// captions carry their spacing in their blanks, and with the Journal menu
// the bar would otherwise hide "Quit" behind an overflow button.
class TightMenuBarStyle final : public QProxyStyle {
public:
    // Only the width of the bar's own items is replaced, by the bare width of the contents; their
    // height and all other sizes come from the base style.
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
        // setStyle() does not take the style over, so the menu is made its owner and deletes it.
        // An unknown style name gives null, and the menu then keeps the look it had.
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
    addItems(addMenu("File"), fileItems());
    addItems(addMenu("Card_Deck"), cardItems());
    m_spreadsMenu = addMenu("Card_Spreads");
    addItems(m_spreadsMenu, spreadItems());
    m_ownSpreadsEnd = m_spreadsMenu->addSeparator();
    const std::vector<ItemRow> tools = spreadToolItems();
    addItem(m_spreadsMenu, tools[0]);
    m_spreadsMenu->addSeparator();
    addItem(m_spreadsMenu, tools[1]);
    connect(m_spreadsMenu, &QMenu::aboutToShow, this, &MainMenus::spreadsMenuOpening);
    addItems(addMenu("Audio_Control"), audioItems());
    addItems(addMenu("Print_Control"), printItems());
    m_journalMenu = addMenu("Journal");
    addItems(addMenu("Information"), informationItems());
    addItem(nullptr, {QStringLiteral("Quit"), barCaption("Quit"), false, Command::Quit, 0});
    // The bar hears of a new language as every widget does; the captions are
    // this object's.
    m_bar->installEventFilter(this);
}

void MainMenus::showLanguageChoice(std::optional<Language> choice, bool waitsForNextReading)
{
    const QString chosen = choice ? QStringLiteral("Language_") + languageCode(*choice)
                                  : QStringLiteral("Language_Desktop");
    QMenu *languages = m_bar->findChild<QMenu *>(QStringLiteral("LanguageMenu"));
    for (QAction *action : languages->actions()) {
        if (action->isCheckable())
            action->setChecked(action->objectName() == chosen);
    }
    // A line of its own, there only while the change waits: not an item to
    // choose.
    if (waitsForNextReading && !m_languageWaits) {
        m_languageWaitsSeparator = languages->addSeparator();
        m_languageWaits = languages->addAction(translated(LanguageWaitsCaption));
        m_languageWaits->setObjectName(QStringLiteral("Language_Waits"));
        m_languageWaits->setEnabled(false);
    } else if (!waitsForNextReading && m_languageWaits) {
        delete m_languageWaits;
        delete m_languageWaitsSeparator;
        m_languageWaits = nullptr;
        m_languageWaitsSeparator = nullptr;
    }
}

bool MainMenus::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_bar && event->type() == QEvent::LanguageChange)
        retranslate();
    return QObject::eventFilter(watched, event);
}

void MainMenus::retranslate()
{
    // The same tables give every caption again, now in the new language;
    // the core's (the cards' and spreads' names) come in it too.
    for (const BarCaption &bar : BarCaptions) {
        if (QAction *action = item(bar.name))
            action->setText(barCaption(bar.name));
    }
    for (const auto &rows :
         {fileItems(), cardItems(), spreadItems(), spreadToolItems(), audioItems(), printItems(), informationItems()}) {
        for (const ItemRow &itemRow : rows) {
            if (QAction *action = itemRow.name.isEmpty() ? nullptr : item(qPrintable(itemRow.name)))
                action->setText(itemRow.caption);
        }
    }
    if (m_languageWaits)
        m_languageWaits->setText(translated(LanguageWaitsCaption));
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

QMenu *MainMenus::addMenu(const char *name)
{
    QMenu *menu = m_bar->addMenu(barCaption(name));
    nameMenu(menu, QString::fromLatin1(name));
    return menu;
}

QMenu *MainMenus::addSubmenu(QMenu *parent, const QString &name, const QString &caption)
{
    QMenu *menu = parent->addMenu(caption);
    nameMenu(menu, name);
    return menu;
}

// `into` is the menu that takes the next item. A submenu is hung under `menu`, not under `into`,
// and EndSubmenu goes straight back to `menu`, so the tables can go one level deep and no further.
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
    case Command::ChooseLanguage:
        Q_EMIT languageChosen(argument == DesktopLanguageArgument ? std::nullopt
                                                                  : std::optional(static_cast<Language>(argument)));
        break;
    case Command::Submenu:
    case Command::EndSubmenu:
        break;
    }
}

// Searches the bar's children at every depth, so items inside menus and submenus are found too.
// The name has to be one from the tables: showChoices() uses the result without a test for null.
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
    // Tested before the cast, which would turn -1 into a huge index.
    if (track < 0 || track >= TrackCount)
        return {};
    return QString::fromLatin1(tracks()[static_cast<std::size_t>(track)].file);
}

} // namespace sothmira
