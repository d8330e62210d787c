// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/soundlog.h"

namespace sothmira {

Q_LOGGING_CATEGORY(soundLog, "sothmira.sound", QtInfoMsg)

} // namespace sothmira
