// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/fileproblems.h"

#include "core/logging.h"

#include <QFileInfo>
#include <QSet>

#include <mutex>

namespace sothmira {

// Logs a problem the first time a file name turns up and stays silent afterwards. The directory is
// stripped before the check, so equal names in different folders count as one file, and a second,
// different problem with the same file is not told.
void reportUnusableFile(const QString &file, const QString &problem, const QString &instead)
{
    static std::mutex mutex;
    static QSet<QString> told;
    const QString name = QFileInfo(file).fileName();
    {
        // Test and insertion share one lock, so two threads cannot both find the name new.
        const std::lock_guard lock(mutex);
        if (told.contains(name))
            return;
        told.insert(name);
    }
    // One arg() call with three values fills them in a single pass, so a "%2" inside a file name
    // is not replaced.
    qCWarning(fileLog, "%s", qPrintable(QStringLiteral("%1: %2; %3").arg(name, problem, instead)));
}

QString missingOr(const QString &path, const QString &damaged)
{
    return QFileInfo::exists(path) ? damaged : QStringLiteral("missing");
}

} // namespace sothmira
