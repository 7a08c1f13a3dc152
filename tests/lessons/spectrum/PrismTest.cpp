// The prism: ray trace, reflected and emergent rays, constructions and printed
// angle values, checked against values worked out by hand for the window's
// defaults (A = 60°, n0 = 1.50, i = 55°) and the other incidences the lesson
// shows.

#include "lessons/spectrum/Decomposition_Prisme_Dessin.h"

#include "platform/numeric/Numeric.h"
#include "support/DecimalSeparator.h"

#include <cmath>
#include <optional>

#include <gtest/gtest.h>

using namespace Decomposition_Prisme;

namespace {

constexpr double kA60 = 60 * kDeg;

RayTrace drawn(double lambda, int incidence, int apex = 60, double n0 = 1.50)
{
    return TracePrisme(lambda, apex * kDeg, incidence * kDeg, n0, IndiceCauchy);
}

double toDegrees(double radians)
{
    return radians / kDeg;
}

// A point lies on the line through `p` of direction `theta`.
double offLine(Point q, Point p, double theta)
{
    return std::fabs((q.x - p.x) * std::sin(theta) - (q.y - p.y) * std::cos(theta));
}

int countKind(const Scene& scene, DrawStep::Kind kind)
{
    int n = 0;
    for (const DrawStep& s : scene.steps)
        n += s.kind == kind;
    return n;
}

} // namespace

TEST(PrismTrace, DefaultsLeaveThroughTheRightFaceVioletDeviatedMost)
{
    double previous = 1e9;
    for (int nm = 380; nm <= 780; ++nm) {
        SCOPED_TRACE(nm);
        const RayTrace tr = drawn(nm, 55);
        ASSERT_EQ(tr.face, Face::Right);
        ASSERT_TRUE(tr.iPrime.has_value());
        EXPECT_LT(*tr.iPrime, previous);
        previous = *tr.iPrime;
        // J lies on the right face, between the apex and the base.
        EXPECT_NEAR(tr.J.y, 800 - tr.J.x / std::tan(kA60 / 2), 1e-9);
        EXPECT_GT(tr.J.y, -500);
        EXPECT_LT(tr.J.y, 800);
    }
    EXPECT_NEAR(toDegrees(*drawn(380, 55).iPrime), 49.8, 0.05);
    EXPECT_NEAR(toDegrees(*drawn(780, 55).iPrime), 44.3, 0.06);
}

TEST(PrismTrace, TotalReflectionAndBaseExits)
{
    // At i = 20° every wavelength is totally reflected at the right face.
    for (int nm = 380; nm <= 780; ++nm) {
        const RayTrace tr = drawn(nm, 20);
        EXPECT_EQ(tr.face, Face::Right) << nm;
        EXPECT_FALSE(tr.iPrime.has_value()) << nm;
    }
    const RayTrace red20 = drawn(780, 20);
    EXPECT_NEAR(red20.n * std::sin(red20.rPrime), 1.111, 0.001);

    // At i = 30° only the longest wavelengths escape.
    for (int nm = 380; nm <= 780; ++nm)
        EXPECT_EQ(drawn(nm, 30).iPrime.has_value(), nm >= 661) << nm;
    EXPECT_NEAR(toDegrees(*drawn(780, 30).iPrime), 83.1, 0.05);

    // At i = -70° every wavelength meets the base and leaves downwards, to the right.
    for (int nm = 380; nm <= 780; ++nm) {
        const RayTrace tr = drawn(nm, -70);
        ASSERT_EQ(tr.face, Face::Base) << nm;
        ASSERT_TRUE(tr.iPrime.has_value()) << nm;
        EXPECT_GT(*tr.iPrime, 0) << nm;
        const std::optional<Point> end = PointEmergent(tr, kA60, -1000);
        ASSERT_TRUE(end.has_value());
        EXPECT_GT(end->x, tr.J.x);
        EXPECT_DOUBLE_EQ(end->y, -1000);
    }
    EXPECT_NEAR(toDegrees(*drawn(380, -70).iPrime), 39.3, 0.05);
    EXPECT_NEAR(toDegrees(*drawn(780, -70).iPrime), 34.4, 0.05);

    // At normal incidence the light goes straight to the base and stays inside.
    for (int nm : {380, 550, 780}) {
        const RayTrace tr = drawn(nm, 0);
        EXPECT_EQ(tr.face, Face::Base);
        EXPECT_DOUBLE_EQ(tr.r, 0);
        EXPECT_FALSE(tr.iPrime.has_value());
    }
}

