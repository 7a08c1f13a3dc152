/*
 * Builds the Maxwell triangle's corners, draws its grey iso-lines, maps a point to trichromatic
 * coordinates and back to a colour, and makes the stored triangle picture and the crosshair
 * pointer. TriangleCorners is the one source of geometry: the drawing-unit routines use it as is,
 * and pixelCorners scales it to the picture's pixels, so the filled picture, the graduations and
 * the pointer maths put the corners in the same places. Coordinates inverts the corner weighting,
 * SwatchColour turns the weights into bytes, and ReadOut turns a colour's bytes back into weights
 * as text.
 */
#include "lessons/spaces/MaxwellRGB.h"

#include "colour/RVB.h"
#include "platform/surface/Surface.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace MaxwellRGB {

namespace {

// Equal parts of 100 in each of the three low bytes, so the grey does not depend on which byte
// holds which primary.
constexpr vb::Color kGrey = 100 + 100 * 256 + 100 * 65536;

// Print writes at the surface's current position, so the size and both coordinates must be set
// before it is called.
void printAt(vb::Surface& s, double x, double y, double size, const QString& text)
{
    s.setFontSize(size);
    s.setCurrentX(x);
    s.setCurrentY(y);
    s.Print(text);
}

// The pixel corners of the stored pictures, from the corners in drawing units:
// 440 x 438 pixels showing 6600 x 6600 units.
struct PixelCorner {
    double x, y;
};

// Each corner is scaled from 6600 units to pixels and rounded to the nearest pixel; for example
// the equilateral red corner, iR = 6468, lands at 6468 * 440 / 6600 = 431.2, so pixel 431.
std::array<PixelCorner, 3> pixelCorners(bool equilateral)
{
    const Corners c = TriangleCorners(equilateral, 6600);
    const auto px = [](double x) { return std::nearbyint(x * PictureWidth / 6600.0); };
    const auto py = [](double y) { return std::nearbyint(y * PictureHeight / 6600.0); };
    return {{{px(c.iR), py(c.jR)}, {px(c.iG), py(c.jG)}, {px(c.iB), py(c.jB)}}};
}

} // namespace

// The equilateral side runs from 0.02 to 0.98 of Size, so it is 0.96 Size long, and its height is
// side * sqrt(3) / 2; Offset is half of the height left over, which centres the triangle
// vertically. For Size 6600 the height is about 5487, so Offset is about 556, the base sits at
// 6044 and green at 556.
Corners TriangleCorners(bool equilateral, double Size)
{
    Corners c;
    c.Size = Size;
    c.Offset = (Size - Size * 0.96 * std::sqrt(3.0) / 2) / 2;
    if (equilateral) {
        c.iB = 0.02 * Size, c.jB = Size - c.Offset;
        c.iR = 0.98 * Size, c.jR = Size - c.Offset;
        c.iG = 0.5 * Size, c.jG = c.Offset;
    } else {
        // Right-angled layout: blue at the bottom left, red to its right on the same row, and
        // green straight above blue.
        c.iB = 0.1 * Size, c.jB = 0.9 * Size;
        c.iR = 0.9 * Size, c.jR = 0.9 * Size;
        c.iG = 0.1 * Size, c.jG = 0.1 * Size;
    }
    return c;
}

