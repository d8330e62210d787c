// SPDX-License-Identifier: GPL-3.0-or-later
// The MP3 header reader on bytes made field by field (mp3bytes.h): frame
// headers of every version, the values it refuses, ID3v2 tags, the gapless
// header's byte count and the check that a stream is whole.
#include "mp3bytes.h"
#include "sound/mp3header.h"

#include <QBuffer>
#include <QTest>

using namespace sothmira;
using namespace sothmira::mp3bytes;

// Feeds the MP3 reader bytes built in memory and climbs from the small to the large: one frame
// header, the length of an ID3v2 tag, the end declared by the gapless header, a frame that stops
// where the bytes stop, and at last a whole stream, which needs all of these to agree. Each test
// is a pair of slots: the _data slot fills a table and the slot of the same name runs once a row.
// The two meet only through the column names and types, so a column renamed or retyped in one must
// change in the other. No row depends on another.
class Mp3HeaderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aFrameHeaderIsReadOrRefused_data();
    void aFrameHeaderIsReadOrRefused();
    void anId3v2TagIsMeasured_data();
    void anId3v2TagIsMeasured();
    void theGaplessHeaderTellsWhereTheStreamEnds_data();
    void theGaplessHeaderTellsWhereTheStreamEnds();
    void aFrameEndsWhereTheBytesEnd_data();
    void aFrameEndsWhereTheBytesEnd();
    void aStreamIsWholeWhenItsLastFrameEndsWhereDeclared_data();
    void aStreamIsWholeWhenItsLastFrameEndsWhereDeclared();
};

namespace {

// Marks an empty std::optional in a table cell. Lengths are never negative, so -1 cannot be
// mistaken for one, and value_or(Refused) lets a single comparison cover both outcomes.
constexpr int Refused = -1;

// The defaults give an unpadded joint stereo Layer III frame, so a row spells out only what it is
// about. The channel mode stands before the layer and both are uchar: swapped arguments still
// compile and test another header.
Fields fields(uchar version, uchar bitrateIndex, uchar rateIndex, bool padding = false, uchar channelMode = JointStereo,
              uchar layer = Layer3)
{
    Fields result;
    result.version = version;
    result.layer = layer;
    result.bitrateIndex = bitrateIndex;
    result.rateIndex = rateIndex;
    result.padding = padding;
    result.channelMode = channelMode;
    return result;
}

// The stream with its gapless header's byte count replaced (MPEG-1, not
// mono, frame and byte counts: the count stands at byte 48).
QByteArray withByteCount(QByteArray stream, quint32 count)
{
    // Byte 48 comes from 4 header + 32 side information + 4 magic + 4 flags + 4 frame count. Four
    // bytes replace four, so the stream keeps its size and only the declared end moves.
    QByteArray field;
    appendBigEndian(field, count);
    return stream.replace(48, 4, field);
}

} // namespace

