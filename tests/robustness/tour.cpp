// SPDX-License-Identifier: GPL-3.0-or-later
#include "tour.h"
#include "mainwindownames.h"

#include "cardtextboxes.h"
#include "core/deck.h"
#include "core/fixedtext.h"
#include "core/speechplayer.h"
#include "core/spreads.h"
#include "menuclick.h"
#include "ui/characterwindow.h"
#include "ui/controls.h"
#include "ui/mainwindow.h"
#include "ui/mythwindow.h"
#include "ui/splashscreen.h"
#include "ui/wordballoon.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace sothmira::robustness {

using namespace sothmira::testing;
namespace {

// The MCI device name that the tour looks up; musicOpen() takes a device under this name as a sign
// of open music, whichever track it holds.
const QString MusicAlias = QStringLiteral("Movie0");

// Pairs the object name of a music menu item with the data file that the item should open.
struct Track {
    const char *item;
    const char *file;
};
// The order matters to music(): it chooses these from top to bottom and then, with the music off,
// expects the mark to be still on the last one, ShootingStar. A track added at the end would have
// to replace that name in the later checks.
constexpr Track Tracks[] = {
    {"Oasis", "Oasis.mp3"},
    {"Rameses", "Rameses.mp3"},
    {"Sands_of_Time", "Sands_of_Time.mp3"},
    {"ShootingStar", "ShootingStar.mp3"},
};

// A point of `box` where a click reaches the box itself and nothing laid
// over it, in the coordinates of its window.
std::optional<QPoint> uncoveredPoint(QWidget *box)
{
    QWidget *window = box->window();
    // Tries points on a grid 16 pixels apart, starting 4 pixels in; a box 40 pixels high is tried
    // at y = 4, 20 and 36. childAt() gives the innermost visible child, so a point under a label
    // or text box laid on the panel yields that child and is passed over. A box of 4 pixels or
    // less in either direction has no point to try and gives nothing.
    for (int y = 4; y < box->height(); y += 16) {
        for (int x = 4; x < box->width(); x += 16) {
            const QPoint point = box->mapTo(window, QPoint(x, y));
            if (window->childAt(point) == box)
                return point;
        }
    }
    return std::nullopt;
}

} // namespace

// Reads the name of the damaged file here, so the damage has to be done before the tour is made.
// The pointer themes to compare with come from the source folder, not the scratch copy, and so
// stay whole when a pointer file of the copy is damaged.
Tour::Tour(Program &program, const DataFolder &folder, Surroundings surroundings, bool quitThroughExit)
    : m_program(program), m_folder(folder), m_surroundings(surroundings), m_quitThroughExit(quitThroughExit),
      m_damagedFile(folder.damagedFile()), m_themes(folder.source())
{
}

Tour::~Tour() = default;

// Notes a fault under the name of the current step and hands the condition back. Callers that
// ignore the result carry on and may collect more faults; callers that return on false do so
// because what follows needs the condition to hold.
bool Tour::expect(bool condition, const QString &what)
{
    if (!condition)
        m_faults << m_where + QStringLiteral(": ") + what;
    return condition;
}

// Called after an action of the tour, to name it and check what must hold whatever was done. False
// means that the tour should stop, which the parts pass up to drive().
bool Tour::step(const QString &name)
{
    ++m_steps;
    // Set before the checks, so that a fault they find is put down to the action just done and not
    // to the one before.
    m_where = name;
    const QStringList strange = strangeWindows();
    expect(strange.isEmpty(), QStringLiteral("a window the program never opens: ") + strange.join(u", "));
    // There is no main window until the splash has been clicked, so the first step goes without
    // this check.
    if (m_form) {
        for (const QString &fault : checkWindowState(*m_form).faults)
            expect(false, fault);
    }
    if (!expect(m_clock.elapsed() < MaxTourMs, QStringLiteral("the tour takes too long")))
        return false;
    // Past this many, what follows only repeats the first fault.
    return m_faults.size() < 30;
}

