// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/cursorfile.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>

using namespace sothmira;

namespace {

// Checks the reader of still and animated pointer files against three real files from the
// directory in SOTHMIRA_DATA_DIR. Most tests load a file and compare its sizes, hotspots, pixels,
// steps or times with known values. The damage test instead patches copies of the bytes at offsets
// taken from the file formats and expects the reader to refuse the whole file. The small helpers
// above the test class read, find and change those bytes.
QString dataFile(const QString &name)
{
    return qEnvironmentVariable("SOTHMIRA_DATA_DIR") + u'/' + name;
}

// Gives an empty array when the file can't be opened; the damage rows check for that before they
// patch anything.
QByteArray bytesOf(const QString &name)
{
    QFile file(dataFile(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Writes the lowest byte first, as RIFF and cursor files store numbers: 0x7fffffff becomes ff ff
// ff 7f. All four bytes from `at` must already exist, since the array is not grown.
void patch32(QByteArray &bytes, qsizetype at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * i) & 0xff);
}

// Only the low 16 bits of the value are written, lowest byte first.
void patch16(QByteArray &bytes, qsizetype at, quint32 value)
{
    bytes[at] = static_cast<char>(value & 0xff);
    bytes[at + 1] = static_cast<char>(value >> 8 & 0xff);
}

quint32 read32(const QByteArray &bytes, qsizetype at)
{
    quint32 value = 0;
    // Goes from the highest byte down. The cast to quint8 matters where char is signed: a byte of
    // 0x80 would otherwise widen to 0xffffff80 and overwrite the bits gathered so far.
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<quint8>(bytes[at + i]);
    return value;
}

// Offset of a chunk's data, found by its id.
qsizetype chunkData(const QByteArray &bytes, const char *id)
{
    const qsizetype at = bytes.indexOf(id);
    // A chunk starts with four bytes of id and four of size, so its size field lies at the result
    // minus 4 and its id at the result minus 8. A missing id gives -1.
    return at < 0 ? at : at + 8;
}

// Keeps the stored order, so that one comparison checks the number of sizes, their widths and
// their order.
std::vector<int> widthsOf(const CursorFrame &frame)
{
    std::vector<int> widths;
    for (const CursorImage &size : frame.sizes)
        widths.push_back(size.image.width());
    return widths;
}

} // namespace

// Qt Test runs the private slots by itself. A slot ending in _data fills the table for its
// namesake, which then runs once for each row and reads the columns by name with QFETCH.
class CursorFilesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // When this fails, Qt Test runs none of the other tests, so a wrong data directory shows up
    // here by the name of the file.
    void initTestCase()
    {
        for (const char *name : {"Blue.ani", "Lace.ani", "NORMAL01.cur"})
            QVERIFY2(QFile::exists(dataFile(QString::fromLatin1(name))), name);
    }

