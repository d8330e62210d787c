// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/mciprofile.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

namespace sothmira {

namespace {

const QString Section = QStringLiteral("MCI");

// The stored spelling of a name, which may differ in letter case from the
// asked one (profile names match in any case); empty when there is none.
QString storedName(const QStringList &names, const QString &name)
{
    for (const QString &stored : names) {
        if (stored.compare(name, Qt::CaseInsensitive) == 0)
            return stored;
    }
    return {};
}

QString storedSection(QSettings &settings)
{
    const QString stored = storedName(settings.childGroups(), Section);
    return stored.isEmpty() ? Section : stored;
}

// "section/key" as stored, or empty when the key is absent.
QString storedKey(QSettings &settings, const QString &key)
{
    const QString section = storedSection(settings);
    settings.beginGroup(section);
    const QString stored = storedName(settings.childKeys(), key);
    settings.endGroup();
    return stored.isEmpty() ? QString() : section + u'/' + stored;
}

} // namespace

MciProfile::MciProfile(QString folder) : m_folder(std::move(folder)) {}

QString MciProfile::programConfigFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

QString MciProfile::path() const
{
    return QDir(m_folder).filePath(QStringLiteral("system.ini"));
}

QString MciProfile::read(const QString &key, const QString &fallback) const
{
    QSettings settings(path(), QSettings::IniFormat);
    const QString stored = storedKey(settings, key);
    if (stored.isEmpty())
        return fallback;
    const QVariant value = settings.value(stored);
    // Qt reads "a,b" as a list; the profile means the text as written.
    if (value.userType() == QMetaType::QStringList)
        return value.toStringList().join(u',');
    return value.toString();
}

bool MciProfile::write(const QString &key, const QString &value) const
{
    const bool written = writeToDisk(key, value);
    if (written)
        m_keptForThisRun.remove(key.toLower());
    else
        m_keptForThisRun.insert(key.toLower(), value);
    return written;
}

bool MciProfile::writeToDisk(const QString &key, const QString &value) const
{
    if (!QDir().mkpath(m_folder))
        return false;
    QSettings settings(path(), QSettings::IniFormat);
    if (!settings.isWritable())
        return false;
    const QString target = storedSection(settings) + u'/' + key;
    const QString stored = storedKey(settings, key);
    if (!stored.isEmpty() && stored != target)
        settings.remove(stored);
    settings.setValue(target, value);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

const MciDriverEntry *MciProfile::driverEntry(const QString &deviceType)
{
    for (const MciDriverEntry &entry : MciDriverEntries) {
        if (deviceType.compare(QLatin1String(entry.deviceType), Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return nullptr;
}

bool MciProfile::driverInstalled(const QString &deviceType) const
{
    const MciDriverEntry *entry = driverEntry(deviceType);
    return entry && read(QLatin1String(entry->key), QStringLiteral("None")) == QLatin1String(entry->driver);
}

bool MciProfile::driverUsable(const QString &deviceType) const
{
    const MciDriverEntry *entry = driverEntry(deviceType);
    if (!entry)
        return false;
    const auto kept = m_keptForThisRun.constFind(QString::fromLatin1(entry->key).toLower());
    if (kept != m_keptForThisRun.constEnd())
        return *kept == QLatin1String(entry->driver);
    return driverInstalled(deviceType);
}

} // namespace sothmira
