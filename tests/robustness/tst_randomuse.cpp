// SPDX-License-Identifier: GPL-3.0-or-later
// Random use of the whole program: clicks on any point of its windows, on
// every control, every menu item, keys and typing, the splash, her figure,
// with the window held against its state table after every step. A run
// prints its seed; SOTHMIRA_RANDOM_SEED replays it, SOTHMIRA_RANDOM_STEPS
// sets its length.
#include "cardtextboxes.h"
#include "mainwindownames.h"
#include "menuclick.h"
#include "program.h"
#include "windowstate.h"

#include "core/deck.h"
#include "core/spreads.h"
#include "testmain.h"
#include "ui/characterwindow.h"
#include "ui/controls.h"
#include "ui/mainwindow.h"
#include "ui/mythwindow.h"
#include "ui/splashscreen.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <deque>
#include <random>

using namespace sothmira;
using namespace sothmira::testing;
using namespace sothmira::robustness;

namespace {

// Drives whole programs by random steps until the step count is used up, and holds their windows
// against a model of what they must show. RandomUse takes one Program: drive() makes a step on the
// splash or the main window, then check() compares; watch() joins the two once the main window is
// there, following its signals to keep the expected card picture. The first fault ends the drive.
// One random generator serves the programs in turn, so the order and number of draws are part of
// what a seed replays.
const QString MusicAlias = QStringLiteral("Movie0");

// The menu bar's items that act, each as its path of names.
QList<QStringList> leafItems(const QList<QAction *> &actions, const QStringList &above = {})
{
    QList<QStringList> leaves;
    for (const QAction *action : actions) {
        if (action->isSeparator())
            continue;
        const QStringList path = above + QStringList{action->objectName()};
        // A submenu adds its name to the path and is no leaf itself: Credits under File gives
        // {File, Credits}, Quit in the bar gives {Quit}.
        if (action->menu())
            leaves += leafItems(action->menu()->actions(), path);
        else
            leaves.append(path);
    }
    return leaves;
}

// Odd things a person may type, with the marks speech and markup use.
const QStringList &typings()
{
    static const QStringList list{
        QStringLiteral("Will it rain?"),
        QStringLiteral("\\Chr=\"Whisper\"\\ hello \\emp\\"),
        QStringLiteral("<speak>&amp; </voice> \"quoted\" 'single'"),
        QStringLiteral("\\\\\\ \\Map=\"a\"=\"b\"\\ \\Pau=99999999\\"),
        QStringLiteral("Ωμέγα 漢字 ✨ \u202e reversed"),
        QStringLiteral("a\tb  c ... !!! ???"),
        QString(300, u'x'),
        QStringLiteral("1234567890 -1 0x7fffffff"),
    };
    return list;
}

// Types as a keyboard does, also what a plain key cannot give.
void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        // This keyClick() takes a plain char, so other characters go as an unknown key that
        // carries the text. The loop goes by UTF-16 units, which are whole characters in the texts
        // above; one beyond U+FFFF would arrive as two halves.
        if (c.unicode() < 128)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// A right click as a mouse makes it, with the context menu request that the
// window system adds. A menu that opens is answered at once, as a person
// would: `choice` (0..1) picks one of its enabled items, or dismisses it
// when it is above 0.7.
void rightClickAt(QWidget *window, QPoint point, double choice)
{
    // Null where no child lies under the point; the window then gets the events itself.
    QWidget *target = window->childAt(point);
    if (!target)
        target = window;
    const QPoint at = target->mapFrom(window, point);
    QTest::mousePress(target, Qt::RightButton, {}, at);
    QTest::mouseRelease(target, Qt::RightButton, {}, at);
    // Called both by the timer and at the end of this function; the call that finds no menu open
    // does nothing.
    const auto answer = [choice] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QList<QAction *> items;
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator() && action->isEnabled() && !action->menu())
                items.append(action);
        }
        if (items.isEmpty() || choice > 0.7) {
            menu->close();
            return;
        }
        // Spreads 0 to 0.7 over the items: with four of them, 0.35 gives 0.35 / 0.7 * 4 = 2, the
        // third item. Exactly 0.7 would give 4, one past the end, and the remainder brings it back
        // to 0.
        QAction *item = items[static_cast<qsizetype>(choice / 0.7 * double(items.size())) % items.size()];
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    };
    // A menu may run its own event loop until it is answered, or just open.
    QObject context;
    // Fires inside the menu's own event loop if it runs one, as sendEvent() then returns only
    // after the answer. If the menu merely opens, the direct call below answers it, and context,
    // destroyed on return, cancels a timer still waiting, so that it cannot answer some later
    // menu.
    QTimer::singleShot(0, &context, answer);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    // Marks the request as coming from the window system, which a widget can tell from an event
    // the program sends itself.
    QSpontaneKeyEvent::setSpontaneous(&request);
    QApplication::sendEvent(target, &request);
    answer();
}

