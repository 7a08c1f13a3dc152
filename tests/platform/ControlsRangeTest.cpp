#include "platform/controls/ScrollBar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// Records the events of a bar or slider, with the value read inside each one.
struct Recorder {
    std::vector<int> changes;
    std::vector<int> scrolls;
    int clicks = 0;
    std::vector<char> order; // 'C' change, 'S' scroll, 'K' click
};

template <class Bar> void record(Bar* bar, Recorder& r)
{
    QObject::connect(bar, &Bar::Change, [bar, &r] {
        r.changes.push_back(bar->Value());
        r.order.push_back('C');
    });
    QObject::connect(bar, &Bar::Scroll, [bar, &r] {
        r.scrolls.push_back(bar->Value());
        r.order.push_back('S');
    });
}

QStyleOptionSlider sliderOption(const QAbstractSlider* s)
{
    QStyleOptionSlider opt;
    opt.initFrom(s);
    opt.orientation = s->orientation();
    opt.minimum = s->minimum();
    opt.maximum = s->maximum();
    opt.sliderPosition = s->sliderPosition();
    opt.sliderValue = s->value();
    opt.singleStep = s->singleStep();
    opt.pageStep = s->pageStep();
    opt.upsideDown = s->invertedAppearance();
    if (auto* slider = qobject_cast<const QSlider*>(s)) {
        opt.tickPosition = slider->tickPosition();
        opt.tickInterval = slider->tickInterval();
        // Qt's own slider draws a vertical one upside down unless inverted.
        if (s->orientation() == Qt::Vertical)
            opt.upsideDown = !s->invertedAppearance();
    }
    return opt;
}

QRect thumbRect(const QAbstractSlider* s)
{
    const QStyleOptionSlider opt = sliderOption(s);
    if (qobject_cast<const QScrollBar*>(s))
        return s->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, s);
    return s->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, s);
}

void sendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Presses on the thumb, moves it by `delta` in a few steps, releases it. The
// callback runs while the thumb is still held.
void dragThumb(QAbstractSlider* s, QPoint delta, const std::function<void()>& whileHeld = {})
{
    const QPoint start = thumbRect(s).center();
    sendMouse(s, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= 4; ++i)
        sendMouse(s, QEvent::MouseMove, start + delta * i / 4, Qt::NoButton, Qt::LeftButton);
    if (whileHeld)
        whileHeld();
    sendMouse(s, QEvent::MouseButtonRelease, start + delta, Qt::LeftButton, Qt::NoButton);
}

std::unique_ptr<QWidget> shownHost()
{
    auto host = std::make_unique<QWidget>();
    host->resize(400, 400);
    host->show();
    return host;
}

// A bar of the given length across its host, shown, running from min to max.
vb::ScrollBar* shownBar(QWidget* host, Qt::Orientation orientation, int length, int min, int max)
{
    auto* bar = new vb::ScrollBar(orientation, host);
    bar->setGeometry(10, 10, orientation == Qt::Vertical ? 17 : length,
                     orientation == Qt::Vertical ? length : 17);
    bar->show();
    bar->setRange(min, max);
    return bar;
}

TEST(ControlsScrollBar, CodeSetRaisesChangeOnceAndNeverForAnEqualValue)
{
    QWidget host;
    auto* bar = new vb::ScrollBar(Qt::Horizontal, &host);
    bar->setRange(0, 100);
    Recorder r;
    record(bar, r);

    bar->setValue(40);
    EXPECT_EQ(r.changes, std::vector<int>({40}));
    bar->setValue(40);
    EXPECT_EQ(r.changes.size(), 1u);
    bar->setValue(41);
    EXPECT_EQ(r.changes, std::vector<int>({40, 41}));
    // Out of range: clamped, raised once; again at the limit: nothing.
    bar->setValue(500);
    bar->setValue(500);
    EXPECT_EQ(r.changes, std::vector<int>({40, 41, 100}));
    // Shrinking the range below the value moves it, and that is a change.
    bar->setMax(50);
    EXPECT_EQ(bar->Value(), 50);
    EXPECT_EQ(r.changes.back(), 50);
    const auto count = r.changes.size();
    bar->setMax(80); // the value stays: no change
    EXPECT_EQ(r.changes.size(), count);
    EXPECT_TRUE(r.scrolls.empty());
}

