// SPDX-License-Identifier: GPL-3.0-or-later
// A person's own spread: made from its positions, checked, and shared as a
// file of its own.
#include "core/fixedtext.h"
#include "core/language.h"
#include "core/spreadfile.h"
#include "core/spreads.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

using namespace sothmira;

namespace {

// Three positions in a row, as 3 PPF lays them: two drawn, one fixed.
std::vector<DesignedPosition> threeInARow()
{
    return {{QPoint(4188, 4447), QStringLiteral("Was war — 過去"), 0},
            {QPoint(5637, 4447), QStringLiteral("<b>What is</b> & \"now\""), 13},
            {QPoint(7086, 4447), QStringLiteral("What comes"), 0}};
}

QJsonObject fileOf(const QJsonObject &spread, int version = 1)
{
    return {{QStringLiteral("format"), QStringLiteral("sothmira-spread")},
            {QStringLiteral("version"), version},
            {QStringLiteral("spread"), spread}};
}

QJsonObject position(int x, int y, const QJsonValue &house, const QString &text = QStringLiteral("Stands for"))
{
    return {{QStringLiteral("x"), x},
            {QStringLiteral("y"), y},
            {QStringLiteral("text"), text},
            {QStringLiteral("house"), house}};
}

QJsonObject spreadWith(const QJsonArray &positions, const QString &name = QStringLiteral("Mine"))
{
    return {{QStringLiteral("name"), name},
            {QStringLiteral("heading"), QStringLiteral("Heading")},
            {QStringLiteral("positions"), positions}};
}

} // namespace

class TestSpreadFile : public QObject {
    Q_OBJECT
    QTemporaryDir m_folder;

    QString write(const QByteArray &bytes)
    {
        const QString path = m_folder.filePath(QStringLiteral("spread.json"));
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(path));
        out.write(bytes);
        return path;
    }

