// SPDX-License-Identifier: GPL-3.0-or-later
// A data file that cannot be used leaves the windows as they are, silent
// about it; standard error tells the user which file, what was wrong and
// what the program does instead, once per file.
#include "mainwindownames.h"
#include "program.h"

#include "app/application.h"
#include "core/logging.h"
#include "testmain.h"
#include "ui/mainwindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTest>

using namespace sothmira;
using namespace sothmira::testing;
using namespace sothmira::robustness;

namespace {

// What the program says on its sothmira.files log while this lives, as
// standard error shows it by default: "sothmira.files: " and the message.
class FilesLogCapture {
public:
    FilesLogCapture()
    {
        s_lines.clear();
        s_previous = qInstallMessageHandler(&FilesLogCapture::take);
    }
    ~FilesLogCapture() { qInstallMessageHandler(s_previous); }
    FilesLogCapture(const FilesLogCapture &) = delete;
    FilesLogCapture &operator=(const FilesLogCapture &) = delete;

    [[nodiscard]] QStringList lines() const { return s_lines; }

private:
    static void take(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (context.category && qstrcmp(context.category, "sothmira.files") == 0)
            s_lines.append(QStringLiteral("sothmira.files: ") + message);
        s_previous(type, context, message);
    }

    static inline QtMessageHandler s_previous = nullptr;
    static inline QStringList s_lines;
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
    // Nobody has to ask for them: a user started from a terminal sees them.
    QVERIFY(fileLog().isWarningEnabled());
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
    QTest::newRow("splash picture, missing") << "Banner.gif" << Fault::Missing << "missing"
                                             << "its place stays empty";
    QTest::newRow("table picture, random bytes")
        << "Kemvar.gif" << Fault::RandomBytes << "not a picture Sothmira can read"
        << "its place stays empty";
    QTest::newRow("opening track, random bytes") << "Oasis.mp3" << Fault::RandomBytes << ""
                                                 << "the music stays silent";
    QTest::newRow("character, empty") << "Isis.acs" << Fault::Empty << "not a character file Sothmira can read"
                                      << "Isis stays away";
    QTest::newRow("animated pointer, cut in half")
        << "Blue.ani" << Fault::TruncatedToHalf << "not a pointer file Sothmira can read"
        << "the pointer stays as it was";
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

    FilesLogCapture capture;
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
                    menuItem(*form, QStringLiteral("Blue_Cursor"))->trigger();
                program.application.quit();
            },
            10000);
    }
    const QStringList said = capture.lines();
    m_folder->restore();
    QCOMPARE(exitCode, std::optional<int>(0));
    QVERIFY2(said.size() == 1, qPrintable(said.join(u'\n')));
    const QString line = said.first();
    qInfo("%s", qPrintable(line));
    QVERIFY2(line.startsWith(QStringLiteral("sothmira.files: %1: ").arg(file)), qPrintable(line));
    QVERIFY2(line.contains(problem), qPrintable(line));
    QVERIFY2(line.endsWith(QStringLiteral("; ") + instead), qPrintable(line));
}

void FileProblemsTest::aWholeFolderSaysNothing()
{
    FilesLogCapture capture;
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
    const QStringList said = capture.lines();
    QVERIFY2(said.isEmpty(), qPrintable(said.join(u'\n')));
}

SOTHMIRA_TEST_MAIN(FileProblemsTest)
#include "tst_fileproblems.moc"
