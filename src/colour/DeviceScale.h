#pragma once

#include <QPointer>

#include <cstdint>

namespace vb {
class Surface;
}

// How a drawing surface's user coordinates mapped onto its pixels at the
// moment it was handed over: left and top edges and the pixels per user unit
// on each axis (negative on an axis that points up), all in single precision.
// The record does not follow later changes of the surface's size or scale:
// hand the surface over again after changing them.
class DeviceScale {
public:
    // Records `surface`'s scale; the surface itself is left exactly as it was.
    void take(vb::Surface* surface);

    // The surface handed over, or nullptr when none was or it has been destroyed.
    vb::Surface* surface() const;

    // A user coordinate (single precision) to the pixel it falls on: the
    // distance from the recorded edge times the factor, halves to even. A
    // coordinate that maps nowhere (a surface without area) lands far outside.
    std::int32_t ScaleToPixelX(float x) const;
    std::int32_t ScaleToPixelY(float y) const;

    float left() const { return m_left; }
    float top() const { return m_top; }
    float xFactor() const { return m_xFactor; }
    float yFactor() const { return m_yFactor; }

private:
    vb::Surface* m_surface = nullptr;
    // Set when the surface is also a widget, so that its destruction is seen.
    QPointer<QObject> m_widget;
    bool m_isWidget = false;
    float m_left = 0.0f;
    float m_top = 0.0f;
    float m_xFactor = 0.0f;
    float m_yFactor = 0.0f;
};
