// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QPoint>
#include <QString>

#include <optional>
#include <vector>

namespace sothmira {

// A pointer is 32 pixels a side at one device pixel a unit; its files may
// carry larger pictures for denser screens.
inline constexpr int PointerSize = 32;
// Animated pointers count their display times in jiffies.
inline constexpr int JiffiesPerSecond = 60;

struct CursorImage {
    QImage image;   // ARGB32, premultiplied
    QPoint hotspot; // in the picture's own pixels, inside it
};

// One picture of a pointer in every size its file holds, smallest first.
struct CursorFrame {
    std::vector<CursorImage> sizes;

    // The smallest picture at least `devicePixels` wide, else the largest.
    [[nodiscard]] const CursorImage &pick(int devicePixels) const;
};

// A still pointer has one frame and one step; an animated one shows
// frames[sequence[i]] for jiffies[i] at step i, and starts over after the
// last step.
struct CursorFile {
    std::vector<CursorFrame> frames;
    std::vector<int> sequence;
    std::vector<int> jiffies;

    [[nodiscard]] bool isAnimated() const { return sequence.size() > 1; }
};

// Reads a ".cur"/".ico" file or a RIFF "ACON" (".ani") file, told apart by
// their first bytes. A file that is damaged anywhere, or that this reader
// does not know, gives nothing: half a pointer is never shown.
[[nodiscard]] std::optional<CursorFile> readCursorFile(QByteArrayView bytes);
[[nodiscard]] std::optional<CursorFile> loadCursorFile(const QString &path);

} // namespace sothmira
