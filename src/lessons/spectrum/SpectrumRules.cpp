/*
 * Pure rules behind the spectrum windows: number rounding and parsing, the strip's wavelength
 * sampling and line colours, label contrast, scale ticks, the two linked bars, readout texts,
 * filter flags, and the colour box's spinners and file names. Nothing here draws; the drawing code
 * calls these for each value it shows, so every window rounds through the same nearest().
 */
#include "lessons/spectrum/SpectrumRules.h"

#include "colour/SpectColor.h"
#include "platform/numeric/Numeric.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>

namespace spectrum {
namespace {

constexpr vb::Color kBlack = 0x000000;
constexpr vb::Color kWhite = 0xFFFFFF;

vb::Color packed(double r, double g, double b)
{
    // Red goes in the lowest byte: (255, 0, 0) packs to 0x0000FF, the same layout
    // labelColourOfPixel unpacks.
    return static_cast<vb::Color>(nearest(r) + 256 * nearest(g) + 65536 * nearest(b));
}

// A number written with the "###" pattern: its digits, nothing for 0.
QString digitsOrNothing(int n)
{
    return n == 0 ? QString() : QString::number(n);
}

} // namespace

int nearest(double value)
{
    // Every rounding in this file goes through vb::CLng, so ticks, labels and spinners all round
    // alike.
    return vb::CLng(value);
}

QString wholeNumberText(double value)
{
    return QString::number(nearest(value));
}

int wholeNumberOf(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok); // QString::toDouble always reads "." as the point
    // A text that is not a number, or reads as infinite or NaN, gives 0; " 12.6 " gives 13.
    return ok && std::isfinite(v) ? nearest(v) : 0;
}

std::vector<double> stripWavelengths(double lower, double upper)
{
    std::vector<double> out;
    // The negated test also rejects NaN bounds, and gives an empty list when upper <= lower.
    if (!(upper > lower))
        return out;
    const double step = (upper - lower) / 1400;
    out.reserve(1401);
    for (double w = lower; w <= upper; w += step)
        out.push_back(w);
    return out;
}

vb::Color stripLineColour(int r, int g, int b, double w, ColourFlags flags, int mode)
{
    double redFactor = flags.red;
    double red = r;
    // In continuous mode below 440 nm the violet's red is set by the filter: passing red but not
    // blue drops it, passing blue but not red keeps it at full factor. With the blue filter {0, 0,
    // 1}, a 420 nm line keeps its red r instead of 0.
    if (mode == Continuous && w < 440) {
        const bool passesRed = flags.red == 1;
        const bool passesBlue = flags.blue == 1;
        if (passesRed && !passesBlue) // red and yellow filters
            red = 0;
        else if (!passesRed && passesBlue) // blue and cyan filters
            redFactor = 1;
    }
    return packed(redFactor * red, double(flags.green) * g, double(flags.blue) * b);
}

int elementLineWidth(QStringView element, int entry, int mode)
{
    // Entries count from 1, as DessinSpectre passes ++entry.
    if (element == u"Calcium" && (entry == 1 || entry == 2))
        return 3;
    if (element == u"Hydrogène" && (entry == 6 || entry == 7))
        return mode == Absorption ? 3 : 2;
    return 1;
}

vb::Color contrastColour(int r, int g, int b)
{
    const double L = 0.3 * r + 0.59 * g + 0.11 * b;
    // This tests L > 50: pure blue 255 gives L = 28.05, so white; a grey of 60 gives L = 60, so
    // black.
    return 2.55 * L > 255.0 / 2 ? kBlack : kWhite;
}

vb::Color labelColourOfPixel(vb::Color pixel)
{
    // A pixel value of -1 gets white; any other value is unpacked with red in the lowest byte.
    if (pixel == -1)
        return kWhite;
    return contrastColour(pixel & 0xFF, (pixel >> 8) & 0xFF, (pixel >> 16) & 0xFF);
}

namespace {

std::vector<int> ticks(int first, int last, double step)
{
    std::vector<int> out;
    // The negated test also rejects a NaN step, and a step of at least 1 keeps the loop finite.
    if (!(step >= 1))
        return out;
    for (double v = first; v <= last; v += step)
        out.push_back(nearest(v));
    return out;
}

} // namespace

