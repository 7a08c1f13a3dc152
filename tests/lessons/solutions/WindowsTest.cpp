// The two lesson windows driven as a user does: opened from their items of the
// main window's "Couleur des objets" menu, controls set, then labels, surface
// pixels and the clipboard.

#include "app/MDIVespal.h"
#include "colour/SpectColor.h"
#include "lessons/Lessons.h"
#include "lessons/solutions/frmAbsorbance.h"
#include "lessons/solutions/frmBeer.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/ScrollBar.h"
#include "platform/controls/Shape.h"
#include "platform/controls/TextBox.h"
#include "platform/numeric/Numeric.h"
#include "support/DecimalSeparator.h"
#include "support/FakeServices.h"
#include "support/Registries.h"

#include <QAction>
#include <QCoreApplication>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using test_support::fakes;

namespace {

// Runs three rounds of pending events rather than one, so events posted while earlier ones are
// handled (a triggered menu item opening or closing a form, say) are also delivered before the
// test reads any state.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Number of pixels of colour c in the columns [x0, x1) of an image.
int countColour(const QImage& image, int x0, int x1, vb::Color c)
{
    // Alpha is masked off here and on each pixel below, so only the red, green and blue bytes take
    // part: an opaque pixel 0xFFFFFFFF still matches white 0xFFFFFF.
    const QRgb want = vb::toQRgb(c) & 0xFFFFFF;
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        // The column range is clamped to the image, so x0 may be negative and x1 may pass the
        // width; when x0 is at or past the clamped end, the result is 0.
        for (int x = std::max(0, x0); x < std::min(x1, image.width()); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == want;
    }
    return n;
}

// Each test starts from reset registries with the solutions lessons registered again, and a 1280 x
// 960 main frame already shown and settled, so every menu item exists before a test triggers it.
class SolutionWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::resetRegistries();
        registerSolutionsLessons();
        frame = std::make_unique<MDIVespal>();
        frame->resize(1280, 960);
        frame->show();
        settle();
    }

    // Both lesson forms are unloaded by name and their events settled before the frame is
    // destroyed, so closing work runs while the main window still exists.
    void TearDown() override
    {
        for (const char* name : {"frmAbsorbance", "frmBeer"})
            vb::Forms::unload(QString::fromLatin1(name));
        settle();
        frame.reset();
        settle();
    }

    // Index 3 of the "Mnu_Color" menu opens frmAbsorbance and index 4 opens frmBeer, as the two
    // helpers below use them; the same item toggles its window and carries its checked mark.
    QAction* item(int index) const { return frame->menuItem(QStringLiteral("Mnu_Color"), index); }

    frmAbsorbance* openAbsorbance()
    {
        item(3)->trigger();
        settle();
        // The form is looked up by name after settling; the dynamic_cast gives nullptr if no such
        // form is loaded or it has another type, which is why every test asserts non-null first.
        return dynamic_cast<frmAbsorbance*>(vb::Forms::find(QStringLiteral("frmAbsorbance")));
    }

    frmBeer* openBeer()
    {
        item(4)->trigger();
        settle();
        return dynamic_cast<frmBeer*>(vb::Forms::find(QStringLiteral("frmBeer")));
    }

    // Declared before frame, so this separator setting is built before the window and outlives it.
    const test_support::DecimalSeparator point{'.'};
    std::unique_ptr<MDIVespal> frame;
};

} // namespace

TEST_F(SolutionWindows, AbsorbanceOpensWithItsDefaultsAndClosesWithItsMark)
{
    frmAbsorbance* w = openAbsorbance();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(item(3)->isChecked());
    EXPECT_EQ(item(3)->text(), QStringLiteral("Absorbance de solutions colorées"));
    EXPECT_EQ(w->Caption(), QStringLiteral("Absorbance de solutions colorées"));
    // Only the first of the twelve solution boxes is ticked at opening.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(w->chkSolCol[i]->Value(), i == 0 ? 1 : 0) << i;
    EXPECT_EQ(w->chkOption[0]->Value(), 1);
    EXPECT_EQ(w->chkOption[1]->Value(), 1);
    EXPECT_EQ(w->chkOption[2]->Value(), 0);
    EXPECT_TRUE(w->picMontage->isHidden());
    EXPECT_TRUE(w->sldLambda->isHidden());
    EXPECT_TRUE(w->optColor[1]->Value());
    EXPECT_TRUE(w->optFond[0]->Value());
    EXPECT_TRUE(w->optUnit[0]->Value());
    EXPECT_EQ(w->sldOrdoMax->Value(), -18);
    EXPECT_EQ(w->lblLambda[1]->Caption(), QStringLiteral("500 nm"));
    // Black graph, white frame (Amax 1.8).
    EXPECT_EQ(w->picAbsorb->Point(385, 1.85), vb::vbBlack);
    EXPECT_EQ(w->picAbsorb->Point(780, 0.9), vb::vbWhite);
    EXPECT_GT(w->picAbsorb->pixelsWide(), 100);

    item(3)->trigger(); // picked again: the window closes
    settle();
    EXPECT_FALSE(item(3)->isChecked());
    EXPECT_FALSE(vb::Forms::isLoaded(QStringLiteral("frmAbsorbance")));
}

