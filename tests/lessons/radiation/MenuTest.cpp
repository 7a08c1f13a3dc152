// The black-body window reached the way a user reaches it: from its item of the
// "Spectre de lumière" menu of the main window.

#include "app/MDIVespal.h"
#include "lessons/Lessons.h"
#include "lessons/radiation/Rayonnement_et_sources.h"
#include "lessons/radiation/frmBlackBody.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/ScrollBar.h"
#include "platform/forms/LessonForm.h"
#include "support/FakeServices.h"
#include "support/Registries.h"

#include <QAction>
#include <QCoreApplication>
#include <QSlider>

#include <gtest/gtest.h>

using namespace Rayonnement_et_sources;
using test_support::fakes;

namespace {

// Runs three passes of the event loop, so events posted while earlier ones were being handled also
// get a turn before the next check.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Finds a child by object name. A missing child is recorded as a non-fatal failure carrying its
// name, and null is still returned.
template <class T> T* control(QWidget* form, const char* name)
{
    T* c = form->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

} // namespace

TEST(RadiationMenu, BlackBodyFromItsMenuItemSlidFrozenAndCopied)
{
    // Clears the registries and registers the radiation lessons again, so the menu and the form
    // lookup start from the same state in every test.
    test_support::resetRegistries();
    registerRadiationLessons();
    MDIVespal frame;
    frame.resize(1280, 960);
    frame.show();
    settle();

    // Item 4 of the Mnu_Spectre menu must be the black-body entry. Checking its text makes a
    // reordered menu show up here rather than as the wrong window opening.
    QAction* item = frame.menuItem(QStringLiteral("Mnu_Spectre"), 4);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Rayonnement du corps noir"));
    item->trigger();
    settle();
    // The form registry finds the window by name, and the cast confirms it is the black-body
    // class.
    auto* w = dynamic_cast<frmBlackBody*>(vb::Forms::find(QStringLiteral("frmBlackBody")));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(control<vb::Label>(w, "lblValT")->Caption(), QStringLiteral("5000 K"));

    auto* graph = control<vb::PictureBox>(w, "picBlackBody");
    EXPECT_GT(graph->pixelsWide(), 300);
    // Point reads the graph pixel at user coordinates. The pixel at 1000 nm on the 5000 K Planck
    // curve must carry that temperature's colour, which shows the curve was drawn.
    EXPECT_EQ(graph->Point(1000, LuminancePlanck(1000, 5000)), CouleurCorpsNoir(5000));

    // freeze the 5000 K curve, drag the thumb to about 6500 K
    control<vb::CommandButton>(w, "cmdFiger")->click();
    // Slider values are negated temperatures. Pressing, moving and releasing the thumb goes
    // through the release path as a real drag does. -6480 snaps to -6500, the nearest hundred,
    // shown as "6500 K".
    QSlider* qt = control<vb::Slider>(w, "sldTemperature")->qtSlider();
    qt->setSliderDown(true);
    qt->setSliderPosition(-6480);
    qt->setSliderDown(false);
    EXPECT_EQ(control<vb::Label>(w, "lblValT")->Caption(), QStringLiteral("6500 K"));
    EXPECT_EQ(control<vb::PictureBox>(w, "picColor")->BackColor(), vb::RGB(255, 249, 251));
    // Freezing kept the 5000 K curve, and the drag added the 6500 K curve beside it.
    EXPECT_EQ(graph->Point(1000, LuminancePlanck(1000, 5000)), CouleurCorpsNoir(5000));
    EXPECT_EQ(graph->Point(1000, LuminancePlanck(1000, 6500)), CouleurCorpsNoir(6500));

    // the copy: the graph's size, both curves, the signature in white
    control<vb::CommandButton>(w, "cmdCopy")->click();
    // The fake clipboard keeps the last image stored.
    const QImage clip = fakes().clipboard->stored;
    ASSERT_EQ(clip.size(), graph->image().size());
    // Maps user coordinates through the graph's scale onto the clipboard image. This is valid only
    // because the two sizes were asserted equal.
    const auto at = [&](double x, double y) {
        return vb::fromQRgb(clip.pixel(graph->pixelX(x), graph->pixelY(y)));
    };
    EXPECT_EQ(at(1000, LuminancePlanck(1000, 5000)), CouleurCorpsNoir(5000));
    EXPECT_EQ(at(1000, LuminancePlanck(1000, 6500)), CouleurCorpsNoir(6500));
    // Counts white pixels in the strip x 1180 to 1195, y 82000 to 158000 that differ from the
    // shown graph: the signature drawn only into the copy. The higher y maps to the smaller row,
    // so the loop runs top to bottom.
    int signature = 0;
    for (int py = graph->pixelY(158000); py <= graph->pixelY(82000); ++py)
        for (int px = graph->pixelX(1180); px <= graph->pixelX(1195); ++px)
            signature += vb::fromQRgb(clip.pixel(px, py)) == 0xFFFFFF &&
                         graph->image().pixel(px, py) != clip.pixel(px, py);
    EXPECT_GT(signature, 40);

    // the same item again closes the window and clears its mark
    item->trigger();
    settle();
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(vb::Forms::isLoaded(QStringLiteral("frmBlackBody")));
}

TEST(RadiationMenu, LampFromItsMenuItem)
{
    test_support::resetRegistries();
    registerRadiationLessons();
    MDIVespal frame;
    frame.resize(1280, 960);
    frame.show();
    settle();

    // Item 4 opens the lamp window, which is checked at 3200 K by the lamp window tests.
    QAction* item = frame.menuItem(QStringLiteral("Mnu_Spectre"), 5);
    ASSERT_NE(item, nullptr);
    item->trigger();
    settle();
    auto* w = vb::Forms::find(QStringLiteral("frmLampIncand"));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(control<vb::Label>(w, "lblValT")->Caption(), QStringLiteral("3200 K"));
    EXPECT_TRUE(control<vb::PictureBox>(w, "picBlackBody")->isVisible());
    item->trigger();
    settle();
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(vb::Forms::isLoaded(QStringLiteral("frmLampIncand")));
}
