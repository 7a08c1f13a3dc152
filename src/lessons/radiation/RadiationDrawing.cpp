#include "lessons/radiation/RadiationDrawing.h"

#include "colour/Rotator.h"
#include "lessons/radiation/Rayonnement_et_sources.h"
#include "lessons/radiation/Rayonnement_et_sources_Graph.h"
#include "platform/surface/VerticalLineStamp.h"

#include <algorithm>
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

void drawStripes(vb::Surface& pic, const std::vector<Stripe>& stripes, double y1, double y2)
{
    // All the lines run between the same two rows: stamped as one run, each
    // only near its rounded ends and on a row between, that row then copied
    // over the rest, instead of each line filling the full height.
    const int row1 = pic.pixelY(y1), row2 = pic.pixelY(y2);
    const vb::VerticalLineStamp stamp(pic.DrawWidth(), row1 > row2);
    QImage& image = pic.image();
    const int sample = std::clamp((row1 + row2) / 2, 0, std::max(image.height() - 1, 0));
    if (pic.DrawMode() != vb::vbCopyPen || pic.DrawStyle() != vb::vbSolid ||
        !stamp.samples(image, row1, row2, sample)) {
        for (const Stripe& s : stripes)
            pic.Line(s.x, y1, s.x, y2, s.colour);
        return;
    }
    stamp.drawRun(image, row1, row2, sample, static_cast<int>(stripes.size()), [&](int k) {
        const Stripe& s = stripes[static_cast<std::size_t>(k)];
        return vb::VerticalLineStamp::Line{pic.pixelX(s.x), vb::toQRgb(s.colour)};
    });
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
    // Only the picture is ever read back: a hidden surface with no pixels of
    // its own makes storing one copy of the frame instead of two.
    hidden.setSurfaceSize(0, 0);
    hidden.setPicture(pic.image());
}

bool repaintGraphBackground(vb::Surface& pic, const vb::Surface& hidden)
{
    const QImage& stored = hidden.Picture();
    // A stored picture the size of the graph, painted 1:1 from its corner,
    // replaces every pixel: clearing the graph first would be wasted. A graph
    // holding a picture of its own still has it dropped.
    const bool mustClear = pic.hasPicture() || stored.size() != pic.image().size();
    if (mustClear)
        pic.setPicture(QImage());
    if (!hidden.hasPicture())
        return false;
    pic.PaintPicture(stored, pic.ScaleLeft(), pic.ScaleTop());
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

} // namespace Rayonnement_et_sources
