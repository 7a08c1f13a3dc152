#pragma once

// Scroll bars and sliders with the program's event rules:
// - Change is raised once per real change of the value: at the end of a
//   user's movement (release of the thumb, a click on an arrow or the track, a
//   key) and when code sets a different value; never for an equal value.
// - Scroll is raised while the user drags the thumb, never for a value set by
//   code; Value() then reads the thumb's current position. A value set by code
//   while the thumb is held is a change: the thumb jumps there and the drag
//   goes on from it.
// - Min may exceed Max: the bar then runs from Min at the left (or top) down to
//   Max at the right (or bottom). Every bar has its Min at the left or top,
//   vertical sliders included.
// - A scroll bar is a tab stop: the arrows move it by SmallChange, Page Up and
//   Page Down by LargeChange, Home and End to Min and Max (Up, Left and Page
//   Up toward Min whatever the orientation), each key raising Change.
// The Qt widget inside holds a mirrored value when Min > Max, so read and set
// the value only through these classes.

#include <QWidget>

#include <functional>

class QAbstractSlider;
class QScrollBar;
class QSlider;

namespace vb {

namespace detail {

// The value logic shared by scroll bars and sliders.
class RangeModel {
public:
    RangeModel(QAbstractSlider* slider, std::function<void()> change);

    int min() const { return m_min; }
    int max() const { return m_max; }
    // The thumb's position: the value, except while the user drags the thumb,
    // when it is where the thumb is (the Scroll handlers follow the thumb).
    int value() const;
    // True while code sets the value or the range: Qt's setValue reports a
    // held thumb as moved, which is no move of the user's.
    bool settingFromCode() const { return m_updating; }
    void setRange(int min, int max);
    void setValue(int value);
    // Called on the Qt slider's valueChanged.
    void qtValueChanged(int qtValue);

private:
    bool reflected() const { return m_min > m_max; }
    int toQt(int value) const { return reflected() ? m_min + m_max - value : value; }
    int fromQt(int qtValue) const { return reflected() ? m_min + m_max - qtValue : qtValue; }
    int clamp(int value) const;
    void apply(int min, int max, int value);

    QAbstractSlider* m_slider;
    std::function<void()> m_change;
    int m_min = 0;
    int m_max = 32767;
    int m_committed = 0; // the value of the last Change (or the start)
    bool m_updating = false;
};

} // namespace detail

class ScrollBar : public QWidget {
    Q_OBJECT
public:
    ScrollBar(Qt::Orientation orientation, QWidget* parent);

    int Min() const;
    int Max() const;
    int Value() const;
    int SmallChange() const;
    int LargeChange() const;
    void setMin(int min);
    void setMax(int max);
    void setRange(int min, int max);
    void setValue(int value);
    void setSmallChange(int step);
    void setLargeChange(int step);

    Qt::Orientation orientation() const;
    // The Qt widget, for tests and styling; its value is mirrored when Min > Max.
    QScrollBar* qtScrollBar() const { return m_bar; }

    QSize sizeHint() const override;

signals:
    void Change();
    void Scroll();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QScrollBar* m_bar;
    detail::RangeModel m_model;
};

class Slider : public QWidget {
    Q_OBJECT
public:
    Slider(Qt::Orientation orientation, QWidget* parent);

    int Min() const;
    int Max() const;
    int Value() const;
    int SmallChange() const;
    int LargeChange() const;
    void setMin(int min);
    void setMax(int max);
    void setRange(int min, int max);
    void setValue(int value);
    void setSmallChange(int step);
    void setLargeChange(int step);

    // Tick marks: a tick every `frequency` units; style 0 below (right),
    // 1 above (left), 2 both sides, 3 none.
    int TickFrequency() const;
    void setTickFrequency(int frequency);
    int TickStyle() const { return m_tickStyle; }
    void setTickStyle(int style);

    Qt::Orientation orientation() const;
    QSlider* qtSlider() const { return m_slider; }

    QSize sizeHint() const override;

signals:
    void Change();
    // While the user moves the thumb, by mouse or keyboard.
    void Scroll();
    // A mouse click on the slider, the release after dragging the thumb included.
    void Click();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeSlider();

    QSlider* m_slider;
    detail::RangeModel m_model;
    int m_tickStyle = 0;
};

} // namespace vb
