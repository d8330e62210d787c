// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/journalcommands.h"

#include "cli/readingoutput.h"
#include "core/deck.h"
#include "core/fixedtext.h"
#include "core/projectinfo.h"
#include "core/spreadfile.h"
#include "core/spreads.h"
#include "journal/journal.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

namespace sothmira::journalcli {

namespace {

constexpr auto ProgramName = "sothmira-journal";

void write(std::FILE *stream, const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

void writeOut(const QByteArray &bytes)
{
    write(stdout, bytes);
}

// The reason on one line, so that a script reading standard error line by
// line gets it whole: SQLite's own reports (integrity_check's) span lines.
int fail(int status, QString sentence)
{
    sentence.replace(QLatin1Char('\n'), QLatin1Char(' '));
    write(stderr, QStringLiteral("%1: %2\n").arg(QLatin1String(ProgramName), sentence).toUtf8());
    return status;
}

int wrongUsage(const QString &command, const QString &why)
{
    return fail(WrongUsage,
                QStringLiteral("%1 (see \"%2 %3--help\").")
                    .arg(why, QLatin1String(ProgramName), command.isEmpty() ? QString() : command + QLatin1Char(' ')));
}

// What one command is: its name, how it is called, what it does, and the
// work, given the journal's path and its own arguments.
struct Command {
    const char *name;
    const char *synopsis;
    const char *summary;
    int (*run)(const QString &journalPath, const QStringList &arguments);
};

const std::vector<Command> &commands();

const Command *commandNamed(const QString &name)
{
    for (const Command &command : commands())
        if (name == QLatin1String(command.name))
            return &command;
    return nullptr;
}

QString usageLine(const Command &command)
{
    return QStringLiteral("%1 [--journal FILE] %2 %3")
        .arg(QLatin1String(ProgramName), QLatin1String(command.name), QLatin1String(command.synopsis))
        .trimmed();
}

// A command's own parser with --help; false (with the status in `status`)
// when the command is done already: its help shown, or its usage wrong.
bool parseCommand(QCommandLineParser &parser, const QString &name, const QStringList &arguments, int &status)
{
    const QCommandLineOption help(QStringLiteral("help"), QStringLiteral("Shows this help."));
    parser.addOption(help);
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    if (!parser.parse(QStringList{name} + arguments)) {
        QString why = parser.errorText();
        if (why.endsWith(QLatin1Char('.')))
            why.chop(1);
        status = wrongUsage(name, why);
        return false;
    }
    if (parser.isSet(help)) {
        const Command *command = commandNamed(name);
        QString text = QStringLiteral("Usage: %1\n%2\n").arg(usageLine(*command), QLatin1String(command->summary));
        // Qt's own help text lists the options; its first lines are its usage.
        const QString options = parser.helpText().section(QStringLiteral("\n\n"), 1);
        if (!options.trimmed().isEmpty())
            text += QLatin1Char('\n') + options;
        writeOut(text.toUtf8());
        status = Success;
        return false;
    }
    return true;
}

int reportNotOpen(Journal &journal)
{
    if (journal.state() == JournalState::Older)
        return fail(FileProblem, QStringLiteral("The journal at %1 is of an earlier version (journal version %2; "
                                                "this one reads %3): \"%4 upgrade\" brings it up to date.")
                                     .arg(journal.path())
                                     .arg(journal.versionFound())
                                     .arg(Journal::SchemaVersion)
                                     .arg(QLatin1String(ProgramName)));
    const QString problem = journal.takeProblem();
    return fail(FileProblem, problem.isEmpty()
                                 ? QStringLiteral("The journal at %1 cannot be opened.").arg(journal.path())
                                 : problem);
}

std::optional<int> positiveNumber(const QString &text)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok || number < 1)
        return std::nullopt;
    return number;
}

// A spread by its short name (any case) or its number.
std::optional<int> spreadNamed(const QString &text)
{
    if (const auto number = positiveNumber(text); number && *number <= SpreadCount)
        return number;
    for (const Spread &spread : spreadCatalogue())
        if (readingoutput::spreadName(spread.kind).compare(text, Qt::CaseInsensitive) == 0)
            return spread.kind;
    return std::nullopt;
}

// A name without its accents and case, as the search's index folds words.
QString foldedName(const QString &name)
{
    QString folded;
    for (const QChar c : name.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            folded += c;
    return folded.toCaseFolded();
}

// A card by its name in any of the program's languages (any case, with or
// without its accents: "Amón", "amon") or its number.
std::optional<int> cardNamed(const QString &text)
{
    if (const auto number = positiveNumber(text); number && *number <= DeckSize)
        return number;
    const QString wanted = foldedName(text.trimmed());
    for (const Language language : AllLanguages)
        for (int card = 1; card <= DeckSize; ++card)
            if (const DeckCard *deck = deckCard(card, language); deck && foldedName(deck->name) == wanted)
                return card;
    return std::nullopt;
}

QStringList spreadNames()
{
    QStringList names;
    for (const Spread &spread : spreadCatalogue())
        names << readingoutput::spreadName(spread.kind);
    return names;
}

// Rows newest first, as lines or JSON objects, at most `limit` (0: all).
int writeRows(Journal &journal, const JournalFilter &filter, int limit, bool json)
{
    const std::vector<JournalRow> rows = journal.find(filter);
    const QString problem = journal.takeProblem();
    if (!problem.isEmpty())
        return fail(FileProblem, problem);
    QByteArray out;
    const std::size_t shown = limit > 0 ? std::min(rows.size(), static_cast<std::size_t>(limit)) : rows.size();
    for (std::size_t i = 0; i < shown; ++i)
        out += json ? readingoutput::rowJson(rows[i]) : readingoutput::rowLine(rows[i]);
    writeOut(out);
    return Success;
}

int listReadings(const QString &journalPath, const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption since(QStringLiteral("since"),
                                   QStringLiteral("Only readings laid on DATE (yyyy-MM-dd) or later."),
                                   QStringLiteral("DATE"));
    const QCommandLineOption until(QStringLiteral("until"),
                                   QStringLiteral("Only readings laid on DATE (yyyy-MM-dd) or earlier."),
                                   QStringLiteral("DATE"));
    const QCommandLineOption spread(QStringLiteral("spread"),
                                    QStringLiteral("Only readings of the spread NAME (or its number)."),
                                    QStringLiteral("NAME"));
    const QCommandLineOption card(QStringLiteral("card"),
                                  QStringLiteral("Only readings that show the card NAME (or its number)."),
                                  QStringLiteral("NAME"));
    const QCommandLineOption reversed(QStringLiteral("reversed"),
                                      QStringLiteral("Only readings where that card, or with no --card any "
                                                     "card, lies reversed."));
    const QCommandLineOption limit(QStringLiteral("limit"), QStringLiteral("At most N readings, the newest."),
                                   QStringLiteral("N"));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("One JSON object a line."));
    parser.addOptions({since, until, spread, card, reversed, limit, json});
    int status = Success;
    if (!parseCommand(parser, QStringLiteral("list"), arguments, status))
        return status;
    if (!parser.positionalArguments().isEmpty())
        return wrongUsage(QStringLiteral("list"),
                          QStringLiteral("list takes no argument \"%1\"").arg(parser.positionalArguments().front()));

    JournalFilter filter;
    for (const auto &[option, into] : {std::pair{&since, &filter.from}, std::pair{&until, &filter.to}}) {
        if (!parser.isSet(*option))
            continue;
        *into = QDate::fromString(parser.value(*option), Qt::ISODate);
        if (!into->isValid())
            return wrongUsage(QStringLiteral("list"), QStringLiteral("--%1 wants a date yyyy-MM-dd, not \"%2\"")
                                                          .arg(option->names().front(), parser.value(*option)));
    }
    Journal journal(journalPath, JournalAccess::ReadOnly);
    if (parser.isSet(spread)) {
        const QString name = parser.value(spread);
        if (const auto kind = spreadNamed(name)) {
            filter.spreadKind = *kind;
        } else {
            // One of the person's own, by the name its readings were laid under.
            const QStringList own = journal.open() ? journal.ownSpreadNames() : QStringList();
            const auto found = std::find_if(own.begin(), own.end(), [&name](const QString &ownName) {
                return ownName.compare(name, Qt::CaseInsensitive) == 0;
            });
            if (found == own.end())
                return wrongUsage(QStringLiteral("list"),
                                  QStringLiteral("No spread is called \"%1\"; the spreads are %2")
                                      .arg(name, (spreadNames() + own).join(u", ")));
            filter.ownSpreadName = *found;
        }
    }
    if (parser.isSet(card)) {
        const auto number = cardNamed(parser.value(card));
        if (!number)
            return wrongUsage(QStringLiteral("list"),
                              QStringLiteral("No card is called \"%1\"").arg(parser.value(card)));
        filter.card = *number;
    }
    if (parser.isSet(reversed))
        filter.orientation = Reversed;
    int most = 0;
    if (parser.isSet(limit)) {
        const auto number = positiveNumber(parser.value(limit));
        if (!number)
            return wrongUsage(QStringLiteral("list"),
                              QStringLiteral("--limit wants a number from 1, not \"%1\"").arg(parser.value(limit)));
        most = *number;
    }
    if (!journal.open())
        return reportNotOpen(journal);
    return writeRows(journal, filter, most, parser.isSet(json));
}

int searchReadings(const QString &journalPath, const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("One JSON object a line."));
    parser.addOption(json);
    parser.addPositionalArgument(QStringLiteral("words"),
                                 QStringLiteral("Words to find in questions, notes, outcomes, card names and "
                                                "readings as a whole; each as the start of a word, every one."),
                                 QStringLiteral("WORDS..."));
    int status = Success;
    if (!parseCommand(parser, QStringLiteral("search"), arguments, status))
        return status;
    if (parser.positionalArguments().isEmpty())
        return wrongUsage(QStringLiteral("search"), QStringLiteral("search wants the words to find"));
    // The journal window's search: the same filter, so the same readings in
    // the same order.
    JournalFilter filter;
    filter.text = parser.positionalArguments().join(QLatin1Char(' '));
    Journal journal(journalPath, JournalAccess::ReadOnly);
    if (!journal.open())
        return reportNotOpen(journal);
    return writeRows(journal, filter, 0, parser.isSet(json));
}

