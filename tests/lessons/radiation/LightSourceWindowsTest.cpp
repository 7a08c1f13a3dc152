// The daylight, illuminant and solar windows reached from their items of the
// "Spectre de lumière" menu and used as a user does.

#include "app/MDIVespal.h"
#include "lessons/Lessons.h"
#include "lessons/radiation/Rayonnement_et_sources.h"
#include "lessons/radiation/Sun_Spectral_Graph.h"
#include "lessons/radiation/frmAllIllum.h"
#include "lessons/radiation/frmIlluminantD.h"
#include "lessons/radiation/frmSunSpectrum.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/ScrollBar.h"
#include "platform/forms/LessonForm.h"
#include "support/FakeServices.h"
#include "support/RecordingFormHost.h"
#include "support/Registries.h"

#include <QAbstractButton>
#include <QAction>
#include <QSlider>

#include <gtest/gtest.h>

using namespace Rayonnement_et_sources;
using test_support::fakes;
using test_support::settle;

namespace {

// Drives the three light-source windows through the main window's Spectre menu, as a user would.
// One fixture builds and shows the main window. open triggers a menu item, checks its caption and
// check mark, and finds the loaded form by name. closeFromMenu triggers the same stored item
// again, so it must follow open in the same test. Controls are reached by object name, and graph
// pixels are read in data coordinates. A second fixture loads the forms through a recording host
// to test layout when the main window is minimised or a form is tiny.
constexpr vb::Color kBlack = 0x000000;
constexpr vb::Color kWhite = 0xFFFFFF;

// Finds a child by object name. A missing control fails the check, and nullptr is still returned.
template <class T> T* control(QWidget* form, const QString& name)
{
    T* c = form->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c;
}

// Moving the position while the slider is held down and then releasing it mirrors a mouse drag, so
// the window's snapping on release runs.
void dragSlider(vb::Slider* slider, int value)
{
    QSlider* qt = slider->qtSlider();
    qt->setSliderDown(true);
    qt->setSliderPosition(value);
    qt->setSliderDown(false);
}

class LightSourceWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registries are cleared and the radiation lessons registered again, so each test starts
        // from the same menu and forms.
        test_support::resetRegistries();
        registerRadiationLessons();
        frame.resize(1280, 960);
        frame.show();
        // The frame is shown and its events settled before any menu item is triggered.
        settle();
    }

    // Opens the window of menu item `index` and returns it.
    template <class T> T* open(int index, const char* name, const char* caption)
    {
        // The item is kept in the fixture so that closeFromMenu can trigger it again.
        item = frame.menuItem(QStringLiteral("Mnu_Spectre"), index);
        EXPECT_NE(item, nullptr);
        if (!item)
            return nullptr;
        EXPECT_EQ(item->text(), QString::fromUtf8(caption));
        item->trigger();
        settle();
        EXPECT_TRUE(item->isChecked());
        // Returns nullptr if no form of that name is loaded or the loaded form has another type.
        return dynamic_cast<T*>(vb::Forms::find(QString::fromLatin1(name)));
    }

    // The same item closes the window and clears its mark.
    void closeFromMenu(const char* name)
    {
        item->trigger();
        settle();
        EXPECT_FALSE(item->isChecked());
        EXPECT_FALSE(vb::Forms::isLoaded(QString::fromLatin1(name)));
    }

    MDIVespal frame;
    QAction* item = nullptr;
};

} // namespace

