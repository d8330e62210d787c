// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow.h"

#include "core/fixedtext.h"
#include "core/agentcharacter.h"
#include "core/deck.h"
#include "core/draws.h"
#include "media/mediacommands.h"
#include "media/musicloop.h"
#include "core/positionlabels.h"
#include "core/readaloud.h"
#include "core/reading.h"
#include "core/spreads.h"
#include "ui/controls.h"
#include "ui/spreadcontrols.h"
#include "ui/spreaddesigner.h"
#include "ui/infowindows.h"
#include "ui/journalmenu.h"
#include "journal/journal.h"
#include "ui/look.h"
#include "ui/mainmenus.h"
#include "ui/mythwindow.h"
#include "ui/pointerthemes.h"
#include "ui/readingkeeper.h"
#include "ui/readingprint.h"
#include "ui/windowdecorations.h"

#include <QAction>
#include <QFileInfo>
#include <QCloseEvent>
#include <QApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QLocale>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>

namespace sothmira {
namespace {

QPushButton *makeButton(const QString &caption, QWidget *parent, QRect place)
{
    auto *button = new QPushButton(caption, parent);
    keepDesktopLook(button);
    button->setGeometry(place);
    button->setFont(sansFont(8.25));
    return button;
}

// An option can be cleared even when it is the selected one of its group.
void deselect(QRadioButton *option)
{
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
}

} // namespace

MainWindow::MainWindow(MainWindowServices services, QWidget *parent)
    : QMainWindow(parent,
                  Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_services(services)
{
    // The layout is measured in the substituted typefaces.
    installFontSubstitutions();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Sothmira"));
    setWindowIcon(programIcon());
    m_keeper = new ReadingKeeper(
        m_services.journal,
        [this](const QString &problem) {
            if (m_services.journalProblem)
                m_services.journalProblem(this, problem);
        },
        this);
    connect(m_keeper, &ReadingKeeper::kept, this, &MainWindow::readingKept);
    buildControls();
    buildMenus();
    setFixedSize(ClientWidth, ClientHeight);
    matchFrameToFlags(this);
    centreOnScreen(this, QGuiApplication::primaryScreen());
    startUp();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildControls()
{
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("Form1Client"));
    setColors(client, colors::White, colors::Black);
    setCentralWidget(client);

    buildReadingPanel(client);
    buildTableButtons(client);
    buildSpeechPanel(client);
    addNamedTimers(this);
    nameControls();
}

void MainWindow::buildReadingPanel(QWidget *client)
{
    m_leftFalcon = new PictureBox({}, client, true);
    m_leftFalcon->setGeometry(twipsRect(480, 120, 2175, 2055));
    m_rightFalcon = new PictureBox({}, client);
    m_rightFalcon->setGeometry(twipsRect(9120, 120, 2295, 2055));
    m_cardPicture = new PictureBox({}, client);
    m_cardPicture->setGeometry(twipsRect(240, 2280, 2895, 4455));
    connect(m_cardPicture, &PictureBox::clicked, m_cardPicture, &PictureBox::flip);

    // A click on the panel, or on a text of the open card, closes the card.
    m_readingPanel = new PictureBox({}, client);
    m_readingPanel->setGeometry(twipsRect(3240, 720, 5655, 6855));
    connect(m_readingPanel, &PictureBox::clicked, this, &MainWindow::closeCard);

    buildCardView();
    buildQuestionSteps();
    m_leftFalcon->loadPicture(QStringLiteral("Falcon.gif"));
    m_rightFalcon->loadPicture(QStringLiteral("Falcon.gif"));

    buildEarlierReadingLabel(client);
}

void MainWindow::buildCardView()
{
    using Lines = TextBox::Lines;
    m_cardTexts = makeCardTexts(m_readingPanel,
                                {{
                                    {twipsRect(240, 0, 5175, 495), Lines::Several},
                                    {twipsRect(240, 480, 5175, 420), Lines::One},
                                    {twipsRect(240, 960, 5175, 405), Lines::One},
                                    {twipsRect(240, 1440, 5175, 885), Lines::Several},
                                    {twipsRect(240, 2520, 5175, 735), Lines::Several},
                                    {twipsRect(240, 3360, 5175, 735), Lines::Several},
                                    {twipsRect(240, 4920, 5175, 1695), Lines::Several},
                                }},
                                false, "Interpretation");
    m_positionBox = makeCardText({}, m_readingPanel, Lines::Several, twipsRect(240, 4320, 5175, 495), sansFont(8.25),
                                 colors::Teal);
    // The position's label is read between the attributes and the interpretation.
    setTabOrder(m_cardTexts.reversedAttributes, m_positionBox);
    setTabOrder(m_positionBox, m_cardTexts.body);
    for (TextBox *box : m_cardTexts.all())
        connect(box, &TextBox::clicked, this, &MainWindow::closeCard);
    connect(m_positionBox, &TextBox::clicked, this, &MainWindow::closeCard);
}

void MainWindow::buildQuestionSteps()
{
    m_questionSteps = new ClickLabel({},
                                     blanks(123)
                                         + QStringLiteral("1.  Think about your question or horoscope time frame.")
                                         + blanks(34) + QStringLiteral("2.  Write your question below.  (optional)"),
                                     m_readingPanel);
    m_questionSteps->setGeometry(twipsRect(0, 1680, 5415, 855));
    m_shuffleStep = new ClickLabel({}, blanks(123) + QStringLiteral("3.  Press the Shuffle Command Button when ready."),
                                   m_readingPanel);
    m_shuffleStep->setGeometry(twipsRect(0, 3360, 5415, 975));
    for (ClickLabel *label : {m_questionSteps, m_shuffleStep}) {
        label->setColors(Qt::black, colors::LightGrey);
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setFont(sansFont(8.25));
    }

    m_questionBox = new TextBox({}, m_readingPanel, TextBox::Lines::Several, true);
    m_questionBox->setGeometry(twipsRect(0, 2520, 5415, 855));
    m_questionBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_questionBox->setTabChangesFocus(true);
    m_questionBox->setColors(Qt::black, Qt::white);

    m_shuffleButton = makeButton(QStringLiteral("Shuffle and Lay Cards"), m_readingPanel,
                                 twipsRect(1680, 3960, 1935, 375));
    connect(m_shuffleButton, &QPushButton::clicked, this, &MainWindow::shuffleAndLay);
}

void MainWindow::buildEarlierReadingLabel(QWidget *client)
{
    // Between the falcons, above the panel: the date and question of a
    // reading laid again from the journal, as plain text whatever it holds.
    m_earlierReadingLabel = new QLabel(client);
    m_earlierReadingLabel->setGeometry(twipsRect(2760, 30, 6240, 680));
    m_earlierReadingLabel->setTextFormat(Qt::PlainText);
    m_earlierReadingLabel->setWordWrap(true);
    m_earlierReadingLabel->setAlignment(Qt::AlignCenter);
    // Upright: the installed fonts' italic faces hold no Arabic (nor many
    // another script), and Qt looks for the letters a face lacks only in
    // faces of the same slant, so an italic heading drew a question in
    // Arabic as nothing at all.
    QFont headingFont = serifFont(9.75);
    headingFont.setItalic(false);
    m_earlierReadingLabel->setFont(headingFont);
    setColors(m_earlierReadingLabel, colors::LightOrange, colors::Black);
    m_earlierReadingLabel->hide();
}

void MainWindow::buildTableButtons(QWidget *client)
{
    // The table's buttons lie on the window above the panel, named by
    // number (ui/spreadcontrols.h).
    for (int position = 1; position <= PositionCount; ++position) {
        auto *button = makeButton(toQString(positionCaption(position)), client, QRect(0, 0, twips(615), twips(855)));
        button->setObjectName(positionButtonName(position));
        connect(button, &QPushButton::clicked, this, [this, position] { openPosition(position); });
        m_positionButtons[static_cast<std::size_t>(position)] = button;
    }
    m_endReadingButton = makeButton(QStringLiteral("End Reading"), client, twipsRect(4920, 7680, 1935, 375));
    connect(m_endReadingButton, &QPushButton::clicked, this, &MainWindow::endReading);
    m_returnButton = makeButton(QStringLiteral("Return to Card Spread"), client, twipsRect(4920, 7680, 1935, 375));
    connect(m_returnButton, &QPushButton::clicked, this, &MainWindow::returnToSpread);
    buildSpreadOptions(client);
}

void MainWindow::buildSpreadOptions(QWidget *client)
{
    // One hidden option per spread, in menu order: the checked one keeps the
    // spread chosen.
    m_spreadChoice = new PictureBox({}, client);
    m_spreadChoice->setGeometry(twipsRect(9960, 7680, 1455, 495));
    for (int kind : spreadKindsInMenuOrder()) {
        auto *button = makeOptionButton(spreadOptionName(kind), QString(), m_spreadChoice);
        button->setGeometry(0, 0, twips(255), twips(255));
        button->hide();
        m_spreadOptions[static_cast<std::size_t>(kind)] = button;
    }
    // The group starts with its first option selected, before any handler listens.
    m_spreadOptions[static_cast<std::size_t>(spreadKindsInMenuOrder().front())]->setChecked(true);
    for (int kind : spreadKindsInMenuOrder()) {
        connect(m_spreadOptions[static_cast<std::size_t>(kind)], &QRadioButton::toggled, this,
                [this, kind](bool checked) {
                    if (checked)
                        spreadOptionSelected(kind);
                });
    }
}

void MainWindow::buildSpeechPanel(QWidget *client)
{
    m_musicSwitch = new PictureBox({}, client);
    m_musicSwitch->setGeometry(twipsRect(10440, 7440, 615, 255));
    m_musicOffOption = makeOptionButton({}, QString(), m_musicSwitch);
    m_musicOffOption->setGeometry(twipsRect(240, 0, 255, 255));
    m_musicOffOption->setChecked(true);
    m_musicOffOption->hide();
    connect(m_musicOffOption, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            stopSound();
    });

    m_speechPanel = new PictureBox({}, client, true);
    m_speechPanel->setGeometry(twipsRect(8880, 2280, 2655, 4575));
    m_speechPanel->loadPicture(QStringLiteral("StonePanel.gif"));
    m_spreadNameLabel = new ClickLabel({}, QString(), m_speechPanel);
    m_spreadNameLabel->setGeometry(twipsRect(480, 480, 1695, 255));
    m_spreadNameLabel->setColors(colors::Red, colors::Black);
    m_spreadNameLabel->setAlignment(Qt::AlignCenter);
    m_spreadNameLabel->setFont(sansFont(8.25));
    // A person's spread may be named anything: its name is never markup.
    m_spreadNameLabel->setTextFormat(Qt::PlainText);
    m_speechControlLabel = new ClickLabel({}, QStringLiteral(" Speech Control"), m_speechPanel);
    m_speechControlLabel->setGeometry(twipsRect(480, 840, 1695, 255));
    m_speechControlLabel->setColors(colors::White, colors::Black);
    m_speechControlLabel->setAlignment(Qt::AlignCenter);
    m_speechControlLabel->setFont(sansFont(8.25));
    m_isisOnOption = makeOptionButton({}, QStringLiteral("Isis On"), m_speechPanel);
    m_isisOnOption->setGeometry(twipsRect(840, 1200, 1095, 255));
    m_isisOffOption = makeOptionButton({}, QStringLiteral("Isis Off"), m_speechPanel);
    m_isisOffOption->setGeometry(twipsRect(840, 1560, 1095, 255));
    for (QRadioButton *option : {m_isisOnOption, m_isisOffOption})
        option->setFont(sansFont(8.25));
    connect(m_isisOnOption, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            speechOn();
    });
    connect(m_isisOffOption, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            speechOff();
    });
    // Two "Isis Read" buttons share the panel: one reads the question, the
    // other the open card; the reading's state shows one of them.
    m_readCardButton = makeButton(QStringLiteral("Isis Read"), m_speechPanel, twipsRect(840, 1800, 1095, 375));
    m_readQuestionButton = makeButton(QStringLiteral("Isis Read"), m_speechPanel, twipsRect(840, 1920, 1095, 375));
    m_quietButton = makeButton(QStringLiteral("Isis Quiet"), m_speechPanel, twipsRect(840, 2400, 1095, 375));
    m_yesNoButton = makeButton(QStringLiteral("Yes / No"), m_speechPanel, twipsRect(840, 2880, 1095, 375));
    connect(m_readQuestionButton, &QPushButton::clicked, this, &MainWindow::readQuestionAloud);
    connect(m_readCardButton, &QPushButton::clicked, this, &MainWindow::readCardAloud);
    connect(m_quietButton, &QPushButton::clicked, &m_services.agent, &AgentCharacter::stop);
    connect(m_yesNoButton, &QPushButton::clicked, this, &MainWindow::answerYesOrNo);
    connect(&m_services.agent, &AgentCharacter::clicked, this, [this] { characterClicked(m_services.agent); });
    connect(&m_services.agent, &AgentCharacter::dragFinished, this, [this] { characterDragged(m_services.agent); });
}

