#include "colour/DeviceScale.h"

#include "platform/surface/Surface.h"

#include <QObject>

#include <cmath>
#include <limits>

namespace {

std::int32_t toPixel(float user, float edge, float factor)
{
    const double px = std::nearbyint((static_cast<double>(user) - edge) * factor);
    // Out of range or not a number (a surface of no width): far off the surface.
    if (!(px >= std::numeric_limits<std::int32_t>::min() && px <= std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(px);
}

} // namespace

void DeviceScale::take(vb::Surface* surface)
{
    m_surface = surface;
    m_widget = surface ? dynamic_cast<QObject*>(surface) : nullptr;
    m_isWidget = !m_widget.isNull();
    if (!surface)
        return;
    m_left = static_cast<float>(surface->ScaleLeft());
    m_top = static_cast<float>(surface->ScaleTop());
    const float right = static_cast<float>(static_cast<double>(m_left) + surface->ScaleWidth());
    const float bottom = static_cast<float>(static_cast<double>(m_top) + surface->ScaleHeight());
    // The inner area in pixels, read without switching the surface's scale
    // back and forth, so that its user scale stays bit for bit as it was.
    const double pixelWidth = surface->pixelsWide();
    const double pixelHeight = surface->pixelsHigh();
    m_xFactor = static_cast<float>(pixelWidth / (static_cast<double>(right) - m_left));
    m_yFactor = static_cast<float>(pixelHeight / (static_cast<double>(bottom) - m_top));
}

vb::Surface* DeviceScale::surface() const
{
    if (m_isWidget && m_widget.isNull())
        return nullptr;
    return m_surface;
}

std::int32_t DeviceScale::ScaleToPixelX(float x) const
{
    return toPixel(x, m_left, m_xFactor);
}

std::int32_t DeviceScale::ScaleToPixelY(float y) const
{
    return toPixel(y, m_top, m_yFactor);
}
