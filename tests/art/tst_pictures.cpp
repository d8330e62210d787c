// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtTest/QtTest>

#include <vector>

// The pictures the build puts beside the program: every one must be there,
// be the kind of file the program opens, and have the size its window was
// laid out for.
class TestPictures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void pictureIsAGifOfItsOwnSize_data();
    void pictureIsAGifOfItsOwnSize();
    void iconIsAPngOfItsOwnSize_data();
    void iconIsAPngOfItsOwnSize();
    void everyCardShowsAPictureOfItsOwn();

private:
    [[nodiscard]] QImage readAs(const QString &name, const QByteArray &format);

    QDir m_dataDir;
};

void TestPictures::initTestCase()
{
    const QString dir = qEnvironmentVariable("SOTHMIRA_DATA_DIR");
    QVERIFY2(!dir.isEmpty(), "SOTHMIRA_DATA_DIR must name the folder of the built data files");
    m_dataDir = QDir(dir);
    QVERIFY2(m_dataDir.exists(), qPrintable(dir));
}

QImage TestPictures::readAs(const QString &name, const QByteArray &format)
{
    const QString path = m_dataDir.filePath(name);
    if (!QFile::exists(path)) {
        qWarning("missing %s", qPrintable(path));
        return {};
    }
    // Judge the file by its content, not its name: a PNG called .gif would
    // pass a name check and still fail in the program.
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    if (reader.format() != format) {
        qWarning("%s is %s, not %s", qPrintable(name), reader.format().constData(), format.constData());
        return {};
    }
    QImage image = reader.read();
    if (image.isNull())
        qWarning("%s: %s", qPrintable(name), qPrintable(reader.errorString()));
    return image;
}

void TestPictures::pictureIsAGifOfItsOwnSize_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("opaque");

    // A card is mirrored in place when it lies reversed, so it must cover
    // its whole box; it has to show whole in the card view (175 x 303) and
    // in the myth window (193 x 297).
    for (int number = 1; number <= 26; ++number) {
        const QString name = QStringLiteral("NX%1.GIF").arg(number);
        QTest::addRow("%s", qPrintable(name)) << name << QSize(174, 294) << true;
    }
    QTest::addRow("Kemvar.gif") << QStringLiteral("Kemvar.gif") << QSize(193, 297) << false;
    QTest::addRow("Falcon.gif") << QStringLiteral("Falcon.gif") << QSize(144, 140) << false;
    QTest::addRow("StonePanel.gif") << QStringLiteral("StonePanel.gif") << QSize(180, 300) << false;
    QTest::addRow("Goddess.gif") << QStringLiteral("Goddess.gif") << QSize(113, 281) << false;
    QTest::addRow("Banner.gif") << QStringLiteral("Banner.gif") << QSize(521, 121) << false;
}

void TestPictures::pictureIsAGifOfItsOwnSize()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(bool, opaque);

    const QImage image = readAs(name, "gif");
    QVERIFY2(!image.isNull(), qPrintable(name));
    QCOMPARE(image.size(), size);
    if (opaque)
        QVERIFY2(!image.hasAlphaChannel(), "a card has no see-through pixels");
}

void TestPictures::iconIsAPngOfItsOwnSize_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("edge");

    QTest::addRow("sothmira.png") << QStringLiteral("sothmira.png") << 64;
    for (int edge : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString name = QStringLiteral("icons/hicolor/%1x%1/apps/sothmira.png").arg(edge);
        QTest::addRow("%s", qPrintable(name)) << name << edge;
    }
}

void TestPictures::iconIsAPngOfItsOwnSize()
{
    QFETCH(QString, name);
    QFETCH(int, edge);

    const QImage image = readAs(name, "png");
    QVERIFY2(!image.isNull(), qPrintable(name));
    QCOMPARE(image.size(), QSize(edge, edge));
}

// The deck shares one frame, so two cards always agree around the edge; what
// must differ is the figure. Compare the field inside the frame and ask that a
// good part of it differs, so that a card copied under another name and
// numeral is caught as surely as an identical file.
void TestPictures::everyCardShowsAPictureOfItsOwn()
{
    const QRect field(10, 34, 154, 226);
    std::vector<QImage> fields;
    for (int number = 1; number <= 26; ++number) {
        const QImage card = readAs(QStringLiteral("NX%1.GIF").arg(number), "gif");
        QVERIFY2(!card.isNull(), qPrintable(QStringLiteral("card %1").arg(number)));
        fields.push_back(card.copy(field).convertToFormat(QImage::Format_RGB32));
    }

    const qsizetype enough = qsizetype(field.width()) * field.height() / 10;
    for (std::size_t a = 0; a < fields.size(); ++a) {
        for (std::size_t b = a + 1; b < fields.size(); ++b) {
            qsizetype differing = 0;
            for (int y = 0; y < field.height(); ++y) {
                const auto *rowA = reinterpret_cast<const QRgb *>(fields[a].constScanLine(y));
                const auto *rowB = reinterpret_cast<const QRgb *>(fields[b].constScanLine(y));
                for (int x = 0; x < field.width(); ++x)
                    differing += rowA[x] != rowB[x] ? 1 : 0;
            }
            QVERIFY2(differing >= enough,
                     qPrintable(QStringLiteral("cards %1 and %2 differ in only %3 pixels of the field")
                                    .arg(a + 1)
                                    .arg(b + 1)
                                    .arg(differing)));
        }
    }
}

QTEST_GUILESS_MAIN(TestPictures)
#include "tst_pictures.moc"
