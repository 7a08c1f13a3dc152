#include "lessons/radiation/Rayonnement_et_sources_Graph.h"

#include "colour/RVB.h"
#include "colour/SpectColor.h"
#include "lessons/radiation/RadiationDrawing.h"
#include "lessons/radiation/Rayonnement_et_sources.h"
#include "platform/numeric/Numeric.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace Rayonnement_et_sources {

namespace {

constexpr vb::Color kWhite = 0xFFFFFF;
constexpr vb::Color kBlack = 0x000000;

// The graph's user scale: 1300 nm across, 1.088 Y high, the frame's origin at
// 80 nm from the left and 0.08 Y from the bottom.
constexpr double kLeft = -80.0;
constexpr double kRight = 1220.0;
double topOf(std::int32_t Y)
{
    return 1.008 * Y;
}
double bottomOf(std::int32_t Y)
{
    return -0.08 * Y;
}

GraphScale blackBodyScale(std::int32_t Y)
{
    return {kLeft, topOf(Y), kRight, bottomOf(Y)};
}

// The peak wavelength as the labels show it: the nearest whole nanometre,
// halves away from zero.
double roundedPeak(double T)
{
    return vb::Val(vb::Format(LambdaMaxWien(T), QStringLiteral("###")));
}

// The leading number of the temperature caption, as a single.
float captionTemperature(const BlackBodyGraphWindow& frm)
{
    return static_cast<float>(vb::Val(frm.lblValTCaption()));
}

} // namespace

vb::Color axesColour(vb::Color background)
{
    return background == kWhite ? kBlack : kWhite;
}

int ordinateTickStep(std::int32_t OrdonneeMax)
{
    const double thousands = std::nearbyint(OrdonneeMax * 0.0625 / 1000.0);
    if (thousands * 1000.0 > 32767.0)
        throw std::overflow_error("ordinate maximum too large for the tick step");
    const int step = static_cast<int>(thousands) * 1000;
    return step == 0 ? 100 : step;
}

vb::Color peakLabelColour(vb::Color pixelUnderPeak, vb::Color bodyColour, vb::Color defaultColour)
{
    if (pixelUnderPeak == -1)
        return defaultColour;
    RVB split;
    split.setCouleur(pixelUnderPeak);
    // A weighted brightness on the 0..255 scale; the threshold is low on
    // purpose (a weighted sum of 50), so only dark backgrounds keep the body
    // colour.
    const double brightness = 2.55 * (0.59 * split.Vert() + 0.30 * split.Rouge() + 0.11 * split.Bleu());
    return brightness > 127.5 ? kBlack : bodyColour;
}

void DessinAxesCorpsNoir(BlackBodyGraphWindow& frm, std::int32_t OrdonneeMax)
{
    const double Y = OrdonneeMax;
    vb::Surface& pic = frm.picBlackBody();
    const vb::Color back = pic.BackColor();
    const vb::Color axes = axesColour(back);
    const bool nanometres = frm.optUnit0Value();
    frm.setCmdRAZEnabled(false);

    // No picture, nothing drawn: the plain background colour.
    pic.setPicture(QImage());
    setGraphScale(pic, blackBodyScale(OrdonneeMax));
    setGraphScale(frm.picCopy(), blackBodyScale(OrdonneeMax));
    setGraphPen(pic, 1, vb::vbSolid);

    if (frm.chkOptionValue(3) == 1) {
        // One stripe a nanometre, each as wide as a nanometre is on the screen
        // so that it meets the next at any size, with no hairline between.
        const double perNanometre = std::fabs(pic.pixelX(800) - pic.pixelX(350)) / 450.0;
        setGraphPen(pic, std::max(1, static_cast<int>(std::ceil(perNanometre)) + 1), vb::vbSolid);
        std::vector<Stripe> stripes;
        for (int lambda = 350; lambda <= 800; ++lambda) {
            vb::Color stripe = colour::SpectColor::WavelengthToColor(lambda);
            // Outside the visible range the stripe takes the background colour.
            if (stripe == kBlack && back == kWhite)
                stripe = kWhite;
            stripes.push_back({static_cast<double>(lambda), stripe});
        }
        drawStripes(pic, stripes, 0, Y);
        setGraphPen(pic, 1, vb::vbSolid);
    }

    pic.Box(0, 0, 1200, Y, axes);

    setArialFont(pic, 8);
    pic.setForeColor(axes);
    writeAbscissaTitle(pic, blackBodyScale(OrdonneeMax), nanometres, 550);

    // Ticks below the axes: grid lines that stop short.
    for (int x = 0; x <= 1200; x += 100)
        abscissaGridLine(pic, x, -0.007 * Y, nanometres);

    writeUpward(pic, kLeft, Y / 4, QStringLiteral("Luminance énergétique monochromatique (en TW/(m3.sr))"));

    const int step = ordinateTickStep(OrdonneeMax);
    for (std::int64_t y = 0; y <= OrdonneeMax; y += step)
        ordinateGridLine(pic, static_cast<double>(y), oneDecimalText(y / 1000.0), 0, -5);

    storeGraphBackground(pic, frm.picHidden());
}

