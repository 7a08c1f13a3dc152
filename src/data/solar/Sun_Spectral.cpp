/*
 * Reads one row of the solar table through four slices of rows. TableSoleil rounds the row, checks
 * it against the whole table and hands it to its slice. The slice checks its own range again
 * through lookUp.
 */
#include "data/solar/Sun_Spectral.h"

#include <cmath>
#include <stdexcept>

namespace Sun_Spectral {

namespace {

// Nearest whole number, halves to even (the rounding of the default mode).
double wholeNumber(double v)
{
    return std::nearbyint(v);
}

void lookUp(int firstRow, int lastRow, double column, double row, double& wavelength, double& irradiance)
{
    const double r = wholeNumber(row);
    // Checked after rounding, so row 500.5 rounds to 500 and stays in the first slice, and 1000.5
    // rounds to 1000. A NaN row fails both tests and throws.
    if (!(r >= firstRow && r <= lastRow))
        throw std::out_of_range("solar table: row outside the lookup's rows");
    const auto& cells = kTable[static_cast<std::size_t>(r)];
    // The wavelength is written before the column is checked, which is why a bad column leaves it
    // written.
    wavelength = cells[0];
    const double c = wholeNumber(column);
    if (!(c >= 0 && c <= 2))
        throw std::out_of_range("solar table: column outside 0 to 2");
    irradiance = cells[static_cast<std::size_t>(c)];
}

} // namespace

void TableSoleil1(double column, double row, double& wavelength, double& irradiance)
{
    lookUp(0, 500, column, row, wavelength, irradiance);
}

void TableSoleil2(double column, double row, double& wavelength, double& irradiance)
{
    lookUp(501, 1000, column, row, wavelength, irradiance);
}

void TableSoleil3(double column, double row, double& wavelength, double& irradiance)
{
    lookUp(1001, 1500, column, row, wavelength, irradiance);
}

void TableSoleil4(double column, double row, double& wavelength, double& irradiance)
{
    lookUp(1501, kRows - 1, column, row, wavelength, irradiance);
}

void TableSoleil(double column, double row, double& wavelength, double& irradiance)
{
    const double r = wholeNumber(row);
    if (!(r >= 0 && r <= kRows - 1))
        throw std::out_of_range("solar table: row outside the table");
    // r is already whole, so the slice's own rounding leaves it as it is.
    if (r <= 500)
        TableSoleil1(column, r, wavelength, irradiance);
    else if (r <= 1000)
        TableSoleil2(column, r, wavelength, irradiance);
    else if (r <= 1500)
        TableSoleil3(column, r, wavelength, irradiance);
    else
        TableSoleil4(column, r, wavelength, irradiance);
}

} // namespace Sun_Spectral
