// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// The commands of sothmira-journal. Each writes only what was asked for on
// standard output, so that it pipes, and a reason in one sentence on
// standard error.
namespace sothmira::journalcli {

enum ExitStatus {
    Success = 0,
    // The journal or another file is the problem.
    FileProblem = 1,
    WrongUsage = 2,
};

// Runs the command line `arguments`, the program's name first; gives the
// exit status.
[[nodiscard]] int run(const QStringList &arguments);

} // namespace sothmira::journalcli
