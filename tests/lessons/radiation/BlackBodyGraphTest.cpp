#include "colour/SpectColor.h"
#include "lessons/radiation/RadiationDrawing.h"
#include "lessons/radiation/Rayonnement_et_sources.h"
#include "lessons/radiation/Rayonnement_et_sources_Graph.h"
#include "platform/numeric/ProgramIdentity.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>

#include <stdexcept>

using namespace Rayonnement_et_sources;

namespace {

constexpr vb::Color kWhite = 0xFFFFFF;
constexpr vb::Color kBlack = 0;
constexpr std::int32_t kBlackBodyMax = 160000;
constexpr std::int32_t kLampMax = 3245;

// A window reduced to what the graph routines reach: three plain surfaces and
// the states of its controls.
struct GraphWindow : BlackBodyGraphWindow {
    explicit GraphWindow(int w = 800, int h = 600) : graph(w, h), hidden(), copy(w, h)
    {
        graph.setBackColor(kBlack);
    }
    vb::Surface& picBlackBody() override { return graph; }
    vb::Surface& picHidden() override { return hidden; }
    vb::Surface& picCopy() override { return copy; }
    void setPicColorBackColor(vb::Color c) override { swatch = c; }
    QString lblValTCaption() const override { return caption; }
    int chkOptionValue(int index) const override { return chk[index]; }
    bool optUnit0Value() const override { return nanometres; }
    void setCmdRAZEnabled(bool enabled) override { razEnabled = enabled; }

    vb::Surface graph, hidden, copy;
    vb::Color swatch = -1;
    QString caption = QStringLiteral("5000 K");
    int chk[4] = {0, 1, 1, 1};
    bool nanometres = true;
    bool razEnabled = true;
};

// Pixels of `colour` in the user rectangle x1..x2, y1..y2 of the surface.
int countColour(const vb::Surface& s, double x1, double y1, double x2, double y2, vb::Color colour)
{
    int n = 0;
    const int px1 = s.pixelX(x1), px2 = s.pixelX(x2);
    const int py1 = s.pixelY(y1), py2 = s.pixelY(y2);
    const QImage& img = s.image();
    for (int py = std::min(py1, py2); py <= std::max(py1, py2); ++py)
        for (int px = std::min(px1, px2); px <= std::max(px1, px2); ++px)
            if (img.rect().contains(px, py) && vb::fromQRgb(img.pixel(px, py)) == colour)
                ++n;
    return n;
}

} // namespace

TEST(BlackBodyGraph, OrdinateTickStep)
{
    EXPECT_EQ(ordinateTickStep(kBlackBodyMax), 10000);
    EXPECT_EQ(ordinateTickStep(kLampMax), 100);
    EXPECT_EQ(ordinateTickStep(8000), 100); // 0.5 thousand rounds to the even 0
    EXPECT_EQ(ordinateTickStep(8001), 1000);
    EXPECT_EQ(ordinateTickStep(24000), 2000); // 1.5 -> 2
    EXPECT_EQ(ordinateTickStep(40000), 2000); // 2.5 -> 2
    EXPECT_EQ(ordinateTickStep(1), 100);
    EXPECT_EQ(ordinateTickStep(520000), 32000);
    EXPECT_THROW(ordinateTickStep(520001), std::overflow_error);
}

TEST(BlackBodyGraph, PeakLabelColourFollowsThePixelUnderThePeak)
{
    const vb::Color body = CouleurCorpsNoir(5000);
    EXPECT_EQ(peakLabelColour(-1, body, kWhite), kWhite);                   // peak off the surface
    EXPECT_EQ(peakLabelColour(vb::RGB(131, 0, 181), body, kWhite), kBlack); // violet, 400 nm
    EXPECT_EQ(peakLabelColour(vb::RGB(97, 0, 97), body, kWhite), body);     // deep violet, 380 nm
    EXPECT_EQ(peakLabelColour(vb::RGB(255, 255, 0), body, kWhite), kBlack);
    EXPECT_EQ(peakLabelColour(kBlack, body, kBlack), body);
    EXPECT_EQ(peakLabelColour(kWhite, body, kBlack), kBlack);
}

