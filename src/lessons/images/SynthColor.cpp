#include "lessons/images/SynthColor.h"

#include "colour/ConeResponse.h"
#include "colour/RGBHSV.h"
#include "colour/Rotator.h"
#include "platform/surface/Surface.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <vector>

namespace images::SynthColor {

namespace {

// Row loops that the compiler also builds for AVX2, picked at run time: the
// hue's divisions in double precision go twice as fast four lanes wide.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__SANITIZE_ADDRESS__)
#define VESPAL_WIDE_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define VESPAL_WIDE_CLONES
#endif

QImage asRgb32(const QImage& source)
{
    return source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
}

constexpr QRgb kOpaque = 0xFF000000u;

// A grey pixel of level v (0xFFvvvvvv).
inline QRgb grayPixel(std::uint32_t v)
{
    return kOpaque | v | (v << 8) | (v << 16);
}

VESPAL_WIDE_CLONES void grayRow(GrayKind kind, const QRgb* __restrict in, QRgb* __restrict out, int w)
{
    switch (kind) {
    case GrayWeighted:
        if constexpr (std::endian::native == std::endian::little) {
            // A pixel's bytes in memory are blue, green, red, alpha. The weighted
            // sum is at most 255 × 255: it fits in 16 bits, which vectors use.
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(in);
            for (int x = 0; x < w; ++x) {
                const auto sum =
                    std::uint16_t(28 * bytes[4 * x] + 150 * bytes[4 * x + 1] + 77 * bytes[4 * x + 2]);
                out[x] = grayPixel(std::uint32_t(sum >> 8) + 1u);
            }
        } else {
            for (int x = 0; x < w; ++x) {
                const std::uint32_t p = in[x];
                const std::uint32_t sum =
                    77u * ((p >> 16) & 0xFFu) + 150u * ((p >> 8) & 0xFFu) + 28u * (p & 0xFFu);
                out[x] = grayPixel((sum >> 8) + 1u);
            }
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

// The simulated red, green and blue of (r, g, b) before rounding.
std::array<double, 3> simulatedChannels(const Dichromat& d, double r, double g, double b)
{
    const double rp = d.k * r + d.c;
    const double gp = d.k * g + d.c;
    const double bp = d.k * b + d.c;
    using ConeResponse::kLmsToRgb;
    using ConeResponse::kRgbToLms;
    double L = kRgbToLms[0][0] * rp + kRgbToLms[0][1] * gp + kRgbToLms[0][2] * bp;
    double M = kRgbToLms[1][0] * rp + kRgbToLms[1][1] * gp + kRgbToLms[1][2] * bp;
    const double S = kRgbToLms[2][0] * rp + kRgbToLms[2][1] * gp + kRgbToLms[2][2] * bp;
    if (d.rebuildsL)
        L = d.first * M + d.second * S;
    else
        M = d.first * L + d.second * S;
    return {kLmsToRgb[0][0] * L + kLmsToRgb[0][1] * M + kLmsToRgb[0][2] * S,
            kLmsToRgb[1][0] * L + kLmsToRgb[1][1] * M + kLmsToRgb[1][2] * S,
            kLmsToRgb[2][0] * L + kLmsToRgb[2][1] * M + kLmsToRgb[2][2] * S};
}

int storedChannel(double v)
{
    const double n = std::nearbyint(v);
    return n < 0 ? 0 : static_cast<int>(n);
}

void simulate(const Dichromat& d, int r, int g, int b, int& R, int& G, int& B)
{
    const std::array<double, 3> c = simulatedChannels(d, r, g, b);
    R = storedChannel(c[0]);
    G = storedChannel(c[1]);
    B = storedChannel(c[2]);
}

// Every step of a simulation is linear in the channels, so each output is
// offset + a·r + b·g + c·b. Computed that way the values differ from the
// step-by-step ones by rounding errors near 1e-13, while no step-by-step value
// of the 16.7 million colours lies within 1e-9 of a half: both give the same
// whole numbers (a test checks every colour).
struct LinearSimulation {
    std::array<double, 3> offset{};
    std::array<std::array<double, 3>, 3> weight{}; // [output][input]
};

LinearSimulation linearOf(const Dichromat& d)
{
    LinearSimulation l;
    l.offset = simulatedChannels(d, 0, 0, 0);
    for (int input = 0; input < 3; ++input) {
        const std::array<double, 3> full =
            simulatedChannels(d, input == 0 ? 255 : 0, input == 1 ? 255 : 0, input == 2 ? 255 : 0);
        for (int out = 0; out < 3; ++out)
            l.weight[std::size_t(out)][std::size_t(input)] =
                (full[std::size_t(out)] - l.offset[std::size_t(out)]) / 255;
    }
    return l;
}

// A value rounded halves to even (as nearbyint in the default rounding mode,
// for |v| < 2^51), then raised to 0 when negative.
inline std::uint32_t storedByte(double v)
{
    constexpr double kRounder = 6755399441055744.0;
    const double n = (v + kRounder) - kRounder;
    return static_cast<std::uint32_t>(static_cast<int>(n < 0 ? 0.0 : n));
}

inline QRgb simulatedPixel(const LinearSimulation& l, double r, double g, double b)
{
    std::uint32_t bytes[3];
    for (std::size_t o = 0; o < 3; ++o)
        bytes[o] = storedByte(l.offset[o] + l.weight[o][0] * r + l.weight[o][1] * g + l.weight[o][2] * b);
    return kOpaque | (bytes[0] << 16) | (bytes[1] << 8) | bytes[2];
}

VESPAL_WIDE_CLONES void simulateRow(const LinearSimulation& protanope, const LinearSimulation& deuteranope,
                                    const QRgb* __restrict in, QRgb* __restrict outP, QRgb* __restrict outD,
                                    int w)
{
    const LinearSimulation p = protanope, d = deuteranope;
    for (int x = 0; x < w; ++x) {
        const double r = double((in[x] >> 16) & 0xFFu), g = double((in[x] >> 8) & 0xFFu),
                     b = double(in[x] & 0xFFu);
        outP[x] = simulatedPixel(p, r, g, b);
        outD[x] = simulatedPixel(d, r, g, b);
    }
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
    static const LinearSimulation protanopeLinear = linearOf(kProtanope);
    static const LinearSimulation deuteranopeLinear = linearOf(kDeuteranope);
    const QImage src = asRgb32(source);
    CadreImage::prepareResult(protanope, src.size());
    CadreImage::prepareResult(deuteranope, src.size());
    for (int y = 0; y < src.height(); ++y) {
        if (onRow && !onRow(y))
            return false;
        simulateRow(protanopeLinear, deuteranopeLinear, reinterpret_cast<const QRgb*>(src.constScanLine(y)),
                    reinterpret_cast<QRgb*>(protanope.scanLine(y)),
                    reinterpret_cast<QRgb*>(deuteranope.scanLine(y)), src.width());
    }
    return true;
}

// ---- Hue histogram --------------------------------------------------------------

namespace {

// The hue bins of a row of pixels: RGBHSV::ToHsv's hue, rounded halves to
// even, computed with the same stores and the same exact operations but
// without branches, so that the loop runs on vectors.
//
// - byte / 255 stored as a single equals the single of byte × (1 / 255) for
//   every byte, and comparing the singles orders them as their bytes do, so the
//   largest component (red winning ties, then green) is found on the bytes;
// - the formula of the winning component reads the ratios (max − c) / range of
//   the two others; the smallest component's ratio is exactly 1 (the same
//   difference divided by itself), so one division, that of the middle
//   component, is left;
// - the sums base + ratio − ratio and the hue's + 360 are exact in double, so
//   their order does not matter, and adding 0 to a non-negative hue keeps it;
// - a double plus and minus 2^52 × 1.5 rounds it to the nearest integer,
//   halves to even, as nearbyint does in the default rounding mode.
VESPAL_WIDE_CLONES void hueBinsOfRow(const QRgb* __restrict row, std::int32_t* __restrict bins, int w)
{
    constexpr double kInv255 = 1.0 / 255.0;
    constexpr double kRounder = 6755399441055744.0;
    for (int x = 0; x < w; ++x) {
        const QRgb p = row[x];
        const int R = int((p >> 16) & 0xFFu), G = int((p >> 8) & 0xFFu), B = int(p & 0xFFu);
        const bool redMax = R >= G && R >= B;
        const bool greenMax = !redMax && G >= B;
        const int M = redMax ? R : (greenMax ? G : B);
        const int m = std::min(R, std::min(G, B));
        const int mid = R + G + B - M - m;
        // h = base + ratio(added) − ratio(subtracted): (b, g) for red, (r, b)
        // for green, (g, r) for blue.
        const int added = redMax ? B : (greenMax ? R : G);
        const double base = redMax ? 0.0 : (greenMax ? 2.0 : 4.0);
        const float fM = float(M * kInv255), fm = float(m * kInv255), fmid = float(mid * kInv255);
        const bool grey = M == m;
        const double range = grey ? 1.0 : double(fM) - double(fm);
        const float q = float((double(fM) - double(fmid)) / range);
        const bool addedIsMin = added == m;
        const double ratioAdded = addedIsMin ? 1.0 : double(q);
        const double ratioSubtracted = addedIsMin ? double(q) : 1.0;
        const float h = float(base + ratioAdded - ratioSubtracted);
        const float hue0 = float(double(h) * 60.0);
        const float hue = float(double(hue0) + (hue0 < 0.0f ? 360.0 : 0.0));
        const double rounded = (double(hue) + kRounder) - kRounder;
        bins[x] = grey ? 0 : int(rounded);
    }
}

VESPAL_WIDE_CLONES void negativeRow(const QRgb* __restrict in, QRgb* __restrict out, int w)
{
    for (int x = 0; x < w; ++x)
        out[x] = in[x] ^ 0x00FFFFFFu;
}

// Counts the bins of every pixel of `source`, or of its negative written into
// `negative` when that is given.
bool countHues(const QImage& source, QImage* negative, HueCounts& counts,
               const CadreImage::RowProgress& onRow)
{
    counts.fill(0);
    const QImage src = asRgb32(source);
    if (negative)
        CadreImage::prepareResult(*negative, src.size());
    const int w = src.width();
    std::vector<std::int32_t> bins(static_cast<std::size_t>(w));
    for (int y = 0; y < src.height(); ++y) {
        if (onRow && !onRow(y))
            return false;
        const auto* row = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        if (negative) {
            auto* out = reinterpret_cast<QRgb*>(negative->scanLine(y));
            negativeRow(row, out, w);
            row = out;
        }
        hueBinsOfRow(row, bins.data(), w);
        for (const std::int32_t bin : bins)
            ++counts[std::size_t(bin)];
    }
    return true;
}

} // namespace

void hueBins(const QRgb* row, std::int32_t* bins, int w)
{
    hueBinsOfRow(row, bins, w);
}

int hueBin(int r, int g, int b)
{
    const QRgb pixel = qRgb(r, g, b);
    std::int32_t bin = 0;
    hueBinsOfRow(&pixel, &bin, 1);
    return bin;
}

void HueCounter::addRow(const QRgb* row, int width)
{
    m_bins.resize(std::size_t(width));
    m_negativeRow.resize(std::size_t(width));
    hueBinsOfRow(row, m_bins.data(), width);
    for (const std::int32_t bin : m_bins)
        ++m_original[std::size_t(bin)];
    negativeRow(row, m_negativeRow.data(), width);
    hueBinsOfRow(m_negativeRow.data(), m_bins.data(), width);
    for (const std::int32_t bin : m_bins)
        ++m_negative[std::size_t(bin)];
}

bool CalculHisto(const QImage& source, HueCounts& counts, const CadreImage::RowProgress& onRow)
{
    return countHues(source, nullptr, counts, onRow);
}

bool CalculHistoNegatif(const QImage& source, QImage& negative, HueCounts& counts,
                        const CadreImage::RowProgress& onRow)
{
    return countHues(source, &negative, counts, onRow);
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

} // namespace images::SynthColor
