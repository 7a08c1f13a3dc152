#include "lessons/radiation/Rayonnement_et_sources.h"

#include <cmath>
#include <stdexcept>

namespace Rayonnement_et_sources {

namespace {

// CODATA 2010. Planck's constant enters only through the two stored products,
// written as the program has always stored them so that every drawn point
// keeps its value to the last bit.
constexpr double kNmToM = 1e-9;
constexpr double kShortWaveLimitM = 1e-8;
constexpr double kLightSpeed = 299792458.0;    // m/s
constexpr double kTwoH = 1.325213914e-33;      // 2h, J·s
constexpr double kHc = 1.9864456832693028e-25; // h·c, J·m
constexpr double kBoltzmann = 1.3806488e-23;   // J/K
constexpr double kPerMToPerNm = 1e9;
constexpr double kWien = 0.0028978;            // b, m·K
constexpr double kPeakCoefficient = 4.0957e-6; // W·m⁻³·sr⁻¹·K⁻⁵

} // namespace

double LuminancePlanck(double lambda, double T)
{
    const double l = lambda * kNmToM;
    if (!(l > kShortWaveLimitM))
        return 0.0;
    if (T == 0.0)
        throw std::domain_error("LuminancePlanck: temperature 0");
    // The divisions run in this order on purpose: the curve's values are
    // compared bit for bit with the peak mark's.
    const double x = ((kHc / kBoltzmann) / l) / T;
    const double ex = std::exp(x);
    if (std::isinf(ex))
        throw std::overflow_error("LuminancePlanck: exponent too large");
    return ((kLightSpeed * kLightSpeed * kTwoH) / std::pow(l, 5)) / (ex - 1.0) / kPerMToPerNm;
}

double LambdaMaxWien(double T)
{
    if (T == 0.0)
        throw std::domain_error("LambdaMaxWien: temperature 0");
    return 1e9 * (kWien / T);
}

double LuminanceMaxPlanck(double T)
{
    return (std::pow(T, 5) * kPeakCoefficient) / 1e9;
}

namespace {

// The text of a value already rounded to at most one decimal.
QString plainNumberText(double rounded)
{
    if (rounded == 0.0)
        return QStringLiteral("0");
    QString text = QString::number(rounded, 'f', 1);
    if (text.endsWith(QLatin1String(".0")))
        text.chop(2);
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text;
}

} // namespace

QString wholeNumberText(double v)
{
    return plainNumberText(std::round(v));
}

QString oneDecimalText(double v)
{
    return plainNumberText(std::round(v * 10.0) / 10.0);
}

double frequencyTHz(double nm)
{
    return nm == 0.0 ? 0.0 : kLightSpeed / nm / 1000.0;
}

} // namespace Rayonnement_et_sources