TEST(PrismTrace, ReflectedRayIsTheMirrorImageAndEndsOnTheOutline)
{
    const double t = std::tan(kA60 / 2);
    for (int incidence : {20, 30, 55}) {
        SCOPED_TRACE(incidence);
        const RayTrace tr = drawn(600, incidence);
        ASSERT_EQ(tr.face, Face::Right);
        const std::optional<Point> K = PointReflechi(tr, kA60);
        ASSERT_TRUE(K.has_value());
        // The inside ray's direction φ = r − A/2 mirrored in the right face,
        // whose direction is −(π/2 − A/2), gives −π + A − φ: K lies on that line.
        const double mirrored = -kPi + kA60 - (tr.r - kA60 / 2);
        EXPECT_LT(offLine(*K, tr.J, mirrored), 1e-6);
        const bool onBase = std::fabs(K->y + 500) < 1e-9 && std::fabs(K->x) <= 1300 * t;
        const bool onLeft = std::fabs(K->y - (800 + K->x / t)) < 1e-6;
        EXPECT_TRUE(onBase || onLeft);
    }
    // From the base at normal incidence the ray rises to the right face.
    const RayTrace base = drawn(550, 0);
    const std::optional<Point> K = PointReflechi(base, kA60);
    ASSERT_TRUE(K.has_value());
    EXPECT_GT(K->x, base.J.x);
    EXPECT_NEAR(K->y, 800 - K->x / t, 1e-6);
}

TEST(PrismTrace, IncidentRayStartsOnTheLeftOrTopEdge)
{
    const double t = std::tan(kA60 / 2);
    const Point I{-800 * t, 0};
    // Rightwards: on the left edge when its line crosses it inside the picture.
    const std::optional<Point> a = DepartIncident(kA60, 55 * kDeg, 1000);
    ASSERT_TRUE(a);
    EXPECT_DOUBLE_EQ(a->x, -1500);
    EXPECT_LT(offLine(*a, I, 25 * kDeg), 1e-9);
    // A low picture: the same line enters through the top edge instead.
    const std::optional<Point> b = DepartIncident(kA60, -10 * kDeg, 300);
    ASSERT_TRUE(b);
    EXPECT_DOUBLE_EQ(b->y, 300);
    EXPECT_GT(b->x, -1500);
    EXPECT_LT(offLine(*b, I, -40 * kDeg), 1e-6);
    EXPECT_LT(offLine(*DepartIncident(kA60, -10 * kDeg, 1000), I, -40 * kDeg), 1e-6);
    EXPECT_DOUBLE_EQ(DepartIncident(kA60, -10 * kDeg, 1000)->x, -1500);
    // i = −70°: θ = −100°, the ray comes down from the top edge right of I.
    const std::optional<Point> c = DepartIncident(kA60, -70 * kDeg, 1000);
    ASSERT_TRUE(c);
    EXPECT_DOUBLE_EQ(c->y, 1000);
    EXPECT_GT(c->x, I.x);
    EXPECT_LT(offLine(*c, I, -100 * kDeg), 1e-6);
}

TEST(PrismConstructions, NormalAtIncidenceEndsOnTheRightFaceUpTo52Degrees)
{
    for (int apex = 1; apex <= 90; ++apex) {
        SCOPED_TRACE(apex);
        const std::optional<Segment2> n = NormaleIncidence(apex * kDeg);
        ASSERT_TRUE(n.has_value());
        const double t = std::tan(apex * kDeg / 2);
        EXPECT_DOUBLE_EQ(n->from.x, -1500);
        if (apex <= 52) {
            EXPECT_NEAR(n->to.y, 800 - n->to.x / t, 1e-6);
            EXPECT_GT(n->to.y, -500);
        } else {
            EXPECT_DOUBLE_EQ(n->to.y, -500);
        }
        // Through I, perpendicular to the left face (direction −A/2).
        EXPECT_LT(offLine(n->to, {-800 * t, 0}, -apex * kDeg / 2), 1e-6 * (1 + std::fabs(n->to.x)));
    }
}

