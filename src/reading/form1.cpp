// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1.h"

#include "app/controls.h"
#include "app/look.h"
#include "deck/deck.h"
#include "deck/ed2.h"
#include "print/pdffile.h"
#include "print/printersurface.h"
#include "print/printout.h"
#include "reading/draws.h"
#include "reading/positionlabels.h"
#include "reading/spreads.h"
#include "app/cursorthemes.h"
#include "app/infowindows.h"
#include "app/windowdecorations.h"
#include "media/modulemultimedia.h"
#include "media/musicloop.h"
#include "speech/agentcharacter.h"
#include "speech/readaloud.h"

#include <QAction>
#include <QCloseEvent>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>

namespace sothmira {
namespace {

// Runs the main window of a card reading: it builds the controls and menus, lays the drawn cards
// as buttons, opens one card at a time and switches between music and speech. Command19_Click
// draws and lays the cards, PositionButton_Click fills the card view, Command21_Click or a click
// on the view leads back to the spread, and Command20_Click clears the table. m_session carries
// the draw and the open card between these handlers, while check marks and selected options hold
// the choice of spread, track and speech.
const QString TablePicture = QStringLiteral("Kemvar.gif");

QString blanks(int count) { return QString(count, u' '); }

// Top-level captions carry blanks around the word.
QString padded(int before, const char *word, int after)
{
    // padded(8, "File", 9) gives 8 + 4 + 9 = 21 characters.
    return blanks(before) + QString::fromLatin1(word) + blanks(after);
}

QPushButton *makeButton(const QString &name, const QString &caption, QWidget *parent, QRect place)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    keepDesktopLook(button);
    button->setGeometry(place);
    button->setFont(sansFont(8.25));
    return button;
}

// item is the action's object name, by which menuItem finds it again; caption is what the menu
// shows; file is what playLooping gets. The first two can differ, as in "Sands_of_Time" and "Sands
// of Time".
struct Track {
    const char *item;
    const char *caption;
    const char *file;
};

// The music menu's tracks, in menu order.
const std::array<Track, 4> &tracks()
{
    static const std::array<Track, 4> list{{
        {"Oasis", "Oasis", "Oasis.mp3"},
        {"Rameses", "Rameses", "Rameses.mp3"},
        {"Sands_of_Time", "Sands of Time", "Sands_of_Time.mp3"},
        {"ShootingStar", "Shooting Star", "ShootingStar.mp3"},
    }};
    return list;
}

// All tracks play under this one alias, so Stop_Sound can end whichever is running without knowing
// its name, and has to do so before another one starts.
const QString MusicAlias = QStringLiteral("Movie0");

// A control is shown when nothing hid it; this holds before the window
// itself is first shown, as the handlers need.
bool shown(const QWidget *widget) { return !widget->isHidden(); }

// An option can be cleared even when it is the selected one of its group.
void deselect(QRadioButton *option)
{
    // Qt ignores setChecked(false) on the selected button of an exclusive group. With the flag off
    // for a moment the group can end up with nothing selected. The toggled signal this sends
    // carries false, which the handlers here ignore.
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
}

} // namespace

// The order of the steps matters: Form_Load looks up menu actions by name and selects options, so
// buildControls and buildMenus must both have run. The services are kept for the handlers, and
// those held as pointers or callbacks are tested before use because they may be absent.
Form1::Form1(Form1Services services, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                              | Qt::MSWindowsFixedSizeDialogHint)
    , m_services(services)
{
    // The layout is measured in the substituted typefaces.
    installFontSubstitutions();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Sothmira"));
    setWindowIcon(programIcon());
    buildControls();
    buildMenus();
    setFixedSize(ClientWidth, ClientHeight);
    matchFrameToFlags(this);
    centreOnScreen(this, QGuiApplication::primaryScreen());
    Form_Load();
}

Form1::~Form1() = default;

