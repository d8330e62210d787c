// SPDX-License-Identifier: GPL-3.0-or-later
#include "cursorencode.h"

#include <QBuffer>

#include <stdexcept>

namespace cursors {
namespace {

// Packs pointer pictures into the bytes of a .cur file, and a series of such files into a RIFF
// animation, all in memory. put16 and put32 write numbers lowest byte first whatever the host's
// order, and the other helpers build on them. encodeCursor turns each picture into a bitmap or PNG
// entry, then writes the directory that locates the entries, then the entries themselves.
// encodeAnimated takes finished .cur files as frames, checks the step tables, and builds its
// chunks from the inside out, because a chunk's length stands before its data.
void put16(QByteArray &out, quint32 value)
{
    out.append(static_cast<char>(value & 0xff));
    out.append(static_cast<char>((value >> 8) & 0xff));
}

void put32(QByteArray &out, quint32 value)
{
    put16(out, value & 0xffff);
    put16(out, value >> 16);
}

// The length field counts the data without the padding byte that keeps the next chunk on an even
// offset: 5 bytes of data give a field of 5 and a chunk of 4 + 4 + 5 + 1 = 14 bytes.
void putChunk(QByteArray &out, const char (&id)[5], const QByteArray &data)
{
    out.append(id, 4);
    put32(out, static_cast<quint32>(data.size()));
    out.append(data);
    if (data.size() % 2 != 0)
        out.append('\0');
}

// The four letters of the type belong to the list's data, so they are counted in its length.
QByteArray list(const char (&type)[5], const QByteArray &chunks)
{
    QByteArray data(type, 4);
    data.append(chunks);
    QByteArray out;
    putChunk(out, "LIST", data);
    return out;
}

// A bottom-up 32-bit DIB of twice the height, followed by the AND mask that
// marks the fully transparent pixels for readers that ignore alpha.
QByteArray bitmapEntry(const QImage &picture)
{
    // The loops below read the scan lines as QRgb, which needs this 32-bit layout; it also holds
    // colours not multiplied by alpha.
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();
    QByteArray out;
    put32(out, 40);
    put32(out, static_cast<quint32>(width));
    put32(out, static_cast<quint32>(height * 2));
    put16(out, 1);
    put16(out, 32);
    put32(out, 0);
    // Mask rows hold one bit a pixel, rounded up to whole 32-bit words: a width of 24 or 32 gives
    // 4 bytes, 33 would give 8.
    const int maskStride = ((width + 31) / 32) * 4;
    put32(out, static_cast<quint32>(width * height * 4 + maskStride * height));
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    for (int y = height - 1; y >= 0; --y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            out.append(static_cast<char>(qBlue(line[x])));
            out.append(static_cast<char>(qGreen(line[x])));
            out.append(static_cast<char>(qRed(line[x])));
            out.append(static_cast<char>(qAlpha(line[x])));
        }
    }
    for (int y = height - 1; y >= 0; --y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < width; ++x) {
            // The leftmost pixel is the highest bit of its byte, so x = 10 sets 0x20 in byte 1.
            if (qAlpha(line[x]) == 0)
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        }
        out.append(row);
    }
    return out;
}

QByteArray pngEntry(const QImage &picture)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG", 9))
        throw std::runtime_error("cannot encode a PNG entry");
    return out;
}

QByteArray latin1z(const QString &text)
{
    // The terminator is part of the chunk data and its length: "Blue" becomes 5 bytes, which
    // putChunk then pads to 6.
    QByteArray bytes = text.toLatin1();
    bytes.append('\0');
    return bytes;
}

} // namespace

QByteArray encodeCursor(const std::vector<CursorPicture> &sizes)
{
    if (sizes.empty())
        throw std::invalid_argument("a cursor needs at least one picture");
    // All entries are encoded before anything is written, since the directory needs their sizes
    // and offsets.
    std::vector<QByteArray> entries;
    for (const CursorPicture &size : sizes) {
        if (size.image.width() > 256 || size.image.height() > 256)
            throw std::invalid_argument("cursor pictures are at most 256 pixels");
        // The width alone picks the encoding.
        entries.push_back(size.image.width() <= 32 ? bitmapEntry(size.image) : pngEntry(size.image));
    }

    QByteArray out;
    put16(out, 0);
    put16(out, 2);
    put16(out, static_cast<quint32>(sizes.size()));
    // The first entry follows the 6-byte header and 16 bytes of directory a picture; three
    // pictures put it at 54.
    quint32 offset = 6 + 16 * static_cast<quint32>(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const QImage &image = sizes[i].image;
        // A side of 256 does not fit in a byte and is masked to 0, which is how the format spells
        // 256.
        out.append(static_cast<char>(image.width() & 0xff));
        out.append(static_cast<char>(image.height() & 0xff));
        out.append('\0');
        out.append('\0');
        // In a cursor file, type 2, these two fields hold the hotspot; an icon file has planes and
        // bit depth there.
        put16(out, static_cast<quint32>(sizes[i].hotspot.x()));
        put16(out, static_cast<quint32>(sizes[i].hotspot.y()));
        put32(out, static_cast<quint32>(entries[i].size()));
        put32(out, offset);
        offset += static_cast<quint32>(entries[i].size());
    }
    // The entries must follow in directory order, as the offsets were summed that way.
    for (const QByteArray &entry : entries)
        out.append(entry);
    return out;
}

QByteArray encodeAnimated(const AnimatedCursor &cursor)
{
    const auto frameCount = static_cast<quint32>(cursor.frames.size());
    // Without a sequence each frame is shown once, so the steps equal the frames; rates are
    // counted against steps, not frames.
    const auto stepCount = static_cast<quint32>(cursor.sequence.empty() ? cursor.frames.size()
                                                                        : cursor.sequence.size());
    if (frameCount == 0)
        throw std::invalid_argument("an animated cursor needs frames");
    if (!cursor.jiffies.empty() && cursor.jiffies.size() != stepCount)
        throw std::invalid_argument("one rate per step");
    for (quint32 frame : cursor.sequence) {
        if (frame >= frameCount)
            throw std::invalid_argument("the sequence names a missing frame");
    }

    constexpr quint32 IconFrames = 0x1;
    constexpr quint32 HasSequence = 0x2;
    QByteArray header;
    // The header's length includes this field: nine values of 4 bytes make 36.
    put32(header, 36);
    put32(header, frameCount);
    put32(header, stepCount);
    for (int unused = 0; unused < 4; ++unused)
        put32(header, 0);
    put32(header, cursor.defaultJiffies);
    put32(header, IconFrames | (cursor.sequence.empty() ? 0 : HasSequence));

    QByteArray body("ACON", 4);
    putChunk(body, "anih", header);
    if (!cursor.jiffies.empty()) {
        QByteArray rates;
        for (quint32 rate : cursor.jiffies)
            put32(rates, rate);
        putChunk(body, "rate", rates);
    }
    if (!cursor.sequence.empty()) {
        QByteArray sequence;
        for (quint32 frame : cursor.sequence)
            put32(sequence, frame);
        putChunk(body, "seq ", sequence);
    }
    QByteArray info;
    putChunk(info, "INAM", latin1z(cursor.title));
    putChunk(info, "IART", latin1z(cursor.artist));
    body.append(list("INFO", info));
    QByteArray icons;
    for (const QByteArray &frame : cursor.frames)
        putChunk(icons, "icon", frame);
    body.append(list("fram", icons));

    QByteArray out;
    putChunk(out, "RIFF", body);
    return out;
}

} // namespace cursors
