// SPDX-License-Identifier: GPL-3.0-or-later
// The journal's figures: a journal of 10,000 readings with notes in a
// temporary folder, then the time to open it, list it, search it and keep
// one more reading, and its size; through the journal window, the time from
// a choice of a card or a key of a search to the list redrawn; and
// sothmira-journal's list, search, show and backup, each as a whole process.
// One line per figure: "name median unit" (and the slowest as "..._max_ms").
//
//   sothmira-journal-bench [readings]   (default 10000)
#include "core/deck.h"
#include "core/wholereading.h"
#include "journal/journal.h"
#include "journal/journalexchange.h"
#include "ui/journalwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <unistd.h>

using namespace sothmira;

namespace {

// Builds a journal of generated readings in a temporary folder and prints how long its operations
// take. main() makes the entries, writes them as JSON and imports them, then times opening,
// reading, the window, statistics, keeping and exporting, in that order. repeat() runs a piece of
// work several times through timeMs(), median() picks the middle time and print() writes the
// figure. Figures go to standard output, while problems and row counts go to standard error. The
// order matters, since the keep step adds rows and so must follow the figures that expect the
// imported count.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // With 11 values this is index 5, the true middle; an even count would give the upper of the
    // two middle values. The list must not be empty.
    return values[values.size() / 2];
}

