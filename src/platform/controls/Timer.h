#pragma once

// A timer and a progress bar.

#include <QObject>
#include <QProgressBar>

class QTimer;

namespace vb {

// Raises Tick every Interval milliseconds while Enabled and Interval > 0.
// Ticks missed while the program was busy are not made up. Changing the
// interval or enabling the timer starts a fresh period.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent);

    int Interval() const { return m_interval; }
    void setInterval(int ms);
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool on);

    QTimer* qtTimer() const { return m_timer; }

signals:
    // The timer's event (a signal can't bear the class's own name).
    void Tick();

private:
    void restart();

    QTimer* m_timer;
    int m_interval = 0;
    bool m_enabled = true;
};

// A progress bar without text; values outside Min..Max are clamped.
class ProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget* parent);

    int Min() const { return minimum(); }
    int Max() const { return maximum(); }
    int Value() const { return value(); }
    void setMin(int min);
    void setMax(int max);
    void setValue(int value);
    // Sets the value only when the bar would show it differently (its filled
    // length in pixels changes): a long pass reports every step cheaply.
    void showProgress(int value);
};

} // namespace vb
