// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/deck.h"
#include "core/fixedtext.h"
#include "core/spreadfile.h"
#include "core/spreads.h"
#include "journal/journal.h"
#include "journalfixture.h"
#include "journaltestdata.h"
#include "sqlfixture.h"
#include "ui/journalwindow.h"

#include <QAbstractItemView>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace sothmira;
using sothmira::testing::at;
using sothmira::testing::makeReading;
using sothmira::testing::pragmaValue;
using sothmira::testing::runSql;

namespace {

struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

Run runProgram(const QStringList &arguments, const QString &journal = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("SOTHMIRA_JOURNAL"));
    if (!journal.isEmpty())
        environment.insert(QStringLiteral("SOTHMIRA_JOURNAL"), journal);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(JOURNAL_PROGRAM), arguments);
    Run run;
    if (!process.waitForFinished(60000))
        return run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

Run onJournal(const QString &journal, QStringList arguments)
{
    return runProgram(QStringList{QStringLiteral("--journal"), journal} + arguments);
}

QByteArray contentsOf(const QString &file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// Every file of a folder with its checksum: what "left as it was" means.
QStringList folderState(const QString &folder)
{
    QStringList state;
    QDirIterator files(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QByteArray sum = QCryptographicHash::hash(contentsOf(file), QCryptographicHash::Sha256).toHex();
        state << QDir(folder).relativeFilePath(file) + u' ' + QString::fromLatin1(sum);
    }
    state.sort();
    return state;
}

// The ids at the start of each line of list's or search's output.
QList<qint64> idsOf(const QByteArray &lines)
{
    QList<qint64> ids;
    for (const QByteArray &line : lines.split('\n'))
        if (!line.isEmpty())
            ids << line.left(line.indexOf('\t')).toLongLong();
    return ids;
}

QList<qint64> idsOf(const std::vector<JournalRow> &rows)
{
    QList<qint64> ids;
    for (const JournalRow &row : rows)
        ids << row.id;
    return ids;
}

// The moment of export is the one line two exports of the same journal
// differ in.
QByteArray withoutExportMoment(QByteArray json)
{
    static const QRegularExpression moment(QStringLiteral("\"exported_at\": \"[^\"]*\""));
    return QString::fromUtf8(json).replace(moment, QStringLiteral("\"exported_at\": \"\"")).toUtf8();
}

const QString Scripts = QStringLiteral("Ε\u1F50\u03C4\u03C5\u03C7\u03AF\u03B1; 旅は安全か? \u05D4\u05D0\u05DD");
// What the second of fiveReadings() said as a whole, in two paragraphs.
const QString WholeText = QStringLiteral("Three cards lie on the table.\n\nThoth and Bastet answer each other.");

} // namespace

class TestJournalCli : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_serial = 0;
    QString freshFolder()
    {
        const QString folder = m_dir.filePath(QStringLiteral("case-%1").arg(++m_serial));
        QDir().mkpath(folder);
        return folder;
    }
    // A journal of five readings: different spreads, dates and offsets, one
    // with a note and an outcome and the reading as a whole, texts of
    // several scripts and lines.
    QString fiveReadings(const QString &folder, std::vector<qint64> *ids = nullptr)
    {
        const QString path = folder + QStringLiteral("/journal.sqlite");
        Journal journal(path);
        const std::vector<Reading> readings{
            makeReading(at(2024, 1, 5, 9), 2, QStringLiteral("Will the move go well?\nAnd the garden?"), 1, {1, 3}),
            makeReading(at(2024, 3, 1), 5, Scripts, 4),
            makeReading(QDateTime(QDate(2024, 6, 30), QTime(23, 30), Qt::OffsetFromUTC, -5 * 3600), 1,
                        QStringLiteral("\tTabbed =1+1"), 8, {2}),
            makeReading(at(2024, 7, 2), 5, QStringLiteral("garden sec"), 12),
            makeReading(at(2025, 2, 14, 20), 9, QString(), 20, {1}),
        };
        for (const Reading &reading : readings) {
            const auto id = journal.keep(reading, reading.spreadKind == 5 && reading.question == Scripts ? WholeText
                                                                                                         : QString());
            if (!id)
                qFatal("not kept: %s", qPrintable(journal.takeProblem()));
            if (ids)
                ids->push_back(*id);
        }
        journal.setNote(2, QStringLiteral("First line\nsecond line \U0001F319"));
        journal.setOutcome(2, QStringLiteral("It went well."), QDate(2024, 4, 1));
        return path;
    }

private Q_SLOTS:
    void exitStatusesAndStreams_data();
    void exitStatusesAndStreams();
    void readingCommandsLeaveTheFileAsItWas_data();
    void readingCommandsLeaveTheFileAsItWas();
    void listAndShowGiveTheReadingsAsKept();
    void listFiltersAsTheJournalDoes_data();
    void listFiltersAsTheJournalDoes();
    void searchGivesTheWindowsResultsInItsOrder_data();
    void searchGivesTheWindowsResultsInItsOrder();
    void statsCountsTheShownCards();
    void statsCountsReversalsOnlyWhereAllowed();
    void listKeepsEachReadingOnOneLine_data();
    void listKeepsEachReadingOnOneLine();
    void exportWritesTheJournalMenusFile_data();
    void exportWritesTheJournalMenusFile();
    void importAddsEachReadingOnce();
    void importWaitsForAnotherWriter();
    void backupWhileAnotherProcessKeeps();
    void backupNeverWritesOverAFileUnlessForced();
    void checkTellsIntegrityAndVersion_data();
    void checkTellsIntegrityAndVersion();
    void upgradeKeepsTheEarlierFileFirst_data();
    void upgradeKeepsTheEarlierFileFirst();
    void upgradeLeavesWhatItCannotUpgrade();
    void spreadsListExportAndImport();
    void listFindsTheReadingsOfAnOwnSpread();
    void spreadsImportRefusesABadFileInOneSentence_data();
    void spreadsImportRefusesABadFileInOneSentence();
};

