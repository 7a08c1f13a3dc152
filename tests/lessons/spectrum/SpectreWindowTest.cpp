/*
 * Tests of the spectrum window, each opening frmSpectre through a test host after fake services
 * are installed, then driving its scroll bars, option buttons, check boxes, buttons and the strip
 * with synthetic events. Results are read back from text boxes, labels, the strip's pixels and the
 * fake clipboard. The fixture's helpers turn a wavelength into a pixel at mid-height of the strip,
 * set a wavelength range in an order the span rule cannot disturb, and click the strip while a
 * timer callback works the modal colour box. The host's marks and minimized flag are shared with
 * the window and checked or set by the tests.
 */
#include "SpectrumTestHost.h"

#include "lessons/spectrum/SpectrumRules.h"
#include "lessons/spectrum/frmColorBox.h"
#include "lessons/spectrum/frmSpectre.h"

#include "colour/SpectColor.h"
#include "platform/controls/Controls.h"
#include "support/FakeServices.h"

#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr vb::Color kBlack = 0x000000;
constexpr vb::Color kWhite = 0xFFFFFF;

class SpectreWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fakes go in before the form opens, so the clipboard the copy test reads is the fake one;
        // the ASSERT stops the test if the form did not open.
        test_support::installFakeServices();
        frm = host.open<frmSpectre>(QStringLiteral("frmSpectre"));
        ASSERT_NE(frm, nullptr);
    }

    // The pixel column of the strip nearest a wavelength, at mid-height.
    QPointF pixelOf(double nm) const
    {
        return {double(frm->picSpectre->pixelX(nm)), double(frm->picSpectre->pixelY(25))};
    }
    void moveTo(double nm) { sendMouse(frm->picSpectre, QEvent::MouseMove, pixelOf(nm)); }

    // Clicks the strip at a wavelength; `inBox` runs while the colour box is open.
    void clickAt(double nm, const std::function<void(frmColorBox*)>& inBox,
                 Qt::MouseButton button = Qt::LeftButton)
    {
        bool ran = false;
        // A zero-delay timer fires only once an event loop runs, so the callback finds the colour
        // box only if handling the click has opened it modally.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<frmColorBox*>(QApplication::activeModalWidget());
            // A failed ASSERT returns from this lambda alone, leaving ran false so the EXPECT
            // below reports it.
            ASSERT_NE(box, nullptr);
            ran = true;
            inBox(box);
            // Cancelling a box left open lets the modal loop end and the mouse events return.
            if (box->isVisible())
                box->cmdCancel->click();
        });
        sendMouse(frm->picSpectre, QEvent::MouseButtonPress, pixelOf(nm), button, button);
        sendMouse(frm->picSpectre, QEvent::MouseButtonRelease, pixelOf(nm), button, Qt::NoButton);
        EXPECT_TRUE(ran);
    }

    void setRange(int low, int high)
    {
        // With the upper bar at its top, moving the lower bar cannot push it; lowering it next
        // keeps the 10 nm gap for any high at least low + 10. For example, from 700-710 to
        // 380-390: 780, then 380, then 390, with no push.
        frm->vscHighWave->setValue(780);
        frm->vscLowWave->setValue(low);
        frm->vscHighWave->setValue(high);
    }

    SpectrumTestHost host;
    frmSpectre* frm = nullptr;
};

} // namespace

TEST_F(SpectreWindow, OpensOnTheContinuumWithBothScales)
{
    // The menu entry's check mark is set while the window is open and cleared on unload, as the
    // last test shows.
    EXPECT_TRUE(host.marks.value("Mnu_Spectre1"));
    EXPECT_EQ(frm->Caption(), QStringLiteral("Spectres"));
    EXPECT_EQ(frm->txtLowWave->Text(), "380");
    EXPECT_EQ(frm->txtHighWave->Text(), "780");
    // The low wavelength gives the high frequency: 380 nm shows 789 THz and 780 nm shows 384 THz.
    EXPECT_EQ(frm->txtLowFrq->Text(), "789");
    EXPECT_EQ(frm->txtHighFrq->Text(), "384");
    EXPECT_EQ(frm->txtWave->Text(), "50");
    EXPECT_EQ(frm->txtFrq->Text(), "50");
    EXPECT_EQ(frm->cmbElement->Text(), QString::fromUtf8("Hydrogène"));
    QStringList elements;
    for (int i = 0; i < frm->cmbElement->ListCount(); ++i)
        elements << frm->cmbElement->List(i);
    EXPECT_EQ(elements.join(','),
              QString::fromUtf8("Calcium,Hélium,Hydrogène,Magnésium,Mercure,Néon,Potassium,Sodium"));
    EXPECT_TRUE(frm->optSpectre[0]->Value());
    EXPECT_EQ(frm->sstSpectre->currentIndex(), 0);
    EXPECT_EQ(frm->lblInfo->Caption(),
              QString::fromUtf8("Déplacer la souris sur le spectre pour afficher une couleur."));
    EXPECT_TRUE(frm->lblRGB->isHidden());
    EXPECT_FALSE(frm->linColor[0]->isHidden());
    EXPECT_GT(frm->picSpectre->pixelsWide(), 800);
    // The continuum, with the wavelength ticks along the bottom.
    const double x = frm->picSpectre->toUserX(frm->picSpectre->pixelX(550));
    EXPECT_EQ(frm->picSpectre->Point(550, 25), colour::SpectColor::WavelengthToColor(x));
    // Row 49 is at the bottom of the strip, where 530 nm carries a black tick.
    EXPECT_EQ(frm->picSpectre->Point(530, 49), kBlack);
    EXPECT_DOUBLE_EQ(frm->WLMin, 380);
    EXPECT_DOUBLE_EQ(frm->WLMax, 780);
}

