// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/splashscreen.h"

#include "ui/controls.h"
#include "ui/look.h"
#include "ui/windowdecorations.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>

namespace sothmira {

Backdrop::Backdrop(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnBottomHint)
{
    setObjectName(QStringLiteral("Form88"));
    setWindowTitle(QStringLiteral("Sothmira"));
    setColors(this, colors::White, colors::Black);
    setEnabled(false);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    matchFrameToFlags(this);
}

namespace {

// Neither window has a close box, and only the program closes them: the
// desktop may still ask (Alt+F4, a taskbar's "Close"), and a splash closed
// that way would leave nothing to click but the disabled backdrop.
void refuseTheDesktop(QCloseEvent *event)
{
    event->setAccepted(!event->spontaneous());
}

// The captions as drawn, in the language in force, when the program was
// built; a file missing or unreadable leaves that ratio to the text.
QList<QImage> readDrawnCaption(const QString &caption)
{
    QList<QImage> drawn;
    for (const int ratio : DrawnCaptionRatios) {
        QImageReader reader(drawnCaptionFile(caption, ratio, textLanguage()), "png");
        reader.setAutoDetectImageFormat(false);
        QImage picture = reader.read();
        if (picture.isNull())
            continue;
        picture.setDevicePixelRatio(ratio);
        drawn.append(picture);
    }
    return drawn;
}

} // namespace

QString drawnCaptionFile(const QString &caption, int ratio, Language language)
{
    const QString name = language == Language::English ? caption
                                                       : QStringLiteral("%1-%2").arg(caption, languageCode(language));
    return ratio == 1 ? QStringLiteral("splash-%1.png").arg(name)
                      : QStringLiteral("splash-%1@%2x.png").arg(name).arg(ratio);
}

void Backdrop::closeEvent(QCloseEvent *event)
{
    refuseTheDesktop(event);
}

void Backdrop::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Q_EMIT activated();
}

SplashScreen::SplashScreen(QWidget *parent)
    : QWidget(parent,
              Qt::Window | Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("SplashForm"));
    setWindowTitle(QStringLiteral("Sothmira"));
    setColors(this, colors::White, colors::Black);
    setFixedSize(twips(11910), twips(8595));
    matchFrameToFlags(this);

    makePictures();
    makeCaptions();
    for (PictureBox *box : {background, banner, leftGoddess, rightGoddess})
        connect(box, &PictureBox::clicked, this, &SplashScreen::clickedAnywhere);

    auto makeTimer = [this](const char *name) {
        auto *timer = new QTimer(this);
        timer->setObjectName(QString::fromLatin1(name));
        return timer;
    };
    effectTimer = makeTimer("TimerEffect");
    endOfFileTimer = makeTimer("TimerAtEndFile");
    spareTimer = makeTimer("TimerMisc");

    centreOnScreen(this, QGuiApplication::primaryScreen());
    // The holder covers the whole window: its paint is the splash's.
    background->installEventFilter(this);

    // Reading the fonts and drawing the script's letters took longer than
    // the rest of the splash together (15-20 ms here): the captions show as
    // drawn when the program was built, and the fonts are read once the
    // splash is up.
    for (ClickLabel *caption : captions())
        caption->setDrawnCaption(readDrawnCaption(caption->objectName()));
}

void SplashScreen::makePictures()
{
    background = new PictureBox(QStringLiteral("picHolder"), this);
    background->setGeometry(twipsRect(0, 0, 12120, 9015));

    leftGoddess = new PictureBox(QStringLiteral("Picture2"), background, true);
    leftGoddess->setGeometry(twipsRect(240, 2280, 1695, 4215));
    leftGoddess->setBackground(Qt::white);
    const QImage goddess(QStringLiteral("Goddess.gif"));
    leftGoddess->showPicture(goddess);
    rightGoddess = new PictureBox(QStringLiteral("Picture3"), background, true);
    rightGoddess->setGeometry(twipsRect(9960, 2280, 1695, 4215));
    rightGoddess->setBackground(Qt::white);
    // The same goddess, turned to face the other one.
    rightGoddess->showPicture(goddess, Qt::Horizontal);
    banner = new PictureBox(QStringLiteral("Picture1"), background);
    banner->setGeometry(twipsRect(2040, 3480, 7815, 1815));
    banner->loadPicture(QStringLiteral("Banner.gif"));
}

void SplashScreen::makeCaptions()
{
    auto label = [this](const char *name, const QString &caption, QRect place, double points) {
        auto *l = new ClickLabel(QString::fromLatin1(name), caption, background);
        l->setGeometry(place);
        l->setColors(colors::Red, colors::Black);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        l->setFont(scriptFont(points));
        connect(l, &ClickLabel::clicked, this, &SplashScreen::clickedAnywhere);
        return l;
    };
    titleCaption = label("Label2", QStringLiteral("Sothmira"), twipsRect(2040, 2280, 7815, 615), 24);
    versionCaption = label("Label1", tr("Sothmira  Version 6.0"), twipsRect(2040, 5760, 7815, 615), 24);
    beginCaption = label("Label3", tr("Click anywhere to begin your reading"), twipsRect(2040, 6480, 7815, 495), 14.25);
}

bool SplashScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == background && event->type() == QEvent::Paint) {
        background->removeEventFilter(this);
        QTimer::singleShot(0, this, &SplashScreen::firstPainted);
    }
    return QWidget::eventFilter(watched, event);
}

void SplashScreen::clickedAnywhere()
{
    Q_EMIT clicked();
}

void SplashScreen::keyPressEvent(QKeyEvent *event)
{
    event->accept();
}

void SplashScreen::closeEvent(QCloseEvent *event)
{
    refuseTheDesktop(event);
}

} // namespace sothmira
