/*
 * Draws the magnified screen on a surface scaled 0–100: first the coloured stripes of each triad
 * column, then the black mask boxes over them.
 */
#include "lessons/images/CursorTeinte.h"

#include "platform/surface/Surface.h"

#include <cmath>

namespace images::CursorTeinte {

int maskWidth(int size)
{
    // For example, size 4 gives 1 and size 50 gives 2.
    return 1 + (3 * size) / 100;
}

int columnCount(int size)
{
    // Size 30 gives 4 columns, at x = 0, 30, 60 and 90.
    return size > 0 ? 100 / size + 1 : 0;
}

void DessinLuminophores(vb::Surface& screen, int Red, int Green, int Blue, int Size)
{
    if (Size <= 0)
        return;
    const double m = Size;
    const float h = static_cast<float>(2.0 * m / 3.0); // the box height, single precision
    const int s = Size;

    screen.setDrawWidth(1);
    screen.setDrawStyle(vb::vbSolid);
    for (int x = 0; x <= 100; x += s) {
        screen.BoxFill(x, 0, x + m / 3, 100, vb::RGB(Red, 0, 0));
        screen.BoxFill(x + m / 3, 0, x + 2 * m / 3, 100, vb::RGB(0, Green, 0));
        screen.BoxFill(x + 2 * m / 3, 0, x + m, 100, vb::RGB(0, 0, Blue));
    }

    screen.setDrawWidth(maskWidth(Size));
    // The rows of boxes step by the rounded height. Size 4 gives h = 2.667 and a step of 3.
    const int t = static_cast<int>(std::nearbyint(h));
    const double half = static_cast<double>(h) / 2;
    for (int c = 0; c * s <= 100; ++c) {
        const int x = c * s;
        for (int y = 0; y <= 100; y += t) {
            if (c % 2 == 0)
                screen.Box(x, y, x + m, y + static_cast<double>(h), vb::vbBlack);
            else
                screen.Box(x, y - half, x + m, y + half, vb::vbBlack);
        }
    }
    screen.setDrawWidth(1);
}

} // namespace images::CursorTeinte
