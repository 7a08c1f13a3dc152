/*
 * The timer wraps a QTimer whose timeout raises Tick, and restarts it from the stored Interval and
 * Enabled. The progress bar clamps its values and skips updates that change no pixels.
 */
#include "platform/controls/Timer.h"

#include "platform/numeric/HandlerRun.h"

#include <QTimer>

#include <algorithm>

namespace vb {

Timer::Timer(QObject* parent) : QObject(parent), m_timer(new QTimer(this))
{
    m_timer->setTimerType(Qt::CoarseTimer);
    connect(m_timer, &QTimer::timeout, this, [this] {
        const HandlerRun run(this);
        emit Tick();
    });
}

void Timer::setInterval(int ms)
{
    m_interval = std::max(0, ms);
    restart();
}

void Timer::setEnabled(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on;
    restart();
}

void Timer::restart()
{
    m_timer->stop();
    // A zero interval leaves the timer stopped even while it is enabled.
    if (m_enabled && m_interval > 0) {
        m_timer->setInterval(m_interval);
        m_timer->start();
    }
}

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent)
{
    setTextVisible(false);
    setRange(0, 100);
    QProgressBar::setValue(0);
}

void ProgressBar::setMin(int min)
{
    setMinimum(min);
}

void ProgressBar::setMax(int max)
{
    setMaximum(max);
}

void ProgressBar::setValue(int value)
{
    // The upper bound is at least Min, as std::clamp requires.
    QProgressBar::setValue(std::clamp(value, minimum(), std::max(minimum(), maximum())));
}

void ProgressBar::showProgress(int value)
{
    const int low = minimum();
    const int high = std::max(low, maximum());
    const qint64 range = qint64(high) - low;
    // A range of 0 to 1000 over 200 pixels fills 1 pixel per 5 units, so values 0 to 4 all show 0
    // pixels and set nothing.
    const qint64 span = std::max(width(), 1);
    auto filled = [&](int v) {
        return range == 0 ? 0 : (qint64(std::clamp(v, low, high)) - low) * span / range;
    };
    if (filled(value) != filled(QProgressBar::value()))
        setValue(value);
}

} // namespace vb
