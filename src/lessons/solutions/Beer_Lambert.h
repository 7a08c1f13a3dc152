#pragma once

// The Beer-Lambert lesson's data and numbers: the spectra of one solution at
// six concentrations, the cell thickness entries, and the least-squares line of
// absorbance against concentration.

#include "platform/numeric/Numeric.h"

#include <QString>

#include <optional>
#include <vector>

namespace Beer_Lambert {

inline constexpr int kRows = 255;
inline constexpr int kColumns = 7; // 0: wavelength; 1 to 6: the concentrations
inline constexpr int kConcentrations = 6;

// Row (0-254), column (0-6), as Absorbance::TableAbsorbance: std::out_of_range
// for arguments outside the table, and then neither output is written.
void TableBeerLambert(int row, int column, double& wavelength, double& absorbance);

// Captions of the concentration check boxes, index 0-5, and the concentration
// each stands for as a fraction of the stock concentration C.
QString ConcentrationCaption(int index);
double ConcentrationFraction(int index);
// Fixed curve colour of a concentration.
vb::Color ConcentrationColour(int index);

// The thickness entries "0,5", "1,0", "1,5" (cm): always a decimal comma,
// whatever the user's number settings.
QString ThicknessEntry(int index);
double ThicknessFromEntry(const QString& entry);

// Ticks of an absorbance axis whose top is amax: the step (amax rounded to a
// whole number, halves to even, over 10; when that is 0, 10 * amax so rounded
// over 100), its label pattern and the levels 0, s, 2s... up to amax + 0.01.
struct OrdinateTicks {
    double step = 0;
    QString pattern; // "0.0" or "0.00"
    std::vector<double> levels;
};
OrdinateTicks BeerOrdinateTicks(double amax);

// Least-squares line through the points (x fraction of C, y absorbance), fitted
// freely (not forced through the origin). r2 is empty when every y is equal
// (all absorbances zero): the coefficient is then undefined.
struct LineFit {
    double slope = 0;
    double intercept = 0;
    std::optional<double> r2;
};
// Needs two points or more with distinct x; empty otherwise.
std::optional<LineFit> FitLine(const std::vector<double>& x, const std::vector<double>& y);

// Where the drawn line ends, in the graph's percent-of-C abscissa: at 100 % of C,
// or on the top of the frame (amax) when it passes above it there.
struct LineEnd {
    double x = 100;
    double y = 0;
};
LineEnd FittedLineEnd(const LineFit& fit, double amax);

// The points of the plot at one row: the ticked concentrations in check-box
// order, then the origin; absorbances times the cell thickness.
struct PlotPoints {
    std::vector<double> x; // fraction of C
    std::vector<double> y; // absorbance
};
PlotPoints ConcentrationPoints(int row, const bool ticked[kConcentrations], double thickness);

// "Coefficient de corrélation : r² = " and r² in "0.0000"; empty when undefined.
QString CorrelationText(const LineFit& fit);

} // namespace Beer_Lambert
