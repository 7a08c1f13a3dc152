#include "platform/surface/Surface.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <climits>
#include <cmath>
#include <iterator>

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

// A label drawn by a painter of its own on the image, as text is drawn on a
// surface: the cell's top-left corner at (px, py), turned counter-clockwise.
void paintLabel(QImage& img, int px, int py, const QString& text, QFont font, double angle, bool opaque,
                QRgb fore, QRgb back)
{
    font.setStyleStrategy(Surface::kTextStrategy);
    const QFontMetricsF fm(font, &img);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setFont(font);
    p.translate(px, py);
    p.rotate(-angle);
    if (opaque)
        p.fillRect(QRectF(0, 0, fm.horizontalAdvance(text), fm.height()), QColor(back));
    p.setPen(QColor(fore));
    p.drawText(QPointF(0, fm.ascent()), text);
}

QFont labelFont(const char* family, double points, bool bold = false, bool italic = false,
                bool underline = false, bool strikeOut = false)
{
    QFont f(QString::fromLatin1(family));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStrikeOut(strikeOut);
    return f;
}

// Labels drawn again and again in a few fonts, between lines, boxes, points
// and direct writes to the pixels, partly off the edges, transparent and
// opaque, level and turned: the surface draws exactly what one painter per
// label draws on a twin surface given the same other drawing.
TEST(TextLabels, ARunOfLabelsAmongOtherDrawingIsPixelForPixelAPainterPerLabel)
{
    const QFont fonts[] = {
        labelFont("DejaVu Sans", 8),
        labelFont("DejaVu Sans", 10, true),
        labelFont("DejaVu Serif", 12, false, true, true),
        labelFont("DejaVu Sans Mono", 9, false, false, false, true),
        labelFont("DejaVu Sans", 24, true, true),
        labelFont("DejaVu Serif", 7),
    };
    const QString texts[] = {QStringLiteral("380"),    QStringLiteral("Vespal 1,5"), QStringLiteral("λ (nm)"),
                             QStringLiteral("fi ffl"), QStringLiteral("Wj_gÉ"),      QStringLiteral(" ")};
    const QPoint places[] = {{20, 10}, {-9, 30}, {150, 55}, {60, -8}, {0, 0}, {100, 40}, {-400, 20}, {5, 69}};
    const double angles[] = {0.0, 0.0, 0.0, 90.0, 0.0, 30.0};

    Surface s(160, 70), twin(160, 70);
    for (Surface* t : {&s, &twin}) {
        t->setBackColor(0x00C0FF);
        t->setDrawWidth(3);
    }
    int step = 0;
    for (int round = 0; round < 3; ++round)
        for (const QString& text : texts)
            for (const QPoint& at : places) {
                const QFont& font = fonts[step % std::size(fonts)];
                const double angle = angles[step % std::size(angles)];
                const bool opaque = step % 5 == 1;
                const vb::Color fore = step % 3 == 0 ? vb::vbBlack : static_cast<vb::Color>(0x2080F0 + step);
                SCOPED_TRACE(::testing::Message()
                             << "label " << step << " '" << text.toStdString() << "' at " << at.x() << ","
                             << at.y() << " in " << font.family().toStdString() << " " << font.pointSizeF()
                             << (opaque ? " opaque" : "") << " turned " << angle);
                for (Surface* t : {&s, &twin}) {
                    switch (step % 4) {
                    case 0:
                        t->Line(step % 160, 0, 159 - step % 160, 69, vb::vbRed);
                        break;
                    case 1:
                        t->BoxFill(at.x(), at.y(), at.x() + 12, at.y() + 6, vb::vbGreen);
                        break;
                    case 2:
                        t->PSet(at.x() + 3, at.y() + 4, vb::vbMagenta);
                        break;
                    default:
                        reinterpret_cast<QRgb*>(t->image().scanLine(step % 70))[step % 160] = 0xFF123456u;
                        break;
                    }
                    t->setFontTransparent(!opaque);
                }
                s.TextOutPixels(at.x(), at.y(), text, font, angle, fore);
                paintLabel(twin.image(), at.x(), at.y(), text, font, angle, opaque, vb::toQRgb(fore),
                           vb::toQRgb(twin.BackColor()));
                ASSERT_EQ(s.Image(), twin.Image());
                ++step;
            }
}