void Mp3HeaderTest::aFrameHeaderIsReadOrRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("frameBytes"); // Refused: no header
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("sampleRate");
    QTest::addColumn<int>("kbits");
    QTest::addColumn<int>("sideInfo");

    const auto read = [](const char *name, const Fields &f, int frameBytes, Mp3FrameHeader::Version version, int rate,
                         int kbits, int sideInfo) {
        // addRow takes a printf format, so the name goes in as an argument. The version travels as
        // an int, and the test casts the header's version the same way.
        QTest::addRow("%s", name) << header(f) << frameBytes << static_cast<int>(version) << rate << kbits << sideInfo;
    };
    const auto refused = [](const char *name, const QByteArray &bytes) {
        QTest::addRow("%s", name) << bytes << Refused << 0 << 0 << 0 << 0;
    };
    using V = Mp3FrameHeader::Version;

    // An MPEG-1 frame takes 144 * bit rate / sample rate bytes, rounded down: 144 * 128000 / 44100
    // = 417.96 gives 417, and the padding bit makes it 418.
    read("MPEG-1 Layer III, 128 kbit/s, 44.1 kHz", fields(Mpeg1, 9, 0), Frame128kBytes, V::Mpeg1, 44100, 128, 32);
    read("MPEG-1 with the padding bit: one byte more", fields(Mpeg1, 9, 0, true), PaddedFrame128kBytes, V::Mpeg1, 44100,
         128, 32);
    read("MPEG-1, 32 kbit/s, 48 kHz", fields(Mpeg1, 1, 1), 96, V::Mpeg1, 48000, 32, 32);
    // The highest bit rate at the lowest MPEG-1 sample rate: 144 * 320000 / 32000 = 1440, plus the
    // padding byte.
    read("MPEG-1, 320 kbit/s, 32 kHz, padded: the longest frame", fields(Mpeg1, 14, 2, true), LongestMp3FrameBytes,
         V::Mpeg1, 32000, 320, 32);
    // Mono shortens the side information from 32 to 17 bytes in MPEG-1 and from 17 to 9 in the
    // lower versions. The frame length does not depend on the channel mode.
    read("MPEG-1 mono: shorter side information", fields(Mpeg1, 9, 0, false, Mono), Frame128kBytes, V::Mpeg1, 44100,
         128, 17);
    // The lower versions hold half as many samples in a frame, so the factor is 72: 72 * 64000 /
    // 22050 = 208.98, cut to 208.
    read("MPEG-2, 64 kbit/s, 22.05 kHz", fields(Mpeg2, 8, 0), 208, V::Mpeg2, 22050, 64, 17);
    read("MPEG-2, 64 kbit/s, 24 kHz", fields(Mpeg2, 8, 1), 192, V::Mpeg2, 24000, 64, 17);
    read("MPEG-2 mono, 64 kbit/s, 16 kHz", fields(Mpeg2, 8, 2, false, Mono), 288, V::Mpeg2, 16000, 64, 9);
    read("MPEG-2, 160 kbit/s: the top of its table", fields(Mpeg2, 14, 0), 522, V::Mpeg2, 22050, 160, 17);
    read("MPEG-2.5, 32 kbit/s, 11.025 kHz", fields(Mpeg25, 4, 0), 208, V::Mpeg25, 11025, 32, 17);
    read("MPEG-2.5, 32 kbit/s, 12 kHz", fields(Mpeg25, 4, 1), 192, V::Mpeg25, 12000, 32, 17);
    read("MPEG-2.5, 8 kbit/s, 8 kHz, padded", fields(Mpeg25, 1, 2, true), 73, V::Mpeg25, 8000, 8, 17);
    QTest::addRow("a whole frame: the bytes after the header are not read")
        << frame(Frame128kBytes) << Frame128kBytes << static_cast<int>(V::Mpeg1) << 44100 << 128 << 32;

    // Bit rate index 0 names no rate, so no frame length can be worked out from the header alone.
    refused("the free bit rate", header(fields(Mpeg1, 0, 0)));
    refused("the forbidden bit rate", header(fields(Mpeg1, 15, 0)));
    refused("the reserved sample rate", header(fields(Mpeg1, 9, 3)));
    refused("the reserved version", header(fields(ReservedVersion, 9, 0)));
    refused("Layer I", header(fields(Mpeg1, 9, 0, false, JointStereo, Layer1)));
    refused("Layer II", header(fields(Mpeg1, 9, 0, false, JointStereo, Layer2)));
    refused("the reserved layer", header(fields(Mpeg1, 9, 0, false, JointStereo, ReservedLayer)));
    QByteArray shortSync = header();
    // 0x20 is the last of the eleven sync bits. Version, layer and the other fields stay valid, so
    // nothing but the sync check can refuse this header.
    shortSync[1] = static_cast<char>(shortSync[1] & ~0x20);
    refused("a sync word one bit short", shortSync);
    refused("no sync word", QByteArray("ID3\x04", 4));
    refused("garbage before the sync word: not searched for", QByteArray("xyz") + header());
    refused("truncated: three bytes of a header", header().left(3));
    refused("nothing", QByteArray());
}

void Mp3HeaderTest::aFrameHeaderIsReadOrRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, frameBytes);

    const std::optional<Mp3FrameHeader> header = readMp3FrameHeader(bytes);
    // Refused rows carry placeholders of nought in the other columns, so the test ends before it
    // would compare them.
    if (frameBytes == Refused) {
        QVERIFY(!header);
        return;
    }
    QFETCH(int, version);
    QFETCH(int, sampleRate);
    QFETCH(int, kbits);
    QFETCH(int, sideInfo);
    // QVERIFY leaves the function when it fails, so the lines below never read an empty optional.
    QVERIFY(header);
    QCOMPARE(header->frameBytes, frameBytes);
    QCOMPARE(static_cast<int>(header->version), version);
    QCOMPARE(header->sampleRate, sampleRate);
    QCOMPARE(header->kbits, kbits);
    QCOMPARE(header->sideInfoBytes(), sideInfo);
}