TEST_F(SpectreWindow, FrequencyBoxesFollowTheBars)
{
    const struct {
        int low, high;
        const char* lowFrq;
        const char* highFrq;
    } cases[] = {
        {390, 770, "769", "389"},
        {380, 780, "789", "384"},
    };
    for (const auto& c : cases) {
        setRange(c.low, c.high);
        EXPECT_EQ(frm->txtLowFrq->Text(), QLatin1String(c.lowFrq));
        EXPECT_EQ(frm->txtHighFrq->Text(), QLatin1String(c.highFrq));
    }
}

TEST_F(SpectreWindow, SpanRulePushesTheOtherBar)
{
    // Lower bar at 700 with the upper bar at 705 breaks the 10 nm minimum, so the upper bar is
    // pushed to 710; the scale then spans 700 to 710.
    frm->vscHighWave->setValue(705);
    frm->vscLowWave->setValue(700);
    EXPECT_EQ(frm->vscHighWave->Value(), 710);
    EXPECT_EQ(frm->txtLowWave->Text(), "700");
    EXPECT_EQ(frm->txtHighWave->Text(), "710");
    EXPECT_DOUBLE_EQ(frm->picSpectre->ScaleLeft(), 700);
    EXPECT_DOUBLE_EQ(frm->picSpectre->ScaleWidth(), 10);

    // The upper bar pushes the lower one down the same way.
    frm->vscHighWave->setValue(705);
    EXPECT_EQ(frm->vscLowWave->Value(), 695);
    EXPECT_EQ(frm->txtLowWave->Text(), "695");
    EXPECT_DOUBLE_EQ(frm->picSpectre->ScaleLeft(), 695);
    EXPECT_DOUBLE_EQ(frm->picSpectre->ScaleWidth(), 10);

    // Exactly 10 nm apart is allowed.
    setRange(380, 390);
    EXPECT_EQ(frm->vscLowWave->Value(), 380);
    EXPECT_EQ(frm->vscHighWave->Value(), 390);

    // A user's click on the lower bar's arrow moves it by 10 nm.
    frm->vscLowWave->qtScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(frm->vscLowWave->Value(), 390);
    EXPECT_EQ(frm->vscHighWave->Value(), 400);
    EXPECT_EQ(frm->txtLowWave->Text(), "390");
}

TEST_F(SpectreWindow, ReadOutOfTheColourUnderThePointer)
{
    // 20 nm over the more than 800 pixels checked at opening, so the pixel nearest 550 nm reads
    // back as 550.
    setRange(540, 560); // about 0.02 nm a pixel
    moveTo(550);
    EXPECT_EQ(frm->lblWaveLength->Caption(), QString::fromUtf8("Longueur d'onde : 550 nm"));
    EXPECT_EQ(frm->lblFrq->Caption(), QString::fromUtf8("Fréquence : 545 THz"));
    EXPECT_EQ(frm->lblRGB->Caption(), QString::fromUtf8("Codage RGB : R=163 G=255 B=0"));
    EXPECT_FALSE(frm->lblRGB->isHidden());
    EXPECT_TRUE(frm->linColor[0]->isHidden());
    EXPECT_EQ(frm->lblInfo->Caption(),
              QString::fromUtf8("Cliquez sur le spectre pour enregistrer la couleur."));
    EXPECT_EQ(frm->picPixel->Point(frm->picPixel->ScaleWidth() / 2, frm->picPixel->ScaleHeight() / 2),
              vb::RGB(163, 255, 0));

    // On the black strip of the line spectrum the read-out still gives the wavelength's colour.
    frm->optSpectre[1]->setValue(true);
    EXPECT_EQ(frm->picSpectre->Point(555, 25), kBlack);
    moveTo(555);
    EXPECT_EQ(frm->lblWaveLength->Caption(), QString::fromUtf8("Longueur d'onde : 555 nm"));
    EXPECT_NE(frm->picPixel->Point(1, 1), kBlack);
}