void DessinGraduationsTriangle(vb::Surface& picRGB, const Corners& c, const std::array<bool, 3>& lines,
                               bool equilateral)
{
    const double Size = c.Size;
    picRGB.Scale(0, 0, Size, Size);
    picRGB.setFontName(QStringLiteral("Arial"));
    picRGB.setForeColor(kGrey);
    picRGB.setDrawWidth(1);
    picRGB.setDrawStyle(vb::vbSolid);
    picRGB.setDrawMode(vb::vbCopyPen);

    // A tenth of the triangle's height, so the family makes 11 passes, with t going 0, 0.1, ... 1;
    // the +1 in the loop bound keeps the last pass at the base even when the summed steps land
    // just past jB.
    const double step = (c.jB - c.jG) / 10;
    // One pass per iso-line, y from the green corner down to the base; k counts
    // the passes whatever the rounding of the accumulated y.
    const auto family = [&](auto&& pass) {
        for (double y = c.jG; y <= c.jB + 1; y += step) {
            const double t = (y - c.jG) / (c.jB - c.jG);
            const int k = vb::CInt(vb::Int(10 * (y - c.jG) / step) / 10);
            pass(y, t, k);
        }
    };

    if (lines[0]) {
        family([&](double y, double t, int k) {
            // An iso-r line: its base end is k/10 of the way from blue to red, where r = k/10, and
            // its other end is t of the way down the green–red edge, where r = t, so both ends
            // have the same r.
            const double x1 = c.iB + (c.iR - c.iB) * k / 10, y1 = c.jR;
            const double x2 = c.iG + (c.iR - c.iG) * t, y2 = y;
            picRGB.Line(x1, y1, x2, y2, kGrey);
            const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
            // In the right-angled triangle the r labels go on the base row instead of at the
            // line's midpoint.
            printAt(picRGB, mx - 120, equilateral ? my - 120 : c.jR, 10,
                    vb::Format(t, QStringLiteral("0.0")));
        });
        if (equilateral)
            printAt(picRGB, (c.iG - c.iB) / 2 + c.iB - 400, (c.jB - c.jG) / 2 + c.jG - 400, 16,
                    QStringLiteral("r"));
        else
            printAt(picRGB, (c.iR - c.iB) / 2 + c.iB - 50, c.jR + 150, 16, QStringLiteral("r"));
    }
    if (lines[1]) {
        family([&](double y, double t, int) {
            // Blue and red share a row, so each horizontal between the two edges through green is
            // a line of constant g, and g falls from 1 at the green corner: the label reads 1 - t.
            picRGB.Line(c.iG + (c.iB - c.iG) * t, y, c.iG + (c.iR - c.iG) * t, y, kGrey);
            printAt(picRGB, c.iG - (equilateral ? 130 : 300), y - 120, 10,
                    vb::Format(1 - t, QStringLiteral("0.0")));
        });
        if (equilateral)
            printAt(picRGB, c.iG - 120, c.jB + c.Offset / 4, 16, QStringLiteral("g"));
        else
            printAt(picRGB, c.iG - 600, (c.jB - c.jG) / 2 + c.jG - 120, 16, QStringLiteral("g"));
    }
    if (lines[2]) {
        family([&](double y, double t, int k) {
            const double x1 = c.iG + (c.iB - c.iG) * t, y1 = y;
            // An iso-b line: it starts t down the green–blue edge, where b = t, and ends (10 -
            // k)/10 of the way from blue to red on the base, where b = k/10.
            const double x2 = c.iB + (c.iR - c.iB) * (10 - k) / 10, y2 = c.jR;
            picRGB.Line(x1, y1, x2, y2, kGrey);
            printAt(picRGB, (x1 + x2) / 2 - 150, (y1 + y2) / 2 - 120, 10,
                    vb::Format(t, QStringLiteral("0.0")));
        });
        if (equilateral)
            printAt(picRGB, (c.iG - c.iB) / 2 + c.iG + 250, (c.jB - c.jG) / 2 + c.jG - 400, 16,
                    QStringLiteral("b"));
        else
            printAt(picRGB, (c.iR - c.iB) / 2 + c.iG + 250, (c.jB - c.jG) / 2 + c.jG - 500, 16,
                    QStringLiteral("b"));
    }
}

// Solves for the weights by Cramer's rule, with D equal to twice the triangle's signed area; D is
// zero only for collinear corners, which TriangleCorners never gives. Check: at the green corner
// the numerator of r is 0 and that of g is D, so r = 0, g = 1, b = 0.
Trichromatic Coordinates(const Corners& c, double X, double Y)
{
    const double D = (c.jG - c.jB) * (c.iR - c.iB) - (c.jR - c.jB) * (c.iG - c.iB);
    Trichromatic t;
    t.r = ((c.jG - c.jB) * (X - c.iB) - (c.iG - c.iB) * (Y - c.jB)) / D;
    t.g = ((c.iR - c.iB) * (Y - c.jB) - (c.jR - c.jB) * (X - c.iB)) / D;
    t.b = 1 - t.r - t.g;
    return t;
}

vb::Color SwatchColour(const Trichromatic& t)
{
    // The result is only a valid colour for inside points: outside the triangle a weight is
    // negative or above 1.
    return vb::RGB(vb::CInt(255 * t.r), vb::CInt(255 * t.g), vb::CInt(255 * t.b));
}

