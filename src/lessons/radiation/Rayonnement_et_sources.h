#pragma once

// Black-body physics and the black-body colour table of the radiation lessons.
// Plain functions without state: the graphs evaluate them point by point while
// they draw, tests and benchmarks call them directly.
//
// Units: wavelengths in nanometres, temperatures in kelvins, spectral radiance
// in W·m⁻²·sr⁻¹·nm⁻¹. An argument outside a routine's domain is a programming
// error of the caller and is thrown (std::domain_error, std::overflow_error,
// std::out_of_range); no value is ever returned for it.

#include "platform/services/Services.h"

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

} // namespace Rayonnement_et_sources
