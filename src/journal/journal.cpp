// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/journal.h"

#include "core/deck.h"
#include "core/language.h"
#include "core/logging.h"
#include "core/spreadfile.h"
#include "journal/journalexchange.h"
#include "journal/journalschema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUrl>
#include <QUuid>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <bitset>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>

namespace sothmira {

namespace {

// SQLite's primary result codes, as the driver reports them.
constexpr int SqlitePerm = 3;
constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;
constexpr int SqliteReadOnly = 8;
constexpr int SqliteIoErr = 10;
constexpr int SqliteCorrupt = 11;
constexpr int SqliteFull = 13;
constexpr int SqliteCantOpen = 14;
constexpr int SqliteNotADatabase = 26;

// Hands out numbers for connection names and for the passing files of createNew. It is atomic so
// that journals made on different threads still get different numbers.
std::atomic<quint64> connectionCounter{0};

// Reduces the driver's error to SQLite's primary code. An extended code keeps the primary one in
// its low byte: 778 (a failed write) & 0xff is 10, which is SqliteIoErr. An error without a number
// gives -1, which matches none of the constants.
int sqliteCode(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? (code & 0xff) : -1;
}

// Decides whether a journal may be moved aside and replaced. A lock, a full disk or missing rights
// are not damage: the file may be whole, so it has to stay where it is.
bool meansDamage(const QSqlError &error)
{
    const int code = sqliteCode(error);
    return code == SqliteCorrupt || code == SqliteNotADatabase;
}

QString errorText(const QSqlError &error)
{
    // The database's own words are preferred; text() would put the driver's words in front of
    // them.
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text.trimmed();
}

// Why a write failed, for the person: the end of "... cannot keep it: ".
QString writeFailure(const QSqlError &error)
{
    // The codes are grouped by what the person can do about them. An unlisted code, -1 included,
    // falls back on the database's own text.
    switch (sqliteCode(error)) {
    case SqliteFull:
        return QStringLiteral("the disk is full");
    case SqliteReadOnly:
    case SqlitePerm:
    case SqliteCantOpen:
        return QStringLiteral("its file or folder cannot be written to");
    case SqliteIoErr:
        return QStringLiteral("the disk could not be written to (it may be full or failing)");
    case SqliteBusy:
    case SqliteLocked:
        return QStringLiteral("another Sothmira held the journal too long");
    default:
        return errorText(error);
    }
}

bool exec(QSqlQuery &query, const QString &sql)
{
    return query.exec(sql);
}

// Syncs a file or folder to the disk; false on failure.
bool syncPath(const QString &path, bool folder)
{
    // A folder can be opened for reading only, yet fsync on it is what makes a rename inside it
    // last through a power cut.
    const int fd = ::open(QFile::encodeName(path).constData(), (folder ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// QFileInfo::exists() follows links and is false for one whose target is gone. The second test
// counts such a dangling link as something standing there.
bool existsAtAll(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Renames without ever replacing what is at `to`.
bool renameNoReplace(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    // The kernel checks and renames in one step, so two programs racing for the same name cannot
    // replace each other's file.
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // These two codes mean that the flag is not supported here. Other errors, such as EEXIST for a
    // taken name, are real failures and end the attempt.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without RENAME_NOREPLACE: look first.
    if (existsAtAll(to))
        return false;
    return std::rename(source.constData(), target.constData()) == 0;
}

// What SQLite appends to a database's name for its write-ahead log, the log's shared index and the
// rollback journal. Moving, deleting or protecting a database has to cover these files as well.
const QStringList &companionSuffixes()
{
    static const QStringList suffixes{QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")};
    return suffixes;
}

// The date and time in the names of the files kept beside the journal.
QString fileStamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
}

// A connection that only reads: SQLite never writes the file through it,
// not even the checkpoint a last connection makes when it closes.
void openReadOnly(QSqlDatabase &db, const QString &path)
{
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1;QSQLITE_OPEN_READONLY").arg(Journal::BusyTimeoutMs));
}

bool hasCompanions(const QString &path)
{
    return std::any_of(companionSuffixes().begin(), companionSuffixes().end(),
                       [&path](const QString &suffix) { return existsAtAll(path + suffix); });
}

// A connection that only read a journal in write-ahead mode leaves the log
// and its index beside it, since it may not remove them. When they were not
// there before and the log is still empty, one connection that may write,
// opened and closed, lets SQLite remove them as it does after its last
// connection: a checkpoint of an empty log writes nothing into the journal,
// and another process that has the journal open keeps them.
void tidyCompanions(const QString &path, const QString &connectionName)
{
    const QFileInfo log(path + QStringLiteral("-wal"));
    if (!log.isFile() || log.size() != 0)
        return;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        // mode=rw never creates the file, should it have gone meanwhile.
        QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
        url.setQuery(QStringLiteral("mode=rw"));
        db.setDatabaseName(url.toString(QUrl::FullyEncoded));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(Journal::BusyTimeoutMs));
        if (db.open()) {
            QSqlQuery query(db);
            query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

// A consistent copy of the database open on `db` in a passing file beside
// `target`, moved to `target` (over what is there only when `replace`).
// Empty when done, else why not.
QString copyDatabase(QSqlDatabase &db, const QString &target, bool replace)
{
    const QFileInfo info(target);
    const QString temporary = QStringLiteral("%1/.%2.new-%3-%4")
                                  .arg(info.absolutePath(), info.fileName())
                                  .arg(QCoreApplication::applicationPid())
                                  .arg(connectionCounter.fetch_add(1));
    QSqlQuery query(db);
    query.prepare(QStringLiteral("VACUUM INTO ?"));
    query.addBindValue(temporary);
    if (!query.exec()) {
        QFile::remove(temporary);
        return writeFailure(query.lastError());
    }
    if (!syncPath(temporary, false)) {
        QFile::remove(temporary);
        return QStringLiteral("the copy could not be written to the disk");
    }
    const bool moved = replace ? std::rename(QFile::encodeName(temporary).constData(),
                                             QFile::encodeName(target).constData())
                                     == 0
                               : renameNoReplace(temporary, target);
    if (!moved) {
        const bool taken = errno == EEXIST;
        QFile::remove(temporary);
        return taken ? QStringLiteral("the file is there already") : QStringLiteral("the copy cannot be put in place");
    }
    syncPath(info.absolutePath(), true);
    return {};
}

// The search words as an FTS5 query: each word a quoted string with its
// quotes doubled, followed by * (a prefix); FTS5 wants them all. Words with
// nothing to search (no letter or digit) are left out.
QString ftsQuery(const QString &text)
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    QStringList parts;
    for (const QString &word : text.split(spaces, Qt::SkipEmptyParts)) {
        QString clean;
        bool searchable = false;
        // Walks whole code points instead of UTF-16 units, so a letter outside the basic plane is
        // judged as one character and not as two surrogates.
        for (const char32_t c : word.toUcs4()) {
            // Control characters are dropped from the word, while the rest of it stays searchable.
            if (QChar::category(c) == QChar::Other_Control)
                continue;
            searchable = searchable || QChar::isLetterOrNumber(c);
            clean += QString::fromUcs4(&c, 1);
        }
        if (!searchable)
            continue;
        // Doubling keeps a typed quote inside the quoted string. The quotes also stop words such
        // as AND or NEAR from acting as operators. For example, moon "3" -- becomes "moon"*
        // """3"""*, with the dashes left out.
        clean.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        parts << QLatin1Char('"') + clean + QStringLiteral("\"*");
    }
    return parts.join(QLatin1Char(' '));
}

// Each shown card under its names in every language, for the search: the
// same words whatever language the reading was laid in.
QString shownCardNames(const Reading &reading)
{
    QStringList names;
    for (int position = 1; position <= reading.shownPositions(); ++position)
        if (const QString card = journalschema::searchedCardNames(reading.cards[static_cast<std::size_t>(position)]);
            !card.isEmpty())
            names << card;
    return names.join(QLatin1Char(' '));
}

// The cards coming back as the column keeps them: "3,17", empty for none,
// NULL when not known.
QVariant cardsComingBackColumn(const std::optional<std::vector<int>> &cards)
{
    if (!cards)
        return QVariant(QMetaType(QMetaType::QString));
    // Never a null text for none: that would read back as not known.
    QString numbers = QStringLiteral("");
    for (const int card : *cards)
        numbers += (numbers.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(card);
    return numbers;
}

// Only cards of the deck, each once, in deck order: the column may have been
// written by hand.
std::optional<std::vector<int>> cardsComingBackFrom(const QVariant &column)
{
    if (column.isNull())
        return std::nullopt;
    std::bitset<DeckSize + 1> cards;
    const QString list = column.toString();
    for (const QStringView item : QStringView(list).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int card = item.trimmed().toInt();
        if (card >= 1 && card <= DeckSize)
            cards.set(static_cast<std::size_t>(card));
    }
    std::vector<int> result;
    for (int card = 1; card <= DeckSize; ++card)
        if (cards.test(static_cast<std::size_t>(card)))
            result.push_back(card);
    return result;
}

// Builds the shown_cards text that rowFromColumns reads back, so that the list needs no look into
// the positions table. The sign carries the orientation: card 5 upright followed by card 12
// reversed gives "5,-12".
QString shownCards(const Reading &reading)
{
    QStringList cards;
    for (int position = 1; position <= reading.shownPositions(); ++position) {
        const auto slot = static_cast<std::size_t>(position);
        cards << QString::number(reading.orientations[slot] == Reversed ? -reading.cards[slot] : reading.cards[slot]);
    }
    return cards.join(QLatin1Char(','));
}

// Rebuilds the clock time where the reading was laid, whatever time zone the program runs in now:
// epoch 0 with offset 3600 is 01:00 at +01:00.
QDateTime laidAtFrom(const QVariant &epoch, const QVariant &offset)
{
    return QDateTime::fromSecsSinceEpoch(epoch.toLongLong(), Qt::OffsetFromUTC, offset.toInt());
}

// Cuts a note at its first line feed or carriage return, and at 80 UTF-16 units at the latest. If
// unit 80 is the first half of a pair, 79 units are kept. An empty note stays empty.
QString firstLine(const QString &note)
{
    qsizetype end = note.size();
    for (qsizetype i = 0; i < note.size(); ++i) {
        if (note.at(i) == QLatin1Char('\n') || note.at(i) == QLatin1Char('\r')) {
            end = i;
            break;
        }
    }
    end = std::min<qsizetype>(end, 80);
    // Never half a surrogate pair.
    if (end > 0 && end < note.size() && note.at(end - 1).isHighSurrogate())
        --end;
    return note.left(end);
}

// Gives "house_1, house_2, ..." in slot order. The insert and both full reads use this one list,
// so their column order cannot drift apart.
QString housesColumns()
{
    QStringList columns;
    for (int slot = 1; slot <= RandomHouseCount; ++slot)
        columns << QStringLiteral("house_%1").arg(slot);
    return columns.join(QStringLiteral(", "));
}

// The journal at `journalPath` or one of its companions (its log and the
// log's index), by name or through a link.
bool isJournalFile(const QString &journalPath, const QString &file)
{
    const QFileInfo target(file);
    const QFileInfo journal(journalPath);
    // canonicalFilePath() is empty for a file that does not exist, so a name not yet in use is
    // compared by its absolute path.
    const QString targetPath = target.exists() ? target.canonicalFilePath() : target.absoluteFilePath();
    const QString canonicalJournal = journal.exists() ? journal.canonicalFilePath() : journal.absoluteFilePath();
    // Both spellings of the journal's path are listed, because either the path itself or a folder
    // above it may be a link.
    QStringList forbidden{canonicalJournal, journal.absoluteFilePath()};
    for (const QString &suffix : companionSuffixes())
        forbidden << canonicalJournal + suffix << journal.absoluteFilePath() + suffix;
    return forbidden.contains(targetPath) || forbidden.contains(target.absoluteFilePath());
}

// The reading's copy of the person's spread it was laid in; nothing when
// the copy cannot be read (the reading then has no spread and is not
// complete).
std::shared_ptr<const Spread> spreadCopy(const QVariant &json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json.toString().toUtf8());
    SpreadReading read = spreadFromJson(document.object());
    if (!read.spread)
        return nullptr;
    return std::make_shared<const Spread>(std::move(*read.spread));
}

// A reading's own columns, from `first` on: uid, laid_at, spread, question,
// origin, note, outcome, outcome_date, the twelve random houses, reversals,
// spread_copy, the reading as a whole and the cards coming back. The
// positions come from their own table.
JournalEntry entryFromColumns(const QSqlQuery &query, int first)
{
    JournalEntry entry;
    entry.reading.reversalsAllowed = query.value(first + 8 + RandomHouseCount).toInt() != 0;
    if (const QVariant copy = query.value(first + 9 + RandomHouseCount); !copy.isNull())
        entry.reading.laidSpread = spreadCopy(copy);
    entry.uid = query.value(first).toString();
    entry.reading.laidAt = journalexchange::parseIsoWithOffset(query.value(first + 1).toString());
    entry.reading.spreadKind = query.value(first + 2).toInt();
    entry.reading.question = query.value(first + 3).toString();
    entry.reading.origin = query.value(first + 4).toInt() == 1 ? ReadingOrigin::EnteredByHand : ReadingOrigin::Shuffled;
    entry.note = query.value(first + 5).toString();
    entry.outcome = query.value(first + 6).toString();
    entry.outcomeDate = QDate::fromString(query.value(first + 7).toString(), Qt::ISODate);
    for (int slot = 1; slot <= RandomHouseCount; ++slot)
        entry.reading.randomHouses[static_cast<std::size_t>(slot)] = query.value(first + 7 + slot).toInt();
    entry.wholeReading = query.value(first + 10 + RandomHouseCount).toString();
    entry.cardsComingBack = cardsComingBackFrom(query.value(first + 11 + RandomHouseCount));
    return entry;
}

// The readings the list's last search words found, kept on the connection's
// own temporary database so that a page of the list and its count do not
// each search the words' index again.
const QString FoundTable = QStringLiteral("temp.found_readings");

// The WHERE clause of the list's query under `filter` (empty when nothing
// is filtered), and the values bound to its placeholders, in order.
struct WhereClause {
    QString text;
    QVariantList values;
};

// With `inListOrder` the readings are walked in the list's order and each
// is looked up in the sets of ids the conditions make (the '+' keeps the
// planner from fetching every reading of a set and sorting them): the way
// for the first rows of a long list, and for a count from the small index.
// With `wordsFound` the readings the words find are those of the table
// FoundTable, filled beforehand.
WhereClause whereClause(const JournalFilter &filter, bool inListOrder = false, bool wordsFound = false)
{
    QStringList conditions;
    QVariantList values;
    const QString idIn = inListOrder ? QStringLiteral("+r.id IN ") : QStringLiteral("r.id IN ");
    const QString words = ftsQuery(filter.text);
    if (!words.isEmpty() && wordsFound) {
        conditions << idIn + QStringLiteral("(SELECT id FROM %1)").arg(FoundTable);
    } else if (!words.isEmpty()) {
        conditions << idIn + QStringLiteral("(SELECT rowid FROM readings_text WHERE readings_text MATCH ?)");
        values << words;
    }
    if (filter.spreadKind != 0) {
        conditions << QStringLiteral("r.spread = ?");
        values << filter.spreadKind;
    }
    if (!filter.ownSpreadName.isEmpty()) {
        conditions << QStringLiteral("r.spread = 0 AND json_extract(r.spread_copy, '$.name') = ?");
        values << filter.ownSpreadName;
    }
    if (filter.card != 0) {
        // The readings holding the card, from the card's index: as a test
        // of each reading the planner would walk that index for every one.
        QString card = idIn + QStringLiteral("(SELECT c.reading_id FROM positions c WHERE c.card = ? AND c.shown = 1");
        values << filter.card;
        if (filter.orientation != 0) {
            card += QStringLiteral(" AND c.orientation = ?");
            values << filter.orientation;
        }
        conditions << card + QLatin1Char(')');
    } else if (filter.orientation != 0) {
        conditions << QStringLiteral(
            "EXISTS (SELECT 1 FROM positions c WHERE c.reading_id = r.id AND c.shown = 1 AND c.orientation = ?)");
        values << filter.orientation;
    }
    // A card's orientation says something only where cards could come up reversed.
    if (filter.orientation != 0)
        conditions << QStringLiteral("r.reversals = 1");
    if (filter.from.isValid()) {
        conditions << QStringLiteral("r.laid_date >= ?");
        values << filter.from.toString(Qt::ISODate);
    }
    if (filter.to.isValid()) {
        conditions << QStringLiteral("r.laid_date <= ?");
        values << filter.to.toString(Qt::ISODate);
    }
    const QString where = conditions.isEmpty() ? QString()
                                               : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return {where, values};
}

// The columns of a row of the journal's list, in the order rowFromColumns reads them.
const QString ListColumns = QStringLiteral(
    "r.id, r.laid_epoch, r.laid_offset, r.spread, r.question, substr(r.note, 1, 200), r.origin, "
    "r.shown_cards, json_extract(r.spread_copy, '$.name')");

std::bitset<DeckSize + 1> cardSet(const std::vector<int> &cards)
{
    std::bitset<DeckSize + 1> set;
    for (const int card : cards)
        set.set(static_cast<std::size_t>(card));
    return set;
}

// One row of the list from the columns of its query: id, laid_epoch,
// laid_offset, spread, question, the note's start, origin, shown_cards and
// the name of the person's spread it was laid in.
JournalRow rowFromColumns(const QSqlQuery &query, const std::bitset<DeckSize + 1> &isReturning)
{
    JournalRow row;
    row.id = query.value(0).toLongLong();
    row.laidAt = laidAtFrom(query.value(1), query.value(2));
    row.spreadKind = query.value(3).toInt();
    row.spreadName = query.value(8).toString();
    row.question = query.value(4).toString();
    row.noteStart = firstLine(query.value(5).toString());
    row.origin = query.value(6).toInt() == 1 ? ReadingOrigin::EnteredByHand : ReadingOrigin::Shuffled;
    const QString list = query.value(7).toString();
    for (const QStringView item : QStringView(list).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int card = item.toInt();
        row.cards.push_back(card);
        const int number = std::abs(card);
        if (number <= DeckSize && isReturning.test(static_cast<std::size_t>(number)))
            row.holdsReturningCard = true;
    }
    return row;
}

} // namespace

struct Journal::Private {
    QString path;
    QString connection;
    JournalAccess access = JournalAccess::Keep;
    QSqlDatabase db;
    bool triedOpen = false;
    bool opened = false;
    QString problem;
    // Why open() failed, for a later keep().
    QString openFailure;
    JournalState state = JournalState::NotOpened;
    int versionFound = -1;
    QString keptCopy;
    // A read-only journal found without its companion files leaves none.
    bool tidyOnClose = false;

    enum class Outcome { Open, Damaged, Newer, Older, Unusable };
    // `why` is a phrase for moveAside when the outcome is Damaged, such as "is damaged", but a
    // whole sentence for the person when it is Newer or Unusable.
    struct Attempt {
        Outcome outcome;
        QString why;
    };

    // Every problem told to the person is also written on the journal's log.
    void tell(const QString &text)
    {
        problem = text;
        qCWarning(journalLog).noquote() << text;
    }
    // A problem that keeps the journal closed.
    void failOpen(const QString &text)
    {
        openFailure = text;
        tell(text);
    }
    [[nodiscard]] bool mayWrite() const { return access != JournalAccess::ReadOnly; }
    [[nodiscard]] bool mayRecover() const { return access == JournalAccess::Keep; }
    [[nodiscard]] bool mayMigrate() const { return access == JournalAccess::Keep || access == JournalAccess::Upgrade; }

    bool openJournal();
    bool leaveAsItIs(JournalState found, const QString &why);
    bool applySettings(QSqlQuery &query, Attempt &failure);
    bool keepCopy(int version, QString &why);
    bool createNew();
    QString buildSchemaIn(const QString &file, const QString &connectionName);
    Attempt openExisting();
    bool migrate(int from, QString &why);
    bool migrateSteps(QSqlQuery &query, int from, QString &why);
    bool moveAside(const QString &why);
    void closeDatabase();

    // BEGIN IMMEDIATE: takes the write lock at once, waiting for it within
    // the busy timeout, so that two writers never deadlock.
    bool begin(QSqlQuery &query) { return exec(query, QStringLiteral("BEGIN IMMEDIATE")); }
    bool commit(QSqlQuery &query) { return exec(query, QStringLiteral("COMMIT")); }
    // Runs on a query of its own, so the caller's query keeps its error. Without an open
    // transaction the statement fails and changes nothing, so it may also follow a failed BEGIN.
    void rollback() { QSqlQuery(db).exec(QStringLiteral("ROLLBACK")); }

    // The two statements that keep a reading, prepared once for a whole
    // import.
    struct InsertStatements {
        explicit InsertStatements(const QSqlDatabase &db);
        std::optional<qint64> insert(const JournalEntry &entry);
        QSqlQuery readingRow;
        QSqlQuery positionRow;
        bool prepared = false;
        QSqlError error;
    };
    // Keeps one reading laid now in one transaction; the journal is open.
    std::optional<qint64> keepEntry(const Reading &reading, const QString &wholeReading,
                                    const std::optional<std::vector<int>> &cardsComingBack);
    // Every reading, oldest first; nothing when they could not be read.
    std::optional<std::vector<JournalEntry>> allEntries();
    // Of the five readings before `before`, or the last five without it.
    std::vector<int> returningCards(std::optional<qint64> before = std::nullopt);
    std::array<CardCount, DeckSize + 1> cardCounts(const QDate &from, const QDate &to);
    // Fills FoundTable with the readings `words` (an FTS query) find, unless
    // it holds them already and the journal has not changed since; false
    // when it cannot, and the words are then searched where they are used.
    bool findWords(const QString &words);
    QString foundWords;
    qint64 foundDataVersion = -1;
    qint64 foundChanges = -1;
    bool update(const QString &sql, const QVariantList &values, const QString &what);
    bool exportTarget(const QString &file);
};

QString Journal::defaultPath()
{
    // A path from the environment is taken as it stands and wins over the usual folder; an empty
    // value counts as unset.
    const QString fromEnvironment = qEnvironmentVariable("SOTHMIRA_JOURNAL");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    // The folder is made when the journal is first kept, not here: naming
    // the journal writes nothing.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir(folder).filePath(QStringLiteral("journal.sqlite"));
}

Journal::Journal(QString path, JournalAccess access) : d(std::make_unique<Private>())
{
    d->path = std::move(path);
    d->access = access;
    d->connection = QStringLiteral("sothmira-journal-%1").arg(connectionCounter.fetch_add(1));
}

Journal::~Journal()
{
    d->closeDatabase();
}

void Journal::Private::closeDatabase()
{
    if (!QSqlDatabase::contains(connection))
        return;
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(connection);
    if (std::exchange(tidyOnClose, false))
        tidyCompanions(path, connection + QStringLiteral("-tidy"));
}

QString Journal::path() const
{
    return d->path;
}

// Opens on first need; the methods that use the database begin with this call. The first result is
// final for this object: after a failure later calls return false at once, without trying the disk
// again.
bool Journal::open()
{
    if (d->opened)
        return true;
    if (d->triedOpen)
        return false;
    d->triedOpen = true;
    d->opened = d->openJournal();
    return d->opened;
}

bool Journal::isOpen() const
{
    return d->opened;
}

QString Journal::takeProblem()
{
    // Takes the message and leaves an empty one, so it is told once.
    return std::exchange(d->problem, QString());
}

JournalState Journal::state() const
{
    return d->state;
}

int Journal::versionFound() const
{
    return d->versionFound;
}

QString Journal::keptCopy() const
{
    return d->keptCopy;
}

bool Journal::Private::openJournal()
{
    const QFileInfo info(path);
    const bool present = info.exists() || info.isSymLink();
    if (!present && (access == JournalAccess::ReadOnly || access == JournalAccess::Upgrade)) {
        state = JournalState::Missing;
        failOpen(QStringLiteral("There is no journal at %1.").arg(path));
        return false;
    }
    if (present) {
        // Whatever stands at the journal's path that is not a file with
        // something in it is someone's: it is moved aside, never reused.
        const QString why = !info.isFile()     ? QStringLiteral("is not a file")
                            : info.size() == 0 ? QStringLiteral("was empty")
                                               : QString();
        if (!why.isEmpty() && !mayRecover())
            return leaveAsItIs(JournalState::Damaged, info.isFile() ? QStringLiteral("is empty") : why);
        if (!why.isEmpty() && !moveAside(why))
            return false;
    }
    if (!existsAtAll(path) && !createNew())
        return false;

    Attempt attempt = openExisting();
    if (attempt.outcome == Outcome::Damaged && !mayRecover()) {
        closeDatabase();
        return leaveAsItIs(JournalState::Damaged, attempt.why);
    }
    if (attempt.outcome == Outcome::Damaged) {
        closeDatabase();
        if (!moveAside(attempt.why))
            return false;
        const QString told = problem;
        if (!createNew())
            return false;
        attempt = openExisting();
        if (attempt.outcome == Outcome::Open)
            problem = told;
    }
    switch (attempt.outcome) {
    case Outcome::Open:
        state = JournalState::Open;
        return true;
    case Outcome::Newer:
        state = JournalState::Newer;
        break;
    case Outcome::Older:
        state = JournalState::Older;
        break;
    case Outcome::Damaged:
        state = JournalState::Damaged;
        break;
    case Outcome::Unusable:
        state = JournalState::Unusable;
        break;
    }
    closeDatabase();
    failOpen(attempt.why);
    return false;
}

bool Journal::Private::leaveAsItIs(JournalState found, const QString &why)
{
    state = found;
    failOpen(QStringLiteral("The journal at %1 %2, so it is left as it is.").arg(path, why));
    return false;
}

// A new journal is made under a passing name and renamed into place once its
// schema is committed, so that the journal's path never holds a half-made
// file (an empty file there is someone's, and is moved aside).
// Builds a whole journal of the current version in `file`, through a
// connection of its own named `connectionName`. What went wrong, or empty
// when the file holds the journal.
QString Journal::Private::buildSchemaIn(const QString &file, const QString &connectionName)
{
    QString why;
    {
        QSqlDatabase fresh = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        fresh.setDatabaseName(file);
        bool made = fresh.open();
        if (made) {
            QSqlQuery query(fresh);
            made = exec(query, QStringLiteral("PRAGMA synchronous = FULL"));
            for (const auto &step : journalschema::migrations()) {
                made = made && exec(query, QStringLiteral("BEGIN IMMEDIATE"));
                for (const QString &statement : step.statements)
                    made = made && exec(query, statement);
                made = made && exec(query, QStringLiteral("PRAGMA user_version = %1").arg(step.to));
                made = made && exec(query, QStringLiteral("COMMIT"));
            }
            if (!made)
                why = writeFailure(query.lastError());
            // A journal that cannot take the write-ahead log still keeps;
            // opening it says so.
            exec(query, QStringLiteral("PRAGMA journal_mode = WAL"));
        } else {
            why = writeFailure(fresh.lastError());
        }
        fresh.close();
        if (!made && why.isEmpty())
            why = QStringLiteral("it could not be written");
    }
    QSqlDatabase::removeDatabase(connectionName);
    return why;
}

bool Journal::Private::createNew()
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    if (!QDir().mkpath(folder)) {
        failOpen(QStringLiteral("The journal cannot be started: its folder %1 cannot be made.").arg(folder));
        return false;
    }
    const quint64 serial = connectionCounter.fetch_add(1);
    const QString temporary =
        QStringLiteral("%1.new-%2-%3").arg(path).arg(QCoreApplication::applicationPid()).arg(serial);
    const QString name = QStringLiteral("sothmira-journal-new-%1").arg(serial);
    const QString why = buildSchemaIn(temporary, name);
    const auto removeTemporary = [&temporary] {
        QFile::remove(temporary);
        for (const QString &suffix : companionSuffixes())
            QFile::remove(temporary + suffix);
    };
    if (!why.isEmpty()) {
        removeTemporary();
        failOpen(QStringLiteral("The journal cannot be started at %1: %2.").arg(path, why));
        return false;
    }
    syncPath(temporary, false);
    if (!renameNoReplace(temporary, path)) {
        removeTemporary();
        // Another Sothmira started it at the same moment: use theirs.
        if (existsAtAll(path))
            return true;
        failOpen(QStringLiteral("The journal cannot be started at %1: the file cannot be put in place.").arg(path));
        return false;
    }
    syncPath(folder, true);
    return true;
}

Journal::Private::Attempt Journal::Private::openExisting()
{
    db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    if (access == JournalAccess::ReadOnly) {
        tidyOnClose = !hasCompanions(path);
        openReadOnly(db, path);
    } else {
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(Journal::BusyTimeoutMs));
    }
    if (!db.open()) {
        if (meansDamage(db.lastError()))
            return {Outcome::Damaged, QStringLiteral("is not a database")};
        return {Outcome::Unusable,
                QStringLiteral("The journal at %1 cannot be opened: %2.").arg(path, writeFailure(db.lastError()))};
    }
    QSqlQuery query(db);
    // Even reading needs the folder writable: the write-ahead log keeps its
    // index in a file beside the journal.
    const auto failed = [this, &query]() -> Attempt {
        if (meansDamage(query.lastError()))
            return {Outcome::Damaged, QStringLiteral("is damaged")};
        return {Outcome::Unusable,
                QStringLiteral("The journal at %1 cannot be used: %2.").arg(path, writeFailure(query.lastError()))};
    };
    if (!exec(query, QStringLiteral("PRAGMA user_version")) || !query.next())
        return failed();
    const int version = query.value(0).toInt();
    versionFound = version;
    if (version > Journal::SchemaVersion) {
        return {Outcome::Newer,
                QStringLiteral("The journal at %1 was made by a newer Sothmira (journal version %2; this one knows up "
                               "to %3), so it is left as it is and stays closed.")
                    .arg(path)
                    .arg(version)
                    .arg(Journal::SchemaVersion)};
    }
    if (!exec(query, QStringLiteral("PRAGMA quick_check")) || !query.next())
        return failed();
    const QString check = query.value(0).toString();
    if (check != QLatin1String("ok"))
        return {Outcome::Damaged, QStringLiteral("is damaged")};
    query.finish();
    if (version == 0) {
        if (!exec(query, QStringLiteral("SELECT count(*) FROM sqlite_master")) || !query.next())
            return failed();
        if (query.value(0).toInt() != 0)
            return {Outcome::Damaged, QStringLiteral("is not a Sothmira journal")};
        query.finish();
    }
    if (version < Journal::SchemaVersion && !mayMigrate()) {
        return {Outcome::Older,
                QStringLiteral("The journal at %1 is of an earlier version (journal version %2; this one writes %3) "
                               "and is left as it is until it is upgraded.")
                    .arg(path)
                    .arg(version)
                    .arg(Journal::SchemaVersion)};
    }
    if (!mayWrite())
        return {Outcome::Open, QString()};
    Attempt unusable{Outcome::Open, QString()};
    if (!applySettings(query, unusable))
        return unusable;
    if (version < Journal::SchemaVersion) {
        QString why;
        if (!keepCopy(version, why) || !migrate(version, why))
            return {Outcome::Unusable,
                    QStringLiteral("The journal at %1 cannot be brought up to date: %2.").arg(path, why)};
    }
    return {Outcome::Open, QString()};
}

// The journal's settings: foreign keys for the positions' cascade, the
// write-ahead log so that readers and a writer do not wait on each other,
// and a sync of the log at every commit so that a kept reading outlives a
// power cut. Each pragma answers with what it set.
bool Journal::Private::applySettings(QSqlQuery &query, Attempt &failure)
{
    const auto answer = [&query](const QString &pragma) {
        const QString value = exec(query, pragma) && query.next() ? query.value(0).toString() : QString();
        query.finish();
        return value;
    };
    answer(QStringLiteral("PRAGMA foreign_keys = ON"));
    if (answer(QStringLiteral("PRAGMA foreign_keys")) != QLatin1String("1")) {
        // Without them, removing a reading would leave its cards behind.
        failure = {Outcome::Unusable,
                   QStringLiteral("The journal at %1 cannot be used: SQLite does not enforce its foreign keys here.")
                       .arg(path)};
        return false;
    }
    QString mode = answer(QStringLiteral("PRAGMA journal_mode = WAL"));
    if (mode.isEmpty())
        mode = answer(QStringLiteral("PRAGMA journal_mode"));
    if (mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        tell(QStringLiteral("The journal at %1 cannot be put in write-ahead mode (it stays in \"%2\" mode), so "
                            "another Sothmira reading it waits while this one keeps a reading.")
                 .arg(path, mode.isEmpty() ? QStringLiteral("unknown") : mode));
    exec(query, QStringLiteral("PRAGMA synchronous = FULL"));
    // The log shrinks back after a large import once checkpointed.
    exec(query, QStringLiteral("PRAGMA journal_size_limit = 4194304"));
    query.finish();
    return true;
}

// Before a migration, the file as it was is kept beside it,
// "<name>.v<version>-<yyyy-MM-dd-HHmmss>" (then -2, -3 ...), so that an
// earlier Sothmira can still open it.
bool Journal::Private::keepCopy(int version, QString &why)
{
    const QString base = QStringLiteral("%1.v%2-%3").arg(path).arg(version).arg(fileStamp());
    for (int n = 1; n < 1000; ++n) {
        const QString copy = n == 1 ? base : QStringLiteral("%1-%2").arg(base).arg(n);
        if (existsAtAll(copy))
            continue;
        const QString failure = copyDatabase(db, copy, false);
        if (failure.isEmpty()) {
            keptCopy = copy;
            return true;
        }
        if (!existsAtAll(copy)) {
            why = QStringLiteral("a copy of it as it was cannot be kept beside it (%1)").arg(failure);
            return false;
        }
    }
    why = QStringLiteral("a copy of it as it was cannot be kept beside it");
    return false;
}

bool Journal::Private::migrate(int from, QString &why)
{
    QSqlQuery query(db);
    // A step may make a table anew; with the foreign keys on, dropping the
    // old readings would take their positions with them. The setting
    // cannot change inside a transaction, so it is off around the steps.
    exec(query, QStringLiteral("PRAGMA foreign_keys = OFF"));
    const bool done = migrateSteps(query, from, why);
    exec(query, QStringLiteral("PRAGMA foreign_keys = ON"));
    return done;
}

bool Journal::Private::migrateSteps(QSqlQuery &query, int from, QString &why)
{
    for (const auto &step : journalschema::migrations()) {
        if (step.to <= from)
            continue;
        if (!begin(query)) {
            why = writeFailure(query.lastError());
            return false;
        }
        // Another Sothmira may have taken the same step meanwhile.
        if (!exec(query, QStringLiteral("PRAGMA user_version")) || !query.next()) {
            why = writeFailure(query.lastError());
            rollback();
            return false;
        }
        const int now = query.value(0).toInt();
        query.finish();
        if (now >= step.to) {
            commit(query);
            continue;
        }
        bool done = true;
        for (const QString &statement : step.statements)
            done = done && exec(query, statement);
        done = done && exec(query, QStringLiteral("PRAGMA user_version = %1").arg(step.to));
        done = done && commit(query);
        if (!done) {
            why = writeFailure(query.lastError());
            rollback();
            return false;
        }
    }
    return true;
}

// Moves the file at the journal's path, with its companions, to
// "<name>.damaged-<yyyy-MM-dd-HHmmss>" (then -2, -3 ...), never replacing
// anything, and says so in problem.
bool Journal::Private::moveAside(const QString &why)
{
    const QString base = path + QStringLiteral(".damaged-") + fileStamp();
    const auto taken = [](const QString &candidate) {
        if (existsAtAll(candidate))
            return true;
        return std::any_of(companionSuffixes().begin(), companionSuffixes().end(),
                           [&candidate](const QString &suffix) { return existsAtAll(candidate + suffix); });
    };
    for (int n = 1; n < 1000; ++n) {
        const QString aside = n == 1 ? base : QStringLiteral("%1-%2").arg(base).arg(n);
        if (taken(aside))
            continue;
        if (!renameNoReplace(path, aside)) {
            if (errno == EEXIST)
                continue;
            failOpen(
                QStringLiteral("The journal at %1 %2 and cannot be moved aside, so it stays closed.").arg(path, why));
            return false;
        }
        for (const QString &suffix : companionSuffixes())
            if (existsAtAll(path + suffix))
                renameNoReplace(path + suffix, aside + suffix);
        syncPath(QFileInfo(path).absolutePath(), true);
        tell(QStringLiteral("The journal %1, so it was moved to %2 untouched and a new journal was started.")
                 .arg(why, aside));
        return true;
    }
    failOpen(QStringLiteral("The journal at %1 %2 and cannot be moved aside, so it stays closed.").arg(path, why));
    return false;
}

Journal::Private::InsertStatements::InsertStatements(const QSqlDatabase &db) : readingRow(db), positionRow(db)
{
    QString placeholders;
    for (int slot = 1; slot <= RandomHouseCount; ++slot)
        placeholders += QStringLiteral(", ?");
    prepared =
        readingRow.prepare(
            QStringLiteral("INSERT INTO readings (uid, laid_at, laid_epoch, laid_offset, laid_date, spread, question, "
                           "origin, %1, shown_cards, card_names, note, outcome, outcome_date, reversals, spread_copy, "
                           "whole_reading, cards_coming_back) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?%2, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                .arg(housesColumns(), placeholders))
        && positionRow.prepare(QStringLiteral("INSERT INTO positions (reading_id, position, card, orientation, shown) "
                                              "VALUES (?, ?, ?, ?, ?)"));
    if (!prepared)
        error = readingRow.lastError().isValid() ? readingRow.lastError() : positionRow.lastError();
}

std::optional<qint64> Journal::Private::InsertStatements::insert(const JournalEntry &entry)
{
    if (!prepared)
        return std::nullopt;
    const Reading &reading = entry.reading;
    const QDateTime laidAt = reading.laidAt.toOffsetFromUtc(reading.laidAt.offsetFromUtc());
    QVariantList values{entry.uid,
                        journalexchange::isoWithOffset(reading.laidAt),
                        reading.laidAt.toSecsSinceEpoch(),
                        reading.laidAt.offsetFromUtc(),
                        laidAt.date().toString(Qt::ISODate),
                        reading.laidSpread ? 0 : reading.spreadKind,
                        reading.question.isNull() ? QStringLiteral("") : reading.question,
                        reading.origin == ReadingOrigin::EnteredByHand ? 1 : 0};
    for (int slot = 1; slot <= RandomHouseCount; ++slot)
        values << reading.randomHouses[static_cast<std::size_t>(slot)];
    values << shownCards(reading) << shownCardNames(reading) << (entry.note.isNull() ? QStringLiteral("") : entry.note)
           << (entry.outcome.isNull() ? QStringLiteral("") : entry.outcome)
           << (entry.outcomeDate.isValid() ? QVariant(entry.outcomeDate.toString(Qt::ISODate))
                                           : QVariant(QMetaType(QMetaType::QString)));
    values << (reading.reversalsAllowed ? 1 : 0)
           << (reading.laidSpread ? QVariant(
                   QString::fromUtf8(QJsonDocument(spreadToJson(*reading.laidSpread)).toJson(QJsonDocument::Compact)))
                                  : QVariant(QMetaType(QMetaType::QString)))
           << (entry.wholeReading.isNull() ? QStringLiteral("") : entry.wholeReading)
           << cardsComingBackColumn(entry.cardsComingBack);
    for (int index = 0; index < values.size(); ++index)
        readingRow.bindValue(index, values[index]);
    if (!readingRow.exec()) {
        error = readingRow.lastError();
        return std::nullopt;
    }
    const qint64 id = readingRow.lastInsertId().toLongLong();

    const int shown = reading.shownPositions();
    for (int number = 1; number <= PositionCount; ++number) {
        const auto slot = static_cast<std::size_t>(number);
        positionRow.bindValue(0, id);
        positionRow.bindValue(1, number);
        positionRow.bindValue(2, reading.cards[slot]);
        positionRow.bindValue(3, reading.orientations[slot]);
        positionRow.bindValue(4, number <= shown ? 1 : 0);
        if (!positionRow.exec()) {
            error = positionRow.lastError();
            return std::nullopt;
        }
    }
    return id;
}

std::optional<qint64> Journal::keepWithCardsComingBack(const Reading &reading, const std::vector<int> &cardsComingBack)
{
    if (!open()) {
        d->tell(QStringLiteral("The journal cannot keep this reading. %1").arg(d->openFailure));
        return std::nullopt;
    }
    // Composed here, on whatever thread keeps it, in English: the text is
    // what the export, the search and an earlier Sothmira read.
    QString english;
    {
        const ThreadTextLanguage inEnglish(Language::English);
        english = composeWholeReading(reading, QList<int>(cardsComingBack.begin(), cardsComingBack.end())).text();
    }
    return d->keepEntry(reading, english, cardsComingBack);
}

std::optional<qint64> Journal::keep(const Reading &reading, const QString &wholeReading)
{
    if (!open()) {
        d->tell(QStringLiteral("The journal cannot keep this reading. %1").arg(d->openFailure));
        return std::nullopt;
    }
    return d->keepEntry(reading, wholeReading, std::nullopt);
}

std::optional<qint64> Journal::Private::keepEntry(const Reading &reading, const QString &wholeReading,
                                                  const std::optional<std::vector<int>> &cardsComingBack)
{
    if (!reading.isComplete() || !reading.laidAt.isValid()) {
        tell(QStringLiteral("The journal cannot keep this reading: it is not complete."));
        return std::nullopt;
    }
    JournalEntry entry;
    entry.uid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    entry.reading = reading;
    entry.wholeReading = wholeReading;
    entry.cardsComingBack = cardsComingBack;
    QSqlQuery query(db);
    std::optional<qint64> id;
    QSqlError error;
    if (begin(query)) {
        InsertStatements statements(db);
        id = statements.insert(entry);
        error = statements.error;
        if (id && !commit(query)) {
            id.reset();
            error = query.lastError();
        }
    } else {
        error = query.lastError();
    }
    if (!id) {
        tell(QStringLiteral("The journal cannot keep this reading: %1.").arg(writeFailure(error)));
        rollback();
    }
    return id;
}

bool Journal::Private::update(const QString &sql, const QVariantList &values, const QString &what)
{
    QSqlQuery query(db);
    bool done = begin(query);
    if (done) {
        query.prepare(sql);
        for (const QVariant &value : values)
            query.addBindValue(value);
        done = query.exec();
    }
    const bool found = done && query.numRowsAffected() > 0;
    done = done && commit(query);
    if (!done) {
        tell(QStringLiteral("The journal cannot %1: %2.").arg(what, writeFailure(query.lastError())));
        rollback();
        return false;
    }
    if (!found) {
        tell(QStringLiteral("The journal cannot %1: the reading is no longer in it.").arg(what));
        return false;
    }
    return true;
}

bool Journal::setNote(qint64 id, const QString &note)
{
    if (!open())
        return false;
    // The id is listed last because its placeholder stands last, in the WHERE clause.
    return d->update(QStringLiteral("UPDATE readings SET note = ? WHERE id = ?"),
                     {note.isNull() ? QStringLiteral("") : note, id}, QStringLiteral("keep the note"));
}

// Text and date are replaced together, so both must be passed even if one has not changed. An
// invalid date clears the stored one.
bool Journal::setOutcome(qint64 id, const QString &outcome, const QDate &date)
{
    if (!open())
        return false;
    return d->update(QStringLiteral("UPDATE readings SET outcome = ?, outcome_date = ? WHERE id = ?"),
                     {outcome.isNull() ? QStringLiteral("") : outcome,
                      date.isValid() ? QVariant(date.toString(Qt::ISODate)) : QVariant(QMetaType(QMetaType::QString)),
                      id},
                     QStringLiteral("keep the outcome"));
}

// Deletes the readings row alone; its positions follow through the foreign key's cascade, which
// openExisting switched on.
bool Journal::remove(qint64 id)
{
    if (!open())
        return false;
    return d->update(QStringLiteral("DELETE FROM readings WHERE id = ?"), {id}, QStringLiteral("remove the reading"));
}

bool Journal::removeAll()
{
    if (!open())
        return false;
    QSqlQuery query(d->db);
    const bool done = d->begin(query) && exec(query, QStringLiteral("DELETE FROM readings")) && d->commit(query);
    if (!done) {
        d->tell(QStringLiteral("The journal cannot remove its readings: %1.").arg(writeFailure(query.lastError())));
        d->rollback();
    }
    return done;
}

std::optional<JournalEntry> Journal::entry(qint64 id)
{
    if (!open())
        return std::nullopt;
    QSqlQuery query(d->db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT uid, laid_at, spread, question, origin, note, outcome, outcome_date, %1, "
                                 "reversals, spread_copy, whole_reading, cards_coming_back FROM readings WHERE id = ?")
                      .arg(housesColumns()));
    query.addBindValue(id);
    if (!query.exec() || !query.next())
        return std::nullopt;
    JournalEntry result = entryFromColumns(query, 0);
    result.id = id;
    query.finish();
    query.prepare(QStringLiteral("SELECT position, card, orientation FROM positions WHERE reading_id = ?"));
    query.addBindValue(id);
    if (!query.exec())
        return std::nullopt;
    while (query.next()) {
        const int position = query.value(0).toInt();
        if (position < 1 || position > PositionCount)
            continue;
        result.reading.cards[static_cast<std::size_t>(position)] = query.value(1).toInt();
        result.reading.orientations[static_cast<std::size_t>(position)] = query.value(2).toInt();
    }
    return result;
}

std::vector<int> Journal::Private::returningCards(std::optional<qint64> before)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    std::array<int, DeckSize + 1> seen{};
    if (before) {
        // Earlier in the journal's own order: by the time laid, then as kept.
        query.prepare(QStringLiteral(
            "SELECT p.card FROM positions p JOIN "
            "(SELECT r.id FROM readings r JOIN readings this ON this.id = ? "
            "WHERE r.laid_epoch < this.laid_epoch OR (r.laid_epoch = this.laid_epoch AND r.id < this.id) "
            "ORDER BY r.laid_epoch DESC, r.id DESC LIMIT 5) r "
            "ON p.reading_id = r.id WHERE p.shown = 1"));
        query.addBindValue(*before);
        if (!query.exec())
            return {};
    } else if (!exec(query, QStringLiteral("SELECT p.card FROM positions p JOIN "
                                           "(SELECT id FROM readings ORDER BY laid_epoch DESC, id DESC LIMIT 5) r "
                                           "ON p.reading_id = r.id WHERE p.shown = 1"))) {
        return {};
    }
    while (query.next()) {
        const int card = query.value(0).toInt();
        if (card >= 1 && card <= DeckSize)
            ++seen[static_cast<std::size_t>(card)];
    }
    std::vector<int> cards;
    for (int card = 1; card <= DeckSize; ++card)
        if (seen[static_cast<std::size_t>(card)] >= 3)
            cards.push_back(card);
    return cards;
}

std::vector<int> Journal::returningCardsBefore(std::optional<qint64> id)
{
    if (!open())
        return {};
    return d->returningCards(id);
}

std::vector<JournalRow> Journal::find(const JournalFilter &filter)
{
    std::vector<JournalRow> rows;
    if (!open())
        return rows;
    const WhereClause where = whereClause(filter);

    QSqlQuery query(d->db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT %1 FROM readings r%2 "
                                 "ORDER BY r.laid_epoch DESC, r.id DESC")
                      .arg(ListColumns, where.text));
    for (const QVariant &value : where.values)
        query.addBindValue(value);
    if (!query.exec()) {
        d->tell(QStringLiteral("The journal cannot be searched: %1.").arg(errorText(query.lastError())));
        return rows;
    }
    const std::bitset<DeckSize + 1> isReturning = cardSet(d->returningCards());
    while (query.next())
        rows.push_back(rowFromColumns(query, isReturning));
    return rows;
}

bool Journal::Private::findWords(const QString &words)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // data_version moves when another connection commits; total_changes()
    // counts this connection's own changes, the filling of the table too.
    const auto version = [&query](const QString &sql) -> qint64 {
        return exec(query, sql) && query.next() ? query.value(0).toLongLong() : -1;
    };
    const qint64 dataVersion = version(QStringLiteral("PRAGMA data_version"));
    const qint64 changes = version(QStringLiteral("SELECT total_changes()"));
    query.finish();
    if (dataVersion < 0 || changes < 0)
        return false;
    if (words == foundWords && dataVersion == foundDataVersion && changes == foundChanges)
        return true;
    foundWords.clear();
    if (!exec(query, QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS found_readings (id INTEGER PRIMARY KEY)"))
        || !exec(query, QStringLiteral("DELETE FROM %1").arg(FoundTable)))
        return false;
    query.prepare(
        QStringLiteral("INSERT INTO %1 SELECT rowid FROM readings_text WHERE readings_text MATCH ?").arg(FoundTable));
    query.addBindValue(words);
    if (!query.exec())
        return false;
    query.finish();
    foundDataVersion = dataVersion;
    foundChanges = version(QStringLiteral("SELECT total_changes()"));
    foundWords = words;
    return foundChanges >= 0;
}

std::vector<JournalRow> Journal::findPage(const JournalFilter &filter, const JournalRow *after, int limit)
{
    std::vector<JournalRow> rows;
    if (!open() || limit <= 0)
        return rows;
    const QString words = ftsQuery(filter.text);
    WhereClause where = whereClause(filter, true, !words.isEmpty() && d->findWords(words));
    if (after) {
        // The list's order, newest first, taken up after the given row.
        where.text += where.text.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
        where.text += QStringLiteral("(r.laid_epoch, r.id) < (?, ?)");
        where.values << after->laidAt.toSecsSinceEpoch() << after->id;
    }
    QSqlQuery query(d->db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT %1 FROM readings r%2 "
                                 "ORDER BY r.laid_epoch DESC, r.id DESC LIMIT ?")
                      .arg(ListColumns, where.text));
    for (const QVariant &value : where.values)
        query.addBindValue(value);
    query.addBindValue(limit);
    if (!query.exec()) {
        d->problem = QStringLiteral("The journal cannot be searched: %1.").arg(errorText(query.lastError()));
        return rows;
    }
    const std::bitset<DeckSize + 1> isReturning = cardSet(d->returningCards());
    rows.reserve(static_cast<std::size_t>(limit));
    while (query.next())
        rows.push_back(rowFromColumns(query, isReturning));
    return rows;
}

int Journal::countFound(const JournalFilter &filter)
{
    if (!open())
        return 0;
    const QString words = ftsQuery(filter.text);
    const bool found = !words.isEmpty() && d->findWords(words);
    const WhereClause where = whereClause(filter, true, found);
    QSqlQuery query(d->db);
    query.setForwardOnly(true);
    const bool wordsAlone = !words.isEmpty() && filter.spreadKind == 0 && filter.ownSpreadName.isEmpty()
                            && filter.card == 0 && filter.orientation == 0 && !filter.from.isValid()
                            && !filter.to.isValid();
    const bool cardAlone = words.isEmpty() && filter.card != 0 && filter.spreadKind == 0
                           && filter.ownSpreadName.isEmpty() && !filter.from.isValid() && !filter.to.isValid();
    const bool orientationAlone = words.isEmpty() && filter.card == 0 && filter.orientation != 0
                                  && filter.spreadKind == 0 && filter.ownSpreadName.isEmpty() && !filter.from.isValid()
                                  && !filter.to.isValid();
    QVariantList values = where.values;
    if (orientationAlone) {
        // The orientation's own index walks its readings in order, each
        // once; those laid without reversals, never counted, are few.
        query.prepare(QStringLiteral(
            "SELECT (SELECT count(*) FROM (SELECT DISTINCT reading_id FROM positions WHERE shown = 1 AND orientation = ?))"
            " - (SELECT count(*) FROM readings r WHERE r.reversals = 0 AND EXISTS (SELECT 1 FROM positions c "
            "WHERE c.reading_id = r.id AND c.shown = 1 AND c.orientation = ?))"));
        values = {filter.orientation, filter.orientation};
    } else if (cardAlone) {
        // The card's own index counts the readings that hold it; an
        // orientation leaves out those laid without reversals, as the list does.
        query.prepare(QStringLiteral("SELECT count(DISTINCT reading_id) FROM positions WHERE card = ? AND shown = 1%1")
                          .arg(filter.orientation != 0 ? QStringLiteral(" AND orientation = ? AND reading_id NOT IN "
                                                                        "(SELECT id FROM readings WHERE reversals = 0)")
                                                       : QString()));
    } else if (wordsAlone && found) {
        query.prepare(QStringLiteral("SELECT count(*) FROM %1").arg(FoundTable));
    } else if (wordsAlone) {
        // The words' own index counts its matches without a reading's row.
        query.prepare(QStringLiteral("SELECT count(*) FROM readings_text WHERE readings_text MATCH ?"));
    } else {
        query.prepare(QStringLiteral("SELECT count(*) FROM readings r%1").arg(where.text));
    }
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec() || !query.next()) {
        d->problem = QStringLiteral("The journal cannot be searched: %1.").arg(errorText(query.lastError()));
        return 0;
    }
    return query.value(0).toInt();
}

// Gives 0 for an empty journal as well as for one that cannot be opened or read.
int Journal::count()
{
    if (!open())
        return 0;
    QSqlQuery query(d->db);
    if (!exec(query, QStringLiteral("SELECT count(*) FROM readings")) || !query.next())
        return 0;
    return query.value(0).toInt();
}

std::array<CardCount, DeckSize + 1> Journal::Private::cardCounts(const QDate &from, const QDate &to)
{
    std::array<CardCount, DeckSize + 1> counts{};
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // How often a card lies reversed counts only the readings in which it
    // could. All time, the few readings without reversals are taken off
    // the whole (their own index finds them), which keeps the count to the
    // positions' index alone.
    QString sql;
    if (from.isValid())
        sql = QStringLiteral("SELECT p.card, count(*), sum(p.orientation = 2 AND r.reversals = 1), "
                             "sum(r.reversals = 1) FROM positions p JOIN readings r ON r.id = p.reading_id "
                             "AND r.laid_date BETWEEN ? AND ? WHERE p.shown = 1 GROUP BY p.card");
    else
        sql = QStringLiteral("SELECT p.card, count(*), sum(p.orientation = 2), count(*) FROM positions p "
                             "WHERE p.shown = 1 GROUP BY p.card");
    query.prepare(sql);
    if (from.isValid()) {
        query.addBindValue(from.toString(Qt::ISODate));
        query.addBindValue(to.toString(Qt::ISODate));
    }
    if (!query.exec())
        return counts;
    while (query.next()) {
        const int card = query.value(0).toInt();
        if (card < 1 || card > DeckSize)
            continue;
        counts[static_cast<std::size_t>(card)] = {query.value(1).toInt(), query.value(2).toInt(),
                                                  query.value(3).toInt()};
    }
    query.finish();
    if (from.isValid())
        return counts;
    // CROSS JOIN keeps SQLite's order: from the readings' small index to
    // their positions, never the other way round over every position.
    if (!exec(query, QStringLiteral("SELECT p.card, count(*), sum(p.orientation = 2) FROM readings r "
                                    "INDEXED BY readings_without_reversals CROSS JOIN positions p "
                                    "ON p.reading_id = r.id AND p.shown = 1 WHERE r.reversals = 0 "
                                    "GROUP BY p.card")))
        return counts;
    while (query.next()) {
        const int card = query.value(0).toInt();
        if (card < 1 || card > DeckSize)
            continue;
        CardCount &count = counts[static_cast<std::size_t>(card)];
        count.reversed -= query.value(2).toInt();
        count.drawnWhereReversible -= query.value(1).toInt();
    }
    return counts;
}

std::array<CardCount, DeckSize + 1> Journal::cardCounts(const QDate &from, const QDate &to)
{
    if (!open())
        return {};
    return d->cardCounts(from, to);
}

JournalStatistics Journal::statistics(const QDate &today)
{
    JournalStatistics result;
    if (!open())
        return result;
    QSqlQuery query(d->db);
    query.setForwardOnly(true);
    if (exec(query, QStringLiteral("SELECT count(*) FROM readings")) && query.next())
        result.readings = query.value(0).toInt();
    query.finish();
    result.readingsWithReversals = result.readings;
    if (exec(query, QStringLiteral("SELECT count(*) FROM readings INDEXED BY readings_without_reversals "
                                   "WHERE reversals = 0"))
        && query.next())
        result.readingsWithReversals -= query.value(0).toInt();
    query.finish();

    result.allTime = d->cardCounts({}, {});
    if (today.isValid()) {
        result.last30Days = d->cardCounts(today.addDays(-29), today);
        result.last90Days = d->cardCounts(today.addDays(-89), today);
    }

    if (exec(query, QStringLiteral("SELECT substr(laid_date, 1, 7), count(*) FROM readings GROUP BY 1 ORDER BY 1"))) {
        while (query.next()) {
            const QDate month = QDate::fromString(query.value(0).toString() + QStringLiteral("-01"), Qt::ISODate);
            if (!month.isValid())
                continue;
            // Every month between, a month without readings counting 0.
            while (!result.perMonth.empty() && result.perMonth.back().first.addMonths(1) < month)
                result.perMonth.emplace_back(result.perMonth.back().first.addMonths(1), 0);
            result.perMonth.emplace_back(month, query.value(1).toInt());
        }
    }
    query.finish();
    result.returningCards = d->returningCards();
    return result;
}

namespace {

std::vector<OwnSpread> readSpreads(QSqlDatabase &db)
{
    std::vector<OwnSpread> result;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!exec(query, QStringLiteral("SELECT id, definition FROM spreads ORDER BY name, id")))
        return result;
    while (query.next()) {
        // A definition that cannot be read (written by hand into the file)
        // is left where it is and not offered.
        if (const auto spread = spreadCopy(query.value(1)))
            result.push_back({query.value(0).toLongLong(), *spread});
    }
    return result;
}

// A journal of a newer Sothmira is never opened for keeping, but the
// person's spreads in it should still lay: they are read through a
// connection that cannot write, and whatever this version cannot read of
// them is left out.
std::vector<OwnSpread> readSpreadsOfNewerJournal(const QString &path)
{
    std::vector<OwnSpread> result;
    const bool tidy = !hasCompanions(path);
    const QString connectionName =
        QStringLiteral("sothmira-journal-newer-spreads-%1").arg(connectionCounter.fetch_add(1));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        openReadOnly(db, path);
        if (db.open())
            result = readSpreads(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    if (tidy)
        tidyCompanions(path, connectionName + QStringLiteral("-tidy"));
    return result;
}

} // namespace

std::vector<OwnSpread> Journal::spreads()
{
    if (!open()) {
        if (d->state == JournalState::Newer)
            return readSpreadsOfNewerJournal(d->path);
        return {};
    }
    return readSpreads(d->db);
}

QStringList Journal::ownSpreadNames()
{
    QStringList names;
    if (!open())
        return names;
    QSqlQuery query(d->db);
    query.setForwardOnly(true);
    if (!exec(query, QStringLiteral("SELECT name FROM spreads UNION SELECT json_extract(spread_copy, '$.name') "
                                    "FROM readings WHERE spread = 0 AND spread_copy IS NOT NULL ORDER BY 1")))
        return names;
    while (query.next()) {
        if (const QString name = query.value(0).toString(); !name.isEmpty())
            names << name;
    }
    return names;
}

std::optional<qint64> Journal::saveSpread(qint64 id, const Spread &spread)
{
    if (!open()) {
        d->tell(QStringLiteral("The spread cannot be kept. %1").arg(d->openFailure));
        return std::nullopt;
    }
    if (const QString problem = spreadProblem(spread); !problem.isEmpty()) {
        d->tell(problem);
        return std::nullopt;
    }
    const QString name = QString::fromStdString(spread.shortName);
    const QString definition = QString::fromUtf8(QJsonDocument(spreadToJson(spread)).toJson(QJsonDocument::Compact));
    QSqlQuery query(d->db);
    const auto failed = [this, &query](const QString &why) -> std::optional<qint64> {
        d->tell(QStringLiteral("The spread cannot be kept: %1.").arg(why));
        d->rollback();
        return std::nullopt;
    };
    if (!d->begin(query))
        return failed(writeFailure(query.lastError()));
    query.prepare(QStringLiteral("SELECT count(*) FROM spreads WHERE name = ? AND id != ?"));
    query.addBindValue(name);
    query.addBindValue(id);
    if (!query.exec() || !query.next())
        return failed(writeFailure(query.lastError()));
    if (query.value(0).toInt() > 0)
        return failed(QStringLiteral("another of your spreads is named \"%1\"").arg(name));
    query.finish();
    if (id == 0) {
        query.prepare(QStringLiteral("INSERT INTO spreads (name, definition) VALUES (?, ?)"));
        query.addBindValue(name);
        query.addBindValue(definition);
    } else {
        query.prepare(QStringLiteral("UPDATE spreads SET name = ?, definition = ? WHERE id = ?"));
        query.addBindValue(name);
        query.addBindValue(definition);
        query.addBindValue(id);
    }
    if (!query.exec())
        return failed(writeFailure(query.lastError()));
    if (id != 0 && query.numRowsAffected() == 0)
        return failed(QStringLiteral("it is no longer in the journal"));
    const qint64 kept = id != 0 ? id : query.lastInsertId().toLongLong();
    if (!d->commit(query))
        return failed(writeFailure(query.lastError()));
    return kept;
}

bool Journal::removeSpread(qint64 id)
{
    if (!open()) {
        d->tell(QStringLiteral("The spread cannot be removed. %1").arg(d->openFailure));
        return false;
    }
    // The readings laid in it keep their own copies.
    QSqlQuery query(d->db);
    bool done = d->begin(query);
    if (done) {
        query.prepare(QStringLiteral("DELETE FROM spreads WHERE id = ?"));
        query.addBindValue(id);
        done = query.exec();
    }
    const bool found = done && query.numRowsAffected() > 0;
    done = done && d->commit(query);
    if (!done) {
        d->tell(QStringLiteral("The journal cannot remove the spread: %1.").arg(writeFailure(query.lastError())));
        d->rollback();
        return false;
    }
    if (!found) {
        d->tell(QStringLiteral("The journal cannot remove the spread: it is no longer in it."));
        return false;
    }
    return true;
}

std::optional<qint64> Journal::importSpread(const Spread &spread, bool *added)
{
    if (added)
        *added = false;
    const std::vector<OwnSpread> kept = spreads();
    if (!isOpen()) {
        d->tell(QStringLiteral("The spread cannot be kept. %1").arg(d->openFailure));
        return std::nullopt;
    }
    for (const OwnSpread &own : kept)
        if (own.spread == spread)
            return own.id;
    Spread renamed = spread;
    const auto taken = [&kept](const std::string &name) {
        return std::any_of(kept.begin(), kept.end(),
                           [&name](const OwnSpread &own) { return own.spread.shortName == name; });
    };
    const QString name = QString::fromStdString(spread.shortName);
    for (int n = 2; taken(renamed.shortName); ++n) {
        renamed.shortName = QStringLiteral("%1 (%2)").arg(name).arg(n).toStdString();
        renamed.menuCaption = renamed.shortName;
        // The same spread kept under a changed name once before.
        for (const OwnSpread &own : kept)
            if (own.spread == renamed)
                return own.id;
    }
    const auto id = saveSpread(0, renamed);
    if (id && added)
        *added = true;
    return id;
}

std::optional<std::vector<JournalEntry>> Journal::Private::allEntries()
{
    std::vector<JournalEntry> entries;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    const auto failed = [this, &query]() -> std::optional<std::vector<JournalEntry>> {
        tell(QStringLiteral("The journal at %1 cannot be read: %2.").arg(path, errorText(query.lastError())));
        return std::nullopt;
    };
    if (!exec(query,
              QStringLiteral(
                  "SELECT id, uid, laid_at, spread, question, origin, note, outcome, outcome_date, %1, "
                  "reversals, spread_copy, whole_reading, cards_coming_back FROM readings ORDER BY laid_epoch, id")
                  .arg(housesColumns())))
        return failed();
    std::unordered_map<qint64, std::size_t> index;
    while (query.next()) {
        JournalEntry entry = entryFromColumns(query, 1);
        entry.id = query.value(0).toLongLong();
        index.emplace(entry.id, entries.size());
        entries.push_back(std::move(entry));
    }
    if (query.lastError().isValid())
        return failed();
    query.finish();
    if (!exec(query, QStringLiteral("SELECT reading_id, position, card, orientation FROM positions")))
        return failed();
    while (query.next()) {
        const auto found = index.find(query.value(0).toLongLong());
        const int position = query.value(1).toInt();
        if (found == index.end() || position < 1 || position > PositionCount)
            continue;
        Reading &reading = entries[found->second].reading;
        reading.cards[static_cast<std::size_t>(position)] = query.value(2).toInt();
        reading.orientations[static_cast<std::size_t>(position)] = query.value(3).toInt();
    }
    if (query.lastError().isValid())
        return failed();
    return entries;
}

// An export goes anywhere but over the journal or its companions.
bool Journal::Private::exportTarget(const QString &file)
{
    if (sothmira::isJournalFile(path, file)) {
        tell(QStringLiteral("An export cannot be written over the journal itself; choose another file."));
        return false;
    }
    return true;
}

bool Journal::isJournalFile(const QString &file) const
{
    return sothmira::isJournalFile(d->path, file);
}

namespace {

// QSaveFile writes to a passing file and puts it in place at commit(). If a step fails the chain
// stops, and what stood at `file` before is left as it was.
bool writeAtomically(const QString &file, const QByteArray &contents, QString &problem)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(contents) != contents.size() || !out.commit()) {
        problem = QStringLiteral("The export cannot be written to %1: %2.").arg(file, out.errorString());
        return false;
    }
    return true;
}

} // namespace

