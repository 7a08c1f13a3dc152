// The two measured-spectra tables: the grid, the row lookup, the cells known
// from the measurements and every feature the rebuilt cells must keep.

#include "lessons/solutions/Absorbance.h"
#include "lessons/solutions/Beer_Lambert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

namespace {

// Reads one cell of the absorbance table; the wavelength output is discarded, and out-of-range
// indices throw std::out_of_range.
double absCell(int row, int col)
{
    double wl = 0, a = 0;
    Absorbance::TableAbsorbance(row, col, wl, a);
    return a;
}

// Same for the Beer-Lambert table, which has columns 0 to 6.
double beerCell(int row, int col)
{
    double wl = 0, a = 0;
    Beer_Lambert::TableBeerLambert(row, col, wl, a);
    return a;
}

// Gathers one column over every row, including the rows past 780 nm that the graphs do not draw.
std::vector<double> absColumn(int col)
{
    std::vector<double> v;
    for (int r = 0; r < Absorbance::kRows; ++r)
        v.push_back(absCell(r, col));
    return v;
}

std::vector<double> beerColumn(int col)
{
    std::vector<double> v;
    for (int r = 0; r < Beer_Lambert::kRows; ++r)
        v.push_back(beerCell(r, col));
    return v;
}

// Compares in rounded hundredths, so a literal such as 401.57 finds its row even when the two
// doubles differ in the last bits; with no match it records a failure and returns -1.
int rowAt(double nm)
{
    for (int r = 0; r < Absorbance::kRows; ++r) {
        if (std::nearbyint(Absorbance::RowWavelength(r) * 100) == std::nearbyint(nm * 100))
            return r;
    }
    ADD_FAILURE() << "no row at " << nm;
    return -1;
}

// Rows (inclusive) where a column is exactly 0.
std::vector<int> zeroRows(const std::vector<double>& col)
{
    std::vector<int> rows;
    for (int r = 0; r < static_cast<int>(col.size()); ++r) {
        if (col[r] == 0)
            rows.push_back(r);
    }
    return rows;
}

// Both ends are included; from > to gives an empty vector.
std::vector<int> range(int from, int to)
{
    std::vector<int> v;
    for (int r = from; r <= to; ++r)
        v.push_back(r);
    return v;
}

// a is taken by value, so the caller's vector is not changed.
std::vector<int> join(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The cell at `keep` rows is the largest of rows [from, to], every other strictly below.
void expectStrictMax(const std::vector<double>& col, std::set<int> keep, int from, int to)
{
    // keep must not be empty: its smallest row supplies the value that every other kept row must
    // equal.
    const double top = col[*keep.begin()];
    for (int k : keep)
        EXPECT_EQ(col[k], top) << "row " << k;
    for (int r = from; r <= to; ++r) {
        if (!keep.count(r)) {
            EXPECT_LT(col[r], top) << "row " << r;
        }
    }
}

// The cell at `keep` rows is the smallest (of the non-zero cells when skipZeros).
void expectStrictMin(const std::vector<double>& col, std::set<int> keep, bool skipZeros)
{
    // As above, with zeros skipped on request so a column with a zero tail can have its smallest
    // non-zero cell checked.
    const double low = col[*keep.begin()];
    for (int k : keep)
        EXPECT_EQ(col[k], low) << "row " << k;
    for (int r = 0; r < static_cast<int>(col.size()); ++r) {
        if (keep.count(r) || (skipZeros && col[r] == 0))
            continue;
        EXPECT_GT(col[r], low) << "row " << r;
    }
}

} // namespace

// Row r lies at 400 nm plus floor(5025·r / 32) hundredths; for r = 1, 5025 / 32 truncates to 157,
// giving 401.57. Column 0 of both tables returns that wavelength in both outputs.
TEST(SpectralGrid, EveryRowFollowsTheCutRule)
{
    for (int r = 0; r < Absorbance::kRows; ++r) {
        SCOPED_TRACE(r);
        // Integer division truncates, so successive rows differ by 157 or 158 hundredths: the
        // exact step is 157.03.
        const long hundredths = 40000 + (5025L * r) / 32;
        EXPECT_EQ(Absorbance::RowWavelength(r), hundredths / 100.0);
        double wl = 0, a = 0, wl2 = 0, b = 0;
        Absorbance::TableAbsorbance(r, 0, wl, a);
        EXPECT_EQ(wl, Absorbance::RowWavelength(r));
        EXPECT_EQ(a, wl);
        Beer_Lambert::TableBeerLambert(r, 0, wl2, b);
        EXPECT_EQ(wl2, wl);
        EXPECT_EQ(b, wl);
        if (r > 0) {
            const double step =
                std::nearbyint((Absorbance::RowWavelength(r) - Absorbance::RowWavelength(r - 1)) * 100);
            EXPECT_TRUE(step == 157 || step == 158);
        }
    }
    // Row 242 (780.01) is the first past 780 nm; row 254 (floor(1276350 / 32) = 39885, i.e.
    // 798.85) is the last.
    const struct {
        int row;
        double nm;
    } cases[] = {{0, 400.00},   {1, 401.57},   {16, 425.12},  {32, 450.25},  {83, 530.33}, {191, 699.92},
                 {192, 701.50}, {240, 776.87}, {241, 778.44}, {242, 780.01}, {254, 798.85}};
    for (const auto& c : cases)
        EXPECT_EQ(Absorbance::RowWavelength(c.row), c.nm) << c.row;
}

// A row matches only when it lies strictly less than 1 nm away: 401 is exactly 1.00 from row 0, so
// it gets row 1 (401.57), and 399 and 799.85 find none.
TEST(SpectralGrid, IndexLambdaTakesTheFirstRowWithinOneNanometre)
{
    const struct {
        double nm;
        std::optional<int> row;
    } cases[] = {{399, std::nullopt},
                 {399.5, 0},
                 {400, 0},
                 {400.8, 0},
                 {401, 1},
                 {404, 2},
                 {450, 32},
                 {500, 64},
                 {530, 83},
                 {550, 95},
                 {776, 239},
                 {777, 240},
                 {778, 241},
                 {779, 241},
                 {780, 242},
                 {799, 254},
                 {799.85, std::nullopt},
                 {800, std::nullopt},
                 {-5, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(Absorbance::IndexLambda(c.nm), c.row) << c.nm;

    // Every whole wavelength of the sliders finds a row; 101 of them lie within
    // 1 nm of two rows, and for 51 the first row is not the nearest.
    int two = 0, notNearest = 0;
    // Every whole nanometre from 400 to 780 must find a row, or the sliders would have none to
    // read.
    for (int nm = 400; nm <= 780; ++nm) {
        const auto row = Absorbance::IndexLambda(nm);
        ASSERT_TRUE(row.has_value()) << nm;
        int within = 0, nearest = 0;
        for (int r = 0; r < Absorbance::kRows; ++r) {
            const double d = std::fabs(Absorbance::RowWavelength(r) - nm);
            within += d < 1.0;
            // Strict < keeps the lower row on a tie of distances.
            if (d < std::fabs(Absorbance::RowWavelength(nearest) - nm))
                nearest = r;
        }
        two += within == 2;
        notNearest += *row != nearest;
    }
    EXPECT_EQ(two, 101);
    EXPECT_EQ(notNearest, 51);
}

// Row -1 or 255 and column -1 or 13 all throw before either output is written, so the -7 sentinels
// survive.
TEST(SpectralTables, LookupsOutsideTheTableThrowAndWriteNothing)
{
    const struct {
        int row, col;
    } bad[] = {{-1, 1}, {255, 1}, {0, -1}, {0, 13}};
    for (const auto& c : bad) {
        double wl = -7, a = -7;
        EXPECT_THROW(Absorbance::TableAbsorbance(c.row, c.col, wl, a), std::out_of_range);
        EXPECT_EQ(wl, -7);
        EXPECT_EQ(a, -7);
    }
    double wl = -7, a = -7;
    EXPECT_THROW(Beer_Lambert::TableBeerLambert(0, 7, wl, a), std::out_of_range);
    EXPECT_THROW(Beer_Lambert::TableBeerLambert(255, 0, wl, a), std::out_of_range);
    EXPECT_EQ(wl, -7);
    EXPECT_EQ(a, -7);
    // Column 12 and, in the Beer-Lambert table, row 254 with column 6 are the last valid cells;
    // the call writes the row's wavelength, 798.85.
    Absorbance::TableAbsorbance(0, 12, wl, a); // the last column is inside
    Beer_Lambert::TableBeerLambert(254, 6, wl, a);
    EXPECT_EQ(wl, 798.85);
}

// EXPECT_EQ demands the very double of each literal, so a rebuilt table must store the same
// eight-decimal values, not close ones.
TEST(AbsorbanceTable, KnownRowsAndCellsAreExact)
{
    const struct {
        int row;
        double a[12];
    } rows[] = {
        {0,
         {0.16877031, 0.14399655, 0.33114835, 0.14236601, 0.29533481, 0.12188052, 0.34122568, 0.13436311,
          0.58838029, 0.40120949, 0.46750041, 0.34246611}},
        {32,
         {0.04866248, 0.00952795, 1.11520464, 0.27302842, 0.06003171, 0.00568285, 1.18976748, 0.45087407,
          1.20551195, 0.14327111, 1.35163999, 0.20978523}},
        {64,
         {0.48571795, 0, 0.25476902, 0.83743559, 0.03063069, 0, 1.28483264, 1.27327279, 0.83238733,
          0.21903497, 1.16941133, 0.74112337}},
        {95,
         {0.9905491, 0.00621119, 0, 0.90517962, 0.15608236, 0.09712721, 0.17999569, 1.05305673, 0.49880376,
          0.68172792, 0.27083521, 2.24412514}},
        {127,
         {0.11182051, 0.06545105, 0, 0.06889825, 0.80576325, 0.62251162, 0, 0.02149993, 0.88173527,
          1.49485002, 0.08932225, 0.36552273}},
        {159,
         {0.05467916, 0.25080496, 0, 0, 1.75696195, 1.1106983, 0, 0.00418937, 0.69897, 1.15490196, 0.07628981,
          0.07211659}},
        {191,
         {0.01551769, 0.62251162, 0, 0, 0.05394094, 0, 0, 0.00235155, 0.0292813, 0.06803389, 0.07473949,
          0.07753405}},
        {223, {0, 0.99697053, 0, 0, 0.00340078, 0, 0, 0.0009565, 0, 0.00348833, 0.07577242, 0.082232}},
        {242, {0, 1.1123827, 0, 0, 0.0051112, 0, 0, 0, 0, 0.0074023, 0.07473949, 0.08013775}},
        {254,
         {0, 1.14691047, 0, 0, 0.01399007, 0, 0.00379489, 0.00533098, 0.00445255, 0.01732181, 0.08581557,
          0.0893756}},
    };
    for (const auto& r : rows) {
        for (int c = 1; c <= 12; ++c)
            EXPECT_EQ(absCell(r.row, c), r.a[c - 1]) << "row " << r.row << " column " << c;
    }
    // These cells are found by wavelength through rowAt, so a shifted grid fails here as well as
    // in the grid tests.
    const struct {
        int col;
        double nm, a;
    } cells[] = {{1, 533.47, 1.07314329},  {1, 552.32, 1.03292027},  {2, 778.44, 1.11125904},
                 {2, 797.28, 1.1511953},   {3, 454.96, 1.12726117},  {4, 530.33, 1.05650548},
                 {5, 643.39, 1.82973829},  {5, 767.45, 0.00043451},  {6, 635.54, 1.52870829},
                 {6, 428.26, 0.15552282},  {7, 489.50, 1.36151074},  {8, 517.77, 1.39469495},
                 {9, 459.67, 1.2069084},   {9, 622.98, 1.06550155},  {10, 622.98, 1.72584215},
                 {11, 476.94, 1.4202164},  {11, 478.51, 1.4202164},  {11, 674.80, 0.07216787},
                 {12, 555.46, 2.29242982}, {12, 557.03, 2.29242982}, {12, 654.39, 0.07180905}};
    for (const auto& c : cells)
        EXPECT_EQ(absCell(rowAt(c.nm), c.col), c.a) << "column " << c.col << " at " << c.nm;
}

// v·1e8 must lie within 1e-4 of a whole number, i.e. no cell has more than eight decimals; the
// largest, 2.29242982, is column 12's tied maximum.
TEST(AbsorbanceTable, ValuesAreNonNegativeWithEightDecimalsAtMost)
{
    double largest = 0;
    for (int c = 1; c <= 12; ++c) {
        for (double v : absColumn(c)) {
            EXPECT_GE(v, 0);
            EXPECT_LT(std::fabs(v * 1e8 - std::nearbyint(v * 1e8)), 1e-4) << v;
            largest = std::max(largest, v);
        }
    }
    EXPECT_EQ(largest, 2.29242982);
}

// Maxima are checked over rows 0 to 241, the rows the graphs draw; a two-row set such as {49, 50}
// requires an exact tie.
TEST(AbsorbanceTable, MaximaAndSecondBands)
{
    // Main maximum of each column over the drawn rows (0 to 241, up to 780 nm).
    const struct {
        int col;
        std::set<int> rows;
    } maxima[] = {{1, {85}}, {2, {241}}, {3, {35}}, {4, {83}},   {5, {155}},     {6, {150}},
                  {7, {57}}, {8, {75}},  {9, {38}}, {10, {142}}, {11, {49, 50}}, {12, {99, 100}}};
    for (const auto& m : maxima) {
        SCOPED_TRACE(m.col);
        expectStrictMax(absColumn(m.col), m.rows, 0, 241);
    }
    // Second maxima: permanganate's at 552.32 nm, the small blue band of E133,
    // the second band of bromothymol blue, and the copper sulfate's rise past 780 nm.
    const auto c1 = absColumn(1);
    // Row 97 is 552.32 nm; the extra check that row 96 is lower makes it a rise, not the tail of
    // the main band.
    expectStrictMax(c1, {97}, 90, 241);
    EXPECT_LT(c1[96], c1[97]);
    expectStrictMax(absColumn(6), {18}, 0, 32);
    expectStrictMax(absColumn(9), {142}, 80, 241);
    // Copper sulfate peaks at row 253, beyond the drawn rows, so this check spans all 255.
    expectStrictMax(absColumn(2), {253}, 0, 254);
}

TEST(AbsorbanceTable, ZeroStretchesAndLowerBounds)
{
    const struct {
        int col;
        std::vector<int> rows;
    } zeros[] = {{1, range(rowAt(750.17), 254)},
                 {3, range(rowAt(527.19), 254)},
                 {4, range(rowAt(616.70), 254)},
                 {5, {}},
                 {6, join(range(rowAt(451.82), rowAt(503.64)), range(rowAt(699.92), 254))},
                 {7, join(join(range(rowAt(590.00), rowAt(627.69)), range(rowAt(630.83), rowAt(655.96))),
                          range(rowAt(666.95), rowAt(791.00)))},
                 {8, range(rowAt(754.89), rowAt(783.15))},
                 {9, range(rowAt(723.48), rowAt(791.00))},
                 {10, {}},
                 {11, {}},
                 {12, {}}};
    // The total is summed after the per-column checks: 620 exact zeros over the twelve columns.
    int total = 0;
    for (const auto& z : zeros) {
        EXPECT_EQ(zeroRows(absColumn(z.col)), z.rows) << "column " << z.col;
    }
    for (int c = 1; c <= 12; ++c)
        total += static_cast<int>(zeroRows(absColumn(c)).size());
    EXPECT_EQ(total, 620);

    // Copper sulfate: 14 exact zeros between 454.96 and 533.47 nm (both ends
    // among them), below 0.01 from 440 to 555 nm and not below it elsewhere.
    const auto c2 = absColumn(2);
    // Both ends of the stretch are zeros, as the front and back checks require.
    const auto z2 = zeroRows(c2);
    ASSERT_EQ(z2.size(), 14u);
    EXPECT_EQ(z2.front(), rowAt(454.96));
    EXPECT_EQ(z2.back(), rowAt(533.47));
    // The 440 to 555 nm bounds are inclusive on the row wavelength.
    for (int r = 0; r < Absorbance::kRows; ++r) {
        const double nm = Absorbance::RowWavelength(r);
        if (nm >= 440 && nm <= 555) {
            EXPECT_LT(c2[r], 0.01) << nm;
        } else {
            EXPECT_GE(c2[r], 0.01) << nm;
        }
    }

    // Columns 5, 11 and 12 have no zeros, so each minimum is taken over the whole column.
    expectStrictMin(absColumn(5), {rowAt(767.45)}, false);
    expectStrictMin(absColumn(11), {rowAt(674.80)}, false);
    expectStrictMin(absColumn(12), {rowAt(654.39)}, false);
}

// The 0.75276345 of row 85, column 1 is also the absorbance table's permanganate at that row.
TEST(BeerLambertTable, KnownRowsAndCellsAreExact)
{
    const struct {
        int row;
        double a[6];
    } rows[] = {
        {0, {0.12534427, 0.14892519, 0.08942895, 0.09151498, 0.04978123, 0.03706271}},
        {32, {0.02877055, 0.06706986, 0.02081597, 0.03484535, 0.02410886, 0.01103993}},
        {64, {0.33761998, 0.30181243, 0.18782223, 0.14539036, 0.05933413, 0.03114363}},
        {83, {0.71130374, 0.59636481, 0.3910463, 0.28433086, 0.10796108, 0.05779346}},
        {85, {0.75276345, 0.62948691, 0.4160082, 0.30207356, 0.11543119, 0.062031}},
        {86, {0.75055704, 0.62653628, 0.41544264, 0.30137757, 0.11565785, 0.06238182}},
        {92, {0.64187471, 0.53895191, 0.34872199, 0.25602013, 0.09794269, 0.05178271}},
        {95, {0.6920763, 0.57921938, 0.37602749, 0.27368039, 0.1031983, 0.055172}},
        {97, {0.7235382, 0.60537324, 0.39577395, 0.287182, 0.10812817, 0.05848857}},
        {98, {0.72262003, 0.60414962, 0.39718066, 0.28743447, 0.10784972, 0.05873709}},
        {127, {0.06777999, 0.08349341, 0.03555179, 0.03287342, 0.01215505, 0.00563885}},
        {159, {0.02872415, 0.04793441, 0.01202108, 0.01682493, 0.00541892, 0.00270101}},
        {191, {0.00621119, 0.02682595, 0, 0.0070049, 0.00392635, 0.00187149}},
        {223, {0, 0.01986022, 0, 0.00480371, 0.00577086, 0.00467199}},
        {242, {0, 0.01309397, 0, 0, 0.00034757, 0.00174066}},
        {254, {0, 0.01736701, 0, 0, 0.00427708, 0.00366348}},
    };
    for (const auto& r : rows) {
        for (int c = 1; c <= 6; ++c)
            EXPECT_EQ(beerCell(r.row, c), r.a[c - 1]) << "row " << r.row << " column " << c;
    }
    const struct {
        int col;
        double nm, a;
    } cells[] = {{1, 701.50, 0.00585889}, {1, 715.63, 0.00047799}, {1, 717.20, 0},
                 {2, 717.20, 0.02264227}, {2, 773.73, 0.01175328}, {3, 696.78, 0.00013031},
                 {4, 775.30, 0.0002172},  {4, 794.14, 0.00047799}, {5, 778.44, 0.00017375},
                 {6, 670.09, 0.00104356}, {6, 671.66, 0.00104356}};
    for (const auto& c : cells)
        EXPECT_EQ(beerCell(rowAt(c.nm), c.col), c.a) << "column " << c.col << " at " << c.nm;
}

// Each column has its main maximum, the one dip at row 92 and a second maximum; the second is
// searched from row 92 onward so the main band does not mask it.
TEST(BeerLambertTable, MaximaDipAndSecondMaxima)
{
    const struct {
        int col, main, second;
    } cols[] = {{1, 85, 97}, {2, 85, 97}, {3, 85, 98}, {4, 85, 98}, {5, 86, 97}, {6, 86, 98}};
    double largest = 0;
    for (const auto& c : cols) {
        SCOPED_TRACE(c.col);
        const auto col = beerColumn(c.col);
        expectStrictMax(col, {c.main}, 0, 254);
        // Row 92 (544.46 nm) is the one lowest point between the two maxima.
        for (int r = c.main; r <= c.second; ++r) {
            if (r != 92) {
                EXPECT_GT(col[r], col[92]) << r;
            }
        }
        expectStrictMax(col, {c.second}, 92, 254);
        // The row before the second maximum must be lower, so it is a peak and not a plateau
        // start.
        EXPECT_LT(col[c.second - 1], col[c.second]);
        for (double v : col) {
            EXPECT_GE(v, 0);
            EXPECT_LT(std::fabs(v * 1e8 - std::nearbyint(v * 1e8)), 1e-4) << v;
            largest = std::max(largest, v);
        }
    }
    // The largest cell of all six columns is the stock solution's maximum at row 85.
    EXPECT_EQ(largest, 0.75276345);
}

TEST(BeerLambertTable, ZerosAndSmallestValues)
{
    // Column 4's zeros stop at 250 and resume at 252: row 251 is the one non-zero cell between
    // them.
    EXPECT_EQ(zeroRows(beerColumn(1)), range(202, 254));
    EXPECT_EQ(zeroRows(beerColumn(2)), std::vector<int>{});
    EXPECT_EQ(zeroRows(beerColumn(3)), range(190, 254));
    EXPECT_EQ(zeroRows(beerColumn(4)), join(range(240, 250), range(252, 254)));
    EXPECT_EQ(zeroRows(beerColumn(5)), std::vector<int>{});
    EXPECT_EQ(zeroRows(beerColumn(6)), std::vector<int>{});
    {
        SCOPED_TRACE("stock");
        // The stock and 60 % columns end in zeros, so their minima are taken over non-zero cells.
        expectStrictMin(beerColumn(1), {201}, true);
    }
    {
        SCOPED_TRACE("80%");
        expectStrictMin(beerColumn(2), {238}, false);
    }
    {
        SCOPED_TRACE("60%");
        expectStrictMin(beerColumn(3), {189}, true);
    }
    {
        SCOPED_TRACE("20%");
        expectStrictMin(beerColumn(5), {241}, false);
    }
    {
        SCOPED_TRACE("10%");
        // The 10 % column's minimum is a tie at 670.09 and 671.66 nm.
        expectStrictMin(beerColumn(6), {172, 173}, false);
    }
}

// Rows 62 to 116 make 55 rows, hence the division by 55 below.
TEST(BeerLambertTable, RatiosToTheStockSolutionInItsBand)
{
    // The band is exactly where the stock solution absorbs 0.3 or more: rows 62 to 116.
    const auto c1 = beerColumn(1);
    for (int r = 0; r < Beer_Lambert::kRows; ++r)
        EXPECT_EQ(c1[r] >= 0.3, r >= 62 && r <= 116) << r;

    const struct {
        int col;
        double mean, low, high;
    } ratios[] = {{2, 0.856, 0.835, 0.901},
                  {3, 0.550, 0.539, 0.567},
                  {4, 0.407, 0.395, 0.437},
                  {5, 0.158, 0.149, 0.186},
                  {6, 0.084, 0.078, 0.103}};
    // Ratios are compared after rounding to three decimals, as the expected figures are given.
    auto round3 = [](double v) { return std::nearbyint(v * 1000) / 1000; };
    for (const auto& q : ratios) {
        SCOPED_TRACE(q.col);
        const auto col = beerColumn(q.col);
        // low starts at 10, far above any ratio here, and high at 0.
        double sum = 0, low = 10, high = 0;
        for (int r = 62; r <= 116; ++r) {
            // Inside the band the stock value is at least 0.3, so the division never meets zero.
            const double ratio = col[r] / c1[r];
            sum += ratio;
            low = std::min(low, ratio);
            high = std::max(high, ratio);
        }
        EXPECT_DOUBLE_EQ(round3(sum / 55), q.mean);
        EXPECT_DOUBLE_EQ(round3(low), q.low);
        EXPECT_DOUBLE_EQ(round3(high), q.high);
    }

    // Outside the band the dilutions often absorb more than the stronger solution.
    const auto c2 = beerColumn(2), c3 = beerColumn(3), c4 = beerColumn(4);
    // Counts, over all rows, where the 80 % solution exceeds the stock and where the 40 % exceeds
    // the 60 %.
    int above21 = 0, above43 = 0;
    for (int r = 0; r < Beer_Lambert::kRows; ++r) {
        above21 += c2[r] > c1[r];
        above43 += c4[r] > c3[r];
    }
    EXPECT_EQ(above21, 186);
    EXPECT_EQ(above43, 146);
}

TEST(BeerLambertTable, FittedLineClimbsWheneverItPassesTheTop)
{
    // The plot ends its line on the top of the frame when the line passes above
    // it; for every wavelength, set of ticked concentrations, thickness and top
    // that happens only with a rising line, so the cut point is always defined.
    int cases = 0;
    for (int nm = 400; nm <= 780; ++nm) {
        const int row = *Absorbance::IndexLambda(nm);
        // Masks 1 to 63 cover every non-empty set of the six concentrations, bit k ticking column
        // k.
        for (int mask = 1; mask < 64; ++mask) {
            bool ticked[6];
            for (int k = 0; k < 6; ++k)
                ticked[k] = mask >> k & 1;
            for (double l : {0.5, 1.0, 1.5}) {
                const auto p = Beer_Lambert::ConcentrationPoints(row, ticked, l);
                const auto fit = Beer_Lambert::FitLine(p.x, p.y);
                // A fit must exist for every set, even one with a single concentration ticked.
                ASSERT_TRUE(fit.has_value());
                for (int top = 1; top <= 12; ++top) {
                    // slope + intercept is the fitted line at x = 1; the tops run from 0.1 to 1.2.
                    if (fit->slope + fit->intercept > top / 10.0) {
                        ++cases;
                        EXPECT_GT(fit->slope, 0) << nm << " " << mask << " " << l;
                    }
                }
            }
        }
    }
    // Requires at least one case above a top, so the slope check cannot pass vacuously.
    EXPECT_GT(cases, 0);
}
