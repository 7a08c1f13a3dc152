#pragma once

// The numbers behind the spectrum windows, free of any surface or widget: the
// strip's wavelengths and line colours, the scales' ticks, the label contrast
// rule, the read-out and frequency texts, the span of the two wavelength bars,
// the filters and the colour box's spinners.

#include "platform/numeric/Numeric.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace spectrum {

// c' = 299792458 / 1000: a frequency in THz is c' divided by a wavelength in nm.
inline constexpr double kLightSpeed = 299792458.0 / 1000.0;

// Frequency in THz of a wavelength in nm, and the wavelength of a frequency.
inline double frequencyOf(double nm)
{
    return kLightSpeed / nm;
}
inline double wavelengthOf(double thz)
{
    return kLightSpeed / thz;
}

// Nearest whole number, halves to the even neighbour; beyond the range of int
// the nearest end of it (a typed "1e20", the frequency of 0 nm), NaN 0.
int nearest(double value);

// A number rounded to a whole number and written as plain digits, whatever the
// user's decimal separator: the frequency boxes, the colour box's boxes and the
// swatch file name use it ("789" for the frequency of 380 nm).
QString wholeNumberText(double value);

// Reads back a text written by wholeNumberText (or any plain number with a "."
// point) and rounds it to a whole number; 0 when the text holds no number.
int wholeNumberOf(const QString& text);

// ---- The strip ------------------------------------------------------------

// Three integers 0 or 1 by which each colour component is multiplied.
struct ColourFlags {
    int red = 1;
    int green = 1;
    int blue = 1;
};

enum SpectrumMode : int { Continuous = 0, EmissionLines = 1, Absorption = 2 };

// The wavelengths of the continuum's lines, left to right: from the lower bound
// by (upper - lower) / 1400, accumulated in double, while not past the upper
// bound. Rounding decides between 1,401 lines and 1,400 (380-780 nm gives 1,400).
std::vector<double> stripWavelengths(double lower, double upper);

// The colour of a continuum line at wavelength w, given the colour of w as
// whole numbers 0-255. In mode 0 the violet below 440 nm (which has red besides
// its blue) is seen through the filter the way a filter passing blue lets the
// violet's red through and one that passes no blue blocks it.
vb::Color stripLineColour(int r, int g, int b, double w, ColourFlags flags, int mode);

// Draw width of entry `entry` (1-based) of an element table in mode 1 or 2: the
// two first Calcium lines and the two last Hydrogen lines are wider.
int elementLineWidth(QStringView element, int entry, int mode);

// ---- Contrast rule and scales -----------------------------------------------

// Black on a bright background, white on a dark one: black when
// 2.55 x (0.3 r + 0.59 g + 0.11 b) > 127.5.
vb::Color contrastColour(int r, int g, int b);
// The same for a pixel value; a point outside the surface (-1) gives white.
vb::Color labelColourOfPixel(vb::Color pixel);

// The tick values of the wavelength scale (nm) and of the frequency scale (THz)
// of a strip between `lower` and `upper` nm, every `step`. Both lie on the grid
// 380 + k x step; the first is at or below the strip's start and the last at
// or beyond its end, so the outermost ticks may fall off the strip.
std::vector<int> wavelengthTicks(double lower, double upper, double step);
std::vector<int> frequencyTicks(double lower, double upper, double step);

// ---- Spectrum window --------------------------------------------------------

// The strip stays at least 10 nm wide. When the lower bar moves to `low`, the
// value the upper bar must be pushed to (none when it needs no push); and the
// same for the upper bar pushing the lower one.
std::optional<int> pushedHighBar(int low, int high);
std::optional<int> pushedLowBar(int low, int high);

// The read-out of the colour under the pointer at wavelength x.
struct Readout {
    int red = 0;
    int green = 0;
    int blue = 0;
    QString waveLength; // "Longueur d'onde : 550 nm"
    QString frequency;  // "Fréquence : 545 THz"
    QString rgb;        // "Codage RGB : R=163 G=255 B=0"
};
Readout readoutAt(double x);

// "R=163 G=255 B=0".
QString rgbText(int r, int g, int b);

// ---- Filters window ---------------------------------------------------------

// Colour flags of the filter option `index`: 0 red, 1 green, 2 blue, 3 magenta,
// 4 cyan, 5 yellow, 6 none.
ColourFlags filterFlags(int index);

// ---- Colour box ---------------------------------------------------------------

inline constexpr int kColorBoxWaveMin = 380;
inline constexpr int kColorBoxWaveMax = 780;
inline constexpr int kColorBoxFrqMin = 380;
inline constexpr int kColorBoxFrqMax = 789;

// The frequency spinner's value for a wavelength and the wavelength spinner's
// value for a frequency, kept in the spinners' ranges (384 THz is 781 nm).
int frequencySpinnerFor(int nm);
int wavelengthSpinnerFor(int thz);

// The proposed swatch file: `folder`/<wave>nm<frq>THz, the two texts as whole
// numbers, no extension.
QString proposedSwatchName(const QString& folder, const QString& waveText, const QString& frqText);

// The name the swatch is written under: the dialog's answer, with ".bmp" added
// when it has no extension.
QString swatchFileName(const QString& chosen);

} // namespace spectrum