// Chooses a menu item by the object names along its path. Without a main window the test stops
// before the click and notes a fault, so this may be called at any time.
bool Tour::menu(const QStringList &path)
{
    return expect(m_form && clickMenuItem(*m_form, path),
                  QStringLiteral("the menu item %1 cannot be chosen").arg(path.join(u'>')));
}

bool Tour::press(QWidget *control, const QString &name)
{
    return expect(clickControl(control), name + QStringLiteral(" cannot be pressed"));
}

// Tells whether a file of the scratch folder can be decoded, by decoding it. What counts is the
// outcome and not the fault applied: a truncated picture that still loads is readable, and the
// program is then expected to show it. Meant for pictures and pointers only; for tracks and the
// character the checks go by damaged() instead.
bool Tour::readable(const QString &file) const
{
    const QString path = m_folder.filePath(file);
    if (file.endsWith(QStringLiteral(".ani")) || file.endsWith(QStringLiteral(".cur")))
        return loadCursorFile(path).has_value();
    return !QImage(path).isNull();
}

// Says that a track is open, not that it can be heard; music() asks the device about its sound
// output separately.
bool Tour::musicOpen() const
{
    return m_program.mci.device(MusicAlias) != nullptr;
}

// Runs the parts in an order they depend on. The splash part comes first because it sets the main
// window, the picture reference and the first known picture that the others use. Music comes
// before speech because it leaves a track chosen and the music on, which speech() then expects to
// be silenced.
void Tour::drive()
{
    m_clock.start();
    m_where = QStringLiteral("start");
    // A part that cannot go on ends the tour; the program is ended all the same.
    for (bool (Tour::*part)() : {&Tour::startOnTheSplash, &Tour::readingsInEverySpread, &Tour::myths, &Tour::print,
                                 &Tour::music, &Tour::speech, &Tour::pointers, &Tour::informationWindows}) {
        if (!(this->*part)())
            break;
    }
    // Reached after a broken-off tour too, since the event loop would otherwise run on until its
    // time limit.
    quit();
}

