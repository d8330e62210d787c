// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The few bytes of an MP3 file the music device reads itself, apart from the
// decoder: a Layer III frame header, the ID3v2 tag before the first frame,
// and the gapless ("Xing"/"Info") header that says where the stream ends.
// Qt Core only; every read is checked against the bytes it was given.

#include <QByteArrayView>
#include <QtGlobal>

#include <optional>

class QIODevice;

namespace sothmira {

// What the four bytes of an MPEG audio Layer III frame header say.
struct Mp3FrameHeader {
    enum class Version { Mpeg1, Mpeg2, Mpeg25 };

    Version version = Version::Mpeg1;
    int sampleRate = 0; // Hz
    int kbits = 0;      // kbit/s
    bool padded = false;
    bool mono = false;
    // The whole frame, these four bytes included.
    int frameBytes = 0;

    // The side information that follows the header; a gapless header stands
    // right after it in the first frame.
    [[nodiscard]] int sideInfoBytes() const;
};

// The longest Layer III frame: MPEG-1 at 320 kbit/s and 32 kHz, padded.
inline constexpr int LongestMp3FrameBytes = 1441;

// The Layer III frame header at the very start of `bytes` (no sync word is
// searched for), or nothing: fewer than four bytes, no sync word, a layer
// other than III, the free or the forbidden bit rate, a reserved version or
// sample rate.
[[nodiscard]] std::optional<Mp3FrameHeader> readMp3FrameHeader(QByteArrayView bytes);

// How many bytes the ID3v2 tag takes whose first ten bytes `start` holds
// (its header, body and footer); 0 when `start` is no such tag or shorter
// than ten bytes; nothing when the tag's size is not four 7-bit bytes.
[[nodiscard]] std::optional<qint64> id3v2TagBytes(QByteArrayView start);

// Whether a Layer III frame ends exactly where `tail` does. Searched from the
// back, so whatever comes before that frame does not matter.
[[nodiscard]] bool endsWithWholeFrame(QByteArrayView tail);

// Where an MP3 file's stream ends by its own gapless header: the offset of
// its first frame (after an ID3v2 tag, if any) plus the byte count that the
// "Xing"/"Info" frame declares. Nothing when there is no such count. A file
// at least this long is whole, so its declared length can be believed
// without reading every frame.
[[nodiscard]] std::optional<qint64> declaredStreamEnd(QIODevice &file);

// True when the file is as long as its gapless header says and a frame
// ends right where the header says the stream does: a file cut short, or
// one whose frames were overwritten, fails one or the other.
[[nodiscard]] bool mp3StreamIsWhole(QIODevice &file);

} // namespace sothmira