// One program from the splash to its end, or to the end of the steps.
class RandomUse {
public:
    // The generator and the themes are held by reference and serve the next program too, so they
    // must outlive this object; steps is the most it may take.
    RandomUse(Program &program, std::mt19937_64 &random, int steps, ShownPointerTheme &themes)
        : m_program(program), m_random(random), m_budget(steps), m_themes(themes)
    {
    }

    void drive();

    [[nodiscard]] int steps() const { return m_steps; }
    [[nodiscard]] bool quit() const { return m_quit; }
    [[nodiscard]] const QStringList &faults() const { return m_faults; }
    [[nodiscard]] QStringList lastSteps() const { return {m_log.begin(), m_log.end()}; }

private:
    // Gives 0 to n - 1; n must be above 0, as it is the divisor. A call uses up one draw, so
    // adding or dropping one changes everything that follows for a given seed.
    int pick(int n) { return static_cast<int>(m_random() % static_cast<std::uint64_t>(n)); }
    bool chance(int percent) { return pick(100) < percent; }
    void log(const QString &what);
    void fault(const QString &what)
    {
        // Both texts go into one arg() call, so a percent sign with a digit in the logged step is
        // not taken for a place to fill.
        m_faults << QStringLiteral("step %1 (%2): %3").arg(m_steps).arg(m_log.empty() ? QString() : m_log.back(), what);
    }

    void splashStep();
    void formStep();
    void watch(MainWindow *form);
    void check();
    QPoint pointIn(const QWidget *widget)
    {
        // A widget without size gives 0 instead of a division by zero. The braces fix the order of
        // the draws, x before y, which the arguments of a function call would not, so a seed keeps
        // giving the same point.
        return {pick(std::max(1, widget->width())), pick(std::max(1, widget->height()))};
    }

    Program &m_program;
    std::mt19937_64 &m_random;
    int m_budget;
    ShownPointerTheme &m_themes;
    int m_steps = 0;
    bool m_quit = false;
    QStringList m_faults;
    std::deque<QString> m_log;

    QPointer<MainWindow> m_form;
    QList<QStringList> m_items;
    std::unique_ptr<PictureReference> m_reference;
    // The model of the card picture: changed by the handlers that watch() connects, compared with
    // the real one in check().
    QImage m_picture5;
    // The state found by the last check, for comparison with the next one; while it is empty, that
    // comparison is left out.
    std::optional<TableState> m_state;
    int m_spreadKind = 0;
};

void RandomUse::log(const QString &what)
{
    m_log.push_back(QStringLiteral("%1 %2").arg(m_steps).arg(what));
    if (m_log.size() > 25)
        m_log.pop_front();
}

