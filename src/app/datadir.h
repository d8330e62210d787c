// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace sothmira {

// The folder holding the pictures, music, pointers and the character: the
// SOTHMIRA_DATA_DIR environment variable when set, else the program's own
// folder when it carries the data marker (the build tree), else the
// installed data folder beside the program's prefix. Empty when none fits.
[[nodiscard]] QString findDataDir();

// Makes the data folder the working directory, so plain file names reach
// the data files from wherever the program was started.
bool enterDataDir();

} // namespace sothmira