TEST(PrismConstructions, DeviationFollowsTheDrawnRay)
{
    const RayTrace tr = drawn(780, 55);
    const std::optional<Point> P = PointDeviation(tr, kA60, 55 * kDeg);
    ASSERT_TRUE(P.has_value());
    const double t = std::tan(kA60 / 2);
    const double theta = 55 * kDeg - kA60 / 2;
    // P is on both the incident ray's line and the emergent ray's line.
    EXPECT_LT(offLine(*P, {-800 * t, 0}, theta), 1e-6);
    EXPECT_LT(offLine(*P, tr.J, kA60 / 2 - *tr.iPrime), 1e-6);
    // The angle between them, the drawn deviation, is about 39.3°.
    EXPECT_NEAR(toDegrees(theta - (kA60 / 2 - *tr.iPrime)), 39.35, 0.01);

    // Totally reflected light has no emergent ray and no P; its normal is
    // still drawn at the point of reflection.
    const RayTrace tir = drawn(780, 20);
    EXPECT_FALSE(PointDeviation(tir, kA60, 20 * kDeg).has_value());
    const std::optional<Segment2> n = NormaleEmergence(tir, kA60, -1000);
    ASSERT_TRUE(n.has_value());
    EXPECT_DOUBLE_EQ(n->to.x, 1500);
    EXPECT_LT(offLine(tir.J, n->from, kA60 / 2), 1e-6);
}

TEST(PrismValues, PrintedAnglesUseTheLawForValues)
{
    const test_support::DecimalSeparator point('.');
    PrismSettings s;
    s.chkOption[kAngleValues] = true;
    const std::vector<QString> values = ValeursAngles(s);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values[0], QStringLiteral("Angle d'incidence :  i = 55.0°"));
    EXPECT_EQ(values[1], QStringLiteral("Angle réfracté :  r = 33.0°"));
    EXPECT_EQ(values[2], QStringLiteral("Angle d'émergence :  i' = 42.9°"));
    EXPECT_EQ(values[3], QStringLiteral("Déviation : D = 37.9°"));

    // Total reflection of the deviation ray: the first two lines only.
    s.incidenceDegrees = 20;
    EXPECT_EQ(ValeursAngles(s).size(), 2u);

    // A negative incidence keeps its sign; the user's separator is used.
    {
        const test_support::DecimalSeparator comma(',');
        s.incidenceDegrees = -30;
        EXPECT_EQ(ValeursAngles(s)[0], QStringLiteral("Angle d'incidence :  i = -30,0°"));
    }

    // In the scene they are right-aligned on the right edge, one row each.
    s.incidenceDegrees = 55;
    const Scene scene = ScenePrisme(s, 1.5);
    int row = 0;
    for (const DrawStep& step : scene.steps) {
        if (step.kind != DrawStep::Kind::Text)
            continue;
        EXPECT_EQ(step.text, values[row]);
        EXPECT_DOUBLE_EQ(step.x1, 1500);
        EXPECT_DOUBLE_EQ(step.alignX, 1.0);
        EXPECT_DOUBLE_EQ(step.y1, 1000);
        EXPECT_DOUBLE_EQ(step.rows, row);
        ++row;
    }
    EXPECT_EQ(row, 4);
}