// Makes every control once; later steps hide, show and move them but do not make new ones. Among
// siblings the one made later lies on top, so the order of creation is also the stacking order
// until something is raised. Where a start value must not run a handler, it is set before the
// signal is connected.
void Form1::buildControls()
{
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("Form1Client"));
    setColors(client, colors::White, colors::Black);
    setCentralWidget(client);

    Picture1 = new PictureBox(QStringLiteral("Picture1"), client, true);
    Picture1->setGeometry(twipsRect(480, 120, 2175, 2055));
    Picture4 = new PictureBox(QStringLiteral("Picture4"), client);
    Picture4->setGeometry(twipsRect(9120, 120, 2295, 2055));
    Picture5 = new PictureBox(QStringLiteral("Picture5"), client);
    Picture5->setGeometry(twipsRect(240, 2280, 2895, 4455));
    // A click turns the picture alone. CurrentOrientation stays as drawn, so the texts and the
    // spoken reading do not follow the turn.
    connect(Picture5, &PictureBox::clicked, this, &Form1::Flip_Picture);

    Picture6 = new PictureBox(QStringLiteral("Picture6"), client);
    Picture6->setGeometry(twipsRect(3240, 720, 5655, 6855));
    connect(Picture6, &PictureBox::clicked, this, &Form1::Picture6_Click);

    // All card texts share Text_Click, so a click on any of them closes the card view, as a click
    // on the free part of the panel does.
    auto cardText = [this](const char *name, TextBox::Lines lines, QRect place, const QFont &font,
                           const QColor &color) {
        TextBox *box = makeCardText(QString::fromLatin1(name), Picture6, lines, place, font, color);
        connect(box, &TextBox::clicked, this, &Form1::Text_Click);
        return box;
    };
    using Lines = TextBox::Lines;
    Text3 = cardText("Text3", Lines::Several, twipsRect(240, 0, 5175, 495), serifFont(15.75), colors::LightOrange);
    Text6 = cardText("Text6", Lines::One, twipsRect(240, 480, 5175, 420), serifFont(14.25), colors::LightOrange);
    Text8 = cardText("Text8", Lines::One, twipsRect(240, 960, 5175, 405), serifFont(14.25), colors::LightOrange);
    Text9 = cardText("Text9", Lines::Several, twipsRect(240, 1440, 5175, 885), serifFont(14.25), colors::LightOrange);
    Text4 = cardText("Text4", Lines::Several, twipsRect(240, 2520, 5175, 735), sansFont(8.25), colors::Red);
    Text7 = cardText("Text7", Lines::Several, twipsRect(240, 3360, 5175, 735), sansFont(8.25), colors::Red);
    Text2 = cardText("Text2", Lines::Several, twipsRect(240, 4320, 5175, 495), sansFont(8.25), colors::Teal);
    Text5 = cardText("Text5", Lines::Several, twipsRect(240, 4920, 5175, 1695), sansFont(8.25), colors::White);

    // Label23, Text1 and Label24 form one stack. Label23 ends at 1680 + 855 = 2535 and Text1
    // starts at 2520; Text1 ends at 3375 and Label24 starts at 3360. The overlap of 15 twips lets
    // their edges meet.
    Label23 = new ClickLabel(QStringLiteral("Label23"),
                             blanks(123) + QStringLiteral("1.  Think about your question or horoscope time frame.")
                                 + blanks(34) + QStringLiteral("2.  Write your question below.  (optional)"),
                             Picture6);
    Label23->setGeometry(twipsRect(0, 1680, 5415, 855));
    Label24 = new ClickLabel(QStringLiteral("Label24"),
                             blanks(123) + QStringLiteral("3.  Press the Shuffle Command Button when ready."),
                             Picture6);
    Label24->setGeometry(twipsRect(0, 3360, 5415, 975));
    for (ClickLabel *label : {Label23, Label24}) {
        label->setColors(Qt::black, colors::LightGrey);
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setFont(sansFont(8.25));
    }

    Text1 = new TextBox(QStringLiteral("Text1"), Picture6, TextBox::Lines::Several, true);
    Text1->setGeometry(twipsRect(0, 2520, 5415, 855));
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setTabChangesFocus(true);
    Text1->setColors(Qt::black, Qt::white);

    // Made after Label24, so that it lies on top of it: both end at the same height, 3960 + 375 =
    // 3360 + 975 = 4335. Its visibility also serves as a state, since SpreadMenu_Click works only
    // while this button is shown.
    Command19 = makeButton(QStringLiteral("Command19"), QStringLiteral("Shuffle and Lay Cards"), Picture6,
                           twipsRect(1680, 3960, 1935, 375));
    connect(Command19, &QPushButton::clicked, this, &Form1::Command19_Click);

    // The table's buttons lie on the window above the panel.
    for (int position = 1; position <= PositionCount; ++position) {
        // Positions count from 1, button names from FirstPositionButton: position 3 is named with
        // FirstPositionButton + 2. The size is final here, but the place is not, because Set_table
        // moves the button to where the spread wants it.
        auto *button = makeButton(QStringLiteral("Command%1").arg(FirstPositionButton + position - 1),
                                  QString::fromLatin1(positionCaption(position).data(),
                                                      static_cast<qsizetype>(positionCaption(position).size())),
                                  client, QRect(0, 0, twips(615), twips(855)));
        button->hide();
        connect(button, &QPushButton::clicked, this, [this, position] { PositionButton_Click(position); });
        // Slot 0 of the array is not filled, which is why the loops over all buttons test for
        // null.
        m_positionButtons[static_cast<std::size_t>(position)] = button;
    }
    // Shares its place with Command21. Set_table shows this one and hides the other,
    // PositionButton_Click does the reverse, so one button at a time answers there.
    Command20 = makeButton(QStringLiteral("Command20"), QStringLiteral("End Reading"), client,
                           twipsRect(4920, 7680, 1935, 375));
    Command20->hide();
    connect(Command20, &QPushButton::clicked, this, &Form1::Command20_Click);
    Command21 = makeButton(QStringLiteral("Command21"), QStringLiteral("Return to Card Spread"), client,
                           twipsRect(4920, 7680, 1935, 375));
    Command21->hide();
    connect(Command21, &QPushButton::clicked, this, &Form1::Command21_Click);

    Picture2 = new PictureBox(QStringLiteral("Picture2"), client);
    Picture2->setGeometry(twipsRect(9960, 7680, 1455, 495));
    // These options stay hidden and are driven from the Card Spreads menu. They still matter,
    // because Set_table finds the spread to lay by looking for the selected one.
    for (int option = FirstSpreadOption; option <= LastSpreadOption; ++option) {
        auto *button = makeOptionButton(QStringLiteral("Option%1").arg(option), QString(), Picture2);
        button->setGeometry(0, 0, twips(255), twips(255));
        button->hide();
        m_spreadOptions[static_cast<std::size_t>(option)] = button;
    }
    // The group starts with its first option selected, before any handler listens.
    m_spreadOptions[FirstSpreadOption]->setChecked(true);
    for (int option = FirstSpreadOption; option <= LastSpreadOption; ++option) {
        // toggled is sent for the button that loses the selection as well as for the one that
        // gains it; the test on checked leaves one call for each change.
        connect(m_spreadOptions[static_cast<std::size_t>(option)], &QRadioButton::toggled, this,
                [this, option](bool checked) {
                    if (checked)
                        SpreadOption_Click(option);
                });
    }

    Picture3 = new PictureBox(QStringLiteral("Picture3"), client);
    Picture3->setGeometry(twipsRect(10440, 7440, 615, 255));
    Option15 = makeOptionButton(QStringLiteral("Option15"), QString(), Picture3);
    Option15->setGeometry(twipsRect(240, 0, 255, 255));
    // Selected before the connection is made, so Stop_Sound does not run yet. It would use the
    // three timers, which are created further down.
    Option15->setChecked(true);
    Option15->hide();
    connect(Option15, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            Stop_Sound();
    });

    Picture7 = new PictureBox(QStringLiteral("Picture7"), client, true);
    Picture7->setGeometry(twipsRect(8880, 2280, 2655, 4575));
    Picture7->loadPicture(QStringLiteral("StonePanel.gif"));
    Label2 = new ClickLabel(QStringLiteral("Label2"), QString(), Picture7);
    Label2->setGeometry(twipsRect(480, 480, 1695, 255));
    Label2->setColors(colors::Red, colors::Black);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setFont(sansFont(8.25));
    Label1 = new ClickLabel(QStringLiteral("Label1"), QStringLiteral(" Speech Control"), Picture7);
    Label1->setGeometry(twipsRect(480, 840, 1695, 255));
    Label1->setColors(colors::White, colors::Black);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(sansFont(8.25));
    // Option16 and Option18 mirror the Speech ON and Speech OFF menu items. Neither is selected
    // here; Form_Load selects Option18 once the menus exist, because its handler looks up their
    // actions.
    Option16 = makeOptionButton(QStringLiteral("Option16"), QStringLiteral("Isis On"), Picture7);
    Option16->setGeometry(twipsRect(840, 1200, 1095, 255));
    Option18 = makeOptionButton(QStringLiteral("Option18"), QStringLiteral("Isis Off"), Picture7);
    Option18->setGeometry(twipsRect(840, 1560, 1095, 255));
    for (QRadioButton *option : {Option16, Option18})
        option->setFont(sansFont(8.25));
    connect(Option16, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            Isis_ON_Click();
    });
    connect(Option18, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            Isis_OFF_Click();
    });
    // Command2 and Command1 carry the same caption and overlap on the panel. Command1 reads the
    // question before the cards are laid, Command2 reads the open card afterwards, and the
    // handlers show one and hide the other.
    Command2 = makeButton(QStringLiteral("Command2"), QStringLiteral("Isis Read"), Picture7,
                          twipsRect(840, 1800, 1095, 375));
    Command1 = makeButton(QStringLiteral("Command1"), QStringLiteral("Isis Read"), Picture7,
                          twipsRect(840, 1920, 1095, 375));
    Command3 = makeButton(QStringLiteral("Command3"), QStringLiteral("Isis Quiet"), Picture7,
                          twipsRect(840, 2400, 1095, 375));
    Command4 = makeButton(QStringLiteral("Command4"), QStringLiteral("Yes / No"), Picture7,
                          twipsRect(840, 2880, 1095, 375));
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form1::Command4_Click);
    connect(&m_services.agent, &AgentCharacter::Click, this, &Form1::Agent1_Click);
    connect(&m_services.agent, &AgentCharacter::DragComplete, this, &Form1::Agent1_DragComplete);

    auto makeTimer = [this](const char *name) {
        auto *timer = new QTimer(this);
        timer->setObjectName(QString::fromLatin1(name));
        return timer;
    };
    TimerAtEndFile = makeTimer("TimerAtEndFile");
    TimerEffect = makeTimer("TimerEffect");
    TimerMisc = makeTimer("TimerMisc");

    Picture1->loadPicture(QStringLiteral("Falcon.gif"));
    Picture4->loadPicture(QStringLiteral("Falcon.gif"));

    // Gives screen readers a meaning for pictures and text boxes that have no caption of their
    // own. Label2 is not in the list because showSpreadName renames it with each spread.
    setAccessibleNames({
        {Picture1, "Falcon"}, {Picture4, "Falcon"}, {Picture5, "Card picture"}, {Picture6, "Reading panel"},
        {Picture7, "Speech panel"}, {Picture2, "Spread choice"}, {Picture3, "Music switch"},
        {Text1, "Your question"}, {Text2, "Position"}, {Text3, "Card title"},
        {Text4, "Positive attributes"}, {Text5, "Interpretation"}, {Text6, "First epithet"},
        {Text7, "Reversed attributes"}, {Text8, "Second epithet"}, {Text9, "Family"},
    });
}