TEST(BlackBodyGraph, FullRedrawAtFiveThousandKelvins)
{
    GraphWindow w;
    FullRedraw(w, kBlackBodyMax);
    const vb::Surface& g = w.graph;
    const vb::Color body = CouleurCorpsNoir(5000);

    EXPECT_FALSE(w.razEnabled);
    EXPECT_EQ(w.swatch, body);
    EXPECT_DOUBLE_EQ(g.ScaleLeft(), -80);
    EXPECT_DOUBLE_EQ(g.ScaleTop(), 1.008 * kBlackBodyMax);
    EXPECT_DOUBLE_EQ(g.ScaleWidth(), 1300);
    EXPECT_DOUBLE_EQ(g.ScaleHeight(), -1.088 * kBlackBodyMax);
    EXPECT_DOUBLE_EQ(w.copy.ScaleTop(), 1.008 * kBlackBodyMax);

    // white frame on the black background, ticks below the axis
    EXPECT_EQ(g.Point(0, kBlackBodyMax / 2), kWhite);
    EXPECT_EQ(g.Point(1200, kBlackBodyMax / 2), kWhite);
    EXPECT_EQ(g.Point(1100, kBlackBodyMax), kWhite);
    EXPECT_GT(countColour(g, 300, 0, 300, -0.006 * kBlackBodyMax, kWhite), 0);
    // the curve in the body colour through its sampled points
    for (int lambda : {700, 900, 1000, 1200})
        EXPECT_EQ(g.Point(lambda, LuminancePlanck(lambda, 5000)), body) << lambda;
    // stripes inside the visible range, plain background outside it
    EXPECT_EQ(g.Point(450, 1000 + kBlackBodyMax / 2), colour::SpectColor::WavelengthToColor(450));
    EXPECT_EQ(g.Point(365, kBlackBodyMax / 2), kBlack);
    EXPECT_EQ(g.Point(900, kBlackBodyMax / 2), kBlack);

    // over the yellow stripe the dotted peak line is black; the peak label
    // under the axis takes the body colour
    const double peak = LuminanceMaxPlanck(5000);
    EXPECT_GT(countColour(g, 580, 0.2 * peak, 580, 0.8 * peak, kBlack), 3);
    EXPECT_GT(countColour(g, 540, -0.02 * kBlackBodyMax, 620, -0.07 * kBlackBodyMax, body), 5);
    // the temperature label stands on the peak, black over the stripes
    EXPECT_GT(countColour(g, 540, peak + 1000, 620, peak + 0.08 * kBlackBodyMax, kBlack), 5);

    // the stored background holds the axes and no curve
    ASSERT_TRUE(w.hidden.hasPicture());
    EXPECT_EQ(w.hidden.Picture().size(), g.image().size());
    const QImage& stored = w.hidden.Picture();
    const int px = g.pixelX(1000), py = g.pixelY(LuminancePlanck(1000, 5000));
    EXPECT_EQ(vb::fromQRgb(stored.pixel(px, py)), kBlack);
    EXPECT_EQ(vb::fromQRgb(stored.pixel(g.pixelX(0), g.pixelY(kBlackBodyMax / 2))), kWhite);
}

// At any size the stripes meet: no background shows between two of them.
TEST(BlackBodyGraph, StripesMeetAtLargeSizes)
{
    for (QSize size : {QSize(800, 600), QSize(1800, 900), QSize(3000, 1200)}) {
        SCOPED_TRACE(size.width());
        GraphWindow w(size.width(), size.height());
        DessinAxesCorpsNoir(w, kBlackBodyMax);
        const vb::Surface& g = w.graph;
        const int row = g.pixelY(kBlackBodyMax / 2);
        int background = 0;
        for (int x = g.pixelX(400); x <= g.pixelX(700); ++x)
            background += vb::fromQRgb(g.image().pixel(x, row)) == kBlack;
        EXPECT_EQ(background, 0);
    }
}

