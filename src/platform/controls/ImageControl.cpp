/*
 * Shows one picture, either at the control's top left or scaled over the whole control without
 * smoothing, and hands every mouse press, release, double click and move to reportMouse. Without
 * Stretch, setting a picture or turning Stretch off resizes the control to the picture; a null
 * picture leaves the size alone and paints nothing.
 */
#include "platform/controls/ImageControl.h"

#include "platform/controls/MouseArgs.h"

#include <QPainter>

namespace vb {

ImageControl::ImageControl(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    // Tracking makes moves with no button held reach mouseMoveEvent too.
    setMouseTracking(true);
}

void ImageControl::setPicture(const QImage& picture)
{
    m_picture = picture;
    if (!m_stretch && !m_picture.isNull())
        resize(m_picture.size());
    update();
}

void ImageControl::setStretch(bool on)
{
    m_stretch = on;
    if (!m_stretch && !m_picture.isNull())
        resize(m_picture.size());
    update();
}

QSize ImageControl::sizeHint() const
{
    return m_picture.isNull() ? QSize(32, 32) : m_picture.size();
}

void ImageControl::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (m_stretch)
        p.drawImage(QRect(QPoint(0, 0), size()), m_picture);
    else
        p.drawImage(QPoint(0, 0), m_picture);
}

void ImageControl::mousePressEvent(QMouseEvent* event)
{
    reportMouse(*this, event);
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event)
{
    reportMouse(*this, event);
}

void ImageControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    reportMouse(*this, event);
}

void ImageControl::mouseMoveEvent(QMouseEvent* event)
{
    reportMouse(*this, event);
}

} // namespace vb
