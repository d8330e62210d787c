// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the splash's captions, as the splash itself draws them, into the
// pictures it shows while the fonts are not yet read:
//
//   splash-captions <folder>
#include "ui/controls.h"
#include "ui/look.h"
#include "ui/splashscreen.h"
#include "ui/windowlanguage.h"

#include <QApplication>
#include <QDir>
#include <QImage>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Drawn the same on any build machine, display or none.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: splash-captions <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    sothmira::installFontSubstitutions();
    // Each language's captions, as the splash shows them in that language.
    for (const sothmira::Language language : sothmira::AllLanguages) {
        sothmira::applyLanguage(language);
        sothmira::SplashScreen splash;
        for (sothmira::ClickLabel *caption : splash.captions()) {
            // Pictures of an earlier build in the working folder are not copied.
            caption->setDrawnCaption({});
            for (const int ratio : sothmira::DrawnCaptionRatios) {
                QImage drawn(caption->size() * ratio, QImage::Format_RGB32);
                drawn.setDevicePixelRatio(ratio);
                caption->render(&drawn);
                const QString file = folder.filePath(
                    sothmira::drawnCaptionFile(caption->objectName(), ratio, language));
                if (!drawn.save(file, "png")) {
                    std::fprintf(stderr, "splash-captions: cannot write %s\n", qPrintable(file));
                    return 1;
                }
            }
        }
    }
    return 0;
}