void DessinCourbePlanck(BlackBodyGraphWindow& frm, std::int32_t OrdonneeMax)
{
    const double Y = OrdonneeMax;
    vb::Surface& pic = frm.picBlackBody();
    const vb::Color defaultText = axesColour(pic.BackColor());

    const float T = captionTemperature(frm);
    if (T == 0.0f)
        return;

    const vb::Color body = CouleurCorpsNoir(T);
    frm.setPicColorBackColor(body);

    const double lambdaMax = LambdaMaxWien(T);
    const double peak = LuminanceMaxPlanck(T);
    // The pixel under the peak still shows the background (a stripe, a frozen
    // curve, the frame): dark and bright ones call for different label colours.
    const vb::Color labelColour = peakLabelColour(pic.Point(roundedPeak(T), peak), body, defaultText);

    pic.setDrawStyle(vb::vbSolid);
    double previousX = 20;
    double previousY = LuminancePlanck(20, T);
    for (int lambda = 20; lambda <= 1200; lambda += 2) {
        double v = LuminancePlanck(lambda, T);
        // Thin where the curve is held along the top edge, thick inside.
        if (v > Y) {
            v = Y;
            pic.setDrawWidth(1);
        } else {
            pic.setDrawWidth(2);
        }
        pic.Line(lambda, v, previousX, previousY, body);
        previousX = lambda;
        previousY = v;
    }

    setArialFont(pic, 8);
    const double h8 = std::nearbyint(textHeightOf(pic, QStringLiteral("XXXXXXXX")));
    const double lambdaR = roundedPeak(T);

    if (frm.chkOptionValue(1) == 1) {
        const double value = frm.optUnit0Value() ? lambdaR : frequencyTHz(lambdaR);
        const QString label = wholeNumberText(value);
        setArialFont(pic, 8);
        pic.setForeColor(body);
        const double w = pic.TextWidth(label);
        const double h = textHeightOf(pic, label);
        printTextAt(pic, lambdaMax - w / 2, -(h8 + h / 4), label);
        setGraphPen(pic, 1, vb::vbDot);
        pic.Line(lambdaR, 0, lambdaR, std::min(peak, Y), labelColour);
    }

    if (frm.chkOptionValue(2) == 1) {
        const QString label = wholeNumberText(T) + QStringLiteral(" K");
        setArialFont(pic, 10);
        pic.setForeColor(labelColour);
        const double w = pic.TextWidth(label);
        const double h = textHeightOf(pic, label);
        printTextAt(pic, lambdaMax - w / 2, peak + h, label);
    }
}

void DessinLoiWien(BlackBodyGraphWindow& frm, std::int32_t OrdonneeMax)
{
    if (frm.chkOptionValue(0) == 0)
        return;
    const double Y = OrdonneeMax;
    vb::Surface& pic = frm.picBlackBody();
    const vb::Color colour = axesColour(pic.BackColor());

    double previousX = LambdaMaxWien(2000);
    double previousY = LuminanceMaxPlanck(2000);
    setGraphPen(pic, 1, vb::vbDot);
    for (float T = 2000; T <= 10000; T += 100) {
        const double x = LambdaMaxWien(T);
        const double y = std::min(LuminanceMaxPlanck(T), Y);
        pic.Line(x, y, previousX, previousY, colour);
        previousX = x;
        previousY = y;
    }
}

bool RepaintStoredBackground(BlackBodyGraphWindow& frm)
{
    return repaintGraphBackground(frm.picBlackBody(), frm.picHidden());
}

bool RedrawOverStoredBackground(BlackBodyGraphWindow& frm, std::int32_t OrdonneeMax)
{
    if (!RepaintStoredBackground(frm))
        return false;
    DessinCourbePlanck(frm, OrdonneeMax);
    DessinLoiWien(frm, OrdonneeMax);
    return true;
}

void FullRedraw(BlackBodyGraphWindow& frm, std::int32_t OrdonneeMax)
{
    DessinAxesCorpsNoir(frm, OrdonneeMax);
    DessinCourbePlanck(frm, OrdonneeMax);
    DessinLoiWien(frm, OrdonneeMax);
}

void FreezeCurve(BlackBodyGraphWindow& frm)
{
    frm.setCmdRAZEnabled(true);
    // The graph as shown becomes the stored background; it stays on screen as
    // it is, so the next redraw draws the live curve over the frozen ones.
    storeGraphBackground(frm.picBlackBody(), frm.picHidden());
}

double textHeightAcross(vb::Surface& picBlackBody, const QString& text, std::int32_t OrdonneeMax)
{
    return textHeightOf(picBlackBody, text) * (kRight - kLeft) / (1.088 * OrdonneeMax);
}

QImage ComposeCopy(BlackBodyGraphWindow& frm, std::int32_t OrdonneeMax, const QString& signature, double x,
                   double y)
{
    return composeSignedCopy(frm.picBlackBody(), frm.picCopy(), blackBodyScale(OrdonneeMax), signature, x, y);
}

} // namespace Rayonnement_et_sources
