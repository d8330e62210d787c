// SPDX-License-Identifier: GPL-3.0-or-later
// Helper of the journal_store test: keeps readings in the journal at argv[1], argv[2] of
// them (0: until killed), and prints each one's line (journaltestdata.h)
// once keep() has returned. Exits 2 when a keep fails.
#include "journal/journal.h"
#include "journaltestdata.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: journal_writer <journal> <count, 0 for ever> [seed]\n");
        return 1;
    }
    const long count = std::strtol(argv[2], nullptr, 10);
    std::mt19937 random(argc > 3 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10))
                                 : static_cast<unsigned>(QCoreApplication::applicationPid()));
    sothmira::Journal journal(QString::fromLocal8Bit(argv[1]));
    if (!journal.open()) {
        std::fprintf(stderr, "%s\n", qPrintable(journal.takeProblem()));
        return 2;
    }
    for (long n = 0; count == 0 || n < count; ++n) {
        const sothmira::Reading reading = sothmira::testing::randomReading(random);
        const auto id = journal.keep(reading);
        if (!id) {
            std::fprintf(stderr, "%s\n", qPrintable(journal.takeProblem()));
            return 2;
        }
        const QByteArray line = sothmira::testing::describe(*id, reading).toLatin1() + '\n';
        std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stdout);
        std::fflush(stdout);
    }
    return 0;
}
