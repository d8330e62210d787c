// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program on a machine that lacks a service. Each lack is a
// setting of the whole process (the sound library, the print library and
// the speech library each take theirs once), so the test runs once per lack,
// named by SOTHMIRA_TOUR_WITHOUT: "sound", "printer", "voice", or nothing.
#include "program.h"
#include "testmain.h"
#include "tour.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace sothmira;
using namespace sothmira::robustness;

class MissingServicesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theProgramWorksWithWhatTheMachineOffers();
};

void MissingServicesTest::theProgramWorksWithWhatTheMachineOffers()
{
    const QByteArray without = qgetenv("SOTHMIRA_TOUR_WITHOUT");
    Surroundings surroundings;
    if (without == "sound") {
        const QString server = qEnvironmentVariable("PULSE_SERVER").remove(QStringLiteral("unix:"));
        QVERIFY2(!server.isEmpty() && !QFileInfo::exists(server), "PULSE_SERVER must name a missing socket");
        surroundings.soundServer = false;
    } else if (without == "printer") {
        const QString server = qEnvironmentVariable("CUPS_SERVER");
        QVERIFY2(!server.isEmpty() && !QFileInfo::exists(server), "CUPS_SERVER must name a missing socket");
        surroundings.printer = false;
    } else if (without == "voice") {
        const QDir voiceData(qEnvironmentVariable("SOTHMIRA_ESPEAK_DATA"));
        QVERIFY2(!voiceData.path().isEmpty() && voiceData.exists() && voiceData.isEmpty(),
                 "SOTHMIRA_ESPEAK_DATA must name an empty folder");
        surroundings.voiceData = false;
    } else {
        QVERIFY2(without.isEmpty(), "SOTHMIRA_TOUR_WITHOUT is sound, printer or voice");
    }

    dropRoutineNotes();
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString source = qEnvironmentVariable("SOTHMIRA_DATA_DIR");
    QVERIFY2(!source.isEmpty(), "SOTHMIRA_DATA_DIR names no data folder");
    DataFolder folder(source);
    QVERIFY(folder.isValid());
    qputenv("SOTHMIRA_DATA_DIR", QFile::encodeName(folder.path()));
    QVERIFY(QDir(scratch.path()).mkpath(QStringLiteral("data")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(scratch.filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch.filePath(QStringLiteral("config"))));

    ProgramOptions options;
    options.seed = seedFromEnvironment("SOTHMIRA_RANDOM_SEED");
    // The default printer only where it is the test's own print server or
    // where there is none: never a printer of the machine's.
    const bool ownPrinter = qgetenv("SOTHMIRA_TEST_CUPS") == "1";
    if (surroundings.printer && !ownPrinter)
        options.pdfFile = scratch.filePath(QStringLiteral("printout.pdf"));

    EspeakSynthesizer voice(qEnvironmentVariable("SOTHMIRA_ESPEAK_DATA"));
    std::optional<int> code;
    QStringList faults;
    int steps = 0;
    bool finished = false;
    {
        Program program(voice, scratch.filePath(QStringLiteral("config")), options);
        Tour tour(program, folder, surroundings, false);
        code = program.run([&tour] { tour.drive(); }, 10000);
        faults = tour.faults();
        steps = tour.steps();
        finished = program.finished();
    }
    qInfo("without %s: %d steps, seed %llu", without.isEmpty() ? "nothing missing" : without.constData(), steps,
          static_cast<unsigned long long>(options.seed));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    QVERIFY2(code.has_value(), "the program did not end");
    QCOMPARE(*code, 0);
    QVERIFY(finished);
    for (QWidget *window : QApplication::topLevelWidgets())
        QVERIFY2(!window->isVisible(), window->metaObject()->className());
}

SOTHMIRA_TEST_MAIN(MissingServicesTest)
#include "tst_missingservices.moc"
