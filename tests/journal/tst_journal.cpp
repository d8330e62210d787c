// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/deck.h"
#include "core/language.h"
#include "core/wholereading.h"
#include "journal/journal.h"
#include "journal/journalexchange.h"
#include "journalsummary.h"
#include "journaltestdata.h"
#include "sqlfixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QTranslator>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace sothmira;
using sothmira::testing::describe;
using sothmira::testing::pragmaValue;
using sothmira::testing::randomReading;
using sothmira::testing::runSql;

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray readAll(const QString &file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// A failing QVERIFY here marks the running test as failed but returns from this function alone;
// the caller goes on.
void writeFile(const QString &file, const QByteArray &contents)
{
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(contents);
}

// Files beside `path` whose names start with `path`'s name + ".damaged-".
QStringList damagedBeside(const QString &path)
{
    const QFileInfo info(path);
    // Folders are asked for too, since a folder in the journal's place is moved aside like a file.
    QStringList names = QDir(info.absolutePath())
                            .entryList({info.fileName() + QStringLiteral(".damaged-*")},
                                       QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

JournalFilter textFilter(const QString &text)
{
    JournalFilter filter;
    filter.text = text;
    return filter;
}

// A spread of the person's own: two positions, one house drawn.
Spread ownSpread(const QString &name, const QString &firstText = QStringLiteral("What was"))
{
    return designedSpread(name, {},
                          {{QPoint(4188, 4447), firstText, 0}, {QPoint(5637, 4447), QStringLiteral("What is"), 7}});
}

// Seeded alike at each call, so two calls with the same spread give equal readings, and a stored
// reading can be compared with a fresh one. Spread 2 shows 10 positions and spread 5 shows 3; the
// cards beyond them are filled in all the same.
Reading fixedReading(int spread = 2)
{
    std::mt19937 random(42);
    return randomReading(random, spread);
}

} // namespace

class TestJournal : public QObject {
    Q_OBJECT

private:
    // Removed with all it holds when the test object goes, so a test that takes write permission
    // away in it has to give it back.
    QTemporaryDir m_dir;
    // Shared by journals, exports, links and folders, so a number is not given out twice in a run.
    int m_serial = 0;
    // Gives a name and makes no file: until a Journal or the test writes there, nothing exists at
    // the path.
    QString freshPath() { return m_dir.filePath(QStringLiteral("journal-%1.sqlite").arg(++m_serial)); }

private Q_SLOTS:
    void readingMembers();
    void keepsAndGivesBack();
    void keepsTextAsTyped_data();
    void keepsTextAsTyped();
    void refusesIncompleteReading();
    void notesOutcomesAndRemoval();
    void findsNewestFirstAndFilters();
    void pagesAndCountsAgreeWithFind_data();
    void pagesAndCountsAgreeWithFind();
    void aPagedSearchSeesEveryChange();
    void searchIsNeverQuerySyntax_data();
    void searchIsNeverQuerySyntax();
    void statistics();
    void settingsOfTheFile();
    void defaultPath();
    void movesDamagedFileAside_data();
    void movesDamagedFileAside();
    void neverOverwritesAnEarlierDamagedFile();
    void leavesNewerJournalAlone();
    void migrates_data();
    void migrates();
    void upgradesAJournalKeptByVersion1();
    void anUpgradeFindsWhatTheEarlierVersionFound_data();
    void anUpgradeFindsWhatTheEarlierVersionFound();
    void keepsThePersonsSpreads();
    void importsASpreadOnceUnderAFreeName();
    void reversedCountsOnlyWhereReversalsWereAllowed();
    void importsAnExportOfVersion1();
    void keepsTheReadingAsAWholeAndFindsItsWords_data();
    void keepsTheReadingAsAWholeAndFindsItsWords();
    void exportsAndImportsEverything();
    void importsAFileWithoutTheReadingAsAWhole();
    void keepsNothingOfTheLanguageInForce();
    void composesAKeptWholeReadingInTheLanguageInForce();
    void carriesTheCardsComingBackThroughTheExport();
    void findsACardByItsNameInEveryLanguage_data();
    void findsACardByItsNameInEveryLanguage();
    void headsTheCsvInTheLanguageInForce();
    void importRefusesMalformedFile_data();
    void importRefusesMalformedFile();
    void exportNeverOverwritesJournal();
    void exportsCsv();
    void fullDiskKeepsNothingAndSaysSo();
    void readOnlyJournalSaysItCannotKeep();
    void saysWhenTheLogCannotBeWriteAhead();
    void logsEveryProblemItTells();
    void twoProcessesKeepBoth();
    void killedWhileKeeping();
};

// No journal is opened here. keep() refuses a reading that is not complete, so these rules decide
// what can get into the file.
void TestJournal::readingMembers()
{
    Reading reading = fixedReading(2);
    QCOMPARE(reading.shownPositions(), 10);
    QVERIFY(reading.isComplete());
    QCOMPARE(reading.houseAt(1), reading.randomHouses[1]);
    QCOMPARE(reading.houseAt(0), 0);
    // Spread 2 ends at position 10. Position 11 gives 0 although randomHouses[11] is filled, just
    // as 0 does at the other end.
    QCOMPARE(reading.houseAt(11), 0);
    reading.spreadKind = 6; // Zodiac: fixed houses 1..13
    QCOMPARE(reading.shownPositions(), 13);
    // Position 13 can have a house only because this spread's houses are fixed; the random ones
    // end at 12.
    QCOMPARE(reading.houseAt(13), 13);
    QCOMPARE(reading.houseAt(2), 2);
    // An unknown spread shows no positions, so it has no houses and cannot be complete.
    reading.spreadKind = 99;
    QCOMPARE(reading.shownPositions(), 0);
    QCOMPARE(reading.houseAt(1), 0);
    QVERIFY(!reading.isComplete());

    Reading twice = fixedReading(1);
    twice.cards[2] = twice.cards[1];
    QVERIFY(!twice.isComplete());
    // An unshown position may repeat a card or hold nothing.
    Reading hand = fixedReading(1);
    hand.cards[7] = 0;
    hand.orientations[7] = 0;
    QVERIFY(hand.isComplete());
    Reading noHouse = fixedReading(1);
    // Unlike the cards, random houses are checked for positions that are not shown as well: spread
    // 1 does not reach position 12, and a 13 there still spoils the reading.
    noHouse.randomHouses[12] = 13;
    QVERIFY(!noHouse.isComplete());
    Reading sideways = fixedReading(1);
    sideways.orientations[3] = 3;
    QVERIFY(!sideways.isComplete());
}

void TestJournal::keepsAndGivesBack()
{
    Journal journal(freshPath());
    QVERIFY(journal.open());
    QVERIFY2(journal.takeProblem().isEmpty(), "a new journal is no problem");
    Reading reading = fixedReading(5);
    // With an offset of -5:30 the half hour and the sign must both survive. The moment is 05:00:05
    // on April 1 in UTC, so a date taken from UTC would not be March 31.
    reading.laidAt = QDateTime(QDate(2024, 3, 31), QTime(23, 30, 5), QTimeZone(-(5 * 3600 + 1800)));
    reading.origin = ReadingOrigin::EnteredByHand;
    const auto id = journal.keep(reading);
    QVERIFY(id);
    const auto entry = journal.entry(*id);
    QVERIFY(entry);
    QCOMPARE(entry->id, *id);
    QVERIFY(!entry->uid.isEmpty());
    QCOMPARE(entry->reading, reading);
    // Two QDateTimes are equal when they name the same moment, whatever their offsets, so the
    // offset and the local date need checks of their own.
    QCOMPARE(entry->reading.laidAt.offsetFromUtc(), -(5 * 3600 + 1800));
    QCOMPARE(entry->reading.laidAt.date(), QDate(2024, 3, 31));
    QVERIFY(entry->note.isEmpty());
    QVERIFY(!entry->outcomeDate.isValid());
    QCOMPARE(journal.count(), 1);
    QVERIFY(!journal.entry(*id + 1000));

    const auto second = journal.keep(reading);
    QVERIFY(second);
    // Keeping the same reading again is allowed and gives a new uid, so a uid cannot be derived
    // from the contents.
    QVERIFY(journal.entry(*second)->uid != entry->uid);
}

// Each kind of change has rows that show it: quotes and SQL for text pasted into a statement,
// combining marks for normalised Unicode, line breaks and outer spaces for trimming or converted
// line ends.
void TestJournal::keepsTextAsTyped_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("arabic") << QStringLiteral("هل سأجد عملاً جديداً؟");
    QTest::newRow("hebrew mixed") << QStringLiteral("מה יקרה ב-2025 with my job?");
    QTest::newRow("emoji") << QStringLiteral("Love 💞 and 🔮, family 👨‍👩‍👧");
    QTest::newRow("combining") << QStringLiteral("cafe\u0301 Z\u0351\u0362a\u035Dl\u0335go");
    QTest::newRow("quotes") << QStringLiteral("it's \"the\" `one`; ' OR 1=1 --");
    QTest::newRow("sql") << QStringLiteral("'); DROP TABLE readings; --");
    QTest::newRow("line breaks") << QStringLiteral("first\nsecond\r\nthird\r\n\n");
    QTest::newRow("spaces") << QStringLiteral("  leading and trailing \t ");
    QTest::newRow("ten thousand") << QString(10000, QChar(u'ж'));
    // A conversion by way of a C string would stop at the NUL and give back "before".
    QTest::newRow("embedded nul") << QStringLiteral("before") + QChar(u'\0') + QStringLiteral("after");
    QTest::newRow("lone surrogate free cjk") << QStringLiteral("今日の運勢は？𠮷野家");
    // A null text and an empty one compare as equal, so either may come back.
    QTest::newRow("empty") << QString();
}

void TestJournal::keepsTextAsTyped()
{
    QFETCH(QString, text);
    Journal journal(freshPath());
    Reading reading = fixedReading();
    reading.question = text;
    const auto id = journal.keep(reading);
    QVERIFY(id);
    // The added "!" and "~" make the three texts differ, so a mix-up of question, note and outcome
    // shows, and they keep the last two from being empty in the empty row.
    QVERIFY(journal.setNote(*id, text + QStringLiteral("!")));
    QVERIFY(journal.setOutcome(*id, QStringLiteral("~") + text, QDate(2025, 2, 3)));
    const auto entry = journal.entry(*id);
    QVERIFY(entry);
    QCOMPARE(entry->reading.question, text);
    QCOMPARE(entry->note, text + QStringLiteral("!"));
    QCOMPARE(entry->outcome, QStringLiteral("~") + text);
    const auto rows = journal.find();
    QCOMPARE(rows.size(), 1u);
    // The question comes whole in a row, ten thousand characters too, while the start of the note
    // is cut at 80.
    QCOMPARE(rows.front().question, text);

    // And the same through export and import into another journal.
    const QString file = m_dir.filePath(QStringLiteral("text-%1.json").arg(++m_serial));
    QVERIFY(journal.exportJson(file));
    Journal other(freshPath());
    const ImportResult imported = other.importJson(file);
    QVERIFY2(imported.problem.isEmpty(), qPrintable(imported.problem));
    QCOMPARE(imported.added, 1);
    // The other journal gives ids of its own, so the copy is looked up through find(); it held
    // nothing before and the front row must be the copy.
    const auto copy = other.entry(other.find().front().id);
    QCOMPARE(copy->reading.question, text);
    QCOMPARE(copy->note, entry->note);
    QCOMPARE(copy->outcome, entry->outcome);
}

void TestJournal::refusesIncompleteReading()
{
    Journal journal(freshPath());
    Reading reading = fixedReading();
    reading.cards[1] = 0;
    QVERIFY(!journal.keep(reading));
    QVERIFY(journal.takeProblem().contains(QLatin1String("not complete")));
    // Taking the problem clears it. The tests rely on this to tell a new failure from one already
    // reported.
    QVERIFY(journal.takeProblem().isEmpty());
    Reading undated = fixedReading();
    // The cards are complete here, so the missing time alone must be enough to refuse the reading.
    undated.laidAt = QDateTime();
    QVERIFY(!journal.keep(undated));
    QCOMPARE(journal.count(), 0);
}

void TestJournal::notesOutcomesAndRemoval()
{
    Journal journal(freshPath());
    const auto first = journal.keep(fixedReading());
    const auto second = journal.keep(fixedReading());
    QVERIFY(first && second);
    QVERIFY(journal.setNote(
        *first,
        QStringLiteral(
            "A long first line that goes on and on and on, well past the eighty characters a row shows\nsecond line")));
    QVERIFY(journal.setOutcome(*first, QStringLiteral("It came true."), QDate(2024, 12, 24)));
    auto entry = journal.entry(*first);
    QCOMPARE(entry->outcome, QStringLiteral("It came true."));
    QCOMPARE(entry->outcomeDate, QDate(2024, 12, 24));
    // An empty text with an invalid date takes an outcome back.
    QVERIFY(journal.setOutcome(*first, QString(), QDate()));
    QVERIFY(!journal.entry(*first)->outcomeDate.isValid());

    const auto rows = journal.find();
    // Both readings have the same time, so the row is looked up by its id and not by its place in
    // the list.
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const JournalRow &r) { return r.id == *first; });
    QVERIFY(row != rows.end());
    // The first line has 89 characters, so the start is cut at 80, before the line break is
    // reached.
    QCOMPARE(row->noteStart.size(), 80);
    QVERIFY(!row->noteStart.contains(QLatin1Char('\n')));

    // An SQL UPDATE of a row that does not exist succeeds and changes nothing, so the Journal has
    // to notice this case and report it.
    QVERIFY(!journal.setNote(*second + 100, QStringLiteral("nobody")));
    QVERIFY(!journal.takeProblem().isEmpty());

    QVERIFY(journal.remove(*first));
    QVERIFY(!journal.entry(*first));
    QVERIFY(!journal.remove(*first));
    QCOMPARE(journal.count(), 1);
    // The word stood in the removed reading's note; a hit would mean that the search text outlived
    // its reading.
    QCOMPARE(journal.find(textFilter(QStringLiteral("eighty"))).size(), 0u);
    QVERIFY(journal.removeAll());
    QCOMPARE(journal.count(), 0);
    QVERIFY(journal.find().empty());
    QCOMPARE(pragmaValue(journal.path(), QStringLiteral("foreign_key_check")), QString());
    // The positions went with their readings.
    QSqlDatabase::database(QString(), false);
    {
        // Looks into the tables directly, since count() and find() would not show positions or
        // search texts left without a reading.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("look"));
        db.setDatabaseName(journal.path());
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("SELECT count(*) FROM positions")) && query.next());
        QCOMPARE(query.value(0).toInt(), 0);
        QVERIFY(query.exec(QStringLiteral("SELECT count(*) FROM readings_text")) && query.next());
        QCOMPARE(query.value(0).toInt(), 0);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("look"));
}