void Mp3HeaderTest::anId3v2TagIsMeasured_data()
{
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<qint64>("bytes"); // Refused: a damaged size

    QByteArray highBit = id3v2Tag(300);
    // 300 is 2 * 128 + 44, so the size bytes 6 to 9 are 00 00 02 2C. Each carries seven bits; with
    // its top bit set, byte 8 makes the size invalid, not larger.
    highBit[8] = static_cast<char>(highBit[8] | 0x80);
    // The length is passed because the literal contains zero bytes, at which QByteArray would
    // otherwise stop.
    QByteArray largest("ID3\x04\x00\x00\x7F\x7F\x7F\x7F", 10);

    // Qt Test wants a cell to have exactly its column's type, so a plain 0, an int, would not do
    // here.
    QTest::addRow("no tag: a frame") << stream(1) << qint64(0);
    QTest::addRow("a tag of 300 bytes") << id3v2Tag(300) << qint64(310);
    // The size field counts neither the ten bytes of header nor the ten of footer: 10 + 300 + 10.
    QTest::addRow("a tag with a footer") << id3v2Tag(300, true) << qint64(320);
    // Four bytes of seven bits give 2^28 - 1. The row holds ten bytes in all, so the result must
    // come from the size field and not from the data present.
    QTest::addRow("the largest size") << largest << qint64(10 + (1 << 28) - 1);
    QTest::addRow("a size byte with its high bit set") << highBit << qint64(Refused);
    // An incomplete tag header counts as no tag, which is 0 and not Refused.
    QTest::addRow("truncated: fewer than ten bytes") << id3v2Tag(300).left(9) << qint64(0);
    QTest::addRow("nothing") << QByteArray() << qint64(0);
}

void Mp3HeaderTest::anId3v2TagIsMeasured()
{
    QFETCH(QByteArray, start);
    QFETCH(qint64, bytes);

    QCOMPARE(id3v2TagBytes(start).value_or(Refused), bytes);
}

void Mp3HeaderTest::theGaplessHeaderTellsWhereTheStreamEnds_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("end"); // Refused: nothing declared

    const QByteArray whole = stream(3);
    const auto declares = [](const char *name, const QByteArray &content, qint64 end) {
        QTest::addRow("%s", name) << content << end;
    };
    const auto declaresNothing = [](const char *name, const QByteArray &content) {
        QTest::addRow("%s", name) << content << qint64(Refused);
    };

    GaplessHeader bytesOnly;
    bytesOnly.magic = "Xing";
    // Flag 0x2 announces the byte count and 0x1 the frame count. Without 0x1 the byte count
    // follows the flags directly, four bytes earlier than in a header with both.
    bytesOnly.flags = 0x2;
    bytesOnly.byteCount = 5000;
    GaplessHeader mpeg2Mono;
    mpeg2Mono.fields = fields(Mpeg2, 8, 0, false, Mono);
    mpeg2Mono.length = 208;
    mpeg2Mono.sideInfo = 9;
    mpeg2Mono.byteCount = 2000;
    GaplessHeader mpeg1Mono;
    mpeg1Mono.fields = fields(Mpeg1, 9, 0, false, Mono);
    mpeg1Mono.sideInfo = 17;
    mpeg1Mono.byteCount = 3000;
    // The header still stands after 17 bytes of side information, but the frame now says stereo,
    // so the reader looks after 32 and must not find it.
    GaplessHeader misplaced = mpeg1Mono;
    misplaced.fields.channelMode = Stereo;
    GaplessHeader framesOnly;
    framesOnly.flags = 0x1;
    framesOnly.frameCount = 10;
    GaplessHeader noBytes;
    noBytes.byteCount = 0;
    GaplessHeader otherMagic;
    otherMagic.magic = "Abcd";
    otherMagic.byteCount = 5000;
    GaplessHeader freeRate;
    freeRate.fields = fields(Mpeg1, 0, 0);
    freeRate.byteCount = 5000;

    declares("an Info header with frame and byte counts", whole, whole.size());
    // One frame is much shorter than 5000 bytes: the count is reported as declared and not held
    // against the content.
    declares("a Xing header with the byte count alone", gaplessFrame(bytesOnly), 5000);
    declares("MPEG-2 mono: after nine bytes of side information", gaplessFrame(mpeg2Mono), 2000);
    declares("MPEG-1 mono: after seventeen", gaplessFrame(mpeg1Mono), 3000);
    // The count starts at the first frame, the end at the start of the content, so the tag's 310
    // bytes are added.
    declares("behind an ID3v2 tag", id3v2Tag(300) + whole, 310 + whole.size());
    declares("behind an ID3v2 tag with a footer", id3v2Tag(300, true) + whole, 320 + whole.size());
    declares("cut short: the header still counts the whole", whole.left(whole.size() / 2), whole.size());
    declaresNothing("the header not where the side information ends", gaplessFrame(misplaced));
    declaresNothing("a frame count without a byte count", gaplessFrame(framesOnly));
    declaresNothing("a byte count of nought", gaplessFrame(noBytes));
    declaresNothing("neither Xing nor Info", gaplessFrame(otherMagic));
    declaresNothing("a first frame at the free bit rate", gaplessFrame(freeRate));
    QByteArray damagedTag = id3v2Tag(300) + whole;
    damagedTag[7] = static_cast<char>(0x80);
    declaresNothing("an ID3v2 tag with a damaged size", damagedTag);
    declaresNothing("garbage before the first frame's sync word", QByteArray("junk") + whole);
    declaresNothing("garbage between the tag and the first frame", id3v2Tag(20) + "x" + whole);
    declaresNothing("truncated in the side information", whole.left(20));
    // The count fills bytes 48 to 51, so this cut leaves two of its four bytes.
    declaresNothing("truncated before the byte count", whole.left(50));
    declaresNothing("truncated in the frame header", whole.left(3));
    declaresNothing("a tag and nothing after it", id3v2Tag(20));
    declaresNothing("nothing", QByteArray());
}

