// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/language.h"

#include <QWidget>

class QTimer;

namespace sothmira {

class ClickLabel;
class PictureBox;

// The file a caption of the splash is drawn into when the program is built,
// at `ratio` pixels a unit: "splash-Label1.png", "splash-Label1@2x.png" in
// English, "splash-Label1-de.png", "splash-Label1-de@2x.png" in German.
[[nodiscard]] QString drawnCaptionFile(const QString &caption, int ratio, Language language = Language::English);
// The ratios the captions are drawn at.
inline constexpr int DrawnCaptionRatios[] = {1, 2};

// The black backdrop behind every window of the program for the whole run.
// It takes no input and cannot be activated.
class Backdrop : public QWidget {
    Q_OBJECT
public:
    explicit Backdrop(QWidget *parent = nullptr);

Q_SIGNALS:
    // The desktop made the backdrop the active window (a click on it, say):
    // the window in front of it belongs there.
    void activated();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
};

// The opening window. A click anywhere on it opens the main window; keys do
// nothing.
class SplashScreen : public QWidget {
    Q_OBJECT
public:
    explicit SplashScreen(QWidget *parent = nullptr);

    PictureBox *background = nullptr;
    PictureBox *banner = nullptr;
    PictureBox *leftGoddess = nullptr;
    PictureBox *rightGoddess = nullptr;
    ClickLabel *versionCaption = nullptr;
    ClickLabel *titleCaption = nullptr;
    ClickLabel *beginCaption = nullptr;
    [[nodiscard]] QList<ClickLabel *> captions() const { return {versionCaption, titleCaption, beginCaption}; }
    QTimer *effectTimer = nullptr;
    QTimer *endOfFileTimer = nullptr;
    QTimer *spareTimer = nullptr;

Q_SIGNALS:
    void clicked();
    // Once, when the splash's first paint pass is over.
    void firstPainted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The holder, the goddesses and the banner, then the three captions on
    // the holder.
    void makePictures();
    void makeCaptions();
    void clickedAnywhere();
};

} // namespace sothmira
