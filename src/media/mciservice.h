// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "media/mediacontrol.h"

#include <QStringList>

#include <array>
#include <map>
#include <optional>

namespace sothmira {

class MciProfile;

// The media command service: it reads command strings, keeps the open
// devices under their aliases and answers in the current time format of
// each. Device types come from the factory; whether a type may be opened
// at all is settled by its driver entry in the profile.
class MciCommandService final : public MediaControlService {
public:
    MciCommandService(MciDeviceFactory &devices, const MciProfile &profile);
    ~MciCommandService() override;

    std::uint32_t sendString(const QByteArray &command, QByteArray *reply, int replyLength) override;
    [[nodiscard]] QByteArray errorString(std::uint32_t code, int length) const override;

    // The same in text: what the command shell and the tests speak.
    MciError execute(const QString &command, QString *reply = nullptr);

    // The device open under `alias` (any letter case), or null.
    [[nodiscard]] MciDevice *device(const QString &alias) const;
    // Whether the device under `alias` is still waiting for its sound
    // output (false when there is no such device).
    [[nodiscard]] bool isOpeningOutput(const QString &alias) const;
    [[nodiscard]] QStringList aliases() const;

private:
    struct Entry {
        QString alias;
        std::unique_ptr<MciDevice> device;
        MciTimeFormat timeFormat = MciTimeFormat::Frames;
        std::array<int, 2> volume{1000, 1000};
        std::array<bool, 2> audioOn{true, true};
        std::int64_t speed = 1000;
        std::array<std::int64_t, 4> destination{};
    };

    MciError open(const MciCommand &command);
    // Runs a command on the open device of `entry`: the verbs of more than
    // a line each have their own function below.
    MciError run(Entry &entry, const MciCommand &command, QString *reply);
    static MciError play(Entry &entry, const MciCommand &command);
    static MciError seek(Entry &entry, const MciCommand &command);
    // The answer to "status"; nothing for an item it does not know.
    [[nodiscard]] static std::optional<QString> status(const Entry &entry, const MciCommand &command);
    MciError set(Entry &entry, const MciCommand &command);
    MciError setAudio(Entry &entry, const MciCommand &command);
    void applyVolume(Entry &entry);
    [[nodiscard]] Entry *find(const QString &alias);
    [[nodiscard]] static std::int64_t toFormat(const Entry &entry, std::int64_t frames);
    [[nodiscard]] static bool toFrames(const Entry &entry, std::int64_t value, std::int64_t &frames);

    MciDeviceFactory &m_devices;
    const MciProfile &m_profile;
    // Keyed by the alias in small letters: aliases match in any case.
    std::map<QString, Entry> m_entries;
};

} // namespace sothmira