int showReading(const QString &journalPath, const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("The reading as one JSON object."));
    parser.addOption(json);
    parser.addPositionalArgument(QStringLiteral("reading"),
                                 QStringLiteral("The reading's id, as list shows it, or \"latest\"."),
                                 QStringLiteral("ID|latest"));
    int status = Success;
    if (!parseCommand(parser, QStringLiteral("show"), arguments, status))
        return status;
    if (parser.positionalArguments().size() != 1)
        return wrongUsage(QStringLiteral("show"), QStringLiteral("show wants one reading's id, or \"latest\""));
    const QString which = parser.positionalArguments().front();
    std::optional<qint64> id;
    if (which != QLatin1String("latest")) {
        bool ok = false;
        id = which.toLongLong(&ok);
        if (!ok || *id < 1)
            return wrongUsage(QStringLiteral("show"),
                              QStringLiteral("\"%1\" is neither a reading's id nor \"latest\"").arg(which));
    }
    Journal journal(journalPath, JournalAccess::ReadOnly);
    if (!journal.open())
        return reportNotOpen(journal);
    if (!id) {
        id = journal.latestId();
        if (!id) {
            const QString problem = journal.takeProblem();
            return fail(FileProblem, problem.isEmpty()
                                         ? QStringLiteral("The journal at %1 holds no readings.").arg(journalPath)
                                         : problem);
        }
    }
    const std::optional<JournalEntry> entry = journal.entry(*id);
    if (!entry) {
        const QString problem = journal.takeProblem();
        return fail(FileProblem,
                    problem.isEmpty()
                        ? QStringLiteral("The journal at %1 holds no reading %2.").arg(journalPath).arg(*id)
                        : problem);
    }
    writeOut(parser.isSet(json) ? readingoutput::entryJson(*entry) : readingoutput::entryText(*entry));
    return Success;
}

