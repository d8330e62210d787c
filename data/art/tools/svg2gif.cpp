// SPDX-License-Identifier: GPL-3.0-or-later
//
// Renders an SVG picture and writes it as a GIF (or PNG) file.
//
//   svg2gif [--size WxH] [--background COLOR] [--dither] [--lenient] INPUT.svg OUTPUT.gif|OUTPUT.png
//   svg2gif --sheet OUTPUT.png [--columns N] [--scale N] [--flip] PICTURE...
//
// GIF holds at most 256 colours. The palette is taken from the rendered
// picture itself: every colour when there are few enough, otherwise the
// picture's large flat fields keep their exact colours and the rest (mostly
// antialiased edges) share the remaining entries by median cut. Pixels map to
// their nearest entry without dithering unless --dither asks for it, so flat
// colours never turn speckled.

#include <QtCore/QCommandLineParser>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTextStream>
#include <QtGui/QColor>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>

#include <gif_lib.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

// The stream is built on first use and shared by every error path. Callers end their messages with
// Qt::endl, which flushes, so the text is out before the exit code is returned.
QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// QSvgRenderer skips what it cannot draw (an unknown reference, an element
// outside its profile) with no more than a warning; a picture missing a part
// must not pass unnoticed, so such warnings fail the run.
bool svgWarned = false;
// Filled in by main() when it installs noteSvgWarnings(), which calls it without a null check, so
// the two belong together.
QtMessageHandler defaultHandler = nullptr;

// Receives every Qt message of the process, notes the SVG ones and passes all of them on, so the
// reason for a failed run is still printed. The flag is never cleared: it covers loading and
// painting together, which suits a run that renders one picture.
void noteSvgWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The category must match exactly, and messages without a category are passed on uncounted.
    if (type != QtDebugMsg && type != QtInfoMsg && context.category && qstrcmp(context.category, "qt.svg") == 0)
        svgWarned = true;
    defaultHandler(type, context, message);
}

// One distinct colour and the number of pixels that have it; the counts act as weights wherever
// colours are averaged or split.
struct ColourCount {
    QRgb rgb = 0;
    std::uint64_t count = 0;
};

// Green weighs most and blue least, close enough to how the eye judges a
// difference between two nearby colours.
int distance(QRgb a, QRgb b)
{
    // The square is never rooted, since results are only compared with each other. A step of 10
    // costs 400 in green but 200 in blue, and the largest result, 9 * 255 * 255 = 585225, fits an
    // int with ease. Alpha plays no part.
    const int dr = qRed(a) - qRed(b);
    const int dg = qGreen(a) - qGreen(b);
    const int db = qBlue(a) - qBlue(b);
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

// Axis 0 is red, 1 green and anything else blue, the same order as the weights in measure().
int channel(QRgb rgb, int axis)
{
    switch (axis) {
    case 0:
        return qRed(rgb);
    case 1:
        return qGreen(rgb);
    default:
        return qBlue(rgb);
    }
}

// One box of the median cut: a run [begin, end) of the colour list.
struct Box {
    // The bounds index the colour list that medianCut() sorts in place, so a box means something
    // only together with that list. The other fields hold nothing useful until measure() has run.
    std::size_t begin = 0;
    std::size_t end = 0;
    // The sum of the colours' counts, not the number of distinct colours.
    std::uint64_t pixels = 0;
    int axis = 0;
    // The spread along `axis` after weighting; 0 means a single value in every channel, so nothing
    // to split.
    int range = 0;
};

// Works out the pixel count, the widest axis and its spread afresh from the box's bounds.
// Reordering colours inside the box does not change the result, but moving a bound does, so both
// halves are measured after a split.
void measure(Box &box, const std::vector<ColourCount> &colours)
{
    std::array<int, 3> lo{255, 255, 255};
    std::array<int, 3> hi{0, 0, 0};
    box.pixels = 0;
    for (std::size_t i = box.begin; i < box.end; ++i) {
        box.pixels += colours[i].count;
        for (int axis = 0; axis < 3; ++axis) {
            lo[axis] = std::min(lo[axis], channel(colours[i].rgb, axis));
            hi[axis] = std::max(hi[axis], channel(colours[i].rgb, axis));
        }
    }
    // Weighted like distance(), so a green spread counts more than a blue one.
    const std::array<int, 3> weight{3, 4, 2};
    box.axis = 0;
    // Starting below zero lets a box of one colour, with a spread of 0, still settle on an axis.
    // Ties go to the earlier axis. Spreads of 40 red, 35 green and 60 blue weigh 120, 140 and 120,
    // so green is chosen.
    box.range = -1;
    for (int axis = 0; axis < 3; ++axis) {
        const int range = (hi[axis] - lo[axis]) * weight[axis];
        if (range > box.range) {
            box.range = range;
            box.axis = axis;
        }
    }
}

// Averages the run by pixel count: red 10 on three pixels and red 20 on one give 12.5, rounded to
// 13.
QRgb weightedMean(const std::vector<ColourCount> &colours, std::size_t begin, std::size_t end)
{
    double r = 0, g = 0, b = 0, n = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const double w = double(colours[i].count);
        r += qRed(colours[i].rgb) * w;
        g += qGreen(colours[i].rgb) * w;
        b += qBlue(colours[i].rgb) * w;
        n += w;
    }
    // An empty run would otherwise divide by zero.
    if (n <= 0)
        return qRgb(0, 0, 0);
    return qRgb(int(std::lround(r / n)), int(std::lround(g / n)), int(std::lround(b / n)));
}