void TestJournal::findsNewestFirstAndFilters()
{
    Journal journal(freshPath());
    Reading a = fixedReading(1);
    a.laidAt = QDateTime(QDate(2024, 5, 1), QTime(10, 0), QTimeZone(0));
    a.question = QStringLiteral("Will the garden grow?");
    // Position p holds card p, so the card number in a filter also says where it lies: 3 is shown,
    // 13 is not.
    a.cards = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    a.orientations = {0, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    // Later in the world, though earlier on its own clock.
    Reading b = a;
    b.spreadKind = 5;
    // This is 12:00 UTC against 10:00 UTC for the first reading, so it must come before that one
    // in a list with the newest first.
    b.laidAt = QDateTime(QDate(2024, 5, 1), QTime(9, 0), QTimeZone(-3 * 3600));
    b.question = QStringLiteral("Gardening or travel?");
    // Spread 5 shows three positions: 20 reversed, then 21 and 2 upright. Cards 1, 3 and 4 follow
    // in positions that are not shown and must not match a filter.
    b.cards = {0, 20, 21, 2, 1, 22, 3, 4, 5, 6, 7, 8, 9, 10};
    b.orientations = {0, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    Reading c = a;
    c.laidAt = QDateTime(QDate(2024, 6, 15), QTime(8, 0), QTimeZone(2 * 3600));
    c.question = QStringLiteral("Nothing about plants");
    const auto ia = journal.keep(a);
    const auto ib = journal.keep(b);
    const auto ic = journal.keep(c);
    QVERIFY(ia && ib && ic);
    QVERIFY(journal.setNote(*ic, QStringLiteral("Travel plans: Lisbon")));

    // Keeps the order find() gives, so each comparison checks the sorting as well as the matches.
    const auto ids = [&journal](const JournalFilter &filter) {
        std::vector<qint64> out;
        for (const JournalRow &row : journal.find(filter))
            out.push_back(row.id);
        return out;
    };
    QCOMPARE(ids({}), (std::vector<qint64>{*ic, *ib, *ia}));
    const auto rows = journal.find();
    // A row carries the shown cards alone, and a reversed card as a negative number: -20 for card
    // 20.
    QCOMPARE(rows[1].cards, (std::vector<int>{-20, 21, 2}));
    QCOMPARE(rows[1].spreadKind, 5);
    QCOMPARE(rows[1].laidAt, b.laidAt);
    QCOMPARE(rows[1].question, b.question);

    // A word matches from its beginning and without regard to case, so this finds "garden" and
    // "Gardening", while "arden" further down finds nothing. Several words must all be found: the
    // second reading has no word that begins with "grow".
    QCOMPARE(ids(textFilter(QStringLiteral("gard"))), (std::vector<qint64>{*ib, *ia}));
    QCOMPARE(ids(textFilter(QStringLiteral("GARDEN grow"))), (std::vector<qint64>{*ia}));
    // One reading has the word in its question, the other in its note; both are searched.
    QCOMPARE(ids(textFilter(QStringLiteral("travel"))), (std::vector<qint64>{*ic, *ib}));
    QCOMPARE(ids(textFilter(QStringLiteral("lisb"))), (std::vector<qint64>{*ic}));
    QCOMPARE(ids(textFilter(QStringLiteral("arden"))), (std::vector<qint64>{}));
    // Card names are searched too.
    const QString name20 = deckCard(20)->name;
    const auto byName = ids(textFilter(name20.split(QLatin1Char(' ')).front()));
    // The first word of a card's name may occur in other names too, so the test asks for no more
    // than that this reading is among the hits.
    QVERIFY(std::find(byName.begin(), byName.end(), *ib) != byName.end());

    JournalFilter spread;
    spread.spreadKind = 5;
    QCOMPARE(ids(spread), (std::vector<qint64>{*ib}));
    JournalFilter card;
    card.card = 3; // unshown in b (3 positions), shown in a and c
    QCOMPARE(ids(card), (std::vector<qint64>{*ic, *ia}));
    card.card = 13; // unshown everywhere
    QCOMPARE(ids(card), (std::vector<qint64>{}));
    card.card = 2;
    // Card and orientation must meet in the same position. The second reading holds a reversed
    // card, 20, but its card 2 is upright, so it may not appear here.
    card.orientation = Reversed;
    QCOMPARE(ids(card), (std::vector<qint64>{*ic, *ia}));
    card.orientation = Upright;
    QCOMPARE(ids(card), (std::vector<qint64>{*ib}));
    card.card = 4;
    // With 0 the orientation does not matter. The second reading still stays out, as its card 4 is
    // not shown.
    card.orientation = 0;
    QCOMPARE(ids(card), (std::vector<qint64>{*ic, *ia}));
    JournalFilter reversed;
    // Without a card, any shown reversed card will do: 2 in the first and third reading, 20 in the
    // second.
    reversed.orientation = Reversed;
    QCOMPARE(ids(reversed).size(), 3u);

    JournalFilter dates;
    dates.from = QDate(2024, 5, 1);
    dates.to = QDate(2024, 5, 1);
    // Both ends belong to the range, so the same day as from and to finds that day's readings.
    QCOMPARE(ids(dates), (std::vector<qint64>{*ib, *ia}));
    dates.to = QDate(2024, 6, 15);
    dates.from = QDate(2024, 5, 2);
    QCOMPARE(ids(dates), (std::vector<qint64>{*ic}));
    // Text and dates must hold together: both readings with a word beginning with "garden" are
    // from May 1, one day before the range.
    dates.text = QStringLiteral("garden");
    QCOMPARE(ids(dates), (std::vector<qint64>{}));

    // Returning cards: a, b, c all hold card 1 shown, and 2.
    QVERIFY(rows[0].holdsReturningCard);
}

namespace {

// The rows of `filter`, read `size` at a time as the list reads them.
std::vector<qint64> pagedIds(Journal &journal, const JournalFilter &filter, int size)
{
    std::vector<JournalRow> rows;
    for (;;) {
        const std::vector<JournalRow> page = journal.findPage(filter, rows.empty() ? nullptr : &rows.back(), size);
        rows.insert(rows.end(), page.begin(), page.end());
        if (static_cast<int>(page.size()) < size)
            break;
    }
    std::vector<qint64> ids;
    for (const JournalRow &row : rows)
        ids.push_back(row.id);
    return ids;
}

std::vector<qint64> foundIds(Journal &journal, const JournalFilter &filter)
{
    std::vector<qint64> ids;
    for (const JournalRow &row : journal.find(filter))
        ids.push_back(row.id);
    return ids;
}

// Thirty readings, some laid in the same second, in words of three kinds;
// every fourth laid without reversals, its cards all upright.
void keepThirty(Journal &journal)
{
    std::mt19937 random(7);
    const QStringList questions{QStringLiteral("garden secret"), QStringLiteral("travel plans"),
                                QStringLiteral("garden and travel")};
    for (int i = 0; i < 30; ++i) {
        Reading reading = randomReading(random, 1 + i % 11);
        reading.laidAt = QDateTime(QDate(2024, 1, 1).addDays(i / 3), QTime(9, 0), QTimeZone(3600 * (i % 3)));
        reading.question = questions[i % 3];
        if (i % 4 == 3) {
            reading.reversalsAllowed = false;
            for (int position = 1; position <= PositionCount; ++position)
                reading.orientations[static_cast<std::size_t>(position)] = Upright;
        }
        QVERIFY(journal.keep(reading));
    }
}

} // namespace

void TestJournal::pagesAndCountsAgreeWithFind_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("spread");
    QTest::addColumn<int>("card");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("pageSize");
    QTest::addRow("everything, pages of 7") << QString() << 0 << 0 << 0 << 7;
    QTest::addRow("everything, one page") << QString() << 0 << 0 << 0 << 100;
    QTest::addRow("everything, rows one by one") << QString() << 0 << 0 << 0 << 1;
    QTest::addRow("words") << QStringLiteral("gard") << 0 << 0 << 0 << 4;
    QTest::addRow("two words") << QStringLiteral("garden tr") << 0 << 0 << 0 << 3;
    QTest::addRow("words and a spread") << QStringLiteral("travel") << 3 << 0 << 0 << 2;
    QTest::addRow("a card") << QString() << 0 << 5 << 0 << 3;
    QTest::addRow("a card reversed and words") << QStringLiteral("garden") << 0 << 5 << int(Reversed) << 2;
    QTest::addRow("any card reversed") << QString() << 0 << 0 << int(Reversed) << 8;
    QTest::addRow("any card upright") << QString() << 0 << 0 << int(Upright) << 8;
    QTest::addRow("a card upright") << QString() << 0 << 5 << int(Upright) << 3;
    QTest::addRow("a card reversed") << QString() << 0 << 5 << int(Reversed) << 3;
    QTest::addRow("a word of one letter") << QStringLiteral("t") << 0 << 0 << 0 << 4;
    QTest::addRow("a second word of one letter") << QStringLiteral("garden s") << 0 << 0 << 0 << 4;
    QTest::addRow("words of one and two letters") << QStringLiteral("g TR") << 0 << 0 << 0 << 6;
    QTest::addRow("nothing found") << QStringLiteral("zebra") << 0 << 0 << 0 << 5;
}

void TestJournal::pagesAndCountsAgreeWithFind()
{
    QFETCH(QString, text);
    QFETCH(int, spread);
    QFETCH(int, card);
    QFETCH(int, orientation);
    QFETCH(int, pageSize);
    Journal journal(freshPath());
    keepThirty(journal);
    JournalFilter filter;
    filter.text = text;
    filter.spreadKind = spread;
    filter.card = card;
    filter.orientation = orientation;
    const std::vector<qint64> expected = foundIds(journal, filter);
    QCOMPARE(pagedIds(journal, filter, pageSize), expected);
    QCOMPARE(journal.countFound(filter), static_cast<int>(expected.size()));
    // Asked again, the same.
    QCOMPARE(pagedIds(journal, filter, pageSize), expected);
    QCOMPARE(journal.countFound(filter), static_cast<int>(expected.size()));
}

void TestJournal::aPagedSearchSeesEveryChange()
{
    const QString path = freshPath();
    Journal journal(path);
    keepThirty(journal);
    const JournalFilter lisbon = textFilter(QStringLiteral("lisb"));
    QCOMPARE(journal.countFound(lisbon), 0);
    QVERIFY(pagedIds(journal, lisbon, 5).empty());

    // A note written here.
    const qint64 first = journal.find().back().id;
    QVERIFY(journal.setNote(first, QStringLiteral("Lisbon in May")));
    QCOMPARE(pagedIds(journal, lisbon, 5), (std::vector<qint64>{first}));
    QCOMPARE(journal.countFound(lisbon), 1);

    // A reading kept by another Sothmira on the same journal.
    Journal other(path);
    Reading reading = fixedReading();
    reading.laidAt = QDateTime(QDate(2025, 1, 1), QTime(9, 0), QTimeZone(0));
    reading.question = QStringLiteral("Lisbon again?");
    const std::optional<qint64> kept = other.keep(reading);
    QVERIFY(kept);
    QCOMPARE(pagedIds(journal, lisbon, 5), (std::vector<qint64>{*kept, first}));
    QCOMPARE(journal.countFound(lisbon), 2);

    // A reading removed here.
    QVERIFY(journal.remove(first));
    QCOMPARE(pagedIds(journal, lisbon, 5), (std::vector<qint64>{*kept}));
    QCOMPARE(journal.countFound(lisbon), 1);
}

// The texts mean something in the query syntax of a full-text search, and here they must act as
// plain words. The file holds two readings, of which one has "moon" and "café" in its question, so
// the expected numbers run from 0 to 2.
void TestJournal::searchIsNeverQuerySyntax_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    // A text with no word in it does not filter at all and finds both readings, as the star and
    // the emoji do below.
    QTest::newRow("quote") << QStringLiteral("\"") << 2;
    QTest::newRow("unbalanced quote") << QStringLiteral("\"moon") << 1;
    // "OR" is one more word to be found, and neither question has it. Read as an operator it would
    // let "moon" match.
    QTest::newRow("or") << QStringLiteral("moon OR sun") << 0;
    QTest::newRow("not") << QStringLiteral("moon NOT") << 0;
    QTest::newRow("near") << QStringLiteral("NEAR(moon sun)") << 0;
    QTest::newRow("column") << QStringLiteral("question:moon") << 0;
    QTest::newRow("star") << QStringLiteral("*") << 2;
    // The sign falls away and the word "moon" is left; the same goes for the caret.
    QTest::newRow("minus") << QStringLiteral("-moon") << 1;
    QTest::newRow("caret") << QStringLiteral("^moon") << 1;
    QTest::newRow("braces") << QStringLiteral("{question note}: moon") << 0;
    QTest::newRow("apostrophe") << QStringLiteral("moon's") << 1;
    QTest::newRow("nul") << QStringLiteral("mo") + QChar(u'\0') + QStringLiteral("on") << 1;
    QTest::newRow("emoji only") << QStringLiteral("🔮") << 2;
    QTest::newRow("accent folded") << QStringLiteral("cafe") << 1;
}

