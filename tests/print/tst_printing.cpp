// SPDX-License-Identifier: GPL-3.0-or-later
#include "services.h"
#include "fakes.h"
#include "menuclick.h"
#include "recordingsurface.h"

#include "app/controls.h"
#include "print/printersurface.h"
#include "print/printout.h"
#include "reading/form1.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace sothmira;
using sothmira::testing::clickMenuItem;
using sothmira::testing::FixedClock;
using sothmira::testing::RecordingAgentCharacter;
using sothmira::testing::RecordingSurface;

namespace {

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text lines of a PDF, blank ones left out.
QStringList pdfLines(const QString &file)
{
    QStringList lines;
    for (const QString &line : run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")})
                                   .split(u'\n')) {
        const QString trimmed = line.trimmed();
        // The printer's font joins "fi" into one glyph; read it back as letters.
        if (!trimmed.isEmpty() && trimmed != QStringLiteral("\f"))
            lines << trimmed.normalized(QString::NormalizationForm_KC).remove(u'\f');
    }
    return lines;
}

int pdfPages(const QString &file)
{
    const QString info = run(QStringLiteral("pdfinfo"), {file});
    for (const QString &line : info.split(u'\n')) {
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

QStringList nonBlank(const QStringList &lines)
{
    QStringList result;
    for (const QString &line : lines) {
        if (!line.trimmed().isEmpty())
            result << line.trimmed();
    }
    return result;
}

} // namespace

class TestPrinting : public QObject {
    Q_OBJECT

    std::unique_ptr<MixingRandomSource> m_random;
    std::unique_ptr<FixedClock> m_clock;
    std::unique_ptr<RecordingAgentCharacter> m_agent;

    std::unique_ptr<Form1> makeForm()
    {
        m_random = std::make_unique<MixingRandomSource>(31);
        m_clock = std::make_unique<FixedClock>();
        m_agent = std::make_unique<RecordingAgentCharacter>();
        auto printer = []() -> std::unique_ptr<PrintSurface> { return std::make_unique<PrinterSurface>(); };
        auto form = std::make_unique<Form1>(Form1Services{*m_random, *m_clock, *m_agent, printer});
        form->show();
        return form;
    }

private Q_SLOTS:
    void aZodiacReadingPrintsOnTheDefaultPrinter()
    {
        SOTHMIRA_NEEDS_PRINTER();
        const QString output = qEnvironmentVariable("SOTHMIRA_TEST_PRINT_OUTPUT");
        QFile::remove(output);
        std::unique_ptr<Form1> form = makeForm();
        QVERIFY(clickMenuItem(*form, {QStringLiteral("Card_Spreads"), QStringLiteral("Zodiac_Spread")}));
        QTest::mouseClick(form->Command19, Qt::LeftButton);
        ReadingSession expectedSession = form->session();
        QVERIFY(clickMenuItem(*form, {QStringLiteral("Print_Control"), QStringLiteral("Print_Reading")}));

        RecordingSurface expected;
        QVERIFY(PSetup(expectedSession, expected));
        QVERIFY(QTest::qWaitFor([&output] { return pdfPages(output) > 0; }, 30000));
        QCOMPARE(pdfPages(output), 5);
        QCOMPARE(pdfLines(output), nonBlank(expected.allLines()));
        QCOMPARE(form->session().CurrentHouse, 13);
    }

    void withoutAPrinterPrintingReturnsAtOnce()
    {
        // The print system keeps its server for the whole process, so this
        // runs in a process of its own pointed at a server that is not there.
        if (qEnvironmentVariable("SOTHMIRA_TEST_NO_PRINTER") != QStringLiteral("1"))
            QSKIP("runs as tst_printing_without_printer");
        std::unique_ptr<Form1> form = makeForm();
        QTest::mouseClick(form->Command19, Qt::LeftButton);
        QElapsedTimer timer;
        timer.start();
        QVERIFY(clickMenuItem(*form, {QStringLiteral("Print_Control"), QStringLiteral("Print_Reading")}));
        const qint64 elapsed = timer.elapsed();
        QVERIFY2(elapsed < 5000, qPrintable(QString::number(elapsed)));
        QVERIFY(form->Command20->isVisible());
        QTest::mouseClick(form->positionButton(1), Qt::LeftButton);
        QVERIFY(form->Text5->isVisible());
    }

    void aLongPageContinuesOnANewSheet()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("long.pdf"));
        {
            PrinterSurface surface(file);
            QVERIFY(surface.FontSize(10));
            for (int i = 1; i <= 200; ++i)
                QVERIFY(surface.Print(QStringLiteral("LINE %1").arg(i)));
            QVERIFY(surface.EndDoc());
            QVERIFY(surface.pageCount() > 1);
        }
        const QStringList lines = pdfLines(file);
        QCOMPARE(lines.size(), 200);
        QCOMPARE(lines.first(), QStringLiteral("LINE 1"));
        QCOMPARE(lines.last(), QStringLiteral("LINE 200"));
    }
};

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
