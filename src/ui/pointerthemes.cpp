// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pointerthemes.h"

#include "core/fileproblems.h"

#include <QGuiApplication>
#include <QPixmap>

#include <cmath>

namespace sothmira {
namespace {

// Puts a theme's pointer on the application's override stack and keeps it moving. setThemeFrom
// loads a file, showStep puts up the cursor that cursorForStep builds for m_step, and
// scheduleNextStep starts the timer that leads to showNextFrame, which advances m_step and goes
// round again. Comparing the top of the stack with m_shown tells whether the top pointer may be
// replaced or removed. A theme must be loaded before any step is shown, since m_theme is
// dereferenced unchecked.
bool oursOnTop(const std::optional<QCursor> &shown)
{
    const QCursor *top = QGuiApplication::overrideCursor();
    return shown && top && *top == *shown;
}

} // namespace

PointerThemes::PointerThemes(QObject *parent) : QObject(parent)
{
    // Single shot, because steps can differ in length: each one starts the timer anew with its own
    // time.
    m_animationTimer.setSingleShot(true);
    m_animationTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_animationTimer, &QTimer::timeout, this, &PointerThemes::showNextFrame);
    m_waitTimer.setSingleShot(true);
    m_waitTimer.setInterval(100);
    connect(&m_waitTimer, &QTimer::timeout, this, &PointerThemes::showStep);
}

PointerThemes::~PointerThemes()
{
    // Restoring pops whatever is on top, so it is done only when that is this theme's pointer.
    if (oursOnTop(m_shown))
        QGuiApplication::restoreOverrideCursor();
}

void PointerThemes::useBluePointer()
{
    setThemeFrom(QStringLiteral("Blue.ani"));
}
void PointerThemes::useLacePointer()
{
    setThemeFrom(QStringLiteral("Lace.ani"));
}
void PointerThemes::useNormalPointer()
{
    setThemeFrom(QStringLiteral("NORMAL01.cur"));
}

void PointerThemes::setThemeFrom(const QString &fileName)
{
    std::optional<CursorFile> theme = loadCursorFile(fileName);
    if (!theme) {
        reportUnusableFile(fileName, missingOr(fileName, QStringLiteral("not a pointer file Sothmira can read")),
                           QStringLiteral("the pointer stays as it was"));
        return;
    }
    // The new file is already loaded here, so a failed load leaves the running theme untouched.
    // The step goes back to 0 because the old one may lie beyond the new sequence, and the cache
    // is emptied because its keys are frame numbers: frame 0 of the old theme would otherwise be
    // shown for frame 0 of the new one.
    m_animationTimer.stop();
    m_theme = std::move(theme);
    m_cursors.clear();
    m_step = 0;
    showStep();
    scheduleNextStep();
}

QCursor PointerThemes::cursorForStep() const
{
    // A step is not a frame: the sequence may name one frame several times, and those steps share
    // one cached cursor.
    const int frameIndex = m_theme->sequence[m_step];
    if (auto known = m_cursors.find(frameIndex); known != m_cursors.end())
        return known->second;

    // The picture for the densest screen; on the others the pointer keeps
    // its size on the screen all the same. Qt's X11 backend takes the
    // hotspot in the picture's own pixels, the others in device-independent
    // units.
    const CursorFrame &frame = m_theme->frames[static_cast<std::size_t>(frameIndex)];
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    const CursorImage &picture = frame.pick(static_cast<int>(std::lround(PointerSize * ratio)));
    QPixmap pixmap = QPixmap::fromImage(picture.image);
    // A picture twice PointerSize wide gives a scale of 2, so it is drawn at PointerSize. Its
    // hotspot (10, 6) stays so on xcb and becomes (5, 3) elsewhere.
    const qreal scale = qreal(picture.image.width()) / PointerSize;
    pixmap.setDevicePixelRatio(scale);
    const bool hotspotInPixels = QGuiApplication::platformName() == QLatin1String("xcb");
    const QPoint hotspot = hotspotInPixels ? picture.hotspot
                                           : QPoint(static_cast<int>(picture.hotspot.x() / scale),
                                                    static_cast<int>(picture.hotspot.y() / scale));
    const QCursor cursor(pixmap, hotspot.x(), hotspot.y());
    m_cursors.emplace(frameIndex, cursor);
    return cursor;
}

void PointerThemes::showStep()
{
    const QCursor cursor = cursorForStep();
    if (oursOnTop(m_shown)) {
        QGuiApplication::changeOverrideCursor(cursor);
    } else if (!m_shown || !QGuiApplication::overrideCursor()) {
        QGuiApplication::setOverrideCursor(cursor);
    } else {
        // Someone else's pointer is over ours: try again once it is gone.
        m_waitTimer.start();
        return;
    }
    m_waitTimer.stop();
    m_shown = cursor;
}

void PointerThemes::scheduleNextStep()
{
    if (!m_theme->isAnimated())
        return;
    const int jiffies = m_theme->jiffies[m_step];
    // Converts jiffies to milliseconds: a step of JiffiesPerSecond jiffies lasts 1000.
    m_animationTimer.start(static_cast<int>(std::lround(jiffies * 1000.0 / JiffiesPerSecond)));
}

void PointerThemes::showNextFrame()
{
    // Wraps to the first step after the last, so an animation repeats until another theme is
    // loaded. It advances even while the pointer waits under another one.
    m_step = (m_step + 1) % m_theme->sequence.size();
    showStep();
    scheduleNextStep();
}

} // namespace sothmira