// The plain name goes to the menu's action and the name with "Menu" added to the menu itself, so
// "File" is found as an action and "FileMenu" as a QMenu. The same holds for addSubmenu.
QMenu *Form1::addMenu(const char *name, const QString &caption)
{
    QMenu *menu = menuBar()->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name) + QStringLiteral("Menu"));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    markCheckedItemsOnly(menu);
    return menu;
}

QMenu *Form1::addSubmenu(QMenu *parent, const char *name, const QString &caption)
{
    QMenu *menu = parent->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name) + QStringLiteral("Menu"));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    markCheckedItemsOnly(menu);
    return menu;
}

void Form1::markCheckedItemsOnly(QMenu *menu)
{
    // The classic style marks checked items only, with no empty boxes.
    if (QStyle *style = QStyleFactory::create(QStringLiteral("Windows"))) {
        // setStyle does not take ownership, so the menu becomes the parent and the style is
        // deleted with it. If the style cannot be created, the menu keeps the one it has.
        style->setParent(menu);
        menu->setStyle(style);
    }
}

// With a null menu the item goes straight onto the menu bar, as Quit does. The name must be unique
// among the window's actions, because menuItem finds them by it. An empty handler is allowed and
// makes the item do nothing.
QAction *Form1::addItem(QMenu *menu, const char *name, const QString &caption, bool checkable,
                        std::function<void()> handler)
{
    QAction *action = menu ? menu->addAction(caption) : menuBar()->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(checkable);
    // The handlers alone move check marks: undo the toggle Qt makes on a
    // click before the handler runs.
    connect(action, &QAction::triggered, this, [action, handler = std::move(handler)] {
        // Qt has already flipped the mark when triggered arrives. A click on a checked Music ON
        // unchecks it, this line checks it again, and the handler then sees the state from before
        // the click.
        if (action->isCheckable())
            action->setChecked(!action->isChecked());
        if (handler)
            handler();
    });
    return action;
}

