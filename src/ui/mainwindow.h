// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/readingsession.h"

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
class TextBox;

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
// the menu bar. Its state lives in its controls and in the ReadingSession.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(MainWindowServices services, QWidget *parent = nullptr);
    ~MainWindow() override;

    [[nodiscard]] const ReadingSession &session() const { return m_session; }
    [[nodiscard]] ReadingSession &session() { return m_session; }

    // Handlers and routines, named as the window has always named them.
    void startUp();
    void resetChoices();
    void shuffleAndLay();
    void endReading();
    void returnToSpread();
    void cardTextClicked();
    void readingPanelClicked();
    void openPosition(int position);
    void showCardPicture();
    void flipCardPicture();
    void showCardHeader();
    void showInterpretation();
    void showMyth(int cardNumber);
    void fillMythWindow();
    [[nodiscard]] MythWindow *mythWindow() const;
    void chooseSpread(int spreadKind);
    void spreadOptionSelected(int optionNumber);
    void clearSpreadMarks();
    void showSpreadPositions();
    void clearTable();
    void dealCards();
    void dealHouses();
    void dealOrientations();
    void speechOn();
    void speechOff();
    void showInformation(InfoWindowId window);
    void choosePointerTheme(void (PointerThemes::*theme)());
    void readQuestionAloud();
    void readCardAloud();
    void quietIsis();
    void answerYesOrNo();
    void isisClicked();
    void isisDragged();
    void chooseTrack(const QString &item, const QString &file);
    void musicOn();
    void musicOff();
    void stopSound();
    void clearTrackMarks();
    void printReading();

    // Controls, under the names the window gives them.
    PictureBox *leftFalcon = nullptr;
    PictureBox *spreadChoice = nullptr;
    PictureBox *musicSwitch = nullptr;
    PictureBox *rightFalcon = nullptr;
    PictureBox *cardPicture = nullptr;
    PictureBox *readingPanel = nullptr;
    PictureBox *speechPanel = nullptr;
    TextBox *questionBox = nullptr;
    TextBox *positionBox = nullptr;
    TextBox *cardTitleBox = nullptr;
    TextBox *positiveAttributesBox = nullptr;
    TextBox *interpretationBox = nullptr;
    TextBox *firstEpithetBox = nullptr;
    TextBox *reversedAttributesBox = nullptr;
    TextBox *secondEpithetBox = nullptr;
    TextBox *familyBox = nullptr;
    ClickLabel *speechControlLabel = nullptr;
    ClickLabel *spreadNameLabel = nullptr;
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
    void buildMenus();
    QAction *addItem(QMenu *menu, const char *name, const QString &caption, bool checkable,
                     std::function<void()> handler = {});
    QMenu *addMenu(const char *name, const QString &caption);
    QMenu *addSubmenu(QMenu *parent, const char *name, const QString &caption);
    static void markCheckedItemsOnly(QMenu *menu);
    void showTablePicture();
    void showSpreadName(const QString &name);
    void hideCardTexts();
    void setSpeechButtonsEnabled(bool enabled);

    MainWindowServices m_services;
    ReadingSession m_session;
    std::array<QPushButton *, PositionCount + 1> m_positionButtons{};
    std::array<QRadioButton *, 14> m_spreadOptions{};
    std::array<QAction *, 12> m_spreadItems{};
    QPointer<MythWindow> m_mythWindow;
    bool m_closeAllowed = false;
};

} // namespace sothmira
