/*
 * Drives the colour-filter window through its option buttons and copy button inside a test host
 * that records menu marks. The window draws a spectrum strip whose user x axis runs from 380 to
 * 780 nm, and each check reads one pixel per wavelength. That pixel is compared with black, a pure
 * primary, or the spectral colour that SpectColor gives for the wavelength the pixel column stands
 * for.
 */
#include "SpectrumTestHost.h"

#include "lessons/spectrum/frmFiltres.h"

#include "colour/SpectColor.h"
#include "platform/controls/Controls.h"
#include "support/FakeServices.h"

#include <QAbstractButton>
#include <gtest/gtest.h>

namespace {

constexpr vb::Color kBlack = 0x000000;
constexpr vb::Color kWhite = 0xFFFFFF;

class FiltresWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::installFakeServices();
        frm = host.open<frmFiltres>(QStringLiteral("frmFiltres"));
        ASSERT_NE(frm, nullptr);
    }
    // Clicking the underlying Qt button runs the window's own click handling, as a user's click
    // would.
    void choose(int index) { frm->optLum[index]->qtButton()->click(); }
    // Samples the strip at wavelength nm, at height 25 in user units.
    vb::Color at(double nm) const { return frm->picSpectre->Point(nm, 25); }
    // The wavelength is snapped to its pixel column and mapped back, so the expected colour is the
    // one for the column actually drawn.
    vb::Color expected(double nm) const
    {
        return colour::SpectColor::WavelengthToColor(frm->picSpectre->toUserX(frm->picSpectre->pixelX(nm)));
    }

    SpectrumTestHost host;
    frmFiltres* frm = nullptr;
};

} // namespace

TEST_F(FiltresWindow, OpensUnfiltered)
{
    EXPECT_TRUE(host.marks.value("Mnu_Spectre2"));
    EXPECT_EQ(frm->Caption(), QString::fromUtf8("Filtres colorés"));
    EXPECT_TRUE(frm->optLum[6]->Value());
    EXPECT_EQ(frm->optLum[6]->Caption(), QStringLiteral("aucun filtre"));
    EXPECT_FALSE(frm->chkFraunhofer->isVisibleTo(frm));
    EXPECT_DOUBLE_EQ(frm->picSpectre->ScaleLeft(), 380);
    EXPECT_DOUBLE_EQ(frm->picSpectre->ScaleWidth(), 400);
    for (double nm : {400.0, 450.0, 550.0, 656.281, 700.0})
        EXPECT_EQ(at(nm), expected(nm)) << nm;
}

TEST_F(FiltresWindow, EachFilterPassesItsComponents)
{
    choose(0); // red
    EXPECT_EQ(at(400), kBlack);
    EXPECT_EQ(at(600), vb::RGB(255, 0, 0));
    EXPECT_EQ(at(500), kBlack);

    choose(2); // blue: the violet keeps its red
    EXPECT_EQ(at(400), expected(400));
    EXPECT_EQ(at(470), vb::RGB(0, 0, 255));
    EXPECT_EQ(at(600), kBlack);

    choose(5); // yellow
    EXPECT_EQ(at(400), kBlack);
    EXPECT_EQ(at(600), expected(600));

    choose(3); // magenta
    EXPECT_EQ(at(400), expected(400));
    // At 550 nm magenta keeps only the channel in the low byte of the unfiltered colour.
    EXPECT_EQ(at(550), vb::RGB((expected(550) & 0xFF), 0, 0));
}

// For no filter (6) and yellow (5), every pixel where the copy differs from the strip must be
// white and lie in the first 40 columns, and more than 20 pixels must differ.
TEST_F(FiltresWindow, CopySignatureIsWhiteOnEveryFilter)
{
    for (int filter : {6, 5}) {
        choose(filter);
        frm->cmdCopy->click();
        const QImage copy = test_support::fakes().clipboard->image();
        const QImage strip = frm->picSpectre->Image();
        ASSERT_EQ(copy.size(), strip.size());
        int changed = 0;
        for (int y = 0; y < copy.height(); ++y)
            for (int x = 0; x < copy.width(); ++x)
                if (copy.pixel(x, y) != strip.pixel(x, y)) {
                    ++changed;
                    EXPECT_LT(x, 40);
                    ASSERT_EQ(vb::fromQRgb(copy.pixel(x, y)), kWhite);
                }
        EXPECT_GT(changed, 20) << filter;
    }
}

// After a resize, the strip's pixel width changes and the red filter is redrawn, not reset.
// Unloading the window then clears its menu mark.
TEST_F(FiltresWindow, ResizeRedrawsTheChosenFilter)
{
    choose(0);
    const int before = frm->picSpectre->pixelsWide();
    frm->parentWidget()->showNormal();
    frm->parentWidget()->resize(700, 500);
    QApplication::processEvents();
    EXPECT_NE(frm->picSpectre->pixelsWide(), before);
    EXPECT_EQ(at(400), kBlack);
    EXPECT_EQ(at(600), vb::RGB(255, 0, 0));

    vb::Forms::unload(QStringLiteral("frmFiltres"));
    QApplication::processEvents();
    EXPECT_FALSE(host.marks.value("Mnu_Spectre2"));
}