void TestJournalCli::exitStatusesAndStreams_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addRow("help") << QStringList{QStringLiteral("--help")} << 0;
    QTest::addRow("version") << QStringList{QStringLiteral("--version")} << 0;
    for (const char *command :
         {"list", "show", "search", "stats", "export", "import", "backup", "check", "upgrade", "spreads"})
        QTest::addRow("%s --help", command) << QStringList{QString::fromLatin1(command), QStringLiteral("--help")} << 0;
    QTest::addRow("no command") << QStringList{} << 2;
    QTest::addRow("unknown command") << QStringList{QStringLiteral("frobnicate")} << 2;
    QTest::addRow("unknown option") << QStringList{QStringLiteral("list"), QStringLiteral("--colour")} << 2;
    QTest::addRow("journal without file") << QStringList{QStringLiteral("--journal")} << 2;
    QTest::addRow("limit 0") << QStringList{QStringLiteral("list"), QStringLiteral("--limit"), QStringLiteral("0")}
                             << 2;
    QTest::addRow("bad date") << QStringList{QStringLiteral("list"), QStringLiteral("--since"),
                                             QStringLiteral("yesterday")}
                              << 2;
    QTest::addRow("unknown spread") << QStringList{QStringLiteral("list"), QStringLiteral("--spread"),
                                                   QStringLiteral("Pentagram")}
                                    << 2;
    QTest::addRow("show without id") << QStringList{QStringLiteral("show")} << 2;
    QTest::addRow("show a word") << QStringList{QStringLiteral("show"), QStringLiteral("first")} << 2;
    QTest::addRow("export without format") << QStringList{QStringLiteral("export"), QStringLiteral("-")} << 2;
    QTest::addRow("export both formats") << QStringList{QStringLiteral("export"), QStringLiteral("--json"),
                                                        QStringLiteral("--csv"), QStringLiteral("-")}
                                         << 2;
    QTest::addRow("search nothing") << QStringList{QStringLiteral("search")} << 2;
    QTest::addRow("unknown option before the command")
        << QStringList{QStringLiteral("--colour"), QStringLiteral("list")} << 2;
    QTest::addRow("limit a word") << QStringList{QStringLiteral("list"), QStringLiteral("--limit"),
                                                 QStringLiteral("ten")}
                                  << 2;
    QTest::addRow("no such day") << QStringList{QStringLiteral("list"), QStringLiteral("--until"),
                                                QStringLiteral("2025-02-30")}
                                 << 2;
    QTest::addRow("days 0") << QStringList{QStringLiteral("stats"), QStringLiteral("--days"), QStringLiteral("0")} << 2;
    QTest::addRow("spreads without what") << QStringList{QStringLiteral("spreads")} << 2;
    QTest::addRow("spreads export without file")
        << QStringList{QStringLiteral("spreads"), QStringLiteral("export"), QStringLiteral("Daily")} << 2;
    QTest::addRow("spreads import without file")
        << QStringList{QStringLiteral("spreads"), QStringLiteral("import")} << 2;
    QTest::addRow("spreads import a file not there")
        << QStringList{QStringLiteral("spreads"), QStringLiteral("import"), QStringLiteral("/nonexistent/spread.json")}
        << 1;
    QTest::addRow("show a reading not there") << QStringList{QStringLiteral("show"), QStringLiteral("999")} << 1;
    QTest::addRow("import a file not there")
        << QStringList{QStringLiteral("import"), QStringLiteral("/nonexistent/export.json")} << 1;
    QTest::addRow("export into a folder not there")
        << QStringList{QStringLiteral("export"), QStringLiteral("--json"), QStringLiteral("/nonexistent/x.json")} << 1;
}

void TestJournalCli::exitStatusesAndStreams()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    const QString journal = fiveReadings(freshFolder());
    const Run run = onJournal(journal, arguments);
    QCOMPARE(run.status, status);
    if (status == 0) {
        QVERIFY(!run.out.isEmpty());
        QVERIFY2(run.err.isEmpty(), run.err.constData());
        QVERIFY2(!run.out.contains(" \n"), run.out.constData());
        return;
    }
    // Nothing on standard output; one sentence on standard error.
    QVERIFY2(run.out.isEmpty(), run.out.constData());
    QVERIFY(run.err.endsWith('\n'));
    QCOMPARE(run.err.count('\n'), 1);
    if (status == 1 && arguments.size() > 1 && arguments.last().startsWith(u'/'))
        QVERIFY2(run.err.contains(arguments.last().toUtf8()), run.err.constData());
}

void TestJournalCli::readingCommandsLeaveTheFileAsItWas_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("checkStatus");
    QTest::addRow("missing") << QStringLiteral("missing") << 1;
    QTest::addRow("random bytes") << QStringLiteral("random") << 1;
    QTest::addRow("empty file") << QStringLiteral("empty") << 1;
    QTest::addRow("page overwritten") << QStringLiteral("scribbled") << 1;
    QTest::addRow("newer version") << QStringLiteral("newer") << 1;
    QTest::addRow("earlier version") << QStringLiteral("earlier") << 0;
    QTest::addRow("kept by version 1") << QStringLiteral("version 1") << 0;
    QTest::addRow("sound") << QStringLiteral("sound") << 0;
}

