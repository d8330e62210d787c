// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/reading.h"
#include "core/spreads.h"
#include "core/wholereading.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace sothmira {

// A reading as the journal keeps it, with what the person wrote about it.
struct JournalEntry {
    qint64 id = 0;
    // Stays with the reading through export and import, so an import can
    // tell a reading it already holds.
    QString uid;
    Reading reading;
    QString note;
    // What came of the reading, written later, with its own date.
    QString outcome;
    QDate outcomeDate;
    // What the cards said together when the reading was laid, in English
    // whatever the language of the windows, paragraphs separated by an
    // empty line; empty for a reading kept without it.
    QString wholeReading;
    // The cards that lay in at least three of the five readings kept before
    // it when it was laid, in deck order: with the reading, what its reading
    // as a whole is composed again from in another language. Nothing for a
    // reading kept before the journal held them (it has its text alone).
    std::optional<std::vector<int>> cardsComingBack;
};

// The reading as a whole of a kept reading in the language of the program's
// texts now (textLanguage()): in English the text it was kept with; in
// another language composed again from the reading and its cards coming
// back. A reading kept without them reads as it was kept.
[[nodiscard]] WholeReading keptWholeReading(const JournalEntry &entry);

// One line of the journal's list: enough to show and search, without the
// whole reading.
struct JournalRow {
    qint64 id = 0;
    QDateTime laidAt;
    int spreadKind = 0;
    // The name of the person's own spread it was laid in; empty for one of
    // the program's (spreadKind).
    QString spreadName;
    QString question;
    // The first line of the note, at most 80 characters.
    QString noteStart;
    ReadingOrigin origin = ReadingOrigin::Shuffled;
    // The shown positions' cards in position order; a negative number is
    // the card lying reversed.
    std::vector<int> cards;
    // One of its cards came up in at least three of the last five readings.
    bool holdsReturningCard = false;
};

// What the journal's list shows; an empty field filters nothing.
struct JournalFilter {
    // Words to find in questions, notes and card names, as typed (never
    // query syntax): every word must match, each as the start of a word.
    QString text;
    int spreadKind = 0;
    // The name of a person's own spread: the readings laid in a spread of
    // that name, as it was named when they were laid.
    QString ownSpreadName;
    // A card 1..26 that must be among the shown positions.
    int card = 0;
    // Upright or Reversed: with `card`, that card lying so; without it, any
    // shown card lying so. Only readings in which cards could come up
    // reversed are found by their orientation.
    int orientation = 0;
    // Inclusive, by the local date the reading was laid.
    QDate from;
    QDate to;
};

struct CardCount {
    int drawn = 0;
    // Reversed, out of `drawnWhereReversible`: the times it was drawn in a
    // reading that allowed reversed cards.
    int reversed = 0;
    int drawnWhereReversible = 0;
};

// What keeps coming back. Only shown positions count.
struct JournalStatistics {
    int readings = 0;
    // The readings in which cards could come up reversed.
    int readingsWithReversals = 0;
    // Index 1..26 (0 unused).
    std::array<CardCount, DeckSize + 1> allTime{};
    std::array<CardCount, DeckSize + 1> last30Days{};
    std::array<CardCount, DeckSize + 1> last90Days{};
    // Readings per month, oldest month first, every month from the first
    // reading's to the last's (a month without readings counts 0).
    std::vector<std::pair<QDate, int>> perMonth;
    // Cards in at least three of the last five readings.
    std::vector<int> returningCards;
};

// One of the person's own spreads as the journal keeps it.
struct OwnSpread {
    qint64 id = 0;
    Spread spread;
};

struct ImportResult {
    int added = 0;
    int skipped = 0;
    // Empty when the file was read; else why it was not (nothing is added then).
    QString problem;
};

// How a Journal may treat its file.
enum class JournalAccess {
    // Sothmira's own: a missing journal is started, one that cannot be used
    // is moved aside and a new one started, an earlier version is upgraded.
    Keep,
    // Reads a journal of this version and never writes anything: a missing
    // file is not created, nothing is moved aside, migrated or checkpointed.
    ReadOnly,
    // Writes a journal of this version where it stands: a missing one is
    // started, but one that cannot be used or is of an earlier version is
    // left as it is and the journal stays closed.
    WriteInPlace,
    // Brings a journal of an earlier version up to this one; never starts a
    // missing one, never moves one aside.
    Upgrade,
};

// Why a journal is open or not, for a program that acts on the answer.
enum class JournalState { NotOpened, Open, Missing, Damaged, Newer, Older, Unusable };

// What `check` finds in a journal file.
struct JournalCheck {
    // The file exists and SQLite can read it.
    bool readable = false;
    // PRAGMA integrity_check and foreign_key_check found nothing.
    bool intact = false;
    // PRAGMA user_version; -1 when it could not be read.
    int schemaVersion = -1;
    // The findings, one sentence each; the reason when it could not be read.
    QStringList findings;
};

// The person's journal: one SQLite file. Opened when first asked for, never
// deleted or overwritten by the program: a file that cannot be used is moved
// aside untouched and a new one started; a file of a newer Sothmira is left
// alone and the journal stays closed.
class Journal {
public:
    // SOTHMIRA_JOURNAL when set, else "journal.sqlite" in the user's data
    // folder (QStandardPaths::AppDataLocation).
    [[nodiscard]] static QString defaultPath();