TEST(ControlsScrollBar, MinAboveMaxRunsFromMinAtTheTop)
{
    auto host = shownHost();
    auto* bar = shownBar(host.get(), Qt::Vertical, 200, 100, 0);
    Recorder r;
    record(bar, r);

    EXPECT_EQ(bar->Min(), 100);
    EXPECT_EQ(bar->Max(), 0);
    bar->setValue(100);
    EXPECT_EQ(bar->Value(), 100);
    bar->setValue(-20);
    EXPECT_EQ(bar->Value(), 0);
    bar->setValue(100);
    r.changes.clear();

    // At Min the thumb sits at the top of the bar.
    QScrollBar* qt = bar->qtScrollBar();
    const int topThumb = thumbRect(qt).top();
    bar->setValue(0);
    EXPECT_GT(thumbRect(qt).top(), topThumb);
    bar->setValue(100);
    r.changes.clear();

    // The arrow at the bottom moves the value one step toward Max.
    bar->setSmallChange(5);
    QTest::mouseClick(qt, Qt::LeftButton, {}, QPoint(qt->width() / 2, qt->height() - 3));
    EXPECT_EQ(bar->Value(), 95);
    EXPECT_EQ(r.changes, std::vector<int>({95}));
}

TEST(ControlsScrollBar, DraggingRaisesScrollThenOneChangeOnRelease)
{
    auto host = shownHost();
    auto* bar = shownBar(host.get(), Qt::Vertical, 300, 0, 1000);
    bar->setLargeChange(100);
    Recorder r;
    record(bar, r);

    int valueWhileHeld = -1;
    dragThumb(bar->qtScrollBar(), QPoint(0, 80), [&] { valueWhileHeld = bar->Value(); });

    ASSERT_FALSE(r.scrolls.empty());
    EXPECT_GT(r.scrolls.back(), 0);
    EXPECT_EQ(valueWhileHeld, r.scrolls.back());
    // No change until the release, then exactly one, with the final value.
    ASSERT_EQ(r.changes.size(), 1u);
    EXPECT_EQ(r.order.back(), 'C');
    EXPECT_EQ(std::count(r.order.begin(), r.order.end(), 'C'), 1);
    EXPECT_EQ(r.changes.front(), bar->Value());
    EXPECT_EQ(bar->Value(), r.scrolls.back());

    // A drag that ends where it started changes nothing.
    r = Recorder();
    dragThumb(bar->qtScrollBar(), QPoint(0, 0));
    EXPECT_TRUE(r.changes.empty());
}

TEST(ControlsScrollBar, MinAboveMaxDraggedDownwardGoesTowardMax)
{
    auto host = shownHost();
    auto* bar = shownBar(host.get(), Qt::Vertical, 300, 255, 0);
    bar->setValue(255);
    Recorder r;
    record(bar, r);
    dragThumb(bar->qtScrollBar(), QPoint(0, 100));
    ASSERT_EQ(r.changes.size(), 1u);
    EXPECT_LT(bar->Value(), 255);
    EXPECT_GE(bar->Value(), 0);
}

