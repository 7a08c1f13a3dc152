/*
 * Paints HSV strips and planes cell by cell on surfaces, taking every colour from ColorConverter's
 * HSB packing and conversion. PaintSelector fills one column for each value of the parameter.
 * PaintPlane and PaintHueSaturationSquare go through paintCells, which sets a scale from 0 to the
 * width across and 0 to 100 down and turns the cell size from pixels into those units.
 */
#include "lessons/spaces/HSVPlanes.h"

#include "lessons/spaces/ColorConverter.h"
#include "platform/surface/Surface.h"

namespace HSVPlanes {

namespace {

vb::Color hsb(std::int32_t h, std::int32_t s, std::int32_t b)
{
    // A new converter for each colour; the class holds no data.
    const ColorConverter c;
    return c.HSBToRGB(c.HSBToLong(h, s, b));
}

// Clears the surface, gives it width x 100 units (y down) and fills cells of
// `cellSizePx` pixels with the colour of their top-left corner.
template <class ColourAt>
void paintCells(vb::Surface& s, double width, std::int32_t cellSizePx, ColourAt colourAt)
{
    s.Cls();
    s.Scale(0, 0, width, 100);
    // The pixel size turned into user units and rounded; below one unit it is raised to 1, so the
    // loops always advance.
    std::int32_t cx = vb::CLng(s.ScaleX(cellSizePx, vb::vbPixels, vb::vbUser));
    std::int32_t cy = vb::CLng(s.ScaleY(cellSizePx, vb::vbPixels, vb::vbUser));
    ClampToOne(cx);
    ClampToOne(cy);
    const auto w = static_cast<std::int32_t>(width);
    // The bounds are inclusive, so the last cells reach or pass the right and bottom edges.
    // Example: width 360 with cells of 4 units paints x = 0, 4, up to 360.
    for (std::int32_t x = 0; x <= w; x += cx)
        for (std::int32_t y = 0; y <= 100; y += cy)
            s.BoxFill(x, y, x + cx, y + cy, colourAt(x, y));
}

} // namespace

void ClampToOne(std::int32_t& value)
{
    if (value <= 0)
        value = 1;
}

std::int32_t CellSizeFromQuality(std::int32_t quality)
{
    // Example: quality 2 gives 16; quality 0 gives 0, raised to 1.
    std::int32_t size = quality * 8;
    ClampToOne(size);
    return size;
}

int SelectorColumns(std::int32_t graphType)
{
    // Hue runs 0-360 inclusive, saturation and value 0-100.
    return graphType == HueType ? 361 : 101;
}

vb::Color SelectorColour(std::int32_t graphType, std::int32_t column, std::int32_t currentHue)
{
    switch (graphType) {
    case HueType:
        return hsb(column, 100, 100);
    case SaturationType:
        return hsb(currentHue, column, 100);
    default:
        return hsb(currentHue, 100, column);
    }
}

void PaintSelector(vb::Surface& strip, std::int32_t graphType, std::int32_t currentHue)
{
    strip.Cls();
    const int columns = SelectorColumns(graphType);
    const int h = strip.pixelsHigh();
    // Columns across and pixels down, so each column is one unit wide and fills the full height.
    strip.Scale(0, 0, columns, h);
    for (int i = 0; i < columns; ++i)
        strip.BoxFill(i, 0, i + 1, h, SelectorColour(graphType, i, currentHue));
}

double PlaneWidth(std::int32_t graphType)
{
    return graphType == HueType ? 100 : 360;
}

vb::Color PlaneColour(std::int32_t graphType, std::int32_t x, std::int32_t y, std::int32_t currentHue)
{
    switch (graphType) {
    case HueType:
        // The hue plane puts value across (0-100) and saturation down; the other two put hue
        // across the 360-unit width.
        return hsb(currentHue, y, x);
    case SaturationType:
        return hsb(x, 100, y);
    default:
        return hsb(x, y, 100);
    }
}

void PaintPlane(vb::Surface& plane, std::int32_t graphType, std::int32_t currentHue, std::int32_t cellSizePx)
{
    paintCells(plane, PlaneWidth(graphType), cellSizePx,
               [&](std::int32_t x, std::int32_t y) { return PlaneColour(graphType, x, y, currentHue); });
}

void PaintHueSaturationSquare(vb::Surface& square, std::int32_t cellSizePx, std::int32_t brightness)
{
    paintCells(square, 360, cellSizePx,
               [&](std::int32_t w, std::int32_t z) { return hsb(w, z, brightness); });
}

} // namespace HSVPlanes
