// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/language.h"
#include "core/opencard.h"
#include "core/readingflow.h"
#include "core/readingsession.h"
#include "core/spreads.h"
#include "core/userchoices.h"
#include "ui/cardtexts.h"
#include "ui/journalmenu.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPushButton;
class QRadioButton;

namespace sothmira {

class AgentCharacter;
class Clock;
class ClickLabel;
class MythWindow;
class PointerThemes;
enum class InfoWindowId;
class InfoWindows;
class Journal;
class ReadingKeeper;
class MainMenus;
struct JournalDialogs;
class MediaCommands;
class PictureBox;
class PrintSurface;
class ReadingTable;
class RandomSource;
class SpreadDesigner;

// What the main window needs from the platform; main() passes the real
// ones, tests pass fakes.
struct MainWindowServices {
    RandomSource &random;
    Clock &clock;
    AgentCharacter &agent;
    // Opens the printout on the default printer; nothing when printing is off.
    std::function<std::unique_ptr<PrintSurface>()> printer = {};
    // The music; without it the music menu only moves its marks.
    MediaCommands *media = nullptr;
    // The pointer themes and the information windows; optional likewise.
    PointerThemes *cursors = nullptr;
    InfoWindows *infoWindows = nullptr;
    // When the printer is missing or fails: says so over `window`, and asks
    // for a file to save the same pages in as PDF instead, starting at
    // `suggestedFile` (empty when the person cancels). Without them a
    // failed print is not followed up.
    std::function<void(QWidget *window, const QString &text)> printProblem = {};
    std::function<QString(QWidget *window, const QString &suggestedFile)> pdfFileChoice = {};
    // The journal, opened on first use; without it readings are not kept
    // and the Journal menu's items do nothing.
    Journal *journal = nullptr;
    // Tells the person, over `window`, what kept the journal from working.
    std::function<void(QWidget *window, const QString &text)> journalProblem = {};
    // Whether readings are kept, as the person last chose; remembered by
    // the program's settings. Without them keeping starts on and is not
    // remembered.
    std::function<bool()> keepReadingsSetting = {};
    std::function<void(bool keep)> rememberKeepReadings = {};
    // Whether cards may come up reversed, likewise; on without them.
    std::function<bool()> reversedCardsSetting = {};
    std::function<void(bool on)> rememberReversedCards = {};
    // The journal windows' questions, file choices and messages; the
    // standard boxes and file dialogs when none are given.
    const JournalDialogs *journalDialogs = nullptr;
    // The language the person chose in File -> Language (nothing: the
    // desktop's), remembered by the program's settings; without them the
    // choice is the desktop's and is not remembered.
    std::function<std::optional<Language>()> languageSetting = {};
    std::function<void(std::optional<Language> choice)> rememberLanguage = {};
};

// The main window: the reading table (ReadingTable, its client area) with
// the card view and the speech panel laid on it, and the menu bar. The
// reading's cards live in the ReadingSession, where the reading stands in
// the ReadingFlow, the card the view shows in the OpenCard; the window
// turns what the table and the menus ask into moves of the flow and shows
// what the flow's state asks for.
class MainWindow : public QMainWindow, private JournalTable {
    Q_OBJECT
public:
    explicit MainWindow(MainWindowServices services, QWidget *parent = nullptr);
    ~MainWindow() override;

    [[nodiscard]] const ReadingSession &session() const { return m_session; }
    [[nodiscard]] ReadingSession &session() { return m_session; }
    [[nodiscard]] ReadingState readingState() const { return m_flow.state(); }
    // The card the card view shows; nothing while no card is open.
    [[nodiscard]] const std::optional<OpenCard> &openCard() const { return m_openCard; }
    [[nodiscard]] const UserChoices &choices() const { return m_choices; }
    // The journal's number of the reading on the table; nothing when it was
    // not kept.
    [[nodiscard]] std::optional<qint64> keptReadingId() const override { return m_keptReadingId; }
    // True while a reading handed to the journal has not been answered yet.
    [[nodiscard]] bool isKeepingReadings() const;
    // True while the table shows a reading laid again from the journal.
    [[nodiscard]] bool showsEarlierReading() const { return m_earlierReading; }

    // The moves of a reading, as its buttons make them; a move the reading's
    // state does not allow does nothing.
    void shuffleAndLay();
    void openPosition(int position);
    // Shows what the cards say together in the card view's place.
    void openWholeReading();
    void returnToSpread();
    void endReading();
    // Chooses the spread of the next reading, as its menu item does; only
    // while no reading is laid.
    void chooseSpread(int spreadKind);
    // Chooses the person's own spread, by its place in the menu, likewise.
    void chooseOwnSpread(int index);
    // The person's spreads as the menu lists them, read from the journal
    // when there is one.
    void refreshOwnSpreads();
    // Lets cards come up reversed in the next readings, or lays them all
    // upright, and remembers it.
    void setReversedCards(bool on);
    // "Design a Spread...": the designer, made on first use.
    void openSpreadDesigner();
    [[nodiscard]] SpreadDesigner *spreadDesigner() const;
    // Lays a kept reading on the table as it was, marked with its date;
    // whatever lay there is ended first. False when it cannot be read.
    bool layKeptReading(qint64 id) override;
    // Keeps a reading entered by hand and lays it on the table likewise.
    bool layEnteredReading(const Reading &entered) override;
    // The reading on the table is no longer in the journal.
    void forgetKeptReading() override;
    // Turns keeping of new readings on or off, and remembers it.
    void setKeepReadings(bool keep) override;
    // The journal, open; nothing when there is none or it cannot be opened
    // (the person has been told why).
    [[nodiscard]] Journal *openJournal() override;

