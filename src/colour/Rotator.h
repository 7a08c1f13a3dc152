#pragma once

#include "colour/DeviceScale.h"

#include <QString>

#include <cstdint>

class QFont;

namespace vb {
class Surface;
}

// Writes a text turned by an angle on a drawing surface, at its current
// position, in its current font and ForeColor (background as its
// FontTransparent says). The current position does not move and the
// surface's font is left as it was.
class Rotator {
public:
    // Degrees counter-clockwise; 90 makes the text read upward, the tops of its
    // letters facing left.
    void setAngle(std::int16_t nAngle) { m_angle = nAngle; }
    std::int16_t Angle() const { return m_angle; }

    // Records the surface's user scale: set it after the surface has its final
    // size and scale, and again after changing either.
    void setDevice(vb::Surface* objDevice) { m_device.take(objDevice); }

    // Draws `sText` once with the top-left corner of its first character cell
    // (in the turned frame) on the pixel of CurrentX, CurrentY. Nothing before
    // any Device.
    void Label(const QString& sText);

    const DeviceScale& device() const { return m_device; }

    // The character-cell height in pixels the turned text is made for: the
    // font size in points times the surface's dots per inch, rounded (halves to
    // even), then divided by 72 with the fraction dropped (8 pt at 96 dpi: 10).
    static int CellHeight(double points, int dotsPerInch);
    // The surface's font at the largest pixel size whose character cell is no
    // taller than `cellHeight` on the surface's picture. The cell holds the
    // font's leading, so the turned text comes out slightly smaller than the
    // surface's own text in the same font.
    static QFont FontForCellHeight(const vb::Surface& surface, int cellHeight);

private:
    DeviceScale m_device;
    std::int16_t m_angle = 0;
};