void TestJournalCli::readingCommandsLeaveTheFileAsItWas()
{
    QFETCH(QString, kind);
    QFETCH(int, checkStatus);
    const QString folder = freshFolder();
    const QString journal = folder + QStringLiteral("/journal.sqlite");
    if (kind == QLatin1String("random")) {
        QByteArray bytes(20000, '\0');
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>((i * 7919) % 251);
        QFile out(journal);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    } else if (kind == QLatin1String("empty")) {
        QFile out(journal);
        QVERIFY(out.open(QIODevice::WriteOnly));
    } else if (kind == QLatin1String("scribbled")) {
        {
            Journal writer(journal);
            std::mt19937 random(7);
            for (int i = 0; i < 200; ++i) {
                Reading reading = sothmira::testing::randomReading(random);
                reading.question = QString(300, QChar(u'q'));
                QVERIFY(writer.keep(reading));
            }
        }
        QByteArray bytes = contentsOf(journal);
        for (qsizetype i = 4096; i < bytes.size(); i += 97)
            bytes[i] = static_cast<char>(i * 31);
        QFile out(journal);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
    } else if (kind == QLatin1String("newer")) {
        fiveReadings(folder);
        QVERIFY(runSql(journal, QStringLiteral("PRAGMA user_version = %1;\n").arg(Journal::SchemaVersion + 1)));
    } else if (kind == QLatin1String("earlier")) {
        QFile fixture(QStringLiteral(JOURNAL_FIXTURES "/v0-empty-database.sql"));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        QVERIFY(runSql(journal, QString::fromUtf8(fixture.readAll())));
    } else if (kind == QLatin1String("version 1")) {
        QVERIFY(QFile::copy(QStringLiteral(JOURNAL_FIXTURES "/v1-kept-readings.sqlite"), journal));
    } else if (kind == QLatin1String("sound")) {
        fiveReadings(folder);
    }
    const QStringList before = folderState(folder);
    const QString backup = m_dir.filePath(QStringLiteral("backup-%1.sqlite").arg(m_serial));
    const QList<QStringList> reading{
        {QStringLiteral("list")},
        {QStringLiteral("list"), QStringLiteral("--json"), QStringLiteral("--card"), QStringLiteral("Isis")},
        {QStringLiteral("show"), QStringLiteral("latest")},
        {QStringLiteral("show"), QStringLiteral("1"), QStringLiteral("--json")},
        {QStringLiteral("search"), QStringLiteral("garden")},
        {QStringLiteral("stats"), QStringLiteral("--days"), QStringLiteral("30")},
        {QStringLiteral("export"), QStringLiteral("--json"), QStringLiteral("-")},
        {QStringLiteral("export"), QStringLiteral("--csv"), QStringLiteral("-")},
        {QStringLiteral("check")},
        {QStringLiteral("backup"), backup},
        {QStringLiteral("spreads"), QStringLiteral("list")},
        {QStringLiteral("spreads"), QStringLiteral("export"), QStringLiteral("Daily"), backup},
    };
    for (const QStringList &arguments : reading) {
        const Run run = onJournal(journal, arguments);
        const QString what = kind + u' ' + arguments.join(u' ');
        if (run.status != 0)
            QVERIFY2(run.err.count('\n') == 1 && run.err.endsWith('\n'), qPrintable(what + u' ' + run.err));
        // Without a journal there are still the program's spreads.
        const bool spreadsAlone = arguments.front() == QLatin1String("spreads") && kind == QLatin1String("missing");
        if (arguments.front() == QLatin1String("check")) {
            QVERIFY2(run.status == checkStatus, qPrintable(what + u' ' + QString::fromUtf8(run.err)));
        } else if (kind == QLatin1String("sound") || spreadsAlone) {
            QVERIFY2(run.status == 0, qPrintable(what + u' ' + QString::fromUtf8(run.err)));
        } else if (arguments.front() != QLatin1String("backup") || kind == QLatin1String("missing")) {
            QVERIFY2(run.status == 1, qPrintable(what));
            QVERIFY2(run.out.isEmpty(), qPrintable(what));
            QVERIFY2(run.err.contains(journal.toUtf8()), qPrintable(what + u' ' + QString::fromUtf8(run.err)));
            if (kind == QLatin1String("earlier") || kind == QLatin1String("version 1"))
                QVERIFY2(run.err.contains("sothmira-journal upgrade"), run.err.constData());
        }
        QCOMPARE(folderState(folder), before);
        QFile::remove(backup);
    }
    if (kind == QLatin1String("missing"))
        QVERIFY(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}

void TestJournalCli::listAndShowGiveTheReadingsAsKept()
{
    std::vector<qint64> ids;
    const QString journal = fiveReadings(freshFolder(), &ids);
    const Run list = onJournal(journal, {QStringLiteral("list")});
    QCOMPARE(list.status, 0);
    QCOMPARE(list.err, QByteArray());
    const QList<QByteArray> lines = list.out.split('\n');
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines.last(), QByteArray());
    // Newest first, each with its own offset; a reversed card marked; the
    // question's first line, its tab a blank.
    QCOMPARE(idsOf(list.out), (QList<qint64>{ids[4], ids[3], ids[2], ids[1], ids[0]}));
    const QList<QByteArray> third = lines[2].split('\t');
    QCOMPARE(third.size(), 5);
    QCOMPARE(third[1], QByteArray("2024-06-30T23:30:00-05:00"));
    const QByteArray cards = deckCard(8)->name.toUtf8() + ", " + deckCard(9)->name.toUtf8() + " (R), ";
    QVERIFY2(third[3].startsWith(cards), third[3].constData());
    QCOMPARE(third[4], QByteArray(" Tabbed =1+1"));
    QCOMPARE(lines[4].split('\t')[4], QByteArray("Will the move go well?"));
    QCOMPARE(lines[3].split('\t')[4], Scripts.toUtf8());

    // show: every text exactly as kept, in text and in JSON.
    const Run shown = onJournal(journal, {QStringLiteral("show"), QString::number(ids[1])});
    QCOMPARE(shown.status, 0);
    const QString text = QString::fromUtf8(shown.out);
    QVERIFY2(text.contains(QStringLiteral("Question: ") + Scripts + u'\n'), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Laid: 2024-03-01T12:00:00+01:00\n")));
    QVERIFY(text.contains(QStringLiteral("Note: First line\nsecond line \U0001F319\n")));
    QVERIFY(text.contains(QStringLiteral("Outcome date: 2024-04-01\n")));
    // The reading as a whole after the positions, under its heading.
    const QString whole = QStringLiteral("\nThe Reading as a Whole\n\n") + WholeText + QStringLiteral("\n\nNote: ");
    QVERIFY2(text.contains(whole), qPrintable(text));
    QVERIFY(text.indexOf(whole) > text.lastIndexOf(QStringLiteral("\nPosition ")));
    const Run withoutWhole = onJournal(journal, {QStringLiteral("show"), QString::number(ids[0])});
    QCOMPARE(withoutWhole.status, 0);
    QVERIFY(!withoutWhole.out.contains("The Reading as a Whole"));
    const Run wholeJson = onJournal(journal,
                                    {QStringLiteral("show"), QString::number(ids[1]), QStringLiteral("--json")});
    QCOMPARE(QJsonDocument::fromJson(wholeJson.out).object().value(QLatin1String("whole_reading")).toString(),
             WholeText);
    const Run json = onJournal(journal, {QStringLiteral("show"), QString::number(ids[0]), QStringLiteral("--json")});
    QCOMPARE(json.status, 0);
    QCOMPARE(json.out.count('\n'), 1);
    const QJsonObject object = QJsonDocument::fromJson(json.out).object();
    QCOMPARE(object.value(QLatin1String("question")).toString(),
             QStringLiteral("Will the move go well?\nAnd the garden?"));
    QCOMPARE(object.value(QLatin1String("laid_at")).toString(), QStringLiteral("2024-01-05T09:00:00+01:00"));
    const QJsonArray positions = object.value(QLatin1String("shown_positions")).toArray();
    Reading celticCross;
    celticCross.spreadKind = 2;
    QCOMPARE(positions.size(), celticCross.shownPositions());
    QCOMPARE(positions.at(0).toObject().value(QLatin1String("orientation")).toString(), QStringLiteral("reversed"));
    QCOMPARE(positions.at(1).toObject().value(QLatin1String("orientation")).toString(), QStringLiteral("upright"));
    QCOMPARE(positions.at(0).toObject().value(QLatin1String("name")).toString(), deckCard(1)->name);
    // latest is the reading laid last.
    const Run latest = onJournal(journal, {QStringLiteral("show"), QStringLiteral("latest")});
    const QByteArray heading = "Reading " + QByteArray::number(ids[4]) + '\n';
    QVERIFY(latest.out.startsWith(heading));
}

void TestJournalCli::listFiltersAsTheJournalDoes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("spread");
    QTest::addColumn<int>("card");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<int>("limit");
    QTest::addRow("since") << QStringList{QStringLiteral("--since"), QStringLiteral("2024-06-30")} << 0 << 0 << 0
                           << QDate(2024, 6, 30) << QDate() << 0;
    QTest::addRow("until") << QStringList{QStringLiteral("--until"), QStringLiteral("2024-03-01")} << 0 << 0 << 0
                           << QDate() << QDate(2024, 3, 1) << 0;
    QTest::addRow("spread by name, any case")
        << QStringList{QStringLiteral("--spread"), toQString(spreadByKind(5)->shortName).toLower()} << 5 << 0 << 0
        << QDate() << QDate() << 0;
    QTest::addRow("card by name") << QStringList{QStringLiteral("--card"), deckCard(9)->name.toUpper()} << 0 << 9 << 0
                                  << QDate() << QDate() << 0;
    // A card by its name in another of the program's languages, its accents
    // typed or not.
    QTest::addRow("card by its German name")
        << QStringList{QStringLiteral("--card"), QStringLiteral("Chepre")} << 0 << 22 << 0 << QDate() << QDate() << 0;
    QTest::addRow("card by its French name")
        << QStringList{QStringLiteral("--card"), QStringLiteral("Thot")} << 0 << 5 << 0 << QDate() << QDate() << 0;
    QTest::addRow("card by its French name, accented")
        << QStringList{QStringLiteral("--card"), QStringLiteral("Néfertoum")} << 0 << 23 << 0 << QDate() << QDate()
        << 0;
    QTest::addRow("card by its French name, no accent")
        << QStringList{QStringLiteral("--card"), QStringLiteral("NEFERTOUM")} << 0 << 23 << 0 << QDate() << QDate()
        << 0;
    QTest::addRow("card reversed") << QStringList{QStringLiteral("--card"), QStringLiteral("9"),
                                                  QStringLiteral("--reversed")}
                                   << 0 << 9 << int(Reversed) << QDate() << QDate() << 0;
    QTest::addRow("any reversed") << QStringList{QStringLiteral("--reversed")} << 0 << 0 << int(Reversed) << QDate()
                                  << QDate() << 0;
    QTest::addRow("limit") << QStringList{QStringLiteral("--limit"), QStringLiteral("2")} << 0 << 0 << 0 << QDate()
                           << QDate() << 2;
}

