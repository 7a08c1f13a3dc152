// The CIE colour-matching tables against their published sums and rows, the
// wavelength marks against a computation of their own, the overlays, and the
// chromaticity window from its menu item.

#include "SpacesTestSupport.h"

#include "colour/SpectColor.h"
#include "lessons/spaces/CIEVespal.h"
#include "lessons/spaces/frmCIE.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/PictureBox.h"
#include "platform/surface/Surface.h"

#include <QTabWidget>

#include <cmath>

using namespace spaces_test;
using namespace CIEVespal;
using test_support::fakes;

namespace {

// Adds column k over every row of the table; k must be 0, 1 or 2, and nothing checks it.
double sumColumn(const CMFTable& t, int k)
{
    double s = 0;
    for (int i = 0; i < CMFRows; ++i)
        s += t[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)];
    return s;
}

// Returns a reference into the table, valid as long as the table lives; RowOf maps the wavelength
// to its row.
const std::array<double, 3>& row(const CMFTable& t, int wl)
{
    return t[static_cast<std::size_t>(RowOf(wl))];
}

} // namespace

TEST(CIETables, ColumnSumsAndStatedRows)
{
    // Value-initialised, so every row starts at zero before loading.
    CMFTable two{}, ten{};
    ChargeCIE1931(two);
    ChargeCIE1964(ten);
    const double sums2[] = {21.371575, 21.371387, 21.37169};
    const double sums10[] = {23.32937, 23.332329, 23.33428};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(sumColumn(two, k), sums2[k], 1e-9) << k;
        EXPECT_NEAR(sumColumn(ten, k), sums10[k], 1e-9) << k;
    }
    const struct {
        const CMFTable* t;
        int wl;
        std::array<double, 3> v;
    } rows[] = {
        {&two, 380, {0.001368, 0.000039, 0.00645}}, {&two, 500, {0.0049, 0.323, 0.272}},
        {&two, 555, {0.5121, 1, 0.00575}},          {&two, 780, {0.000042, 0.000015, 0}},
        {&ten, 380, {0.00016, 0.000017, 0.000705}}, {&ten, 500, {0.003816, 0.4608, 0.2185}},
        {&ten, 555, {0.6161, 0.9991, 0.001091}},    {&ten, 780, {0.000033, 0.000013, 0}},
    };
    for (const auto& r : rows)
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_EQ(row(*r.t, r.wl)[k], r.v[k]) << r.wl << " nm, column " << k;
    // the half-way values, up and down, and the peaks
    EXPECT_EQ(row(two, 425)[2], 1.0391);
    EXPECT_EQ(row(two, 535)[1], 0.9149);
    EXPECT_EQ(row(two, 555)[0], 0.5121);
    EXPECT_EQ(row(two, 535)[0], 0.2257);
    EXPECT_EQ(row(two, 550)[0], 0.4334);
    EXPECT_EQ(row(two, 620)[0], 0.8544);
    EXPECT_EQ(row(ten, 510)[0], 0.03747);
    EXPECT_EQ(row(ten, 680)[1], 0.01591);
    EXPECT_EQ(row(two, 600)[0], 1.0622);
    EXPECT_EQ(row(two, 445)[2], 1.7826);
    EXPECT_EQ(row(ten, 595)[0], 1.1343);
    EXPECT_EQ(row(ten, 445)[2], 2.0273);
    // From 380 to 780 nm in steps of 5, the 81 rows: the 2-degree z is zero exactly from 650 nm
    // on, and the 10-degree z from 560 nm on.
    for (int wl = 380; wl <= 780; wl += 5) {
        EXPECT_LE(row(two, wl)[0], 1.0622);
        EXPECT_LE(row(ten, wl)[2], 2.0273);
        EXPECT_EQ(row(two, wl)[2] == 0, wl >= 650) << wl;
        EXPECT_EQ(row(ten, wl)[2] == 0, wl >= 560) << wl;
    }
}

TEST(CIETables, FillingOverwritesRowsZeroToEightyOnly)
{
    CMFTable t{};
    // Row 81 is filled before loading and must survive both loads untouched.
    t[81] = {7, 8, 9};
    ChargeCIE1931(t);
    ChargeCIE1964(t);
    EXPECT_EQ(t[81], (std::array<double, 3>{7, 8, 9}));
    for (int wl = 380; wl <= 780; wl += 5)
        EXPECT_EQ(row(t, wl)[2], kCIE1964[RowOf(wl)][2]);
    // The 2-degree z at 600 nm is nonzero and the 10-degree z there is zero, so the second load
    // replaced even that value.
    EXPECT_EQ(row(t, 600)[2], 0.0);
}

