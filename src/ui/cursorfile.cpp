// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/cursorfile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <array>

namespace sothmira {
namespace {

// Pointer pictures are at most 256 pixels a side; checking the sizes the
// headers declare before decoding keeps a hostile file from asking for
// huge images.
constexpr int MaxPictureSide = 256;
// Far more than any pointer file needs, and little enough to read whole.
constexpr qint64 MaxFileSize = 8 * 1024 * 1024;
constexpr int MaxJiffies = 1'000'000;

// Every read is checked against the end of the bytes it was given, so no
// size or offset in a file can lead outside it.
class Bytes {
public:
    explicit Bytes(QByteArrayView data) : m_data(data) {}

    [[nodiscard]] qint64 size() const { return m_data.size(); }
    [[nodiscard]] QByteArrayView view() const { return m_data; }

    [[nodiscard]] bool has(qint64 at, qint64 length) const
    {
        return at >= 0 && length >= 0 && at <= size() && length <= size() - at;
    }

    [[nodiscard]] std::optional<Bytes> slice(qint64 at, qint64 length) const
    {
        if (!has(at, length))
            return std::nullopt;
        return Bytes(m_data.sliced(at, length));
    }

    [[nodiscard]] std::optional<quint32> u8(qint64 at) const
    {
        if (!has(at, 1))
            return std::nullopt;
        return static_cast<quint8>(m_data[at]);
    }

    [[nodiscard]] std::optional<quint32> u16(qint64 at) const
    {
        if (!has(at, 2))
            return std::nullopt;
        return byte(at) | byte(at + 1) << 8;
    }

    [[nodiscard]] std::optional<quint32> u32(qint64 at) const
    {
        if (!has(at, 4))
            return std::nullopt;
        return byte(at) | byte(at + 1) << 8 | byte(at + 2) << 16 | byte(at + 3) << 24;
    }

    [[nodiscard]] std::optional<quint32> u32BigEndian(qint64 at) const
    {
        if (!has(at, 4))
            return std::nullopt;
        return byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
    }

    [[nodiscard]] bool startsWith(qint64 at, QByteArrayView tag) const
    {
        return has(at, tag.size()) && m_data.sliced(at, tag.size()) == tag;
    }

private:
    [[nodiscard]] quint32 byte(qint64 at) const { return static_cast<quint8>(m_data[at]); }

