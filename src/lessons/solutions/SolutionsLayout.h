#pragma once

// Where the controls of the two solution lessons go when their window is
// sized, in twips. Pure arithmetic, so that the windows only apply it.

namespace solutions {

struct TwipsRect {
    double left = 0, top = 0, width = 0, height = 0;
};

// Lengths that must stay usable in a very small window.
inline double AtLeast120(double twips)
{
    return twips >= 120 ? twips : 120;
}
inline double NotNegative(double twips)
{
    return twips > 0 ? twips : 0;
}

// The frame under the title: `width` and `height` are the window's after the
// title rule, titleHeight the title label's height (its top is 120).
TwipsRect FrameUnderTitle(double width, double height, double titleHeight);

// The absorbance lesson, inside its frame.
struct AbsorbanceLayout {
    TwipsRect fraUnit, fraAffichage, cmdCopy, picMontage, lblLambda0, lblLambda1, sldLambda, picAbsorb,
        sldOrdoMax;
};
inline constexpr double kAbsFraUnitW = 2595, kAbsFraUnitH = 975;
inline constexpr double kAbsFraAffichageW = 3555, kAbsFraAffichageH = 6675;
inline constexpr double kAbsCmdCopy = 495;
inline constexpr double kSliderWidth = 675;

struct AbsorbanceLayoutInput {
    double frameWidth = 0, frameHeight = 0;
    bool diagram = false; // the diagram box ticked
    double lblLambda0Width = 1245, lblLambda0Height = 390;
    double lblLambda1Width = 0, lblLambda1Height = 0;
};
AbsorbanceLayout LayOutAbsorbance(const AbsorbanceLayoutInput& in);
// The graph's top and height with the diagram shown or not (the rest unchanged).
TwipsRect AbsorbanceGraphRule(const AbsorbanceLayout& l, double frameHeight, bool diagram);

// The Beer-Lambert lesson, inside its frame.
inline constexpr double kBeerFraEpCuveW = 2775, kBeerFraEpCuveH = 795;
inline constexpr double kBeerFraAffichageW = 3555, kBeerFraAffichageH = 7815;

struct BeerFrames {
    TwipsRect fraEpCuve, fraAffichage;
};
BeerFrames LayOutBeerFrames(double frameWidth);

// Which graphs the window shows: 0 the spectra, 1 the plot, 2 both.
struct BeerGraphs {
    TwipsRect picAbsorbance, picBeer;
    bool placesAbsorbance = false, placesBeer = false; // the other keeps its place
    double graphWidth = 0;
    double sldOrdoMaxHeight = 0;
};
BeerGraphs PlaceGraphesBeer(int option, double frameWidth, double frameHeight);

} // namespace solutions