int showStatistics(const QString &journalPath, const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption days(QStringLiteral("days"),
                                  QStringLiteral("Count the cards of the last N days only (today among them)."),
                                  QStringLiteral("N"));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("The figures as one JSON object."));
    parser.addOptions({days, json});
    int status = Success;
    if (!parseCommand(parser, QStringLiteral("stats"), arguments, status))
        return status;
    if (!parser.positionalArguments().isEmpty())
        return wrongUsage(QStringLiteral("stats"),
                          QStringLiteral("stats takes no argument \"%1\"").arg(parser.positionalArguments().front()));
    int period = 0;
    if (parser.isSet(days)) {
        const auto number = positiveNumber(parser.value(days));
        if (!number)
            return wrongUsage(QStringLiteral("stats"),
                              QStringLiteral("--days wants a number from 1, not \"%1\"").arg(parser.value(days)));
        period = *number;
    }
    Journal journal(journalPath, JournalAccess::ReadOnly);
    if (!journal.open())
        return reportNotOpen(journal);
    const QDate today = QDate::currentDate();
    const JournalStatistics statistics = journal.statistics(today);
    const auto cards = period > 0 ? journal.cardCounts(today.addDays(1 - period), today) : statistics.allTime;
    if (const QString problem = journal.takeProblem(); !problem.isEmpty())
        return fail(FileProblem, problem);
    writeOut(parser.isSet(json) ? readingoutput::statisticsJson(statistics, cards, period)
                                : readingoutput::statisticsText(statistics, cards, period));
    return Success;
}

