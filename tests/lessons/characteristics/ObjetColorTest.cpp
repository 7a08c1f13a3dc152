// Objects under coloured light and the flag picker: the thirty flags and their
// names, the light's AND on the flag, the lights and the bars, and picking
// another flag.

#include "CharacteristicsFixture.h"

#include "lessons/characteristics/Flag.h"
#include "lessons/characteristics/frmFlag.h"
#include "lessons/characteristics/frmObjetColor.h"
#include "platform/controls/ImageControl.h"
#include "platform/controls/Shape.h"
#include "platform/resources/Resources.h"
#include "resources/Flags.h"

#include <QAbstractButton>
#include <QPointer>
#include <QTest>

using namespace test_characteristics;

// Checks the resource layout. String i+1 holds flag i's name, picture i+2 holds the 250-wide flag
// and picture i+32 holds its 40-wide thumbnail. For example, Jordanie at index 14 is string 15,
// picture 16 and thumbnail 46.
TEST(Flags, EveryFlagHasItsSizeThumbnailAndName)
{
    flags::registerFlagResources();
    // h and th are the heights of the flag and of its thumbnail. The widths are always 250 and 40.
    // Only some indices are listed here; the loop below covers every index up to
    // flags::kFlagCount.
    const struct {
        int index;
        const char* name;
        int h, th;
    } stated[] = {
        {0, "Afghanistan", 167, 27}, {1, "Algérie", 154, 25},         {3, "Azerbaïdjan", 167, 27},
        {5, "Brésil", 175, 28},      {7, "Salvador", 167, 27},        {8, "France", 166, 27},
        {10, "Iran", 149, 24},       {11, "Islande", 152, 24},        {12, "Israël", 182, 29},
        {14, "Jordanie", 125, 20},   {17, "Malaisie", 132, 21},       {19, "Nouvelle-Zélande", 125, 20},
        {20, "Pérou", 172, 28},      {24, "Afrique du Sud", 167, 27}, {28, "Etats-Unis", 132, 21},
        {29, "Vietnam", 170, 27}};
    for (const auto& s : stated) {
        EXPECT_EQ(vb::LoadResString(s.index + 1), QString::fromUtf8(s.name));
        EXPECT_EQ(vb::LoadResPicture(s.index + 2).size(), QSize(250, s.h)) << s.name;
        EXPECT_EQ(vb::LoadResPicture(s.index + 32).size(), QSize(40, s.th)) << s.name;
    }
    for (int i = 0; i < flags::kFlagCount; ++i) {
        const QImage flag = vb::LoadResPicture(i + 2), thumb = vb::LoadResPicture(i + 32);
        EXPECT_EQ(flag.size(), flags::flagSize(i));
        EXPECT_EQ(thumb.size(), flags::thumbnailSize(i));
        EXPECT_EQ(flag.format(), QImage::Format_RGB32);
        // the thumbnail is the same flag: its corner has the flag's colour
        EXPECT_EQ(thumb.pixel(39, thumb.height() - 1), flag.pixel(249, flag.height() - 1)) << i;
        EXPECT_FALSE(vb::LoadResString(i + 1).isEmpty());
    }
    // Index 30 lies beyond Vietnam, the last index (29) in the table, so it gives a null image.
    EXPECT_TRUE(flags::flagPicture(30).isNull());
    // flat saturated colours: France is blue, white and red
    const QImage france = flags::flagPicture(8);
    // Columns 40, 125 and 210 fall in the left, middle and right thirds of the 250-pixel width.
    EXPECT_EQ(france.pixel(40, 80), qRgb(0, 0, 200));
    EXPECT_EQ(france.pixel(125, 80), qRgb(255, 255, 255));
    EXPECT_EQ(france.pixel(210, 80), qRgb(255, 0, 0));
}

// The third argument is the room's height. Tall case: 4605 of width would need 4605 × 2730 / 3750
// ≈ 3352 of height, more than 3000 − 360 = 2640, so the height rules. Tiny case: the room is −395
// wide and −60 high, and both sides come out at 120.
TEST(Flags, FitByTheWidthOrByTheHeight)
{
    // room: 9000 wide less 3855 and 540; 5000 high less 360
    const QSizeF wide = Flag::fitFlag({3750, 1875}, 9000, 5000, 3855);
    EXPECT_DOUBLE_EQ(wide.width(), 4605);
    EXPECT_DOUBLE_EQ(wide.height(), 2302.5);
    const QSizeF tall = Flag::fitFlag({3750, 2730}, 9000, 3000, 3855);
    EXPECT_DOUBLE_EQ(tall.height(), 2640);
    EXPECT_DOUBLE_EQ(tall.width(), 3750.0 * 2640 / 2730);
    const QSizeF tiny = Flag::fitFlag({3750, 2505}, 4000, 300, 3855);
    EXPECT_DOUBLE_EQ(tiny.width(), 120);
    EXPECT_DOUBLE_EQ(tiny.height(), 120);
}

