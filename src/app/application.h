// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/mainwindow.h"
#include "ui/splashscreen.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace sothmira {

// The program's windows from start to end: the backdrop and the splash
// first, the main window on a click, and the shutdown in its fixed order.
class Application : public QObject {
    Q_OBJECT
public:
    explicit Application(MainWindowServices services, QObject *parent = nullptr);
    ~Application() override;

    // Creates the splash (its load step starts the music and puts up the
    // backdrop) and shows it in front of the backdrop.
    void start();
    void leaveSplash();
    void quit();

    [[nodiscard]] MainWindow *mainWindow() const { return m_mainWindow.data(); }
    [[nodiscard]] SplashScreen *splash() const { return m_splash.data(); }
    [[nodiscard]] Backdrop *backdrop() const { return m_backdrop.data(); }

Q_SIGNALS:
    // The splash is up: painted, clicked, or given up waiting for.
    void splashUp();
    void finished();

private:
    void loadSplash();
    void paintBackdrop();

    MainWindowServices m_services;
    QPointer<Backdrop> m_backdrop;
    QPointer<SplashScreen> m_splash;
    QPointer<MainWindow> m_mainWindow;
};

} // namespace sothmira
