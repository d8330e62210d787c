// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/musicloop.h"

#include "core/fileproblems.h"
#include "media/mediacommands.h"

namespace sothmira {

void playLooping(MediaCommands &media, QObject *window, const QString &alias, const QString &file)
{
    media.EnsureMciDrivers();
    const QString opened = media.MediaOpen(window, alias, file, QStringLiteral("mpegvideo"));
    if (opened != QLatin1String("Success")) {
        // The device's own words, as a clause of the line.
        QString why = opened.trimmed();
        if (why.endsWith(QLatin1Char('.')))
            why.chop(1);
        if (!why.isEmpty())
            why[0] = why[0].toLower();
        reportUnusableFile(file, missingOr(file, why), QStringLiteral("the music stays silent"));
    }
    QString start;
    QString end;
    media.MediaPlay(alias, start, end);
    QString watchStart;
    QString watchEnd;
    media.MediaWatch(window, alias, watchStart, watchEnd, true);
    QString replayStart;
    QString replayEnd;
    media.MediaPlay(alias, replayStart, replayEnd);
}

} // namespace sothmira