void TestJournalCli::listFiltersAsTheJournalDoes()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, spread);
    QFETCH(int, card);
    QFETCH(int, orientation);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(int, limit);
    const QString journal = fiveReadings(freshFolder());
    JournalFilter filter;
    filter.spreadKind = spread;
    filter.card = card;
    filter.orientation = orientation;
    filter.from = from;
    filter.to = to;
    Journal reader(journal, JournalAccess::ReadOnly);
    QList<qint64> expected = idsOf(reader.find(filter));
    if (limit > 0)
        expected = expected.mid(0, limit);
    QVERIFY(!expected.isEmpty());
    const Run run = onJournal(journal, QStringList{QStringLiteral("list")} + arguments);
    QCOMPARE(run.status, 0);
    QCOMPARE(idsOf(run.out), expected);
    // The JSON lines hold the same readings.
    const Run json = onJournal(journal, QStringList{QStringLiteral("list"), QStringLiteral("--json")} + arguments);
    QList<qint64> jsonIds;
    for (const QByteArray &line : json.out.split('\n'))
        if (!line.isEmpty())
            jsonIds << QJsonDocument::fromJson(line).object().value(QLatin1String("id")).toInteger();
    QCOMPARE(jsonIds, expected);
}

void TestJournalCli::searchGivesTheWindowsResultsInItsOrder_data()
{
    QTest::addColumn<QStringList>("words");
    // The card the words name: the readings it lies in are those found.
    QTest::addColumn<int>("card");
    QTest::addRow("one word") << QStringList{QStringLiteral("garden")} << 0;
    QTest::addRow("word starts") << QStringList{QStringLiteral("gard"), QStringLiteral("sec")} << 0;
    QTest::addRow("a card's name") << QStringList{deckCard(12)->name} << 12;
    QTest::addRow("a card's German name") << QStringList{QStringLiteral("Sachmet")} << 18;
    QTest::addRow("a card's Spanish name") << QStringList{QStringLiteral("Neftis")} << 7;
    QTest::addRow("a card's French name, accented") << QStringList{QStringLiteral("Néfertoum")} << 23;
    QTest::addRow("a card's French name, no accent") << QStringList{QStringLiteral("nefertoum")} << 23;
    QTest::addRow("a card's Spanish name, no accent") << QStringList{QStringLiteral("Amon")} << 15;
    QTest::addRow("a card's German name, capitals") << QStringList{QStringLiteral("AMUN")} << 15;
    QTest::addRow("another script") << QStringList{QStringLiteral("旅は安全か")} << 0;
    QTest::addRow("query syntax is words")
        << QStringList{QStringLiteral("\"garden"), QStringLiteral("OR"), QStringLiteral("NEAR(")} << 0;
}

void TestJournalCli::searchGivesTheWindowsResultsInItsOrder()
{
    QFETCH(QStringList, words);
    sothmira::testing::JournalFixture fixture;
    std::mt19937 random(11);
    for (int i = 0; i < 30; ++i) {
        Reading reading = sothmira::testing::randomReading(random);
        reading.question = i % 3 == 0 ? QStringLiteral("garden secret %1").arg(i) : Scripts;
        fixture.keep(reading);
    }
    JournalWindow window(fixture.journal());
    window.findChild<QLineEdit *>(QStringLiteral("JournalSearch"))->setText(words.join(u' '));
    window.refresh();
    const auto *model = window.findChild<QAbstractItemView *>(QStringLiteral("JournalList"))->model();
    QList<qint64> shown;
    for (const JournalRow &row : static_cast<const JournalTableModel *>(model)->rows())
        shown << row.id;
    const Run run = runProgram(QStringList{QStringLiteral("search")} + words, fixture.journal().path());
    QCOMPARE(run.status, 0);
    QCOMPARE(idsOf(run.out), shown);
    QFETCH(int, card);
    if (card != 0) {
        JournalFilter holding;
        holding.card = card;
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown, idsOf(fixture.journal().find(holding)));
    }
}

void TestJournalCli::statsCountsTheShownCards()
{
    const QString journal = fiveReadings(freshFolder());
    Journal reader(journal, JournalAccess::ReadOnly);
    const JournalStatistics statistics = reader.statistics(QDate::currentDate());
    const Run json = onJournal(journal, {QStringLiteral("stats"), QStringLiteral("--json")});
    QCOMPARE(json.status, 0);
    const QJsonObject object = QJsonDocument::fromJson(json.out).object();
    QCOMPARE(object.value(QLatin1String("readings")).toInt(), 5);
    const QJsonArray cards = object.value(QLatin1String("cards")).toArray();
    QCOMPARE(cards.size(), DeckSize);
    for (int card = 1; card <= DeckSize; ++card) {
        const QJsonObject count = cards.at(card - 1).toObject();
        QCOMPARE(count.value(QLatin1String("drawn")).toInt(), statistics.allTime[std::size_t(card)].drawn);
        QCOMPARE(count.value(QLatin1String("reversed")).toInt(), statistics.allTime[std::size_t(card)].reversed);
    }
    // Every month from the first reading's to the last's.
    QCOMPARE(object.value(QLatin1String("per_month")).toArray().size(), 14);
    // A period with no readings counts none.
    const Run recent = onJournal(journal, {QStringLiteral("stats"), QStringLiteral("--days"), QStringLiteral("1")});
    QCOMPARE(recent.status, 0);
    QVERIFY(recent.out.contains("5 readings in the journal."));
    QVERIFY(recent.out.contains("Cards drawn, last 1 days:\nNever drawn: "));
}

