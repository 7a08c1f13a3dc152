#pragma once

#include <QTest>
#include <QWidget>
#include <QWindow>

namespace test_support {

// The pointer comes over `widget` at `at` with no button held: the move reaches
// the widget under it through its window, as the platform delivers the user's
// moves, and at once on every platform. (QTest moves the platform's cursor
// instead, whose move an X server reports only later.)
inline void movePointer(QWidget* widget, QPoint at)
{
    QWidget* window = widget->window();
    QTest::mouseMove(window->windowHandle(), widget->mapTo(window, at));
}

} // namespace test_support
