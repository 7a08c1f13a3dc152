#include "platform/controls/ImageControl.h"

#include "platform/controls/MouseArgs.h"

#include <QPainter>

namespace vb {

ImageControl::ImageControl(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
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
    const MouseArgs a = mouseArgs(event);
    emit MouseDown(a.button, a.shift, a.x, a.y);
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event)
{
    const MouseArgs a = mouseArgs(event);
    emit MouseUp(a.button, a.shift, a.x, a.y);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
}

void ImageControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit DblClick();
}

void ImageControl::mouseMoveEvent(QMouseEvent* event)
{
    const MouseArgs a = mouseArgs(event);
    emit MouseMove(a.button, a.shift, a.x, a.y);
}

} // namespace vb
