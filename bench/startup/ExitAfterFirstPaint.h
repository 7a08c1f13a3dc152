#pragma once

// For the programs the whole-process start-up benchmark starts: the process
// leaves its event loop as soon as a widget has been painted for the first
// time, and ends with code 3 should it never be (a notice waiting for a click).

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

class ExitAfterFirstPaint : public QObject {
public:
    explicit ExitAfterFirstPaint(QWidget* watched) : QObject(watched)
    {
        watched->installEventFilter(this);
        QTimer::singleShot(20000, [] { std::_Exit(3); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            // Queued: the paint and its flush to the screen finish first.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool m_painted = false;
};
