// SPDX-License-Identifier: GPL-3.0-or-later
// The journal window while another program holds the journal's write lock:
// its writes wait on the writer's thread, its reads do not wait at all.
#include "journalfixture.h"
#include "loopwatch.h"

#include "journal/journalwriter.h"
#include "ui/journalwindow.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

using namespace sothmira;
using sothmira::testing::at;
using sothmira::testing::JournalFixture;
using sothmira::testing::makeReading;

namespace {

// Long enough for every step the tests take while it is held.
constexpr int LockMs = 2500;

// Takes the journal's write lock from a process of its own until it lets
// it go by itself.
class LockHolder {
public:
    explicit LockHolder(const QString &journal)
    {
        m_process.start(QStringLiteral(JOURNAL_LOCK), {journal, QString::number(LockMs)});
        m_locked = m_process.waitForReadyRead(10000) && m_process.readLine() == "locked\n";
    }
    ~LockHolder()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    [[nodiscard]] bool locked() const { return m_locked; }
    // Still running, so still holding the lock: asks the system, not the
    // event loop, which may not have heard yet of its end.
    [[nodiscard]] bool holds() { return m_process.state() == QProcess::Running && !m_process.waitForFinished(0); }
    // Waits with the event loop turning, and says whether it let go by itself.
    bool awaitRelease()
    {
        QElapsedTimer waited;
        waited.start();
        while (holds() && waited.elapsed() < 15000)
            QTest::qWait(5);
        return !holds() && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }

private:
    QProcess m_process;
    bool m_locked = false;
};

enum class Write { Delete, DeleteAll, Import, DamagedImport };

} // namespace

Q_DECLARE_METATYPE(Write)

class TestJournalWindowWrites : public QObject {
    Q_OBJECT

    std::unique_ptr<JournalFixture> m_fixture;
    std::unique_ptr<JournalWriter> m_writer;
    std::unique_ptr<JournalWindow> m_window;
    std::vector<qint64> m_ids;
    QStringList m_told;
    QString m_fileToOpen;

    QTreeView *list() const { return m_window->findChild<QTreeView *>(QStringLiteral("JournalList")); }
    int rows() const { return list()->model()->rowCount(); }
    QPushButton *button(const char *name) const
    {
        return m_window->findChild<QPushButton *>(QString::fromLatin1(name));
    }
    QString journalFile() const { return m_fixture->journal().path(); }

    // A JSON export of two readings the fixture does not hold.
    QString exportOfTwoOthers()
    {
        JournalFixture other;
        other.keep(makeReading(at(2023, 6, 1), 3, QStringLiteral("Elsewhere"), 5));
        other.keep(makeReading(at(2023, 7, 1), 2, QStringLiteral("Elsewhere again"), 8));
        const QString file = m_fixture->filePath(QStringLiteral("others.json"));
        if (!other.journal().exportJson(file))
            qFatal("the export to import was not written");
        return file;
    }

    // Asks for `write` as the person does, with the window's buttons.
    void ask(Write write)
    {
        switch (write) {
        case Write::Delete:
            m_window->selectReading(m_ids[2]);
            QTest::mouseClick(button("JournalDelete"), Qt::LeftButton);
            break;
        case Write::DeleteAll:
            QTest::mouseClick(button("JournalDeleteAll"), Qt::LeftButton);
            break;
        case Write::Import:
            m_fileToOpen = exportOfTwoOthers();
            QTest::mouseClick(button("JournalImportJson"), Qt::LeftButton);
            break;
        case Write::DamagedImport:
            m_fileToOpen = m_fixture->filePath(QStringLiteral("damaged.json"));
            {
                QFile damaged(m_fileToOpen);
                if (!damaged.open(QIODevice::WriteOnly) || damaged.write("{\"format\": \"sothmira-journal\", ") <= 0)
                    qFatal("the damaged file was not written");
            }
            QTest::mouseClick(button("JournalImportJson"), Qt::LeftButton);
            break;
        }
    }