void RandomUse::drive()
{
    while (m_steps < m_budget && !m_quit && m_faults.isEmpty()) {
        ++m_steps;
        if (m_program.application.splash() && !m_form)
            splashStep();
        else
            formStep();
        // A menu left open by a stray click goes, as it does when a person
        // clicks elsewhere.
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        if (!m_quit)
            check();
    }
    if (!m_quit) {
        // The steps are used up: end the program as a person does, from the
        // main window; steps that never left the splash leave it first.
        if (SplashScreen *splash = m_program.application.splash(); splash && !m_form) {
            m_log.push_back(QStringLiteral("end: a click on the splash"));
            clickAt(splash, splash->rect().center());
            if (MainWindow *form = m_program.application.mainWindow())
                watch(form);
        }
        m_log.push_back(QStringLiteral("end: Quit"));
        if (!m_form || !clickMenuItem(*m_form, {QStringLiteral("Quit")})) {
            fault(QStringLiteral("Quit cannot be chosen"));
            m_program.application.quit();
        }
    }
}

// In 100 steps about 8 ask a window to close, 20 percent of the other 92, about 18, press a key,
// and the remaining 74 or so click. The first two must leave the splash as it is; a click must
// open the main window wherever it lands, and from then on drive() calls formStep().
void RandomUse::splashStep()
{
    SplashScreen *splash = m_program.application.splash();
    if (!QTest::qWaitForWindowExposed(splash))
        fault(QStringLiteral("the splash is never shown"));
    if (chance(8)) {
        QWidget *window = chance(50) ? static_cast<QWidget *>(splash) : m_program.application.backdrop();
        log(QStringLiteral("the desktop asks %1 to close").arg(window->objectName()));
        askToClose(window);
        return;
    }
    if (chance(20)) {
        const Qt::Key keys[] = {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Space, Qt::Key_A, Qt::Key_F4};
        const Qt::Key key = keys[pick(5)];
        log(QStringLiteral("key %1 on the splash").arg(key));
        QTest::keyClick(splash, key);
        if (m_program.application.mainWindow())
            fault(QStringLiteral("a key opened the main window"));
        return;
    }
    const QPoint point = pointIn(splash);
    log(QStringLiteral("splash click at %1,%2").arg(point.x()).arg(point.y()));
    clickAt(splash, point);
    MainWindow *form = m_program.application.mainWindow();
    if (!form) {
        fault(QStringLiteral("a click on the splash opened nothing"));
        return;
    }
    watch(form);
}

// Follows what the card picture must show, signal by signal: a position
// shows its card, turned as it lies; closing the card or the reading puts
// the table back; a click on the picture turns it.
void RandomUse::watch(MainWindow *form)
{
    m_form = form;
    if (!QTest::qWaitForWindowExposed(form))
        fault(QStringLiteral("the main window is never shown"));
    m_items = leafItems(form->menuBar()->actions());
    m_reference = std::make_unique<PictureReference>(cardPicture(*form)->size());
    m_picture5 = m_reference->render(QStringLiteral("Kemvar.gif"));
    m_state = TableState::Preparing;
    m_spreadKind = form->choices().spreadKind;
    const auto table = [this] { m_picture5 = m_reference->render(QStringLiteral("Kemvar.gif")); };
    QObject::connect(cardPicture(*form), &PictureBox::clicked, form, [this] { m_picture5 = flipped(m_picture5); });
    for (int p = 1; p <= PositionCount; ++p) {
        QObject::connect(positionButton(*form, p), &QPushButton::clicked, form, [this, p] {
            const ReadingSession &session = m_form->session();
            const DeckCard *card = deckCard(session.reading.cards[static_cast<std::size_t>(p)]);
            m_picture5 = card ? m_reference->render(card->pictureFile) : QImage();
            if (session.reading.orientations[static_cast<std::size_t>(p)] == Reversed)
                m_picture5 = flipped(m_picture5);
        });
    }
    QObject::connect(endReadingButton(*form), &QPushButton::clicked, form, table);
    QObject::connect(returnButton(*form), &QPushButton::clicked, form, table);
    QObject::connect(readingPanel(*form), &PictureBox::clicked, form, table);
    for (TextBox *text : testing::openCardTextBoxes(*form))
        QObject::connect(text, &TextBox::clicked, form, table);
    for (TextBox *text : {wholeReadingHeading(*form), wholeReadingText(*form)})
        QObject::connect(text, &TextBox::clicked, form, table);
}

