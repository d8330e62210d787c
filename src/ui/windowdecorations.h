// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>
#include <qnamespace.h>

class QString;
class QWidget;

namespace sothmira {

// The window manager's frame for a window, as the Motif hints of X11
// (_MOTIF_WM_HINTS) state it: which of its functions the window allows,
// and which parts of the frame, buttons among them, are to be drawn.
struct MotifHints {
    enum Flag : quint32 { Functions = 1u << 0, Decorations = 1u << 1 };
    enum Function : quint32 {
        Resize = 1u << 1,
        Move = 1u << 2,
        Minimize = 1u << 3,
        Maximize = 1u << 4,
        Close = 1u << 5,
    };
    enum Decoration : quint32 {
        Border = 1u << 1,
        ResizeHandles = 1u << 2,
        Title = 1u << 3,
        WindowMenu = 1u << 4,
        MinimizeButton = 1u << 5,
        MaximizeButton = 1u << 6,
    };

    quint32 flags = 0;
    quint32 functions = 0;
    quint32 decorations = 0;
};

// The frame that `window`'s Qt window flags ask for: a title and a border,
// the buttons and window menu its flags name and no others, and no resize
// handles on a window of fixed size.
[[nodiscard]] MotifHints motifHintsFor(const QWidget &window);

// Qt 6.4 on X11 gives a window with a title and no buttons the functions
// alone and leaves the decorations out, and a window manager that draws
// buttons by the decorations then draws them all. On X11 this writes both
// onto the top-level `window`, which has a title bar, over Qt's own each
// time the window is made and before each time it is shown; on any other
// platform it does nothing.
void matchFrameToFlags(QWidget *window);

// Through XWayland, the compositor's window manager puts a frameless helper
// window where it likes, not where the window asks to stand. Isis and her
// balloon must stand where the program puts them: in such a session they
// go past the window manager. Elsewhere this does nothing. Call it before
// the window is first shown.
void standWherePlaced(QWidget *window);

// Isis and her balloon float over the other windows without a frame.
inline constexpr Qt::WindowFlags FloatingWindowFlags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;

// Readies a window made with FloatingWindowFlags: it stands where it is
// placed, shows through where it paints nothing, and showing it never takes
// the keyboard from the window the user is in.
void setUpFloatingWindow(QWidget *window, const QString &name, const QString &accessibleName);

} // namespace sothmira