void MainWindow::nameControls()
{
    // Each control with the objectName tests, screen readers and automation
    // find it by, and what a screen reader calls a control without a caption.
    struct Row {
        QObject *control;
        const char *objectName;
        const char *spokenName;
    };
    const Row rows[] = {
        {m_leftFalcon, "Picture1", "Falcon"},
        {m_rightFalcon, "Picture4", "Falcon"},
        {m_cardPicture, "Picture5", "Card picture"},
        {m_readingPanel, "Picture6", "Reading panel"},
        {m_speechPanel, "Picture7", "Speech panel"},
        {m_spreadChoice, "Picture2", "Spread choice"},
        {m_musicSwitch, "Picture3", "Music switch"},
        {m_questionBox, "Text1", "Your question"},
        {m_positionBox, "Text2", "Position"},
        // The card's texts are Text3 to Text9, named with them (ui/cardtexts.cpp).
        {m_speechControlLabel, "Label1", nullptr},
        {m_spreadNameLabel, "Label2", nullptr},
        {m_questionSteps, "Label23", nullptr},
        {m_shuffleStep, "Label24", nullptr},
        {m_earlierReadingLabel, "EarlierReading", "Reading from the journal"},
        {m_readQuestionButton, "Command1", nullptr},
        {m_readCardButton, "Command2", nullptr},
        {m_quietButton, "Command3", nullptr},
        {m_yesNoButton, "Command4", nullptr},
        {m_shuffleButton, "Command19", nullptr},
        {m_endReadingButton, "Command20", nullptr},
        {m_returnButton, "Command21", nullptr},
        {m_musicOffOption, "Option15", nullptr},
        {m_isisOnOption, "Option16", nullptr},
        {m_isisOffOption, "Option18", nullptr},
    };
    for (const Row &row : rows) {
        row.control->setObjectName(QString::fromLatin1(row.objectName));
        if (row.spokenName)
            static_cast<QWidget *>(row.control)->setAccessibleName(QString::fromLatin1(row.spokenName));
    }
}