// A reading laid with every card upright counts its cards as drawn, but not
// in how often they lie reversed: as the statistics window counts them.
void TestJournalCli::statsCountsReversalsOnlyWhereAllowed()
{
    const QString journal = freshFolder() + QStringLiteral("/journal.sqlite");
    {
        Journal writer(journal);
        // Isis (2) reversed in the first; drawn upright where reversals were off.
        QVERIFY(writer.keep(makeReading(at(2024, 5, 1), 4, QStringLiteral("with"), 2, {1})));
        Reading upright = makeReading(at(2024, 5, 2), 4, QStringLiteral("without"), 2);
        upright.reversalsAllowed = false;
        QVERIFY(writer.keep(upright));
    }
    Journal reader(journal, JournalAccess::ReadOnly);
    const JournalStatistics statistics = reader.statistics(QDate::currentDate());
    QCOMPARE(statistics.readingsWithReversals, 1);
    const CardCount &isis = statistics.allTime[2];
    QCOMPARE(isis.drawn, 2);
    QCOMPARE(isis.drawnWhereReversible, 1);

    const Run text = onJournal(journal, {QStringLiteral("stats")});
    QCOMPARE(text.status, 0);
    QVERIFY2(
        text.out.startsWith("2 readings in the journal.\nReversed cards are counted over the 1 that allowed them.\n"),
        text.out.constData());
    const QByteArray isisLine = "  " + deckCard(2)->name.toUtf8()
                                + "\t2\t1 reversed of 1 in readings with reversed cards\n";
    QVERIFY2(text.out.contains(isisLine), text.out.constData());

    const Run json = onJournal(journal, {QStringLiteral("stats"), QStringLiteral("--json")});
    QCOMPARE(json.status, 0);
    const QJsonObject object = QJsonDocument::fromJson(json.out).object();
    QCOMPARE(object.value(QLatin1String("readings_with_reversals")).toInt(), 1);
    const QJsonObject isisCount = object.value(QLatin1String("cards")).toArray().at(1).toObject();
    QCOMPARE(isisCount.value(QLatin1String("drawn")).toInt(), isis.drawn);
    QCOMPARE(isisCount.value(QLatin1String("reversed")).toInt(), isis.reversed);
    QCOMPARE(isisCount.value(QLatin1String("drawn_where_reversible")).toInt(), isis.drawnWhereReversible);

    // Where every reading allowed them, nothing more is said.
    const Run sound = onJournal(fiveReadings(freshFolder()), {QStringLiteral("stats")});
    QVERIFY(!sound.out.contains("allowed them"));
    QVERIFY(!sound.out.contains("in readings with reversed cards"));
}

void TestJournalCli::listKeepsEachReadingOnOneLine_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("shown");
    QTest::addRow("line feed") << QStringLiteral("First\nsecond") << QStringLiteral("First");
    QTest::addRow("carriage return and line feed") << QStringLiteral("First\r\nsecond") << QStringLiteral("First");
    QTest::addRow("line tabulation") << QStringLiteral("First\vsecond") << QStringLiteral("First");
    QTest::addRow("form feed") << QStringLiteral("First\fsecond") << QStringLiteral("First");
    QTest::addRow("next line") << QStringLiteral("First\u0085second") << QStringLiteral("First");
    QTest::addRow("line separator") << QStringLiteral("First\u2028second") << QStringLiteral("First");
    QTest::addRow("paragraph separator") << QStringLiteral("First\u2029second") << QStringLiteral("First");
    QTest::addRow("tabs") << QStringLiteral("a\tb\t") << QStringLiteral("a b ");
    QTest::addRow("Arabic and emoji")
        << QStringLiteral("\u0647\u0644 \u0633\u0623\u0633\u0627\u0641\u0631\u061F \U0001F42A")
        << QStringLiteral("\u0647\u0644 \u0633\u0623\u0633\u0627\u0641\u0631\u061F \U0001F42A");
    QTest::addRow("emoji at the cut") << QString(59, u'x') + QStringLiteral("\U0001F319") << QString(59, u'x');
}

// One reading a line, whatever the question holds; show and --json give it
// exactly as kept.
void TestJournalCli::listKeepsEachReadingOnOneLine()
{
    QFETCH(QString, question);
    QFETCH(QString, shown);
    const QString journal = freshFolder() + QStringLiteral("/journal.sqlite");
    {
        Journal writer(journal);
        QVERIFY(writer.keep(makeReading(at(2024, 5, 1), 4, question, 2)));
    }
    const Run list = onJournal(journal, {QStringLiteral("list")});
    QCOMPARE(list.status, 0);
    QCOMPARE(list.out.count('\n'), 1);
    const QList<QByteArray> fields = list.out.chopped(1).split('\t');
    QCOMPARE(fields.size(), 5);
    QCOMPARE(QString::fromUtf8(fields[4]), shown);
    const Run json = onJournal(journal, {QStringLiteral("list"), QStringLiteral("--json")});
    QCOMPARE(json.out.count('\n'), 1);
    QCOMPARE(QJsonDocument::fromJson(json.out).object().value(QLatin1String("question")).toString(), question);
    const Run show = onJournal(journal, {QStringLiteral("show"), QStringLiteral("latest")});
    QVERIFY(QString::fromUtf8(show.out).contains(QStringLiteral("Question: ") + question + u'\n'));
}

void TestJournalCli::exportWritesTheJournalMenusFile_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("button");
    QTest::addRow("json") << QStringLiteral("--json") << QStringLiteral("JournalExportJson");
    QTest::addRow("csv") << QStringLiteral("--csv") << QStringLiteral("JournalExportCsv");
}

void TestJournalCli::exportWritesTheJournalMenusFile()
{
    QFETCH(QString, format);
    QFETCH(QString, button);
    const QString folder = freshFolder();
    const QString journal = fiveReadings(folder);
    Journal windowJournal(journal);
    JournalDialogs dialogs;
    const QString windowFile = folder + QStringLiteral("/window-export");
    dialogs.fileToSave = [&windowFile](QWidget *, const QString &, const QString &, const QString &) {
        return windowFile;
    };
    QStringList told;
    dialogs.tell = [&told](QWidget *, const QString &text) { told << text; };
    JournalWindow window(windowJournal, dialogs);
    QTest::mouseClick(window.findChild<QPushButton *>(button), Qt::LeftButton);
    QVERIFY2(told.isEmpty(), qPrintable(told.join(u'\n')));
    const QByteArray fromWindow = withoutExportMoment(contentsOf(windowFile));
    QVERIFY(fromWindow.size() > 500);

    const QString programFile = folder + QStringLiteral("/program-export");
    const Run toFile = onJournal(journal, {QStringLiteral("export"), format, programFile});
    QCOMPARE(toFile.status, 0);
    QCOMPARE(toFile.out, QByteArray());
    QCOMPARE(withoutExportMoment(contentsOf(programFile)), fromWindow);
    const Run toOutput = onJournal(journal, {QStringLiteral("export"), format, QStringLiteral("-")});
    QCOMPARE(toOutput.status, 0);
    QCOMPARE(withoutExportMoment(toOutput.out), fromWindow);
    // Never over the journal itself.
    const QByteArray before = contentsOf(journal);
    const Run over = onJournal(journal, {QStringLiteral("export"), format, journal});
    QCOMPARE(over.status, 1);
    QCOMPARE(contentsOf(journal), before);
}

