/*
 * The widget side of a Surface: the surface is sized to the area inside the optional border,
 * paintEvent copies its image there, and Qt mouse events become MouseDown, MouseUp, MouseMove,
 * Click and DblClick in the surface's user units. drawingChanged and paintEvent share
 * m_updatePending so that many drawing changes ask for one repaint. m_pressed and
 * m_afterDoubleClick carry the press state from press or double click to the release that decides
 * on Click.
 */
#include "platform/controls/PictureBox.h"
#include "platform/numeric/HandlerRun.h"
#include "platform/numeric/MouseMasks.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

namespace vb {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    // paintEvent covers every pixel, with the image plus a fill of the rest, so Qt need not clear
    // the ground first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    applySurfaceSize(width(), height());
    Cls();
}

PictureBox::~PictureBox() = default;

void PictureBox::setBorderStyle(int style)
{
    // Any value other than 1 is taken as 0.
    m_borderStyle = style == 1 ? 1 : 0;
    // The border changes the inside, so the surface follows it: a 100 x 80 widget with a border
    // gives a 96 x 76 drawing area.
    applySurfaceSize(viewSize().width(), viewSize().height());
    update();
}

void PictureBox::setMousePointer(const QCursor& cursor)
{
    setCursor(cursor);
}

void PictureBox::resetMousePointer()
{
    unsetCursor();
}

void PictureBox::Refresh()
{
    update();
}

QSize PictureBox::sizeHint() const
{
    const QImage& img = image();
    return img.isNull() ? QWidget::sizeHint() : img.size() + QSize(2 * border(), 2 * border());
}

QSize PictureBox::viewSize() const
{
    const int b = border();
    // Clamped at zero, so a widget smaller than its border has an empty view.
    return {std::max(width() - 2 * b, 0), std::max(height() - 2 * b, 0)};
}

void PictureBox::requestSurfaceSize(int widthPx, int heightPx)
{
    // The request is for the drawing area, so the widget grows by the border on each side, and the
    // surface is sized from the new geometry straight away.
    resize(widthPx + 2 * border(), heightPx + 2 * border());
    applySurfaceSize(viewSize().width(), viewSize().height());
}

void PictureBox::drawingChanged()
{
    // While hidden nothing is queued; the surface keeps the drawing and the next paint shows it.
    if (m_updatePending || !isVisible())
        return;
    m_updatePending = true;
    update();
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    // Cleared first, so a change made after this paint queues a new one.
    m_updatePending = false;
    const QImage& img = image();
    QPainter painter(this);
    const int b = border();
    painter.setClipRegion(event->region());
    if (b > 0)
        qDrawShadePanel(&painter, rect(), palette(), true, b);
    const QRect inside = rect().adjusted(b, b, -b, -b);
    if (!img.isNull())
        painter.drawImage(inside.topLeft(), img);
    // Area not covered by the drawing (only while a resize is pending).
    const QRect drawn(inside.topLeft(), img.size());
    const QRegion rest = QRegion(inside) - QRegion(drawn);
    for (const QRect& r : rest)
        painter.fillRect(r, QColor(toQRgb(BackColor())));
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applySurfaceSize(viewSize().width(), viewSize().height());
}

void PictureBox::userPosition(const QMouseEvent* event, double& x, double& y) const
{
    // Shifted by the border, so the user scale starts at the inside corner.
    const QPointF p = event->position() - QPointF(border(), border());
    x = toUserX(p.x());
    y = toUserY(p.y());
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    double x = 0, y = 0;
    userPosition(event, x, y);
    m_pressed = true;
    m_afterDoubleClick = false;
    const HandlerRun run(this);
    emit MouseDown(buttonMask(event->button()), shiftMask(event->modifiers()), x, y);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    double x = 0, y = 0;
    userPosition(event, x, y);
    // Click needs a press seen here that was not a double click's second press, released inside
    // the widget.
    const bool click = m_pressed && !m_afterDoubleClick && rect().contains(event->position().toPoint());
    m_pressed = false;
    m_afterDoubleClick = false;
    const HandlerRun run(this);
    emit MouseUp(buttonMask(event->button()), shiftMask(event->modifiers()), x, y);
    if (click)
        emit Click();
}

void PictureBox::mouseMoveEvent(QMouseEvent* event)
{
    double x = 0, y = 0;
    userPosition(event, x, y);
    const HandlerRun run(this);
    emit MouseMove(buttonMask(event->buttons()), shiftMask(event->modifiers()), x, y);
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click: DblClick instead of MouseDown and
    // no Click on the release that follows.
    m_pressed = true;
    m_afterDoubleClick = true;
    (void)event;
    const HandlerRun run(this);
    emit DblClick();
}

} // namespace vb
