/*
 * Draws the hue lesson's wheel on a 4220-unit square scale and places its tick buttons, the mix
 * dot and the captions. The ticks are computed once, on the first call to ticks(), and drawWheel
 * reuses them. drawWheel clears the surface and sets the scale that huePosition's coordinates
 * assume, so drawDot has to come after it.
 */
#include "lessons/characteristics/CursorTeinte.h"

#include "lessons/characteristics/DisqueCouleur.h"
#include "platform/surface/Surface.h"

#include <algorithm>
#include <cmath>

namespace characteristics::CursorTeinte {
namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kInner = 1600;
constexpr double kOuter = 2110;
constexpr double kRing = 1900;
constexpr double kDotRing = 1750;
constexpr double kDotRadius = 125;

// The angle runs clockwise from the top. sin gives x to the right, and cos is subtracted because y
// grows downward. At 90 degrees the outer end is (4220, 2110).
Tick tickAt(double degrees, TickButton button, ButtonPlace place)
{
    const double a = degrees * kPi / 180;
    return {kCentre + kOuter * std::sin(a),
            kCentre - kOuter * std::cos(a),
            kCentre + kInner * std::sin(a),
            kCentre - kInner * std::cos(a),
            button,
            place};
}

} // namespace

const std::array<Tick, 6>& ticks()
{
    static const std::array<Tick, 6> all = {
        tickAt(0, TickButton::Cyan, ButtonPlace::TopMiddle),
        tickAt(180, TickButton::Red, ButtonPlace::BottomMiddle),
        tickAt(60, TickButton::Blue, ButtonPlace::RightQuarter),
        tickAt(120, TickButton::Magenta, ButtonPlace::RightThreeQuarters),
        tickAt(240, TickButton::Yellow, ButtonPlace::LeftThreeQuarters),
        tickAt(300, TickButton::Green, ButtonPlace::LeftQuarter),
    };
    return all;
}

void buttonCentre(ButtonPlace place, double left, double top, double width, double height, double& x,
                  double& y)
{
    switch (place) {
    case ButtonPlace::TopMiddle:
        x = left + width / 2;
        y = top;
        break;
    case ButtonPlace::BottomMiddle:
        x = left + width / 2;
        y = top + height;
        break;
    case ButtonPlace::RightQuarter:
        x = left + width;
        y = top + height / 4;
        break;
    case ButtonPlace::RightThreeQuarters:
        x = left + width;
        y = top + 3 * height / 4;
        break;
    case ButtonPlace::LeftThreeQuarters:
        x = left;
        y = top + 3 * height / 4;
        break;
    case ButtonPlace::LeftQuarter:
        x = left;
        y = top + height / 4;
        break;
    }
}

void drawWheel(vb::Surface& pic, vb::Color mix)
{
    pic.Cls();
    pic.Scale(0, 0, kSide, kSide);
    pic.setFillStyle(vb::vbFSTransparent);
    pic.Circle(kCentre, kCentre, kRing, vb::vbBlack);
    DisqueCouleur::drawDisc(pic, kCentre, kCentre, kInner, mix);
    // Ticks are drawn two wide, then the width goes back to 1 so later drawing is thin again.
    pic.setDrawWidth(2);
    for (const Tick& t : ticks())
        pic.Line(t.x1, t.y1, t.x2, t.y2);
    pic.setDrawWidth(1);
}

Dot huePosition(int r, int g, int b)
{
    Dot dot;
    // A grey, black and white included, leaves the dot hidden at (0, 0).
    if (r == g && g == b)
        return dot;
    dot.shown = true;
    // Red smallest, winning ties: (0, 255, 0) gives t = pi/3, 60 degrees left of the top, on the
    // green tick.
    if (r <= g && r <= b) {
        const double t = (g - b) * (kPi / 3) / 255;
        dot.x = kCentre - kDotRing * std::sin(t);
        dot.y = kCentre - kDotRing * std::cos(t);
    } else if (g < r && g <= b) {
        const double t = (r - b) * (kPi / 3) / 255 + kPi / 6;
        dot.x = kCentre + kDotRing * std::cos(t);
        dot.y = kCentre + kDotRing * std::sin(t);
    } else {
        const double t = (r - g) * (kPi / 3) / 255 + kPi / 6;
        dot.x = kCentre - kDotRing * std::cos(t);
        dot.y = kCentre + kDotRing * std::sin(t);
    }
    return dot;
}

void drawDot(vb::Surface& pic, const Dot& dot)
{
    if (!dot.shown)
        return;
    DisqueCouleur::drawDisc(pic, dot.x, dot.y, kDotRadius, vb::vbRed);
}

QString percentCaption(int v)
{
    // In single precision, as the percentage is never exactly half-way.
    const float percent = 100.0f * float(v) / 255.0f;
    return QStringLiteral("S= %1%").arg(vb::CInt(percent));
}

double whiteBarHeight(double fullHeight, int r, int g, int b)
{
    // Equal components give the full height, and any zero component gives 0.
    return fullHeight * std::min({r, g, b}) / 255.0;
}

} // namespace characteristics::CursorTeinte
