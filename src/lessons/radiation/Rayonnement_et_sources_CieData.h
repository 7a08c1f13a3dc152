#pragma once

// The CIE tables of the daylight model and of the tabulated illuminants, on the
// grid 300, 305, ..., 830 nm (row r at 300 + 5r nm). Generated data: see
// tools/gen_illuminant_tables.py.

#include <array>

namespace Rayonnement_et_sources::cie_data {

inline constexpr int kRows = 107;

// S0, S1, S2 of the CIE daylight model.
extern const std::array<std::array<double, 3>, kRows> kDaylightComponents;

// Illuminant C and the fluorescent illuminants F1 to F12, as published, 0
// outside the wavelengths each one is published for.
extern const std::array<std::array<double, 13>, kRows> kTabulatedIlluminants;

} // namespace Rayonnement_et_sources::cie_data
