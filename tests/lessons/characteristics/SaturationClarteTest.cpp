/*
 * Tests the saturation and clarté lessons and the MiseEnPage layout helper. The pure DisqueCouleur
 * functions are checked directly. The two windows are opened from items 1 and 2 of the Mnu_Caract
 * menu and driven through their bars, option buttons, colour buttons and a faked colour dialog and
 * random source. The expected disc colour is read back from picCircle in its user scale, at the
 * centre and at a corner of the ground. Random values must be queued before frmClarte opens, and
 * dialog answers before each click; a click with no answer queued acts as a cancel.
 */
#include "CharacteristicsMenuHost.h"

#include "colour/RGBHSV.h"
#include "lessons/characteristics/DisqueCouleur.h"
#include "lessons/characteristics/MiseEnPage.h"
#include "lessons/characteristics/frmClarte.h"
#include "lessons/characteristics/frmSaturation.h"
#include "platform/controls/Controls.h"
#include "platform/controls/PictureBox.h"

#include <QAbstractButton>
#include <QScrollBar>

using characteristics_test::MenuHost;
using characteristics_test::settle;
using test_support::fakes;

// Towards black, a primary at level v is (v, 0, 0). Towards white it is (255, 255 − v, 255 − v),
// so 150 gives 105.
TEST(DisqueCouleur, SaturationColoursAndCaptions)
{
    using namespace DisqueCouleur;
    EXPECT_EQ(saturationColour(Rouge, 150, false), vb::RGB(150, 0, 0));
    EXPECT_EQ(saturationColour(Rouge, 150, true), vb::RGB(255, 105, 105));
    EXPECT_EQ(saturationColour(Vert, 0, true), vb::vbWhite);
    EXPECT_EQ(saturationColour(Bleu, 0, false), vb::vbBlack);
    EXPECT_EQ(saturationColour(Bleu, 255, true), vb::RGB(0, 0, 255));
    EXPECT_EQ(saturationColour(Vert, 255, false), vb::RGB(0, 255, 0));

    const struct {
        int v;
        const char* text;
    } cases[] = {{150, "S= 58 %"}, {254, "S= 99 %"}, {255, "S= 100 %"}, {0, "S= 0 %"}, {51, "S= 20 %"}};
    for (const auto& c : cases)
        EXPECT_EQ(saturationCaption(c.v), QString::fromLatin1(c.text)) << c.v;

    // A value chosen in the dialog is written with a blank after "N="; one set by the bar has
    // none.
    EXPECT_EQ(clarteCaption(47), QStringLiteral("N=47%"));
    EXPECT_EQ(clarteCaption(0), QStringLiteral("N=0%"));
    EXPECT_EQ(clarteChosenCaption(47), QStringLiteral("N= 47%"));
}

namespace {

class SaturationWindow : public MenuHost {
protected:
    void SetUp() override
    {
        MenuHost::SetUp();
        frm = openFrom<frmSaturation>("Mnu_Caract", 1, "frmSaturation");
        ASSERT_NE(frm, nullptr);
    }
    // Both points use picCircle's user scale: the centre of the disc, and a point of the ground
    // outside it.
    vb::Color centre() const { return frm->picCircle->Point(1825, 1825); }
    vb::Color corner() const { return frm->picCircle->Point(50, 50); }

    frmSaturation* frm = nullptr;
};

} // namespace

// The window opens with the red bar at 150 (58 %), the towards-black mode and a white ground.
TEST_F(SaturationWindow, OpensOnRedTowardsBlack)
{
    EXPECT_EQ(frm->Caption(), QStringLiteral("Saturation"));
    EXPECT_EQ(frm->lblTxRed->Caption(), QStringLiteral("S= 58 %"));
    EXPECT_TRUE(frm->optSat[1]->Value());
    EXPECT_EQ(centre(), vb::RGB(150, 0, 0));
    EXPECT_EQ(corner(), vb::vbWhite);
    EXPECT_TRUE(frm->vsbRed->isEnabled());
    EXPECT_FALSE(frm->vsbGreen->isEnabled());
    EXPECT_TRUE(frm->lblTxGreen->isHidden());
    // The hidden green label still holds the unspaced form, not yet rewritten by its bar.
    EXPECT_EQ(frm->lblTxGreen->Caption(), QStringLiteral("S=20%"));
    EXPECT_EQ(frm->cmdRed->BackColor(), vb::RGB(255, 0, 0));
    // Buttons of the inactive primaries show a pale tint with 192 in the other channels.
    EXPECT_EQ(frm->cmdGreen->BackColor(), vb::RGB(192, 255, 192));
    EXPECT_EQ(frm->cmdBlue->BackColor(), vb::RGB(192, 192, 255));
}