// Checks the splash, clicks through to the main window and compares the pictures, pointer and
// character there with what the data folder can give. It also fills the state that later parts
// build on: m_form, m_reference, m_picture5 and m_theme.
bool Tour::startOnTheSplash()
{
    m_where = QStringLiteral("start");
    // The override pointer belongs to the whole process, so one left by an earlier Program would
    // still be in force here.
    expect(QGuiApplication::overrideCursor() == nullptr, QStringLiteral("a pointer is left from the last run"));
    SplashScreen *splash = m_program.application.splash();
    if (!expect(splash && splash->isVisible(), QStringLiteral("no splash")))
        return false;
    expect(QTest::qWaitForWindowExposed(splash), QStringLiteral("the splash is never shown"));
    expect(m_program.application.backdrop() && m_program.application.backdrop()->isVisible(),
           QStringLiteral("no backdrop"));
    // Compared for equality, so it fails both when a good picture is not shown and when a picture
    // appears although its file cannot be read.
    expect(splash->banner->hasPicture() == readable(QStringLiteral("Banner.gif")), QStringLiteral("banner picture"));
    for (const PictureBox *goddess : {splash->leftGoddess, splash->rightGoddess})
        expect(goddess->hasPicture() == readable(QStringLiteral("Goddess.gif")), QStringLiteral("goddess picture"));
    // Three cases: a missing track must not be open and an undamaged one must be. For a file that
    // is there but damaged either outcome is accepted, as some of its bytes may still be playable.
    if (!QFileInfo::exists(m_folder.filePath(QStringLiteral("Oasis.mp3"))))
        expect(!musicOpen(), QStringLiteral("a missing track is open"));
    else if (!damaged(QStringLiteral("Oasis.mp3")))
        expect(musicOpen(), QStringLiteral("the opening music is not open"));
    if (!step(QStringLiteral("splash")))
        return false;

    clickAt(splash, splash->beginCaption->geometry().center());
    m_form = m_program.application.mainWindow();
    if (!expect(m_form && m_form->isVisible(), QStringLiteral("a click on the splash opens no main window")))
        return false;
    expect(QTest::qWaitForWindowExposed(m_form), QStringLiteral("the main window is never shown"));
    // The splash may outlast the opening of the main window for a moment, so its end is waited
    // for, up to five seconds, with events still handled.
    expect(QTest::qWaitFor([this] { return !m_program.application.splash(); }, 5000),
           QStringLiteral("the splash stays"));
    // Made only now because it needs the size of the card picture in the main window; the images
    // it renders are compared with what that box shows.
    m_reference = std::make_unique<PictureReference>(cardPicture(*m_form)->size());

    const bool falcon = readable(QStringLiteral("Falcon.gif"));
    expect(leftFalcon(*m_form)->hasPicture() == falcon && rightFalcon(*m_form)->hasPicture() == falcon,
           QStringLiteral("falcon pictures"));
    expect(speechPanel(*m_form)->hasPicture() == readable(QStringLiteral("StonePanel.gif")),
           QStringLiteral("speech panel picture"));
    expect(m_form->windowIcon().pixmap(32).isNull() == !readable(QStringLiteral("sothmira.png")),
           QStringLiteral("window icon"));
    const QImage table = m_reference->render(QStringLiteral("Kemvar.gif"));
    if (table.isNull())
        expect(!cardPicture(*m_form)->hasPicture(), QStringLiteral("a table picture from nowhere"));
    else
        expect(sameImage(cardPicture(*m_form)->shownImage(), table), QStringLiteral("the table picture"));
    // The card picture as last seen and accepted. shuffle() and print() compare with it to prove
    // that they leave the picture alone, so a part that changes the picture has to store it again.
    m_picture5 = cardPicture(*m_form)->shownImage();

    // Blue is the pointer the program starts with. If its file cannot be read, no theme is
    // expected until pointers() chooses a readable one.
    m_theme = readable(QStringLiteral("Blue.ani")) ? QStringLiteral("Blue.ani") : QStringLiteral("none");
    expect(m_themes.shown() == m_theme, QStringLiteral("pointer %1, not %2").arg(m_themes.shown(), m_theme));

    // Stricter than for pictures: with any of the faults in Isis.acs the character must be
    // refused, and with the file whole it must load.
    const bool loaded = m_program.agent.hasCharacter(QStringLiteral("Isis"));
    expect(loaded == !damaged(QStringLiteral("Isis.acs")),
           loaded ? QStringLiteral("a damaged character loads") : QStringLiteral("the character does not load"));
    if (loaded)
        expect(m_program.agent.figure() && m_program.agent.figure()->isVisible(), QStringLiteral("no figure"));
    return step(QStringLiteral("main window"));
}

bool Tour::chooseSpread(int kind)
{
    const Spread *spread = spreadByKind(kind);
    if (!menu({QStringLiteral("Card_Spreads"), toQString(spread->menuItem)}))
        return false;
    if (!step(QStringLiteral("spread ") + toQString(spread->menuItem)))
        return false;
    return expect(m_form->choices().spreadKind == kind, QStringLiteral("the spread is not taken"));
}

bool Tour::shuffle()
{
    if (!press(shuffleButton(*m_form), QStringLiteral("Shuffle and Lay Cards")))
        return false;
    if (!step(QStringLiteral("shuffle")))
        return false;
    expect(checkWindowState(*m_form).state == TableState::TableLaid, QStringLiteral("no table laid"));
    // Laying the cards must not touch the picture; whatever was in view before stays until a
    // position is opened.
    return expect(sameImage(cardPicture(*m_form)->shownImage(), m_picture5), QStringLiteral("Picture5 changed"));
}

