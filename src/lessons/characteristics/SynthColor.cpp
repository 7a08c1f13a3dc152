#include "lessons/characteristics/SynthColor.h"

#include "colour/PAINT.h"
#include "platform/surface/Surface.h"

#include <algorithm>
#include <cmath>

namespace characteristics::SynthColor {

int additiveComponent(int v)
{
    // v * 255 is formed as an integer before the division.
    return vb::CInt(static_cast<double>(v * 255) / 100.0);
}

int subtractiveComponent(int v)
{
    return vb::CInt((1.0 - v / 100.0) * 255.0);
}

vb::Color primaryColour(bool additive, int i, int v)
{
    if (additive) {
        const int a = additiveComponent(v);
        return i == 0 ? vb::RGB(a, 0, 0) : i == 1 ? vb::RGB(0, a, 0) : vb::RGB(0, 0, a);
    }
    const int s = subtractiveComponent(v);
    return i == 0 ? vb::RGB(255, 255, s) : i == 1 ? vb::RGB(s, 255, 255) : vb::RGB(255, s, 255);
}

DiscLayout discLayout(double W, double H)
{
    (void)W; // the shapes depend on the height only; W sets the scale
    DiscLayout out;
    const double R = 0.4 * H;
    const double d = R * std::sqrt(3.0) / 4.0;
    const double side = 1.5 * R;
    const QPointF centres[3] = {{-R / 2, d}, {R / 2, d}, {0.0, -d}};
    out.R = R;
    for (int i = 0; i < 3; ++i)
        out.shapes[static_cast<size_t>(i)] =
            QRectF(centres[i].x() - 0.75 * R, centres[i].y() + 0.75 * R, side, side);
    return out;
}

int componentFromPercent(int p)
{
    return vb::CInt(p * 2.55);
}

int percentFromComponent(int c)
{
    return vb::CInt(c / 2.55);
}

vb::Color lensColour(vb::Color left, vb::Color right, bool additive)
{
    int ch[3];
    for (int k = 0; k < 3; ++k) {
        const int sum = ((left >> (8 * k)) & 0xFF) + ((right >> (8 * k)) & 0xFF);
        ch[k] = additive ? std::min(sum, 255) : std::max(255 - sum, 0);
    }
    return vb::RGB(ch[0], ch[1], ch[2]);
}

void drawComplementaires(vb::Surface& surface, vb::Color left, vb::Color right, bool additive,
                         vb::Color ground)
{
    const vb::Color L = left, D = right, M = lensColour(left, right, additive);

    // A ground of the border colour would leave every seed on a border pixel
    // and nothing filled: clear to the nearest other colour then.
    vb::Color clearTo = vb::resolveColor(ground);
    if (clearTo == D)
        clearTo ^= 1;
    if (surface.BackColor() != clearTo)
        surface.setBackColor(clearTo);
    surface.Cls();
    surface.Scale(0, 0, 1050, 1000);

    surface.setFillStyle(vb::vbFSTransparent);
    surface.Circle(350, 500, 300, D);
    surface.Circle(700, 500, 300, D);

    PAINT paint;
    paint.setDevice(&surface);
    surface.setForeColor(D);
    surface.setFillStyle(vb::vbFSSolid);
    const struct {
        float x, y;
        vb::Color colour;
    } fills[] = {{0, 0, additive ? vb::vbBlack : vb::vbWhite}, {350, 500, L}, {700, 500, D}, {525, 500, M}};
    for (const auto& f : fills) {
        surface.setFillColor(f.colour);
        paint.Flood(f.x, f.y);
    }
    surface.setFillStyle(vb::vbFSTransparent);

    // The arcs bounding the regions take the colour of their region, so that
    // no outline in the right colour remains between two others.
    constexpr double pi = 3.14159265358979;
    const double theta = std::atan(std::sqrt(std::pow(600.0 / 350.0, 2) - 1.0));
    surface.Circle(350, 500, 300, L, theta, 2 * pi - theta);
    surface.Circle(350, 500, 300, M, 2 * pi - theta, theta);
    surface.Circle(700, 500, 300, M, pi - theta, pi + theta);
    surface.Circle(700, 500, 300, D, pi + theta, pi - theta);
    surface.Refresh();
}

} // namespace characteristics::SynthColor