TEST_F(SaturationWindow, BarsButtonsAndModes)
{
    // the bar moved and dragged
    frm->vsbRed->setValue(254);
    EXPECT_EQ(frm->lblTxRed->Caption(), QStringLiteral("S= 99 %"));
    EXPECT_EQ(centre(), vb::RGB(254, 0, 0));
    QScrollBar* qt = frm->vsbRed->qtScrollBar();
    // With the slider held down, each move redraws the disc and the label before the thumb is
    // released.
    qt->setSliderDown(true);
    qt->setSliderPosition(0);
    EXPECT_EQ(frm->lblTxRed->Caption(), QStringLiteral("S= 0 %"));
    EXPECT_EQ(centre(), vb::vbBlack);
    qt->setSliderDown(false);

    // towards white: black ground, level and label kept
    frm->optSat[0]->qtButton()->click();
    EXPECT_EQ(corner(), vb::vbBlack);
    EXPECT_EQ(centre(), vb::vbWhite);
    EXPECT_EQ(frm->lblTxRed->Caption(), QStringLiteral("S= 0 %"));

    // green takes its own bar's value, untouched at 150
    frm->cmdGreen->click();
    EXPECT_EQ(frm->lblTxGreen->Caption(), QStringLiteral("S= 58 %"));
    EXPECT_FALSE(frm->lblTxGreen->isHidden());
    EXPECT_TRUE(frm->lblTxRed->isHidden());
    EXPECT_TRUE(frm->vsbGreen->isEnabled());
    EXPECT_FALSE(frm->vsbRed->isEnabled());
    EXPECT_EQ(frm->vsbRed->Value(), 0);
    EXPECT_EQ(centre(), vb::RGB(105, 255, 105));
    EXPECT_EQ(frm->cmdGreen->BackColor(), vb::RGB(0, 255, 0));
    EXPECT_EQ(frm->cmdRed->BackColor(), vb::RGB(255, 192, 192));
    frm->vsbGreen->setValue(255);
    EXPECT_EQ(centre(), vb::RGB(0, 255, 0));
    EXPECT_EQ(frm->lblTxGreen->Caption(), QStringLiteral("S= 100 %"));

    // back towards black, then a resize keeps the ground and redraws the disc
    frm->optSat[1]->qtButton()->click();
    EXPECT_EQ(corner(), vb::vbWhite);
    frm->cmdBlue->click();
    frm->vsbBlue->setValue(51);
    // showNormal comes first so that the resize takes effect on a maximized window. The redraw
    // must keep the white ground and blue's 51, which is 20 %.
    frm->parentWidget()->showNormal();
    frm->parentWidget()->resize(700, 520);
    settle();
    EXPECT_EQ(centre(), vb::RGB(0, 0, 51));
    EXPECT_EQ(corner(), vb::vbWhite);
    EXPECT_EQ(frm->lblTxBlue->Caption(), QStringLiteral("S= 20 %"));

    // Unloading the form unchecks its menu item.
    vb::Forms::unload(QStringLiteral("frmSaturation"));
    settle();
    EXPECT_FALSE(frame->menuItem(QStringLiteral("Mnu_Caract"), 1)->isChecked());
}

namespace {

class ClarteWindow : public MenuHost {
protected:
    // The random values must be queued before opening, because the form draws its starting colour
    // on load.
    void open(std::deque<float> randoms)
    {
        fakes().random->values = std::move(randoms);
        frm = openFrom<frmClarte>("Mnu_Caract", 2, "frmClarte");
        ASSERT_NE(frm, nullptr);
    }
    vb::Color centre() const { return frm->picCircle->Point(52, 52); }

    frmClarte* frm = nullptr;
};

// Builds the expected colour by converting to HSV, replacing Value (0–100) and converting back, so
// hue and saturation are kept.
RGBHSV rebuilt(int r, int g, int b, int value)
{
    RGBHSV c;
    c.Red = std::int16_t(r);
    c.Green = std::int16_t(g);
    c.Blue = std::int16_t(b);
    c.ToHsv();
    c.Value = float(value);
    c.ToRgb();
    return c;
}

} // namespace

TEST_F(ClarteWindow, StartsOnARandomColourAtItsOwnValue)
{
    // 0.8 × 255 = 204, and so on. The value is the largest channel over 255: 204 / 255 = 80 %.
    open({0.8f, 0.4f, 0.2f}); // 204, 102, 51: value 80
    EXPECT_EQ(frm->Caption(), QString::fromUtf8("Clarté"));
    // Randomize is called exactly once when the form opens.
    EXPECT_EQ(fakes().random->randomizes, 1);
    EXPECT_EQ(frm->vsbClarte->Value(), 80);
    EXPECT_EQ(frm->lblN->Caption(), QStringLiteral("N=80%"));
    EXPECT_EQ(centre(), vb::RGB(204, 102, 51));
    EXPECT_FALSE(frm->cmdPalette->icon().isNull());

    frm->vsbClarte->setValue(0);
    EXPECT_EQ(centre(), vb::vbBlack);
    EXPECT_EQ(frm->lblN->Caption(), QStringLiteral("N=0%"));
    // hue and saturation come back with the value
    frm->vsbClarte->setValue(100);
    const RGBHSV full = rebuilt(204, 102, 51, 100);
    EXPECT_EQ(full.Red, 255);
    EXPECT_EQ(centre(), vb::RGB(full.Red, full.Green, full.Blue));

    QScrollBar* qt = frm->vsbClarte->qtScrollBar();
    qt->setSliderDown(true);
    qt->setSliderPosition(47);
    EXPECT_EQ(frm->lblN->Caption(), QStringLiteral("N=47%"));
    const RGBHSV mid = rebuilt(204, 102, 51, 47);
    EXPECT_EQ(centre(), vb::RGB(mid.Red, mid.Green, mid.Blue));
    qt->setSliderDown(false);

    vb::Forms::unload(QStringLiteral("frmClarte"));
    settle();
    EXPECT_FALSE(frame->menuItem(QStringLiteral("Mnu_Caract"), 2)->isChecked());
}

