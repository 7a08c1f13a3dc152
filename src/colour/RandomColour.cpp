/*
 * Builds one random colour from three successive draws of the caller's generator, each scaled to
 * channelMax and rounded.
 */
#include "colour/RandomColour.h"

#include <cmath>

namespace RandomColour {

vb::Color randomColour(vb::RandomService& random, double channelMax)
{
    // Drawn as three separate statements, which fixes the order red, green, blue.
    const double r = random.rnd();
    const double g = random.rnd();
    const double b = random.rnd();
    auto channel = [channelMax](double u) { return static_cast<int>(std::nearbyint(u * channelMax)); };
    return vb::RGB(channel(r), channel(g), channel(b));
}

} // namespace RandomColour