void MainWindow::buildMenus()
{
    m_menus = new MainMenus(menuBar());
    connect(m_menus, &MainMenus::informationRequested, this, &MainWindow::showInformation);
    connect(m_menus, &MainMenus::pointerThemeChosen, this, &MainWindow::choosePointerTheme);
    connect(m_menus, &MainMenus::mythRequested, this, &MainWindow::showMyth);
    connect(m_menus, &MainMenus::spreadChosen, this, &MainWindow::chooseSpread);
    connect(m_menus, &MainMenus::ownSpreadChosen, this, &MainWindow::chooseOwnSpread);
    connect(m_menus, &MainMenus::spreadsMenuOpening, this, &MainWindow::refreshOwnSpreads);
    connect(m_menus, &MainMenus::reversedCardsSwitched, this, &MainWindow::setReversedCards);
    connect(m_menus, &MainMenus::designerRequested, this, &MainWindow::openSpreadDesigner);
    connect(m_menus, &MainMenus::trackChosen, this, &MainWindow::chooseTrack);
    connect(m_menus, &MainMenus::musicSwitched, this, [this](bool on) { on ? musicOn() : musicOff(); });
    connect(m_menus, &MainMenus::speechSwitched, this, [this](bool on) { on ? speechOn() : speechOff(); });
    connect(m_menus, &MainMenus::printRequested, this, &MainWindow::printReading);
    connect(m_menus, &MainMenus::quitRequested, this, &MainWindow::quitRequested);
    m_journalMenu = new JournalMenu(
        *this, {m_services.journal, m_keeper->writer(), m_services.journalDialogs, m_services.random},
        m_menus->journalMenu());
}

