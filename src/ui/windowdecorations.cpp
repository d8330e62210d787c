// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/windowdecorations.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <memory>

namespace sothmira {
namespace {

xcb_atom_t motifHintsAtom(xcb_connection_t *connection)
{
    // The program talks to one X server all its life: one round trip.
    static const xcb_atom_t atom = [connection] {
        static constexpr char name[] = "_MOTIF_WM_HINTS";
        const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, sizeof name - 1, name);
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }();
    return atom;
}

void writeMotifHints(const QWidget &window)
{
    // The offscreen platform answers as an X11 application too, with a
    // connection or without one; its windows are not X windows.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    const QWindow *handle = window.windowHandle();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection || !handle || !handle->handle())
        return;
    const xcb_atom_t atom = motifHintsAtom(connection);
    if (atom == XCB_ATOM_NONE)
        return;
    const MotifHints hints = motifHintsFor(window);
    // Input mode and status, the last two fields, are left to the window manager.
    const std::array<quint32, 5> fields{hints.flags, hints.functions, hints.decorations, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(handle->winId()), atom, atom, 32,
                        fields.size(), fields.data());
    xcb_flush(connection);
}

// Lives on the window it looks after. Qt writes its hints when it makes the
// X window; the show event comes after that and before the window is
// mapped, when most window managers read them.
class FrameKeeper final : public QObject {
public:
    explicit FrameKeeper(QWidget *window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WinIdChange || event->type() == QEvent::Show)
            writeMotifHints(*static_cast<QWidget *>(watched));
        return false;
    }
};

} // namespace

MotifHints motifHintsFor(const QWidget &window)
{
    const Qt::WindowFlags flags = window.windowFlags();
    MotifHints hints;
    hints.flags = MotifHints::Functions | MotifHints::Decorations;
    hints.functions = MotifHints::Move;
    hints.decorations = MotifHints::Border | MotifHints::Title;
    if (window.minimumSize() != window.maximumSize()) {
        hints.functions |= MotifHints::Resize;
        hints.decorations |= MotifHints::ResizeHandles;
    }
    if (flags & Qt::WindowSystemMenuHint)
        hints.decorations |= MotifHints::WindowMenu;
    if (flags & Qt::WindowMinimizeButtonHint) {
        hints.functions |= MotifHints::Minimize;
        hints.decorations |= MotifHints::MinimizeButton;
    }
    if (flags & Qt::WindowMaximizeButtonHint) {
        hints.functions |= MotifHints::Maximize;
        hints.decorations |= MotifHints::MaximizeButton;
    }
    // Motif has no decoration for the close button: window managers draw
    // it when the window may be closed.
    if (flags & Qt::WindowCloseButtonHint)
        hints.functions |= MotifHints::Close;
    return hints;
}

void matchFrameToFlags(QWidget *window)
{
    Q_ASSERT(window->isWindow() && !(window->windowFlags() & Qt::FramelessWindowHint));
    new FrameKeeper(window);
}

void standWherePlaced(QWidget *window)
{
    const bool waylandSession = qEnvironmentVariableIsSet("WAYLAND_DISPLAY")
                                || qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland");
    if (waylandSession && QGuiApplication::platformName() == QLatin1String("xcb"))
        window->setWindowFlag(Qt::X11BypassWindowManagerHint, true);
}

void setUpFloatingWindow(QWidget *window, const QString &name, const QString &accessibleName)
{
    window->setObjectName(name);
    standWherePlaced(window);
    window->setAccessibleName(accessibleName);
    window->setWindowTitle(QStringLiteral("Sothmira"));
    window->setAttribute(Qt::WA_TranslucentBackground);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
}

} // namespace sothmira
