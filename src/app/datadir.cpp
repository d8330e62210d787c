// SPDX-License-Identifier: GPL-3.0-or-later
#include "datadir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace sothmira {

QString findDataDir()
{
    const QString fromEnvironment = qEnvironmentVariable("SOTHMIRA_DATA_DIR");
    // Taken without a look for the marker, so a wrong setting is not replaced by a candidate
    // below.
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    // Qt can tell this path only once the application object exists.
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString candidates[] = {
        programDir,
        programDir + QStringLiteral("/../share/sothmira"),
    };
    for (const QString &candidate : candidates) {
        // For a program in /usr/bin the second candidate comes back as /usr/share/sothmira.
        if (QFileInfo::exists(candidate + QStringLiteral("/sothmira.data")))
            return QDir::cleanPath(candidate);
    }
    return {};
}

bool enterDataDir()
{
    const QString dir = findDataDir();
    // On false the working directory stays as it was.
    return !dir.isEmpty() && QDir::setCurrent(dir);
}

} // namespace sothmira
