// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls.h"
#include "ui/infowindows.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace sothmira;

namespace {

// Runs a table of mouse gestures against four kinds of control and checks how many clicks each one
// reports. For a row, makeTarget builds a fresh control with a signal spy already attached, the
// test waits until its window is exposed, plays the gesture and compares the spy's count with the
// table. QTest hands events straight to the widget it is given, so a release outside can still be
// sent to the widget that took the press. A last test follows a click from a disabled label up to
// the information window around it.
enum class Control { PictureBox, ClickLabel, TextBox, InfoWindow };
enum class Gesture { Click, RightClick, ReleasedOutside, PressedOutside, LeftPressRightRelease, Disabled, DoubleClick };

struct Case {
    Control control;
    Gesture gesture;
    // Reports expected: clicked signals for the three controls, closed signals for the information
    // window.
    int clicks;
};

// A text box counts a left release wherever it happens and leaves a double
// click to its text; the others want the release back inside and take the
// second press of a double click as a press of their own.
constexpr Case Cases[] = {
    {Control::PictureBox, Gesture::Click, 1},
    {Control::PictureBox, Gesture::RightClick, 0},
    {Control::PictureBox, Gesture::ReleasedOutside, 0},
    {Control::PictureBox, Gesture::PressedOutside, 0},
    {Control::PictureBox, Gesture::LeftPressRightRelease, 0},
    {Control::PictureBox, Gesture::Disabled, 0},
    {Control::PictureBox, Gesture::DoubleClick, 2},
    {Control::ClickLabel, Gesture::Click, 1},
    {Control::ClickLabel, Gesture::RightClick, 0},
    {Control::ClickLabel, Gesture::ReleasedOutside, 0},
    {Control::ClickLabel, Gesture::PressedOutside, 0},
    {Control::ClickLabel, Gesture::LeftPressRightRelease, 0},
    {Control::ClickLabel, Gesture::Disabled, 0},
    {Control::ClickLabel, Gesture::DoubleClick, 2},
    {Control::TextBox, Gesture::Click, 1},
    {Control::TextBox, Gesture::RightClick, 0},
    {Control::TextBox, Gesture::ReleasedOutside, 1},
    {Control::TextBox, Gesture::PressedOutside, 0},
    {Control::TextBox, Gesture::LeftPressRightRelease, 0},
    {Control::TextBox, Gesture::Disabled, 0},
    {Control::TextBox, Gesture::DoubleClick, 1},
    {Control::InfoWindow, Gesture::Click, 1},
    {Control::InfoWindow, Gesture::RightClick, 0},
    {Control::InfoWindow, Gesture::ReleasedOutside, 0},
    {Control::InfoWindow, Gesture::LeftPressRightRelease, 0},
    {Control::InfoWindow, Gesture::Disabled, 0},
};

const char *nameOf(Control control)
{
    switch (control) {
    case Control::PictureBox:
        return "picture box";
    case Control::ClickLabel:
        return "label";
    case Control::TextBox:
        return "text box";
    case Control::InfoWindow:
        return "information window";
    }
    // The switch has no default, so a compiler can warn when a new enumerator lacks a case. This
    // line serves values outside the enumeration.
    return "";
}

const char *nameOf(Gesture gesture)
{
    switch (gesture) {
    case Gesture::Click:
        return "left click";
    case Gesture::RightClick:
        return "right click";
    case Gesture::ReleasedOutside:
        return "released outside";
    case Gesture::PressedOutside:
        return "pressed outside, released inside";
    case Gesture::LeftPressRightRelease:
        return "left press, right release";
    case Gesture::Disabled:
        return "disabled";
    case Gesture::DoubleClick:
        return "double click";
    }
    return "";
}

// What is clicked, where it counts and where it does not, and the count of
// the clicks it has reported.
struct Target {
    // Null for an information window, which is a window of its own. Otherwise it owns the control,
    // which goes when the host goes. The spy is declared last and so is destroyed first, while the
    // control still lives.
    std::unique_ptr<QWidget> host;
    std::unique_ptr<InfoWindows> windows;
    QPointer<QWidget> widget;
    // Where the mouse events go: a text box's text area takes them.
    QPointer<QWidget> receiver;
    // Both points are in the receiver's coordinates; negative ones lie above and to the left of
    // it.
    QPoint inside;
    QPoint outside;
    std::unique_ptr<QSignalSpy> clicks;
};

Target makeTarget(Control control)
{
    Target target;
    if (control == Control::InfoWindow) {
        target.windows = std::make_unique<InfoWindows>();
        InfoWindow *window = target.windows->show(InfoWindowId::Credits);
        target.widget = window;
        target.receiver = window;
        target.inside = QPoint(3, 3);
        target.outside = QPoint(-10, -10);
        // A click on an information window shows in its closing, so closed is what the spy counts
        // here.
        target.clicks = std::make_unique<QSignalSpy>(window, &InfoWindow::closed);
        return target;
    }
    target.host = std::make_unique<QWidget>();
    target.host->resize(200, 120);
    // In the 200 by 120 host the control starts at (40, 30). The inside point (30, 20) is then
    // (70, 50) on the host, and the outside point (-30, -20) is (10, 10): off the control but
    // still on the host.
    const QRect place(40, 30, 100, 50);
    switch (control) {
    case Control::PictureBox: {
        auto *box = new PictureBox(QStringLiteral("Picture1"), target.host.get());
        target.clicks = std::make_unique<QSignalSpy>(box, &PictureBox::clicked);
        target.widget = box;
        target.receiver = box;
        break;
    }
    case Control::ClickLabel: {
        auto *label = new ClickLabel(QStringLiteral("Label1"), QStringLiteral("Words"), target.host.get());
        target.clicks = std::make_unique<QSignalSpy>(label, &ClickLabel::clicked);
        target.widget = label;
        target.receiver = label;
        break;
    }
    case Control::TextBox: {
        auto *box = new TextBox(QStringLiteral("Text1"), target.host.get(), TextBox::Lines::Several);
        box->setText(QStringLiteral("Some words to click on"));
        box->setReadOnly(true);
        target.clicks = std::make_unique<QSignalSpy>(box, &TextBox::clicked);
        target.widget = box;
        target.receiver = box->viewport();
        break;
    }
    // Handled by the early return above; the case keeps the switch complete.
    case Control::InfoWindow:
        break;
    }
    target.widget->setGeometry(place);
    target.inside = QPoint(30, 20);
    target.outside = QPoint(-30, -20);
    // Shown after the control is made: a child added to a parent that is already visible would
    // stay hidden until shown itself.
    target.host->show();
    return target;
}

} // namespace

