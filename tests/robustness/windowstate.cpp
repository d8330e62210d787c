// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowstate.h"
#include "mainwindownames.h"

#include "cardtextboxes.h"
#include "core/fixedtext.h"
#include "core/spreads.h"
#include "ui/controls.h"
#include "ui/look.h"
#include "ui/mainwindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

#include <cstring>

namespace sothmira::robustness {

using namespace sothmira::testing;
namespace {

const char *const TrackItems[] = {"Oasis", "Rameses", "Sands_of_Time", "ShootingStar"};

// A missing item counts as unmarked, so it surfaces as a wrong count or a disagreeing pair in
// checkWindowState instead of a null dereference.
bool checked(const MainWindow &form, const char *item)
{
    const QAction *action = menuItem(form, QString::fromLatin1(item));
    return action && action->isChecked();
}

} // namespace

QString stateName(TableState state)
{
    switch (state) {
    case TableState::Preparing:
        return QStringLiteral("preparing");
    case TableState::TableLaid:
        return QStringLiteral("table laid");
    case TableState::CardOpen:
        return QStringLiteral("card open");
    case TableState::WholeReadingOpen:
        return QStringLiteral("the reading as a whole open");
    }
    return {};
}

// isVisibleTo tells whether the widget would show if its window did, so the window's own hidden
// flag has to be asked separately. A null widget counts as not shown, which lets callers pass a
// lookup's result straight in.
bool isShown(const QWidget *widget)
{
    return widget && widget->isVisibleTo(widget->window()) && !widget->window()->isHidden();
}

StateCheck checkWindowState(const MainWindow &form)
{
    StateCheck check;
    QStringList &faults = check.faults;
    const Spread *spread = spreadByKind(form.choices().spreadKind);
    if (!spread) {
        faults << QStringLiteral("SpreadKind is %1").arg(form.choices().spreadKind);
        return check;
    }

    // The rows of the state table, each as what it shows in the three states.
    struct Row {
        QString name;
        bool shows;
        bool inState[4];
    };
    bool spreadButtonsShown = true;
    bool otherButtonsHidden = true;
    bool noPositionButton = true;
    for (int p = 1; p <= PositionCount; ++p) {
        const bool shown = isShown(positionButton(form, p));
        if (p <= spread->positions)
            spreadButtonsShown = spreadButtonsShown && shown;
        else
            otherButtonsHidden = otherButtonsHidden && !shown;
        noPositionButton = noPositionButton && !shown;
    }
    bool textsShown = true;
    bool textsHidden = true;
    for (const QWidget *box : testing::openCardTextBoxes(form)) {
        textsShown = textsShown && isShown(box);
        textsHidden = textsHidden && !isShown(box);
    }
    const bool questionShown = isShown(questionSteps(form)) && isShown(questionBox(form)) && isShown(shuffleStep(form))
                               && isShown(shuffleButton(form));
    const bool questionHidden = !isShown(questionSteps(form)) && !isShown(questionBox(form))
                                && !isShown(shuffleStep(form)) && !isShown(shuffleButton(form));
    const Row rows[] = {
        {QStringLiteral("instructions, question and Shuffle shown"), questionShown, {true, false, false, false}},
        {QStringLiteral("instructions, question and Shuffle hidden"), questionHidden, {false, true, true, true}},
        {QStringLiteral("the spread's position buttons shown"),
         spreadButtonsShown && otherButtonsHidden,
         {false, true, false, false}},
        {QStringLiteral("no position button shown"), noPositionButton, {true, false, true, true}},
        {QStringLiteral("End Reading shown"), isShown(endReadingButton(form)), {false, true, false, false}},
        {QStringLiteral("Return to Card Spread shown"), isShown(returnButton(form)), {false, false, true, true}},
        {QStringLiteral("card texts shown"), textsShown, {false, false, true, false}},
        {QStringLiteral("card texts hidden"), textsHidden, {true, true, false, true}},
        {QStringLiteral("Picture1 enabled"), leftFalcon(form)->isEnabled(), {true, false, false, false}},
        {QStringLiteral("Picture2 enabled"), spreadChoice(form)->isEnabled(), {true, false, false, false}},
        {QStringLiteral("Isis Read for the question shown"),
         isShown(readQuestionButton(form)) && !isShown(readCardButton(form)),
         {true, false, false, false}},
        {QStringLiteral("Isis Read for the card shown"),
         isShown(readCardButton(form)) && !isShown(readQuestionButton(form)),
         {false, true, true, true}},
        {QStringLiteral("The Reading as a Whole shown"),
         isShown(wholeReadingButton(form)),
         {false, true, false, false}},
        {QStringLiteral("the reading as a whole shown"),
         isShown(wholeReadingHeading(form)) && isShown(wholeReadingText(form)),
         {false, false, false, true}},
        {QStringLiteral("the reading as a whole hidden"),
         !isShown(wholeReadingHeading(form)) && !isShown(wholeReadingText(form)),
         {true, true, true, false}},
    };
    int matches = 0;
    for (TableState state :
         {TableState::Preparing, TableState::TableLaid, TableState::CardOpen, TableState::WholeReadingOpen}) {
        const auto column = static_cast<std::size_t>(state);
        const bool all = std::all_of(std::begin(rows), std::end(rows),
                                     [column](const Row &row) { return row.shows == row.inState[column]; });
        if (all) {
            ++matches;
            check.state = state;
        }
    }
    if (matches != 1) {
        check.state.reset();
        QStringList shown;
        for (const Row &row : rows) {
            if (row.shows)
                shown << row.name;
        }
        faults << QStringLiteral("not in exactly one state (%1 match); what holds: %2")
                      .arg(matches)
                      .arg(shown.join(u", "));
    }

    if (check.state == TableState::TableLaid) {
        for (int p = 1; p <= spread->positions; ++p) {
            const QPushButton *button = positionButton(form, p);
            const QPoint place = spread->places[static_cast<std::size_t>(p - 1)];
            if (!button->isEnabled())
                faults << button->objectName() + QStringLiteral(" disabled");
            if (button->pos() != QPoint(twips(place.x()), twips(place.y())))
                faults << button->objectName() + QStringLiteral(" out of its place");
        }
    }
    for (const QPushButton *button :
         {shuffleButton(form), endReadingButton(form), returnButton(form), wholeReadingButton(form)}) {
        if (isShown(button) && !button->isEnabled())
            faults << button->objectName() + QStringLiteral(" shown but disabled");
    }
    if (check.state == TableState::CardOpen && cardTexts(form).title->text().isEmpty())
        faults << QStringLiteral("a card is open with no title");

    // What the window shows and where its reading flow stands agree.
    if (check.state) {
        const ReadingState seen = *check.state == TableState::Preparing          ? ReadingState::Preparing
                                  : *check.state == TableState::TableLaid        ? ReadingState::Laid
                                  : *check.state == TableState::WholeReadingOpen ? ReadingState::WholeReadingOpen
                                                                                 : ReadingState::CardOpen;
        if (form.readingState() != seen)
            faults << QStringLiteral("the reading flow's state is not the one shown");
    }

    int spreadMarks = 0;
    for (int kind = 1; kind <= SpreadCount; ++kind) {
        if (spreadItem(form, kind)->isChecked())
            ++spreadMarks;
    }
    if (spreadMarks != 1)
        faults << QStringLiteral("%1 spread check marks").arg(spreadMarks);
    if (!spreadItem(form, form.choices().spreadKind)->isChecked())
        faults << QStringLiteral("the mark is not on the spread in use, %1").arg(toQString(spread->menuItem));
    // The tour may choose another language: the name as the language in force gives it.
    if (spreadNameLabel(form)->text() != shownSpreadName(*spread))
        faults << QStringLiteral("Label2 reads \"%1\" for %2")
                      .arg(spreadNameLabel(form)->text(), toQString(spread->menuItem));
    for (int kind = 1; kind <= SpreadCount; ++kind) {
        if (spreadOption(form, kind)->isChecked() != (kind == spread->kind))
            faults << QStringLiteral("%1 selected wrongly").arg(spreadOptionName(kind));
    }

    int trackMarks = 0;
    for (const char *item : TrackItems)
        trackMarks += checked(form, item) ? 1 : 0;
    if (trackMarks != 1)
        faults << QStringLiteral("%1 track marks").arg(trackMarks);

    const bool musicOn = checked(form, "Music_ON");
    const bool speechOn = checked(form, "Isis_ON");
    if (musicOn == checked(form, "Music_OFF"))
        faults << QStringLiteral("Music ON and Music OFF marked alike");
    if (speechOn == checked(form, "Isis_OFF"))
        faults << QStringLiteral("Speech ON and Speech OFF marked alike");
    if (musicOn && speechOn)
        faults << QStringLiteral("music and speech both on");
    if (isisOnOption(form)->isChecked() != speechOn || isisOffOption(form)->isChecked() == speechOn)
        faults << QStringLiteral("the speech options disagree with the menu");
    for (const QPushButton *button :
         {readQuestionButton(form), readCardButton(form), quietButton(form), yesNoButton(form)}) {
        if (button->isEnabled() != speechOn)
            faults << button->objectName()
                          + (speechOn ? QStringLiteral(" disabled with speech on")
                                      : QStringLiteral(" enabled with speech off"));
    }
    return check;
}

PictureReference::PictureReference(QSize size)
    : m_box(std::make_unique<PictureBox>(QStringLiteral("Reference"), nullptr))
{
    m_box->resize(size);
}

// Defined here because the header only forward-declares PictureBox, and unique_ptr needs the
// complete type to delete it.
PictureReference::~PictureReference() = default;

// A failed load is cached too, as a null image, so neither a good nor a bad file is read again
// until forget() is called. A file that changes on disk therefore keeps its earlier result until
// then.
QImage PictureReference::render(const QString &file)
{
    if (const auto known = m_cache.find(file); known != m_cache.end())
        return known->second;
    QImage image;
    m_box->clearPicture();
    if (m_box->loadPicture(file))
        image = m_box->shownImage();
    m_cache.emplace(file, image);
    return image;
}

// Both images are brought to one pixel format first, so a difference in storage alone does not
// count. Two null images are equal, and the device pixel ratio is not compared.
bool sameImage(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return false;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Four bytes a pixel in this format, so a row 10 pixels wide compares 40 bytes. Going row by
    // row leaves out any padding at the end of a scan line.
    const auto bytes = static_cast<std::size_t>(x.width()) * 4;
    for (int row = 0; row < x.height(); ++row) {
        if (std::memcmp(x.constScanLine(row), y.constScanLine(row), bytes) != 0)
            return false;
    }
    return true;
}

// A theme whose file gave no cursor keeps an empty entry, which shown() passes over.
ShownPointerTheme::ShownPointerTheme(const QString &dataFolder)
{
    for (const char *name : {"Blue.ani", "Lace.ani", "NORMAL01.cur"})
        m_themes.emplace(QString::fromLatin1(name),
                         loadCursorFile(QDir(dataFolder).filePath(QString::fromLatin1(name))));
}

QString ShownPointerTheme::shown() const
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    if (!cursor)
        return QStringLiteral("none");
    const QImage now = cursor->pixmap().toImage();
    for (const auto &[name, theme] : m_themes) {
        if (!theme)
            continue;
        // An animated pointer may stand at any frame and in any of its sizes, so one equal picture
        // is enough. The map is ordered by name, so a picture common to two themes is credited to
        // the first name.
        for (const CursorFrame &frame : theme->frames) {
            for (const CursorImage &picture : frame.sizes) {
                if (sameImage(picture.image, now))
                    return name;
            }
        }
    }
    return QStringLiteral("unknown");
}

