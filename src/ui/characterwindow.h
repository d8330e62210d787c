// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/characterfile.h"
#include "core/speechsynthesizer.h"

#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QWidget>

class QPropertyAnimation;

namespace sothmira {

// The figure on the desktop: a frameless window above the others that plays
// the character's animations, moves her mouth with the voice and tells a
// click from a drag.
class CharacterWindow final : public QWidget {
    Q_OBJECT
public:
    // `character` must have every animation missingCharacterAnimation() asks for.
    explicit CharacterWindow(const CharacterData &character);
    ~CharacterWindow() override;

    // Glides to the top-left corner `position` (jumps when hidden).
    void moveToPosition(QPoint position);
    void setSpeaking(bool speaking);
    void setMouth(MouthShape shape, SpeechVoice voice);

    // What is shown now, for a test: the animation and the frame index.
    [[nodiscard]] QString currentAnimation() const { return m_animation; }
    [[nodiscard]] int currentFrame() const { return m_frame; }

Q_SIGNALS:
    void clicked();
    void dragCompleted();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void play(const QString &animation);
    void showFrame(int frame);
    void nextStep();
    void settle();

    CharacterData m_data;
    QList<QPixmap> m_pixmaps;
    QList<QRegion> m_masks;
    QString m_animation;
    int m_step = 0;
    int m_frame = -1;
    QTimer m_stepTimer;
    bool m_speaking = false;
    MouthShape m_mouth = MouthShape::Closed;
    SpeechVoice m_voice = SpeechVoice::Normal;
    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_pressGlobal;
    QPoint m_pressWindow;
    QPointer<QPropertyAnimation> m_glide;
};

} // namespace sothmira