// One roll from 0 to 99 chooses the kind of step, and the limits add up: 26 in 100 are menu items,
// 24 clicks on a point, 26 controls, 6 keys, 5 the other windows, 4 her figure, 3 right clicks, 1
// each the backdrop, a close request and a double click, and 3 waits. A new kind has to take its
// share from a neighbour by moving a limit.
void RandomUse::formStep()
{
    MainWindow *form = m_form;
    if (!form) {
        fault(QStringLiteral("the main window is gone"));
        // The fault alone would end the loop; m_quit also keeps drive() from check() and from
        // looking for Quit in a menu that is gone.
        m_quit = true;
        return;
    }
    // A dialog the Journal menu opened (a reading to enter, notes) is
    // closed before anything else, as a person would.
    for (QDialog *dialog : form->findChildren<QDialog *>()) {
        if (dialog->isVisible()) {
            log(QStringLiteral("close the dialog ") + dialog->objectName());
            dialog->reject();
        }
    }
    const int roll = pick(100);
    if (roll < 26) {
        // A menu item; the two that end the program more rarely.
        QStringList path = m_items[pick(static_cast<int>(m_items.size()))];
        const bool ends = path.last() == QStringLiteral("Quit") || path.last() == QStringLiteral("Exit");
        // An ending item stands in 15 of 100 cases, otherwise the draw is repeated once, and the
        // second result counts even if it ends the program. With 40 items, two of them ending,
        // that is 0.05 * (0.15 + 0.85 * 0.05), about one menu step in 104. As path may have
        // changed, the test further down looks at it again instead of using ends.
        if (ends && !chance(15))
            path = m_items[pick(static_cast<int>(m_items.size()))];
        log(QStringLiteral("menu ") + path.join(u'>'));
        if (!clickMenuItem(*form, path))
            fault(QStringLiteral("the item cannot be chosen"));
        if (path.last() == QStringLiteral("Quit") || path.last() == QStringLiteral("Exit"))
            m_quit = true;
    } else if (roll < 50) {
        // A click on whatever lies under a point of the window.
        QWidget *client = form->centralWidget();
        // Drawn inside the central widget, which leaves the menu bar to the branch above, then
        // moved into the window's coordinates for clickAt().
        const QPoint point = client->mapTo(form, pointIn(client));
        QWidget *under = form->childAt(point);
        log(QStringLiteral("click at %1,%2 on %3")
                .arg(point.x())
                .arg(point.y())
                .arg(under ? under->objectName() + u' ' + QString::fromLatin1(under->metaObject()->className())
                           : QStringLiteral("the window")));
        clickAt(form, point);
    } else if (roll < 76) {
        // A control a person can see and reach.
        QList<QWidget *> controls{readQuestionButton(*form), readCardButton(*form), quietButton(*form),
                                  yesNoButton(*form),        shuffleButton(*form),  endReadingButton(*form),
                                  returnButton(*form),       isisOnOption(*form),   isisOffOption(*form),
                                  questionBox(*form)};
        for (TextBox *text : testing::openCardTextBoxes(*form))
            controls.append(text);
        controls.append({leftFalcon(*form), spreadChoice(*form), musicSwitch(*form), rightFalcon(*form),
                         cardPicture(*form), readingPanel(*form), speechPanel(*form), speechControlLabel(*form),
                         spreadNameLabel(*form), questionSteps(*form), shuffleStep(*form)});
        for (int p = 1; p <= PositionCount; ++p)
            controls.append(positionButton(*form, p));
        // The position buttons count for more while they are there.
        for (int p = 1; p <= PositionCount; ++p)
            controls.append(positionButton(*form, p));
        QList<QWidget *> reachable;
        for (QWidget *control : controls) {
            // What can be pressed depends on the state of the table, so the list is sifted anew at
            // each step. At least one control has to remain, as pick(0) would divide by zero.
            if (isShown(control) && control->isEnabled())
                reachable.append(control);
        }
        QWidget *control = reachable[pick(static_cast<int>(reachable.size()))];
        log(QStringLiteral("press ") + control->objectName());
        // One control may lie under another, so a click that cannot land is logged but is no
        // fault.
        if (!clickControl(control))
            log(QStringLiteral("(covered) ") + control->objectName());
    } else if (roll < 82) {
        if (isShown(questionBox(*form)) && chance(25)) {
            const Qt::Key keys[] = {Qt::Key_A, Qt::Key_C, Qt::Key_V, Qt::Key_X, Qt::Key_Z, Qt::Key_Y};
            const Qt::Key key = keys[pick(6)];
            log(QStringLiteral("Ctrl+%1 in the question box").arg(QChar(key)));
            QTest::keyClick(questionBox(*form), key, Qt::ControlModifier);
        } else if (isShown(questionBox(*form))) {
            const QString text = typings()[pick(static_cast<int>(typings().size()))];
            log(QStringLiteral("type into the question box"));
            // Otherwise the text joins what is already there, so the question can grow long over
            // many steps.
            if (chance(30))
                questionBox(*form)->clear();
            typeText(questionBox(*form), text);
        } else {
            const Qt::Key keys[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Tab,     Qt::Key_Escape,
                                    Qt::Key_Up,    Qt::Key_Down,   Qt::Key_Backtab, Qt::Key_F10};
            const Qt::Key key = keys[pick(8)];
            QWidget *focus = QApplication::focusWidget();
            // The focus may be nowhere or in another window; the key then goes to the main window
            // itself.
            if (!focus || focus->window() != form)
                focus = form;
            log(QStringLiteral("key %1 on %2").arg(key).arg(focus->objectName()));
            QTest::keyClick(focus, key);
        }
    } else if (roll < 87) {
        // The other windows: the myth window, the information windows.
        QList<QWidget *> others;
        if (MythWindow *myth = form->mythWindow(); myth && myth->isVisible())
            others.append(myth);
        for (InfoWindowId id : AllInfoWindows) {
            if (InfoWindow *window = m_program.infoWindows.window(id); window && window->isVisible())
                others.append(window);
        }
        // pick() needs something to choose from, so with no other window open the step becomes a
        // short wait.
        if (others.isEmpty()) {
            log(QStringLiteral("wait"));
            QTest::qWait(20);
            return;
        }
        QWidget *window = others[pick(static_cast<int>(others.size()))];
        const QPoint point = pointIn(window);
        log(QStringLiteral("click %1 at %2,%3").arg(window->objectName()).arg(point.x()).arg(point.y()));
        clickAt(window, point);
    } else if (roll < 91) {
        CharacterWindow *figure = m_program.agent.figure();
        if (!figure || !figure->isVisible()) {
            log(QStringLiteral("wait"));
            QTest::qWait(20);
            return;
        }
        if (chance(60)) {
            log(QStringLiteral("click her"));
            QTest::mouseClick(figure, Qt::LeftButton, {}, figure->rect().center());
        } else {
            log(QStringLiteral("drag her"));
            const QPoint from = figure->rect().center();
            QTest::mousePress(figure, Qt::LeftButton, {}, from);
            QTest::mouseMove(figure, from + QPoint(40, 25));
            QTest::mouseRelease(figure, Qt::LeftButton, {}, from + QPoint(40, 25));
        }
    } else if (roll < 94) {
        QWidget *client = form->centralWidget();
        const QPoint point = client->mapTo(form, pointIn(client));
        // Thousandths from 0 to 0.999, of which the 299 above 0.7 dismiss the menu. Drawn whether
        // or not a menu opens, so the later draws do not hang on that.
        const double choice = double(pick(1000)) / 1000.0;
        QWidget *under = form->childAt(point);
        log(QStringLiteral("right click at %1,%2 on %3, choice %4")
                .arg(point.x())
                .arg(point.y())
                .arg(under ? under->objectName() : QStringLiteral("the window"))
                .arg(choice));
        rightClickAt(form, point, choice);
    } else if (roll < 95) {
        Backdrop *backdrop = m_program.application.backdrop();
        const QPoint point = pointIn(backdrop);
        log(QStringLiteral("click the backdrop at %1,%2").arg(point.x()).arg(point.y()));
        clickAt(backdrop, point);
    } else if (roll < 96) {
        // Alt+F4 or a taskbar's "Close" on any of the program's windows.
        QList<QWidget *> windows{form, m_program.application.backdrop()};
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && !windows.contains(window) && !qobject_cast<QMenu *>(window))
                windows.append(window);
        }
        QWidget *window = windows[pick(static_cast<int>(windows.size()))];
        log(QStringLiteral("the desktop asks %1 to close").arg(window->objectName()));
        askToClose(window);
    } else if (roll < 97) {
        QWidget *client = form->centralWidget();
        const QPoint point = client->mapTo(form, pointIn(client));
        QWidget *under = form->childAt(point);
        if (!under)
            under = form;
        log(QStringLiteral("double click on %1").arg(under->objectName()));
        // What a mouse sends: QTest's double click alone leaves the button
        // down.
        const QPoint at = under->mapFrom(form, point);
        QTest::mousePress(under, Qt::LeftButton, {}, at);
        QTest::mouseRelease(under, Qt::LeftButton, {}, at);
        QTest::mouseDClick(under, Qt::LeftButton, {}, at);
        QTest::mouseRelease(under, Qt::LeftButton, {}, at);
    } else {
        const int ms = 10 + pick(120);
        log(QStringLiteral("wait %1 ms").arg(ms));
        QTest::qWait(ms);
    }
}

