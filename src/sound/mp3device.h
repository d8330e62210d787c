// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "media/mediacontrol.h"

#include <QElapsedTimer>
#include <QTimer>

#include <array>
#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

struct mpg123_handle_struct;

namespace sothmira {

class OutputRequest;
class PcmOutput;

// How a device reaches the speakers: the default sound output when there is
// one (falling back to its own clock when there is not), or never.
enum class MusicOutput { Default, Silent };

// The "mpegvideo" device: an MP3 file decoded by libmpg123, sample-exact
// and gapless, and fed to the sound output from a short timer on the music
// thread, a thread of the module's own, so that neither waits on the other:
// a window busy for as long as it likes is never heard. The server holds a
// good part of a second of music, so a busy machine is not heard either;
// silence after the end runs only a few milliseconds ahead, so a replay
// follows at once. Positions are read off the output's own clock. Once stopped for a while the device lets
// go of the output and takes it up again at the next play. The output is
// opened on the sound thread: until it is there, a play holds at its first
// frame. When the sound server goes away, or is not there at the start, the
// play goes on on the device's own clock, and once the server is there again
// it is heard from where the clock has got to. Its functions are called
// from one thread (the window's); everything the pump shares with them is
// under one lock, held for a moment of decoding at most.
class Mp3Device final : public MciDevice {
public:
    explicit Mp3Device(MusicOutput output = MusicOutput::Default);
    ~Mp3Device() override;

    MciError open(const QString &file) override;
    [[nodiscard]] int framesPerSecond() const override { return m_rate; }
    [[nodiscard]] std::int64_t length() const override { return m_length; }
    [[nodiscard]] std::int64_t position() const override;
    [[nodiscard]] MciMode mode() const override;
    void play(std::int64_t from, std::int64_t to) override;
    void pause() override;
    void resume() override;
    void stop() override;
    void seek(std::int64_t position) override;
    void setVolume(int left, int right) override;
    [[nodiscard]] bool hasSoundOutput() const override;
    [[nodiscard]] std::int64_t lastRestartGap() const override { return m_lastGap; }
    [[nodiscard]] bool isOpeningOutput() const override;

    [[nodiscard]] int channels() const { return m_channels; }

private:
    // Everything below runs with m_mutex held.

    MciError openFile(const QString &file);
    // Lets go of the file and its decoder.
    void closeFile();
    void startPlay(std::int64_t from, std::int64_t to);
    [[nodiscard]] std::int64_t currentPosition() const;
    [[nodiscard]] MciMode currentMode() const;
    // Has the music thread pump at once, and keep its timer running while
    // there is an output.
    void pumpSoon();
    // Each tick of the pump's timer: the steps below, in this order.
    void pump();
    // A failed output gives way to the device's own clock, from the frame
    // last heard.
    void keepTimeIfOutputFailed();
    // The play under way is over once its last frame has been heard.
    void stopWhenSegmentHeard(std::int64_t now);
    // Fills the output's free room: the play's music, or a little silence.
    void feedOutput(std::int64_t now);
    // Decodes `frames` into m_buffer at the device's volume.
    void decodeIntoBuffer(std::int64_t frames);
    // Notes that the output took `taken` of `frames` frames of music.
    void musicHandedOver(std::int64_t taken, std::int64_t frames);
    // A device still for long enough lets go of its output.
    void releaseWhenIdle(std::int64_t now);
    void startOutput();
    void askForOutput();
    void outputOpened(std::unique_ptr<PcmOutput> output);
    [[nodiscard]] bool wantsSoundAgain() const;
    void continueOn(std::unique_ptr<PcmOutput> output);
    void releaseOutput();
    void holdAt(std::int64_t position, MciMode mode);
    void dropQueuedMusic();
    std::int64_t decode(std::int16_t *samples, std::int64_t frames);
    [[nodiscard]] std::int64_t played() const;
    [[nodiscard]] bool segmentHeard() const;

    mutable std::mutex m_mutex;
    MusicOutput m_outputKind;
    mpg123_handle_struct *m_handle = nullptr;
    std::FILE *m_file = nullptr;
    int m_rate = 44100;
    int m_channels = 2;
    std::int64_t m_length = 0;

    std::unique_ptr<PcmOutput> m_output;
    std::shared_ptr<OutputRequest> m_opening;
    // The output is the stand-in of one being opened for a new play.
    bool m_awaitingOutput = false;
    // Since the last time an output was asked for while the clock kept time.
    QElapsedTimer m_soundAskedFor;
    bool m_lastOutputWasSound = false;
    // The pump's timer, and the context of whatever runs on the music
    // thread for this device; it lives on that thread.
    std::unique_ptr<QObject> m_pumpContext;
    QTimer *m_pump = nullptr;
    std::vector<std::int16_t> m_buffer;
    std::array<int, 2> m_volume{1000, 1000};

    MciMode m_mode = MciMode::Stopped;
    std::int64_t m_heldPosition = 0;
    // The play under way: [m_from, m_to) of the track, its first frame at
    // m_outputStart on the output's counter; m_decoded is the next track
    // frame to hand to the output.
    std::int64_t m_from = 0;
    std::int64_t m_to = 0;
    std::int64_t m_outputStart = 0;
    std::int64_t m_decoded = 0;
    // Where on the output the last play that ran to its end finished.
    std::int64_t m_lastEnd = -1;
    // Where on the output the last frame of music handed over ends.
    std::int64_t m_musicQueuedTo = 0;
    std::int64_t m_lastGap = -1;
    std::int64_t m_idleSince = -1;
};

// Devices by type for the command service: "mpegvideo" plays MP3 files.
class SystemMediaDevices final : public MciDeviceFactory {
public:
    explicit SystemMediaDevices(MusicOutput output = MusicOutput::Default) : m_output(output) {}
    [[nodiscard]] std::unique_ptr<MciDevice> create(const QString &deviceType) override;

private:
    MusicOutput m_output;
};

} // namespace sothmira
