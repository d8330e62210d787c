// SPDX-License-Identifier: GPL-3.0-or-later
// A data file that cannot be used leaves the windows as they are, silent
// about it; standard error tells the user which file, what was wrong and
// what the program does instead, once per file.
#include "program.h"

#include "app/application.h"
#include "ui/mainwindow.h"
#include "testmain.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTest>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace sothmira;
using namespace sothmira::robustness;

namespace {

// What the process writes on standard error while this lives.
class StandardErrorCapture {
public:
    explicit StandardErrorCapture(const QString &file) : m_file(file)
    {
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, STDERR_FILENO);
        ::close(fd);
    }
    ~StandardErrorCapture() { restore(); }

    QStringList lines()
    {
        restore();
        QFile in(m_file);
        if (!in.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLocal8Bit(in.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }

    QString m_file;
    int m_saved = -1;
};

} // namespace

class FileProblemsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_scratch;
    std::unique_ptr<DataFolder> m_folder;
    std::unique_ptr<EspeakSynthesizer> m_voice;

private Q_SLOTS:
    void initTestCase();
    // First: a file is named once per process, and later runs would hide it.
    void aWholeFolderSaysNothing();
    void eachUnusableFileIsNamedOnceWithWhatTheProgramDoesInstead_data();
    void eachUnusableFileIsNamedOnceWithWhatTheProgramDoesInstead();
};

void FileProblemsTest::initTestCase()
{
    dropRoutineNotes();
    QString why;
    m_folder = useScratchFolders(m_scratch, &why);
    QVERIFY2(m_folder, qPrintable(why));
    m_voice = std::make_unique<EspeakSynthesizer>(qEnvironmentVariable("SOTHMIRA_ESPEAK_DATA"));
}

void FileProblemsTest::eachUnusableFileIsNamedOnceWithWhatTheProgramDoesInstead_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("instead");
    // Each file once: a file is named once per run of the process.
    QTest::newRow("splash picture, missing") << "Banner.gif" << Fault::Missing << "missing" << "its place stays empty";
    QTest::newRow("table picture, random bytes")
        << "Kemvar.gif" << Fault::RandomBytes << "not a picture Sothmira can read" << "its place stays empty";
    QTest::newRow("opening track, random bytes") << "Oasis.mp3" << Fault::RandomBytes << "" << "the music stays silent";
    QTest::newRow("character, empty")
        << "Isis.acs" << Fault::Empty << "not a character file Sothmira can read" << "Isis stays away";
    QTest::newRow("animated pointer, cut in half")
        << "Blue.ani" << Fault::TruncatedToHalf << "not a pointer file Sothmira can read" << "the pointer stays as it was";
    QTest::newRow("plain pointer, missing") << "NORMAL01.cur" << Fault::Missing << "missing"
                                            << "the pointer stays as it was";
}

void FileProblemsTest::eachUnusableFileIsNamedOnceWithWhatTheProgramDoesInstead()
{
    QFETCH(QString, file);
    QFETCH(Fault, fault);
    QFETCH(QString, problem);
    QFETCH(QString, instead);
    QVERIFY(m_folder->damage(file, fault, 7));

    StandardErrorCapture capture(m_scratch.filePath(QStringLiteral("stderr.txt")));
    std::optional<int> exitCode;
    {
        ProgramOptions options;
        options.pdfFile = m_scratch.filePath(QStringLiteral("printout.pdf"));
        Program program(*m_voice, m_scratch.filePath(QStringLiteral("config")), options);
        exitCode = program.run(
            [&program] {
                program.application.leaveSplash();
                // The blue pointers are chosen a second time: still one line.
                if (MainWindow *form = program.application.mainWindow())
                    form->menuItem(QStringLiteral("Blue_Cursor"))->trigger();
                program.application.quit();
            },
            10000);
    }
    const QStringList said = capture.lines().filter(QRegularExpression(QStringLiteral("^sothmira: ")));
    m_folder->restore();
    QCOMPARE(exitCode, std::optional<int>(0));
    QVERIFY2(said.size() == 1, qPrintable(said.join(u'\n')));
    const QString line = said.first();
    qInfo("%s", qPrintable(line));
    QVERIFY2(line.startsWith(QStringLiteral("sothmira: %1: ").arg(file)), qPrintable(line));
    QVERIFY2(line.contains(problem), qPrintable(line));
    QVERIFY2(line.endsWith(QStringLiteral("; ") + instead), qPrintable(line));
}

void FileProblemsTest::aWholeFolderSaysNothing()
{
    StandardErrorCapture capture(m_scratch.filePath(QStringLiteral("stderr.txt")));
    {
        ProgramOptions options;
        Program program(*m_voice, m_scratch.filePath(QStringLiteral("config")), options);
        QCOMPARE(program.run(
                     [&program] {
                         program.application.leaveSplash();
                         program.application.quit();
                     },
                     10000),
                 std::optional<int>(0));
    }
    const QStringList said = capture.lines().filter(QRegularExpression(QStringLiteral("^sothmira: ")));
    QVERIFY2(said.isEmpty(), qPrintable(said.join(u'\n')));
}

SOTHMIRA_TEST_MAIN(FileProblemsTest)
#include "tst_fileproblems.moc"
