/*
 * Maps the user point to pixels through the recorded scale, floods the surface from there, then
 * repaints it.
 */
#include "colour/PAINT.h"

#include "platform/surface/Surface.h"

void PAINT::Flood(float fX, float fY)
{
    vb::Surface* surface = m_device.surface();
    if (!surface)
        return;
    surface->FloodFillPixel(m_device.ScaleToPixelX(fX), m_device.ScaleToPixelY(fY), surface->ForeColor());
    surface->Refresh();
}
