// SPDX-License-Identifier: GPL-3.0-or-later
// The floor under the program's start-up figure: a bare Qt window the size
// of the main window, which says "shown floor" on the socket named by
// SOTHMIRA_BENCH_FD once it has been painted (the moment the program
// itself reports for its splash), and quits when the socket closes.
#include <QApplication>
#include <QEvent>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <memory>

#include <sys/socket.h>
#include <unistd.h>

namespace {

class FirstPaint final : public QObject {
public:
    FirstPaint(QWidget &window, int fd) : m_window(window), m_fd(fd) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == &m_window) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                static const char line[] = "shown floor\n";
                if (::send(m_fd, line, sizeof line - 1, MSG_NOSIGNAL) < 0)
                    QApplication::exit(1);
            });
        }
        return false;
    }

private:
    QWidget &m_window;
    int m_fd;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    bool watched = false;
    const int fd = qEnvironmentVariableIntValue("SOTHMIRA_BENCH_FD", &watched);
    QWidget window;
    window.setWindowTitle(QStringLiteral("floor"));
    window.resize(794, 573);
    FirstPaint watch(window, fd);
    std::unique_ptr<QSocketNotifier> closed;
    if (watched) {
        app.installEventFilter(&watch);
        // Any word from the benchmark, or its going away, ends the program.
        closed = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        QObject::connect(closed.get(), &QSocketNotifier::activated, &app, [] { QApplication::quit(); });
    }
    window.show();
    return QApplication::exec();
}
