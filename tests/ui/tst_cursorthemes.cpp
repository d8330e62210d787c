// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/cursorfile.h"
#include "ui/pointerthemes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>

using namespace sothmira;

namespace {

using Routine = void (PointerThemes::*)();

// What a person sees of a pointer: its picture and where it points.
struct Seen {
    QImage image;
    QPoint hotspot;
    bool operator==(const Seen &other) const = default;
};

// The pointer over every window of the program: none of its own before a
// theme took.
std::optional<Seen> shownPointer()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    if (!cursor)
        return std::nullopt;
    return Seen{cursor->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), cursor->hotSpot()};
}

// The picture a file shows at a step, at one device pixel a unit.
Seen fromFile(const QString &file, std::size_t step = 0)
{
    const auto cursor = loadCursorFile(file);
    if (!cursor)
        return {};
    const CursorImage &picture = cursor->frames[static_cast<std::size_t>(cursor->sequence[step])].pick(PointerSize);
    return {picture.image, picture.hotspot};
}

// Notes each new pointer shown, and which frame of the file it is. It looks
// every millisecond; the shortest step of the files lasts 83.
class PointerWatch {
public:
    struct Change {
        qint64 at;
        int frame;
    };

    explicit PointerWatch(const CursorFile &file) : m_file(file)
    {
        m_clock.start();
        m_look.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_look, &QTimer::timeout, [this] { look(); });
        m_look.start(1);
        look();
    }

    void look()
    {
        const std::optional<Seen> now = shownPointer();
        int frame = -1;
        for (std::size_t i = 0; now && i < m_file.frames.size(); ++i) {
            if (m_file.frames[i].pick(PointerSize).image == now->image)
                frame = static_cast<int>(i);
        }
        if (changes.empty() || changes.back().frame != frame)
            changes.push_back({m_clock.elapsed(), frame});
    }

    std::vector<Change> changes;

private:
    const CursorFile &m_file;
    QElapsedTimer m_clock;
    QTimer m_look;
};

} // namespace

Q_DECLARE_METATYPE(Routine)

class CursorThemesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The routines read their files from the working directory; each
        // test gets a folder of its own that it may spoil.
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
        const QString data = qEnvironmentVariable("SOTHMIRA_DATA_DIR");
        for (const char *name : {"Blue.ani", "Lace.ani", "NORMAL01.cur"})
            QVERIFY(
                QFile::copy(data + u'/' + QString::fromLatin1(name), m_folder->filePath(QString::fromLatin1(name))));
        m_previousDir = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_folder->path()));
        m_window = std::make_unique<QWidget>();
        m_window->resize(200, 150);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup()
    {
        m_window.reset();
        QDir::setCurrent(m_previousDir);
        m_folder.reset();
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void untilAThemeTakesTheDesktopsPointerStays()
    {
        PointerThemes themes;
        QVERIFY(!shownPointer());
        QVERIFY(QFile::remove(QStringLiteral("Blue.ani")));
        themes.useBluePointer();
        QVERIFY(!shownPointer());
    }

    void eachThemePutsUpItsPointer_data()
    {
        QTest::addColumn<Routine>("routine");
        QTest::addColumn<QString>("file");
        QTest::addRow("blue") << &PointerThemes::useBluePointer << "Blue.ani";
        QTest::addRow("lace") << &PointerThemes::useLacePointer << "Lace.ani";
        QTest::addRow("normal") << &PointerThemes::useNormalPointer << "NORMAL01.cur";
    }

    void eachThemePutsUpItsPointer()
    {
        QFETCH(Routine, routine);
        QFETCH(QString, file);
        PointerThemes themes;
        (themes.*routine)();
        QCOMPARE(shownPointer(), fromFile(file));
        QCOMPARE(QGuiApplication::overrideCursor()->pixmap().deviceIndependentSize(), QSizeF(PointerSize, PointerSize));
        // The pointer of a window, open before or after, gives way to it.
        QWidget later;
        later.show();
        QCOMPARE(shownPointer(), fromFile(file));
    }

    void theLatestChoiceHoldsInTheOrderMade()
    {
        PointerThemes themes;
        const std::pair<Routine, const char *> choices[] = {
            {&PointerThemes::useBluePointer, "Blue.ani"},       {&PointerThemes::useLacePointer, "Lace.ani"},
            {&PointerThemes::useNormalPointer, "NORMAL01.cur"}, {&PointerThemes::useLacePointer, "Lace.ani"},
            {&PointerThemes::useLacePointer, "Lace.ani"},       {&PointerThemes::useBluePointer, "Blue.ani"},
        };
        for (const auto &[routine, file] : choices) {
            (themes.*routine)();
            QCOMPARE(shownPointer(), fromFile(QString::fromLatin1(file)));
        }
    }

    void everyChoiceReadsItsFileAfresh()
    {
        PointerThemes themes;
        themes.useLacePointer();
        themes.useNormalPointer();
        QVERIFY(QFile::remove(QStringLiteral("Lace.ani")));
        QVERIFY(QFile::copy(QStringLiteral("Blue.ani"), QStringLiteral("Lace.ani")));
        themes.useLacePointer();
        QCOMPARE(shownPointer(), fromFile(QStringLiteral("Blue.ani")));
    }

    void anUnreadableFileKeepsThePreviousPointer_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("missing");
        QTest::addRow("missing") << QByteArray() << true;
        QTest::addRow("empty") << QByteArray() << false;
        QTest::addRow("random bytes") << QByteArray::fromHex("137f0042") + " not a pointer at all" << false;
        QTest::addRow("truncated") << QByteArray::fromHex("5249464610270000") + "ACONanih" << false;
    }

    void anUnreadableFileKeepsThePreviousPointer()
    {
        QFETCH(QByteArray, contents);
        QFETCH(bool, missing);
        QVERIFY(QFile::remove(QStringLiteral("Lace.ani")));
        if (!missing) {
            QFile file(QStringLiteral("Lace.ani"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }
        PointerThemes themes;
        themes.useNormalPointer();
        themes.useLacePointer();
        QCOMPARE(shownPointer(), fromFile(QStringLiteral("NORMAL01.cur")));
        // Nor does it stop the animation in force.
        const auto blue = loadCursorFile(QStringLiteral("Blue.ani"));
        QVERIFY(blue);
        themes.useBluePointer();
        themes.useLacePointer();
        PointerWatch watch(*blue);
        QTRY_VERIFY_WITH_TIMEOUT(watch.changes.size() > 2, 5000);
    }

    void theAnimationFollowsTheFilesSequenceAtItsRates()
    {
        const auto blue = loadCursorFile(QStringLiteral("Blue.ani"));
        QVERIFY(blue);
        PointerWatch watch(*blue);
        PointerThemes themes;
        themes.useBluePointer();
        watch.look();
        const std::size_t steps = blue->sequence.size();
        QTRY_VERIFY_WITH_TIMEOUT(watch.changes.size() > steps + 1, 10000);

        // Before the theme, the desktop's pointer; then one whole round and
        // the start of the next, each step shown for at least its own
        // number of jiffies.
        QCOMPARE(watch.changes[0].frame, -1);
        for (std::size_t step = 0; step <= steps; ++step) {
            const auto &change = watch.changes[step + 1];
            QCOMPARE(change.frame, blue->sequence[step % steps]);
            if (step > 0) {
                const qint64 shown = change.at - watch.changes[step].at;
                const qint64 due = blue->jiffies[step - 1] * 1000 / JiffiesPerSecond;
                // The watch itself may look late under load; a step cut short
                // by the animation would still show up as half its due time.
                QVERIFY2(shown >= due / 2,
                         qPrintable(QStringLiteral("step %1 shown %2 ms of %3").arg(step - 1).arg(shown).arg(due)));
            }
        }
    }

    void aStillPointerEndsTheAnimation()
    {
        PointerThemes themes;
        themes.useLacePointer();
        themes.useNormalPointer();
        QTest::qWait(400);
        QCOMPARE(shownPointer(), fromFile(QStringLiteral("NORMAL01.cur")));
    }

    void aPointerPushedByOtherCodeStaysUntilItIsTakenAway()
    {
        PointerThemes themes;
        themes.useBluePointer();
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // Neither the animation nor a new choice covers it.
        QTest::qWait(400);
        themes.useNormalPointer();
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QGuiApplication::restoreOverrideCursor();
        QTRY_COMPARE(shownPointer(), fromFile(QStringLiteral("NORMAL01.cur")));
    }

    void theThemeLeavesWithItsOwner()
    {
        auto themes = std::make_unique<PointerThemes>();
        themes->useLacePointer();
        QVERIFY(shownPointer());
        themes.reset();
        QVERIFY(!shownPointer());
    }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QWidget> m_window;
    QString m_previousDir;
};

QTEST_MAIN(CursorThemesTest)
#include "tst_cursorthemes.moc"
