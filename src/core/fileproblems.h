// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace sothmira {

// The windows say nothing when a data file cannot be used (a picture stays
// empty, the music silent); the user learns why on standard error, one line
// per file and run, on the sothmira.files log:
//   sothmira.files: Oasis.mp3: missing; the music stays silent
void reportUnusableFile(const QString &file, const QString &problem, const QString &instead);

// "missing" when nothing is at `path`, else `damaged`.
[[nodiscard]] QString missingOr(const QString &path, const QString &damaged);

} // namespace sothmira