void MainWindow::startUp()
{
    resetChoices();
    showTablePicture();
    // The speech character: each start step that fails is skipped.
    AgentCharacter &agent = m_services.agent;
    if (agent.load(QStringLiteral("Isis"), QStringLiteral("Isis.acs")) && agent.hasCharacter(QStringLiteral("Isis"))) {
        agent.setLanguageId(UsEnglishLanguageId);
        agent.show();
        agent.moveTo(CharacterHomeX, CharacterHomeY);
        agent.show();
    }
    choosePointerTheme(PointerTheme::Blue);
    // Speech starts off, as the "Isis Off" option's handler leaves it.
    speechOff();
}

void MainWindow::resetChoices()
{
    m_choices = UserChoices{};
    if (m_services.keepReadingsSetting)
        m_choices.keepReadings = m_services.keepReadingsSetting();
    if (m_services.reversedCardsSetting)
        m_choices.reversedCards = m_services.reversedCardsSetting();
    setSpeechButtonsEnabled(false);
    showChoices();
    showReadingState();
}

bool MainWindow::move(ReadingMove move)
{
    if (!m_flow.make(move))
        return false;
    if (m_flow.state() != ReadingState::CardOpen)
        m_openCard.reset();
    showReadingState();
    return true;
}

void MainWindow::showReadingState()
{
    const ReadingControls &shows = m_flow.controls();
    for (QWidget *control :
         std::initializer_list<QWidget *>{m_questionSteps, m_questionBox, m_shuffleStep, m_shuffleButton})
        control->setVisible(shows.preparation);
    placePositionButtons();
    m_endReadingButton->setVisible(shows.endReading);
    m_returnButton->setVisible(shows.returnToSpread);
    for (TextBox *box : m_cardTexts.all())
        box->setVisible(shows.cardTexts);
    m_positionBox->setVisible(shows.cardTexts);
    m_leftFalcon->setEnabled(shows.choosingSpread);
    m_spreadChoice->setEnabled(shows.choosingSpread);
    m_readQuestionButton->setVisible(shows.readQuestion);
    m_readCardButton->setVisible(shows.readCard);
    m_earlierReadingLabel->setVisible(m_earlierReading && m_flow.state() != ReadingState::Preparing);
    if (m_journalMenu)
        m_journalMenu->showReadingState();
}

