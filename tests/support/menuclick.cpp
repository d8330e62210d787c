// SPDX-License-Identifier: GPL-3.0-or-later
#include "menuclick.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace sothmira::testing {
namespace {

QAction *childAction(const QList<QAction *> &actions, const QString &name)
{
    for (QAction *action : actions) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

} // namespace

bool clickMenuItem(QMainWindow &window, const QStringList &path)
{
    if (path.isEmpty())
        return false;
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    QMenuBar *bar = window.menuBar();
    QAction *action = childAction(bar->actions(), path.first());
    if (!action)
        return false;
    QTest::mouseMove(bar, bar->actionGeometry(action).center());
    QMenu *menu = action->menu();
    // The last click may end the window (Quit): touch nothing after it.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
    for (qsizetype i = 1; i < path.size(); ++i) {
        if (!menu || !QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000))
            return false;
        action = childAction(menu->actions(), path[i]);
        if (!action)
            return false;
        QMenu *parent = menu;
        menu = action->menu();
        if (menu) {
            // A submenu opens on hover after a delay; ask for it at once.
            QTest::mouseMove(parent, parent->actionGeometry(action).center());
            parent->setActiveAction(action);
            continue;
        }
        QTest::mouseClick(parent, Qt::LeftButton, {}, parent->actionGeometry(action).center());
    }
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    return true;
}

void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

} // namespace sothmira::testing
