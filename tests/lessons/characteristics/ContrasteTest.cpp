/*
 * Tests the contrast lesson's square layout as a pure function, then the window opened from its
 * menu item. The window tests read colours from a grab of the frame holding the shapes, so they
 * check what is painted. Switching demonstration hides the answer and redraws the shapes, and
 * unloading the form unchecks its menu item.
 */
#include "CharacteristicsMenuHost.h"

#include "lessons/characteristics/Contrastes.h"
#include "lessons/characteristics/frmContraste.h"
#include "platform/controls/Controls.h"

#include <QAbstractButton>

using characteristics_test::MenuHost;
using characteristics_test::settle;

// The room is the height less 240, the title band and 360, and the width less 2085 and 540. The
// side is the smaller of the room's height and half its width, and the disc is the side over 1.5.
TEST(Contrastes, SquaresFillTheRoomAndKeepAMinimum)
{
    // room: e = 6000 - 240 - 975 - 360 = 4425 high, w = 12000 - 2085 - 540 = 9375 wide
    auto wide = Contrastes::squaresLayout(12000, 6000, 240, 975, 2085);
    EXPECT_DOUBLE_EQ(wide.side, 4425); // as tall as the room, centred across it
    // Two squares of 4425 need 8850 of the 9375 room, so the 525 left is split, putting the left
    // square at 502.5.
    EXPECT_DOUBLE_EQ(wide.left, 240 + (9375 - 2 * 4425) / 2.0);
    EXPECT_DOUBLE_EQ(wide.top, 240 + 975 + 180);
    EXPECT_DOUBLE_EQ(wide.circle, 2950);

    // narrow: half the width, centred in the height
    auto narrow = Contrastes::squaresLayout(6000, 9000, 240, 975, 2085);
    // Half the width, 1687.5, is less than the 7425 room height, so the width decides the side and
    // the spare height is split above and below.
    EXPECT_DOUBLE_EQ(narrow.side, (6000 - 2085 - 540) / 2.0);
    EXPECT_DOUBLE_EQ(narrow.left, 240);
    EXPECT_DOUBLE_EQ(narrow.top, 240 + 975 + 180 + (7425 - narrow.side) / 2);

    auto tiny = Contrastes::squaresLayout(500, 500, 240, 975, 2085);
    // With the room's sizes negative, the side falls back to 120 and the disc to 80, which is 120
    // over 1.5.
    EXPECT_DOUBLE_EQ(tiny.side, 120);
    EXPECT_DOUBLE_EQ(tiny.circle, 80);
}

namespace {

class ContrasteWindow : public MenuHost {
protected:
    void SetUp() override
    {
        MenuHost::SetUp();
        frm = openFrom<frmContraste>("Mnu_Color", 1, "frmContraste");
        ASSERT_NE(frm, nullptr);
    }
    // The colour on screen at the centre of a shape, and just inside its corner.
    vb::Color centreOf(QWidget* shape) const { return pixel(shape->geometry().center()); }
    // Geometry is in the parent's coordinates, so these points land on a shape only while it sits
    // directly in fraCadre. Three pixels in keeps the corner off the outline.
    vb::Color cornerOf(QWidget* shape) const { return pixel(shape->geometry().topLeft() + QPoint(3, 3)); }
    vb::Color pixel(QPoint p) const { return vb::fromQRgb(frm->fraCadre->grab().toImage().pixel(p)); }

    frmContraste* frm = nullptr;
};

} // namespace

