#include "platform/controls/ScrollBar.h"

#include "platform/numeric/HandlerRun.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyleOptionSlider>

#include <algorithm>
#include <utility>

namespace vb {

namespace detail {

RangeModel::RangeModel(QAbstractSlider* slider, std::function<void()> change)
    : m_slider(slider), m_change(std::move(change))
{
    // Tracking off: during a drag the value stays put and only the position
    // moves, so the change comes once, on release.
    m_slider->setTracking(false);
    apply(m_min, m_max, 0);
    m_committed = 0;
}

int RangeModel::value() const
{
    return fromQt(m_slider->sliderPosition());
}

int RangeModel::clamp(int value) const
{
    return std::clamp(value, std::min(m_min, m_max), std::max(m_min, m_max));
}

void RangeModel::setRange(int min, int max)
{
    const int lo = std::min(min, max);
    const int hi = std::max(min, max);
    apply(min, max, std::clamp(m_committed, lo, hi));
}

void RangeModel::setValue(int value)
{
    apply(m_min, m_max, clamp(value));
}

void RangeModel::apply(int min, int max, int value)
{
    m_min = min;
    m_max = max;
    {
        // Saved and restored, not cleared: a handler run from inside Qt's
        // setValue may set the value again, and the outer call must still
        // ignore the signals that follow.
        const QScopedValueRollback<bool> updating(m_updating, true);
        m_slider->setRange(std::min(min, max), std::max(min, max));
        m_slider->setValue(toQt(value));
    }
    // What the widget holds now: a nested set may have replaced `value`.
    const int now = fromQt(m_slider->value());
    if (now != m_committed) {
        m_committed = now;
        if (m_change)
            m_change();
    }
}

void RangeModel::qtValueChanged(int qtValue)
{
    if (m_updating)
        return;
    const int value = fromQt(qtValue);
    if (value == m_committed)
        return;
    m_committed = value;
    if (m_change)
        m_change();
}

} // namespace detail

// ---- ScrollBar ----------------------------------------------------------------

namespace {

// A scroll bar that the keyboard reaches and moves. The keys act in the same
// direction on both orientations, toward Min (at the left or top) or toward Max:
// Up, Left and Page Up go toward Min, Down, Right and Page Down toward Max,
// Home and End to the two ends. They move the bar as a click on its arrows or
// its track does, so each one raises Change (never Scroll, which belongs to
// a drag). With the focus the thumb shows a focus rectangle, the only sign on
// a bar that it will take the keys.
class KeyScrollBar : public QScrollBar {
public:
    KeyScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent)
    {
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Keys with Ctrl or Alt belong to the window and its menus.
        const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        const SliderAction action = mods == Qt::NoModifier ? actionFor(event->key()) : SliderNoAction;
        if (action == SliderNoAction) {
            event->ignore();
            return;
        }
        // The Qt value runs from Min at the left or top even when Min > Max
        // (the value is mirrored), so "toward Min" is always a step down here.
        triggerAction(action);
        event->accept();
    }

    void paintEvent(QPaintEvent* event) override
    {
        QScrollBar::paintEvent(event);
        if (!hasFocus())
            return;
        QStyleOptionSlider bar;
        initStyleOption(&bar);
        const QRect thumb =
            style()->subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarSlider, this);
        if (thumb.width() < 6 || thumb.height() < 6)
            return;
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = thumb.adjusted(2, 2, -2, -2);
        focus.backgroundColor = palette().color(QPalette::Button);
        QPainter painter(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }

private:
    static SliderAction actionFor(int key)
    {
        switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            return SliderSingleStepSub;
        case Qt::Key_Down:
        case Qt::Key_Right:
            return SliderSingleStepAdd;
        case Qt::Key_PageUp:
            return SliderPageStepSub;
        case Qt::Key_PageDown:
            return SliderPageStepAdd;
        case Qt::Key_Home:
            return SliderToMinimum;
        case Qt::Key_End:
            return SliderToMaximum;
        default:
            return SliderNoAction;
        }
    }
};

} // namespace

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), m_bar(new KeyScrollBar(orientation, this)), m_model(m_bar, [this] {
          const HandlerRun run(this);
          emit Change();
      })
{
    setFocusProxy(m_bar);
    m_bar->setSingleStep(1);
    m_bar->setPageStep(1);
    connect(m_bar, &QAbstractSlider::valueChanged, this, [this](int v) { m_model.qtValueChanged(v); });
    connect(m_bar, &QAbstractSlider::sliderMoved, this, [this](int) {
        if (m_model.settingFromCode())
            return;
        const HandlerRun run(this);
        emit Scroll();
    });
    resize(m_bar->sizeHint());
}

