// SPDX-License-Identifier: GPL-3.0-or-later
#include "cursorart.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace cursors {
namespace {

// The arrow on a grid of 32 units. Points sit on half units so that the
// one-unit outline falls on whole pixels at 32.
constexpr QPointF Tip{1.5, 1.5};
// Runs from the tip down the left edge, around the tail and back to the right corner; closing the
// path draws the long slanted edge.
constexpr std::array<QPointF, 7> ArrowOutline{{
    Tip,
    {1.5, 23.5},
    {6.5, 18.5},
    {10.5, 26.5},
    {14.0, 25.0},
    {10.2, 17.3},
    {17.5, 17.3},
}};

// The glowing and the lace arrow stand off the corner, so that the glow
// and the lace's rim around the tip are not cut off.
constexpr QPointF PlainOrigin{0, 0};
// An origin is used twice, once in drawing the arrow and once in placing its hot spot. Both must
// use the same constant, or clicks land beside the visible tip.
constexpr QPointF BlueOrigin{2, 2};
constexpr QPointF LaceOrigin{1, 1};

// Pixels per grid unit: 1 at size 32, 1.5 at size 48.
double unitsToPixels(int size)
{
    return size / 32.0;
}

// The origin is added before scaling, so it counts in grid units: an offset of 2 becomes 4 pixels
// at size 64.
QPainterPath arrowPath(double scale, QPointF origin)
{
    QPainterPath path;
    path.moveTo((ArrowOutline[0] + origin) * scale);
    for (std::size_t i = 1; i < ArrowOutline.size(); ++i)
        path.lineTo((ArrowOutline[i] + origin) * scale);
    path.closeSubpath();
    return path;
}

// Rounds down to the pixel that contains the tip. The blue tip at size 32 lies at 3.5, which gives
// pixel 3.
QPoint hotspot(double scale, QPointF origin)
{
    const QPointF tip = (Tip + origin) * scale;
    return {static_cast<int>(std::floor(tip.x())), static_cast<int>(std::floor(tip.y()))};
}

// `top` drawn over `below`; both unpremultiplied in, premultiplied out.
QRgb over(QRgb top, QRgb belowPremultiplied)
{
    // The blend works on straight colours, so the lower pixel is unpremultiplied first and the
    // result premultiplied again at the end.
    const QRgb below = qUnpremultiply(belowPremultiplied);
    const double a = qAlpha(top) / 255.0;
    const double b = qAlpha(below) / 255.0;
    const double out = a + b * (1 - a);
    // Both pixels are fully transparent here, and the channel formula would divide by zero.
    if (out <= 0)
        return 0;
    auto channel = [&](int t, int u) { return static_cast<int>(std::lround((t * a + u * b * (1 - a)) / out)); };
    return qPremultiply(qRgba(channel(qRed(top), qRed(below)), channel(qGreen(top), qGreen(below)),
                              channel(qBlue(top), qBlue(below)), static_cast<int>(std::lround(out * 255))));
}

// The fill is needed because a new QImage holds uninitialised memory.
QImage blankPicture(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The pen is centred on the path, so half its width falls outside the outline. Mitred joins keep
// the tip pointed, and the limit stops very sharp corners from growing long spikes.
QPen outlinePen(const QColor &color, double width)
{
    QPen pen(color, width);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setMiterLimit(3.0);
    return pen;
}

// A gaussian blur of the alpha channel alone: the glow only needs its shape.
std::vector<double> blurredAlpha(const QImage &image, double sigma)
{
    const int width = image.width();
    const int height = image.height();
    // Three sigmas hold nearly all of the curve's weight. A sigma of 1.5 gives a radius of 5 and a
    // kernel of 11 weights.
    const int radius = static_cast<int>(std::ceil(sigma * 3));
    std::vector<double> kernel(static_cast<std::size_t>(2 * radius + 1));
    double sum = 0;
    for (int i = -radius; i <= radius; ++i) {
        kernel[static_cast<std::size_t>(i + radius)] = std::exp(-(i * i) / (2 * sigma * sigma));
        sum += kernel[static_cast<std::size_t>(i + radius)];
    }
    // Makes the weights add up to 1, so that the inside of a large opaque area stays at full
    // alpha.
    for (double &weight : kernel)
        weight /= sum;

    auto at = [width](int x, int y) { return static_cast<std::size_t>(y * width + x); };
    std::vector<double> alpha(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            alpha[at(x, y)] = qAlpha(image.pixel(x, y)) / 255.0;

    // A gaussian can be split into a pass along rows and one along columns, which is far cheaper
    // than a square kernel. Neighbours beyond the border are skipped and so count as transparent.
    std::vector<double> across(alpha.size(), 0.0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int i = -radius; i <= radius; ++i)
                if (x + i >= 0 && x + i < width)
                    across[at(x, y)] += alpha[at(x + i, y)] * kernel[static_cast<std::size_t>(i + radius)];
    // The second pass reads the row result and writes to its own buffer; working in place would
    // blur values already blurred.
    std::vector<double> result(alpha.size(), 0.0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int i = -radius; i <= radius; ++i)
                if (y + i >= 0 && y + i < height)
                    result[at(x, y)] += across[at(x, y + i)] * kernel[static_cast<std::size_t>(i + radius)];
    return result;
}

QColor mix(const QColor &from, const QColor &to, double amount)
{
    amount = std::clamp(amount, 0.0, 1.0);
    return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * amount),
                            static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * amount),
                            static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * amount),
                            static_cast<float>(from.alphaF() + (to.alphaF() - from.alphaF()) * amount));
}