TEST(CIEOverlays, MarksLandOnTheLocusWhereAnOwnComputationPutsThem)
{
    // The 2-degree rows at 500 and 550 nm and the 10-degree row at 520 nm,
    // as stated, and their chromaticities computed here.
    const double x500 = 0.0049 / (0.0049 + 0.323 + 0.272), y500 = 0.323 / (0.0049 + 0.323 + 0.272);
    // X + Y + Z = 0.5999, so x ≈ 0.00817 and y ≈ 0.53842.
    const Point p500 = Chromaticity(Diagram::XY1931, 0.0049, 0.323, 0.272);
    EXPECT_DOUBLE_EQ(p500.p, x500);
    EXPECT_DOUBLE_EQ(p500.q, y500);
    // With D = X + 15Y + 3Z = 7.571316, the 1960 v is 6Y / D and the 1976 v′ is 9Y / D, 1.5 times
    // as large.
    const double D = 0.003816 + 15 * 0.4608 + 3 * 0.2185;
    EXPECT_DOUBLE_EQ(Chromaticity(Diagram::UV1960, 0.003816, 0.4608, 0.2185).q, 6 * 0.4608 / D);
    EXPECT_DOUBLE_EQ(Chromaticity(Diagram::UV1976, 0.003816, 0.4608, 0.2185).q, 9 * 0.4608 / D);

    // 19 marks on every diagram, the same wavelengths
    for (auto [d, ten] : {std::pair{Diagram::XY1931, false}, std::pair{Diagram::UV1960, true},
                          std::pair{Diagram::UV1976, false}, std::pair{Diagram::UV1976, true}}) {
        int n = 0;
        // Of the 27 wavelengths from 420 to 680 nm in steps of 10, 19 carry a mark; 450 and 660 nm
        // do not.
        for (int wl = 420; wl <= 680; wl += 10)
            n += MarkFor(d, ten, wl).has_value();
        EXPECT_EQ(n, 19);
        EXPECT_FALSE(MarkFor(d, ten, 450));
        EXPECT_FALSE(MarkFor(d, ten, 660));
    }
    const Mark m500 = *MarkFor(Diagram::XY1931, false, 500);
    EXPECT_EQ(m500.theta, 180);
    // A 180-degree tick runs 0.03 to the left and keeps its height.
    EXPECT_DOUBLE_EQ(TickEnd(p500, m500).p, x500 - 0.03);
    EXPECT_DOUBLE_EQ(TickEnd(p500, m500).q, y500);
    EXPECT_EQ(MarkFor(Diagram::UV1960, true, 500)->theta, 180);
    EXPECT_EQ(MarkFor(Diagram::UV1960, true, 520)->theta, 90);
    EXPECT_EQ(MarkFor(Diagram::UV1976, false, 500)->theta, 225);

    // drawn: white at the locus point and at the tick's end, on the picture's own locus
    vb::Surface s(409, 409);
    // The picture is set before the scale, so pixelX and pixelY then map diagram coordinates onto
    // it.
    s.setPicture(DiagramPicture(Diagram::XY1931, false));
    const Bounds b = DiagramBounds(Diagram::XY1931);
    s.Scale(b.left, b.top, b.right, b.bottom);
    const QRgb inside = s.image().pixel(s.pixelX(0.3), s.pixelY(0.35));
    EXPECT_NE(inside, qRgb(0, 0, 0)); // the white point region is filled
    EXPECT_EQ(s.image().pixel(s.pixelX(0.9), s.pixelY(0.9)), qRgb(0, 0, 0));
    LongueursOnde2deg(s, Diagram::XY1931);
    EXPECT_EQ(s.Point(x500, y500), vb::vbWhite);
    EXPECT_EQ(s.Point(x500 - 0.03, y500), vb::vbWhite);
    const Point p550 = Chromaticity(Diagram::XY1931, 0.4334, 0.995, 0.00875);
    EXPECT_EQ(s.Point(p550.p, p550.q), vb::vbWhite);
    // The 550-nm tick points at 45 degrees, so its end lies 0.03 × cos 45° to the right and as
    // much up.
    EXPECT_EQ(s.Point(p550.p + 0.03 * std::cos(M_PI / 4), p550.q + 0.03 * std::sin(M_PI / 4)), vb::vbWhite);
}

TEST(CIEOverlays, DrawingTheOverlaysTwiceChangesNoPixel)
{
    vb::Surface cmf(565, 357), a(409, 409), b(409, 409), c(409, 409), d(409, 409);
    const std::array<std::pair<vb::Surface*, Diagram>, 4> copies{
        {{&a, Diagram::XY1931}, {&b, Diagram::UV1960}, {&c, Diagram::UV1976}, {&d, Diagram::UV1976}}};
    for (auto [s, diagram] : copies) {
        const Bounds bd = DiagramBounds(diagram);
        // b and d get the 10-degree pictures, a and c the 2-degree ones.
        s->setPicture(DiagramPicture(diagram, s == &b || s == &d));
        s->Scale(bd.left, bd.top, bd.right, bd.bottom);
    }
    cmf.setFontName(QStringLiteral("Arial")); // the graph's own typeface, as the window gives it
    CIEView v;
    v.picCMF = &cmf;
    v.cie2deg1931 = &a;
    v.cie10deg1964 = &b;
    v.cie2deg1976 = &c;
    v.cie10deg1976 = &d;
    v.grid = {true, true, true, true};
    // Wavelength marks are off for the graph, index 0, and on for the four diagrams.
    v.wave = {false, true, true, true};
    DessinCIE(v);
    std::array<QImage, 5> once{cmf.Image(), a.Image(), b.Image(), c.Image(), d.Image()};
    // After one drawing the diagram differs from its bare picture, since the grid and marks are
    // drawn on top.
    EXPECT_NE(once[1], a.Picture());
    // A second drawing changes no pixel, so the overlays do not pile up.
    DessinCIE(v);
    EXPECT_EQ(cmf.Image(), once[0]);
    EXPECT_EQ(a.Image(), once[1]);
    EXPECT_EQ(b.Image(), once[2]);
    EXPECT_EQ(c.Image(), once[3]);
    EXPECT_EQ(d.Image(), once[4]); // the grid only: marks go on the selected copy
    // the graph without its grid: the curves alone, on white
    v.grid[0] = false;
    DessinCIE(v);
    // Without its grid the graph shows these two points as the same white background.
    EXPECT_EQ(cmf.Point(530, -0.1), cmf.Point(700, 2.15));
    EXPECT_NE(cmf.Image(), once[0]);
}