void MainWindow::placePositionButtons()
{
    for (QPushButton *button : m_positionButtons) {
        if (button)
            button->hide();
    }
    if (!m_flow.controls().positions)
        return;
    const Spread *spread = m_session.reading.spread();
    if (!spread)
        return;
    for (int p = 1; p <= spread->positions; ++p) {
        const QPoint place = spread->places[static_cast<std::size_t>(p - 1)];
        QPushButton *button = m_positionButtons[static_cast<std::size_t>(p)];
        button->move(twips(place.x()), twips(place.y()));
        button->show();
        button->raise();
    }
}

void MainWindow::shuffleAndLay()
{
    if (!m_flow.allows(ReadingMove::ShuffleAndLay))
        return;
    drawCards(m_session, m_services.random, m_services.clock);
    drawHouses(m_session, m_services.random);
    drawOrientations(m_session, m_services.random);
    Reading &reading = m_session.reading;
    reading.reversalsAllowed = true;
    if (!m_choices.reversedCards)
        layAllUpright(reading);
    reading.cards = m_session.drawnCards;
    reading.laidAt = localTimeToTheSecond();
    reading.spreadKind = m_choices.ownSpread ? 0 : m_choices.spreadKind;
    reading.laidSpread = m_choices.ownSpread;
    // The question goes with the reading; the box is emptied for the next.
    reading.question = m_questionBox->text();
    reading.origin = ReadingOrigin::Shuffled;
    forgetReadingOnTable();
    m_earlierReading = false;
    m_questionBox->clear();
    move(ReadingMove::ShuffleAndLay);
    if (m_choices.keepReadings)
        keepReadingOnTable();
}

// The journal may wait seconds for another program's lock: the keeper hands
// the reading to a thread of its own, and its number comes in readingKept().
void MainWindow::keepReadingOnTable()
{
    m_keeper->keep(m_session.reading);
}

bool MainWindow::isKeepingReadings() const
{
    return m_keeper->isKeeping();
}

void MainWindow::readingKept(qint64 id)
{
    if (id != 0)
        m_keptReadingId = id;
    if (m_journalMenu)
        m_journalMenu->readingKept(m_session.reading.origin);
}

void MainWindow::forgetReadingOnTable()
{
    m_keptReadingId.reset();
    m_keeper->forget();
}

Journal *MainWindow::openJournal()
{
    return m_keeper->openJournal();
}

void MainWindow::forgetKeptReading()
{
    forgetReadingOnTable();
    if (m_journalMenu)
        m_journalMenu->showReadingState();
}

void MainWindow::setKeepReadings(bool keep)
{
    m_choices.keepReadings = keep;
    if (m_services.rememberKeepReadings)
        m_services.rememberKeepReadings(keep);
    showChoices();
}

bool MainWindow::layKeptReading(qint64 id)
{
    Journal *journal = openJournal();
    if (!journal)
        return false;
    const std::optional<JournalEntry> entry = journal->entry(id);
    if (!entry || !entry->reading.isComplete()) {
        m_keeper->tellProblem();
        return false;
    }
    layEarlierReading(entry->reading, id);
    return true;
}

bool MainWindow::layEnteredReading(const Reading &entered)
{
    if (!entered.isComplete())
        return false;
    // A reading entered by hand follows the reader's rule for reversals,
    // unless one of its cards lay reversed.
    Reading reading = entered;
    bool anyReversed = false;
    for (int p = 1; p <= reading.shownPositions(); ++p)
        anyReversed = anyReversed || reading.orientations[static_cast<std::size_t>(p)] == Reversed;
    reading.reversalsAllowed = anyReversed || m_choices.reversedCards;
    layEarlierReading(reading, std::nullopt);
    // A reading entered by hand is entered to be kept, whether or not the
    // shuffled ones are.
    keepReadingOnTable();
    return true;
}