void TestJournal::searchIsNeverQuerySyntax()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    // QTest calls the function anew for each row, so the path is static: the first row makes the
    // file and the others search it. The flag is set after both readings are kept, so a failure
    // there makes the next row begin again with a new file.
    static QString path;
    static bool made = false;
    if (!made) {
        path = freshPath();
        Journal journal(path);
        Reading moon = fixedReading();
        moon.question = QStringLiteral("The moon's café");
        Reading other = fixedReading();
        other.question = QStringLiteral("Something else");
        QVERIFY(journal.keep(moon) && journal.keep(other));
        made = true;
    }
    Journal journal(path);
    JournalFilter filter;
    filter.text = text;
    QCOMPARE(static_cast<int>(journal.find(filter).size()), expected);
    // A failed query also gives an empty list and would pass in the rows that expect 0; the
    // missing problem tells the two apart.
    QVERIFY2(journal.takeProblem().isEmpty(), "no search is an error");
}

void TestJournal::statistics()
{
    Journal journal(freshPath());
    // The day is handed in and not read from the clock, so the edges of the 30 and 90 days stay
    // where the dates below put them.
    const QDate today(2024, 6, 30);
    // Spread 5 shows the first three cards. The other ten complete the reading and must not be
    // counted, which makes the repeated 1 to 13 in the calls harmless to the sums.
    const auto keepOn = [&journal](QDate date, QTime time, std::array<int, 14> cards,
                                   std::array<int, 14> orientations) {
        Reading reading = fixedReading(5); // 3 shown positions
        reading.laidAt = QDateTime(date, time, QTimeZone(3600));
        reading.cards = cards;
        reading.orientations = orientations;
        return journal.keep(reading).has_value();
    };
    const std::array<int, 14> up{0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    const std::array<int, 14> firstDown{0, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    // Old: March 2024, none in April, then May and June.
    QVERIFY(keepOn(QDate(2024, 3, 2), QTime(9, 0), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, firstDown));
    QVERIFY(keepOn(QDate(2024, 3, 31), QTime(9, 0), {0, 4, 5, 6, 1, 2, 3, 7, 8, 9, 10, 11, 12, 13}, up)); // day -91
    QVERIFY(keepOn(QDate(2024, 4, 1), QTime(9, 0), {0, 7, 8, 9, 1, 2, 3, 4, 5, 6, 10, 11, 12, 13},
                   up)); // day -90: outside 90
    // Today is one of the days counted: 90 days up to June 30 begin on April 2, and 30 days begin
    // on June 1.
    QVERIFY(
        keepOn(QDate(2024, 4, 2), QTime(9, 0), {0, 10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 13}, up)); // day -89: inside
    QVERIFY(
        keepOn(QDate(2024, 5, 31), QTime(9, 0), {0, 20, 21, 22, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, firstDown)); // day -30
    QVERIFY(
        keepOn(QDate(2024, 6, 1), QTime(9, 0), {0, 20, 23, 24, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, firstDown)); // day -29
    QVERIFY(keepOn(QDate(2024, 6, 30), QTime(9, 0), {0, 20, 21, 25, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, up));
    QVERIFY(keepOn(QDate(2024, 6, 30), QTime(9, 0), {0, 26, 21, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
                   up)); // same time: id decides
    // A reading after today counts for all time and for its month, but not for the last 30 or 90
    // days.
    QVERIFY(keepOn(QDate(2024, 8, 1), QTime(9, 0), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, up)); // after today

    const JournalStatistics stats = journal.statistics(today);
    QCOMPARE(stats.readings, 9);
    // Drawn on May 31, June 1 and June 30, reversed on the first two. The last 30 days lose May 31
    // and so have 2 drawn and 1 reversed.
    QCOMPARE(stats.allTime[20].drawn, 3);
    QCOMPARE(stats.allTime[20].reversed, 2);
    // Shown on March 2 reversed, in the second reading of June 30 at position 3, and on August 1.
    QCOMPARE(stats.allTime[1].drawn, 3);
    QCOMPARE(stats.allTime[1].reversed, 1);
    QCOMPARE(stats.allTime[13].drawn, 0); // never shown
    QCOMPARE(stats.last30Days[20].drawn, 2);
    QCOMPARE(stats.last30Days[20].reversed, 1);
    QCOMPARE(stats.last30Days[22].drawn, 0);
    QCOMPARE(stats.last90Days[22].drawn, 1);
    QCOMPARE(stats.last90Days[10].drawn, 1);
    QCOMPARE(stats.last90Days[7].drawn, 0);
    QCOMPARE(stats.last90Days[4].drawn, 0);
    QCOMPARE(stats.allTime[2].drawn, 2);
    QCOMPARE(stats.last30Days[2].drawn, 0); // the one after today does not count
    // March .. August, April 1 and 2 in April, July empty.
    QCOMPARE(stats.perMonth.size(), 6u);
    QCOMPARE(stats.perMonth[0], std::make_pair(QDate(2024, 3, 1), 2));
    QCOMPARE(stats.perMonth[1], std::make_pair(QDate(2024, 4, 1), 2));
    QCOMPARE(stats.perMonth[2], std::make_pair(QDate(2024, 5, 1), 1));
    QCOMPARE(stats.perMonth[3], std::make_pair(QDate(2024, 6, 1), 3));
    // The months run from the first reading to the last without a gap, so July has an entry of its
    // own with 0.
    QCOMPARE(stats.perMonth[4], std::make_pair(QDate(2024, 7, 1), 0));
    QCOMPARE(stats.perMonth[5], std::make_pair(QDate(2024, 8, 1), 1));
    // The last five: Aug 1 (1 2 3), Jun 30 b (26 21 1), Jun 30 a (20 21 25),
    // Jun 1 (20 23 24), May 31 (20 21 22): 20 and 21 thrice.
    QCOMPARE(stats.returningCards, (std::vector<int>{20, 21}));
    // Card 1 lies in two of the last five readings, which is not enough to return, so the rows of
    // March 2 and August 1 must come without the mark. The amount is compared because reversed
    // cards are negative.
    for (const JournalRow &row : journal.find()) {
        const bool holds = std::any_of(row.cards.begin(), row.cards.end(),
                                       [](int card) { return std::abs(card) == 20 || std::abs(card) == 21; });
        QCOMPARE(row.holdsReturningCard, holds);
    }

    // Without a first and a last reading there are no months to run between, so the list is empty
    // and holds no zeros.
    Journal empty(freshPath());
    const JournalStatistics none = empty.statistics(today);
    QCOMPARE(none.readings, 0);
    QVERIFY(none.perMonth.empty());
    QVERIFY(none.returningCards.empty());
}

void TestJournal::settingsOfTheFile()
{
    Journal journal(freshPath());
    QVERIFY(journal.keep(fixedReading()));
    // WAL mode is stored in the database file, so a separate connection sees it. The schema
    // version in user_version lies in the file too and decides whether a journal is migrated or
    // refused.
    QCOMPARE(pragmaValue(journal.path(), QStringLiteral("journal_mode")), QStringLiteral("wal"));
    QCOMPARE(pragmaValue(journal.path(), QStringLiteral("user_version")), QString::number(Journal::SchemaVersion));
    QCOMPARE(pragmaValue(journal.path(), QStringLiteral("integrity_check")), QStringLiteral("ok"));
    // No passing files are left beside it.
    const QStringList beside = QDir(QFileInfo(journal.path()).absolutePath())
                                   .entryList({QFileInfo(journal.path()).fileName() + QStringLiteral(".new-*")});
    QVERIFY2(beside.isEmpty(), qPrintable(beside.join(QLatin1Char(' '))));
    // Two journals on one file at once, each with its own connection.
    Journal second(journal.path());
    // With one journal still open, the second must be able to write, and the first must see the
    // new reading.
    QVERIFY(second.keep(fixedReading()));
    QCOMPARE(journal.count(), 2);
}

void TestJournal::defaultPath()
{
    // The variable's path is taken as it stands; nothing has to exist there.
    qputenv("SOTHMIRA_JOURNAL", "/somewhere/mine.sqlite");
    QCOMPARE(Journal::defaultPath(), QStringLiteral("/somewhere/mine.sqlite"));
    // It stays unset for the rest of the process, so later calls get the path of the platform.
    qunsetenv("SOTHMIRA_JOURNAL");
    QVERIFY(Journal::defaultPath().endsWith(QLatin1String("/journal.sqlite")));
    // A journal in a folder not made yet makes the folder.
    const QString deep = m_dir.filePath(QStringLiteral("a/b/c/journal.sqlite"));
    Journal journal(deep);
    QVERIFY(journal.open());
    QVERIFY(QFileInfo::exists(deep));
}

void TestJournal::movesDamagedFileAside_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("zero length") << QStringLiteral("empty");
    QTest::newRow("random bytes") << QStringLiteral("random");
    QTest::newRow("text") << QStringLiteral("text");
    QTest::newRow("truncated header") << QStringLiteral("truncated-header");
    QTest::newRow("truncated") << QStringLiteral("truncated");
    QTest::newRow("page overwritten") << QStringLiteral("scribbled");
    // A folder cannot be opened as a database at all. It is moved with everything inside.
    QTest::newRow("directory") << QStringLiteral("directory");
    // A sound SQLite file with somebody else's tables is set aside like a damaged one, so no
    // journal is built into it.
    QTest::newRow("another database") << QStringLiteral("foreign");
}

void TestJournal::movesDamagedFileAside()
{
    QFETCH(QString, kind);
    const QString path = freshPath();
    if (kind == QLatin1String("truncated") || kind == QLatin1String("truncated-header")
        || kind == QLatin1String("scribbled")) {
        {
            Journal journal(path);
            std::mt19937 random(7);
            // 300 questions of 300 characters make at least 90000 bytes, so the cuts and the
            // overwriting below reach pages that hold readings.
            for (int i = 0; i < 300; ++i) {
                Reading reading = randomReading(random);
                reading.question = QString(300, QChar(u'q'));
                QVERIFY(journal.keep(reading));
            }
        }
        // The last connection to close writes the log back into the database and removes it. Were
        // it still there, the bytes read next would not be the whole journal.
        QVERIFY(!QFileInfo::exists(path + QStringLiteral("-wal")));
        QByteArray bytes = readAll(path);
        QVERIFY(bytes.size() > 40000);
        // The 100 extra bytes put the cut inside a page, and 60 bytes are fewer than SQLite's
        // header of 100. Overwriting starts at 4096 and leaves the header whole, so that file
        // still looks like a database at first sight.
        if (kind == QLatin1String("truncated"))
            bytes.truncate(bytes.size() / 2 + 100);
        else if (kind == QLatin1String("truncated-header"))
            bytes.truncate(60);
        else
            for (qsizetype i = 4096; i < bytes.size(); i += 97)
                bytes[i] = static_cast<char>(i * 31);
        writeFile(path, bytes);
    } else if (kind == QLatin1String("empty")) {
        writeFile(path, {});
    } else if (kind == QLatin1String("random")) {
        QByteArray bytes(20000, '\0');
        for (char &byte : bytes)
            byte = static_cast<char>(QRandomGenerator::global()->bounded(256));
        writeFile(path, bytes);
    } else if (kind == QLatin1String("text")) {
        writeFile(path, "My shopping list\nbread\nmilk\n");
    } else if (kind == QLatin1String("directory")) {
        QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
    } else if (kind == QLatin1String("foreign")) {
        QVERIFY(
            runSql(path, QStringLiteral("CREATE TABLE recipes (name TEXT);\nINSERT INTO recipes VALUES ('soup');\n")));
    }
    // For comparing the moved file byte by byte. A folder has no bytes to read; the folder inside
    // it is looked for instead.
    const QByteArray before = QFileInfo(path).isFile() ? readAll(path) : QByteArray();

    Journal journal(path);
    // Opening succeeds although the old file was unusable, since a new journal takes its place;
    // the problem tells where the old one went.
    QVERIFY(journal.open());
    const QString problem = journal.takeProblem();
    const QStringList aside = damagedBeside(path);
    QCOMPARE(aside.size(), 1);
    QVERIFY2(problem.contains(aside.front()), qPrintable(problem));
    // The problem must fit on one line, whatever text SQLite or the system put into it.
    QVERIFY2(!problem.contains(QLatin1Char('\n')), qPrintable(problem));
    QVERIFY(journal.takeProblem().isEmpty());
    const QString moved = QFileInfo(path).absolutePath() + QLatin1Char('/') + aside.front();
    QVERIFY(QRegularExpression(QStringLiteral("\\.damaged-\\d{4}-\\d{2}-\\d{2}-\\d{6}$")).match(moved).hasMatch());
    if (kind == QLatin1String("directory"))
        QVERIFY(QFileInfo(moved + QStringLiteral("/inside")).isDir());
    else
        QCOMPARE(readAll(moved), before);
    // The new journal works.
    QVERIFY(journal.keep(fixedReading()));
    QCOMPARE(journal.count(), 1);
}

void TestJournal::neverOverwritesAnEarlierDamagedFile()
{
    const QString path = freshPath();
    // Three rounds can easily fall within one second, and the stamp in the name counts whole
    // seconds, so the later ones must find another free name.
    for (int round = 1; round <= 3; ++round) {
        writeFile(path, QByteArray("not a journal, round ") + QByteArray::number(round));
        // A log left from the round before would belong to another database than the bytes just
        // written, and SQLite would try to use it with them.
        QFile::remove(path + QStringLiteral("-wal"));
        QFile::remove(path + QStringLiteral("-shm"));
        Journal journal(path);
        QVERIFY(journal.open());
        QVERIFY(!journal.takeProblem().isEmpty());
    }
    const QStringList aside = damagedBeside(path);
    QCOMPARE(aside.size(), 3);
    // Compares what the files hold and not how they are called; the sorting below makes the order
    // of the names irrelevant.
    QStringList contents;
    for (const QString &name : aside)
        contents << QString::fromLatin1(readAll(QFileInfo(path).absolutePath() + QLatin1Char('/') + name));
    contents.sort();
    QCOMPARE(contents, (QStringList{QStringLiteral("not a journal, round 1"), QStringLiteral("not a journal, round 2"),
                                    QStringLiteral("not a journal, round 3")}));
}

void TestJournal::leavesNewerJournalAlone()
{
    const QString path = freshPath();
    {
        Journal journal(path);
        QVERIFY(journal.keep(fixedReading()));
    }
    QVERIFY(runSql(path, QStringLiteral("PRAGMA user_version = %1;\n").arg(Journal::SchemaVersion + 1)));
    const QByteArray before = readAll(path);
    Journal journal(path);
    QVERIFY(!journal.open());
    QVERIFY(!journal.isOpen());
    const QString problem = journal.takeProblem();
    QVERIFY2(problem.contains(QLatin1String("newer Sothmira")), qPrintable(problem));
    QVERIFY(!journal.keep(fixedReading()));
    QVERIFY(journal.takeProblem().contains(QLatin1String("newer Sothmira")));
    QVERIFY(journal.find().empty());
    QVERIFY(!journal.saveSpread(0, ownSpread(QStringLiteral("Never kept"))));
    QVERIFY(journal.takeProblem().contains(QLatin1String("newer Sothmira")));
    QCOMPARE(readAll(path), before);
    QVERIFY(damagedBeside(path).isEmpty());
}

void TestJournal::migrates_data()
{
    QTest::addColumn<QString>("fixture");
    // An empty fixture means that no file is made beforehand; the journal starts from nothing and
    // must hold 0 readings.
    QTest::newRow("no file yet") << QString();
    const QDir fixtures(QStringLiteral(JOURNAL_FIXTURES));
    const QStringList files = fixtures.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    // With a wrong folder there would be no fixture rows, and the test would pass on the row above
    // alone.
    QVERIFY(!files.isEmpty());
    // A fixture is picked up by its name ending in .sql, so a new one needs no change here.
    for (const QString &file : files)
        QTest::newRow(qPrintable(file)) << fixtures.filePath(file);
}

void TestJournal::migrates()
{
    QFETCH(QString, fixture);
    const QString path = freshPath();
    int expectReadings = 0;
    if (!fixture.isEmpty()) {
        QFile in(fixture);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QVERIFY(runSql(path, QString::fromUtf8(in.readAll()), &expectReadings));
        QVERIFY(QFileInfo(path).size() > 0);
    }
    Journal journal(path);
    QVERIFY(journal.open());
    QVERIFY2(journal.takeProblem().isEmpty(), "a migration is no problem");
    QCOMPARE(journal.count(), expectReadings);
    if (expectReadings > 0) {
        // The fixture's words are found.
        QCOMPARE(journal.find(textFilter(QStringLiteral("move"))).size()
                         + journal.find(textFilter(QStringLiteral("line"))).size()
                     > 0,
                 true);
    }
    QCOMPARE(pragmaValue(path, QStringLiteral("user_version")), QString::number(Journal::SchemaVersion));
    QVERIFY(damagedBeside(path).isEmpty());
    // An earlier version's file is kept beside it as it was, before the
    // upgrade; a file of this version needs no copy.
    const int fixtureVersion = fixture.isEmpty() ? Journal::SchemaVersion
                                                 : QFileInfo(fixture).fileName().section(u'-', 0, 0).mid(1).toInt();
    const QFileInfo info(path);
    const QStringList copies = QDir(info.absolutePath()).entryList({info.fileName() + QStringLiteral(".v*")});
    QCOMPARE(copies.size(), fixtureVersion < Journal::SchemaVersion ? 1 : 0);
    if (!copies.isEmpty()) {
        QCOMPARE(journal.keptCopy(), info.absolutePath() + u'/' + copies.front());
        QCOMPARE(pragmaValue(journal.keptCopy(), QStringLiteral("user_version")), QString::number(fixtureVersion));
        QCOMPARE(pragmaValue(journal.keptCopy(), QStringLiteral("integrity_check")), QStringLiteral("ok"));
    }
    // Every reading the fixture holds reads back whole.
    for (const JournalRow &row : journal.find()) {
        const auto entry = journal.entry(row.id);
        QVERIFY(entry);
        QVERIFY(entry->reading.isComplete());
    }
    const auto id = journal.keep(fixedReading());
    QVERIFY(id);
    QCOMPARE(journal.entry(*id)->reading, fixedReading());
    QCOMPARE(pragmaValue(path, QStringLiteral("integrity_check")), QStringLiteral("ok"));
}

void TestJournal::anUpgradeFindsWhatTheEarlierVersionFound_data()
{
    // What the fixture's own version found, newest first: words of one and
    // two letters, in every case, script and accent, in each text searched.
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::vector<qint64>>("found");
    const QString version2 = QStringLiteral(JOURNAL_FIXTURES "/v2-three-readings.sql");
    QTest::addRow("version 2, one letter") << version2 << QStringLiteral("s") << std::vector<qint64>{3, 1};
    QTest::addRow("version 2, two letters, capitals") << version2 << QStringLiteral("SE") << std::vector<qint64>{3, 1};
    QTest::addRow("version 2, a card's name") << version2 << QStringLiteral("b") << std::vector<qint64>{3, 2, 1};
    QTest::addRow("version 2, two short words") << version2 << QStringLiteral("r w") << std::vector<qint64>{3};
    QTest::addRow("version 2, two short words, never together")
        << version2 << QStringLiteral("wi r") << std::vector<qint64>{};
    QTest::addRow("version 2, a short word and a whole one")
        << version2 << QStringLiteral("it w") << std::vector<qint64>{1};
    QTest::addRow("version 2, Cyrillic") << version2 << QStringLiteral("д") << std::vector<qint64>{1};
    QTest::addRow("version 2, Cyrillic, two letters") << version2 << QStringLiteral("да") << std::vector<qint64>{1};
    QTest::addRow("version 2, Chinese") << version2 << QStringLiteral("河") << std::vector<qint64>{3};
    QTest::addRow("version 2, an accent") << version2 << QStringLiteral("é") << std::vector<qint64>{3};
    QTest::addRow("version 2, nothing") << version2 << QStringLiteral("x") << std::vector<qint64>{};
    const QString version3 = QStringLiteral(JOURNAL_FIXTURES "/v3-whole-reading.sql");
    QTest::addRow("version 3, the reading as a whole") << version3 << QStringLiteral("jo") << std::vector<qint64>{1};
    QTest::addRow("version 3, one letter") << version3 << QStringLiteral("j") << std::vector<qint64>{1};
    QTest::addRow("version 3, a card's name") << version3 << QStringLiteral("b") << std::vector<qint64>{2, 1};
    QTest::addRow("version 3, two short words") << version3 << QStringLiteral("th j") << std::vector<qint64>{1};
    QTest::addRow("version 3, Cyrillic") << version3 << QStringLiteral("д") << std::vector<qint64>{1};
    QTest::addRow("version 3, nothing") << version3 << QStringLiteral("x") << std::vector<qint64>{};
    const QString version4 = QStringLiteral(JOURNAL_FIXTURES "/v4-other-names.sql");
    QTest::addRow("version 4, an accent") << version4 << QStringLiteral("koln") << std::vector<qint64>{1};
    QTest::addRow("version 4, two letters") << version4 << QStringLiteral("th") << std::vector<qint64>{1};
    QTest::addRow("version 4, a note's second line") << version4 << QStringLiteral("line") << std::vector<qint64>{2};
    QTest::addRow("version 4, a card's name") << version4 << QStringLiteral("horus") << std::vector<qint64>{3};
    QTest::addRow("version 4, a question") << version4 << QStringLiteral("qué") << std::vector<qint64>{3};
    QTest::addRow("version 4, nothing") << version4 << QStringLiteral("x") << std::vector<qint64>{};
}

// The words' index made anew by the upgrade finds, through the list's
// pages and its count too, what the earlier version's found.
void TestJournal::anUpgradeFindsWhatTheEarlierVersionFound()
{
    QFETCH(QString, fixture);
    QFETCH(QString, text);
    QFETCH(std::vector<qint64>, found);
    const QString path = freshPath();
    QFile in(fixture);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QVERIFY(runSql(path, QString::fromUtf8(in.readAll())));
    Journal journal(path);
    QVERIFY(journal.open());
    QCOMPARE(pragmaValue(path, QStringLiteral("user_version")), QString::number(Journal::SchemaVersion));
    const JournalFilter filter = textFilter(text);
    QCOMPARE(foundIds(journal, filter), found);
    QCOMPARE(pagedIds(journal, filter, 2), found);
    QCOMPARE(journal.countFound(filter), static_cast<int>(found.size()));
}

// A journal version 1 kept (readings of several spreads, notes, outcomes,
// a reading entered by hand), as that version left it: after the upgrade
// every reading, note and search is as that version told it.
void TestJournal::upgradesAJournalKeptByVersion1()
{
    const QString fixtures = QStringLiteral(JOURNAL_FIXTURES);
    const QString path = freshPath();
    QVERIFY(QFile::copy(fixtures + QStringLiteral("/v1-kept-readings.sqlite"), path));
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    QCOMPARE(pragmaValue(path, QStringLiteral("user_version")), QStringLiteral("1"));
    QFile told(fixtures + QStringLiteral("/v1-kept-readings.summary.txt"));
    QVERIFY(told.open(QIODevice::ReadOnly));
    const QString expected = QString::fromUtf8(told.readAll());
    {
        Journal journal(path);
        QVERIFY(journal.open());
        QVERIFY2(journal.takeProblem().isEmpty(), "an upgrade is no problem");
        QCOMPARE(testing::summariseJournal(journal), expected);
    }
    QCOMPARE(pragmaValue(path, QStringLiteral("user_version")), QString::number(Journal::SchemaVersion));
    QCOMPARE(pragmaValue(path, QStringLiteral("integrity_check")), QStringLiteral("ok"));
    QCOMPARE(pragmaValue(path, QStringLiteral("foreign_key_check")), QString());
    // Opened again, the upgraded journal tells the same and keeps more.
    Journal again(path);
    QVERIFY(again.open());
    QCOMPARE(testing::summariseJournal(again), expected);
    const auto id = again.keep(fixedReading());
    QVERIFY(id);
    QCOMPARE(again.entry(*id)->reading, fixedReading());
}

void TestJournal::keepsThePersonsSpreads()
{
    Journal journal(freshPath());
    const auto first = journal.saveSpread(0, ownSpread(QStringLiteral("Zeta")));
    const auto second = journal.saveSpread(0, ownSpread(QStringLiteral("Alpha ✨")));
    QVERIFY(first && second);
    std::vector<OwnSpread> kept = journal.spreads();
    QCOMPARE(kept.size(), 2u);
    QCOMPARE(kept[0].id, *second);
    QVERIFY(kept[0].spread == ownSpread(QStringLiteral("Alpha ✨")));
    QVERIFY(kept[1].spread == ownSpread(QStringLiteral("Zeta")));

    // A name is one spread's only; nothing changes when it is taken.
    QVERIFY(!journal.saveSpread(*first, ownSpread(QStringLiteral("Alpha ✨"))));
    QVERIFY(journal.takeProblem().contains(QLatin1String("another of your spreads")));
    // A spread that cannot be laid is not kept.
    QVERIFY(!journal.saveSpread(0, designedSpread(QStringLiteral("Empty"), {}, {})));
    QVERIFY(journal.takeProblem().contains(QLatin1String("no position")));
    QCOMPARE(journal.spreads().size(), 2u);

    QVERIFY(journal.saveSpread(*first, ownSpread(QStringLiteral("Zeta"), QStringLiteral("Changed"))));
    QVERIFY(journal.spreads()[1].spread == ownSpread(QStringLiteral("Zeta"), QStringLiteral("Changed")));
    QVERIFY(journal.removeSpread(*second));
    QCOMPARE(journal.spreads().size(), 1u);
    QVERIFY(!journal.removeSpread(*second));
    QVERIFY(journal.takeProblem().contains(QLatin1String("the spread: it is no longer in it")));

    // The export carries them; imported twice, they come once.
    const QString file = m_dir.filePath(QStringLiteral("spreads-%1.json").arg(++m_serial));
    QVERIFY(journal.exportJson(file));
    Journal other(freshPath());
    QCOMPARE(other.importJson(file).problem, QString());
    QCOMPARE(other.importJson(file).problem, QString());
    QCOMPARE(other.spreads().size(), 1u);
    QVERIFY(other.spreads()[0].spread == ownSpread(QStringLiteral("Zeta"), QStringLiteral("Changed")));
}

void TestJournal::importsASpreadOnceUnderAFreeName()
{
    Journal journal(freshPath());
    bool added = false;
    const auto id = journal.importSpread(ownSpread(QStringLiteral("Mine")), &added);
    QVERIFY(id && added);
    QCOMPARE(journal.importSpread(ownSpread(QStringLiteral("Mine")), &added), id);
    QVERIFY(!added);
    // Another spread under a name that is taken.
    const auto other = journal.importSpread(ownSpread(QStringLiteral("Mine"), QStringLiteral("Other")), &added);
    QVERIFY(other && added && *other != *id);
    QCOMPARE(journal.importSpread(ownSpread(QStringLiteral("Mine"), QStringLiteral("Other")), &added), other);
    QVERIFY(!added);
    const auto third = journal.importSpread(ownSpread(QStringLiteral("Mine"), QStringLiteral("Third")), &added);
    QVERIFY(third && added);
    QStringList names;
    for (const OwnSpread &spread : journal.spreads())
        names << QString::fromStdString(spread.spread.shortName);
    QCOMPARE(names, (QStringList{QStringLiteral("Mine"), QStringLiteral("Mine (2)"), QStringLiteral("Mine (3)")}));
}

void TestJournal::reversedCountsOnlyWhereReversalsWereAllowed()
{
    Journal journal(freshPath());
    Reading reversible = fixedReading(5);
    reversible.orientations = {0, Reversed, Upright, Upright, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    Reading upright = fixedReading(5);
    upright.laidAt = upright.laidAt.addDays(1);
    upright.orientations.fill(Upright);
    upright.reversalsAllowed = false;
    QVERIFY(journal.keep(reversible));
    QVERIFY(journal.keep(upright));
    const int card = reversible.cards[1];
    const JournalStatistics figures = journal.statistics(QDate(2030, 1, 1));
    QCOMPARE(figures.readings, 2);
    QCOMPARE(figures.readingsWithReversals, 1);
    const CardCount &count = figures.allTime[static_cast<std::size_t>(card)];
    QCOMPARE(count.drawn, 2);
    QCOMPARE(count.reversed, 1);
    QCOMPARE(count.drawnWhereReversible, 1);

    // Found by its orientation only where cards could lie reversed.
    JournalFilter uprightCard;
    uprightCard.card = reversible.cards[2];
    uprightCard.orientation = Upright;
    QCOMPARE(journal.find(uprightCard).size(), 1u);
    QVERIFY(journal.entry(journal.find(uprightCard).front().id)->reading.reversalsAllowed);
    JournalFilter anyCard;
    anyCard.card = reversible.cards[2];
    QCOMPARE(journal.find(anyCard).size(), 2u);
}

void TestJournal::importsAnExportOfVersion1()
{
    // As version 1 wrote it: no spreads, no word of reversals.
    const QByteArray version1 = R"({
    "format": "sothmira-journal", "version": 1, "exported_at": "2025-01-01T10:00:00+01:00",
    "readings": [{
        "uid": "3f1e0c4a-0000-4000-8000-000000000001", "laid_at": "2024-12-24T20:15:00+01:00",
        "spread": 5, "question": "Will it snow?", "origin": "shuffled",
        "positions": [{"position": 1, "card": 3, "orientation": 2}, {"position": 2, "card": 9, "orientation": 1},
            {"position": 3, "card": 12, "orientation": 1}, {"position": 4, "card": 1, "orientation": 1},
            {"position": 5, "card": 2, "orientation": 1}, {"position": 6, "card": 4, "orientation": 2},
            {"position": 7, "card": 5, "orientation": 1}, {"position": 8, "card": 6, "orientation": 1},
            {"position": 9, "card": 7, "orientation": 1}, {"position": 10, "card": 8, "orientation": 1},
            {"position": 11, "card": 10, "orientation": 1}, {"position": 12, "card": 11, "orientation": 1},
            {"position": 13, "card": 13, "orientation": 1}],
        "random_houses": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12],
        "note": "Snow came.", "outcome": "", "outcome_date": null}]
})";
    const QString file = m_dir.filePath(QStringLiteral("version1-%1.json").arg(++m_serial));
    writeFile(file, version1);
    Journal journal(freshPath());
    const ImportResult result = journal.importJson(file);
    QCOMPARE(result.problem, QString());
    QCOMPARE(result.added, 1);
    const auto entry = journal.entry(journal.find().front().id);
    QVERIFY(entry);
    QCOMPARE(entry->reading.spreadKind, 5);
    QVERIFY(entry->reading.reversalsAllowed);
    QCOMPARE(entry->reading.orientations[1], Reversed);
    QCOMPARE(entry->note, QStringLiteral("Snow came."));
}

void TestJournal::keepsTheReadingAsAWholeAndFindsItsWords_data()
{
    QTest::addColumn<QString>("fixture");
    // The reading the fixture holds as its first, as it reads it back.
    QTest::addColumn<QString>("firstWholeReading");
    // A word of the fixture's own that the search finds in that first reading.
    QTest::addColumn<QString>("firstWord");
    QTest::newRow("a new journal") << QString() << QString() << QString();
    QTest::newRow("upgraded from version 1")
        << QStringLiteral(JOURNAL_FIXTURES "/v1-two-readings.sql") << QString() << QStringLiteral("move");
    QTest::newRow("kept by version 3")
        << QStringLiteral(JOURNAL_FIXTURES "/v3-whole-reading.sql")
        << QStringLiteral("Three cards speak for this reading, and two of them stand upright.\n\nBastet and Hathor "
                          "answer each other across the spread, the gentle face and the joyful one.")
        << QStringLiteral("joyful");
}

void TestJournal::keepsTheReadingAsAWholeAndFindsItsWords()
{
    QFETCH(QString, fixture);
    QFETCH(QString, firstWholeReading);
    QFETCH(QString, firstWord);
    const QString path = freshPath();
    if (!fixture.isEmpty()) {
        QFile in(fixture);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QVERIFY(runSql(path, QString::fromUtf8(in.readAll())));
    }
    Journal journal(path);
    QVERIFY(journal.open());
    if (!fixture.isEmpty()) {
        // What the journal held before reads as it did, and is still found.
        QCOMPARE(journal.entry(1)->wholeReading, firstWholeReading);
        const std::vector<JournalRow> found = journal.find(textFilter(firstWord));
        QCOMPARE(found.size(), 1u);
        QCOMPARE(found.front().id, 1);
        QCOMPARE(journal.entry(2)->wholeReading, QString());
    }
    const QString whole = QStringLiteral(
        "Four cards speak for this reading.\n\nThe amulet of Selket lies between them.");
    const auto id = journal.keep(fixedReading(), whole);
    QVERIFY(id);
    QCOMPARE(journal.entry(*id)->wholeReading, whole);
    std::vector<JournalRow> found = journal.find(textFilter(QStringLiteral("amulet")));
    QCOMPARE(found.size(), 1u);
    QCOMPARE(found.front().id, *id);
    // A note written later leaves it and its words in place.
    QVERIFY(journal.setNote(*id, QStringLiteral("Written afterwards")));
    QCOMPARE(journal.entry(*id)->wholeReading, whole);
    QCOMPARE(journal.find(textFilter(QStringLiteral("amulet"))).size(), 1u);
    QCOMPARE(journal.find(textFilter(QStringLiteral("afterwards"))).size(), 1u);
    QVERIFY(journal.remove(*id));
    QCOMPARE(journal.find(textFilter(QStringLiteral("amulet"))).size(), 0u);
}

void TestJournal::exportsAndImportsEverything()
{
    Journal journal(freshPath());
    std::mt19937 random(3);
    std::vector<qint64> ids;
    for (int i = 0; i < 20; ++i) {
        Reading reading = randomReading(random);
        reading.origin = i % 3 == 0 ? ReadingOrigin::EnteredByHand : ReadingOrigin::Shuffled;
        if (i == 5)
            reading.question = QStringLiteral("Ερώτηση; سؤال؟ 質問 👁️");
        // Some with the reading as a whole, one of them in two paragraphs.
        const QString whole = i % 3 == 1 ? QStringLiteral("The scarab rolls on.\n\nReading %1, as it was.").arg(i)
                                         : QString();
        const auto id = journal.keep(reading, whole);
        QVERIFY(id);
        if (i % 2)
            QVERIFY(journal.setNote(*id, QStringLiteral("line one\nline two\r\n\"quoted\"")));
        if (i % 4 == 1)
            QVERIFY(journal.setOutcome(*id, QStringLiteral("So it was."), QDate(2025, 1, i + 1)));
        ids.push_back(*id);
    }
    const QString file = m_dir.filePath(QStringLiteral("export-%1.json").arg(++m_serial));
    QVERIFY(journal.exportJson(file));
    const QJsonObject top = QJsonDocument::fromJson(readAll(file)).object();
    QCOMPARE(top.value(QLatin1String("format")).toString(), QStringLiteral("sothmira-journal"));
    QCOMPARE(top.value(QLatin1String("version")).toInt(), Journal::ExportFormatVersion);
    QCOMPARE(top.value(QLatin1String("readings")).toArray().size(), 20);

    Journal other(freshPath());
    ImportResult result = other.importJson(file);
    QVERIFY2(result.problem.isEmpty(), qPrintable(result.problem));
    QCOMPARE(result.added, 20);
    QCOMPARE(result.skipped, 0);
    std::map<QString, JournalEntry> copies;
    for (const JournalRow &row : other.find()) {
        const auto entry = other.entry(row.id);
        copies[entry->uid] = *entry;
    }
    for (const qint64 id : ids) {
        const JournalEntry original = *journal.entry(id);
        QVERIFY(copies.count(original.uid));
        const JournalEntry &copy = copies[original.uid];
        QCOMPARE(copy.reading, original.reading);
        QCOMPARE(copy.reading.laidAt.offsetFromUtc(), original.reading.laidAt.offsetFromUtc());
        QCOMPARE(copy.reading.laidAt.toString(Qt::ISODate), original.reading.laidAt.toString(Qt::ISODate));
        QCOMPARE(copy.note, original.note);
        QCOMPARE(copy.outcome, original.outcome);
        QCOMPARE(copy.outcomeDate, original.outcomeDate);
        QCOMPARE(copy.wholeReading, original.wholeReading);
    }
    // Twice adds nothing; into the original journal neither.
    result = other.importJson(file);
    QCOMPARE(result.added, 0);
    QCOMPARE(result.skipped, 20);
    QCOMPARE(other.count(), 20);
    result = journal.importJson(file);
    QCOMPARE(result.added, 0);
    QCOMPARE(journal.count(), 20);
    // Searching works on what came in.
    JournalFilter filter;
    filter.text = QStringLiteral("سؤال");
    QCOMPARE(other.find(filter).size(), 1u);
    filter.text = QStringLiteral("scarab");
    QCOMPARE(other.find(filter).size(), 7u);
}

void TestJournal::importsAFileWithoutTheReadingAsAWhole()
{
    // An export of the version before knows nothing of the reading as a whole.
    Journal source(freshPath());
    std::mt19937 random(5);
    for (int i = 0; i < 3; ++i)
        QVERIFY(source.keep(randomReading(random, 2), QStringLiteral("Not in the old file.")));
    const QString file = m_dir.filePath(QStringLiteral("v2-%1.json").arg(++m_serial));
    QVERIFY(source.exportJson(file));
    QJsonObject top = QJsonDocument::fromJson(readAll(file)).object();
    QJsonArray readings = top.value(QLatin1String("readings")).toArray();
    for (qsizetype i = 0; i < readings.size(); ++i) {
        QJsonObject reading = readings.at(i).toObject();
        QVERIFY(reading.contains(QLatin1String("whole_reading")));
        reading.remove(QStringLiteral("whole_reading"));
        readings.replace(i, reading);
    }
    top.insert(QStringLiteral("readings"), readings);
    top.insert(QStringLiteral("version"), 2);
    writeFile(file, QJsonDocument(top).toJson());

    Journal journal(freshPath());
    const ImportResult result = journal.importJson(file);
    QVERIFY2(result.problem.isEmpty(), qPrintable(result.problem));
    QCOMPARE(result.added, 3);
    for (const JournalRow &row : journal.find()) {
        QCOMPARE(journal.entry(row.id)->wholeReading, QString());
        QVERIFY(journal.entry(row.id)->reading.isComplete());
    }
}

void TestJournal::importRefusesMalformedFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not json") << QString() << QStringLiteral("!garbage") << QStringLiteral("not JSON");
    QTest::newRow("other format") << QStringLiteral("format") << QStringLiteral("\"something-else\"")
                                  << QStringLiteral("not a Sothmira");
    QTest::newRow("newer format") << QStringLiteral("version") << QStringLiteral("99") << QStringLiteral("newer");
    QTest::newRow("card 27") << QStringLiteral("positions.0.card") << QStringLiteral("27")
                             << QStringLiteral("position 1");
    QTest::newRow("card 0 shown") << QStringLiteral("positions.1.card") << QStringLiteral("0")
                                  << QStringLiteral("position 2");
    QTest::newRow("card twice") << QStringLiteral("positions.1.card") << QStringLiteral("@0")
                                << QStringLiteral("twice");
    QTest::newRow("orientation 3") << QStringLiteral("positions.2.orientation") << QStringLiteral("3")
                                   << QStringLiteral("orientation");
    QTest::newRow("fractional card") << QStringLiteral("positions.0.card") << QStringLiteral("2.5")
                                     << QStringLiteral("position 1");
    QTest::newRow("card as text") << QStringLiteral("positions.0.card") << QStringLiteral("\"3\"")
                                  << QStringLiteral("position 1");
    QTest::newRow("house 13") << QStringLiteral("random_houses.4") << QStringLiteral("13")
                              << QStringLiteral("random house 5");
    QTest::newRow("house 0") << QStringLiteral("random_houses.0") << QStringLiteral("0")
                             << QStringLiteral("random house 1");
    QTest::newRow("spread 12") << QStringLiteral("spread") << QStringLiteral("12") << QStringLiteral("spread");
    QTest::newRow("spread 0") << QStringLiteral("spread") << QStringLiteral("0") << QStringLiteral("spread");
    QTest::newRow("no offset") << QStringLiteral("laid_at") << QStringLiteral("\"2024-01-01T10:00:00\"")
                               << QStringLiteral("laid_at");
    QTest::newRow("bad date") << QStringLiteral("laid_at") << QStringLiteral("\"yesterday\"")
                              << QStringLiteral("laid_at");
    QTest::newRow("question number") << QStringLiteral("question") << QStringLiteral("5") << QStringLiteral("question");
    QTest::newRow("no uid") << QStringLiteral("uid") << QStringLiteral("\"\"") << QStringLiteral("uid");
    QTest::newRow("origin") << QStringLiteral("origin") << QStringLiteral("\"dreamt\"") << QStringLiteral("origin");
    QTest::newRow("whole reading number")
        << QStringLiteral("whole_reading") << QStringLiteral("5") << QStringLiteral("whole_reading");
    QTest::newRow("outcome date") << QStringLiteral("outcome_date") << QStringLiteral("\"2024-13-01\"")
                                  << QStringLiteral("outcome_date");
    QTest::newRow("twelve positions") << QStringLiteral("positions") << QStringLiteral("[]")
                                      << QStringLiteral("positions");
    QTest::newRow("eleven houses") << QStringLiteral("random_houses") << QStringLiteral("[1,2,3,4,5,6,7,8,9,10,11]")
                                   << QStringLiteral("random_houses");
}

void TestJournal::importRefusesMalformedFile()
{
    QFETCH(QString, path);
    QFETCH(QString, value);
    QFETCH(QString, reason);
    // A good export of three readings, with one value of the last one spoilt.
    Journal source(freshPath());
    std::mt19937 random(11);
    for (int i = 0; i < 3; ++i)
        QVERIFY(source.keep(randomReading(random, 2)));
    const QString file = m_dir.filePath(QStringLiteral("bad-%1.json").arg(++m_serial));
    QVERIFY(source.exportJson(file));
    QByteArray bytes;
    if (path.isEmpty()) {
        bytes = value.toUtf8();
    } else {
        QJsonObject top = QJsonDocument::fromJson(readAll(file)).object();
        QJsonArray readings = top.value(QLatin1String("readings")).toArray();
        QJsonObject reading = readings.last().toObject();
        const QStringList keys = path.split(QLatin1Char('.'));
        // The value is wrapped in brackets before parsing, because a JSON document begins with an
        // array or an object: 27 becomes [27], and element 0 is taken out again.
        QJsonValue replacement;
        if (value.startsWith(QLatin1Char('@'))) // the card of another position
            replacement = reading.value(QLatin1String("positions"))
                              .toArray()
                              .at(value.mid(1).toInt())
                              .toObject()
                              .value(QLatin1String("card"));
        else
            replacement = QJsonDocument::fromJson("[" + value.toUtf8() + "]").array().at(0);
        if (keys.size() == 1 && (keys[0] == QLatin1String("format") || keys[0] == QLatin1String("version"))) {
            top.insert(keys[0], replacement);
        } else if (keys.size() == 1) {
            reading.insert(keys[0], replacement);
        } else {
            // Qt's JSON objects and arrays are copies, so a changed item has to be put back into
            // its list, the list into the reading, the reading into the readings and those into
            // the top. Leave out one step and the file stays good.
            QJsonArray list = reading.value(keys[0]).toArray();
            const int index = keys[1].toInt();
            // Two keys, as in random_houses.4, replace an element of the list; three, as in
            // positions.1.card, change one value inside an element.
            if (keys.size() == 2) {
                list.replace(index, replacement);
            } else {
                QJsonObject item = list.at(index).toObject();
                item.insert(keys[2], replacement);
                list.replace(index, item);
            }
            reading.insert(keys[0], list);
        }
        readings.replace(readings.size() - 1, reading);
        top.insert(QStringLiteral("readings"), readings);
        bytes = QJsonDocument(top).toJson();
    }
    writeFile(file, bytes);

    Journal journal(freshPath());
    QVERIFY(journal.keep(fixedReading()));
    const ImportResult result = journal.importJson(file);
    QCOMPARE(result.added, 0);
    QVERIFY2(result.problem.contains(reason), qPrintable(result.problem));
    QVERIFY2(!result.problem.contains(QLatin1Char('\n')), qPrintable(result.problem));
    // The two readings before the spoilt one are good, so a count of 1 shows that an import takes
    // all or nothing and leaves what was there.
    QCOMPARE(journal.count(), 1);
}

void TestJournal::exportNeverOverwritesJournal()
{
    Journal journal(freshPath());
    QVERIFY(journal.keep(fixedReading()));
    const QByteArray before = readAll(journal.path());
    QVERIFY(!journal.exportJson(journal.path()));
    QVERIFY(journal.takeProblem().contains(QLatin1String("journal itself")));
    QVERIFY(!journal.exportCsv(journal.path()));
    // The log beside the journal belongs to it as well; committed readings may still lie there, so
    // it must not be written over either.
    QVERIFY(!journal.exportJson(journal.path() + QStringLiteral("-wal")));
    // The same file by another spelling, and below through a link that ends in .json, so comparing
    // the paths as text would not be enough.
    const QString viaDots = QFileInfo(journal.path()).absolutePath() + QStringLiteral("/./")
                            + QFileInfo(journal.path()).fileName();
    QVERIFY(!journal.exportJson(viaDots));
    const QString link = m_dir.filePath(QStringLiteral("link-%1.json").arg(++m_serial));
    QVERIFY(QFile::link(journal.path(), link));
    QVERIFY(!journal.exportJson(link));
    QCOMPARE(journal.count(), 1);
    QCOMPARE(pragmaValue(journal.path(), QStringLiteral("integrity_check")), QStringLiteral("ok"));
    // Into a folder that does not exist: fails, says so.
    QVERIFY(!journal.exportJson(m_dir.filePath(QStringLiteral("no/such/folder/x.json"))));
    QVERIFY(!journal.takeProblem().isEmpty());
}

void TestJournal::exportsCsv()
{
    Journal journal(freshPath());
    Reading reading = fixedReading(5); // three positions
    // A spreadsheet takes a field that begins with "=" for a formula, so an apostrophe must go
    // before it. The quotes and the comma also force the field to be quoted.
    reading.question = QStringLiteral("=HYPERLINK(\"http://x\",\"y\")");
    reading.origin = ReadingOrigin::EnteredByHand;
    const auto id = journal.keep(reading);
    QVERIFY(id);
    QVERIFY(journal.setNote(*id, QStringLiteral("a, b\nc")));
    QVERIFY(journal.setOutcome(*id, QStringLiteral("@SUM(1)"), QDate(2025, 5, 6)));
    const QString file = m_dir.filePath(QStringLiteral("out-%1.csv").arg(++m_serial));
    QVERIFY(journal.exportCsv(file));
    const QString text = QString::fromUtf8(readAll(file));
    QVERIFY(text.startsWith(QLatin1String("reading_uid,laid_at,spread,question,position,position_label,card,card_name,"
                                          "orientation,house,note,outcome,outcome_date,origin\r\n")));
    QVERIFY(text.endsWith(QLatin1String("\r\n")));
    // One line for each shown position, three in this spread. The origin is the last column, so it
    // stands before each line end.
    QCOMPARE(text.count(QStringLiteral("entered-by-hand\r\n")), 3);
    // The apostrophe goes inside the quotes, before the text, and the quotes of the text are
    // doubled.
    QVERIFY(text.contains(QStringLiteral("\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\"")));
    // A line break within a quoted field stays as typed while the lines of the file end in \r\n.
    // The outcome has no comma, quote or line break and gets the apostrophe alone.
    QVERIFY(text.contains(QStringLiteral("\"a, b\nc\",'@SUM(1),2025-05-06,")));
    QVERIFY(text.contains(QStringLiteral(",%1,%2,").arg(reading.cards[1]).arg(deckCard(reading.cards[1])->name)));
    QVERIFY(text.contains(reading.orientations[2] == Reversed ? QStringLiteral(",reversed,")
                                                              : QStringLiteral(",upright,")));
    // With true, a leading sign gets the apostrophe too, even if the text is just a number; a text
    // without a risky beginning stays as it is.
    QCOMPARE(journalexchange::csvField(QStringLiteral("-1"), true), QStringLiteral("'-1"));
    QCOMPARE(journalexchange::csvField(QStringLiteral("+1"), true), QStringLiteral("'+1"));
    QCOMPARE(journalexchange::csvField(QStringLiteral("plain"), true), QStringLiteral("plain"));
    QCOMPARE(journalexchange::csvField(QStringLiteral("say \"hi\""), true), QStringLiteral("\"say \"\"hi\"\"\""));
}

void TestJournal::fullDiskKeepsNothingAndSaysSo()
{
    // A full disk, as any user can make one: a limit on the size of files
    // this process writes (RLIMIT_FSIZE holds for root too).
    Journal journal(freshPath());
    // Opens the journal and makes its tables while there is room, so the failure below comes from
    // keeping and not from opening.
    QVERIFY(journal.keep(fixedReading()));
    rlimit old{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    // A write past the limit raises SIGXFSZ, which by default ends the process. When it is ignored
    // the write fails with an error instead, and SQLite can report it.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = old;
    // Lowers the soft limit and leaves the hard one, since a process without privileges could not
    // raise that again.
    tiny.rlim_cur = 1;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    Reading reading = fixedReading();
    reading.question = QString(20000, QChar(u'x'));
    const auto id = journal.keep(reading);
    // The problem is taken and the limit put back before any check of the result: a failing check
    // returns from the test, and all that followed would run with a limit of one byte.
    const QString problem = journal.takeProblem();
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &old), 0);
    std::signal(SIGXFSZ, oldSignal);
    QVERIFY(!id);
    QVERIFY2(problem.contains(QLatin1String("cannot keep this reading")), qPrintable(problem));
    // Nothing of the reading that failed may remain, not even a part of it.
    QCOMPARE(journal.count(), 1);
    // Once there is room again it keeps.
    QVERIFY(journal.keep(reading));
    QCOMPARE(journal.count(), 2);
    QCOMPARE(pragmaValue(journal.path(), QStringLiteral("integrity_check")), QStringLiteral("ok"));
}

void TestJournal::readOnlyJournalSaysItCannotKeep()
{
    const QString folder = m_dir.filePath(QStringLiteral("readonly-%1").arg(++m_serial));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/journal.sqlite");
    {
        Journal journal(path);
        QVERIFY(journal.keep(fixedReading()));
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
    const auto writable = [&] {
        QFile probe(folder + QStringLiteral("/probe"));
        const bool canCreate = probe.open(QIODevice::WriteOnly);
        if (canCreate)
            probe.remove();
        QFile file(path);
        return canCreate || file.open(QIODevice::ReadWrite);
    };
    bool immutable = false;
    if (writable()) {
        // Root writes whatever the permission bits say; the immutable
        // attribute holds for root too.
        immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0
                    && QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder}) == 0;
    }
    const auto restore = qScopeGuard([&] {
        if (immutable) {
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder});
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
        }
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    });
    if (writable())
        QSKIP("The journal's folder stays writable here (root without chattr +i on this file system)");

    Journal journal(path);
    journal.open();
    (void)journal.takeProblem();
    QVERIFY(!journal.keep(fixedReading()));
    const QString problem = journal.takeProblem();
    QVERIFY2(problem.contains(QLatin1String("cannot keep this reading")), qPrintable(problem));
    QVERIFY(damagedBeside(path).isEmpty());
    if (journal.isOpen())
        QCOMPARE(journal.count(), 1);
    // Nor a spread of the person's own; the spreads kept before stay.
    QVERIFY(!journal.saveSpread(0, ownSpread(QStringLiteral("Never kept"))));
    QVERIFY(!journal.takeProblem().isEmpty());
    QVERIFY(journal.spreads().empty());
}

