// SPDX-License-Identifier: GPL-3.0-or-later
// Measures the program's real code paths and prints one line per figure:
// "name median unit", each the median of repeated runs.
#include "print/printersurface.h"
#include "print/printout.h"
#include "reading/form1.h"
#include "reading/randomsource.h"
#include "speech/agentcharacter.h"
#include "app/look.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using namespace sothmira;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// Runs `prepare` untimed and `measured` timed, `runs` times; milliseconds.
double timeMedian(int runs, const std::function<void()> &prepare, const std::function<void()> &measured)
{
    std::vector<double> samples;
    for (int i = 0; i < runs; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        measured();
        samples.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    return median(samples);
}

void report(const char *name, double value, const char *unit)
{
    std::printf("%s %.3f %s\n", name, value, unit);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    installFontSubstitutions();
    const QString dataDir = qEnvironmentVariable("SOTHMIRA_DATA_DIR", QStringLiteral(SOTHMIRA_DATA_DIR));
    QDir::setCurrent(dataDir);

    auto random = MixingRandomSource::fromEntropy();
    SystemClock clock;
    SilentAgentCharacter agent;
    Form1 form({random, clock, agent});
    form.show();
    QApplication::processEvents();

    const int runs = 25;
    form.SpreadMenu_Click(6);
    report("shuffle_lay_ms",
           timeMedian(
               runs, [&] { form.Command20_Click(); },
               [&] {
                   form.Command19_Click();
                   form.repaint();
               }),
           "ms");

    int position = 0;
    report("open_card_ms",
           timeMedian(
               runs,
               [&] {
                   form.Command21_Click();
                   position = position % 13 + 1;
                   // Reversed, so the picture is mirrored too.
                   form.session().PositionOrientations[static_cast<std::size_t>(position)] = Reversed;
               },
               [&] {
                   form.positionButton(position)->click();
                   form.repaint();
               }),
           "ms");

    QTemporaryDir pdfDir;
    int printed = 0;
    report("print_zodiac_ms",
           timeMedian(
               runs, [] {},
               [&] {
                   PrinterSurface surface(pdfDir.filePath(QStringLiteral("reading%1.pdf").arg(printed++)));
                   ReadingSession session = form.session();
                   PSetup(session, surface);
               }),
           "ms");
    return 0;
}
