// SPDX-License-Identifier: GPL-3.0-or-later
// The spread designer, driven through its window as a person uses it: the
// spread is placed, named and given houses, kept, chosen in Card Spreads
// and laid; what cannot be kept is said and nothing is kept.
#include "fakes.h"
#include "mainwindownames.h"
#include "menuclick.h"
#include "testmain.h"

#include "core/deck.h"
#include "core/fixedtext.h"
#include "core/spreadfile.h"
#include "journal/journal.h"
#include "ui/look.h"
#include "ui/mainwindow.h"
#include "ui/spreaddesigner.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <map>

using namespace sothmira;
using namespace sothmira::testing;

class TestSpreadDesigner : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<Journal> m_journal;
    MixingRandomSource m_random{31};
    FixedClock m_clock;
    RecordingAgentCharacter m_agent;
    JournalDialogs m_dialogs;
    std::unique_ptr<MainWindow> m_form;
    QString m_fileToOpen;
    QString m_fileToSave;
    bool m_confirm = true;
    QStringList m_asked;
    QStringList m_told;

    MainWindow &form() { return *m_form; }

    template <typename T>
    T *in(const char *name)
    {
        auto *found = form().spreadDesigner()->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qFatal("the designer has no %s", name);
        return found;
    }

    SpreadDesigner *openDesigner()
    {
        if (!clickMenuItem(form(), {QStringLiteral("Card_Spreads"), QStringLiteral("Design_Spread")}))
            return nullptr;
        SpreadDesigner *designer = form().spreadDesigner();
        if (designer && !QTest::qWaitForWindowExposed(designer))
            return nullptr;
        return designer;
    }

    void type(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        // As a keyboard types, also what a plain key cannot give.
        for (const QChar c : text) {
            if (c.unicode() < 128)
                QTest::keyClick(edit, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    void chooseHouse(int house)
    {
        auto *houses = in<QComboBox>("DesignerHouse");
        houses->setFocus();
        // As the keyboard chooses: from the top, down to the house.
        QTest::keyClick(houses, Qt::Key_Home);
        for (int i = 0; i < house; ++i)
            QTest::keyClick(houses, Qt::Key_Down);
        QCOMPARE(houses->currentData().toInt(), house);
    }

private Q_SLOTS:
    void initTestCase() { installFontSubstitutions(); }

    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        m_journal = std::make_unique<Journal>(m_folder->filePath(QStringLiteral("journal.sqlite")));
        m_dialogs = standardJournalDialogs();
        m_dialogs.confirm = [this](QWidget *, const QString &question) {
            m_asked << question;
            return m_confirm;
        };
        m_dialogs.fileToOpen = [this](QWidget *, const QString &, const QString &) { return m_fileToOpen; };
        m_dialogs.fileToSave = [this](QWidget *, const QString &, const QString &, const QString &) {
            return m_fileToSave;
        };
        m_dialogs.tell = [](QWidget *, const QString &) {};
        m_told.clear();
        makeForm();
    }

    void makeForm()
    {
        MainWindowServices services{m_random, m_clock, m_agent};
        services.journal = m_journal.get();
        services.journalDialogs = &m_dialogs;
        services.journalProblem = [this](QWidget *, const QString &text) { m_told << text; };
        m_form = std::make_unique<MainWindow>(services);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

    void cleanup()
    {
        m_form.reset();
        m_journal.reset();
        m_folder.reset();
    }

    // Place, move by keys, name, give houses, save; lay it from Card
    // Spreads and open each position: its label and its house's text.
    void aSpreadDesignedInTheWindowIsLaidAsDesigned()
    {
        SpreadDesigner *designer = openDesigner();
        QVERIFY(designer);
        // Readings are not kept; spreads are.
        form().setKeepReadings(false);

        type(in<QLineEdit>("DesignerName"), QStringLiteral("Two Paths — två vägar"));
        type(in<QLineEdit>("DesignerPositionText"), QStringLiteral("THE LEFT PATH:"));
        chooseHouse(4);
        // The first position stands in the middle; three grid steps left.
        QPushButton *first = in<QPushButton>("DesignerPosition1");
        first->setFocus();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(first, Qt::Key_Left);
        click(in<QPushButton>("DesignerAdd"));
        type(in<QLineEdit>("DesignerPositionText"), QStringLiteral("<i>THE RIGHT PATH</i> & more"));
        chooseHouse(0);
        click(in<QPushButton>("DesignerSave"));
        QVERIFY2(designer->message().contains(QLatin1String("is kept")), qPrintable(designer->message()));

        const std::vector<OwnSpread> kept = m_journal->spreads();
        QCOMPARE(kept.size(), 1u);
        const Spread &spread = kept[0].spread;
        QCOMPARE(toQString(spread.shortName), QStringLiteral("Two Paths — två vägar"));
        QCOMPARE(spread.positions, 2);
        QCOMPARE(spread.places[0], QPoint(5637 - 3 * MiniatureTable::GridStep, 4447));
        QCOMPARE(spread.labels[0].fixedHouse, 4);
        QCOMPARE(spread.labels[1].randomSlot, 1);
        QCOMPARE(in<QListWidget>("DesignerSpreads")->count(), 1);

        QVERIFY(clickMenuItem(form(), {QStringLiteral("Card_Spreads"), QStringLiteral("Own_Spread_1")}));
        QCOMPARE(menuItem(form(), "Own_Spread_1")->text(), QStringLiteral("Two Paths — två vägar"));
        click(shuffleButton(form()));
        QCOMPARE(form().readingState(), ReadingState::Laid);
        QVERIFY(!form().keptReadingId());
        QVERIFY(!positionButton(form(), 3)->isVisibleTo(&form()));
        for (int p = 1; p <= 2; ++p) {
            QPushButton *button = positionButton(form(), p);
            QVERIFY(button->isVisibleTo(&form()));
            const QPoint place = spread.places[static_cast<std::size_t>(p - 1)];
            QCOMPARE(button->pos(), QPoint(twips(place.x()), twips(place.y())));
            click(button);
            const Reading &reading = form().session().reading;
            const int house = p == 1 ? 4 : reading.randomHouses[1];
            // Plain text, as written.
            QCOMPARE(positionBox(form())->toPlainText(),
                     toQString(spread.labels[static_cast<std::size_t>(p - 1)].text));
            QCOMPARE(form().openCard()->house, house);
            QCOMPARE(cardTexts(form()).body->toPlainText(),
                     *meaningText(form().openCard()->card, house, form().openCard()->orientation));
            click(returnButton(form()));
        }
    }

    void whatCannotBeKeptIsSaidAndNothingIsKept_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("positions");
        QTest::addColumn<bool>("overAnother");
        QTest::addColumn<QString>("said");
        QTest::newRow("no name") << QString() << 1 << false << "no name";
        QTest::newRow("a name taken") << QStringLiteral("Taken") << 1 << false << "another of your spreads";
        QTest::newRow("no position") << QStringLiteral("Empty") << 0 << false << "no position";
        QTest::newRow("over another") << QStringLiteral("Crowded") << 2 << true << "lies over the 1st";
    }
    void whatCannotBeKeptIsSaidAndNothingIsKept()
    {
        QFETCH(QString, name);
        QFETCH(int, positions);
        QFETCH(bool, overAnother);
        QFETCH(QString, said);
        QVERIFY(m_journal->saveSpread(
            0, designedSpread(QStringLiteral("Taken"), {}, {{QPoint(5637, 4447), QStringLiteral("ONE:"), 0}})));
        SpreadDesigner *designer = openDesigner();
        QVERIFY(designer);
        click(in<QPushButton>("DesignerNew"));
        type(in<QLineEdit>("DesignerName"), name);
        if (positions == 0)
            click(in<QPushButton>("DesignerRemove"));
        for (int p = 1; p <= positions; ++p) {
            if (p > 1)
                click(in<QPushButton>("DesignerAdd"));
            type(in<QLineEdit>("DesignerPositionText"), QStringLiteral("STANDS FOR:"));
        }
        if (overAnother) {
            // Moved by keys onto the first, step by step.
            QPushButton *second = in<QPushButton>("DesignerPosition2");
            const Spread now = designer->designedSpreadNow();
            const QPoint from = now.places[1];
            const QPoint to = now.places[0];
            second->setFocus();
            for (int x = from.x(); x > to.x() + 300; x -= MiniatureTable::GridStep)
                QTest::keyClick(second, Qt::Key_Left);
            for (int x = from.x(); x < to.x() - 300; x += MiniatureTable::GridStep)
                QTest::keyClick(second, Qt::Key_Right);
            for (int y = from.y(); y > to.y() + 300; y -= MiniatureTable::GridStep)
                QTest::keyClick(second, Qt::Key_Up);
            for (int y = from.y(); y < to.y() - 300; y += MiniatureTable::GridStep)
                QTest::keyClick(second, Qt::Key_Down);
        }
        click(in<QPushButton>("DesignerSave"));
        QVERIFY2(designer->message().contains(said), qPrintable(designer->message()));
        QVERIFY(designer->message().contains(QLatin1String("Nothing was kept")));
        QCOMPARE(m_journal->spreads().size(), 1u);
    }

    void aJournalThatCannotBeWrittenIsSaidSoAndTheSpreadsKeptStillLay()
    {
        QVERIFY(m_journal->saveSpread(
            0, designedSpread(QStringLiteral("Kept before"), {}, {{QPoint(5637, 4447), QStringLiteral("ONE:"), 0}})));
        // Another Sothmira holds the journal's write lock longer than a save waits.
        QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
        holder.setDatabaseName(m_journal->path());
        QVERIFY(holder.open());
        QSqlQuery hold(holder);
        QVERIFY(hold.exec(QStringLiteral("BEGIN IMMEDIATE")));
        SpreadDesigner *designer = openDesigner();
        QVERIFY(designer);
        click(in<QPushButton>("DesignerNew"));
        type(in<QLineEdit>("DesignerName"), QStringLiteral("Never kept"));
        type(in<QLineEdit>("DesignerPositionText"), QStringLiteral("ONE:"));
        click(in<QPushButton>("DesignerSave"));
        QVERIFY2(designer->message().contains(QLatin1String("cannot be kept")), qPrintable(designer->message()));
        hold.exec(QStringLiteral("ROLLBACK"));
        hold.finish();
        holder.close();
        holder = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("holder"));
        QCOMPARE(m_journal->spreads().size(), 1u);
        QVERIFY(clickMenuItem(form(), {QStringLiteral("Card_Spreads"), QStringLiteral("Own_Spread_1")}));
        click(shuffleButton(form()));
        QVERIFY(positionButton(form(), 1)->isVisibleTo(&form()));
    }

    void aJournalThatCannotBeWrittenIsToldOfOnceAndChangesNot_data()
    {
        QTest::addColumn<bool>("newer");
        QTest::addColumn<QString>("said");
        QTest::addRow("read-only") << false << QStringLiteral("cannot");
        QTest::addRow("of a newer version") << true << QStringLiteral("newer Sothmira");
    }

    void aJournalThatCannotBeWrittenIsToldOfOnceAndChangesNot()
    {
        QFETCH(bool, newer);
        QFETCH(QString, said);
        QVERIFY(m_journal->saveSpread(
            0, designedSpread(QStringLiteral("Kept before"), {}, {{QPoint(5637, 4447), QStringLiteral("ONE:"), 0}})));
        const QString path = m_journal->path();
        m_form.reset();
        m_journal.reset();
        bool immutable = false;
        const auto restore = qScopeGuard([&] {
            if (immutable)
                QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        });
        if (newer) {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("newer"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = %1").arg(Journal::SchemaVersion + 1)));
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("newer"));
        } else {
            QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
            QFile probe(path);
            if (probe.open(QIODevice::ReadWrite)) {
                probe.close();
                // Root writes whatever the permission bits say; not so an immutable file.
                immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0;
                if (!immutable)
                    QSKIP("The journal stays writable here (root without chattr +i)");
            }
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        m_journal = std::make_unique<Journal>(path);
        makeForm();

        // The menu read twice, the designer opened, Save pressed twice: the
        // person is told of the journal once, and the designer says why it
        // keeps nothing each time Save is pressed.
        for (int opened = 0; opened < 2; ++opened)
            QVERIFY(clickMenuItem(form(), {QStringLiteral("Card_Spreads"), QStringLiteral("Reversed_Cards")}));
        SpreadDesigner *designer = openDesigner();
        QVERIFY(designer);
        click(in<QPushButton>("DesignerNew"));
        type(in<QLineEdit>("DesignerName"), QStringLiteral("Never kept"));
        type(in<QLineEdit>("DesignerPositionText"), QStringLiteral("ONE:"));
        for (int pressed = 0; pressed < 2; ++pressed) {
            click(in<QPushButton>("DesignerSave"));
            QVERIFY2(designer->message().contains(QLatin1String("Nothing was kept")), qPrintable(designer->message()));
            QVERIFY2(designer->message().contains(said), qPrintable(designer->message()));
        }
        QVERIFY2(m_told.size() <= 1, qPrintable(m_told.join(u'|')));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        file.close();
        // The spread kept before still lays, from a newer journal too.
        QVERIFY(clickMenuItem(form(), {QStringLiteral("Card_Spreads"), QStringLiteral("Own_Spread_1")}));
        QCOMPARE(spreadNameLabel(form())->text(), QStringLiteral("Kept before"));
        click(shuffleButton(form()));
        QVERIFY(positionButton(form(), 1)->isVisibleTo(&form()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        file.close();
        m_form.reset();
        m_journal.reset();
    }

    // Export, import twice (once added), a bad file (said, nothing added),
    // delete after asking, and the table's own spread as a start.
    void spreadsAreSharedCopiedAndDeleted()
    {
        SpreadDesigner *designer = openDesigner();
        QVERIFY(designer);
        QComboBox *startFrom = in<QComboBox>("DesignerStartFrom");
        startFrom->setCurrentIndex(startFrom->findText(QStringLiteral("Celtic Cross")));
        click(in<QPushButton>("DesignerStartFromButton"));
        QCOMPARE(designer->designedSpreadNow().positions, 10);
        type(in<QLineEdit>("DesignerName"), QStringLiteral("My Cross"));
        click(in<QPushButton>("DesignerSave"));
        QCOMPARE(m_journal->spreads().size(), 1u);

        m_fileToSave = m_folder->filePath(QStringLiteral("cross.json"));
        click(in<QPushButton>("DesignerExport"));
        QVERIFY(readSpreadFile(m_fileToSave).spread == m_journal->spreads()[0].spread);

        m_fileToOpen = m_fileToSave;
        click(in<QPushButton>("DesignerImport"));
        QVERIFY2(designer->message().contains(QLatin1String("already")), qPrintable(designer->message()));
        QCOMPARE(m_journal->spreads().size(), 1u);

        QFile bad(m_folder->filePath(QStringLiteral("bad.json")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("{\"format\": \"sothmira-spread\", \"version\": 9}");
        bad.close();
        m_fileToOpen = bad.fileName();
        click(in<QPushButton>("DesignerImport"));
        QVERIFY2(designer->message().contains(QLatin1String("version 9")), qPrintable(designer->message()));
        QCOMPARE(m_journal->spreads().size(), 1u);

        click(in<QPushButton>("DesignerDuplicate"));
        QCOMPARE(in<QLineEdit>("DesignerName")->text(), QStringLiteral("My Cross (2)"));
        click(in<QPushButton>("DesignerSave"));
        QCOMPARE(m_journal->spreads().size(), 2u);

        m_confirm = false;
        click(in<QPushButton>("DesignerDelete"));
        QCOMPARE(m_asked.size(), 1);
        QCOMPARE(m_journal->spreads().size(), 2u);
        m_confirm = true;
        click(in<QPushButton>("DesignerDelete"));
        QCOMPARE(m_journal->spreads().size(), 1u);
    }

    // The fields to type in and choose from are drawn as the desktop draws
    // them, as in the program's other windows: seen, not black on black.
    void theFieldsAreDrawnInTheDesktopsLook()
    {
        SpreadDesigner *designer = openDesigner();
        QVERIFY(designer);
        in<QLineEdit>("DesignerName")->clear();
        for (const char *name :
             {"DesignerName", "DesignerPrintHeading", "DesignerPositionText", "DesignerStartFrom", "DesignerHouse"}) {
            const QImage drawn = in<QWidget>(name)->grab().toImage();
            qsizetype dark = 0;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    dark += drawn.pixelColor(x, y).lightness() < 64 ? 1 : 0;
            QVERIFY2(dark * 2 < qsizetype(drawn.width()) * drawn.height(), name);
        }
    }

    // Tab reaches every control that takes the keyboard, once each, in the
    // order they stand: the left column, the right, the row of buttons.
    void tabReachesEveryControlInTheOrderTheyStand()
    {
        SpreadDesigner *designer = openDesigner();
        QVERIFY(designer);
        designer->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(designer));
        in<QListWidget>("DesignerSpreads")->setFocus();
        QStringList reached;
        for (int step = 0; step < 60; ++step) {
            QWidget *focused = QApplication::focusWidget();
            QVERIFY(focused);
            if (reached.contains(focused->objectName()))
                break;
            reached << focused->objectName();
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        QStringList expected{QStringLiteral("DesignerSpreads"),      QStringLiteral("DesignerNew"),
                             QStringLiteral("DesignerStartFrom"),    QStringLiteral("DesignerStartFromButton"),
                             QStringLiteral("DesignerName"),         QStringLiteral("DesignerPrintHeading"),
                             QStringLiteral("DesignerPosition1"),    QStringLiteral("DesignerPositions"),
                             QStringLiteral("DesignerAdd"),          QStringLiteral("DesignerRemove"),
                             QStringLiteral("DesignerPositionText"), QStringLiteral("DesignerHouse"),
                             QStringLiteral("DesignerSave"),         QStringLiteral("DesignerDuplicate"),
                             QStringLiteral("DesignerExport"),       QStringLiteral("DesignerImport"),
                             QStringLiteral("DesignerClose")};
        QCOMPARE(reached, expected);
    }

    // A name with markup in it is laid under its own name, drawn as it
    // was written, as a label of plain text draws it. The label has room
    // for one line: a longer name ends in an ellipsis, whole in the tooltip.
    void anOwnSpreadsNameIsShownOnTheTableAsWritten()
    {
        const QString name = QStringLiteral("<b>Bold</b> &amp; <i>x</i>");
        QVERIFY(m_journal->saveSpread(0, designedSpread(name, {}, {{QPoint(5637, 4447), QStringLiteral("ONE:"), 0}})));
        QVERIFY(clickMenuItem(form(), {QStringLiteral("Card_Spreads"), QStringLiteral("Own_Spread_1")}));
        auto *shown = form().findChild<QLabel *>(QStringLiteral("Label2"));
        QVERIFY(shown);
        QCOMPARE(shown->text(), shown->fontMetrics().elidedText(name, Qt::ElideRight, shown->contentsRect().width()));
        QVERIFY2(shown->text() == name || shown->text().endsWith(QChar(0x2026)), qPrintable(shown->text()));
        QVERIFY(name.startsWith(shown->text().chopped(shown->text() == name ? 0 : 1)));
        QCOMPARE(shown->toolTip(), shown->text() == name ? QString() : name);
        QVERIFY(shown->fontMetrics().horizontalAdvance(shown->text()) <= shown->contentsRect().width());
        QLabel plain;
        plain.setTextFormat(Qt::PlainText);
        plain.setText(shown->text());
        plain.setFont(shown->font());
        plain.setPalette(shown->palette());
        plain.setAutoFillBackground(shown->autoFillBackground());
        plain.setAlignment(shown->alignment());
        plain.setWordWrap(shown->wordWrap());
        plain.resize(shown->size());
        QCOMPARE(shown->grab().toImage(), plain.grab().toImage());
    }

    // Alt and a letter reach one control each: Alt+S saves.
    void eachAccessKeyOfTheDesignerReachesOneControl()
    {
        SpreadDesigner *designer = openDesigner();
        QVERIFY(designer);
        std::map<int, QString> keys;
        for (QWidget *widget : designer->findChildren<QWidget *>()) {
            if (!widget->isVisible())
                continue;
            QString text;
            if (auto *label = qobject_cast<QLabel *>(widget); label && label->buddy())
                text = label->text();
            else if (auto *button = qobject_cast<QPushButton *>(widget))
                text = button->text();
            const QKeySequence key = QKeySequence::mnemonic(text);
            if (key.isEmpty())
                continue;
            const auto [at, added] = keys.emplace(key[0].toCombined(), text);
            QVERIFY2(added, qPrintable(at->second + QStringLiteral(" and ") + text));
        }
        QVERIFY(keys.size() > 15);

        type(in<QLineEdit>("DesignerName"), QStringLiteral("By keys"));
        type(in<QLineEdit>("DesignerPositionText"), QStringLiteral("ONE:"));
        QTest::keyClick(in<QLineEdit>("DesignerPositionText"), Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(m_journal->spreads().size(), 1u);
        QCOMPARE(toQString(m_journal->spreads()[0].spread.shortName), QStringLiteral("By keys"));
    }

    void everyControlIsNamedForAScreenReader()
    {
        SpreadDesigner *designer = openDesigner();
        QVERIFY(designer);
        for (QWidget *widget : designer->findChildren<QWidget *>()) {
            if (!widget->isVisible() || qobject_cast<QLabel *>(widget))
                continue;
            if (!(widget->focusPolicy() & Qt::TabFocus))
                continue;
            const QString name = widget->accessibleName().isEmpty() ? widget->property("text").toString()
                                                                    : widget->accessibleName();
            QVERIFY2(!name.isEmpty(), qPrintable(widget->objectName()));
        }
    }
};

SOTHMIRA_TEST_MAIN(TestSpreadDesigner)
#include "tst_spreaddesigner.moc"
