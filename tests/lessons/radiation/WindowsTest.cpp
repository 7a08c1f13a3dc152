// The black-body and lamp windows driven as a user does: opened by name, the
// slider dragged, curves frozen and cleared, the graph copied and the
// clipboard image read back.

#include "lessons/Lessons.h"
#include "lessons/radiation/Rayonnement_et_sources.h"
#include "lessons/radiation/Rayonnement_et_sources_Graph.h"
#include "lessons/radiation/frmBlackBody.h"
#include "lessons/radiation/frmLampIncand.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/ScrollBar.h"
#include "platform/forms/LessonForm.h"
#include "platform/numeric/Numeric.h"
#include "support/DecimalSeparator.h"
#include "support/FakeServices.h"
#include "support/RecordingFormHost.h"
#include "support/Registries.h"

#include <QCoreApplication>
#include <QHash>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Rayonnement_et_sources;
using test_support::fakes;

namespace {

// Packed colours, compared with what Point and fromQRgb return.
constexpr vb::Color kBlack = 0x000000;
constexpr vb::Color kWhite = 0xFFFFFF;

using test_support::settle;

// A recording host fixed at 1200 × 860. The tests read from it the menu checks the windows set and
// the minimised flag they set on it.
class TestHost final : public test_support::RecordingFormHost {
public:
    TestHost() : RecordingFormHost(QSize(1200, 860)) {}
};

// Same lookup as in the menu tests: a missing child fails the test non-fatally by name and yields
// null.
template <class T> T* control(QWidget* form, const char* name)
{
    T* c = form->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// A user's drag of the thumb to `value`, released there.
void dragSlider(vb::Slider* slider, int value)
{
    // Pressing, moving and then releasing the thumb goes through the release handling just as a
    // mouse drag does.
    QSlider* qt = slider->qtSlider();
    qt->setSliderDown(true);
    qt->setSliderPosition(value);
    qt->setSliderDown(false);
}

// Pixels of `colour` in the user rectangle of a surface, or of an image read
// through that surface's scale.
int countColour(const vb::Surface& scale, const QImage& img, double x1, double y1, double x2, double y2,
                vb::Color colour)
{
    int n = 0;
    // The y bounds swap because a larger user y maps to a smaller pixel row. Pixels outside the
    // image are skipped, so the rectangle may reach past its edges.
    const int px1 = scale.pixelX(std::min(x1, x2)), px2 = scale.pixelX(std::max(x1, x2));
    const int py1 = scale.pixelY(std::max(y1, y2)), py2 = scale.pixelY(std::min(y1, y2));
    for (int py = py1; py <= py2; ++py)
        for (int px = px1; px <= px2; ++px)
            if (img.rect().contains(px, py) && vb::fromQRgb(img.pixel(px, py)) == colour)
                ++n;
    return n;
}

class RadiationWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installing the host makes the shown forms use it, so their menu-check changes are
        // recorded.
        test_support::resetRegistries();
        registerRadiationLessons();
        vb::setFormHost(&host);
    }

    void TearDown() override
    {
        // Both windows are unloaded whether or not the test opened them. The events are settled
        // before the host is detached, so close handling still reaches it.
        for (const char* name : {"frmBlackBody", "frmLampIncand"})
            vb::Forms::unload(QString::fromLatin1(name));
        settle();
        vb::setFormHost(nullptr);
    }

    template <class T> T* open(const char* name)
    {
        vb::Forms::show(QString::fromLatin1(name));
        settle();
        // Returns null when the named form is not of type T.
        return dynamic_cast<T*>(vb::Forms::find(QString::fromLatin1(name)));
    }

    // Keeps ',' as the decimal separator for the whole life of each test.
    const test_support::DecimalSeparator comma{','};
    TestHost host;
};

} // namespace

