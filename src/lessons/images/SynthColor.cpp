#include "lessons/images/SynthColor.h"

#include "colour/RGBHSV.h"
#include "colour/Rotator.h"
#include "platform/surface/Surface.h"

#include <cmath>
#include <cstring>

namespace SynthColor {

namespace {

QImage asRgb32(const QImage& source)
{
    return source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
}

constexpr QRgb kOpaque = 0xFF000000u;

// A grey pixel of level v (0xFFvvvvvv).
inline QRgb grayPixel(std::uint32_t v)
{
    return kOpaque | (v * 0x010101u);
}

void grayRow(GrayKind kind, const QRgb* in, QRgb* out, int w)
{
    switch (kind) {
    case GrayWeighted:
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = in[x];
            const std::uint32_t v =
                ((77u * ((p >> 16) & 0xFFu) + 150u * ((p >> 8) & 0xFFu) + 28u * (p & 0xFFu)) >> 8) + 1u;
            out[x] = grayPixel(v);
        }
        break;
    case GrayFromRed:
        for (int x = 0; x < w; ++x)
            out[x] = grayPixel((in[x] >> 16) & 0xFFu);
        break;
    case GrayFromGreen:
        for (int x = 0; x < w; ++x)
            out[x] = grayPixel((in[x] >> 8) & 0xFFu);
        break;
    case GrayFromBlue:
        for (int x = 0; x < w; ++x)
            out[x] = grayPixel(in[x] & 0xFFu);
        break;
    }
}

} // namespace

vb::Color GrayLevel(vb::Color c)
{
    const int R = c & 0xFF;
    const int G = (c & 0xFF00) / 256;
    const int B = (c >> 16) & 0xFF;
    const int v = (77 * R + 150 * G + 28 * B) / 256 + 1;
    return vb::RGB(v, v, v);
}

bool GrayScale(const QImage& source, QImage& gray, GrayKind kind, const CadreImage::RowProgress& onRow)
{
    const QImage src = asRgb32(source);
    CadreImage::prepareResult(gray, src.size());
    for (int y = 0; y < src.height(); ++y) {
        if (onRow && !onRow(y))
            return false;
        grayRow(kind, reinterpret_cast<const QRgb*>(src.constScanLine(y)),
                reinterpret_cast<QRgb*>(gray.scanLine(y)), src.width());
    }
    return true;
}

bool CalculGris(const QImage& source, std::array<QImage, 4>& grays, const CadreImage::RowProgress& onRow)
{
    const QImage src = asRgb32(source);
    for (QImage& gray : grays)
        CadreImage::prepareResult(gray, src.size());
    for (int y = 0; y < src.height(); ++y) {
        if (onRow && !onRow(y))
            return false;
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (std::size_t k = 0; k < grays.size(); ++k)
            grayRow(static_cast<GrayKind>(k), in, reinterpret_cast<QRgb*>(grays[k].scanLine(y)), src.width());
    }
    return true;
}

// ---- Dichromat simulation -----------------------------------------------------

namespace {

struct Dichromat {
    double k, c;          // range compression x' = k x + c
    bool rebuildsL;       // protanope: L rebuilt; deuteranope: M rebuilt
    double first, second; // the rebuilt response from the two others
};

constexpr Dichromat kProtanope{0.992052, 0.003974, true, 2.02344, -2.52581};
constexpr Dichromat kDeuteranope{0.957237, 0.0213814, false, 0.494207, 1.24827};

int storedChannel(double v)
{
    const double n = std::nearbyint(v);
    return n < 0 ? 0 : static_cast<int>(n);
}

void simulate(const Dichromat& d, int r, int g, int b, int& R, int& G, int& B)
{
    const double rp = d.k * r + d.c;
    const double gp = d.k * g + d.c;
    const double bp = d.k * b + d.c;
    double L = 17.8824 * rp + 43.5161 * gp + 4.11935 * bp;
    double M = 3.45565 * rp + 27.1554 * gp + 3.86714 * bp;
    const double S = 0.0299566 * rp + 0.184309 * gp + 1.46709 * bp;
    if (d.rebuildsL)
        L = d.first * M + d.second * S;
    else
        M = d.first * L + d.second * S;
    R = storedChannel(0.080944 * L - 0.130504 * M + 0.116721 * S);
    G = storedChannel(-0.0102485 * L + 0.0540194 * M - 0.113615 * S);
    B = storedChannel(-0.000365294 * L - 0.00412163 * M + 0.693513 * S);
}

} // namespace