// Reduces the colours to at most `slots` averages, one for each box. The list is taken by value
// because it is reordered here. Fewer entries come back when every box is down to one colour, and
// rounding can make two averages equal, which choosePalette() sorts out.
std::vector<QRgb> medianCut(std::vector<ColourCount> colours, std::size_t slots)
{
    std::vector<QRgb> result;
    if (colours.empty() || slots == 0)
        return result;
    std::vector<Box> boxes;
    Box first{0, colours.size(), 0, 0, 0};
    measure(first, colours);
    boxes.push_back(first);
    // Each pass replaces one box by two, so the count grows by exactly one until the slots are
    // used up or nothing can be split.
    while (boxes.size() < slots) {
        // Split the box whose colours are spread widest across the most pixels;
        // a box of one colour cannot be split.
        auto best = boxes.end();
        double bestScore = 0;
        for (auto it = boxes.begin(); it != boxes.end(); ++it) {
            if (it->end - it->begin < 2 || it->range <= 0)
                continue;
            // The square root keeps sheer area from deciding alone: 10000 pixels with a spread of
            // 30 score 3000, while 400 pixels with a spread of 200 score 4000 and are split first.
            const double score = double(it->range) * std::sqrt(double(it->pixels));
            if (score > bestScore) {
                bestScore = score;
                best = it;
            }
        }
        if (best == boxes.end())
            break;
        const int axis = best->axis;
        // Only this box's own run is sorted, so the bounds and measurements of the other boxes
        // stay valid.
        std::stable_sort(colours.begin() + std::ptrdiff_t(best->begin), colours.begin() + std::ptrdiff_t(best->end),
                         [axis](const ColourCount &a, const ColourCount &b) {
                             if (channel(a.rgb, axis) != channel(b.rgb, axis))
                                 return channel(a.rgb, axis) < channel(b.rgb, axis);
                             // The colours are all distinct, so this second key leaves no ties and
                             // the cut falls in the same place on every run.
                             return a.rgb < b.rgb;
                         });
        std::uint64_t half = 0;
        // `cut` is the first index of the upper box. The loop stops one short of the end, so each
        // half keeps at least one colour. Counts of 5, 1, 1, 1 cut after the first colour, as 5 *
        // 2 >= 8; counts of 1, 1, 1, 5 never reach half and cut before the last.
        std::size_t cut = best->begin + 1;
        for (std::size_t i = best->begin; i < best->end - 1; ++i) {
            half += colours[i].count;
            cut = i + 1;
            if (half * 2 >= best->pixels)
                break;
        }
        Box low{best->begin, cut, 0, 0, 0};
        Box high{cut, best->end, 0, 0, 0};
        measure(low, colours);
        measure(high, colours);
        *best = low;
        // Appending may move the vector's storage and invalidate `best`, so the lower half has to
        // be stored through it before this.
        boxes.push_back(high);
    }
    for (const Box &box : boxes)
        result.push_back(weightedMean(colours, box.begin, box.end));
    return result;
}

// A plain scan in which the lowest index wins a tie. An empty palette yields 0, which is no valid
// index, so callers that use the result must pass at least one entry.
int nearest(const std::vector<QRgb> &palette, QRgb rgb)
{
    int best = 0;
    int bestDistance = INT32_MAX;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const int d = distance(palette[i], rgb);
        if (d < bestDistance) {
            bestDistance = d;
            best = int(i);
        }
    }
    return best;
}

