// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAnyStringView>
#include <QObject>

namespace sothmira {

// The control of type T named `objectName` anywhere inside `window`, found
// the way a screen reader or automation finds it; nullptr when there is none.
template <typename T>
[[nodiscard]] T *control(const QObject &window, QAnyStringView objectName)
{
    return window.findChild<T *>(objectName.toString(), Qt::FindChildrenRecursively);
}

} // namespace sothmira
