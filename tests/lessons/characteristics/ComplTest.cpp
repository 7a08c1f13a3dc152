// The complementary-colour exercise: percentages and components, the lens of
// the two discs, the congratulation, the solution button, and the picture
// drawn when the right colour is the picture's own ground.

#include "CharacteristicsFixture.h"

#include "lessons/characteristics/SynthColor.h"
#include "lessons/characteristics/frmCompl.h"

#include <QScrollBar>

using namespace test_characteristics;

TEST(ComplementaryColours, ComponentsPercentagesAndLens)
{
    const int pairs[][2] = {{10, 26}, {50, 127}, {100, 255}, {0, 0}, {30, 76}, {70, 178}};
    for (const auto& p : pairs)
        EXPECT_EQ(characteristics::SynthColor::componentFromPercent(p[0]), p[1]) << p[0];
    EXPECT_EQ(characteristics::SynthColor::percentFromComponent(127), 50);
    EXPECT_EQ(characteristics::SynthColor::percentFromComponent(254), 100);
    // complementary percentages sum to 255 except 30/70, 50/50 and 70/30
    for (int p = 0; p <= 100; ++p) {
        const int sum = characteristics::SynthColor::componentFromPercent(p) +
                        characteristics::SynthColor::componentFromPercent(100 - p);
        EXPECT_EQ(sum, p == 30 || p == 50 || p == 70 ? 254 : 255) << p;
    }

    const vb::Color white = vb::vbWhite, black = vb::vbBlack;
    EXPECT_EQ(characteristics::SynthColor::lensColour(white, white, false), black);
    EXPECT_EQ(characteristics::SynthColor::lensColour(black, black, false), white);
    EXPECT_EQ(characteristics::SynthColor::lensColour(vb::vbYellow, vb::vbCyan, false), black);
    EXPECT_EQ(characteristics::SynthColor::lensColour(vb::RGB(127, 127, 127), vb::RGB(127, 127, 127), true),
              vb::RGB(254, 254, 254));
    EXPECT_EQ(characteristics::SynthColor::lensColour(vb::RGB(127, 127, 127), vb::RGB(127, 127, 127), false),
              vb::RGB(1, 1, 1));
    EXPECT_EQ(characteristics::SynthColor::lensColour(vb::RGB(200, 10, 0), vb::RGB(100, 20, 0), true),
              vb::RGB(255, 30, 0));
}

TEST(ComplementaryColours, EveryRegionTakesItsColourEvenOnAGroundOfTheRightColour)
{
    const vb::Color L = vb::RGB(200, 40, 90);
    for (vb::Color D : {vb::RGB(20, 200, 100), vb::RGB(192, 192, 192)}) {
        vb::Surface s(420, 400);
        // the picture's ground is (192, 192, 192) in both cases
        characteristics::SynthColor::drawComplementaires(s, L, D, true, vb::RGB(192, 192, 192));
        EXPECT_EQ(s.Point(20, 20), vb::vbBlack) << D;
        EXPECT_EQ(s.Point(250, 500), L) << D;
        EXPECT_EQ(s.Point(800, 500), D) << D;
        EXPECT_EQ(s.Point(525, 500), characteristics::SynthColor::lensColour(L, D, true)) << D;
        // no outline in the right colour remains between the left disc and the
        // ground or the lens
        for (int py = 0; py < 400; ++py)
            for (int px = 0; px < 200; ++px)
                if (D != vb::vbBlack && D != L && s.image().pixel(px, py) == vb::toQRgb(D))
                    ADD_FAILURE() << "outline at " << px << "," << py;
    }
}