TEST_F(SolutionWindows, AbsorbanceTicksSolutionsAndSwitchesCurveColours)
{
    frmAbsorbance* w = openAbsorbance();
    ASSERT_NE(w, nullptr);
    w->chkOption[0]->setValue(0); // no names over the peaks
    w->chkOption[1]->setValue(0); // no fill
    // Tartrazine peaks at 454.96 nm (1.127): its curve passes there in its colour.
    EXPECT_EQ(w->picAbsorb->Point(454.96, 1.12726117), vb::vbBlack);
    // Before index 2 is ticked, this point shows the black background; ticking that box draws its
    // curve through it.
    w->chkSolCol[2]->setValue(1);
    EXPECT_EQ(w->picAbsorb->Point(454.96, 1.12726117), vb::RGB(255, 255, 100));
    // "Noir/Blanc": every curve in the contrast colour.
    w->optColor[0]->setValue(true);
    EXPECT_EQ(w->picAbsorb->Point(454.96, 1.12726117), vb::vbWhite);
    // White background: contrast turns black.
    w->optFond[1]->setValue(true);
    EXPECT_EQ(w->picAbsorb->Point(385, 1.85), vb::vbWhite);
    EXPECT_EQ(w->picAbsorb->Point(454.96, 1.12726117), vb::vbBlack);
    EXPECT_EQ(w->picAbsorb->Point(780, 0.9), vb::vbBlack);
    // Unticked again: the curve is gone.
    w->chkSolCol[2]->setValue(0);
    // The point takes the white background again, so the graph is redrawn from the boxes still
    // ticked rather than drawn over.
    EXPECT_EQ(w->picAbsorb->Point(454.96, 1.12726117), vb::vbWhite);
}

TEST_F(SolutionWindows, AbsorbanceOrdinateSliderStaysNegative)
{
    frmAbsorbance* w = openAbsorbance();
    ASSERT_NE(w, nullptr);
    w->sldOrdoMax->setValue(-4); // Amax 0.4: BBT's first row (0.588) is clipped
    w->chkSolCol[8]->setValue(1);
    // Ticking a solution whose values exceed the maximum leaves the slider where it was; it is not
    // rescaled.
    EXPECT_EQ(w->sldOrdoMax->Value(), -4);
    w->sldOrdoMax->setValue(-30);
    EXPECT_EQ(w->sldOrdoMax->Value(), -30);
    // At -30 the maximum is 3.0, and the frame's right edge at 780 nm is still drawn in white on
    // the default black background.
    EXPECT_EQ(w->picAbsorb->Point(780, 1.5), vb::vbWhite);
}

TEST_F(SolutionWindows, AbsorbanceOrdinateSliderStepThenReleaseShowsTheNewMaximum)
{
    frmAbsorbance* w = openAbsorbance();
    ASSERT_NE(w, nullptr);
    QSlider* qt = w->sldOrdoMax->qtSlider();
    // One large step up the track, then the mouse release that ends the click:
    // the graph shows the new maximum, the same picture after the release.
    qt->triggerAction(QAbstractSlider::SliderPageStepSub);
    // From -18, one page step toward the minimum gives -20, a larger maximum: 1.04 × 2.0 = 2.08 at
    // the top of the scale.
    EXPECT_EQ(w->sldOrdoMax->Value(), -20);
    EXPECT_DOUBLE_EQ(w->picAbsorb->ScaleTop(), 1.04 * 2.0);
    // copy() keeps an independent snapshot, which is compared with the picture after the release.
    const QImage stepped = w->picAbsorb->image().copy();
    QTest::mouseRelease(qt, Qt::LeftButton, {}, qt->rect().center());
    settle();
    EXPECT_EQ(w->sldOrdoMax->Value(), -20);
    EXPECT_DOUBLE_EQ(w->picAbsorb->ScaleTop(), 1.04 * 2.0);
    EXPECT_EQ(w->picAbsorb->image(), stepped);
}

