// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/look.h"

#include <QCheckBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace sothmira {

// Loads the reader of the program's pictures (GIF, a plugin of Qt's) ahead
// of their first use, so that it is not held up by another thread's library
// loading later.
void loadPictureReader();

// A press of the left button and the release that ends it make a click. A
// press of any other button spoils it, and every release ends the press.
class ClickRule {
public:
    void press(const QMouseEvent &event);
    // Whether this release ends a click.
    [[nodiscard]] bool release(const QMouseEvent &event);

private:
    bool m_pressed = false;
};

// Takes the mouse buttons of `control` for itself and reports the clicks
// released over it: the control's own handling never sees a press or a
// release. A disabled control's buttons go on to what lies under it.
class ClickDetector : public QObject {
    Q_OBJECT
public:
    explicit ClickDetector(QWidget *control);

Q_SIGNALS:
    void clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_control;
    ClickRule m_rule;
};

// A picture box: a plain area of one colour that may show a picture from its
// top-left corner, unscaled, and may hold other controls.
class PictureBox : public QFrame {
    Q_OBJECT
public:
    explicit PictureBox(const QString &name, QWidget *parent, bool border = false);

    void setBackground(const QColor &color);
    // Replaces what the box shows with the picture in `file`; a file that
    // cannot be read leaves the box as it was and gives false.
    bool loadPicture(const QString &file, Qt::Orientations mirrored = {});
    // The same for a picture already read; a null one changes nothing.
    bool showPicture(const QImage &picture, Qt::Orientations mirrored = {});
    void clearPicture();
    // Mirrors what the box shows, top to bottom, over its whole inner area:
    // twice restores it.
    void flip();
    // What the inner area shows now, at one pixel a unit.
    [[nodiscard]] QImage shownImage() const;
    [[nodiscard]] bool hasPicture() const { return !m_shown.isNull(); }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_background;
    QImage m_shown;
};

// A borderless text box; clicks on it are reported whether or not it takes
// typing.
class TextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    enum class Lines { One, Several };
    TextBox(const QString &name, QWidget *parent, Lines lines, bool border = false);

    void setText(const QString &text);
    [[nodiscard]] QString text() const;
    void setColors(const QColor &text, const QColor &background);

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Not a ClickDetector: the text sees the press and the release first.
    ClickRule m_clicks;
};

// A label that takes its own clicks instead of passing them to what lies
// under it.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    ClickLabel(const QString &name, const QString &caption, QWidget *parent);

    void setColors(const QColor &text, const QColor &background);
    // Pictures of the label as drawn, one for each pixel ratio they were
    // drawn at. The label shows the one that fits its size and ratio, and
    // draws its text only where none fits.
    void setDrawnCaption(QList<QImage> drawn);
    [[nodiscard]] bool showsDrawnCaption() const;

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] const QImage *fittingCaption(qreal ratio) const;

    QList<QImage> m_drawn;
};

// A read-only text box of the card texts: one colour on black.
[[nodiscard]] TextBox *makeCardText(const QString &name, QWidget *parent, TextBox::Lines lines, QRect place,
                                    const QFont &font, const QColor &color, bool border = false);

[[nodiscard]] QRadioButton *makeOptionButton(const QString &name, const QString &caption, QWidget *parent);
// Clears `option` even when it is the selected one of its group.
void deselect(QRadioButton *option);
// Checks or clears `option` without running its handlers.
void setCheckedQuietly(QRadioButton *option, bool checked);

// A button of the main window: the desktop's look, in the window's typeface.
[[nodiscard]] QPushButton *makeCommandButton(const QString &caption, QWidget *parent, QRect place);
// Sets a command button's caption in the buttons' typeface; a caption longer
// than the button is wide (another language's) is set smaller until it fits,
// down to 6.5 points, rather than cut.
void setFittingCaption(QPushButton *button, const QString &caption);
// What a command button's bevel takes of its width, both sides together.
inline constexpr int CaptionBevel = 2;

void setColors(QWidget *widget, const QColor &text, const QColor &background);
// The desktop's own colours, whatever the container's.
void keepDesktopLook(QWidget *widget);

// A field's caption on black, as plain text, whose mnemonic moves to `buddy`.
[[nodiscard]] QLabel *makeFieldCaption(const QString &text, QWidget *buddy, QWidget *parent,
                                       const QColor &color = colors::LightOrange);
// A tick box on black: the desktop's box, so the tick shows, with its
// caption in `color`.
void colorTickBox(QCheckBox *box, const QColor &color);

// Gives `owner` the three idle timers "TimerAtEndFile", "TimerEffect" and
// "TimerMisc". Nothing starts them: they exist only so that their object
// names are present for automation that looks for them.
void addNamedTimers(QObject *owner);

} // namespace sothmira
