// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/cursorfile.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>

class QWidget;

namespace sothmira {
class MainWindow;
class PictureBox;
} // namespace sothmira

namespace sothmira::robustness {

enum class TableState { Preparing, TableLaid, CardOpen, WholeReadingOpen };
[[nodiscard]] QString stateName(TableState state);

// The main window held against its state table: which state it is in, and
// every way in which it is not whole (a mix of two states, a button that
// should be there and is not, two check marks where one belongs, speech and
// music both on ...).
struct StateCheck {
    std::optional<TableState> state;
    QStringList faults;
};
[[nodiscard]] StateCheck checkWindowState(const MainWindow &form);

[[nodiscard]] bool isShown(const QWidget *widget);

// What a picture box of a given size shows for a file, made by a box of
// the program's own kind that is never shown.
class PictureReference {
public:
    explicit PictureReference(QSize size);
    ~PictureReference();
    // Null when the file cannot be read as a picture.
    [[nodiscard]] QImage render(const QString &file);
    void forget() { m_cache.clear(); }

private:
    std::unique_ptr<PictureBox> m_box;
    std::map<QString, QImage> m_cache;
};

[[nodiscard]] bool sameImage(const QImage &a, const QImage &b);
[[nodiscard]] inline QImage flipped(const QImage &image)
{
    return image.mirrored(false, true);
}

// Tells which pointer theme is up now by its pictures, read from the
// intact files of `dataFolder`: "Blue.ani", "Lace.ani", "NORMAL01.cur",
// "none" when the desktop's own pointer shows, "unknown" otherwise.
class ShownPointerTheme {
public:
    explicit ShownPointerTheme(const QString &dataFolder);
    [[nodiscard]] QString shown() const;

private:
    std::map<QString, std::optional<CursorFile>> m_themes;
};

// What the desktop sends on Alt+F4 or a taskbar's "Close": a close
// request from the window system, which the window may refuse.
void askToClose(QWidget *window);

// A click where a person's click at `point` of `window` lands: on the
// control under it, whatever that is. Returns that control.
QWidget *clickAt(QWidget *window, QPoint point);
// A click in the middle of the control, as a person makes it: false when
// the control cannot be reached there (hidden, disabled or covered).
bool clickControl(QWidget *control);

} // namespace sothmira::robustness
