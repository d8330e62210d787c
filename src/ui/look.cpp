// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/look.h"

#include <QFontDatabase>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace sothmira {
namespace {

// Sizes are given in points at 96 dots an inch; pixel sizes keep the
// windows' layout the same whatever the screen reports.
int pointsToPixels(double points)
{
    // At 8.25 points this gives 8.25 * 96 / 72 = 11 pixels; a half is rounded away from zero.
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

QFont makeFont(const char *family, double points, bool bold, bool italic)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pointsToPixels(points));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

} // namespace

void installFontSubstitutions()
{
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Monotype Corsiva"), QStringLiteral("Z003"));
}

// The list itself is thrown away: the call is made because it fills Qt's font database.
FontWarmUp::FontWarmUp() : m_thread([] { (void)QFontDatabase::families(); }) {}

// Waits for the thread to finish, since a std::thread destroyed while still joinable ends the
// program.
FontWarmUp::~FontWarmUp()
{
    m_thread.join();
}

QIcon programIcon()
{
    return QIcon(QStringLiteral("sothmira.png"));
}

QFont sansFont(double points, bool bold)
{
    return makeFont("MS Sans Serif", points, bold, false);
}
QFont serifFont(double points)
{
    return makeFont("Times New Roman", points, true, true);
}
QFont scriptFont(double points)
{
    return makeFont("Monotype Corsiva", points, true, true);
}

QSize sizeOnScreen(const QScreen *screen, QSize preferred)
{
    if (!screen)
        return preferred;
    // A title bar and borders, as window managers draw them.
    constexpr QSize FrameRoom{16, 40};
    const QSize room = screen->availableGeometry().size() - FrameRoom;
    const QSize generous = room * 3 / 4;
    return preferred.expandedTo(generous).boundedTo(room);
}

void centreOnScreen(QWidget *window, const QScreen *screen)
{
    // On a free area of 1920 by 1040 at 0,0 the centre is 959,519; an 800 by 600 window has its
    // own at 399,299, so it moves to 560,220.
    if (screen)
        window->move(screen->availableGeometry().center() - window->rect().center());
}

} // namespace sothmira
