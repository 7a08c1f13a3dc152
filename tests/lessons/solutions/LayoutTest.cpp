// Placement of the two lessons' controls when their windows are sized.

#include "lessons/solutions/SolutionsLayout.h"

#include <gtest/gtest.h>

using namespace solutions;

// With a 15000 by 6000 frame and the diagram shown, the montage takes half the height (3000) and
// the graph starts 360 below it, at 3360, so that a 120 bottom margin leaves 6000 − 3360 − 120 =
// 2520 for the graph and for the ordinate slider beside it.
TEST(AbsorbanceLayout, DiagramTakesTheUpperHalf)
{
    AbsorbanceLayoutInput in;
    in.frameWidth = 15000;
    in.frameHeight = 6000;
    in.lblLambda1Width = 600;
    in.lblLambda1Height = 195;
    in.diagram = true;
    const auto on = LayOutAbsorbance(in);
    EXPECT_EQ(on.picMontage.height, 3000);
    EXPECT_EQ(on.picAbsorb.top, 3360);
    EXPECT_EQ(on.picAbsorb.height, 2520);
    EXPECT_EQ(on.sldOrdoMax.top, 3360);
    EXPECT_EQ(on.sldOrdoMax.height, 2520);
    // The graph width is what the frame leaves after the 3555 option column (fraAffichage.left is
    // frame − 120 − 3555), 480 and 675: 15000 − 4710 = 10290.
    EXPECT_EQ(on.picAbsorb.width, 15000 - 3555 - 480 - 675);
    EXPECT_EQ(on.sldOrdoMax.left, 120 + on.picAbsorb.width + 120);
    EXPECT_EQ(on.fraAffichage.left, 15000 - 120 - 3555);
    EXPECT_EQ(on.fraUnit.left, on.fraAffichage.left);
    EXPECT_EQ(on.fraAffichage.top, 240 + 975 + 120);
    // The copy button is centred in the 975-high band under the 240 top: 240 + (975 − 495) / 2 =
    // 480.
    EXPECT_EQ(on.cmdCopy.top, 240 + (975 - 495) / 2.0);
    // The wavelength slider fills the montage height less 390, the label height passed in (195)
    // and 120: 3000 − 705 = 2295.
    EXPECT_EQ(on.sldLambda.height, 3000 - 390 - 195 - 120);

    // Without the diagram the graph spans from 240 down to 120 above the bottom: 6000 − 360 =
    // 5640.
    in.diagram = false;
    const auto off = LayOutAbsorbance(in);
    EXPECT_EQ(off.picAbsorb.top, 240);
    EXPECT_EQ(off.picAbsorb.height, 5640);
    // Switching the diagram re-applies only the graph rule: same result as a resize.
    const auto rule = AbsorbanceGraphRule(on, 6000, false);
    // The rule takes the earlier layout and only the frame height, so toggling the diagram need
    // not redo the whole layout.
    EXPECT_EQ(rule.top, off.picAbsorb.top);
    EXPECT_EQ(rule.height, off.picAbsorb.height);
}

// Too-small frames clamp each width to 0 and each height to at least 120, so no negative size is
// handed out.
TEST(AbsorbanceLayout, SmallFramesKeepHeightsAndWidthsUsable)
{
    AbsorbanceLayoutInput in;
    in.frameWidth = 2000; // narrower than the option column
    in.frameHeight = 700;
    const auto l = LayOutAbsorbance(in);
    // The montage still gets half the frame (350), and the graph uses the no-diagram rule: 700 −
    // 240 − 120 = 340.
    EXPECT_EQ(l.picMontage.height, 350);
    EXPECT_EQ(l.picAbsorb.height, 340);
    EXPECT_EQ(l.picAbsorb.width, 0);
    EXPECT_EQ(l.picMontage.width, 0);
    EXPECT_GE(l.sldLambda.height, 120);

    // At a frame height of 120 every clamped height sits on the 120 floor.
    in.frameHeight = 120;
    in.diagram = true;
    const auto tiny = LayOutAbsorbance(in);
    EXPECT_EQ(tiny.picMontage.height, 120);
    EXPECT_EQ(tiny.picAbsorb.height, 120);
    EXPECT_EQ(tiny.sldLambda.height, 120);

    // The third argument enters both the top (660 + 60 = 720) and the height (9000 − 660 − 720 =
    // 7620); a 300 by 500 frame falls to the 0 width and 120 height floors.
    EXPECT_EQ(FrameUnderTitle(300, 500, 660).width, 0);
    EXPECT_EQ(FrameUnderTitle(300, 500, 660).height, 120);
    EXPECT_EQ(FrameUnderTitle(16000, 9000, 660).top, 720);
    EXPECT_EQ(FrameUnderTitle(16000, 9000, 660).height, 9000 - 660 - 720);
}

// The first argument picks the graphs, as courbe does in the drawing routines: 2 both, 0 spectra
// only, 1 plot only.
TEST(BeerLayout, OneOrBothGraphs)
{
    const double fw = 16000, fh = 6000;
    const auto both = PlaceGraphesBeer(2, fw, fh);
    EXPECT_TRUE(both.placesAbsorbance && both.placesBeer);
    EXPECT_EQ(both.graphWidth, fw - 3555 - 675 - 480);
    EXPECT_EQ(both.picAbsorbance.top, 240);
    // Shown together, the spectra take half of the 5640 available, and the plot the rest less a
    // 120 gap: 5640 − 2820 − 120 = 2700, ending 120 above the frame bottom.
    EXPECT_EQ(both.picAbsorbance.height, 2820);
    EXPECT_EQ(both.picBeer.top, 240 + 2820 + 120);
    EXPECT_EQ(both.picBeer.height, 2700);
    EXPECT_EQ(both.picBeer.top + both.picBeer.height, fh - 120);
    EXPECT_EQ(both.sldOrdoMaxHeight, 5640);

    const auto spectra = PlaceGraphesBeer(0, fw, fh);
    EXPECT_TRUE(spectra.placesAbsorbance);
    EXPECT_FALSE(spectra.placesBeer);
    EXPECT_EQ(spectra.picAbsorbance.height, 5640);
    const auto plot = PlaceGraphesBeer(1, fw, fh);
    EXPECT_FALSE(plot.placesAbsorbance);
    EXPECT_EQ(plot.picBeer.top, 240);
    EXPECT_EQ(plot.picBeer.height, 5640);

    // A 1000 by 300 frame gives no width and the 120 floor for each height.
    const auto small = PlaceGraphesBeer(2, 1000, 300);
    EXPECT_EQ(small.graphWidth, 0);
    EXPECT_EQ(small.picAbsorbance.height, 120);
    EXPECT_EQ(small.picBeer.height, 120);
    EXPECT_EQ(small.sldOrdoMaxHeight, 120);

    // The frames of the option column depend only on the frame width; their top is the 240 margin,
    // a 795 band and a 120 gap.
    const auto frames = LayOutBeerFrames(fw);
    EXPECT_EQ(frames.fraAffichage.left, fw - 120 - 3555);
    EXPECT_EQ(frames.fraEpCuve.left, frames.fraAffichage.left);
    EXPECT_EQ(frames.fraAffichage.top, 240 + 795 + 120);
}
