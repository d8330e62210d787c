// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/characterwindow.h"

#include "ui/windowdecorations.h"

#include <QApplication>
#include <QBitmap>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>

#include <cstring>

namespace sothmira {
namespace {

// Plays a character's frames in a shaped window and decides which animation has the right to show.
// The constructor turns each frame into a pixmap and a mask and starts Idle; from then on a
// single-shot timer calls nextStep, which arms it again for the next step. Speech arrives through
// setSpeaking and setMouth, which store their state and leave the choice to settle. A drag or a
// running Click holds settle back, and the end of either calls it again, so speech that changed
// meanwhile appears then.
const QString Idle = QStringLiteral("Idle");
const QString Speak = QStringLiteral("Speak");
const QString Whisper = QStringLiteral("Whisper");
const QString Click = QStringLiteral("Click");
const QString Drag = QStringLiteral("Drag");

// Pixels per millisecond of a glide, and its longest time.
constexpr double GlideSpeed = 2.0;
constexpr int LongestGlideMs = 450;

} // namespace

CharacterWindow::CharacterWindow(const CharacterData &character)
    : QWidget(nullptr, FloatingWindowFlags), m_data(character)
{
    setUpFloatingWindow(this, QStringLiteral("Isis"), QStringLiteral("Isis"));
    setFixedSize(m_data.width, m_data.height);
    // Rows are copied one at a time to the image's own scan lines. The offset into the frame
    // counts its elements, while the copied length counts bytes, four to a pixel.
    for (const CharacterFrame &frame : m_data.frames) {
        QImage image(m_data.width, m_data.height, QImage::Format_ARGB32);
        for (int y = 0; y < m_data.height; ++y)
            std::memcpy(image.scanLine(y), frame.data() + static_cast<std::size_t>(y) * m_data.width,
                        static_cast<std::size_t>(m_data.width) * 4);
        m_pixmaps.append(QPixmap::fromImage(image));
        // Without a compositor a translucent window is drawn on black: the
        // mask keeps the desktop showing around her outline.
        m_masks.append(QRegion(QBitmap::fromImage(image.createAlphaMask())));
    }
    m_stepTimer.setSingleShot(true);
    connect(&m_stepTimer, &QTimer::timeout, this, &CharacterWindow::nextStep);
    play(Idle);
}

CharacterWindow::~CharacterWindow() = default;

void CharacterWindow::moveToPosition(QPoint position)
{
    // A glide still running would go on setting the position against the new move. m_glide is a
    // QPointer, so it becomes null by itself once a stopped glide is deleted.
    if (m_glide)
        m_glide->stop();
    const int distance = (position - pos()).manhattanLength();
    if (!isVisible() || distance == 0) {
        move(position);
        return;
    }
    auto *glide = new QPropertyAnimation(this, "pos", this);
    // 300 pixels take 300 / 2.0 + 1 = 151 ms; from 898 pixels on, the limit of 450 holds. The
    // added 1 keeps a one-pixel glide from having no duration.
    glide->setDuration(std::min(LongestGlideMs, static_cast<int>(distance / GlideSpeed) + 1));
    glide->setEasingCurve(QEasingCurve::OutCubic);
    glide->setEndValue(position);
    m_glide = glide;
    glide->start(QAbstractAnimation::DeleteWhenStopped);
}

void CharacterWindow::setSpeaking(bool speaking)
{
    m_speaking = speaking;
    if (!speaking)
        m_mouth = MouthShape::Closed;
    settle();
}

void CharacterWindow::setMouth(MouthShape shape, SpeechVoice voice)
{
    m_mouth = shape;
    m_voice = voice;
    settle();
}

// Shows what the figure should show now that nothing more urgent plays:
// the mouth while she speaks, else breathing.
void CharacterWindow::settle()
{
    if (m_dragging || m_animation == Click)
        return;
    if (m_speaking) {
        const QString &pose = m_voice == SpeechVoice::Whisper ? Whisper : Speak;
        const CharacterAnimation *mouths = m_data.animation(pose);
        m_stepTimer.stop();
        m_animation = pose;
        // The numeric value of the mouth shape is the step index, so the steps of Speak and
        // Whisper must stand in the order of MouthShape.
        m_step = static_cast<int>(m_mouth);
        showFrame(mouths->steps.value(m_step).frame);
        return;
    }
    // An Idle already running is left alone, or each call would throw the breathing back to its
    // first step.
    if (m_animation != Idle)
        play(Idle);
}

void CharacterWindow::play(const QString &animation)
{
    m_animation = animation;
    m_step = 0;
    const CharacterAnimation *played = m_data.animation(animation);
    showFrame(played->steps.first().frame);
    m_stepTimer.start(played->steps.first().durationMs);
}

void CharacterWindow::nextStep()
{
    const CharacterAnimation *played = m_data.animation(m_animation);
    // Mouth poses advance with setMouth, not with time, so the timer is not armed again for them.
    if (!played || m_animation == Speak || m_animation == Whisper)
        return;
    ++m_step;
    if (m_step >= played->steps.size()) {
        if (!played->loops) {
            // The name has to go first: settle returns at once while it still reads Click.
            m_animation.clear();
            settle();
            return;
        }
        m_step = 0;
    }
    const CharacterStep &step = played->steps.at(m_step);
    showFrame(step.frame);
    m_stepTimer.start(step.durationMs);
}

void CharacterWindow::showFrame(int frame)
{
    // An index outside the frames keeps the last picture, and an unchanged one saves setting the
    // mask and repainting.
    if (frame == m_frame || frame < 0 || frame >= m_pixmaps.size())
        return;
    m_frame = frame;
    setMask(m_masks.at(frame));
    update();
}

void CharacterWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Source mode replaces pixels together with their alpha, so the transparent fill wipes the
    // previous frame instead of blending over it.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    if (m_frame >= 0)
        painter.drawPixmap(0, 0, m_pixmaps.at(m_frame));
}

void CharacterWindow::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    m_dragging = false;
    m_pressGlobal = event->globalPosition().toPoint();
    m_pressWindow = pos();
    event->accept();
}

void CharacterWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    const QPoint delta = event->globalPosition().toPoint() - m_pressGlobal;
    // The distance only decides when a drag begins. Once begun it stays a drag, even if the
    // pointer returns to where it was pressed.
    if (!m_dragging && delta.manhattanLength() >= QApplication::startDragDistance()) {
        m_dragging = true;
        if (m_glide)
            m_glide->stop();
        play(Drag);
    }
    // Measured from the press, not from the last event: a window pressed at (100, 100) with the
    // pointer moved by (30, -5) stands at (130, 95).
    if (m_dragging)
        move(m_pressWindow + delta);
    event->accept();
}

void CharacterWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    m_pressed = false;
    event->accept();
    if (m_dragging) {
        // Cleared before settle, which does nothing during a drag.
        m_dragging = false;
        m_animation.clear();
        settle();
        Q_EMIT dragCompleted();
        return;
    }
    play(Click);
    Q_EMIT clicked();
}

} // namespace sothmira
