// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/logging.h"

namespace sothmira {

Q_LOGGING_CATEGORY(fileLog, "sothmira.files", QtInfoMsg)
Q_LOGGING_CATEGORY(soundLog, "sothmira.sound", QtInfoMsg)
Q_LOGGING_CATEGORY(journalLog, "sothmira.journal", QtInfoMsg)

} // namespace sothmira
