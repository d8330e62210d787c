// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QObject;

namespace sothmira {

class MediaCommands;

// The one alias the music plays under, from the splash's track to the
// music menu's: a new track replaces the one before.
inline const QString MusicAlias = QStringLiteral("Movie0");

// The program's music: opens `file` as the device `alias`, plays it, and has
// the end watch (living on `window`) start it again at each end. The
// results are not looked at, as everywhere in the program: a track that
// cannot play leaves it silent, and says why, once, on standard error.
void playLooping(MediaCommands &media, QObject *window, const QString &alias, const QString &file);

} // namespace sothmira