double timeMs(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Each run is timed separately, so one slow run, such as a first one with cold caches, hardly
// moves the median.
std::vector<double> repeat(int times, const std::function<void()> &work)
{
    std::vector<double> values;
    for (int i = 0; i < times; ++i)
        values.push_back(timeMs(work));
    return values;
}

// Shuffles the numbers 1 to DeckSize and deals from the front, so no card appears twice in a
// reading. The arrays are filled from index 1, and element 0 keeps its initial value.
Reading randomReading(std::mt19937 &random, const QDateTime &when)
{
    Reading reading;
    std::array<int, DeckSize> deck{};
    std::iota(deck.begin(), deck.end(), 1);
    std::shuffle(deck.begin(), deck.end(), random);
    for (int position = 1; position <= PositionCount; ++position) {
        reading.cards[static_cast<std::size_t>(position)] = deck[static_cast<std::size_t>(position - 1)];
        reading.orientations[static_cast<std::size_t>(position)] = 1 + static_cast<int>(random() % 2);
    }
    // Unlike the cards, the houses are drawn independently from 1 to 12 and may repeat.
    for (int slot = 1; slot <= RandomHouseCount; ++slot)
        reading.randomHouses[static_cast<std::size_t>(slot)] = 1 + static_cast<int>(random() % 12);
    reading.spreadKind = 1 + static_cast<int>(random() % 11);
    reading.laidAt = when;
    return reading;
}

const QStringList &words()
{
    // Split once and kept, so that the many calls from sentence() do not rebuild the list.
    static const QStringList list =
        QStringLiteral(
            "love work family money travel health move house friend letter dream change decision career garden "
            "sister brother mother father journey promise secret river mountain window winter summer autumn spring")
            .split(QLatin1Char(' '));
    return list;
}

QString sentence(std::mt19937 &random, int length)
{
    QStringList out;
    for (int i = 0; i < length; ++i)
        out << words()[static_cast<qsizetype>(random() % static_cast<unsigned>(words().size()))];
    return out.join(QLatin1Char(' '));
}

// sothmira-journal from its start to its end, its output thrown away as a
// pipe's reader would take it.
double programMs(const QStringList &arguments)
{
    QProcess program;
    program.setStandardOutputFile(QProcess::nullDevice());
    program.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    program.start(QStringLiteral(SOTHMIRA_JOURNAL_PROGRAM), arguments);
    if (!program.waitForFinished(60000) || program.exitCode() != 0)
        std::fprintf(stderr, "sothmira-journal %s: exit %d\n", qPrintable(arguments.join(u' ')), program.exitCode());
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

void print(const char *name, double value, const char *unit)
{
    std::printf("%s %.3f %s\n", name, value, unit);
    // Flushed per figure, so a reader on a pipe gets it at once and it keeps its place among the
    // messages on standard error.
    std::fflush(stdout);
}

// A figure's median as "<name>_ms" and its slowest as "<name>_max_ms".
void printMedianAndSlowest(const char *name, const std::vector<double> &values)
{
    print((std::string(name) + "_ms").c_str(), median(values), "ms");
    print((std::string(name) + "_max_ms").c_str(), *std::max_element(values.begin(), values.end()), "ms");
}

// Lets the window do what a change asked of it (a timer it started
// included) and paints its list, as the screen would show it.
void untilListRedrawn(QWidget &window, QTreeView &list)
{
    QElapsedTimer waited;
    waited.start();
    const QList<QTimer *> timers = window.findChildren<QTimer *>();
    for (;;) {
        QCoreApplication::processEvents();
        const bool pending = std::any_of(timers.begin(), timers.end(),
                                         [](const QTimer *timer) { return timer->isActive(); });
        if (!pending || waited.elapsed() > 2000)
            break;
    }
    list.viewport()->repaint();
    QCoreApplication::processEvents();
}

// A choice in the window's filters and each key of a search, each from the
// person's action to the list redrawn, through the window.
void measureWindowChanges(Journal &journal)
{
    JournalWindow window(journal);
    window.show();
    QCoreApplication::processEvents();
    auto *list = window.findChild<QTreeView *>(QStringLiteral("JournalList"));
    auto *cards = window.findChild<QComboBox *>(QStringLiteral("JournalCardFilter"));
    auto *search = window.findChild<QLineEdit *>(QStringLiteral("JournalSearch"));
    if (!list || !cards || !search) {
        std::fprintf(stderr, "window: controls not found\n");
        return;
    }
    // Each card, then "Any card" again after it.
    std::vector<double> choices;
    for (int card = 1; card <= DeckSize; ++card) {
        for (const int choice : {card, 0}) {
            choices.push_back(timeMs([&] {
                cards->setCurrentIndex(cards->findData(choice));
                untilListRedrawn(window, *list);
            }));
        }
    }
    printMedianAndSlowest("journal_window_card_choice", choices);
    // An orientation alone, for any card, then "Either way" again.
    auto *orientations = window.findChild<QComboBox *>(QStringLiteral("JournalOrientationFilter"));
    std::vector<double> orientationChoices;
    for (int round = 0; orientations && round < 5; ++round) {
        for (const int choice : {int(Reversed), 0, int(Upright), 0}) {
            orientationChoices.push_back(timeMs([&] {
                orientations->setCurrentIndex(orientations->findData(choice));
                untilListRedrawn(window, *list);
            }));
        }
    }
    if (!orientationChoices.empty())
        printMedianAndSlowest("journal_window_orientation_choice", orientationChoices);
    search->setFocus();
    // Each key typed, then erased, three times.
    const auto typeAndErase = [&](const QString &text) {
        std::vector<double> keys;
        for (int round = 0; round < 3; ++round) {
            for (const QChar c : text) {
                keys.push_back(timeMs([&] {
                    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                    QCoreApplication::sendEvent(search, &press);
                    untilListRedrawn(window, *list);
                }));
            }
            for (qsizetype i = 0; i < text.size(); ++i) {
                keys.push_back(timeMs([&] {
                    QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
                    QCoreApplication::sendEvent(search, &press);
                    untilListRedrawn(window, *list);
                }));
            }
        }
        return keys;
    };
    printMedianAndSlowest("journal_window_search_key", typeAndErase(QStringLiteral("garden sec")));
    // Words of one letter, the first among them: each finds most readings.
    printMedianAndSlowest("journal_window_short_words_key", typeAndErase(QStringLiteral("s garden m")));
}

} // namespace

int main(int argc, char *argv[])
{
    // The journal window is measured as a person meets it: on the
    // offscreen platform unless another is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.sqlite"));

    // The readings go in as one import: keeping 10,000 one by one would
    // measure 10,000 syncs of the disk.
    std::mt19937 random(2024);
    std::vector<JournalEntry> entries;
    const QDateTime start(QDate(2020, 1, 1), QTime(9, 0), QTimeZone(3600));
    for (int i = 0; i < count; ++i) {
        JournalEntry entry;
        entry.uid = QStringLiteral("bench-%1").arg(i);
        entry.reading = randomReading(random,
                                      start.addSecs(qint64(i) * 4 * 3600 + static_cast<qint64>(random() % 3600)));
        entry.reading.question = sentence(random, 8) + QLatin1Char('?');
        entry.note = sentence(random, 25) + QLatin1Char('\n') + sentence(random, 15);
        if (i % 5 == 0) {
            entry.outcome = sentence(random, 10);
            entry.outcomeDate = entry.reading.laidAt.date().addDays(30);
        }
        entries.push_back(std::move(entry));
    }
    const QString exportFile = dir.filePath(QStringLiteral("generated.json"));
    {
        QFile out(exportFile);
        if (!out.open(QIODevice::WriteOnly))
            return 1;
        out.write(journalexchange::toJson(entries, QDateTime::currentDateTime()));
    }
    double generate = 0;
    {
        Journal journal(path);
        generate = timeMs([&] {
            const ImportResult result = journal.importJson(exportFile);
            if (result.added != count)
                std::fprintf(stderr, "import: %s\n", qPrintable(result.problem));
        });
    }
    print("journal_generate_s", generate / 1000.0, "s");

    print("journal_open_ms",
          median(repeat(7,
                        [&] {
                            Journal journal(path);
                            if (!journal.open())
                                std::fprintf(stderr, "open: %s\n", qPrintable(journal.takeProblem()));
                        })),
          "ms");

    Journal journal(path);
    journal.open();
    std::size_t rows = 0;
    print("journal_list_ms", median(repeat(11, [&] { rows = journal.find().size(); })), "ms");
    if (rows != static_cast<std::size_t>(count))
        std::fprintf(stderr, "list: %zu rows\n", rows);
    JournalFilter text;
    text.text = QStringLiteral("garden sec");
    print("journal_search_ms", median(repeat(11, [&] { rows = journal.find(text).size(); })), "ms");
    std::fprintf(stderr, "search \"garden sec\": %zu rows\n", rows);
    // A card by its name in another language (German), found through the
    // names the words' index holds in every language.
    JournalFilter otherName;
    otherName.text = QStringLiteral("Sachmet");
    print("journal_search_other_name_ms", median(repeat(11, [&] { rows = journal.find(otherName).size(); })), "ms");
    std::fprintf(stderr, "search \"Sachmet\": %zu rows\n", rows);
    JournalFilter card;
    card.card = 7;
    card.orientation = Reversed;
    print("journal_card_filter_ms", median(repeat(11, [&] { rows = journal.find(card).size(); })), "ms");
    std::fprintf(stderr, "card 7 reversed: %zu rows\n", rows);
    JournalFilter nut;
    nut.card = 26;
    print("journal_one_card_filter_ms", median(repeat(11, [&] { rows = journal.find(nut).size(); })), "ms");
    // The window from nothing to its first paint with every reading listed.
    print("journal_window_ms",
          median(repeat(7,
                        [&] {
                            JournalWindow window(journal);
                            window.show();
                            window.repaint();
                            QCoreApplication::processEvents();
                        })),
          "ms");
    measureWindowChanges(journal);
    print("journal_statistics_ms", median(repeat(5, [&] { (void)journal.statistics(QDate(2024, 6, 1)); })), "ms");
    print("journal_keep_ms",
          median(repeat(51,
                        [&] {
                            if (!journal.keep(randomReading(random, QDateTime::currentDateTime())))
                                std::fprintf(stderr, "keep: %s\n", qPrintable(journal.takeProblem()));
                        })),
          "ms");
    // The reading as a whole, as the window composes it once a reading is
    // laid: the cards of the five readings before it, then the rules. The
    // first time also reads the texts; it must stay within 2 ms.
    {
        const Reading laid = randomReading(random, QDateTime::currentDateTime());
        const std::optional<qint64> kept = journal.keep(laid);
        const auto compose = [&] {
            QList<int> comingBack;
            for (const int returning : journal.returningCardsBefore(kept))
                comingBack.append(returning);
            if (composeWholeReading(laid, comingBack).isEmpty())
                std::fprintf(stderr, "whole reading: nothing composed\n");
        };
        print("whole_reading_first_ms", timeMs(compose), "ms");
        print("whole_reading_compose_ms", median(repeat(51, compose)), "ms");
    }
    // What one sync of the disk costs here, the part of keep() that
    // synchronous = FULL adds.
    const QByteArray syncFile = QFile::encodeName(dir.filePath(QStringLiteral("sync-probe")));
    const int fd = ::open(syncFile.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    print("journal_fsync_ms",
          median(repeat(21,
                        [fd] {
                            const char page[4096] = {};
                            if (::write(fd, page, sizeof page) < 0 || ::fsync(fd) != 0)
                                std::perror("fsync");
                        })),
          "ms");
    ::close(fd);
    const QString exportCsv = dir.filePath(QStringLiteral("export.csv"));
    print("journal_export_json_ms", timeMs([&] { journal.exportJson(dir.filePath(QStringLiteral("export.json"))); }),
          "ms");
    print("journal_export_csv_ms", timeMs([&] { journal.exportCsv(exportCsv); }), "ms");
    const QStringList onJournal{QStringLiteral("--journal"), path};
    print("journal_cli_list_ms",
          median(repeat(11, [&] { programMs(onJournal + QStringList{QStringLiteral("list")}); })), "ms");
    print("journal_cli_search_ms",
          median(repeat(11,
                        [&] {
                            programMs(onJournal
                                      + QStringList{QStringLiteral("search"), QStringLiteral("garden"),
                                                    QStringLiteral("sec")});
                        })),
          "ms");
    print("journal_cli_show_ms",
          median(repeat(11,
                        [&] {
                            programMs(onJournal + QStringList{QStringLiteral("show"), QStringLiteral("latest")});
                        })),
          "ms");
    const QString backupFile = dir.filePath(QStringLiteral("backup.sqlite"));
    print("journal_cli_backup_ms",
          median(repeat(
              5,
              [&] {
                  programMs(onJournal + QStringList{QStringLiteral("backup"), QStringLiteral("--force"), backupFile});
              })),
          "ms");
    qint64 bytes = QFileInfo(path).size() + QFileInfo(path + QStringLiteral("-wal")).size();
    print("journal_file_mb", static_cast<double>(bytes) / (1024.0 * 1024.0), "MB");
    return 0;
}
