#pragma once

// Linear RGB to cone excitations (L, M, S) and back: the matrix of Viénot,
// Brettel and Mollon (1999) used to simulate dichromat vision.

namespace ConeResponse {

// Rows give L, M and S from linear red, green and blue.
inline constexpr double kRgbToLms[3][3] = {
    {17.8824, 43.5161, 4.11935}, {3.45565, 27.1554, 3.86714}, {0.0299566, 0.184309, 1.46709}};

// The inverse as published, rounded to six significant figures: rows give red,
// green and blue from L, M and S.
inline constexpr double kLmsToRgb[3][3] = {{0.080944, -0.130504, 0.116721},
                                           {-0.0102485, 0.0540194, -0.113615},
                                           {-0.000365294, -0.00412163, 0.693513}};

} // namespace ConeResponse