// Opens one position of a laid spread and checks title and picture against the deck. Positions
// count from 1 and index the session's arrays directly, so position 1 is cards[1].
bool Tour::openPosition(int position)
{
    const ReadingSession &session = m_form->session();
    const int card = session.reading.cards[static_cast<std::size_t>(position)];
    const int orientation = session.reading.orientations[static_cast<std::size_t>(position)];
    // Has to be taken before the press: it is the picture expected to remain if the card's own
    // file cannot be read.
    const QImage before = cardPicture(*m_form)->shownImage();
    if (!press(positionButton(*m_form, position), QStringLiteral("position %1").arg(position)))
        return false;
    if (!step(QStringLiteral("open position %1, card %2").arg(position).arg(card)))
        return false;
    expect(checkWindowState(*m_form).state == TableState::CardOpen, QStringLiteral("no card open"));
    const DeckCard *deck = deckCard(card);
    if (!expect(deck != nullptr, QStringLiteral("no such card")))
        return false;
    expect(cardTexts(*m_form).title->text() == deck->title, QStringLiteral("the title of another card"));
    // A picture that cannot be read leaves the one before, turned as the
    // card lies.
    QImage expected = m_reference->render(deck->pictureFile);
    if (expected.isNull())
        expected = before;
    // Turning applies to the fallback as well. If a reversed card has no readable picture and the
    // table was in view, the table is expected upside down.
    if (orientation == Reversed)
        expected = flipped(expected);
    expect(sameImage(cardPicture(*m_form)->shownImage(), expected),
           QStringLiteral("card picture of %1 (%2)")
               .arg(deck->pictureFile,
                    readable(deck->pictureFile) ? QStringLiteral("readable") : QStringLiteral("unreadable")));
    m_picture5 = cardPicture(*m_form)->shownImage();
    m_cardsSeen.insert(card);
    return true;
}

// Closes the open card in one of three ways, picked by way % 3: the return button, a click on a
// text box, or a click on the bare text panel. All three must lead back to the same laid table.
bool Tour::closeCard(int way)
{
    const QImage before = cardPicture(*m_form)->shownImage();
    const QList<TextBox *> texts = testing::openCardTextBoxes(*m_form);
    switch (way % 3) {
    case 0:
        if (!press(returnButton(*m_form), QStringLiteral("Return to Card Spread")))
            return false;
        break;
    case 1: {
        // The growing counter also varies the box. With four text boxes, ways 1, 4, 7 and 10 press
        // boxes 1, 0, 3 and 2.
        QWidget *text = texts[way % texts.size()];
        if (!press(text, text->objectName()))
            return false;
        break;
    }
    default: {
        // The click must land on the panel itself; on a text box lying over it this would only
        // repeat the second way.
        const std::optional<QPoint> point = uncoveredPoint(readingPanel(*m_form));
        if (!expect(point.has_value(), QStringLiteral("the text panel is covered")))
            return false;
        clickAt(m_form, *point);
        break;
    }
    }
    if (!step(QStringLiteral("close the card, way %1").arg(way % 3)))
        return false;
    expect(checkWindowState(*m_form).state == TableState::TableLaid, QStringLiteral("the table is not back"));
    // Checked besides the widgets, because the window's own reading state and what its controls
    // show could disagree.
    expect(m_form->readingState() == ReadingState::Laid, QStringLiteral("the reading is not back at the spread"));
    // Without a table picture the card stays in view.
    const QImage table = m_reference->render(QStringLiteral("Kemvar.gif"));
    expect(sameImage(cardPicture(*m_form)->shownImage(), table.isNull() ? before : table),
           QStringLiteral("the table picture after closing"));
    m_picture5 = cardPicture(*m_form)->shownImage();
    return true;
}

// Ends a laid reading and expects the window to be preparing again, which lets the next spread be
// chosen. The callers close an open card first.
bool Tour::endReading()
{
    const QImage before = cardPicture(*m_form)->shownImage();
    if (!press(endReadingButton(*m_form), QStringLiteral("End Reading")) || !step(QStringLiteral("end reading")))
        return false;
    expect(checkWindowState(*m_form).state == TableState::Preparing, QStringLiteral("not preparing"));
    const QImage table = m_reference->render(QStringLiteral("Kemvar.gif"));
    expect(sameImage(cardPicture(*m_form)->shownImage(), table.isNull() ? before : table),
           QStringLiteral("the table picture after the reading"));
    m_picture5 = cardPicture(*m_form)->shownImage();
    return true;
}