void SimulProtanopie(int r, int g, int b, int& R, int& G, int& B)
{
    simulate(kProtanope, r, g, b, R, G, B);
}

void SimulDeuteranopie(int r, int g, int b, int& R, int& G, int& B)
{
    simulate(kDeuteranope, r, g, b, R, G, B);
}

bool SimulationDichromatisme(const QImage& source, QImage& protanope, QImage& deuteranope,
                             const CadreImage::RowProgress& onRow)
{
    const QImage src = asRgb32(source);
    CadreImage::prepareResult(protanope, src.size());
    CadreImage::prepareResult(deuteranope, src.size());
    for (int y = 0; y < src.height(); ++y) {
        if (onRow && !onRow(y))
            return false;
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        auto* outP = reinterpret_cast<QRgb*>(protanope.scanLine(y));
        auto* outD = reinterpret_cast<QRgb*>(deuteranope.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            const int r = qRed(in[x]), g = qGreen(in[x]), b = qBlue(in[x]);
            int R, G, B;
            simulate(kProtanope, r, g, b, R, G, B);
            outP[x] = qRgb(R, G, B);
            simulate(kDeuteranope, r, g, b, R, G, B);
            outD[x] = qRgb(R, G, B);
        }
    }
    return true;
}

// ---- Hue histogram --------------------------------------------------------------

namespace {

// The byte / 255 as RGBHSV stores it, one single per byte value.
struct ByteFractions {
    std::array<float, 256> f{};
    ByteFractions()
    {
        for (int i = 0; i < 256; ++i)
            f[std::size_t(i)] = static_cast<float>(i / 255.0);
    }
};

const ByteFractions& fractions()
{
    static const ByteFractions table;
    return table;
}

inline int hueBinOf(const float* frac, int R, int G, int B)
{
    return static_cast<int>(std::nearbyint(RGBHSV::HueOf(frac[R], frac[G], frac[B])));
}

template <bool Negative>
bool countHues(const QImage& source, QImage* negative, HueCounts& counts,
               const CadreImage::RowProgress& onRow)
{
    counts.fill(0);
    const QImage src = asRgb32(source);
    if (negative)
        CadreImage::prepareResult(*negative, src.size());
    const float* frac = fractions().f.data();
    // Neighbouring pixels often share their colour: the last bin is kept.
    QRgb last = 0;
    int lastBin = -1;
    for (int y = 0; y < src.height(); ++y) {
        if (onRow && !onRow(y))
            return false;
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        QRgb* out = negative ? reinterpret_cast<QRgb*>(negative->scanLine(y)) : nullptr;
        for (int x = 0; x < src.width(); ++x) {
            const QRgb p = Negative ? (in[x] ^ 0x00FFFFFFu) : in[x];
            if (out)
                out[x] = p;
            if (p != last || lastBin < 0) {
                last = p;
                lastBin = hueBinOf(frac, qRed(p), qGreen(p), qBlue(p));
            }
            ++counts[std::size_t(lastBin)];
        }
    }
    return true;
}

} // namespace

int hueBin(int r, int g, int b)
{
    return hueBinOf(fractions().f.data(), r, g, b);
}

bool CalculHisto(const QImage& source, HueCounts& counts, const CadreImage::RowProgress& onRow)
{
    return countHues<false>(source, nullptr, counts, onRow);
}

bool CalculHistoNegatif(const QImage& source, QImage& negative, HueCounts& counts,
                        const CadreImage::RowProgress& onRow)
{
    return countHues<true>(source, &negative, counts, onRow);
}