// Equal channels have no hue, so every value must keep all three bytes equal.
TEST_F(ClarteWindow, GreyGivesOnlyGreys)
{
    open({0.5f, 0.5f, 0.5f}); // 127, 127, 127
    for (int v : {0, 33, 77, 100}) {
        frm->vsbClarte->setValue(v);
        const vb::Color c = centre();
        // The three comparisons check the red, green and blue bytes of vb::Color against one
        // another.
        EXPECT_EQ(c & 0xFF, (c >> 8) & 0xFF) << v;
        EXPECT_EQ(c & 0xFF, (c >> 16) & 0xFF) << v;
    }
    // The loop ends at value 100, which gives full white.
    EXPECT_EQ(centre(), vb::RGB(255, 255, 255));
}

TEST_F(ClarteWindow, DialogChoiceAndCancel)
{
    open({0.8f, 0.4f, 0.2f});
    // 10, 20, 30 has a value of 11.76: the bar goes to 12, the disc is rebuilt
    fakes().colorDialog->answers.push_back(vb::RGB(10, 20, 30));
    frm->cmdPalette->click();
    // The dialog starts on the disc's current colour.
    EXPECT_EQ(fakes().colorDialog->initials.back(), vb::RGB(204, 102, 51));
    EXPECT_EQ(frm->vsbClarte->Value(), 12);
    EXPECT_EQ(frm->lblN->Caption(), QStringLiteral("N= 12%"));
    const RGBHSV at12 = rebuilt(10, 20, 30, 12);
    EXPECT_EQ(centre(), vb::RGB(at12.Red, at12.Green, at12.Blue));

    // a colour whose rounded value is the bar's: the disc keeps it exactly
    fakes().colorDialog->answers.push_back(vb::RGB(11, 21, 31)); // value 12.16
    frm->cmdPalette->click();
    EXPECT_EQ(centre(), vb::RGB(11, 21, 31));
    EXPECT_EQ(frm->lblN->Caption(), QStringLiteral("N= 12%"));

    const QImage before = frm->picCircle->image();
    // No answer is queued, so the dialog counts as cancelled and the disc, label and bar stay
    // unchanged.
    frm->cmdPalette->click(); // cancelled
    EXPECT_EQ(frm->picCircle->image(), before);
    EXPECT_EQ(frm->lblN->Caption(), QStringLiteral("N= 12%"));
    EXPECT_EQ(frm->vsbClarte->Value(), 12);
    EXPECT_EQ(fakes().colorDialog->initials.back(), vb::RGB(11, 21, 31));

    // Moving the bar switches the label back to the unspaced form.
    frm->vsbClarte->setValue(13);
    EXPECT_EQ(frm->lblN->Caption(), QStringLiteral("N=13%"));
}

// cadreEtCarre takes the room's width and height, the title's rectangle and the column's width.
TEST(MiseEnPage, SquareBesideTheColumn)
{
    const QRectF title(4000, 120, 3000, 600);
    // tall room: the square as wide as the room left of the column
    auto tall = MiseEnPage::cadreEtCarre(9000, 12000, title, 3315);
    EXPECT_EQ(tall.cadre, QRectF(120, 660, 8520, 10680));
    // 8520 − 3315 − 840 = 4365 wide, centred in the frame's width left of the column.
    EXPECT_DOUBLE_EQ(tall.carre.width(), 8520 - 3315 - 840);
    EXPECT_DOUBLE_EQ(tall.carre.left(), (8520 - tall.carre.width() - 3315 - 120) / 2);
    EXPECT_DOUBLE_EQ(tall.carre.top(), (10680 - tall.carre.height()) / 2);
    // wide room: as high as the frame less 720
    auto wide = MiseEnPage::cadreEtCarre(19000, 8000, title, 3315);
    EXPECT_DOUBLE_EQ(wide.carre.height(), 8000 - 600 - 720 - 720);
    // no room beside the column: 120
    auto narrow = MiseEnPage::cadreEtCarre(3000, 8000, title, 3315);
    // With too little room, the square's side falls back to 120. The frame's height does the same
    // in the flat case.
    EXPECT_DOUBLE_EQ(narrow.carre.width(), 120);
    auto flat = MiseEnPage::cadreEtCarre(9000, 500, title, 3315);
    EXPECT_DOUBLE_EQ(flat.cadre.height(), 120);
    EXPECT_DOUBLE_EQ(flat.carre.width(), 120);
}
