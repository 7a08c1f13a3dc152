#include "lessons/images/Quadrichromie_CMJN.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace Quadrichromie_CMJN {

Inks RVBToCMJN(int R, int G, int B)
{
    const double c = 1 - R / 255.0;
    const double m = 1 - G / 255.0;
    const double y = 1 - B / 255.0;
    const double K = std::min({c, m, y});
    return {c - K, m - K, y - K, K};
}

Levels levelsOf(const Inks& inks)
{
    const double K = inks.N;
    return {(1 - inks.C) * 255 * (1 - K), (1 - inks.M) * 255 * (1 - K), (1 - inks.J) * 255 * (1 - K),
            (1 - K) * 255};
}

int plateOfInks(int inks)
{
    const auto it = std::find(kPlateInks.begin(), kPlateInks.end(), inks);
    return it == kPlateInks.end() ? -1 : static_cast<int>(it - kPlateInks.begin());
}

namespace {

int toByte(double level)
{
    return static_cast<int>(std::nearbyint(level));
}

// Where each channel of a plate comes from.
enum Source { FromInk, FromBlack, NoInk };

struct PlateRule {
    Source red, green, blue;
};

// A channel takes its colour ink's level when that ink is on the plate, else
// the black level when black is, else 255 (no ink).
PlateRule ruleOf(int inks)
{
    const auto channel = [inks](int ink) {
        if (inks & ink)
            return FromInk;
        return (inks & kNoir) ? FromBlack : NoInk;
    };
    return {channel(kCyan), channel(kMagenta), channel(kJaune)};
}

// x / 255 rounded down, without a division; exact up to 65534, which the
// levels below never pass.
constexpr std::uint32_t div255(std::uint32_t x)
{
    return (x + 1 + (x >> 8)) >> 8;
}

constexpr bool div255IsExact()
{
    for (std::uint32_t x = 0; x <= 65534; ++x)
        if (div255(x) != x / 255)
            return false;
    return true;
}
static_assert(div255IsExact());

// The rounded level of a channel of value v in a pixel whose largest channel
// is mx. With K = 1 − mx/255 the level (1 − (c − K)) × 255 × (1 − K) is
// (255 − mx + v) × mx / 255, whose remainder is never half of 255, so adding
// 127 before the division rounds it to the nearest as the formula does. The
// black level N′ = (1 − K) × 255 is mx itself.
constexpr std::uint32_t levelOf(std::uint32_t mx, std::uint32_t v)
{
    return div255((255 - mx + v) * mx + 127);
}

// What a plate takes from a pixel's colour levels (C′ red, M′ green, J′ blue)
// and from its black level, and its fixed bits: the alpha byte and 255 in the
// channels of no ink.
struct PlateMasks {
    QRgb ink, black, fixed;
};

PlateMasks masksOf(const PlateRule& rule)
{
    PlateMasks m{0, 0, 0xFF000000u};
    const std::pair<Source, QRgb> channels[3] = {
        {rule.red, 0xFF0000u}, {rule.green, 0x00FF00u}, {rule.blue, 0x0000FFu}};
    for (const auto& [source, bits] : channels)
        (source == FromInk ? m.ink : source == FromBlack ? m.black : m.fixed) |= bits;
    return m;
}

// A row is worked through in short pieces: the levels of a piece stay in the
// first-level cache while the fifteen plates are written from them, each in
// a short burst (64 pixels measured fastest). A piece of the fixed length gives
// loops of a known count, which the compiler turns into vector code even at -O2.
constexpr int kPiece = 64;

struct PieceLevels {
    QRgb ink[kPiece];   // C′ << 16 | M′ << 8 | J′
    QRgb black[kPiece]; // N′ in the three channels
};

template <int Count> struct Fixed {
    static constexpr int count(int) { return Count; }
};
struct Rest {
    static int count(int n) { return n; }
};

template <class Length>
void platesOfPiece(const QRgb* __restrict in, int n, PieceLevels& levels,
                   const std::array<PlateMasks, 14>& masks, const std::array<QRgb*, 15>& out)
{
    const int count = Length::count(n);
    QRgb* __restrict ink = levels.ink;
    QRgb* __restrict black = levels.black;
    for (int x = 0; x < count; ++x) {
        const std::uint32_t p = in[x];
        const std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        const std::uint32_t mx = std::max(r, std::max(g, b));
        ink[x] = (levelOf(mx, r) << 16) | (levelOf(mx, g) << 8) | levelOf(mx, b);
        black[x] = mx * 0x010101u;
    }
    for (std::size_t p = 0; p < masks.size(); ++p)
        CadreImage::combineRow(out[p], levels.ink, masks[p].ink, levels.black, masks[p].black, masks[p].fixed,
                               count);
    // Plate 14 carries all four inks: the pixel itself.
    CadreImage::combineRow(out[14], in, 0xFFFFFFFFu, in, 0, 0, count);
}

} // namespace

QRgb plateColour(int plate, int R, int G, int B)
{
    if (plate == 14)
        return qRgb(R, G, B);
    const Levels l = levelsOf(RVBToCMJN(R, G, B));
    const PlateRule rule = ruleOf(kPlateInks[std::size_t(plate)]);
    const int n = toByte(l.N);
    const auto pick = [n](Source s, double level) {
        return s == FromInk ? toByte(level) : s == FromBlack ? n : 255;
    };
    return qRgb(pick(rule.red, l.C), pick(rule.green, l.M), pick(rule.blue, l.J));
}

bool CalculCMJN(const QImage& source, std::array<QImage, 15>& plates, const CadreImage::RowProgress& onRow)
{
    const QImage src =
        source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
    std::array<bool, 15> fresh{};
    for (std::size_t p = 0; p < plates.size(); ++p)
        fresh[p] = CadreImage::prepareResult(plates[p], src.size());
    const int w = src.width();
    std::array<PlateMasks, 14> masks{};
    for (std::size_t p = 0; p < masks.size(); ++p)
        masks[p] = masksOf(ruleOf(kPlateInks[p]));
    PieceLevels levels;
    std::array<QRgb*, 15> out{};

    for (int y = 0; y < src.height(); ++y) {
        if (onRow && !onRow(y)) {
            CadreImage::finishStores();
            for (std::size_t p = 0; p < plates.size(); ++p)
                CadreImage::finishStopped(plates[p], fresh[p], y);
            return false;
        }
        // A QImage has a colour at every pixel, so no pixel is skipped here.
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (std::size_t p = 0; p < out.size(); ++p)
            out[p] = reinterpret_cast<QRgb*>(plates[p].scanLine(y));
        int x = 0;
        for (; x + kPiece <= w; x += kPiece) {
            platesOfPiece<Fixed<kPiece>>(in + x, kPiece, levels, masks, out);
            for (QRgb*& row : out)
                row += kPiece;
        }
        if (x < w)
            platesOfPiece<Rest>(in + x, w - x, levels, masks, out);
    }
    CadreImage::finishStores();
    return true;
}

} // namespace Quadrichromie_CMJN
