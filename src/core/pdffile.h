// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>

namespace sothmira {

// The name offered for a reading saved as PDF:
// "Sothmira reading - <spread> - <yyyy-MM-dd>.pdf". Slashes and characters
// that do not print become blanks, so the spread's name can never reach
// into another folder or hide a line break in the name.
[[nodiscard]] QString pdfFileName(const QString &spreadName, QDate date);

// Where that file is offered: the user's documents folder, or their home
// when that folder is not there.
[[nodiscard]] QString pdfFolder();

} // namespace sothmira