bool Tour::readingsInEverySpread()
{
    const auto &kinds = spreadKindsInMenuOrder();
    int way = 0;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const int kind = kinds[i];
        if (!chooseSpread(kind) || !shuffle())
            return false;
        if (i == 0) {
            // The spread menu is deaf while a reading is laid.
            const int other = kinds[kinds.size() - 1];
            if (!menu({QStringLiteral("Card_Spreads"), toQString(spreadByKind(other)->menuItem)})
                || !step(QStringLiteral("a spread during a reading")))
                return false;
            expect(m_form->choices().spreadKind == kind, QStringLiteral("the spread changed during a reading"));
        }
        for (int p = 1; p <= spreadByKind(kind)->positions; ++p) {
            if (!openPosition(p))
                return false;
            if (p == 1) {
                // A click on the card picture turns it over.
                if (!press(cardPicture(*m_form), QStringLiteral("the card picture")) || !step(QStringLiteral("turn")))
                    return false;
                expect(sameImage(cardPicture(*m_form)->shownImage(), flipped(m_picture5)),
                       QStringLiteral("the picture did not turn"));
                m_picture5 = cardPicture(*m_form)->shownImage();
            }
            if (!closeCard(way++))
                return false;
        }
        if (!endReading())
            return false;
        if (i == 0) {
            // With no card open a click on the panel only puts the table
            // picture back.
            const std::optional<QPoint> point = uncoveredPoint(readingPanel(*m_form));
            if (!expect(point.has_value(), QStringLiteral("the text panel is covered")))
                return false;
            clickAt(m_form, *point);
            if (!step(QStringLiteral("the panel with no reading")))
                return false;
            expect(checkWindowState(*m_form).state == TableState::Preparing, QStringLiteral("not preparing"));
        }
    }
    // More readings until every card has been seen.
    for (int extra = 0; m_cardsSeen.size() < DeckSize && extra < 40; ++extra) {
        if (!shuffle())
            return false;
        for (int p = 1; p <= spreadByKind(m_form->choices().spreadKind)->positions; ++p) {
            if (m_cardsSeen.contains(m_form->session().reading.cards[static_cast<std::size_t>(p)]))
                continue;
            if (!openPosition(p) || !closeCard(way++))
                return false;
        }
        if (!endReading())
            return false;
    }
    return expect(m_cardsSeen.size() == DeckSize, QStringLiteral("only %1 cards seen").arg(m_cardsSeen.size()));
}

// Opens the myth of each card from the deck menu and checks its title and picture.
bool Tour::myths()
{
    const QMenu *deckMenu = m_form->findChild<QMenu *>(QStringLiteral("Card_DeckMenu"));
    // One menu item for each card is needed before going on, as card n is looked up below as
    // items[n - 1].
    if (!expect(deckMenu && deckMenu->actions().size() == DeckSize, QStringLiteral("no card myths menu")))
        return false;
    const QList<QAction *> items = deckMenu->actions();
    for (int card = 1; card <= DeckSize; ++card) {
        if (!menu({QStringLiteral("Card_Deck"), items[card - 1]->objectName()})
            || !step(QStringLiteral("myth %1").arg(card)))
            return false;
        MythWindow *myth = m_form->mythWindow();
        if (!expect(myth && myth->isVisible(), QStringLiteral("no myth window")))
            return false;
        const DeckCard *deck = deckCard(card);
        expect(cardTexts(*myth).title->text() == deck->title, QStringLiteral("the myth of another card"));
        expect(cardPicture(*myth)->hasPicture() == readable(deck->pictureFile), QStringLiteral("myth picture"));
        // Closes the window only at every sixth card and at the last. Myths 2 to 6 are thus chosen
        // with the window already open, while 7 is chosen after it was closed, so both cases are
        // covered.
        if (card % 6 == 0 || card == DeckSize) {
            clickAt(myth, QPoint(3, 3));
            if (!step(QStringLiteral("close myth %1").arg(card)))
                return false;
            // The window may be deleted as it closes. The QPointer turns null then, so the wait
            // never touches a deleted window; a hidden one counts as closed too.
            expect(QTest::qWaitFor([myth = QPointer<MythWindow>(myth)] { return !myth || !myth->isVisible(); }, 2000),
                   QStringLiteral("the myth window stays"));
        }
    }
    return true;
}