void TestJournal::saysWhenTheLogCannotBeWriteAhead()
{
    // A journal of this version in the older rollback mode whose file and
    // folder cannot be written: SQLite cannot switch it to the write-ahead
    // log. (Of an earlier version it could not be upgraded either.)
    const QString folder = m_dir.filePath(QStringLiteral("rollback-%1").arg(++m_serial));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/journal.sqlite");
    {
        Journal made(path);
        QVERIFY(made.keep(fixedReading()));
        Reading second = fixedReading(5);
        second.laidAt = second.laidAt.addDays(1);
        QVERIFY(made.keep(second));
    }
    QVERIFY(runSql(path, QStringLiteral("PRAGMA journal_mode = DELETE;\n")));
    QCOMPARE(pragmaValue(path, QStringLiteral("journal_mode")), QStringLiteral("delete"));
    const bool immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0
                           && QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder}) == 0;
    const auto restore = qScopeGuard([&] {
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder});
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
    });
    if (!immutable)
        QSKIP("chattr +i is not allowed here");
    Journal journal(path);
    QVERIFY(journal.open());
    const QString problem = journal.takeProblem();
    QVERIFY2(problem.contains(QLatin1String("cannot be put in write-ahead mode"))
                 && problem.contains(QLatin1String("\"delete\"")),
             qPrintable(problem));
    QCOMPARE(journal.count(), 2);
}