// Returns at most `slots` distinct opaque colours, and none for an empty histogram. `totalPixels`
// only sets the threshold above which a colour counts as a flat field.
std::vector<QRgb> choosePalette(const QHash<QRgb, std::uint64_t> &histogram, std::size_t slots,
                                std::uint64_t totalPixels)
{
    std::vector<ColourCount> colours;
    colours.reserve(std::size_t(histogram.size()));
    for (auto it = histogram.cbegin(); it != histogram.cend(); ++it)
        colours.push_back({it.key(), it.value()});
    // QHash promises no order, so sorting, with the colour value as tie-break, keeps the palette
    // repeatable. The falling counts are also what lets the search for flat fields stop at the
    // first colour that is too rare.
    std::sort(colours.begin(), colours.end(), [](const ColourCount &a, const ColourCount &b) {
        if (a.count != b.count)
            return a.count > b.count;
        return a.rgb < b.rgb;
    });

    std::vector<QRgb> palette;
    // When everything fits, each pixel later finds its exact entry, and neither the nearest search
    // nor dithering comes into play.
    if (colours.size() <= slots) {
        for (const ColourCount &c : colours)
            palette.push_back(c.rgb);
        return palette;
    }

    // The flat fields of a drawing are a few colours covering many pixels;
    // they keep their exact values so that no field shifts tint.
    const std::uint64_t flatThreshold = std::max<std::uint64_t>(12, totalPixels / 2500);
    // Half of the slots at most go to flat fields: 128 of 256, or 127 of 255. The threshold is 96
    // pixels in a picture of 240000, and its floor of 12 rules up to 30000 pixels.
    const std::size_t maxFlat = slots / 2;
    std::size_t flat = 0;
    while (flat < colours.size() && flat < maxFlat && colours[flat].count >= flatThreshold)
        ++flat;
    for (std::size_t i = 0; i < flat; ++i)
        palette.push_back(colours[i].rgb);

    // Never empty: there are more colours than slots here, and at most half of the slots were
    // taken.
    std::vector<ColourCount> rest(colours.begin() + std::ptrdiff_t(flat), colours.end());
    std::vector<QRgb> shared = medianCut(rest, slots - flat);

    // A few rounds of k-means settle the shared entries on the colours that
    // actually map to them; the exact flat entries stay put.
    for (int round = 0; round < 6 && !shared.empty(); ++round) {
        // The flat entries come first, so an index less `flat` points into `shared`, and a
        // negative result means that a flat entry is nearer. Such colours must not pull on any
        // shared entry.
        std::vector<QRgb> all = palette;
        all.insert(all.end(), shared.begin(), shared.end());
        // For each shared entry, the weighted sums of red, green and blue, then the total weight.
        std::vector<std::array<double, 4>> sums(shared.size(), {0, 0, 0, 0});
        for (const ColourCount &c : rest) {
            const int index = nearest(all, c.rgb) - int(flat);
            if (index < 0)
                continue;
            auto &s = sums[std::size_t(index)];
            const double w = double(c.count);
            s[0] += qRed(c.rgb) * w;
            s[1] += qGreen(c.rgb) * w;
            s[2] += qBlue(c.rgb) * w;
            s[3] += w;
        }
        for (std::size_t i = 0; i < shared.size(); ++i) {
            const auto &s = sums[i];
            // An entry that attracted no colour keeps its old value instead of dividing by zero.
            if (s[3] > 0)
                shared[i] = qRgb(int(std::lround(s[0] / s[3])), int(std::lround(s[1] / s[3])),
                                 int(std::lround(s[2] / s[3])));
        }
    }
    // Averaging and rounding can land two entries on one colour, or on a flat one. Repeats are
    // dropped, so the palette may end up shorter than `slots`.
    for (QRgb rgb : shared) {
        if (std::find(palette.begin(), palette.end(), rgb) == palette.end())
            palette.push_back(rgb);
    }
    return palette;
}

// The picture as writeGif() needs it: rows from top to bottom without padding, each pixel an index
// into `palette`.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<QRgb> palette;
    // When set, it is the last palette entry.
    std::optional<int> transparentIndex;
    std::vector<GifPixelType> pixels;
};

