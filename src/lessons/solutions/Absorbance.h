#pragma once

// The absorbance lesson's data: the measured spectra of twelve coloured
// solutions on a grid of 255 wavelengths, the lookup that turns a slider's
// wavelength into a row of that grid, and the solutions' names and colours.

#include "platform/numeric/Numeric.h"

#include <QString>

#include <optional>

namespace Absorbance {

inline constexpr int kRows = 255;
inline constexpr int kColumns = 13; // 0: wavelength; 1 to 12: the solutions
inline constexpr int kSolutions = 12;
// The graphs end at 780 nm: rows 0 to 241 are drawn, row 242 (780.01 nm) ends them.
inline constexpr double kGraphEndNm = 780.0;

// Wavelength of a row of the grid, in nm: 400 + row * 201/128 cut (not rounded)
// to two decimals, exactly as the instrument logged it.
double RowWavelength(int row);

// Row `row` (0-254), column `column` (0-12): writes the row's wavelength and the
// cell (column 0 gives the wavelength twice). Out-of-range arguments are a
// programming error: std::out_of_range, and neither output is written.
void TableAbsorbance(int row, int column, double& wavelength, double& absorbance);

// The first row whose wavelength lies strictly within 1 nm of x (the first,
// not the nearest); none for x <= 399 nm or x >= 799.85 nm.
std::optional<int> IndexLambda(double x);

// Captions of the solutions' check boxes, index 0-11.
QString SolutionCaption(int index);
// Drawing colour of a solution's curve and of its cell in the diagram.
vb::Color SolutionColour(int index);

// Solution `index` at a row: the permanganate (index 0) comes from the stock
// column of the Beer-Lambert table, the others from this table's column index + 1.
double SolutionAbsorbance(int index, int row);

} // namespace Absorbance
