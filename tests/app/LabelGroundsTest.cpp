// Labels as they show on their window, several lessons open at once: a label
// laid on a frame or a tab page shows no box of another shade around its text,
// and the end label under a slider is clear of the slider's ticks.

#include "FrameFixture.h"

#include "app/MDIVespal.h"
#include "lessons/Lessons.h"
#include "platform/controls/Label.h"
#include "platform/controls/ScrollBar.h"
#include "platform/forms/LessonForm.h"
#include "support/Settle.h"

#include <QAction>
#include <QHash>
#include <QImage>
#include <QTabWidget>

#include <algorithm>
#include <vector>

namespace {

using test_support::settle;

// The colour most of `r` shows in `shot`, leaving out the rectangles `skip`:
// a label's ground around its text, or a container's around its controls.
QRgb commonest(const QImage& shot, QRect r, const std::vector<QRect>& skip = {})
{
    QHash<QRgb, int> counts;
    r = r.intersected(shot.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (std::none_of(skip.begin(), skip.end(), [x, y](const QRect& k) { return k.contains(x, y); }))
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

// The label's ground against its container's: the colour most of the
// container shows outside its controls. Both read from the window as drawn.
void expectNoBox(vb::LessonForm* form, vb::Label* label)
{
    SCOPED_TRACE(label->objectName().toStdString() + " \"" + label->Caption().toStdString() + "\"");
    ASSERT_TRUE(label->isVisible());
    const QImage shot = form->grab().toImage();
    const QRect r(label->mapTo(form, QPoint(0, 0)), label->size());
    QWidget* container = label->parentWidget();
    const QRect c(container->mapTo(form, QPoint(0, 0)), container->size());
    std::vector<QRect> controls;
    for (QWidget* w : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible())
            controls.emplace_back(w->mapTo(form, QPoint(0, 0)), w->size());
    const QRgb ground = commonest(shot, c, controls);
    EXPECT_EQ(QColor(commonest(shot, r)).name().toStdString(), QColor(ground).name().toStdString());
}

// The topics of the windows opened here; the others keep their stand-ins.
void registerLessonsShown()
{
    registerSpacesLessons();
    registerSpectrumLessons();
    registerRadiationLessons();
}

template <class T> T* child(QWidget* form, const char* name)
{
    T* c = form->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

} // namespace

TEST_F(FrameTest, LabelsOnFramesAndTabPagesShowNoBox)
{
    registerLessonsShown();
    MDIVespal frame;
    frame.resize(1280, 960);
    frame.show();
    settle(4);
    const struct {
        const char* array;
        int index;
    } items[] = {{"Mnu_Spectre", 2}, {"Mnu_Syst", 2}, {"Mnu_Spectre", 6}};
    for (const auto& i : items) {
        frame.menuItem(QString::fromLatin1(i.array), i.index)->trigger();
        settle(4);
    }

    // The solar window's temperature, in its display frame.
    vb::LessonForm* sun = vb::Forms::find(QStringLiteral("frmSunSpectrum"));
    ASSERT_NE(sun, nullptr);
    auto* valT = child<vb::Label>(sun, "lblValT");
    ASSERT_NE(valT, nullptr);
    EXPECT_EQ(valT->Caption(), QStringLiteral("5800 K"));
    expectNoBox(sun, valT);

    // The conversion window's names and values, on the first tab page.
    vb::LessonForm* conversion = vb::Forms::find(QStringLiteral("frmRGBHSV"));
    ASSERT_NE(conversion, nullptr);
    for (const char* name : {"lblHSV(0)", "lblVal(1)"})
        expectNoBox(conversion, child<vb::Label>(conversion, name));

    for (auto* form : vb::Forms::loaded())
        vb::Forms::unload(form->formName());
    settle(4);
}

// "360°" under the hue slider of the conversion window: no tick of the slider
// comes down to the label; a clear row at least separates them.
TEST_F(FrameTest, EndLabelsUnderASliderAreClearOfItsTicks)
{
    registerLessonsShown();
    MDIVespal frame;
    frame.resize(1280, 960);
    frame.show();
    settle(4);
    frame.menuItem(QStringLiteral("Mnu_Spectre"), 2)->trigger();
    frame.menuItem(QStringLiteral("Mnu_Syst"), 2)->trigger();
    settle(4);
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
    settle(4);
}