TEST_F(CharacteristicsMenu, ComplementaryExerciseFoundAndSolved)
{
    // left components 51, 128 and 204, right bars at 10, 100 and 50
    fakes().random->values = {0.2f, 0.5f, 0.8f, 0.1f, 0.999f, 0.5f};
    QAction* item = openFromMenu("Mnu_Synth", 1);
    auto* w = dynamic_cast<frmCompl*>(vb::Forms::find(QStringLiteral("frmCompl")));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(w->Caption(), QStringLiteral("Couleur complémentaire"));
    EXPECT_GE(fakes().random->randomizes, 1);
    EXPECT_EQ(w->vsbGauche[0]->Value(), 20);
    EXPECT_EQ(w->vsbGauche[1]->Value(), 50);
    EXPECT_EQ(w->vsbGauche[2]->Value(), 80);
    // a bar that moved gives its component from the percentage; 50 % -> 127
    EXPECT_EQ(w->leftComponents(), (std::array<int, 3>{51, 127, 204}));
    EXPECT_EQ(w->lblGauche[0]->Caption(), QStringLiteral("S=20%"));
    EXPECT_EQ(w->lblGauche[1]->Caption(), QStringLiteral("S=50%"));
    EXPECT_EQ(w->vsbDroite[0]->Value(), 10);
    EXPECT_EQ(w->vsbDroite[1]->Value(), 100);
    EXPECT_EQ(w->vsbDroite[2]->Value(), 50);
    EXPECT_EQ(w->lblDroite[0]->Caption(), QStringLiteral("S= 10 %"));
    EXPECT_EQ(w->lblDroite[1]->Caption(), QStringLiteral("S=100%")); // never moved
    EXPECT_EQ(w->rightComponents(), (std::array<int, 3>{26, 255, 127}));
    auto* pic = w->picX;
    ASSERT_TRUE(pic->isVisible());
    EXPECT_EQ(pic->Point(20, 20), vb::vbBlack);
    EXPECT_EQ(pic->Point(250, 500), vb::RGB(51, 127, 204));
    EXPECT_EQ(pic->Point(800, 500), vb::RGB(26, 255, 127));
    EXPECT_EQ(pic->Point(525, 500), vb::RGB(77, 255, 255));
    EXPECT_FALSE(w->lblBravo->isVisible());

    // dragging the right thumbs to the complement shows nothing until released
    auto drag = [](vb::ScrollBar* bar, int value, bool release) {
        QScrollBar* qt = bar->qtScrollBar();
        qt->setSliderDown(true);
        qt->setSliderPosition(value);
        if (release)
            qt->setSliderDown(false);
    };
    drag(w->vsbDroite[0], 80, true);
    drag(w->vsbDroite[1], 50, true);
    drag(w->vsbDroite[2], 20, false);
    EXPECT_EQ(w->lblDroite[2]->Caption(), QStringLiteral("S= 20 %"));
    EXPECT_EQ(pic->Point(800, 500), vb::RGB(204, 127, 51));
    EXPECT_FALSE(w->lblBravo->isVisible());
    w->vsbDroite[2]->qtScrollBar()->setSliderDown(false);
    EXPECT_TRUE(w->lblBravo->isVisible());
    // 50 % against 50 % gives 127 + 127: the lens is 254 there
    EXPECT_EQ(pic->Point(525, 500), vb::RGB(255, 254, 255));

    // subtractive: the lens is the negative; the switch hides the message
    w->optsynthese[1]->setValue(true);
    EXPECT_FALSE(w->lblBravo->isVisible());
    EXPECT_EQ(pic->Point(20, 20), vb::vbWhite);
    EXPECT_EQ(pic->Point(525, 500), vb::RGB(0, 1, 0));

    // a new colour, then the solution: the message shows, the button disables itself
    fakes().random->values = {0.6f, 0.0f, 1.0f - 1e-7f};
    w->cmdCompl->click();
    EXPECT_FALSE(w->lblBravo->isVisible());
    EXPECT_TRUE(w->cmdSolution->isEnabled());
    EXPECT_EQ(w->lblGauche[0]->Caption(), QStringLiteral("S=60%"));
    w->cmdSolution->click();
    EXPECT_FALSE(w->cmdSolution->isEnabled());
    EXPECT_TRUE(w->lblBravo->isVisible());
    EXPECT_EQ(w->vsbDroite[0]->Value(), 40);
    EXPECT_EQ(w->vsbDroite[1]->Value(), 100);
    EXPECT_EQ(w->vsbDroite[2]->Value(), 0);
    EXPECT_EQ(pic->Point(525, 500), vb::vbBlack);

    item->trigger();
    settle();
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(vb::Forms::isLoaded(QStringLiteral("frmCompl")));
}

TEST_F(CharacteristicsMenu, ComplementaryBarThatDoesNotMoveKeepsTheRawComponent)
{
    // a random 254 gives 100 %, where the bar already stands: no handler runs
    fakes().random->values = {0.996f, 0.5f, 0.8f, 0.1f, 0.5f, 0.5f};
    openFromMenu("Mnu_Synth", 1);
    auto* w = dynamic_cast<frmCompl*>(vb::Forms::find(QStringLiteral("frmCompl")));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->vsbGauche[0]->Value(), 100);
    EXPECT_EQ(w->leftComponents()[0], 254);
    EXPECT_EQ(w->lblGauche[0]->Caption(), QStringLiteral("S=100%"));
    EXPECT_EQ(w->picX->Point(250, 500), vb::RGB(254, 127, 204));
}