int exportJournal(const QString &journalPath, const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption json(QStringLiteral("json"),
                                  QStringLiteral("The whole journal as JSON, which import reads again."));
    const QCommandLineOption csv(QStringLiteral("csv"), QStringLiteral("One CSV row per shown position."));
    parser.addOptions({json, csv});
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The file to write, or - for standard output."),
                                 QStringLiteral("FILE|-"));
    int status = Success;
    if (!parseCommand(parser, QStringLiteral("export"), arguments, status))
        return status;
    if (parser.isSet(json) == parser.isSet(csv))
        return wrongUsage(QStringLiteral("export"), QStringLiteral("export wants one of --json and --csv"));
    if (parser.positionalArguments().size() != 1)
        return wrongUsage(QStringLiteral("export"), QStringLiteral("export wants one file to write, or -"));
    const QString file = parser.positionalArguments().front();
    Journal journal(journalPath, JournalAccess::ReadOnly);
    if (!journal.open())
        return reportNotOpen(journal);
    // The Journal menu's own exports, so that the files are the same.
    if (file == QLatin1String("-")) {
        const std::optional<QByteArray> contents = parser.isSet(json) ? journal.jsonExport() : journal.csvExport();
        if (!contents)
            return fail(FileProblem, journal.takeProblem());
        writeOut(*contents);
        return Success;
    }
    const bool written = parser.isSet(json) ? journal.exportJson(file) : journal.exportCsv(file);
    if (!written)
        return fail(FileProblem, journal.takeProblem());
    return Success;
}

int importJournal(const QString &journalPath, const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A JSON file of the journal's export."),
                                 QStringLiteral("FILE"));
    int status = Success;
    if (!parseCommand(parser, QStringLiteral("import"), arguments, status))
        return status;
    if (parser.positionalArguments().size() != 1)
        return wrongUsage(QStringLiteral("import"), QStringLiteral("import wants one file to read"));
    Journal journal(journalPath, JournalAccess::WriteInPlace);
    if (!journal.open())
        return reportNotOpen(journal);
    const ImportResult result = journal.importJson(parser.positionalArguments().front());
    if (!result.problem.isEmpty())
        return fail(FileProblem, result.problem);
    // As the Journal menu tells it.
    QString told = result.added == 1 ? QStringLiteral("1 reading was added.")
                                     : QStringLiteral("%1 readings were added.").arg(result.added);
    if (result.skipped > 0)
        told += result.skipped == 1 ? QStringLiteral(" 1 was already in the journal.")
                                    : QStringLiteral(" %1 were already in the journal.").arg(result.skipped);
    writeOut((told + QLatin1Char('\n')).toUtf8());
    return Success;
}