QImage drawPlain(int size)
{
    const double scale = unitsToPixels(size);
    QImage image = blankPicture(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(outlinePen(Qt::black, scale));
    painter.setBrush(Qt::white);
    painter.drawPath(arrowPath(scale, PlainOrigin));
    return image;
}

// The glow is laid down first and the arrow painted over it, so only the part outside the outline
// stays visible. The phase, from 0 to 1, changes brightness and body colour but not the glow's
// shape.
QImage drawBlue(int size, double phase)
{
    const double scale = unitsToPixels(size);
    const QPainterPath arrow = arrowPath(scale, BlueOrigin);

    // The wide pen grows the shape by one unit on each side, which starts the glow outside the
    // visible outline. The inner block ends the painter before the picture is read.
    QImage silhouette = blankPicture(size);
    {
        QPainter painter(&silhouette);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(outlinePen(Qt::black, 2.0 * scale));
        painter.setBrush(Qt::black);
        painter.drawPath(arrow);
    }
    const std::vector<double> glow = blurredAlpha(silhouette, 1.5 * scale);
    const double strength = 0.2 + 0.8 * phase;
    const QColor glowColor(90, 185, 255);

    QImage image = blankPicture(size);
    for (int y = 0; y < size; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size; ++x) {
            // The gain of 1.6 makes up for what the blur thins out. A blurred value of 0.5 gives
            // 0.8 at phase 1 and 0.16 at phase 0, where the strength is 0.2.
            const double a = std::clamp(glow[static_cast<std::size_t>(y * size + x)] * 1.6 * strength, 0.0, 1.0);
            line[x] = qPremultiply(
                qRgba(glowColor.red(), glowColor.green(), glowColor.blue(), static_cast<int>(std::lround(a * 255))));
        }
    }

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient body((Tip + BlueOrigin) * scale, (QPointF(10, 26) + BlueOrigin) * scale);
    body.setColorAt(0.0, mix(QColor(150, 205, 255), QColor(215, 240, 255), phase));
    body.setColorAt(1.0, mix(QColor(20, 60, 200), QColor(40, 100, 240), phase));
    painter.setPen(outlinePen(QColor(8, 24, 96), scale));
    painter.setBrush(body);
    painter.drawPath(arrow);
    return image;
}

