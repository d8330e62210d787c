// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/characterfile.h"

#include <array>
#include <cstring>

// The character file, our own format. Every number is little-endian.
//
//   offset size
//        0    8  magic "SOTHCHR\x1a"
//        8    4  CRC-32 (as zlib's) of every byte from offset 12 to the end
//       12    2  format version, 1
//       14    2  width in pixels, 1..1024
//       16    2  height in pixels, 1..1024
//       18    2  frame count, 1..1024
//       20    2  animation count, 1..64
//       22    1  id length n, 1..32, then n bytes of id (ASCII letters/digits)
//   then, per frame:
//             4  packed length p, then p bytes of packed pixels
//   then, per animation:
//             1  name length n, 1..32, then n bytes of name (ASCII letters)
//             1  flags: bit 0 = loops, the other bits zero
//             2  step count, 1..1024
//             4  per step: frame index (2, below the frame count) and
//                duration in milliseconds (2, 1..60000)
//   and nothing after the last animation.
//
// Packed pixels run row by row over the frame; each pixel is four bytes
// B, G, R, A (straight, not premultiplied alpha). A packet starts with a
// byte h: h < 128 is followed by h + 1 literal pixels; h >= 128 by one pixel
// that stands h - 126 times (2..129). The packets of a frame give exactly
// width x height pixels and use up exactly p bytes.

namespace sothmira {
namespace {

constexpr char Magic[8] = {'S', 'O', 'T', 'H', 'C', 'H', 'R', '\x1a'};
constexpr int Version = 1;
constexpr int MaxDurationMs = 60000;
constexpr qsizetype ChecksumStart = 12;
// The most pixels one packed byte can stand for: a run packet of 5 bytes
// gives 129 pixels.
constexpr qint64 MaxPixelsPerPackedByte = 26;

constexpr std::array<std::uint32_t, 256> makeCrcTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1U) ? 0xEDB88320U ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr auto CrcTable = makeCrcTable();

// A cursor over the bytes that refuses to step past their end.
class Reader {
public:
    explicit Reader(QByteArrayView bytes) : m_bytes(bytes) {}

    [[nodiscard]] qsizetype remaining() const { return m_bytes.size() - m_pos; }
    [[nodiscard]] bool failed() const { return m_failed; }

    std::uint32_t u8() { return take(1); }
    std::uint32_t u16() { return take(2); }
    std::uint32_t u32() { return take(4); }

    QByteArrayView bytes(qsizetype count)
    {
        if (m_failed || count < 0 || count > remaining()) {
            m_failed = true;
            return {};
        }
        const QByteArrayView view = m_bytes.sliced(m_pos, count);
        m_pos += count;
        return view;
    }

private:
    std::uint32_t take(int size)
    {
        if (m_failed || remaining() < size) {
            m_failed = true;
            return 0;
        }
        std::uint32_t value = 0;
        for (int i = size - 1; i >= 0; --i)
            value = value << 8 | static_cast<std::uint8_t>(m_bytes[m_pos + i]);
        m_pos += size;
        return value;
    }

    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
    bool m_failed = false;
};

bool isNameCharacter(char c, bool digitsAllowed)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (digitsAllowed && c >= '0' && c <= '9');
}

std::optional<QString> readName(Reader &in, bool digitsAllowed)
{
    const std::uint32_t length = in.u8();
    if (in.failed() || length < 1 || length > characterfile::MaxNameLength)
        return std::nullopt;
    const QByteArrayView name = in.bytes(length);
    if (in.failed())
        return std::nullopt;
    for (char c : name) {
        if (!isNameCharacter(c, digitsAllowed))
            return std::nullopt;
    }
    return QString::fromLatin1(name);
}

std::uint32_t pixelAt(QByteArrayView packed, qsizetype at)
{
    const auto byte = [&](qsizetype i) {
        return static_cast<std::uint32_t>(static_cast<std::uint8_t>(packed[at + i]));
    };
    return byte(3) << 24 | byte(2) << 16 | byte(1) << 8 | byte(0);
}

