#include "lessons/radiation/RadiationDrawing.h"

#include "colour/Rotator.h"
#include "lessons/radiation/Rayonnement_et_sources_Graph.h"

#include <cmath>

namespace Rayonnement_et_sources {

void setGraphScale(vb::Surface& s, const GraphScale& scale)
{
    s.Scale(scale.left, scale.top, scale.right, scale.bottom);
}

void setArialFont(vb::Surface& s, double points)
{
    s.setFontName(QStringLiteral("Arial"));
    s.setFontSize(points);
}

double textHeightOf(const vb::Surface& s, const QString& text)
{
    return std::abs(s.TextHeight(text));
}

void printTextAt(vb::Surface& s, double x, double y, const QString& text)
{
    s.setCurrentX(x);
    s.setCurrentY(y);
    s.Print(text);
}

void setGraphPen(vb::Surface& s, int width, int style)
{
    s.setDrawWidth(width);
    s.setDrawStyle(style);
}

void storeGraphBackground(const vb::Surface& pic, vb::Surface& hidden)
{
    hidden.setSurfaceSize(pic.pixelsWide(), pic.pixelsHigh());
    hidden.setPicture(pic.Image());
}

bool repaintGraphBackground(vb::Surface& pic, const vb::Surface& hidden)
{
    pic.setPicture(QImage());
    if (!hidden.hasPicture())
        return false;
    pic.PaintPicture(hidden.Picture(), pic.ScaleLeft(), pic.ScaleTop());
    return true;
}

vb::Color randomCurveColour(vb::RandomService& random, double channelMax)
{
    const double r = random.rnd();
    const double g = random.rnd();
    const double b = random.rnd();
    auto channel = [channelMax](double u) { return static_cast<int>(std::nearbyint(u * channelMax)); };
    return vb::RGB(channel(r), channel(g), channel(b));
}

QImage composeSignedCopy(const vb::Surface& pic, vb::Surface& copy, const GraphScale& scale,
                         const QString& signature, double x, double y)
{
    copy.setSurfaceSize(pic.pixelsWide(), pic.pixelsHigh());
    copy.setPicture(pic.Image());
    setGraphScale(copy, scale);
    Rotator rotator;
    rotator.setDevice(&copy);
    copy.setForeColor(axesColour(pic.BackColor()));
    setArialFont(copy, 8);
    rotator.setAngle(90);
    copy.setCurrentX(x);
    copy.setCurrentY(y);
    rotator.Label(signature);
    return copy.Image();
}

void putImageOnClipboard(const QImage& image)
{
    vb::services().clipboard->clear();
    vb::services().clipboard->setImage(image);
}

} // namespace Rayonnement_et_sources