    QByteArrayView m_data;
};

const QByteArrayView PngSignature("\x89PNG\r\n\x1a\n", 8);

// Decodes with the reader for the named format only. Without this Qt asks
// every image plugin whether it recognises the bytes before it tries its own
// PNG reader, which loads all of them (TIFF, WebP, MNG and their libraries).
std::optional<QImage> decodeAs(QByteArrayView bytes, const char *format)
{
    QByteArray data = QByteArray::fromRawData(bytes.data(), bytes.size());
    QBuffer buffer(&data);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

bool sideFits(qint64 side)
{
    return side >= 1 && side <= MaxPictureSide;
}

std::optional<QImage> decodePng(const Bytes &entry)
{
    // The first chunk of a PNG is its header, with width and height.
    const auto width = entry.u32BigEndian(16);
    const auto height = entry.u32BigEndian(20);
    if (!entry.startsWith(12, "IHDR") || !width || !height || !sideFits(*width) || !sideFits(*height))
        return std::nullopt;
    return decodeAs(entry.view(), "png");
}

// A bitmap entry is a DIB of twice the picture's height (colours, then the
// AND mask). Qt decodes it when it stands alone in an icon file of one entry.
std::optional<QImage> decodeBitmap(const Bytes &entry)
{
    const auto headerSize = entry.u32(0);
    const auto width = entry.u32(4);
    const auto doubleHeight = entry.u32(8);
    const auto bitCount = entry.u16(14);
    if (!headerSize || *headerSize < 40 || !width || !doubleHeight || !bitCount)
        return std::nullopt;
    const qint64 height = static_cast<qint32>(*doubleHeight) / 2;
    if (!sideFits(static_cast<qint32>(*width)) || !sideFits(height))
        return std::nullopt;
    const std::array<quint32, 5> knownDepths{1, 4, 8, 24, 32};
    if (std::find(knownDepths.begin(), knownDepths.end(), *bitCount) == knownDepths.end())
        return std::nullopt;

    QByteArray single;
    single.reserve(22 + entry.size());
    auto put16 = [&single](quint32 value) {
        single.append(static_cast<char>(value & 0xff));
        single.append(static_cast<char>(value >> 8 & 0xff));
    };
    auto put32 = [&put16](quint32 value) {
        put16(value & 0xffff);
        put16(value >> 16);
    };
    put16(0);
    put16(1);
    put16(1);
    single.append(static_cast<char>(*width & 0xff));
    single.append(static_cast<char>(height & 0xff));
    single.append('\0');
    single.append('\0');
    put16(1);
    put16(*bitCount);
    put32(static_cast<quint32>(entry.size()));
    put32(22);
    single.append(entry.view());
    return decodeAs(single, "ico");
}

// An icon or cursor file: a directory of entries, each one size of the
// picture. Cursors keep the hotspot in the directory; icons point with
// their middle.
std::optional<CursorFrame> readIconFile(const Bytes &file)
{
    const auto reserved = file.u16(0);
    const auto type = file.u16(2);
    const auto count = file.u16(4);
    if (!reserved || *reserved != 0 || !type || (*type != 1 && *type != 2) || !count || *count == 0)
        return std::nullopt;
    if (!file.has(6, 16 * qint64(*count)))
        return std::nullopt;

    CursorFrame frame;
    for (qint64 i = 0; i < *count; ++i) {
        const qint64 at = 6 + 16 * i;
        const auto hotX = file.u16(at + 4);
        const auto hotY = file.u16(at + 6);
        const auto length = file.u32(at + 8);
        const auto offset = file.u32(at + 12);
        if (!hotX || !hotY || !length || !offset)
            return std::nullopt;
        const auto entry = file.slice(*offset, *length);
        if (!entry)
            return std::nullopt;
        const std::optional<QImage> decoded = entry->startsWith(0, PngSignature) ? decodePng(*entry)
                                                                                 : decodeBitmap(*entry);
        if (!decoded)
            return std::nullopt;
        CursorImage picture;
        picture.image = decoded->convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QPoint hotspot = *type == 2 ? QPoint(static_cast<int>(*hotX), static_cast<int>(*hotY))
                                          : QPoint(picture.image.width() / 2, picture.image.height() / 2);
        picture.hotspot = QPoint(std::min(hotspot.x(), picture.image.width() - 1),
                                 std::min(hotspot.y(), picture.image.height() - 1));
        frame.sizes.push_back(std::move(picture));
    }
    std::stable_sort(frame.sizes.begin(), frame.sizes.end(),
                     [](const CursorImage &a, const CursorImage &b) { return a.image.width() < b.image.width(); });
    return frame;
}

struct Chunk {
    QByteArrayView id;
    Bytes data;
};

// Walks the chunks of one RIFF level. A chunk that claims more bytes than
// its level holds makes the whole level unreadable; only the pad byte after
// an odd last chunk may be missing.
std::optional<std::vector<Chunk>> chunksOf(const Bytes &level)
{
    std::vector<Chunk> chunks;
    qint64 at = 0;
    while (at < level.size()) {
        const auto length = level.u32(at + 4);
        if (!length)
            return std::nullopt;
        const auto data = level.slice(at + 8, *length);
        if (!data)
            return std::nullopt;
        chunks.push_back({level.view().sliced(at, 4), *data});
        at += 8 + qint64(*length) + (*length & 1);
    }
    return chunks;
}

// The chunks of an animated cursor that it is read from; each at most once.
struct AnimatedChunks {
    std::optional<Bytes> header;
    std::optional<Bytes> rates;
    std::optional<Bytes> sequence;
    std::optional<std::vector<Chunk>> icons;
};

std::optional<AnimatedChunks> sortChunks(const std::vector<Chunk> &chunks)
{
    AnimatedChunks sorted;
    for (const Chunk &chunk : chunks) {
        std::optional<Bytes> *single = chunk.id == "anih"   ? &sorted.header
                                       : chunk.id == "rate" ? &sorted.rates
                                       : chunk.id == "seq " ? &sorted.sequence
                                                            : nullptr;
        if (single) {
            if (single->has_value())
                return std::nullopt;
            *single = chunk.data;
        } else if (chunk.id == "LIST" && chunk.data.startsWith(0, "fram")) {
            if (sorted.icons)
                return std::nullopt;
            const auto content = chunk.data.slice(4, chunk.data.size() - 4);
            sorted.icons = chunksOf(*content);
            if (!sorted.icons)
                return std::nullopt;
        }
    }
    return sorted;
}

// Every "icon" chunk of the frame list, in order.
std::optional<std::vector<CursorFrame>> readFrames(const std::vector<Chunk> &icons)
{
    std::vector<CursorFrame> frames;
    for (const Chunk &icon : icons) {
        if (icon.id != "icon")
            continue;
        std::optional<CursorFrame> frame = readIconFile(icon.data);
        if (!frame)
            return std::nullopt;
        frames.push_back(std::move(*frame));
    }
    return frames;
}

// The frames in the order they are shown: the "seq " chunk's, or each once.
std::optional<std::vector<int>> readSequence(const std::optional<Bytes> &sequence, bool hasSequence, quint32 frameCount,
                                             quint32 stepCount)
{
    std::vector<int> steps;
    if (hasSequence) {
        if (!sequence || sequence->size() != 4 * qint64(stepCount))
            return std::nullopt;
        for (quint32 step = 0; step < stepCount; ++step) {
            const quint32 frame = *sequence->u32(4 * qint64(step));
            if (frame >= frameCount)
                return std::nullopt;
            steps.push_back(static_cast<int>(frame));
        }
    } else {
        if (stepCount != frameCount)
            return std::nullopt;
        for (quint32 frame = 0; frame < frameCount; ++frame)
            steps.push_back(static_cast<int>(frame));
    }
    return steps;
}

// How long each step shows: the "rate" chunk's, or the header's rate.
std::optional<std::vector<int>> readJiffies(const std::optional<Bytes> &rates, quint32 defaultRate, quint32 stepCount)
{
    if (rates && rates->size() != 4 * qint64(stepCount))
        return std::nullopt;
    std::vector<int> jiffies;
    for (quint32 step = 0; step < stepCount; ++step) {
        const quint32 rate = rates ? *rates->u32(4 * qint64(step)) : defaultRate;
        jiffies.push_back(static_cast<int>(std::clamp<quint32>(rate, 1, MaxJiffies)));
    }
    return jiffies;
}

std::optional<CursorFile> readAnimated(const Bytes &file)
{
    const auto riffLength = file.u32(4);
    if (!riffLength || !file.startsWith(8, "ACON"))
        return std::nullopt;
    // Bytes after the RIFF chunk are not part of the file's content.
    const auto body = file.slice(12, qint64(*riffLength) - 4);
    if (!body)
        return std::nullopt;
    const auto chunks = chunksOf(*body);
    if (!chunks)
        return std::nullopt;
    const std::optional<AnimatedChunks> sorted = sortChunks(*chunks);
    if (!sorted)
        return std::nullopt;
    const std::optional<Bytes> &header = sorted->header;
    if (!header || header->size() < 36 || !sorted->icons)
        return std::nullopt;

    constexpr quint32 IconFrames = 0x1;
    constexpr quint32 HasSequence = 0x2;
    const quint32 frameCount = *header->u32(4);
    const quint32 stepCount = *header->u32(8);
    const quint32 defaultRate = *header->u32(28);
    const quint32 flags = *header->u32(32);
    // Frames stored as raw bitmaps instead of icons are not supported.
    if (!(flags & IconFrames) || frameCount == 0 || stepCount == 0)
        return std::nullopt;

    std::optional<std::vector<CursorFrame>> frames = readFrames(*sorted->icons);
    if (!frames || frames->size() != frameCount)
        return std::nullopt;
    const bool hasSequence = (flags & HasSequence) != 0;
    std::optional<std::vector<int>> sequence = readSequence(sorted->sequence, hasSequence, frameCount, stepCount);
    if (!sequence)
        return std::nullopt;
    std::optional<std::vector<int>> jiffies = readJiffies(sorted->rates, defaultRate, stepCount);
    if (!jiffies)
        return std::nullopt;
    CursorFile result;
    result.frames = std::move(*frames);
    result.sequence = std::move(*sequence);
    result.jiffies = std::move(*jiffies);
    return result;
}

} // namespace

const CursorImage &CursorFrame::pick(int devicePixels) const
{
    for (const CursorImage &size : sizes) {
        if (size.image.width() >= devicePixels)
            return size;
    }
    return sizes.back();
}

std::optional<CursorFile> readCursorFile(QByteArrayView bytes)
{
    const Bytes file(bytes);
    if (file.startsWith(0, "RIFF"))
        return readAnimated(file);
    std::optional<CursorFrame> frame = readIconFile(file);
    if (!frame)
        return std::nullopt;
    CursorFile still;
    still.frames.push_back(std::move(*frame));
    still.sequence = {0};
    still.jiffies = {1};
    return still;
}

std::optional<CursorFile> loadCursorFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxFileSize)
        return std::nullopt;
    return readCursorFile(file.read(MaxFileSize));
}

} // namespace sothmira
