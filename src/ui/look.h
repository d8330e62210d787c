// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QRect>

#include <thread>

class QScreen;
class QWidget;

namespace sothmira {

// Places and sizes of the windows are kept in twips, 15 to a pixel.
[[nodiscard]] constexpr int twips(int value)
{
    return (value + 7) / 15;
}
[[nodiscard]] constexpr QRect twipsRect(int left, int top, int width, int height)
{
    return {twips(left), twips(top), twips(width), twips(height)};
}

// The windows name three typefaces that Debian does not ship; map them to
// installed look-alikes once, before the first window is made.
void installFontSubstitutions();

// Reads the installed fonts on a thread of its own while the first windows
// are built: fontconfig's set-up and Qt's font list cost about 10 ms the
// first time any text is measured or drawn, which would otherwise fall on
// the splash's first paint. Needs the application object.
class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

private:
    std::thread m_thread;
};

// The program's icon, from the data folder, on every window it shows.
[[nodiscard]] QIcon programIcon();

// Puts the middle of `window` on the middle of the screen's free area (the
// area outside panels and docks); no screen, no move.
void centreOnScreen(QWidget *window, const QScreen *screen);

// The size of a window that asks for `preferred`: within the free area of
// `screen` with room for the window's frame, so that it fits a screen of
// 800 x 600, and up to three quarters of a larger screen's area in each
// direction; `preferred` itself without a screen.
[[nodiscard]] QSize sizeOnScreen(const QScreen *screen, QSize preferred);

[[nodiscard]] QFont sansFont(double points, bool bold = true); // "MS Sans Serif"
[[nodiscard]] QFont serifFont(double points);                  // "Times New Roman", bold italic
[[nodiscard]] QFont scriptFont(double points);                 // "Monotype Corsiva", bold italic

namespace colors {
inline const QColor Black{0, 0, 0};
inline const QColor White{255, 255, 255};
inline const QColor Red{255, 0, 0};
inline const QColor LightOrange{255, 192, 128};
inline const QColor LightBlue{128, 128, 255};
inline const QColor Teal{0, 192, 192};
inline const QColor LightGrey{224, 224, 224};
} // namespace colors

} // namespace sothmira
