// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardtextboxes.h"
#include "fakes.h"
#include "mainwindownames.h"
#include "menuclick.h"

#include "core/fixedtext.h"
#include "core/spreads.h"
#include "ui/controls.h"
#include "ui/look.h"
#include "ui/mainwindow.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <set>

using namespace sothmira;
using namespace sothmira::testing;

namespace {

// Drives a real main window through clicks and menu choices and checks what a person would see,
// from the opening layout to a finished reading. Each test gets a new window built on a random
// source, a clock and an agent that the test owns, so it can read back which calls reached the
// agent. Most tests move the window from preparing to a laid table to an open card and back, and a
// shared check compares controls and reading state after a step. A spread can be chosen only while
// preparing, so a test that wants another one must end the reading first.
enum class State { Preparing, TableLaid, CardOpen };

QString itemOfKind(int kind)
{
    return toQString(spreadByKind(kind)->menuItem);
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<MixingRandomSource> m_random;
    // The window is handed references to the random source, clock and agent, so these must outlive
    // it. Declaring m_form last makes it the first to be destroyed if the fixture goes away with a
    // window still open.
    std::unique_ptr<FixedClock> m_clock;
    std::unique_ptr<RecordingAgentCharacter> m_agent;
    std::unique_ptr<MainWindow> m_form;

    MainWindow &form() { return *m_form; }

    // Asks whether the widget would show if the form does, so the answer depends on the hide and
    // show calls inside the window and not on what the desktop does with it.
    bool shown(const QWidget *widget) const { return widget->isVisibleTo(m_form.get()); }

    // The three states of the window, told apart by what a person sees.
    void verifyState(State state)
    {
        // Checks the hidden side as well as the shown side: every control tested must be visible
        // in its own states and gone in the others, so a control left over from the previous state
        // fails.
        MainWindow &f = form();
        const bool preparing = state == State::Preparing;
        const bool laid = state == State::TableLaid;
        const bool open = state == State::CardOpen;
        for (QWidget *w : {static_cast<QWidget *>(questionSteps(f)), static_cast<QWidget *>(questionBox(f)),
                           static_cast<QWidget *>(shuffleStep(f)), static_cast<QWidget *>(shuffleButton(f))})
            QVERIFY2(shown(w) == preparing, qPrintable(w->objectName()));
        // The number of positions comes from the window's own choice, so this cannot tell whether
        // the right spread was chosen. Tests that care compare spreadKind separately.
        const Spread *spread = spreadByKind(f.choices().spreadKind);
        // All 13 buttons are visited in every state. With a laid spread of 10 positions, buttons 1
        // to 10 must show and 11 to 13 must stay hidden; while preparing or with a card open, none
        // may show.
        for (int p = 1; p <= 13; ++p) {
            const bool expected = laid && p <= spread->positions;
            QVERIFY2(shown(positionButton(f, p)) == expected, qPrintable(positionButton(f, p)->objectName()));
        }
        QCOMPARE(shown(endReadingButton(f)), laid);
        QCOMPARE(shown(returnButton(f)), open);
        for (QWidget *w : openCardTextBoxes(f))
            QVERIFY2(shown(w) == open, qPrintable(w->objectName()));
        // The falcon and the spread choice are tested for being enabled, not visible: outside
        // preparing they must refuse input.
        QCOMPARE(leftFalcon(f)->isEnabled(), preparing);
        QCOMPARE(spreadChoice(f)->isEnabled(), preparing);
        QCOMPARE(shown(readQuestionButton(f)), preparing);
        QCOMPARE(shown(readCardButton(f)), !preparing);
        // The state the window reports must agree with what its controls show, so changing one
        // without the other fails here.
        const ReadingState expected = preparing ? ReadingState::Preparing
                                      : laid    ? ReadingState::Laid
                                                : ReadingState::CardOpen;
        QCOMPARE(f.readingState(), expected);
    }

    // Goes through the menu as a person would. The check covers only the click itself; the window
    // may still ignore the choice, and the test of the locked menu relies on that, so callers must
    // compare spreadKind themselves.
    void chooseSpread(int kind) { QVERIFY(clickMenuItem(form(), {QStringLiteral("Card_Spreads"), itemOfKind(kind)})); }

    // Collects every ticked spread, in order of kind and not of menu place. Comparing the result
    // with a one-item list proves both that the right item is ticked and that no other is.
    QStringList checkedSpreadItems() const
    {
        QStringList checked;
        for (int kind = 1; kind <= 11; ++kind) {
            if (spreadItem(*m_form, kind)->isChecked())
                checked << spreadItem(*m_form, kind)->objectName();
        }
        return checked;
    }

private Q_SLOTS:
    // Runs once before the first test, so the substitutions are in place before any window asks
    // for its fonts.
    void initTestCase() { installFontSubstitutions(); }

    // Runs before every test and again before every data row, so no row inherits a spread, a
    // question or a laid table from the one before.
    void init()
    {
        m_random = std::make_unique<MixingRandomSource>(1234);
        m_clock = std::make_unique<FixedClock>();
        m_agent = std::make_unique<RecordingAgentCharacter>();
        // The services are passed by dereferencing the members, so the agent the window talks to
        // is the same object whose calls the tests read.
        m_form = std::make_unique<MainWindow>(MainWindowServices{*m_random, *m_clock, *m_agent});
        m_form->show();
        // Waits until the window system has really exposed the window, because clicks and focus
        // changes need it. If this fails, Qt Test skips the test body.
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

    void cleanup()
    {
        // The window goes first because it was given the agent. The random source and the clock
        // stay until init replaces them, by which time no window is left that could use them.
        m_form.reset();
        m_agent.reset();
    }

    void theWindowOpensPreparingACelticCross()
    {
        MainWindow &f = form();
        QCOMPARE(f.windowTitle(), QStringLiteral("Sothmira"));
        QCOMPARE(f.size(), QSize(794, 573));
        QVERIFY(!(f.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(f.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(f.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(f.windowFlags() & Qt::WindowSystemMenuHint));
        verifyState(State::Preparing);
        QCOMPARE(spreadNameLabel(f)->text(), QStringLiteral("Celtic Cross"));
        QCOMPARE(f.choices().spreadKind, 2);
        const auto *celticCrossOption = control<QRadioButton>(f, QStringLiteral("Option4"));
        const auto *starSpreadOption = control<QRadioButton>(f, QStringLiteral("Option3"));
        QVERIFY(celticCrossOption && starSpreadOption);
        QVERIFY(celticCrossOption->isChecked());
        QVERIFY(!starSpreadOption->isChecked());
        QCOMPARE(checkedSpreadItems(), QStringList{QStringLiteral("Celtic_Cross")});

        QStringList checked;
        for (QAction *action : f.findChildren<QAction *>()) {
            if (action->isChecked())
                checked << action->objectName();
        }
        checked.sort();
        QCOMPARE(checked,
                 (QStringList{QStringLiteral("Celtic_Cross"), QStringLiteral("Isis_OFF"),
                              QStringLiteral("Keep_Readings"), QStringLiteral("Language_Desktop"),
                              QStringLiteral("Music_ON"), QStringLiteral("Oasis"), QStringLiteral("Reversed_Cards")}));
        QVERIFY(!readQuestionButton(f)->isEnabled());
        QVERIFY(!readCardButton(f)->isEnabled());
        QVERIFY(!quietButton(f)->isEnabled());
        QVERIFY(!yesNoButton(f)->isEnabled());
        QVERIFY(isisOffOption(f)->isChecked());
        QVERIFY(!isisOnOption(f)->isChecked());
        QVERIFY(musicOffOption(f)->isChecked() && musicOffOption(f)->isHidden());
        QVERIFY(questionBox(f)->text().isEmpty());
    }

    void theMenuBarHoldsEveryItemInOrder_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("captions");
        const auto blanks = [](int n) { return QString(n, u' '); };
        QTest::newRow("File") << "File" << blanks(8) + "&File" + blanks(9)
                              << QStringList{"Credits", "Cursor", "Language", "Exit"}
                              << QStringList{"Credits", "Cursor", "Language", "Exit"};
        QTest::newRow("Cursor") << "Cursor"
                                << "Cursor" << QStringList{"Lace_Cursor", "Blue_Cursor", "Normal_Cursor"}
                                << QStringList{"Lace Cursor", "Blue Cursor", "Normal Cursor"};
        // Each language under its own name.
        QTest::newRow("Language") << "Language"
                                  << "Language"
                                  << QStringList{"Language_Desktop", "Language_en", "Language_es", "Language_fr",
                                                 "Language_de"}
                                  << QStringList{"Desktop Language", "English", "Español", "Français", "Deutsch"};
        QTest::newRow("Card Myths") << "Card_Deck" << blanks(7) + "Card &Myths" + blanks(8)
                                    << QStringList{"Osiris",   "Isis",   "Horus",  "Bastet",   "Thoth",   "Hathor",
                                                   "Nephthys", "Ptah",   "Anubis", "Seth",     "Ra",      "Shu",
                                                   "Hapi",     "Geb",    "Amon",   "Nefertum", "Neith",   "Sekhmet",
                                                   "Nekhebet", "Tefnut", "Seshat", "Khepera",  "Inhotep", "Maat",
                                                   "Min",      "Nut"}
                                    << QStringList{"1.  Osiris",  "2.  Isis",     "3.  Horus",     "4.  Bastet",
                                                   "5.  Thoth",   "6.  Hathor",   "7.  Nephthys",  "8.  Ptah",
                                                   "9.  Anubis",  "10.  Seth",    "11.  Ra",       "12.  Shu",
                                                   "13.  Hapi",   "14.  Geb",     "15.  Amon",     "16.  Selket",
                                                   "17.  Neith",  "18.  Sekhmet", "19.  Nekhebet", "20.  Tefnut",
                                                   "21.  Seshat", "22.  Khepera", "23.  Nefertum", "24.  Maat",
                                                   "25.  Min",    "26.  Nut"};
        QTest::newRow("Card Spreads") << "Card_Spreads" << blanks(8) + "Card &Spreads" + blanks(9)
                                      << QStringList{"Star_Spread",      "Celtic_Cross",
                                                     "French_Cross",     "Daily_Horoscope",
                                                     "Weekly_Horoscope", "Question_Answers",
                                                     "Planetary_Spread", "Consequences_Spread",
                                                     "ThreePPF",         "NinePPF",
                                                     "Zodiac_Spread",    "",
                                                     "Design_Spread",    "",
                                                     "Reversed_Cards"}
                                      << QStringList{"Star Spread",
                                                     "Celtic Cross",
                                                     "French Cross",
                                                     "Daily Horoscope",
                                                     "Weekly Horoscope",
                                                     "Questions /Answers",
                                                     "Planetary Spread",
                                                     "Consequesnces Spread",
                                                     "3 Card Past, Present, Future",
                                                     "9 Card Past, Present, Future",
                                                     "Zodiac Spread",
                                                     "",
                                                     "Design a Spread...",
                                                     "",
                                                     "Reversed Cards"};
        QTest::newRow("Audio Control") << "Audio_Control" << blanks(8) + "&Audio Control" + blanks(8)
                                       << QStringList{"Music_Selections", "Music_ON", "Music_OFF", "Isis_ON",
                                                      "Isis_OFF"}
                                       << QStringList{"Music Selections", "Music ON", "Music OFF", "Speech ON",
                                                      "Speech OFF"};
        QTest::newRow("Music Selections")
            << "Music_Selections"
            << "Music Selections" << QStringList{"Oasis", "Rameses", "Sands_of_Time", "ShootingStar"}
            << QStringList{"Oasis", "Rameses", "Sands of Time", "Shooting Star"};
        QTest::newRow("Print Control") << "Print_Control" << blanks(8) + "&Print Control" + blanks(9)
                                       << QStringList{"Print_Reading"} << QStringList{"Print Reading"};
        // Separators have neither name nor text.
        QTest::newRow("Journal") << "Journal" << QString("&Journal")
                                 << QStringList{"Keep_Readings",       "Open_Journal",         "Enter_Reading",
                                                "Reading_Notes",       "Journal_Statistics",   "",
                                                "Save_Reading_PDF",    "Save_Reading_Picture", "",
                                                "Export_Journal_JSON", "Export_Journal_CSV",   "Import_Journal_JSON"}
                                 << QStringList{"Keep Readings",
                                                "Open Journal...",
                                                "Enter a Reading...",
                                                "Notes on This Reading...",
                                                "Statistics...",
                                                "",
                                                "Save Reading as PDF...",
                                                "Save Reading as Picture...",
                                                "",
                                                "Export Journal as JSON...",
                                                "Export Journal as CSV...",
                                                "Import Journal from JSON..."};
        QTest::newRow("Information") << "Information" << blanks(8) + "&Information" + blanks(9)
                                     << QStringList{"Freq",         "Program_History",      "Problem_Analysis",
                                                    "Program_List", "Program_Installation", "Program_Help_Text"}
                                     << QStringList{"FAQ",
                                                    "Program History",
                                                    "Problem Analysis",
                                                    "Program Contents",
                                                    "Program Installation",
                                                    "Program Help Text"};
    }
    void theMenuBarHoldsEveryItemInOrder()
    {
        QFETCH(QString, menu);
        QFETCH(QString, caption);
        QFETCH(QStringList, items);
        QFETCH(QStringList, captions);
        QAction *menuAction = menuItem(form(), menu);
        QVERIFY(menuAction && menuAction->menu());
        QCOMPARE(menuAction->text(), caption);
        QStringList names;
        QStringList texts;
        for (QAction *action : menuAction->menu()->actions()) {
            names << action->objectName();
            texts << action->text();
        }
        QCOMPARE(names, items);
        QCOMPARE(texts, captions);
    }

    void theMenuBarRunsLeftToRightEndingWithQuit()
    {
        QStringList names;
        for (QAction *action : form().menuBar()->actions())
            names << action->objectName();
        QCOMPARE(names, (QStringList{"File", "Card_Deck", "Card_Spreads", "Audio_Control", "Print_Control", "Journal",
                                     "Information", "Quit"}));
        QCOMPARE(menuItem(form(), QStringLiteral("Quit"))->text(), QString(7, u' ') + "Quit" + QString(9, u' '));
        // The window is 794 pixels wide and right() is the last column inside the rectangle, so
        // 793 is the largest value allowed. An item beyond that would be cut off or pushed out of
        // the bar.
        for (QAction *action : form().menuBar()->actions())
            QVERIFY2(form().menuBar()->actionGeometry(action).right() < 794, qPrintable(action->objectName()));
    }

    void eachMenuOpensWithAltAndALetterOfItsOwn()
    {
        // Alt with a menu's letter from the question box opens that menu and types nothing.
        form().show();
        QVERIFY(QTest::qWaitForWindowExposed(&form()));
        std::set<int> keys;
        for (QAction *action : form().menuBar()->actions()) {
            QMenu *menu = action->menu();
            if (!menu)
                continue;
            const QKeySequence key = QKeySequence::mnemonic(action->text());
            QVERIFY2(!key.isEmpty(), qPrintable(action->objectName()));
            QVERIFY2(keys.insert(key[0].toCombined()).second, qPrintable(action->objectName()));
            questionBox(form())->setFocus();
            QTest::keyClick(questionBox(form()), key[0].key(), Qt::AltModifier);
            QTRY_VERIFY2(menu->isVisible(), qPrintable(action->objectName()));
            QTest::keyClick(menu, Qt::Key_Escape);
            QTest::keyClick(form().menuBar(), Qt::Key_Escape);
            QTRY_VERIFY(!menu->isVisible());
        }
        QCOMPARE(keys.size(), std::size_t{7});
        QVERIFY(questionBox(form())->text().isEmpty());
    }

    void everyControlSitsAtItsPlace_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("container");
        QTest::addColumn<QRect>("place");
        // Places are given in twips, 1440 to the inch. At 96 dots per inch a pixel is 15 twips, so
        // 480, 120, 2175, 2055 would be a box at 32, 8 measuring 145 by 137 pixels.
        const auto row = [](const char *name, const char *container, int l, int t, int w, int h) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(container) << twipsRect(l, t, w, h);
        };
        row("Picture1", "Form1Client", 480, 120, 2175, 2055);
        row("Picture4", "Form1Client", 9120, 120, 2295, 2055);
        row("Picture5", "Form1Client", 240, 2280, 2895, 4455);
        row("Picture6", "Form1Client", 3240, 720, 5655, 6855);
        row("Text3", "Picture6", 240, 0, 5175, 495);
        row("Text6", "Picture6", 240, 480, 5175, 420);
        row("Text8", "Picture6", 240, 960, 5175, 405);
        row("Text9", "Picture6", 240, 1440, 5175, 885);
        row("Text4", "Picture6", 240, 2520, 5175, 735);
        row("Text7", "Picture6", 240, 3360, 5175, 735);
        row("Text2", "Picture6", 240, 4320, 5175, 495);
        row("Text5", "Picture6", 240, 4920, 5175, 1695);
        row("Label23", "Picture6", 0, 1680, 5415, 855);
        // Text1 covers 2520 to 3375 from the top and Text4 covers 2520 to 3255 in the same panel,
        // so their visibility has to keep them apart; the layout does not.
        row("Text1", "Picture6", 0, 2520, 5415, 855);
        row("Label24", "Picture6", 0, 3360, 5415, 975);
        row("Command19", "Picture6", 1680, 3960, 1935, 375);
        row("Command20", "Form1Client", 4920, 7680, 1935, 375);
        // Has exactly the rectangle of Command20, so if both were shown one would cover the other.
        row("Command21", "Form1Client", 4920, 7680, 1935, 375);
        row("Picture2", "Form1Client", 9960, 7680, 1455, 495);
        row("Picture3", "Form1Client", 10440, 7440, 615, 255);
        row("Option15", "Picture3", 240, 0, 255, 255);
        row("Picture7", "Form1Client", 8880, 2280, 2655, 4575);
        row("Label2", "Picture7", 480, 480, 1695, 255);
        row("Label1", "Picture7", 480, 840, 1695, 255);
        row("Option16", "Picture7", 840, 1200, 1095, 255);
        row("Option18", "Picture7", 840, 1560, 1095, 255);
        row("Command2", "Picture7", 840, 1800, 1095, 375);
        row("Command1", "Picture7", 840, 1920, 1095, 375);
        row("Command3", "Picture7", 840, 2400, 1095, 375);
        row("Command4", "Picture7", 840, 2880, 1095, 375);
    }
    void everyControlSitsAtItsPlace()
    {
        QFETCH(QString, name);
        QFETCH(QString, container);
        QFETCH(QRect, place);
        auto *widget = form().findChild<QWidget *>(name);
        QVERIFY(widget);
        // A geometry is relative to the parent, so the right numbers inside the wrong container
        // would still put the control in the wrong spot.
        QCOMPARE(widget->parentWidget()->objectName(), container);
        QCOMPARE(widget->geometry(), place);
    }

    void theLooksOfTheCardTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("italic");
        QTest::newRow("Text3") << "Text3" << QColor(0xFF, 0xC0, 0x80) << "Times New Roman" << 21 << true;
        QTest::newRow("Text6") << "Text6" << QColor(0xFF, 0xC0, 0x80) << "Times New Roman" << 19 << true;
        QTest::newRow("Text9") << "Text9" << QColor(0xFF, 0xC0, 0x80) << "Times New Roman" << 19 << true;
        QTest::newRow("Text4") << "Text4" << QColor(0xFF, 0, 0) << "MS Sans Serif" << 11 << false;
        QTest::newRow("Text2") << "Text2" << QColor(0, 0xC0, 0xC0) << "MS Sans Serif" << 11 << false;
        QTest::newRow("Text5") << "Text5" << QColor(0xFF, 0xFF, 0xFF) << "MS Sans Serif" << 11 << false;
    }
    void theLooksOfTheCardTexts()
    {
        QFETCH(QString, name);
        QFETCH(QColor, color);
        QFETCH(QString, family);
        QFETCH(int, pixelSize);
        QFETCH(bool, italic);
        // The search asks for a TextBox, so a control with the right name but another class is
        // reported as missing.
        auto *box = form().findChild<TextBox *>(name);
        QVERIFY(box);
        QCOMPARE(box->palette().color(QPalette::Text), color);
        QCOMPARE(box->palette().color(QPalette::Base), QColor(Qt::black));
        // A font reports the family it was asked for, not the one a substitution supplies, so this
        // holds on machines without the named font.
        QCOMPARE(box->font().family(), family);
        // Qt gives -1 here for a font sized in points, so the check also requires the size to be
        // set in pixels.
        QCOMPARE(box->font().pixelSize(), pixelSize);
        QVERIFY(box->font().bold());
        QCOMPARE(box->font().italic(), italic);
        QCOMPARE(box->frameStyle(), int(QFrame::NoFrame));
    }

    void everySpreadLaysItsButtonsInItsShape_data()
    {
        QTest::addColumn<int>("kind");
        for (const Spread &spread : spreadCatalogue())
            QTest::addRow("%s", spread.menuItem.data()) << spread.kind;
    }
    void everySpreadLaysItsButtonsInItsShape()
    {
        QFETCH(int, kind);
        // Lay the biggest spread first, so no button keeps an earlier place by chance.
        chooseSpread(6);
        click(shuffleButton(form()));
        click(endReadingButton(form()));
        chooseSpread(kind);
        const Spread &spread = *spreadByKind(kind);
        QCOMPARE(form().choices().spreadKind, kind);
        QCOMPARE(spreadNameLabel(form())->text(), toQString(spread.shortName));
        QCOMPARE(checkedSpreadItems(), QStringList{itemOfKind(kind)});
        // The hidden options stand in menu order, "Option3" to "Option13".
        static constexpr int optionOfKind[] = {0, 3, 4, 8, 6, 11, 13, 9, 5, 10, 7, 12};
        const auto *option = control<QRadioButton>(form(), QStringLiteral("Option%1").arg(optionOfKind[kind]));
        QVERIFY(option);
        QVERIFY(option->isChecked());
        click(shuffleButton(form()));
        verifyState(State::TableLaid);
        for (int p = 1; p <= spread.positions; ++p) {
            const QPoint place = spread.places[static_cast<std::size_t>(p - 1)];
            QCOMPARE(positionButton(form(), p)->pos(), QPoint(twips(place.x()), twips(place.y())));
            QCOMPARE(positionButton(form(), p)->size(), QSize(twips(615), twips(855)));
        }
    }

    void shufflingDrawsAWholeReadingAndDiscardsTheQuestion()
    {
        questionBox(form())->setText(QStringLiteral("Will it rain?"));
        click(shuffleButton(form()));
        const ReadingSession &s = form().session();
        // Slot 0 is skipped because cards are numbered by position from 1. A set drops duplicates,
        // so a size of 13 means that 13 different cards were drawn, whatever number the chosen
        // spread shows.
        std::set<int> cards(s.reading.cards.begin() + 1, s.reading.cards.end());
        QCOMPARE(cards.size(), std::size_t{13});
        // The set is sorted, so its first and last elements are the smallest and largest card;
        // testing those two bounds all of them to 1 to 26.
        QVERIFY(*cards.begin() >= 1 && *cards.rbegin() <= 26);
        // Only the range of each house is checked; repeated houses are accepted.
        for (int k = 1; k <= 12; ++k)
            QVERIFY(s.reading.randomHouses[static_cast<std::size_t>(k)] >= 1
                    && s.reading.randomHouses[static_cast<std::size_t>(k)] <= 12);
        for (int p = 1; p <= 13; ++p)
            QVERIFY(s.reading.orientations[static_cast<std::size_t>(p)] == 1
                    || s.reading.orientations[static_cast<std::size_t>(p)] == 2);
        // The question must be gone as soon as the table is laid, and ending the reading must not
        // bring it back.
        QVERIFY(questionBox(form())->text().isEmpty());
        click(endReadingButton(form()));
        QVERIFY(questionBox(form())->text().isEmpty());
    }

    void everyTransitionBetweenTheThreeStates()
    {
        verifyState(State::Preparing);
        click(shuffleButton(form()));
        verifyState(State::TableLaid);
        const QPoint firstPlace = positionButton(form(), 1)->pos();

        // Card open and back by each of the three ways.
        const auto ways = std::vector<std::function<void()>>{
            [this] { click(returnButton(form())); },
            [this] { click(cardTexts(form()).body); },
            [this] { click(cardTexts(form()).title); },
            [this] { QTest::mouseClick(readingPanel(form()), Qt::LeftButton, {}, QPoint(5, 5)); },
        };
        // Each pass opens the card at position 1 afresh, so every way back starts from the same
        // state and a failure in one does not come from the one before.
        for (const auto &back : ways) {
            click(positionButton(form(), 1));
            verifyState(State::CardOpen);
            // Opening the card may itself call the agent. Clearing the record afterwards leaves
            // only the calls made by going back, which must be a single Stop.
            m_agent->calls.clear();
            back();
            verifyState(State::TableLaid);
            QCOMPARE(m_agent->calls, QStringList{QStringLiteral("Stop")});
            // Laying the table again must put the button where the first shuffle put it, without
            // drifting from one round to the next.
            QCOMPARE(positionButton(form(), 1)->pos(), firstPlace);
        }

        click(endReadingButton(form()));
        verifyState(State::Preparing);
    }

    void aClickOnThePanelAfterTheReadingOnlyStopsAndRestoresThePicture()
    {
        click(shuffleButton(form()));
        click(positionButton(form(), 2));
        click(returnButton(form()));
        click(endReadingButton(form()));
        // Calls from the reading are dropped so that only the panel click is counted. With no
        // reading in progress the click must still send one Stop, but must not bring the table
        // back.
        m_agent->calls.clear();
        QTest::mouseClick(readingPanel(form()), Qt::LeftButton, {}, QPoint(5, 5));
        verifyState(State::Preparing);
        QCOMPARE(m_agent->calls, QStringList{QStringLiteral("Stop")});
    }

    void theSpreadMenuIsIgnoredWhileATableIsLaidOrACardIsOpen()
    {
        chooseSpread(4);
        click(shuffleButton(form()));
        chooseSpread(6);
        QCOMPARE(form().choices().spreadKind, 4);
        QCOMPARE(spreadNameLabel(form())->text(), QStringLiteral("Daily"));
        // A checkable action can change its own tick when triggered, so the ignored click is
        // tested on the menu marks as well as on the stored choice.
        QCOMPARE(checkedSpreadItems(), QStringList{QStringLiteral("Daily_Horoscope")});
        click(positionButton(form(), 1));
        chooseSpread(1);
        QCOMPARE(form().choices().spreadKind, 4);
        QCOMPARE(checkedSpreadItems(), QStringList{QStringLiteral("Daily_Horoscope")});
        verifyState(State::CardOpen);
    }

    void aScreenReaderHearsWhichSpreadIsChosen()
    {
        const auto said = [this] {
            // The label shows only the short name, while its accessible name adds "Spread: ". If
            // there is no accessible interface the lambda returns an empty string, so the
            // comparison fails and nothing is dereferenced.
            QAccessibleInterface *label = QAccessible::queryAccessibleInterface(spreadNameLabel(form()));
            return label ? label->text(QAccessible::Name) : QString();
        };
        QCOMPARE(said(), QStringLiteral("Spread: Celtic Cross"));
        chooseSpread(4);
        QCOMPARE(said(), QStringLiteral("Spread: Daily"));
    }

    // Three timers are there for their names alone: a whole reading, with
    // music switched on and off, starts none of them.
    void theNamedTimersExistAndStayIdle()
    {
        // This pass proves that each timer exists, which lets the last loop dereference the
        // lookups without checking them again.
        for (const char *name : names::IdleTimers) {
            const auto *timer = control<QTimer>(form(), QString::fromLatin1(name));
            QVERIFY2(timer, name);
        }
        QVERIFY(clickMenuItem(form(), {QStringLiteral("Audio_Control"), QStringLiteral("Music_ON")}));
        click(shuffleButton(form()));
        click(positionButton(form(), 1));
        click(returnButton(form()));
        QVERIFY(clickMenuItem(form(), {QStringLiteral("Audio_Control"), QStringLiteral("Music_OFF")}));
        click(endReadingButton(form()));
        for (const char *name : names::IdleTimers)
            QVERIFY2(!control<QTimer>(form(), QString::fromLatin1(name))->isActive(), name);
    }

    void endReadingKeepsTheSpreadForTheNextShuffle()
    {
        chooseSpread(8);
        click(shuffleButton(form()));
        click(endReadingButton(form()));
        // Checked before the second shuffle, so the name must survive the return to preparing and
        // not merely reappear once the table is laid.
        QCOMPARE(spreadNameLabel(form())->text(), QStringLiteral("French Cross"));
        click(shuffleButton(form()));
        verifyState(State::TableLaid);
        QCOMPARE(form().choices().spreadKind, 8);
    }

    void choosingTheSelectedSpreadAgainChangesNothing()
    {
        // Kind 2 is already selected at the start. A second click on a ticked item could untick
        // it, so the tick is checked along with the choice.
        chooseSpread(2);
        QCOMPARE(form().choices().spreadKind, 2);
        QCOMPARE(checkedSpreadItems(), QStringList{QStringLiteral("Celtic_Cross")});
        click(shuffleButton(form()));
        verifyState(State::TableLaid);
        QVERIFY(positionButton(form(), 10)->isVisible());
    }

    void everyControlCanBeNamedAndReached()
    {
        // A screen reader has a name or a caption for every control.
        for (QWidget *widget : form().findChildren<QWidget *>()) {
            // Skips what was hidden explicitly, what has no name, and Qt's own helper widgets,
            // whose names begin with "qt_".
            if (widget->isHidden() || widget->objectName().isEmpty() || widget->objectName().startsWith("qt_"))
                continue;
            QString said = widget->accessibleName();
            if (auto *button = qobject_cast<QAbstractButton *>(widget))
                said += button->text();
            if (auto *label = qobject_cast<QLabel *>(widget))
                said += label->text();
            // QLabel derives from QFrame, so labels, panels and buttons all fall under this rule.
            // Form1Client alone may stay nameless.
            if (qobject_cast<QFrame *>(widget) || qobject_cast<QAbstractButton *>(widget))
                QVERIFY2(!said.trimmed().isEmpty() || widget->objectName() == "Form1Client",
                         qPrintable(widget->objectName()));
        }
        // Tab reaches every button that shows.
        click(shuffleButton(form()));
        QSet<QWidget *> reached;
        QWidget *start = positionButton(form(), 1);
        start->setFocus();
        QWidget *current = start;
        // The focus chain is a ring over the window's widgets, including those that Tab passes by.
        // Going round more than once does no harm, since the set ignores repeats, but a window
        // with over 200 widgets would need a higher limit.
        for (int i = 0; i < 200; ++i) {
            reached.insert(current);
            current = current->nextInFocusChain();
        }
        for (QPushButton *button : form().findChildren<QPushButton *>()) {
            // Being in the ring is not enough, because widgets that refuse Tab are in it too; the
            // focus policy has to be tested as well.
            if (button->isVisibleTo(&form()))
                QVERIFY2(reached.contains(button) && (button->focusPolicy() & Qt::TabFocus),
                         qPrintable(button->objectName()));
        }
    }

    void theTablePictureIsShownUnlessItIsMissing()
    {
        // The program runs in its data folder; a folder without the table
        // picture leaves the card box black and says nothing.
        QTemporaryDir empty;
        // The current folder belongs to the whole process, so it is put back right after the
        // window is built. No check stands in between that could return early and leave later
        // tests in the empty folder.
        const QString previous = QDir::currentPath();
        QDir::setCurrent(empty.path());
        // These are declared before the window so that they are destroyed after it.
        MixingRandomSource random(1);
        FixedClock clock;
        RecordingAgentCharacter agent;
        MainWindow bare({random, clock, agent});
        QDir::setCurrent(previous);
        const QImage shown = cardPicture(bare)->shownImage();
        QCOMPARE(shown.size(), cardPicture(bare)->size());
        // Looks at every seventh pixel in both directions, about one in 49, which is enough to
        // notice a picture and much quicker than comparing them all.
        for (int y = 0; y < shown.height(); y += 7) {
            for (int x = 0; x < shown.width(); x += 7)
                QCOMPARE(QColor(shown.pixel(x, y)), QColor(Qt::black));
        }
    }
};

// Supplies main with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
