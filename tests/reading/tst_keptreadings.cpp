// SPDX-License-Identifier: GPL-3.0-or-later
// The journal as the table uses it: every reading laid is kept, a kept
// reading comes back to the table as it lay, and a journal that cannot keep
// never stops a reading.
#include "fakes.h"
#include "glyphcheck.h"
#include "mainwindownames.h"
#include "menuclick.h"
#include "testmain.h"

#include "core/deck.h"
#include "core/fixedtext.h"
#include "core/language.h"
#include "core/spreads.h"
#include "journal/journal.h"
#include "ui/controls.h"
#include "ui/journalmenu.h"
#include "ui/journalwindow.h"
#include "ui/look.h"
#include "ui/mainwindow.h"
#include "ui/readingnotesdialog.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QTreeView>

using namespace sothmira;
using namespace sothmira::testing;

namespace {

// Where each shown position's button stands, and what it holds.
struct LaidPosition {
    QPoint place;
    // Card, orientation and house are copied from the session while the position is open. Title
    // and interpretation are the texts shown on screen, so a difference in either layer is
    // noticed.
    int card;
    int orientation;
    int house;
    QString title;
    QString interpretation;
};

} // namespace

class TestKeptReadings : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<Journal> m_journal;
    std::unique_ptr<MixingRandomSource> m_random;
    std::unique_ptr<FixedClock> m_clock;
    std::unique_ptr<RecordingAgentCharacter> m_agent;
    std::unique_ptr<MainWindow> m_form;
    // The window gets the address of this member, so a test can swap a callback after the window
    // has been made.
    JournalDialogs m_dialogs;
    // Both the window's journalProblem service and the dialogs' tell callback append here. A size
    // of 1 means one message in total, whichever way it came.
    QStringList m_told;
    // Empty until the window asks for the choice to be remembered, which keeps "never asked" apart
    // from "asked to remember false".
    std::optional<bool> m_rememberedKeep;
    // Stands for the stored setting that the window reads through keepReadingsSetting.
    bool m_keepSetting = true;

    MainWindow &form() { return *m_form; }

    // A test that calls this a second time must reset m_form first: assigning m_journal destroys
    // the old journal, to which the old window still points. The QVERIFY at the end leaves only
    // this helper, not the test that called it.
    void makeWindow(const QString &journalPath)
    {
        m_journal = std::make_unique<Journal>(journalPath);
        MainWindowServices services{*m_random, *m_clock, *m_agent};
        services.journal = m_journal.get();
        services.journalProblem = [this](QWidget *, const QString &text) { m_told << text; };
        services.keepReadingsSetting = [this] { return m_keepSetting; };
        services.rememberKeepReadings = [this](bool keep) { m_rememberedKeep = keep; };
        services.journalDialogs = &m_dialogs;
        m_form = std::make_unique<MainWindow>(services);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

    // Only names the path. The file need not exist, and one test relies on its absence after a
    // shuffle with keeping off.
    QString journalFile() const { return m_folder->filePath(QStringLiteral("journal.sqlite")); }

    // What a person sees of each position, opening them one by one.
    QList<LaidPosition> readTheTable()
    {
        QList<LaidPosition> seen;
        MainWindow &f = form();
        const Spread *spread = spreadByKind(f.choices().spreadKind);
        for (int p = 1; p <= spread->positions; ++p) {
            QPushButton *button = positionButton(f, p);
            if (!button->isVisibleTo(&f))
                return seen;
            const QPoint place = button->pos();
            click(button);
            seen.append({place, f.openCard()->card, f.openCard()->orientation, f.openCard()->house,
                         cardTexts(f).title->text(), cardTexts(f).body->text()});
            click(returnButton(f));
        }
        return seen;
    }

    void layWithQuestion(const QString &question)
    {
        questionBox(form())->setText(question);
        click(shuffleButton(form()));
        QCOMPARE(form().readingState(), ReadingState::Laid);
    }

    // The journal keeps on a thread of its own: until every reading laid has
    // its answer.
    void waitForTheJournal() { QTRY_VERIFY(!form().isKeepingReadings()); }

private Q_SLOTS:
    void initTestCase() { installFontSubstitutions(); }

    void init()
    {
        // QtTest runs init before each data row as well, so no row finds a journal left by
        // another.
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
        // A fixed seed deals the same cards on each run.
        m_random = std::make_unique<MixingRandomSource>(2024);
        m_clock = std::make_unique<FixedClock>();
        m_agent = std::make_unique<RecordingAgentCharacter>();
        m_told.clear();
        m_rememberedKeep.reset();
        m_keepSetting = true;
        m_dialogs = standardJournalDialogs();
        // Answers yes at once, where a real message box would wait for a person. Deleting a
        // reading goes through without one.
        m_dialogs.confirm = [](QWidget *, const QString &) { return true; };
        m_dialogs.tell = [this](QWidget *, const QString &text) { m_told << text; };
    }

    void cleanup()
    {
        // The order matters. The window goes first because it points to the journal and the agent,
        // and the folder goes last so that the database is closed before its directory is removed;
        // some platforms refuse to delete an open file.
        m_form.reset();
        m_journal.reset();
        m_agent.reset();
        m_folder.reset();
    }

    // Lay a reading, find it in the journal's window, open it: the same
    // cards in the same places, read in the same houses, with its question.
    void aKeptReadingComesBackToTheTableAsItLay_data()
    {
        QTest::addColumn<QString>("spreadItem");
        QTest::addColumn<QString>("question");
        QTest::addRow("Celtic Cross, plain question") << "Celtic_Cross"
                                                      << "Will the move go well?";
        QTest::addRow("Zodiac, every position and any script")
            << "Zodiac_Spread"
            << QStringLiteral("Sera-t-il là ? \u05D4\u05D0\u05DD \u0645\u062A\u0649 \U0001F319 \"yes\"");
        QTest::addRow("Celtic Cross, Arabic, Hebrew, Chinese and emoji")
            << "Celtic_Cross"
            << QStringLiteral(
                   "\u0647\u0644 \u0633\u0623\u062C\u062F \u05D4\u05D0\u05DD \u6211\u4F1A\u627E\u5230 \U0001F319");
        QTest::addRow("Daily, markup stays text") << "Daily_Horoscope"
                                                  << "<b>bold?</b> & <i>not</i>";
    }

    void aKeptReadingComesBackToTheTableAsItLay()
    {
        QFETCH(QString, spreadItem);
        QFETCH(QString, question);
        makeWindow(journalFile());
        MainWindow &f = form();
        QVERIFY(clickMenuItem(f, {QStringLiteral("Card_Spreads"), spreadItem}));
        layWithQuestion(question);
        waitForTheJournal();
        QVERIFY(f.keptReadingId().has_value());
        const qint64 laidId = *f.keptReadingId();
        QVERIFY(!f.showsEarlierReading());
        QVERIFY(questionBox(f)->text().isEmpty());
        const Reading laid = f.session().reading;
        const QList<LaidPosition> before = readTheTable();
        QCOMPARE(before.size(), laid.shownPositions());
        click(endReadingButton(f));

        // Another reading, of another spread, lies between.
        QVERIFY(clickMenuItem(f, {QStringLiteral("Card_Spreads"), QStringLiteral("ThreePPF")}));
        click(shuffleButton(f));
        click(endReadingButton(f));
        waitForTheJournal();

        QVERIFY(clickMenuItem(f, {QStringLiteral("Journal"), QStringLiteral("Open_Journal")}));
        auto *journalWindow = f.findChild<JournalWindow *>(QStringLiteral("JournalWindow"));
        QVERIFY(journalWindow);
        QVERIFY(journalWindow->isVisible());
        auto *list = journalWindow->findChild<QTreeView *>(QStringLiteral("JournalList"));
        QVERIFY(list);
        QCOMPARE(list->model()->rowCount(), 2);
        // Newest first: the reading of this test is the second row.
        QCOMPARE(m_journal->find().back().id, laidId);
        journalWindow->selectReading(laidId);
        click(journalWindow->findChild<QPushButton *>(QStringLiteral("JournalOpen")));

        QCOMPARE(f.readingState(), ReadingState::Laid);
        QVERIFY(f.showsEarlierReading());
        QVERIFY(!shuffleButton(f)->isVisibleTo(&f));
        QVERIFY(testing::spreadItem(f, laid.spreadKind)->isChecked());
        QCOMPARE(f.session().reading, laid);
        QVERIFY(earlierReadingLabel(f)->isVisibleTo(&f));
        QCOMPARE(earlierReadingLabel(f)->textFormat(), Qt::PlainText);
        QVERIFY2(earlierReadingLabel(f)->text().contains(question.left(8)), qPrintable(earlierReadingLabel(f)->text()));
        // Every letter of every script is drawn, none as an empty box.
        QCOMPARE(missingGlyphs(earlierReadingLabel(f)->text(), earlierReadingLabel(f)->font()), 0);
        const QList<LaidPosition> after = readTheTable();
        QCOMPARE(after.size(), before.size());
        for (int i = 0; i < before.size(); ++i) {
            QCOMPARE(after[i].place, before[i].place);
            QCOMPARE(after[i].card, before[i].card);
            QCOMPARE(after[i].orientation, before[i].orientation);
            QCOMPARE(after[i].house, before[i].house);
            QCOMPARE(after[i].title, before[i].title);
            QCOMPARE(after[i].interpretation, before[i].interpretation);
        }

        // "End Reading" leaves the journal's reading for a fresh table.
        click(endReadingButton(f));
        QCOMPARE(f.readingState(), ReadingState::Preparing);
        QVERIFY(!f.showsEarlierReading());
        QVERIFY(!earlierReadingLabel(f)->isVisibleTo(&f));
        QVERIFY(shuffleButton(f)->isVisibleTo(&f));
        QCOMPARE(m_journal->count(), 2);
        QVERIFY(m_told.isEmpty());
    }

    // The table shows the program's spread in the language in force, and the
    // journal keeps it by its number: the reading comes back as it was laid,
    // and the file holds none of the words the table showed.
    void aReadingLaidInAnotherLanguageIsKeptInNone()
    {
        struct EnglishAgain {
            ~EnglishAgain() { setTextLanguage(Language::English); }
        } englishAgain;
        setTextLanguage(Language::German);
        makeWindow(journalFile());
        MainWindow &f = form();
        QVERIFY(clickMenuItem(f, {QStringLiteral("Card_Spreads"), QStringLiteral("Celtic_Cross")}));
        layWithQuestion(QStringLiteral("?"));
        waitForTheJournal();
        const Reading laid = f.session().reading;
        const Spread &celtic = *spreadByKind(2);
        click(positionButton(f, 1));
        QCOMPARE(positionBox(f)->text(), shownPositionText(celtic, 1));
        QVERIFY(positionBox(f)->text() != toQString(celtic.labels[0].text));
        click(returnButton(f));
        click(endReadingButton(f));
        waitForTheJournal();

        const std::optional<JournalEntry> kept = m_journal->entry(*f.keptReadingId());
        QVERIFY(kept);
        QCOMPARE(kept->reading, laid);
        QCOMPARE(kept->reading.spreadKind, 2);
        QVERIFY(!kept->reading.laidSpread);
        QCOMPARE(m_journal->find().front().spreadName, QString());

        QStringList shown{shownSpreadName(celtic), shownMenuCaption(celtic), shownHeading(celtic)};
        for (int p = 1; p <= celtic.positions; ++p)
            shown << shownPositionText(celtic, p);
        m_form.reset();
        m_journal.reset();
        QByteArray file;
        for (const QString &name : QDir(m_folder->path()).entryList({QStringLiteral("journal.sqlite*")})) {
            QFile part(m_folder->filePath(name));
            QVERIFY(part.open(QIODevice::ReadOnly));
            file += part.readAll();
        }
        QVERIFY(!file.isEmpty());
        for (const QString &text : std::as_const(shown))
            QVERIFY2(!file.contains(text.toUtf8()), qPrintable(text));
    }

    // "Open on Table" while a reading lies on the table, or one of its cards
    // is open: that reading ends, and the kept one is laid as it was.
    void openOnTableEndsWhatLiesThere_data()
    {
        QTest::addColumn<bool>("cardOpen");
        QTest::addRow("over a laid table") << false;
        QTest::addRow("over an open card") << true;
    }
    void openOnTableEndsWhatLiesThere()
    {
        QFETCH(bool, cardOpen);
        makeWindow(journalFile());
        MainWindow &f = form();
        QVERIFY(clickMenuItem(f, {QStringLiteral("Card_Spreads"), QStringLiteral("Star_Spread")}));
        layWithQuestion(QStringLiteral("The kept one"));
        waitForTheJournal();
        const qint64 keptId = *f.keptReadingId();
        const Reading kept = f.session().reading;
        click(endReadingButton(f));
        // Another spread lies on the table now, with more positions.
        QVERIFY(clickMenuItem(f, {QStringLiteral("Card_Spreads"), QStringLiteral("Zodiac_Spread")}));
        click(shuffleButton(f));
        waitForTheJournal();
        if (cardOpen) {
            click(positionButton(f, 9));
            QCOMPARE(f.readingState(), ReadingState::CardOpen);
        }
        m_agent->calls.clear();

        QVERIFY(clickMenuItem(f, {QStringLiteral("Journal"), QStringLiteral("Open_Journal")}));
        auto *journalWindow = f.findChild<JournalWindow *>(QStringLiteral("JournalWindow"));
        QVERIFY(journalWindow);
        journalWindow->selectReading(keptId);
        click(journalWindow->findChild<QPushButton *>(QStringLiteral("JournalOpen")));

        QCOMPARE(f.readingState(), ReadingState::Laid);
        QVERIFY(!f.openCard());
        QVERIFY(m_agent->calls.contains(QStringLiteral("Stop")));
        QCOMPARE(f.session().reading, kept);
        QCOMPARE(f.keptReadingId(), std::optional<qint64>(keptId));
        QVERIFY(f.showsEarlierReading());
        QVERIFY(earlierReadingLabel(f)->isVisibleTo(&f));
        QVERIFY(testing::spreadItem(f, kept.spreadKind)->isChecked());
        QVERIFY(!cardTexts(f).title->isVisibleTo(&f));
        QVERIFY(!returnButton(f)->isVisibleTo(&f));
        QVERIFY(endReadingButton(f)->isVisibleTo(&f));
        // The kept spread's five buttons stand where that spread puts them.
        const Spread *spread = spreadByKind(kept.spreadKind);
        for (int p = 1; p <= PositionCount; ++p) {
            QCOMPARE(positionButton(f, p)->isVisibleTo(&f), p <= spread->positions);
            if (p <= spread->positions)
                QCOMPARE(positionButton(f, p)->pos(),
                         QPoint(twips(spread->places[static_cast<std::size_t>(p - 1)].x()),
                                twips(spread->places[static_cast<std::size_t>(p - 1)].y())));
        }
        click(positionButton(f, 1));
        QCOMPARE(f.openCard(), openCardAt(kept, 1));
        QCOMPARE(cardTexts(f).title->text(), deckCard(kept.cards[1])->title);
        QCOMPARE(m_journal->count(), 2);
    }

    void withKeepingOffNothingIsKeptAndTheChoiceIsRemembered()
    {
        makeWindow(journalFile());
        MainWindow &f = form();
        QAction *keep = menuItem(f, QStringLiteral("Keep_Readings"));
        QVERIFY(keep->isChecked());
        QVERIFY(clickMenuItem(f, {QStringLiteral("Journal"), QStringLiteral("Keep_Readings")}));
        QVERIFY(!keep->isChecked());
        // Compared with an optional holding false, so this fails if the window never asked for the
        // choice to be stored.
        QCOMPARE(m_rememberedKeep, std::optional<bool>(false));
        click(shuffleButton(f));
        QVERIFY(!f.keptReadingId());
        QVERIFY(!menuItem(f, QStringLiteral("Reading_Notes"))->isEnabled());
        // With keeping off, neither opening the window nor shuffling may create the database file.
        QVERIFY(!QFile::exists(journalFile()));

        // The next run starts with keeping off, as it was left.
        m_form.reset();
        // The fake setting is changed by hand because the callback only records the choice in
        // m_rememberedKeep.
        m_keepSetting = false;
        makeWindow(journalFile());
        QVERIFY(!menuItem(form(), QStringLiteral("Keep_Readings"))->isChecked());
        click(shuffleButton(form()));
        QVERIFY(!form().keptReadingId());
    }

    // A journal that cannot be written: the readings go on, and the person
    // hears of it once, not at every shuffle.
    void aJournalThatCannotKeepIsToldOnceAndTheReadingGoesOn()
    {
        // A file where the journal's folder should be.
        QFile blocker(m_folder->filePath(QStringLiteral("not-a-folder")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        makeWindow(m_folder->filePath(QStringLiteral("not-a-folder/journal.sqlite")));
        MainWindow &f = form();
        for (int i = 0; i < 3; ++i) {
            click(shuffleButton(f));
            QCOMPARE(f.readingState(), ReadingState::Laid);
            waitForTheJournal();
            QVERIFY(!f.keptReadingId());
            click(positionButton(f, 1));
            QVERIFY(!cardTexts(f).body->text().isEmpty());
            click(returnButton(f));
            click(endReadingButton(f));
        }
        QCOMPARE(m_told.size(), 1);
    }

    // What stands at the journal's path is the person's: a damaged file is
    // moved aside with its bytes intact and a new journal begun, a newer
    // journal is left as it is; either way the person is told once and the
    // readings go on.
    void aJournalThatCannotBeUsedIsNeverOverwritten_data()
    {
        QTest::addColumn<bool>("newer");
        QTest::addRow("random bytes") << false;
        QTest::addRow("a newer Sothmira's journal") << true;
    }

    void aJournalThatCannotBeUsedIsNeverOverwritten()
    {
        QFETCH(bool, newer);
        if (newer) {
            const QString connection = QStringLiteral("newer-journal");
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
                db.setDatabaseName(journalFile());
                QVERIFY(db.open());
                QSqlQuery query(db);
                QVERIFY(query.exec(
                    QStringLiteral("CREATE TABLE readings (id INTEGER PRIMARY KEY, kept_by_a_later_version TEXT)")));
                QVERIFY(query.exec(QStringLiteral("PRAGMA user_version = %1").arg(Journal::SchemaVersion + 1)));
                db.close();
            }
            QSqlDatabase::removeDatabase(connection);
        } else {
            QFile damaged(journalFile());
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            QByteArray bytes;
            for (int i = 0; i < 8192; ++i)
                bytes.append(static_cast<char>((i * 7919) % 251));
            damaged.write(bytes);
        }
        QFile original(journalFile());
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray before = original.readAll();
        original.close();

        makeWindow(journalFile());
        MainWindow &f = form();
        for (int i = 0; i < 2; ++i) {
            click(shuffleButton(f));
            QCOMPARE(f.readingState(), ReadingState::Laid);
            click(endReadingButton(f));
        }
        waitForTheJournal();
        QCOMPARE(m_told.size(), 1);

        const QDir folder(m_folder->path());
        const QStringList aside = folder.entryList({QStringLiteral("journal.sqlite.damaged-*")}, QDir::Files);
        if (newer) {
            QVERIFY(aside.isEmpty());
            QVERIFY(!f.keptReadingId());
            m_form.reset();
            m_journal.reset();
            QVERIFY(original.open(QIODevice::ReadOnly));
            QCOMPARE(original.readAll(), before);
        } else {
            QCOMPARE(aside.size(), 1);
            QFile moved(folder.filePath(aside.first()));
            QVERIFY(moved.open(QIODevice::ReadOnly));
            QCOMPARE(moved.readAll(), before);
            QVERIFY2(m_told.first().contains(aside.first()), qPrintable(m_told.first()));
            QCOMPARE(m_journal->count(), 2);
        }
    }

    // The Journal menu saves what lies on the table anywhere the person
    // says, but never over the journal or the files beside it.
    void savingTheTableNeverWritesOverTheJournal_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("suffix");
        QTest::addRow("PDF onto the journal") << "Save_Reading_PDF"
                                              << "";
        QTest::addRow("picture onto the journal") << "Save_Reading_Picture"
                                                  << "";
        // SQLite in write-ahead mode keeps recent changes in the "-wal" file and an index to them
        // in "-shm". Overwriting either could damage the journal as surely as overwriting the main
        // file.
        QTest::addRow("PDF onto its log") << "Save_Reading_PDF"
                                          << "-wal";
        QTest::addRow("picture onto the log's index") << "Save_Reading_Picture"
                                                      << "-shm";
    }

    void savingTheTableNeverWritesOverTheJournal()
    {
        QFETCH(QString, item);
        QFETCH(QString, suffix);
        makeWindow(journalFile());
        MainWindow &f = form();
        click(shuffleButton(f));
        waitForTheJournal();
        QVERIFY(f.keptReadingId());
        m_dialogs.fileToSave = [this, suffix](QWidget *, const QString &, const QString &, const QString &) -> QString {
            return journalFile() + suffix;
        };
        const auto bytesOf = [](const QString &file) {
            QFile in(file);
            return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
        };
        const QByteArray before = bytesOf(journalFile() + suffix);
        QVERIFY(clickMenuItem(f, {QStringLiteral("Journal"), item}));
        QCOMPARE(bytesOf(journalFile() + suffix), before);
        QCOMPARE(m_told.size(), 1);
        QCOMPARE(m_journal->count(), 1);

        // Anywhere else, the save is made.
        const QString elsewhere = m_folder->filePath(QStringLiteral("saved"));
        m_dialogs.fileToSave = [elsewhere](QWidget *, const QString &, const QString &, const QString &) {
            return elsewhere;
        };
        QVERIFY(clickMenuItem(f, {QStringLiteral("Journal"), item}));
        QVERIFY(QFileInfo(elsewhere).size() > 0);
        QCOMPARE(m_told.size(), 1);
    }

    void aReadingDeletedFromTheJournalStaysOnTheTableWithoutNotes()
    {
        makeWindow(journalFile());
        MainWindow &f = form();
        click(shuffleButton(f));
        waitForTheJournal();
        QVERIFY(menuItem(f, QStringLiteral("Reading_Notes"))->isEnabled());
        QVERIFY(clickMenuItem(f, {QStringLiteral("Journal"), QStringLiteral("Open_Journal")}));
        auto *journalWindow = f.findChild<JournalWindow *>(QStringLiteral("JournalWindow"));
        QVERIFY(journalWindow);
        journalWindow->selectReading(*f.keptReadingId());
        click(journalWindow->findChild<QPushButton *>(QStringLiteral("JournalDelete")));
        QTRY_VERIFY(!journalWindow->isWriting());
        QCOMPARE(m_journal->count(), 0);
        QCOMPARE(f.readingState(), ReadingState::Laid);
        QVERIFY(!f.keptReadingId());
        QVERIFY(!menuItem(f, QStringLiteral("Reading_Notes"))->isEnabled());
    }

    // While the journal window's write waits on another program's lock, the
    // Journal menu's items that would act on the journal as it was are
    // disabled; once it is done they are as the journal now allows.
    void theJournalMenuWaitsForTheJournalWindowsWrite()
    {
        const QString exported = m_folder->filePath(QStringLiteral("exported.json"));
        m_dialogs.fileToOpen = [exported](QWidget *, const QString &, const QString &) { return exported; };
        makeWindow(journalFile());
        MainWindow &f = form();
        click(shuffleButton(f));
        waitForTheJournal();
        QVERIFY(m_journal->exportJson(exported));
        QVERIFY(clickMenuItem(f, {QStringLiteral("Journal"), QStringLiteral("Open_Journal")}));
        auto *journalWindow = f.findChild<JournalWindow *>(QStringLiteral("JournalWindow"));
        QVERIFY(journalWindow);
        const QStringList waiting{QStringLiteral("Reading_Notes"), QStringLiteral("Export_Journal_JSON"),
                                  QStringLiteral("Export_Journal_CSV"), QStringLiteral("Import_Journal_JSON")};
        for (const QString &item : waiting)
            QVERIFY2(menuItem(f, item)->isEnabled(), qPrintable(item));
        QProcess holder;
        holder.start(QStringLiteral(JOURNAL_LOCK), {journalFile(), QStringLiteral("2000")});
        QVERIFY(holder.waitForReadyRead(10000));

        QVERIFY(clickMenuItem(f, {QStringLiteral("Journal"), QStringLiteral("Import_Journal_JSON")}));
        QVERIFY(journalWindow->isWriting());
        for (const QString &item : waiting)
            QVERIFY2(!menuItem(f, item)->isEnabled(), qPrintable(item));
        // The table itself goes on.
        click(positionButton(f, 1));
        QCOMPARE(f.readingState(), ReadingState::CardOpen);
        click(returnButton(f));

        QTRY_COMPARE_WITH_TIMEOUT(holder.state(), QProcess::NotRunning, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(!journalWindow->isWriting(), 10000);
        for (const QString &item : waiting)
            QVERIFY2(menuItem(f, item)->isEnabled(), qPrintable(item));
        // The reading was there already.
        QCOMPARE(m_journal->count(), 1);
        QCOMPARE(m_told.size(), 1);
        QVERIFY2(m_told.front().contains(QStringLiteral("0 readings were added")), qPrintable(m_told.front()));
    }

    // Another program holds the journal's write lock: the table goes on at
    // once, and every reading laid meanwhile is kept, in order, once the
    // lock is let go; nobody is told anything.
    void readingsLaidWhileAnotherProgramWritesAreKeptOnceItIsDone()
    {
        makeWindow(journalFile());
        MainWindow &f = form();
        click(shuffleButton(f));
        waitForTheJournal();
        click(endReadingButton(f));
        QProcess holder;
        holder.start(QStringLiteral(JOURNAL_LOCK), {journalFile(), QStringLiteral("3000")});
        QVERIFY(holder.waitForReadyRead(10000));
        QCOMPARE(holder.readLine(), QByteArray("locked\n"));

        QStringList questions;
        for (int i = 1; i <= 3; ++i) {
            questions << QStringLiteral("Reading %1").arg(i);
            layWithQuestion(questions.last());
            // Not kept yet: the window did not wait for the lock.
            QVERIFY(!f.keptReadingId());
            QVERIFY(f.isKeepingReadings());
            click(positionButton(f, 1));
            QCOMPARE(f.readingState(), ReadingState::CardOpen);
            click(returnButton(f));
            if (i < 3)
                click(endReadingButton(f));
        }
        QCOMPARE(m_journal->count(), 1);

        QTRY_COMPARE_WITH_TIMEOUT(holder.state(), QProcess::NotRunning, 15000);
        QCOMPARE(holder.exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!f.isKeepingReadings(), 10000);
        // The one on the table has its number, and takes notes.
        QVERIFY(f.keptReadingId());
        QVERIFY(menuItem(f, QStringLiteral("Reading_Notes"))->isEnabled());
        std::vector<JournalRow> rows = m_journal->find();
        QCOMPARE(rows.size(), std::size_t(4));
        // Newest first, and numbered in the order they were laid.
        QCOMPARE(rows.front().id, *f.keptReadingId());
        QStringList kept;
        for (auto row = rows.rbegin(); row + 1 != rows.rend(); ++row) {
            kept << row->question;
            QVERIFY(row->id < (row + 1)->id);
        }
        QCOMPARE(kept, (QStringList{QString(), questions[0], questions[1]}));
        QCOMPARE(rows.front().question, questions[2]);
        QVERIFY(m_told.isEmpty());
    }

    void aNoteSavedWhileAnotherProgramWritesIsSavedOnceItIsDone()
    {
        makeWindow(journalFile());
        MainWindow &f = form();
        click(shuffleButton(f));
        waitForTheJournal();
        const qint64 id = *f.keptReadingId();
        QProcess holder;
        holder.start(QStringLiteral(JOURNAL_LOCK), {journalFile(), QStringLiteral("2000")});
        QVERIFY(holder.waitForReadyRead(10000));

        QVERIFY(clickMenuItem(f, {QStringLiteral("Journal"), QStringLiteral("Reading_Notes")}));
        QPointer<ReadingNotesDialog> dialog = f.findChild<ReadingNotesDialog *>();
        QVERIFY(dialog);
        auto *note = dialog->findChild<QPlainTextEdit *>(QStringLiteral("ReadingNote"));
        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("ReadingNotesOk"));
        note->setPlainText(QStringLiteral("Written while the journal was busy"));
        click(ok);
        // Saving: nothing more can be typed, and the dialog waits.
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(note->isReadOnly());
        QVERIFY(!ok->isEnabled());
        QCOMPARE(m_journal->entry(id)->note, QString());

        QTRY_COMPARE_WITH_TIMEOUT(holder.state(), QProcess::NotRunning, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(dialog.isNull() || !dialog->isVisible(), 10000);
        QCOMPARE(m_journal->entry(id)->note, QStringLiteral("Written while the journal was busy"));
        QVERIFY(m_told.isEmpty());
    }

    void aReadingEnteredByHandIsKeptAndLaidMarkedSo()
    {
        makeWindow(journalFile());
        MainWindow &f = form();
        Reading entered;
        entered.spreadKind = 5;
        entered.laidAt = QDateTime(QDate(2026, 3, 1), QTime(7, 30), Qt::OffsetFromUTC, 3600);
        entered.question = QStringLiteral("Which way?");
        entered.origin = ReadingOrigin::EnteredByHand;
        for (int p = 1; p <= PositionCount; ++p) {
            entered.cards[static_cast<std::size_t>(p)] = 27 - p;
            entered.orientations[static_cast<std::size_t>(p)] = p == 2 ? Reversed : Upright;
        }
        for (int k = 1; k <= RandomHouseCount; ++k)
            entered.randomHouses[static_cast<std::size_t>(k)] = k;
        // Whatever lay on the table is ended first.
        click(shuffleButton(f));
        click(positionButton(f, 1));
        QVERIFY(f.layEnteredReading(entered));
        waitForTheJournal();
        QCOMPARE(f.readingState(), ReadingState::Laid);
        QVERIFY(f.showsEarlierReading());
        QVERIFY(earlierReadingLabel(f)->text().contains(QStringLiteral("Entered by hand")));
        QCOMPARE(f.choices().spreadKind, 5);
        QCOMPARE(spreadNameLabel(f)->text(), QStringLiteral("3 PPF"));
        const auto kept = m_journal->entry(*f.keptReadingId());
        QVERIFY(kept);
        QCOMPARE(kept->reading, entered);
        click(positionButton(f, 2));
        QCOMPARE(f.openCard()->card, 25);
        QCOMPARE(f.openCard()->orientation, Reversed);
    }
};

SOTHMIRA_TEST_MAIN(TestKeptReadings)
#include "tst_keptreadings.moc"