namespace {

struct Vec {
    double x, y;
};
Vec operator+(Vec a, Vec b)
{
    return {a.x + b.x, a.y + b.y};
}
Vec operator*(double k, Vec a)
{
    return {k * a.x, k * a.y};
}
double dot(Vec a, Vec b)
{
    return a.x * b.x + a.y * b.y;
}
double cross(Vec a, Vec b)
{
    return a.x * b.y - a.y * b.x;
}
Vec unit(Vec a)
{
    const double l = std::hypot(a.x, a.y);
    return {a.x / l, a.y / l};
}

// Snell's law in vector form: the direction of `d` (a unit vector) after the
// surface of unit normal `normal`, going from index n1 into index n2; none
// when the light is totally reflected.
std::optional<Vec> refract(Vec d, Vec normal, double n1, double n2)
{
    if (dot(d, normal) > 0)
        normal = -1.0 * normal; // against the light
    const double eta = n1 / n2;
    const double c = -dot(d, normal);
    const double k = 1.0 - eta * eta * (1.0 - c * c);
    if (k < 0)
        return std::nullopt;
    return unit(eta * d + (eta * c - std::sqrt(k)) * normal);
}

// Where the ray from `o` along `d` meets the segment a-b, as the distance along
// the ray; none when it misses.
std::optional<double> hit(Vec o, Vec d, Vec a, Vec b)
{
    const Vec e{b.x - a.x, b.y - a.y};
    const double den = cross(d, e);
    if (std::fabs(den) < 1e-12)
        return std::nullopt;
    const Vec ao{a.x - o.x, a.y - o.y};
    const double s = cross(ao, e) / den;
    const double u = cross(ao, d) / den;
    if (s <= 1e-9 || u < -1e-9 || u > 1 + 1e-9)
        return std::nullopt;
    return s;
}

// The turn of the light through the prism, worked out from the outline alone:
// the apex at (0, 800), the base at y = -500, the light entering the left face
// at its height 0 with the angle i to the face's inward normal, refracted in
// and out by Snell's law. Positive toward the base (clockwise), in degrees;
// none when the light is totally reflected inside.
struct Turn {
    double degrees;
    bool throughBase;
};
std::optional<Turn> turnThroughPrism(double apexDeg, double incidenceDeg, double n)
{
    const double half = apexDeg * kDeg / 2;
    const double t = std::tan(half);
    const Vec apex{0, 800}, left{-1300 * t, -500}, right{1300 * t, -500}, I{-800 * t, 0};
    const Vec inward = unit({apex.y - left.y, -(apex.x - left.x)}); // the left face turned clockwise
    const double i = incidenceDeg * kDeg;
    const Vec in{inward.x * std::cos(i) - inward.y * std::sin(i),
                 inward.x * std::sin(i) + inward.y * std::cos(i)};
    const std::optional<Vec> inside = refract(in, inward, 1.0, n);
    if (!inside)
        return std::nullopt;
    const std::optional<double> toRight = hit(I, *inside, apex, right);
    const std::optional<double> toBase = hit(I, *inside, left, right);
    const bool base = !toRight || (toBase && *toBase < *toRight);
    const Vec a = base ? left : apex;
    const Vec b = right;
    const Vec faceNormal = unit({b.y - a.y, -(b.x - a.x)});
    const std::optional<Vec> out = refract(*inside, faceNormal, n, 1.0);
    if (!out)
        return std::nullopt;
    return Turn{std::atan2(cross(*out, in), dot(in, *out)) / kDeg, base};
}

double printedValue(const QString& line)
{
    QString number = line.section(QLatin1Char('='), 1).trimmed();
    number.chop(1); // the degree sign
    return number.replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

} // namespace

// The printed deviation is the angle between the incoming and the outgoing
// ray, the light leaving the right face on either side of its normal or the
// base. The printed values follow the ray of 780 nm with the index law for
// values.
TEST(PrismValues, PrintedDeviationIsTheAngleBetweenTheIncomingAndOutgoingRays)
{
    const test_support::DecimalSeparator comma(',');
    const struct {
        int apex, incidence;
    } cases[] = {
        {60, 55}, {1, 55},  {1, 0},   {1, -40}, {10, 20},  {10, -20}, {30, 40},  {30, -10},
        {45, 70}, {60, 90}, {60, 30}, {75, 80}, {90, -40}, {90, -80}, {60, -70}, {80, -30},
    };
    int throughBase = 0;
    int otherSide = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "A = " << c.apex << ", i = " << c.incidence);
        PrismSettings s;
        s.apexDegrees = c.apex;
        s.incidenceDegrees = c.incidence;
        const std::vector<QString> lines = ValeursAngles(s);
        const std::optional<Turn> turn =
            turnThroughPrism(c.apex, c.incidence, IndiceCauchyValeurs(0.78, 1.50));
        ASSERT_EQ(lines.size(), turn ? 4u : 2u);
        if (!turn)
            continue;
        ASSERT_TRUE(lines[3].startsWith(QStringLiteral("Déviation : D = ")));
        EXPECT_NEAR(printedValue(lines[3]), turn->degrees, 0.051) << lines[3].toStdString();
        throughBase += turn->throughBase;
        otherSide += !turn->throughBase && printedValue(lines[2]) < 0;
    }
    // The table reaches the base and the far side of the right face's normal.
    EXPECT_GT(throughBase, 0);
    EXPECT_GT(otherSide, 0);

    // A thin prism barely turns the light: 1.2°, not 106.8°.
    PrismSettings thin;
    thin.apexDegrees = 1;
    EXPECT_EQ(ValeursAngles(thin)[3], QStringLiteral("Déviation : D = 1,2°"));
}

