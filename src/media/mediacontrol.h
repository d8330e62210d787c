// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "media/mcicommand.h"

#include <QByteArray>

#include <cstdint>
#include <memory>

namespace sothmira {

// The command-string media service as MediaCommands sees it: texts in, a
// code and a reply text out. Texts travel in the system's 8-bit encoding.
class MediaControlService {
public:
    virtual ~MediaControlService() = default;

    // Carries out one command; 0 is success, anything else an error code.
    // `reply` receives at most replyLength - 1 bytes of the answer, and is
    // left alone when replyLength is 0.
    virtual std::uint32_t sendString(const QByteArray &command, QByteArray *reply, int replyLength) = 0;
    // The error text for a code, at most length - 1 bytes.
    [[nodiscard]] virtual QByteArray errorString(std::uint32_t code, int length) const = 0;
};

enum class MciMode { Stopped, Playing, Paused };

// One open device of the service. Positions and lengths are in the
// device's own frames: for sound, one frame is one sample of every channel
// at the file's sample rate (44100 of them in a second of CD-rate sound),
// so every position is exact to the sample.
class MciDevice {
public:
    virtual ~MciDevice() = default;

    virtual MciError open(const QString &file) = 0;
    [[nodiscard]] virtual int framesPerSecond() const = 0;
    [[nodiscard]] virtual std::int64_t length() const = 0;
    [[nodiscard]] virtual std::int64_t position() const = 0;
    [[nodiscard]] virtual MciMode mode() const = 0;

    // Plays [from, to); the device stops by itself at `to`.
    virtual void play(std::int64_t from, std::int64_t to) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void stop() = 0;
    virtual void seek(std::int64_t position) = 0;
    // Per channel, in thousandths of full volume.
    virtual void setVolume(int left, int right) = 0;

    // Whether sound reaches a real output; false while the device keeps
    // time on its own clock.
    [[nodiscard]] virtual bool hasSoundOutput() const = 0;
    // Silence, in frames on the output's sample counter, between the last
    // sample of the previous play that ran to its end and the first sample
    // of the latest play; -1 when there is no such pair.
    [[nodiscard]] virtual std::int64_t lastRestartGap() const = 0;
    // Whether the device is still waiting for its output to open; a play
    // holds at its first frame until it is there.
    [[nodiscard]] virtual bool isOpeningOutput() const { return false; }
};

class MciDeviceFactory {
public:
    virtual ~MciDeviceFactory() = default;
    // A fresh device of the type, or null when none is available.
    [[nodiscard]] virtual std::unique_ptr<MciDevice> create(const QString &deviceType) = 0;
};

} // namespace sothmira
