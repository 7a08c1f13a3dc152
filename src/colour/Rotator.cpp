/*
 * Draws turned text on a surface. Label reads the surface's point size and vertical dpi and turns
 * them into a cell height. It then picks the largest pixel font that fits that cell and draws at
 * the current position, converted to pixels.
 */
#include "colour/Rotator.h"

#include "platform/surface/Surface.h"

#include <QFont>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>

int Rotator::CellHeight(double points, int dotsPerInch)
{
    const double product = std::nearbyint(dotsPerInch * points);
    // A negative, very large or NaN product gives a cell of 0 and is never converted to int.
    if (!(product >= 0.0 && product <= 1.0e6))
        return 0;
    return static_cast<int>(product) / 72;
}

QFont Rotator::FontForCellHeight(const vb::Surface& surface, int cellHeight)
{
    QFont font = surface.drawFont();
    // A cell of 0 or less still asks for one pixel. The loop stops at 2, and size 1 is the
    // fallback whatever its height.
    const int wanted = std::max(cellHeight, 1);
    for (int size = wanted; size > 1; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font, &surface.image()).height() <= wanted)
            return font;
    }
    font.setPixelSize(1);
    return font;
}

void Rotator::Label(const QString& sText)
{
    vb::Surface* surface = m_device.surface();
    if (!surface)
        return;
    const int cell = CellHeight(surface->FontSize(), surface->image().logicalDpiY());
    const QFont font = FontForCellHeight(*surface, cell);
    const float x = static_cast<float>(surface->CurrentX());
    const float y = static_cast<float>(surface->CurrentY());
    // The surface's own font, colour and current position stay untouched.
    surface->TextOutPixels(m_device.ScaleToPixelX(x), m_device.ScaleToPixelY(y), sText, font, m_angle);
    surface->Refresh();
}