    // Shows the card's myth in the myth window, made on first use.
    void showMyth(int cardNumber);
    [[nodiscard]] MythWindow *mythWindow() const;
    void showInformation(InfoWindowId window);
    // File -> Language: remembers the choice and puts it in force at once
    // when no reading lies on the table, else once the reading ends.
    void changeLanguage(std::optional<Language> choice);
    // True while a language chosen waits for the reading on the table to end.
    [[nodiscard]] bool languageWaits() const { return m_languageWaits; }

    // The shutdown is the one way this window closes.
    void allowClose() { m_closeAllowed = true; }
    // Brings the window back in front of the backdrop, shown and restored.
    void bringBack();

    static constexpr int ClientWidth = 794;
    static constexpr int ClientHeight = 573;

Q_SIGNALS:
    // "Quit" or "Exit" was chosen.
    void quitRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    [[nodiscard]] QWidget *tableWindow() override { return this; }
    [[nodiscard]] bool readingLaid() const override { return m_flow.state() != ReadingState::Preparing; }
    [[nodiscard]] const Reading &laidReading() const override { return m_session.reading; }
    [[nodiscard]] QStringList laidWholeReading() const override { return m_session.wholeReading.paragraphs(); }

    void buildControls();
    void buildFalcons();
    // The card's picture, and its texts and the position's label on the
    // table's panel.
    void buildCardView();
    void buildCardTexts();
    // The reading as a whole in the card view's place: a heading and the text.
    void buildWholeReadingView();
    void buildSpeechPanel(QWidget *client);
    struct ControlName {
        QWidget *control;
        const char *objectName;
        // Translated in MainWindow's context; nothing for a captioned control.
        const char *spokenName;
    };
    [[nodiscard]] std::vector<ControlName> controlNames() const;
    void nameControls();
    // Every caption and spoken name, in the language in force.
    void showCaptions();
    void retranslate();
    void putChosenLanguageInForce();
    void buildMenus();

    void startUp();
    void resetChoices();
    // Makes the move and shows the state it leads to; false when refused.
    bool move(ReadingMove move);
    void showReadingState();
    void closeCard();
    void showCard(const OpenCard &card);
    void spreadOptionSelected(int spreadKind);

    void speechOn();
    void speechOff();
    void setSpeechButtonsEnabled(bool enabled);
    void readQuestionAloud();
    void readCardAloud();
    void answerYesOrNo();
    void choosePointerTheme(PointerTheme theme);
    void chooseTrack(int track);
    void musicOn();
    void musicOff();
    void stopSound();
    void printReading();
    void keepReadingOnTable();
    void readingKept(qint64 id);
    // The reading on the table has no number in the journal, nor awaits one.
    void forgetReadingOnTable();
    // Composes the reading as a whole of the reading on the table, with the
    // cards that keep coming back in the journal before it.
    void composeWholeReadingOfTable();
    void layEarlierReading(const Reading &reading, std::optional<qint64> id, const QString &keptWholeReading = {});
    void showChoices();

    void showTablePicture();
    void showSpreadName(const QString &name);

    MainWindowServices m_services;
    ReadingSession m_session;
    ReadingFlow m_flow;
    // Set when a position opens, cleared by every move that closes it.
    std::optional<OpenCard> m_openCard;
    UserChoices m_choices;
    std::optional<qint64> m_keptReadingId;
    // Keeps the readings laid, and tells the journal's problems.
    ReadingKeeper *m_keeper = nullptr;
    bool m_earlierReading = false;
    JournalMenu *m_journalMenu = nullptr;
    // The person's own spreads, as the menu lists them.
    std::vector<std::shared_ptr<const Spread>> m_ownSpreads;
    MainMenus *m_menus = nullptr;
    // The client area: the panel, the position buttons and the table's own
    // controls; the card view and the speech panel lie on it.
    ReadingTable *m_table = nullptr;
    // The controls. Their objectNames, by which tests, screen readers and
    // automation find them (ui/controllookup.h), are paired with them in
    // nameControls().
    PictureBox *m_leftFalcon = nullptr;
    PictureBox *m_rightFalcon = nullptr;
    PictureBox *m_cardPicture = nullptr;
    PictureBox *m_speechPanel = nullptr;
    // Holds the hidden option that stands for "music off".
    PictureBox *m_musicSwitch = nullptr;
    TextBox *m_positionBox = nullptr;
    CardTexts m_cardTexts;
    ClickLabel *m_speechControlLabel = nullptr;
    ClickLabel *m_spreadNameLabel = nullptr;
    QPushButton *m_readQuestionButton = nullptr;
    QPushButton *m_readCardButton = nullptr;
    QPushButton *m_quietButton = nullptr;
    QPushButton *m_yesNoButton = nullptr;
    TextBox *m_wholeReadingHeading = nullptr;
    TextBox *m_wholeReadingText = nullptr;
    QRadioButton *m_musicOffOption = nullptr;
    QRadioButton *m_isisOnOption = nullptr;
    QRadioButton *m_isisOffOption = nullptr;
    QPointer<MythWindow> m_mythWindow;
    QPointer<SpreadDesigner> m_spreadDesigner;
    bool m_closeAllowed = false;
    std::optional<Language> m_languageChoice;
    bool m_languageWaits = false;
};

} // namespace sothmira
