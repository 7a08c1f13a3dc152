// The RGB-HSV conversion window: its label and marker rules, then the window
// from its menu item with its sliders moved as a user moves them.

#include "SpacesTestSupport.h"

#include "lessons/spaces/ColourNames.h"
#include "lessons/spaces/SynthColor.h"
#include "lessons/spaces/frmRGBHSV.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/Shape.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace spaces_test;
using test_support::fakes;

TEST(SynthColor, HexCaptionsMarkerOutlineAndLabels)
{
    // The ampersand is doubled, as a Qt caption needs for a literal "&", and the packed value is
    // written in hex without leading zeros: RGB(255, 128, 0) is 0x0080FF, shown as 80FF.
    EXPECT_EQ(spaces::SynthColor::HexCaption(0), QStringLiteral("&&H0"));
    EXPECT_EQ(spaces::SynthColor::HexCaption(vb::RGB(255, 128, 0)), QStringLiteral("&&H80FF"));
    EXPECT_EQ(spaces::SynthColor::HexCaption(vb::RGB(255, 255, 255)), QStringLiteral("&&HFFFFFF"));

    // The expected outline switches between grey 127 (white) and grey 128 (black); blue and red
    // take white, and green takes black.
    const struct {
        int r, g, b;
        vb::Color outline;
    } outlines[] = {{0, 0, 255, vb::vbWhite}, {255, 0, 0, vb::vbWhite},     {127, 127, 127, vb::vbWhite},
                    {0, 255, 0, vb::vbBlack}, {128, 128, 128, vb::vbBlack}, {255, 255, 255, vb::vbBlack}};
    for (const auto& o : outlines)
        EXPECT_EQ(spaces::SynthColor::MarkerOutline(o.r, o.g, o.b), o.outline)
            << o.r << "," << o.g << "," << o.b;

    // The channels are set on the 0..255 scale, then ToHsv fills the HSV side that UpdateLabels
    // reads.
    RGBHSV c;
    c.Red = 255, c.Green = 128, c.Blue = 0;
    c.ToHsv();
    // With true the labels show 0..255 numbers, so full saturation reads 255 and green 128 reads
    // as is.
    const auto on255 = spaces::SynthColor::UpdateLabels(c, true, 255);
    EXPECT_EQ(on255.hsv[0], QStringLiteral("30°"));
    EXPECT_EQ(on255.hsv[1], QStringLiteral("255"));
    EXPECT_EQ(on255.rgb[1], QStringLiteral("128"));
    // With false the same colour shows as percentages: 255 is 100% and 128 is 50%.
    const auto inPercent = spaces::SynthColor::UpdateLabels(c, false, 255);
    EXPECT_EQ(inPercent.hsv[1], QStringLiteral("100%"));
    EXPECT_EQ(inPercent.rgb[1], QStringLiteral("50%"));
    // A third argument of 0 makes the hue label read Indéfinie instead of degrees.
    EXPECT_EQ(spaces::SynthColor::UpdateLabels(c, true, 0).hsv[0], QStringLiteral("Indéfinie"));
}

