// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <memory>
#include <optional>

// The tools come with the test packages of scripts/setup.sh. A missing one,
// or a desktop that does not come up, skips a developer's run and fails one
// that requires its services (the full depth, CI).
#define SOTHMIRA_NEEDS_DESKTOP(problem)                                                                                \
    do {                                                                                                               \
        if (const QString why = (problem); !why.isEmpty()) {                                                           \
            if (qEnvironmentVariable("SOTHMIRA_REQUIRE_SERVICES") == QLatin1String("1"))                               \
                QFAIL(qPrintable(why + QStringLiteral(", which this run requires")));                                  \
            QSKIP(qPrintable(why));                                                                                    \
        }                                                                                                              \
    } while (false)

// Desktops for the program to run on: an X server with a window manager,
// a Wayland compositor with its XWayland server, and the X tools (xwininfo,
// xprop) that read what the program's windows ask for and where they stand.
namespace sothmira::desktop {

// Empty when every one of `programs` is installed; else what is missing.
[[nodiscard]] QString missingPrograms(const QStringList &programs);

// A program of the desktop, started in a process group of its own: the
// whole group goes when this does, with whatever it started itself (the
// compositor's XWayland server, say). It dies with the test, too.
class DesktopProcess {
public:
    DesktopProcess(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment);
    ~DesktopProcess();
    DesktopProcess(const DesktopProcess &) = delete;
    DesktopProcess &operator=(const DesktopProcess &) = delete;

    [[nodiscard]] bool running() const;
    // What it said on standard output and error so far.
    [[nodiscard]] QString output() const;

private:
    QTemporaryFile m_output;
    QProcess m_process;
};

// This process's environment with DISPLAY set to `display`.
[[nodiscard]] QProcessEnvironment environmentWithDisplay(const QString &display);

// One of the program's windows as the X server has it: its id as the X
// tools print it, and the place and size of its inside on the screen.
struct ClientWindow {
    QString id;
    QRect geometry;
};

// An X display, read through the X tools.
class XDisplay {
public:
    explicit XDisplay(QString name) : m_name(std::move(name)) {}

    [[nodiscard]] const QString &name() const { return m_name; }
    // The output of `tool` run on this display, or nothing when it failed.
    [[nodiscard]] std::optional<QString> run(const QString &tool, const QStringList &arguments) const;
    // The program's windows that are on the screen, of the X class "sothmira".
    [[nodiscard]] QList<ClientWindow> programWindows() const;
    // Where the inside of `window` is on the screen now, as the X server has
    // it; empty if it is gone.
    [[nodiscard]] QRect geometry(const QString &window) const;
    // The window `window` is a child of: the window manager's frame, if any.
    [[nodiscard]] QString parent(const QString &window) const;
    // Where `window` stands inside its parent.
    [[nodiscard]] QPoint placeInParent(const QString &window) const;
    // The numbers of a 32-bit property of `window`, as xprop prints them.
    [[nodiscard]] QStringList property(const QString &window, const QString &name) const;
    // Whether a window manager runs: it names its check window on the root.
    [[nodiscard]] bool hasWindowManager() const;
    [[nodiscard]] QSize screenSize() const;

    // Waits until `count` windows of the program are on the screen that
    // were not among `before`, and returns them, largest first; fewer when
    // they did not come within `timeoutMs`.
    [[nodiscard]] QList<ClientWindow> awaitNewWindows(const QList<ClientWindow> &before, int count,
                                                      int timeoutMs = 10000) const;

private:
    QString m_name;
};

// Xvfb on the first free display of the numbers in SOTHMIRA_TEST_DISPLAYS
// ("first-last", 100-199 when unset), 1280 x 1024 pixels.
class XServer {
public:
    XServer();
    // Empty when the server is up; else what went wrong.
    [[nodiscard]] const QString &problem() const { return m_problem; }
    [[nodiscard]] const XDisplay &display() const { return *m_display; }

private:
    std::unique_ptr<DesktopProcess> m_process;
    std::optional<XDisplay> m_display;
    QString m_problem;
};

// `windowManager` on `display`, up once it names its check window.
class WindowManager {
public:
    WindowManager(const QString &windowManager, const XDisplay &display);
    [[nodiscard]] const QString &problem() const { return m_problem; }

private:
    std::unique_ptr<DesktopProcess> m_process;
    QString m_problem;
};

// weston, headless, 1280 x 1024, with XWayland, on a socket of its own in a
// runtime folder of its own. Weston chooses the X display of its XWayland
// server itself, the first free one, and has its XWayland window manager
// running before this is done.
class Weston {
public:
    Weston();
    [[nodiscard]] const QString &problem() const { return m_problem; }
    [[nodiscard]] QString runtimeDir() const { return m_runtime.path(); }
    [[nodiscard]] const QString &socket() const { return m_socket; }
    [[nodiscard]] const XDisplay &xwayland() const { return *m_xwayland; }

    // Where weston shows the inside of the X window `window`, read from its
    // scene graph: the X server's own idea of it lags behind at times, its
    // frame left where weston made it. Empty when it cannot be told.
    [[nodiscard]] QRect insideOnScreen(const QString &window) const;

private:
    QTemporaryDir m_runtime;
    QString m_socket;
    std::unique_ptr<DesktopProcess> m_process;
    std::optional<XDisplay> m_xwayland;
    QString m_problem;
};

// Whether the process `pid` has loaded a library whose file name holds `part`.
[[nodiscard]] bool hasLoaded(qint64 pid, const QString &part);

} // namespace sothmira::desktop
