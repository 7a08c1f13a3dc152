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

// Stripes drawn together give the pixels of the same stripes drawn one by
// one in turn: neighbours that overlap (the later one's colour wins), share
// most rows or few, end near each other's ends, run off the picture's edges,
// or stand apart.
TEST(VerticalLineStamp, DrawsManyStripesAsOneByOne)
{
    constexpr int w = 120, h = 90;
    std::mt19937 random(20261215);
    for (int width = 2; width <= 24; width += 3) {
        for (const bool upward : {true, false}) {
            const vb::VerticalLineStamp stamp(width, upward);
            ASSERT_TRUE(stamp.valid()) << width;
            for (int round = 0; round < 30; ++round) {
                // Some rounds keep neighbours' ends close, as a smooth curve's
                // stripes are; others scatter them.
                const int jitter = round % 3 == 0 ? 60 : round % 3 == 1 ? 3 : 0;
                std::uniform_int_distribution<int> count(1, 40), step(0, width + 1), start(-width - 8, 40),
                    end(-40, h + 40), wobble(-jitter, jitter);
                std::vector<vb::VerticalLineStamp::Stripe> stripes;
                int x = start(random), a = end(random), b = end(random);
                for (int n = count(random); n > 0; --n, x += step(random)) {
                    a += wobble(random);
                    b += wobble(random);
                    int row1 = a, row2 = b;
                    if ((row1 > row2) != upward)
                        std::swap(row1, row2);
                    if (stamp.fits(row1, row2))
                        stripes.push_back(
                            {x, row1, row2,
                             0xFF000000u | std::uniform_int_distribution<QRgb>(1, 0xFFFFFF)(random)});
                }
                SCOPED_TRACE(testing::Message() << "width " << width << " round " << round);
                QImage alone(w, h, QImage::Format_RGB32), together(w, h, QImage::Format_RGB32);
                alone.fill(Qt::black);
                together.fill(Qt::black);
                for (const auto& s : stripes)
                    stamp.draw(alone, s.x, s.row1, s.row2, s.colour);
                stamp.drawAll(together, stripes);
                EXPECT_EQ(together, alone);
            }
        }
    }
}

} // namespace
