/*
 * Holds the reference wavelengths as constant arrays and hands them out as read-only spans over
 * those arrays. The element lookup walks the eight named tables in order and returns the first
 * whose key matches exactly. The strip drawing then turns each returned value into one vertical
 * line.
 */
#include "lessons/spectrum/SpectralLines.h"

#include <array>

namespace spectrum {
namespace {

// Wavelengths in nm, in the order the lines are drawn.
constexpr std::array kFraunhofer{
    299.444, 302.108, 336.112, 358.121, 382.044, 393.368, 396.847,  410.175, //
    430.774, 430.79,  434.047, 438.355, 466.814, 486.134, 495.761,  516.733, //
    516.891, 516.891, 517.27,  518.362, 527.039, 546.073, 587.5618, 588.995, //
    589.592, 627.661, 656.281, 686.719, 759.37,  822.696, 898.765,
};

// elementLineWidth draws entries 1 and 2 of this table (393.37 and 396.85) at width 3, so these
// two must stay first.
constexpr std::array kCalcium{393.37, 396.85, 422.67, 442.54, 443.5,  443.57, 445.48, 445.59, 445.66,
                              558.88, 610.27, 612.22, 616.22, 643.91, 646.26, 649.38, 657.28};
constexpr std::array kHelium{388.86, 587.56, 667.82, 706.52, 728.14};
// Entries 6 and 7 (486.13 and 656.28) are drawn wider by elementLineWidth, so reordering this
// table changes which lines are thick.
constexpr std::array kHydrogen{383.54, 388.9, 397.01, 410.02, 434.05, 486.13, 656.28};
constexpr std::array kMagnesium{382.94, 383.23, 383.83, 516.73, 517.27, 518.36, 448.11, 448.13};
constexpr std::array kMercury{404.66, 435.83, 546.07, 398.39, 542.53, 567.71, 614.95};
constexpr std::array kNeon{540.6,  585.25, 603.0,  607.43, 614.31, 616.36, 621.73, 626.65,
                           638.23, 640.22, 650.65, 659.9,  692.95, 703.24, 717.39, 724.52};
constexpr std::array kPotassium{404.41, 404.72, 766.49, 769.9};
constexpr std::array kSodium{589.0, 589.59};

// The keys are compared with the element list's text character by character, so each spelling and
// accent here must match that list; the spans view static arrays, so they stay valid for the whole
// run.
const std::array<ElementLines, 8> kElements{{
    {u"Calcium", kCalcium},
    {u"Hélium", kHelium},
    {u"Hydrogène", kHydrogen},
    {u"Magnésium", kMagnesium},
    {u"Mercure", kMercury},
    {u"Néon", kNeon},
    {u"Potassium", kPotassium},
    {u"Sodium", kSodium},
}};

} // namespace

std::span<const double> fraunhoferLines()
{
    return kFraunhofer;
}

std::span<const ElementLines> elementTables()
{
    return kElements;
}

// A linear search over the eight entries; the first equal key wins, and a text equal to no key
// gives nullopt.
std::optional<std::span<const double>> elementLines(QStringView key)
{
    for (const ElementLines& e : kElements)
        if (e.key == key)
            return e.lines;
    return std::nullopt;
}

} // namespace spectrum
