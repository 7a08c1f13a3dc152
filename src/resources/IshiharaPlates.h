#pragma once

// The sixteen colour-vision test plates, drawn by code: each a disc packed with
// dots of varied size on white, hiding one or more figures. A figure's dots
// differ from the ground's along a chosen direction of cone excitation, so
// that it stays for every viewer, or vanishes for a protanope, a deuteranope
// or both (red-green confusion), or shows only to them (a small blue-yellow
// difference drowned, for normal vision, in red-green noise). Every plate is
// made from a fixed seed and is the same at every start.

#include <QImage>
#include <QString>

#include <vector>

namespace app_resources {

inline constexpr int kIshiharaPlateCount = 16;
// Plate n (1-16) is picture resource kIshiharaFirstPicture + n - 1.
inline constexpr int kIshiharaFirstPicture = 201;

// How a figure's dots differ from the ground.
enum class FigureKind {
    Everyone,        // seen with any colour vision
    ProtanInvisible, // on a protan confusion line with the ground
    DeutanInvisible, // on a deutan confusion line
    RedGreen,        // lost by protanopes and deuteranopes alike
    DichromatsOnly,  // hidden from normal vision, seen by red-green dichromats
};

struct PlateFigure {
    QString digits; // drawn side by side with the figure's other digits
    int slot = 0;   // the digit's place among the plate's places (0, 1) for two places
    FigureKind kind = FigureKind::Everyone;
};

struct PlateDesign {
    int width = 0;
    int height = 0;
    unsigned seed = 0;
    int places = 1; // how many digit places the plate's figures use
    std::vector<PlateFigure> figures;
};

// The design of plate n (1-16).
const PlateDesign& plateDesign(int n);

struct PlateDot {
    double x = 0;
    double y = 0;
    double radius = 0;
    unsigned figures = 0; // bit i set: the dot lies in figure i of the design
    QRgb colour = 0;
};

// The dots of plate n as drawn, in drawing order.
std::vector<PlateDot> plateDots(int n);

// Plate n as a 24-bit picture.
QImage ishiharaPlate(int n);

} // namespace app_resources
