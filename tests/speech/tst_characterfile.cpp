// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/characterfile.h"
#include "fakespeech.h"

#include <QFile>
#include <QSet>
#include <QTest>

#include <cstring>

using namespace sothmira;
using sothmira::testing::smallCharacter;

namespace {

// Offsets into the small character's file (see the format beside the reader).
constexpr qsizetype WidthAt = 14;
// Numbers in the header are two bytes wide here: the width at 14, the frame count at 18. The id
// follows the header.
constexpr qsizetype FrameCountAt = 18;
constexpr qsizetype IdAt = 22;
// The id is stored as a length byte at 22 and then its letters, so "Isis" fills 23 to 26 and the
// first frame's own length starts at 27. An id of another length would move this offset.
constexpr qsizetype FirstFrameAt = IdAt + 1 + 4; // after "Isis"

// Low byte first, as the file stores its numbers: 60000 is 0xEA60 and is written as 60 EA. It
// writes in place, so at + 1 must already lie inside the array.
void putU16(QByteArray &bytes, qsizetype at, int value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void putU32(QByteArray &bytes, qsizetype at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFFU);
}

// Damage that the checksum alone would catch is made to pass it, so that
// the structure checks are what refuse the file.
QByteArray resealed(QByteArray bytes)
{
    // The sum covers the bytes from 12 on and sits in the four bytes before them, so storing it
    // does not alter what it was taken over. The eight magic bytes lie outside it.
    putU32(bytes, 8, characterFileChecksum(QByteArrayView(bytes).sliced(12)));
    return bytes;
}

std::uint32_t u32At(const QByteArray &bytes, qsizetype at)
{
    std::uint32_t value = 0;
    // From the highest byte down, undoing putU32. The cast matters where char is signed: a byte of
    // 0x80 would otherwise widen to 0xFFFFFF80 and overwrite the bytes gathered so far.
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

} // namespace

// Most tests here take the good bytes of a small character, damage them one way at a time and
// expect a refusal. The last one reads the figure that the build makes, so it also depends on the
// build's output.
class TestCharacterFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writtenCharacterReadsBackUnchanged();
    void everyShortenedFileIsRefused();
    void everyFlippedByteIsRefused();
    void damagedStructureIsRefused_data();
    void damagedStructureIsRefused();
    void builtFigureHasEveryPoseAndMouth();
};

void TestCharacterFile::writtenCharacterReadsBackUnchanged()
{
    const CharacterData data = smallCharacter();
    QString error;
    const auto read = readCharacterFile(writeCharacterFile(data), &error);
    QVERIFY2(read, qPrintable(error));
    QCOMPARE(read->id, data.id);
    QCOMPARE(read->width, data.width);
    QCOMPARE(read->frames, data.frames);
    QCOMPARE(read->animations.size(), data.animations.size());
    for (qsizetype a = 0; a < data.animations.size(); ++a) {
        QCOMPARE(read->animations[a].name, data.animations[a].name);
        QCOMPARE(read->animations[a].loops, data.animations[a].loops);
        for (qsizetype s = 0; s < data.animations[a].steps.size(); ++s) {
            QCOMPARE(read->animations[a].steps[s].frame, data.animations[a].steps[s].frame);
            QCOMPARE(read->animations[a].steps[s].durationMs, data.animations[a].steps[s].durationMs);
        }
    }
    QVERIFY(missingCharacterAnimation(*read).isEmpty());
}

void TestCharacterFile::everyShortenedFileIsRefused()
{
    const QByteArray bytes = writeCharacterFile(smallCharacter());
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        // Copied, so that a read past the end lands outside the allocation
        // where the address sanitizer sees it.
        const QByteArray cut(bytes.constData(), length);
        QVERIFY2(!readCharacterFile(cut), qPrintable(QString::number(length)));
        // With the checksum skipped the reader has to notice the missing bytes by itself. Even the
        // loss of one byte counts: it cuts into the duration of the last step, which ends the
        // file.
        QVERIFY2(!readCharacterFile(cut, nullptr, ChecksumCheck::Skip), qPrintable(QString::number(length)));
    }
}

void TestCharacterFile::everyFlippedByteIsRefused()
{
    const QByteArray bytes = writeCharacterFile(smallCharacter());
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        QByteArray damaged = bytes;
        // Flips one bit, so the byte is sure to change. In bytes 0 to 7 the magic has to catch it,
        // since the checksum starts at 12; in 8 to 11 the stored sum itself is wrong.
        damaged[at] = static_cast<char>(damaged[at] ^ 0x40);
        QVERIFY2(!readCharacterFile(damaged), qPrintable(QString::number(at)));
        // Without the checksum the reader must still stay inside the bytes.
        (void)readCharacterFile(damaged, nullptr, ChecksumCheck::Skip);
    }
}