namespace {

// The colour shown at the relative place (fx, fy) of the flag, light included.
vb::Color shownOnFlag(frmObjetColor* w, double fx, double fy)
{
    // The frame is grabbed, not the image, so the shot includes shpFiltre, which shares imgFlag's
    // geometry. r is in the parent's coordinates, which match the shot only while imgFlag sits
    // directly in fraCadre.
    const QImage shot = w->fraCadre->grab().toImage();
    const QRect r = w->imgFlag->geometry();
    return vb::fromQRgb(shot.pixel(r.left() + int(fx * r.width()), r.top() + int(fy * r.height())));
}

// Returns the index of the one checked optLum of the eight, −1 when none is checked and −2 when
// more than one is.
int selectedLight(frmObjetColor* w)
{
    int selected = -1;
    for (int i = 0; i < 8; ++i)
        if (w->optLum[i]->Value())
            selected = selected == -1 ? i : -2;
    return selected;
}

} // namespace

TEST_F(CharacteristicsMenu, ObjectsUnderColouredLight)
{
    QAction* item = openFromMenu("Mnu_Color", 0);
    auto* w = dynamic_cast<frmObjetColor*>(vb::Forms::find(QStringLiteral("frmObjetColor")));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(w->Caption(), QStringLiteral("Couleur des objets"));
    // Index 8 is France, whose flag is 250 × 166 in the table above.
    EXPECT_EQ(w->NbFlag, 8);
    EXPECT_EQ(w->imgFlag->Picture().size(), QSize(250, 166));
    EXPECT_EQ(selectedLight(w), 0);
    EXPECT_EQ(w->shpFiltre->geometry(), w->imgFlag->geometry());
    // fitted by the width left of the frames, in the flag's proportions
    const QRectF cadre = vb::twipsGeometry(w->fraCadre), flag = vb::twipsGeometry(w->imgFlag);
    EXPECT_NEAR(flag.width(), cadre.width() - 3855 - 540, 15);
    EXPECT_NEAR(flag.height() / flag.width(), 166.0 / 250, 0.01);
    // Under light 0 the flag keeps its own colours: the blue stripe (0, 0, 200) and the white
    // middle.
    EXPECT_EQ(shownOnFlag(w, 0.15, 0.5), vb::RGB(0, 0, 200));
    EXPECT_EQ(shownOnFlag(w, 0.5, 0.5), vb::vbWhite);

    // the light matching the bars already changes no bar and no label
    w->optLum[0]->qtButton()->click();
    EXPECT_EQ(w->lblColor[1]->Caption(), QStringLiteral("S=100%"));
    EXPECT_EQ(selectedLight(w), 0);

    w->optLum[1]->qtButton()->click(); // "lumière rouge"
    EXPECT_EQ(w->vsbColor[0]->Value(), 255);
    EXPECT_EQ(w->vsbColor[1]->Value(), 0);
    EXPECT_EQ(w->vsbColor[2]->Value(), 0);
    EXPECT_EQ(w->lblColor[0]->Caption(), QStringLiteral("S=100%"));
    EXPECT_EQ(w->lblColor[1]->Caption(), QStringLiteral("S=0%"));
    EXPECT_EQ(w->lblColor[2]->Caption(), QStringLiteral("S=0%"));
    EXPECT_EQ(selectedLight(w), 1);
    // The light is ANDed with each pixel. Blue (0, 0, 200) AND (255, 0, 0) gives black, white
    // gives red, and red stays red.
    EXPECT_EQ(shownOnFlag(w, 0.15, 0.5), vb::vbBlack);
    EXPECT_EQ(shownOnFlag(w, 0.5, 0.5), vb::vbRed);
    EXPECT_EQ(shownOnFlag(w, 0.85, 0.5), vb::vbRed);

    // a bar moved by hand leaves no light selected, even at a light's values;
    // 128 keeps only bit 7 of the channel
    w->vsbColor[1]->setValue(128);
    EXPECT_EQ(selectedLight(w), -1);
    EXPECT_EQ(w->lblColor[1]->Caption(), QStringLiteral("S=50%"));
    // White becomes (255, 128, 0). Blue's green channel is 0, so blue still gives black. 128 / 255
    // is 50.2 %, shown as 50 %.
    EXPECT_EQ(shownOnFlag(w, 0.5, 0.5), vb::RGB(255, 128, 0));
    EXPECT_EQ(shownOnFlag(w, 0.15, 0.5), vb::vbBlack);
    // Back at red light's values, yet no light becomes selected.
    w->vsbColor[1]->setValue(0);
    EXPECT_EQ(selectedLight(w), -1);

    w->optLum[4]->qtButton()->click(); // "non éclairé"
    EXPECT_EQ(shownOnFlag(w, 0.5, 0.5), vb::vbBlack);
    EXPECT_EQ(shownOnFlag(w, 0.85, 0.5), vb::vbBlack);
    // Blue (0, 0, 200) AND cyan (0, 255, 255) keeps the blue, while red AND cyan gives black.
    w->optLum[6]->qtButton()->click(); // "lumière cyan"
    EXPECT_EQ(shownOnFlag(w, 0.15, 0.5), vb::RGB(0, 0, 200));
    EXPECT_EQ(shownOnFlag(w, 0.85, 0.5), vb::vbBlack);

    // Triggering the checked item again closes the lesson and unchecks it.
    item->trigger();
    settle();
    EXPECT_FALSE(item->isChecked());
}

