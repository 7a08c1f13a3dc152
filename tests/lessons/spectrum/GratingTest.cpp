// The grating: number of orders, diffraction angles and screen points, the
// drawing's rays and front view, and the channel-wise merge of overlapping orders.

#include "lessons/spectrum/Decomposition_Prisme_Dessin.h"

#include "colour/SpectColor.h"
#include "platform/surface/Surface.h"

#include <cmath>

#include <gtest/gtest.h>

using namespace Decomposition_Prisme;

namespace {

// The rays of the diffracted orders: lines from the grating's face (0, -690).
std::vector<DrawStep> rays(const Scene& scene)
{
    std::vector<DrawStep> out;
    for (const DrawStep& s : scene.steps)
        if (s.kind == DrawStep::Kind::Line && s.x1 == 0 && s.y1 == -690)
            out.push_back(s);
    return out;
}

std::vector<DrawStep> frontLines(const Scene& scene)
{
    std::vector<DrawStep> out;
    for (const DrawStep& s : scene.steps)
        if (s.kind == DrawStep::Kind::MergedLine)
            out.push_back(s);
    return out;
}

} // namespace

TEST(Grating, OrdersByLineDensityAtNormalIncidence)
{
    const struct {
        int from, to, orders;
    } table[] = {{500, 500, 5}, {600, 700, 4}, {800, 900, 3}, {1000, 1600, 2}, {1700, 2000, 1}};
    for (const auto& row : table)
        for (int n = row.from; n <= row.to; n += 100)
            EXPECT_EQ(NombreOrdres(0, n), row.orders) << n;
    // Grazing incidence leaves no room for any order.
    EXPECT_EQ(NombreOrdres(90 * kDeg, 500), 0);
    EXPECT_EQ(NombreOrdres(-90 * kDeg, 2000), 0);
}

TEST(Grating, DiffractionAnglesAndScreenPoints)
{
    const double d = PasReseau(1000);
    // Positive orders fall left of the normal at normal incidence.
    const std::optional<Diffraction> o2 = Diffracte(0, 2, 380, d);
    const std::optional<Diffraction> o1 = Diffracte(0, 1, 760, d);
    ASSERT_TRUE(o2 && o1);
    EXPECT_NEAR(o2->x, -584.7, 0.05);
    EXPECT_NEAR(o1->x, o2->x, 1e-9);
    EXPECT_NEAR(Diffracte(0, 1, 780, d)->x, -623.2, 0.05);
    EXPECT_NEAR(Diffracte(0, -1, 780, d)->x, 623.2, 0.05);
    EXPECT_NEAR(Diffracte(0, 2, 448, d)->x, -1008.9, 0.05);
    // Order 2 has no ray from 500 nm up.
    EXPECT_TRUE(Diffracte(0, 2, 499, d).has_value());
    EXPECT_FALSE(Diffracte(0, 2, 500, d).has_value());
    // Order 0 continues the incident ray.
    EXPECT_NEAR(Diffracte(20 * kDeg, 0, 550, d)->theta, 20 * kDeg, 1e-12);
    EXPECT_FALSE(Diffracte(90 * kDeg, 0, 550, d).has_value());
}

TEST(Grating, RaysOfEachOrderStopAtTheFirstThatMissesTheScreen)
{
    GratingSettings s; // normal incidence, 1000 lines per mm, white light
    const std::vector<DrawStep> r = rays(SceneReseau(s));
    // Order 0, then per side: order 1's nine rays (380 ... 780 nm) and order
    // 2's rays at 380 and 430 nm (448 nm already misses the screen).
    ASSERT_EQ(r.size(), 1u + 2 * (9 + 2));
    EXPECT_DOUBLE_EQ(r[0].x2, 0);
    const double d = PasReseau(1000);
    int at = 1;
    for (const int side : {1, -1}) {
        for (int nm = 380; nm <= 780; nm += 50)
            EXPECT_NEAR(r[at++].x2, Diffracte(0, side, nm, d)->x, 1e-9) << side << " " << nm;
        EXPECT_NEAR(r[at++].x2, Diffracte(0, 2 * side, 380, d)->x, 1e-9);
        EXPECT_NEAR(r[at++].x2, Diffracte(0, 2 * side, 430, d)->x, 1e-9);
    }

    // Monochromatic light: one ray per order.
    s.polychromatic = false;
    s.lambdaNm = 500;
    EXPECT_EQ(rays(SceneReseau(s)).size(), 1u + 2 * 1); // order 2 of 500 nm does not exist
    s.lambdaNm = 450;
    EXPECT_EQ(rays(SceneReseau(s)).size(), 1u + 2 * 1); // order 2 of 450 nm misses the screen
    s.lambdaNm = 400;
    EXPECT_EQ(rays(SceneReseau(s)).size(), 1u + 2 * 2);
}

