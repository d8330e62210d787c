// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

namespace sothmira {

// The longest the calling thread's event loop went without turning while
// it is watched: its longest stretch between two ticks of a timer due every
// millisecond, less that millisecond. Shared by the benchmark and the tests
// that hold a window's thread to the same measure.
class LoopWatch {
public:
    LoopWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { turned(); });
        m_timer.start();
        m_sinceTurn.start();
    }
    [[nodiscard]] double longestBlockMs()
    {
        turned();
        return static_cast<double>(m_longestNs) / 1e6;
    }

private:
    void turned()
    {
        m_longestNs = std::max(m_longestNs, m_sinceTurn.nsecsElapsed() - qint64(1000000));
        m_sinceTurn.start();
    }

    QTimer m_timer;
    QElapsedTimer m_sinceTurn;
    qint64 m_longestNs = 0;
};

} // namespace sothmira