// Prints an open card and checks that one print was made, that the card is unchanged, and that a
// problem is reported exactly when there is no printer.
bool Tour::print()
{
    if (!shuffle() || !openPosition(1))
        return false;
    const QString title = cardTexts(*m_form).title->text();
    const QString meaning = cardTexts(*m_form).body->text();
    // Both counts run over the whole life of the Program, so only their growth from here on says
    // something about this print.
    const int prints = m_program.printCount();
    const qsizetype problems = m_program.printProblems().size();
    QElapsedTimer took;
    took.start();
    if (!menu({QStringLiteral("Print_Control"), QStringLiteral("Print_Reading")}) || !step(QStringLiteral("print")))
        return false;
    expect(m_program.printCount() == prints + 1, QStringLiteral("nothing printed"));
    expect(checkWindowState(*m_form).state == TableState::CardOpen && cardTexts(*m_form).title->text() == title
               && cardTexts(*m_form).body->text() == meaning
               && sameImage(cardPicture(*m_form)->shownImage(), m_picture5),
           QStringLiteral("printing changed the open card"));
    // A time limit holds only without a printer, where the print should fail soon; a real one may
    // take its time.
    if (!m_surroundings.printer)
        expect(took.elapsed() < 15000, QStringLiteral("printing waits for a printer that is not there"));
    // With 0 problems before, a working printer must leave 0 and a missing one must make it 1, no
    // more.
    expect(m_program.printProblems().size() == problems + (m_surroundings.printer ? 0 : 1),
           m_surroundings.printer ? QStringLiteral("a problem said of a print that worked")
                                  : QStringLiteral("a print without a printer passed in silence"));
    if (!m_program.pdfFile().isEmpty())
        expect(QFileInfo(m_program.pdfFile()).size() > 0, QStringLiteral("an empty printout"));
    // Leaves the table with no reading laid, as the next parts expect to find it.
    return closeCard(0) && endReading();
}

// Chooses each track, then switches the music off and on. The menu mark must follow the choice
// even if the file cannot be played, while the device is judged by the state of the file.
bool Tour::music()
{
    const auto marked = [this](const char *item) { return menuItem(*m_form, QString::fromLatin1(item))->isChecked(); };
    const auto heard = [this](const char *file) {
        const QString name = QString::fromLatin1(file);
        // As on the splash: missing means not open, whole means open, and a damaged file that is
        // there is left unjudged.
        if (!QFileInfo::exists(m_folder.filePath(name)))
            expect(!musicOpen(), QStringLiteral("a missing track is open"));
        else if (!damaged(name)) {
            expect(musicOpen(), QStringLiteral("the track is not open"));
            if (!m_surroundings.soundServer && musicOpen())
                expect(!m_program.mci.device(MusicAlias)->hasSoundOutput(), QStringLiteral("sound with no server"));
        }
    };
    for (const Track &track : Tracks) {
        if (!menu(
                {QStringLiteral("Audio_Control"), QStringLiteral("Music_Selections"), QString::fromLatin1(track.item)})
            || !step(QStringLiteral("track ") + QString::fromLatin1(track.item)))
            return false;
        expect(marked(track.item), QStringLiteral("the mark did not move"));
        heard(track.file);
        // Let a damaged track play for a while.
        if (damaged(QString::fromLatin1(track.file)))
            QTest::qWait(400);
    }
    if (!menu({QStringLiteral("Audio_Control"), QStringLiteral("Music_OFF")}) || !step(QStringLiteral("music off")))
        return false;
    expect(!musicOpen(), QStringLiteral("music plays after Music OFF"));
    if (!menu({QStringLiteral("Audio_Control"), QStringLiteral("Music_Selections"), QStringLiteral("Rameses")})
        || !step(QStringLiteral("a track with the music off")))
        return false;
    // The mark still stands on the last track of the loop, which shows that choosing Rameses had
    // no effect.
    expect(marked("ShootingStar") && !musicOpen(), QStringLiteral("a track was taken with the music off"));
    if (!menu({QStringLiteral("Audio_Control"), QStringLiteral("Music_ON")}) || !step(QStringLiteral("music on")))
        return false;
    // Music ON must take up the marked track again without its being chosen anew.
    heard("ShootingStar.mp3");
    return true;
}