TEST_F(LightSourceWindows, DaylightPresetsFreezeAndCopy)
{
    auto* w = open<frmIlluminantD>(8, "frmIlluminantD", "Illuminants D (daylight)");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), QStringLiteral("Répartition spectrale relative des illuminants D"));
    auto* slider = control<vb::Slider>(w, QStringLiteral("sldTemperature"));
    auto* valT = control<vb::Label>(w, QStringLiteral("lblValT"));
    // The slider holds the negative temperature, from -24986 to -3998, and starts at -6496, which
    // is displayed as 6500 K. No preset is selected because -6496 matches none of them.
    EXPECT_EQ(slider->Min(), -24986);
    EXPECT_EQ(slider->Max(), -3998);
    EXPECT_EQ(slider->Value(), -6496);
    EXPECT_EQ(valT->Caption(), QStringLiteral("6500 K"));
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(control<vb::OptionButton>(w, QStringLiteral("optD65(%1)").arg(i))->Value());
    vb::PictureBox& graph = w->picDSRP();
    EXPECT_GT(graph.pixelsWide(), 300);
    // The graph is already drawn on opening, with the red normalisation point at 560 nm and 100.
    EXPECT_EQ(graph.Point(560, 100), 0x0000FF) << "the normalisation point";

    // The slider's ends show 25000 K and 4000 K.
    slider->setValue(-24986);
    EXPECT_EQ(valT->Caption(), QStringLiteral("25000 K"));
    slider->setValue(-3998);
    EXPECT_EQ(valT->Caption(), QStringLiteral("4000 K"));

    // The D65 preset, then one kelvin down by key.
    auto* d65 = control<vb::OptionButton>(w, QStringLiteral("optD65(2)"));
    // optD65(2) is D65. Clicking it moves the slider to exactly -6500, and the label shows the
    // displayed 6504 K.
    d65->qtButton()->click();
    EXPECT_EQ(slider->Value(), -6500);
    EXPECT_EQ(valT->Caption(), QStringLiteral("6504 K"));
    EXPECT_TRUE(d65->Value());
    {
        double M1 = 0, M2 = 0;
        CoefficientsM1M2(6500, M1, M2);
        EXPECT_EQ(graph.Point(460, SpectreIlluminantD(460, M1, M2)), kBlack);
    }
    // Moving one kelvin off the preset clears its option button.
    slider->setValue(-6501);
    EXPECT_FALSE(d65->Value());
    EXPECT_EQ(valT->Caption(), QStringLiteral("6505 K"));

    // Freeze D65, move to D50: both curves; "Initialiser" keeps the live one.
    auto* raz = control<vb::CommandButton>(w, QStringLiteral("cmdRAZ"));
    // Initialiser stays disabled until a curve is frozen.
    EXPECT_FALSE(raz->isEnabled());
    d65->qtButton()->click();
    // Freezing D65 keeps its curve drawn while optD65(0) moves the slider on to D50.
    control<vb::CommandButton>(w, QStringLiteral("cmdFiger"))->click();
    EXPECT_TRUE(raz->isEnabled());
    control<vb::OptionButton>(w, QStringLiteral("optD65(0)"))->qtButton()->click();
    EXPECT_EQ(valT->Caption(), QStringLiteral("5003 K"));
    EXPECT_EQ(graph.Point(460, 117.8122), kBlack) << "the frozen D65 curve";
    double M1 = 0, M2 = 0;
    CoefficientsM1M2(5000, M1, M2);
    EXPECT_EQ(graph.Point(700, SpectreIlluminantD(700, M1, M2)), kBlack);
    // Initialiser removes the frozen curve and disables itself again.
    raz->click();
    EXPECT_FALSE(raz->isEnabled());
    EXPECT_NE(graph.Point(460, 117.8122), kBlack);

    control<vb::CommandButton>(w, QStringLiteral("cmdCopy"))->click();
    // The fake clipboard keeps the copied image, which has the graph's size but differs from it.
    const QImage clip = fakes().clipboard->stored;
    ASSERT_EQ(clip.size(), graph.image().size());
    EXPECT_NE(clip, graph.image()) << "the signature is on the copy only";

    closeFromMenu("frmIlluminantD");
}

