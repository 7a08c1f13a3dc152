#include "lessons/images/Quadrichromie_CMJN.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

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

// level[max][v]: the rounded level of a channel of value v in a pixel whose
// largest channel is max. K = 1 − max/255 depends on max alone and a colour
// fraction on its own channel and K, so the table gives the same values as
// the per-pixel formula; the black level N′ is level[max][max].
struct LevelTable {
    std::vector<std::uint8_t> level = std::vector<std::uint8_t>(256 * 256, 0);
    LevelTable()
    {
        for (int mx = 0; mx < 256; ++mx)
            for (int v = 0; v <= mx; ++v)
                level[std::size_t(mx) * 256 + std::size_t(v)] =
                    static_cast<std::uint8_t>(toByte(levelsOf(RVBToCMJN(v, mx, mx)).C));
    }
};

const LevelTable& levelTable()
{
    static const LevelTable table;
    return table;
}

// Opaque pixels from three rows of channel levels, in blocks of a fixed length
// that the compiler turns into vector code even at -O2, then the rest.
void assembleRow(QRgb* __restrict out, const std::uint8_t* __restrict red,
                 const std::uint8_t* __restrict green, const std::uint8_t* __restrict blue, int count)
{
    constexpr int block = 16;
    int x = 0;
    for (; x + block <= count; x += block)
        for (int k = 0; k < block; ++k)
            out[x + k] =
                0xFF000000u | (QRgb(red[x + k]) << 16) | (QRgb(green[x + k]) << 8) | QRgb(blue[x + k]);
    for (; x < count; ++x)
        out[x] = 0xFF000000u | (QRgb(red[x]) << 16) | (QRgb(green[x]) << 8) | QRgb(blue[x]);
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
    const std::uint8_t* table = levelTable().level.data();

    // One row of each level, then each plate's row assembled from them.
    const auto width = static_cast<std::size_t>(w);
    std::vector<std::uint8_t> rowC(width), rowM(width), rowJ(width), rowN(width), row255(width, 255);
    std::array<PlateRule, 15> rules{};
    for (std::size_t p = 0; p < rules.size(); ++p)
        rules[p] = ruleOf(kPlateInks[p]);
    const auto channelRow = [&](Source s, const std::vector<std::uint8_t>& ink) {
        return s == FromInk ? ink.data() : s == FromBlack ? rowN.data() : row255.data();
    };

    for (int y = 0; y < src.height(); ++y) {
        if (onRow && !onRow(y)) {
            for (std::size_t p = 0; p < plates.size(); ++p)
                CadreImage::finishStopped(plates[p], fresh[p], y);
            return false;
        }
        // A QImage has a colour at every pixel, so no pixel is skipped here.
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const int r = qRed(in[x]), g = qGreen(in[x]), b = qBlue(in[x]);
            const std::uint8_t* row = table + std::size_t(std::max({r, g, b})) * 256;
            rowC[std::size_t(x)] = row[r];
            rowM[std::size_t(x)] = row[g];
            rowJ[std::size_t(x)] = row[b];
            rowN[std::size_t(x)] = row[std::max({r, g, b})];
        }
        for (std::size_t p = 0; p < 14; ++p) {
            const std::uint8_t* red = channelRow(rules[p].red, rowC);
            const std::uint8_t* green = channelRow(rules[p].green, rowM);
            const std::uint8_t* blue = channelRow(rules[p].blue, rowJ);
            assembleRow(reinterpret_cast<QRgb*>(plates[p].scanLine(y)), red, green, blue, w);
        }
        // Plate 14 carries all four inks: the pixel itself.
        std::memcpy(plates[14].scanLine(y), in, std::size_t(w) * sizeof(QRgb));
    }
    return true;
}

} // namespace Quadrichromie_CMJN