void MainWindow::layEarlierReading(const Reading &reading, std::optional<qint64> id)
{
    m_services.agent.stop();
    if (m_flow.state() == ReadingState::CardOpen)
        closeCard();
    if (m_flow.state() == ReadingState::Laid)
        endReading();
    // The spread of the reading becomes the chosen one, so the menu, the
    // spread's name and the table agree, and stays chosen afterwards.
    m_choices.spreadKind = reading.spreadKind;
    m_choices.ownSpread = reading.laidSpread;
    m_choices.ownSpreadIndex = -1;
    for (std::size_t index = 0; reading.laidSpread && index < m_ownSpreads.size(); ++index)
        if (*m_ownSpreads[index] == *reading.laidSpread)
            m_choices.ownSpreadIndex = static_cast<int>(index);
    showChoices();
    m_session.reading = reading;
    forgetReadingOnTable();
    m_keptReadingId = id;
    m_earlierReading = true;
    showEarlierReadingLabel();
    m_questionBox->clear();
    move(ReadingMove::LayKeptReading);
    showTablePicture();
}

void MainWindow::showEarlierReadingLabel()
{
    const Reading &reading = m_session.reading;
    const QLocale locale;
    QString laid = QStringLiteral("Laid on %1 at %2")
                       .arg(locale.toString(reading.laidAt.date(), QLocale::LongFormat),
                            locale.toString(reading.laidAt.time(), QLocale::ShortFormat));
    if (reading.origin == ReadingOrigin::EnteredByHand)
        laid = QStringLiteral("Entered by hand; laid on %1 at %2")
                   .arg(locale.toString(reading.laidAt.date(), QLocale::LongFormat),
                        locale.toString(reading.laidAt.time(), QLocale::ShortFormat));
    // The question's first line, shortened to what the label can show.
    const QString question = reading.question.section(u'\n', 0, 0).simplified();
    const QString asked = question.isEmpty()
                              ? QStringLiteral("No question was written.")
                              : QStringLiteral("Question: %1")
                                    .arg(m_earlierReadingLabel->fontMetrics().elidedText(
                                        question, Qt::ElideRight, m_earlierReadingLabel->width() * 2 - 120));
    m_earlierReadingLabel->setText(laid + u'\n' + asked);
    m_earlierReadingLabel->setAccessibleDescription(reading.question);
}

void MainWindow::endReading()
{
    if (!move(ReadingMove::EndReading))
        return;
    m_earlierReading = false;
    forgetReadingOnTable();
    showReadingState();
    m_questionBox->clear();
    showTablePicture();
}

void MainWindow::returnToSpread()
{
    if (!m_flow.allows(ReadingMove::ReturnToSpread))
        return;
    m_services.agent.stop();
    move(ReadingMove::ReturnToSpread);
    showTablePicture();
}

// A click on the reading panel or on a text of the open card: the card
// closes, and whatever Isis was saying stops.
void MainWindow::closeCard()
{
    m_services.agent.stop();
    move(ReadingMove::ReturnToSpread);
    showTablePicture();
}

void MainWindow::openPosition(int position)
{
    if (position < 1 || position > PositionCount || !move(ReadingMove::OpenPosition))
        return;
    m_openCard = openCardAt(m_session.reading, position);
    showCard(*m_openCard);
}

void MainWindow::showCard(const OpenCard &open)
{
    const DeckCard *card = deckCard(open.card);
    if (card) {
        // A picture that cannot be read leaves the previous one, which is
        // then turned as the card lies.
        m_cardPicture->loadPicture(card->pictureFile);
        if (orientationOf(open.orientation) == Orientation::ReversedCard)
            m_cardPicture->flip();
        m_cardTexts.showHeader(*card);
    }
    if (const auto label = positionLabel(m_session.reading.spread(), open.position))
        m_positionBox->setText(toQString(label->text));
    if (!card)
        return;
    if (const auto text = meaningText(open.card, open.house, open.orientation))
        m_cardTexts.body->setText(*text);
}

void MainWindow::showMyth(int cardNumber)
{
    // The first myth makes the window; a click on it closes and unloads it.
    if (!m_mythWindow)
        m_mythWindow = new MythWindow(this);
    m_mythWindow->showCard(cardNumber);
    m_mythWindow->show();
    centreOnScreen(m_mythWindow, m_mythWindow->screen());
    m_mythWindow->raise();
    m_mythWindow->activateWindow();
}

