// The dispersion window driven as a user does: opened by name through the form
// registry, prism and grating chosen, the incidence swept by the timer (its
// signal driven directly, no waiting), sliders moved, pictures copied.

#include "lessons/spectrum/frmPrisme.h"

#include "platform/controls/Controls.h"
#include "platform/controls/PictureBox.h"
#include "platform/numeric/Numeric.h"
#include "support/DecimalSeparator.h"
#include "support/FakeServices.h"
#include "support/RecordingFormHost.h"
#include "support/Registries.h"

#include <QCoreApplication>
#include <QHash>
#include <QScrollBar>

#include <gtest/gtest.h>

using test_support::fakes;

namespace {

using test_support::settle;

class TestHost final : public test_support::RecordingFormHost {
public:
    // The host is fixed at 1200×860, so the window's layout checks run at a known size.
    TestHost() : RecordingFormHost(QSize(1200, 860)) {}
};

// White pixels in a rectangle of an image (pixels, clipped to the image).
int whiteIn(const QImage& image, QRect r)
{
    // The rectangle is clipped first, so callers may pass one that reaches past the image.
    r = r.intersected(image.rect());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
    return n;
}

// Each test gets a freshly registered and shown dispersion window. The order in SetUp matters: the
// host is installed before the form is shown, and the form is looked up only after settle().
class DispersionWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::resetRegistries();
        registerDispersionWindow();
        vb::setFormHost(&host);
        vb::Forms::show(QStringLiteral("frmPrisme"));
        settle();
        w = dynamic_cast<frmPrisme*>(vb::Forms::find(QStringLiteral("frmPrisme")));
        // Any test that reaches its body has a non-null frmPrisme in w.
        ASSERT_NE(w, nullptr);
    }

    // The form is unloaded while the host is still installed. The host pointer is cleared last
    // because host is a fixture member that dies with the test.
    void TearDown() override
    {
        vb::Forms::unload(QStringLiteral("frmPrisme"));
        settle();
        vb::setFormHost(nullptr);
    }

    // Emitting Tick directly runs one timer step at once, with no wait on the 50 ms interval.
    void tick(int times = 1)
    {
        for (int k = 0; k < times; ++k)
            emit w->tmrAuto->Tick();
    }

    // This member is declared before host and w, so it outlives them. It keeps the decimal point
    // that the "n = 1.50" check expects.
    const test_support::DecimalSeparator point{'.'};
    TestHost host;
    frmPrisme* w = nullptr;
};

} // namespace

// The defaults are i = 55, A = 60, n = 1.50 and a line density of 1000, with the timer off at a 50
// ms interval.
TEST_F(DispersionWindow, OpensOnThePrismWithItsDefaults)
{
    EXPECT_TRUE(host.checks.value(QStringLiteral("Mnu_Spectre0")));
    EXPECT_EQ(w->Caption(), QStringLiteral("Dispersion de la lumière"));
    EXPECT_EQ(w->lblAngI_Value->Caption(), QStringLiteral("i = 55°"));
    EXPECT_EQ(w->lblAngA->Caption(), QStringLiteral("A = 60°"));
    EXPECT_EQ(w->lblN->Caption(), QStringLiteral("n = 1.50"));
    EXPECT_EQ(w->vscAngI->Value(), 55);
    EXPECT_EQ(w->sldPas->Value(), 1000);
    EXPECT_FALSE(w->tmrAuto->Enabled());
    EXPECT_EQ(w->tmrAuto->Interval(), 50);
    // The prism's frames are shown, the grating's hidden.
    EXPECT_TRUE(w->fraAngA->isVisible());
    EXPECT_TRUE(w->fraN->isVisible());
    EXPECT_TRUE(w->fraOption->isVisible());
    EXPECT_FALSE(w->fraReseau->isVisible());
    EXPECT_TRUE(w->fraLumiere->isVisible());
    // Before any light option is clicked the slider is usable, its label greyed.
    EXPECT_TRUE(w->sldLambda->isEnabled());
    EXPECT_FALSE(w->lblLambda->isEnabled());
    // The glass is filled, the background black, and the picture isotropic.
    EXPECT_EQ(w->picPrisme->Point(0, 400), vb::RGB(75, 75, 75));
    EXPECT_EQ(w->picPrisme->Point(1400, w->picPrisme->ScaleTop() - 20), vb::vbBlack);
    // ScaleHeight is negative here, so its sign is flipped before the units-per-pixel ratios of
    // the two axes are compared.
    EXPECT_NEAR(w->picPrisme->ScaleWidth() / w->picPrisme->pixelsWide(),
                -w->picPrisme->ScaleHeight() / w->picPrisme->pixelsHigh(), 1e-9);
    // The frames line up on the right, the picture between them and the incidence bar.
    EXPECT_LT(w->vscAngI->geometry().right(), w->picPrisme->geometry().left());
    EXPECT_LT(w->picPrisme->geometry().right(), w->fraLumiere->geometry().left());
    EXPECT_EQ(w->fraReseau->geometry().topLeft(), w->fraAngA->geometry().topLeft());
}

