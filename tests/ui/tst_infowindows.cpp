// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/agentcharacter.h"
#include "core/infotexts.h"
#include "core/language.h"
#include "core/projectinfo.h"
#include "core/randomsource.h"
#include "ui/controls.h"
#include "ui/infowindows.h"
#include "ui/look.h"
#include "ui/mainwindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QSet>
#include <QTest>

using namespace sothmira;

Q_DECLARE_METATYPE(sothmira::Language)

Q_DECLARE_METATYPE(InfoWindowId)

namespace {

// Asks the application rather than InfoWindows, so a second copy that InfoWindows had lost track
// of would still be counted. Hidden windows are passed over because a closed one may linger until
// the event loop deletes it.
int openCopies(const QString &name)
{
    int count = 0;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget *window : windows) {
        if (window->objectName() == name && window->isVisible())
            ++count;
    }
    return count;
}

// Shared by the data functions that need just an id. The column name has to stay "id", which is
// what their tests fetch.
void addEveryWindow()
{
    QTest::addColumn<InfoWindowId>("id");
    for (InfoWindowId id : AllInfoWindows)
        QTest::newRow(qPrintable(infoWindowName(id))) << id;
}

// Every window in every language the program comes in: the translations
// run longer than the English, in labels of the same size.
void addEveryWindowInEveryLanguage()
{
    QTest::addColumn<InfoWindowId>("id");
    QTest::addColumn<Language>("language");
    for (const Language language : AllLanguages) {
        for (InfoWindowId id : AllInfoWindows)
            QTest::addRow("%s %s", qPrintable(languageCode(language)), qPrintable(infoWindowName(id)))
                << id << language;
    }
}

// Gives the top left corner that puts the window's middle on the middle of the usable screen. With
// 1920 by 1040 available at the origin and a window of 400 by 300, that is (959, 519) less (199,
// 149), so (760, 370). Both centres are rounded by QRect, so the result can be compared exactly.
QPoint centreOfScreen(const QWidget *window)
{
    return QGuiApplication::primaryScreen()->availableGeometry().center() - window->rect().center();
}

// Reads the wording from the text table without opening a window; label 3 is looked up as
// "Label3".
QString textOf(InfoWindowId id, int label)
{
    return infoText(infoWindowName(id), QStringLiteral("Label%1").arg(label));
}

// Every text of every window, under "window/label".
QHash<QString, QString> everyText()
{
    // Keys look like "ED3/Label7". The hash holds the strings themselves, so it stays valid after
    // the local InfoWindows is gone.
    QHash<QString, QString> texts;
    InfoWindows windows;
    for (InfoWindowId id : AllInfoWindows) {
        for (const ClickLabel *label : windows.show(id)->findChildren<ClickLabel *>())
            texts.insert(infoWindowName(id) + u'/' + label->objectName(), label->text());
    }
    return texts;
}

// What the main window's buttons and menu items say, without the blanks
// that space the menu bar out.
QSet<QString> captionsOfTheMainWindow()
{
    MixingRandomSource random(1);
    SystemClock clock;
    SilentAgentCharacter agent;
    MainWindow form(MainWindowServices{random, clock, agent});
    QSet<QString> captions;
    for (const QAbstractButton *button : form.findChildren<QAbstractButton *>())
        captions.insert(button->text().trimmed());
    for (const QAction *action : form.findChildren<QAction *>())
        // A caption as shown: without the '&' that marks its access key.
        captions.insert(action->text().remove(QLatin1Char('&')).trimmed());
    captions.remove(QString());
    return captions;
}

// The names a file list gives, one or more a line, with "NX1.GIF  -  NX26.GIF"
// standing for the numbers between; a word ending in ":" names a folder. The
// files under a folder in the home folder ("~/...:") are the user's, made as
// the program runs: they are left out.
QStringList fileNamesIn(const QString &list)
{
    // Holds across lines, until the next word ending in ":" names another folder.
    bool inHome = false;
    // Group 1 is the prefix, 2 the first number, 3 the extension and 4 the last number; \1 and \3
    // demand the same prefix and extension on both sides. "NX1.GIF  -  NX3.GIF" gives NX1.GIF,
    // NX2.GIF and NX3.GIF. Numbers are written back without leading zeros, so a range starting at
    // "NX01.GIF" would yield "NX1.GIF".
    static const QRegularExpression range(QStringLiteral(R"(^\s*(\D+)(\d+)(\.\w+)\s+-\s+\1(\d+)\3\s*$)"));
    QStringList names;
    for (const QString &line : list.split(u'\n')) {
        if (const QRegularExpressionMatch m = range.match(line); m.hasMatch()) {
            for (int n = m.captured(2).toInt(); n <= m.captured(4).toInt(); ++n)
                names.append(m.captured(1) + QString::number(n) + m.captured(3));
            continue;
        }
        // The folder word itself is not added. After "~/.local/share/sothmira:" the flag is set
        // and "journal.sqlite" is dropped; after "share/sothmira:" it is cleared and names count
        // again.
        for (const QString &word : line.split(u' ', Qt::SkipEmptyParts)) {
            if (word.endsWith(u':'))
                inHome = word.startsWith(u'~');
            else if (!inHome)
                names.append(word);
        }
    }
    return names;
}

} // namespace

class InfoWindowsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QTest calls this once, before the first test. Without the variable the working directory
    // stays as it is.
    void initTestCase()
    {
        // The windows' icon is read from the data folder.
        QDir::setCurrent(qEnvironmentVariable("SOTHMIRA_DATA_DIR", QDir::currentPath()));
        // In force before the first window opens, as the tests on fitting measure text in the
        // fonts the labels get.
        installFontSubstitutions();
    }

    void eachWindowOpensAsTheTableGivesIt_data()
    {
        QTest::addColumn<InfoWindowId>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size"); // twips
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<bool>("inTaskbar");
        // Shared by the windows with a single label.
        const QStringList one{"Label1"};
        QTest::addRow("credits") << InfoWindowId::Credits << "ED3" << QSize(5445, 4440)
                                 << QStringList{"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7"}
                                 << true;
        QTest::addRow("faq") << InfoWindowId::Faq << "FAQ" << QSize(5970, 7170) << one << false;
        QTest::addRow("history") << InfoWindowId::History << "HistoryForm" << QSize(6405, 6885)
                                 << QStringList{"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7"}
                                 << true;
        QTest::addRow("problems") << InfoWindowId::ProblemAnalysis << "Form21" << QSize(6030, 6915)
                                  << QStringList{"Label1", "Label2", "Label3"} << true;
        QTest::addRow("contents") << InfoWindowId::Contents << "Form2" << QSize(5520, 6300)
                                  << QStringList{"Label1", "Label2", "Label3", "Label4", "Label5", "Label6"} << true;
        QTest::addRow("installation") << InfoWindowId::Installation << "Form19" << QSize(5430, 5385)
                                      << QStringList{"Label1", "Label2"} << true;
        // The numbering has a gap: there is no Label3, Label4 or Label5 here, and the test fails
        // if one turns up.
        QTest::addRow("help") << InfoWindowId::Help << "HelpForm" << QSize(6045, 6765)
                              << QStringList{"Label1", "Label2", "Label6", "Label7"} << false;
    }

    void eachWindowOpensAsTheTableGivesIt()
    {
        QFETCH(InfoWindowId, id);
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(QStringList, labels);
        QFETCH(bool, inTaskbar);
        InfoWindows windows;
        InfoWindow *window = windows.show(id);
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->objectName(), name);
        QCOMPARE(window->windowTitle(), QStringLiteral("Sothmira"));
        QCOMPARE(window->size(), QSize(twips(size.width()), twips(size.height())));
        // Equal minimum and maximum sizes are how Qt expresses a window that cannot be resized.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QCOMPARE(window->palette().color(QPalette::Window), colors::Black);
        QCOMPARE(window->pos(), centreOfScreen(window));

        const Qt::WindowFlags flags = window->windowFlags();
        // The user can close the window but neither minimise nor maximise it.
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // Tool windows are the ones the window managers keep out of the taskbar.
        QCOMPARE(window->windowType(), inTaskbar ? Qt::Window : Qt::Tool);
        // A modal window would block the main window and the other information windows while it is
        // open.
        QVERIFY(!window->isModal());

        QStringList found;
        for (const ClickLabel *label : window->findChildren<ClickLabel *>())
            found.append(label->objectName());
        // findChildren follows the order of the object tree, while the expected lists are in order
        // of name. Sorting as strings is enough up to Label9; "Label10" would come before
        // "Label2".
        found.sort();
        QCOMPARE(found, labels);
    }

    void labelsStandAtTheirPlaces_data()
    {
        QTest::addColumn<InfoWindowId>("id");
        QTest::addColumn<int>("label");
        QTest::addColumn<QRect>("place"); // twips
        QTest::addColumn<QColor>("color");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("centred");
        const QColor red = colors::Red;
        const QColor orange = colors::LightOrange;
        const QColor blue = colors::LightBlue;
        using enum InfoWindowId;
        // The defaults fit the common row, bold and set to the left, so titles add two values and
        // the one light text, Credits Label7, adds one.
        auto row = [](InfoWindowId id, int label, QRect place, QColor color, double points, bool bold = true,
                      bool centred = false) {
            QTest::addRow("%s Label%d", qPrintable(infoWindowName(id)), label)
                << id << label << place << color << points << bold << centred;
        };
        row(Credits, 1, {240, 240, 4935, 495}, red, 13.5, true, true);
        row(Credits, 2, {240, 840, 4935, 495}, orange, 8.25);
        row(Credits, 3, {240, 1440, 4935, 495}, orange, 8.25);
        // Rows run from top to bottom, not by number: Label5 stands at 2040 twips and Label4 below
        // it at 2640.
        row(Credits, 5, {240, 2040, 4935, 495}, orange, 8.25);
        row(Credits, 4, {240, 2640, 5055, 495}, orange, 8.25);
        row(Credits, 6, {240, 3240, 4935, 495}, orange, 8.25);
        row(Credits, 7, {240, 3840, 4935, 495}, orange, 8.25, false);
        row(Faq, 1, {120, 120, 5655, 6975}, orange, 8.25);
        row(History, 1, {240, 120, 6015, 1095}, orange, 8.25);
        row(History, 2, {240, 1200, 6015, 1095}, orange, 8.25);
        // Label3 reaches down to 2280 + 855 = 3135 twips, but Label4 starts at 3000. The overlap
        // of 135 twips is intended, and the tests on stacking and on fitting text depend on it.
        row(History, 3, {240, 2280, 6015, 855}, orange, 8.25);
        row(History, 4, {240, 3000, 6015, 855}, orange, 8.25);
        row(History, 5, {240, 3960, 6015, 615}, orange, 8.25);
        row(History, 6, {240, 4680, 6015, 375}, orange, 8.25);
        row(History, 7, {240, 5160, 6015, 1575}, orange, 8.25);
        row(ProblemAnalysis, 1, {240, 120, 5775, 375}, red, 13.5, true, true);
        row(ProblemAnalysis, 2, {240, 720, 5775, 4095}, orange, 8.25);
        row(ProblemAnalysis, 3, {240, 4920, 5775, 1455}, orange, 8.25);
        row(Contents, 1, {720, 360, 4095, 375}, red, 13.5, true, true);
        row(Contents, 2, {840, 960, 3855, 255}, blue, 9.75);
        row(Contents, 3, {1080, 1440, 3375, 3135}, orange, 9.75);
        row(Contents, 4, {840, 4800, 3735, 495}, blue, 9.75);
        // Here too the numbers are out of order: Label6 leads at 5520 twips and Label5 follows at
        // 5880.
        row(Contents, 6, {240, 5520, 5175, 255}, red, 9.75);
        row(Contents, 5, {1440, 5880, 2775, 255}, red, 9.75);
        row(Installation, 1, {600, 120, 4335, 495}, red, 13.5, true, true);
        row(Installation, 2, {480, 720, 4455, 4575}, orange, 8.25);
        row(Help, 1, {120, 120, 5535, 375}, red, 9.75);
        row(Help, 2, {240, 480, 5775, 4695}, orange, 8.25);
        row(Help, 6, {120, 5280, 5775, 615}, red, 8.25);
        row(Help, 7, {120, 6000, 5775, 735}, red, 8.25);
    }

    void labelsStandAtTheirPlaces()
    {
        QFETCH(InfoWindowId, id);
        QFETCH(int, label);
        QFETCH(QRect, place);
        QFETCH(QColor, color);
        QFETCH(double, points);
        QFETCH(bool, bold);
        QFETCH(bool, centred);
        InfoWindows windows;
        const ClickLabel *text = windows.show(id)->label(label);
        // Stops the test here when the window has no label of that number, before the pointer is
        // used.
        QVERIFY(text);
        QCOMPARE(text->geometry(), twipsRect(place.x(), place.y(), place.width(), place.height()));
        QCOMPARE(text->palette().color(QPalette::WindowText), color);
        QCOMPARE(text->palette().color(QPalette::Window), colors::Black);
        // The palette's black is painted only when the label fills its own background. This is
        // also what lets a label hide the part of another that it covers.
        QVERIFY(text->autoFillBackground());
        QCOMPARE(text->font().pixelSize(), sansFont(points).pixelSize());
        QCOMPARE(text->font().bold(), bold);
        // The mask drops the vertical bits, which this table does not state.
        QCOMPARE(text->alignment() & Qt::AlignHorizontal_Mask, centred ? Qt::AlignHCenter : Qt::AlignLeft);
        QVERIFY(text->wordWrap());
        QVERIFY(!text->text().isEmpty());
    }

    void theLaterOfTwoOverlappingLabelsLiesOnTop()
    {
        InfoWindows windows;
        InfoWindow *history = windows.show(InfoWindowId::History);
        // A point just inside Label4's top edge, in the strip it shares with Label3. At 15 twips a
        // pixel Label4 starts at y 200 and Label3's last row is 208, so y 202 lies in both. The
        // next line confirms that before the stacking is tested.
        const QPoint inBoth = history->label(4)->geometry().topLeft() + QPoint(20, 2);
        QVERIFY(history->label(3)->geometry().contains(inBoth));
        // childAt returns the topmost child at a point, so this fails if the stacking order is
        // turned round.
        QCOMPARE(history->childAt(inBoth), history->label(4));
    }

    void everyTextFitsItsLabel_data() { addEveryWindowInEveryLanguage(); }

    void everyTextFitsItsLabel()
    {
        QFETCH(InfoWindowId, id);
        QFETCH(Language, language);
        setTextLanguage(language);
        const auto backToEnglish = qScopeGuard([] { setTextLanguage(Language::English); });
        InfoWindows windows;
        InfoWindow *window = windows.show(id);
        const QList<ClickLabel *> labels = window->findChildren<ClickLabel *>();
        for (const ClickLabel *label : labels) {
            // What a later label covers is not visible.
            QRect visible = label->geometry();
            for (const ClickLabel *other : labels) {
                const QRect above = other->geometry();
                if (window->children().indexOf(other) > window->children().indexOf(label) && above.top() > visible.top()
                    && above.intersects(visible))
                    visible.setBottom(above.top() - 1);
            }
            const int needed = label->heightForWidth(label->width());
            QVERIFY2(needed <= visible.height(), qPrintable(QStringLiteral("%1 needs %2 px, shows %3")
                                                                .arg(label->objectName())
                                                                .arg(needed)
                                                                .arg(visible.height())));
            const QFontMetrics metrics(label->font());
            const QStringList words = label->text().split(QRegularExpression(QStringLiteral("\\s+")),
                                                          Qt::SkipEmptyParts);
            for (const QString &word : words)
                QVERIFY2(metrics.horizontalAdvance(word) <= label->width(), qPrintable(word));
        }
    }

    void everyTextKeepsClearOfTheRightEdgeAndTheWindowCarriesTheIcon_data() { addEveryWindowInEveryLanguage(); }

    void everyTextKeepsClearOfTheRightEdgeAndTheWindowCarriesTheIcon()
    {
        QFETCH(InfoWindowId, id);
        QFETCH(Language, language);
        setTextLanguage(language);
        const auto backToEnglish = qScopeGuard([] { setTextLanguage(Language::English); });
        InfoWindows windows;
        InfoWindow *window = windows.show(id);
        for (const ClickLabel *label : window->findChildren<ClickLabel *>()) {
            const int textRight = label->mapTo(window, label->contentsRect().topRight()).x();
            QVERIFY2(textRight <= window->width() - twips(120), qPrintable(QStringLiteral("%1 ends at %2 of %3")
                                                                               .arg(label->objectName())
                                                                               .arg(textRight)
                                                                               .arg(window->width())));
        }
        QVERIFY(!window->windowIcon().isNull());
        QCOMPARE(window->windowIcon().pixmap(32).toImage(), programIcon().pixmap(32).toImage());
    }

    void choosingAnOpenWindowAgainShowsThatSameWindow_data() { addEveryWindow(); }

    void choosingAnOpenWindowAgainShowsThatSameWindow()
    {
        QFETCH(InfoWindowId, id);
        InfoWindows windows;
        InfoWindow *first = windows.show(id);
        InfoWindow *second = windows.show(id);
        // The same object must come back, and the count by name then shows that no second window
        // was opened beside it.
        QCOMPARE(second, first);
        QCOMPARE(openCopies(infoWindowName(id)), 1);
    }

    void severalWindowsMayBeOpenAtOnce()
    {
        InfoWindows windows;
        for (InfoWindowId id : AllInfoWindows)
            windows.show(id);
        // Looks only after the whole round of openings, so a window that closed an earlier one
        // would be noticed.
        for (InfoWindowId id : AllInfoWindows)
            QVERIFY(windows.window(id) && windows.window(id)->isVisible());
    }

    void aClickAnywhereClosesTheWindow_data()
    {
        // A row gives either a label's name or a point on the bare window. Where a label is named,
        // the point is left null and is not used.
        QTest::addColumn<InfoWindowId>("id");
        QTest::addColumn<QString>("label"); // empty: the bare window
        QTest::addColumn<QPoint>("where");  // on the window, for the bare window
        QTest::addRow("credits, its title") << InfoWindowId::Credits << "Label1" << QPoint();
        QTest::addRow("credits, a track line") << InfoWindowId::Credits << "Label3" << QPoint();
        QTest::addRow("credits, the empty black area") << InfoWindowId::Credits << QString() << QPoint(3, 3);
        // At 15 twips a pixel the window is 363 wide and its widest label, Label4, ends at 353, so
        // x 356 falls in the strip beside the labels.
        QTest::addRow("credits, right of the labels") << InfoWindowId::Credits << QString() << QPoint(356, 150);
        QTest::addRow("faq, its text") << InfoWindowId::Faq << "Label1" << QPoint();
        QTest::addRow("history, the lowest paragraph") << InfoWindowId::History << "Label7" << QPoint();
        QTest::addRow("problems, a remedy") << InfoWindowId::ProblemAnalysis << "Label3" << QPoint();
        QTest::addRow("contents, the address") << InfoWindowId::Contents << "Label5" << QPoint();
        // x 10 is left of the labels: the leftmost one starts at 240 twips and the one at this
        // height at 1080.
        QTest::addRow("contents, the margin") << InfoWindowId::Contents << QString() << QPoint(10, 200);
        QTest::addRow("installation, the steps") << InfoWindowId::Installation << "Label2" << QPoint();
        QTest::addRow("help, the note") << InfoWindowId::Help << "Label7" << QPoint();
    }

    void aClickAnywhereClosesTheWindow()
    {
        QFETCH(InfoWindowId, id);
        QFETCH(QString, label);
        QFETCH(QPoint, where);
        InfoWindows windows;
        // The window is deleted some time after it closes. QPointer turns null at that moment,
        // where a plain pointer would dangle.
        QPointer<InfoWindow> window = windows.show(id);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        if (label.isEmpty()) {
            // Proves that no label lies under the point. Otherwise the row would test a label's
            // click and not the window's own.
            QCOMPARE(window->childAt(where), nullptr);
            QTest::mouseClick(window, Qt::LeftButton, {}, where);
        } else {
            // With no position given, QTest clicks the middle of the label.
            QTest::mouseClick(window->findChild<ClickLabel *>(label), Qt::LeftButton);
        }
        QVERIFY(!window->isVisible());
        // InfoWindows has to forget the window at once, although the object may live on until the
        // event loop deletes it. That is why the next check retries while events are processed.
        QCOMPARE(windows.window(id), nullptr);
        QTRY_VERIFY(window.isNull());
    }

    void theCloseButtonClosesItAndTheNextChoiceMakesItAnewCentred()
    {
        InfoWindows windows;
        QPointer<InfoWindow> first = windows.show(InfoWindowId::Faq);
        // Moved off centre, so that bringing the old window back, or remembering its place, would
        // fail the position check below.
        first->move(first->pos() + QPoint(40, 30));
        QVERIFY(first->close());
        QCOMPARE(windows.window(InfoWindowId::Faq), nullptr);
        InfoWindow *second = windows.show(InfoWindowId::Faq);
        // No events are processed between closing and this line, so a deferred deletion is still
        // pending and the new window cannot simply have received the old one's address.
        QVERIFY(second != first.data());
        QCOMPARE(second->pos(), centreOfScreen(second));
        QTRY_VERIFY(first.isNull());
        QCOMPARE(openCopies(QStringLiteral("FAQ")), 1);
    }

    void theShutdownClosesTheOpenOnesAndSkipsTheOthers()
    {
        InfoWindows windows;
        QPointer<InfoWindow> faq = windows.show(InfoWindowId::Faq);
        QPointer<InfoWindow> contents = windows.show(InfoWindowId::Contents);
        QPointer<InfoWindow> history = windows.show(InfoWindowId::History);
        // Closes more ids than were opened: Credits, Installation, ProblemAnalysis and Help were
        // not shown, and closing them must do no harm.
        for (InfoWindowId id :
             {InfoWindowId::Credits, InfoWindowId::Faq, InfoWindowId::Installation, InfoWindowId::Contents,
              InfoWindowId::ProblemAnalysis, InfoWindowId::Help, InfoWindowId::History})
            windows.close(id);
        for (InfoWindowId id : AllInfoWindows)
            QCOMPARE(windows.window(id), nullptr);
        // Either state is right at this point, deleted already or still there but hidden. The last
        // check waits for the deletion itself.
        for (const QPointer<InfoWindow> &closed : {faq, contents, history})
            QVERIFY(!closed || !closed->isVisible());
        QTRY_VERIFY(faq.isNull() && contents.isNull() && history.isNull());
    }

    void theQuotedTextsStandExactly_data()
    {
        QTest::addColumn<InfoWindowId>("id");
        QTest::addColumn<int>("label");
        QTest::addColumn<QString>("text");
        using enum InfoWindowId;
        QTest::addRow("credits title") << Credits << 1 << "Credits";
        QTest::addRow("problems title") << ProblemAnalysis << 1 << "Problem Analysis";
        QTest::addRow("contents title") << Contents << 1 << "Program Files";
        QTest::addRow("contents lead") << Contents << 2 << "This program uses the following files: ";
        QTest::addRow("contents folders")
            << Contents << 4 << "Installed under /usr or /usr/local;\nbuilt, all together in build/bin.";
        QTest::addRow("contents missing") << Contents << 6 << "If any files are missing, please reinstall them:";
        QTest::addRow("contents remedy") << Contents << 5 << "see Program Installation.";
        QTest::addRow("installation title") << Installation << 1 << "Installation Instructions";
        QTest::addRow("help lead") << Help << 1 << "  Use the following steps to read your cards:";
        QTest::addRow("help technique")
            << Help << 6
            << "Reading Technique: -   As you read the cards, think about the card's name, number and attributes "
               "shown.  The meaning shown with each card is only a guide.  ";
        QTest::addRow("help note")
            << Help << 7
            << "Note: While \"Keep Readings\" is checked, the journal keeps each reading from the moment it is laid. "
               "This reading will not mean the same thing to you tomorrow or next week: a note keeps what it says to you "
               "now.";
    }

    void theQuotedTextsStandExactly()
    {
        QFETCH(InfoWindowId, id);
        QFETCH(int, label);
        QFETCH(QString, text);
        InfoWindows windows;
        QCOMPARE(windows.show(id)->label(label)->text(), text);
    }

    void theLongTextsFollowTheirOrder_data()
    {
        QTest::addColumn<InfoWindowId>("id");
        QTest::addColumn<int>("label");
        QTest::addColumn<QStringList>("inOrder");
        using enum InfoWindowId;
        QTest::addRow("faq questions") << Faq << 1
                                       << QStringList{"1. Is or will the program be available in another language?",
                                                      "2.  Why did you include music in a Tarot Program?",
                                                      "3.  Does the program really work?",
                                                      "4.  Which card deck and spread is best?",
                                                      "5.  Is Tarot occult?"};
        QTest::addRow("reading steps") << Help << 2
                                       << QStringList{"1.",
                                                      "2.",
                                                      "3.",
                                                      "4.",
                                                      "\"Shuffle and Lay Cards\"",
                                                      "5.",
                                                      "6.",
                                                      "\"Return to Card Spread\"",
                                                      "7.",
                                                      "\"Print Reading\"",
                                                      "\"End Reading\"",
                                                      "8.",
                                                      "\"End Reading\"",
                                                      "9.",
                                                      "Open Journal...",
                                                      "Enter a Reading...",
                                                      "Statistics..."};
        QTest::addRow("installation steps") << Installation << 2
                                            << QStringList{"1.",
                                                           "apt-get install ./sothmira_*.deb",
                                                           "2.",
                                                           "scripts/run.sh",
                                                           "scripts/test.sh",
                                                           "3.",
                                                           "pipewire-pulse",
                                                           "pulseaudio",
                                                           "4.",
                                                           "--reinstall",
                                                           "\"Problem Analysis\"",
                                                           "5.",
                                                           "Optional"};
        QTest::addRow("contents, where each file lies")
            << Contents << 3 << QStringList{"bin:",          "sothmira",          "sothmira-journal",
                                            "lib/sothmira:", "sothmira-sound.so", "share/sothmira:"};
        QTest::addRow("problems") << ProblemAnalysis << 2
                                  << QStringList{"1.",
                                                 "display scaling",
                                                 "QT_SCALE_FACTOR",
                                                 "800 x 600",
                                                 "2.",
                                                 "libpulse0",
                                                 "libmpg123-0",
                                                 "3.",
                                                 "libespeak-ng1",
                                                 "espeak-ng-data",
                                                 "reinstall",
                                                 "restart Sothmira",
                                                 "4.",
                                                 "Isis.acs",
                                                 "5.",
                                                 "\"Print Reading\"",
                                                 "PDF",
                                                 "lpstat -p"};
        QTest::addRow("the sixth problem")
            << ProblemAnalysis << 3
            << QStringList{"6.", "sothmira-sound.so", "Reinstalling the package",
                           "sudo apt-get install --reinstall ./sothmira_*.deb", "restart Sothmira"};
        QTest::addRow("where the journal lives") << Faq << 1
                                                 << QStringList{"6.",
                                                                "~/.local/share/sothmira/journal.sqlite",
                                                                "SOTHMIRA_JOURNAL",
                                                                "sothmira-journal backup FILE",
                                                                "while Sothmira runs",
                                                                "JSON"};
        QTest::addRow("track lines") << Credits << 3 << QStringList{"Oasis", "\n", "Performed by"};
    }

    void theLongTextsFollowTheirOrder()
    {
        QFETCH(InfoWindowId, id);
        QFETCH(int, label);
        QFETCH(QStringList, inOrder);
        InfoWindows windows;
        const QString text = windows.show(id)->label(label)->text();
        qsizetype from = 0;
        for (const QString &part : inOrder) {
            const qsizetype at = text.indexOf(part, from);
            QVERIFY2(at >= 0, qPrintable(part));
            // Goes on behind the fragment just found, so a repeated fragment needs another
            // occurrence and overlapping matches do not count. For "Oasis", "\n", "Performed by"
            // the break is sought after the title and the credit after the break. It is a plain
            // substring search: "1." would also match inside "11.".
            from = at + part.size();
        }
    }

    void eachPieceOfAdviceStandsInOnePlace_data()
    {
        QTest::addColumn<QString>("window"); // empty: all of them
        QTest::addColumn<QString>("advice");
        QTest::addColumn<int>("times");
        QTest::addRow("the voice's packages") << QString() << "espeak-ng-data" << 1;
        QTest::addRow("the journal's backup") << QString() << "sothmira-journal backup" << 1;
        QTest::addRow("the keeping rule in the reading steps") << "HelpForm"
                                                               << "\"Keep Readings\"" << 1;
        QTest::addRow("a library the program no longer uses") << QString() << "libqt6multimedia" << 0;
    }

    void eachPieceOfAdviceStandsInOnePlace()
    {
        QFETCH(QString, window);
        QFETCH(QString, advice);
        QFETCH(int, times);
        const QHash<QString, QString> texts = everyText();
        QStringList where;
        for (auto text = texts.cbegin(); text != texts.cend(); ++text) {
            if (!window.isEmpty() && !text.key().startsWith(window + u'/'))
                continue;
            for (qsizetype i = 0; i < text.value().count(advice); ++i)
                where.append(text.key());
        }
        QVERIFY2(where.size() == times, qPrintable(where.join(u' ')));
    }

    void everyInstallLineInstallsThePackageItself()
    {
        // Package names of libraries change between releases; the package
        // itself brings them, so a window never lists them for apt-get.
        static const QRegularExpression packageLine(
            QStringLiteral(R"(^sudo apt-get install (--reinstall )?\./sothmira_\*\.deb$)"));
        int lines = 0;
        const QHash<QString, QString> texts = everyText();
        for (auto text = texts.cbegin(); text != texts.cend(); ++text) {
            for (const QString &line : text.value().split(u'\n')) {
                if (!line.contains(QStringLiteral("apt-get")))
                    continue;
                ++lines;
                QVERIFY2(packageLine.match(line).hasMatch(), qPrintable(text.key() + QStringLiteral(": ") + line));
            }
        }
        QCOMPARE(lines, 2);
    }

    void everyCaptionATextQuotesIsOnAControlOfTheMainWindow()
    {
        const QSet<QString> captions = captionsOfTheMainWindow();
        // A known caption must be there first, so a failure to collect captions shows up here and
        // not as a complaint about some text.
        QVERIFY(captions.contains(QStringLiteral("End Reading")));
        static const QRegularExpression quoted(QStringLiteral("\"([^\"]+)\""));
        QSet<QString> named;
        const QHash<QString, QString> texts = everyText();
        for (auto text = texts.cbegin(); text != texts.cend(); ++text) {
            for (const QRegularExpressionMatch &m : quoted.globalMatch(text.value())) {
                // Group 1 is the quoted text without its marks and has to equal a caption in full,
                // case included. Renaming a button or menu item therefore means changing the texts
                // that quote it. The message shows the label's key and the quotation.
                QVERIFY2(captions.contains(m.captured(1)),
                         qPrintable(text.key() + QStringLiteral(": ") + m.captured(0)));
                named.insert(m.captured(1));
            }
        }
        // The reading steps quote the four buttons of a reading.
        for (const char *button : {"Shuffle and Lay Cards", "Return to Card Spread", "End Reading", "Print Reading"})
            QVERIFY2(named.contains(QString::fromLatin1(button)), button);
    }

    void theProjectsPlaceIsSaidOnceInTheCredits()
    {
        // Where the project stands is said in one place; the other windows do not repeat it.
        const QString place = QString::fromUtf8(ProjectPlace);
        const QHash<QString, QString> texts = everyText();
        QVERIFY(texts.value(QStringLiteral("ED3/Label7")).contains(place));
        for (auto text = texts.cbegin(); text != texts.cend(); ++text) {
            if (text.key() != u"ED3/Label7")
                QVERIFY2(!text.value().contains(place), qPrintable(text.key()));
        }
    }

    void noTextPointsToAnAddressOrATrackerThatIsNotThere()
    {
        // Covers web links, mail addresses, common domain endings and phrases that send the reader
        // elsewhere. The \b after the endings keeps ".community" from counting as ".com".
        // "contact" matches inside longer words too, so "contacts" in a text would fail.
        static const QRegularExpression pointer(
            QStringLiteral(R"(https?:|www\.|\w@\w|\.(org|com|net|io)\b|issue tracker|home page|contact)"),
            QRegularExpression::CaseInsensitiveOption);
        const QHash<QString, QString> texts = everyText();
        for (auto text = texts.cbegin(); text != texts.cend(); ++text) {
            QString rest = text.value();
            // The project's place is allowed, so it is taken out before the search and cannot set
            // off the pattern itself.
            rest.remove(QString::fromUtf8(ProjectPlace));
            const QRegularExpressionMatch m = pointer.match(rest);
            QVERIFY2(!m.hasMatch(), qPrintable(text.key() + QStringLiteral(": ") + m.captured(0)));
        }
    }

    void theMetainfoSaysTheSameAndInventsNoAddress()
    {
        // QFINDTESTDATA looks in several places, the source folder among them, and gives an empty
        // path when it finds nothing; opening the file then fails on the next check.
        const QString path = QFINDTESTDATA("../../packaging/io.github.sothmira.Sothmira.metainfo.xml");
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        const QString metainfo = QString::fromUtf8(file.readAll());
        QVERIFY(metainfo.contains(QString::fromUtf8(ProjectPlace)));
        QVERIFY(!metainfo.contains(QStringLiteral("<url")));
        // Stricter than the tag check above: it also rules out a link in a comment, in running
        // text or in an XML namespace.
        QVERIFY(!metainfo.contains(QStringLiteral("http"), Qt::CaseInsensitive));
    }

    void theContentsListNamesEveryDataFileTheBuildPutsBesideTheProgram()
    {
        const QStringList listed = fileNamesIn(textOf(InfoWindowId::Contents, 3));
        // The two programs and the sound module, as the package installs them.
        for (const char *program : {"sothmira", "sothmira-journal", "sothmira-sound.so"})
            QVERIFY2(listed.contains(QString::fromLatin1(program)), program);
        QVERIFY(!listed.contains(QStringLiteral("journal.sqlite")));
        QVERIFY(
            textOf(InfoWindowId::Contents, 3).endsWith(QStringLiteral("\n~/.local/share/sothmira:\n  journal.sqlite")));

        const QString marker = QFINDTESTDATA("../../bin/sothmira.data");
        QVERIFY2(!marker.isEmpty(), "the build's program folder");
        static const QRegularExpression dataFile(QStringLiteral(R"(\.(gif|png|mp3|ani|cur|acs|data)$)"),
                                                 QRegularExpression::CaseInsensitiveOption);
        const QStringList built = QFileInfo(marker).dir().entryList(QDir::Files).filter(dataFile);
        QVERIFY(built.size() > 40);
        QStringList unlisted = built;
        for (const QString &name : listed) {
            if (name == u"sothmira" || name == u"sothmira-journal" || name == u"sothmira-sound.so")
                continue;
            const QRegularExpression pattern(QRegularExpression::wildcardToRegularExpression(name));
            const QStringList matching = built.filter(pattern);
            QVERIFY2(!matching.isEmpty(), qPrintable(name + QStringLiteral(" is not built")));
            for (const QString &match : matching)
                unlisted.removeAll(match);
        }
        QVERIFY2(unlisted.isEmpty(), qPrintable(unlisted.join(u' ')));
    }

    void theTextFileReadsEscapesAndReportsBadLines()
    {
        const InfoTextFile file = parseInfoTexts("W\tLabel1\tone\\ntwo \\\\ three \\windows\n"
                                                 "no tabs here\n"
                                                 "W\tLabel2\t\n"
                                                 "\tLabel3\tnameless window\n");
        QCOMPARE(file.texts.value(QStringLiteral("W/Label1")), QStringLiteral("one\ntwo \\ three \\windows"));
        // An empty text is valid. contains is needed because value() would return an empty string
        // for a missing key as well.
        QVERIFY(file.texts.contains(QStringLiteral("W/Label2")));
        // Line numbers count from 1. The bad lines are reported while the good ones around them
        // are still read.
        QCOMPARE(file.malformedLines, (QList<int>{2, 4}));
    }

    void theBuiltInTextsHaveNoBadLine()
    {
        // Read from the resources compiled into the test program, so the working directory does
        // not matter.
        QFile file(QStringLiteral(":/app/infotexts.tsv"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(parseInfoTexts(file.readAll()).malformedLines, QList<int>());
    }
};

QTEST_MAIN(InfoWindowsTest)
#include "tst_infowindows.moc"
