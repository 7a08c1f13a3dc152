/*
 * Checks the resource registry that the code reaches by number. A picture is built by its
 * registered factory on first load, and later loads return that same image. Strings and cursors
 * can be registered over defaults, which are an empty string and the arrow shape.
 * registerPlatformFonts adds the font files from a folder so that interface face names resolve,
 * and returns the families it added. The fixture resets the registry around each case, and the
 * font cases skip when their files are missing.
 */
#include "platform/resources/Resources.h"

#include <QFileInfo>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Each case starts with no resource and no registered face, as a fresh process
// does, and leaves none behind.
class Resources : public ::testing::Test {
protected:
    // Resetting on both sides matters because gtest runs TearDown even after a fatal assertion, so
    // a case that stops midway still leaves nothing for the next one.
    void SetUp() override { vb::resetResources(); }
    void TearDown() override { vb::resetResources(); }
};

TEST_F(Resources, PicturesAreMadeOnceOnFirstUse)
{
    // Before anything is registered, a load gives a null image rather than failing.
    EXPECT_TRUE(vb::LoadResPicture(9001).isNull());
    int made = 0;
    // The factory counts its calls through a captured reference, so the test can see after the
    // loads how often it ran.
    vb::registerResourcePicture(9001, [&made] {
        ++made;
        QImage img(4, 3, QImage::Format_RGB32);
        img.fill(qRgb(1, 2, 3));
        return img;
    });
    // Registering a factory does not call it.
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(vb::hasResourcePicture(9001));
    EXPECT_EQ(vb::LoadResPicture(9001).size(), QSize(4, 3));
    EXPECT_EQ(vb::LoadResPicture(9001).pixel(0, 0), qRgb(1, 2, 3));
    // Two loads and one call: the second load is served the image that the first one made.
    EXPECT_EQ(made, 1);
}

TEST_F(Resources, StringsAndCursorsByNumber)
{
    // A string number that was never registered reads back as empty.
    EXPECT_TRUE(vb::LoadResString(9002).isEmpty());
    vb::registerResourceString(9002, QStringLiteral("Algérie"));
    EXPECT_EQ(vb::LoadResString(9002), QStringLiteral("Algérie"));
    // Registering the same number again replaces the text instead of being refused.
    vb::registerResourceString(9002, QStringLiteral("Brésil"));
    EXPECT_EQ(vb::LoadResString(9002), QStringLiteral("Brésil"));

    // An unknown cursor number falls back to the arrow shape.
    EXPECT_EQ(vb::LoadResCursor(9003).shape(), Qt::ArrowCursor);
    vb::registerResourceCursor(9003, [] { return QCursor(Qt::CrossCursor); });
    EXPECT_EQ(vb::LoadResCursor(9003).shape(), Qt::CrossCursor);
}

TEST_F(Resources, InterfaceFacesResolveAfterRegistration)
{
    // The case runs only where the expected font file exists in wineFontFolder.
    if (!QFileInfo::exists(vb::wineFontFolder() + QStringLiteral("/tahoma.ttf")))
        GTEST_SKIP() << "fonts-wine is not installed";
    const QStringList families = vb::registerPlatformFonts();
    EXPECT_TRUE(families.contains(QStringLiteral("Tahoma"))) << families.join(QLatin1Char(',')).toStdString();
    for (const char* name : {"Tahoma", "Small Fonts", "Marlett"}) {
        SCOPED_TRACE(name);
        // QFontInfo reports the family that was actually matched, so equality means the registered
        // face was picked rather than a substitute.
        EXPECT_EQ(QFontInfo(QFont(QString::fromLatin1(name))).family(), QString::fromLatin1(name));
    }
    QFont bold(QStringLiteral("Tahoma"));
    bold.setBold(true);
    EXPECT_EQ(QFontInfo(bold).family(), QStringLiteral("Tahoma"));
    // The bold request keeps the family and is honoured as bold.
    EXPECT_TRUE(QFontInfo(bold).bold());
    // MS Sans Serif scales: it is drawn with the wine sans face.
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("MS Sans Serif"), 18)).family(), QStringLiteral("Tahoma"));

    // A second call registers nothing more and changes nothing.
    EXPECT_TRUE(vb::registerPlatformFonts().isEmpty());
    // The earlier registration is still in effect after the empty second call.
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Tahoma"))).family(), QStringLiteral("Tahoma"));
}

// Captions set in bold must look bold: the ink of a bold line of text is
// clearly heavier than that of the same line in the regular face.
TEST_F(Resources, BoldInterfaceFacesDrawHeavierStrokes)
{
    if (!QFileInfo::exists(vb::wineFontFolder() + QStringLiteral("/tahoma.ttf")))
        GTEST_SKIP() << "fonts-wine is not installed";
    vb::registerPlatformFonts();
    // Renders the caption in black on white and counts the pixels darker than mid-grey (qGray
    // below 128).
    const auto ink = [](bool bold) {
        QImage image(400, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setPointSizeF(13.5);
        font.setBold(bold);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(10, 40, QStringLiteral("Fréquence (en THz)"));
        p.end();
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 128;
        return dark;
    };
    const int regular = ink(false);
    const int bold = ink(true);
    // Bold must exceed regular by more than 30 percent in integer terms: with 1000 regular dark
    // pixels, bold needs more than 1300.
    EXPECT_GT(bold, regular * 13 / 10) << "bold " << bold << ", regular " << regular;
}

TEST_F(Resources, ArialResolvesToItsMetricTwinWhenInstalled)
{
    // The case runs only where the metric-compatible sans file is installed.
    if (!QFileInfo::exists(
            QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf")))
        GTEST_SKIP() << "fonts-liberation2 is not installed";
    vb::registerPlatformFonts();
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"));
}

TEST_F(Resources, AMissingFontFolderRegistersNothing)
{
    // A folder that does not exist yields an empty list rather than an error.
    EXPECT_TRUE(vb::registerPlatformFonts(QStringLiteral("/nonexistent/fonts")).isEmpty());
}

} // namespace
