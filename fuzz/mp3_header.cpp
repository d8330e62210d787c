// SPDX-License-Identifier: GPL-3.0-or-later
// The MP3 header reader on arbitrary bytes: the frame header at every
// offset, the ID3v2 tag, the gapless header's byte count and the check that
// a stream is whole, each read from a buffer as the music device reads its
// file. What the reader accepts must keep within the bounds of the format.
#include "sound/mp3header.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace {

void checkFrameHeaders(QByteArrayView bytes)
{
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        const auto header = sothmira::readMp3FrameHeader(bytes.sliced(at));
        if (!header)
            continue;
        // The shortest frame (MPEG-2, 8 kbit/s at 24 kHz) and the longest;
        // a frame always holds its header and its side information.
        if (header->frameBytes < 24 || header->frameBytes > sothmira::LongestMp3FrameBytes
            || header->frameBytes < 4 + header->sideInfoBytes() || header->sampleRate < 8000
            || header->sampleRate > 48000 || header->kbits < 8 || header->kbits > 320)
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    checkFrameHeaders(bytes);
    const auto tag = sothmira::id3v2TagBytes(bytes);
    if (tag && (*tag < 0 || (*tag != 0 && *tag < 10)))
        __builtin_trap();
    (void)sothmira::endsWithWholeFrame(bytes);

    QByteArray content = bytes.toByteArray();
    QBuffer file(&content);
    if (!file.open(QIODevice::ReadOnly))
        __builtin_trap();
    const auto end = sothmira::declaredStreamEnd(file);
    // A declared end lies past the first frame's header.
    if (end && *end <= tag.value_or(0))
        __builtin_trap();
    (void)sothmira::mp3StreamIsWhole(file);
    return 0;
}