int backupJournal(const QString &journalPath, const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption force(QStringLiteral("force"), QStringLiteral("Write over FILE if it is there."));
    parser.addOption(force);
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("Where the copy goes."),
                                 QStringLiteral("FILE"));
    int status = Success;
    if (!parseCommand(parser, QStringLiteral("backup"), arguments, status))
        return status;
    if (parser.positionalArguments().size() != 1)
        return wrongUsage(QStringLiteral("backup"), QStringLiteral("backup wants one file to write"));
    const QString target = parser.positionalArguments().front();
    const QFileInfo existing(target);
    if (!parser.isSet(force) && (existing.exists() || existing.isSymLink()))
        return fail(FileProblem, QStringLiteral("The file %1 is there already; backup writes over a file only with "
                                                "--force.")
                                     .arg(target));
    const QString why = Journal::backup(journalPath, target, parser.isSet(force));
    if (!why.isEmpty())
        return fail(FileProblem, why);
    return Success;
}

int checkJournal(const QString &journalPath, const QStringList &arguments)
{
    QCommandLineParser parser;
    int status = Success;
    if (!parseCommand(parser, QStringLiteral("check"), arguments, status))
        return status;
    if (!parser.positionalArguments().isEmpty())
        return wrongUsage(QStringLiteral("check"),
                          QStringLiteral("check takes no argument \"%1\"").arg(parser.positionalArguments().front()));
    const JournalCheck check = Journal::check(journalPath);
    QString out = QStringLiteral("journal: %1\n").arg(journalPath);
    if (check.readable) {
        out += QStringLiteral("schema version: %1 (this Sothmira writes %2)\n")
                   .arg(check.schemaVersion)
                   .arg(Journal::SchemaVersion);
        out += QStringLiteral("integrity: %1\n").arg(check.intact ? QStringLiteral("ok") : QStringLiteral("damaged"));
    }
    writeOut(out.toUtf8());
    if (!check.findings.isEmpty())
        return fail(FileProblem, check.findings.front());
    if (check.schemaVersion > Journal::SchemaVersion)
        return fail(FileProblem, QStringLiteral("The journal at %1 was made by a newer Sothmira (journal version %2; "
                                                "this one knows up to %3).")
                                     .arg(journalPath)
                                     .arg(check.schemaVersion)
                                     .arg(Journal::SchemaVersion));
    if (check.schemaVersion < Journal::SchemaVersion)
        writeOut(QStringLiteral("\"%1 upgrade\" brings it up to version %2.\n")
                     .arg(QLatin1String(ProgramName))
                     .arg(Journal::SchemaVersion)
                     .toUtf8());
    return Success;
}

int upgradeJournal(const QString &journalPath, const QStringList &arguments)
{
    QCommandLineParser parser;
    int status = Success;
    if (!parseCommand(parser, QStringLiteral("upgrade"), arguments, status))
        return status;
    if (!parser.positionalArguments().isEmpty())
        return wrongUsage(QStringLiteral("upgrade"),
                          QStringLiteral("upgrade takes no argument \"%1\"").arg(parser.positionalArguments().front()));
    Journal journal(journalPath, JournalAccess::Upgrade);
    if (!journal.open())
        return reportNotOpen(journal);
    if (journal.keptCopy().isEmpty()) {
        writeOut(QStringLiteral("The journal at %1 is at version %2 already.\n")
                     .arg(journalPath)
                     .arg(Journal::SchemaVersion)
                     .toUtf8());
    } else {
        writeOut(QStringLiteral("The journal at %1 was brought from version %2 up to version %3; the file as it was "
                                "is kept at %4.\n")
                     .arg(journalPath)
                     .arg(journal.versionFound())
                     .arg(Journal::SchemaVersion)
                     .arg(journal.keptCopy())
                     .toUtf8());
    }
    return Success;
}