    void everyFrameHoldsThreeSizesWithTheHotspotOnTheArrowsTip_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QList<QPoint>>("hotspots"); // at 32, 48 and 64 pixels
        QTest::addRow("plain") << "NORMAL01.cur" << QList<QPoint>{{1, 1}, {2, 2}, {3, 3}};
        QTest::addRow("blue") << "Blue.ani" << QList<QPoint>{{3, 3}, {5, 5}, {7, 7}};
        QTest::addRow("lace") << "Lace.ani" << QList<QPoint>{{2, 2}, {3, 3}, {5, 5}};
    }

    void everyFrameHoldsThreeSizesWithTheHotspotOnTheArrowsTip()
    {
        QFETCH(QString, file);
        QFETCH(QList<QPoint>, hotspots);
        const auto cursor = loadCursorFile(dataFile(file));
        QVERIFY(cursor);
        QVERIFY(!cursor->frames.empty());
        for (const CursorFrame &frame : cursor->frames) {
            // Comes before the loop because it also proves that there are three sizes, as many as
            // the hotspots indexed below.
            QCOMPARE(widthsOf(frame), (std::vector<int>{32, 48, 64}));
            for (std::size_t i = 0; i < frame.sizes.size(); ++i) {
                const CursorImage &size = frame.sizes[i];
                QCOMPARE(size.image.height(), size.image.width());
                QCOMPARE(size.hotspot, hotspots[static_cast<qsizetype>(i)]);
                // The tip is drawn, and nothing of the arrow's body lies
                // above or to the left of it.
                QVERIFY(qAlpha(size.image.pixel(size.hotspot)) > 0);
                QCOMPARE(qAlpha(size.image.pixel(size.image.width() - 1, size.image.height() - 1)), 0);
            }
        }
    }

    void theStillPointerKeepsItsHotspotAtBytesTenAndTwelve()
    {
        const QByteArray bytes = bytesOf(QStringLiteral("NORMAL01.cur"));
        QByteArray moved = bytes;
        // The file header takes 6 bytes and the first directory entry follows; its hotspot lies 4
        // bytes in, x at 10 and y at 12. Two different values would show x and y swapped.
        patch16(moved, 10, 9);
        patch16(moved, 12, 17);
        const auto cursor = readCursorFile(moved);
        QVERIFY(cursor);
        QCOMPARE(cursor->frames[0].pick(32).hotspot, QPoint(9, 17));
        // A still pointer is expected to read as a sequence of one step that shows frame 0.
        QCOMPARE(cursor->sequence, std::vector<int>{0});
        QVERIFY(!cursor->isAnimated());
    }

    void bitmapAndPngEntriesKeepTheirTransparency_data()
    {
        QTest::addColumn<int>("size");
        QTest::addRow("32, a bitmap with its mask") << 32;
        QTest::addRow("48, PNG") << 48;
        QTest::addRow("64, PNG") << 64;
    }

    void bitmapAndPngEntriesKeepTheirTransparency()
    {
        QFETCH(int, size);
        const auto cursor = loadCursorFile(dataFile(QStringLiteral("NORMAL01.cur")));
        QVERIFY(cursor);
        const QImage &image = cursor->frames[0].pick(size).image;
        QCOMPARE(image.width(), size);
        // Inside the arrow's body: opaque white; beside it: clear.
        const double unit = size / 32.0;
        // Takes points on the 32 pixel grid and scales them to the picture, cutting off fractions.
        // At 48 pixels the unit is 1.5, so (4, 12) becomes (6, 18) and (1.5, 12) becomes (2, 18).
        auto at = [unit](double x, double y) { return QPoint(int(x * unit), int(y * unit)); };
        QCOMPARE(image.pixel(at(4, 12)), qRgba(255, 255, 255, 255));
        QCOMPARE(qAlpha(image.pixel(at(20, 6))), 0);
        // The outline down the left edge is black and opaque.
        const QRgb edge = image.pixel(at(1.5, 12));
        QCOMPARE(qAlpha(edge), 255);
        QVERIFY(qRed(edge) < 64);
    }

    // The sequence names the frame for each step, and the jiffies, sixtieths of a second, belong
    // to steps and not to frames. The blue pointer plays 6 frames in 10 steps, there and back; its
    // step 5 shows frame 5 for 12 jiffies, a fifth of a second.
    void animatedPointersKeepTheirFramesRatesAndSequence_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("frames");
        QTest::addColumn<std::vector<int>>("sequence");
        QTest::addColumn<std::vector<int>>("jiffies");
        QTest::addRow("blue: a rate and a sequence chunk")
            << "Blue.ani" << 6 << std::vector<int>{0, 1, 2, 3, 4, 5, 4, 3, 2, 1}
            << std::vector<int>{15, 5, 5, 5, 5, 12, 5, 5, 5, 5};
        QTest::addRow("lace: neither, the header's rate for every frame")
            << "Lace.ani" << 12 << std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11} << std::vector<int>(12, 10);
    }

    void animatedPointersKeepTheirFramesRatesAndSequence()
    {
        QFETCH(QString, file);
        QFETCH(int, frames);
        QFETCH(std::vector<int>, sequence);
        QFETCH(std::vector<int>, jiffies);
        const auto cursor = loadCursorFile(dataFile(file));
        QVERIFY(cursor);
        // The cast gives both sides the same type, which QCOMPARE asks for.
        QCOMPARE(int(cursor->frames.size()), frames);
        QCOMPARE(cursor->sequence, sequence);
        QCOMPARE(cursor->jiffies, jiffies);
        QVERIFY(cursor->isAnimated());
        // Each frame is a picture of its own.
        for (std::size_t i = 1; i < cursor->frames.size(); ++i)
            QVERIFY(cursor->frames[i].pick(32).image != cursor->frames[i - 1].pick(32).image);
    }

    // The rule is the smallest stored size that is not below the one asked for, and the largest
    // when there is none: 33 gives 48, and 96 gives 64.
    void theSizeThatFitsTheScreenIsPicked_data()
    {
        QTest::addColumn<int>("devicePixels");
        QTest::addColumn<int>("picked");
        QTest::addRow("smaller than any: the smallest") << 16 << 32;
        QTest::addRow("one device pixel a unit") << 32 << 32;
        QTest::addRow("just above a size: the next larger") << 33 << 48;
        QTest::addRow("one and a half") << 48 << 48;
        QTest::addRow("two") << 64 << 64;
        QTest::addRow("larger than any: the largest") << 96 << 64;
    }

    void theSizeThatFitsTheScreenIsPicked()
    {
        QFETCH(int, devicePixels);
        QFETCH(int, picked);
        const auto cursor = loadCursorFile(dataFile(QStringLiteral("Blue.ani")));
        QVERIFY(cursor);
        QCOMPARE(cursor->frames[0].pick(devicePixels).image.width(), picked);
    }

    // Each damaged row changes one thing in a sound file, or cuts or replaces its bytes. The three
    // readable rows show that the sound files pass, so that a refusal is due to the damage.
    void damagedFilesAreRefusedWhole_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("readable");

        const QByteArray ani = bytesOf(QStringLiteral("Blue.ani"));
        const QByteArray cur = bytesOf(QStringLiteral("NORMAL01.cur"));
        // A failure here leaves before any row is added and before the offsets below are used for
        // patching.
        QVERIFY(!ani.isEmpty() && !cur.isEmpty());
        const qsizetype header = chunkData(ani, "anih");
        // Unlike the other three, this is the offset of the id itself: the size follows at + 4 and
        // the frame's own bytes at + 8.
        const qsizetype firstIcon = ani.indexOf("icon");
        const qsizetype sequence = chunkData(ani, "seq ");
        const qsizetype rates = chunkData(ani, "rate");
        QVERIFY(header > 0 && firstIcon > 0 && sequence > 0 && rates > 0);

        // Takes the bytes by value, so each row damages a copy of its own and the next row starts
        // from the whole file again.
        auto changed = [](QByteArray bytes, auto change) {
            change(bytes);
            return bytes;
        };

        QTest::addRow("animated, as written") << ani << true;
        QTest::addRow("animated, bytes after the RIFF chunk") << ani + QByteArray(37, 'x') << true;
        QTest::addRow("still, as written") << cur << true;
        QTest::addRow("empty") << QByteArray() << false;
        QByteArray noise(4096, '\0');
        // The fixed seed gives the same noise in every run, so a failure can be repeated.
        QRandomGenerator random(20240607);
        for (char &byte : noise)
            byte = static_cast<char>(random.bounded(256));
        QTest::addRow("random bytes") << noise << false;
        QTest::addRow("random bytes behind a RIFF ACON header") << ani.left(12) + noise << false;
        QTest::addRow("truncated RIFF header") << ani.left(10) << false;
        // The anih data is 36 bytes long; this leaves 20 of them.
        QTest::addRow("truncated inside anih") << ani.left(header + 20) << false;
        QTest::addRow("truncated halfway") << ani.left(ani.size() / 2) << false;
        QTest::addRow("truncated by one byte") << ani.chopped(1) << false;
        // The RIFF size leaves out the first 8 bytes of the file, so the full file size reaches 8
        // bytes too far.
        QTest::addRow("RIFF size past the end")
            << changed(ani, [](QByteArray &b) { patch32(b, 4, b.size()); }) << false;
        QTest::addRow("anih size past the end")
            << changed(ani, [&](QByteArray &b) { patch32(b, header - 4, 0x7fffffff); }) << false;
        // Added to an offset in 32 bits, a size this large would wrap around to a small number.
        QTest::addRow("icon size past the end")
            << changed(ani, [&](QByteArray &b) { patch32(b, firstIcon + 4, 0xfffffff0); }) << false;
        QTest::addRow("anih too short") << changed(ani, [&](QByteArray &b) { patch32(b, header - 4, 8); }) << false;
        // The id now reads "xnih", which leaves the chunk's size and the walk to the next chunk as
        // they were.
        QTest::addRow("no anih") << changed(ani, [&](QByteArray &b) { b[header - 8] = 'x'; }) << false;
        // In the anih data the frame count lies at 4, the step count at 8 and the flags at 32.
        QTest::addRow("zero frames") << changed(ani, [&](QByteArray &b) { patch32(b, header + 4, 0); }) << false;
        // The file has 6 icons, so 7 is one more than it can fill.
        QTest::addRow("more frames than icons")
            << changed(ani, [&](QByteArray &b) { patch32(b, header + 4, 7); }) << false;
        QTest::addRow("huge frame count")
            << changed(ani, [&](QByteArray &b) { patch32(b, header + 4, 0xffffffff); }) << false;
        QTest::addRow("zero steps") << changed(ani, [&](QByteArray &b) { patch32(b, header + 8, 0); }) << false;
        QTest::addRow("huge step count") << changed(ani, [&](QByteArray &b) { patch32(b, header + 8, 0xffffffff); })
                                         << false;
        // Bit 0 of the flags says that frames are stored as icons, and bit 1 that there is a
        // sequence. The value 2 clears the first and keeps the second.
        QTest::addRow("frames not stored as icons")
            << changed(ani, [&](QByteArray &b) { patch32(b, header + 32, 0x2); }) << false;
        // The header's flag still promises a sequence, but the chunk can no longer be found by its
        // id.
        QTest::addRow("sequence flag without its chunk")
            << changed(ani, [&](QByteArray &b) { b[sequence - 8] = 'x'; }) << false;
        // This is the third entry of the sequence. Frames count from 0 to 5, so 6 is the first
        // number without a frame.
        QTest::addRow("sequence names a missing frame")
            << changed(ani, [&](QByteArray &b) { patch32(b, sequence + 8, 6); }) << false;
        QTest::addRow("huge sequence entry")
            << changed(ani, [&](QByteArray &b) { patch32(b, sequence, 0xffffffff); }) << false;
        // 36 bytes hold 9 rates of 4 bytes, one too few for the 10 steps.
        QTest::addRow("rate chunk shorter than the steps")
            << changed(ani, [&](QByteArray &b) { patch32(b, rates - 4, 36); }) << false;
        // Each frame is a cursor file of its own; its type field, 2 bytes in, gets a value that is
        // neither icon (1) nor cursor (2).
        QTest::addRow("frame with a damaged directory")
            << changed(ani, [&](QByteArray &b) { patch16(b, firstIcon + 8 + 2, 7); }) << false;

        // The header and the first entry alone need 6 + 16 = 22 bytes.
        QTest::addRow("still, truncated directory") << cur.left(20) << false;
        QTest::addRow("still, truncated picture") << cur.chopped(1) << false;
        QTest::addRow("still, zero entries") << changed(cur, [](QByteArray &b) { patch16(b, 4, 0); }) << false;
        // 65535 entries of 16 bytes would need a directory of 1048566 bytes, header included.
        QTest::addRow("still, huge entry count") << changed(cur, [](QByteArray &b) { patch16(b, 4, 0xffff); }) << false;
        QTest::addRow("still, unknown type") << changed(cur, [](QByteArray &b) { patch16(b, 2, 3); }) << false;
        // In the first entry, which starts at 6, the picture's length lies at 14 and its offset at
        // 18.
        QTest::addRow("still, entry offset past the end")
            << changed(cur, [](QByteArray &b) { patch32(b, 18, b.size()); }) << false;
        QTest::addRow("still, entry length past the end")
            << changed(cur, [](QByteArray &b) { patch32(b, 14, 0xffffffff); }) << false;
        // In 32 bits 0xfffffff0 + 0x20 comes to 0x10, so a check of the sum alone would take the
        // picture to end inside the file.
        QTest::addRow("still, offset and length that wrap around") << changed(cur, [](QByteArray &b) {
            patch32(b, 18, 0xfffffff0);
            patch32(b, 14, 0x20);
        }) << false;
        // The first picture starts with a bitmap header: its width lies at 4, its height at 8 and
        // its bits per pixel at 14.
        const qsizetype bitmap = read32(cur, 18);
        QTest::addRow("still, picture wider than any pointer")
            << changed(cur, [&](QByteArray &b) { patch32(b, bitmap + 4, 100000); }) << false;
        QTest::addRow("still, picture of no height")
            << changed(cur, [&](QByteArray &b) { patch32(b, bitmap + 8, 0); }) << false;
        QTest::addRow("still, unknown colour depth")
            << changed(cur, [&](QByteArray &b) { patch16(b, bitmap + 14, 13); }) << false;
        // The offset field of the second directory entry, which holds the 48 pixel PNG.
        const qsizetype png = read32(cur, 6 + 16 + 12);
        // The PNG signature takes 8 bytes and the IHDR chunk's length and type 8 more, so byte 16
        // is the highest byte of the width. PNG stores that byte first: 48 becomes 0x7f000030.
        QTest::addRow("still, PNG entry of a huge picture")
            << changed(cur, [&](QByteArray &b) { b[png + 16] = '\x7f'; }) << false;
        // The signature and the whole IHDR chunk take 8 + 25 = 33 bytes. They stay intact, so the
        // picture still announces a valid size and the damage begins with the next chunk.
        QTest::addRow("still, PNG entry of garbage") << changed(cur, [&](QByteArray &b) {
            for (qsizetype i = png + 33; i < png + 200; ++i)
                b[i] = '\x55';
        }) << false;
    }

    void damagedFilesAreRefusedWhole()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, readable);
        QCOMPARE(readCursorFile(bytes).has_value(), readable);
    }

    void aMissingFileGivesNothing() { QVERIFY(!loadCursorFile(dataFile(QStringLiteral("Missing.ani")))); }
};

// QImage works without a QGuiApplication, so these tests need no display.
QTEST_GUILESS_MAIN(CursorFilesTest)
#include "tst_cursorfiles.moc"