// Choosing the grating resets the incidence to 0 and moves the picture to the grating's scale,
// with ScaleLeft at -1000. Going back to the prism shows 55 again, with ScaleLeft at -1500.
TEST_F(DispersionWindow, SwitchingBetweenPrismAndGrating)
{
    w->optDispersion[1]->setValue(true);
    EXPECT_EQ(w->vscAngI->Value(), 0);
    EXPECT_EQ(w->lblAngI_Value->Caption(), QStringLiteral("i = 0°"));
    EXPECT_FALSE(w->fraAngA->isVisible());
    EXPECT_FALSE(w->fraN->isVisible());
    EXPECT_FALSE(w->fraOption->isVisible());
    EXPECT_TRUE(w->fraReseau->isVisible());
    // The grating's coordinates: the grating itself is white, order 0 on the normal.
    EXPECT_DOUBLE_EQ(w->picPrisme->ScaleLeft(), -1000);
    EXPECT_EQ(w->picPrisme->Point(0, -695), vb::vbWhite);
    EXPECT_EQ(w->picPrisme->Point(0, 50), vb::vbWhite);

    w->optDispersion[0]->setValue(true);
    EXPECT_EQ(w->vscAngI->Value(), 55);
    EXPECT_TRUE(w->fraAngA->isVisible());
    EXPECT_FALSE(w->fraReseau->isVisible());
    EXPECT_DOUBLE_EQ(w->picPrisme->ScaleLeft(), -1500);
    EXPECT_EQ(w->picPrisme->Point(0, 400), vb::RGB(75, 75, 75));
}

// Starting from 55, three ticks give 58 and 32 more reach 90. The next tick turns back to 89 and
// sets SensAuto to -1.
TEST_F(DispersionWindow, TimerSweepsTheIncidenceAndTurnsAtTheEnds)
{
    w->chkAuto->setValue(1);
    EXPECT_TRUE(w->tmrAuto->Enabled());
    tick(3);
    EXPECT_EQ(w->vscAngI->Value(), 58);
    EXPECT_EQ(w->lblAngI_Value->Caption(), QStringLiteral("i = 58°"));

    tick(32);
    EXPECT_EQ(w->vscAngI->Value(), 90);
    tick();
    EXPECT_EQ(w->vscAngI->Value(), 89);
    EXPECT_EQ(w->SensAuto, -1);
    tick();
    EXPECT_EQ(w->vscAngI->Value(), 88);

    // Stopping and starting again keeps the direction.
    w->chkAuto->setValue(0);
    EXPECT_FALSE(w->tmrAuto->Enabled());
    // Restarting the timer keeps SensAuto at -1, so the value goes from 88 to 87.
    w->chkAuto->setValue(1);
    tick();
    EXPECT_EQ(w->vscAngI->Value(), 87);

    // The other end, on the grating this time.
    w->optDispersion[1]->setValue(true);
    // At the low end the same turn happens: -89 goes to -90, then to -89 with SensAuto set to 1.
    w->vscAngI->setValue(-89);
    tick();
    EXPECT_EQ(w->vscAngI->Value(), -90);
    tick();
    EXPECT_EQ(w->vscAngI->Value(), -89);
    EXPECT_EQ(w->SensAuto, 1);
    EXPECT_EQ(w->picPrisme->Point(0, -695), vb::vbWhite); // still the grating
}

// While the thumb is held down, only the label follows, written with a leading space, and the
// picture stays as it was. Releasing the thumb commits the value, restores the plain label and
// redraws.
TEST_F(DispersionWindow, DraggingTheIncidenceRedrawsOnRelease)
{
    const QImage before = w->picPrisme->Image();
    QScrollBar* bar = w->vscAngI->qtScrollBar();
    bar->setSliderDown(true);
    bar->setSliderPosition(40);
    EXPECT_EQ(w->lblAngI_Value->Caption(), QStringLiteral(" i = 40°"));
    EXPECT_EQ(w->picPrisme->Image(), before);
    bar->setSliderDown(false);
    EXPECT_EQ(w->vscAngI->Value(), 40);
    EXPECT_EQ(w->lblAngI_Value->Caption(), QStringLiteral("i = 40°"));
    EXPECT_NE(w->picPrisme->Image(), before);
}