// Must run before Init_Table, which looks up several of these actions by name and uses them
// without a null test. A renamed item therefore needs the same change wherever menuItem is called
// with that name.
void Form1::buildMenus()
{
    // The captions' own blanks space the menus out: at the bar's usual size
    // they would not fit the window's width.
    menuBar()->setFont(sansFont(8.25, false));
    QMenu *file = addMenu("File", padded(8, "File", 9));
    addItem(file, "Credits", QStringLiteral("Credits"), false, [this] { Information_Click(InfoWindowId::ED3); });
    QMenu *cursor = addSubmenu(file, "Cursor", QStringLiteral("Cursor"));
    addItem(cursor, "Lace_Cursor", QStringLiteral("Lace Cursor"), false, [this] { Cursor_Click(&CTest::SetLaceCursor); });
    addItem(cursor, "Blue_Cursor", QStringLiteral("Blue Cursor"), false, [this] { Cursor_Click(&CTest::SetBlueCursor); });
    addItem(cursor, "Normal_Cursor", QStringLiteral("Normal Cursor"), false, [this] { Cursor_Click(&CTest::SetNormalCursor); });
    addItem(file, "Exit", QStringLiteral("Exit"), false, [this] { Q_EMIT quitRequested(); });

    // Object names and captions are two separate lists and differ in two places: number 16 is
    // named "Nefertum" but captioned "Selket", and number 23 is named "Inhotep" but captioned
    // "Nefertum". What a click passes on is the number, so the order of both lists has to follow
    // the deck's numbering.
    static constexpr std::array<const char *, 26> cardItems{
        "Osiris", "Isis", "Horus", "Bastet", "Thoth", "Hathor", "Nephthys", "Ptah", "Anubis",
        "Seth", "Ra", "Shu", "Hapi", "Geb", "Amon", "Nefertum", "Neith", "Sekhmet", "Nekhebet",
        "Tefnut", "Seshat", "Khepera", "Inhotep", "Maat", "Min", "Nut"};
    static constexpr std::array<const char *, 26> cardNames{
        "Osiris", "Isis", "Horus", "Bastet", "Thoth", "Hathor", "Nephthys", "Ptah", "Anubis",
        "Seth", "Ra", "Shu", "Hapi", "Geb", "Amon", "Selket", "Neith", "Sekhmet", "Nekhebet",
        "Tefnut", "Seshat", "Khepera", "Nefertum", "Maat", "Min", "Nut"};
    QMenu *cards = addMenu("Card_Deck", padded(7, "Card Myths", 8));
    for (std::size_t i = 0; i < cardItems.size(); ++i) {
        // Array index 0 is card 1, the number shown in the caption and handed to the deck.
        const int cardNumber = static_cast<int>(i) + 1;
        addItem(cards, cardItems[i],
                QStringLiteral("%1.  %2").arg(cardNumber).arg(QString::fromLatin1(cardNames[i])), false,
                [this, cardNumber] { CardMythItem_Click(cardNumber); });
    }

    QMenu *spreads = addMenu("Card_Spreads", padded(8, "Card Spreads", 9));
    for (int kind : spreadKindsInMenuOrder()) {
        const Spread &spread = *spreadByKind(kind);
        // Stored by kind, not by place in the menu, so spreadItem(kind) holds whatever order the
        // menu has. Each kind in the menu order needs a spread, as the lookup above is
        // dereferenced untested.
        m_spreadItems[static_cast<std::size_t>(kind)] =
            addItem(spreads, spread.menuItem.data(),
                    QString::fromLatin1(spread.menuCaption.data(), static_cast<qsizetype>(spread.menuCaption.size())),
                    true, [this, kind] { SpreadMenu_Click(kind); });
    }

    QMenu *audio = addMenu("Audio_Control", padded(8, "Audio Control", 8));
    QMenu *music = addSubmenu(audio, "Music_Selections", QStringLiteral("Music Selections"));
    for (const Track &track : tracks()) {
        // The track is captured by value; its pointers refer to string literals, which last as
        // long as the program.
        addItem(music, track.item, QString::fromLatin1(track.caption), true,
                [this, track] { Track_Click(QString::fromLatin1(track.item), QString::fromLatin1(track.file)); });
    }
    addItem(audio, "Music_ON", QStringLiteral("Music ON"), true, [this] { Music_ON_Click(); });
    addItem(audio, "Music_OFF", QStringLiteral("Music OFF"), true, [this] { Music_OFF_Click(); });
    addItem(audio, "Isis_ON", QStringLiteral("Speech ON"), true, [this] { Isis_ON_Click(); });
    addItem(audio, "Isis_OFF", QStringLiteral("Speech OFF"), true, [this] { Isis_OFF_Click(); });

    QMenu *print = addMenu("Print_Control", padded(8, "Print Control", 9));
    addItem(print, "Print_Reading", QStringLiteral("Print Reading"), false, [this] { Print_Reading_Click(); });

    QMenu *information = addMenu("Information", padded(8, "Information", 9));
    addItem(information, "Freq", QStringLiteral("FAQ"), false, [this] { Information_Click(InfoWindowId::FAQ); });
    addItem(information, "Program_History", QStringLiteral("Program History"), false, [this] { Information_Click(InfoWindowId::HistoryForm); });
    addItem(information, "Problem_Analysis", QStringLiteral("Problem Analysis"), false, [this] { Information_Click(InfoWindowId::Form21); });
    addItem(information, "Program_List", QStringLiteral("Program Contents"), false, [this] { Information_Click(InfoWindowId::Form2); });
    addItem(information, "Program_Installation", QStringLiteral("Program Installation"), false,
            [this] { Information_Click(InfoWindowId::Form19); });
    addItem(information, "Program_Help_Text", QStringLiteral("Program Help Text"), false,
            [this] { Information_Click(InfoWindowId::HelpForm); });

    addItem(nullptr, "Quit", padded(7, "Quit", 9), false, [this] { Q_EMIT quitRequested(); });
}