// Has her read a question, an answer and a card, with an interruption after each, then tries the
// switches for speech. What is expected depends on two things: whether the character loaded and
// whether there is voice data.
bool Tour::speech()
{
    SpeechPlayer &player = m_program.agent.player();
    const bool loaded = m_program.agent.hasCharacter(QStringLiteral("Isis"));
    // She can be heard only with both; a character without a voice is a case of its own in the
    // checks below.
    const bool speaks = loaded && m_surroundings.voiceData;
    // Without a voice a text may be taken before the voice is known to be
    // missing, and dropped once it is.
    const auto speaking = [&](const QString &what) {
        if (speaks)
            expect(player.isSpeaking(), what + QStringLiteral(": she says nothing"));
        else if (!loaded)
            expect(!player.isSpeaking(), what + QStringLiteral(": speech with no character"));
        else
            expect(QTest::qWaitFor([&player] { return !player.isSpeaking(); }, 10000),
                   what + QStringLiteral(": speech with no voice"));
    };
    const auto quiet = [&] {
        if (!press(quietButton(*m_form), QStringLiteral("Isis Quiet")) || !step(QStringLiteral("quiet")))
            return false;
        // No waiting here: speech must have stopped by the time the press and its step are done.
        return expect(!player.isSpeaking(), QStringLiteral("she goes on after Isis Quiet"));
    };

    if (!menu({QStringLiteral("Audio_Control"), QStringLiteral("Isis_ON")}) || !step(QStringLiteral("speech on")))
        return false;
    // Speech and music exclude each other; music() left a track chosen and the music on, so
    // turning speech on has to close it.
    expect(!musicOpen(), QStringLiteral("music plays with speech on"));

    // The box is clicked before typing, as a person would do it.
    if (!press(questionBox(*m_form), QStringLiteral("the question box")))
        return false;
    QTest::keyClicks(questionBox(*m_form), QStringLiteral("Will the river rise?"));
    if (!press(readQuestionButton(*m_form), QStringLiteral("Isis Read")) || !step(QStringLiteral("read the question")))
        return false;
    speaking(QStringLiteral("the question"));
    // Lets events run for a moment, so that a spoken text is under way when Isis Quiet cuts it
    // off.
    QTest::qWait(150);
    if (!quiet())
        return false;
    if (!press(yesNoButton(*m_form), QStringLiteral("Yes / No")) || !step(QStringLiteral("yes or no")))
        return false;
    speaking(QStringLiteral("yes or no"));
    QTest::qWait(150);
    if (!quiet())
        return false;

    if (!shuffle() || !openPosition(1))
        return false;
    if (!press(readCardButton(*m_form), QStringLiteral("Isis Read")) || !step(QStringLiteral("read the card")))
        return false;
    speaking(QStringLiteral("the card"));
    QTest::qWait(250);
    // Without a loaded character there is no figure to click.
    if (CharacterWindow *figure = m_program.agent.figure()) {
        clickAt(figure, figure->rect().center());
        if (!step(QStringLiteral("a click on her")))
            return false;
        speaking(QStringLiteral("a click on her"));
    }
    // Silence comes first, then the card is closed and the reading ended, so that the switches are
    // tried with the table clear.
    if (!quiet() || !closeCard(0) || !endReading())
        return false;

    if (!press(isisOffOption(*m_form), QStringLiteral("Isis Off")) || !step(QStringLiteral("Isis Off")))
        return false;
    if (!press(isisOnOption(*m_form), QStringLiteral("Isis On")) || !step(QStringLiteral("Isis On")))
        return false;
    // The option in the window and the menu item stand for one setting, so pressing the option
    // must move the menu's mark too.
    expect(menuItem(*m_form, QStringLiteral("Isis_ON"))->isChecked(), QStringLiteral("Isis On did not take"));
    if (!menu({QStringLiteral("Audio_Control"), QStringLiteral("Isis_OFF")}) || !step(QStringLiteral("speech off")))
        return false;
    if (!menu({QStringLiteral("Audio_Control"), QStringLiteral("Music_ON")}) || !step(QStringLiteral("music again")))
        return false;
    if (!loaded)
        expect(!m_program.agent.figure() && !m_program.agent.balloon(), QStringLiteral("a figure with no character"));
    // With a character but no voice a balloon may have been made, but it must not be left in view.
    if (!speaks) {
        expect(!m_program.agent.balloon() || !m_program.agent.balloon()->isVisible(),
               QStringLiteral("a word balloon with nothing said"));
    }
    return true;
}

