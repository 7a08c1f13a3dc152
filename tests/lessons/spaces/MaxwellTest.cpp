// The Maxwell triangle: its corners, pictures and read-out, then the window
// driven from its menu item with the mouse moved over the triangle.

#include "SpacesTestSupport.h"

#include "lessons/spaces/MaxwellRGB.h"
#include "lessons/spaces/frmRGB.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Geometry.h"
#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "platform/surface/Surface.h"
#include "support/DecimalSeparator.h"
#include "support/Pointer.h"

#include <QTest>

using namespace spaces_test;

TEST(MaxwellRGB, CornersAndPictureCornersAsStated)
{
    // A size of 6600 puts blue and red 132 units (2%) in from each side, so the side is 6336. The
    // Offset of 556.4 matches (6600 − 6336·√3/2) / 2, half of what that triangle's height leaves
    // free.
    const MaxwellRGB::Corners e = MaxwellRGB::TriangleCorners(true, 6600);
    EXPECT_NEAR(e.Offset, 556.4, 0.05);
    EXPECT_DOUBLE_EQ(e.iB, 132);
    EXPECT_DOUBLE_EQ(e.iR, 6468);
    EXPECT_DOUBLE_EQ(e.jR, e.jB);
    EXPECT_DOUBLE_EQ(e.iG, 3300);
    // The right-angled form puts its corners at 10% and 90% of the size: green top-left, blue
    // bottom-left.
    const MaxwellRGB::Corners r = MaxwellRGB::TriangleCorners(false, 6600);
    EXPECT_DOUBLE_EQ(r.iB, 660);
    EXPECT_DOUBLE_EQ(r.jB, 5940);
    EXPECT_DOUBLE_EQ(r.iG, 660);
    EXPECT_DOUBLE_EQ(r.jG, 660);

    // the pictures: grey ground, pure primaries on the stated corner pixels,
    // white at the centre
    const struct {
        bool equilateral;
        QPoint red, green, blue;
    } shapes[] = {{true, {431, 401}, {220, 37}, {9, 401}}, {false, {396, 394}, {44, 44}, {44, 394}}};
    for (const auto& s : shapes) {
        const QImage img = MaxwellRGB::TrianglePicture(s.equilateral);
        ASSERT_EQ(img.size(), QSize(440, 438));
        EXPECT_EQ(img.pixel(s.red), qRgb(255, 0, 0));
        EXPECT_EQ(img.pixel(s.green), qRgb(0, 255, 0));
        EXPECT_EQ(img.pixel(s.blue), qRgb(0, 0, 255));
        const QPoint centre = (s.red + s.green + s.blue) / 3;
        EXPECT_GE(qRed(img.pixel(centre)), 250);
        EXPECT_GE(qGreen(img.pixel(centre)), 250);
        EXPECT_GE(qBlue(img.pixel(centre)), 250);
        // 6 pixels right of and 20 above the red corner lies outside the triangle, on the 192 grey
        // ground.
        EXPECT_EQ(img.pixel(s.red + QPoint(6, -20)), qRgb(192, 192, 192));
    }
}

TEST(MaxwellRGB, ReadOutInsideOnTheEdgesAndOutside)
{
    // The guard sets a decimal comma, which ReadOut uses for its two-digit shares.
    const test_support::DecimalSeparator comma(QLatin1Char(','));
    for (bool equilateral : {true, false}) {
        const MaxwellRGB::Corners c = MaxwellRGB::TriangleCorners(equilateral, 6600);
        // At the red corner the read-out gives all of the share to red.
        const auto red = MaxwellRGB::Coordinates(c, c.iR, c.jR);
        EXPECT_TRUE(red.inside());
        EXPECT_EQ(MaxwellRGB::SwatchColour(red), vb::RGB(255, 0, 0));
        EXPECT_EQ(MaxwellRGB::ReadOut(MaxwellRGB::SwatchColour(red)),
                  QStringLiteral("[C] = 1,00 [R] + 0,00 [G] + 0,00 [B]"));
        // At the centroid each channel gets a third of 255, which is 85, read out as 0,33.
        const auto mid = MaxwellRGB::Coordinates(c, (c.iR + c.iG + c.iB) / 3, (c.jR + c.jG + c.jB) / 3);
        EXPECT_EQ(MaxwellRGB::SwatchColour(mid), vb::RGB(85, 85, 85));
        EXPECT_EQ(MaxwellRGB::ReadOut(MaxwellRGB::SwatchColour(mid)),
                  QStringLiteral("[C] = 0,33 [R] + 0,33 [G] + 0,33 [B]"));
        // the middle of the blue-red edge is inside, a little below it is not
        EXPECT_TRUE(MaxwellRGB::Coordinates(c, (c.iR + c.iB) / 2, c.jB).inside());
        EXPECT_FALSE(MaxwellRGB::Coordinates(c, (c.iR + c.iB) / 2, c.jB + 1).inside());
        EXPECT_FALSE(MaxwellRGB::Coordinates(c, 0, 0).inside());
    }
}

