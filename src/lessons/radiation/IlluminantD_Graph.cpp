/*
 * Draws the daylight-illuminant graph. DessinAxesIlluminantD lays out a 300 to 830 axis against a
 * 0 to 240 % scale and stores that background. DessinCourbeIlluminantD then draws the spectrum for
 * the slider's temperature on it. The view's flags add the temperature label, the black-body curve
 * at the same temperature and the 560 nm normalisation point, and choose between a black curve and
 * a random dark colour.
 */
#include "lessons/radiation/IlluminantD_Graph.h"

#include "colour/RandomColour.h"
#include "lessons/radiation/Rayonnement_et_sources.h"
#include "lessons/radiation/Rayonnement_et_sources_Graph.h"

#include <cmath>

namespace Rayonnement_et_sources {

namespace {

constexpr vb::Color kBlack = 0x000000;
constexpr vb::Color kRed = 0x0000FF;
constexpr double kFrameTop = 240;

} // namespace

QString IlluminantDLabel(float T)
{
    QString label = wholeNumberText(DaylightDisplayedTemperature(T)) + QStringLiteral(" K");
    // Exact comparisons: only these four temperatures get a name appended. For example, T = 6500
    // adds " (D65)" after the displayed temperature.
    if (T == 5000.0f)
        label += QStringLiteral(" (D50)");
    else if (T == 5500.0f)
        label += QStringLiteral(" (D55)");
    else if (T == 6500.0f)
        label += QStringLiteral(" (D65)");
    else if (T == 7500.0f)
        label += QStringLiteral(" (D75)");
    return label;
}

void DessinAxesIlluminantD(const IlluminantDView& v)
{
    vb::Surface& pic = v.picDSRP;
    // The title is centred on 550 nm, not on the frame's middle.
    beginGraphAxes(pic, v.picCopy, kIlluminantDScale, 300, 830, kFrameTop, v.nanometres, 550);
    // The steps of 50 stop at 800, so the 830 end line is drawn separately.
    for (int x = 300; x <= 800; x += 50)
        abscissaGridLine(pic, x, kFrameTop, v.nanometres);
    abscissaGridLine(pic, 830, kFrameTop, v.nanometres);
    writeUpward(pic, 270, 70, QStringLiteral("Distribution spectrale relative de la puissance (en %)"));
    for (int y = 0; y <= 240; y += 10)
        ordinateGridLine(pic, y, QString::number(y), 300, 830);
    storeGraphBackground(pic, v.picHidden);
}

void DessinCourbeIlluminantD(const IlluminantDView& v, vb::RandomService& random)
{
    vb::Surface& pic = v.picDSRP;
    // The slider's sign is ignored; a temperature of zero draws nothing.
    const float T = static_cast<float>(std::abs(v.sldTemperature));
    if (T == 0.0f)
        return;
    double M1 = 0, M2 = 0;
    CoefficientsM1M2(T, M1, M2);
    // Dark colours only: every channel stays at or below 155.
    if (!v.blackCurve)
        random.randomize();
    const vb::Color colour = v.blackCurve ? kBlack : RandomColour::randomColour(random, 155);

    setGraphPen(pic, 2, vb::vbSolid);
    pic.setFillStyle(vb::vbFSTransparent);
    double previousX = 300;
    // Starting the pen at the 300 nm value makes the first segment zero length. Each 5 nm sample
    // then joins the one before, 107 samples in all.
    double previousY = SpectreIlluminantD(300, M1, M2);
    double peak = 0, peakNm = 300;
    for (int lambda = 300; lambda <= 830; lambda += 5) {
        const double value = SpectreIlluminantD(lambda, M1, M2);
        // The highest sample and its wavelength are kept so the label can be centred above the
        // peak.
        if (value > peak) {
            peak = value;
            peakNm = lambda;
        }
        pic.Line(lambda, value, previousX, previousY, colour);
        previousX = lambda;
        previousY = value;
    }

    setArialFont(pic, 8);
    if (v.temperatureLabel) {
        const QString label = IlluminantDLabel(T);
        pic.setForeColor(kBlack);
        printTextAt(pic, peakNm - pic.TextWidth(label) / 2, peak + textHeightOf(pic, label), label);
    }

    if (v.blackBody) {
        // Brought to 100 at 560 nm; the parts above the frame are left out.
        const double d = LuminancePlanck(560, T) / 100;
        setGraphPen(pic, 1, vb::vbSolid);
        double prevX = 300;
        double prevY = LuminancePlanck(300, T) / d;
        for (int lambda = 300; lambda <= 830; lambda += 2) {
            const double m = LuminancePlanck(lambda, T) / d;
            // Samples above the frame top are not drawn, and the previous point is pinned at the
            // frame top, so the curve resumes from the top edge once it drops back.
            if (m <= kFrameTop) {
                pic.Line(lambda, m, prevX, prevY, colour);
                prevY = m;
            } else {
                prevY = kFrameTop;
            }
            prevX = lambda;
        }
    }

    if (v.normalisationPoint) {
        pic.setFillStyle(vb::vbFSSolid);
        pic.setFillColor(kRed);
        setGraphPen(pic, 1, vb::vbSolid);
        pic.Circle(560, 100, 2, kRed);
        pic.setFillStyle(vb::vbFSTransparent);
        setGraphPen(pic, 1, vb::vbDashDot);
        pic.Line(560, 0, 560, 100, kRed);
        pic.Line(300, 100, 560, 100, kRed);
        // The mark reads 560 or its frequency, depending on the view's unit.
        const QString label = wholeNumberText(v.nanometres ? 560 : frequencyTHz(560));
        pic.setForeColor(kRed);
        printTextAt(pic, 560 - pic.TextWidth(label) / 3, 0, label);
        // The text colour goes back to black for whatever is written next.
        pic.setForeColor(kBlack);
    }
}

} // namespace Rayonnement_et_sources
