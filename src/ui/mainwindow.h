// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/readingflow.h"
#include "core/readingsession.h"
#include "core/spreads.h"
#include "ui/cardtexts.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QPushButton;
class QRadioButton;
class QTimer;

namespace sothmira {

class AgentCharacter;
class Clock;
class ClickLabel;
class MythWindow;
class PointerThemes;
enum class InfoWindowId;
class InfoWindows;
class MediaCommands;
class PictureBox;
class PrintSurface;
class RandomSource;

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
};

// The main window: the reading table, the card view, the speech panel and
// the menu bar. The reading's cards live in the ReadingSession, where the
// reading stands in the ReadingFlow; the window turns clicks into moves of
// the flow and shows what the flow's state asks for.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(MainWindowServices services, QWidget *parent = nullptr);
    ~MainWindow() override;

    [[nodiscard]] const ReadingSession &session() const { return m_session; }
    [[nodiscard]] ReadingSession &session() { return m_session; }
    [[nodiscard]] ReadingState readingState() const { return m_flow.state(); }

    // The moves of a reading, as its buttons make them; a move the reading's
    // state does not allow does nothing.
    void shuffleAndLay();
    void openPosition(int position);
    void returnToSpread();
    void endReading();
    // Chooses the spread of the next reading, as its menu item does; only
    // while no reading is laid.
    void chooseSpread(int spreadKind);

    // Shows the card's myth in the myth window, made on first use.
    void showMyth(int cardNumber);
    [[nodiscard]] MythWindow *mythWindow() const;
    void showInformation(InfoWindowId window);

    // The controls. Their objectNames, by which tests, screen readers and
    // automation find them, are paired with them in nameControls().
    PictureBox *leftFalcon = nullptr;
    PictureBox *rightFalcon = nullptr;
    PictureBox *cardPicture = nullptr;
    PictureBox *readingPanel = nullptr;
    PictureBox *speechPanel = nullptr;
    // Holds the hidden options that keep the chosen spread.
    PictureBox *spreadChoice = nullptr;
    // Holds the hidden option that stands for "music off".
    PictureBox *musicSwitch = nullptr;
    TextBox *questionBox = nullptr;
    TextBox *positionBox = nullptr;
    CardTexts cardTexts;
    ClickLabel *speechControlLabel = nullptr;
    ClickLabel *spreadNameLabel = nullptr;
    // Steps 1 and 2 of preparing a question, and step 3.
    ClickLabel *questionSteps = nullptr;
    ClickLabel *shuffleStep = nullptr;
    QPushButton *readQuestionButton = nullptr;
    QPushButton *readCardButton = nullptr;
    QPushButton *quietButton = nullptr;
    QPushButton *yesNoButton = nullptr;
    QPushButton *shuffleButton = nullptr;
    QPushButton *endReadingButton = nullptr;
    QPushButton *returnButton = nullptr;
    QRadioButton *musicOffOption = nullptr;
    QRadioButton *isisOnOption = nullptr;
    QRadioButton *isisOffOption = nullptr;
    // Stopped with the sound; no routine of this window starts them.
    QTimer *endOfFileTimer = nullptr;
    QTimer *effectTimer = nullptr;
    QTimer *spareTimer = nullptr;

    [[nodiscard]] QPushButton *positionButton(int position) const;
    [[nodiscard]] QRadioButton *spreadOption(int optionNumber) const;
    [[nodiscard]] QAction *spreadItem(int spreadKind) const;
    [[nodiscard]] QAction *menuItem(const QString &name) const;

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
    void buildControls();
    void buildReadingPanel(QWidget *client);
    void buildTableButtons(QWidget *client);
    void buildSpeechPanel(QWidget *client);
    void nameControls();
    void buildMenus();
    QAction *addItem(QMenu *menu, const char *name, const QString &caption, bool checkable,
                     std::function<void()> handler = {});
    QMenu *addMenu(const char *name, const QString &caption);
    QMenu *addSubmenu(QMenu *parent, const char *name, const QString &caption);
    static void markCheckedItemsOnly(QMenu *menu);

    void startUp();
    void resetChoices();
    // Makes the move and shows the state it leads to; false when refused.
    bool move(ReadingMove move);
    void showReadingState();
    void placePositionButtons();
    void closeCard();
    void showCard(int position);
    void spreadOptionSelected(int optionNumber);
    void clearSpreadMarks();

    void speechOn();
    void speechOff();
    void setSpeechButtonsEnabled(bool enabled);
    void readQuestionAloud();
    void readCardAloud();
    void answerYesOrNo();
    void choosePointerTheme(void (PointerThemes::*theme)());
    void chooseTrack(const QString &item, const QString &file);
    void musicOn();
    void musicOff();
    void stopSound();
    void clearTrackMarks();
    void printReading();

    void showTablePicture();
    void showSpreadName(const QString &name);

    MainWindowServices m_services;
    ReadingSession m_session;
    ReadingFlow m_flow;
    std::array<QPushButton *, PositionCount + 1> m_positionButtons{};
    std::array<QRadioButton *, LastSpreadOption + 1> m_spreadOptions{};
    std::array<QAction *, SpreadCount + 1> m_spreadItems{};
    QPointer<MythWindow> m_mythWindow;
    bool m_closeAllowed = false;
};

} // namespace sothmira
