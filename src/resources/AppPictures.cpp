#include "resources/AppPictures.h"

#include "colour/Chromaticity.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace app_resources {
namespace {

// Spectral locus of the CIE 1931 2° observer, 400-700 nm every 5 nm: chromaticity
// x, y computed from the 5 nm colour-matching table of the shared data (x̄, ȳ, z̄
// normalised by their sum), rounded to 4 decimals. Only used for artwork.
struct LocusPoint {
    int nm;
    double x, y;
};
constexpr LocusPoint kLocus[] = {
    {400, 0.1733, 0.0048}, {405, 0.1730, 0.0048}, {410, 0.1726, 0.0048}, {415, 0.1721, 0.0048},
    {420, 0.1714, 0.0051}, {425, 0.1703, 0.0058}, {430, 0.1689, 0.0069}, {435, 0.1669, 0.0086},
    {440, 0.1644, 0.0109}, {445, 0.1611, 0.0138}, {450, 0.1566, 0.0177}, {455, 0.1510, 0.0227},
    {460, 0.1440, 0.0297}, {465, 0.1355, 0.0399}, {470, 0.1241, 0.0578}, {475, 0.1096, 0.0868},
    {480, 0.0913, 0.1327}, {485, 0.0687, 0.2007}, {490, 0.0454, 0.2950}, {495, 0.0235, 0.4127},
    {500, 0.0082, 0.5384}, {505, 0.0039, 0.6548}, {510, 0.0139, 0.7502}, {515, 0.0389, 0.8120},
    {520, 0.0743, 0.8338}, {525, 0.1142, 0.8262}, {530, 0.1547, 0.8059}, {535, 0.1929, 0.7816},
    {540, 0.2296, 0.7543}, {545, 0.2658, 0.7243}, {550, 0.3016, 0.6923}, {555, 0.3374, 0.6588},
    {560, 0.3731, 0.6245}, {565, 0.4087, 0.5896}, {570, 0.4441, 0.5547}, {575, 0.4788, 0.5202},
    {580, 0.5125, 0.4866}, {585, 0.5448, 0.4544}, {590, 0.5752, 0.4242}, {595, 0.6029, 0.3965},
    {600, 0.6270, 0.3725}, {605, 0.6482, 0.3514}, {610, 0.6658, 0.3340}, {615, 0.6801, 0.3197},
    {620, 0.6915, 0.3083}, {625, 0.7006, 0.2993}, {630, 0.7079, 0.2920}, {635, 0.7140, 0.2859},
    {640, 0.7190, 0.2809}, {645, 0.7230, 0.2769}, {650, 0.7260, 0.2740}, {655, 0.7283, 0.2717},
    {660, 0.7300, 0.2700}, {665, 0.7311, 0.2689}, {670, 0.7320, 0.2680}, {675, 0.7327, 0.2673},
    {680, 0.7334, 0.2666}, {685, 0.7340, 0.2660}, {690, 0.7344, 0.2656}, {695, 0.7346, 0.2654},
    {700, 0.7347, 0.2653},
};

constexpr QRgb kGround = qRgb(255, 255, 192);

// Where the horizontal line at height y crosses the closed polygon, sorted. An
// edge counts over its lower end up to (not including) its upper end and level
// edges not at all, so a point is inside (even-odd rule) when an odd number of
// crossings lie at or left of it.
void crossings(const QPolygonF& polygon, double y, std::vector<double>& out)
{
    out.clear();
    const qsizetype n = polygon.size();
    for (qsizetype i = 0; i < n; ++i) {
        QPointF a = polygon[i];
        QPointF b = polygon[(i + 1) % n];
        if (qFuzzyCompare(a.y(), b.y()))
            continue;
        if (b.y() < a.y())
            std::swap(a, b);
        if (y >= a.y() && y < b.y())
            out.push_back(a.x() + ((b.x() - a.x()) / (b.y() - a.y())) * (y - a.y()));
    }
    std::sort(out.begin(), out.end());
}

// One motif in a cell of `cell` pixels: title, horseshoe with axes, caption.
QImage motif(QSize cell)
{
    QImage img(cell, QImage::Format_RGB32);
    img.fill(kGround);

    // Diagram area: x 0..0.8, y 0..0.9 mapped into a square under the title.
    const int top = 48;
    const int bottom = cell.height() - 40;
    const int side = std::min(bottom - top, cell.width() - 60);
    const QRectF plot((cell.width() - side) / 2.0, top, side, side);
    auto toPx = [&](double x, double y) {
        return QPointF(plot.left() + x / 0.8 * plot.width(), plot.bottom() - y / 0.9 * plot.height());
    };

    QPolygonF locus;
    for (const auto& p : kLocus)
        locus << toPx(p.x, p.y);

    // Fill: every pixel inside the horseshoe (closed by the purple line) gets
    // the colour of its chromaticity. Row by row, from the crossings of the
    // row's centre line with the outline.
    std::vector<double> xs;
    std::array<int, 3> hints{};
    const QRect box = locus.boundingRect().toAlignedRect().intersected(img.rect());
    for (int py = box.top(); py <= box.bottom(); ++py) {
        const double cy = py + 0.5;
        crossings(locus, cy, xs);
        if (xs.empty())
            continue;
        const double y = (plot.bottom() - cy) / plot.height() * 0.9;
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(py));
        std::size_t passed = 0;
        for (int px = box.left(); px <= box.right(); ++px) {
            const double cx = px + 0.5;
            while (passed < xs.size() && xs[passed] <= cx)
                ++passed;
            if (passed == xs.size())
                break;
            if (passed % 2 == 0)
                continue;
            const double x = (cx - plot.left()) / plot.width() * 0.8;
            line[px] = ChromaticityRgb(x, y, hints);
        }
    }

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Axes and a light grid every 0.1.
    p.setPen(QColor(160, 160, 128));
    for (int i = 0; i <= 8; ++i)
        p.drawLine(toPx(i / 10.0, 0), toPx(i / 10.0, 0.9));
    for (int i = 0; i <= 9; ++i)
        p.drawLine(toPx(0, i / 10.0), toPx(0.8, i / 10.0));
    p.setPen(QColor(0, 0, 0));
    p.drawPolygon(locus);

