// The reference solar spectrum: its grid, its telling rows, its zeros and
// maxima, and how the slice lookups refuse what is not theirs.

#include "data/solar/Sun_Spectral.h"

#include <cfloat>
#include <stdexcept>

#include <gtest/gtest.h>

using namespace Sun_Spectral;

namespace {

using Lookup = void (*)(double, double, double&, double&);

// One row of the table: its index, its wavelength in nanometres, and its values in columns 1 and
// 2.
struct Row {
    int row;
    double nm;
    double seaLevel;
    double outside;
};

// Each value the shortest decimal of the stored double.
const Row kTellingRows[] = {
    {0, 280, 2.5361e-26, 0.082},    {240, 400, 0.83989, 1.6885},      {241, 401, 0.87691, 1.752},
    {291, 451, 1.3376, 2.142},      {371, 531, 1.4348, 1.995},        {500, 660, 1.2668, 1.558},
    {501, 661, 1.2618, 1.566},      {1000, 1160, 0.27371, 0.52928},   {1001, 1161, 0.33167, 0.51899},
    {1500, 1660, 0.21721, 0.22412}, {1501, 1661, 0.21774, 0.22543},   {1540, 1700, 0.19464, 0.20539},
    {1541, 1702, 0.19874, 0.2052},  {1542, 1705, 0.19275, 0.20428},   {1727, 2630, 2.8026e-45, 0.04116},
    {1735, 2670, 0, 0.0391},        {1801, 3000, 0.0079442, 0.02525}, {2001, 4000, 0.0071199, 0.00868},
};

} // namespace

TEST(SolarTable, TellingRowsThroughTheWholeLookup)
{
    for (const Row& t : kTellingRows) {
        double nm = -1, value = -1;
        // TableSoleil(column, row, nm, value) writes the row's wavelength to nm and the chosen
        // column's entry to value; column 0 repeats the wavelength.
        TableSoleil(1, t.row, nm, value);
        EXPECT_EQ(nm, t.nm) << t.row;
        EXPECT_EQ(value, t.seaLevel) << t.row;
        TableSoleil(2, t.row, nm, value);
        EXPECT_EQ(value, t.outside) << t.row;
        TableSoleil(0, t.row, nm, value);
        EXPECT_EQ(value, t.nm) << "column 0 gives the wavelength, row " << t.row;
    }
}

TEST(SolarTable, GridRule)
{
    for (int r = 0; r < kRows; ++r) {
        // Four spacings: 0.5 nm from 280 up to row 240 (400 nm), then 1 nm up to row 1540 (1700
        // nm), then one step to 1702 at row 1541. After that come 5 nm steps from 1705, so row
        // 2001 is 1705 + 5 × 459 = 4000.
        const double expected = r <= 240    ? 280 + 0.5 * r
                                : r <= 1540 ? r + 160.0
                                : r == 1541 ? 1702.0
                                            : 1705.0 + 5 * (r - 1542);
        EXPECT_EQ(kTable[static_cast<std::size_t>(r)][0], expected) << r;
    }
}

TEST(SolarTable, ZerosMaximaAndOrder)
{
    // One pass checks each row's bounds, counts the zeros in column 1 and the values there too
    // small for a normal float, and tracks where each column peaks.
    int zeros = 0, maxRow1 = -1, maxRow2 = -1, belowFloat = 0;
    double max1 = -1, max2 = -1;
    for (int r = 0; r < kRows; ++r) {
        const auto& row = kTable[static_cast<std::size_t>(r)];
        EXPECT_GE(row[1], 0.0) << r;
        EXPECT_GT(row[2], 0.0) << r;
        EXPECT_LE(row[1], row[2]) << r;
        if (row[1] == 0.0) {
            ++zeros;
            EXPECT_TRUE((r >= 1735 && r <= 1738) || r == 1741 || r == 1753) << r;
        }
        // Positive but under FLT_MIN, such as 2.8026e-45 at row 1727, so single precision cannot
        // hold it as a normal number.
        if (row[1] > 0.0 && row[1] < FLT_MIN) {
            ++belowFloat;
            EXPECT_TRUE(r == 1727 || r == 1742 || r == 1745 || r == 1752) << r;
        }
        if (row[1] > max1) {
            max1 = row[1];
            maxRow1 = r;
        } else {
            // A later value equal to the running maximum fails here, which proves the final
            // maximum is unique.
            EXPECT_LT(row[1], max1) << "the largest value occurs once, row " << r;
        }
        if (row[2] > max2) {
            max2 = row[2];
            maxRow2 = r;
        } else {
            EXPECT_LT(row[2], max2) << r;
        }
    }
    EXPECT_EQ(zeros, 6);
    EXPECT_EQ(belowFloat, 4);
    EXPECT_EQ(maxRow1, 371);
    EXPECT_EQ(max1, 1.4348);
    EXPECT_EQ(maxRow2, 291);
    EXPECT_EQ(max2, 2.142);
}

TEST(SolarTable, SlicesAnswerOnlyForTheirRows)
{
    const struct {
        Lookup lookup;
        int first;
        int last;
    } slices[] = {{TableSoleil1, 0, 500},
                  {TableSoleil2, 501, 1000},
                  {TableSoleil3, 1001, 1500},
                  {TableSoleil4, 1501, 2001}};
    // Each slice answers only for its own rows and throws std::out_of_range one row to either
    // side, leaving both outputs as they were.
    for (const auto& s : slices) {
        double nm = 0, value = 0;
        s.lookup(2, s.first, nm, value);
        EXPECT_EQ(nm, kTable[static_cast<std::size_t>(s.first)][0]);
        s.lookup(2, s.last, nm, value);
        EXPECT_EQ(value, kTable[static_cast<std::size_t>(s.last)][2]);
        for (int outside : {s.first - 1, s.last + 1}) {
            nm = -7;
            value = -7;
            EXPECT_THROW(s.lookup(1, outside, nm, value), std::out_of_range) << outside;
            EXPECT_EQ(nm, -7);
            EXPECT_EQ(value, -7);
        }
    }
}

TEST(SolarTable, FailuresLeaveTheOutputsAsStated)
{
    // Rows -1 and 2002 lie outside the table and throw before anything is written.
    for (double row : {-1.0, 2002.0}) {
        double nm = -7, value = -7;
        EXPECT_THROW(TableSoleil(1, row, nm, value), std::out_of_range);
        EXPECT_EQ(nm, -7);
        EXPECT_EQ(value, -7);
    }
    for (double column : {3.0, -1.0}) {
        double nm = -7, value = -7;
        EXPECT_THROW(TableSoleil(column, 0, nm, value), std::out_of_range);
        EXPECT_EQ(nm, 280) << "the wavelength is written before the column is checked";
        EXPECT_EQ(value, -7);
    }
}

TEST(SolarTable, FractionalRowsAndColumnsGoToTheEvenNeighbour)
{
    double nm = 0, value = 0;
    // Fractional indices round half to even: 2.5 goes to row 2 (281 nm) and 3.5 to row 4 (282 nm).
    TableSoleil(1, 2.5, nm, value);
    EXPECT_EQ(nm, 281);
    TableSoleil(1, 3.5, nm, value);
    EXPECT_EQ(nm, 282);
    TableSoleil(1.5, 0, nm, value);
    EXPECT_EQ(value, 0.082) << "column 1.5 reads column 2";
    TableSoleil(0.5, 0, nm, value);
    EXPECT_EQ(value, 280) << "column 0.5 reads column 0";
    // 500.5 goes to 500, which only the first slice holds.
    TableSoleil(1, 500.5, nm, value);
    EXPECT_EQ(nm, 660);
}