TEST_F(RadiationWindows, BlackBodyOpensAtFiveThousandKelvins)
{
    auto* w = open<frmBlackBody>("frmBlackBody");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), QStringLiteral("Rayonnement du corps noir"));
    // The window's menu mark is set on opening and cleared on unload.
    EXPECT_TRUE(host.checks.value(QStringLiteral("Mnu_Spectre4")));
    // The black-body ordinate tops out at 160000. The lamp's 3245 matches LuminanceMaxPlanck(3800)
    // rounded down.
    EXPECT_EQ(w->OrdonneeMax(), 160000);
    EXPECT_EQ(control<vb::Slider>(w, "sldTemperature")->Value(), -5000);
    EXPECT_EQ(control<vb::Label>(w, "lblValT")->Caption(), QStringLiteral("5000 K"));
    EXPECT_EQ(control<vb::PictureBox>(w, "picColor")->BackColor(), vb::RGB(255, 231, 204));
    // At opening only option 0 is unticked.
    const int checked[] = {0, 1, 1, 1};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(control<vb::CheckBox>(w, QStringLiteral("chkOption(%1)").arg(i).toLatin1())->Value(),
                  checked[i]);
    EXPECT_TRUE(control<vb::OptionButton>(w, "optFond(0)")->Value());
    EXPECT_TRUE(control<vb::OptionButton>(w, "optUnit(0)")->Value());
    EXPECT_FALSE(control<vb::CommandButton>(w, "cmdRAZ")->isEnabled());

    auto* graph = control<vb::PictureBox>(w, "picBlackBody");
    EXPECT_GT(graph->pixelsWide(), 300);
    EXPECT_GT(graph->pixelsHigh(), 300);
    // The point at x 0, y 80000 is white on the default background and turns black once the white
    // background is chosen.
    EXPECT_EQ(graph->Point(0, 80000), kWhite);
    EXPECT_EQ(graph->Point(1000, LuminancePlanck(1000, 5000)), CouleurCorpsNoir(5000));

    vb::Forms::unload(QStringLiteral("frmBlackBody"));
    settle();
    EXPECT_FALSE(host.checks.value(QStringLiteral("Mnu_Spectre4")));
    EXPECT_FALSE(vb::Forms::isLoaded(QStringLiteral("frmBlackBody")));
}

TEST_F(RadiationWindows, DraggingTheSliderSnapsToHundredsAndRedraws)
{
    auto* w = open<frmBlackBody>("frmBlackBody");
    ASSERT_NE(w, nullptr);
    auto* slider = control<vb::Slider>(w, "sldTemperature");
    auto* graph = control<vb::PictureBox>(w, "picBlackBody");
    const struct {
        int dragTo, settles;
    } drags[] = {
        {-6049, -6000}, {-5050, -5000}, {-5150, -5200}, {-40000, -40000}, {-2049, -2000},
    };
    for (const auto& d : drags) {
        SCOPED_TRACE(d.dragTo);
        dragSlider(slider, d.dragTo);
        EXPECT_EQ(slider->Value(), d.settles);
        const int T = -d.settles;
        EXPECT_EQ(control<vb::Label>(w, "lblValT")->Caption(), QString::number(T) + QStringLiteral(" K"));
        EXPECT_EQ(control<vb::PictureBox>(w, "picColor")->BackColor(), CouleurCorpsNoir(T));
    }
    // At 6000 K the curve is drawn through its points; the 5000 K one is gone.
    dragSlider(slider, -6000);
    EXPECT_EQ(graph->Point(1000, LuminancePlanck(1000, 6000)), CouleurCorpsNoir(6000));
    // The old curve's pixel now shows the black background, so the redraw cleared it.
    EXPECT_EQ(graph->Point(1000, LuminancePlanck(1000, 5000)), kBlack);
}

TEST_F(RadiationWindows, FrozenCurvesStayUntilInitialiser)
{
    auto* w = open<frmBlackBody>("frmBlackBody");
    ASSERT_NE(w, nullptr);
    auto* slider = control<vb::Slider>(w, "sldTemperature");
    auto* graph = control<vb::PictureBox>(w, "picBlackBody");
    auto* raz = control<vb::CommandButton>(w, "cmdRAZ");
    const auto onCurve = [&](int T) {
        return graph->Point(1000, LuminancePlanck(1000, T)) == CouleurCorpsNoir(T);
    };

    // Freezing keeps the current curve through later redraws and enables cmdRAZ.
    control<vb::CommandButton>(w, "cmdFiger")->click();
    EXPECT_TRUE(raz->isEnabled());
    dragSlider(slider, -6000);
    EXPECT_TRUE(onCurve(5000));
    EXPECT_TRUE(onCurve(6000));

    // the Wien option keeps the frozen curve, the spectrum option drops it
    control<vb::CheckBox>(w, "chkOption(0)")->setValue(1);
    EXPECT_TRUE(onCurve(5000));
    EXPECT_TRUE(raz->isEnabled());
    // Unticking option 3 redraws without any frozen curves and disables cmdRAZ again.
    control<vb::CheckBox>(w, "chkOption(3)")->setValue(0);
    EXPECT_FALSE(onCurve(5000));
    EXPECT_TRUE(onCurve(6000));
    EXPECT_FALSE(raz->isEnabled());

    // Freezes 6000 K and moves on to 7000 K. cmdRAZ then drops the frozen curve but keeps the
    // current one.
    control<vb::CommandButton>(w, "cmdFiger")->click();
    dragSlider(slider, -7000);
    EXPECT_TRUE(onCurve(6000));
    raz->click();
    EXPECT_FALSE(onCurve(6000));
    EXPECT_TRUE(onCurve(7000));
    EXPECT_FALSE(raz->isEnabled());

    // the white background and the other unit redraw everything too
    control<vb::CommandButton>(w, "cmdFiger")->click();
    dragSlider(slider, -8000);
    // The click goes through the Qt button so the option's change handling runs as it does for a
    // user.
    control<vb::OptionButton>(w, "optFond(1)")->qtButton()->click();
    EXPECT_EQ(graph->Point(0, 80000), kBlack);
    // Here kWhite is the new background: the frozen 7000 K curve was dropped by the redraw.
    EXPECT_EQ(graph->Point(1000, LuminancePlanck(1000, 7000)), kWhite);
    EXPECT_TRUE(onCurve(8000));
}