// Builds two pictures: the threads, of which only the alpha counts, and the image with its rim and
// shade. The last loop colours the threads and lays them over the image pixel by pixel.
QImage drawLace(int size, double phase)
{
    const double scale = unitsToPixels(size);
    const QPainterPath arrow = arrowPath(scale, LaceOrigin);

    // The threads are drawn as coverage first and coloured afterwards, so
    // that the sheen can vary from pixel to pixel.
    QImage threads = blankPicture(size);
    {
        QPainter painter(&threads);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipPath(arrow);
        painter.fillPath(arrow, QColor(0, 0, 0, 50));
        constexpr double Spacing = 5.0;
        // The floor of 0.8 pixels keeps the threads visible at small sizes: at 32 the scaled width
        // would be only 0.55.
        painter.setPen(QPen(Qt::black, std::max(0.55 * scale, 0.8)));
        painter.setBrush(Qt::NoBrush);
        // Each thread moves 32 units sideways on its way down, so the starting points must reach
        // well beyond both sides of the grid to cover it.
        for (double c = -32; c <= 64; c += Spacing) {
            painter.drawLine(QPointF(c, 0) * scale, QPointF(c + 32, 32) * scale);
            painter.drawLine(QPointF(c, 0) * scale, QPointF(c - 32, 32) * scale);
        }
        // Rings at the knots; at 32 pixels they would only fill the holes.
        if (size > 32) {
            painter.setPen(QPen(Qt::black, 0.5 * scale));
            for (double y = 0; y < 32; y += Spacing)
                for (double x = 0; x < 32; x += Spacing)
                    painter.drawEllipse(QPointF(x, y) * scale, 1.1 * scale, 1.1 * scale);
        }
        // The solid edge the net hangs from.
        painter.setPen(outlinePen(Qt::black, 2.2 * scale));
        // The clip still holds, so only the inner half of this stroke, 1.1 units, is kept.
        painter.drawPath(arrow);
    }

    QImage image = blankPicture(size);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(outlinePen(QColor(78, 78, 94), 2.0 * scale));
        painter.drawPath(arrow);
        // Erases the inner half of the rim and leaves one unit outside the outline. The mode must
        // go back to SourceOver afterwards, or drawing the shade would erase too.
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.fillPath(arrow, Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // A faint shade under the threads keeps them visible on white.
        const std::vector<double> shade = blurredAlpha(threads, 0.6 * scale);
        QImage shadow = blankPicture(size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const double a = std::clamp(shade[static_cast<std::size_t>(y * size + x)], 0.0, 1.0) * 0.27;
                shadow.setPixel(x, y, qPremultiply(qRgba(70, 64, 60, static_cast<int>(std::lround(a * 255)))));
            }
        }
        // Keeps the blurred shade from spilling over the rim.
        painter.setClipPath(arrow);
        painter.drawImage(0, 0, shadow);
    }
    // The sheen is a soft band that crosses the arrow from its tip to its tail.
    const double band = -0.3 + 1.6 * phase;
    const QColor ivory(226, 219, 203);
    const QColor pearl(255, 252, 255);
    for (int y = 0; y < size; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        const auto *coverage = reinterpret_cast<const QRgb *>(threads.constScanLine(y));
        for (int x = 0; x < size; ++x) {
            const double cover = qAlpha(coverage[x]) / 255.0;
            if (cover <= 0)
                continue;
            // Measures the diagonal position. At size 32 the tip lies near 5 / 38.4 = 0.13 and the
            // far end of the tail near 1.07. The band runs from -0.3 to 1.3, so it is almost off
            // the arrow at both ends.
            const double along = (x + y) / (1.2 * size);
            const double shine = std::exp(-std::pow((along - band) / 0.15, 2));
            const QColor thread = mix(ivory, pearl, shine);
            // Thickens partly covered pixels where the sheen falls: a cover of 0.5 at full shine
            // becomes 0.7. Full cover stays 1, and without shine nothing changes.
            const double a = std::clamp(cover * (1.0 + 0.8 * shine * (1.0 - cover)), 0.0, 1.0);
            line[x] = over(qRgba(thread.red(), thread.green(), thread.blue(), static_cast<int>(std::lround(a * 255))),
                           line[x]);
        }
    }
    return image;
}

// Calls draw once for each pointer size, in the order of the list. The origin must be the one the
// draw function uses, since the hot spot is worked out from it separately.
template <typename Draw>
std::vector<CursorPicture> everySize(QPointF origin, Draw draw)
{
    std::vector<CursorPicture> pictures;
    for (int size : PointerSizes)
        pictures.push_back({draw(size), hotspot(unitsToPixels(size), origin)});
    return pictures;
}

} // namespace

std::vector<CursorPicture> plainArrow()
{
    return everySize(PlainOrigin, [](int size) { return drawPlain(size); });
}

std::vector<CursorPicture> blueArrow(double phase)
{
    return everySize(BlueOrigin, [phase](int size) { return drawBlue(size, phase); });
}

// One phase applies to all sizes. A run from 0 to 1 begins and ends with hardly any sheen, so it
// can repeat without a visible jump.
std::vector<CursorPicture> laceArrow(double phase)
{
    return everySize(LaceOrigin, [phase](int size) { return drawLace(size, phase); });
}

} // namespace cursors
