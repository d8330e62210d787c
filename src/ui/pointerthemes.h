// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/cursorfile.h"

#include <QCursor>
#include <QObject>
#include <QTimer>

#include <map>
#include <optional>

namespace sothmira {

// The three pointer themes. A program cannot replace the desktop's own
// arrow here, so a theme becomes the pointer of every window of this
// program, open now or opened later, through the application's override
// pointer. Only that reaches the full-screen backdrop, which is disabled,
// and Qt gives a disabled window the desktop's pointer whatever pointer
// the window was given; through the backdrop the theme then covers the
// whole screen while the program runs. The price: it also stands in for
// the text cursor over text boxes.
//
// Each routine reads its file afresh from the working directory. A file
// that is missing or cannot be read changes nothing, and says nothing.
class PointerThemes : public QObject {
    Q_OBJECT
public:
    explicit PointerThemes(QObject *parent = nullptr);
    // Takes the theme away again, so that the pointer is the desktop's.
    ~PointerThemes() override;

    void useBluePointer();   // "Blue.ani"
    void useLacePointer();   // "Lace.ani"
    void useNormalPointer(); // "NORMAL01.cur"

private:
    void setThemeFrom(const QString &fileName);
    [[nodiscard]] QCursor cursorForStep() const;
    void showStep();
    void scheduleNextStep();
    void showNextFrame();

    std::optional<CursorFile> m_theme;
    std::size_t m_step = 0;
    QTimer m_animationTimer;
    QTimer m_waitTimer;
    // The pointer this theme put up last, while it is on the override
    // stack. Other code may push its own pointer over it for a while (a
    // busy pointer, a drag); the theme then waits under it.
    std::optional<QCursor> m_shown;
    // Built once per frame: an animated pointer shows each many times.
    mutable std::map<int, QCursor> m_cursors;
};

} // namespace sothmira