TEST_F(SpacesWindow, ChromaticityWindowFromItsMenuItem)
{
    // Item 3 of the spaces menu opens frmCIE.
    auto* w = open<frmCIE>(3, "frmCIE");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), QStringLiteral("Diagrammes de chromaticité"));
    auto* tabs = control<QTabWidget>(w, QStringLiteral("stbCIE"));
    EXPECT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(tabs->tabText(3), QStringLiteral("CIE 1976"));
    auto* xy = control<vb::PictureBox>(w, QStringLiteral("picCIE2deg1931(1)"));
    auto* uv2 = control<vb::PictureBox>(w, QStringLiteral("picCIE2deg1976(1)"));
    auto* uv10 = control<vb::PictureBox>(w, QStringLiteral("picCIE10deg1976(1)"));
    auto* cmf = control<vb::PictureBox>(w, QStringLiteral("picCMF"));
    EXPECT_EQ(xy->pixelsWide(), 409);
    EXPECT_EQ(xy->pixelsHigh(), 409);

    // the 500-nm mark of the 2-degree observer on the CIE 1931 diagram
    const Point p500 = Chromaticity(Diagram::XY1931, 0.0049, 0.323, 0.272);
    EXPECT_EQ(xy->Point(p500.p - 0.03, p500.q), vb::vbWhite);
    // clearing the marks of that diagram leaves the others as they were
    const QImage uvBefore = uv2->Image();
    control<vb::CheckBox>(w, QStringLiteral("chkWave(1)"))->setValue(0);
    // Unticking chkWave(1) redraws that diagram without its marks and leaves uv2 alone.
    EXPECT_NE(xy->Point(p500.p - 0.03, p500.q), vb::vbWhite);
    EXPECT_EQ(uv2->Image(), uvBefore);

    // the 10-degree observer on the CIE 1976 tab, then back
    tabs->setCurrentIndex(3);
    test_support::settle();
    EXPECT_TRUE(uv2->isVisible());
    EXPECT_FALSE(uv10->isVisible());
    // On the 1976 tab the observer option chooses which copy is shown: option 3 shows the
    // 10-degree copy and option 2 the 2-degree one.
    control<vb::OptionButton>(w, QStringLiteral("optChampVisuel(3)"))->setValue(true);
    test_support::settle();
    EXPECT_TRUE(uv10->isVisible());
    EXPECT_FALSE(uv2->isVisible());
    const Point p520 = Chromaticity(Diagram::UV1976, kCIE1964[RowOf(520)][0], kCIE1964[RowOf(520)][1],
                                    kCIE1964[RowOf(520)][2]);
    EXPECT_EQ(uv10->Point(p520.p, p520.q + 0.02), vb::vbWhite); // the 520-nm tick points up
    control<vb::CommandButton>(w, QStringLiteral("cmdCopy(3)"))->click();
    // The copy button of tab 3 puts the visible 10-degree picture.
    EXPECT_EQ(fakes().clipboard->stored, uv10->Image());
    control<vb::OptionButton>(w, QStringLiteral("optChampVisuel(2)"))->setValue(true);
    EXPECT_EQ(uv2->Image(), uvBefore);

    // the graph's copy, and the 10-degree curves with z peaking at 2.0273
    control<vb::CommandButton>(w, QStringLiteral("cmdCopy(0)"))->click();
    EXPECT_EQ(fakes().clipboard->stored, cmf->Image());
    // Every put in this test was preceded by a clear.
    EXPECT_EQ(fakes().clipboard->clears, fakes().clipboard->puts);
    control<vb::OptionButton>(w, QStringLiteral("optChampVisuel(1)"))->setValue(true);
    // (the segment from the peak on takes the colour of 450 nm)
    const vb::Color peak = cmf->Point(445, 2.0273);
    EXPECT_TRUE(peak == colour::SpectColor::WavelengthToColor(445) ||
                peak == colour::SpectColor::WavelengthToColor(450))
        << peak;
    // Just above the peak the graph shows its white background.
    EXPECT_EQ(cmf->Point(445, 2.0273 + 0.03), vb::vbWhite);

    closeFromMenu("frmCIE");
}
