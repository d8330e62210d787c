// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace sothmira {

// Every way a media command can fail. The numbers are what the service
// returns to its callers (0 is success) and stay fixed once given out.
enum class MciError : std::uint32_t {
    None = 0,
    MissingCommand = 257,
    UnknownCommand,
    UnknownKeyword,
    MissingDeviceName,
    MissingParameter,
    BadNumber,
    NoClosingQuote,
    DuplicateFlags,
    BadTimeFormat,
    UnknownAlias,
    DuplicateAlias,
    FilenameRequired,
    FileNotFound,
    InvalidFile,
    DeviceTypeRequired,
    UnknownDeviceType,
    DriverNotInstalled,
    NoDeviceForType,
    OutOfRange,
    UnsupportedFunction,
    CannotUseAll,
};

// The plain English text of an error, as MediaCommands hands it on. Always
// shorter than 128 characters, the buffer callers read it into.
[[nodiscard]] QString mciErrorText(MciError error);
[[nodiscard]] QString mciErrorText(std::uint32_t code);

enum class MciVerb { Open, Close, Play, Stop, Pause, Resume, Seek, Status, Set, SetAudio, Put, Where };
enum class MciChannel { Both, Left, Right };
enum class MciTimeFormat { Frames, Milliseconds };
enum class MciStatusItem { Position, Length, Mode, Speed, Volume, TimeFormat };
enum class MciSetting { TimeFormat, Speed, Audio };
enum class MciSeekTarget { Position, Start, End };

// One command of the media command language, as the parser understood it.
// Only the fields of its verb mean anything.
struct MciCommand {
    MciVerb verb = MciVerb::Open;
    // The alias (or, for open, the alias the device will get); "all" sets
    // `all` instead.
    QString device;
    bool all = false;

    // open
    QString element;
    QString deviceType;
    std::optional<std::int64_t> parent;
    std::optional<std::int64_t> style;
    bool shareable = false;

    // play, seek
    std::optional<std::int64_t> from;
    std::optional<std::int64_t> to;
    MciSeekTarget seekTarget = MciSeekTarget::Position;

    // status, set, setaudio
    MciStatusItem item = MciStatusItem::Position;
    MciSetting setting = MciSetting::TimeFormat;
    MciChannel channel = MciChannel::Both;
    MciTimeFormat timeFormat = MciTimeFormat::Frames;
    std::int64_t value = 0;
    bool on = true;

    // put
    std::array<std::int64_t, 4> rect{};
};

struct MciParseResult {
    MciError error = MciError::None;
    MciCommand command;
};

// Reads one command line: verbs, keywords and aliases in any letter case,
// blanks (trailing ones too) between words, names in double quotes.
[[nodiscard]] MciParseResult parseMciCommand(const QString &text);

// A canonical one-line description of a parsed command, for logs and tests.
[[nodiscard]] QString describeMciCommand(const MciCommand &command);

} // namespace sothmira
