// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include "app/controls.h"
#include "app/cursorthemes.h"
#include "app/infowindows.h"
#include "app/splashform.h"
#include "deck/ed2.h"
#include "media/modulemultimedia.h"
#include "media/musicloop.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace sothmira {
namespace {

// How long the backdrop waits for the splash's first paint at most.
constexpr int BackdropLatestMs = 250;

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

Application::Application(Form1Services services, QObject *parent)
    : QObject(parent)
    , m_services(services)
{
}

Application::~Application()
{
    delete m_form1.data();
    delete m_splash.data();
    delete m_form88.data();
}

void Application::start()
{
    m_form88 = new Form88;
    connect(m_form88, &Form88::activated, this, [this] {
        if (m_form1)
            m_form1->bringBack();
        else if (m_splash)
            m_splash->raise();
    });
    m_splash = new SplashForm;
    connect(m_splash, &SplashForm::clicked, this, &Application::SplashForm_Click);
    // The backdrop is up from the load step on, but paints only after the
    // splash: a whole black screen painted first would hold the splash back
    // by a frame. Should the splash never be painted (not exposed on any
    // screen, say), the backdrop paints a moment later all the same.
    m_form88->setUpdatesEnabled(false);
    connect(m_splash, &SplashForm::firstPainted, this, &Application::paintBackdrop);
    QTimer::singleShot(BackdropLatestMs, this, &Application::paintBackdrop);
    Splash_Load();
    m_splash->show();
    m_splash->raise();
    m_splash->activateWindow();
}

void Application::Splash_Load()
{
    // Each step that fails is skipped and the next one runs: the wrapper
    // reports through results, which nobody needs here.
    // The watch lives on the splash's banner and ends when the splash goes.
    if (ModuleMultimedia *media = m_services.media)
        playLooping(*media, m_splash->Picture1, QStringLiteral("Movie0"), QStringLiteral("Oasis.mp3"));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        m_form88->setGeometry(screen->geometry());
    m_form88->showMaximized();
}

void Application::paintBackdrop()
{
    if (m_form88 && !m_form88->updatesEnabled()) {
        m_form88->setUpdatesEnabled(true);
        Q_EMIT splashUp();
    }
}

void Application::SplashForm_Click()
{
    if (m_form1)
        return;
    paintBackdrop();
    m_form1 = new Form1(m_services);
    connect(m_form1, &Form1::quitRequested, this, &Application::Quit_Program, Qt::QueuedConnection);
    m_form1->show();
    m_form1->raise();
    m_form1->activateWindow();
    Q_EMIT form1Shown();
    // The splash goes, and with it the host of the opening music's end watch.
    closeAndDelete(m_splash.data());
}

void Application::Quit_Program()
{
    if (ModuleMultimedia *media = m_services.media) {
        media->MediaStop(QStringLiteral("Movie0"));
        media->MediaClose(QStringLiteral("Movie0"));
    }
    InfoWindows *info = m_services.infoWindows;
    const auto closeInfo = [info](InfoWindowId id) {
        if (info)
            info->close(id);
    };
    if (m_form1)
        closeAndDelete(m_form1->mythWindow());
    closeInfo(InfoWindowId::ED3);
    closeInfo(InfoWindowId::FAQ);
    if (m_form1)
        m_form1->allowClose();
    closeAndDelete(m_form1.data());
    closeInfo(InfoWindowId::Form19);
    closeInfo(InfoWindowId::Form2);
    closeInfo(InfoWindowId::Form21);
    closeInfo(InfoWindowId::HelpForm);
    closeAndDelete(m_splash.data());
    closeInfo(InfoWindowId::HistoryForm);
    closeAndDelete(m_form88.data());
    if (m_services.cursors)
        m_services.cursors->SetNormalCursor();
    Q_EMIT finished();
    QCoreApplication::exit(0);
}

} // namespace sothmira
