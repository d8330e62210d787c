// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/processend.h"
#include "app/startupsequence.h"
#include "core/projectinfo.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

#include <cstdio>

namespace {

int run(int argc, char *argv[])
{
    // A Wayland client cannot place its own windows: Isis would not stand at
    // her place, nor the windows in the middle of the screen. Where an X
    // display is there too (XWayland), the program goes through it, unless
    // the user chose a platform; Wayland itself is the fallback.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("sothmira"));
    QApplication::setApplicationDisplayName(QStringLiteral("Sothmira"));
    QApplication::setApplicationVersion(QStringLiteral(SOTHMIRA_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("sothmira"));

    QCommandLineParser parser;
    const QString projectPlace = QString::fromUtf8(sothmira::ProjectPlace);
    parser.setApplicationDescription(QStringLiteral("Tarot readings with a deck of Egyptian figures.\n")
                                     + projectPlace);
    parser.addHelpOption();
    // Qt's own version option prints the name and number alone; this one
    // adds the licence and the sentence about the project's public place.
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Displays version information."));
    parser.addOption(version);
    const QCommandLineOption quitOnShow(QStringLiteral("quit-on-show"),
                                        QStringLiteral("Quit as soon as the first window is shown."));
    parser.addOption(quitOnShow);
    parser.process(app);
    if (parser.isSet(version)) {
        std::fputs(qPrintable(QStringLiteral("%1 %2\nFree software under the GNU GPL, v3 or later.\n%3\n")
                                  .arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion(),
                                       projectPlace)),
                   stdout);
        return 0;
    }

    sothmira::StartupSequence startup(QCoreApplication::applicationDirPath());
    startup.start();
    if (parser.isSet(quitOnShow))
        QTimer::singleShot(0, &startup.application(), &sothmira::Application::quit);
    return QApplication::exec();
}

} // namespace

int main(int argc, char *argv[])
{
    // Everything of ours ends inside run(); see endProcess() for why the
    // process ends there rather than by returning.
    sothmira::endProcess(run(argc, argv));
}