TEST_F(CharacteristicsMenu, PickingAnotherFlag)
{
    openFromMenu("Mnu_Color", 0);
    auto* w = dynamic_cast<frmObjetColor*>(vb::Forms::find(QStringLiteral("frmObjetColor")));
    ASSERT_NE(w, nullptr);
    // A light other than white is chosen first, to check that a new flag keeps it.
    w->optLum[7]->qtButton()->click(); // "lumière jaune"

    // A click on the flag opens the single frmFlag picker.
    QTest::mouseClick(w->imgFlag, Qt::LeftButton, {}, QPoint(10, 10));
    settle();
    QPointer<frmFlag> picker = frmFlag::instance();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("Drapeaux"));
    EXPECT_EQ(picker->size(), QSize(775, 476));
    // The last window-order call put the picker on top.
    EXPECT_EQ(fakes().windowOrder->calls.back().window, picker.data());
    EXPECT_TRUE(fakes().windowOrder->calls.back().topmost);
    // The picker marks the lesson's current flag, NbFlag 8.
    EXPECT_TRUE(picker->optFlag[8]->Value());
    EXPECT_EQ(picker->optFlag[14]->Caption(), QStringLiteral("Jordanie"));
    EXPECT_EQ(picker->optFlag[14]->Picture().size(), QSize(40, 20));
    // The grid has a 240-twip margin and steps of 1440 twips across and 1080 twips down. Index 14
    // sits in column 4, row 2, converted to pixels.
    EXPECT_EQ(picker->optFlag[14]->geometry().topLeft(),
              QPoint(vb::twipsToPx(240 + 1440 * 4), vb::twipsToPx(240 + 1080 * 2)));

    // The choice becomes NbFlag 14 and loads picture 16 (14 + 2). The picker then hides itself.
    picker->optFlag[14]->qtButton()->click(); // "Jordanie"
    EXPECT_EQ(w->NbFlag, 14);
    EXPECT_EQ(w->imgFlag->Picture().size(), QSize(250, 125));
    EXPECT_EQ(w->imgFlag->Picture(), vb::LoadResPicture(16));
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(w->shpFiltre->geometry(), w->imgFlag->geometry());
    // The 250 × 125 flag is refitted in its own proportions, and the filter follows it.
    EXPECT_NEAR(double(w->imgFlag->height()) / w->imgFlag->width(), 0.5, 0.01);
    EXPECT_EQ(selectedLight(w), 7);
    // Jordan's black stripe and white stripe under yellow light
    EXPECT_EQ(shownOnFlag(w, 0.8, 0.1), vb::vbBlack);
    EXPECT_EQ(shownOnFlag(w, 0.8, 0.5), vb::vbYellow);

    // closing the lesson hides the picker; the reopened lesson shows France,
    // and the picker, shown again, marks France
    QTest::mouseClick(w->imgFlag, Qt::LeftButton, {}, QPoint(10, 10));
    settle();
    EXPECT_TRUE(picker->isVisible());
    vb::Forms::unload(QStringLiteral("frmObjetColor"));
    settle();
    EXPECT_FALSE(picker->isVisible());
    openFromMenu("Mnu_Color", 0);
    w = dynamic_cast<frmObjetColor*>(vb::Forms::find(QStringLiteral("frmObjetColor")));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->NbFlag, 8);
    QTest::mouseClick(w->imgFlag, Qt::LeftButton, {}, QPoint(10, 10));
    settle();
    // The same picker object is shown again, marking the new lesson's France, not the Jordan
    // chosen before.
    EXPECT_EQ(frmFlag::instance(), picker.data());
    EXPECT_TRUE(picker->isVisible());
    EXPECT_TRUE(picker->optFlag[8]->Value());
    EXPECT_FALSE(picker->optFlag[14]->Value());
    picker->optFlag[14]->qtButton()->click();
    EXPECT_EQ(w->NbFlag, 14);
}
