// SPDX-License-Identifier: GPL-3.0-or-later
// sothmira-journal: the journal of Sothmira's readings from a terminal.
#include "cli/journalcommands.h"

#include <QCoreApplication>
#include <QLoggingCategory>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    // The same name as the program's, so that the journal is the same file.
    QCoreApplication::setApplicationName(QStringLiteral("sothmira"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SOTHMIRA_VERSION));
    // Each command tells its problem in one sentence of its own; the
    // journal's log would say it twice. QT_LOGGING_RULES still turns it on.
    QLoggingCategory::setFilterRules(QStringLiteral("sothmira.journal=false"));
    return sothmira::journalcli::run(QCoreApplication::arguments());
}