// Null for a number outside 1..PositionCount, so 0 does not reach the empty slot of the array.
// spreadOption and spreadItem guard their own ranges in the same way.
QPushButton *Form1::positionButton(int position) const
{
    if (position < 1 || position > PositionCount)
        return nullptr;
    return m_positionButtons[static_cast<std::size_t>(position)];
}

QRadioButton *Form1::spreadOption(int optionNumber) const
{
    if (optionNumber < FirstSpreadOption || optionNumber > LastSpreadOption)
        return nullptr;
    return m_spreadOptions[static_cast<std::size_t>(optionNumber)];
}

QAction *Form1::spreadItem(int spreadKind) const
{
    if (spreadKind < 1 || spreadKind > SpreadCount)
        return nullptr;
    return m_spreadItems[static_cast<std::size_t>(spreadKind)];
}

// Searches the whole tree of children, because the actions belong to the menus and not to the
// window. Null when no action has that name; the handlers here rely on names that buildMenus has
// set.
QAction *Form1::menuItem(const QString &name) const
{
    return findChild<QAction *>(name);
}

// Brings the finished window to its start state. Init_Table comes first because it sets the marks
// and the spread; the character and the cursor depend on services that may fail or be absent, and
// the window works on without them.
void Form1::Form_Load()
{
    Init_Table();
    showTablePicture();
    // The speech character: each start step that fails is skipped.
    AgentCharacter &agent = m_services.agent;
    if (agent.Load(QStringLiteral("Isis"), QStringLiteral("Isis.acs")) && agent.Item(QStringLiteral("Isis"))) {
        agent.setLanguageID(1033);
        agent.Show();
        agent.MoveTo(CharacterHomeX, CharacterHomeY);
        agent.Show();
    }
    if (m_services.cursors)
        m_services.cursors->SetBlueCursor();
    // Selecting the option runs Isis_OFF_Click through its toggled signal, which brings the menu
    // marks and the speech buttons into line with it.
    Option18->setChecked(true);
}

void Form1::Init_Table()
{
    hideCardTexts();
    // setChecked on an action does not send triggered, so none of the handlers run. Music ON and
    // Oasis are marked, but these marks alone start no track.
    menuItem(QStringLiteral("Celtic_Cross"))->setChecked(true);
    showSpreadName(QStringLiteral("Celtic Cross"));
    menuItem(QStringLiteral("Music_ON"))->setChecked(true);
    menuItem(QStringLiteral("Oasis"))->setChecked(true);
    menuItem(QStringLiteral("Isis_OFF"))->setChecked(true);
    Command1->setEnabled(false);
    Command2->hide();
    Command2->setEnabled(false);
    Command3->setEnabled(false);
    Command4->setEnabled(false);
    // The option sends toggled only when it was not selected yet, so the kind is also set directly
    // below. Menu mark, spread name, option and SpreadKind must all stand for the same spread.
    m_spreadOptions[4]->setChecked(true);
    m_session.SpreadKind = 2;
    m_session.TableLaid = 0;
}

// Draws a new reading and lays it. The spread is the one whose option is selected at this moment;
// from here on Set_table keeps the choice locked until Command20_Click.
void Form1::Command19_Click()
{
    // The three draws take from the same random source, so with a repeatable source their order is
    // part of the result.
    Draw_Cards();
    Draw_Houses();
    Draw_Orientations();
    // All positions get a card, even if the spread shows fewer. Entries run from 1 to
    // PositionCount, and position 5 takes the fifth card drawn.
    for (int p = 1; p <= PositionCount; ++p)
        m_session.PositionCards[static_cast<std::size_t>(p)] = m_session.DrawnCards[static_cast<std::size_t>(p)];
    Label23->hide();
    Text1->hide();
    Label24->hide();
    Command19->hide();
    Set_table();
    // The question can be read aloud only before this point: the box is emptied, and Command1,
    // which reads it, gives way to Command2.
    Text1->clear();
    m_session.TableLaid = 1;
    Command1->hide();
    Command2->show();
}

// Returns to the question panel for the next reading. Clear_Table removes the cards and brings
// Command19 back; enabling Picture2 and showing Command19 undo the lock that Set_table put on the
// spread.
void Form1::Command20_Click()
{
    Clear_Table();
    Picture1->setEnabled(true);
    Picture2->setEnabled(true);
    Label23->show();
    Text1->clear();
    Text1->show();
    Label24->show();
    Command19->show();
    Command2->hide();
    Command1->show();
    showTablePicture();
}