    explicit Journal(QString path, JournalAccess access = JournalAccess::Keep);
    ~Journal();
    Journal(const Journal &) = delete;
    Journal &operator=(const Journal &) = delete;

    [[nodiscard]] QString path() const;
    // True when writing `file` would write over the journal or one of its
    // companion files: nothing is ever saved there.
    [[nodiscard]] bool isJournalFile(const QString &file) const;

    // Opens the file on the first call (creating or upgrading it as its
    // JournalAccess allows); later calls say whether it is open. False when
    // it cannot be used: takeProblem() says why, state() what was found.
    bool open();
    [[nodiscard]] bool isOpen() const;
    // What went wrong last, in a sentence for the person; empty when nothing
    // did. Reading it clears it, so each problem is told once.
    [[nodiscard]] QString takeProblem();
    // What open() found.
    [[nodiscard]] JournalState state() const;
    // The schema version the file held when it was opened; -1 when unknown.
    [[nodiscard]] int versionFound() const;
    // Where the copy of an earlier version's file was kept before it was
    // upgraded (journal.sqlite.v1-<date>); empty when there was none.
    [[nodiscard]] QString keptCopy() const;

    // Each save is one transaction; nothing when it failed (takeProblem()).
    // `wholeReading` is kept with it as it stands.
    std::optional<qint64> keep(const Reading &reading, const QString &wholeReading = {});
    // A reading laid now, with the cards that were coming back when it was
    // laid (returningCardsBefore()): its reading as a whole is composed
    // from them and kept in English, whatever the windows' language, and
    // the cards are kept so that it can be composed again in any.
    std::optional<qint64> keepWithCardsComingBack(const Reading &reading, const std::vector<int> &cardsComingBack);
    bool setNote(qint64 id, const QString &note);
    bool setOutcome(qint64 id, const QString &outcome, const QDate &date);
    bool remove(qint64 id);
    bool removeAll();

    [[nodiscard]] std::optional<JournalEntry> entry(qint64 id);
    // The reading laid last; nothing when the journal is empty or closed.
    [[nodiscard]] std::optional<qint64> latestId();
    // Newest first.
    [[nodiscard]] std::vector<JournalRow> find(const JournalFilter &filter = {});
    // At most `limit` rows of find(filter), those that come after `after` in
    // its order (from the newest when `after` is null): a list that reads
    // the journal as it is scrolled, whatever its length.
    [[nodiscard]] std::vector<JournalRow> findPage(const JournalFilter &filter, const JournalRow *after, int limit);
    // How many rows find(filter) would give.
    [[nodiscard]] int countFound(const JournalFilter &filter);
    [[nodiscard]] int count();
    [[nodiscard]] JournalStatistics statistics(const QDate &today);
    // The cards of the shown positions of readings laid from `from` to `to`
    // (local dates, inclusive); index 1..26.
    [[nodiscard]] std::array<CardCount, DeckSize + 1> cardCounts(const QDate &from, const QDate &to);
    // The cards that lay in at least three of the five readings kept before
    // the reading `id`, in deck order; before any reading laid now when
    // there is no `id`. Only shown positions count.
    [[nodiscard]] std::vector<int> returningCardsBefore(std::optional<qint64> id);

    // The person's own spreads, by name. They are kept whether or not
    // readings are.
    [[nodiscard]] std::vector<OwnSpread> spreads();
    // The names of the person's own spreads a reading can be found by: those
    // kept, and those readings were laid in (since renamed or deleted too),
    // in the order of spreads().
    [[nodiscard]] QStringList ownSpreadNames();
    // Keeps a new spread (id 0) or changes one; its id, or nothing when it
    // cannot be kept (takeProblem(): a problem of the spread, a name taken,
    // a journal that cannot be written).
    std::optional<qint64> saveSpread(qint64 id, const Spread &spread);
    bool removeSpread(qint64 id);
    // Keeps a spread from elsewhere (a file, an export): nothing when the
    // same spread is kept already (its id comes back); under "Name (2)",
    // "Name (3)" ... when its name is another's.
    std::optional<qint64> importSpread(const Spread &spread, bool *added = nullptr);

    // The documented, versioned JSON format (docs/journal-format.md) and a CSV
    // of one row per shown position. False when the file could not be written.
    bool exportJson(const QString &file);
    bool exportCsv(const QString &file);
    ImportResult importJson(const QString &file);
    // The exports' bytes, as exportJson() and exportCsv() write them; nothing
    // when the journal cannot be read (takeProblem()).
    [[nodiscard]] std::optional<QByteArray> jsonExport();
    [[nodiscard]] std::optional<QByteArray> csvExport();

    // The integrity and schema version of the journal at `path`, read
    // without writing anything.
    [[nodiscard]] static JournalCheck check(const QString &path);
    // A consistent copy of the journal at `path` in `target`, taken while
    // another process may be writing it (VACUUM INTO a passing file, then
    // renamed into place). An existing `target` is replaced only when
    // `replace`. Empty when done, else why not.
    [[nodiscard]] static QString backup(const QString &path, const QString &target, bool replace);

    // The schema version this build writes.
    static constexpr int SchemaVersion = 5;
    // The version of the JSON export format this build writes and reads up to.
    static constexpr int ExportFormatVersion = 3;
    // How long a save waits for another Sothmira writing the same journal.
    static constexpr int BusyTimeoutMs = 5000;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace sothmira
