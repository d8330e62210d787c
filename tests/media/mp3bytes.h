// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// MP3 bytes made field by field for the tests of sound/mp3header.h: frame
// headers, frames, a first frame with a gapless ("Xing"/"Info") header, and
// ID3v2 tags. Nothing here computes a frame's length; the tests state it.

#include <QByteArray>
#include <QStringBuilder>
#include <QtGlobal>

namespace sothmira::mp3bytes {

// The header's version field.
enum Version : uchar { Mpeg25 = 0, ReservedVersion = 1, Mpeg2 = 2, Mpeg1 = 3 };
// The header's layer field.
enum Layer : uchar { ReservedLayer = 0, Layer3 = 1, Layer2 = 2, Layer1 = 3 };
// The header's channel mode field.
enum ChannelMode : uchar { Stereo = 0, JointStereo = 1, DualChannel = 2, Mono = 3 };

struct Fields {
    uchar version = Mpeg1;
    uchar layer = Layer3;
    uchar bitrateIndex = 9; // MPEG-1: 128 kbit/s
    uchar rateIndex = 0;    // MPEG-1: 44100 Hz
    bool padding = false;
    uchar channelMode = JointStereo;
};

// MPEG-1 Layer III at 128 kbit/s and 44100 Hz: 144000 * 128 / 44100 bytes,
// rounded down, and one more with the padding bit.
inline constexpr int Frame128kBytes = 417;
inline constexpr int PaddedFrame128kBytes = 418;

// The four bytes of a frame header, without a CRC.
inline QByteArray header(const Fields &fields = {})
{
    QByteArray bytes(4, '\0');
    bytes[0] = static_cast<char>(0xFF);
    bytes[1] = static_cast<char>(0xE0 | (fields.version & 3) << 3 | (fields.layer & 3) << 1 | 1);
    bytes[2] = static_cast<char>((fields.bitrateIndex & 15) << 4 | (fields.rateIndex & 3) << 2
                                 | (fields.padding ? 2 : 0));
    bytes[3] = static_cast<char>((fields.channelMode & 3) << 6);
    return bytes;
}

// A frame of `length` bytes: its header, then silence.
inline QByteArray frame(int length, const Fields &fields = {})
{
    return header(fields) + QByteArray(length - 4, '\0');
}

inline void appendBigEndian(QByteArray &bytes, quint32 value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(static_cast<char>((value >> shift) & 0xFF));
}

// The first frame of a stream as lame writes it: the header, the side
// information (`sideInfo` bytes of zeros), then the gapless header, its
// magic word ("Xing" or "Info"), its flags (1: a frame count follows, 2: a
// byte count), those counts, and zeros up to `length`.
struct GaplessHeader {
    int length = Frame128kBytes;
    Fields fields;
    int sideInfo = 32; // MPEG-1, not mono
    QByteArray magic = "Info";
    quint32 flags = 0x3;
    quint32 frameCount = 0;
    quint32 byteCount = 0;
};

inline QByteArray gaplessFrame(const GaplessHeader &gapless)
{
    QByteArray bytes = header(gapless.fields) + QByteArray(gapless.sideInfo, '\0') + gapless.magic;
    appendBigEndian(bytes, gapless.flags);
    if (gapless.flags & 0x1)
        appendBigEndian(bytes, gapless.frameCount);
    if (gapless.flags & 0x2)
        appendBigEndian(bytes, gapless.byteCount);
    if (bytes.size() < gapless.length)
        bytes.append(QByteArray(gapless.length - bytes.size(), '\0'));
    return bytes;
}

// A whole stream of MPEG-1 frames at 128 kbit/s: the gapless frame, whose
// byte count is the whole stream, then `frames` frames of music, the last
// one padded when `lastPadded`.
inline QByteArray stream(int frames, bool lastPadded = false)
{
    QByteArray music;
    for (int i = 0; i < frames; ++i) {
        const bool padded = lastPadded && i == frames - 1;
        Fields fields;
        fields.padding = padded;
        music += frame(padded ? PaddedFrame128kBytes : Frame128kBytes, fields);
    }
    GaplessHeader gapless;
    gapless.frameCount = static_cast<quint32>(frames + 1);
    gapless.byteCount = static_cast<quint32>(Frame128kBytes + music.size());
    return gaplessFrame(gapless) + music;
}

// An ID3v2.4 tag with a body of `body` bytes, its size as four 7-bit bytes,
// and a footer when `footer`.
inline QByteArray id3v2Tag(int body, bool footer = false)
{
    QByteArray tag("ID3\x04\x00", 5);
    tag.append(static_cast<char>(footer ? 0x10 : 0x00));
    for (int shift = 21; shift >= 0; shift -= 7)
        tag.append(static_cast<char>((body >> shift) & 0x7F));
    tag += QByteArray(body, '\0');
    if (footer)
        tag += QByteArray("3DI\x04\x00", 5) + QByteArray(1, 0x10) + tag.mid(6, 4);
    return tag;
}

} // namespace sothmira::mp3bytes