// Closes the open card and lays the same spread again from the stored draw. Nothing is drawn anew.
// This button appears when a position is opened, so a table is known to be laid and needs no test
// here.
void Form1::Command21_Click()
{
    m_services.agent.Stop();
    hideCardTexts();
    m_session.CardViewFlag = 2;
    Set_table();
    showTablePicture();
}

void Form1::Text_Click()
{
    m_services.agent.Stop();
    hideCardTexts();
    m_session.CardViewFlag = 2;
    // Without a laid table Set_table must not run: it would hide the question and Command19 and
    // show position buttons for cards that were not drawn.
    if (m_session.TableLaid == 1)
        Set_table();
    showTablePicture();
}

void Form1::Picture6_Click()
{
    m_services.agent.Stop();
    // CardViewFlag is 1 while a card is open and 2 once it was closed. A click on the panel with
    // no card open still silences the character and shows the table picture, but leaves the
    // buttons as they are.
    if (m_session.CardViewFlag == 1) {
        hideCardTexts();
        m_session.CardViewFlag = 2;
        if (m_session.TableLaid == 1)
            Set_table();
    }
    showTablePicture();
}

// Opens the card at a position, counted from 1. The position buttons must go because they lie
// above the panel in which the texts appear.
void Form1::PositionButton_Click(int position)
{
    for (QPushButton *button : m_positionButtons) {
        if (button)
            button->hide();
    }
    Command20->hide();
    Command21->show();
    m_session.CardViewFlag = 1;
    // The helpers below take no arguments and read the open card from m_session, so card and
    // orientation have to be set before the first of them is called.
    m_session.CurrentCard = m_session.PositionCards[static_cast<std::size_t>(position)];
    m_session.CurrentOrientation = m_session.PositionOrientations[static_cast<std::size_t>(position)];
    Image1();
    Rhead1();
    // CardSetup is given the session before Whatmean reads CurrentHouse, which no line here
    // assigns, so the two calls must stay in this order. Without a label, Text2 keeps its earlier
    // text.
    if (const auto label = CardSetup(m_session, position))
        Text2->setText(QString::fromLatin1(label->data(), static_cast<qsizetype>(label->size())));
    Whatmean();
}

void Form1::Image1()
{
    const DeckCard *card = deckCard(m_session.CurrentCard);
    if (!card)
        return;
    // A picture that cannot be read leaves the previous one, which is then
    // turned as the card lies.
    Picture5->loadPicture(card->PictureFile);
    if (m_session.CurrentOrientation == Reversed)
        Flip_Picture();
}

void Form1::Flip_Picture()
{
    Picture5->flip();
}

// Shows all eight boxes but fills six; Text2 is left to PositionButton_Click and Text5 to
// Whatmean. A number with no card in the deck leaves the old texts standing. That Text6 is shown
// is also how Command2_Click knows a card is open.
void Form1::Rhead1()
{
    for (TextBox *box : {Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9})
        box->show();
    const DeckCard *card = deckCard(m_session.CurrentCard);
    if (!card)
        return;
    Text3->setText(card->Title);
    Text6->setText(card->FirstEpithet);
    Text8->setText(card->SecondEpithet);
    Text9->setText(card->RelationLine);
    Text4->setText(card->PositiveAttributes);
    Text7->setText(card->ReversedAttributes);
}

// Picks the interpretation by card, house and orientation together. If there is none for that
// combination, Text5 is not cleared and keeps what it held.
void Form1::Whatmean()
{
    if (!deckCard(m_session.CurrentCard))
        return;
    if (const auto text = meaningText(m_session.CurrentCard, m_session.CurrentHouse, m_session.CurrentOrientation))
        Text5->setText(*text);
}

void Form1::CardMythItem_Click(int cardNumber)
{
    // CurrentCard is the same field the reading uses. The text boxes of an open reading card are
    // not refilled, and the next PositionButton_Click sets the field again.
    m_session.CurrentCard = cardNumber;
    CardMyth();
    // CardMyth has made the window if there was none, so the pointer can be used here without a
    // test. A window that is already open gets the new card and comes to the front.
    m_ed2->show();
    centreOnScreen(m_ed2, m_ed2->screen());
    m_ed2->raise();
    m_ed2->activateWindow();
}

// Null as long as CardMyth has not made the window, so callers have to test it.
ED2 *Form1::mythWindow() const
{
    return m_ed2;
}

void Form1::CardMyth()
{
    // The first fill makes the window; a click on it unloads it again.
    if (!m_ed2)
        m_ed2 = new ED2(this);
    m_ed2->CardMyth(m_session.CurrentCard);
}

void Form1::SpreadMenu_Click(int spreadKind)
{
    // While cards are laid or one of them is open Command19 is hidden, and the spread cannot be
    // changed under them.
    if (!shown(Command19))
        return;
    const Spread *spread = spreadByKind(spreadKind);
    if (!spread)
        return;
    showSpreadName(QString::fromLatin1(spread->shortName.data(), static_cast<qsizetype>(spread->shortName.size())));
    // Clearing comes first, so that exactly one option and one menu mark are set afterwards.
    Clear_Spreads();
    m_spreadOptions[static_cast<std::size_t>(spread->optionNumber)]->setChecked(true);
    // Sets the kind without relying on the toggled signal. When the line above has already run the
    // handler, this stores the same value again.
    SpreadOption_Click(spread->optionNumber);
    spreadItem(spreadKind)->setChecked(true);
}

void Form1::SpreadOption_Click(int optionNumber)
{
    if (const Spread *spread = spreadByOption(optionNumber))
        m_session.SpreadKind = spread->kind;
}

