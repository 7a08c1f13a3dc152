#pragma once

#include "platform/numeric/Numeric.h"
#include "platform/services/ServiceTypes.h"

namespace RandomColour {

// A colour whose red, green and blue are each a uniform number in [0, 1) times
// `channelMax`, rounded (halves to even), drawn in that order. The caller
// seeds the generator (or leaves it as seeded at start-up) and draws on:
// reseeding from the clock before each colour would give every colour drawn
// within the same millisecond the same value.
vb::Color randomColour(vb::RandomService& random, double channelMax = 255);

} // namespace RandomColour
