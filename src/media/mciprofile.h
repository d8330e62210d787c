// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>

#include <array>

namespace sothmira {

// One driver entry of section "MCI": the key, the driver file it must name,
// and the device type the media service opens through it.
struct MciDriverEntry {
    const char *key;
    const char *driver;
    const char *deviceType;
};

inline constexpr std::array<MciDriverEntry, 3> MciDriverEntries{{
    {"MPEGVideo", "mciqtz.drv", "mpegvideo"},
    {"sequencer", "mciseq.drv", "sequencer"},
    {"avivideo", "mciavi.drv", "avivideo"},
}};

// The "system.ini" profile that names the driver of each media device type.
// It lives in a folder of the program's own (its configuration folder);
// tests hand in a folder of theirs.
class MciProfile {
public:
    explicit MciProfile(QString folder);

    // The program's configuration folder, where the profile lives unless a
    // test says otherwise.
    [[nodiscard]] static QString programConfigFolder();

    [[nodiscard]] QString folder() const { return m_folder; }
    [[nodiscard]] QString path() const;

    // The value of `key` in section "MCI", section and key matched in any
    // letter case as profile files are; `fallback` when the key is absent.
    [[nodiscard]] QString read(const QString &key, const QString &fallback) const;
    // Writes the value and reports whether it reached the disk; a profile
    // that cannot be written is left as it was, and the value is kept for
    // this run instead (see driverUsable()).
    bool write(const QString &key, const QString &value) const;

    // Whether the entry for `deviceType` names the driver it must name.
    [[nodiscard]] bool driverInstalled(const QString &deviceType) const;
    // Whether the media service may open `deviceType`: its entry names the
    // driver, on disk or, when the profile would not take it, as written in
    // this run. The profile is bookkeeping: a configuration folder that
    // cannot be written does not silence the music.
    [[nodiscard]] bool driverUsable(const QString &deviceType) const;

private:
    bool writeToDisk(const QString &key, const QString &value) const;
    [[nodiscard]] static const MciDriverEntry *driverEntry(const QString &deviceType);

    QString m_folder;
    // Values written that never reached the disk, by key in small letters.
    mutable QHash<QString, QString> m_keptForThisRun;
};

} // namespace sothmira