private Q_SLOTS:
    void drawnHousesTakeTheRandomSlotsInOrder()
    {
        const Spread spread = designedSpread(QStringLiteral("Mine"), QString(), threeInARow());
        QCOMPARE(spread.kind, 0);
        QCOMPARE(spread.positions, 3);
        QCOMPARE(spread.labels[0].randomSlot, 1);
        QCOMPARE(spread.labels[0].fixedHouse, 0);
        QCOMPARE(spread.labels[1].fixedHouse, 13);
        QCOMPARE(spread.labels[1].randomSlot, 0);
        QCOMPARE(spread.labels[2].randomSlot, 2);
        QCOMPARE(toQString(spread.labels[0].text), QStringLiteral("Was war — 過去"));
        // Without a heading of its own the printout is headed by its name.
        QCOMPARE(toQString(spread.heading), QStringLiteral("Mine"));
        QCOMPARE(spreadProblem(spread), QString());
        QCOMPARE(designedPositions(spread), threeInARow());
    }

    void everySpreadOfTheProgramPassesItsOwnCheck()
    {
        for (const Spread &spread : spreadCatalogue()) {
            Spread copy = designedSpread(toQString(spread.shortName), toQString(spread.heading),
                                         designedPositions(spread));
            QVERIFY2(spreadProblem(copy).isEmpty(), spread.shortName.c_str());
        }
    }

    void aFileComesBackAsItWasWritten()
    {
        const Spread spread = designedSpread(QStringLiteral("Mine ✨"), QStringLiteral("Heading"), threeInARow());
        const QString path = m_folder.filePath(QStringLiteral("round.json"));
        QVERIFY(writeSpreadFile(path, spread));
        const SpreadReading read = readSpreadFile(path);
        QCOMPARE(read.problem, QString());
        QVERIFY(read.spread);
        QVERIFY(*read.spread == spread);
    }

    void badFilesSayWhatIsWrong_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("said");
        const auto json = [](const QJsonObject &object) { return QJsonDocument(object).toJson(); };
        const QJsonArray one{position(5637, 4447, QStringLiteral("drawn"))};
        QTest::newRow("not JSON") << QByteArray("{ this is not") << "not JSON";
        QTest::newRow("another JSON") << json({{QStringLiteral("readings"), QJsonArray()}}) << "not a Sothmira spread";
        QTest::newRow("no version") << json({{QStringLiteral("format"), QStringLiteral("sothmira-spread")}})
                                    << "no version";
        QTest::newRow("unknown version") << json(fileOf(spreadWith(one), 2)) << "version 2";
        QTest::newRow("larger than 64 KB")
            << json(fileOf(spreadWith(one, QString(70 * 1024, u'x')))) << "larger than 64 KB";
        QTest::newRow("no positions") << json(fileOf(spreadWith({}))) << "no position";
        QJsonArray fourteen;
        for (int i = 0; i < 14; ++i)
            fourteen.append(position(3464 + (i % 7) * 620, 2501 + (i / 7) * 900, 1));
        QTest::newRow("fourteen positions") << json(fileOf(spreadWith(fourteen))) << "at most 13";
        QTest::newRow("off the table") << json(fileOf(spreadWith({position(100, 100, 1)}))) << "off the table";
        QTest::newRow("over another") << json(fileOf(spreadWith({position(5637, 4447, 1), position(5700, 4500, 2)})))
                                      << "lies over the 1st";
        QTest::newRow("house 14") << json(fileOf(spreadWith({position(5637, 4447, 14)}))) << "\"house\"";
        QTest::newRow("house 0") << json(fileOf(spreadWith({position(5637, 4447, 0)}))) << "\"house\"";
        QTest::newRow("control character in a text")
            << json(fileOf(spreadWith({position(5637, 4447, 1, QStringLiteral("a\u0007b"))}))) << "control characters";
        QTest::newRow("control character in the name")
            << json(fileOf(spreadWith(one, QStringLiteral("Mine\nTwo")))) << "control characters";
        QTest::newRow("no name") << json(fileOf(spreadWith(one, QStringLiteral("  ")))) << "no name";
        QTest::newRow("text too long") << json(fileOf(spreadWith({position(5637, 4447, 1, QString(121, u'w'))})))
                                       << "longer than 120";
        QJsonArray thirteenDrawn;
        for (int i = 0; i < 13; ++i)
            thirteenDrawn.append(position(3464 + (i % 7) * 620, 2501 + (i / 7) * 900, QStringLiteral("drawn")));
        QTest::newRow("thirteen drawn houses") << json(fileOf(spreadWith(thirteenDrawn))) << "more than 12 houses";
    }
    void badFilesSayWhatIsWrong()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, said);
        const SpreadReading read = readSpreadFile(write(bytes));
        QVERIFY(!read.spread);
        QVERIFY2(read.problem.contains(said), qPrintable(read.problem));
    }

    // The windows say what is wrong in the language they are in; the
    // position's ordinal is that language's own.
    void badFilesSayWhatIsWrongInTheLanguageInForce_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("said");
        const auto json = [](const QJsonObject &object) { return QJsonDocument(object).toJson(); };
        const QJsonArray one{position(5637, 4447, QStringLiteral("drawn"))};
        QTest::newRow("de over another") << int(Language::German)
                                         << json(fileOf(spreadWith({position(5637, 4447, 1), position(5700, 4500, 2)})))
                                         << QStringLiteral("Die 2. Position liegt über der 1. Position.");
        QTest::newRow("fr off the table") << int(Language::French) << json(fileOf(spreadWith({position(100, 100, 1)})))
                                          << QStringLiteral("La 1re position est hors de la table.");
        QTest::newRow("es larger than 64 KB")
            << int(Language::Spanish) << json(fileOf(spreadWith(one, QString(70 * 1024, u'x'))))
            << QStringLiteral("ocupa más de 64 KB");
        QTest::newRow("de not JSON") << int(Language::German) << QByteArray("{ this is not")
                                     << QStringLiteral("kein JSON");
        QTest::newRow("en unchanged") << int(Language::English) << QByteArray("{ this is not")
                                      << QStringLiteral("The file is not JSON: it is not a spread.");
    }
    void badFilesSayWhatIsWrongInTheLanguageInForce()
    {
        QFETCH(int, language);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, said);
        setTextLanguage(static_cast<Language>(language));
        const SpreadReading read = readSpreadFile(write(bytes));
        setTextLanguage(Language::English);
        QVERIFY(!read.spread);
        QVERIFY2(read.problem.contains(said), qPrintable(read.problem));
    }

    void aTextOf120CharactersInAnyScriptIsKept()
    {
        // 120 characters, each outside the basic plane (two UTF-16 units).
        QString text;
        for (int i = 0; i < 120; ++i)
            text += QString::fromUcs4(U"𓂀", 1);
        const Spread spread = designedSpread(QStringLiteral("Eye"), {}, {{QPoint(5637, 4447), text, 0}});
        QCOMPARE(spreadProblem(spread), QString());
        const Spread longer = designedSpread(QStringLiteral("Eye"), {}, {{QPoint(5637, 4447), text + u'x', 0}});
        QVERIFY(!spreadProblem(longer).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSpreadFile)
#include "tst_spreadfile.moc"