std::optional<QByteArray> Journal::jsonExport()
{
    if (!open())
        return std::nullopt;
    const auto entries = d->allEntries();
    if (!entries)
        return std::nullopt;
    std::vector<Spread> own;
    for (OwnSpread &spread : spreads())
        own.push_back(std::move(spread.spread));
    return journalexchange::toJson(*entries, QDateTime::currentDateTime(), own);
}

std::optional<QByteArray> Journal::csvExport()
{
    if (!open())
        return std::nullopt;
    const auto entries = d->allEntries();
    if (!entries)
        return std::nullopt;
    return journalexchange::toCsv(*entries);
}

bool Journal::exportJson(const QString &file)
{
    if (!open() || !d->exportTarget(file))
        return false;
    const auto contents = jsonExport();
    QString why;
    if (contents && writeAtomically(file, *contents, why))
        return true;
    if (!why.isEmpty())
        d->tell(why);
    return false;
}

bool Journal::exportCsv(const QString &file)
{
    if (!open() || !d->exportTarget(file))
        return false;
    const auto contents = csvExport();
    QString why;
    if (contents && writeAtomically(file, *contents, why))
        return true;
    if (!why.isEmpty())
        d->tell(why);
    return false;
}

ImportResult Journal::importJson(const QString &file)
{
    ImportResult result;
    const auto fail = [this, &result](const QString &why) {
        result.added = 0;
        result.skipped = 0;
        result.problem = why;
        d->tell(why);
        return result;
    };
    if (!open())
        return fail(QStringLiteral("Nothing can be imported: %1").arg(d->openFailure));
    if (!d->mayWrite())
        return fail(
            QStringLiteral("Nothing can be imported: the journal at %1 was opened for reading only.").arg(d->path));
    QFile in(file);
    constexpr qint64 Largest = qint64(512) * 1024 * 1024;
    if (!in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("The file %1 cannot be read: %2.").arg(file, in.errorString()));
    if (in.size() > Largest)
        return fail(QStringLiteral("The file %1 is too large to be a journal export.").arg(file));
    const journalexchange::ParsedJson parsed = journalexchange::fromJson(in.readAll());
    if (!parsed.problem.isEmpty())
        return fail(parsed.problem + QStringLiteral(" Nothing was imported."));

    QSqlQuery query(d->db);
    if (!d->begin(query))
        return fail(QStringLiteral("Nothing was imported: %1.").arg(writeFailure(query.lastError())));
    const auto abandon = [this, &fail](const QSqlError &error) {
        const QString why = writeFailure(error);
        d->rollback();
        return fail(QStringLiteral("Nothing was imported: %1.").arg(why));
    };
    QSqlQuery lookup(d->db);
    if (!lookup.prepare(QStringLiteral("SELECT 1 FROM readings WHERE uid = ?")))
        return abandon(lookup.lastError());
    Private::InsertStatements statements(d->db);
    if (!statements.prepared)
        return abandon(statements.error);
    std::unordered_set<QString> seen;
    for (const JournalEntry &entry : parsed.entries) {
        if (!seen.insert(entry.uid).second) {
            ++result.skipped;
            continue;
        }
        lookup.bindValue(0, entry.uid);
        if (!lookup.exec())
            return abandon(lookup.lastError());
        const bool present = lookup.next();
        lookup.finish();
        if (present) {
            ++result.skipped;
            continue;
        }
        if (!statements.insert(entry))
            return abandon(statements.error);
        ++result.added;
    }
    if (!d->commit(query))
        return abandon(query.lastError());
    // The person's spreads come after the readings, each as a spread file
    // would: one the journal holds already adds nothing.
    for (const Spread &spread : parsed.spreads) {
        if (!importSpread(spread)) {
            result.problem = d->problem;
            break;
        }
    }
    return result;
}

