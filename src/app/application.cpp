// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"

#include "media/mediacommands.h"
#include "media/musicloop.h"
#include "ui/controls.h"
#include "ui/infowindows.h"
#include "ui/mythwindow.h"
#include "ui/pointerthemes.h"
#include "ui/splashscreen.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace sothmira {
namespace {

// How long the backdrop waits for the splash's first paint at most.
constexpr int BackdropLatestMs = 250;
// How long after the main window is shown the journal opens.
constexpr int JournalOpensAfterMs = 500;

// A window may be closed from inside one of its own handlers: it goes when
// control is back in the event loop.
void closeAndDelete(QWidget *window)
{
    if (!window)
        return;
    window->close();
    window->deleteLater();
}

} // namespace

Application::Application(MainWindowServices services, QObject *parent) : QObject(parent), m_services(services) {}

Application::~Application()
{
    delete m_mainWindow.data();
    delete m_splash.data();
    delete m_backdrop.data();
}

void Application::start()
{
    m_backdrop = new Backdrop;
    connect(m_backdrop, &Backdrop::activated, this, [this] {
        if (m_mainWindow)
            m_mainWindow->bringBack();
        else if (m_splash)
            m_splash->raise();
    });
    m_splash = new SplashScreen;
    connect(m_splash, &SplashScreen::clicked, this, &Application::leaveSplash);
    // The backdrop is up from the load step on, but paints only after the
    // splash: a whole black screen painted first would hold the splash back
    // by a frame. Should the splash never be painted (not exposed on any
    // screen, say), the backdrop paints a moment later all the same.
    m_backdrop->setUpdatesEnabled(false);
    connect(m_splash, &SplashScreen::firstPainted, this, &Application::paintBackdrop);
    QTimer::singleShot(BackdropLatestMs, this, &Application::paintBackdrop);
    loadSplash();
    m_splash->show();
    m_splash->raise();
    m_splash->activateWindow();
}

void Application::loadSplash()
{
    // Each step that fails is skipped and the next one runs: MediaCommands
    // reports through results, which nobody needs here.
    // The watch lives on the splash's banner and ends when the splash goes.
    if (MediaCommands *media = m_services.media)
        playLooping(*media, m_splash->banner, MusicAlias, QStringLiteral("Oasis.mp3"));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        m_backdrop->setGeometry(screen->geometry());
    m_backdrop->showMaximized();
}

void Application::paintBackdrop()
{
    if (m_backdrop && !m_backdrop->updatesEnabled()) {
        m_backdrop->setUpdatesEnabled(true);
        Q_EMIT splashUp();
    }
}

void Application::leaveSplash()
{
    if (m_mainWindow)
        return;
    paintBackdrop();
    m_mainWindow = new MainWindow(m_services);
    connect(m_mainWindow, &MainWindow::quitRequested, this, &Application::quit, Qt::QueuedConnection);
    m_mainWindow->show();
    m_mainWindow->raise();
    m_mainWindow->activateWindow();
    // The splash goes, and with it the host of the opening music's end watch.
    closeAndDelete(m_splash.data());
    // The journal opens once the window stands and has been painted, so that
    // a journal that had to be moved aside is told at the start, not in the
    // middle of a reading, and the window comes up no later for it.
    QTimer::singleShot(JournalOpensAfterMs, m_mainWindow, [window = m_mainWindow] {
        if (window->choices().keepReadings)
            (void)window->openJournal();
    });
}

void Application::quit()
{
    if (MediaCommands *media = m_services.media) {
        media->MediaStop(MusicAlias);
        media->MediaClose(MusicAlias);
    }
    InfoWindows *info = m_services.infoWindows;
    const auto closeInfo = [info](InfoWindowId id) {
        if (info)
            info->close(id);
    };
    if (m_mainWindow)
        closeAndDelete(m_mainWindow->mythWindow());
    closeInfo(InfoWindowId::Credits);
    closeInfo(InfoWindowId::Faq);
    if (m_mainWindow)
        m_mainWindow->allowClose();
    closeAndDelete(m_mainWindow.data());
    closeInfo(InfoWindowId::Installation);
    closeInfo(InfoWindowId::Contents);
    closeInfo(InfoWindowId::ProblemAnalysis);
    closeInfo(InfoWindowId::Help);
    closeAndDelete(m_splash.data());
    closeInfo(InfoWindowId::History);
    closeAndDelete(m_backdrop.data());
    if (m_services.cursors)
        m_services.cursors->useNormalPointer();
    Q_EMIT finished();
    QCoreApplication::exit(0);
}

} // namespace sothmira