TEST_F(SolutionWindows, AbsorbanceDiagramFollowsTheWavelengthSlider)
{
    frmAbsorbance* w = openAbsorbance();
    ASSERT_NE(w, nullptr);
    w->chkOption[2]->setValue(1);
    settle();
    EXPECT_FALSE(w->picMontage->isHidden());
    EXPECT_FALSE(w->sldLambda->isHidden());
    EXPECT_FALSE(w->linCursor->isHidden());
    EXPECT_LT(w->picMontage->y(), w->picAbsorb->y());
    // The beam after the permanganate cell at 500 nm: (0, 255, 146) dimmed by 0.338.
    EXPECT_EQ(w->picMontage->Point(520, 150), vb::RGB(0, 117, 67));
    // Before the cell, the beam keeps the full colour of 500 nm, which the cursor line below
    // shares.
    EXPECT_EQ(w->picMontage->Point(250, 150), vb::RGB(0, 255, 146));
    EXPECT_EQ(w->picMontage->Point(425, 100), vb::RGB(220, 140, 220));
    EXPECT_EQ(w->linCursor->BorderColor(), vb::RGB(0, 255, 146));
    EXPECT_EQ(w->linCursor->X1(), w->picAbsorb->pixelX(500));

    // Snapshot to show that moving the wavelength slider redraws only the diagram and the cursor.
    const QImage graph = w->picAbsorb->Image();
    w->sldLambda->setValue(650);
    EXPECT_EQ(w->lblLambda[1]->Caption(), QStringLiteral("650 nm"));
    EXPECT_EQ(w->picMontage->Point(250, 150), colour::SpectColor::WavelengthToColor(650));
    EXPECT_EQ(w->linCursor->X1(), w->picAbsorb->pixelX(650));
    EXPECT_EQ(w->picAbsorb->Image(), graph); // the spectra are not redrawn

    w->chkOption[2]->setValue(0);
    EXPECT_TRUE(w->picMontage->isHidden());
    EXPECT_TRUE(w->linCursor->isHidden());
}

TEST_F(SolutionWindows, AbsorbanceCopyDropsTheDiagramAndSignsTheGraph)
{
    frmAbsorbance* w = openAbsorbance();
    ASSERT_NE(w, nullptr);
    w->chkOption[2]->setValue(1);
    settle();
    // Height taken while the diagram is shown; copying turns the diagram off, so the graph grows
    // taller.
    const int heightWithDiagram = w->picAbsorb->height();
    w->cmdCopy->click();
    settle();
    EXPECT_EQ(w->chkOption[2]->Value(), 0);
    EXPECT_TRUE(w->picMontage->isHidden());
    EXPECT_GT(w->picAbsorb->height(), heightWithDiagram);

    auto& clip = *fakes().clipboard;
    // Each copy clears the clipboard once before putting the image.
    EXPECT_EQ(clip.clears, 1);
    EXPECT_EQ(clip.puts, 1);
    const QImage copy = clip.stored;
    const QImage graph = w->picAbsorb->Image();
    ASSERT_EQ(copy.size(), graph.size());
    // Same graph left of the frame's right edge; the signature in white beyond it.
    const int right = w->picAbsorb->pixelX(780);
    // Two columns short of the frame's right edge, the copy equals the window's graph pixel for
    // pixel, so the signature only touches the area beyond the frame.
    EXPECT_EQ(copy.copy(0, 0, right - 2, copy.height()), graph.copy(0, 0, right - 2, graph.height()));
    // More white pixels beyond the frame in the copy than in the window: the signature is added to
    // the copy only.
    EXPECT_GT(countColour(copy, right + 2, copy.width(), vb::vbWhite),
              countColour(graph, right + 2, graph.width(), vb::vbWhite));

    w->cmdCopy->click();
    EXPECT_EQ(clip.puts, 2);
    // A second copy puts again, and the image equals the first.
    EXPECT_EQ(clip.stored, copy);

    // On the white background the signature is black.
    w->optFond[1]->setValue(true);
    w->cmdCopy->click();
    const QImage whiteCopy = clip.stored;
    const QImage whiteGraph = w->picAbsorb->Image();
    EXPECT_GT(countColour(whiteCopy, right + 2, whiteCopy.width(), vb::vbBlack),
              countColour(whiteGraph, right + 2, whiteGraph.width(), vb::vbBlack));
}

