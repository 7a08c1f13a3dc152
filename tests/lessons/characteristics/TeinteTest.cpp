/*
 * Tests the hue lesson. First come CursorTeinte's pure helpers: where the hue dot goes on the
 * wheel, the tick segments, the percentage captions and the white bar's height. Next comes the
 * palette swatch resource. Then frmTeinte is opened from Mnu_Caract item 0 with faked random
 * values and a faked colour dialog. The wheel is read in picCircle's user scale, a 4220 box
 * centred on (2110, 2110). The centre shows the mix, a red dot marks its hue, and a black ring
 * surrounds it. vsbColor 0–2 are the channels, and lblColor[3] with shpBlanc shows the smallest
 * channel as the white share.
 */
#include "CharacteristicsMenuHost.h"

#include "lessons/characteristics/CursorTeinte.h"
#include "lessons/characteristics/frmTeinte.h"
#include "platform/controls/Controls.h"
#include "platform/controls/PictureBox.h"
#include "platform/resources/Resources.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScrollBar>
#include <QTest>

using characteristics_test::MenuHost;
using test_support::fakes;

TEST(CursorTeinte, DotSitsOnTheTickOfEachPrimaryAndSecondary)
{
    // Every dot lies 1750 from (2110, 2110). Red sits 1750 below the centre and cyan 1750 above
    // it. Green is at 2110 − 1750 × cos 30° = 594.45 across and 2110 − 875 down.
    const struct {
        int r, g, b;
        double x, y;
    } cases[] = {
        {255, 0, 0, 2110, 3860},        // case B on the red tick
        {0, 255, 255, 2110, 360},       // cyan at the top
        {0, 255, 0, 594.45, 1235},      // green
        {255, 255, 0, 594.45, 2985},    // case C on the yellow tick
        {0, 0, 255, 3625.55, 1235},     // case A on the blue tick
        {255, 0, 255, 3625.55, 2985},   // magenta
        {0, 128, 0, 1231.9, 596.3},     // measured against 255: 30 degrees only
        {200, 100, 50, 1069.8, 3517.3}, // case C: 240 - 60 * 100 / 255 degrees
    };
    for (const auto& c : cases) {
        const auto dot = characteristics::CursorTeinte::huePosition(c.r, c.g, c.b);
        EXPECT_TRUE(dot.shown);
        EXPECT_NEAR(dot.x, c.x, 0.1) << c.r << "," << c.g << "," << c.b;
        EXPECT_NEAR(dot.y, c.y, 0.1) << c.r << "," << c.g << "," << c.b;
    }
    // A grey has no hue, so no dot is shown.
    for (int grey : {0, 128, 255})
        EXPECT_FALSE(characteristics::CursorTeinte::huePosition(grey, grey, grey).shown);
}

TEST(CursorTeinte, PercentCaptionsAreRounded)
{
    const struct {
        int v;
        const char* text;
    } cases[] = {{100, "S= 39%"}, {254, "S= 100%"}, {255, "S= 100%"},
                 {1, "S= 0%"},    {128, "S= 50%"},  {0, "S= 0%"}};
    for (const auto& c : cases)
        EXPECT_EQ(characteristics::CursorTeinte::percentCaption(c.v), QString::fromLatin1(c.text)) << c.v;
    // The bar's full height is scaled by the smallest channel over 255: 2550 × 100 / 255 = 1000.
    EXPECT_DOUBLE_EQ(characteristics::CursorTeinte::whiteBarHeight(2550, 255, 100, 200), 1000);
    EXPECT_DOUBLE_EQ(characteristics::CursorTeinte::whiteBarHeight(2550, 255, 255, 255), 2550);
}

TEST(CursorTeinte, TicksJoinTheDiscToTheEdgeOfTheBox)
{
    const auto& t = characteristics::CursorTeinte::ticks();
    // Each tick is 510 long and points at the centre. Its outer end is 2110 from the centre, half
    // the box, and its inner end 1600. Tick 2 leans 30° above the horizontal.
    EXPECT_NEAR(t[0].x1, 2110, 1e-9);
    EXPECT_NEAR(t[0].y1, 0, 1e-9);
    EXPECT_NEAR(t[0].y2, 510, 1e-9);
    EXPECT_NEAR(t[2].x2, 3495.6, 0.05); // blue
    EXPECT_NEAR(t[2].y2, 1310, 0.05);
    EXPECT_NEAR(t[2].x1, 3937.3, 0.05);
    EXPECT_NEAR(t[2].y1, 1055, 0.05);
    EXPECT_NEAR(t[4].x1, 282.7, 0.05); // yellow
    EXPECT_NEAR(t[4].y1, 3165, 0.05);
}

