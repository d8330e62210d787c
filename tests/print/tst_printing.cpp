// SPDX-License-Identifier: GPL-3.0-or-later
#include "fakes.h"
#include "mainwindownames.h"
#include "menuclick.h"
#include "recordingsurface.h"
#include "services.h"

#include "core/deck.h"
#include "core/printout.h"
#include "ui/controls.h"
#include "ui/mainwindow.h"
#include "ui/printersurface.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace sothmira;
using namespace sothmira::testing;

namespace {

// Drives the window's print menu and checks what reaches the printer, the saved PDF and the
// dialogs. Most tests lay a reading, copy the session, and let printReadingOn() write that copy
// onto a RecordingSurface, which gives the expected pages. The copy has to be taken before the
// window prints, because printing changes the session's working values. PDFs are read back through
// pdftotext and pdfinfo and compared without their blank lines. init() gives each test a home
// folder of its own, and cleanup() puts the environment back.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // This is false as well when the program could not be started, so a missing tool and one that
    // runs longer than 20 seconds both give an empty string.
    if (!process.waitForFinished(20000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text lines of a PDF, blank ones left out.
QStringList pdfLines(const QString &file)
{
    QStringList lines;
    // The final "-" makes pdftotext write to standard output, which is what run() hands back.
    for (const QString &line :
         run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")}).split(u'\n')) {
        const QString trimmed = line.trimmed();
        // The printer's font joins "fi" into one glyph; read it back as letters.
        if (!trimmed.isEmpty() && trimmed != QStringLiteral("\f"))
            lines << trimmed.normalized(QString::NormalizationForm_KC).remove(u'\f');
    }
    return lines;
}

// Gives -1 when pdfinfo prints no page count, as for a file that is not there yet, so a caller can
// poll until the result is above zero.
int pdfPages(const QString &file)
{
    const QString info = run(QStringLiteral("pdfinfo"), {file});
    for (const QString &line : info.split(u'\n')) {
        // "Pages:" is six characters long, so mid(6) leaves the padded number: "Pages:   5" gives
        // 5.
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

// Trims the lines it keeps too. The expected text goes through the same trimming as the PDF's, so
// a header such as "5 - Thoth " matches in spite of its trailing blank.
QStringList nonBlank(const QStringList &lines)
{
    QStringList result;
    for (const QString &line : lines) {
        if (!line.trimmed().isEmpty())
            result << line.trimmed();
    }
    return result;
}

// The text lines of each page of a PDF, blank ones left out.
QList<QStringList> pdfPageLines(const QString &file)
{
    QList<QStringList> pages;
    // Three pages end in three form feeds and split into four pieces, the last of them empty; that
    // is why the loop stops one short.
    const QStringList sheets =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")}).split(u'\f');
    // Every page ends in a form feed, the last one too.
    for (qsizetype i = 0; i + 1 < sheets.size(); ++i)
        pages << nonBlank(sheets[i].normalized(QString::NormalizationForm_KC).split(u'\n'));
    return pages;
}

// Keeps the division into pages, so that text landing on the wrong page still shows as a
// difference. A page of nothing but blank lines stays in the list as an empty one.
QList<QStringList> nonBlankPages(const QList<QStringList> &pages)
{
    QList<QStringList> result;
    for (const QStringList &page : pages)
        result << nonBlank(page);
    return result;
}

// The window lets go of its surface at the end of each print; this one
// hands every step on to a recording that the test keeps.
class SurfaceOnLoan final : public PrintSurface {
public:
    explicit SurfaceOnLoan(RecordingSurface &recording) : m_recording(recording) {}
    bool setFontSize(int points) override { return m_recording.setFontSize(points); }
    bool printLine(const QString &text) override { return m_recording.printLine(text); }
    bool newPage() override { return m_recording.newPage(); }
    bool endDocument() override { return m_recording.endDocument(); }

private:
    // Not owned: the recording has to outlive this surface and the window that uses it. The tests
    // declare the recording before the form, so it is destroyed after it.
    RecordingSurface &m_recording;
};

using PrinterFactory = std::function<std::unique_ptr<PrintSurface>()>;

// Each call makes a new PrinterSurface without a file name, unlike
// aLongPageContinuesOnANewSheet(), which names the PDF to write.
PrinterFactory defaultPrinter()
{
    return []() -> std::unique_ptr<PrintSurface> { return std::make_unique<PrinterSurface>(); };
}

// Each call gives a new wrapper around the same recording, so the steps remain readable once the
// window has dropped its surface. The lambda holds a reference, so the recording must live as long
// as the factory.
PrinterFactory printerOnLoan(RecordingSurface &recording)
{
    return [&recording]() -> std::unique_ptr<PrintSurface> { return std::make_unique<SurfaceOnLoan>(recording); };
}

// The index of the `occurrence`-th step named `name`; -1 when there is none.
int indexOfStep(const QStringList &steps, const QString &name, int occurrence)
{
    // The countdown runs only on steps with the right name, since && stops at the first false
    // part. In "FontSize 10", "Print", "Print", the second "Print" is found at index 2, which is
    // also the number of steps before it and so fits failAtStep.
    for (qsizetype i = 0; i < steps.size(); ++i) {
        if (steps[i] == name && --occurrence == 0)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

class TestPrinting : public QObject {
    Q_OBJECT

    std::unique_ptr<MixingRandomSource> m_random;
    std::unique_ptr<FixedClock> m_clock;
    std::unique_ptr<RecordingAgentCharacter> m_agent;

    // Records the problems told and the files offered, and holds the answer to the file dialog. A
    // test sets `answer` before it prints, since the dialog is answered while the menu click is
    // still running.
    RecordingPrintDialogs m_dialogs;
    // A home of the test's own, with its documents folder.
    std::unique_ptr<QTemporaryDir> m_home;
    // The values from before the test: init() reads them and cleanup() puts them back.
    QByteArray m_oldHome;
    QByteArray m_oldConfig;

    std::unique_ptr<MainWindow> makeForm(const PrinterFactory &printer = defaultPrinter())
    {
        // These three assignments destroy the services of the window made before, so a test must
        // not keep two windows alive.
        m_random = std::make_unique<MixingRandomSource>(31);
        m_clock = std::make_unique<FixedClock>();
        m_agent = std::make_unique<RecordingAgentCharacter>();
        // The problem box and the file dialog both come from m_dialogs, so a test can read there
        // what the window said and offered.
        auto form = std::make_unique<MainWindow>(MainWindowServices{*m_random, *m_clock, *m_agent, printer, nullptr,
                                                                    nullptr, nullptr, m_dialogs.problemBox(),
                                                                    m_dialogs.pdfFileDialog()});
        // isVisible() is true only for a widget whose window is shown, and the tests ask it of
        // buttons and card texts.
        form->show();
        return form;
    }

    [[nodiscard]] QString documents() const { return QDir(m_home->path()).filePath(QStringLiteral("Documents")); }

    // The file to be offered for a print begun on `day`: a print just at
    // midnight may take either day.
    [[nodiscard]] QStringList offeredFiles(const QString &spreadInName, QDate day) const
    {
        QStringList files;
        // On most runs both dates are the same and the list holds one path twice, which makes no
        // difference to the contains() of its callers.
        for (const QDate date : {day, QDate::currentDate()}) {
            files << QDir(documents())
                         .filePath(QStringLiteral("Sothmira reading - %1 - %2.pdf")
                                       .arg(spreadInName, date.toString(Qt::ISODate)));
        }
        return files;
    }

    // A reading laid in `spread` (a menu item), and the printout it makes.
    static void layReading(MainWindow &form, const QString &spread)
    {
        // A failed QVERIFY leaves this helper only: the test is marked as failed, but its caller
        // carries on with the next line.
        QVERIFY(clickMenuItem(form, {QStringLiteral("Card_Spreads"), spread}));
        QTest::mouseClick(shuffleButton(form), Qt::LeftButton);
    }

    // The callers look at the dialogs and the recording as soon as this returns, so they rely on
    // the print and its dialogs running inside the click.
    static void print(MainWindow &form)
    {
        QVERIFY(clickMenuItem(form, {QStringLiteral("Print_Control"), QStringLiteral("Print_Reading")}));
    }

    // Whether the PDF holds the printout's lines, page for page.
    static void comparePdf(const QString &file, const RecordingSurface &expected)
    {
        // Checked first so that a missing file is reported by its path and not as a page count of
        // -1.
        QVERIFY2(QFileInfo(file).isFile(), qPrintable(file));
        QCOMPARE(pdfPages(file), expected.pages.size());
        // Both sides have lost their blank lines and outer blanks, so this compares wording, order
        // and page breaks, but not the spacing.
        QCOMPARE(pdfPageLines(file), nonBlankPages(expected.pages));
    }

private Q_SLOTS:
    void init()
    {
        // init() runs before each test and each data row. A fresh record lets the tests check
        // exact counts of problems and offers.
        m_dialogs = RecordingPrintDialogs();
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
        // The folder must exist for the PDF to be offered in it; without it the home folder is
        // offered, as thePdfIsOfferedInTheDocumentsFolder() shows.
        QVERIFY(QDir(m_home->path()).mkpath(QStringLiteral("Documents")));
        m_oldHome = qgetenv("HOME");
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        // The desktop's own folder settings stay out of the test.
        qputenv("HOME", QFile::encodeName(m_home->path()));
        // No folder setting is written there, so the usual Documents folder applies.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(QDir(m_home->path()).filePath(QStringLiteral("config"))));
    }

    void cleanup()
    {
        qputenv("HOME", m_oldHome);
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
        // Deletes the folder, after HOME has stopped pointing at it.
        m_home.reset();
    }

    void aZodiacReadingPrintsOnTheDefaultPrinter()
    {
        SOTHMIRA_NEEDS_PRINTER();
        const QString output = qEnvironmentVariable("SOTHMIRA_TEST_PRINT_OUTPUT");
        QFile::remove(output);
        std::unique_ptr<MainWindow> form = makeForm();
        QVERIFY(clickMenuItem(*form, {QStringLiteral("Card_Spreads"), QStringLiteral("Zodiac_Spread")}));
        QTest::mouseClick(shuffleButton(*form), Qt::LeftButton);
        ReadingSession expectedSession = form->session();
        QVERIFY(clickMenuItem(*form, {QStringLiteral("Print_Control"), QStringLiteral("Print_Reading")}));

        RecordingSurface expected;
        QVERIFY(printReadingOn(expectedSession.reading, expected, expectedSession.wholeReading.paragraphs()));
        QVERIFY(QTest::qWaitFor([&output] { return pdfPages(output) > 0; }, 30000));
        // Five pages of positions, and the reading as a whole on a sixth.
        QCOMPARE(pdfPages(output), 6);
        QCOMPARE(pdfLines(output), nonBlank(expected.allLines()));
        QVERIFY(!form->openCard());
        QCOMPARE(m_dialogs.problems, QStringList());
        QCOMPARE(m_dialogs.offeredFiles, QStringList());
    }

    void withoutAPrinterPrintingReturnsAtOnce()
    {
        // The print system keeps its server for the whole process, so this
        // runs in a process of its own pointed at a server that is not there.
        if (qEnvironmentVariable("SOTHMIRA_TEST_NO_PRINTER") != QStringLiteral("1"))
            QSKIP("runs as print_without_printer");
        std::unique_ptr<MainWindow> form = makeForm();
        QTest::mouseClick(shuffleButton(*form), Qt::LeftButton);
        QElapsedTimer timer;
        timer.start();
        QVERIFY(clickMenuItem(*form, {QStringLiteral("Print_Control"), QStringLiteral("Print_Reading")}));
        const qint64 elapsed = timer.elapsed();
        // The click includes the attempt to print, so this limits how long the window may stand
        // still while no print server answers.
        QVERIFY2(elapsed < 5000, qPrintable(QString::number(elapsed)));
        QVERIFY(endReadingButton(*form)->isVisible());
        // The reading must still be usable after the failed print: a position can be opened and
        // shows its card's text.
        QTest::mouseClick(positionButton(*form, 1), Qt::LeftButton);
        QVERIFY(cardTexts(*form).body->isVisible());
    }

    void withoutAPrinterTheReadingIsSavedAsAPdf()
    {
        if (qEnvironmentVariable("SOTHMIRA_TEST_NO_PRINTER") != QStringLiteral("1"))
            QSKIP("runs as print_without_printer");
        std::unique_ptr<MainWindow> form = makeForm();
        layReading(*form, QStringLiteral("Zodiac_Spread"));
        ReadingSession expectedSession = form->session();
        RecordingSurface expected;
        QVERIFY(printReadingOn(expectedSession.reading, expected, expectedSession.wholeReading.paragraphs()));
        m_dialogs.answer = QDir(documents()).filePath(QStringLiteral("reading.pdf"));
        const QDate day = QDate::currentDate();
        print(*form);

        QCOMPARE(m_dialogs.problems.size(), 1);
        QVERIFY2(m_dialogs.problems.first().contains(QStringLiteral("could not be printed")),
                 qPrintable(m_dialogs.problems.first()));
        QCOMPARE(m_dialogs.offeredFiles.size(), 1);
        const QStringList offered = offeredFiles(QStringLiteral("Zodiac Spread"), day);
        QVERIFY2(offered.contains(m_dialogs.offeredFiles.first()), qPrintable(m_dialogs.offeredFiles.first()));
        comparePdf(m_dialogs.answer, expected);
    }

    void aFailedPrintSavesTheSamePagesAsAPdf_data()
    {
        QTest::addColumn<QString>("spread");
        QTest::addColumn<QString>("spreadInName");
        QTest::addColumn<QString>("failingStep");
        QTest::addColumn<int>("occurrence");
        // No printer fails the very first step, as PrinterSurface does.
        QTest::newRow("no printer") << "Celtic_Cross"
                                    << "Celtic Cross"
                                    << "FontSize 10" << 1;
        QTest::newRow("fails in the middle of a page") << "Zodiac_Spread"
                                                       << "Zodiac Spread"
                                                       << "Print" << 60;
        QTest::newRow("fails at a page break") << "Zodiac_Spread"
                                               << "Zodiac Spread"
                                               << "NewPage" << 2;
        QTest::newRow("fails at the end") << "Question_Answers"
                                          << "Questions Answers"
                                          << "endDocument" << 1;
    }
    void aFailedPrintSavesTheSamePagesAsAPdf()
    {
        QFETCH(QString, spread);
        QFETCH(QString, spreadInName);
        QFETCH(QString, failingStep);
        QFETCH(int, occurrence);
        RecordingSurface printer;
        std::unique_ptr<MainWindow> form = makeForm(printerOnLoan(printer));
        layReading(*form, spread);
        ReadingSession expectedSession = form->session();
        RecordingSurface expected;
        QVERIFY(printReadingOn(expectedSession.reading, expected, expectedSession.wholeReading.paragraphs()));
        printer.failAtStep = indexOfStep(expected.steps, failingStep, occurrence);
        QVERIFY(printer.failAtStep >= 0);
        // Somewhere else than offered: the PDF goes where the person says.
        m_dialogs.answer = QDir(documents()).filePath(QStringLiteral("chosen.pdf"));
        const QDate day = QDate::currentDate();
        print(*form);

        QCOMPARE(printer.steps.size(), printer.failAtStep);
        QCOMPARE(m_dialogs.problems.size(), 1);
        QVERIFY2(m_dialogs.problems.first().contains(QStringLiteral("could not be printed")),
                 qPrintable(m_dialogs.problems.first()));
        QCOMPARE(m_dialogs.offeredFiles.size(), 1);
        const QStringList offered = offeredFiles(spreadInName, day);
        QVERIFY2(offered.contains(m_dialogs.offeredFiles.first()), qPrintable(m_dialogs.offeredFiles.first()));
        QCOMPARE(m_dialogs.windows, (QList<QWidget *>{form.get(), form.get()}));

        comparePdf(m_dialogs.answer, expected);
        QCOMPARE(QDir(documents()).entryList(QDir::Files), QStringList{QStringLiteral("chosen.pdf")});
        // Neither the print nor the PDF changes the reading.
        QCOMPARE(form->session().reading, expectedSession.reading);
    }

    // A print runs over every position while a card may be open: the card
    // Isis reads afterwards is still the open one, as it lies.
    void isisReadsTheOpenCardAsItLiesAfterAPrint_data()
    {
        QTest::addColumn<int>("openOrientation");
        QTest::addColumn<int>("lastPrintedOrientation");
        QTest::newRow("open card reversed, last printed upright") << int(Reversed) << int(Upright);
        QTest::newRow("open card upright, last printed reversed") << int(Upright) << int(Reversed);
    }
    void isisReadsTheOpenCardAsItLiesAfterAPrint()
    {
        QFETCH(int, openOrientation);
        QFETCH(int, lastPrintedOrientation);
        RecordingSurface printer;
        std::unique_ptr<MainWindow> form = makeForm(printerOnLoan(printer));
        QVERIFY(clickMenuItem(*form, {QStringLiteral("Audio_Control"), QStringLiteral("Isis_ON")}));
        layReading(*form, QStringLiteral("Celtic_Cross"));
        Reading &reading = form->session().reading;
        reading.orientations[1] = openOrientation;
        reading.orientations[10] = lastPrintedOrientation;
        const DeckCard *open = deckCard(reading.cards[1]);
        QTest::mouseClick(positionButton(*form, 1), Qt::LeftButton);
        print(*form);
        // Four pages of positions, and the reading as a whole on a fifth.
        QCOMPARE(printer.pages.size(), 5);
        m_agent->calls.clear();
        QTest::mouseClick(readCardButton(*form), Qt::LeftButton);

        const QString first = openOrientation == Reversed ? open->reversedAttributes : open->positiveAttributes;
        const QString second = openOrientation == Reversed ? open->positiveAttributes : open->reversedAttributes;
        QVERIFY2(m_agent->calls.contains(QStringLiteral("Speak \\Chr=\"Whisper\"\\This card has the") + first),
                 qPrintable(m_agent->calls.join(u'\n')));
        QVERIFY(
            m_agent->calls.contains(QStringLiteral("Speak \\Chr=\"Whisper\"\\They are the opposite of the") + second));
        QVERIFY(m_agent->calls.contains(QStringLiteral("Speak \\Chr=\"Whisper\"\\Card number") + open->title));
    }

    void aCardReopenedAfterAPrintShowsAsItLies()
    {
        RecordingSurface printer;
        std::unique_ptr<MainWindow> form = makeForm(printerOnLoan(printer));
        layReading(*form, QStringLiteral("Star_Spread"));
        Reading &reading = form->session().reading;
        reading.orientations[2] = Reversed;
        reading.orientations[5] = Upright;
        QTest::mouseClick(positionButton(*form, 2), Qt::LeftButton);
        const QString body = cardTexts(*form).body->text();
        const QImage picture = cardPicture(*form)->shownImage();
        print(*form);
        QTest::mouseClick(returnButton(*form), Qt::LeftButton);
        QTest::mouseClick(positionButton(*form, 2), Qt::LeftButton);

        QCOMPARE(cardTexts(*form).body->text(), body);
        QCOMPARE(cardTexts(*form).body->text(), *meaningText(reading.cards[2], reading.houseAt(2), Reversed));
        QCOMPARE(cardPicture(*form)->shownImage(), picture);
        QCOMPARE(positionBox(*form)->text(), QStringLiteral("THE REASON FOR ASKING THE QUESTION:"));
    }

    void aCancelledPdfWritesNothing()
    {
        RecordingSurface printer;
        // Refuses the first step, setFontSize(), so not one line is printed.
        printer.failAtStep = 0;
        std::unique_ptr<MainWindow> form = makeForm(printerOnLoan(printer));
        layReading(*form, QStringLiteral("Star_Spread"));
        print(*form);

        // Giving up the PDF is not told as a second problem.
        QCOMPARE(m_dialogs.problems.size(), 1);
        QCOMPARE(m_dialogs.offeredFiles.size(), 1);
        // Searches the whole home folder, so a PDF written outside Documents would be found too.
        QDirIterator written(m_home->path(), {QStringLiteral("*.pdf")}, QDir::Files, QDirIterator::Subdirectories);
        // The message asks hasNext() again so that next() is not called when there is no file.
        QVERIFY2(!written.hasNext(), qPrintable(written.hasNext() ? written.next() : QString()));
        QVERIFY(!QFileInfo::exists(m_dialogs.offeredFiles.first()));
    }

    void aWorkingPrinterAsksNothing()
    {
        RecordingSurface printer;
        std::unique_ptr<MainWindow> form = makeForm(printerOnLoan(printer));
        layReading(*form, QStringLiteral("Zodiac_Spread"));
        ReadingSession expectedSession = form->session();
        RecordingSurface expected;
        QVERIFY(printReadingOn(expectedSession.reading, expected, expectedSession.wholeReading.paragraphs()));
        print(*form);

        QCOMPARE(printer.pages, expected.pages);
        QCOMPARE(m_dialogs.problems, QStringList());
        QCOMPARE(m_dialogs.offeredFiles, QStringList());
        QCOMPARE(QDir(documents()).entryList(QDir::Files), QStringList());
    }

    // The answers are paths below the test's home folder. "Documents" is the folder init() has
    // made, so no file can take its place.
    void aPdfThatCannotBeWrittenIsSaidToo_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("into a folder that is not there") << "missing/reading.pdf";
        QTest::newRow("over a folder") << "Documents";
    }
    void aPdfThatCannotBeWrittenIsSaidToo()
    {
        QFETCH(QString, answer);
        RecordingSurface printer;
        printer.failAtStep = 0;
        std::unique_ptr<MainWindow> form = makeForm(printerOnLoan(printer));
        layReading(*form, QStringLiteral("Celtic_Cross"));
        m_dialogs.answer = QDir(m_home->path()).filePath(answer);
        print(*form);

        // First the failed print, then the failed PDF; the second message must name the path that
        // was chosen.
        QCOMPARE(m_dialogs.problems.size(), 2);
        QVERIFY2(m_dialogs.problems.last().contains(m_dialogs.answer), qPrintable(m_dialogs.problems.last()));
        QVERIFY(!QFileInfo(m_dialogs.answer).isFile());
    }

    void aLongPageContinuesOnANewSheet()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("long.pdf"));
        {
            // The block ends the surface's life before pdfLines() opens the file.
            PrinterSurface surface(file);
            QVERIFY(surface.setFontSize(10));
            // No newPage() is called, so the surface has to break the page by itself. At 10
            // points, 200 lines need about 2000 points of height, while an A4 sheet has 842.
            for (int i = 1; i <= 200; ++i)
                QVERIFY(surface.printLine(QStringLiteral("LINE %1").arg(i)));
            QVERIFY(surface.endDocument());
            QVERIFY(surface.pageCount() > 1);
        }
        const QStringList lines = pdfLines(file);
        // No line may be lost or doubled where one sheet ends and the next begins.
        QCOMPARE(lines.size(), 200);
        QCOMPARE(lines.first(), QStringLiteral("LINE 1"));
        QCOMPARE(lines.last(), QStringLiteral("LINE 200"));
    }
};

// These tests open widgets and so need the full application object, unlike those of
// tst_printout.cpp.
QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
