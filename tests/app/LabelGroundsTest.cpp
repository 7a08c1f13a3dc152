// Labels as they show on their window, several lessons open at once: the end
// label under a slider is clear of the slider's ticks.

#include "FrameFixture.h"

#include "app/MDIVespal.h"
#include "lessons/Lessons.h"
#include "platform/controls/Label.h"
#include "platform/controls/ScrollBar.h"
#include "platform/forms/LessonForm.h"

#include <QAction>
#include <QCoreApplication>
#include <QHash>
#include <QImage>

namespace {

void settle()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

// The colour most of `r` shows in `shot`: a label's ground around its text.
QRgb commonest(const QImage& shot, QRect r)
{
    QHash<QRgb, int> counts;
    r = r.intersected(shot.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[shot.pixel(x, y)];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            best = it.key();
            most = it.value();
        }
    return best;
}

template <class T> T* child(QWidget* form, const char* name)
{
    T* c = form->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

} // namespace

// "360°" under the hue slider of the conversion window: no tick of the slider
// comes down to the label; a clear row at least separates them.
TEST_F(FrameTest, EndLabelsUnderASliderAreClearOfItsTicks)
{
    registerAllLessons();
    MDIVespal frame;
    frame.resize(1280, 960);
    frame.show();
    settle();
    frame.menuItem(QStringLiteral("Mnu_Caract"), 1)->trigger();
    frame.menuItem(QStringLiteral("Mnu_Syst"), 2)->trigger();
    settle();
    vb::LessonForm* form = vb::Forms::find(QStringLiteral("frmRGBHSV"));
    ASSERT_NE(form, nullptr);
    auto* slider = child<vb::Slider>(form, "sliHSV(0)");
    ASSERT_NE(slider, nullptr);
    const QImage shot = form->grab().toImage();
    const QRect bar(slider->mapTo(form, QPoint(0, 0)), slider->size());
    for (const char* name : {"lblVal(0)", "lblVal(1)"}) {
        auto* label = child<vb::Label>(form, name);
        ASSERT_NE(label, nullptr);
        SCOPED_TRACE(label->Caption().toStdString());
        const QRect r(label->mapTo(form, QPoint(0, 0)), label->size());
        const QRgb ground = commonest(shot, r);
        // The ticks are drawn, above the label's columns...
        int ticks = 0;
        for (int y = bar.top(); y < r.top() - 3; ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                ticks += shot.pixel(x, y) != ground;
        EXPECT_GT(ticks, 0);
        // ...and none in the three rows just above it.
        int touching = 0;
        for (int y = r.top() - 3; y < r.top(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                touching += shot.pixel(x, y) != ground;
        EXPECT_EQ(touching, 0);
    }
    for (auto* f : vb::Forms::loaded())
        vb::Forms::unload(f->formName());
    settle();
}