TEST(MaxwellRGB, IsoLinesOnlyForTheTickedFamilies)
{
    const MaxwellRGB::Corners c = MaxwellRGB::TriangleCorners(true, 6600);
    const QImage bare = MaxwellRGB::TrianglePicture(true);
    // Each call draws on a fresh surface holding a copy of the bare picture, so the families from
    // earlier calls do not add up.
    const auto drawn = [&](std::array<bool, 3> lines) {
        vb::Surface s(440, 438);
        s.setPicture(bare);
        MaxwellRGB::DessinGraduationsTriangle(s, c, lines, true);
        return s.Image();
    };
    const QImage none = drawn({false, false, false});
    EXPECT_EQ(none, bare);
    const QImage g = drawn({false, true, false});
    // the g line at 0.5 crosses the vertical axis half-way down; no r or b line
    // crosses the base between the corners
    vb::Surface probe(440, 438);
    // The probe maps user units to pixels for the same 6600 range as the pictures; it is only used
    // for that mapping.
    probe.Scale(0, 0, 6600, 6600);
    const int yHalf = probe.pixelY((c.jG + c.jB) / 2);
    // The probe pixel is 40 pixels right of green's column, half-way down, where the g line is
    // expected in grey 100.
    EXPECT_EQ(g.pixel(probe.pixelX(c.iG) + 40, yHalf), qRgb(100, 100, 100));
    const QImage r = drawn({true, false, false});
    EXPECT_NE(r.pixel(probe.pixelX(c.iG) + 40, yHalf), qRgb(100, 100, 100));
    const QImage all = drawn({true, true, true});
    EXPECT_NE(all, r);
    // Drawing all families twice gives the same image.
    EXPECT_EQ(drawn({true, true, true}), all);
}

TEST_F(SpacesWindow, MaxwellTriangleFromItsMenuItem)
{
    auto* w = open<frmRGB>(0, "frmRGB");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), QStringLiteral("Système RGB"));
    auto* pic = control<vb::PictureBox>(w, QStringLiteral("picRGB"));
    auto* swatch = control<vb::PictureBox>(w, QStringLiteral("picColor"));
    auto* coord = control<vb::Label>(w, QStringLiteral("lblCoord"));
    EXPECT_EQ(pic->pixelsWide(), 440);
    // The window uses 6600 as its size, the value used for the corners above.
    EXPECT_DOUBLE_EQ(w->Size, 6600);
    EXPECT_EQ(vb::fromQRgb(pic->Picture().pixel(431, 401)), vb::RGB(255, 0, 0));
    EXPECT_FALSE(swatch->isVisible());
    // Before any pointer move the swatch is hidden and the read-out says the pointer is outside
    // the gamut.
    EXPECT_EQ(coord->Caption(), QStringLiteral("En dehors du gamut"));

    // the pointer over the red corner, then over the grey margin
    test_support::movePointer(pic, QPoint(431, 401));
    // settle lets the pointer move be handled before the checks.
    test_support::settle();
    EXPECT_TRUE(swatch->isVisible());
    EXPECT_EQ(coord->Caption(), QStringLiteral("[C] = 1,00 [R] + 0,00 [G] + 0,00 [B]"));
    EXPECT_EQ(vb::fromQRgb(swatch->image().pixel(10, 10)), vb::RGB(255, 0, 0));
    // The long read-out stays within its parent's width, both measured in twips.
    EXPECT_LE(vb::twipsGeometry(coord).right(), vb::pxToTwips(coord->parentWidget()->width()));
    test_support::movePointer(pic, QPoint(5, 5));
    test_support::settle();
    EXPECT_FALSE(swatch->isVisible());
    EXPECT_EQ(coord->Caption(), QStringLiteral("En dehors du gamut"));

    // the right-angled triangle, with the g lines cleared
    control<vb::OptionButton>(w, QStringLiteral("optTriangle(1)"))->setValue(true);
    // iG 660 matches TriangleCorners(false, 6600).
    EXPECT_DOUBLE_EQ(w->iG, 660);
    EXPECT_EQ(vb::fromQRgb(pic->Picture().pixel(44, 44)), vb::RGB(0, 255, 0));
    const QImage withG = pic->image();
    // Clearing and then ticking the g lines gives back the exact image, so each redraw starts from
    // the bare picture.
    control<vb::CheckBox>(w, QStringLiteral("chkLine(1)"))->setValue(0);
    EXPECT_NE(pic->image(), withG);
    control<vb::CheckBox>(w, QStringLiteral("chkLine(1)"))->setValue(1);
    EXPECT_EQ(pic->image(), withG);
    // (50, 390) lies near the blue corner at (44, 394), inside the right-angled triangle.
    test_support::movePointer(pic, QPoint(50, 390));
    test_support::settle();
    EXPECT_TRUE(swatch->isVisible());

    closeFromMenu("frmRGB");
}