// Leaves neither an option selected nor a menu item marked. The caller has to select a spread
// right after it, since Set_table lays no buttons when no option is selected. SpreadKind is not
// touched.
void Form1::Clear_Spreads()
{
    for (int option = FirstSpreadOption; option <= LastSpreadOption; ++option) {
        deselect(m_spreadOptions[static_cast<std::size_t>(option)]);
    }
    for (int kind = 1; kind <= SpreadCount; ++kind)
        spreadItem(kind)->setChecked(false);
}

// Lays out what was drawn before, both for a new reading and on the way back from a card. It hides
// all position buttons first, because the loop below shows those of the current spread and hides
// none.
void Form1::Set_table()
{
    for (QPushButton *button : m_positionButtons) {
        if (button)
            button->hide();
    }
    Label23->hide();
    Label24->hide();
    Text1->hide();
    for (int option = FirstSpreadOption; option <= LastSpreadOption; ++option) {
        if (!m_spreadOptions[static_cast<std::size_t>(option)]->isChecked())
            continue;
        // Used without a null test, so every option number in the range must belong to a spread.
        const Spread *spread = spreadByOption(option);
        for (int p = 1; p <= spread->positions; ++p) {
            // Places count from 0 and positions from 1: position 1 lies at places[0]. A spread
            // with three positions shows buttons 1 to 3.
            const QPoint place = spread->places[static_cast<std::size_t>(p - 1)];
            QPushButton *button = positionButton(p);
            button->move(twips(place.x()), twips(place.y()));
            button->show();
            // Raising in order of position puts a later card on top of an earlier one where they
            // overlap, and all of them above the panel.
            button->raise();
        }
        break;
    }
    Command19->hide();
    Command21->hide();
    Command20->show();
    Picture1->setEnabled(false);
    // Disabling the panel disables the options on it. Together with the hidden Command19, which
    // blocks the menu, this fixes the spread while the cards lie.
    Picture2->setEnabled(false);
}

// Clears the display but not the draw, which stays in m_session until the next shuffle. Showing
// Command19 opens the spread menu again.
void Form1::Clear_Table()
{
    for (QPushButton *button : m_positionButtons) {
        if (button)
            button->hide();
    }
    Command20->hide();
    Command19->show();
    hideCardTexts();
}

void Form1::Draw_Cards()
{
    drawCards(m_session, m_services.random, m_services.clock);
}

void Form1::Draw_Houses()
{
    drawHouses(m_session, m_services.random);
}

void Form1::Draw_Orientations()
{
    drawOrientations(m_session, m_services.random);
}

// Speech and music exclude each other, so the music is switched off before anything is marked.
// Reached both from the menu and from Option16, and leaves the two showing the same state.
void Form1::Isis_ON_Click()
{
    Music_OFF_Click();
    menuItem(QStringLiteral("Isis_OFF"))->setChecked(false);
    menuItem(QStringLiteral("Isis_ON"))->setChecked(true);
    setSpeechButtonsEnabled(true);
    // When called from the menu this selects the option, and its signal runs this method once
    // more. The second pass finds the option selected already, gets no further signal and ends.
    Option16->setChecked(true);
    deselect(Option18);
}

// Silences the character and disables its buttons. The music is left alone, so after this both can
// be off. Selecting Option18 at the end may run the method a second time, with the same result.
void Form1::Isis_OFF_Click()
{
    m_services.agent.Stop();
    menuItem(QStringLiteral("Isis_ON"))->setChecked(false);
    menuItem(QStringLiteral("Isis_OFF"))->setChecked(true);
    setSpeechButtonsEnabled(false);
    deselect(Option16);
    Option18->setChecked(true);
}

void Form1::Information_Click(InfoWindowId window)
{
    if (m_services.infoWindows)
        m_services.infoWindows->show(window);
}

// The theme arrives as a pointer to a member function, so one handler serves all three cursor
// items.
void Form1::Cursor_Click(void (CTest::*theme)())
{
    if (m_services.cursors)
        (m_services.cursors->*theme)();
}

void Form1::Command1_Click()
{
    readQuestion(m_services.agent, Text1->text());
}

void Form1::Command2_Click()
{
    // With no card open there is nothing to read.
    if (!shown(Text6))
        return;
    // Reads the texts as they stand in the boxes, not from the deck. The values are matched by
    // place, so they must keep the order of the fields in CardViewTexts: position, title, both
    // epithets, family, the two attribute texts, interpretation.
    readCard(m_services.agent,
             CardViewTexts{Text2->text(), Text3->text(), Text6->text(), Text8->text(), Text9->text(),
                           Text4->text(), Text7->text(), Text5->text()},
             m_session.CurrentOrientation);
}

void Form1::Command3_Click()
{
    m_services.agent.Stop();
}

void Form1::Command4_Click()
{
    answerYesNo(m_services.agent, m_services.random, m_services.clock);
}

void Form1::Agent1_Click()
{
    characterClicked(m_services.agent);
}

void Form1::Agent1_DragComplete()
{
    characterDragged(m_services.agent);
}

// With Music ON unmarked a click on a track does nothing, and the mark stays on the track chosen
// before.
void Form1::Track_Click(const QString &item, const QString &file)
{
    if (!menuItem(QStringLiteral("Music_ON"))->isChecked())
        return;
    // Frees the shared alias before the next file is played under it. It also stops the character,
    // so a new track cuts off speech.
    Stop_Sound();
    // A track that cannot play leaves the program silent, with the marks as
    // if it played.
    if (ModuleMultimedia *media = m_services.media)
        playLooping(*media, Picture1, MusicAlias, file);
    Clear_Tracks();
    menuItem(item)->setChecked(true);
}