TEST_F(SolutionWindows, BeerOpensWithItsDefaults)
{
    frmBeer* w = openBeer();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(item(4)->isChecked());
    EXPECT_EQ(item(4)->text(), QStringLiteral("Loi de Beer-Lambert"));
    EXPECT_EQ(w->Caption(), QStringLiteral("Loi de Beer-Lambert"));
    EXPECT_EQ(w->cboEpCuve->ListIndex(), 1);
    EXPECT_EQ(w->cboEpCuve->Text(), QStringLiteral("1,0"));
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(w->chkConcentration[k]->Value(), 1);
    EXPECT_TRUE(w->optCourbe[2]->Value());
    EXPECT_FALSE(w->picAbsorbance->isHidden());
    EXPECT_FALSE(w->picBeer->isHidden());
    EXPECT_FALSE(w->cmdCopy[0]->isEnabled());
    EXPECT_FALSE(w->cmdCopy[1]->isEnabled());
    EXPECT_EQ(w->sldOrdoMax->Value(), -8);
    EXPECT_EQ(w->sldLambdaPic->Value(), 530);
    EXPECT_EQ(w->lblLambdaPic->Caption(), QStringLiteral("530 nm"));
    EXPECT_EQ(w->linCurseur->BorderColor(), colour::SpectColor::WavelengthToColor(530));
    // The spectra picture sits above the Beer plot.
    EXPECT_LT(w->picAbsorbance->y(), w->picBeer->y());
    // White backgrounds, black frames; the colour strip from violet to red.
    EXPECT_EQ(w->picBeer->Point(-3, 0.82), vb::vbWhite);
    EXPECT_EQ(w->picBeer->Point(100, 0.4), vb::vbBlack);
    EXPECT_EQ(w->picAbsorbance->Point(780, 0.4), vb::vbBlack);
    // (a pixel of the strip spans about two whole wavelengths)
    const vb::Color strip = w->picHSV->Point(550, 0.5);
    bool near550 = false;
    // Any wavelength from 548 to 552 nm is accepted, because one strip pixel covers about two
    // wavelengths and the exact one depends on rounding.
    for (int nm = 548; nm <= 552; ++nm)
        near550 = near550 || strip == colour::SpectColor::WavelengthToColor(nm);
    EXPECT_TRUE(near550) << strip;
    // The line at opening: from (0, -0.01706) to (100, 0.71462), the slope 0.7317.
    EXPECT_EQ(w->picBeer->Point(50, -0.017056 + 0.5 * 0.731674), vb::vbBlack);

    item(4)->trigger();
    settle();
    EXPECT_FALSE(item(4)->isChecked());
    EXPECT_FALSE(vb::Forms::isLoaded(QStringLiteral("frmBeer")));
}

TEST_F(SolutionWindows, BeerWavelengthSliderRedrawsThePlotOnly)
{
    frmBeer* w = openBeer();
    ASSERT_NE(w, nullptr);
    const QImage spectra = w->picAbsorbance->Image();
    const QImage plot = w->picBeer->Image();
    w->sldLambdaPic->setValue(650);
    EXPECT_EQ(w->lblLambdaPic->Caption(), QStringLiteral("650 nm"));
    EXPECT_EQ(w->linCurseur->BorderColor(), colour::SpectColor::WavelengthToColor(650));
    EXPECT_EQ(w->linCurseur->X1(), w->picAbsorbance->pixelX(650));
    // The spectra are left as they were, while the Beer plot below is redrawn for the new
    // wavelength.
    EXPECT_EQ(w->picAbsorbance->Image(), spectra);
    EXPECT_NE(w->picBeer->Image(), plot);
    w->sldLambdaPic->setValue(780);
    // At 780 nm the cursor takes the dark red (97, 0, 0).
    EXPECT_EQ(w->linCurseur->BorderColor(), vb::RGB(97, 0, 0));
}