TEST(Grating, FrontViewLinesEveryOneOverKNanometres)
{
    GratingSettings s;
    const std::vector<DrawStep> front = frontLines(SceneReseau(s));
    // Order 1: 401 lines; order 2: 380 to 499.5 nm every 0.5 nm (240 lines); each side.
    EXPECT_EQ(front.size(), 2u * (401 + 240));
    // Each line reads the colour already drawn 4 units further out.
    EXPECT_DOUBLE_EQ(front[0].readX, front[0].x1 - 4); // positive orders run left
    EXPECT_DOUBLE_EQ(front.back().readX, front.back().x1 + 4);
    for (const DrawStep& f : front) {
        EXPECT_DOUBLE_EQ(f.y1, 150);
        EXPECT_DOUBLE_EQ(f.y2, -50);
        EXPECT_EQ(f.width, 2);
    }
}

TEST(Grating, FixedElementsAtGrazingIncidence)
{
    for (const int incidence : {90, -90}) {
        GratingSettings s;
        s.incidenceDegrees = incidence;
        const Scene scene = SceneReseau(s);
        // Grating, two normals, label, incident ray with its barbs, screen,
        // caption, frame: no order at all.
        ASSERT_EQ(scene.steps.size(), 10u) << incidence;
        const DrawStep& incident = scene.steps[4];
        EXPECT_DOUBLE_EQ(incident.x1, incidence > 0 ? 1000 : -1000);
        EXPECT_DOUBLE_EQ(incident.y1, -700);
        EXPECT_TRUE(rays(scene).empty());
    }
}

TEST(Grating, LabelShowsTheLineDensityWithoutGrouping)
{
    for (const int n : {500, 1000, 2000}) {
        GratingSettings s;
        s.linesPerMm = n;
        const Scene scene = SceneReseau(s);
        const DrawStep& label = scene.steps[3];
        ASSERT_EQ(label.kind, DrawStep::Kind::Text);
        EXPECT_EQ(label.text, QStringLiteral(" Réseau de %1 traits par mm").arg(n));
        EXPECT_DOUBLE_EQ(label.x1, 205);
        EXPECT_DOUBLE_EQ(label.rows, -1);
    }
}

TEST(Grating, OverlappingOrdersTakeTheBrighterChannels)
{
    vb::Surface pic(800, 480);
    GratingSettings s;
    DessinReseau(pic, s);
    // Where order 2's violet end lies over order 1's red end (left of the
    // normal, 600 to 620 units out), lines carry both red and blue.
    const vb::Color merged = pic.Point(-600, 50);
    const vb::Color violetOnly = colour::SpectColor::WavelengthToColor(383);
    EXPECT_GT(merged & 0xFF, violetOnly & 0xFF);
    EXPECT_GT((merged >> 16) & 0xFF, 0);
    // Order 1 alone, nearer the normal: plain spectral colour, no blue in the green.
    const vb::Color green = pic.Point(-300, 50);
    EXPECT_EQ((green >> 16) & 0xFF, 0);
    EXPECT_GT((green >> 8) & 0xFF, 0);
    // The texts and grating are white, the frame too.
    EXPECT_EQ(pic.Point(0, -695), vb::vbWhite);
    EXPECT_EQ(pic.Point(-995, 50), vb::vbWhite);
    EXPECT_EQ(pic.ForeColor(), vb::vbWhite);
    EXPECT_EQ(pic.DrawWidth(), 5);
}

// The front view drawn a few rows at each end of its lines, with the row the
// merges read copied between, gives the pixels of every line played whole (an
// empty text after each merged line keeps them apart): by line density,
// incidence, light and picture size, down to a picture too small to fold.
TEST(Grating, FrontViewByRowsMatchesEveryLineWhole)
{
    struct Case {
        int linesPerMm, incidence;
        bool white;
        int w, h;
    };
    const Case cases[] = {
        {500, 0, true, 1620, 940},   {500, 17, true, 1620, 940}, {1000, -35, true, 900, 560},
        {2000, 60, true, 1300, 700}, {500, 5, false, 1620, 940}, {800, -12, true, 2400, 1500},
        {500, 0, true, 320, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.linesPerMm << " lines/mm at " << c.incidence << " degrees, " << c.w << "x" << c.h);
        GratingSettings s;
        s.linesPerMm = c.linesPerMm;
        s.incidenceDegrees = c.incidence;
        s.polychromatic = c.white;
        s.lambdaNm = 530;
        vb::Surface rows(c.w, c.h), whole(c.w, c.h);
        DessinReseau(rows, s);

        Scene apart = SceneReseau(s);
        std::vector<DrawStep> steps;
        for (const DrawStep& step : apart.steps) {
            steps.push_back(step);
            if (step.kind == DrawStep::Kind::MergedLine) {
                DrawStep pause;
                pause.kind = DrawStep::Kind::Text;
                steps.push_back(pause);
            }
        }
        apart.steps = steps;
        whole.setBackColor(vb::vbBlack);
        whole.Cls();
        whole.Scale(apart.left, apart.top, apart.right, apart.bottom);
        whole.setForeColor(vb::vbWhite);
        Joue(whole, apart);
        EXPECT_EQ(rows.image(), whole.image());
    }
}
