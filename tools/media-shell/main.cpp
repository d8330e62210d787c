// SPDX-License-Identifier: GPL-3.0-or-later
// Sends media command strings, one a line from standard input, to the
// program's media service and prints for each the result text, then a tab
// and the reply when there is one. A line ":sleep MS" waits that long
// before the next command; lines starting with "#" are skipped. At the end
// of the input the shell waits for every device to stop playing.

#include "media/mciprofile.h"
#include "media/mciservice.h"
#include "media/mediacommands.h"
#include "sound/mp3device.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <deque>
#include <unistd.h>

namespace {

using namespace sothmira;

// Runs commands read from standard input one after another on the event loop's thread. The
// notifier calls readInput, which cuts the bytes into lines and queues them, and runLines takes
// them off the queue, executes them and prints the answers. A sleep returns to the event loop
// instead of blocking, and its timer calls runLines again. Once the input has ended and the queue
// is empty, finishWhenQuiet polls the devices and then quits the application.
class Shell {
public:
    // The service is held by reference and must outlive the shell.
    Shell(MciCommandService &service) : m_service(service), m_input(STDIN_FILENO, QSocketNotifier::Read)
    {
        QObject::connect(&m_input, &QSocketNotifier::activated, [this] { readInput(); });
    }

private:
    void readInput()
    {
        char chunk[4096];
        // One read for each activation: a second could block the event loop when no more bytes are
        // waiting.
        const ssize_t count = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (count <= 0) {
            // A descriptor at its end stays readable, so an enabled notifier would keep firing. A
            // read error ends the input in the same way.
            m_input.setEnabled(false);
            m_inputDone = true;
        } else {
            m_pending.append(chunk, count);
            qsizetype newline = 0;
            // A chunk may stop anywhere: "play a\nsto" queues "play a" and keeps "sto" for the
            // next read. Decoding whole lines also keeps a multibyte character split between
            // chunks intact.
            while ((newline = m_pending.indexOf('\n')) >= 0) {
                m_lines.push_back(QString::fromLocal8Bit(m_pending.left(newline)).remove(u'\r'));
                m_pending.remove(0, newline + 1);
            }
        }
        // The last line may lack a newline and would otherwise be lost.
        if (m_inputDone && !m_pending.isEmpty()) {
            m_lines.push_back(QString::fromLocal8Bit(m_pending));
            m_pending.clear();
        }
        runLines();
    }

    void runLines()
    {
        // Lines that arrive during a sleep stay queued, in order, until the timer clears the flag.
        while (!m_sleeping && !m_lines.empty()) {
            const QString line = m_lines.front();
            m_lines.pop_front();
            if (line.startsWith(u'#'))
                continue;
            if (line.startsWith(QLatin1String(":sleep"))) {
                m_sleeping = true;
                // The six characters of ":sleep" are cut off, so ":sleep 250" waits 250 ms. Text
                // that is not a number converts to 0, and the next command runs on a later turn of
                // the loop.
                QTimer::singleShot(line.mid(6).trimmed().toInt(), [this] {
                    m_sleeping = false;
                    runLines();
                });
                return;
            }
            QString reply;
            const MciError error = m_service.execute(line, &reply);
            const QString result = error == MciError::None ? QStringLiteral("Success") : mciErrorText(error);
            const QByteArray text = (reply.isEmpty() ? result : result + u'\t' + reply).toLocal8Bit();
            std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
            std::fputc('\n', stdout);
            // Output to a pipe is buffered in blocks, so without the flush a reader would not see
            // each answer as it comes.
            std::fflush(stdout);
        }
        // If the input ends during a sleep, the timer's own call of runLines gets here later.
        if (!m_sleeping && m_inputDone)
            finishWhenQuiet();
    }

    void finishWhenQuiet()
    {
        for (const QString &alias : m_service.aliases()) {
            // One playing device is enough to look again in 50 ms; a paused or stopped one does
            // not hold up the exit.
            if (MciDevice *device = m_service.device(alias); device && device->mode() == MciMode::Playing) {
                QTimer::singleShot(50, [this] { finishWhenQuiet(); });
                return;
            }
        }
        m_service.execute(QStringLiteral("close all"));
        QCoreApplication::quit();
    }

    MciCommandService &m_service;
    QSocketNotifier m_input;
    // Bytes of a line whose newline has not been read yet.
    QByteArray m_pending;
    std::deque<QString> m_lines;
    bool m_inputDone = false;
    bool m_sleeping = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The program's own name, so the shell reads and repairs the same
    // driver profile the program does.
    QCoreApplication::setApplicationName(QStringLiteral("sothmira"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Sends media command strings from standard input to the media service."));
    parser.addHelpOption();
    const QCommandLineOption configDir(QStringLiteral("config-dir"),
                                       QStringLiteral("Folder of the system.ini driver profile."),
                                       QStringLiteral("folder"), MciProfile::programConfigFolder());
    const QCommandLineOption silent(QStringLiteral("silent"), QStringLiteral("Keep time without sound output."));
    const QCommandLineOption noDriverCheck(QStringLiteral("no-driver-check"),
                                           QStringLiteral("Leave the driver profile as it is."));
    parser.addOption(configDir);
    parser.addOption(silent);
    parser.addOption(noDriverCheck);
    parser.process(app);

    MciProfile profile(parser.value(configDir));
    SystemMediaDevices devices(parser.isSet(silent) ? MusicOutput::Silent : MusicOutput::Default);
    MciCommandService service(devices, profile);
    // The drivers are seen to before the shell exists, so this comes ahead of the first command.
    if (!parser.isSet(noDriverCheck)) {
        MediaCommands media(service, profile);
        media.EnsureMciDrivers();
    }
    // Declared last, so it is destroyed before the service it refers to. No input is read until
    // exec runs the event loop.
    Shell shell(service);
    return QCoreApplication::exec();
}
