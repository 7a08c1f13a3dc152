/*
 * Computes the disc colours and captions of the saturation and lightness lessons, and draws filled
 * discs through the surface's fill settings.
 */
#include "lessons/characteristics/DisqueCouleur.h"

#include "platform/surface/Surface.h"

namespace DisqueCouleur {

vb::Color saturationColour(Primaire primary, int v, bool towardsWhite)
{
    // Towards white the primary stays at 255 and the other two fall as v rises; towards black the
    // other two stay at 0. For red with v 100, this gives (255, 155, 155) or (100, 0, 0).
    const int full = towardsWhite ? 255 : v;
    const int other = towardsWhite ? 255 - v : 0;
    switch (primary) {
    case Rouge:
        return vb::RGB(full, other, other);
    case Vert:
        return vb::RGB(other, full, other);
    case Bleu:
        return vb::RGB(other, other, full);
    }
    return vb::vbBlack;
}

QString saturationCaption(int v)
{
    return QStringLiteral("S=") + vb::Str(vb::Int(100.0 * v / 255)) + QStringLiteral(" %");
}

QString clarteCaption(int v)
{
    return QStringLiteral("N=") + vb::Format(v, QStringLiteral("##0")) + QStringLiteral("%");
}

QString clarteChosenCaption(int v)
{
    return QStringLiteral("N=") + vb::Str(v) + QStringLiteral("%");
}

void drawDisc(vb::Surface& pic, double x, double y, double radius, vb::Color colour)
{
    pic.setFillStyle(vb::vbFSSolid);
    pic.setFillColor(colour);
    pic.Circle(x, y, radius, colour);
    pic.setFillStyle(vb::vbFSTransparent);
}

} // namespace DisqueCouleur