// Goes over the picture twice: first to count its opaque colours and choose a palette, then to
// turn each pixel into an index. Both passes must use the same alpha limit and the same opaque
// form of a colour, or the lookups would not match the counts.
IndexedPicture quantise(const QImage &source, bool dither)
{
    // Undoes the premultiplied alpha of the rendered image, so that a half-covered edge pixel is
    // counted in its own colour and not a darkened one.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    IndexedPicture result;
    result.width = image.width();
    result.height = image.height();

    // Pixels mostly see-through become the GIF's one transparent index; the
    // others count as opaque in their own colour.
    bool anyTransparent = false;
    QHash<QRgb, std::uint64_t> histogram;
    std::uint64_t opaquePixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Alpha 127 is dropped as transparent, 128 is kept as opaque.
            if (qAlpha(line[x]) < 128) {
                anyTransparent = true;
                continue;
            }
            // Forcing full alpha merges pixels that differ only in opacity and gives keys of the
            // same form as qRgb() makes.
            ++histogram[line[x] | 0xff000000u];
            ++opaquePixels;
        }
    }

    // One of the 256 indices is held back for transparency when it is needed.
    const std::size_t slots = anyTransparent ? 255 : 256;
    result.palette = choosePalette(histogram, slots, opaquePixels);
    // Happens when no pixel is opaque; the palette still gets one ordinary entry.
    if (result.palette.empty())
        result.palette.push_back(qRgb(0, 0, 0));
    if (anyTransparent) {
        // Appended last, so the indices of the opaque colours do not move.
        result.transparentIndex = int(result.palette.size());
        result.palette.push_back(qRgb(0, 0, 0));
    }
    // Matching runs against the opaque entries alone. Otherwise a black or dark pixel could pick
    // the black placeholder of the transparent entry and vanish from the picture.
    const std::vector<QRgb> opaquePalette(
        result.palette.begin(),
        result.palette.begin() + std::ptrdiff_t(anyTransparent ? result.palette.size() - 1 : result.palette.size()));
    QHash<QRgb, int> exact;
    for (std::size_t i = 0; i < opaquePalette.size(); ++i)
        exact.insert(opaquePalette[i], int(i));

    // Remembers the result of each full palette scan; with dithering, the keys are the colours
    // after their error was added.
    QHash<QRgb, int> cache;
    auto lookup = [&](QRgb rgb) {
        auto it = cache.constFind(rgb);
        if (it != cache.constEnd())
            return it.value();
        const int index = nearest(opaquePalette, rgb);
        cache.insert(rgb, index);
        return index;
    };

    result.pixels.resize(std::size_t(result.width) * std::size_t(result.height));
    // Error diffusion (Floyd-Steinberg) carries the error of in-between
    // colours to their neighbours; pixels of an exact palette colour neither
    // take nor pass on error, so flat fields stay clean.
    std::vector<std::array<float, 3>> errThis(std::size_t(result.width) + 2, {0, 0, 0});
    // Pixel x keeps its error in cell x + 1. The spare cell at each end takes what the first and
    // last pixel of a row pass outwards, so the writes below need no bounds checks.
    std::vector<std::array<float, 3>> errNext(std::size_t(result.width) + 2, {0, 0, 0});
    for (int y = 0; y < result.height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        auto *out = result.pixels.data() + std::size_t(y) * std::size_t(result.width);
        // After the swap this buffer still holds the errors of the row just finished.
        std::fill(errNext.begin(), errNext.end(), std::array<float, 3>{0, 0, 0});
        for (int x = 0; x < result.width; ++x) {
            const QRgb pixel = line[x];
            if (qAlpha(pixel) < 128) {
                // Error that had reached this pixel is dropped here, so it does not cross a
                // see-through area.
                out[x] = GifPixelType(*result.transparentIndex);
                continue;
            }
            const QRgb rgb = pixel | 0xff000000u;
            const auto hit = exact.constFind(rgb);
            if (hit != exact.constEnd()) {
                out[x] = GifPixelType(hit.value());
                continue;
            }
            if (!dither) {
                out[x] = GifPixelType(lookup(rgb));
                continue;
            }
            const auto &e = errThis[std::size_t(x) + 1];
            // Red 250 with an error of 9.2 becomes 259 and is held at 255. The difference below is
            // taken from the held value, so the excess is lost rather than building up along a
            // row.
            const int r = std::clamp(int(std::lround(qRed(rgb) + e[0])), 0, 255);
            const int g = std::clamp(int(std::lround(qGreen(rgb) + e[1])), 0, 255);
            const int b = std::clamp(int(std::lround(qBlue(rgb) + e[2])), 0, 255);
            const int index = lookup(qRgb(r, g, b));
            out[x] = GifPixelType(index);
            const QRgb chosen = opaquePalette[std::size_t(index)];
            const std::array<float, 3> diff{float(r - qRed(chosen)), float(g - qGreen(chosen)),
                                            float(b - qBlue(chosen))};
            // The shares add up to 16/16: a difference of 16 sends 7 to the right, and 3, 5 and 1
            // to the left, middle and right below.
            for (int c = 0; c < 3; ++c) {
                errThis[std::size_t(x) + 2][c] += diff[c] * 7.f / 16.f;
                errNext[std::size_t(x)][c] += diff[c] * 3.f / 16.f;
                errNext[std::size_t(x) + 1][c] += diff[c] * 5.f / 16.f;
                errNext[std::size_t(x) + 2][c] += diff[c] * 1.f / 16.f;
            }
        }
        std::swap(errThis, errNext);
    }
    return result;
}

