#pragma once

// The reference solar spectrum of the solar spectrum lesson: 2002 rows from 280
// to 4000 nm, each holding the wavelength (element 0), the direct and
// circumsolar spectral irradiance at sea level (column 1) and the spectral
// irradiance outside the atmosphere (column 2), in W·m⁻²·nm⁻¹ (ASTM G173-03).
//
// Grid: rows 0-240 run from 280 to 400 nm by 0.5 nm, rows 241-1540 from 401 to
// 1700 nm by 1 nm, row 1541 is 1702 nm, rows 1542-2001 run from 1705 to
// 4000 nm by 5 nm.
//
// The lookups take a column (0 gives the wavelength again) and the table's own
// row number, each first taken to the nearest whole number with halves to even.
// A row outside the lookup's rows throws std::out_of_range with neither output
// written; a column outside 0-2 throws std::out_of_range after the wavelength
// has been written, the irradiance output left as it was.

#include <array>

namespace Sun_Spectral {

inline constexpr int kRows = 2002;

extern const std::array<std::array<double, 3>, kRows> kTable;

// Rows 0-500 (280-660 nm).
void TableSoleil1(double column, double row, double& wavelength, double& irradiance);
// Rows 501-1000 (661-1160 nm).
void TableSoleil2(double column, double row, double& wavelength, double& irradiance);
// Rows 1001-1500 (1161-1660 nm).
void TableSoleil3(double column, double row, double& wavelength, double& irradiance);
// Rows 1501-2001 (1661-4000 nm).
void TableSoleil4(double column, double row, double& wavelength, double& irradiance);
// Every row: hands the row to the slice that holds it.
void TableSoleil(double column, double row, double& wavelength, double& irradiance);

} // namespace Sun_Spectral