// The keys of a scroll bar that has the focus, on both orientations and with
// Min above Max: Up, Left and Page Up go toward Min (at the left or top),
// Down, Right and Page Down toward Max, Home and End to the ends. Each key is
// one Change with the new value, as a click on an arrow is; none is a Scroll.
TEST(ControlsScrollBar, KeysMoveTheBarBySmallAndLargeChangesAndToItsEnds)
{
    const struct {
        Qt::Key key;
        int ascending;  // Min 0, Max 100, from 50
        int descending; // Min 100, Max 0, from 50
    } keys[] = {
        {Qt::Key_Down, 53, 47},     {Qt::Key_Right, 53, 47},  {Qt::Key_Up, 47, 53},   {Qt::Key_Left, 47, 53},
        {Qt::Key_PageDown, 70, 30}, {Qt::Key_PageUp, 30, 70}, {Qt::Key_Home, 0, 100}, {Qt::Key_End, 100, 0},
    };
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        for (const bool descending : {false, true}) {
            for (const auto& k : keys) {
                SCOPED_TRACE(testing::Message() << (orientation == Qt::Vertical ? "vertical" : "horizontal")
                                                << (descending ? ", Min 100 Max 0" : ", Min 0 Max 100")
                                                << ", key " << QKeySequence(k.key).toString().toStdString());
                auto host = shownHost();
                auto* bar =
                    shownBar(host.get(), orientation, 300, descending ? 100 : 0, descending ? 0 : 100);
                bar->setSmallChange(3);
                bar->setLargeChange(20);
                bar->setValue(50);
                Recorder r;
                record(bar, r);
                QTest::keyClick(bar->qtScrollBar(), k.key);
                const int expected = descending ? k.descending : k.ascending;
                EXPECT_EQ(bar->Value(), expected);
                EXPECT_EQ(r.changes, std::vector<int>({expected}));
                EXPECT_TRUE(r.scrolls.empty());
            }
        }
    }
}

TEST(ControlsScrollBar, KeysStopAtTheEndsAndLeaveOtherKeysToTheWindow)
{
    auto host = shownHost();
    auto* bar = shownBar(host.get(), Qt::Vertical, 300, 255, 0);
    bar->setValue(255);
    Recorder r;
    record(bar, r);
    // At Min: Up and Home change nothing, and raise nothing.
    QTest::keyClick(bar->qtScrollBar(), Qt::Key_Up);
    QTest::keyClick(bar->qtScrollBar(), Qt::Key_Home);
    EXPECT_EQ(bar->Value(), 255);
    EXPECT_TRUE(r.changes.empty());
    // Page Down near Max stops at Max.
    bar->setLargeChange(20);
    bar->setValue(10);
    r.changes.clear();
    QTest::keyClick(bar->qtScrollBar(), Qt::Key_PageDown);
    EXPECT_EQ(bar->Value(), 0);
    EXPECT_EQ(r.changes, std::vector<int>({0}));

    // Keys with Ctrl or Alt, and other keys, go on to the window.
    int reachedHost = 0;
    struct HostKeys : QObject {
        int* count;
        explicit HostKeys(int* c) : count(c) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            // The modifier keys themselves are pressed too; only the others count.
            if (e->type() == QEvent::KeyPress) {
                const int key = static_cast<QKeyEvent*>(e)->key();
                *count += key != Qt::Key_Control && key != Qt::Key_Alt;
            }
            return false;
        }
    } filter(&reachedHost);
    host->installEventFilter(&filter);
    for (const auto& [key, mods] : {std::pair{Qt::Key_Down, Qt::ControlModifier},
                                    {Qt::Key_F4, Qt::NoModifier},
                                    {Qt::Key_Down, Qt::AltModifier},
                                    {Qt::Key_A, Qt::NoModifier}})
        QTest::keyClick(bar->qtScrollBar(), key, mods);
    EXPECT_EQ(reachedHost, 4);
    EXPECT_EQ(bar->Value(), 0);
    host->removeEventFilter(&filter);
}

TEST(ControlsScrollBar, IsATabStopAndShowsItsFocus)
{
    auto host = shownHost();
    auto* first = new vb::ScrollBar(Qt::Horizontal, host.get());
    auto* second = new vb::ScrollBar(Qt::Vertical, host.get());
    first->setGeometry(10, 10, 200, 17);
    second->setGeometry(10, 40, 17, 200);
    second->setRange(0, 100);
    second->setLargeChange(10);
    second->setValue(40);
    first->show();
    second->show();
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    first->setFocus();
    ASSERT_TRUE(first->qtScrollBar()->hasFocus());
    const QImage unfocused = second->qtScrollBar()->grab().toImage();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(second->qtScrollBar()->hasFocus());
    // The thumb of the bar with the focus is drawn otherwise.
    EXPECT_NE(second->qtScrollBar()->grab().toImage(), unfocused);
    // A click on a bar gives it the focus, as on any control that takes keys.
    QTest::mouseClick(first->qtScrollBar(), Qt::LeftButton, {}, QPoint(100, 8));
    EXPECT_TRUE(first->qtScrollBar()->hasFocus());
}