// Once a step fails, `ok` skips the writing steps after it, while closing the file, freeing the
// colour map and removing the temporary file still take place.
bool writeGif(const IndexedPicture &picture, const QString &fileName)
{
    // A GIF colour table holds a power of two entries, at least 2. Five colours give 3 bits and a
    // table of 8, whose unused entries stay black.
    int bits = 1;
    while ((std::size_t(1) << bits) < picture.palette.size())
        ++bits;
    std::vector<GifColorType> colours(std::size_t(1) << bits, GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < picture.palette.size(); ++i)
        colours[i] = GifColorType{GifByteType(qRed(picture.palette[i])), GifByteType(qGreen(picture.palette[i])),
                                  GifByteType(qBlue(picture.palette[i]))};

    // Written beside the target and renamed over it, so that a failed run
    // never leaves a half-written picture that the build takes as up to date.
    const QByteArray finalName = QFile::encodeName(fileName);
    const QByteArray tempName = finalName + ".part";
    int error = 0;
    // The `false` lets giflib overwrite a temporary file left by an earlier run.
    GifFileType *gif = EGifOpenFileName(tempName.constData(), false, &error);
    if (!gif) {
        err() << "svg2gif: cannot create " << fileName << ": " << GifErrorString(error) << Qt::endl;
        return false;
    }
    ColorMapObject *map = GifMakeMapObject(int(colours.size()), colours.data());
    bool ok = map != nullptr;
    // Transparency needs the GIF89a format, and the version must be set before the screen
    // description writes the header.
    EGifSetGifVersion(gif, picture.transparentIndex.has_value());
    ok = ok && EGifPutScreenDesc(gif, picture.width, picture.height, 8, 0, map) == GIF_OK;
    if (ok && picture.transparentIndex) {
        // A graphics control block applies to the image that follows it, so it has to be written
        // before the image description.
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSAL_UNSPECIFIED;
        control.UserInputFlag = false;
        control.DelayTime = 0;
        control.TransparentColor = *picture.transparentIndex;
        GifByteType extension[4];
        const auto length = EGifGCBToExtension(&control, extension);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension) == GIF_OK;
    }
    // No local colour map is passed, so the image uses the global one written with the screen
    // description; the `false` means not interlaced.
    ok = ok && EGifPutImageDesc(gif, 0, 0, picture.width, picture.height, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < picture.height; ++y) {
        auto *line = const_cast<GifPixelType *>(picture.pixels.data() + std::size_t(y) * std::size_t(picture.width));
        ok = EGifPutLine(gif, line, picture.width) == GIF_OK;
    }
    // The error code is read from the handle now, because closing the file frees the handle.
    if (!ok)
        err() << "svg2gif: cannot write " << fileName << ": " << GifErrorString(gif->Error) << Qt::endl;
    // Closing runs even after a failure, to release the handle, but its own error is reported only
    // when nothing failed before.
    if (EGifCloseFile(gif, &error) != GIF_OK && ok) {
        err() << "svg2gif: cannot finish " << fileName << ": " << GifErrorString(error) << Qt::endl;
        ok = false;
    }
    if (map)
        GifFreeMapObject(map);
    // giflib creates its files readable by the owner alone.
    if (ok && ::chmod(tempName.constData(), 0644) != 0)
        ok = false;
    if (ok && std::rename(tempName.constData(), finalName.constData()) != 0)
        ok = false;
    if (!ok)
        std::remove(tempName.constData());
    return ok;
}

