// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QString>

#include <vector>

namespace cursors {

// One size of one pointer picture; the hotspot is in the picture's pixels.
struct CursorPicture {
    QImage image;
    QPoint hotspot;
};

// A .cur file holding every size of one picture, smallest first. Sizes up
// to 32 pixels are stored as classic bitmaps with an AND mask, so that any
// reader takes them; larger ones as PNG.
[[nodiscard]] QByteArray encodeCursor(const std::vector<CursorPicture> &sizes);

struct AnimatedCursor {
    std::vector<QByteArray> frames; // each a whole .cur file
    quint32 defaultJiffies = 10;    // display time of a step without a rate, in 1/60 s
    std::vector<quint32> jiffies;   // per step; empty: no "rate" chunk
    std::vector<quint32> sequence;  // frame per step; empty: frames in order, no "seq " chunk
    QString title;
    QString artist;
};

// A RIFF "ACON" file: "anih", then the optional "rate" and "seq " chunks,
// an INFO list and the LIST "fram" of "icon" chunks.
[[nodiscard]] QByteArray encodeAnimated(const AnimatedCursor &cursor);

} // namespace cursors