// Goes by what is visible after the step, not by what the step was, so a new kind of step needs no
// check of its own. Faults add up within one call, and several may have the same cause.
void RandomUse::check()
{
    const QStringList strange = strangeWindows();
    if (!strange.isEmpty())
        fault(QStringLiteral("a window the program never opens: ") + strange.join(u", "));
    // There is always a window to go on from, in front of the backdrop.
    Backdrop *backdrop = m_program.application.backdrop();
    if (!backdrop || !backdrop->isVisible())
        fault(QStringLiteral("the backdrop is gone"));
    if (!m_form) {
        SplashScreen *splash = m_program.application.splash();
        if (!splash || !splash->isVisible())
            fault(QStringLiteral("the splash is gone, and no main window"));
        return;
    }
    if (!m_form->isVisible())
        fault(QStringLiteral("the main window is gone"));
    const StateCheck state = checkWindowState(*m_form);
    for (const QString &what : state.faults)
        fault(what);
    // Judges the change between two steps: if both lie outside Preparing, a reading was under way
    // and the spread had to stay. If either is Preparing, a new spread is allowed, as when the
    // reader chooses one before shuffling.
    if (m_state && state.state && *m_state != TableState::Preparing && *state.state != TableState::Preparing
        && m_form->choices().spreadKind != m_spreadKind)
        fault(QStringLiteral("the spread changed during a reading"));
    // Stored after the comparison, which needs the values from the step before.
    m_state = state.state;
    m_spreadKind = m_form->choices().spreadKind;
    if (!sameImage(cardPicture(*m_form)->shownImage(), m_picture5))
        fault(QStringLiteral("Picture5 does not show what it should"));
    const bool musicOn = menuItem(*m_form, QStringLiteral("Music_ON"))->isChecked();
    // The tick and the open device must agree both ways: Music_ON ticked needs a device under
    // MusicAlias, unticked needs none.
    if (musicOn != (m_program.mci.device(MusicAlias) != nullptr))
        fault(musicOn ? QStringLiteral("Music ON, and silence") : QStringLiteral("Music OFF, and music"));
    const QString pointer = m_themes.shown();
    if (pointer == QStringLiteral("none") || pointer == QStringLiteral("unknown"))
        fault(QStringLiteral("the pointer is ") + pointer);
}

} // namespace

class RandomUseTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void randomUseKeepsEveryWindowWhole();
};

void RandomUseTest::randomUseKeepsEveryWindowWhole()
{
    const quint64 seed = seedFromEnvironment("SOTHMIRA_RANDOM_SEED");
    // The total for all programs together, not for each one.
    const int steps = qEnvironmentVariableIsSet("SOTHMIRA_RANDOM_STEPS")
                          ? qEnvironmentVariableIntValue("SOTHMIRA_RANDOM_STEPS")
                          : 10000;
    qInfo("seed 0x%llx: replay with SOTHMIRA_RANDOM_SEED=0x%llx", static_cast<unsigned long long>(seed),
          static_cast<unsigned long long>(seed));

    dropRoutineNotes();
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString source = qEnvironmentVariable("SOTHMIRA_DATA_DIR");
    QVERIFY2(!source.isEmpty(), "SOTHMIRA_DATA_DIR names no data folder");
    DataFolder folder(source);
    QVERIFY(folder.isValid());
    qputenv("SOTHMIRA_DATA_DIR", QFile::encodeName(folder.path()));
    QVERIFY(QDir(scratch.path()).mkpath(QStringLiteral("data")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(scratch.filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch.filePath(QStringLiteral("config"))));
    // Takes the folder that the variable named at the start; by now SOTHMIRA_DATA_DIR points to
    // folder.path().
    ShownPointerTheme themes(source);
    EspeakSynthesizer voice(qEnvironmentVariable("SOTHMIRA_ESPEAK_DATA"));

    // Made once, outside the loop, and not seeded again: to replay what happened in program 3,
    // programs 1 and 2 have to run first.
    std::mt19937_64 random(seed);
    int done = 0;
    int runs = 0;
    while (done < steps) {
        ProgramOptions options;
        // A seed of its own for the program's chance, apart from the generator of the steps: the
        // third program gets seed + 2, as runs is still 2 here, and is reported as program 3 after
        // the increment.
        options.seed = seed + static_cast<quint64>(runs);
        options.systemClock = false;
        options.pdfFile = scratch.filePath(QStringLiteral("printout.pdf"));
        std::optional<int> code;
        QStringList faults;
        QStringList last;
        {
            // Program and RandomUse end with this scope, so the results are copied out first, and
            // the search for visible windows below sees what is left after both.
            Program program(voice, scratch.filePath(QStringLiteral("config")), options);
            // Gets what is left of the total: 6800 after 3200 of 10000 steps. That is above 0
            // inside this loop, so drive() takes at least one step and done grows with each
            // program.
            RandomUse use(program, random, steps - done, themes);
            code = program.run([&use] { use.drive(); }, 10000);
            done += use.steps();
            faults = use.faults();
            last = use.lastSteps();
        }
        ++runs;
        const QString replay = QStringLiteral("seed 0x%1, program %2: ").arg(seed, 0, 16).arg(runs);
        if (!faults.isEmpty() || !code) {
            qInfo("the last steps of program %d:", runs);
            for (const QString &line : last)
                qInfo("  %s", qPrintable(line));
        }
        // The replay text comes first and four faults at most follow, as one broken state can
        // bring many in a single step.
        QVERIFY2(faults.isEmpty(), qPrintable(replay + faults.mid(0, 4).join(u'\n')));
        QVERIFY2(code.has_value(), qPrintable(replay + QStringLiteral("the program did not end")));
        QCOMPARE(*code, 0);
        for (QWidget *window : QApplication::topLevelWidgets())
            QVERIFY2(!window->isVisible(), qPrintable(replay + QString::fromLatin1(window->metaObject()->className())));
    }
    qInfo("%d random steps over %d runs of the program", done, runs);
}

SOTHMIRA_TEST_MAIN(RandomUseTest)
#include "tst_randomuse.moc"
