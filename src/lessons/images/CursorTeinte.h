#pragma once

// The magnified television screen: phosphor stripes lit with a colour's red,
// green and blue intensity behind a black mask.

namespace vb {
class Surface;
}

namespace images::CursorTeinte {

// The mask's line width in pixels for a triad size m (4 to 100): 1 + ⌊3m/100⌋.
int maskWidth(int size);

// Columns of triads drawn across the 0-100 screen for a triad size.
int columnCount(int size);

// Draws the magnified screen on `screen` (whose user scale is 0-100 both ways,
// y downwards) for the colour (Red, Green, Blue) and the triad size (4 to 100):
// every column of three stripes, then the black mask, even columns of boxes
// from y = 0 and odd columns shifted up by half a box. Nothing is cleared: the
// stripes cover the whole screen.
void DessinLuminophores(vb::Surface& screen, int Red, int Green, int Blue, int Size);

} // namespace images::CursorTeinte