// Before the native window exists there is no handle, and nothing is sent. The spontaneous flag
// marks the event as coming from the window system, and sending it to the QWindow makes it take
// that route to the widget. sendEvent delivers at once, so the event can live on the stack.
void askToClose(QWidget *window)
{
    QWindow *handle = window->windowHandle();
    if (!handle)
        return;
    QCloseEvent request;
    QSpontaneKeyEvent::setSpontaneous(&request);
    QCoreApplication::sendEvent(handle, &request);
}

// childAt gives null where no child lies under the point, and the window itself then takes the
// click. The point is in the window's coordinates and is mapped into the target's.
QWidget *clickAt(QWidget *window, QPoint point)
{
    QWidget *target = window->childAt(point);
    if (!target)
        target = window;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, point));
    return target;
}

bool clickControl(QWidget *control)
{
    if (!isShown(control) || !control->isEnabled())
        return false;
    QWidget *window = control->window();
    const QPoint point = control->mapTo(window, control->rect().center());
    QWidget *under = window->childAt(point);
    // A child of the control, such as a label inside it, may lie under the point and then receives
    // the click. Any other widget there, or none, means that the control is covered or out of
    // reach.
    if (under != control && !control->isAncestorOf(under))
        return false;
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(window, point));
    return true;
}

} // namespace sothmira::robustness