// The stripes drawn a few rows at each end with the middle rows copied give
// the pixels of one full line per stripe: sizes from too short to fold to
// full HD, odd and even pens, both directions, scales running either way.
TEST(BlackBodyGraph, StripesDrawnByRowsMatchFullLines)
{
    struct Case {
        int w, h, pen, step;
        double y1, y2, top, bottom;
    };
    // A step of 1 nm makes neighbours overlap; a wide step leaves the rounded
    // ends of each line bare.
    const Case cases[] = {
        {800, 600, 3, 1, 0, 1000, 1008, -80},    {1920, 1080, 3, 1, 0, 1000, 1008, -80},
        {1920, 1080, 4, 1, 1000, 0, 1008, -80},  {2560, 1440, 5, 1, 0, 1000, 1008, -80},
        {333, 251, 2, 1, -50, 1500, 1008, -80},  {640, 30, 3, 1, 0, 1000, 1008, -80},
        {700, 500, 6, 1, 0, 1000, -80, 1008},    {500, 400, 2, 1, 0, 1000, 1000, 990},
        {1000, 700, 9, 25, 0, 1000, 1008, -80},  {1000, 700, 12, 30, 1000, 0, 1008, -80},
        {1000, 700, 7, 20, 100, 900, -80, 1008},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.w << "x" << c.h << " pen " << c.pen << " step " << c.step << " from " << c.y1);
        std::vector<Stripe> stripes;
        for (int lambda = 350; lambda <= 800; lambda += c.step)
            stripes.push_back({static_cast<double>(lambda), colour::SpectColor::WavelengthToColor(lambda)});
        vb::Surface lines(c.w, c.h), rows(c.w, c.h);
        for (vb::Surface* s : {&lines, &rows}) {
            s->setBackColor(kWhite);
            s->Cls();
            s->Scale(-80, c.top, 1220, c.bottom);
            s->setDrawWidth(c.pen);
        }
        for (const Stripe& s : stripes)
            lines.Line(s.x, c.y1, s.x, c.y2, s.colour);
        drawStripes(rows, stripes, c.y1, c.y2);
        EXPECT_EQ(rows.image(), lines.image());
    }
}

TEST(BlackBodyGraph, PeakLineTakesTheBodyColourWithoutStripes)
{
    GraphWindow w;
    w.chk[3] = 0;
    FullRedraw(w, kBlackBodyMax);
    const double peak = LuminanceMaxPlanck(5000);
    const vb::Color body = CouleurCorpsNoir(5000);
    EXPECT_EQ(w.graph.Point(450, kBlackBodyMax / 2), kBlack);
    EXPECT_GT(countColour(w.graph, 580, 0.2 * peak, 580, 0.8 * peak, body), 3);
}

TEST(BlackBodyGraph, WhiteBackgroundTurnsAxesAndMarksBlack)
{
    GraphWindow w;
    w.graph.setBackColor(kWhite);
    w.chk[3] = 0;
    w.chk[0] = 1;
    FullRedraw(w, kBlackBodyMax);
    const vb::Surface& g = w.graph;
    const double peak = LuminanceMaxPlanck(5000);
    EXPECT_EQ(g.Point(0, kBlackBodyMax / 2), kBlack);
    EXPECT_EQ(g.Point(1200, kBlackBodyMax / 2), kBlack);
    EXPECT_GT(countColour(g, 580, 0.2 * peak, 580, 0.8 * peak, kBlack), 3);
    // stripes outside 380-780 nm show the white background
    w.chk[3] = 1;
    FullRedraw(w, kBlackBodyMax);
    EXPECT_EQ(g.Point(365, kBlackBodyMax / 2), kWhite);
    EXPECT_EQ(g.Point(790, kBlackBodyMax / 2), kWhite);
}