void Mp3HeaderTest::theGaplessHeaderTellsWhereTheStreamEnds()
{
    QFETCH(QByteArray, content);
    QFETCH(qint64, end);

    QBuffer buffer(&content);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QCOMPARE(declaredStreamEnd(buffer).value_or(Refused), end);
}

void Mp3HeaderTest::aFrameEndsWhereTheBytesEnd_data()
{
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<bool>("ends");

    Fields padded;
    padded.padding = true;

    QTest::addRow("one frame") << frame(Frame128kBytes) << true;
    QTest::addRow("a padded frame: one byte longer") << frame(PaddedFrame128kBytes, padded) << true;
    // The header promises one byte more than there is, so the frame would end past the last byte.
    QTest::addRow("a padded header on an unpadded length") << frame(Frame128kBytes, padded) << false;
    QTest::addRow("garbage before the frame's sync word")
        << QByteArray(QByteArray("garbage") + frame(Frame128kBytes)) << true;
    // 0x55 can form no sync word, so the search has to pass over these 300 bytes to the real
    // frame.
    QTest::addRow("the end of an earlier frame before it")
        << QByteArray(QByteArray(300, '\x55') + frame(Frame128kBytes)) << true;
    QTest::addRow("truncated: a frame one byte short") << frame(Frame128kBytes).chopped(1) << false;
    QTest::addRow("a byte after the frame") << QByteArray(frame(Frame128kBytes) + 'x') << false;
    QTest::addRow("truncated: less than a header") << header().left(3) << false;
    QTest::addRow("nothing") << QByteArray() << false;
}

void Mp3HeaderTest::aFrameEndsWhereTheBytesEnd()
{
    QFETCH(QByteArray, tail);
    QFETCH(bool, ends);

    QCOMPARE(endsWithWholeFrame(tail), ends);
}

void Mp3HeaderTest::aStreamIsWholeWhenItsLastFrameEndsWhereDeclared_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("whole");

    const QByteArray whole = stream(3);
    QByteArray overwritten = whole;
    // The declared end still matches the size, so only a look at the last frame itself can tell
    // that this stream is damaged.
    overwritten.replace(whole.size() - Frame128kBytes, 4, QByteArray(4, '\0'));

    QTest::addRow("a whole stream") << whole << true;
    QTest::addRow("its last frame padded") << stream(3, true) << true;
    QTest::addRow("one frame alone") << stream(0) << true;
    QTest::addRow("behind an ID3v2 tag") << QByteArray(id3v2Tag(300) + whole) << true;
    // The frame is looked for before the declared end and not before the end of the content, so
    // what follows the stream does no harm.
    QTest::addRow("with an ID3v1 tag after the stream") << QByteArray(whole + QByteArray(128, 'T')) << true;
    QTest::addRow("truncated by one byte") << whole.chopped(1) << false;
    QTest::addRow("its last frame's header overwritten") << overwritten << false;
    // One byte less cuts the last frame short; one byte more, in the next row, points past the
    // content. The count must match to the byte.
    QTest::addRow("a count that ends inside the last frame")
        << withByteCount(whole, quint32(whole.size() - 1)) << false;
    QTest::addRow("a count that ends after the stream") << withByteCount(whole, quint32(whole.size() + 1)) << false;
    QTest::addRow("garbage before the first frame") << QByteArray(QByteArray("junk") + whole) << false;
    QTest::addRow("nothing") << QByteArray() << false;
}

void Mp3HeaderTest::aStreamIsWholeWhenItsLastFrameEndsWhereDeclared()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, whole);

    QBuffer buffer(&content);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QCOMPARE(mp3StreamIsWhole(buffer), whole);
}

// Nothing here needs a window, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(Mp3HeaderTest)
#include "tst_mp3header.moc"
