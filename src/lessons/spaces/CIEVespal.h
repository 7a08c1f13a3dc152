#pragma once

// The colour-matching functions of the CIE standard observers and the drawing
// of the chromaticity-diagram lesson: the colour-matching graph, the grids of
// the diagrams and the wavelength marks along their spectral loci, and the
// coloured diagram pictures themselves. Every routine takes its surfaces and
// settings, so tests run it without a window.

#include <QImage>
#include <QString>

#include <array>
#include <optional>

namespace vb {
class Surface;
}

namespace CIEVespal {

// 380 nm to 780 nm every 5 nm.
inline constexpr int CMFRows = 81;
extern const double kCIE1931[CMFRows][3]; // 2-degree observer
extern const double kCIE1964[CMFRows][3]; // 10-degree observer

// A colour-matching table: row (wavelength - 380) / 5, columns x-bar, y-bar,
// z-bar. Row 81 (785 nm) exists and is never filled nor read.
using CMFTable = std::array<std::array<double, 3>, 82>;
void ChargeCIE1931(CMFTable& table);
void ChargeCIE1964(CMFTable& table);
inline int RowOf(int wavelength)
{
    return (wavelength - 380) / 5;
}

// The table the wavelength-mark routines fill at each call.
extern CMFTable TableCMF;

// The three diagrams: CIE 1931 (x, y), CIE 1960 (u, v), CIE 1976 (u', v').
enum class Diagram { XY1931, UV1960, UV1976 };

// The chromaticity of a table row on a diagram.
struct Point {
    double p = 0, q = 0;
};
Point Chromaticity(Diagram diagram, double xBar, double yBar, double zBar);

// The user scale of a diagram's working copy: left, right, top, bottom.
struct Bounds {
    double left, right, top, bottom;
};
Bounds DiagramBounds(Diagram diagram);

// A wavelength mark: a tick of length L at angle theta (degrees,
// counter-clockwise, y up) from the locus point, and the top-left corner of
// its label relative to that point.
struct Mark {
    int theta = 0;
    double L = 0;
    double labelDx = 0, labelDy = 0;
};
// The mark of a wavelength (420-680 nm every 10) on a diagram for one
// observer; nothing for the wavelengths left unmarked.
std::optional<Mark> MarkFor(Diagram diagram, bool tenDegree, int wavelength);
// The end of a mark's tick.
Point TickEnd(Point start, const Mark& mark);

// The grids (grey on the diagrams, black on the graph), with their labels.
void QuadrillageCMF(vb::Surface& picCMF);
void QuadrillageXY(vb::Surface& pic);
void QuadrillageUV(vb::Surface& pic, bool primed);
// White wavelength marks along the locus of the 2-degree or 10-degree observer.
void LongueursOnde2deg(vb::Surface& pic, Diagram diagram);
void LongueursOnde10deg(vb::Surface& pic, Diagram diagram);

// Clears the graph, gives it its scale and draws the three curves of the
// observer, coloured by wavelength, with their letters.
void DessinCourbes(vb::Surface& picCMF, bool twoDegree);

// What the drawing entry reads of the window.
struct CIEView {
    vb::Surface* picCMF = nullptr;
    vb::Surface* cie2deg1931 = nullptr; // working copies
    vb::Surface* cie10deg1964 = nullptr;
    vb::Surface* cie2deg1976 = nullptr;
    vb::Surface* cie10deg1976 = nullptr;
    bool graphTwoDegree = true;   // the observer of the graph
    bool cie1976TwoDegree = true; // the observer of the CIE 1976 tab
    std::array<bool, 4> grid{};   // chkGrid(0..3)
    std::array<bool, 4> wave{};   // chkWave(1..3) at 1..3
};
// Redraws the graph and draws on the working copies the overlays whose boxes
// are ticked (restoring the copies is the caller's business).
void DessinCIE(const CIEView& view);

// The 409 x 409 picture of a diagram: black ground, the region inside the
// spectral locus of the observer and the line of purples filled with the
// colour of each chromaticity, its pixel area spanning DiagramBounds.
inline constexpr int DiagramPixels = 409;
QImage DiagramPicture(Diagram diagram, bool tenDegree);

} // namespace CIEVespal