// Each byte is divided by 255, so ReadOut(SwatchColour(t)) gives back t to two decimals; a byte of
// 85 reads 0.33.
QString ReadOut(vb::Color colour)
{
    RVB split;
    split.setCouleur(colour);
    const auto f = [](int byte) { return vb::Format(byte / 255.0, QStringLiteral("0.00")); };
    return QStringLiteral("[C] = ") + f(split.Rouge()) + QStringLiteral(" [R]") + QStringLiteral(" + ") +
           f(split.Vert()) + QStringLiteral(" [G]") + QStringLiteral(" + ") + f(split.Bleu()) +
           QStringLiteral(" [B]");
}

// Every pixel gets weights from the pixel corners with the same formula as Coordinates. It is then
// scaled so that its largest channel is 255: r = 0.5, g = b = 0.25 gives m = 0.5 and the bytes
// (255, 128, 128). Since r + g + b = 1, m is at least 1/3 and never zero.
QImage TrianglePicture(bool equilateral)
{
    QImage img(PictureWidth, PictureHeight, QImage::Format_RGB32);
    img.fill(qRgb(192, 192, 192));
    const auto pc = pixelCorners(equilateral);
    const PixelCorner R = pc[0], G = pc[1], B = pc[2];
    const double D = (G.y - B.y) * (R.x - B.x) - (R.y - B.y) * (G.x - B.x);
    // A pixel belongs to the triangle when its centre does; a small margin takes
    // in the pixels the edges and corners run through.
    constexpr double eps = 1e-9;
    for (int py = 0; py < PictureHeight; ++py) {
        // Format_RGB32 stores one 32-bit QRgb per pixel, so a scan line can be addressed as an
        // array of them.
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(py));
        for (int px = 0; px < PictureWidth; ++px) {
            const double r = ((G.y - B.y) * (px - B.x) - (G.x - B.x) * (py - B.y)) / D;
            const double g = ((R.x - B.x) * (py - B.y) - (R.y - B.y) * (px - B.x)) / D;
            const double b = 1 - r - g;
            if (r < -eps || g < -eps || b < -eps)
                continue;
            const double m = std::max({r, g, b});
            const auto ch = [m](double v) {
                // Weights within eps below zero pass the test and are set to 0 here, so edge
                // pixels never get a negative channel.
                return std::clamp(static_cast<int>(std::lround(255 * std::max(v, 0.0) / m)), 0, 255);
            };
            row[px] = qRgb(ch(r), ch(g), ch(b));
        }
    }

    QPainter p(&img);
    // Antialiasing is turned off on both the painter and the font, so each letter is drawn only in
    // its pure colour with no blended edge pixels.
    p.setRenderHint(QPainter::TextAntialiasing, false);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(20);
    font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    const QFontMetrics fm(font);
    const auto word = [&](const QString& text, QColor colour, int left, int top) {
        p.setPen(colour);
        // The word is clamped to lie wholly inside the picture; top is the top of the text box,
        // and adding the ascent gives the baseline that drawText expects.
        left = std::clamp(left, 0, PictureWidth - fm.horizontalAdvance(text));
        top = std::clamp(top, 0, PictureHeight - fm.height());
        p.drawText(left, top + fm.ascent(), text);
    };
    const QString vert = QStringLiteral("Vert"), bleu = QStringLiteral("Bleu"),
                  rouge = QStringLiteral("Rouge");
    // Vert is centred 4 pixels above the green corner, Bleu ends at the blue corner's x below it,
    // and Rouge starts 2 pixels right of the red corner, below it.
    word(vert, QColor(0, 255, 0), static_cast<int>(G.x) - fm.horizontalAdvance(vert) / 2,
         static_cast<int>(G.y) - fm.height() - 4);
    word(bleu, QColor(0, 0, 255), static_cast<int>(B.x) - fm.horizontalAdvance(bleu),
         static_cast<int>(B.y) + 14);
    word(rouge, QColor(255, 0, 0), static_cast<int>(R.x) + 2, static_cast<int>(R.y) + 14);
    return img;
}

QCursor CrosshairPointer()
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QPen(Qt::black, 1));
    p.drawEllipse(QPoint(15, 15), 9, 9);
    p.drawLine(15, 1, 15, 29);
    p.drawLine(1, 15, 29, 15);
    p.end();
    // The hotspot (15, 15) is the circle's centre and the point where the two lines cross.
    return QCursor(pm, 15, 15);
}

} // namespace MaxwellRGB