namespace {

QStringList journalLogLines;

void keepJournalLog(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    if (qstrcmp(context.category, "sothmira.journal") == 0)
        journalLogLines << message;
}

} // namespace

void TestJournal::logsEveryProblemItTells()
{
    journalLogLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepJournalLog);
    const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
    const QString path = freshPath();
    writeFile(path, "My shopping list\n");
    Journal journal(path);
    QVERIFY(journal.open());
    Reading incomplete;
    QVERIFY(!journal.keep(incomplete));
    const ImportResult refused = journal.importJson(m_dir.filePath(QStringLiteral("no-such-export.json")));
    QStringList told{journal.takeProblem()};
    QCOMPARE(journalLogLines.size(), 3);
    QVERIFY2(journalLogLines[0].contains(QLatin1String("moved to")), qPrintable(journalLogLines[0]));
    QVERIFY(journalLogLines[1].contains(QLatin1String("not complete")));
    QCOMPARE(journalLogLines[2], refused.problem);
    QCOMPARE(journalLogLines.last(), told.last());
}

void TestJournal::twoProcessesKeepBoth()
{
    const QString path = freshPath();
    // Makes the file with its tables and closes it at the end of the statement, so both writers
    // meet a finished journal.
    QVERIFY(Journal(path).open());
    constexpr int Each = 40;
    QProcess first;
    QProcess second;
    // Different seeds give the writers different readings, so an id that led to the other's
    // reading would show when the lines are compared.
    first.start(QStringLiteral(JOURNAL_WRITER), {path, QString::number(Each), QStringLiteral("1")});
    second.start(QStringLiteral(JOURNAL_WRITER), {path, QString::number(Each), QStringLiteral("2")});
    // Both run at once; waiting for one does not hold up the other, and QProcess keeps the output
    // for reading later.
    QVERIFY(first.waitForFinished(60000));
    QVERIFY(second.waitForFinished(60000));
    QVERIFY2(first.exitCode() == 0, first.readAllStandardError().constData());
    QVERIFY2(second.exitCode() == 0, second.readAllStandardError().constData());
    Journal journal(path);
    QCOMPARE(journal.count(), 2 * Each);
    // The order of the lines does not matter, as each begins with the id its reading is looked up
    // by.
    QStringList lines = QString::fromLatin1(first.readAllStandardOutput() + second.readAllStandardOutput())
                            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2 * Each);
    for (const QString &line : lines) {
        const qint64 id = line.section(QLatin1Char(' '), 0, 0).toLongLong();
        const auto entry = journal.entry(id);
        QVERIFY(entry);
        QCOMPARE(describe(id, entry->reading), line);
    }
}