TEST_F(RadiationWindows, CopyPutsTheSignedGraphOnTheClipboard)
{
    auto* w = open<frmBlackBody>("frmBlackBody");
    ASSERT_NE(w, nullptr);
    auto* graph = control<vb::PictureBox>(w, "picBlackBody");
    auto* copyButton = control<vb::CommandButton>(w, "cmdCopy");
    EXPECT_EQ(copyButton->toolTip(), QStringLiteral("Copier dans le presse-papiers"));

    control<vb::CommandButton>(w, "cmdFiger")->click();
    dragSlider(control<vb::Slider>(w, "sldTemperature"), -6000);

    // The white background is chosen only on the second pass. That redraw drops the frozen 5000 K
    // curve, so that curve is checked on the black pass only.
    for (vb::Color back : {kBlack, kWhite}) {
        SCOPED_TRACE(back);
        if (back == kWhite)
            control<vb::OptionButton>(w, "optFond(1)")->qtButton()->click();
        // The deep copy makes the later comparison show whether copying touched the graph.
        const QImage shown = graph->image().copy();
        copyButton->click();
        const QImage clip = fakes().clipboard->stored;
        EXPECT_GE(fakes().clipboard->clears, 1);
        ASSERT_EQ(clip.size(), shown.size());
        EXPECT_EQ(graph->image(), shown); // the graph is not changed

        // The signature's ink is the opposite of the background.
        const vb::Color ink = back == kWhite ? kBlack : kWhite;
        // the signature: upward from 80000, just inside the frame's right edge
        EXPECT_GT(countColour(*graph, clip, 1180, 82000, 1195, 159000, ink), 40);
        // The shown graph has none of that ink there, so the signature exists only in the copy.
        EXPECT_EQ(countColour(*graph, shown, 1180, 82000, 1195, 159000, ink), 0);
        // the copy shows both curves, the frozen one too (before the white
        // background dropped it)
        EXPECT_EQ(vb::fromQRgb(clip.pixel(graph->pixelX(1000), graph->pixelY(LuminancePlanck(1000, 6000)))),
                  CouleurCorpsNoir(6000));
        if (back == kBlack) {
            EXPECT_EQ(
                vb::fromQRgb(clip.pixel(graph->pixelX(1000), graph->pixelY(LuminancePlanck(1000, 5000)))),
                CouleurCorpsNoir(5000));
        }
    }
}

TEST_F(RadiationWindows, ClosingAndReopeningRestoresTheDefaults)
{
    auto* w = open<frmBlackBody>("frmBlackBody");
    ASSERT_NE(w, nullptr);
    dragSlider(control<vb::Slider>(w, "sldTemperature"), -9000);
    control<vb::OptionButton>(w, "optFond(1)")->qtButton()->click();
    control<vb::CommandButton>(w, "cmdFiger")->click();
    // Temperature, background and a frozen curve are all changed before unloading. Reopening must
    // bring back every default.
    vb::Forms::unload(QStringLiteral("frmBlackBody"));
    settle();

    w = open<frmBlackBody>("frmBlackBody");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(control<vb::Label>(w, "lblValT")->Caption(), QStringLiteral("5000 K"));
    EXPECT_TRUE(control<vb::OptionButton>(w, "optFond(0)")->Value());
    EXPECT_FALSE(control<vb::CommandButton>(w, "cmdRAZ")->isEnabled());
    EXPECT_EQ(control<vb::PictureBox>(w, "picBlackBody")->Point(0, 80000), kWhite);
}

