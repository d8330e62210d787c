// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls.h"

#include "core/fileproblems.h"
#include "ui/look.h"

#include <QApplication>
#include <QBuffer>
#include <QImageReader>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

namespace sothmira {

// Provides the widgets and helpers the windows are built from: boxes for pictures and text,
// clickable labels, and the palettes that colour them. ClickRule decides what a click is.
// ClickDetector applies it as an event filter for PictureBox and ClickLabel and swallows their
// button events, while TextBox asks it from its own mouse handlers so that the editor still gets
// them. PictureBox composes its picture once into an image of its inner area, and painting,
// flipping and reading back all work on that image.
void addNamedTimers(QObject *owner)
{
    for (const char *name : {"TimerAtEndFile", "TimerEffect", "TimerMisc"}) {
        auto *timer = new QTimer(owner);
        timer->setObjectName(QString::fromLatin1(name));
    }
}

// Which role a widget paints with depends on its kind, so the background and text roles are set in
// threes, for every colour group at once. Without the automatic fill a plain widget would not
// paint its background at all.
void setColors(QWidget *widget, const QColor &text, const QColor &background)
{
    QPalette palette = widget->palette();
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, background);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, text);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void keepDesktopLook(QWidget *widget)
{
    // Every role is set explicitly, or the black of the panel below would
    // show through.
    QPalette palette = QApplication::palette(widget);
    // Writing each brush back to itself is not idle: setBrush marks the role as set on this
    // palette, and only unmarked roles are taken from the parent.
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            palette.setBrush(g, r, palette.brush(g, r));
        }
    }
    widget->setPalette(palette);
}

void ClickRule::press(const QMouseEvent &event)
{
    m_pressed = event.button() == Qt::LeftButton;
}

bool ClickRule::release(const QMouseEvent &event)
{
    // The exchange stands first so that any release clears the press. After a left press, a right
    // release gives false, and so does the left release that follows.
    return std::exchange(m_pressed, false) && event.button() == Qt::LeftButton;
}

// The detector is a child of the control and goes with it, so callers need not keep the pointer.
ClickDetector::ClickDetector(QWidget *control) : QObject(control), m_control(control)
{
    control->installEventFilter(this);
}

bool ClickDetector::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_control || !m_control->isEnabled())
        return false;
    switch (event->type()) {
    // The second press of a double click counts as a press of its own.
    case QEvent::MouseButtonPress:
    // Qt sends press, release, double click, release, so a double click reports two clicks.
    case QEvent::MouseButtonDblClick:
        m_rule.press(*static_cast<QMouseEvent *>(event));
        event->accept();
        return true;
    case QEvent::MouseButtonRelease: {
        auto *release = static_cast<QMouseEvent *>(event);
        // The rule is asked before the position, because && would otherwise skip it for a release
        // outside the control and leave the press pending.
        const bool click = m_rule.release(*release) && m_control->rect().contains(release->position().toPoint());
        release->accept();
        if (click)
            Q_EMIT clicked();
        return true;
    }
    default:
        return false;
    }
}

PictureBox::PictureBox(const QString &name, QWidget *parent, bool border) : QFrame(parent), m_background(Qt::black)
{
    setObjectName(name);
    if (border) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(2);
    }
    setColors(this, Qt::white, m_background);
    connect(new ClickDetector(this), &ClickDetector::clicked, this, &PictureBox::clicked);
}

void PictureBox::setBackground(const QColor &color)
{
    m_background = color;
    setColors(this, Qt::white, color);
    update();
}

void loadPictureReader()
{
    // The signature alone is enough to have the handler looked up; the answer of canRead is
    // dropped because only the loading counts.
    QByteArray header("GIF89a");
    QBuffer device(&header);
    device.open(QIODevice::ReadOnly);
    // Told the format and not to guess, Qt loads the GIF plugin alone;
    // otherwise it asks the other image plugins first, and loads them (WebP
    // and SVG among them, with libraries of their own).
    QImageReader reader(&device, "gif");
    reader.setAutoDetectImageFormat(false);
    (void)reader.canRead();
}

bool PictureBox::loadPicture(const QString &file, Qt::Orientations mirrored)
{
    // A missing or undecodable file gives a null image, which showPicture refuses before it
    // changes anything.
    if (showPicture(QImage(file), mirrored))
        return true;
    reportUnusableFile(file, missingOr(file, QStringLiteral("not a picture Sothmira can read")),
                       QStringLiteral("its place stays empty"));
    return false;
}

