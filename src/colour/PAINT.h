#pragma once

#include "colour/DeviceScale.h"

namespace vb {
class Surface;
}

// Flood fill of a drawing surface from a point in its user coordinates: the
// area around the point, bounded by pixels of exactly the surface's ForeColor,
// is painted with its FillColor in its FillStyle (nothing with the transparent
// style). Callers draw their outlines in ForeColor and set a solid fill style
// and the fill colour before each Flood.
class PAINT {
public:
    // Records the surface's user scale: set it after the surface has its final
    // size and scale, and again after changing either.
    void setDevice(vb::Surface* objDevice) { m_device.take(objDevice); }

    // Fills from (fX, fY). Starting on a pixel of the ForeColor, outside the
    // surface, or before any Device, paints nothing.
    void Flood(float fX, float fY);

    const DeviceScale& device() const { return m_device; }

private:
    DeviceScale m_device;
};
