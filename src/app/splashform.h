// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QTimer;

namespace sothmira {

class ClickLabel;
class PictureBox;

// The file a caption of the splash is drawn into when the program is built,
// at `ratio` pixels a unit: "splash-Label1.png", "splash-Label1@2x.png".
[[nodiscard]] QString drawnCaptionFile(const QString &caption, int ratio);
// The ratios the captions are drawn at.
inline constexpr int DrawnCaptionRatios[] = {1, 2};

// The black backdrop behind every window of the program for the whole run.
// It takes no input and cannot be activated.
class Form88 : public QWidget {
    Q_OBJECT
public:
    explicit Form88(QWidget *parent = nullptr);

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
class SplashForm : public QWidget {
    Q_OBJECT
public:
    explicit SplashForm(QWidget *parent = nullptr);

    PictureBox *picHolder = nullptr;
    PictureBox *Picture1 = nullptr;
    PictureBox *Picture2 = nullptr;
    PictureBox *Picture3 = nullptr;
    ClickLabel *Label1 = nullptr;
    ClickLabel *Label2 = nullptr;
    ClickLabel *Label3 = nullptr;
    [[nodiscard]] QList<ClickLabel *> captions() const { return {Label1, Label2, Label3}; }
    QTimer *TimerEffect = nullptr;
    QTimer *TimerAtEndFile = nullptr;
    QTimer *TimerMisc = nullptr;

Q_SIGNALS:
    void clicked();
    // Once, when the splash's first paint pass is over.
    void firstPainted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Splash_Click();
};

} // namespace sothmira
