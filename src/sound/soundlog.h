// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

namespace sothmira {

// What the sound module says of the sound server: one line when the sound is
// lost, one when it is back. Shown by default from the "info" level up.
Q_DECLARE_LOGGING_CATEGORY(soundLog)

} // namespace sothmira