void TestJournalCli::importAddsEachReadingOnce()
{
    const QString folder = freshFolder();
    const QString journal = fiveReadings(folder);
    const QString exported = folder + QStringLiteral("/export.json");
    QCOMPARE(onJournal(journal, {QStringLiteral("export"), QStringLiteral("--json"), exported}).status, 0);

    // Into a journal not there yet: it is started.
    const QString other = freshFolder() + QStringLiteral("/other.sqlite");
    const Run first = onJournal(other, {QStringLiteral("import"), exported});
    QCOMPARE(first.status, 0);
    QCOMPARE(first.out, QByteArray("5 readings were added.\n"));
    const Run again = onJournal(other, {QStringLiteral("import"), exported});
    QCOMPARE(again.status, 0);
    QCOMPARE(again.out, QByteArray("0 readings were added. 5 were already in the journal.\n"));
    // The round trip gives the same file.
    const Run back = onJournal(other, {QStringLiteral("export"), QStringLiteral("--json"), QStringLiteral("-")});
    QCOMPARE(withoutExportMoment(back.out), withoutExportMoment(contentsOf(exported)));
    // A malformed file adds nothing and says why.
    const QString broken = folder + QStringLiteral("/broken.json");
    {
        QFile out(broken);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(contentsOf(exported)).replace("\"spread\": 5", "\"spread\": 99"));
    }
    const Run refused = onJournal(other, {QStringLiteral("import"), broken});
    QCOMPARE(refused.status, 1);
    QCOMPARE(refused.out, QByteArray());
    QVERIFY2(refused.err.contains("Nothing was imported"), refused.err.constData());
    QCOMPARE(Journal(other).count(), 5);
}

void TestJournalCli::importWaitsForAnotherWriter()
{
    const QString folder = freshFolder();
    const QString journal = fiveReadings(folder);
    const QString exported = folder + QStringLiteral("/export.json");
    {
        Journal source(freshFolder() + QStringLiteral("/source.sqlite"));
        QVERIFY(source.keep(makeReading(at(2026, 1, 1), 3, QStringLiteral("new"), 2)));
        QVERIFY(source.exportJson(exported));
    }
    // Another writer holds the journal's write lock for a second, well
    // within the busy timeout: the import waits for it, then keeps.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
    db.setDatabaseName(journal);
    QVERIFY(db.open());
    QSqlQuery hold(db);
    QVERIFY(hold.exec(QStringLiteral("BEGIN IMMEDIATE")));
    QProcess program;
    program.start(QStringLiteral(JOURNAL_PROGRAM),
                  {QStringLiteral("--journal"), journal, QStringLiteral("import"), exported});
    QVERIFY(program.waitForStarted());
    QVERIFY(!program.waitForFinished(1000));
    QVERIFY(hold.exec(QStringLiteral("COMMIT")));
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(program.readAllStandardOutput(), QByteArray("1 reading was added.\n"));
    hold = QSqlQuery();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    QCOMPARE(Journal(journal).count(), 6);
}

void TestJournalCli::backupWhileAnotherProcessKeeps()
{
    const QString folder = freshFolder();
    const QString journal = folder + QStringLiteral("/journal.sqlite");
    QVERIFY(Journal(journal).open());
    QProcess writer;
    writer.start(QStringLiteral(JOURNAL_WRITER), {journal, QStringLiteral("0"), QStringLiteral("5")});
    QVERIFY(writer.waitForStarted());
    QVERIFY(writer.waitForReadyRead(10000));
    int previous = 0;
    for (int round = 1; round <= 4; ++round) {
        const QString copy = folder + QStringLiteral("/backup-%1.sqlite").arg(round);
        const Run backup = onJournal(journal, {QStringLiteral("backup"), copy});
        QVERIFY2(backup.status == 0, backup.err.constData());
        QCOMPARE(backup.out, QByteArray());
        const Run check = onJournal(copy, {QStringLiteral("check")});
        QVERIFY2(check.status == 0, check.err.constData());
        QVERIFY(check.out.contains("integrity: ok\n"));
        Journal opened(copy, JournalAccess::ReadOnly);
        QVERIFY2(opened.open(), qPrintable(opened.takeProblem()));
        const int count = opened.count();
        QVERIFY(count >= previous);
        previous = count;
        QTest::qWait(50);
    }
    ::kill(static_cast<pid_t>(writer.processId()), SIGTERM);
    QVERIFY(writer.waitForFinished(10000));
    QVERIFY(previous > 0);
    // Every reading the writer said it kept is in the journal.
    const QStringList lines = QString::fromLatin1(writer.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    Journal kept(journal);
    QVERIFY(kept.count() >= lines.size() - 1);
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        QVERIFY(kept.entry(lines[i].section(u' ', 0, 0).toLongLong()));
}

void TestJournalCli::backupNeverWritesOverAFileUnlessForced()
{
    const QString folder = freshFolder();
    const QString journal = fiveReadings(folder);
    const QString target = folder + QStringLiteral("/precious.txt");
    {
        QFile out(target);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("someone's file\n");
    }
    const Run refused = onJournal(journal, {QStringLiteral("backup"), target});
    QCOMPARE(refused.status, 1);
    QVERIFY2(refused.err.contains(target.toUtf8()) && refused.err.contains("--force"), refused.err.constData());
    QCOMPARE(contentsOf(target), QByteArray("someone's file\n"));
    const Run onItself = onJournal(journal, {QStringLiteral("backup"), QStringLiteral("--force"), journal});
    QCOMPARE(onItself.status, 1);
    const Run forced = onJournal(journal, {QStringLiteral("backup"), QStringLiteral("--force"), target});
    QVERIFY2(forced.status == 0, forced.err.constData());
    QCOMPARE(Journal(target, JournalAccess::ReadOnly).count(), 5);
    // No passing file is left beside it.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".new-")), QStringList());
}

void TestJournalCli::checkTellsIntegrityAndVersion_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("said");
    QTest::addRow("sound") << QStringLiteral("sound") << 0
                           << QByteArray("schema version: " + QByteArray::number(Journal::SchemaVersion));
    QTest::addRow("newer") << QStringLiteral("newer") << 1 << QByteArray("integrity: ok");
    QTest::addRow("another program's database") << QStringLiteral("foreign") << 1 << QByteArray("schema version: 0");
    QTest::addRow("orphaned cards") << QStringLiteral("orphans") << 1 << QByteArray("integrity: damaged");
    QTest::addRow("index page overwritten") << QStringLiteral("index") << 1 << QByteArray("integrity: damaged");
}

