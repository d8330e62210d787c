// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/mp3header.h"

#include <QByteArray>
#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <array>

namespace sothmira {

namespace {

// The version field of the header: 3 is MPEG-1, 2 MPEG-2, 0 MPEG-2.5 and 1
// is reserved.
constexpr int VersionMpeg1 = 3;
constexpr int VersionMpeg2 = 2;
constexpr int VersionReserved = 1;
// The layer field: 1 is Layer III.
constexpr int LayerIII = 1;

// The first frame's header, its longest side information, then the gapless
// header's magic word, flags, frame count and byte count.
constexpr qint64 HeaderBytes = 4;
constexpr qint64 LongestSideInfo = 32;
// Four fields of four bytes. With the longest side information they end at byte 52, which is all
// that declaredStreamEnd() reads of the frame.
constexpr qint64 TagFields = 16;

} // namespace

int Mp3FrameHeader::sideInfoBytes() const
{
    if (version == Version::Mpeg1)
        return mono ? 17 : 32;
    return mono ? 9 : 17;
}

// For example, FF FB 90 00 gives version 3, layer 1, bit rate index 9 and sample rate index 0:
// MPEG-1, 128 kbit/s, 44100 Hz, not mono, 417 bytes.
std::optional<Mp3FrameHeader> readMp3FrameHeader(QByteArrayView bytes)
{
    static constexpr std::array<int, 15> Mpeg1Kbits{0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    static constexpr std::array<int, 15> Mpeg2Kbits{0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    static constexpr std::array<int, 3> Mpeg1Rates{44100, 48000, 32000};
    if (bytes.size() < HeaderBytes)
        return std::nullopt;
    const auto *header = reinterpret_cast<const uchar *>(bytes.data());
    if (header[0] != 0xFF || (header[1] & 0xE0) != 0xE0)
        return std::nullopt;
    const int version = (header[1] >> 3) & 3;
    const int layer = (header[1] >> 1) & 3;
    const int bitrateIndex = header[2] >> 4;
    const int rateIndex = (header[2] >> 2) & 3;
    // Besides refusing frames whose size can't be worked out, this keeps both indices inside the
    // tables below, which have 15 and 3 entries.
    if (version == VersionReserved || layer != LayerIII || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return std::nullopt;
    const bool mpeg1 = version == VersionMpeg1;
    Mp3FrameHeader result;
    result.version = mpeg1                     ? Mp3FrameHeader::Version::Mpeg1
                     : version == VersionMpeg2 ? Mp3FrameHeader::Version::Mpeg2
                                               : Mp3FrameHeader::Version::Mpeg25;
    // MPEG-2 halves MPEG-1's rates, MPEG-2.5 quarters them.
    const int rateShift = mpeg1 ? 0 : version == VersionMpeg2 ? 1 : 2;
    result.sampleRate = Mpeg1Rates[static_cast<std::size_t>(rateIndex)] >> rateShift;
    result.kbits = (mpeg1 ? Mpeg1Kbits : Mpeg2Kbits)[static_cast<std::size_t>(bitrateIndex)];
    result.padded = ((header[2] >> 1) & 1) != 0;
    result.mono = ((header[3] >> 6) & 3) == 3;
    // A Layer III frame holds 1152 samples in MPEG-1 and 576 in the others, hence the two factors.
    // The division drops the fraction, and padding adds one byte: 144000 * 128 / 44100 gives 417,
    // or 418 when padded.
    result.frameBytes = (mpeg1 ? 144000 : 72000) * result.kbits / result.sampleRate + (result.padded ? 1 : 0);
    return result;
}

std::optional<qint64> id3v2TagBytes(QByteArrayView start)
{
    // Ten bytes of header, its size in four 7-bit bytes, and ten more when
    // it has a footer.
    if (start.size() < 10 || !start.startsWith("ID3"))
        return 0;
    qint64 bytes = 0;
    for (int i = 6; i < 10; ++i) {
        if (static_cast<uchar>(start[i]) & 0x80)
            return std::nullopt;
        // Each byte adds seven bits: 00 00 02 01 is 2 * 128 + 1 = 257, so the whole tag takes 267
        // bytes, or 277 with a footer.
        bytes = (bytes << 7) | static_cast<uchar>(start[i]);
    }
    return bytes + 10 + ((static_cast<uchar>(start[5]) & 0x10) ? 10 : 0);
}

bool endsWithWholeFrame(QByteArrayView tail)
{
    // A chance sync pattern inside audio data is passed over unless its computed size also reaches
    // exactly to the end. A tail shorter than a header never enters the loop.
    for (qsizetype at = tail.size() - HeaderBytes; at >= 0; --at) {
        const std::optional<Mp3FrameHeader> header = readMp3FrameHeader(tail.sliced(at));
        if (header && header->frameBytes == tail.size() - at)
            return true;
    }
    return false;
}

std::optional<qint64> declaredStreamEnd(QIODevice &file)
{
    if (!file.seek(0))
        return std::nullopt;
    // A file without a tag gives 0 here, so the first frame is then expected at the very start.
    const std::optional<qint64> start = id3v2TagBytes(file.read(10));
    if (!start)
        return std::nullopt;
    if (!file.seek(*start))
        return std::nullopt;
    const QByteArray frame = file.read(HeaderBytes + LongestSideInfo + TagFields);
    const std::optional<Mp3FrameHeader> header = readMp3FrameHeader(frame);
    if (!header)
        return std::nullopt;
    const qint64 at = HeaderBytes + header->sideInfoBytes();
    // Room for the magic word, the flags and one field, so the flags can be read without a further
    // check.
    if (frame.size() < at + 12)
        return std::nullopt;
    const QByteArray magic = frame.mid(at, 4);
    if (magic != "Xing" && magic != "Info")
        return std::nullopt;
    const auto *fields = reinterpret_cast<const uchar *>(frame.constData());
    const auto flags = qFromBigEndian<quint32>(fields + at + 4);
    constexpr quint32 HasFrames = 0x1;
    constexpr quint32 HasBytes = 0x2;
    if (!(flags & HasBytes))
        return std::nullopt;
    // The frame count is present only when its flag is set, and the byte count moves up by four
    // when it is absent. In MPEG-1 stereo the tag starts at 36, putting the byte count at 48 or
    // 44.
    const qint64 bytesAt = at + 8 + ((flags & HasFrames) ? 4 : 0);
    if (frame.size() < bytesAt + 4)
        return std::nullopt;
    const auto bytes = qFromBigEndian<quint32>(fields + bytesAt);
    if (bytes == 0)
        return std::nullopt;
    // The declared count starts at the first frame and leaves out the tag before it.
    return *start + bytes;
}

bool mp3StreamIsWhole(QIODevice &file)
{
    const std::optional<qint64> end = declaredStreamEnd(file);
    // A longer file passes, since data such as a trailing tag may follow the stream.
    if (!end || file.size() < *end)
        return false;
    // The window is as long as the longest frame, so the last frame fits whichever size it has; a
    // shorter stream is read from the file's start.
    const qint64 from = std::max<qint64>(0, *end - LongestMp3FrameBytes);
    if (!file.seek(from))
        return false;
    return endsWithWholeFrame(file.read(*end - from));
}

} // namespace sothmira