TEST_F(LightSourceWindows, IlluminantProfilesBoxesSliderAndBackground)
{
    auto* w = open<frmAllIllum>(7, "frmAllIllum", "Profils spectraux d'illuminants");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), QStringLiteral("Profils spectraux de certains illuminants"));
    auto* slider = control<vb::Slider>(w, QStringLiteral("sldOrdoMax"));
    // The slider holds the negative ordinate maximum, starting at 270. Only box 0, A, is ticked,
    // and box 14 is D65.
    EXPECT_EQ(slider->Value(), -270);
    EXPECT_EQ(control<vb::CheckBox>(w, QStringLiteral("chkIllum(0)"))->Value(), 1);
    for (int i = 1; i < 15; ++i)
        EXPECT_EQ(control<vb::CheckBox>(w, QStringLiteral("chkIllum(%1)").arg(i))->Value(), 0) << i;
    EXPECT_EQ(control<vb::CheckBox>(w, QStringLiteral("chkIllum(14)"))->Caption(),
              QStringLiteral("D65 : lumière du jour à midi"));

    // Dragging snaps to tens, halves to the even ten.
    const struct {
        int dragged;
        int snapped;
    } snaps[] = {{-45, -40}, {-55, -60}, {-65, -60}, {-265, -260}, {-100, -100}};
    for (const auto& s : snaps) {
        dragSlider(slider, s.dragged);
        EXPECT_EQ(slider->Value(), s.snapped) << s.dragged;
    }

    // D65 alone in Noir/Blanc on the white background: black curve, cut at 100.
    control<vb::CheckBox>(w, QStringLiteral("chkIllum(0)"))->qtButton()->click();
    control<vb::CheckBox>(w, QStringLiteral("chkIllum(14)"))->qtButton()->click();
    control<vb::OptionButton>(w, QStringLiteral("optColor(0)"))->qtButton()->click();
    control<vb::OptionButton>(w, QStringLiteral("optFond(1)"))->qtButton()->click();
    vb::PictureBox& graph = w->picIllum();
    EXPECT_EQ(graph.BackColor(), kWhite);
    // At 565 nm D65 lies just under the maximum of 100, so it is drawn in black there.
    EXPECT_EQ(graph.Point(565, 98.17), kBlack);
    EXPECT_EQ(graph.Point(600, 90.0062), kBlack);

    // The fill option keeps the axes and fills under the curve.
    control<vb::CheckBox>(w, QStringLiteral("chkOption(1)"))->qtButton()->click();
    // A point under the curve at 600 nm is no longer the background colour.
    EXPECT_NE(graph.Point(600, 40), kWhite);

    control<vb::CommandButton>(w, QStringLiteral("cmdCopy"))->click();
    const QImage clip = fakes().clipboard->stored;
    ASSERT_EQ(clip.size(), graph.image().size());
    EXPECT_NE(clip, graph.image());

    closeFromMenu("frmAllIllum");
}

