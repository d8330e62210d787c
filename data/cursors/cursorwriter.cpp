// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the three pointer files the program uses:
//   cursorwriter <output folder> [--preview <folder>]
// --preview also writes a sheet of every frame, enlarged on dark and light
// grounds, to look at while drawing.
#include "cursorart.h"
#include "cursorencode.h"

#include <QDir>
#include <QFile>
#include <QPainter>

#include <cstdio>
#include <exception>

namespace {

using cursors::CursorPicture;

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// The frames of a whole animation, one row a frame, each size enlarged
// four times beside each other, once on black and once on white.
QImage previewSheet(const std::vector<std::vector<CursorPicture>> &frames)
{
    constexpr int Zoom = 4;
    constexpr int Cell = 64 * Zoom + 8;
    const int columns = static_cast<int>(cursors::PointerSizes.size()) * 2;
    QImage sheet(columns * Cell, static_cast<int>(frames.size()) * Cell, QImage::Format_RGB32);
    sheet.fill(QColor(128, 128, 128));
    QPainter painter(&sheet);
    for (std::size_t row = 0; row < frames.size(); ++row) {
        for (std::size_t size = 0; size < frames[row].size(); ++size) {
            const CursorPicture &picture = frames[row][size];
            for (int ground = 0; ground < 2; ++ground) {
                const QRect cell(static_cast<int>(size * 2 + ground) * Cell + 4, static_cast<int>(row) * Cell + 4,
                                 picture.image.width() * Zoom, picture.image.height() * Zoom);
                painter.fillRect(cell, ground == 0 ? Qt::black : Qt::white);
                painter.drawImage(cell, picture.image);
                painter.fillRect(QRect(cell.topLeft() + picture.hotspot * Zoom, QSize(Zoom, Zoom)), Qt::red);
            }
        }
    }
    return sheet;
}

struct Animation {
    const char *name;
    std::vector<std::vector<CursorPicture>> frames;
    cursors::AnimatedCursor file;
};

Animation blueAnimation()
{
    // The glow swells and fades again; it rests a moment at its faintest
    // and at its brightest.
    constexpr int FrameCount = 6;
    Animation blue{"Blue", {}, {}};
    for (int frame = 0; frame < FrameCount; ++frame)
        blue.frames.push_back(cursors::blueArrow(frame / double(FrameCount - 1)));
    blue.file.defaultJiffies = 5;
    blue.file.sequence = {0, 1, 2, 3, 4, 5, 4, 3, 2, 1};
    blue.file.jiffies = {15, 5, 5, 5, 5, 12, 5, 5, 5, 5};
    blue.file.title = QStringLiteral("Blue");
    return blue;
}

Animation laceAnimation()
{
    // One slow sweep of the sheen at an even pace: no rates, no sequence.
    constexpr int FrameCount = 12;
    Animation lace{"Lace", {}, {}};
    for (int frame = 0; frame < FrameCount; ++frame)
        lace.frames.push_back(cursors::laceArrow(frame / double(FrameCount)));
    lace.file.defaultJiffies = 10;
    lace.file.title = QStringLiteral("Lace");
    return lace;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2 && !(argc == 4 && QByteArray(argv[2]) == "--preview")) {
        std::fprintf(stderr, "usage: %s <output folder> [--preview <folder>]\n", argv[0]);
        return 2;
    }
    try {
        const QDir output(QString::fromLocal8Bit(argv[1]));
        const QString preview = argc == 4 ? QString::fromLocal8Bit(argv[3]) : QString();

        const std::vector<CursorPicture> plain = cursors::plainArrow();
        writeFile(output.filePath(QStringLiteral("NORMAL01.cur")), cursors::encodeCursor(plain));

        Animation animations[] = {blueAnimation(), laceAnimation()};
        for (Animation &animation : animations) {
            for (const auto &frame : animation.frames)
                animation.file.frames.push_back(cursors::encodeCursor(frame));
            animation.file.artist = QStringLiteral("Sothmira project");
            writeFile(output.filePath(QString::fromLatin1(animation.name) + QStringLiteral(".ani")),
                      cursors::encodeAnimated(animation.file));
            if (!preview.isEmpty())
                previewSheet(animation.frames)
                    .save(QDir(preview).filePath(QString::fromLatin1(animation.name) + QStringLiteral(".png")));
        }
        if (!preview.isEmpty())
            previewSheet({plain}).save(QDir(preview).filePath(QStringLiteral("NORMAL01.png")));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "cursorwriter: %s\n", error.what());
        return 1;
    }
    return 0;
}