// Every label of a table, in the fonts and sizes the lessons use, drawn the
// first time (read from a painter of the surface's own) and again (from what
// was kept), inside the picture and cut by each of its edges: pixel for pixel
// what a painter draws on a twin picture.
TEST(TextLabels, NewAndKeptLabelsArePixelForPixelAPainterPerLabelAtEveryEdge)
{
    const QFont fonts[] = {
        labelFont("Arial", 8),
        labelFont("Arial", 12, true),
        labelFont("Arial", 7.5),
        labelFont("Arial", 14),
        labelFont("MS Sans Serif", 8),
        labelFont("DejaVu Serif", 10, false, true, true),
        labelFont("DejaVu Sans", 9, false, false, false, true),
    };
    const QString texts[] = {
        QString(),
        QStringLiteral("7"),
        QStringLiteral("380"),
        QStringLiteral("789"),
        QStringLiteral("0,25"),
        QStringLiteral("Éléments à côté"),
        QStringLiteral("çà été où ÿ"),
        QStringLiteral("λ (nm)"),
        QStringLiteral("fi ffl"),
        QStringLiteral(" "),
        QStringLiteral("Longueur d'onde dominante : 572,5 nm, pureté d'excitation 0,83 (Wj_gÉ)"),
    };
    const vb::Color paper = 0xE0F0FF;
    for (const QFont& font : fonts)
        for (const bool opaque : {false, true}) {
            Surface s(120, 40), twin(120, 40);
            for (Surface* t : {&s, &twin}) {
                t->setBackColor(0x00C0FF);
                t->setFontTransparent(!opaque);
                t->BoxFill(0, 0, 119, 39, paper);
                t->BoxFill(30, 10, 80, 30, vb::vbGreen);
            }
            QFont drawn = font;
            drawn.setStyleStrategy(Surface::kTextStrategy);
            const QFontMetricsF fm(drawn, &s.image());
            int step = 0;
            for (const QString& text : texts) {
                const int wide = static_cast<int>(fm.horizontalAdvance(text));
                const int high = static_cast<int>(fm.height());
                const QPoint places[] = {
                    {10, 12},               // inside (first draw)
                    {-wide / 2, 5},         // cut on the left
                    {120 - wide / 2, 20},   // cut on the right
                    {40, -high / 2},        // cut at the top
                    {25, 40 - high / 2},    // cut at the bottom
                    {-wide / 3, -high / 3}, // cut at a corner
                    {12, 14},               // inside again (kept)
                };
                for (const QPoint& at : places) {
                    const vb::Color fore = step++ % 2 == 0 ? vb::vbBlack : vb::vbRed;
                    SCOPED_TRACE(::testing::Message()
                                 << "'" << text.toStdString() << "' at " << at.x() << "," << at.y() << " in "
                                 << font.family().toStdString() << " " << font.pointSizeF()
                                 << (opaque ? " opaque" : " transparent"));
                    s.TextOutPixels(at.x(), at.y(), text, font, 0.0, fore);
                    if (!text.isEmpty())
                        paintLabel(twin.image(), at.x(), at.y(), text, font, 0.0, opaque, vb::toQRgb(fore),
                                   vb::toQRgb(twin.BackColor()));
                    ASSERT_EQ(s.Image(), twin.Image());
                }
            }
        }
}

// The scales' numbers in the lessons' fonts, each drawn the first time on
// both backgrounds: pixel for pixel what a painter draws, and measured as
// text measures them.
TEST(TextLabels, EveryScaleNumberIsPixelForPixelAPainterAndMeasuredAsText)
{
    const QFont fonts[] = {labelFont("Arial", 8), labelFont("Arial", 12, true), labelFont("Arial", 7.5),
                           labelFont("MS Sans Serif", 8)};
    for (const QFont& font : fonts) {
        Surface s(60, 20), twin(60, 20);
        QFont drawn = font;
        drawn.setStyleStrategy(Surface::kTextStrategy);
        const QFontMetricsF fm(drawn, &s.image());
        s.setDrawFont(font);
        for (int n = 0; n <= 1000; ++n)
            for (const bool opaque : {false, true}) {
                const QString text = QString::number(n);
                SCOPED_TRACE(::testing::Message()
                             << text.toStdString() << " in " << font.family().toStdString() << " "
                             << font.pointSizeF() << (opaque ? " opaque" : ""));
                ASSERT_EQ(s.TextWidth(text), fm.horizontalAdvance(text));
                for (Surface* t : {&s, &twin}) {
                    t->BoxFill(0, 0, 59, 19, vb::vbWhite);
                    t->setFontTransparent(!opaque);
                }
                s.TextOutPixels(3, 2, text, font, 0.0, vb::vbBlue);
                paintLabel(twin.image(), 3, 2, text, font, 0.0, opaque, vb::toQRgb(vb::vbBlue),
                           vb::toQRgb(twin.BackColor()));
                ASSERT_EQ(s.Image(), twin.Image());
            }
    }
}

// Print in the surface's font, one line or several, opaque: each line is what
// a painter of its own draws there.
TEST(TextLabels, PrintedLinesArePixelForPixelAPainterPerLine)
{
    Surface s(200, 90), twin(200, 90);
    const QFont font = labelFont("DejaVu Sans", 9, false, false, true);
    s.setDrawFont(font);
    s.setForeColor(vb::vbBlue);
    s.setFontTransparent(false);
    for (Surface* t : {&s, &twin})
        t->setBackColor(vb::vbYellow);
    const double spacing = QFontMetricsF(s.drawFont(), &s.image()).lineSpacing();
    const QString lines[] = {QStringLiteral("Longueur d'onde"), QStringLiteral("(nm)"), QString(),
                             QStringLiteral("380")};
    for (const int top : {3, 40}) {
        s.setCurrentX(7);
        s.setCurrentY(top);
        s.Print(QStringLiteral("Longueur d'onde\r\n(nm)\n\n380"));
        double y = top;
        for (const QString& line : lines) {
            if (!line.isEmpty())
                paintLabel(twin.image(), y == top ? 7 : 0, static_cast<int>(std::nearbyint(y)), line, font,
                           0.0, true, vb::toQRgb(vb::vbBlue), vb::toQRgb(vb::vbYellow));
            y += spacing;
        }
        EXPECT_EQ(s.Image(), twin.Image()) << "from row " << top;
    }
}

} // namespace