bool PictureBox::showPicture(const QImage &read, Qt::Orientations mirrored)
{
    if (read.isNull())
        return false;
    QImage picture = read;
    if (mirrored)
        picture = picture.mirrored(mirrored.testFlag(Qt::Horizontal), mirrored.testFlag(Qt::Vertical));
    // A 100 by 80 picture in a 120 by 90 area leaves 20 columns on the right and 10 rows below in
    // the background colour; a larger picture is cut off. The minimum of one pixel matters because
    // an image without size is null, which would read as no picture.
    QImage shown(contentsRect().size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    shown.fill(m_background);
    QPainter painter(&shown);
    painter.drawImage(0, 0, picture);
    painter.end();
    m_shown = shown;
    update();
    return true;
}

void PictureBox::clearPicture()
{
    m_shown = QImage();
    update();
}

void PictureBox::flip()
{
    if (m_shown.isNull()) {
        // A box showing nothing but its colour looks the same mirrored.
        return;
    }
    // The whole area is turned, not just the picture: one 80 rows high at the top of a 90-row area
    // moves to rows 10 to 89.
    m_shown = m_shown.mirrored(false, true);
    update();
}

QImage PictureBox::shownImage() const
{
    if (!m_shown.isNull())
        return m_shown;
    QImage plain(contentsRect().size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    plain.fill(m_background);
    return plain;
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (m_shown.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Starting at the contents rectangle keeps the picture inside the border, two pixels in when
    // there is one.
    painter.drawImage(contentsRect().topLeft(), m_shown);
}

TextBox::TextBox(const QString &name, QWidget *parent, Lines lines, bool border) : QPlainTextEdit(parent)
{
    setObjectName(name);
    if (!border)
        setFrameStyle(QFrame::NoFrame);
    setLineWrapMode(lines == Lines::One ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next control instead of being typed into the text.
    setTabChangesFocus(true);
    document()->setDocumentMargin(1);
}

void TextBox::setText(const QString &text)
{
    setPlainText(text);
}

QString TextBox::text() const
{
    return toPlainText();
}

void TextBox::setColors(const QColor &text, const QColor &background)
{
    // The viewport is a widget of its own that paints the text area, so it needs the colours too.
    // The qualified name is required because this method hides the free function.
    sothmira::setColors(this, text, background);
    sothmira::setColors(viewport(), text, background);
}

void TextBox::mousePressEvent(QMouseEvent *event)
{
    m_clicks.press(*event);
    QPlainTextEdit::mousePressEvent(event);
}

void TextBox::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_clicks.release(*event);
    // The editor finishes with the release first, so a slot on clicked finds the cursor and
    // selection settled.
    QPlainTextEdit::mouseReleaseEvent(event);
    if (click)
        Q_EMIT clicked();
}

ClickLabel::ClickLabel(const QString &name, const QString &caption, QWidget *parent) : QLabel(caption, parent)
{
    setObjectName(name);
    // What these labels show is read as it stands, a person's own spread
    // name too: a name with "<b>" in it is not markup.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(new ClickDetector(this), &ClickDetector::clicked, this, &ClickLabel::clicked);
}

void ClickLabel::setColors(const QColor &text, const QColor &background)
{
    sothmira::setColors(this, text, background);
}

void ClickLabel::setDrawnCaption(QList<QImage> drawn)
{
    m_drawn = std::move(drawn);
    update();
}

bool ClickLabel::showsDrawnCaption() const
{
    return fittingCaption(devicePixelRatioF()) != nullptr;
}

// Compares size in device-independent units: a 150 by 30 image with ratio 1.5 fits a label of 100
// by 20. The result points into m_drawn and is good only until setDrawnCaption replaces the list.
const QImage *ClickLabel::fittingCaption(qreal ratio) const
{
    for (const QImage &drawn : m_drawn) {
        if (qFuzzyCompare(drawn.devicePixelRatio(), ratio) && drawn.deviceIndependentSize() == QSizeF(size()))
            return &drawn;
    }
    return nullptr;
}

void ClickLabel::paintEvent(QPaintEvent *event)
{
    // The ratio of what is painted on: the screen's, or another's when the
    // label is rendered into a picture.
    QPainter painter(this);
    const QPaintDevice *target = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    if (const QImage *drawn = fittingCaption(target ? target->devicePixelRatio() : devicePixelRatioF())) {
        painter.drawImage(QPoint(0, 0), *drawn);
        return;
    }
    // QLabel opens its own painter on the label, and a widget can have only one active at a time.
    painter.end();
    QLabel::paintEvent(event);
}

TextBox *makeCardText(const QString &name, QWidget *parent, TextBox::Lines lines, QRect place, const QFont &font,
                      const QColor &color, bool border)
{
    auto *box = new TextBox(name, parent, lines, border);
    box->setGeometry(place);
    box->setFont(font);
    box->setColors(color, Qt::black);
    box->setReadOnly(true);
    return box;
}

QRadioButton *makeOptionButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *option = new QRadioButton(caption, parent);
    option->setObjectName(name);
    setColors(option, Qt::white, Qt::black);
    // The indicator is drawn in the base colour: keep it light on black.
    QPalette palette = option->palette();
    // These follow setColors, which has just made Base black and Text white. The caption stays
    // white through WindowText.
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    option->setPalette(palette);
    return option;
}

void deselect(QRadioButton *option)
{
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
}

void setCheckedQuietly(QRadioButton *option, bool checked)
{
    const QSignalBlocker quiet(option);
    if (checked)
        option->setChecked(true);
    else
        deselect(option);
}

QPushButton *makeCommandButton(const QString &caption, QWidget *parent, QRect place)
{
    auto *button = new QPushButton(caption, parent);
    keepDesktopLook(button);
    button->setGeometry(place);
    button->setFont(sansFont(8.25));
    return button;
}

void setFittingCaption(QPushButton *button, const QString &caption)
{
    // The room inside the button's bevel.
    const int room = button->width() - CaptionBevel;
    double points = 8.25;
    while (points > 6.5 && QFontMetrics(sansFont(points)).horizontalAdvance(caption) > room)
        points -= 0.25;
    button->setFont(sansFont(points));
    button->setText(caption);
}

QLabel *makeFieldCaption(const QString &text, QWidget *buddy, QWidget *parent, const QColor &color)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(sansFont(8.25));
    setColors(label, color, Qt::black);
    label->setBuddy(buddy);
    return label;
}

void colorTickBox(QCheckBox *box, const QColor &color)
{
    // This comes first because it replaces the entire palette and would undo the two roles set
    // below.
    keepDesktopLook(box);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, color);
    box->setPalette(palette);
}

} // namespace sothmira
