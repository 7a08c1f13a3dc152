#include "lessons/radiation/RadiationDrawing.h"

#include "colour/Rotator.h"
#include "lessons/radiation/Rayonnement_et_sources.h"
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

void beginGraphAxes(vb::Surface& pic, vb::Surface& copy, const GraphScale& scale, double left, double right,
                    double top, bool nanometres, double titleCentre)
{
    const vb::Color axes = axesColour(pic.BackColor());
    pic.setPicture(QImage());
    setGraphScale(pic, scale);
    setGraphScale(copy, scale);
    setGraphPen(pic, 1, vb::vbSolid);
    pic.setFillStyle(vb::vbFSTransparent);
    pic.Box(left, 0, right, top, axes);

    setArialFont(pic, 8);
    pic.setForeColor(axes);
    writeAbscissaTitle(pic, scale, nanometres, titleCentre);
    setGraphPen(pic, 1, vb::vbDot);
}

void writeAbscissaTitle(vb::Surface& pic, const GraphScale& scale, bool nanometres, double titleCentre)
{
    const QString title =
        nanometres ? QStringLiteral("Longueur d'onde (en nm)") : QStringLiteral("Fréquence (en THz)");
    printTextAt(pic, titleCentre - pic.TextWidth(title) / 2, scale.bottom + 1.1 * textHeightOf(pic, title),
                title);
}

void abscissaGridLine(vb::Surface& pic, int x, double top, bool nanometres)
{
    const QString label = wholeNumberText(nanometres ? x : frequencyTHz(x));
    printTextAt(pic, x - pic.TextWidth(label) / 2, -textHeightOf(pic, label) / 4, label);
    pic.Line(x, 0, x, top, pic.ForeColor());
}

void ordinateGridLine(vb::Surface& pic, double y, const QString& label, double left, double right)
{
    printTextAt(pic, left - pic.TextWidth(label) - 5, y + textHeightOf(pic, label) / 2, label);
    pic.Line(left, y, right, y, pic.ForeColor());
}

void writeUpward(vb::Surface& pic, double x, double y, const QString& text)
{
    Rotator rotator;
    rotator.setDevice(&pic);
    rotator.setAngle(90);
    pic.setCurrentX(x);
    pic.setCurrentY(y);
    rotator.Label(text);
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