std::vector<int> wavelengthTicks(double lower, double upper, double step)
{
    if (!(step >= 1))
        return {};
    // Ticks sit on a grid from 380 with trunc toward zero: lower 432 and step 50 give 380 + 50 ×
    // trunc(52 / 50) = 430.
    const int first = nearest(380 + step * std::trunc((nearest(lower) - 380) / step));
    const int last = nearest(780 - step * std::trunc((780 - nearest(upper)) / step));
    return ticks(first, last, step);
}

std::vector<int> frequencyTicks(double lower, double upper, double step)
{
    if (!(step >= 1))
        return {};
    // The lowest frequency of the strip is at its upper wavelength; the grid's
    // upper end is aligned on 790 THz.
    const int first = nearest(380 + step * std::trunc((nearest(frequencyOf(upper)) - 380) / step));
    // These ticks are frequencies in THz; the caller maps each back to a wavelength for its x.
    const int last = nearest(790 - step * std::trunc((790 - nearest(frequencyOf(lower))) / step));
    return ticks(first, last, step);
}

std::optional<int> pushedHighBar(int low, int high)
{
    // Keeps the bars at least 10 apart by moving the high one: low 500 and high 505 give 510.
    if (high - 10 < low)
        return low + 10;
    return std::nullopt;
}

std::optional<int> pushedLowBar(int low, int high)
{
    // The mirror rule moves the low bar: low 500 and high 505 give 495.
    if (high < low + 10)
        return high - 10;
    return std::nullopt;
}

QString rgbText(int r, int g, int b)
{
    return QStringLiteral("R=%1 G=%2 B=%3").arg(r).arg(g).arg(b);
}

Readout readoutAt(double x)
{
    Readout out;
    // The three channels are filled in through the out-parameters.
    colour::SpectColor::WavelengthToRGB(x, out.red, out.green, out.blue);
    out.waveLength =
        QStringLiteral("Longueur d'onde : ") + digitsOrNothing(nearest(x)) + QStringLiteral(" nm");
    out.frequency =
        QStringLiteral("Fréquence : ") + digitsOrNothing(nearest(frequencyOf(x))) + QStringLiteral(" THz");
    out.rgb = QStringLiteral("Codage RGB : ") + rgbText(out.red, out.green, out.blue);
    return out;
}

ColourFlags filterFlags(int index)
{
    static constexpr std::array<ColourFlags, 7> kFilters{{
        {1, 0, 0}, // rouge
        {0, 1, 0}, // vert
        {0, 0, 1}, // bleu
        {1, 0, 1}, // magenta
        {0, 1, 1}, // cyan
        {1, 1, 0}, // jaune
        {1, 1, 1}, // aucun filtre
    }};
    // An index outside the seven filters gives all three flags set, as "aucun filtre" does.
    if (index < 0 || index >= static_cast<int>(kFilters.size()))
        return {1, 1, 1};
    return kFilters[static_cast<std::size_t>(index)];
}

int frequencySpinnerFor(int nm)
{
    // The converted value is clamped to the colour box's spinner range, so its spinner never goes
    // out of range.
    return std::clamp(nearest(frequencyOf(nm)), kColorBoxFrqMin, kColorBoxFrqMax);
}

int wavelengthSpinnerFor(int thz)
{
    return std::clamp(nearest(wavelengthOf(thz)), kColorBoxWaveMin, kColorBoxWaveMax);
}

QString proposedSwatchName(const QString& folder, const QString& waveText, const QString& frqText)
{
    const QString name = QString::number(wholeNumberOf(waveText)) + QStringLiteral("nm") +
                         QString::number(wholeNumberOf(frqText)) + QStringLiteral("THz");
    // Non-numeric texts become 0 through wholeNumberOf; "550" and "545" give "550nm545THz" inside
    // the folder.
    return QDir(folder).filePath(name);
}

QString swatchFileName(const QString& chosen)
{
    // A name with no suffix gets ".bmp"; any other suffix is kept as chosen.
    if (QFileInfo(chosen).suffix().isEmpty())
        return chosen + QStringLiteral(".bmp");
    return chosen;
}

} // namespace spectrum