TEST(BlackBodyGraph, CurveIsHeldAtTheTopEdgeWhenTooHigh)
{
    GraphWindow w;
    w.caption = QStringLiteral("40000 K");
    FullRedraw(w, kBlackBodyMax);
    const vb::Color body = CouleurCorpsNoir(40000);
    EXPECT_EQ(w.swatch, vb::RGB(161, 183, 255));
    for (int lambda : {100, 500, 1000, 1150})
        EXPECT_EQ(w.graph.Point(lambda, kBlackBodyMax), body) << lambda;
    EXPECT_LT(LuminancePlanck(1200, 40000), kBlackBodyMax);
    EXPECT_EQ(w.graph.Point(1200, LuminancePlanck(1200, 40000)), body);
}

TEST(BlackBodyGraph, WienLocusIsHeldAtTheTopEdgeWhenShown)
{
    for (int shown : {1, 0}) {
        SCOPED_TRACE(shown);
        GraphWindow w;
        w.chk[3] = 0;
        w.chk[0] = shown;
        w.caption = QStringLiteral("2000 K");
        FullRedraw(w, kBlackBodyMax);
        // at 6000 K the locus passes through its point
        const int near6000 = countColour(w.graph, LambdaMaxWien(6000) - 3, LuminanceMaxPlanck(6000) - 2000,
                                         LambdaMaxWien(6000) + 3, LuminanceMaxPlanck(6000) + 2000, kWhite);
        if (shown)
            EXPECT_GT(near6000, 0);
        else
            EXPECT_EQ(near6000, 0);
        // from 8300 K (349 nm) to 10000 K (290 nm) it runs on the top edge of the
        // frame, so nothing of it shows a little below that edge
        EXPECT_EQ(countColour(w.graph, 295, 0.97 * kBlackBodyMax, 345, 0.97 * kBlackBodyMax, kWhite), 0);
        // while it climbs to the edge between 8000 K and 8200 K
        const int climbing = countColour(w.graph, LambdaMaxWien(8100) - 2, LuminanceMaxPlanck(8100) - 2000,
                                         LambdaMaxWien(8100) + 2, LuminanceMaxPlanck(8100) + 2000, kWhite);
        EXPECT_EQ(climbing > 0, shown == 1);
    }
}

TEST(BlackBodyGraph, CaptionWithoutNumberDrawsNoCurve)
{
    GraphWindow w;
    w.caption = QStringLiteral("lblValT");
    w.chk[3] = 0;
    FullRedraw(w, kBlackBodyMax);
    EXPECT_EQ(w.swatch, -1);
    EXPECT_EQ(w.graph.image(), w.hidden.Picture());
}

TEST(BlackBodyGraph, RepaintNeedsAStoredBackground)
{
    GraphWindow w;
    EXPECT_FALSE(RedrawOverStoredBackground(w, kBlackBodyMax));
    EXPECT_EQ(w.swatch, -1);
    FullRedraw(w, kBlackBodyMax);
    w.caption = QStringLiteral("6000 K");
    EXPECT_TRUE(RedrawOverStoredBackground(w, kBlackBodyMax));
    EXPECT_EQ(w.swatch, CouleurCorpsNoir(6000));
    // the 5000 K curve is gone, the 6000 K one drawn, the axes are in place
    EXPECT_EQ(w.graph.Point(1000, LuminancePlanck(1000, 5000)), kBlack);
    EXPECT_EQ(w.graph.Point(1000, LuminancePlanck(1000, 6000)), CouleurCorpsNoir(6000));
    EXPECT_EQ(w.graph.Point(0, kBlackBodyMax / 2), kWhite);
}

