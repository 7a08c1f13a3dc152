#pragma once

// The program-wide values: the frame writes them once at the end of start-up,
// lesson windows read them.

namespace vb {

// Height and width of the screen's work area (the desktop less its task bars),
// in twips.
inline double WorkAreaHeight = 0;
inline double WorkAreaWidth = 0;

} // namespace vb