void TestJournal::killedWhileKeeping()
{
    // A variable that is set but is no number counts as 0 runs.
    const int runs = qEnvironmentVariableIsSet("SOTHMIRA_KILL_RUNS")
                         ? qEnvironmentVariableIntValue("SOTHMIRA_KILL_RUNS")
                         : 300;
    const QString path = freshPath();
    QVERIFY(Journal(path).open());
    QStringList reported;
    // The fixed seed repeats the same waits in each run of the test; what the writer is doing at
    // that moment still depends on the machine.
    QRandomGenerator random(12345);
    for (int run = 0; run < runs; ++run) {
        QProcess writer;
        // The count 0 makes the writer go on until it is killed, and the seed, from 1000 upwards,
        // gives each run readings of its own.
        writer.start(QStringLiteral(JOURNAL_WRITER), {path, QStringLiteral("0"), QString::number(run + 1000)});
        QVERIFY(writer.waitForStarted());
        // A quarter of the runs die at any moment from the start (opening
        // the journal too), the rest while keeping.
        if (run % 4 != 0)
            writer.waitForReadyRead(5000);
        // Waits 0 to 14 ms after the first output, or 0 to 39 ms after the start in every fourth
        // run, where the writer may not have printed anything yet.
        QTest::qWait(static_cast<int>(random.bounded(run % 4 != 0 ? 15 : 40)));
        ::kill(static_cast<pid_t>(writer.processId()), SIGKILL);
        QVERIFY(writer.waitForFinished(10000));
        // Empty pieces are kept on purpose of the loop below, which drops the last one: whole
        // output ends in a newline and leaves an empty last piece, while output cut short leaves
        // half a line there.
        const QStringList lines = QString::fromLatin1(writer.readAllStandardOutput()).split(QLatin1Char('\n'));
        // The last piece may be a line cut short; only whole lines were reported.
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            reported << lines[i];
    }
    Journal journal(path);
    QVERIFY(journal.open());
    // A kill can leave a log beside the file. SQLite works it in at the next open, and the Journal
    // must not take that for damage.
    QVERIFY2(journal.takeProblem().isEmpty(), "the journal was never damaged");
    // The writer prints a line after keep() has returned, so each whole line stands for a reading
    // that must be in the file.
    for (const QString &line : std::as_const(reported)) {
        const qint64 id = line.section(QLatin1Char(' '), 0, 0).toLongLong();
        const auto entry = journal.entry(id);
        QVERIFY2(entry, qPrintable(line));
        QCOMPARE(describe(id, entry->reading), line);
    }
    qInfo("%d kills, %lld readings reported kept, %d in the journal", runs, static_cast<long long>(reported.size()),
          journal.count());
    // There may be more readings than lines: a kill between the end of keep() and the printing
    // leaves a reading that was not reported.
    QVERIFY(journal.count() >= reported.size());
    QCOMPARE(pragmaValue(path, QStringLiteral("integrity_check")), QStringLiteral("ok"));
    QVERIFY(damagedBeside(path).isEmpty());
}

