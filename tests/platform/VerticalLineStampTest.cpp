#include "platform/surface/VerticalLineStamp.h"
#include "platform/surface/Surface.h"

#include <gtest/gtest.h>

#include <QImage>

#include <random>
#include <utility>

namespace {

// A stamped line gives the pixels the surface's own wide line gives, for pens
// narrow (a fixed number of stores per row) and wide (the general fill), both
// ways, on lines across, over or beyond the picture's edges and corners.
TEST(VerticalLineStamp, DrawsTheSurfacesPixels)
{
    constexpr int w = 90, h = 70;
    std::mt19937 random(20261214);
    std::uniform_int_distribution<int> column(-30, w + 30), row(-60, h + 60);
    for (int width = 2; width <= 24; ++width) {
        for (const bool upward : {true, false}) {
            const vb::VerticalLineStamp stamp(width, upward);
            ASSERT_TRUE(stamp.valid()) << width;
            for (int k = 0; k < 40; ++k) {
                const int x = column(random);
                int y1 = row(random), y2 = row(random);
                if ((y1 > y2) != upward)
                    std::swap(y1, y2);
                SCOPED_TRACE(testing::Message()
                             << "width " << width << " x " << x << " rows " << y1 << ".." << y2);
                vb::Surface drawn(w, h), stamped(w, h);
                for (vb::Surface* s : {&drawn, &stamped}) {
                    s->setBackColor(vb::vbBlack);
                    s->Cls();
                    s->ScalePixels();
                }
                // The stamp is given the surface's rounded pixels, as its
                // callers give it (the far edge counts as the last pixel).
                const int row1 = drawn.pixelY(y1), row2 = drawn.pixelY(y2);
                if (!stamp.fits(row1, row2))
                    continue;
                drawn.setDrawWidth(width);
                drawn.setDrawStyle(vb::vbSolid);
                drawn.Line(x, y1, x, y2, vb::vbYellow);
                stamp.draw(stamped.image(), drawn.pixelX(x), row1, row2, vb::toQRgb(vb::vbYellow));
                EXPECT_EQ(stamped.image(), drawn.image());
            }
        }
    }
}

} // namespace