TEST_F(ContrasteWindow, OpensOnItsDesignColoursAndQuestion)
{
    EXPECT_EQ(frm->Caption(), QStringLiteral("Contrastes"));
    EXPECT_TRUE(frm->optContSimul->Value());
    EXPECT_EQ(frm->lblCont->Caption(),
              QStringLiteral("Lequel de ces deux disques verts est le plus sombre ?"));
    // The squares are read at a corner because their centres are under the discs.
    EXPECT_EQ(cornerOf(frm->shpRectGau), vb::RGB(255, 255, 0));
    EXPECT_EQ(cornerOf(frm->shpRectDroite), vb::RGB(0, 0, 128));
    EXPECT_EQ(centreOf(frm->shpCirGau), vb::RGB(0, 192, 0));
    EXPECT_EQ(centreOf(frm->shpCirDroite), vb::RGB(0, 192, 0));
    EXPECT_TRUE(frm->lblReponse->isHidden());
    EXPECT_EQ(frm->cmdReponse->Caption(), QStringLiteral("Reponse"));
    // the squares side by side, each disc centred in its square
    EXPECT_EQ(frm->shpRectDroite->x(), frm->shpRectGau->x() + frm->shpRectGau->width());
    EXPECT_NEAR(frm->shpCirGau->geometry().center().x(), frm->shpRectGau->geometry().center().x(), 1);
    EXPECT_NEAR(frm->shpCirGau->width(), frm->shpRectGau->width() / 1.5, 1);
    EXPECT_LE(frm->lblReponse->geometry().right(), frm->fraCadre->width() - 16);
}

TEST_F(ContrasteWindow, DemonstrationsAndAnswers)
{
    frm->cmdReponse->click();
    EXPECT_FALSE(frm->lblReponse->isHidden());
    EXPECT_EQ(frm->lblReponse->Caption(),
              QString::fromUtf8(
                  "Ils ont la même couleur ! Sur le fond jaune, le vert paraît plus foncé, et il paraît "
                  "plus clair sur le fond bleu."));

    // Clicking the underlying Qt button fires the same signals a user's click does. The switch
    // hides the answer shown before it.
    frm->optContSucces->qtButton()->click();
    EXPECT_TRUE(frm->lblReponse->isHidden());
    EXPECT_EQ(cornerOf(frm->shpRectGau), vb::vbWhite);
    EXPECT_EQ(centreOf(frm->shpCirGau), vb::RGB(255, 0, 0));
    EXPECT_TRUE(frm->shpCirDroite->isHidden());
    EXPECT_EQ(centreOf(frm->shpRectDroite), vb::vbWhite);
    EXPECT_EQ(frm->lblCont->Caption(),
              QString::fromUtf8("Fixez attentivement le cercle de gauche pendant quelques "
                                "secondes, puis regardez à droite. Que voyez-vous?"));
    frm->cmdReponse->click();
    frm->cmdReponse->click();
    EXPECT_EQ(frm->lblReponse->Caption(),
              QString::fromUtf8("Un disque bleu-vert (couleur complémentaire du rouge) apparaît."));

    // Coming back draws pure yellow, blue and green and asks about circles, not the colours and
    // question the form opens with.
    frm->optContSimul->qtButton()->click();
    EXPECT_TRUE(frm->lblReponse->isHidden());
    EXPECT_EQ(cornerOf(frm->shpRectGau), vb::RGB(255, 255, 0));
    EXPECT_EQ(cornerOf(frm->shpRectDroite), vb::RGB(0, 0, 255));
    EXPECT_EQ(centreOf(frm->shpCirGau), vb::RGB(0, 255, 0));
    EXPECT_EQ(centreOf(frm->shpCirDroite), vb::RGB(0, 255, 0));
    EXPECT_EQ(frm->lblCont->Caption(), QStringLiteral("Lequel de ces deux cercles est le plus sombre ?"));

    // a very small window keeps its minimum squares
    frm->parentWidget()->showNormal(); // a restored window first takes its design size
    settle();
    frm->parentWidget()->resize(200, 150);
    settle();
    // At this size the squares stop shrinking at 8 pixels and the discs at 5 or more.
    EXPECT_EQ(frm->shpRectGau->width(), 8);
    EXPECT_GE(frm->shpCirGau->width(), 5);

    // Unloading the form directly, not through the menu, still unchecks its item.
    vb::Forms::unload(QStringLiteral("frmContraste"));
    settle();
    EXPECT_FALSE(frame->menuItem(QStringLiteral("Mnu_Color"), 1)->isChecked());
}