// The index label divides the slider value by 100 and uses the current separator, so 146 reads
// "1,46".
TEST_F(DispersionWindow, SlidersUpdateTheirLabels)
{
    vb::setDecimalSeparator(',');
    w->sldN->setValue(146);
    emit w->sldN->Scroll();
    EXPECT_EQ(w->lblN->Caption(), QStringLiteral("n = 1,46"));

    w->sldAngA->setValue(45);
    emit w->sldAngA->Scroll();
    EXPECT_EQ(w->lblAngA->Caption(), QStringLiteral("A = 45°"));

    // Picking the monochromatic light option enables the wavelength label, and going back to the
    // first option disables both the slider and its label.
    w->optLumiere[1]->setValue(true);
    EXPECT_TRUE(w->sldLambda->isEnabled());
    EXPECT_TRUE(w->lblLambda->isEnabled());
    w->sldLambda->setValue(500);
    EXPECT_EQ(w->lblLambda->Caption(), QStringLiteral("500 nm"));
    w->optLumiere[0]->setValue(true);
    EXPECT_FALSE(w->sldLambda->isEnabled());
    EXPECT_FALSE(w->lblLambda->isEnabled());
}

// Clicking rounds the density to the nearest hundred, and an exact half goes down: 1050 gives
// 1000, while 1051 gives 1100.
TEST_F(DispersionWindow, LineDensitySnapsToTheHundredOnClick)
{
    w->optDispersion[1]->setValue(true);
    const struct {
        int dragged, snapped;
    } cases[] = {{1050, 1000}, {1051, 1100}, {549, 500}, {1951, 2000}, {1200, 1200}};
    for (const auto& c : cases) {
        w->sldPas->setValue(c.dragged);
        emit w->sldPas->Click();
        EXPECT_EQ(w->sldPas->Value(), c.snapped) << c.dragged;
    }
}

TEST_F(DispersionWindow, AngleValuesAppearInTheTopRightCorner)
{
    const QImage plain = w->picPrisme->Image();
    // The corner is the right third of the picture's width and the top eighth of its height.
    const QRect corner(plain.width() * 2 / 3, 0, plain.width() / 3, plain.height() / 8);
    const int before = whiteIn(plain, corner);
    w->chkOption[Decomposition_Prisme::kAngleValues]->setValue(1);
    EXPECT_GT(whiteIn(w->picPrisme->Image(), corner), before + 20);
}

// Copies are checked for the prism (index 0) and for the grating after a resize (index 1). Each
// copy must match the shown size, gain white text in the bottom-left band and match the picture
// exactly above its bottom 20 rows.
TEST_F(DispersionWindow, BothCopiesCarryTheSignatureInTheBottomLeftCorner)
{
    auto* clipboard = fakes().clipboard;
    for (int index = 0; index < 2; ++index) {
        SCOPED_TRACE(index);
        if (index == 1) {
            w->optDispersion[1]->setValue(true);
            // The picture changes its proportions while the grating is shown.
            w->resize(1000, 900);
            settle();
        }
        const QImage shown = w->picPrisme->Image();
        // The stored image is emptied first, so a copy that fails to reach the clipboard shows up
        // as a null image.
        clipboard->stored = QImage();
        emit w->cmdCopy[index]->Click();
        const QImage copy = clipboard->image();
        ASSERT_FALSE(copy.isNull());
        EXPECT_GE(clipboard->clears, 1);
        ASSERT_EQ(copy.size(), shown.size());
        // White text along the bottom edge, at the left.
        const QRect band(0, copy.height() - 16, copy.width() / 2, 16);
        EXPECT_GT(whiteIn(copy, band), whiteIn(shown, band) + 20);
        // Elsewhere the copy is the picture as shown.
        const QRect rest(0, 0, copy.width(), copy.height() - 20);
        EXPECT_EQ(copy.copy(rest), shown.copy(rest));
    }
}

// Unloading clears the menu check and disables the timer at once, but the form is gone from the
// registry only after settle().
TEST_F(DispersionWindow, ClosingClearsTheMenuCheckAndStopsTheTimer)
{
    w->chkAuto->setValue(1);
    vb::Forms::unload(QStringLiteral("frmPrisme"));
    EXPECT_FALSE(host.checks.value(QStringLiteral("Mnu_Spectre0")));
    EXPECT_FALSE(w->tmrAuto->Enabled());
    settle();
    EXPECT_EQ(vb::Forms::find(QStringLiteral("frmPrisme")), nullptr);
}