MythWindow *MainWindow::mythWindow() const
{
    return m_mythWindow;
}

void MainWindow::chooseSpread(int spreadKind)
{
    if (!m_flow.controls().choosingSpread)
        return;
    if (!spreadByKind(spreadKind))
        return;
    m_choices.spreadKind = spreadKind;
    m_choices.ownSpread.reset();
    m_choices.ownSpreadIndex = -1;
    showChoices();
}

void MainWindow::chooseOwnSpread(int index)
{
    if (!m_flow.controls().choosingSpread)
        return;
    if (index < 0 || index >= static_cast<int>(m_ownSpreads.size()))
        return;
    m_choices.spreadKind = 0;
    m_choices.ownSpread = m_ownSpreads[static_cast<std::size_t>(index)];
    m_choices.ownSpreadIndex = index;
    showChoices();
}

void MainWindow::refreshOwnSpreads()
{
    // The journal is opened on first use, not to fill a menu: without a
    // journal file there are no spreads of the person's own yet.
    Journal *journal = m_services.journal;
    if (!journal || (!journal->isOpen() && !QFileInfo::exists(journal->path())))
        return;
    if (!openJournal())
        return;
    m_ownSpreads.clear();
    QStringList names;
    for (OwnSpread &own : journal->spreads()) {
        names << QString::fromStdString(own.spread.shortName);
        m_ownSpreads.push_back(std::make_shared<const Spread>(std::move(own.spread)));
    }
    m_menus->showOwnSpreads(names);
    // The chosen spread keeps its mark where it still is; one changed or
    // removed meanwhile stays chosen as it was until another is chosen.
    if (m_choices.ownSpread) {
        m_choices.ownSpreadIndex = -1;
        for (std::size_t index = 0; index < m_ownSpreads.size(); ++index)
            if (*m_ownSpreads[index] == *m_choices.ownSpread)
                m_choices.ownSpreadIndex = static_cast<int>(index);
    }
    showChoices();
}

void MainWindow::openSpreadDesigner()
{
    if (!m_spreadDesigner) {
        static const JournalDialogs standard = standardJournalDialogs();
        // A journal that cannot be used is told of once here; the designer
        // then says, when asked to keep a spread, why it cannot.
        static_cast<void>(openJournal());
        m_spreadDesigner = new SpreadDesigner(m_services.journal,
                                              m_services.journalDialogs ? *m_services.journalDialogs : standard, this);
        m_spreadDesigner->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_spreadDesigner, &SpreadDesigner::spreadsChanged, this, &MainWindow::refreshOwnSpreads);
    }
    m_spreadDesigner->show();
    m_spreadDesigner->raise();
    m_spreadDesigner->activateWindow();
}

SpreadDesigner *MainWindow::spreadDesigner() const
{
    return m_spreadDesigner;
}

void MainWindow::setReversedCards(bool on)
{
    m_choices.reversedCards = on;
    if (m_services.rememberReversedCards)
        m_services.rememberReversedCards(on);
    showChoices();
}

void MainWindow::spreadOptionSelected(int spreadKind)
{
    m_choices.spreadKind = spreadKind;
    m_choices.ownSpread.reset();
    m_choices.ownSpreadIndex = -1;
    showChoices();
}

void MainWindow::showChoices()
{
    // The marks and the hidden options show the choices; setting them here
    // runs none of their handlers.
    const auto setOption = [](QRadioButton *option, bool checked) {
        const QSignalBlocker quiet(option);
        if (checked)
            option->setChecked(true);
        else
            deselect(option);
    };
    const Spread *chosen = m_choices.ownSpread ? m_choices.ownSpread.get() : spreadByKind(m_choices.spreadKind);
    for (int kind = 1; kind <= SpreadCount; ++kind)
        setOption(m_spreadOptions[static_cast<std::size_t>(kind)], chosen && chosen->kind == kind);
    m_menus->showChoices(m_choices);
    if (chosen)
        showSpreadName(toQString(chosen->shortName));

    setOption(m_isisOnOption, m_choices.speech);
    setOption(m_isisOffOption, !m_choices.speech);

    if (m_journalMenu)
        m_journalMenu->showKeepReadings(m_choices.keepReadings);
}

void MainWindow::speechOn()
{
    musicOff();
    m_choices.speech = true;
    showChoices();
    setSpeechButtonsEnabled(true);
}