    // The journal holds what `write` leaves, nothing more and nothing less.
    void checkJournalAfter(Write write, Journal &journal)
    {
        std::vector<JournalRow> kept = journal.find();
        QStringList questions;
        for (const JournalRow &row : kept)
            questions << row.question;
        const QStringList fixture{QString(), QStringLiteral("By hand"), QStringLiteral("Should I move house?"),
                                  QStringLiteral("What does the day hold?"), QStringLiteral("Will it be good?")};
        switch (write) {
        case Write::Delete:
            QCOMPARE(questions, (QStringList{fixture[0], fixture[1], fixture[3], fixture[4]}));
            QVERIFY(!journal.entry(m_ids[2]));
            break;
        case Write::DeleteAll:
            QCOMPARE(journal.count(), 0);
            break;
        case Write::Import:
            QCOMPARE(questions,
                     fixture + QStringList({QStringLiteral("Elsewhere again"), QStringLiteral("Elsewhere")}));
            break;
        case Write::DamagedImport:
            QCOMPARE(questions, fixture);
            break;
        }
    }

private Q_SLOTS:
    void init()
    {
        m_fixture = std::make_unique<JournalFixture>();
        m_ids.clear();
        m_told.clear();
        m_ids.push_back(m_fixture->keep(makeReading(at(2024, 1, 5), 2, QStringLiteral("Will it be good?"), 10)));
        m_ids.push_back(m_fixture->keep(makeReading(at(2024, 2, 9), 4, QStringLiteral("What does the day hold?"), 14)));
        m_ids.push_back(m_fixture->keep(makeReading(at(2024, 3, 1), 5, QStringLiteral("Should I move house?"), 1)));
        m_ids.push_back(m_fixture->keep(makeReading(at(2024, 3, 12), 1, QStringLiteral("By hand"), 1)));
        m_ids.push_back(m_fixture->keep(makeReading(at(2024, 3, 20), 5, QString(), 1)));

        JournalDialogs dialogs;
        dialogs.confirm = [](QWidget *, const QString &) { return true; };
        dialogs.fileToOpen = [this](QWidget *, const QString &, const QString &) { return m_fileToOpen; };
        dialogs.fileToSave = [](QWidget *, const QString &, const QString &, const QString &) { return QString(); };
        dialogs.tell = [this](QWidget *, const QString &text) { m_told << text; };
        dialogs.printPdf = [](const Reading &, const QStringList &, const QString &) { return false; };
        m_writer = std::make_unique<JournalWriter>(journalFile());
        m_window = std::make_unique<JournalWindow>(m_fixture->journal(), dialogs);
        m_window->setWriter(m_writer.get());
        m_window->refresh();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup()
    {
        m_window.reset();
        m_writer.reset();
        m_fixture.reset();
    }

    void writesAskedWhileAnotherProgramWritesAreDoneOnceItIsDone_data()
    {
        QTest::addColumn<Write>("write");
        QTest::addColumn<int>("rowsAfter");
        QTest::addColumn<QString>("told");
        QTest::addRow("delete") << Write::Delete << 4 << QString();
        QTest::addRow("delete all") << Write::DeleteAll << 0 << QString();
        QTest::addRow("import") << Write::Import << 7 << QStringLiteral("2 readings were added.");
        QTest::addRow("damaged import") << Write::DamagedImport << 5 << QStringLiteral("Nothing was imported");
    }

    // The window goes on at once and shows the answer when it comes; while
    // it waits, whatever would act on the list as it was is disabled, and
    // the list can still be searched.
    void writesAskedWhileAnotherProgramWritesAreDoneOnceItIsDone()
    {
        QFETCH(Write, write);
        QFETCH(int, rowsAfter);
        QFETCH(QString, told);
        LockHolder holder(journalFile());
        QVERIFY(holder.locked());
        LoopWatch watch;

        ask(write);
        // Asked, and the window went on while the lock is held.
        QVERIFY(holder.holds());
        QVERIFY(m_window->isWriting());
        for (const char *name : {"JournalOpen", "JournalNotes", "JournalSavePdf", "JournalSavePicture", "JournalDelete",
                                 "JournalExportJson", "JournalExportCsv", "JournalImportJson", "JournalDeleteAll"})
            QVERIFY2(!button(name)->isEnabled(), name);
        QVERIFY(button("JournalClose")->isEnabled());
        // The Delete key is the button's, disabled with it.
        list()->setFocus();
        QTest::keyClick(list(), Qt::Key_Delete);
        QCOMPARE(m_fixture->journal().count(), 5);
        // The list is read while the lock is held.
        auto *search = m_window->findChild<QLineEdit *>(QStringLiteral("JournalSearch"));
        QTest::keyClicks(search, QStringLiteral("house"));
        QCOMPARE(rows(), 1);
        search->clear();
        QCOMPARE(rows(), 5);
        QVERIFY(holder.holds());
        QVERIFY(m_window->isWriting());

        QVERIFY(holder.awaitRelease());
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->isWriting(), 10000);
        qInfo("longest block of the window's event loop: %.3f ms", watch.longestBlockMs());
        QCOMPARE(rows(), rowsAfter);
        if (told.isEmpty()) {
            QVERIFY2(m_told.isEmpty(), qPrintable(m_told.join(u'\n')));
        } else {
            QCOMPARE(m_told.size(), 1);
            QVERIFY2(m_told.front().contains(told), qPrintable(m_told.front()));
        }
        checkJournalAfter(write, m_fixture->journal());
        QCOMPARE(button("JournalImportJson")->isEnabled(), true);
        QCOMPARE(button("JournalDeleteAll")->isEnabled(), rowsAfter > 0);
    }