// The own spreads' command joins this table with its own row.
// A spread by name (any case): the person's own first, then the program's
// by its short name or its menu caption. Nothing when none is so named.
std::optional<Spread> spreadByName(Journal &journal, const QString &name)
{
    for (const OwnSpread &own : journal.spreads())
        if (toQString(own.spread.shortName).compare(name, Qt::CaseInsensitive) == 0)
            return own.spread;
    for (const Spread &spread : spreadCatalogue()) {
        if (toQString(spread.shortName).compare(name, Qt::CaseInsensitive) == 0
            || toQString(spread.menuCaption).compare(name, Qt::CaseInsensitive) == 0)
            // Its file imports as a spread of the person's own, a start to change.
            return designedSpread(toQString(spread.shortName), toQString(spread.heading), designedPositions(spread));
    }
    return std::nullopt;
}

int spreadsList(Journal &journal)
{
    QString out;
    for (int kind : spreadKindsInMenuOrder())
        out += toQString(spreadByKind(kind)->shortName) + QStringLiteral("\tprogram\n");
    for (const OwnSpread &own : journal.spreads())
        out += toQString(own.spread.shortName) + QStringLiteral("\town\n");
    writeOut(out.toUtf8());
    return Success;
}

// Why the spread of `file` was not imported, as the one sentence that
// names the file: the reason's own sentence becomes its clause.
QString notImported(const QString &file, QString why)
{
    why = why.trimmed();
    if (why.endsWith(u'.'))
        why.chop(1);
    if (!why.isEmpty())
        why[0] = why[0].toLower();
    return QStringLiteral("Nothing was imported from %1, as %2.").arg(file, why);
}

int spreadsCommand(const QString &journalPath, const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("what"),
                                 QStringLiteral("list; export NAME FILE (a spread file, docs/spread-format.md); "
                                                "import FILE"),
                                 QStringLiteral("list|export NAME FILE|import FILE"));
    int status = Success;
    if (!parseCommand(parser, QStringLiteral("spreads"), arguments, status))
        return status;
    const QStringList words = parser.positionalArguments();
    const QString what = words.value(0);
    if (what == QLatin1String("list") && words.size() == 1) {
        Journal journal(journalPath, JournalAccess::ReadOnly);
        // Without a journal there are the program's spreads alone.
        if (!journal.open() && journal.state() != JournalState::Missing)
            return reportNotOpen(journal);
        return spreadsList(journal);
    }
    if (what == QLatin1String("export") && words.size() == 3) {
        Journal journal(journalPath, JournalAccess::ReadOnly);
        if (!journal.open() && journal.state() != JournalState::Missing)
            return reportNotOpen(journal);
        const std::optional<Spread> spread = spreadByName(journal, words[1]);
        if (!spread)
            return fail(FileProblem, QStringLiteral("No spread is named \"%1\".").arg(words[1]));
        if (journal.isJournalFile(words[2]))
            return fail(FileProblem, QStringLiteral("A spread cannot be written over the journal itself."));
        if (!writeSpreadFile(words[2], *spread))
            return fail(FileProblem, QStringLiteral("The file %1 cannot be written.").arg(words[2]));
        return Success;
    }
    if (what == QLatin1String("import") && words.size() == 2) {
        const SpreadReading read = readSpreadFile(words[1]);
        if (!read.spread)
            return fail(FileProblem, notImported(words[1], read.problem));
        Journal journal(journalPath, JournalAccess::WriteInPlace);
        if (!journal.open())
            return reportNotOpen(journal);
        bool added = false;
        if (!journal.importSpread(*read.spread, &added))
            return fail(FileProblem, notImported(words[1], journal.takeProblem()));
        writeOut((added ? QStringLiteral("The spread was added.\n")
                        : QStringLiteral("The spread is in the journal already; nothing was added.\n"))
                     .toUtf8());
        return Success;
    }
    return wrongUsage(QStringLiteral("spreads"), QStringLiteral("spreads wants list, export NAME FILE or import FILE"));
}