TEST(BlackBodyGraph, FrozenCurvesStayUntilTheAxesAreRedrawn)
{
    GraphWindow w;
    FullRedraw(w, kBlackBodyMax);
    const QImage before = w.graph.image().copy();
    FreezeCurve(w);
    EXPECT_TRUE(w.razEnabled);
    EXPECT_EQ(w.graph.image(), before); // freezing changes nothing on screen

    for (const char* caption : {"6000 K", "7000 K"}) {
        w.caption = QString::fromLatin1(caption);
        ASSERT_TRUE(RedrawOverStoredBackground(w, kBlackBodyMax));
    }
    EXPECT_EQ(w.graph.Point(1000, LuminancePlanck(1000, 5000)), CouleurCorpsNoir(5000));
    EXPECT_EQ(w.graph.Point(1000, LuminancePlanck(1000, 7000)), CouleurCorpsNoir(7000));
    EXPECT_EQ(w.graph.Point(1000, LuminancePlanck(1000, 6000)), kBlack);

    // several freezes accumulate, and the axes never move
    FreezeCurve(w);
    w.caption = QStringLiteral("3000 K");
    ASSERT_TRUE(RedrawOverStoredBackground(w, kBlackBodyMax));
    EXPECT_EQ(w.graph.Point(1000, LuminancePlanck(1000, 5000)), CouleurCorpsNoir(5000));
    EXPECT_EQ(w.graph.Point(1000, LuminancePlanck(1000, 7000)), CouleurCorpsNoir(7000));
    for (double y : {0.0, 40000.0, 160000.0})
        EXPECT_EQ(w.graph.Point(0, y), kWhite) << y;
    EXPECT_EQ(w.graph.Point(-4, 85000), kBlack);

    DessinAxesCorpsNoir(w, kBlackBodyMax);
    EXPECT_FALSE(w.razEnabled);
    ASSERT_TRUE(RedrawOverStoredBackground(w, kBlackBodyMax));
    EXPECT_EQ(w.graph.Point(1000, LuminancePlanck(1000, 5000)), kBlack);
}

TEST(BlackBodyGraph, LampScaleHasHundredSteps)
{
    GraphWindow w;
    w.caption = QStringLiteral("3800 K");
    FullRedraw(w, kLampMax);
    const vb::Color body = CouleurCorpsNoir(3800);
    // ticks every 100 up to 3200, none at 3300
    for (int y = 0; y <= 3200; y += 100)
        EXPECT_EQ(w.graph.Point(-3, y), kWhite) << y;
    // held at the top edge from 760 to 766 nm, inside the frame elsewhere
    EXPECT_EQ(w.graph.Point(760, kLampMax), body);
    EXPECT_EQ(w.graph.Point(766, kLampMax), body);
    EXPECT_EQ(w.graph.Point(750, LuminancePlanck(750, 3800)), body);
    EXPECT_LT(LuminancePlanck(750, 3800), kLampMax);
    EXPECT_EQ(w.graph.Point(1100, LuminancePlanck(1100, 3800)), body);
}

TEST(BlackBodyGraph, CopyCarriesTheSignatureAndLeavesTheGraph)
{
    for (vb::Color back : {kBlack, kWhite}) {
        SCOPED_TRACE(back);
        GraphWindow w(900, 600);
        w.graph.setBackColor(back);
        w.chk[3] = 0;
        FullRedraw(w, kBlackBodyMax);
        const QImage shown = w.graph.image().copy();
        const double hx = textHeightAcross(w.graph, vb::graphSignature(), kBlackBodyMax);
        const QImage copy = ComposeCopy(w, kBlackBodyMax, vb::graphSignature(), 1200 - hx, 80000);

        EXPECT_EQ(w.graph.image(), shown);
        ASSERT_EQ(copy.size(), shown.size());
        const vb::Color ink = back == kWhite ? kBlack : kWhite;
        // the signature reads upward from y = 80000 against the frame's right edge
        EXPECT_GT(countColour(w.copy, 1200 - hx + 1, 82000, 1199, 158000, ink), 40);
        EXPECT_EQ(countColour(w.graph, 1200 - hx + 1, 82000, 1199, 158000, ink), 0);
        // nothing of it below its starting point
        EXPECT_EQ(countColour(w.copy, 1200 - hx + 1, 10000, 1199, 78000, ink), 0);
    }
}

TEST(BlackBodyGraph, SignatureNamesTheProgramAndVersion)
{
    const QString s = vb::graphSignature();
    EXPECT_TRUE(s.contains(QStringLiteral(" - VESPAL v."))) << s.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\S.* - VESPAL v\\.\\d+\\.\\d+$")).match(s).hasMatch())
        << s.toStdString();
}
