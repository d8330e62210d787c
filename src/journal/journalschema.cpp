// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/journalschema.h"

#include "core/deck.h"
#include "core/language.h"
#include "core/reading.h"

namespace sothmira::journalschema {

namespace {

QStringList version1()
{
    // The twelve random houses are columns: a reading always has all twelve.
    QString houses;
    for (int slot = 1; slot <= 12; ++slot)
        houses += QStringLiteral("    house_%1 INTEGER NOT NULL CHECK (house_%1 BETWEEN 1 AND 12),\n").arg(slot);

    return {
        // laid_at is ISO 8601 with the offset the reading was laid in;
        // laid_epoch (seconds since 1970, UTC) and laid_offset (seconds east
        // of UTC) give it back without parsing and order the readings;
        // laid_date (yyyy-MM-dd, the date where it was laid) filters them.
        // shown_cards ("3,-17,8": the shown positions' cards in order, a
        // reversed one negative) and card_names (their names, for the search)
        // repeat what positions holds, so that the list is one plain query.
        QStringLiteral("CREATE TABLE readings (\n"
                       "    id INTEGER PRIMARY KEY,\n"
                       "    uid TEXT NOT NULL UNIQUE,\n"
                       "    laid_at TEXT NOT NULL,\n"
                       "    laid_epoch INTEGER NOT NULL,\n"
                       "    laid_offset INTEGER NOT NULL,\n"
                       "    laid_date TEXT NOT NULL,\n"
                       "    spread INTEGER NOT NULL CHECK (spread BETWEEN 1 AND 11),\n"
                       "    question TEXT NOT NULL DEFAULT '',\n"
                       "    origin INTEGER NOT NULL CHECK (origin IN (0, 1)),\n")
            + houses
            + QStringLiteral("    shown_cards TEXT NOT NULL,\n"
                             "    card_names TEXT NOT NULL,\n"
                             "    note TEXT NOT NULL DEFAULT '',\n"
                             "    outcome TEXT NOT NULL DEFAULT '',\n"
                             "    outcome_date TEXT\n"
                             ")"),
        QStringLiteral("CREATE INDEX readings_by_time ON readings (laid_epoch, id)"),
        QStringLiteral("CREATE INDEX readings_by_date ON readings (laid_date)"),
        // All thirteen positions; `shown` marks 1..Reading::shownPositions().
        // An unshown position of a reading entered by hand may hold 0.
        QStringLiteral("CREATE TABLE positions (\n"
                       "    reading_id INTEGER NOT NULL REFERENCES readings (id) ON DELETE CASCADE,\n"
                       "    position INTEGER NOT NULL CHECK (position BETWEEN 1 AND 13),\n"
                       "    card INTEGER NOT NULL CHECK (card BETWEEN 0 AND 26),\n"
                       "    orientation INTEGER NOT NULL CHECK (orientation BETWEEN 0 AND 2),\n"
                       "    shown INTEGER NOT NULL CHECK (shown IN (0, 1)),\n"
                       "    PRIMARY KEY (reading_id, position)\n"
                       ") WITHOUT ROWID"),
        QStringLiteral("CREATE INDEX positions_by_card ON positions (card, shown, orientation, reading_id)"),
        // The words to search, an index over the readings' own columns
        // (external content: the text is not kept twice); rowid is
        // readings.id. The triggers keep it in step.
        QStringLiteral("CREATE VIRTUAL TABLE readings_text USING fts5("
                       "question, note, outcome, card_names, content = 'readings', content_rowid = 'id', "
                       "tokenize = 'unicode61 remove_diacritics 2')"),
        QStringLiteral("CREATE TRIGGER readings_text_insert AFTER INSERT ON readings BEGIN\n"
                       "    INSERT INTO readings_text (rowid, question, note, outcome, card_names)\n"
                       "        VALUES (new.id, new.question, new.note, new.outcome, new.card_names);\n"
                       "END"),
        QStringLiteral("CREATE TRIGGER readings_text_delete AFTER DELETE ON readings BEGIN\n"
                       "    INSERT INTO readings_text (readings_text, rowid, question, note, outcome, card_names)\n"
                       "        VALUES ('delete', old.id, old.question, old.note, old.outcome, old.card_names);\n"
                       "END"),
        QStringLiteral(
            "CREATE TRIGGER readings_text_update AFTER UPDATE OF question, note, outcome, card_names ON readings BEGIN\n"
            "    INSERT INTO readings_text (readings_text, rowid, question, note, outcome, card_names)\n"
            "        VALUES ('delete', old.id, old.question, old.note, old.outcome, old.card_names);\n"
            "    INSERT INTO readings_text (rowid, question, note, outcome, card_names)\n"
            "        VALUES (new.id, new.question, new.note, new.outcome, new.card_names);\n"
            "END"),
    };
}

// The readings' columns both versions have, in their order.
QString version1ReadingColumns()
{
    QString columns = QStringLiteral("id, uid, laid_at, laid_epoch, laid_offset, laid_date, spread, question, origin");
    for (int slot = 1; slot <= 12; ++slot)
        columns += QStringLiteral(", house_%1").arg(slot);
    return columns + QStringLiteral(", shown_cards, card_names, note, outcome, outcome_date");
}

QStringList version2()
{
    QString houses;
    for (int slot = 1; slot <= 12; ++slot)
        houses += QStringLiteral("    house_%1 INTEGER NOT NULL CHECK (house_%1 BETWEEN 1 AND 12),\n").arg(slot);
    const QString columns = version1ReadingColumns();
    return {
        // The readings' table is made anew, as SQLite changes a column's
        // check: its spread is no longer one of a fixed few. The migration
        // runs with the foreign keys off, so that dropping the old table
        // takes no position with it; ids, and with them the positions and
        // the words' index, stay as they were.
        // spread: the program's spread, or 0 for one of the person's own,
        // whose copy as laid (its JSON, core/spreadfile.h) is spread_copy.
        // reversals: whether cards could come up reversed.
        QStringLiteral("CREATE TABLE readings_v2 (\n"
                       "    id INTEGER PRIMARY KEY,\n"
                       "    uid TEXT NOT NULL UNIQUE,\n"
                       "    laid_at TEXT NOT NULL,\n"
                       "    laid_epoch INTEGER NOT NULL,\n"
                       "    laid_offset INTEGER NOT NULL,\n"
                       "    laid_date TEXT NOT NULL,\n"
                       "    spread INTEGER NOT NULL CHECK (spread >= 0),\n"
                       "    question TEXT NOT NULL DEFAULT '',\n"
                       "    origin INTEGER NOT NULL CHECK (origin IN (0, 1)),\n")
            + houses
            + QStringLiteral("    shown_cards TEXT NOT NULL,\n"
                             "    card_names TEXT NOT NULL,\n"
                             "    note TEXT NOT NULL DEFAULT '',\n"
                             "    outcome TEXT NOT NULL DEFAULT '',\n"
                             "    outcome_date TEXT,\n"
                             "    reversals INTEGER NOT NULL DEFAULT 1 CHECK (reversals IN (0, 1)),\n"
                             "    spread_copy TEXT,\n"
                             "    CHECK ((spread = 0) = (spread_copy IS NOT NULL))\n"
                             ")"),
        QStringLiteral("INSERT INTO readings_v2 (%1) SELECT %1 FROM readings").arg(columns),
        QStringLiteral("DROP TABLE readings"),
        QStringLiteral("ALTER TABLE readings_v2 RENAME TO readings"),
        QStringLiteral("CREATE INDEX readings_by_time ON readings (laid_epoch, id)"),
        // With reversals, so that the statistics of a period read the index alone.
        QStringLiteral("CREATE INDEX readings_by_date ON readings (laid_date, reversals)"),
        // The statistics take the readings laid without reversals off the whole.
        QStringLiteral("CREATE INDEX readings_without_reversals ON readings (id) WHERE reversals = 0"),
        QStringLiteral("CREATE TRIGGER readings_text_insert AFTER INSERT ON readings BEGIN\n"
                       "    INSERT INTO readings_text (rowid, question, note, outcome, card_names)\n"
                       "        VALUES (new.id, new.question, new.note, new.outcome, new.card_names);\n"
                       "END"),
        QStringLiteral("CREATE TRIGGER readings_text_delete AFTER DELETE ON readings BEGIN\n"
                       "    INSERT INTO readings_text (readings_text, rowid, question, note, outcome, card_names)\n"
                       "        VALUES ('delete', old.id, old.question, old.note, old.outcome, old.card_names);\n"
                       "END"),
        QStringLiteral(
            "CREATE TRIGGER readings_text_update AFTER UPDATE OF question, note, outcome, card_names ON readings BEGIN\n"
            "    INSERT INTO readings_text (readings_text, rowid, question, note, outcome, card_names)\n"
            "        VALUES ('delete', old.id, old.question, old.note, old.outcome, old.card_names);\n"
            "    INSERT INTO readings_text (rowid, question, note, outcome, card_names)\n"
            "        VALUES (new.id, new.question, new.note, new.outcome, new.card_names);\n"
            "END"),
        // The person's own spreads: the name is the menu's caption, so no
        // two share one; definition is the spread's JSON (core/spreadfile.h).
        QStringLiteral("CREATE TABLE spreads (\n"
                       "    id INTEGER PRIMARY KEY,\n"
                       "    name TEXT NOT NULL UNIQUE,\n"
                       "    definition TEXT NOT NULL\n"
                       ")"),
    };
}

// The search index over the readings' texts, with `columns` (the first is
// the index's own) and any further `options` of the index, and the triggers
// that keep it in step.
QStringList textIndex(const QStringList &columns, const QString &options = {})
{
    const QString list = columns.join(QStringLiteral(", "));
    QStringList fromNew;
    QStringList fromOld;
    for (const QString &column : columns) {
        fromNew << QStringLiteral("new.") + column;
        fromOld << QStringLiteral("old.") + column;
    }
    const QString add = QStringLiteral("    INSERT INTO readings_text (rowid, %1)\n        VALUES (new.id, %2);\n")
                            .arg(list, fromNew.join(QStringLiteral(", ")));
    const QString remove =
        QStringLiteral(
            "    INSERT INTO readings_text (readings_text, rowid, %1)\n        VALUES ('delete', old.id, %2);\n")
            .arg(list, fromOld.join(QStringLiteral(", ")));
    return {
        QStringLiteral("CREATE VIRTUAL TABLE readings_text USING fts5("
                       "%1, content = 'readings', content_rowid = 'id', "
                       "tokenize = 'unicode61 remove_diacritics 2'%2)")
            .arg(list, options),
        QStringLiteral("CREATE TRIGGER readings_text_insert AFTER INSERT ON readings BEGIN\n%1END").arg(add),
        QStringLiteral("CREATE TRIGGER readings_text_delete AFTER DELETE ON readings BEGIN\n%1END").arg(remove),
        QStringLiteral("CREATE TRIGGER readings_text_update AFTER UPDATE OF %1 ON readings BEGIN\n%2%3END")
            .arg(list, remove, add),
    };
}

// What the cards said together when the reading was laid, kept with it and
// searched with its other texts. The index is made again with the new
// column and filled from the readings as they stand.
QStringList version3()
{
    QStringList statements{
        QStringLiteral("DROP TRIGGER readings_text_insert"),
        QStringLiteral("DROP TRIGGER readings_text_delete"),
        QStringLiteral("DROP TRIGGER readings_text_update"),
        QStringLiteral("DROP TABLE readings_text"),
        QStringLiteral("ALTER TABLE readings ADD COLUMN whole_reading TEXT NOT NULL DEFAULT ''"),
    };
    statements << textIndex({QStringLiteral("question"), QStringLiteral("note"), QStringLiteral("outcome"),
                             QStringLiteral("card_names"), QStringLiteral("whole_reading")});
    statements << QStringLiteral("INSERT INTO readings_text (readings_text) VALUES ('rebuild')");
    return statements;
}

QStringList version4()
{
    // The words' index anew, with an index of every word's first one and
    // first two letters: the first letters of a word, as the search is
    // typed, then read one list of readings instead of merging the lists of
    // every word that begins so. It finds what it found before. The
    // readings' own columns fill it again.
    QStringList statements{
        QStringLiteral("DROP TRIGGER readings_text_insert"),
        QStringLiteral("DROP TRIGGER readings_text_delete"),
        QStringLiteral("DROP TRIGGER readings_text_update"),
        QStringLiteral("DROP TABLE readings_text"),
    };
    statements << textIndex({QStringLiteral("question"), QStringLiteral("note"), QStringLiteral("outcome"),
                             QStringLiteral("card_names"), QStringLiteral("whole_reading")},
                            QStringLiteral(", prefix = '1 2'"));
    statements << QStringLiteral("INSERT INTO readings_text (readings_text) VALUES ('rebuild')");
    // The shown positions of one orientation in the readings' order, so
    // that the readings holding any card so are counted in one pass.
    statements << QStringLiteral("CREATE INDEX positions_by_orientation ON positions (shown, orientation, reading_id)");
    return statements;
}

QStringList version5()
{
    // cards_coming_back: the cards that lay in three of the five readings
    // kept before it when it was laid ("3,17", empty when none did), from
    // which its reading as a whole is composed again in the language it is
    // read in; NULL for a reading kept before, which has only its text.
    // card_names: each card under its names in every language, so that the
    // search finds it by any; the index is made anew and filled from the
    // readings' own columns, the names written again from the positions.
    QStringList statements{
        QStringLiteral("DROP TRIGGER readings_text_insert"),
        QStringLiteral("DROP TRIGGER readings_text_delete"),
        QStringLiteral("DROP TRIGGER readings_text_update"),
        QStringLiteral("DROP TABLE readings_text"),
        QStringLiteral("ALTER TABLE readings ADD COLUMN cards_coming_back TEXT"),
    };
    QString names = QStringLiteral("CASE p.card");
    for (int card = 1; card <= DeckSize; ++card) {
        QString quoted = searchedCardNames(card);
        quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
        names += QStringLiteral(" WHEN %1 THEN '%2'").arg(card).arg(quoted);
    }
    names += QStringLiteral(" END");
    statements << QStringLiteral("UPDATE readings SET card_names = coalesce((SELECT group_concat(names, ' ') FROM "
                                 "(SELECT %1 AS names FROM positions p WHERE p.reading_id = readings.id "
                                 "AND p.shown = 1 ORDER BY p.position)), '')")
                      .arg(names);
    statements << textIndex({QStringLiteral("question"), QStringLiteral("note"), QStringLiteral("outcome"),
                             QStringLiteral("card_names"), QStringLiteral("whole_reading")},
                            QStringLiteral(", prefix = '1 2'"));
    statements << QStringLiteral("INSERT INTO readings_text (readings_text) VALUES ('rebuild')");
    return statements;
}

} // namespace

const std::vector<Migration> &migrations()
{
    static const std::vector<Migration> steps{
        {1, version1()}, {2, version2()}, {3, version3()}, {4, version4()}, {5, version5()},
    };
    return steps;
}

QString searchedCardNames(int card)
{
    QStringList names;
    for (const Language language : AllLanguages) {
        if (const DeckCard *deck = deckCard(card, language); deck && !names.contains(deck->name))
            names << deck->name;
    }
    return names.join(QLatin1Char(' '));
}

} // namespace sothmira::journalschema