TEST_F(SpacesWindow, ConversionFromItsMenuItemKeepsBothSidesInStep)
{
    // The three queued fractions are what the window draws for its random start; the checks below
    // tie them to 25, 50 and 99.
    fakes().random->values = {0.25f, 0.5f, 0.999f};
    // Index 2 of the "Mnu_Syst" menu opens this window.
    auto* w = open<frmRGBHSV>(2, "frmRGBHSV");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), QStringLiteral("Conversion de systèmes de couleurs"));
    std::array<vb::Slider*, 3> rgb{}, hsv{};
    for (int i = 0; i < 3; ++i) {
        rgb[i] = control<vb::Slider>(w, QStringLiteral("sliRGB(%1)").arg(i));
        hsv[i] = control<vb::Slider>(w, QStringLiteral("sliHSV(%1)").arg(i));
    }
    auto* hex = control<vb::Label>(w, QStringLiteral("lblColor"));
    auto* names = control<vb::Label>(w, QStringLiteral("lblNameColor"));
    auto* hueLabel = control<vb::Label>(w, QStringLiteral("lblHSV(0)"));
    auto* swatch = control<vb::PictureBox>(w, QStringLiteral("picColor"));
    auto* square = control<vb::PictureBox>(w, QStringLiteral("picCarre"));
    auto* marker = control<vb::Shape>(w, QStringLiteral("shpCircle"));
    // The names are compared with what NameText reads from the program's own folder, so the test
    // follows the shipped name files.
    const QString folder = QCoreApplication::applicationDirPath();

    // the random dark start, consistent on both sides
    EXPECT_EQ(rgb[0]->Value(), 25);
    EXPECT_EQ(rgb[1]->Value(), 50);
    EXPECT_EQ(rgb[2]->Value(), 99);
    EXPECT_EQ(swatch->BackColor(), vb::RGB(25, 50, 99));
    // text() shows a single "&", while HexCaption doubles it for a caption.
    EXPECT_EQ(hex->text(), QStringLiteral("&H") + vb::Hex(vb::RGB(25, 50, 99)));
    EXPECT_EQ(names->Caption(), ColourNames::NameText(folder, 25, 50, 99));

    // red 255, green 128, blue 0 from the RGB sliders
    dragSlider(rgb[0], 255);
    dragSlider(rgb[1], 128);
    dragSlider(rgb[2], 0);
    // 80FF is RGB(255, 128, 0) packed with red in the low byte.
    EXPECT_EQ(hex->text(), QStringLiteral("&H80FF"));
    // Hue 30 is in degrees; saturation and value use the 0..255 scale.
    EXPECT_EQ(hsv[0]->Value(), 30);
    EXPECT_EQ(hsv[1]->Value(), 255);
    EXPECT_EQ(hsv[2]->Value(), 255);
    EXPECT_EQ(hueLabel->Caption(), QStringLiteral("30°"));
    EXPECT_EQ(names->Caption(), ColourNames::NameText(folder, 255, 128, 0));

    // the square follows the value only
    const QImage full = square->image();
    // Green 128 to 200 leaves the largest channel at 255, so the value and the square stay the
    // same.
    dragSlider(rgb[1], 200);
    EXPECT_EQ(square->image(), full);
    // All channels at 100 lower the value to 100, so the square is repainted.
    dragSlider(rgb[0], 100);
    dragSlider(rgb[1], 100);
    dragSlider(rgb[2], 100);
    EXPECT_NE(square->image(), full);
    // a grey: no hue
    EXPECT_EQ(hsv[1]->Value(), 0);
    EXPECT_EQ(hsv[0]->Value(), 0);
    EXPECT_EQ(hueLabel->Caption(), QStringLiteral("Indéfinie"));
    EXPECT_EQ(marker->BorderColor(), vb::vbWhite);

    // red 255, green 0, blue 1: the hue slider at 360
    dragSlider(rgb[0], 255);
    dragSlider(rgb[1], 0);
    dragSlider(rgb[2], 1);
    EXPECT_EQ(hsv[0]->Value(), 360);
    EXPECT_EQ(hueLabel->Caption(), QStringLiteral("360°"));

    // the HSV sliders carry the colour to the RGB side
    dragSlider(hsv[2], 255);
    dragSlider(hsv[1], 255);
    dragSlider(hsv[0], 120);
    EXPECT_EQ(rgb[0]->Value(), 0);
    EXPECT_EQ(rgb[1]->Value(), 255);
    EXPECT_EQ(rgb[2]->Value(), 0);
    // Green takes a black outline, as in the MarkerOutline table.
    EXPECT_EQ(marker->BorderColor(), vb::vbBlack);
    EXPECT_EQ(names->Caption(), ColourNames::NameText(folder, 0, 255, 0));
    // Hue 360 paints the same red as hue 0.
    dragSlider(hsv[0], 360);
    EXPECT_EQ(swatch->BackColor(), vb::RGB(255, 0, 0));
    // the marker sits on (hue, saturation) of the square
    const QRect box = marker->geometry();
    // At hue 360 and full saturation the marker's centre sits 3 pixels inside the square's right
    // and bottom edges, within 2 pixels.
    EXPECT_NEAR(box.center().x(), square->width() - 3, 2);
    EXPECT_NEAR(box.center().y(), square->height() - 3, 2);

    // the percent scale
    control<vb::OptionButton>(w, QStringLiteral("optEchelle(1)"))->setValue(true);
    for (int i : {3, 5, 7, 9, 11})
        EXPECT_EQ(control<vb::Label>(w, QStringLiteral("lblVal(%1)").arg(i))->Caption(),
                  QStringLiteral("100"));
    EXPECT_EQ(control<vb::Label>(w, QStringLiteral("lblVal(1)"))->Caption(), QStringLiteral("360°"));
    EXPECT_EQ(control<vb::Label>(w, QStringLiteral("lblHSV(1)"))->Caption(), QStringLiteral("100%"));
    EXPECT_EQ(control<vb::Label>(w, QStringLiteral("lblRGB(0)"))->Caption(), QStringLiteral("100%"));

    // The same menu item closes the window and clears its check.
    closeFromMenu("frmRGBHSV");
}