bool Tour::pointers()
{
    // The tour starts with Blue, so with whole files each choice changes the pointer. If Blue.ani
    // cannot be read, the third choice must leave NORMAL01.cur in place, and the second Lace must
    // still work after that.
    const std::pair<const char *, const char *> themes[] = {
        {"Lace_Cursor", "Lace.ani"},
        {"Normal_Cursor", "NORMAL01.cur"},
        {"Blue_Cursor", "Blue.ani"},
        {"Lace_Cursor", "Lace.ani"},
    };
    for (const auto &[item, file] : themes) {
        if (!menu({QStringLiteral("File"), QStringLiteral("Cursor"), QString::fromLatin1(item)})
            || !step(QStringLiteral("pointer ") + QString::fromLatin1(item)))
            return false;
        // A file that cannot be read keeps the pointer there is.
        if (readable(QString::fromLatin1(file)))
            m_theme = QString::fromLatin1(file);
        // m_theme carries over from the splash part, so a pointer kept through an unreadable file
        // is checked against the last one that did load.
        expect(m_themes.shown() == m_theme, QStringLiteral("pointer %1, not %2").arg(m_themes.shown(), m_theme));
    }
    return true;
}

// Opens the information windows one after another from their menus, and closes the first five by a
// click near the corner.
bool Tour::informationWindows()
{
    const std::pair<QStringList, InfoWindowId> items[] = {
        {{QStringLiteral("File"), QStringLiteral("Credits")}, InfoWindowId::Credits},
        {{QStringLiteral("Information"), QStringLiteral("Freq")}, InfoWindowId::Faq},
        {{QStringLiteral("Information"), QStringLiteral("Program_History")}, InfoWindowId::History},
        {{QStringLiteral("Information"), QStringLiteral("Problem_Analysis")}, InfoWindowId::ProblemAnalysis},
        {{QStringLiteral("Information"), QStringLiteral("Program_List")}, InfoWindowId::Contents},
        {{QStringLiteral("Information"), QStringLiteral("Program_Installation")}, InfoWindowId::Installation},
        {{QStringLiteral("Information"), QStringLiteral("Program_Help_Text")}, InfoWindowId::Help},
    };
    int shown = 0;
    for (const auto &[path, id] : items) {
        if (!menu(path) || !step(QStringLiteral("information ") + path.last()))
            return false;
        InfoWindow *window = m_program.infoWindows.window(id);
        if (!expect(window && window->isVisible(), QStringLiteral("no window")))
            return false;
        // The last two stay open for the shutdown to close.
        if (++shown <= 5) {
            clickAt(window, QPoint(2, 2));
            if (!step(QStringLiteral("close ") + path.last()))
                return false;
            // Asks by id again instead of using the earlier pointer, which may no longer be valid
            // once the window has closed.
            expect(QTest::qWaitFor([&] { return !m_program.infoWindows.window(id); }, 2000),
                   QStringLiteral("the window stays"));
        }
    }
    return true;
}

// Ends the program the way a person would, through File > Exit or the Quit item, as the tour was
// told when it was made.
void Tour::quit()
{
    m_where = QStringLiteral("quit");
    const QStringList path = m_quitThroughExit ? QStringList{QStringLiteral("File"), QStringLiteral("Exit")}
                                               : QStringList{QStringLiteral("Quit")};
    // If the splash part failed there is no main window to click in. The fault is noted and the
    // application is told to quit directly, so that the event loop still ends.
    if (!m_form || !clickMenuItem(*m_form, path)) {
        expect(false, QStringLiteral("%1 cannot be chosen").arg(path.join(u'>')));
        m_program.application.quit();
    }
}

} // namespace sothmira::robustness