const std::vector<Command> &commands()
{
    static const std::vector<Command> table{
        {"list", "[--since DATE] [--until DATE] [--spread NAME] [--card NAME] [--reversed] [--limit N] [--json]",
         "Lists the kept readings, newest first, one a line.", listReadings},
        {"show", "ID|latest [--json]", "Shows one reading in full.", showReading},
        {"search", "WORDS... [--json]", "Finds readings as the journal window's search does.", searchReadings},
        {"stats", "[--days N] [--json]", "What the statistics window shows, as text.", showStatistics},
        {"export", "--json|--csv FILE|-", "Writes the journal as the Journal menu's exports do.", exportJournal},
        {"import", "FILE", "Adds the readings of a JSON export that the journal does not hold yet.", importJournal},
        {"backup", "[--force] FILE", "Writes a consistent copy of the journal, even while Sothmira keeps readings.",
         backupJournal},
        {"check", "", "Checks the journal's integrity and tells its schema version.", checkJournal},
        {"upgrade", "", "Brings a journal of an earlier version up to this one, keeping a copy as it was.",
         upgradeJournal},
        {"spreads", "list|export NAME FILE|import FILE",
         "Lists the spreads (the program's and your own), writes one to a spread file, or adds one from a file.",
         spreadsCommand},
    };
    return table;
}

QString programHelp()
{
    QString text = QStringLiteral("Usage: %1 [--journal FILE] COMMAND [ARGUMENTS...]\n"
                                  "The journal of Sothmira's readings, from a terminal.\n\n"
                                  "Options:\n"
                                  "  --journal FILE  The journal to use (else SOTHMIRA_JOURNAL, else %2).\n"
                                  "  -h, --help      Shows this help; COMMAND --help shows a command's.\n"
                                  "  -v, --version   Shows the version.\n\n"
                                  "Commands:\n")
                       .arg(QLatin1String(ProgramName), Journal::defaultPath());
    for (const Command &command : commands())
        text +=
            QStringLiteral("  %1\n      %2\n")
                .arg(
                    QStringLiteral("%1 %2").arg(QLatin1String(command.name), QLatin1String(command.synopsis)).trimmed(),
                    QLatin1String(command.summary));
    text += QStringLiteral("\nExit status: 0 when done, 1 when the journal or a file is the problem, 2 for wrong "
                           "usage.\n%1\n")
                .arg(QString::fromUtf8(ProjectPlace));
    return text;
}

} // namespace

int run(const QStringList &arguments)
{
    QString journalPath;
    qsizetype next = 1;
    for (; next < arguments.size(); ++next) {
        const QString &argument = arguments[next];
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            writeOut(programHelp().toUtf8());
            return Success;
        }
        if (argument == QLatin1String("--version") || argument == QLatin1String("-v")) {
            writeOut(QStringLiteral("%1 %2\nFree software under the GNU GPL, v3 or later.\n%3\n")
                         .arg(QLatin1String(ProgramName), QCoreApplication::applicationVersion(),
                              QString::fromUtf8(ProjectPlace))
                         .toUtf8());
            return Success;
        }
        if (argument == QLatin1String("--journal")) {
            if (++next == arguments.size())
                return wrongUsage({}, QStringLiteral("--journal wants a file"));
            journalPath = arguments[next];
        } else if (argument.startsWith(QLatin1String("--journal="))) {
            journalPath = argument.mid(10);
        } else if (argument.startsWith(QLatin1Char('-'))) {
            return wrongUsage({}, QStringLiteral("Unknown option \"%1\"").arg(argument));
        } else {
            break;
        }
        if (journalPath.isEmpty())
            return wrongUsage({}, QStringLiteral("--journal wants a file"));
    }
    if (next == arguments.size())
        return wrongUsage({}, QStringLiteral("A command is wanted: %1").arg([] {
            QStringList names;
            for (const Command &command : commands())
                names << QLatin1String(command.name);
            return names.join(QStringLiteral(", "));
        }()));
    const Command *command = commandNamed(arguments[next]);
    if (!command)
        return wrongUsage({}, QStringLiteral("There is no command \"%1\"").arg(arguments[next]));
    if (journalPath.isEmpty())
        journalPath = Journal::defaultPath();
    return command->run(journalPath, arguments.mid(next + 1));
}

} // namespace sothmira::journalcli
