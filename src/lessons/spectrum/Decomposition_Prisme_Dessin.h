#pragma once

// The two drawings of the dispersion window, the prism and the grating, and the
// copy of either to the clipboard. Each drawing is first worked out as a list of
// drawing steps (pure: no surface needed, so tests can look at every line), then
// played on the picture surface.

#include "lessons/spectrum/Decomposition_Prisme.h"

#include "platform/numeric/Numeric.h"

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace vb {
class Surface;
}

namespace Decomposition_Prisme {

// What the prism drawing reads of the window's controls.
struct PrismSettings {
    int apexDegrees = 60;            // sldAngA, 1 to 90
    int incidenceDegrees = 55;       // vscAngI, -90 to 90
    int indexSlider = 150;           // sldN: the base index times 100
    bool polychromatic = true;       // optLumiere(0); otherwise the light of lambdaNm
    int lambdaNm = 650;              // sldLambda
    bool continuous = true;          // optSpectre(0): a ray every nanometre; otherwise every 25 nm
    std::array<bool, 4> chkOption{}; // the display options, by the check boxes' indexes
};

// The check boxes' indexes.
enum Option : int {
    kDeviation = 0,       // "Déviation D"
    kNormalIncidence = 1, // "Normale au plan d'incidence"
    kAngleValues = 2,     // "Valeurs des angles"
    kNormalEmergence = 3, // "Normale au plan d'émergence"
};

// What the grating drawing reads.
struct GratingSettings {
    int incidenceDegrees = 0;  // vscAngI
    int linesPerMm = 1000;     // sldPas, 500 to 2000
    bool polychromatic = true; // optLumiere(0)
    int lambdaNm = 650;        // sldLambda
};

// One drawing step, in the user coordinates of its drawing.
struct DrawStep {
    enum class Kind : std::uint8_t {
        Line,       // (x1, y1)-(x2, y2), colour, width, style
        MergedLine, // a Line whose colour takes, channel by channel, the larger of
                    // its own and that of the pixel already at (readX, 0)
        BoxFill,    // filled box, colour
        Box,        // outline box without fill, colour, width
        Flood,      // flood fill from (x1, y1) with `colour`, up to pixels of `border`
        Text,       // text in the surface's ForeColor (below)
    };
    Kind kind = Kind::Line;
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    vb::Color colour = vb::vbWhite;
    int width = 1;
    int style = 0; // 0 solid, 2 dotted
    double readX = 0.0;
    vb::Color border = vb::vbWhite;
    // Text: its cell's left edge at x1 − alignX × its width, its top edge at
    // y1 + rows × its height (heights are negative on an upward y axis).
    double alignX = 0.0;
    double rows = 0.0;
    QString text;
};

struct Scene {
    // The user scale: left, top, right, bottom edges.
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    std::vector<DrawStep> steps;
};

// The prism drawing for a picture whose width is `rho` times its height. An
// empty scene (no steps) when rho is not a positive number.
Scene ScenePrisme(const PrismSettings& settings, double rho);

// The texts of "Valeurs des angles", from the trace of the deviation
// wavelength with the index law for printed values: i and r always, i' and D
// only when that ray emerges.
std::vector<QString> ValeursAngles(const PrismSettings& settings);

// The wavelengths a prism drawing traces, in drawing order.
std::vector<double> LongueursOnde(const PrismSettings& settings);

// The grating drawing.
Scene SceneReseau(const GratingSettings& settings);

// Plays a scene on a surface whose user scale is already the scene's.
void Joue(vb::Surface& surface, const Scene& scene);

// Clears `picPrisme` and draws the prism on it; clears `picCopy` (when given)
// and gives it the same user scale. Leaves picPrisme's ForeColor white, its
// fill solid in RGB(75, 75, 75).
void DessinPrisme(vb::Surface& picPrisme, vb::Surface* picCopy, const PrismSettings& settings, double rho);

// Clears `picPrisme` and draws the grating on it; leaves its ForeColor white,
// DrawWidth 5, solid lines and no fill.
void DessinReseau(vb::Surface& picPrisme, const GratingSettings& settings);

// The signature of a copied picture: the credit text, " - LANVERD v." and the
// program's major and minor version.
QString SignatureDispersion();

// Composes the clipboard copy in `picCopy`: it takes `picture` (and its size),
// gets the prism's user scale for a picture `rho` times as wide as high, and
// the signature is printed in white Arial 8 in its bottom-left corner, its
// lower edge on the bottom edge. Returns picCopy's image.
QImage CopieAvecSignature(vb::Surface& picCopy, const QImage& picture, double rho);

} // namespace Decomposition_Prisme
