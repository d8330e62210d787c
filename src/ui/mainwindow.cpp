// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow.h"

#include "core/agentcharacter.h"
#include "core/deck.h"
#include "core/draws.h"
#include "core/fixedtext.h"
#include "core/positionlabels.h"
#include "core/readaloud.h"
#include "core/reading.h"
#include "core/spreads.h"
#include "journal/journal.h"
#include "media/mediacommands.h"
#include "media/musicloop.h"
#include "ui/controls.h"
#include "ui/infowindows.h"
#include "ui/journalmenu.h"
#include "ui/look.h"
#include "ui/mainmenus.h"
#include "ui/mythwindow.h"
#include "ui/pointerthemes.h"
#include "ui/readingkeeper.h"
#include "ui/readingprint.h"
#include "ui/readingtable.h"
#include "ui/spreaddesigner.h"
#include "ui/windowdecorations.h"
#include "ui/windowlanguage.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>

namespace sothmira {
namespace {

// The heading Isis reads, too.
QString wholeReadingHeading()
{
    return MainWindow::tr("The Reading as a Whole");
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
    m_table = new ReadingTable(this);
    setCentralWidget(m_table);
    connect(m_table, &ReadingTable::shuffleRequested, this, &MainWindow::shuffleAndLay);
    connect(m_table, &ReadingTable::positionChosen, this, &MainWindow::openPosition);
    connect(m_table, &ReadingTable::endRequested, this, &MainWindow::endReading);
    connect(m_table, &ReadingTable::returnRequested, this, &MainWindow::returnToSpread);
    connect(m_table, &ReadingTable::wholeReadingRequested, this, &MainWindow::openWholeReading);
    // A click on the panel, or on a text of the open card, closes the card.
    connect(m_table, &ReadingTable::panelClicked, this, &MainWindow::closeCard);
    connect(m_table, &ReadingTable::spreadOptionChosen, this, &MainWindow::spreadOptionSelected);

    buildFalcons();
    buildCardView();
    buildWholeReadingView();
    buildSpeechPanel(m_table);
    addNamedTimers(this);
    nameControls();
    showCaptions();
}

void MainWindow::buildFalcons()
{
    // The left falcon is greyed while the spread cannot be chosen, and the
    // music's end watch lives on it.
    m_leftFalcon = new PictureBox({}, m_table, true);
    m_leftFalcon->setGeometry(twipsRect(480, 120, 2175, 2055));
    m_rightFalcon = new PictureBox({}, m_table);
    m_rightFalcon->setGeometry(twipsRect(9120, 120, 2295, 2055));
    for (PictureBox *falcon : {m_leftFalcon, m_rightFalcon})
        falcon->loadPicture(QStringLiteral("Falcon.gif"));
}

void MainWindow::buildCardView()
{
    m_cardPicture = new PictureBox({}, m_table);
    m_cardPicture->setGeometry(twipsRect(240, 2280, 2895, 4455));
    connect(m_cardPicture, &PictureBox::clicked, m_cardPicture, &PictureBox::flip);
    buildCardTexts();
}

void MainWindow::buildCardTexts()
{
    using Lines = TextBox::Lines;
    m_cardTexts = makeCardTexts(m_table->panel(),
                                {{
                                    {twipsRect(240, 0, 5175, 495), Lines::Several},
                                    {twipsRect(240, 480, 5175, 420), Lines::One},
                                    {twipsRect(240, 960, 5175, 405), Lines::One},
                                    {twipsRect(240, 1440, 5175, 885), Lines::Several},
                                    {twipsRect(240, 2520, 5175, 735), Lines::Several},
                                    {twipsRect(240, 3360, 5175, 735), Lines::Several},
                                    {twipsRect(240, 4920, 5175, 1695), Lines::Several},
                                }},
                                false, QT_TRANSLATE_NOOP("CardTexts", "Interpretation"));
    m_positionBox = makeCardText({}, m_table->panel(), Lines::Several, twipsRect(240, 4320, 5175, 495), sansFont(8.25),
                                 colors::Teal);
    // The open card's texts are read first, the position's label between
    // the attributes and the interpretation, and then the table's controls.
    QList<QWidget *> readOrder;
    for (TextBox *box : m_cardTexts.all())
        readOrder.append(box);
    readOrder.insert(readOrder.indexOf(m_cardTexts.body), m_positionBox);
    readOrder.append(m_table->tabOrder());
    for (qsizetype next = 1; next < readOrder.size(); ++next)
        setTabOrder(readOrder[next - 1], readOrder[next]);
    for (TextBox *box : m_cardTexts.all())
        connect(box, &TextBox::clicked, this, &MainWindow::closeCard);
    connect(m_positionBox, &TextBox::clicked, this, &MainWindow::closeCard);
}

void MainWindow::buildWholeReadingView()
{
    // In the card's look: the heading as a card's title, the text as its
    // interpretation, with room to scroll through the longer text.
    m_wholeReadingHeading = makeCardText({}, m_table->panel(), TextBox::Lines::One, twipsRect(240, 0, 5175, 495),
                                         serifFont(15.75), colors::LightOrange);
    m_wholeReadingText = makeCardText({}, m_table->panel(), TextBox::Lines::Several, twipsRect(240, 600, 5175, 6015),
                                      sansFont(8.25), colors::White);
    m_wholeReadingText->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    for (TextBox *box : {m_wholeReadingHeading, m_wholeReadingText})
        connect(box, &TextBox::clicked, this, &MainWindow::closeCard);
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
    m_speechControlLabel = new ClickLabel({}, QString(), m_speechPanel);
    m_speechControlLabel->setGeometry(twipsRect(480, 840, 1695, 255));
    m_speechControlLabel->setColors(colors::White, colors::Black);
    m_speechControlLabel->setAlignment(Qt::AlignCenter);
    m_speechControlLabel->setFont(sansFont(8.25));
    m_isisOnOption = makeOptionButton({}, QString(), m_speechPanel);
    m_isisOnOption->setGeometry(twipsRect(840, 1200, 1095, 255));
    m_isisOffOption = makeOptionButton({}, QString(), m_speechPanel);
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
    m_readCardButton = makeCommandButton(QString(), m_speechPanel, twipsRect(840, 1800, 1095, 375));
    m_readQuestionButton = makeCommandButton(QString(), m_speechPanel, twipsRect(840, 1920, 1095, 375));
    m_quietButton = makeCommandButton(QString(), m_speechPanel, twipsRect(840, 2400, 1095, 375));
    m_yesNoButton = makeCommandButton(QString(), m_speechPanel, twipsRect(840, 2880, 1095, 375));
    connect(m_readQuestionButton, &QPushButton::clicked, this, &MainWindow::readQuestionAloud);
    connect(m_readCardButton, &QPushButton::clicked, this, &MainWindow::readCardAloud);
    connect(m_quietButton, &QPushButton::clicked, &m_services.agent, &AgentCharacter::stop);
    connect(m_yesNoButton, &QPushButton::clicked, this, &MainWindow::answerYesOrNo);
    connect(&m_services.agent, &AgentCharacter::clicked, this, [this] { characterClicked(m_services.agent); });
    connect(&m_services.agent, &AgentCharacter::dragFinished, this, [this] { characterDragged(m_services.agent); });
}

std::vector<MainWindow::ControlName> MainWindow::controlNames() const
{
    // Each control with the objectName tests, screen readers and automation
    // find it by, and what a screen reader calls a control without a caption.
    return {
        {m_leftFalcon, "Picture1", QT_TR_NOOP("Falcon")},
        {m_rightFalcon, "Picture4", QT_TR_NOOP("Falcon")},
        {m_cardPicture, "Picture5", QT_TR_NOOP("Card picture")},
        {m_speechPanel, "Picture7", QT_TR_NOOP("Speech panel")},
        {m_musicSwitch, "Picture3", QT_TR_NOOP("Music switch")},
        {m_positionBox, "Text2", QT_TR_NOOP("Position")},
        // The card's texts are Text3 to Text9, named with them (ui/cardtexts.cpp).
        {m_speechControlLabel, "Label1", nullptr},
        {m_spreadNameLabel, "Label2", nullptr},
        {m_readQuestionButton, "Command1", nullptr},
        {m_readCardButton, "Command2", nullptr},
        {m_quietButton, "Command3", nullptr},
        {m_yesNoButton, "Command4", nullptr},
        {m_wholeReadingHeading, "WholeReadingHeading", QT_TR_NOOP("Heading")},
        {m_wholeReadingText, "WholeReadingText", QT_TR_NOOP("The reading as a whole")},
        {m_musicOffOption, "Option15", nullptr},
        {m_isisOnOption, "Option16", nullptr},
        {m_isisOffOption, "Option18", nullptr},
    };
}

void MainWindow::nameControls()
{
    for (const ControlName &row : controlNames())
        row.control->setObjectName(QString::fromLatin1(row.objectName));
}

void MainWindow::showCaptions()
{
    m_speechControlLabel->setText(tr(" Speech Control"));
    m_isisOnOption->setText(tr("Isis On"));
    m_isisOffOption->setText(tr("Isis Off"));
    setFittingCaption(m_readCardButton, tr("Isis Read"));
    setFittingCaption(m_readQuestionButton, tr("Isis Read"));
    setFittingCaption(m_quietButton, tr("Isis Quiet"));
    setFittingCaption(m_yesNoButton, tr("Yes / No"));
    m_wholeReadingHeading->setText(wholeReadingHeading());
    for (const ControlName &row : controlNames()) {
        if (row.spokenName)
            row.control->setAccessibleName(tr(row.spokenName));
    }
    m_cardTexts.nameForScreenReaders(QT_TRANSLATE_NOOP("CardTexts", "Interpretation"));
}

void MainWindow::changeLanguage(std::optional<Language> choice)
{
    m_languageChoice = choice;
    if (m_services.rememberLanguage)
        m_services.rememberLanguage(choice);
    // What lies on the table stays as it was laid, in its language: the new
    // one comes with the next reading. The language in force chosen again
    // (by its name or as the desktop's) waits for nothing.
    m_languageWaits = m_flow.state() != ReadingState::Preparing
                      && languageInForce(choice, QLocale::system().uiLanguages()) != textLanguage();
    if (!m_languageWaits)
        putChosenLanguageInForce();
    m_menus->showLanguageChoice(m_languageChoice, m_languageWaits);
}

void MainWindow::putChosenLanguageInForce()
{
    m_languageWaits = false;
    const Language language = languageInForce(m_languageChoice, QLocale::system().uiLanguages());
    if (language != textLanguage())
        applyLanguage(language);
    m_menus->showLanguageChoice(m_languageChoice, false);
}

void MainWindow::retranslate()
{
    showCaptions();
    // The spread's name comes from the core, in the language now in force.
    showChoices();
}

void MainWindow::buildMenus()
{
    m_menus = new MainMenus(menuBar());
    if (m_services.languageSetting)
        m_languageChoice = m_services.languageSetting();
    m_menus->showLanguageChoice(m_languageChoice, false);
    connect(m_menus, &MainMenus::languageChosen, this, &MainWindow::changeLanguage);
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
    m_table->showState(shows, m_session.reading.spread(),
                       m_earlierReading && m_flow.state() != ReadingState::Preparing);
    for (TextBox *box : m_cardTexts.all())
        box->setVisible(shows.cardTexts);
    m_positionBox->setVisible(shows.cardTexts);
    m_wholeReadingHeading->setVisible(shows.wholeReading);
    m_wholeReadingText->setVisible(shows.wholeReading);
    m_leftFalcon->setEnabled(shows.choosingSpread);
    m_readQuestionButton->setVisible(shows.readQuestion);
    m_readCardButton->setVisible(shows.readCard);
    if (m_journalMenu)
        m_journalMenu->showReadingState();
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
    reading.question = m_table->question();
    reading.origin = ReadingOrigin::Shuffled;
    forgetReadingOnTable();
    m_earlierReading = false;
    m_table->clearQuestion();
    move(ReadingMove::ShuffleAndLay);
    // Composed before the reading is handed to the journal, so that the five
    // readings before it are those it is read against.
    if (m_choices.keepReadings)
        openJournal();
    composeWholeReadingOfTable();
    if (m_choices.keepReadings)
        keepReadingOnTable();
}

// The journal may wait seconds for another program's lock: the keeper hands
// the reading to a thread of its own, and its number comes in readingKept().
void MainWindow::keepReadingOnTable()
{
    m_keeper->keep(m_session.reading, m_session.cardsComingBack);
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

void MainWindow::composeWholeReadingOfTable()
{
    // A journal the person has not opened is not opened for this alone.
    QList<int> comingBack;
    if (Journal *journal = m_services.journal; journal && journal->isOpen()) {
        for (const int card : journal->returningCardsBefore(m_keptReadingId))
            comingBack.append(card);
    }
    m_session.wholeReading = composeWholeReading(m_session.reading, comingBack);
    m_session.cardsComingBack = comingBack;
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
    // Takes effect from the next shuffle: a reading already on the table is not kept afterwards.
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
    layEarlierReading(entry->reading, id, keptWholeReading(*entry).text());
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
    // It is kept below: the journal opens first, so that the cards coming
    // back are read from it.
    openJournal();
    layEarlierReading(reading, std::nullopt);
    // A reading entered by hand is entered to be kept, whether or not the
    // shuffled ones are.
    keepReadingOnTable();
    return true;
}

void MainWindow::layEarlierReading(const Reading &reading, std::optional<qint64> id, const QString &keptWholeReading)
{
    m_services.agent.stop();
    if (m_flow.state() == ReadingState::CardOpen || m_flow.state() == ReadingState::WholeReadingOpen)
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
    m_table->showEarlierReading(m_session.reading);
    m_table->clearQuestion();
    move(ReadingMove::LayKeptReading);
    // A kept reading says what it said when it was laid; one kept before the
    // journal held that is composed from the readings kept before it.
    if (keptWholeReading.isEmpty())
        composeWholeReadingOfTable();
    else
        m_session.wholeReading = wholeReadingFromText(keptWholeReading);
    showTablePicture();
}

void MainWindow::endReading()
{
    if (!move(ReadingMove::EndReading))
        return;
    m_earlierReading = false;
    forgetReadingOnTable();
    showReadingState();
    m_table->clearQuestion();
    showTablePicture();
    if (m_languageWaits)
        putChosenLanguageInForce();
}

void MainWindow::returnToSpread()
{
    // Asked first, so a refused click does not cut off the speech.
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
    // Unlike returnToSpread() this does not ask m_flow first: a click on the panel silences the
    // agent and brings back the table picture in whatever state the reading is.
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

void MainWindow::openWholeReading()
{
    if (!move(ReadingMove::OpenWholeReading))
        return;
    m_wholeReadingText->setText(m_session.wholeReading.text());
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
    if (positionLabel(m_session.reading.spread(), open.position))
        m_positionBox->setText(shownPositionText(*m_session.reading.spread(), open.position));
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
    // A newer Sothmira's journal is not opened, but the spreads kept in it
    // still lay.
    if (!openJournal() && journal->state() != JournalState::Newer)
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
    const Spread *chosen = m_choices.ownSpread ? m_choices.ownSpread.get() : spreadByKind(m_choices.spreadKind);
    m_table->showChosenSpread(chosen ? chosen->kind : 0);
    m_menus->showChoices(m_choices);
    if (chosen)
        showSpreadName(shownSpreadName(*chosen));

    setCheckedQuietly(m_isisOnOption, m_choices.speech);
    setCheckedQuietly(m_isisOffOption, !m_choices.speech);

    if (m_journalMenu)
        m_journalMenu->showKeepReadings(m_choices.keepReadings);
}

void MainWindow::speechOn()
{
    // Music and speech exclude each other; musicOff() stops the music and anything the agent is
    // saying.
    musicOff();
    m_choices.speech = true;
    showChoices();
    setSpeechButtonsEnabled(true);
}

void MainWindow::speechOff()
{
    // Stops the agent alone; music, if it is on, plays on.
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
    // Recorded even when there is no pointer service to carry it out.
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
    readQuestion(m_services.agent, m_table->question());
}

void MainWindow::readCardAloud()
{
    if (m_flow.state() == ReadingState::WholeReadingOpen) {
        readWholeReading(m_services.agent, wholeReadingHeading(), m_session.wholeReading.paragraphs());
        return;
    }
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
    // With music off the request is dropped, so a track cannot be picked ahead of time.
    if (!m_choices.music || track < 0 || track >= MainMenus::TrackCount)
        return;
    // Frees MusicAlias before the next track is played under the same name.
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
    // Music takes the place of speech: these stay disabled after musicOff() too, until speechOn()
    // brings them back.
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
    // Last, because chooseTrack() does nothing while m_choices.music is false; it also stops the
    // agent by way of stopSound().
    chooseTrack(m_choices.track);
}

void MainWindow::musicOff()
{
    m_choices.music = false;
    {
        // With the signal let through, the option's handler would call stopSound() and the last
        // line here would call it again.
        const QSignalBlocker quiet(m_musicOffOption);
        m_musicOffOption->setChecked(true);
    }
    showChoices();
    stopSound();
}

void MainWindow::stopSound()
{
    // Silences the voice along with the music, even when there is no media service.
    m_services.agent.stop();
    if (MediaCommands *media = m_services.media) {
        media->MediaStop(MusicAlias);
        media->MediaClose(MusicAlias);
    }
}

void MainWindow::printReading()
{
    sothmira::printReading(m_session.reading, m_session.wholeReading.paragraphs(), this,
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
    // The label has room for one line: a longer name of the person's own is
    // cut with an ellipsis, and the whole name is in its tooltip.
    const QString shown = m_spreadNameLabel->fontMetrics().elidedText(name, Qt::ElideRight,
                                                                      m_spreadNameLabel->contentsRect().width());
    m_spreadNameLabel->setText(shown);
    m_spreadNameLabel->setToolTip(shown == name ? QString() : name);
    // A screen reader gives a label's accessible name instead of its text:
    // the name says both what the label is and which spread it shows.
    m_spreadNameLabel->setAccessibleName(tr("Spread: %1").arg(name));
}

void MainWindow::bringBack()
{
    // Once closing is allowed the window is meant to go, and a call still queued must not bring it
    // back.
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
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void MainWindow::hideEvent(QHideEvent *event)
{
    QMainWindow::hideEvent(event);
    // spontaneous() is true for hiding that comes from the window system, so a hide() called by
    // the program is left alone.
    if (event->spontaneous())
        QTimer::singleShot(0, this, &MainWindow::bringBack);
}

void MainWindow::showTablePicture()
{
    m_cardPicture->loadPicture(tablePictureFile());
}

void MainWindow::setSpeechButtonsEnabled(bool enabled)
{
    // Both "Isis Read" buttons are set whichever is on show, so the one showReadingState() brings
    // up next is already right.
    for (QPushButton *button : {m_readQuestionButton, m_readCardButton, m_quietButton, m_yesNoButton})
        button->setEnabled(enabled);
}

} // namespace sothmira