void MainWindow::speechOff()
{
    m_services.agent.stop();
    m_choices.speech = false;
    showChoices();
    setSpeechButtonsEnabled(false);
}

void MainWindow::showInformation(InfoWindowId window)
{
    if (m_services.infoWindows)
        m_services.infoWindows->show(window);
}

void MainWindow::choosePointerTheme(PointerTheme theme)
{
    m_choices.pointer = theme;
    PointerThemes *cursors = m_services.cursors;
    if (!cursors)
        return;
    switch (theme) {
    case PointerTheme::Lace:
        cursors->useLacePointer();
        break;
    case PointerTheme::Blue:
        cursors->useBluePointer();
        break;
    case PointerTheme::Normal:
        cursors->useNormalPointer();
        break;
    }
}

void MainWindow::readQuestionAloud()
{
    readQuestion(m_services.agent, m_questionBox->text());
}

void MainWindow::readCardAloud()
{
    // With no card open there is nothing to read.
    if (!m_openCard)
        return;
    readCard(m_services.agent,
             CardViewTexts{m_positionBox->text(), m_cardTexts.title->text(), m_cardTexts.firstEpithet->text(),
                           m_cardTexts.secondEpithet->text(), m_cardTexts.family->text(),
                           m_cardTexts.positiveAttributes->text(), m_cardTexts.reversedAttributes->text(),
                           m_cardTexts.body->text()},
             orientationOf(m_openCard->orientation));
}

void MainWindow::answerYesOrNo()
{
    answerYesNo(m_services.agent, m_services.random, m_services.clock);
}

void MainWindow::chooseTrack(int track)
{
    if (!m_choices.music || track < 0 || track >= MainMenus::TrackCount)
        return;
    stopSound();
    // A track that cannot play leaves the program silent, with the marks as
    // if it played.
    if (MediaCommands *media = m_services.media)
        playLooping(*media, m_leftFalcon, MusicAlias, MainMenus::trackFile(track));
    m_choices.track = track;
    showChoices();
}

void MainWindow::musicOn()
{
    for (QPushButton *button : {m_readQuestionButton, m_readCardButton, m_quietButton, m_yesNoButton})
        button->setEnabled(false);
    m_choices.music = true;
    m_choices.speech = false;
    {
        // The option that stands for "music off" starts selected, music or
        // not; only the two music items move it.
        const QSignalBlocker quiet(m_musicOffOption);
        deselect(m_musicOffOption);
    }
    showChoices();
    chooseTrack(m_choices.track);
}

void MainWindow::musicOff()
{
    m_choices.music = false;
    {
        const QSignalBlocker quiet(m_musicOffOption);
        m_musicOffOption->setChecked(true);
    }
    showChoices();
    stopSound();
}

void MainWindow::stopSound()
{
    m_services.agent.stop();
    if (MediaCommands *media = m_services.media) {
        media->MediaStop(MusicAlias);
        media->MediaClose(MusicAlias);
    }
}

void MainWindow::printReading()
{
    sothmira::printReading(m_session.reading, this,
                           {m_services.printer, m_services.printProblem, m_services.pdfFileChoice});
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // No close box: the program ends through its menu alone.
    if (m_closeAllowed)
        QMainWindow::closeEvent(event);
    else
        event->ignore();
}

void MainWindow::showSpreadName(const QString &name)
{
    m_spreadNameLabel->setText(name);
    // A screen reader gives a label's accessible name instead of its text:
    // the name says both what the label is and which spread it shows.
    m_spreadNameLabel->setAccessibleName(QStringLiteral("Spread: %1").arg(name));
}

void MainWindow::bringBack()
{
    if (m_closeAllowed)
        return;
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

// The window stands in front of a backdrop that covers the whole screen and
// has no taskbar entry of its own to click: minimised or hidden by the window
// manager it would be lost, with nothing left to bring it back. It comes back
// at once instead, once the window manager is done with the change.
void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized))
        QTimer::singleShot(0, this, &MainWindow::bringBack);
}

void MainWindow::hideEvent(QHideEvent *event)
{
    QMainWindow::hideEvent(event);
    if (event->spontaneous())
        QTimer::singleShot(0, this, &MainWindow::bringBack);
}

void MainWindow::showTablePicture()
{
    m_cardPicture->loadPicture(tablePictureFile());
}

void MainWindow::setSpeechButtonsEnabled(bool enabled)
{
    for (QPushButton *button : {m_readQuestionButton, m_readCardButton, m_quietButton, m_yesNoButton})
        button->setEnabled(enabled);
}

} // namespace sothmira