TEST_F(SolutionWindows, BeerConcentrationsThicknessAndFlatData)
{
    frmBeer* w = openBeer();
    ASSERT_NE(w, nullptr);
    const QImage plot = w->picBeer->Image();
    w->chkConcentration[0]->setValue(0);
    // Unticking a concentration redraws the plot at once.
    EXPECT_NE(w->picBeer->Image(), plot);
    w->cboEpCuve->setListIndex(2);
    EXPECT_EQ(w->cboEpCuve->Text(), QStringLiteral("1,5"));
    // Every absorbance zero (60 % C from 698 nm): the drawing completes, the
    // line lies on the axis.
    for (int k = 0; k < 6; ++k)
        w->chkConcentration[k]->setValue(k == 2 ? 1 : 0);
    w->sldLambdaPic->setValue(720);
    // With all values zero, the line lies on the axis at half-way, at height 0.
    EXPECT_EQ(w->picBeer->Point(50, 0), vb::vbBlack);
    // The smallest ordinate maximum still draws its frame.
    w->sldOrdoMax->setValue(-1);
    EXPECT_EQ(w->picBeer->Point(100, 0.05), vb::vbBlack);
}

TEST_F(SolutionWindows, BeerCurveOptionAndCopy)
{
    frmBeer* w = openBeer();
    ASSERT_NE(w, nullptr);
    // With only one graph shown, only that graph's copy button is enabled; with both shown (option
    // 2, the default), neither is enabled.
    w->optCourbe[1]->setValue(true);
    settle();
    EXPECT_TRUE(w->picAbsorbance->isHidden());
    EXPECT_FALSE(w->picBeer->isHidden());
    EXPECT_FALSE(w->cmdCopy[0]->isEnabled());
    EXPECT_TRUE(w->cmdCopy[1]->isEnabled());

    w->cmdCopy[1]->click();
    auto& clip = *fakes().clipboard;
    EXPECT_EQ(clip.puts, 1);
    const QImage copy = clip.stored;
    const QImage plot = w->picBeer->Image();
    ASSERT_EQ(copy.size(), plot.size());
    const int right = w->picBeer->pixelX(100);
    // On the default white background the signature is black, so the copy has more black pixels
    // beyond the frame than the window.
    EXPECT_GT(countColour(copy, right + 2, copy.width(), vb::vbBlack),
              countColour(plot, right + 2, plot.width(), vb::vbBlack));
    EXPECT_EQ(w->picBeer->Image(), plot); // the window is unchanged

    w->optCourbe[0]->setValue(true);
    settle();
    EXPECT_FALSE(w->picAbsorbance->isHidden());
    EXPECT_TRUE(w->picBeer->isHidden());
    EXPECT_TRUE(w->cmdCopy[0]->isEnabled());
    EXPECT_FALSE(w->cmdCopy[1]->isEnabled());
    w->cmdCopy[0]->click();
    EXPECT_EQ(clip.puts, 2);
    // The copy of the spectra has the size of the spectra picture.
    EXPECT_EQ(clip.stored.size(), w->picAbsorbance->Image().size());

    // Black background: both graphs recoloured, the hidden one too.
    w->optFond[0]->setValue(true);
    EXPECT_EQ(w->picAbsorbance->Point(385, 0.82), vb::vbBlack);
    EXPECT_EQ(w->picAbsorbance->Point(780, 0.4), vb::vbWhite);

    w->optCourbe[2]->setValue(true);
    settle();
    EXPECT_FALSE(w->cmdCopy[0]->isEnabled());
    EXPECT_FALSE(w->cmdCopy[1]->isEnabled());
    // The Beer plot, hidden while the background changed, now shows its frame in white.
    EXPECT_EQ(w->picBeer->Point(100, 0.4), vb::vbWhite);
}

TEST_F(SolutionWindows, BeerRandomColoursDrawOnTheGeneratorWithoutReseeding)
{
    frmBeer* w = openBeer();
    ASSERT_NE(w, nullptr);
    auto& random = *fakes().random;
    const int before = random.randomizes;
    // Eighteen queued values, three for each of the six curves; each draw takes one from the
    // front.
    random.values.assign(18, 0.25f);
    w->optColor[1]->setValue(true);
    // The seeding count is unchanged: choosing random colours draws without reseeding.
    EXPECT_EQ(random.randomizes, before);
    EXPECT_TRUE(random.values.empty()); // three draws for each of the six curves
}