bool unpack(QByteArrayView packed, CharacterFrame &frame)
{
    const std::size_t wanted = frame.size();
    std::size_t filled = 0;
    qsizetype at = 0;
    while (at < packed.size()) {
        const auto header = static_cast<std::uint8_t>(packed[at++]);
        if (header < 128) {
            const std::size_t count = header + 1U;
            if (count > wanted - filled || packed.size() - at < static_cast<qsizetype>(4 * count))
                return false;
            for (std::size_t i = 0; i < count; ++i, at += 4)
                frame[filled++] = pixelAt(packed, at);
        } else {
            const std::size_t count = header - 126U;
            if (count > wanted - filled || packed.size() - at < 4)
                return false;
            const std::uint32_t pixel = pixelAt(packed, at);
            at += 4;
            for (std::size_t i = 0; i < count; ++i)
                frame[filled++] = pixel;
        }
    }
    return filled == wanted;
}

void putU16(QByteArray &out, int value)
{
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}

void putU32(QByteArray &out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFFU));
}

void putPixel(QByteArray &out, std::uint32_t pixel)
{
    putU32(out, pixel);
}

QByteArray pack(const CharacterFrame &frame)
{
    QByteArray out;
    const std::size_t count = frame.size();
    std::size_t i = 0;
    while (i < count) {
        std::size_t run = 1;
        while (i + run < count && run < 129 && frame[i + run] == frame[i])
            ++run;
        if (run >= 2) {
            out.append(static_cast<char>(run + 126));
            putPixel(out, frame[i]);
            i += run;
            continue;
        }
        // Literal pixels up to the next run of two or the packet's limit.
        std::size_t literal = 1;
        while (i + literal < count && literal < 128
               && !(i + literal + 1 < count && frame[i + literal] == frame[i + literal + 1]))
            ++literal;
        out.append(static_cast<char>(literal - 1));
        for (std::size_t k = 0; k < literal; ++k)
            putPixel(out, frame[i + k]);
        i += literal;
    }
    return out;
}

std::nullopt_t fail(QString *error, const char *reason)
{
    if (error)
        *error = QString::fromLatin1(reason);
    return std::nullopt;
}

} // namespace

const CharacterAnimation *CharacterData::animation(const QString &name) const
{
    for (const CharacterAnimation &candidate : animations) {
        if (candidate.name == name)
            return &candidate;
    }
    return nullptr;
}

QString missingCharacterAnimation(const CharacterData &data)
{
    for (const char *name : CharacterAnimationNames) {
        const CharacterAnimation *found = data.animation(QString::fromLatin1(name));
        if (!found || found->steps.isEmpty())
            return QLatin1String(name);
    }
    for (const char *mouths : {"Speak", "Whisper"}) {
        if (data.animation(QString::fromLatin1(mouths))->steps.size() != MouthShapeCount)
            return QLatin1String(mouths);
    }
    return {};
}

std::uint32_t characterFileChecksum(QByteArrayView bytes)
{
    std::uint32_t crc = 0xFFFFFFFFU;
    for (char c : bytes)
        crc = CrcTable[(crc ^ static_cast<std::uint8_t>(c)) & 0xFFU] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFU;
}

namespace {

// The frames, each packed after its length in bytes, into `data` of the
// header's size: why they cannot be read, or null.
const char *readFrames(Reader &in, CharacterData &data, int frameCount)
{
    namespace limits = characterfile;
    const qint64 framePixels = static_cast<qint64>(data.width) * data.height;
    qint64 totalPixels = 0;
    data.frames.reserve(frameCount);
    for (int f = 0; f < frameCount; ++f) {
        const std::uint32_t packedLength = in.u32();
        const QByteArrayView packed = in.bytes(static_cast<qsizetype>(packedLength));
        if (in.failed())
            return "truncated frame";
        totalPixels += framePixels;
        // Both checks come before the frame is allocated, so a damaged
        // count cannot make the reader ask for more than the file holds.
        if (totalPixels > limits::MaxPixels || framePixels > static_cast<qint64>(packedLength) * MaxPixelsPerPackedByte)
            return "bad frame size";
        CharacterFrame frame(static_cast<std::size_t>(framePixels));
        if (!unpack(packed, frame))
            return "bad frame data";
        data.frames.append(std::move(frame));
    }
    return nullptr;
}

// One animation, its name, whether it loops and its steps over the
// `frameCount` frames: why it cannot be read, or null.
const char *readAnimation(Reader &in, int frameCount, CharacterAnimation &animation)
{
    namespace limits = characterfile;
    const std::optional<QString> name = readName(in, false);
    if (!name)
        return "bad animation name";
    animation.name = *name;
    const std::uint32_t flags = in.u8();
    const auto stepCount = static_cast<int>(in.u16());
    if (in.failed() || (flags & ~1U) != 0 || stepCount < 1 || stepCount > limits::MaxSteps
        || in.remaining() < 4LL * stepCount)
        return "bad animation";
    animation.loops = (flags & 1U) != 0;
    animation.steps.reserve(stepCount);
    for (int s = 0; s < stepCount; ++s) {
        CharacterStep step;
        step.frame = static_cast<int>(in.u16());
        step.durationMs = static_cast<int>(in.u16());
        if (step.frame >= frameCount || step.durationMs < 1 || step.durationMs > MaxDurationMs)
            return "bad animation step";
        animation.steps.append(step);
    }
    return nullptr;
}

} // namespace