// Switches speech off and plays the marked track. Speech is turned off here by setting the marks
// and buttons directly; selecting Option18 can run Isis_OFF_Click as well, which sets the same
// state.
void Form1::Music_ON_Click()
{
    for (QPushButton *button : {Command1, Command2, Command3, Command4})
        button->setEnabled(false);
    menuItem(QStringLiteral("Music_OFF"))->setChecked(false);
    // Music_OFF_Click selects this option to stop the sound, and the option sends its signal only
    // on a change, so it is cleared here.
    deselect(Option15);
    menuItem(QStringLiteral("Isis_ON"))->setChecked(false);
    menuItem(QStringLiteral("Isis_OFF"))->setChecked(true);
    // Must be set before the loop, because Track_Click returns at once while this mark is missing.
    menuItem(QStringLiteral("Music_ON"))->setChecked(true);
    deselect(Option16);
    Option18->setChecked(true);
    for (const Track &track : tracks()) {
        const QString item = QString::fromLatin1(track.item);
        // Track_Click clears all marks and sets its own again, so the rest of the loop finds
        // nothing more to play. With no track marked the program stays silent.
        if (menuItem(item)->isChecked())
            Track_Click(item, QString::fromLatin1(track.file));
    }
}

void Form1::Clear_Tracks()
{
    for (const Track &track : tracks())
        menuItem(QString::fromLatin1(track.item))->setChecked(false);
}

// Leaves the track marks alone, so that Music_ON_Click later finds the same track and plays it
// again.
void Form1::Music_OFF_Click()
{
    menuItem(QStringLiteral("Music_ON"))->setChecked(false);
    menuItem(QStringLiteral("Music_OFF"))->setChecked(true);
    // Selecting the option runs its handler; when it is selected already,
    // run the handler all the same so the sound stops.
    if (Option15->isChecked())
        Stop_Sound();
    else
        Option15->setChecked(true);
}

// The common stop for music, speech and timers. It can be called when nothing plays and without a
// media service; the character and the timers are stopped in that case too.
void Form1::Stop_Sound()
{
    m_services.agent.Stop();
    if (ModuleMultimedia *media = m_services.media) {
        media->MediaStop(MusicAlias);
        media->MediaClose(MusicAlias);
    }
    TimerMisc->stop();
    TimerAtEndFile->stop();
    TimerEffect->stop();
}

// Prints the reading and offers a PDF file when printing fails. It ends quietly without a print
// service, without a surface, after a successful PSetup or when no file is chosen.
void Form1::Print_Reading_Click()
{
    if (!m_services.printer)
        return;
    {
        // The surface goes before anything is asked, so that a job stopped
        // half way is withdrawn from the print system first.
        const std::unique_ptr<PrintSurface> surface = m_services.printer();
        if (!surface || PSetup(m_session, *surface))
            return;
    }
    // The way out needs both callbacks: one tells the user what happened, the other asks for the
    // file. If either is missing nothing is shown.
    if (!m_services.printProblem || !m_services.pdfFileChoice)
        return;
    m_services.printProblem(this,
                            QStringLiteral("The reading could not be printed. You can save it as a PDF file instead."));
    // The name serves the proposed file name alone. An unknown kind gives an empty name and does
    // not stop the saving.
    const Spread *spread = spreadByKind(m_session.SpreadKind);
    const QString spreadName = spread ? QString::fromLatin1(spread->menuCaption.data(),
                                                            static_cast<qsizetype>(spread->menuCaption.size()))
                                      : QString();
    const QString file =
        m_services.pdfFileChoice(this, QDir(pdfFolder()).filePath(pdfFileName(spreadName, QDate::currentDate())));
    if (file.isEmpty())
        return;
    if (!printIntoPdf(m_session, file))
        m_services.printProblem(
            this, QStringLiteral("The PDF file could not be written: %1").arg(QDir::toNativeSeparators(file)));
}

void Form1::closeEvent(QCloseEvent *event)
{
    // No close box: the program ends through its menu alone.
    if (m_closeAllowed)
        QMainWindow::closeEvent(event);
    else
        event->ignore();
}

void Form1::showSpreadName(const QString &name)
{
    Label2->setText(name);
    // A screen reader gives a label's accessible name instead of its text:
    // the name says both what the label is and which spread it shows.
    Label2->setAccessibleName(QStringLiteral("Spread: %1").arg(name));
}

// Runs from a timer, so by then the program may be closing; in that case the window must not be
// shown again.
void Form1::bringBack()
{
    if (m_closeAllowed)
        return;
    // Removes the minimised bit alone and keeps any other state the window has.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

// The window stands in front of a backdrop that covers the whole screen and
// has no taskbar entry of its own to click: minimised or hidden by the window
// manager it would be lost, with nothing left to bring it back. It comes back
// at once instead, once the window manager is done with the change.
void Form1::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized))
        QTimer::singleShot(0, this, &Form1::bringBack);
}

void Form1::hideEvent(QHideEvent *event)
{
    QMainWindow::hideEvent(event);
    // spontaneous() is true when the window system hid the window. A hide() from the program
    // itself is not undone.
    if (event->spontaneous())
        QTimer::singleShot(0, this, &Form1::bringBack);
}

void Form1::showTablePicture()
{
    Picture5->loadPicture(TablePicture);
}

void Form1::hideCardTexts()
{
    for (TextBox *box : {Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9})
        box->hide();
}

void Form1::setSpeechButtonsEnabled(bool enabled)
{
    // Covers hidden buttons too, so Command1 and Command2 already have the right state when one
    // takes the other's place.
    for (QPushButton *button : {Command1, Command2, Command3, Command4})
        button->setEnabled(enabled);
}

} // namespace sothmira