TEST(ControlsSlider, CodeSetRaisesChangeButNoScrollOrClick)
{
    QWidget host;
    auto* slider = new vb::Slider(Qt::Horizontal, &host);
    slider->setRange(380, 780);
    Recorder r;
    record(slider, r);
    QObject::connect(slider, &vb::Slider::Click, [&r] { ++r.clicks; });

    slider->setValue(650);
    slider->setValue(650);
    EXPECT_EQ(r.changes, std::vector<int>({650}));
    // Reversed range: values stay between the two ends.
    slider->setRange(100, 0);
    EXPECT_EQ(slider->Value(), 100);
    slider->setValue(30);
    EXPECT_EQ(slider->Value(), 30);
    EXPECT_EQ(r.changes, std::vector<int>({650, 100, 30}));
    EXPECT_TRUE(r.scrolls.empty());
    EXPECT_EQ(r.clicks, 0);
}

TEST(ControlsSlider, VerticalSliderHasItsMinAtTheTop)
{
    auto host = shownHost();
    auto* slider = new vb::Slider(Qt::Vertical, host.get());
    slider->setGeometry(10, 10, 40, 300);
    slider->show();
    slider->setRange(-40000, -1200);
    slider->setValue(-40000);
    const int atMin = thumbRect(slider->qtSlider()).center().y();
    slider->setValue(-1200);
    const int atMax = thumbRect(slider->qtSlider()).center().y();
    EXPECT_LT(atMin, atMax);
    EXPECT_LT(atMin, 150);
}

TEST(ControlsSlider, DragRaisesScrollThenChangeThenClick)
{
    auto host = shownHost();
    auto* slider = new vb::Slider(Qt::Horizontal, host.get());
    slider->setGeometry(10, 10, 300, 40);
    slider->show();
    slider->setRange(500, 2000);
    slider->setValue(500);
    Recorder r;
    record(slider, r);
    QObject::connect(slider, &vb::Slider::Click, [&r] {
        ++r.clicks;
        r.order.push_back('K');
    });

    dragThumb(slider->qtSlider(), QPoint(100, 0));
    ASSERT_FALSE(r.scrolls.empty());
    ASSERT_EQ(r.changes.size(), 1u);
    EXPECT_EQ(r.clicks, 1);
    EXPECT_GT(slider->Value(), 500);
    // Scrolls first, then the change, the click last.
    ASSERT_GE(r.order.size(), 3u);
    EXPECT_EQ(r.order[r.order.size() - 2], 'C');
    EXPECT_EQ(r.order.back(), 'K');

    // A click written back by its handler (rounding to a hundred) raises a
    // change of its own and no second click.
    QObject::connect(slider, &vb::Slider::Click, slider,
                     [slider] { slider->setValue((slider->Value() + 50) / 100 * 100); });
    r = Recorder();
    dragThumb(slider->qtSlider(), QPoint(37, 0));
    EXPECT_EQ(r.clicks, 1);
    EXPECT_EQ(r.changes.size(), 2u);
    EXPECT_EQ(slider->Value() % 100, 0);
}

TEST(ControlsSlider, KeysMoveTheThumbWithScrollAndChange)
{
    QWidget host;
    auto* slider = new vb::Slider(Qt::Vertical, &host);
    slider->setRange(0, 100);
    slider->setValue(50);
    Recorder r;
    record(slider, r);
    // Down moves the thumb down, toward Max, since Min is at the top.
    QTest::keyClick(slider->qtSlider(), Qt::Key_Down);
    EXPECT_EQ(slider->Value(), 51);
    EXPECT_EQ(r.scrolls.size(), 1u);
    EXPECT_EQ(r.changes, std::vector<int>({51}));
}

// ---- Values set while the thumb is held, and handlers that set the value -------------

// One step of a drag: 'd' moves the held thumb to a value, 'c' sets a value from
// code, 'r' releases the thumb.
struct Step {
    char what;
    int value = 0;
};

enum class Snap { None, OnScroll, OnChange }; // a handler that rounds down to tens