TEST_F(RadiationWindows, MinimisedMainWindowLaysNothingOut)
{
    auto* w = open<frmBlackBody>("frmBlackBody");
    ASSERT_NE(w, nullptr);
    auto* graph = control<vb::PictureBox>(w, "picBlackBody");
    const QRect before = graph->geometry();
    // While the host reports itself minimised, a resize leaves the layout untouched.
    host.minimized = true;
    w->resize(900, 700);
    settle();
    EXPECT_EQ(graph->geometry(), before);
    host.minimized = false;
    // The window is already 900 × 700, so resizing it to that size again yields no resize event.
    // The 901 resize forces a real relayout.
    w->resize(900, 700);
    w->resize(901, 700);
    settle();
    EXPECT_NE(graph->geometry(), before);
}

// The temperature caption beside the slider never covers the graph, in both
// windows, at every window size.
TEST_F(RadiationWindows, TemperatureCaptionClearsTheGraph)
{
    for (const char* name : {"frmBlackBody", "frmLampIncand"}) {
        // The two windows are different classes, so both are reached through LessonForm.
        auto* w = dynamic_cast<vb::LessonForm*>(open<QWidget>(name));
        ASSERT_NE(w, nullptr);
        for (QSize size : {QSize(800, 600), QSize(1024, 768), QSize(1280, 1024), QSize(1920, 1080)}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(size.width()));
            w->resize(size);
            settle();
            const QRect graph = control<vb::PictureBox>(w, "picBlackBody")->geometry();
            const QRect caption = control<vb::Label>(w, "lblTemperature")->geometry();
            // The comparison is strict: the graph's right edge must lie left of the caption's left
            // edge.
            EXPECT_LT(graph.right(), caption.left());
        }
    }
}

TEST_F(RadiationWindows, TinyWindowGivesNoNegativeSizes)
{
    auto* w = open<frmBlackBody>("frmBlackBody");
    ASSERT_NE(w, nullptr);
    w->setWindowState(Qt::WindowMaximized); // a maximised window can't grow
    w->resize(200, 150);
    settle();
    // Every child keeps a non-negative size. Dragging and copying at this size must then complete.
    for (QWidget* c : w->findChildren<QWidget*>()) {
        EXPECT_GE(c->width(), 0) << c->objectName().toStdString();
        EXPECT_GE(c->height(), 0) << c->objectName().toStdString();
    }
    dragSlider(control<vb::Slider>(w, "sldTemperature"), -6000);
    control<vb::CommandButton>(w, "cmdCopy")->click();
}

TEST_F(RadiationWindows, ClosedWhileItsResizeLetsEventsRun)
{
    auto* w = open<frmBlackBody>("frmBlackBody");
    ASSERT_NE(w, nullptr);
    // A menu choice that closes the window is pending when the layout yields.
    QTimer::singleShot(0, [] { vb::Forms::unload(QStringLiteral("frmBlackBody")); });
    // The timer fires while the resize lets events run. The window must then be unloaded and its
    // menu mark cleared.
    w->resize(1000, 800);
    settle();
    EXPECT_FALSE(vb::Forms::isLoaded(QStringLiteral("frmBlackBody")));
    EXPECT_FALSE(host.checks.value(QStringLiteral("Mnu_Spectre4")));
}

TEST_F(RadiationWindows, LampOpensAtThirtyTwoHundredKelvins)
{
    auto* w = open<frmLampIncand>("frmLampIncand");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), QStringLiteral("Lampe à incandescence"));
    EXPECT_TRUE(host.checks.value(QStringLiteral("Mnu_Spectre5")));
    EXPECT_EQ(w->OrdonneeMax(), 3245);
    EXPECT_EQ(control<vb::Slider>(w, "sldTemperature")->Value(), -3200);
    EXPECT_EQ(control<vb::Label>(w, "lblValT")->Caption(), QStringLiteral("3200 K"));
    EXPECT_EQ(control<vb::PictureBox>(w, "picColor")->BackColor(), vb::RGB(255, 192, 118));
    EXPECT_FALSE(control<vb::CommandButton>(w, "cmdRAZ")->isEnabled());
    auto* graph = control<vb::PictureBox>(w, "picBlackBody");
    EXPECT_TRUE(graph->isVisible());
    // ticks every 100 up to 3200
    for (int y = 0; y <= 3200; y += 400)
        EXPECT_EQ(graph->Point(-3, y), kWhite) << y;
    EXPECT_EQ(graph->Point(1000, LuminancePlanck(1000, 3200)), CouleurCorpsNoir(3200));

    auto* slider = control<vb::Slider>(w, "sldTemperature");
    for (const auto& [dragTo, settles] :
         {std::pair{-3250, -3200}, {-3350, -3400}, {-1249, -1200}, {-3800, -3800}}) {
        dragSlider(slider, dragTo);
        EXPECT_EQ(slider->Value(), settles) << dragTo;
        EXPECT_EQ(control<vb::PictureBox>(w, "picColor")->BackColor(), CouleurCorpsNoir(-settles));
    }
    EXPECT_EQ(control<vb::PictureBox>(w, "picColor")->BackColor(), vb::RGB(255, 208, 151));
    // 760 nm is close to the 3800 K Wien peak (2 897 800 / 3800 ≈ 762.6 nm), so the hottest lamp
    // curve reaches the top of the axis.
    EXPECT_EQ(graph->Point(760, 3245), CouleurCorpsNoir(3800));

    vb::Forms::unload(QStringLiteral("frmLampIncand"));
    settle();
    EXPECT_FALSE(host.checks.value(QStringLiteral("Mnu_Spectre5")));
}

