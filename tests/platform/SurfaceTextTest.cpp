#include "platform/surface/Surface.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QTextLayout>

#include <climits>

namespace {

using vb::Surface;

// Bounding box of the pixels that differ from white.
QRect inkBox(const Surface& s)
{
    const QImage& img = s.image();
    int l = INT_MAX, t = INT_MAX, r = -1, b = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (vb::fromQRgb(img.pixel(x, y)) != vb::vbWhite) {
                l = std::min(l, x);
                t = std::min(t, y);
                r = std::max(r, x);
                b = std::max(b, y);
            }
    return r < 0 ? QRect() : QRect(QPoint(l, t), QPoint(r, b));
}

struct Text : ::testing::Test {
    Surface s{200, 100};
    void SetUp() override
    {
        s.setBackColor(vb::vbWhite);
        s.setForeColor(vb::vbBlack);
        s.setFontName(QStringLiteral("DejaVu Sans"));
        s.setFontSize(10);
    }
    QFontMetricsF metrics() const { return QFontMetricsF(s.drawFont(), &s.image()); }
};

TEST_F(Text, PrintPutsTheCellTopLeftAtTheCurrentPoint)
{
    s.Scale(0, 100, 200, 0); // y up
    s.setCurrentX(50);
    s.setCurrentY(80); // pixel row 20
    s.Print(QStringLiteral("HHH"));
    const QRect ink = inkBox(s);
    ASSERT_FALSE(ink.isNull());
    const QFontMetricsF fm = metrics();
    // Cap height sits below the cell top by (ascent - cap height), within a pixel.
    EXPECT_NEAR(ink.top(), 20 + fm.ascent() - fm.capHeight(), 1.5);
    EXPECT_GE(ink.left(), 50);
    EXPECT_LE(ink.left(), 52);
    EXPECT_LE(ink.right(), 50 + fm.horizontalAdvance(QStringLiteral("HHH")));
    // One line down, back to the left edge of the scale.
    EXPECT_DOUBLE_EQ(s.CurrentX(), 0);
    EXPECT_NEAR(s.CurrentY(), 80 - fm.lineSpacing(), 1e-9);
}

TEST_F(Text, PrintNoNewlineMovesAlongTheText)
{
    s.setCurrentX(10);
    s.setCurrentY(10);
    s.PrintNoNewline(QStringLiteral("ab"));
    EXPECT_NEAR(s.CurrentX(), 10 + s.TextWidth(QStringLiteral("ab")), 1e-9);
    EXPECT_DOUBLE_EQ(s.CurrentY(), 10);
}

TEST_F(Text, TextSizeIsInUserUnitsAndSigned)
{
    const QFontMetricsF fm = metrics();
    const double w = fm.horizontalAdvance(QStringLiteral("Spectre"));
    const double h = fm.lineSpacing();
    EXPECT_NEAR(s.TextWidth(QStringLiteral("Spectre")), w, 1e-9);
    EXPECT_NEAR(s.TextHeight(QStringLiteral("Spectre")), h, 1e-9);
    s.Scale(0, 10, 400, 0); // 2 units per pixel across, y up, 0.1 unit per pixel
    EXPECT_NEAR(s.TextWidth(QStringLiteral("Spectre")), 2 * w, 1e-9);
    EXPECT_NEAR(s.TextHeight(QStringLiteral("Spectre")), -0.1 * h, 1e-9);
    EXPECT_NEAR(s.TextHeight(QStringLiteral("a\nb")), -0.2 * h, 1e-9);
}

TEST_F(Text, TextIsNotAntialiasedSoRedrawingChangesNothing)
{
    s.setForeColor(vb::vbRed);
    s.setCurrentX(5);
    s.setCurrentY(5);
    s.Print(QStringLiteral("Vespal 1,5"));
    const QImage once = s.Image();
    for (int y = 0; y < once.height(); ++y)
        for (int x = 0; x < once.width(); ++x) {
            const vb::Color c = vb::fromQRgb(once.pixel(x, y));
            ASSERT_TRUE(c == vb::vbWhite || c == vb::vbRed) << x << "," << y;
        }
    s.setCurrentX(5);
    s.setCurrentY(5);
    s.Print(QStringLiteral("Vespal 1,5"));
    EXPECT_EQ(s.Image(), once);
}

// Letters are never joined into ligatures: at small sizes an "ffi" ligature
// loses the dot of its i ("Afficheur" read "Afftcheur").
TEST_F(Text, LettersAreNotJoinedIntoLigatures)
{
    for (const double size : {8.0, 10.0, 14.0})
        for (const QString& text : {QStringLiteral("Afficheur"), QStringLiteral("fi fl ffl")}) {
            s.setFontSize(size);
            QTextLayout layout(text, s.drawFont(), &s.image());
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            qsizetype glyphs = 0;
            for (const QGlyphRun& run : layout.glyphRuns())
                glyphs += run.glyphIndexes().size();
            EXPECT_EQ(glyphs, text.size()) << text.toStdString() << " at " << size;
        }
}

TEST_F(Text, OpaqueTextFillsItsCellWithTheBackColour)
{
    s.BoxFill(0, 0, 199, 99, vb::vbBlue);
    s.setFontTransparent(false);
    s.setCurrentX(20);
    s.setCurrentY(20);
    s.PrintNoNewline(QStringLiteral("i"));
    EXPECT_EQ(s.Point(20, 20), vb::vbWhite);
    s.setFontTransparent(true);
    s.setCurrentX(100);
    s.setCurrentY(20);
    s.PrintNoNewline(QStringLiteral("i"));
    EXPECT_EQ(s.Point(100, 20), vb::vbBlue);
}

TEST_F(Text, TurnedTextGoesUpward)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);
    s.TextOutPixels(50, 90, QStringLiteral("WWWWWW"), font, 90.0);
    const QRect ink = inkBox(s);
    ASSERT_FALSE(ink.isNull());
    EXPECT_GT(ink.height(), ink.width()); // a column of letters
    EXPECT_LE(ink.bottom(), 90);
    EXPECT_GE(ink.left(), 50 - 1);
}

} // namespace
