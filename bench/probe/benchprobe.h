// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QSocketNotifier;
class QTimer;
class QWidget;

namespace sothmira {

class Application;
class IsisCharacter;
class MciCommandService;

// The benchmark program's line into a running Sothmira. It exists only when
// the environment variable SOTHMIRA_BENCH_FD names an open socket that the
// benchmark holds the other end of; otherwise fromEnvironment() makes
// nothing, and nothing watches or listens.
//
// Over that socket the program reports, one line each:
//   "shown splash"  the splash has been painted and its music has started:
//                   the first samples have gone to the sound output;
//   "shown form1"   after "click splash": the main window and the figure
//                   have been painted, and the voice is ready or known to
//                   be missing.
// It reads commands, one a line, and answers each with "ok <command>" once
// done, or "error <command>":
//   click splash | spread <kind> | lay | open <position> | return | end |
//   myth <card> | info <window name> | print <pdf file> | isis on |
//   isis read | isis quiet | music off | watch loop | loop block | quit
// Each command is what the user's click on that control does; "info"
// is the menu item that opens the information window of that name, and
// "print" makes one print pass of the reading into the PDF file. "watch loop"
// starts timing the window's event loop afresh; "loop block" reports, in a
// line "block <ms>" before its answer, the longest the loop went without
// turning since then. The program quits when the other end goes away.
class BenchProbe final : public QObject {
    Q_OBJECT
public:
    // Call before application.start(), so the splash's first paint is seen.
    [[nodiscard]] static std::unique_ptr<BenchProbe> fromEnvironment(Application &application, IsisCharacter *agent,
                                                                     MciCommandService *media = nullptr);
    ~BenchProbe() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    BenchProbe(int fd, Application &application, IsisCharacter *agent, MciCommandService *media);

    void readCommands();
    bool run(const QByteArray &command);
    void awaitPaint(const char *event, QList<QPointer<QWidget>> windows, std::function<bool()> ready);
    void announceWhenReady();
    void send(const QByteArray &line);
    void watchLoop();
    void loopTurned();

    int m_fd;
    Application &m_application;
    IsisCharacter *m_agent;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QByteArray m_input;

    // What is awaited: the windows not yet painted, then `m_ready`.
    QByteArray m_event;
    QList<QPointer<QWidget>> m_unpainted;
    std::function<bool()> m_ready;
    bool m_filtering = false;

    // A timer due every millisecond: the time between two of its turns,
    // less that millisecond, is how long the loop was held up.
    QTimer *m_loopTimer = nullptr;
    QElapsedTimer m_lastTurn;
    qint64 m_longestBlockNs = 0;
};

} // namespace sothmira
