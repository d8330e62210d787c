// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include "app/splashform.h"
#include "deck/ed2.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

namespace sothmira {
namespace {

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
    m_splash = new SplashForm;
    connect(m_splash, &SplashForm::clicked, this, &Application::SplashForm_Click);
    Splash_Load();
    m_splash->show();
    m_splash->raise();
    m_splash->activateWindow();
}

void Application::Splash_Load()
{
    // Each step that fails is skipped and the next one runs.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        m_form88->setGeometry(screen->geometry());
    m_form88->showMaximized();
}

void Application::SplashForm_Click()
{
    if (m_form1)
        return;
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
    if (m_form1) {
        closeAndDelete(m_form1->mythWindow());
        m_form1->allowClose();
    }
    closeAndDelete(m_form1.data());
    closeAndDelete(m_splash.data());
    closeAndDelete(m_form88.data());
    Q_EMIT finished();
    QCoreApplication::exit(0);
}

} // namespace sothmira