namespace {

// A reading of three positions holding cards named otherwise in other
// languages: Thoth (Thot), Sekhmet (Sachmet), Amon (Amón, Amun).
Reading readingOfOtherNames()
{
    Reading reading = fixedReading(5);
    reading.cards = {0, 5, 18, 15, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11};
    return reading;
}

// Every column of every row of `table`, but those named in `leaveOut`.
QStringList rowsOf(const QString &path, const QString &table, const QStringList &leaveOut = {})
{
    QStringList rows;
    const QString name = QStringLiteral("rows-of-%1").arg(QRandomGenerator::global()->generate());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            query.exec(QStringLiteral("SELECT * FROM %1").arg(table));
            while (query.next()) {
                QStringList values;
                for (int column = 0; column < query.record().count(); ++column)
                    if (!leaveOut.contains(query.record().fieldName(column)))
                        values << query.record().fieldName(column) + u'=' + query.value(column).toString();
                rows << values.join(QLatin1Char('|'));
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

} // namespace

// The journal keeps cards by number and the reading as a whole in English,
// whatever the language of the windows: the same reading kept with German
// in force leaves the same rows as kept with English.
void TestJournal::keepsNothingOfTheLanguageInForce()
{
    const auto english = qScopeGuard([] { setTextLanguage(Language::English); });
    const Reading reading = readingOfOtherNames();
    const std::vector<int> comingBack{5, 18};
    QStringList kept[2];
    QString wholeReading[2];
    for (const Language language : {Language::English, Language::German}) {
        setTextLanguage(language);
        const QString path = freshPath();
        {
            Journal journal(path);
            const auto id = journal.keepWithCardsComingBack(reading, comingBack);
            QVERIFY(id);
            wholeReading[language == Language::German] = journal.entry(*id)->wholeReading;
        }
        const int index = language == Language::German ? 1 : 0;
        kept[index] = rowsOf(path, QStringLiteral("readings"), {QStringLiteral("uid")})
                      + rowsOf(path, QStringLiteral("positions"));
    }
    QCOMPARE(kept[1], kept[0]);
    QVERIFY(kept[0].front().contains(QLatin1String("cards_coming_back=5,18")));
    // What the windows showed in English then.
    setTextLanguage(Language::English);
    QCOMPARE(wholeReading[1], composeWholeReading(reading, {5, 18}).text());
    QVERIFY(wholeReading[1].contains(QLatin1String("Thoth")));
    QCOMPARE(wholeReading[1], wholeReading[0]);
}

// A kept reading's reading as a whole in the language in force: English as
// it was kept, another composed again from the cards that were coming back;
// one kept without them, by an earlier version, reads as it was kept.
void TestJournal::composesAKeptWholeReadingInTheLanguageInForce()
{
    const auto english = qScopeGuard([] { setTextLanguage(Language::English); });
    const QString path = freshPath();
    QVERIFY(runSql(path, QString::fromUtf8(readAll(QStringLiteral(JOURNAL_FIXTURES "/v3-whole-reading.sql")))));
    Journal journal(path);
    const Reading reading = readingOfOtherNames();
    const auto id = journal.keepWithCardsComingBack(reading, {5, 18});
    QVERIFY(id);
    const JournalEntry entry = *journal.entry(*id);
    QCOMPARE(entry.cardsComingBack, std::optional<std::vector<int>>({5, 18}));
    const JournalEntry earlier = *journal.entry(1);
    QVERIFY(!earlier.cardsComingBack);
    QVERIFY(!earlier.wholeReading.isEmpty());

    setTextLanguage(Language::French);
    const WholeReading french = keptWholeReading(entry);
    QCOMPARE(french.text(), composeWholeReading(reading, {5, 18}).text());
    QVERIFY(french.text() != entry.wholeReading);
    // The cards coming back are those kept: Thoth and Sekhmet are named so.
    QVERIFY(std::any_of(french.parts.begin(), french.parts.end(),
                        [](const WholeReadingPart &part) { return part.section == WholeReadingSection::Returning; }));
    QCOMPARE(keptWholeReading(earlier).text(), earlier.wholeReading);

    setTextLanguage(Language::English);
    QCOMPARE(keptWholeReading(entry).text(), entry.wholeReading);
    QCOMPARE(keptWholeReading(earlier).text(), earlier.wholeReading);
    // A reading kept with neither has none.
    const auto bare = journal.keep(fixedReading());
    QVERIFY(keptWholeReading(*journal.entry(*bare)).isEmpty());
}

void TestJournal::carriesTheCardsComingBackThroughTheExport()
{
    Journal journal(freshPath());
    const auto with = journal.keepWithCardsComingBack(readingOfOtherNames(), {5, 18});
    const auto none = journal.keepWithCardsComingBack(fixedReading(2), {});
    const auto unknown = journal.keep(fixedReading(3), QStringLiteral("As it was."));
    QVERIFY(with && none && unknown);
    const QString file = m_dir.filePath(QStringLiteral("coming-back-%1.json").arg(++m_serial));
    QVERIFY(journal.exportJson(file));
    // A Sothmira of the same export format but before the cards were kept
    // reads the file: the version stays.
    QCOMPARE(QJsonDocument::fromJson(readAll(file)).object().value(QLatin1String("version")).toInt(), 3);
    Journal other(freshPath());
    QCOMPARE(other.importJson(file).added, 3);
    std::map<QString, std::optional<std::vector<int>>> cards;
    for (const JournalRow &row : other.find()) {
        const JournalEntry entry = *other.entry(row.id);
        cards[entry.uid] = entry.cardsComingBack;
    }
    QCOMPARE(cards[journal.entry(*with)->uid], std::optional<std::vector<int>>({5, 18}));
    QCOMPARE(cards[journal.entry(*none)->uid], std::optional<std::vector<int>>(std::vector<int>{}));
    QCOMPARE(cards[journal.entry(*unknown)->uid], std::optional<std::vector<int>>());

    // What is not a list of cards is refused, and nothing imported.
    for (const QByteArray &bad :
         {QByteArray("[5, 5]"), QByteArray("[27]"), QByteArray("\"5,18\""), QByteArray("[1.5]")}) {
        QByteArray text = readAll(file);
        const QByteArray field = "\"cards_coming_back\": [\n                5,\n                18\n            ]";
        QVERIFY2(text.contains(field), text.constData());
        text.replace(field, QByteArray(QByteArray("\"cards_coming_back\": ") + bad));
        const QString badFile = m_dir.filePath(QStringLiteral("bad-coming-back-%1.json").arg(++m_serial));
        writeFile(badFile, text);
        Journal refusing(freshPath());
        const ImportResult result = refusing.importJson(badFile);
        QVERIFY2(result.problem.contains(QLatin1String("cards_coming_back")), qPrintable(result.problem));
        QCOMPARE(refusing.count(), 0);
    }
}

void TestJournal::findsACardByItsNameInEveryLanguage_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::vector<qint64>>("found");
    const QString version1 = QStringLiteral(JOURNAL_FIXTURES "/v1-two-readings.sql");
    const QString version3 = QStringLiteral(JOURNAL_FIXTURES "/v3-whole-reading.sql");
    const QString version4 = QStringLiteral(JOURNAL_FIXTURES "/v4-other-names.sql");
    // Kept now (no fixture): readingOfOtherNames() as 1, with German in force.
    QTest::addRow("kept now, German") << QString() << QStringLiteral("Sachmet") << std::vector<qint64>{1};
    QTest::addRow("kept now, English") << QString() << QStringLiteral("Sekhmet") << std::vector<qint64>{1};
    QTest::addRow("kept now, Spanish, accent") << QString() << QStringLiteral("Amón") << std::vector<qint64>{1};
    QTest::addRow("kept now, Spanish, no accent") << QString() << QStringLiteral("amon") << std::vector<qint64>{1};
    QTest::addRow("kept now, German Amun") << QString() << QStringLiteral("AMUN") << std::vector<qint64>{1};
    QTest::addRow("kept now, French Thot") << QString() << QStringLiteral("Thot") << std::vector<qint64>{1};
    QTest::addRow("kept now, a card not laid") << QString() << QStringLiteral("Neftis") << std::vector<qint64>{};
    QTest::addRow("version 4, German") << version4 << QStringLiteral("Sachmet") << std::vector<qint64>{1};
    QTest::addRow("version 4, Spanish with accent") << version4 << QStringLiteral("Amón") << std::vector<qint64>{1};
    QTest::addRow("version 4, German Amun") << version4 << QStringLiteral("amun") << std::vector<qint64>{1};
    QTest::addRow("version 4, Spanish Neftis") << version4 << QStringLiteral("Neftis") << std::vector<qint64>{2};
    QTest::addRow("version 4, Spanish Set") << version4 << QStringLiteral("set") << std::vector<qint64>{2};
    QTest::addRow("version 4, French Shou") << version4 << QStringLiteral("Shou") << std::vector<qint64>{2};
    QTest::addRow("version 4, French Rê, with the words of re")
        << version4 << QStringLiteral("Rê") << std::vector<qint64>{2, 1};
    QTest::addRow("version 4, French Nout") << version4 << QStringLiteral("nout") << std::vector<qint64>{2};
    QTest::addRow("version 4, German Schu") << version4 << QStringLiteral("Schu") << std::vector<qint64>{2};
    QTest::addRow("version 4, a name and a word")
        << version4 << QStringLiteral("Sachmet köln") << std::vector<qint64>{1};
    QTest::addRow("version 4, a name and a word never together")
        << version4 << QStringLiteral("Sachmet line") << std::vector<qint64>{};
    QTest::addRow("version 4, English still") << version4 << QStringLiteral("Nefertum") << std::vector<qint64>{3};
    QTest::addRow("version 4, French with its accent")
        << version4 << QStringLiteral("Néfertoum") << std::vector<qint64>{3};
    QTest::addRow("version 4, French without its accent")
        << version4 << QStringLiteral("NEFERTOUM") << std::vector<qint64>{3};
    QTest::addRow("version 3, French Thot") << version3 << QStringLiteral("Thot") << std::vector<qint64>{2, 1};
    QTest::addRow("version 3, only shown cards") << version3 << QStringLiteral("Neftis") << std::vector<qint64>{2};
    QTest::addRow("version 1, French Thot") << version1 << QStringLiteral("thot") << std::vector<qint64>{2, 1};
}

// The search finds a card by its name in any of the program's languages,
// with or without its accents, in a journal kept now and in one upgraded:
// as the list finds it, page by page, and as it counts it.
void TestJournal::findsACardByItsNameInEveryLanguage()
{
    QFETCH(QString, fixture);
    QFETCH(QString, text);
    QFETCH(std::vector<qint64>, found);
    const auto english = qScopeGuard([] { setTextLanguage(Language::English); });
    const QString path = freshPath();
    if (!fixture.isEmpty())
        QVERIFY(runSql(path, QString::fromUtf8(readAll(fixture))));
    Journal journal(path);
    QVERIFY(journal.open());
    if (fixture.isEmpty()) {
        setTextLanguage(Language::German);
        QCOMPARE(journal.keepWithCardsComingBack(readingOfOtherNames(), {}), 1);
        setTextLanguage(Language::English);
    }
    const JournalFilter filter = textFilter(text);
    QCOMPARE(foundIds(journal, filter), found);
    QCOMPARE(pagedIds(journal, filter, 1), found);
    QCOMPARE(journal.countFound(filter), static_cast<int>(found.size()));
}

namespace {

// The German a translation would give the CSV's headings.
class GermanCsvHeadings final : public QTranslator {
public:
    QString translate(const char *context, const char *source, const char * /*disambiguation*/,
                      int /*n*/) const override
    {
        static const QHash<QByteArray, QString> german{{"reading_uid", QStringLiteral("deutung_uid")},
                                                       {"laid_at", QStringLiteral("gelegt_am")},
                                                       {"spread", QStringLiteral("legung")},
                                                       {"question", QStringLiteral("frage")},
                                                       {"position", QStringLiteral("position")},
                                                       {"position_label", QStringLiteral("positionsbedeutung")},
                                                       {"card", QStringLiteral("karte")},
                                                       {"card_name", QStringLiteral("kartenname")},
                                                       {"orientation", QStringLiteral("lage")},
                                                       {"house", QStringLiteral("haus")},
                                                       {"note", QStringLiteral("notiz")},
                                                       {"outcome", QStringLiteral("ergebnis")},
                                                       {"outcome_date", QStringLiteral("ergebnisdatum")},
                                                       {"origin", QStringLiteral("herkunft")}};
        return qstrcmp(context, "CsvExport") == 0 ? german.value(source) : QString();
    }
    [[nodiscard]] bool isEmpty() const override { return false; }
};

} // namespace

// The CSV a person exports from the windows is headed, and names its cards,
// in the language in force; the JSON and the journal itself stay as they are.
void TestJournal::headsTheCsvInTheLanguageInForce()
{
    GermanCsvHeadings headings;
    const auto english = qScopeGuard([&headings] {
        setTextLanguage(Language::English);
        QCoreApplication::removeTranslator(&headings);
    });
    Journal journal(freshPath());
    QVERIFY(journal.keepWithCardsComingBack(readingOfOtherNames(), {}));
    const QString englishCsv = QString::fromUtf8(*journal.csvExport());
    QVERIFY(englishCsv.startsWith(QLatin1String("reading_uid,laid_at,spread,question,position,position_label,card,"
                                                "card_name,orientation,house,note,outcome,outcome_date,origin\r\n")));
    QVERIFY(englishCsv.contains(QLatin1String(",18,Sekhmet,")));

    QVERIFY(QCoreApplication::installTranslator(&headings));
    setTextLanguage(Language::German);
    const QString german = QString::fromUtf8(*journal.csvExport());
    QVERIFY2(german.startsWith(QLatin1String("deutung_uid,gelegt_am,legung,frage,position,positionsbedeutung,karte,"
                                             "kartenname,lage,haus,notiz,ergebnis,ergebnisdatum,herkunft\r\n")),
             qPrintable(german.left(200)));
    QVERIFY(german.contains(QLatin1String(",18,Sachmet,")));
    QVERIFY(german.contains(QLatin1String(",5,Thot,")));
    QCOMPARE(german.count(QLatin1String("\r\n")), englishCsv.count(QLatin1String("\r\n")));
}

QTEST_GUILESS_MAIN(TestJournal)
#include "tst_journal.moc"
