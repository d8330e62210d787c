// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the character's frames from one SVG and writes the character file.
//
//   makecharacter <figure.svg> <frames list> <output.acs> [--sheet <png>]
//
// The SVG holds every part of the figure. A <g> with a layer="name" attribute
// is shown only in the frames that name it; everything else is always drawn.
// The frames list (see isis.frames) names the layers of each frame, may shift
// any element with an id by name@dx,dy (in SVG units), and strings frames
// into animations. --sheet also writes every frame side by side, for looking.

#include "core/characterfile.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

#include <cstdio>
#include <cstring>

namespace {

// One frame line of the list, kept until the whole list has been read and rendered only then. Its
// position among the recipes is the frame number that animation steps store.
struct FrameRecipe {
    QString name;
    QStringList layers;
    // Keyed by element id. A second shift of the same id within one frame replaces the first
    // rather than adding to it.
    QHash<QString, QPointF> shifts;
};

[[noreturn]] void die(const QString &message)
{
    std::fprintf(stderr, "makecharacter: %s\n", qPrintable(message));
    std::exit(1);
}

// Walks the tree with an explicit stack, root included. Later siblings come out first, so the
// result is not in document order. QDomElement is a handle to a shared node, so setting an
// attribute on a returned element changes the document itself.
QList<QDomElement> elementsWith(const QDomElement &root, const QString &attribute)
{
    QList<QDomElement> found;
    QList<QDomElement> pending{root};
    while (!pending.isEmpty()) {
        const QDomElement element = pending.takeLast();
        if (element.hasAttribute(attribute))
            found.append(element);
        for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
            pending.append(child);
    }
    return found;
}

// Parses the figure afresh for each frame, because hiding layers and shifting elements edits the
// document. With a shared document, one frame's edits would leak into the next.
QImage renderFrame(const QString &svgText, const FrameRecipe &recipe, int width, int height)
{
    QDomDocument document;
    if (!document.setContent(svgText))
        die(QStringLiteral("the figure is not well-formed XML"));
    const QDomElement root = document.documentElement();
    // Starts as all the layers the recipe names and loses each one found in the figure. What is
    // left was misspelt or does not exist. Several groups may share one layer name.
    QStringList unused = recipe.layers;
    for (QDomElement layer : elementsWith(root, QStringLiteral("layer"))) {
        const QString name = layer.attribute(QStringLiteral("layer"));
        if (recipe.layers.contains(name))
            unused.removeAll(name);
        else
            layer.setAttribute(QStringLiteral("display"), QStringLiteral("none"));
    }
    if (!unused.isEmpty())
        die(QStringLiteral("frame %1 names unknown layers: %2").arg(recipe.name, unused.join(u' ')));
    QHash<QString, QDomElement> byId;
    for (const QDomElement &element : elementsWith(root, QStringLiteral("id")))
        byId.insert(element.attribute(QStringLiteral("id")), element);
    for (auto it = recipe.shifts.cbegin(); it != recipe.shifts.cend(); ++it) {
        QDomElement element = byId.value(it.key());
        if (element.isNull())
            die(QStringLiteral("frame %1 shifts unknown element %2").arg(recipe.name, it.key()));
        // The shift goes in front of the element's own transform, so it is applied last, in the
        // parent's coordinates. With 3,-2 and an existing scale(2) the result is translate(3,-2)
        // scale(2), which moves the element by 3 units and not 6.
        const QString before = element.attribute(QStringLiteral("transform"));
        element.setAttribute(QStringLiteral("transform"),
                             QStringLiteral("translate(%1,%2) %3").arg(it->x()).arg(it->y()).arg(before).trimmed());
    }

    QSvgRenderer renderer(document.toByteArray());
    if (!renderer.isValid())
        die(QStringLiteral("frame %1 does not render").arg(recipe.name));
    // QPainter composes in the premultiplied format. The conversion on return gives straight
    // alpha, four bytes per pixel, which main copies row by row.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, width, height));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Accepts exactly two numbers, such as 2,-1.5. A missing second part reads as an empty string,
// which fails the conversion, and the size check catches a third part.
QPointF parseShift(const QString &text, const QString &where)
{
    const QStringList parts = text.split(u',');
    bool okX = false;
    bool okY = false;
    const QPointF shift(parts.value(0).toDouble(&okX), parts.value(1).toDouble(&okY));
    if (parts.size() != 2 || !okX || !okY)
        die(QStringLiteral("bad shift %1 in %2").arg(text, where));
    return shift;
}

// The two lists run in parallel, and there must be at least one frame because the first sets the
// cell size. main stops earlier if the list holds no frames.
void writeSheet(const QList<QImage> &frames, const QStringList &names, const QString &path)
{
    constexpr int Scale = 2;
    constexpr int Columns = 6;
    // Leaves 4 pixels around the doubled frame at the left, right and top, and 18 below it for the
    // 16-pixel label. A 100 by 80 frame gets a cell of 208 by 182.
    const QSize cell = frames.first().size() * Scale + QSize(8, 22);
    // Rounds up so that a partly filled last row has room: 13 frames give (13 + 5) / 6 = 3 rows.
    const int rows = static_cast<int>((frames.size() + Columns - 1) / Columns);
    QImage sheet(cell.width() * Columns, cell.height() * rows, QImage::Format_RGB32);
    sheet.fill(QColor(0x3a, 0x6e, 0x8f));
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (int i = 0; i < frames.size(); ++i) {
        const QPoint at((i % Columns) * cell.width() + 4, (i / Columns) * cell.height() + 4);
        painter.drawImage(QRect(at, frames[i].size() * Scale), frames[i]);
        painter.setPen(Qt::white);
        painter.drawText(QRect(at.x(), at.y() + frames[i].height() * Scale, cell.width() - 8, 16), Qt::AlignCenter,
                         QStringLiteral("%1 %2").arg(i).arg(names[i]));
    }
    painter.end();
    if (!sheet.save(path))
        die(QStringLiteral("cannot write %1").arg(path));
}

} // namespace

int main(int argc, char *argv[])
{
    // Must be set before the application object is built, since that is when Qt picks its platform
    // plugin. The tool then runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    QString sheetPath;
    // The option and its value are taken out wherever they stand, so that the remaining arguments
    // can be read by position.
    if (const qsizetype at = args.indexOf(QStringLiteral("--sheet")); at >= 0 && at + 1 < args.size()) {
        sheetPath = args.at(at + 1);
        args.remove(at, 2);
    }
    if (args.size() != 3)
        die(QStringLiteral("usage: makecharacter <figure.svg> <frames list> <output.acs> [--sheet <png>]"));

    QFile svgFile(args[0]);
    QFile listFile(args[1]);
    if (!svgFile.open(QIODevice::ReadOnly) || !listFile.open(QIODevice::ReadOnly | QIODevice::Text))
        die(QStringLiteral("cannot read the sources"));
    const QString svgText = QString::fromUtf8(svgFile.readAll());

    sothmira::CharacterData data;
    QList<FrameRecipe> recipes;
    QHash<QString, int> frameIndex;
    QTextStream list(&listFile);
    int lineNumber = 0;
    while (!list.atEnd()) {
        // Drops everything from the first # and collapses runs of blanks, so splitting at single
        // spaces gives no empty words. Skipped lines are still counted, which keeps the numbers in
        // messages true to the file.
        const QString line = list.readLine().section(u'#', 0, 0).simplified();
        ++lineNumber;
        if (line.isEmpty())
            continue;
        const QStringList words = line.split(u' ');
        const QString where = QStringLiteral("line %1").arg(lineNumber);
        // A known keyword with the wrong number of words matches no branch and ends in the error
        // at the bottom.
        if (words[0] == QLatin1String("character") && words.size() == 4) {
            data.id = words[1];
            data.width = words[2].toInt();
            data.height = words[3].toInt();
        } else if (words[0] == QLatin1String("frame") && words.size() >= 2) {
            FrameRecipe recipe;
            recipe.name = words[1];
            for (const QString &word : words.mid(2)) {
                if (word.contains(u'@'))
                    recipe.shifts.insert(word.section(u'@', 0, 0), parseShift(word.section(u'@', 1), where));
                else
                    recipe.layers.append(word);
            }
            if (frameIndex.contains(recipe.name))
                die(QStringLiteral("frame %1 twice").arg(recipe.name));
            // Taken before the append, so the first frame gets 0. Animations look frames up here
            // while the list is still being read, so a frame must be defined above the animations
            // that use it.
            frameIndex.insert(recipe.name, static_cast<int>(recipes.size()));
            recipes.append(recipe);
        } else if (words[0] == QLatin1String("animation") && words.size() >= 4) {
            sothmira::CharacterAnimation animation;
            animation.name = words[1];
            animation.loops = words[2] == QLatin1String("loop");
            if (!animation.loops && words[2] != QLatin1String("once"))
                die(QStringLiteral("loop or once expected in %1").arg(where));
            for (const QString &step : words.mid(3)) {
                const QString frame = step.section(u':', 0, 0);
                if (!frameIndex.contains(frame))
                    die(QStringLiteral("unknown frame %1 in %2").arg(frame, where));
                animation.steps.append({frameIndex.value(frame), step.section(u':', 1).toInt()});
            }
            data.animations.append(animation);
        } else {
            die(QStringLiteral("cannot read %1").arg(where));
        }
    }
    if (data.id.isEmpty() || recipes.isEmpty())
        die(QStringLiteral("the frames list names no character or no frames"));

    QList<QImage> images;
    QStringList names;
    for (const FrameRecipe &recipe : recipes) {
        const QImage image = renderFrame(svgText, recipe, data.width, data.height);
        // Widening to size_t before multiplying keeps the product out of int arithmetic.
        sothmira::CharacterFrame frame(static_cast<std::size_t>(data.width) * data.height);
        for (int y = 0; y < data.height; ++y)
            std::memcpy(frame.data() + static_cast<std::size_t>(y) * data.width, image.constScanLine(y),
                        static_cast<std::size_t>(data.width) * 4);
        data.frames.append(std::move(frame));
        images.append(image);
        names.append(recipe.name);
    }
    if (const QString missing = sothmira::missingCharacterAnimation(data); !missing.isEmpty())
        die(QStringLiteral("animation %1 is missing or has the wrong number of steps").arg(missing));

    // The bytes are read back from memory before the output is opened, so a failed check leaves an
    // existing file untouched.
    const QByteArray bytes = sothmira::writeCharacterFile(data);
    QString error;
    if (!sothmira::readCharacterFile(bytes, &error))
        die(QStringLiteral("the written file does not read back: %1").arg(error));
    QFile out(args[2]);
    // A short write counts as failure, and the explicit flush brings out errors that buffering
    // would otherwise hide until the file closes.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush())
        die(QStringLiteral("cannot write %1").arg(args[2]));
    if (!sheetPath.isEmpty())
        writeSheet(images, names, sheetPath);
    return 0;
}
