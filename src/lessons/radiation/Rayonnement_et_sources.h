#pragma once

// Black-body physics and the black-body colour table of the radiation lessons.
// Plain functions without state: the graphs evaluate them point by point while
// they draw, tests and benchmarks call them directly.
//
// Units: wavelengths in nanometres, temperatures in kelvins, spectral radiance
// in W·m⁻²·sr⁻¹·nm⁻¹. An argument outside a routine's domain is a programming
// error of the caller and is thrown (std::domain_error, std::overflow_error,
// std::out_of_range); no value is ever returned for it.

#include "platform/numeric/Numeric.h"

#include <QString>

namespace Rayonnement_et_sources {

// Spectral radiance of a black body at `T` kelvins and `lambda` nanometres
// (Planck's law). 0 at or below 10 nm. Throws std::domain_error when T is 0
// (above 10 nm) and std::overflow_error when e^(hc/λkT) exceeds a double,
// that is when λ·T < 2.027e-5 m·K.
double LuminancePlanck(double lambda, double T);

// Wavelength of the emission maximum in nm (Wien's displacement law).
// Throws std::domain_error when T is 0.
double LambdaMaxWien(double T);

// Spectral radiance at the emission maximum, from T⁵; 0 at 0 K.
double LuminanceMaxPlanck(double T);

// Display colour (0x00BBGGRR) of a black body: the row of the nearest multiple
// of 100 K (halves to the even count of hundreds) of a table covering 1000 K to
// 40000 K. Throws std::out_of_range below 950 K and above 40050 K.
vb::Color CouleurCorpsNoir(double T);

// Number texts of the radiation graphs: "." as the decimal mark whatever the
// locale, no blanks, no trailing ".0", no "0" before the mark of a magnitude
// below 1. wholeNumberText rounds to a whole number, oneDecimalText to one
// decimal, both with halves away from zero; a value rounding to 0 gives "0".
QString wholeNumberText(double v);
QString oneDecimalText(double v);

// Frequency in THz of light of `nm` nanometres, as the graphs label it; 0 at 0.
double frequencyTHz(double nm);

// ---- CIE daylight model and standard illuminants -------------------------------
// The CIE tables lie on one grid of 107 rows, 300, 305, ..., 830 nm; a lookup
// takes row floor((λ - 300) / 5), never interpolates, and throws
// std::out_of_range below 300 nm and from 835 nm up.

// The daylight coefficients M1 and M2, in whole thousandths (halves to even),
// of the daylight illuminant of nominal temperature T (D65 is 6500 K, on the
// scale of the radiation constant 1.438e-2 m·K; the CIE locus is evaluated at
// T × 1.4388 / 1.438). Outside 4000 < T' < 25000 the locus x is 0 and the
// coefficients describe no daylight (-13.174, -36.463). Throws
// std::domain_error when T is 0.
void CoefficientsM1M2(double T, double& M1, double& M2);

// The nominal temperature shown as the correlated colour temperature of a
// daylight illuminant: T × 1.4388 / 1.438.
double DaylightDisplayedTemperature(double T);

// Relative spectral power S0 + M1·S1 + M2·S2 at `lambda` nm, 100 at 560 nm.
double SpectreIlluminantD(double lambda, double M1, double M2);

// Relative spectral power of the CIE illuminant of `column`: 0 A (from its
// formula at 2848 K, 100 at 560 nm), 1 C, 2 to 13 F1 to F12 (the published
// values, 0 outside the wavelengths they are published for). Throws
// std::out_of_range for a column outside 0 to 13.
double SpectreIlluminantCIE(double lambda, int column);

} // namespace Rayonnement_et_sources