void TestJournalCli::checkTellsIntegrityAndVersion()
{
    QFETCH(QString, kind);
    QFETCH(int, status);
    QFETCH(QByteArray, said);
    const QString folder = freshFolder();
    QString journal = folder + QStringLiteral("/journal.sqlite");
    if (kind == QLatin1String("foreign"))
        QVERIFY(runSql(journal, QStringLiteral("CREATE TABLE recipes (name TEXT);\n")));
    else
        journal = fiveReadings(folder);
    if (kind == QLatin1String("newer"))
        QVERIFY(runSql(journal, QStringLiteral("PRAGMA user_version = %1;\n").arg(Journal::SchemaVersion + 1)));
    if (kind == QLatin1String("orphans"))
        QVERIFY(runSql(journal, QStringLiteral("INSERT INTO positions VALUES (999, 1, 1, 1, 1);\n")));
    if (kind == QLatin1String("index")) {
        // SQLite reports a broken index page over several lines.
        const int page = pragmaValue(journal, QStringLiteral("page_size")).toInt();
        int root = 0;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("index-root"));
            db.setDatabaseName(journal);
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'readings_by_time'")));
            QVERIFY(query.next());
            root = query.value(0).toInt();
            query.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("index-root"));
        QVERIFY(root > 1);
        QFile out(journal);
        QVERIFY(out.open(QIODevice::ReadWrite));
        QVERIFY(out.seek(qint64(root - 1) * page));
        out.write(QByteArray(page, '\xde'));
    }
    const QByteArray before = contentsOf(journal);
    const Run run = onJournal(journal, {QStringLiteral("check")});
    QCOMPARE(run.status, status);
    QVERIFY2(run.out.contains(said), run.out.constData());
    QCOMPARE(run.err.isEmpty(), status == 0);
    if (status != 0)
        QVERIFY2(run.err.count('\n') == 1 && run.err.contains(journal.toUtf8()), run.err.constData());
    QCOMPARE(contentsOf(journal), before);
}

void TestJournalCli::upgradeKeepsTheEarlierFileFirst_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("version");
    const QDir fixtures(QStringLiteral(JOURNAL_FIXTURES));
    for (const QString &file :
         fixtures.entryList({QStringLiteral("v*.sql"), QStringLiteral("v*.sqlite")}, QDir::Files, QDir::Name)) {
        const int version = file.mid(1, file.indexOf(u'-') - 1).toInt();
        if (version < Journal::SchemaVersion)
            QTest::newRow(qPrintable(file)) << fixtures.filePath(file) << version;
    }
}

void TestJournalCli::upgradeKeepsTheEarlierFileFirst()
{
    QFETCH(QString, fixture);
    QFETCH(int, version);
    const QString folder = freshFolder();
    const QString journal = folder + QStringLiteral("/journal.sqlite");
    int expectReadings = 0;
    // A journal kept by that version itself, with what that version listed
    // of it, newest first; or one made from SQL.
    QList<qint64> listedThen;
    if (fixture.endsWith(QLatin1String(".sqlite"))) {
        QVERIFY(QFile::copy(fixture, journal));
        QFile::setPermissions(journal, QFile::ReadOwner | QFile::WriteOwner);
        const QString summary = fixture.chopped(int(qstrlen(".sqlite"))) + QStringLiteral(".summary.txt");
        for (const QByteArray &line : contentsOf(summary).split('\n'))
            if (line.startsWith("reading "))
                listedThen << line.mid(8).toLongLong();
        expectReadings = int(listedThen.size());
        QVERIFY(expectReadings > 0);
    } else {
        QFile in(fixture);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QVERIFY(runSql(journal, QString::fromUtf8(in.readAll()), &expectReadings));
    }
    const QByteArray before = contentsOf(journal);
    const Run run = onJournal(journal, {QStringLiteral("upgrade")});
    QVERIFY2(run.status == 0, run.err.constData());
    QCOMPARE(pragmaValue(journal, QStringLiteral("user_version")), QString::number(Journal::SchemaVersion));
    // The copy kept beside it is the journal as it was.
    const QStringList copies = QDir(folder).entryList({QStringLiteral("journal.sqlite.v%1-*").arg(version)},
                                                      QDir::Files);
    QCOMPARE(copies.size(), 1);
    QVERIFY(QRegularExpression(QStringLiteral("^journal\\.sqlite\\.v\\d+-\\d{4}-\\d{2}-\\d{2}-\\d{6}$"))
                .match(copies.front())
                .hasMatch());
    const QString copy = folder + u'/' + copies.front();
    QVERIFY2(run.out.contains(copy.toUtf8()), run.out.constData());
    QCOMPARE(pragmaValue(copy, QStringLiteral("user_version")), QString::number(version));
    QCOMPARE(pragmaValue(copy, QStringLiteral("integrity_check")), QStringLiteral("ok"));
    QVERIFY(before.size() > 0);
    // Now it reads, and a second upgrade has nothing to do.
    const Run list = onJournal(journal, {QStringLiteral("list")});
    QCOMPARE(list.status, 0);
    QCOMPARE(idsOf(list.out).size(), expectReadings);
    if (!listedThen.isEmpty())
        QCOMPARE(idsOf(list.out), listedThen);
    const Run checked = onJournal(journal, {QStringLiteral("check")});
    QVERIFY2(checked.status == 0, checked.err.constData());
    const Run again = onJournal(journal, {QStringLiteral("upgrade")});
    QCOMPARE(again.status, 0);
    QVERIFY(again.out.contains("already"));
    QCOMPARE(QDir(folder).entryList({QStringLiteral("journal.sqlite.v*")}, QDir::Files).size(), 1);
}

void TestJournalCli::upgradeLeavesWhatItCannotUpgrade()
{
    const QString folder = freshFolder();
    const QString missing = folder + QStringLiteral("/missing.sqlite");
    const Run none = onJournal(missing, {QStringLiteral("upgrade")});
    QCOMPARE(none.status, 1);
    QVERIFY(!QFileInfo::exists(missing));
    const QString damaged = folder + QStringLiteral("/damaged.sqlite");
    {
        QFile out(damaged);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("My shopping list\nbread\nmilk\n");
    }
    const QStringList before = folderState(folder);
    const Run refused = onJournal(damaged, {QStringLiteral("upgrade")});
    QCOMPARE(refused.status, 1);
    QVERIFY2(refused.err.contains(damaged.toUtf8()), refused.err.constData());
    QCOMPARE(folderState(folder), before);
}

