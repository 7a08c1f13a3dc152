// The HSV picker: the cell helpers, the strip and plane colours, then the
// window from its menu item, picked with the mouse on the strip and the plane.

#include "SpacesTestSupport.h"

#include "lessons/spaces/ColorConverter.h"
#include "lessons/spaces/HSVPlanes.h"
#include "lessons/spaces/frmHSV.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/TextBox.h"
#include "platform/surface/Surface.h"

#include <QTest>

using namespace spaces_test;
using namespace HSVPlanes;

TEST(HSVPlanes, CellSizesAndClamp)
{
    EXPECT_EQ(CellSizeFromQuality(0), 1);
    EXPECT_EQ(CellSizeFromQuality(1), 8);
    EXPECT_EQ(CellSizeFromQuality(2), 16);
    for (std::int32_t v : {0, -3}) {
        ClampToOne(v);
        EXPECT_EQ(v, 1);
    }
    std::int32_t five = 5;
    ClampToOne(five);
    EXPECT_EQ(five, 5);
}

TEST(HSVPlanes, StripAndPlaneCellsShowTheConverterColours)
{
    const ColorConverter c;
    // the hue strip ends red like it starts
    EXPECT_EQ(SelectorColour(HueType, 360, 0), SelectorColour(HueType, 0, 0));
    EXPECT_EQ(SelectorColour(HueType, 360, 0), vb::RGB(255, 0, 0));
    EXPECT_EQ(SelectorColour(SaturationType, 50, 120), c.HSBToRGB(c.HSBToLong(120, 50, 100)));
    EXPECT_EQ(SelectorColour(ValueType, 50, 120), c.HSBToRGB(c.HSBToLong(120, 100, 50)));

    // one pixel per unit at the best quality: every pixel is its cell's colour
    vb::Surface plane(101, 101);
    PaintPlane(plane, HueType, 200, CellSizeFromQuality(0));
    for (int y = 0; y < 98; y += 7)
        for (int x = 0; x < 98; x += 9)
            ASSERT_EQ(vb::fromQRgb(plane.image().pixel(plane.pixelX(x), plane.pixelY(y))),
                      PlaneColour(HueType, x, y, 200))
                << x << "," << y;
    EXPECT_EQ(PlaneColour(SaturationType, 30, 100, 0), vb::RGB(255, 128, 0));
    EXPECT_EQ(PlaneColour(ValueType, 30, 0, 0), vb::RGB(255, 255, 255));

    // 8-pixel cells: a cell is one colour, its top-left corner's
    vb::Surface wide(361, 101);
    PaintPlane(wide, SaturationType, 0, 8);
    EXPECT_EQ(wide.image().pixel(3, 3), wide.image().pixel(6, 6));
    EXPECT_EQ(vb::fromQRgb(wide.image().pixel(9, 9)), PlaneColour(SaturationType, 8, 8, 0));

    // a plane a few pixels high still paints, in cells of at least one unit
    vb::Surface flat(200, 3);
    flat.setBackColor(0x123456);
    PaintPlane(flat, ValueType, 0, 16);
    EXPECT_NE(vb::fromQRgb(flat.image().pixel(100, 1)), 0x123456);
}

TEST_F(SpacesWindow, HsvPickerFromItsMenuItem)
{
    auto* w = open<frmHSV>(1, "frmHSV");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), QStringLiteral("Système HSV"));
    auto* text = control<vb::TextBox>(w, QStringLiteral("txtColors"));
    auto* swatch = control<vb::PictureBox>(w, QStringLiteral("pctColor"));
    auto* strip = control<vb::PictureBox>(w, QStringLiteral("pctSelector"));
    auto* plane = control<vb::PictureBox>(w, QStringLiteral("pctGraph"));
    auto* xAxis = control<vb::Label>(w, QStringLiteral("lblXAxis"));
    auto* yAxis = control<vb::Label>(w, QStringLiteral("lblYAxis"));
    EXPECT_EQ(text->Text(), QStringLiteral("HSV = (0, 0, 0)\nRGB = (0, 0, 0)"));
    EXPECT_EQ(swatch->BackColor(), 0);
    EXPECT_EQ(xAxis->Caption(), QStringLiteral("Luminosité"));
    EXPECT_EQ(yAxis->Caption(), QStringLiteral("Saturation"));
    // the plane of hue 0 at full value and saturation is red (bottom-right)
    const int pw = plane->pixelsWide(), ph = plane->pixelsHigh();
    const QRgb red = plane->image().pixel(pw - 2, ph - 2);
    EXPECT_GT(qRed(red), 240);
    EXPECT_LT(qGreen(red), 20);

    // full value and saturation on the plane, then the strip's right end
    QTest::mouseClick(plane, Qt::LeftButton, {}, QPoint(pw + 20, ph + 20)); // past the corner: clamped
    EXPECT_EQ(w->currentValue(), vb::CLng(plane->toUserX(pw + 20)));
    EXPECT_EQ(text->Text(), QStringLiteral("HSV = (0, 100, 100)\nRGB = (255, 0, 0)"));
    const QImage planeBefore = plane->image();
    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(strip->pixelsWide() - 1, 5));
    EXPECT_EQ(w->currentHue(), 360);
    EXPECT_EQ(text->Text(), QStringLiteral("HSV = (360, 100, 100)\nRGB = (255, 0, 0)"));
    EXPECT_EQ(swatch->BackColor(), vb::RGB(255, 0, 0));
    EXPECT_EQ(plane->image(), planeBefore); // hue 360 paints the plane of hue 0

    // a hue in the middle repaints the plane on release
    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(strip->pixelsWide() / 3, 5));
    const std::int32_t hue = w->currentHue();
    EXPECT_NEAR(hue, 120, 2);
    const QRgb corner = plane->image().pixel(pw - 2, ph - 2);
    EXPECT_GT(qGreen(corner), qRed(corner));
    EXPECT_NE(plane->image(), planeBefore);

    // the quality repaints the plane only
    const QImage stripBefore = strip->image();
    const QImage medium = plane->image();
    control<vb::OptionButton>(w, QStringLiteral("optQuality(2)"))->setValue(true);
    EXPECT_NE(plane->image(), medium);
    EXPECT_EQ(strip->image(), stripBefore);

    // the saturation type keeps the colour and shows hue x value
    const QString before = text->Text();
    control<vb::OptionButton>(w, QStringLiteral("optGrType(1)"))->setValue(true);
    EXPECT_EQ(text->Text(), before);
    EXPECT_EQ(xAxis->Caption(), QStringLiteral("Teinte"));
    EXPECT_EQ(yAxis->Caption(), QStringLiteral("Luminosité"));
    // the marker is drawn in invert mode: a marker dragged about and brought
    // back leaves the plane as a marker put there at once
    const QPoint p1(pw / 2, ph / 2);
    QTest::mouseClick(plane, Qt::LeftButton, {}, p1);
    const QImage direct = plane->image();
    const QString directText = text->Text();
    QTest::mousePress(plane, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(plane, QPoint(pw - 40, 30));
    QTest::mouseMove(plane, QPoint(pw + 50, -20)); // off the plane
    QTest::mouseMove(plane, p1);
    QTest::mouseRelease(plane, Qt::LeftButton, {}, p1);
    EXPECT_EQ(plane->image(), direct);
    EXPECT_EQ(text->Text(), directText);

    closeFromMenu("frmHSV");
}
