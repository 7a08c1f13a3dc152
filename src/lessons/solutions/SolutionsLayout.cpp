/*
 * Computes, in twips and from frame sizes alone, the rectangles of the two solution lessons'
 * controls, with 120-twip margins and gaps throughout. LayOutAbsorbance places the right-hand
 * frames first, then the diagram, its labels and slider, and then the graph. It calls
 * AbsorbanceGraphRule, which copies picAbsorb and sets only its top and height. For that reason
 * picAbsorb's left and width, and picMontage, must be set before that call. The Beer functions
 * place the frames and split the height between one or two graphs by option.
 */
#include "lessons/solutions/SolutionsLayout.h"

namespace solutions {

TwipsRect FrameUnderTitle(double width, double height, double titleHeight)
{
    constexpr double titleTop = 120;
    // The frame starts 60 twips above the title's bottom and is 480 narrower than the window. Its
    // height is never below 120.
    return {120, titleTop + titleHeight - 60, NotNegative(width - 480),
            AtLeast120(height - titleHeight - 720)};
}

AbsorbanceLayout LayOutAbsorbance(const AbsorbanceLayoutInput& in)
{
    AbsorbanceLayout l;
    const double fw = in.frameWidth;
    const double fh = in.frameHeight;
    l.fraUnit = {0, 240, kAbsFraUnitW, kAbsFraUnitH};
    // The display frame is right-aligned with a 120 margin, 120 below the unit frame.
    l.fraAffichage = {fw - 120 - kAbsFraAffichageW, l.fraUnit.top + l.fraUnit.height + 120, kAbsFraAffichageW,
                      kAbsFraAffichageH};
    // The unit frame's left depends on the display frame, so it is set only after that frame is
    // placed.
    l.fraUnit.left = l.fraAffichage.left;
    // The copy button sits 120 right of the unit frame and is vertically centred on it: (975 -
    // 495) / 2 = 240 down.
    l.cmdCopy = {l.fraUnit.left + l.fraUnit.width + 120, l.fraUnit.top + (l.fraUnit.height - kAbsCmdCopy) / 2,
                 kAbsCmdCopy, kAbsCmdCopy};

    // The diagram takes half the frame's height, or 120 when the frame is too short. Its width
    // leaves room for the display frame, the label column and the margins.
    l.picMontage = {120, l.fraUnit.top, NotNegative(fw - kAbsFraAffichageW - 480 - in.lblLambda0Width),
                    fh - 360 >= 120 ? fh / 2 : 120};
    l.lblLambda0 = {l.picMontage.left + l.picMontage.width + 120, l.picMontage.top, in.lblLambda0Width,
                    in.lblLambda0Height};
    l.lblLambda1 = {l.lblLambda0.left + (in.lblLambda0Width - in.lblLambda1Width) / 2,
                    l.lblLambda0.top + in.lblLambda0Height + 60, in.lblLambda1Width, in.lblLambda1Height};
    l.sldLambda.height = AtLeast120(l.picMontage.height - in.lblLambda0Height - in.lblLambda1Height - 120);
    l.sldLambda.top = l.lblLambda1.top + in.lblLambda1Height + 60;
    l.sldLambda.width = kSliderWidth;
    l.sldLambda.left = l.lblLambda0.left + (in.lblLambda0Width - kSliderWidth) / 2;

    l.picAbsorb.left = 120;
    l.picAbsorb.width = NotNegative(fw - kAbsFraAffichageW - 480 - kSliderWidth);
    // picAbsorb's left and width are already set here, because the rule keeps them from l.
    const TwipsRect g = AbsorbanceGraphRule(l, fh, in.diagram);
    l.picAbsorb.top = g.top;
    l.picAbsorb.height = g.height;
    l.sldOrdoMax = {l.picAbsorb.left + l.picAbsorb.width + 120, l.picAbsorb.top, kSliderWidth,
                    l.picAbsorb.height};
    return l;
}

TwipsRect AbsorbanceGraphRule(const AbsorbanceLayout& l, double frameHeight, bool diagram)
{
    TwipsRect g = l.picAbsorb;
    if (diagram) {
        // With the diagram shown, the graph goes 120 below it and takes what height remains.
        g.top = l.picMontage.top + l.picMontage.height + 120;
        g.height = AtLeast120(frameHeight - l.picMontage.height - 480);
    } else {
        g.top = l.fraUnit.top;
        g.height = AtLeast120(frameHeight - 360);
    }
    return g;
}

BeerFrames LayOutBeerFrames(double frameWidth)
{
    BeerFrames f;
    f.fraEpCuve = {0, 240, kBeerFraEpCuveW, kBeerFraEpCuveH};
    f.fraAffichage = {frameWidth - 120 - kBeerFraAffichageW, f.fraEpCuve.top + f.fraEpCuve.height + 120,
                      kBeerFraAffichageW, kBeerFraAffichageH};
    // The unit-thickness frame is aligned with the display frame, which needs its left first.
    f.fraEpCuve.left = f.fraAffichage.left;
    return f;
}

BeerGraphs PlaceGraphesBeer(int option, double frameWidth, double frameHeight)
{
    BeerGraphs g;
    const double fh = frameHeight;
    g.graphWidth = NotNegative(frameWidth - kBeerFraAffichageW - kSliderWidth - 480);
    const double top = 240; // the top of fraEpCuve
    if (option == 0) {
        g.placesAbsorbance = true;
        g.picAbsorbance = {120, top, g.graphWidth, AtLeast120(fh - 360)};
    } else if (option == 1) {
        g.placesBeer = true;
        g.picBeer = {120, top, g.graphWidth, AtLeast120(fh - 360)};
    } else {
        g.placesAbsorbance = g.placesBeer = true;
        // With fh 6000 the spectra get (6000 - 360) / 2 = 2820 at top 240. The plot then starts at
        // 3180 with height 2700, ending 120 above the frame's bottom.
        g.picAbsorbance = {120, top, g.graphWidth, fh - 360 >= 120 ? (fh - 360) / 2 : 120};
        g.picBeer = {120, g.picAbsorbance.top + g.picAbsorbance.height + 120, g.graphWidth,
                     AtLeast120(fh - g.picAbsorbance.height - 480)};
    }
    // The slider's height is set whatever the option.
    g.sldOrdoMaxHeight = AtLeast120(fh - 360);
    return g;
}

} // namespace solutions