// The spreads: the program's and the person's listed; one of the program's
// exported imports as one of the person's own, once; a bad file changes
// nothing and says why.
void TestJournalCli::spreadsListExportAndImport()
{
    const QString folder = freshFolder();
    const QString journal = folder + QStringLiteral("/journal.sqlite");
    const Run listed = onJournal(journal, {QStringLiteral("spreads"), QStringLiteral("list")});
    QCOMPARE(listed.status, 0);
    QCOMPARE(listed.out.count('\n'), 11);
    QVERIFY(listed.out.startsWith("Star Spread\tprogram\n"));
    QVERIFY(!QFile::exists(journal));

    const QString file = folder + QStringLiteral("/zodiac.json");
    QCOMPARE(
        onJournal(journal, {QStringLiteral("spreads"), QStringLiteral("export"), QStringLiteral("zodiac spread"), file})
            .status,
        0);
    QVERIFY(readSpreadFile(file).spread);
    const Run added = onJournal(journal, {QStringLiteral("spreads"), QStringLiteral("import"), file});
    QCOMPARE(added.status, 0);
    QCOMPARE(added.out, QByteArray("The spread was added.\n"));
    const Run again = onJournal(journal, {QStringLiteral("spreads"), QStringLiteral("import"), file});
    QCOMPARE(again.status, 0);
    QVERIFY(again.out.contains("nothing was added"));
    QVERIFY(onJournal(journal, {QStringLiteral("spreads"), QStringLiteral("list")})
                .out.endsWith("Zodiac Spread\tprogram\nZodiac Spread\town\n"));

    const QString bad = folder + QStringLiteral("/bad.json");
    {
        QFile out(bad);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(contentsOf(file)).replace("\"house\": 13", "\"house\": 14"));
    }
    const QByteArray before = contentsOf(journal);
    const Run refused = onJournal(journal, {QStringLiteral("spreads"), QStringLiteral("import"), bad});
    QCOMPARE(refused.status, 1);
    QVERIFY2(refused.err.contains("\"house\"") && refused.err.contains("Nothing was imported"),
             refused.err.constData());
    QCOMPARE(Journal(journal).spreads().size(), 1u);
    const Run unknown = onJournal(journal, {QStringLiteral("spreads"), QStringLiteral("export"),
                                            QStringLiteral("No such"), folder + QStringLiteral("/x.json")});
    QCOMPARE(unknown.status, 1);
    QVERIFY(!QFile::exists(folder + QStringLiteral("/x.json")));
    QCOMPARE(onJournal(journal, {QStringLiteral("spreads")}).status, 2);
}

namespace {

// A spread file whose positions are given as JSON text.
QByteArray spreadFile(const QByteArray &positions, int version = 1)
{
    return "{\"format\": \"sothmira-spread\", \"version\": " + QByteArray::number(version)
           + ", \"spread\": {\"name\": \"Bad\", \"positions\": [" + positions + "]}}";
}

QByteArray position(int x, int y, const QByteArray &house = "\"drawn\"", const QByteArray &text = "A:")
{
    return "{\"x\": " + QByteArray::number(x) + ", \"y\": " + QByteArray::number(y) + ", \"text\": \"" + text
           + "\", \"house\": " + house + "}";
}

} // namespace

// --spread takes the name of one of the person's own spreads as the journal
// window's filter does: its readings, also after the spread is deleted.
void TestJournalCli::listFindsTheReadingsOfAnOwnSpread()
{
    const QString folder = freshFolder();
    std::vector<qint64> ids;
    const QString path = fiveReadings(folder, &ids);
    std::vector<qint64> own;
    {
        Journal journal(path);
        const Spread mine = designedSpread(QStringLiteral("Moon & Sun"), {},
                                           {{QPoint(5637, 4447), QStringLiteral("ONE:"), 0}});
        const auto spreadId = journal.saveSpread(0, mine);
        QVERIFY(spreadId);
        for (int day : {3, 4}) {
            Reading reading = makeReading(at(2025, 3, day), 0, QStringLiteral("Own"), 2);
            reading.laidSpread = std::make_shared<const Spread>(mine);
            const auto id = journal.keep(reading);
            QVERIFY(id);
            own.insert(own.begin(), *id);
        }
        QVERIFY(journal.removeSpread(*spreadId));
    }
    const Run run = onJournal(path, {QStringLiteral("list"), QStringLiteral("--spread"), QStringLiteral("moon & sun")});
    QCOMPARE(run.status, 0);
    QCOMPARE(idsOf(run.out), QList<qint64>(own.begin(), own.end()));
    QVERIFY(run.out.contains("Moon & Sun"));
    const Run unknown = onJournal(path, {QStringLiteral("list"), QStringLiteral("--spread"), QStringLiteral("Moon")});
    QCOMPARE(unknown.status, 2);
    QVERIFY2(unknown.err.contains("Moon & Sun"), unknown.err.constData());
}

void TestJournalCli::spreadsImportRefusesABadFileInOneSentence_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("said");
    QByteArray fourteen;
    for (int i = 0; i < 14; ++i)
        fourteen += (i ? "," : "") + position(3343 + (i % 7) * 640, 2223 + (i / 7) * 900);
    QTest::addRow("not JSON") << QByteArray("{not json") << QStringLiteral("not JSON");
    QTest::addRow("not a spread") << QByteArray("{\"a\": 1}") << QStringLiteral("not a Sothmira spread");
    QTest::addRow("unknown version") << spreadFile(position(4188, 4447), 9) << QStringLiteral("version 9");
    QTest::addRow("larger than 64 KB") << spreadFile(position(4188, 4447)) + QByteArray(65536, ' ')
                                       << QStringLiteral("64 KB");
    QTest::addRow("no position") << spreadFile("") << QStringLiteral("no position");
    QTest::addRow("14 positions") << spreadFile(fourteen) << QStringLiteral("at most 13");
    QTest::addRow("off the table") << spreadFile(position(100, 100)) << QStringLiteral("off the table");
    QTest::addRow("over another") << spreadFile(position(4188, 4447) + "," + position(4300, 4500))
                                  << QStringLiteral("over the 1st");
    QTest::addRow("house 14") << spreadFile(position(4188, 4447, "14")) << QStringLiteral("\"house\"");
    QTest::addRow("control character") << spreadFile(position(4188, 4447, "1", "A\\u0007B"))
                                       << QStringLiteral("control characters");
}

// Told on standard error in one sentence that names the file, status 1,
// nothing written, and the journal's folder as it was.
void TestJournalCli::spreadsImportRefusesABadFileInOneSentence()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, said);
    const QString folder = freshFolder();
    const QString journal = fiveReadings(folder);
    const QString bad = folder + QStringLiteral("/bad spread.json");
    {
        QFile out(bad);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(contents);
    }
    const QStringList before = folderState(folder);
    const Run refused = onJournal(journal, {QStringLiteral("spreads"), QStringLiteral("import"), bad});
    QCOMPARE(refused.status, 1);
    QCOMPARE(refused.out, QByteArray());
    const QString told = QString::fromUtf8(refused.err);
    QVERIFY2(told.startsWith(QLatin1String("sothmira-journal: ")) && told.endsWith(QLatin1String(".\n"))
                 && told.count(u'\n') == 1,
             qPrintable(told));
    QVERIFY2(told.contains(bad) && told.contains(said), qPrintable(told));
    // One sentence: no full stop before the last but the file's own.
    QVERIFY2(!QString(told).remove(bad).chopped(2).contains(QLatin1String(". ")), qPrintable(told));
    QCOMPARE(folderState(folder), before);
}

QTEST_MAIN(TestJournalCli)
#include "tst_journalcli.moc"