TEST_F(RadiationWindows, LampCopySignsInTheRightMargin)
{
    auto* w = open<frmLampIncand>("frmLampIncand");
    ASSERT_NE(w, nullptr);
    auto* graph = control<vb::PictureBox>(w, "picBlackBody");
    control<vb::CommandButton>(w, "cmdCopy")->click();
    const QImage clip = fakes().clipboard->stored;
    ASSERT_EQ(clip.size(), graph->image().size());
    // between the frame (1200) and the picture's edge (1220), upward from Y / 3
    EXPECT_GT(countColour(*graph, clip, 1201, 3245 / 3.0 + 40, 1220, 3200, kWhite), 20);
    EXPECT_EQ(countColour(*graph, graph->image(), 1201, 3245 / 3.0 + 40, 1220, 3200, kWhite), 0);
    // Below about a third of the axis height the margin holds no white, so the signature begins
    // near Y / 3.
    EXPECT_EQ(countColour(*graph, clip, 1201, 100, 1220, 3245 / 3.0 - 40, kWhite), 0);
}

TEST_F(RadiationWindows, FrequencyUnitChangesOnlyTheLabels)
{
    auto* w = open<frmBlackBody>("frmBlackBody");
    ASSERT_NE(w, nullptr);
    auto* graph = control<vb::PictureBox>(w, "picBlackBody");
    const QImage nm = graph->image().copy();
    control<vb::OptionButton>(w, "optUnit(1)")->qtButton()->click();
    const QImage thz = graph->image().copy();
    // Inside the frame (stripes, curve, peak line, ticks' tops) nothing moves;
    // below the axis the tick labels, the peak label and the title change.
    const int axisRow = graph->pixelY(0);
    // axisRow is the pixel row of y 0. Rows above it must match exactly. The comparison below
    // starts two rows lower, leaving out the axis row and the one after it.
    EXPECT_EQ(nm.copy(0, 0, nm.width(), axisRow), thz.copy(0, 0, thz.width(), axisRow));
    EXPECT_NE(nm.copy(0, axisRow + 2, nm.width(), nm.height() - axisRow - 2),
              thz.copy(0, axisRow + 2, thz.width(), thz.height() - axisRow - 2));
    control<vb::OptionButton>(w, "optUnit(0)")->qtButton()->click();
    // Switching back to nanometres restores the earlier image pixel for pixel.
    EXPECT_EQ(graph->image(), nm);
}

TEST_F(RadiationWindows, LampSliderClickColoursTheSwatch)
{
    auto* w = open<frmLampIncand>("frmLampIncand");
    ASSERT_NE(w, nullptr);
    auto* slider = control<vb::Slider>(w, "sldTemperature");
    QSlider* qt = slider->qtSlider();
    // A click on the track near its top moves the thumb up: hotter.
    QTest::mouseClick(qt, Qt::LeftButton, {}, QPoint(qt->width() / 2, 5));
    settle();
    // One click moves the value by 100, to -3300, that is 3300 K, and the swatch and curve follow.
    EXPECT_EQ(slider->Value(), -3300);
    EXPECT_EQ(control<vb::Label>(w, "lblValT")->Caption(), QStringLiteral("3300 K"));
    EXPECT_EQ(control<vb::PictureBox>(w, "picColor")->BackColor(), CouleurCorpsNoir(3300));
    auto* graph = control<vb::PictureBox>(w, "picBlackBody");
    EXPECT_EQ(graph->Point(1000, LuminancePlanck(1000, 3300)), CouleurCorpsNoir(3300));
}
