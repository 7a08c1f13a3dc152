/*
 * Checks the tables of spectral lines. Lookup by element name must match a key exactly. The
 * element tables come back in a fixed key order with fixed line counts, and each lookup returns
 * the table's own storage. Entries keep their stored order. The Fraunhofer table holds 31 values,
 * including a repeated one and six outside 380-780 nm.
 */
#include "lessons/spectrum/SpectralLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace spectrum;

TEST(SpectralLines, LookupIsExactCharacterByCharacter)
{
    // Each miss differs from a stored key only by case, accent, spelling or a trailing space, or
    // is empty or absent, so no normalisation may happen.
    for (const char16_t* miss : {u"", u"sodium", u"SODIUM", u"Helium", u"Hydrogene", u"Neon", u"Sodium "}) {
        SCOPED_TRACE(QString::fromUtf16(miss).toStdString());
        EXPECT_FALSE(elementLines(QStringView(miss)).has_value());
    }
    const auto sodium = elementLines(u"Sodium");
    ASSERT_TRUE(sodium.has_value());
    // Copying the range into a vector checks both values and their order in one comparison.
    EXPECT_EQ(std::vector<double>(sodium->begin(), sodium->end()), (std::vector<double>{589.0, 589.59}));
}

TEST(SpectralLines, ElementTablesHoldTheirCountsInAlphabeticalOrder)
{
    const struct {
        const char16_t* key;
        std::size_t count;
    } expected[] = {
        {u"Calcium", 17}, {u"Hélium", 5}, {u"Hydrogène", 7}, {u"Magnésium", 8},
        {u"Mercure", 7},  {u"Néon", 16},  {u"Potassium", 4}, {u"Sodium", 2},
    };
    const auto tables = elementTables();
    ASSERT_EQ(tables.size(), std::size(expected));
    std::size_t total = 0;
    // The extremes start beyond any wavelength, so the first line read replaces both.
    double lowest = 1e9, highest = 0;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        EXPECT_EQ(tables[i].key, QStringView(expected[i].key));
        EXPECT_EQ(tables[i].lines.size(), expected[i].count);
        const auto found = elementLines(QStringView(expected[i].key));
        ASSERT_TRUE(found.has_value());
        // Equal data pointers show the lookup returns a view on the table's own array, not a copy.
        EXPECT_EQ(found->data(), tables[i].lines.data());
        total += tables[i].lines.size();
        for (double w : tables[i].lines) {
            lowest = std::min(lowest, w);
            highest = std::max(highest, w);
        }
    }
    // 17 + 5 + 7 + 8 + 7 + 16 + 4 + 2 = 66 lines across the eight tables.
    EXPECT_EQ(total, 66u);
    EXPECT_DOUBLE_EQ(lowest, 382.94);
    EXPECT_DOUBLE_EQ(highest, 769.9);
}

TEST(SpectralLines, StoredOrderIsKept)
{
    // The magnesium and mercury pairs fall while the calcium and hydrogen pairs rise, so the
    // tables are sorted neither way.
    const auto mg = *elementLines(u"Magnésium");
    EXPECT_DOUBLE_EQ(mg[5], 518.36);
    EXPECT_DOUBLE_EQ(mg[6], 448.11);
    const auto hg = *elementLines(u"Mercure");
    EXPECT_DOUBLE_EQ(hg[2], 546.07);
    EXPECT_DOUBLE_EQ(hg[3], 398.39);
    const auto ca = *elementLines(u"Calcium");
    EXPECT_DOUBLE_EQ(ca[0], 393.37);
    EXPECT_DOUBLE_EQ(ca[1], 396.85);
    const auto h = *elementLines(u"Hydrogène");
    EXPECT_DOUBLE_EQ(h[5], 486.13);
    EXPECT_DOUBLE_EQ(h[6], 656.28);
}

TEST(SpectralLines, FraunhoferTable)
{
    const auto f = fraunhoferLines();
    ASSERT_EQ(f.size(), 31u);
    // Entries 16 and 17 hold the same wavelength, so duplicates are kept.
    EXPECT_DOUBLE_EQ(f[16], 516.891);
    EXPECT_DOUBLE_EQ(f[17], 516.891);
    std::vector<double> outside;
    for (double w : f)
        if (w < 380 || w > 780)
            outside.push_back(w);
    // Listed in table order, these show that the table is not cut to the visible band.
    EXPECT_EQ(outside, (std::vector<double>{299.444, 302.108, 336.112, 358.121, 822.696, 898.765}));
    EXPECT_DOUBLE_EQ(f[4], 382.044);
    EXPECT_DOUBLE_EQ(f[28], 759.37);
}
