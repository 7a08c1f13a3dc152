/*
 * Shapes and lines are child widgets that take no mouse input and draw over their container
 * through the raster operation chosen by DrawMode. Each setter stores its value and asks for a
 * repaint; the line also moves its widget. Shape::paintEvent fills the interior inset by the
 * border width, then paints the border as a separate ring. LineControl sizes its widget around the
 * two end points and draws in the container's coordinates.
 */
#include "platform/controls/Shape.h"

#include <QPainterPath>

#include <algorithm>
#include <cstdlib>

namespace vb {

std::optional<QPainter::CompositionMode> compositionForDrawMode(int drawMode)
{
    switch (drawMode) {
    case 1:
        return QPainter::RasterOp_ClearDestination;
    case 2:
        return QPainter::RasterOp_NotSourceAndNotDestination;
    case 3:
        return QPainter::RasterOp_NotSourceAndDestination;
    case 4:
        return QPainter::RasterOp_NotSource;
    case 5:
        return QPainter::RasterOp_SourceAndNotDestination;
    case 6:
        return QPainter::RasterOp_NotDestination;
    case 7:
        return QPainter::RasterOp_SourceXorDestination;
    case 8:
        return QPainter::RasterOp_NotSourceOrNotDestination;
    case 9:
        return QPainter::RasterOp_SourceAndDestination;
    case 10:
        return QPainter::RasterOp_NotSourceXorDestination;
    case 11:
        return std::nullopt;
    case 12:
        return QPainter::RasterOp_NotSourceOrDestination;
    case 14:
        return QPainter::RasterOp_SourceOrNotDestination;
    case 15:
        return QPainter::RasterOp_SourceOrDestination;
    case 16:
        return QPainter::RasterOp_SetDestination;
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

namespace {

// Styles 1, 6 and any unknown number give a solid pen; callers deal with style 0 before they ask.
Qt::PenStyle penStyleFor(int borderStyle)
{
    switch (borderStyle) {
    case 2:
        return Qt::DashLine;
    case 3:
        return Qt::DotLine;
    case 4:
        return Qt::DashDotLine;
    case 5:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

// FillStyle 1 and any number outside 0 to 7 give NoBrush, which paintEvent reads as no hatch
// layer.
Qt::BrushStyle hatchFor(int fillStyle)
{
    switch (fillStyle) {
    case 0:
        return Qt::SolidPattern;
    case 2:
        return Qt::HorPattern;
    case 3:
        return Qt::VerPattern;
    case 4:
        return Qt::BDiagPattern;
    case 5:
        return Qt::FDiagPattern;
    case 6:
        return Qt::CrossPattern;
    case 7:
        return Qt::DiagCrossPattern;
    default:
        return Qt::NoBrush;
    }
}

// With antialiasing off, each edge pixel is either painted or not, so no partly covered pixel gets
// a blended colour.
void setUpPainter(QPainter& p, QPainter::CompositionMode mode)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setCompositionMode(mode);
}

} // namespace

// ---- Shape --------------------------------------------------------------------

Shape::Shape(QWidget* parent) : QWidget(parent)
{
    // Clicks pass through to the widget beneath, and with no system background nothing is painted
    // under the shape before the raster operation runs.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void Shape::setShape(int shape)
{
    m_shape = std::clamp(shape, 0, 5);
    update();
}

void Shape::setBackColor(Color color)
{
    m_backColor = color;
    update();
}

void Shape::setBackStyle(int style)
{
    m_backStyle = style;
    update();
}

void Shape::setFillColor(Color color)
{
    m_fillColor = color;
    update();
}

void Shape::setFillStyle(int style)
{
    m_fillStyle = style;
    update();
}

void Shape::setBorderColor(Color color)
{
    m_borderColor = color;
    update();
}

void Shape::setBorderStyle(int style)
{
    m_borderStyle = style;
    update();
}

void Shape::setBorderWidth(int width)
{
    // A width of 0 or less becomes 1.
    m_borderWidth = std::max(1, width);
    update();
}

void Shape::setDrawMode(int mode)
{
    m_drawMode = mode;
    update();
}

void Shape::paintEvent(QPaintEvent*)
{
    const auto mode = compositionForDrawMode(m_drawMode);
    if (!mode)
        return;

    QRectF outer(rect());
    // The square kinds use the largest centred square: a 100 by 60 widget gives a 60-pixel side at
    // x 20, y 0. The floor keeps the corner on a whole pixel when the spare space is odd.
    if (m_shape == Square || m_shape == Circle || m_shape == RoundedSquare) {
        const double side = std::min(outer.width(), outer.height());
        outer = QRectF(std::floor((outer.width() - side) / 2), std::floor((outer.height() - side) / 2), side,
                       side);
    }
    if (outer.isEmpty())
        return;

    // The corner radius is a sixth of the shorter side, 10 pixels for that 60-pixel square, and
    // the same radius serves the outer and inner paths.
    const double corner = std::min(outer.width(), outer.height()) / 6;
    auto outline = [&](const QRectF& r) {
        QPainterPath path;
        if (m_shape == Oval || m_shape == Circle)
            path.addEllipse(r);
        else if (m_shape == RoundedRectangle || m_shape == RoundedSquare)
            path.addRoundedRect(r, corner, corner);
        else
            path.addRect(r);
        return path;
    };

    const bool border = m_borderStyle != 0;
    // A patterned outline is drawn only one pixel wide.
    const bool solidBorder = border && (m_borderStyle == 1 || m_borderStyle == 6 || m_borderWidth > 1);
    // A dashed border 3 wide counts as solid and is filled 3 pixels thick. A dashed border 1 wide
    // insets the interior by 1 pixel.
    const int width = border ? (solidBorder ? m_borderWidth : 1) : 0;
    // For a 10 by 10 outer rectangle and width 3, the interior is 4 by 4 at (3, 3). Once the
    // borders meet, it is empty and only the ring is drawn.
    const QRectF inner = outer.adjusted(width, width, -width, -width);

    QPainter p(this);
    setUpPainter(p, *mode);
    p.setPen(Qt::NoPen);

    // Each pixel is painted once per layer, so that XOR and invert modes act
    // once: the interior inside the outline, then the outline as a ring.
    if (!inner.isEmpty()) {
        const QPainterPath interior = outline(inner);
        // Any BackStyle other than 1 leaves the back layer out.
        if (m_backStyle == 1)
            p.fillPath(interior, toQColor(m_backColor));
        const Qt::BrushStyle hatch = hatchFor(m_fillStyle);
        if (hatch != Qt::NoBrush)
            p.fillPath(interior, QBrush(toQColor(m_fillColor), hatch));
    }
    if (!border)
        return;
    if (solidBorder) {
        // The outer path with the inner one added, under the odd-even rule, fills only the band
        // between them. With an empty inner rectangle, the whole shape is border.
        QPainterPath ring = outline(outer);
        if (!inner.isEmpty())
            ring.addPath(outline(inner));
        ring.setFillRule(Qt::OddEvenFill);
        p.fillPath(ring, toQColor(m_borderColor));
    } else {
        QPen pen(toQColor(m_borderColor), 1, penStyleFor(m_borderStyle));
        pen.setCosmetic(true);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // Pulling in the right and bottom by one pixel makes the 1-pixel cosmetic stroke land on
        // the widget's last column and row.
        p.drawPath(outline(outer.adjusted(0, 0, -1, -1)));
    }
}

// ---- LineControl --------------------------------------------------------------

LineControl::LineControl(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    place();
}

void LineControl::setLine(int x1, int y1, int x2, int y2)
{
    m_p1 = QPoint(x1, y1);
    m_p2 = QPoint(x2, y2);
    place();
}

void LineControl::setTwipsLine(double x1, double y1, double x2, double y2)
{
    // The line goes through setLine, so it is placed just as for pixel coordinates.
    setLine(twipsToPx(x1), twipsToPx(y1), twipsToPx(x2), twipsToPx(y2));
}

void LineControl::setBorderColor(Color color)
{
    m_borderColor = color;
    update();
}

void LineControl::setBorderStyle(int style)
{
    m_borderStyle = style;
    update();
}

void LineControl::setBorderWidth(int width)
{
    m_borderWidth = std::max(1, width);
    // A wider pen needs a bigger box, so the widget is placed again rather than only repainted.
    place();
}

void LineControl::setDrawMode(int mode)
{
    m_drawMode = mode;
    update();
}

void LineControl::place()
{
    // The widget covers the line and its pen; the line is drawn in the
    // container's coordinates through an offset.
    const int margin = m_borderWidth;
    // A line from (10, 20) to (50, 20) with width 3 spans x 10..50 at y 20 and grows to x 7..53, y
    // 17..23, which holds the round caps and the thick stroke.
    const QRect box = QRect(m_p1, m_p2).normalized().adjusted(-margin, -margin, margin, margin);
    setGeometry(box);
    update();
}

void LineControl::paintEvent(QPaintEvent*)
{
    const auto mode = compositionForDrawMode(m_drawMode);
    // Nothing is drawn for mode 11 or border style 0.
    if (!mode || m_borderStyle == 0)
        return;
    QPainter p(this);
    setUpPainter(p, *mode);
    // A line wider than one pixel is always solid; patterns apply only at width 1.
    const Qt::PenStyle style = m_borderWidth > 1 ? Qt::SolidLine : penStyleFor(m_borderStyle);
    QPen pen(toQColor(m_borderColor), m_borderWidth, style, Qt::RoundCap, Qt::RoundJoin);
    if (m_borderWidth == 1)
        pen.setCosmetic(true);
    p.setPen(pen);
    // Shifting by the widget's top left, (7, 17) in the case above, maps the container coordinates
    // of the end points into the widget.
    p.translate(-geometry().topLeft());
    // Equal end points are drawn as a single point rather than a zero-length line.
    if (m_p1 == m_p2)
        p.drawPoint(m_p1);
    else
        p.drawLine(m_p1, m_p2);
}

} // namespace vb