    void aWriteAskedBeforeTheProgramEndsIsDone_data()
    {
        QTest::addColumn<Write>("write");
        QTest::addRow("delete") << Write::Delete;
        QTest::addRow("delete all") << Write::DeleteAll;
        QTest::addRow("import") << Write::Import;
    }

    // The window and the writer go while the write waits on the lock.
    void aWriteAskedBeforeTheProgramEndsIsDone()
    {
        QFETCH(Write, write);
        {
            LockHolder holder(journalFile());
            QVERIFY(holder.locked());
            ask(write);
            QVERIFY(m_window->isWriting());
            m_window.reset();
            m_writer.reset();
            QVERIFY(holder.awaitRelease());
        }
        Journal afterwards(journalFile());
        QVERIFY(afterwards.open());
        checkJournalAfter(write, afterwards);
        QVERIFY(m_told.isEmpty());
    }

    // Reads in write-ahead mode do not wait on another program's write lock:
    // each is answered while the lock is still held.
    void theWindowsReadsDoNotWaitOnAnotherProgramsLock()
    {
        LockHolder holder(journalFile());
        QVERIFY(holder.locked());
        Journal &journal = m_fixture->journal();
        QElapsedTimer timer;
        timer.start();
        m_window->refresh();
        const qint64 refreshNs = timer.nsecsElapsed();
        QCOMPARE(rows(), 5);
        timer.start();
        const std::optional<JournalEntry> entry = journal.entry(m_ids[2]);
        JournalFilter house;
        house.text = QStringLiteral("house");
        const std::vector<JournalRow> found = journal.find(house);
        const int count = journal.count();
        const std::optional<QByteArray> json = journal.jsonExport();
        const qint64 readsNs = timer.nsecsElapsed();
        QVERIFY(holder.holds());
        QVERIFY(entry);
        QCOMPARE(entry->reading.question, QStringLiteral("Should I move house?"));
        QCOMPARE(found.size(), std::size_t(1));
        QCOMPARE(count, 5);
        QVERIFY(json && json->contains("Should I move house?"));
        QCOMPARE(journal.takeProblem(), QString());
        // A new window's journal, opened while the lock is held, reads too.
        Journal another(journalFile());
        QVERIFY(another.open());
        QCOMPARE(another.count(), 5);
        QVERIFY(holder.holds());
        qInfo("under the lock: refresh %.3f ms, entry, search, count and export %.3f ms",
              static_cast<double>(refreshNs) / 1e6, static_cast<double>(readsNs) / 1e6);
    }
};

QTEST_MAIN(TestJournalWindowWrites)
#include "tst_journalwindowwrites.moc"