// Stands outside the unnamed namespace because the macro specialises a Qt template, which must
// happen at global scope.
Q_DECLARE_METATYPE(Control)
Q_DECLARE_METATYPE(Gesture)

class ClickRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aPressAndReleaseMakeAClickByTheControlsRules_data()
    {
        // Column names and types must match the QFETCH lines of the test, or the fetch fails at
        // run time.
        QTest::addColumn<Control>("control");
        QTest::addColumn<Gesture>("gesture");
        QTest::addColumn<int>("clicks");
        for (const Case &row : Cases)
            QTest::addRow("%s, %s", nameOf(row.control), nameOf(row.gesture))
                << row.control << row.gesture << row.clicks;
    }

    void aPressAndReleaseMakeAClickByTheControlsRules()
    {
        QFETCH(Control, control);
        QFETCH(Gesture, gesture);
        QFETCH(int, clicks);
        Target target = makeTarget(control);
        QVERIFY(QTest::qWaitForWindowExposed(target.widget->window()));
        QWidget *widget = target.receiver;
        switch (gesture) {
        case Gesture::Click:
            QTest::mouseClick(widget, Qt::LeftButton, {}, target.inside);
            break;
        case Gesture::RightClick:
            QTest::mouseClick(widget, Qt::RightButton, {}, target.inside);
            break;
        case Gesture::ReleasedOutside:
            QTest::mousePress(widget, Qt::LeftButton, {}, target.inside);
            QTest::mouseRelease(widget, Qt::LeftButton, {}, target.outside);
            break;
        case Gesture::PressedOutside:
            // Presses on the host at (5, 5), clear of the control. An information window has no
            // host, so the table must not pair it with this gesture.
            QTest::mousePress(target.host.get(), Qt::LeftButton, {}, QPoint(5, 5));
            QTest::mouseRelease(widget, Qt::LeftButton, {}, target.inside);
            break;
        case Gesture::LeftPressRightRelease:
            QTest::mousePress(widget, Qt::LeftButton, {}, target.inside);
            QTest::mouseRelease(widget, Qt::RightButton, {}, target.inside);
            break;
        case Gesture::Disabled:
            // Disables the control rather than the receiver; Qt passes the state down, so a text
            // box's viewport is disabled with it.
            target.widget->setEnabled(false);
            QTest::mouseClick(widget, Qt::LeftButton, {}, target.inside);
            break;
        case Gesture::DoubleClick:
            // The whole series is press, release, double-click event, release, because mouseDClick
            // on a widget sends neither a press nor a release. A picture box that takes the
            // double-click event as a press counts 2; the text box counts 1.
            QTest::mouseClick(widget, Qt::LeftButton, {}, target.inside);
            QTest::mouseDClick(widget, Qt::LeftButton, {}, target.inside);
            QTest::mouseRelease(widget, Qt::LeftButton, {}, target.inside);
            break;
        }
        QCOMPARE(target.clicks->count(), clicks);
    }

    void aDisabledLabelLeavesItsClickToTheInformationWindow()
    {
        InfoWindows windows;
        QPointer<InfoWindow> window = windows.show(InfoWindowId::Credits);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QSignalSpy closed(window.data(), &InfoWindow::closed);
        ClickLabel *label = window->label(3);
        QSignalSpy labelClicks(label, &ClickLabel::clicked);
        label->setEnabled(false);
        // A disabled widget leaves mouse events unaccepted, and Qt then offers them to the parent.
        // The window therefore sees both press and release and closes once, while the label
        // reports nothing.
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(labelClicks.count(), 0);
        QCOMPARE(closed.count(), 1);
    }
};

QTEST_MAIN(ClickRulesTest)
#include "tst_clickrules.moc"
