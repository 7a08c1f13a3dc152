/*
 * Serves the absorbance table by row and column, finds a row from a wavelength, and names and
 * colours the twelve solutions. The permanganate's values come from the Beer-Lambert table
 * instead.
 */
#include "lessons/solutions/Absorbance.h"

#include "lessons/solutions/Beer_Lambert.h"
#include "lessons/solutions/SpectralTablesData.h"
#include "platform/numeric/Numeric.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace Absorbance {

double RowWavelength(int row)
{
    // In hundredths of a nanometre the cut is an integer division, and the
    // quotient over 100 is the nearest double to the two-decimal value.
    return (40000 + (5025 * row) / 32) / 100.0;
}

void TableAbsorbance(int row, int column, double& wavelength, double& absorbance)
{
    // The check comes before any output is written, so a throw leaves both outputs untouched.
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns)
        throw std::out_of_range("TableAbsorbance: row or column outside the table");
    const double wl = RowWavelength(row);
    wavelength = wl;
    // The cell table holds only the twelve solutions, hence column - 1.
    absorbance = column == 0 ? wl : solutions::kAbsorbanceCells[row][column - 1];
}

std::optional<int> IndexLambda(double x)
{
    for (int r = 0; r < kRows; ++r) {
        // Rows lie about 1.57 nm apart, so two rows may fall within 1 nm and the lower one wins; x
        // = 401 misses row 0 (exactly 1 nm off) and gives row 1.
        if (std::fabs(RowWavelength(r) - x) < 1.0)
            return r;
    }
    return std::nullopt;
}

namespace {

struct Solution {
    const char* caption;
    int red, green, blue;
};

constexpr std::array<Solution, kSolutions> kSolutionList{{
    {"Permanganate de potassium", 220, 140, 220},
    {"Sulfate de cuivre", 150, 255, 255},
    {"Tartrazine (E102)", 255, 255, 100},
    {"Azorubine (E122)", 255, 120, 120},
    {"Bleu patenté (E131)", 0, 50, 255},
    {"Bleu brillant FCF (E133)", 0, 70, 255},
    {"Hélianthine", 255, 220, 100},
    {"Hélianthine milieu acide", 255, 50, 110},
    {"Bleu de bromothymol (BBT)", 20, 100, 20},
    {"BBT milieu basique", 40, 80, 180},
    {"BBT milieu acide", 244, 0, 161},
    {"Phtaléine milieu basique", 255, 80, 180},
}};

} // namespace

QString SolutionCaption(int index)
{
    // at() throws std::out_of_range for an index outside 0-11.
    return QString::fromUtf8(kSolutionList.at(static_cast<std::size_t>(index)).caption);
}

vb::Color SolutionColour(int index)
{
    const Solution& s = kSolutionList.at(static_cast<std::size_t>(index));
    return vb::RGB(s.red, s.green, s.blue);
}

double SolutionAbsorbance(int index, int row)
{
    double wavelength = 0;
    double a = 0;
    if (index == 0)
        Beer_Lambert::TableBeerLambert(row, 1, wavelength, a);
    else
        TableAbsorbance(row, index + 1, wavelength, a);
    return a;
}

} // namespace Absorbance