std::optional<qint64> Journal::latestId()
{
    if (!open())
        return std::nullopt;
    QSqlQuery query(d->db);
    if (!exec(query, QStringLiteral("SELECT id FROM readings ORDER BY laid_epoch DESC, id DESC LIMIT 1"))) {
        d->tell(QStringLiteral("The journal at %1 cannot be read: %2.").arg(d->path, errorText(query.lastError())));
        return std::nullopt;
    }
    if (!query.next())
        return std::nullopt;
    return query.value(0).toLongLong();
}

WholeReading keptWholeReading(const JournalEntry &entry)
{
    // English reads exactly what was shown when the reading was laid, even
    // should the rules that compose it change later.
    if (textLanguage() == Language::English && !entry.wholeReading.isEmpty())
        return wholeReadingFromText(entry.wholeReading);
    if (entry.cardsComingBack)
        return composeWholeReading(entry.reading,
                                   QList<int>(entry.cardsComingBack->begin(), entry.cardsComingBack->end()));
    return wholeReadingFromText(entry.wholeReading);
}

JournalCheck Journal::check(const QString &path)
{
    JournalCheck result;
    const QFileInfo info(path);
    if (!existsAtAll(path)) {
        result.findings << QStringLiteral("There is no journal at %1.").arg(path);
        return result;
    }
    if (!info.isFile() || info.size() == 0) {
        result.findings << QStringLiteral("The journal at %1 is %2.")
                               .arg(path, info.isFile() ? QStringLiteral("empty") : QStringLiteral("not a file"));
        return result;
    }
    const bool tidy = !hasCompanions(path);
    const QString connectionName = QStringLiteral("sothmira-journal-check-%1").arg(connectionCounter.fetch_add(1));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        openReadOnly(db, path);
        QSqlQuery query(db);
        const auto unreadable = [&result, &path](const QSqlError &error) {
            result.findings
                << (meansDamage(error)
                        ? QStringLiteral("The journal at %1 is not a database or is damaged.").arg(path)
                        : QStringLiteral("The journal at %1 cannot be read: %2.").arg(path, writeFailure(error)));
        };
        if (!db.open()) {
            unreadable(db.lastError());
        } else if (!exec(query, QStringLiteral("PRAGMA user_version")) || !query.next()) {
            unreadable(query.lastError());
        } else {
            result.readable = true;
            result.schemaVersion = query.value(0).toInt();
            query.finish();
            QStringList problems;
            if (exec(query, QStringLiteral("PRAGMA integrity_check"))) {
                while (query.next())
                    if (query.value(0).toString() != QLatin1String("ok"))
                        problems << query.value(0).toString();
            } else {
                problems << errorText(query.lastError());
            }
            query.finish();
            if (problems.isEmpty()) {
                if (!exec(query, QStringLiteral("PRAGMA foreign_key_check")))
                    problems << errorText(query.lastError());
                int orphans = 0;
                while (query.next())
                    ++orphans;
                if (orphans > 0)
                    problems << QStringLiteral("%1 rows refer to readings that are not there").arg(orphans);
                query.finish();
            }
            result.intact = problems.isEmpty();
            if (!result.intact)
                result.findings << QStringLiteral("The journal at %1 is damaged: %2.")
                                       .arg(path, problems.mid(0, 5).join(QStringLiteral("; ")));
            // Version 0 is a database without our tables; one with tables of
            // its own is someone else's.
            if (result.intact && result.schemaVersion == 0
                && exec(query, QStringLiteral("SELECT count(*) FROM sqlite_master")) && query.next()
                && query.value(0).toInt() > 0)
                result.findings
                    << QStringLiteral("The file at %1 is a database, but not a Sothmira journal.").arg(path);
            query.finish();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    if (tidy)
        tidyCompanions(path, connectionName + QStringLiteral("-tidy"));
    return result;
}

QString Journal::backup(const QString &path, const QString &target, bool replace)
{
    if (!existsAtAll(path))
        return QStringLiteral("There is no journal at %1.").arg(path);
    if (sothmira::isJournalFile(path, target))
        return QStringLiteral("A backup cannot be written over the journal itself; choose another file.");
    if (!replace && existsAtAll(target))
        return QStringLiteral("The file %1 is there already, so no backup was written over it.").arg(target);
    const bool tidy = !hasCompanions(path);
    const QString connectionName = QStringLiteral("sothmira-journal-backup-%1").arg(connectionCounter.fetch_add(1));
    QString why;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        openReadOnly(db, path);
        if (!db.open()) {
            why = QStringLiteral("The journal at %1 cannot be opened: %2.").arg(path, writeFailure(db.lastError()));
        } else {
            const QString failure = copyDatabase(db, target, replace);
            if (failure == QLatin1String("the file is there already"))
                why = QStringLiteral("The file %1 is there already, so no backup was written over it.").arg(target);
            else if (!failure.isEmpty())
                why = QStringLiteral("The backup of the journal at %1 cannot be written to %2: %3.")
                          .arg(path, target, failure);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    if (tidy)
        tidyCompanions(path, connectionName + QStringLiteral("-tidy"));
    if (!why.isEmpty())
        qCWarning(journalLog).noquote() << why;
    return why;
}

} // namespace sothmira