std::optional<CharacterData> readCharacterFile(QByteArrayView bytes, QString *error, ChecksumCheck check)
{
    namespace limits = characterfile;
    if (bytes.size() < limits::HeaderSize)
        return fail(error, "too short");
    if (std::memcmp(bytes.data(), Magic, sizeof Magic) != 0)
        return fail(error, "not a character file");

    Reader in(bytes);
    in.bytes(sizeof Magic);
    const std::uint32_t checksum = in.u32();
    if (check == ChecksumCheck::Verify && checksum != characterFileChecksum(bytes.sliced(ChecksumStart)))
        return fail(error, "damaged (checksum)");
    if (in.u16() != Version)
        return fail(error, "unknown version");

    CharacterData data;
    data.width = static_cast<int>(in.u16());
    data.height = static_cast<int>(in.u16());
    const auto frameCount = static_cast<int>(in.u16());
    const auto animationCount = static_cast<int>(in.u16());
    if (data.width < 1 || data.width > limits::MaxSide || data.height < 1 || data.height > limits::MaxSide
        || frameCount < 1 || frameCount > limits::MaxFrames || animationCount < 1
        || animationCount > limits::MaxAnimations)
        return fail(error, "bad header");
    const std::optional<QString> id = readName(in, true);
    if (!id)
        return fail(error, "bad id");
    data.id = *id;

    if (const char *problem = readFrames(in, data, frameCount))
        return fail(error, problem);
    for (int a = 0; a < animationCount; ++a) {
        CharacterAnimation animation;
        if (const char *problem = readAnimation(in, frameCount, animation))
            return fail(error, problem);
        data.animations.append(std::move(animation));
    }
    if (in.failed())
        return fail(error, "truncated");
    if (in.remaining() != 0)
        return fail(error, "trailing bytes");
    return data;
}

QByteArray writeCharacterFile(const CharacterData &data)
{
    QByteArray out(Magic, sizeof Magic);
    putU32(out, 0);
    putU16(out, Version);
    putU16(out, data.width);
    putU16(out, data.height);
    putU16(out, static_cast<int>(data.frames.size()));
    putU16(out, static_cast<int>(data.animations.size()));
    const QByteArray id = data.id.toLatin1();
    out.append(static_cast<char>(id.size()));
    out.append(id);
    for (const CharacterFrame &frame : data.frames) {
        const QByteArray packed = pack(frame);
        putU32(out, static_cast<std::uint32_t>(packed.size()));
        out.append(packed);
    }
    for (const CharacterAnimation &animation : data.animations) {
        const QByteArray name = animation.name.toLatin1();
        out.append(static_cast<char>(name.size()));
        out.append(name);
        out.append(static_cast<char>(animation.loops ? 1 : 0));
        putU16(out, static_cast<int>(animation.steps.size()));
        for (const CharacterStep &step : animation.steps) {
            putU16(out, step.frame);
            putU16(out, step.durationMs);
        }
    }
    const std::uint32_t checksum = characterFileChecksum(QByteArrayView(out).sliced(ChecksumStart));
    for (int i = 0; i < 4; ++i)
        out[8 + i] = static_cast<char>((checksum >> (8 * i)) & 0xFFU);
    return out;
}

} // namespace sothmira