int ScrollBar::Min() const
{
    return m_model.min();
}
int ScrollBar::Max() const
{
    return m_model.max();
}
int ScrollBar::Value() const
{
    return m_model.value();
}
int ScrollBar::SmallChange() const
{
    return m_bar->singleStep();
}
int ScrollBar::LargeChange() const
{
    return m_bar->pageStep();
}
void ScrollBar::setMin(int min)
{
    m_model.setRange(min, m_model.max());
}
void ScrollBar::setMax(int max)
{
    m_model.setRange(m_model.min(), max);
}
void ScrollBar::setRange(int min, int max)
{
    m_model.setRange(min, max);
}
void ScrollBar::setValue(int value)
{
    m_model.setValue(value);
}
void ScrollBar::setSmallChange(int step)
{
    m_bar->setSingleStep(std::max(1, step));
}
void ScrollBar::setLargeChange(int step)
{
    m_bar->setPageStep(std::max(1, step));
}
Qt::Orientation ScrollBar::orientation() const
{
    return m_bar->orientation();
}

QSize ScrollBar::sizeHint() const
{
    return m_bar->sizeHint();
}

void ScrollBar::resizeEvent(QResizeEvent*)
{
    m_bar->setGeometry(rect());
}

// ---- Slider -------------------------------------------------------------------

namespace {

// Reports a mouse release after the slider has handled it (its value change
// on release comes first, and the click handler sees the new value).
class ClickSlider : public QSlider {
public:
    ClickSlider(Qt::Orientation orientation, QWidget* parent, std::function<void()> released)
        : QSlider(orientation, parent), m_released(std::move(released))
    {
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QSlider::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && m_released)
            m_released();
    }

private:
    std::function<void()> m_released;
};

} // namespace

Slider::Slider(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), m_slider(new ClickSlider(orientation, this,
                                                [this] {
                                                    const HandlerRun run(this);
                                                    emit Click();
                                                })),
      m_model(m_slider, [this] {
          const HandlerRun run(this);
          emit Change();
      })
{
    setFocusProxy(m_slider);
    // Qt puts a vertical slider's minimum at the bottom; ours is at the top,
    // and the keys follow the thumb (down moves it down).
    if (orientation == Qt::Vertical) {
        m_slider->setInvertedAppearance(true);
        m_slider->setInvertedControls(true);
    }
    m_slider->setRange(0, 10);
    m_model.setRange(0, 10);
    m_slider->setSingleStep(1);
    m_slider->setPageStep(5);
    m_slider->setTickInterval(1);
    setTickStyle(0);
    connect(m_slider, &QAbstractSlider::valueChanged, this, [this](int v) { m_model.qtValueChanged(v); });
    connect(m_slider, &QAbstractSlider::sliderMoved, this, [this](int) {
        if (m_model.settingFromCode())
            return;
        const HandlerRun run(this);
        emit Scroll();
    });
    connect(m_slider, &QAbstractSlider::actionTriggered, this, [this](int action) {
        // Keys and clicks on the track move the thumb too; a drag is already
        // reported by sliderMoved.
        if (action == QAbstractSlider::SliderNoAction || action == QAbstractSlider::SliderMove)
            return;
        const HandlerRun run(this);
        emit Scroll();
    });
    resize(m_slider->sizeHint());
}

int Slider::Min() const
{
    return m_model.min();
}
int Slider::Max() const
{
    return m_model.max();
}
int Slider::Value() const
{
    return m_model.value();
}
int Slider::SmallChange() const
{
    return m_slider->singleStep();
}
int Slider::LargeChange() const
{
    return m_slider->pageStep();
}
void Slider::setMin(int min)
{
    m_model.setRange(min, m_model.max());
}
void Slider::setMax(int max)
{
    m_model.setRange(m_model.min(), max);
}
void Slider::setRange(int min, int max)
{
    m_model.setRange(min, max);
}
void Slider::setValue(int value)
{
    m_model.setValue(value);
}
void Slider::setSmallChange(int step)
{
    m_slider->setSingleStep(std::max(1, step));
}
void Slider::setLargeChange(int step)
{
    m_slider->setPageStep(std::max(1, step));
}
int Slider::TickFrequency() const
{
    return m_slider->tickInterval();
}
void Slider::setTickFrequency(int frequency)
{
    m_slider->setTickInterval(std::max(1, frequency));
}
Qt::Orientation Slider::orientation() const
{
    return m_slider->orientation();
}

void Slider::setTickStyle(int style)
{
    m_tickStyle = style;
    switch (style) {
    case 1:
        m_slider->setTickPosition(QSlider::TicksAbove);
        break;
    case 2:
        m_slider->setTickPosition(QSlider::TicksBothSides);
        break;
    case 3:
        m_slider->setTickPosition(QSlider::NoTicks);
        break;
    default:
        m_slider->setTickPosition(QSlider::TicksBelow);
        break;
    }
    placeSlider(); // the ticks change the channel's own height
}

QSize Slider::sizeHint() const
{
    return m_slider->sizeHint();
}

void Slider::resizeEvent(QResizeEvent*)
{
    placeSlider();
}

void Slider::placeSlider()
{
    // A horizontal slider keeps its channel and ticks at the top of its box,
    // at their own height, whatever the box's height: the ticks stay close
    // under the channel instead of along the box's bottom edge, where the
    // labels laid under a slider begin.
    if (orientation() == Qt::Horizontal)
        m_slider->setGeometry(0, 0, width(), std::min(height(), m_slider->sizeHint().height()));
    else
        m_slider->setGeometry(rect());
}

} // namespace vb