TEST(PaletteSwatch, IsRegisteredAsPictureOne)
{
    registerCharacteristicsLessons();
    // Registering the lessons adds the swatch as picture 1.
    const QImage swatch = vb::LoadResPicture(1);
    EXPECT_EQ(swatch.size(), QSize(44, 47));
    // red at the top left, the hues across, a grey at the bottom
    EXPECT_EQ(swatch.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_GT(qGreen(swatch.pixel(15, 0)), 200);
    EXPECT_GT(qBlue(swatch.pixel(30, 0)), 200);
    EXPECT_EQ(swatch.pixel(0, 46), swatch.pixel(30, 46));
}

namespace {

class TeinteWindow : public MenuHost {
protected:
    void open()
    {
        // The values are truncated after multiplying by 255: 0.1 × 255 = 25.5 gives 25.
        fakes().random->values = {0.1f, 0.5f, 0.9f}; // 25, 127, 229
        frm = openFrom<frmTeinte>("Mnu_Caract", 0, "frmTeinte");
        ASSERT_NE(frm, nullptr);
    }
    vb::Color at(double x, double y) const { return frm->picCircle->Point(x, y); }
    // The centre of a button in the wheel's user scale.
    QPointF centreOf(QWidget* w) const
    {
        // The centre is mapped from the button's parent into picCircle pixels, then into the user
        // scale, since the buttons may lie outside the picture.
        const QPoint c = frm->picCircle->mapFrom(w->parentWidget(), w->geometry().center());
        return {frm->picCircle->toUserX(c.x()), frm->picCircle->toUserY(c.y())};
    }
    int values(int i) const { return frm->vsbColor[i]->Value(); }

    frmTeinte* frm = nullptr;
};

} // namespace

TEST_F(TeinteWindow, OpensOnARandomMixWithItsDotAndWhiteBar)
{
    open();
    EXPECT_EQ(frm->Caption(), QStringLiteral("Teinte"));
    EXPECT_EQ(fakes().random->randomizes, 1);
    EXPECT_EQ(values(0), 25);
    EXPECT_EQ(values(1), 127);
    EXPECT_EQ(values(2), 229);
    EXPECT_EQ(frm->lblColor[0]->Caption(), QStringLiteral("S= 10%"));
    EXPECT_EQ(frm->lblColor[1]->Caption(), QStringLiteral("S= 50%"));
    EXPECT_EQ(frm->lblColor[2]->Caption(), QStringLiteral("S= 90%"));
    // The smallest channel, 25, is 9.8 % of 255, shown as 10 %.
    EXPECT_EQ(frm->lblColor[3]->Caption(), QStringLiteral("S= 10%"));
    EXPECT_EQ(at(2110, 2110), vb::RGB(25, 127, 229));
    const auto dot = characteristics::CursorTeinte::huePosition(25, 127, 229);
    EXPECT_EQ(at(dot.x, dot.y), vb::vbRed);
    // 1900 from the centre lies on the black ring.
    EXPECT_EQ(at(2110, 2110 - 1900), vb::vbBlack); // the ring
    // A tolerance of one pixel allows for the rounding of the bar's height.
    EXPECT_NEAR(frm->shpBlanc->height(), frm->shpFondBlanc->height() * 25 / 255.0, 1.0);
    EXPECT_FALSE(frm->cmdPalette->icon().isNull());

    // each button's centre on its edge of the wheel's box
    EXPECT_NEAR(centreOf(frm->cmdCyan).x(), 2110, 40);
    EXPECT_NEAR(centreOf(frm->cmdCyan).y(), 0, 40);
    EXPECT_NEAR(centreOf(frm->cmdRed).y(), 4220, 40);
    EXPECT_NEAR(centreOf(frm->cmdBlue).x(), 4220, 40);
    EXPECT_NEAR(centreOf(frm->cmdBlue).y(), 1055, 40);
    EXPECT_NEAR(centreOf(frm->cmdYellow).x(), 0, 40);
    EXPECT_NEAR(centreOf(frm->cmdYellow).y(), 3165, 40);

    vb::Forms::unload(QStringLiteral("frmTeinte"));
    characteristics_test::settle();
    EXPECT_FALSE(frame->menuItem(QStringLiteral("Mnu_Caract"), 0)->isChecked());
}

TEST_F(TeinteWindow, ColourButtonsBarsAndLabels)
{
    open();
    // A colour button sets the bars and writes their labels in the unspaced form, while
    // lblColor[3] keeps its blank. With no white share the white bar is empty.
    frm->cmdRed->click();
    EXPECT_EQ(values(0), 255);
    EXPECT_EQ(values(1), 0);
    EXPECT_EQ(values(2), 0);
    EXPECT_EQ(frm->lblColor[0]->Caption(), QStringLiteral("S=100%"));
    EXPECT_EQ(frm->lblColor[1]->Caption(), QStringLiteral("S=0%"));
    EXPECT_EQ(frm->lblColor[2]->Caption(), QStringLiteral("S=0%"));
    EXPECT_EQ(frm->lblColor[3]->Caption(), QStringLiteral("S= 0%"));
    EXPECT_EQ(frm->shpBlanc->height(), 0);
    // The dot for pure red lands on red's tick, 1750 below the centre.
    EXPECT_EQ(at(2110, 3860), vb::vbRed);
    EXPECT_EQ(at(2110, 2110), vb::vbRed);

    frm->cmdCyan->click();
    EXPECT_EQ(at(2110, 360), vb::vbRed);
    EXPECT_EQ(at(2110, 2110), vb::RGB(0, 255, 255));
    EXPECT_EQ(frm->lblColor[2]->Caption(), QStringLiteral("S=100%"));

    // a bar moved from code: its label takes the rounded form with a blank
    frm->vsbColor[0]->setValue(100);
    EXPECT_EQ(frm->lblColor[0]->Caption(), QStringLiteral("S= 39%"));
    EXPECT_EQ(at(2110, 2110), vb::RGB(100, 255, 255));

    // dragging the thumb redraws as it goes
    QScrollBar* qt = frm->vsbColor[2]->qtScrollBar();
    qt->setSliderDown(true);
    qt->setSliderPosition(128);
    EXPECT_EQ(frm->lblColor[2]->Caption(), QStringLiteral("S= 50%"));
    EXPECT_EQ(at(2110, 2110), vb::RGB(100, 255, 128));
    qt->setSliderDown(false);

    // white: the full bar, no dot
    frm->vsbColor[0]->setValue(255);
    frm->vsbColor[2]->setValue(255);
    EXPECT_EQ(frm->lblColor[3]->Caption(), QStringLiteral("S= 100%"));
    EXPECT_EQ(frm->shpBlanc->height(), frm->shpFondBlanc->height());
    EXPECT_NE(at(2110, 360), vb::vbRed);
}

TEST_F(TeinteWindow, HidingTheButtonsKeepsTheTicks)
{
    open();
    frm->chkViewButton->qtButton()->click();
    EXPECT_EQ(frm->chkViewButton->Value(), 0);
    for (auto* b : {frm->cmdRed, frm->cmdGreen, frm->cmdBlue, frm->cmdYellow, frm->cmdCyan, frm->cmdMagenta})
        EXPECT_TRUE(b->isHidden());
    // At (2110, 200) the point lies on the tick that runs from the box's top edge (y 0) to 510, so
    // the tick is still drawn with the buttons hidden.
    EXPECT_EQ(at(2110, 200), vb::vbBlack); // the cyan tick
    frm->chkViewButton->qtButton()->click();
    EXPECT_FALSE(frm->cmdMagenta->isHidden());
}

TEST_F(TeinteWindow, PaletteTakesTheChosenColourAndCancelChangesNothing)
{
    open();
    fakes().colorDialog->answers.push_back(vb::RGB(200, 100, 50));
    frm->cmdPalette->click();
    characteristics_test::settle();
    ASSERT_EQ(fakes().colorDialog->initials.size(), 1u);
    EXPECT_EQ(fakes().colorDialog->initials[0], vb::RGB(25, 127, 229));
    // The dialog's first custom colour is set to (15, 15, 15).
    EXPECT_EQ(fakes().colorDialog->lastCustom[0], vb::RGB(15, 15, 15));
    EXPECT_EQ(values(0), 200);
    EXPECT_EQ(values(1), 100);
    EXPECT_EQ(values(2), 50);
    // 200 / 255 = 78.4 % rounds to 78 %. Taking a colour from the dialog draws no new random mix.
    EXPECT_EQ(frm->lblColor[0]->Caption(), QStringLiteral("S= 78%"));
    EXPECT_EQ(fakes().random->randomizes, 1);
    const QImage before = frm->picCircle->image();

    // No answer is queued, so the dialog counts as cancelled and the bars and the image keep their
    // values.
    frm->cmdPalette->click(); // cancelled
    characteristics_test::settle();
    EXPECT_EQ(values(0), 200);
    EXPECT_EQ(values(2), 50);
    EXPECT_EQ(frm->picCircle->image(), before);
    EXPECT_EQ(fakes().colorDialog->initials.back(), vb::RGB(200, 100, 50));
}

TEST_F(TeinteWindow, ComingBackToTheWindowDrawsANewMix)
{
    open();
    // Activating another lesson and then this window again makes the window draw a fresh random
    // mix. 0.999 × 255 = 254.7 truncates to 254.
    QAction* other = frame->menuItem(QStringLiteral("Mnu_Syst"), 0);
    other->trigger();
    characteristics_test::settle();
    fakes().random->values = {0.0f, 0.0f, 0.999f};
    activate(frm);
    EXPECT_EQ(fakes().random->randomizes, 2);
    EXPECT_EQ(values(0), 0);
    EXPECT_EQ(values(2), 254);
    EXPECT_EQ(at(2110, 2110), vb::RGB(0, 0, 254));
}

// The keyboard alone moves a colour's bar, with the saturation lesson open
// too: Tab reaches the red bar, the arrows move it by one, Page Down by its
// large change of 20, Home and End to 0 and 255; each key redraws the disc and
// the bar's label.
TEST_F(TeinteWindow, TheKeyboardReachesAndMovesTheColourBars)
{
    // The saturation lesson is opened first, so the Tab walk must find its way to this window's
    // red bar.
    QAction* saturation = frame->menuItem(QStringLiteral("Mnu_Caract"), 1);
    saturation->trigger();
    characteristics_test::settle();
    open();
    QScrollBar* red = frm->vsbColor[0]->qtScrollBar();
    frm->activateWindow();
    if (!QApplication::focusWidget())
        frm->setFocus();
    // Focus moves by Tab until it reaches the red bar, with at most 60 presses.
    for (int presses = 0; presses < 60 && QApplication::focusWidget() != red; ++presses) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), red);

    auto press = [&](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        characteristics_test::settle();
    };
    auto shows = [&](int r) {
        EXPECT_EQ(values(0), r);
        EXPECT_EQ(frm->lblColor[0]->Caption(), characteristics::CursorTeinte::percentCaption(r));
        EXPECT_EQ(at(2110, 2110), vb::RGB(r, values(1), values(2)));
    };
    // A start below 200 keeps start + 21 under the 255 maximum. On this vertical bar, Down adds
    // one, Page Down adds 20, Up subtracts one, and End and Home jump to 255 and 0.
    const int start = values(0);
    ASSERT_LT(start, 200);
    press(Qt::Key_Down);
    shows(start + 1);
    press(Qt::Key_PageDown);
    shows(start + 21);
    press(Qt::Key_Up);
    shows(start + 20);
    press(Qt::Key_End);
    shows(255);
    press(Qt::Key_PageUp);
    shows(235);
    press(Qt::Key_Home);
    shows(0);
    EXPECT_EQ(QApplication::focusWidget(), red);
    // The saturation lesson stays open throughout.
    EXPECT_TRUE(saturation->isChecked());
}
