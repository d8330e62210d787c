// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reading/readingsession.h"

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
class ED2;
class CTest;
enum class InfoWindowId;
class InfoWindows;
class ModuleMultimedia;
class PictureBox;
class PrintSurface;
class RandomSource;
class TextBox;

// What the main window needs from the platform; main() passes the real
// ones, tests pass fakes.
struct Form1Services {
    RandomSource &random;
    Clock &clock;
    AgentCharacter &agent;
    // Opens the printout on the default printer; nothing when printing is off.
    std::function<std::unique_ptr<PrintSurface>()> printer = {};
    // The music; without it the music menu only moves its marks.
    ModuleMultimedia *media = nullptr;
    // The pointer themes and the information windows; optional likewise.
    CTest *cursors = nullptr;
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
class Form1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Form1(Form1Services services, QWidget *parent = nullptr);
    ~Form1() override;

    [[nodiscard]] const ReadingSession &session() const { return m_session; }
    [[nodiscard]] ReadingSession &session() { return m_session; }

    // Handlers and routines, named as the window has always named them.
    void Form_Load();
    void Init_Table();
    void Command19_Click();
    void Command20_Click();
    void Command21_Click();
    void Text_Click();
    void Picture6_Click();
    void PositionButton_Click(int position);
    void Image1();
    void Flip_Picture();
    void Rhead1();
    void Whatmean();
    void CardMythItem_Click(int cardNumber);
    void CardMyth();
    [[nodiscard]] ED2 *mythWindow() const;
    void SpreadMenu_Click(int spreadKind);
    void SpreadOption_Click(int optionNumber);
    void Clear_Spreads();
    void Set_table();
    void Clear_Table();
    void Draw_Cards();
    void Draw_Houses();
    void Draw_Orientations();
    void Isis_ON_Click();
    void Isis_OFF_Click();
    void Information_Click(InfoWindowId window);
    void Cursor_Click(void (CTest::*theme)());
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Agent1_Click();
    void Agent1_DragComplete();
    void Track_Click(const QString &item, const QString &file);
    void Music_ON_Click();
    void Music_OFF_Click();
    void Stop_Sound();
    void Clear_Tracks();
    void Print_Reading_Click();

    // Controls, under the names the window gives them.
    PictureBox *Picture1 = nullptr;
    PictureBox *Picture2 = nullptr;
    PictureBox *Picture3 = nullptr;
    PictureBox *Picture4 = nullptr;
    PictureBox *Picture5 = nullptr;
    PictureBox *Picture6 = nullptr;
    PictureBox *Picture7 = nullptr;
    TextBox *Text1 = nullptr;
    TextBox *Text2 = nullptr;
    TextBox *Text3 = nullptr;
    TextBox *Text4 = nullptr;
    TextBox *Text5 = nullptr;
    TextBox *Text6 = nullptr;
    TextBox *Text7 = nullptr;
    TextBox *Text8 = nullptr;
    TextBox *Text9 = nullptr;
    ClickLabel *Label1 = nullptr;
    ClickLabel *Label2 = nullptr;
    ClickLabel *Label23 = nullptr;
    ClickLabel *Label24 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *Command4 = nullptr;
    QPushButton *Command19 = nullptr;
    QPushButton *Command20 = nullptr;
    QPushButton *Command21 = nullptr;
    QRadioButton *Option15 = nullptr;
    QRadioButton *Option16 = nullptr;
    QRadioButton *Option18 = nullptr;
    QTimer *TimerAtEndFile = nullptr;
    QTimer *TimerEffect = nullptr;
    QTimer *TimerMisc = nullptr;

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

    Form1Services m_services;
    ReadingSession m_session;
    std::array<QPushButton *, PositionCount + 1> m_positionButtons{};
    std::array<QRadioButton *, 14> m_spreadOptions{};
    std::array<QAction *, 12> m_spreadItems{};
    QPointer<ED2> m_ed2;
    bool m_closeAllowed = false;
};

} // namespace sothmira