std::int64_t scaleTop(std::int64_t largest, int zoom)
{
    const std::int64_t product = largest * zoom;
    std::int64_t t = product / 1000;
    const std::int64_t rest = product % 1000;
    if (rest > 500 || (rest == 500 && (t % 2) != 0))
        ++t;
    std::int64_t power = 1;
    while (t / power >= 10)
        power *= 10;
    return power * (t / power + 1);
}

namespace {

// Colour value of hue h at full saturation and value.
vb::Color hueColour(int h)
{
    RGBHSV c;
    c.Hue = static_cast<float>(h);
    c.Saturation = 100.0f;
    c.Value = 100.0f;
    c.ToRgb();
    return vb::RGB(c.Red, c.Green, c.Blue);
}

void setChartFont(vb::Surface& chart, const QString& name, double size, bool bold)
{
    chart.setFontName(name);
    chart.setFontSize(size);
    chart.setFontBold(bold);
}

} // namespace

void DessinHisto(vb::Surface& chart, const HueCounts& counts, int zoom)
{
    std::int64_t largest = 0;
    for (const std::int32_t c : counts)
        largest = std::max<std::int64_t>(largest, c);
    const std::int64_t T = scaleTop(largest, zoom);

    chart.Cls();
    chart.Scale(-50, 1015, 375, -70);
    chart.setDrawWidth(1);
    chart.setDrawStyle(vb::vbSolid);
    chart.setFontTransparent(true);

    for (int h = 0; h <= 360; ++h) {
        const std::int32_t c = counts[std::size_t(h)];
        const double top = c > T ? 1000.0 : static_cast<double>(c) * 1000.0 / static_cast<double>(T);
        chart.Line(h, 0, h, top, hueColour(h));
    }

    const QString gridFont = QStringLiteral("MS sans Serif");
    chart.setDrawStyle(vb::vbDot);
    setChartFont(chart, gridFont, 10, false);
    chart.setForeColor(vb::vbBlack);
    for (int a = 0; a <= 360; a += 20) {
        chart.Line(a, 0, a, 1000, vb::vbBlack);
        if (a % 40 == 0) {
            const QString label = QString::number(a) + QStringLiteral("°");
            chart.setCurrentX(a - chart.TextWidth(label) / 2);
            chart.setCurrentY(0);
            chart.PrintNoNewline(label);
        }
    }

    const QString titleFont = QStringLiteral("Arial");
    setChartFont(chart, titleFont, 12, true);
    const QString abscissa = QStringLiteral("Teinte");
    chart.setCurrentX(180 - chart.TextWidth(abscissa) / 2);
    // The text height is negative on this upward axis: its bottom edge sits on -70.
    chart.setCurrentY(-70 - chart.TextHeight(abscissa));
    chart.PrintNoNewline(abscissa);

    setChartFont(chart, gridFont, 10, false);
    const double step = T >= 10 ? 100.0 : 1000.0 / static_cast<double>(T);
    for (int i = 0;; ++i) {
        const double y = i * step;
        if (y > 1000.0 + 1e-9)
            break;
        chart.Line(0, y, 360, y, vb::vbBlack);
        const QString label =
            QString::number(static_cast<qint64>(std::nearbyint(y * static_cast<double>(T) / 1000.0)));
        const double w = chart.TextWidth(label);
        chart.setCurrentX(-1.2 * w);
        chart.setCurrentY(y - chart.TextHeight(label) / 2);
        chart.PrintNoNewline(label);
    }
    chart.setDrawStyle(vb::vbSolid);

    const QString ordinate = QStringLiteral("Nombre de pixels");
    setChartFont(chart, titleFont, 12, false);
    const double titleWidth = chart.TextWidth(ordinate);
    setChartFont(chart, titleFont, 12, true);
    Rotator rotator;
    rotator.setAngle(90);
    rotator.setDevice(&chart);
    chart.setCurrentX(-50);
    chart.setCurrentY((1000 - titleWidth) / 2);
    rotator.Label(ordinate);

    setChartFont(chart, gridFont, 10, false);
}

} // namespace SynthColor