TEST(PrismScene, RaysPerWavelengthAndOptions)
{
    // Outline (3), glass, incident ray and its two barbs: 7 steps before the rays.
    constexpr int kFixed = 7;
    const struct {
        int incidence;
        bool polychromatic;
        bool continuous;
        int expectedSteps;
    } cases[] = {
        {55, true, true, kFixed + 401 * 3},       // every ray emerges
        {55, true, false, kFixed + 17 * 3},       // "rayons": 17 fans
        {20, true, true, kFixed + 401 * 2},       // no emergent ray at all
        {30, true, true, kFixed + 401 * 2 + 120}, // 661 to 780 nm emerge
        {55, false, true, kFixed + 3},            // one wavelength
        {55, false, false, kFixed + 3},           // the spectrum option changes nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.incidence);
        PrismSettings s;
        s.incidenceDegrees = c.incidence;
        s.polychromatic = c.polychromatic;
        s.continuous = c.continuous;
        const Scene scene = ScenePrisme(s, 1.5);
        EXPECT_EQ(int(scene.steps.size()), c.expectedSteps);
        EXPECT_EQ(countKind(scene, DrawStep::Kind::Flood), 1);
    }

    // Every option at the defaults: continuation, normal at incidence (before the
    // rays), normal at emergence, emergent ray again and J-P (after), 4 texts.
    PrismSettings all;
    all.chkOption = {true, true, true, true};
    const Scene scene = ScenePrisme(all, 1.5);
    EXPECT_EQ(int(scene.steps.size()), kFixed + 2 + 401 * 3 + 3 + 4);
    int dotted = 0;
    for (const DrawStep& s : scene.steps)
        dotted += s.kind == DrawStep::Kind::Line && s.style == 2;
    EXPECT_EQ(dotted, 5);

    // No picture area, no drawing.
    EXPECT_TRUE(ScenePrisme(all, 0).steps.empty());
}

TEST(PrismScene, NormalIncidenceDrawsInsideAndReflectedRaysWhite)
{
    PrismSettings s;
    s.incidenceDegrees = 0;
    s.polychromatic = false;
    s.lambdaNm = 650;
    const Scene scene = ScenePrisme(s, 1.5);
    ASSERT_EQ(scene.steps.size(), 9u); // 7 + inside + reflected, no emergent ray
    const vb::Color red650 = scene.steps[4].colour;
    EXPECT_NE(red650, vb::vbWhite); // the incident ray keeps the light's colour
    EXPECT_EQ(scene.steps[7].colour, vb::vbWhite);
    EXPECT_EQ(scene.steps[8].colour, vb::vbWhite);
    EXPECT_EQ(scene.steps[7].width, 2);
    EXPECT_EQ(scene.steps[8].width, 1);
}