// Like writeGif(), writes a temporary file next to the target first. The format is named outright
// because the ".part" ending says nothing about it.
bool writePng(const QImage &image, const QString &fileName)
{
    const QString tempName = fileName + QStringLiteral(".part");
    if (!image.save(tempName, "PNG")) {
        err() << "svg2gif: cannot write " << fileName << Qt::endl;
        QFile::remove(tempName);
        return false;
    }
    QFile::setPermissions(tempName, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // QFile::rename() does not replace an existing file, so the old picture has to go first.
    QFile::remove(fileName);
    return QFile::rename(tempName, fileName);
}

// Accepts "300x450" and "300X450"; refuses "300", "0x450" and "3x4x5". `size` may be overwritten
// even when the result is false, so the caller must not go on with it.
bool parseSize(const QString &text, QSize &size)
{
    const QStringList parts = text.toLower().split(QLatin1Char('x'));
    if (parts.size() != 2)
        return false;
    bool okW = false;
    bool okH = false;
    size = QSize(parts[0].toInt(&okW), parts[1].toInt(&okH));
    return okW && okH && size.width() > 0 && size.height() > 0;
}

// Only the ending counts; render() writes any other name as a GIF.
bool isPng(const QString &fileName)
{
    return fileName.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive);
}

// Returns the exit code: 0 when the picture was written, 1 when reading, drawing or writing
// failed, 2 for an unusable size or colour.
int render(const QString &input, const QString &output, const QString &sizeText, const QString &backgroundText,
           bool dither, bool lenient)
{
    QSvgRenderer renderer;
    if (!renderer.load(input) || !renderer.isValid()) {
        err() << "svg2gif: cannot read SVG " << input << Qt::endl;
        return 1;
    }
    QSize size = renderer.defaultSize();
    if (!sizeText.isEmpty() && !parseSize(sizeText, size)) {
        err() << "svg2gif: bad size " << sizeText << " (want WxH)" << Qt::endl;
        return 2;
    }
    if (size.isEmpty()) {
        err() << "svg2gif: " << input << " has no size; pass --size" << Qt::endl;
        return 2;
    }
    QColor background(Qt::transparent);
    if (!backgroundText.isEmpty()) {
        background = QColor::fromString(backgroundText);
        if (!background.isValid()) {
            err() << "svg2gif: bad colour " << backgroundText << Qt::endl;
            return 2;
        }
    }

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is filled even when the background is
    // transparent.
    image.fill(background);
    {
        // The block ends the painter before the image is read.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    // Checked only after painting, since some warnings appear while drawing, but before anything
    // is written, so an earlier output file stays as it was.
    if (svgWarned && !lenient) {
        err() << "svg2gif: " << input << " did not render cleanly (see above); "
              << "--lenient writes it anyway" << Qt::endl;
        return 1;
    }

    // A PNG keeps partial transparency and all colours, so `dither` has no effect on it.
    if (isPng(output))
        return writePng(image, output) ? 0 : 1;
    return writeGif(quantise(image, dither), output) ? 0 : 1;
}

// Lays pictures out on a grid, for looking at a whole deck at once.
int sheet(const QString &output, const QStringList &inputs, int columns, int scale, bool flip)
{
    // All pictures are loaded before any is drawn, because the cell size depends on the largest.
    std::vector<QImage> images;
    QSize cell(0, 0);
    for (const QString &name : inputs) {
        QImageReader reader(name);
        QImage image = reader.read();
        if (image.isNull()) {
            err() << "svg2gif: cannot read " << name << ": " << reader.errorString() << Qt::endl;
            return 1;
        }
        if (flip)
            image = image.mirrored(false, true);
        // Fast transformation repeats pixels without blending, so an enlarged picture shows its
        // real pixels.
        image = image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        // Width and height grow separately: 100x150 and 120x90 give a cell of 120x150.
        cell = cell.expandedTo(image.size());
        images.push_back(image);
    }
    if (images.empty())
        return 2;
    // Text that was no number arrives as 0 and becomes one column; a count above the number of
    // pictures is cut down, so the sheet has no empty columns.
    columns = std::max(1, std::min(columns, int(images.size())));
    // Rounds up: 78 pictures in 7 columns need (78 + 6) / 7 = 12 rows.
    const int rows = (int(images.size()) + columns - 1) / columns;
    const int gap = 8;
    // One gap before each cell and one after the last: three columns of 100 pixels make 3 * 108 +
    // 8 = 332. The sheet is opaque, so see-through pixels show its grey.
    QImage out(columns * (cell.width() + gap) + gap, rows * (cell.height() + gap) + gap, QImage::Format_RGB32);
    out.fill(QColor(0x40, 0x40, 0x40));
    QPainter painter(&out);
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int col = int(i) % columns;
        const int row = int(i) / columns;
        painter.drawImage(QPoint(gap + col * (cell.width() + gap), gap + row * (cell.height() + gap)), images[i]);
    }
    // Painting must be finished before the sheet is saved.
    painter.end();
    return writePng(out, output) ? 0 : 1;
}

} // namespace