// Moving a slider looks the colour up in both name files; they are decoded once
// for the window, and again only when one changes on disk.
TEST_F(SpacesWindow, ConversionReadsTheNameFilesOnceUntilTheyChange)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString french = folder.filePath(QString::fromLatin1(ColourNames::FrenchFile));
    const QString english = folder.filePath(QString::fromLatin1(ColourNames::EnglishFile));
    // Gives the file the time of change `time`.
    const auto setModified = [](const QString& path, const QDateTime& time) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
    };
    writeFile(french, "[255-0-0]\r\nNameColor=Rouge\r\n");
    writeFile(english, "[255-0-0]\r\nNameColor=Red\r\n");
    // The window reads its name files from this folder. Restore puts the default back on every
    // exit from the test, including an ASSERT failure.
    vb::setProgramFolder(folder.path());
    struct Restore {
        ~Restore() { vb::setProgramFolder(QString()); }
    } restore;

    auto* w = open<frmRGBHSV>(2, "frmRGBHSV");
    ASSERT_NE(w, nullptr);
    std::array<vb::Slider*, 3> rgb{};
    for (int i = 0; i < 3; ++i)
        rgb[i] = control<vb::Slider>(w, QStringLiteral("sliRGB(%1)").arg(i));
    auto* names = control<vb::Label>(w, QStringLiteral("lblNameColor"));
    const auto showRed = [&] {
        // Red goes to 254 first so the final move to 255 is a real change; a Qt slider sent to its
        // current value emits nothing and would not trigger a look-up.
        dragSlider(rgb[0], 254);
        dragSlider(rgb[1], 0);
        dragSlider(rgb[2], 0);
        dragSlider(rgb[0], 255);
    };
    showRed();
    EXPECT_EQ(names->Caption(), QStringLiteral("Rouge\r\nRed"));

    // Other words of the same length, with the file's former time of change:
    // the window still has the file as it read it.
    const QDateTime stamp = QFileInfo(french).lastModified();
    // "Rubis" has as many letters as "Rouge", so the size is unchanged; once the old time is
    // restored, only the content shows the change.
    writeFile(french, "[255-0-0]\r\nNameColor=Rubis\r\n");
    setModified(french, stamp);
    showRed();
    EXPECT_EQ(names->Caption(), QStringLiteral("Rouge\r\nRed"));

    // Changed on disk: read again.
    setModified(french, stamp.addSecs(5));
    showRed();
    EXPECT_EQ(names->Caption(), QStringLiteral("Rubis\r\nRed"));
    // With the English file gone, only the English half falls back to its no-name text.
    ASSERT_TRUE(QFile::remove(english));
    showRed();
    EXPECT_EQ(names->Caption(), QStringLiteral("Rubis\r\nPas de nom en anglais"));
    closeFromMenu("frmRGBHSV");
}