void TestCharacterFile::damagedStructureIsRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = writeCharacterFile(smallCharacter());
    // Works on a fresh copy of the good bytes for each row, so the changes do not add up from row
    // to row.
    const auto changed = [&good](auto change) {
        QByteArray bytes = good;
        change(bytes);
        return resealed(bytes);
    };
    QTest::addRow("another magic") << changed([](QByteArray &b) { b[0] = 'X'; });
    QTest::addRow("a later version") << changed([](QByteArray &b) { putU16(b, 12, 2); });
    QTest::addRow("no width") << changed([](QByteArray &b) { putU16(b, WidthAt, 0); });
    QTest::addRow("a huge width") << changed([](QByteArray &b) { putU16(b, WidthAt, 60000); });
    QTest::addRow("no frames") << changed([](QByteArray &b) { putU16(b, FrameCountAt, 0); });
    QTest::addRow("more frames than there are") << changed([](QByteArray &b) { putU16(b, FrameCountAt, 13); });
    QTest::addRow("an id with a blank") << changed([](QByteArray &b) { b[IdAt + 2] = ' '; });
    // The frame's data would start at 31, and 0x7FFFFFF0 + 31 is 0x8000000F, past the largest
    // signed 32-bit number. A reader that added these in 32 bits would get a negative end.
    QTest::addRow("a frame longer than the file")
        << changed([](QByteArray &b) { putU32(b, FirstFrameAt, 0x7FFFFFF0U); });
    QTest::addRow("a frame that stops short")
        << changed([](QByteArray &b) { putU32(b, FirstFrameAt, u32At(b, FirstFrameAt) - 5); });
    QTest::addRow("a run past the frame's end")
        << changed([](QByteArray &b) { b[FirstFrameAt + 4] = static_cast<char>(0xFF); });
    // The file ends with the last step: two bytes of frame number, then two of duration.
    QTest::addRow("a step naming no frame") << changed([](QByteArray &b) { putU16(b, b.size() - 4, 99); });
    QTest::addRow("a step of no time") << changed([](QByteArray &b) { putU16(b, b.size() - 2, 0); });
    QTest::addRow("a byte after the end") << resealed(good + '\0');
    QTest::addRow("a tiny header claiming a huge frame") << resealed([] {
        // 36 bytes in all. Width and height are both 0x03FF, so the single frame claims 1023 x
        // 1023 = 1,046,529 pixels from five bytes of data. The length is passed because the text
        // holds zero bytes.
        QByteArray b("SOTHCHR\x1a\0\0\0\0\x01\0\xff\x03\xff\x03\x01\0\x01\0\x04Isis\x05\0\0\0\xff\0\0\0\0", 36);
        return b;
    }());
}

void TestCharacterFile::damagedStructureIsRefused()
{
    QFETCH(QByteArray, bytes);
    QString error;
    QVERIFY(!readCharacterFile(bytes, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!readCharacterFile(bytes, nullptr, ChecksumCheck::Skip));
}

void TestCharacterFile::builtFigureHasEveryPoseAndMouth()
{
    QFile file(qEnvironmentVariable("SOTHMIRA_DATA_DIR") + QStringLiteral("/Isis.acs"));
    QVERIFY2(file.open(QIODevice::ReadOnly), "the build makes Isis.acs");
    QString error;
    const auto isis = readCharacterFile(file.readAll(), &error);
    QVERIFY2(isis, qPrintable(error));
    QCOMPARE(isis->id, QStringLiteral("Isis"));
    QVERIFY(missingCharacterAnimation(*isis).isEmpty());

    // Each frame is a figure on a clear ground: corners transparent, a good
    // share of the picture painted.
    for (const CharacterFrame &frame : isis->frames) {
        // The top byte of a pixel is its alpha; the first and last pixels are two opposite
        // corners.
        QCOMPARE(frame.front() >> 24, 0U);
        QCOMPARE(frame.back() >> 24, 0U);
        const auto painted = std::count_if(frame.begin(), frame.end(), [](std::uint32_t p) { return p >> 24 == 255; });
        QVERIFY(painted > static_cast<qsizetype>(frame.size() / 5));
    }
    // Every mouth looks different, and a whisper looks unlike speech.
    const auto frames = [&isis](const QString &name) {
        QList<CharacterFrame> list;
        for (const CharacterStep &step : isis->animation(name)->steps)
            list << isis->frames[step.frame];
        return list;
    };
    const QList<CharacterFrame> speak = frames(QStringLiteral("Speak"));
    const QList<CharacterFrame> whisper = frames(QStringLiteral("Whisper"));
    for (qsizetype i = 0; i < speak.size(); ++i) {
        // Meets each pair once. The whisper frames are read at the same positions, so Whisper
        // needs at least as many steps as Speak.
        for (qsizetype j = i + 1; j < speak.size(); ++j) {
            QVERIFY(speak[i] != speak[j]);
            QVERIFY(whisper[i] != whisper[j]);
        }
        QVERIFY(speak[i] != whisper[i]);
    }
    // She breathes and blinks while idle.
    QSet<int> idleFrames;
    for (const CharacterStep &step : isis->animation(QStringLiteral("Idle"))->steps)
        idleFrames.insert(step.frame);
    QVERIFY(idleFrames.size() >= 4);
    QVERIFY(isis->animation(QStringLiteral("Idle"))->loops);
    QVERIFY(isis->animation(QStringLiteral("Drag"))->loops);
    QVERIFY(!isis->animation(QStringLiteral("Click"))->loops);
}

QTEST_GUILESS_MAIN(TestCharacterFile)
#include "tst_characterfile.moc"