// Sets the environment and the message handler before the application object exists, as Qt reads
// the platform name while constructing it. Then the options choose between sheet() and render(),
// whose result becomes the exit code.
int main(int argc, char *argv[])
{
    // Text in the pictures needs the font machinery of a GUI application, but
    // never a display; the offscreen platform also keeps the output the same
    // wherever the build runs.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Build machines often have no session: a private runtime folder keeps
    // Qt from warning about it at every picture.
    std::optional<QTemporaryDir> runtimeDir;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // Held until main() returns, so the folder lasts as long as the application and is removed
        // afterwards.
        runtimeDir.emplace();
        if (runtimeDir->isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir->path()));
    }
    defaultHandler = qInstallMessageHandler(noteSvgWarnings);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("svg2gif"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Renders an SVG picture to a GIF with a palette of its own colours, or to a PNG.\n"
                       "With --sheet, lays GIF/PNG pictures out on one PNG contact sheet."));
    parser.addHelpOption();
    const QCommandLineOption sizeOption({QStringLiteral("s"), QStringLiteral("size")},
                                        QStringLiteral("Render at WxH pixels (default: the SVG's own size)."),
                                        QStringLiteral("WxH"));
    const QCommandLineOption backgroundOption(QStringLiteral("background"),
                                              QStringLiteral("Fill behind the picture (default: transparent)."),
                                              QStringLiteral("colour"));
    const QCommandLineOption ditherOption(QStringLiteral("dither"),
                                          QStringLiteral("Diffuse the error of colours between palette entries."));
    const QCommandLineOption lenientOption(QStringLiteral("lenient"),
                                           QStringLiteral("Write the picture even if the SVG renderer warned."));
    const QCommandLineOption sheetOption(QStringLiteral("sheet"),
                                         QStringLiteral("Write a contact sheet of the given pictures."),
                                         QStringLiteral("output.png"));
    const QCommandLineOption columnsOption(QStringLiteral("columns"),
                                           QStringLiteral("Pictures per row on the sheet (default 7)."),
                                           QStringLiteral("n"), QStringLiteral("7"));
    const QCommandLineOption scaleOption(QStringLiteral("scale"),
                                         QStringLiteral("Enlarge each picture on the sheet n times (default 1)."),
                                         QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption flipOption(
        QStringLiteral("flip"), QStringLiteral("Show the pictures on the sheet upside down (mirrored top to bottom)."));
    parser.addOptions({sizeOption, backgroundOption, ditherOption, lenientOption, sheetOption, columnsOption,
                       scaleOption, flipOption});
    parser.addPositionalArgument(QStringLiteral("input"), QStringLiteral("SVG file (or pictures with --sheet)."));
    parser.addPositionalArgument(QStringLiteral("output"), QStringLiteral("GIF or PNG file."));
    // Ends the program by itself for --help and for unknown options.
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    // In this mode the output is the option's own value and every positional argument is an input;
    // the rendering options are not looked at.
    if (parser.isSet(sheetOption)) {
        const int columns = parser.value(columnsOption).toInt();
        // Text that is no number gives 0 and so a scale of 1; the upper limit keeps the sheet from
        // growing without bound through this option.
        const int scale = std::clamp(parser.value(scaleOption).toInt(), 1, 16);
        return sheet(parser.value(sheetOption), args, columns, scale, parser.isSet(flipOption));
    }
    if (args.size() != 2) {
        err() << "svg2gif: want one input SVG and one output file (see --help)" << Qt::endl;
        return 2;
    }
    return render(args[0], args[1], parser.value(sizeOption), parser.value(backgroundOption),
                  parser.isSet(ditherOption), parser.isSet(lenientOption));
}