TEST_F(LightSourceWindows, SolarSliderIrradianceAndOptions)
{
    auto* w = open<frmSunSpectrum>(6, "frmSunSpectrum", "Profil spectral du Soleil");
    ASSERT_NE(w, nullptr);
    auto* slider = control<vb::Slider>(w, QStringLiteral("sldTemperature"));
    auto* valT = control<vb::Label>(w, QStringLiteral("lblValT"));
    // The solar slider holds the temperature directly, starting at 5800 K, with all three options
    // ticked.
    EXPECT_EQ(slider->Value(), 5800);
    EXPECT_EQ(valT->Caption(), QStringLiteral("5800 K"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(control<vb::CheckBox>(w, QStringLiteral("chkOption(%1)").arg(i))->Value(), 1);

    const struct {
        int dragged;
        int snapped;
    } snaps[] = {{5850, 5800}, {5950, 6000}, {3000, 3000}, {8000, 8000}};
    for (const auto& s : snaps) {
        dragSlider(slider, s.dragged);
        EXPECT_EQ(slider->Value(), s.snapped) << s.dragged;
        EXPECT_EQ(valT->Caption(), QString::number(s.snapped) + QStringLiteral(" K"));
    }
    // The slider goes back to 5800 K so the black-body value at 1500 nm can be computed for the
    // checks below.
    dragSlider(slider, 5800);

    vb::PictureBox& graph = w->picSunSpectrum();
    const double y1500 = Sun_Spectral::SunBlackBodyValue(1500, 5800);
    // The black body's colour at 1500 nm is recorded so later steps can check that they leave it
    // unchanged.
    const vb::Color curve = graph.Point(1500, y1500);
    EXPECT_NE(curve, kWhite);

    // Outside the atmosphere: the solar curve changes, the black body stays.
    control<vb::OptionButton>(w, QStringLiteral("optIrradiance(1)"))->qtButton()->click();
    double nm = 0, outside = 0, seaLevel = 0;
    // Row 1040 of the solar data is at 1200 nm, read from set 2 for outside the atmosphere and set
    // 1 for sea level. The point halfway between them is background, so the sea-level curve is no
    // longer drawn there.
    Sun_Spectral::SunRow(2, 1040, nm, outside);
    Sun_Spectral::SunRow(1, 1040, nm, seaLevel);
    EXPECT_EQ(nm, 1200);
    EXPECT_EQ(graph.Point(nm, outside), kBlack);
    EXPECT_EQ(graph.Point(nm, (outside + seaLevel) / 2), kWhite);
    EXPECT_EQ(graph.Point(1500, y1500), curve);

    // Without the black body neither its curve nor its mark is drawn.
    control<vb::CheckBox>(w, QStringLiteral("chkOption(0)"))->qtButton()->click();
    // Unticking the black body removes both its curve and the red peak mark. Ticking it again
    // brings the curve back in the same colour.
    EXPECT_EQ(graph.Point(1500, y1500), kWhite);
    EXPECT_NE(graph.Point(500, 1.8), 0x0000FF);
    control<vb::CheckBox>(w, QStringLiteral("chkOption(0)"))->qtButton()->click();
    EXPECT_EQ(graph.Point(1500, y1500), curve);

    control<vb::CommandButton>(w, QStringLiteral("cmdCopy"))->click();
    const QImage clip = fakes().clipboard->stored;
    ASSERT_EQ(clip.size(), graph.image().size());
    EXPECT_NE(clip, graph.image());

    closeFromMenu("frmSunSpectrum");
}

namespace {

// Loads the three forms through a RecordingFormHost, whose minimized flag makes the main window
// read as minimised. TearDown unloads whatever is still loaded and then detaches the host.
class LightSourceLayouts : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::resetRegistries();
        registerRadiationLessons();
        vb::setFormHost(&host);
    }
    void TearDown() override
    {
        for (const char* name : kNames)
            vb::Forms::unload(QString::fromLatin1(name));
        settle();
        vb::setFormHost(nullptr);
    }

    // kNames and kGraphs are paired by index, giving each form and its graph picture box.
    static constexpr const char* kNames[] = {"frmIlluminantD", "frmAllIllum", "frmSunSpectrum"};
    static constexpr const char* kGraphs[] = {"picDSRP", "picIllum", "picSunSpectrum"};
    test_support::RecordingFormHost host;
};

} // namespace

TEST_F(LightSourceLayouts, MinimisedMainWindowLaysNothingOutAndTinyWindowsStayPositive)
{
    for (int i = 0; i < 3; ++i) {
        const QString name = QString::fromLatin1(kNames[i]);
        vb::Forms::show(name);
        settle();
        vb::LessonForm* w = vb::Forms::find(name);
        ASSERT_NE(w, nullptr) << kNames[i];
        auto* graph = control<vb::PictureBox>(w, QString::fromLatin1(kGraphs[i]));
        const QRect before = graph->geometry();
        const QImage drawn = graph->image();
        // While the host reports a minimised main window, a resize must not lay out or redraw the
        // graph.
        host.minimized = true;
        w->resize(900, 700);
        settle();
        EXPECT_EQ(graph->geometry(), before) << kNames[i];
        EXPECT_EQ(graph->image(), drawn) << kNames[i];
        host.minimized = false;

        w->setWindowState(Qt::WindowMaximized); // a maximised window can't grow
        // Shrinking below the controls' own sizes must still leave every child with a width and
        // height of zero or more, and copying must still work.
        w->resize(200, 150);
        settle();
        for (QWidget* c : w->findChildren<QWidget*>()) {
            EXPECT_GE(c->width(), 0) << kNames[i] << " " << c->objectName().toStdString();
            EXPECT_GE(c->height(), 0) << kNames[i] << " " << c->objectName().toStdString();
        }
        control<vb::CommandButton>(w, QStringLiteral("cmdCopy"))->click();
        // Each form is unloaded before the next one is shown, so only one is loaded at a time.
        vb::Forms::unload(name);
        settle();
        EXPECT_FALSE(vb::Forms::isLoaded(name));
    }
}