    QFont title(QStringLiteral("Arial"));
    title.setPixelSize(22);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(255, 0, 0));
    p.drawText(QRect(0, 8, cell.width(), 32), Qt::AlignCenter, QStringLiteral("LUMIÈRE ET COULEUR"));

    QFont small(QStringLiteral("Arial"));
    small.setPixelSize(11);
    p.setFont(small);
    p.setPen(QColor(64, 64, 64));
    p.drawText(QRect(0, bottom + 8, cell.width(), 20), Qt::AlignCenter,
               QStringLiteral("Diagramme de chromaticité (x, y)"));
    return img;
}

} // namespace

QImage backgroundMotif()
{
    return motif(QSize(kBackgroundWidth / kBackgroundAcross, kBackgroundHeight / kBackgroundDown));
}

void drawBackgroundPicture(QPainter& painter, const QImage& motif)
{
    // The cells tile the picture exactly. Cells outside what is being painted
    // cost nothing: the painter clips them away whole.
    for (int j = 0; j < kBackgroundDown; ++j)
        for (int i = 0; i < kBackgroundAcross; ++i)
            painter.drawImage(QPoint(i * motif.width(), j * motif.height()), motif);
}

QImage programIconImage(int size)
{
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    // Three discs whose overlaps add up as light does: the pairs give yellow,
    // cyan and magenta, the middle white.
    const double r = size * 0.30;
    const QPointF centres[3] = {
        {size * 0.5, size * 0.34}, {size * 0.34, size * 0.62}, {size * 0.66, size * 0.62}};
    const QRgb colours[3] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    for (int y = 0; y < size; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < size; ++x) {
            int red = 0, green = 0, blue = 0;
            bool inside = false;
            for (int k = 0; k < 3; ++k) {
                const double dx = x + 0.5 - centres[k].x();
                const double dy = y + 0.5 - centres[k].y();
                if (dx * dx + dy * dy <= r * r) {
                    inside = true;
                    red |= qRed(colours[k]);
                    green |= qGreen(colours[k]);
                    blue |= qBlue(colours[k]);
                }
            }
            if (inside)
                line[x] = qRgb(red, green, blue);
        }
    }
    return img;
}

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(programIconImage(size)));
    return icon;
}

} // namespace app_resources
