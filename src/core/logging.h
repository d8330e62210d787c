// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

namespace sothmira {

// What the program says on standard error, by subject, so that a
// distribution or a user can filter it (QT_LOGGING_RULES="sothmira.sound=false").
// Each is shown by default from the "info" level up.

// Data files the program cannot use: one line per file and run.
Q_DECLARE_LOGGING_CATEGORY(fileLog)
// The sound server and the sound module: one line when the sound is lost,
// one when it is back; why there is no music or voice.
Q_DECLARE_LOGGING_CATEGORY(soundLog)
// The journal: every problem it tells the person of, as it was told.
Q_DECLARE_LOGGING_CATEGORY(journalLog)

} // namespace sothmira
