// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program, once for every file it reads, with that file missing,
// empty, cut to half its length or overwritten with random bytes.
#include "program.h"
#include "testmain.h"
#include "tour.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace sothmira;
using namespace sothmira::robustness;

// Takes the whole program on a Tour once per data row, with one file damaged beforehand, and
// expects no faults, exit code 0 and no visible window afterwards. The rows pair the names from
// dataFiles() with AllFaults, after one intact row. A row damages the shared DataFolder, runs
// Program and Tour in an inner scope and puts the folder back; the counters add up over the rows
// for the closing line in cleanupTestCase().
class DamagedFilesTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_scratch;
    std::unique_ptr<DataFolder> m_folder;
    std::unique_ptr<EspeakSynthesizer> m_voice;
    int m_runs = 0;
    int m_steps = 0;
    QSet<QString> m_files;

private Q_SLOTS:
    void initTestCase();
    void everyRunEndsWellWithADamagedFile_data();
    void everyRunEndsWellWithADamagedFile();
    void cleanupTestCase();
};

void DamagedFilesTest::initTestCase()
{
    dropRoutineNotes();
    QString why;
    m_folder = useScratchFolders(m_scratch, &why);
    QVERIFY2(m_folder, qPrintable(why));
    m_voice = std::make_unique<EspeakSynthesizer>(qEnvironmentVariable("SOTHMIRA_ESPEAK_DATA"));
}

void DamagedFilesTest::everyRunEndsWellWithADamagedFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("fault");
    // SOTHMIRA_DAMAGED_FILES_PART=k of SOTHMIRA_DAMAGED_FILES_PARTS=n runs
    // every n-th row from the k-th, so that n processes share the table.
    const int part = qEnvironmentVariableIntValue("SOTHMIRA_DAMAGED_FILES_PART");
    // At least 1, as take() divides by it.
    const int parts = std::max(1, qEnvironmentVariableIntValue("SOTHMIRA_DAMAGED_FILES_PARTS"));
    int row = 0;
    // Has to be called once for every possible row, taken or not, since the call does the
    // counting. With 3 parts and part 2, row % 3 == 1 takes rows 1, 4, 7 and so on, counted from
    // 0; part 0, or none set, takes them all.
    const auto take = [&row, part, parts] { return part == 0 || row++ % parts == part - 1; };
    if (take())
        QTest::newRow("intact") << QString() << -1;
    for (const DataFile &file : dataFiles()) {
        for (Fault fault : AllFaults) {
            if (take()) {
                QTest::addRow("%s %s", qPrintable(file.name), qPrintable(faultName(fault)))
                    << file.name << static_cast<int>(fault);
            }
        }
    }
}

void DamagedFilesTest::everyRunEndsWellWithADamagedFile()
{
    QFETCH(QString, file);
    QFETCH(int, fault);
    // Comes from the row's name alone, so a row keeps its seed whichever part runs it.
    const quint64 seed = qHash(QString::fromLatin1(QTest::currentDataTag()), 20240611U);
    if (!file.isEmpty())
        QVERIFY(m_folder->damage(file, static_cast<Fault>(fault), seed));
    // Also runs when a check below returns early, so the next row starts from a whole folder.
    const auto restore = qScopeGuard([this] { m_folder->restore(); });

    ProgramOptions options;
    options.seed = seed;
    // A clock of its own, so that a run can be replayed.
    options.systemClock = false;
    options.pdfFile = m_scratch.filePath(QStringLiteral("printout.pdf"));
    std::optional<int> code;
    QStringList faults;
    bool finished = false;
    {
        Program program(*m_voice, m_scratch.filePath(QStringLiteral("config")), options);
        // The last argument alternates by the runs of this process; a row run by itself is run 0
        // and passes false.
        Tour tour(program, *m_folder, Surroundings{}, m_runs % 2 == 1);
        code = program.run([&tour] { tour.drive(); }, 10000);
        faults = tour.faults();
        finished = program.finished();
        m_steps += tour.steps();
    }
    ++m_runs;
    if (!file.isEmpty())
        m_files.insert(file);
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("seed %1\n").arg(seed) + faults.join(u'\n')));
    QVERIFY2(code.has_value(), "the program did not end");
    QCOMPARE(*code, 0);
    QVERIFY(finished);
    for (QWidget *window : QApplication::topLevelWidgets())
        QVERIFY2(!window->isVisible(), window->metaObject()->className());
    QVERIFY2(!QGuiApplication::overrideCursor(), "the pointer theme outlives the program");
}

void DamagedFilesTest::cleanupTestCase()
{
    qInfo("%d runs over %lld damaged files, %d steps", m_runs, static_cast<long long>(m_files.size()), m_steps);
    m_voice.reset();
}

SOTHMIRA_TEST_MAIN(DamagedFilesTest)
#include "tst_damagedfiles.moc"
