// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/splashform.h"
#include "reading/form1.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace sothmira {


// The program's windows from start to end: the backdrop and the splash
// first, the main window on a click, and the shutdown in its fixed order.
class Application : public QObject {
    Q_OBJECT
public:
    explicit Application(Form1Services services, QObject *parent = nullptr);
    ~Application() override;

    // Creates the splash (its load step starts the music and puts up the
    // backdrop) and shows it in front of the backdrop.
    void start();
    void SplashForm_Click();
    void Quit_Program();

    [[nodiscard]] Form1 *form1() const { return m_form1.data(); }
    [[nodiscard]] SplashForm *splash() const { return m_splash.data(); }
    [[nodiscard]] Form88 *backdrop() const { return m_form88.data(); }

Q_SIGNALS:
    void form1Shown();
    // The splash is up: painted, clicked, or given up waiting for.
    void splashUp();
    void finished();

private:
    void Splash_Load();
    void paintBackdrop();

    Form1Services m_services;
    QPointer<Form88> m_form88;
    QPointer<SplashForm> m_splash;
    QPointer<Form1> m_form1;
};

} // namespace sothmira
