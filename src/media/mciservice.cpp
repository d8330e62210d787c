// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/mciservice.h"

#include "media/mciprofile.h"

#include <QFileInfo>

#include <array>

namespace sothmira {

namespace {

QString knownDeviceType(const QString &type)
{
    for (const MciDriverEntry &entry : MciDriverEntries) {
        if (type.compare(QLatin1String(entry.deviceType), Qt::CaseInsensitive) == 0)
            return QLatin1String(entry.deviceType);
    }
    return {};
}

// In MciMode order.
QString modeName(MciMode mode)
{
    static constexpr std::array<const char *, 3> names{"stopped", "playing", "paused"};
    return QLatin1String(names[static_cast<std::size_t>(mode)]);
}

// Gives the caller its answer, when it asked for one.
void answer(QString *reply, const QString &text)
{
    if (reply)
        *reply = text;
}

} // namespace

MciCommandService::MciCommandService(MciDeviceFactory &devices, const MciProfile &profile)
    : m_devices(devices), m_profile(profile)
{
}

MciCommandService::~MciCommandService() = default;

std::uint32_t MciCommandService::sendString(const QByteArray &command, QByteArray *reply, int replyLength)
{
    QString text;
    const MciError error = execute(QString::fromLocal8Bit(command), &text);
    if (reply && replyLength > 0)
        *reply = text.toLocal8Bit().left(replyLength - 1);
    return static_cast<std::uint32_t>(error);
}

QByteArray MciCommandService::errorString(std::uint32_t code, int length) const
{
    if (length <= 0)
        return {};
    return mciErrorText(code).toLocal8Bit().left(length - 1);
}

MciError MciCommandService::execute(const QString &command, QString *reply)
{
    if (reply)
        reply->clear();
    const MciParseResult parsed = parseMciCommand(command);
    if (parsed.error != MciError::None)
        return parsed.error;
    const MciCommand &cmd = parsed.command;
    if (cmd.verb == MciVerb::Open)
        return open(cmd);
    if (cmd.all) {
        if (cmd.verb == MciVerb::Close) {
            m_entries.clear();
            return MciError::None;
        }
        for (auto &[key, entry] : m_entries)
            run(entry, cmd, nullptr);
        return MciError::None;
    }
    Entry *entry = find(cmd.device);
    if (!entry)
        return MciError::UnknownAlias;
    if (cmd.verb == MciVerb::Close) {
        m_entries.erase(cmd.device.toLower());
        return MciError::None;
    }
    return run(*entry, cmd, reply);
}

MciDevice *MciCommandService::device(const QString &alias) const
{
    const auto it = m_entries.find(alias.toLower());
    return it == m_entries.end() ? nullptr : it->second.device.get();
}

bool MciCommandService::isOpeningOutput(const QString &alias) const
{
    const MciDevice *opened = device(alias);
    return opened && opened->isOpeningOutput();
}

QStringList MciCommandService::aliases() const
{
    QStringList names;
    for (const auto &[key, entry] : m_entries)
        names << entry.alias;
    return names;
}

MciCommandService::Entry *MciCommandService::find(const QString &alias)
{
    const auto it = m_entries.find(alias.toLower());
    return it == m_entries.end() ? nullptr : &it->second;
}

MciError MciCommandService::open(const MciCommand &command)
{
    if (command.device.isEmpty())
        return MciError::MissingDeviceName;
    if (find(command.device))
        return MciError::DuplicateAlias;
    QString type = command.deviceType;
    if (type.isEmpty()) {
        if (QFileInfo(command.element).suffix().compare(u"mp3", Qt::CaseInsensitive) != 0)
            return MciError::DeviceTypeRequired;
        type = QStringLiteral("mpegvideo");
    }
    type = knownDeviceType(type);
    if (type.isEmpty())
        return MciError::UnknownDeviceType;
    if (!m_profile.driverUsable(type))
        return MciError::DriverNotInstalled;
    const QFileInfo file(command.element);
    if (!file.exists() || file.isDir())
        return MciError::FileNotFound;
    std::unique_ptr<MciDevice> device = m_devices.create(type);
    if (!device)
        return MciError::NoDeviceForType;
    if (const MciError error = device->open(command.element); error != MciError::None)
        return error;
    Entry entry;
    entry.alias = command.device;
    entry.device = std::move(device);
    m_entries.emplace(command.device.toLower(), std::move(entry));
    return MciError::None;
}

std::int64_t MciCommandService::toFormat(const Entry &entry, std::int64_t frames)
{
    if (entry.timeFormat == MciTimeFormat::Frames)
        return frames;
    return frames * 1000 / entry.device->framesPerSecond();
}

bool MciCommandService::toFrames(const Entry &entry, std::int64_t value, std::int64_t &frames)
{
    const std::int64_t length = entry.device->length();
    if (value < 0 || value > toFormat(entry, length))
        return false;
    // The length in milliseconds is rounded down; asking for it means the
    // true end, not the last whole millisecond before it.
    if (value == toFormat(entry, length))
        frames = length;
    else if (entry.timeFormat == MciTimeFormat::Frames)
        frames = value;
    else
        frames = value * entry.device->framesPerSecond() / 1000;
    return true;
}

void MciCommandService::applyVolume(Entry &entry)
{
    entry.device->setVolume(entry.audioOn[0] ? entry.volume[0] : 0, entry.audioOn[1] ? entry.volume[1] : 0);
}

MciError MciCommandService::run(Entry &entry, const MciCommand &command, QString *reply)
{
    MciDevice &device = *entry.device;
    switch (command.verb) {
    case MciVerb::Open:
    case MciVerb::Close:
        break;
    case MciVerb::Play:
        return play(entry, command);
    case MciVerb::Stop:
        device.stop();
        return MciError::None;
    case MciVerb::Pause:
        device.pause();
        return MciError::None;
    case MciVerb::Resume:
        device.resume();
        return MciError::None;
    case MciVerb::Seek:
        return seek(entry, command);
    case MciVerb::Status:
        if (const std::optional<QString> text = status(entry, command))
            answer(reply, *text);
        return MciError::None;
    case MciVerb::Set:
        return set(entry, command);
    case MciVerb::SetAudio:
        return setAudio(entry, command);
    case MciVerb::Put:
        // Sound has no picture; the rectangle is only kept for "where".
        entry.destination = command.rect;
        return MciError::None;
    case MciVerb::Where:
        answer(reply, QStringLiteral("%1 %2 %3 %4")
                          .arg(entry.destination[0])
                          .arg(entry.destination[1])
                          .arg(entry.destination[2])
                          .arg(entry.destination[3]));
        return MciError::None;
    }
    return MciError::UnknownCommand;
}

MciError MciCommandService::play(Entry &entry, const MciCommand &command)
{
    MciDevice &device = *entry.device;
    std::int64_t from = device.position();
    std::int64_t to = device.length();
    if (command.from && !toFrames(entry, *command.from, from))
        return MciError::OutOfRange;
    if (command.to && !toFrames(entry, *command.to, to))
        return MciError::OutOfRange;
    if (from > to)
        return MciError::OutOfRange;
    device.play(from, to);
    return MciError::None;
}

MciError MciCommandService::seek(Entry &entry, const MciCommand &command)
{
    MciDevice &device = *entry.device;
    std::int64_t target = 0;
    if (command.seekTarget == MciSeekTarget::End)
        target = device.length();
    else if (command.seekTarget == MciSeekTarget::Position && !toFrames(entry, command.to.value_or(0), target))
        return MciError::OutOfRange;
    device.seek(target);
    return MciError::None;
}

std::optional<QString> MciCommandService::status(const Entry &entry, const MciCommand &command)
{
    const MciDevice &device = *entry.device;
    switch (command.item) {
    case MciStatusItem::Position:
        return QString::number(toFormat(entry, device.position()));
    case MciStatusItem::Length:
        return QString::number(toFormat(entry, device.length()));
    case MciStatusItem::Mode:
        return modeName(device.mode());
    case MciStatusItem::Speed:
        return QString::number(entry.speed);
    case MciStatusItem::Volume:
        if (command.channel == MciChannel::Left)
            return QString::number(entry.volume[0]);
        if (command.channel == MciChannel::Right)
            return QString::number(entry.volume[1]);
        return QString::number((entry.volume[0] + entry.volume[1]) / 2);
    case MciStatusItem::TimeFormat:
        return entry.timeFormat == MciTimeFormat::Frames ? QStringLiteral("frames") : QStringLiteral("milliseconds");
    }
    return std::nullopt;
}

MciError MciCommandService::set(Entry &entry, const MciCommand &command)
{
    switch (command.setting) {
    case MciSetting::TimeFormat:
        entry.timeFormat = command.timeFormat;
        break;
    case MciSetting::Speed:
        // The device plays at its own pace only; asking for that pace is
        // fine, any other is refused rather than pretended.
        if (command.value != 1000)
            return MciError::OutOfRange;
        entry.speed = command.value;
        break;
    case MciSetting::Audio:
        if (command.channel != MciChannel::Right)
            entry.audioOn[0] = command.on;
        if (command.channel != MciChannel::Left)
            entry.audioOn[1] = command.on;
        applyVolume(entry);
        break;
    }
    return MciError::None;
}

MciError MciCommandService::setAudio(Entry &entry, const MciCommand &command)
{
    if (command.value < 0 || command.value > 1000)
        return MciError::OutOfRange;
    const int volume = static_cast<int>(command.value);
    if (command.channel != MciChannel::Right)
        entry.volume[0] = volume;
    if (command.channel != MciChannel::Left)
        entry.volume[1] = volume;
    applyVolume(entry);
    return MciError::None;
}

} // namespace sothmira
