#pragma once

// The colour strips and planes painted in cells of the HSV picker and of the
// RGB-HSV conversion window. Every colour goes through ColorConverter, so the
// cells show exactly its colours.

#include "platform/numeric/Numeric.h"

#include <cstdint>

namespace vb {
class Surface;
}

namespace HSVPlanes {

// Raises a value of 0 or less to 1.
void ClampToOne(std::int32_t& value);
// The edge of a cell in pixels for a quality index: 0 -> 1, 1 -> 8, 2 -> 16.
std::int32_t CellSizeFromQuality(std::int32_t quality);

// Graph types of the picker: the parameter of the strip.
enum GraphType : std::int32_t { HueType = 0, SaturationType = 1, ValueType = 2 };

// The strip: 361 hue columns (hue 0-360 at full saturation and value), or 101
// saturation or value columns of the current hue. Sets the strip's horizontal
// scale to its columns, the vertical one in pixels, and fills every column.
int SelectorColumns(std::int32_t graphType);
vb::Color SelectorColour(std::int32_t graphType, std::int32_t column, std::int32_t currentHue);
void PaintSelector(vb::Surface& strip, std::int32_t graphType, std::int32_t currentHue);

// The plane of the two other parameters, x across and y down: value x
// saturation of the current hue (100 x 100 units), hue x value at full
// saturation, or hue x saturation at full value (360 x 100 units). Clears the
// surface, sets its scale and paints cells of `cellSizePx` pixels (at least
// one unit each way) coloured by their top-left corner.
double PlaneWidth(std::int32_t graphType);
vb::Color PlaneColour(std::int32_t graphType, std::int32_t x, std::int32_t y, std::int32_t currentHue);
void PaintPlane(vb::Surface& plane, std::int32_t graphType, std::int32_t currentHue, std::int32_t cellSizePx);

// The hue-saturation square of the conversion window: hue 0-360 across,
// saturation 0-100 down, at the given brightness (percent).
void PaintHueSaturationSquare(vb::Surface& square, std::int32_t cellSizePx, std::int32_t brightness);

} // namespace HSVPlanes