struct RangeCase {
    const char* name;
    bool reflected; // Min 100, Max 0 instead of Min 0, Max 100
    Snap snap;
    std::vector<Step> steps;
    std::vector<int> scrolls;
    std::vector<int> changes;
    int final;
};

const RangeCase rangeCases[] = {
    {"drag and release", false, Snap::None, {{'d', 37}, {'r'}}, {37}, {37}, 37},
    {"drag back to the start", false, Snap::None, {{'d', 37}, {'d', 20}, {'r'}}, {37, 20}, {}, 20},
    {"code sets while held, then a new drag",
     false,
     Snap::None,
     {{'d', 37}, {'c', 30}, {'r'}, {'d', 45}, {'r'}},
     {37, 45},
     {30, 45},
     45},
    {"code sets the committed value while held",
     false,
     Snap::None,
     {{'d', 37}, {'c', 20}, {'r'}},
     {37},
     {},
     20},
    {"scroll handler snaps", false, Snap::OnScroll, {{'d', 37}, {'r'}}, {37}, {30}, 30},
    {"scroll handler snaps, code sets while held",
     false,
     Snap::OnScroll,
     {{'d', 35}, {'c', 37}, {'r'}, {'d', 45}, {'r'}, {'d', 37}, {'r'}},
     {35, 45, 37},
     {30, 37, 40, 30},
     30},
    {"change handler snaps a code set", false, Snap::OnChange, {{'c', 37}}, {}, {37, 30}, 30},
    {"change handler snaps a release", false, Snap::OnChange, {{'d', 37}, {'r'}}, {37}, {37, 30}, 30},
    {"reversed: code sets while held",
     true,
     Snap::None,
     {{'d', 63}, {'c', 70}, {'r'}, {'d', 55}, {'r'}},
     {63, 55},
     {70, 55},
     55},
    {"reversed: scroll handler snaps, code sets while held",
     true,
     Snap::OnScroll,
     {{'d', 35}, {'c', 37}, {'r'}, {'d', 45}, {'r'}},
     {35, 45},
     {30, 37, 40},
     40},
};

template <class Bar> void runRangeCase(Bar* bar, QAbstractSlider* qt, const RangeCase& c)
{
    bar->setRange(c.reflected ? 100 : 0, c.reflected ? 0 : 100);
    bar->setValue(20);
    Recorder r;
    record(bar, r);
    auto snap = [bar] { bar->setValue(bar->Value() / 10 * 10); };
    if (c.snap == Snap::OnScroll)
        QObject::connect(bar, &Bar::Scroll, bar, snap);
    if (c.snap == Snap::OnChange)
        QObject::connect(bar, &Bar::Change, bar, snap);
    auto toQt = [&c](int v) { return c.reflected ? 100 - v : v; };
    for (const Step& step : c.steps) {
        switch (step.what) {
        case 'd':
            qt->setSliderDown(true);
            qt->setSliderPosition(toQt(step.value));
            break;
        case 'c':
            bar->setValue(step.value);
            // The thumb shows what was set, and Value() reads it.
            EXPECT_EQ(qt->sliderPosition(), qt->value());
            break;
        default:
            qt->setSliderDown(false);
            break;
        }
    }
    EXPECT_EQ(r.scrolls, c.scrolls);
    EXPECT_EQ(r.changes, c.changes);
    EXPECT_EQ(bar->Value(), c.final);
    // The widget holds what the bar reports.
    EXPECT_EQ(qt->value(), toQt(c.final));
}

TEST(ControlsRange, ValuesSetWhileTheThumbIsHeldAndByHandlers)
{
    for (const RangeCase& c : rangeCases) {
        SCOPED_TRACE(c.name);
        QWidget host;
        {
            SCOPED_TRACE("scroll bar");
            auto* bar = new vb::ScrollBar(Qt::Vertical, &host);
            runRangeCase(bar, bar->qtScrollBar(), c);
        }
        {
            SCOPED_TRACE("slider");
            auto* slider = new vb::Slider(Qt::Horizontal, &host);
            runRangeCase(slider, slider->qtSlider(), c);
        }
    }
}

} // namespace