TEST_F(SpectreWindow, IntervalsFollowTheirBoxesAndTheDefaultButton)
{
    frm->hscWave->setValue(70);
    EXPECT_EQ(frm->txtWave->Text(), "70");
    frm->hscFrq->setValue(80);
    EXPECT_EQ(frm->txtFrq->Text(), "80");

    // Unticked, the interval snaps back and the strip is not redrawn.
    frm->chkFrq->qtButton()->click();
    EXPECT_EQ(frm->chkFrq->Value(), 0);
    const QImage before = frm->picSpectre->Image();
    frm->hscFrq->setValue(120);
    EXPECT_EQ(frm->hscFrq->Value(), 80);
    EXPECT_EQ(frm->txtFrq->Text(), "80");
    EXPECT_EQ(frm->picSpectre->Image(), before);

    // "Valeurs par défaut" resets only the ticked interval.
    frm->cmdRaz->click();
    EXPECT_EQ(frm->txtWave->Text(), "50");
    EXPECT_EQ(frm->txtFrq->Text(), "80");
}

TEST_F(SpectreWindow, ElementListAndFraunhoferBox)
{
    // In continuous mode, choosing Sodium switches to the line spectrum.
    frm->cmbElement->setListIndex(frm->cmbElement->findText(QStringLiteral("Sodium")));
    EXPECT_TRUE(frm->optSpectre[1]->Value());
    EXPECT_FALSE(frm->optSpectre[0]->Value());
    EXPECT_NE(frm->picSpectre->Point(589, 25), kBlack);
    EXPECT_EQ(frm->picSpectre->Point(550, 25), kBlack);

    // Ticking the Fraunhofer box shows the continuum with its lines, the option staying.
    frm->chkFraunhofer->qtButton()->click();
    EXPECT_TRUE(frm->optSpectre[1]->Value());
    EXPECT_EQ(frm->picSpectre->Point(656.281, 25), kBlack);
    EXPECT_NE(frm->picSpectre->Point(550, 25), kBlack);

    // The next move of a bar shows the line spectrum again.
    frm->vscLowWave->setValue(400);
    EXPECT_EQ(frm->picSpectre->Point(550, 25), kBlack);

    frm->optSpectre[2]->setValue(true); // absorption: black sodium lines on the continuum
    EXPECT_EQ(frm->picSpectre->Point(589, 25), kBlack);
    EXPECT_NE(frm->picSpectre->Point(550, 25), kBlack);
}

TEST_F(SpectreWindow, CopyCarriesTheSignatureInTheContrastColour)
{
    // Compares the clipboard copy with the strip over the first 40 columns, counts the differing
    // pixels and checks they all share one colour; -1 marks that no colour has been seen yet.
    auto signaturePixels = [&](vb::Color& textColour) {
        frm->cmdCopy->click();
        const QImage copy = test_support::fakes().clipboard->image();
        const QImage strip = frm->picSpectre->Image();
        EXPECT_EQ(copy.size(), strip.size());
        int changed = 0;
        textColour = -1;
        for (int y = 0; y < copy.height(); ++y)
            for (int x = 0; x < 40; ++x)
                if (copy.pixel(x, y) != strip.pixel(x, y)) {
                    ++changed;
                    const vb::Color c = vb::fromQRgb(copy.pixel(x, y));
                    if (textColour == -1)
                        textColour = c;
                    EXPECT_EQ(c, textColour);
                }
        return changed;
    };
    vb::Color colour = 0;
    EXPECT_GT(signaturePixels(colour), 20);
    // The dark violet at the strip's left end takes white text, while the bright green at 550 nm
    // below takes black.
    EXPECT_EQ(colour, kWhite); // 380 nm: (97, 0, 97)
    // The clipboard is cleared once before the copy is placed on it.
    EXPECT_EQ(test_support::fakes().clipboard->clears, 1);

    setRange(550, 780);
    EXPECT_GT(signaturePixels(colour), 20);
    EXPECT_EQ(colour, kBlack); // 550 nm: (163, 255, 0)
}

TEST_F(SpectreWindow, ClosingClearsTheCheckMarkAndMinimisedResizeDoesNothing)
{
    // While the host reports the window minimized, the resize handler must leave the strip's size
    // alone; processEvents delivers the resize first.
    host.minimized = true;
    const QSize before = frm->picSpectre->size();
    frm->resize(frm->width() - 200, frm->height() - 100);
    QApplication::processEvents();
    EXPECT_EQ(frm->picSpectre->size(), before);
    host.minimized = false;

    vb::Forms::unload(QStringLiteral("frmSpectre"));
    // Events are processed so the unload's handlers run before the mark and the loaded state are
    // checked.
    QApplication::processEvents();
    EXPECT_FALSE(host.marks.value("Mnu_Spectre1"));
    EXPECT_FALSE(vb::Forms::isLoaded(QStringLiteral("frmSpectre")));
}
